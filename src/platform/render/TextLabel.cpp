/*
 * Draws its text at the object's position through the renderer's DrawText.
 */
#include "platform/render/TextLabel.h"

#include "platform/engine/SceneObject.h"

namespace ink {

void TextLabel::Draw(Renderer& renderer) {
  renderer.DrawText(text, transform().Position(), pixelSize, color, align, weight);
}

}  // namespace ink
