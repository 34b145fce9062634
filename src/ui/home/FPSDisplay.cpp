/*
 * Smooths the frame time on each update and draws it as a label, registered for drawing only while
 * enabled.
 */
#include "ui/home/FPSDisplay.h"

#include <cstdio>

#include "platform/engine/Time.h"
#include "platform/ui/ImmediateGui.h"

namespace ink {

void FPSDisplay::OnEnable() { ImmediateGui::AddClient(this); }

void FPSDisplay::OnDisable() { ImmediateGui::RemoveClient(this); }

void FPSDisplay::OnUpdate() { deltaTime += (Time::UnscaledDeltaTime() - deltaTime) * kSmoothing; }

std::string FPSDisplay::Text(float seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", seconds * 1000.0f, seconds > 0.0f ? 1.0f / seconds : 0.0f);
  return text;
}

void FPSDisplay::OnGui(ImmediateGui& gui) {
  const int height = gui.ScreenHeight();
  ImmediateGui::LabelStyle style;
  // Integer arithmetic: a height of 1280 gives 2560 / 100 = 25.
  style.fontSize = height * 2 / 100;
  style.color = kTextColor;
  style.alignment = TextAlign::Left;
  style.verticalAlignment = UiVerticalAlign::Top;
  const UiRect rect{0.0f, 0.0f, static_cast<float>(gui.ScreenWidth()), static_cast<float>(style.fontSize)};
  gui.Label(rect, Text(deltaTime), style);
}

}  // namespace ink
