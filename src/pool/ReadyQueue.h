#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace ink {

// A pool's ready units, oldest first, on one vector whose storage is kept. A pool takes from the front and gives
// back at the back every time a unit appears and goes; std::deque frees a block of its storage and allocates a
// new one every few dozen such turns, this queue only when it holds more than it ever did.
template <class T>
class ReadyQueue {
 public:
  bool Empty() const { return head_ == items_.size(); }
  size_t Size() const { return items_.size() - head_; }
  T& Front() { return items_[head_]; }

  void PopFront() {
    items_[head_] = T{};
    if (++head_ == items_.size()) Clear();
  }

  void PushBack(const T& item) {
    // Full with taken slots at the front: slide the rest down into them rather than grow.
    if (head_ > 0 && items_.size() == items_.capacity()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    items_.push_back(item);
  }

  void Clear() {
    items_.clear();
    head_ = 0;
  }

  void Swap(ReadyQueue& other) {
    items_.swap(other.items_);
    std::swap(head_, other.head_);
  }

  auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T> items_;
  size_t head_ = 0;  // items_ before it are taken
};

}  // namespace ink
