#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Routine.h"

namespace ink {

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame, Until };

// The scheduler's record of one started routine (and the routines nested in it).
class RoutineScheduler;

struct RoutineState {
  RoutineId id;
  RoutineScheduler* scheduler = nullptr;
  Behaviour* owner = nullptr;             // stops the routine before it goes away
  Routine::Handle root;
  std::coroutine_handle<> current;        // innermost suspended coroutine, the one to resume
  RoutineWait wait = RoutineWait::None;
  double resumeAt = 0.0;                  // game time, for Seconds
  int64_t waitFrame = 0;                  // frame in which the wait began
  uint64_t waitPass = 0;                  // scheduler pass in which the wait began, for EndOfFrame
  std::function<bool()> condition;        // for Until
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

}  // namespace ink
