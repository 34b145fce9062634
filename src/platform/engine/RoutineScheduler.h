#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/RoutineState.h"

namespace ink {

// Owns every running routine and resumes them at their two points of the frame.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineId Start(Behaviour* owner, Routine routine);
  // Keeps records for at least `count` routines spare, and room in the lists for every record, so that starting
  // that many more than run now allocates nothing. For a load, ahead of play.
  void Reserve(size_t count);
  void Stop(RoutineId id);
  void StopAll(const Behaviour* owner);
  void StopEverything();
  bool IsRunning(RoutineId id) const;
  size_t RunningCount() const;
  // The owner of every running routine, one entry per routine (read-only, for soak gauges).
  std::vector<const Behaviour*> RunningOwners() const;

  // Frame points: after the every-frame hooks, and after drawing.
  void ResumeFrame(int64_t frame, double gameTime);
  void ResumeEndOfFrame();

  // Used by the awaiters.
  void BeginWait(RoutineState& state, RoutineWait wait);
  int64_t Frame() const { return frame_; }
  double GameTime() const { return gameTime_; }
  void SetClock(int64_t frame, double gameTime) { frame_ = frame; gameTime_ = gameTime; }

 private:
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void Compact();

  std::vector<std::unique_ptr<RoutineState>> states_;
  std::vector<std::unique_ptr<RoutineState>> spare_;  // finished records, reused so a restart allocates less
  uint64_t nextId_ = 1;
  uint64_t pass_ = 1;
  int64_t frame_ = 0;
  double gameTime_ = 0.0;
  bool needsCompact_ = false;
};

}  // namespace ink
