/*
 * Builds the console window each ImGui frame: level switches with counts, a text filter, the tool
 * buttons, then the log lines that pass both filters. OnEnable and OnDisable register it with
 * ImGuiLayer, which calls OnImGui. Tools run in the middle of drawing and may change the command
 * list or the log, so the code copies a tool's function before calling it and reads the log's size
 * again afterwards.
 */
#include "platform/console/DebugLogWindow.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "platform/console/ImGuiLayer.h"
#include "platform/engine/LogRing.h"
#include "platform/engine/SceneObject.h"

namespace ink {

namespace {

ImVec4 LevelColour(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return {1.0f, 0.82f, 0.35f, 1.0f};
    case LogLevel::Error: return {1.0f, 0.45f, 0.42f, 1.0f};
    case LogLevel::Info: break;
  }
  return {0.86f, 0.88f, 0.92f, 1.0f};
}

// Compares byte by byte, so "WARN" is found in "a warning". The cast to unsigned char is needed
// because tolower is undefined for negative values other than EOF.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

DebugLogWindow::DebugLogWindow(const DebugLogWindow& other)
    : Behaviour(other), ImGuiClient(other), ring(other.ring), showLevel(other.showLevel) {}

DebugLogWindow::CommandId DebugLogWindow::AddCommand(std::string label, std::string confirm,
                                                     std::function<void()> run) {
  // Ids count up from 1 and are not reused, which leaves 0 free to mean that no question is open.
  const CommandId id = nextId_++;
  commands_.push_back({id, std::move(label), std::move(confirm), std::move(run)});
  return id;
}

void DebugLogWindow::RemoveCommand(CommandId id) {
  std::erase_if(commands_, [id](const Command& c) { return c.id == id; });
  if (confirming_ == id) confirming_ = 0;
}

bool DebugLogWindow::Passes(const LogEntry& entry, const std::array<bool, 3>& showLevel, std::string_view text) {
  const size_t level = static_cast<size_t>(entry.level);
  // The range check comes first: a level outside the three switches hides the line instead of
  // reading past the array.
  return level < showLevel.size() && showLevel[level] && ContainsIgnoringCase(entry.message, text);
}

void DebugLogWindow::OnEnable() { ImGuiLayer::AddClient(this); }

void DebugLogWindow::OnDisable() { ImGuiLayer::RemoveClient(this); }

void DebugLogWindow::OnImGui() {
  const ImGuiViewport* screen = ImGui::GetMainViewport();
  // Below the frame-time line at the top of the screen, which the console's popup shows.
  const float top = screen->Size.y * kTopMargin;
  ImGui::SetNextWindowPos({screen->Pos.x + 8.0f, screen->Pos.y + top}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({screen->Size.x - 16.0f, screen->Size.y * 0.6f}, ImGuiCond_FirstUseEver);
  // Begin sets this to false when the close box is clicked. The object is deactivated only after
  // End, once the window is complete.
  bool open = true;
  if (ImGui::Begin("Console", &open)) {
    std::array<size_t, 3> counts{0, 0, 0};
    const size_t size = ring ? ring->Size() : 0;
    for (size_t i = 0; i < size; ++i) ++counts[static_cast<size_t>(ring->At(i).level)];

    static constexpr const char* kNames[3] = {"Info", "Warning", "Error"};
    for (size_t level = 0; level < 3; ++level) {
      char label[48];
      // The counts change; "###" keeps the switch's identity on its name alone.
      std::snprintf(label, sizeof label, "%s (%zu)###%s", kNames[level], counts[level], kNames[level]);
      ImGui::PushStyleColor(ImGuiCol_Text, LevelColour(static_cast<LogLevel>(level)));
      ImGui::Checkbox(label, &showLevel[level]);
      ImGui::PopStyleColor();
      ImGui::SameLine();
    }
    // The button comes first in the condition, so it is drawn even without a ring.
    if (ImGui::Button("Clear") && ring) ring->Clear();
    ImGui::SetNextItemWidth(-1.0f);
    ImGui::InputTextWithHint("##filter", "filter", filter_.data(), filter_.size());

    DrawTools();

    ImGui::Separator();
    ImGui::BeginChild("Lines");
    // A phone-shaped window is narrow: long lines wrap rather than scroll sideways.
    ImGui::PushTextWrapPos(0.0f);
    // The view ends at the first zero byte, so it holds the typed text and not the whole buffer.
    const std::string_view text(filter_.data());
    // Read again: "Clear" above, or a tool, may have emptied the log or written to it since the counts.
    const size_t lines = ring ? ring->Size() : 0;
    for (size_t i = 0; i < lines; ++i) {
      const LogEntry& entry = ring->At(i);
      if (!Passes(entry, showLevel, text)) continue;
      ImGui::PushStyleColor(ImGuiCol_Text, LevelColour(entry.level));
      // Unformatted, because a message may contain '%', which ImGui::Text would read as a format.
      ImGui::TextUnformatted(entry.message.data(), entry.message.data() + entry.message.size());
      ImGui::PopStyleColor();
    }
    ImGui::PopTextWrapPos();
    // Keeps showing the newest line unless the reader has scrolled up to look at older ones.
    if (followTail_) ImGui::SetScrollHereY(1.0f);
    // Decides whether the next frame follows. The scroll request above has not moved this frame's
    // position yet, and one pixel of slack is allowed: with a maximum of 500, 499 still follows
    // and 480 does not.
    followTail_ = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f;
    ImGui::EndChild();
  }
  ImGui::End();
  if (!open) Owner().SetActive(false);
}

void DebugLogWindow::DrawTools() {
  // Goes by index and reads the size each round, since a tool run below may add or remove commands
  // and so invalidate iterators.
  for (size_t i = 0; i < commands_.size(); ++i) {
    // Gives each tool its own "Confirm" popup and keeps buttons with equal labels apart.
    ImGui::PushID(commands_[i].id);
    if (ImGui::Button(commands_[i].label.c_str())) {
      if (commands_[i].confirm.empty()) {
        // The tool may remove itself or others while it runs.
        std::function<void()> run = commands_[i].run;
        if (run) run();
      } else {
        confirming_ = commands_[i].id;
        ImGui::OpenPopup("Confirm");
      }
    }
    const ImGuiViewport* screen = ImGui::GetMainViewport();
    ImGui::SetNextWindowSize({screen->Size.x * 0.9f, 0.0f});
    ImGui::SetNextWindowPos(screen->GetCenter(), ImGuiCond_Always, {0.5f, 0.5f});
    // Stands outside the button's branch because a popup must be submitted every frame it is open,
    // under the same ID as its OpenPopup. While it is closed, ImGui drops the size and position
    // set above.
    if (ImGui::BeginPopupModal("Confirm", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove)) {
      auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.id == confirming_; });
      if (it == commands_.end()) {
        ImGui::CloseCurrentPopup();
      } else {
        ImGui::TextWrapped("%s", it->confirm.c_str());
        std::function<void()> run;
        if (ImGui::Button("Yes")) {
          run = it->run;
          confirming_ = 0;
          ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (ImGui::Button("No")) {
          confirming_ = 0;
          ImGui::CloseCurrentPopup();
        }
        // Runs from the copy once both buttons are drawn: the tool may change commands_, after
        // which `it` is no longer valid.
        if (run) run();
      }
      ImGui::EndPopup();
    }
    ImGui::PopID();
    ImGui::SameLine();
  }
  // Ends the row that the last SameLine left open.
  ImGui::NewLine();
}

}  // namespace ink
