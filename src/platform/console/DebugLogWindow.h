#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/ImGuiClient.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/LogEntry.h"

namespace ink {

class LogRing;

// The in-game debug console's window: the app's log, newest at the bottom, filtered by level and by text, and a
// row of tools that other code offers while it lives (the home screen offers the full reset there, out of any
// player's reach). Drawn through the ImGui layer while its object is active; its close box deactivates the
// object. Tools that change stored data ask for confirmation first.
class DebugLogWindow : public Behaviour, public ImGuiClient {
 public:
  using CommandId = int;

  // Where the window first opens, from the top, as a share of the screen's height.
  static constexpr float kTopMargin = 0.04f;

  LogRing* ring = nullptr;                      // the app's log; the console shows nothing without one
  std::array<bool, 3> showLevel{true, true, true};  // by LogLevel: info, warning, error

  DebugLogWindow() = default;
  // Settings only: the tools belong to whoever offered them to the original.
  DebugLogWindow(const DebugLogWindow& other);

  // A button among the tools. With a non-empty `confirm` text the button asks that question first, in a modal,
  // and runs `run` only on "Yes".
  CommandId AddCommand(std::string label, std::string confirm, std::function<void()> run);
  void RemoveCommand(CommandId id);
  size_t CommandCount() const { return commands_.size(); }

  // Whether a line shows under the level switches and the text filter (case-insensitive, empty shows all).
  static bool Passes(const LogEntry& entry, const std::array<bool, 3>& showLevel, std::string_view text);

  void OnEnable() override;
  void OnDisable() override;
  void OnImGui() override;

 private:
  struct Command {
    CommandId id;
    std::string label;
    std::string confirm;
    std::function<void()> run;
  };
  void DrawTools();

  std::vector<Command> commands_;
  CommandId nextId_ = 1;
  CommandId confirming_ = 0;  // the tool whose question is open
  std::array<char, 128> filter_{};
  bool followTail_ = true;
};

}  // namespace ink
