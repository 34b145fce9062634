/*
 * Rasterises pictures on worker threads and keeps the results by name until they are taken. Start
 * files a future in `pending_`; the result leaves through Take, either directly or by way of
 * `finished_` once CollectFinished has moved it. Only the rasterising runs on workers: the maps
 * have no lock, so calls must not overlap between threads.
 */
#include "platform/render/PicturePrebakes.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/render/VectorArt.h"

namespace ink {

void PicturePrebakes::Start(std::shared_ptr<const VectorArt> art) {
  if (!art || Contains(art->Name())) return;
  // Copied first, because `art` is moved into the worker, which keeps the picture alive while it
  // is drawn.
  const std::string name = art->Name();
  pending_.emplace(name, std::async(std::launch::async, [art = std::move(art)] {
                     Rasterized result;
                     result.image = art->Rasterize(&result.pivot);
                     return result;
                   }));
}

void PicturePrebakes::CollectFinished() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    std::future<Rasterized>& pending = it->second;
    // A zero wait only polls, so unfinished workers stay pending.
    if (!pending.valid() || pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    finished_.emplace(it->first, pending.get());
    it = pending_.erase(it);
  }
}

bool PicturePrebakes::AnyFinishedPicture() const {
  return std::any_of(finished_.begin(), finished_.end(), [](const auto& f) { return !f.second.image.Empty(); });
}

std::optional<PicturePrebakes::Rasterized> PicturePrebakes::Take(const std::string& name) {
  if (auto finished = finished_.find(name); finished != finished_.end()) {
    Rasterized result = std::move(finished->second);
    finished_.erase(finished);
    return result;
  }
  if (auto pending = pending_.find(name); pending != pending_.end()) {
    // Blocks until the worker is done, and rethrows anything it threw.
    Rasterized result = pending->second.get();
    pending_.erase(pending);
    return result;
  }
  return std::nullopt;
}

void PicturePrebakes::Adopt(PicturePrebakes&& other) {
  for (auto& [name, picture] : other.finished_)
    if (!Contains(name)) finished_.emplace(name, std::move(picture));
  for (auto& [name, future] : other.pending_)
    if (!Contains(name)) pending_.emplace(name, std::move(future));
  // A picture both had stays with this one; the other's copy is waited for here, where it is dropped.
  other.finished_.clear();
  // Destroying a future from std::async blocks until its task ends.
  other.pending_.clear();
}

}  // namespace ink
