#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"

namespace ink {

class SceneGraph;

using SceneBuilder = std::function<void()>;

// Scenes by name and build index (the order they were registered in). A load replaces every object that does
// not survive scene loads; the plain form completes at the end of this frame, the asynchronous one at the end
// of a later frame.
class SceneManager {
 public:
  explicit SceneManager(SceneGraph& graph);

  int Register(std::string name, SceneBuilder builder);
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  int BuildIndexOf(const std::string& name) const;  // -1 when unknown
  const std::string& NameAt(int buildIndex) const;

  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Before the first frame: the app's first scene.
  bool LoadImmediately(const std::string& name);

  const std::string& ActiveSceneName() const;
  int ActiveSceneBuildIndex() const { return activeIndex_; }
  bool HasPendingLoad() const { return !pending_.empty(); }
  // Scenes built so far; it changes in the frame that builds one.
  int LoadCount() const { return nextHandle_ - 1; }

  void SetFrame(int64_t frame) { frame_ = frame; }
  // End of frame: carries out the loads that are due.
  void ProcessLoads();
  std::function<void()> onSceneUnloaded;  // systems drop what belonged to the old scene

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  struct Pending {
    int index;
    int64_t dueFrame;
    std::shared_ptr<AsyncOperation> operation;
  };
  bool Valid(int index) const { return index >= 0 && index < SceneCount(); }
  std::shared_ptr<AsyncOperation> Queue(int index, int64_t dueFrame, const std::string& asked);
  void Load(int index);

  SceneGraph& graph_;
  std::vector<Entry> scenes_;
  std::vector<Pending> pending_;
  int activeIndex_ = -1;
  int nextHandle_ = 1;
  int64_t frame_ = 0;
};

}  // namespace ink
