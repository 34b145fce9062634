/*
 * Takes the ad screen's size straight from the canvas's screen size.
 */
#include "platform/adsdk/AdScreenMetrics.h"

#include "platform/ui/Canvas.h"

namespace ink {

Vec2 AdScreenMetrics::SizeInPixels() { return Canvas::ScreenSize(); }

}  // namespace ink
