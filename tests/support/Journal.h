#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"

namespace ink::test {

// Records every hook as "<name>.<hook>" so a test can compare the order with what it expects.
using Journal = std::vector<std::string>;

class RecordingBehaviour : public Behaviour {
 public:
  RecordingBehaviour(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }

 protected:
  void Note(const char* hook) { journal_->push_back(name_ + "." + hook); }
  Journal* journal_;
  std::string name_;
};

}  // namespace ink::test
