/*
 * Registers scene builders and swaps one scene for another through the graph. Load requests are
 * checked and queued with the frame they fall due; ProcessLoads carries out the due ones in the
 * order asked. SetFrame has to keep the frame number current, as both steps compare against it.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneGraph.h"

namespace ink {

SceneManager::SceneManager(SceneGraph& graph) : graph_(graph) {}

int SceneManager::Register(std::string name, SceneBuilder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
  return SceneCount() - 1;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (int i = 0; i < SceneCount(); ++i)
    if (scenes_[i].name == name) return i;
  return -1;
}

const std::string& SceneManager::NameAt(int buildIndex) const {
  static const std::string none;
  return Valid(buildIndex) ? scenes_[buildIndex].name : none;
}

const std::string& SceneManager::ActiveSceneName() const { return NameAt(activeIndex_); }

// The text in `asked` serves only the error message; an unknown scene gives nullptr and queues
// nothing.
std::shared_ptr<AsyncOperation> SceneManager::Queue(int index, int64_t dueFrame, const std::string& asked) {
  if (!Valid(index)) {
    Log::Error("SceneManager: no scene " + asked);
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  pending_.push_back({index, dueFrame, operation});
  return operation;
}

bool SceneManager::LoadScene(const std::string& name) {
  return Queue(BuildIndexOf(name), frame_, "named '" + name + "'") != nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
  return Queue(buildIndex, frame_, "at build index " + std::to_string(buildIndex)) != nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  return Queue(BuildIndexOf(name), frame_ + 1, "named '" + name + "'");
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Queue(buildIndex, frame_ + 1, "at build index " + std::to_string(buildIndex));
}

// Skips the queue, so the old scene is gone and the new one built on return.
bool SceneManager::LoadImmediately(const std::string& name) {
  int index = BuildIndexOf(name);
  if (!Valid(index)) {
    Log::Error("SceneManager: no scene named '" + name + "'");
    return false;
  }
  Load(index);
  return true;
}

// In frame 5 with A due at 5 and B at 6, A is built; if its builder asks for C, B moves to slot 0
// and C to slot 1.
void SceneManager::ProcessLoads() {
  // A builder may ask for another load; that one is looked at from the next frame on.
  size_t count = pending_.size();
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    if (pending_[i].dueFrame <= frame_) {
      // Moved out first, since a builder that queues a load may reallocate the list.
      Pending p = std::move(pending_[i]);
      Load(p.index);
      p.operation->done_ = true;
    } else {
      pending_[kept++] = std::move(pending_[i]);
    }
  }
  // Loads queued by the builders above sit after `count`; keep them.
  for (size_t i = count; i < pending_.size(); ++i) pending_[kept++] = std::move(pending_[i]);
  pending_.resize(kept);
}

// The old scene's hooks still see its name as active. The new handle must be set before the
// builder runs, because new roots are stamped with it; even a reload gets a fresh one.
void SceneManager::Load(int index) {
  graph_.DestroyScene(graph_.ActiveScene());
  if (onSceneUnloaded) onSceneUnloaded();
  activeIndex_ = index;
  graph_.SetActiveScene(nextHandle_++);
  graph_.BeginBuild();
  scenes_[index].builder();
  graph_.EndBuild();
}

}  // namespace ink
