#pragma once

namespace ink {

// Progress of an asynchronous scene load; done on a later frame than the one that asked.
class AsyncOperation {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }

 private:
  friend class SceneManager;
  bool done_ = false;
};

}  // namespace ink
