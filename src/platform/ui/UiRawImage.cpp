/*
 * Draws an image file as one tinted quad in the renderer's batch. DrawUi leaves early when nothing
 * would show, asks Picture for the sprite, fits the rectangle if the aspect is to be kept, and
 * maps the sprite's part of its page onto the corners. Picture remembers its last answer by
 * renderer serial and path, so changing texturePath or drawing on another renderer is enough to
 * make it look again.
 */
#include "platform/ui/UiRawImage.h"

#include <set>

#include "platform/engine/Log.h"
#include "platform/render/PixelImage.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBaker.h"
#include "platform/ui/UiMesh.h"

namespace ink {

namespace {

// Sprite names of files, kept apart from the names of vector art on the same pages.
std::string SpriteName(const std::string& path) { return "file:" + path; }

}  // namespace

// Tries the remembered answer, then the renderer's sprites by name, and the file last.
const Sprite* UiRawImage::Picture(Renderer& renderer) {
  if (loadedOn_ == renderer.Serial() && loadedPath_ == texturePath) return sprite_;
  // Noted before the lookup so that a failure is remembered too: sprite_ stays null and the file
  // is not tried again until the path or the renderer changes.
  loadedOn_ = renderer.Serial();
  loadedPath_ = texturePath;
  const std::string name = SpriteName(texturePath);
  sprite_ = renderer.Sprites().Find(name);
  if (sprite_) return sprite_;
  PixelImage image;
  std::string error;
  if (!PngFile::Read(texturePath, image, error)) {
    // Each image tries its file once; the warning is said once per file for the whole run.
    static std::set<std::string> reported;
    if (reported.insert(texturePath).second)
      Log::Warning("UiRawImage: cannot read '" + texturePath + "': " + error);
    return nullptr;
  }
  sprite_ = renderer.Sprites().Add(name, image, 100.0f, {0.5f, 0.5f});
  return sprite_;
}

void UiRawImage::DrawUi(const UiDrawContext& ctx) {
  const Color tint = EffectiveColor();
  // Comes before Picture, so an image that is fully transparent or scaled to nothing does not
  // cause its file to be read.
  if (texturePath.empty() || tint.a <= 0.0f || ctx.PixelsPerUnit() <= 1e-4f) return;
  const Sprite* sprite = Picture(ctx.renderer);
  if (!sprite) return;

  UiRect r = ctx.rect;
  if (preserveAspect && r.width > 0.0f && r.height > 0.0f) {
    // The side that would overflow sets the scale. A 200 x 100 picture in a 100 x 100 box has
    // ratio 2 against 1, so it becomes 100 x 50, moved down by 25.
    const float picture = static_cast<float>(sprite->rect.w) / static_cast<float>(sprite->rect.h);
    const float box = r.width / r.height;
    const float w = picture > box ? r.width : r.height * picture;
    const float h = picture > box ? r.width / picture : r.height;
    r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
  }
  // Bottom-left, bottom-right, top-right, top-left; the element's frame has y downwards.
  const Vec2 corners[4] = {ctx.ToScreen({r.x, r.y + r.height}), ctx.ToScreen({r.x + r.width, r.y + r.height}),
                           ctx.ToScreen({r.x + r.width, r.y}), ctx.ToScreen({r.x, r.y})};
  // The sprite is a region of a larger page, so its pixel edges are divided by the page's size,
  // not its own.
  const float texW = static_cast<float>(sprite->textureWidth), texH = static_cast<float>(sprite->textureHeight);
  const float u0 = static_cast<float>(sprite->rect.x) / texW;
  const float u1 = static_cast<float>(sprite->rect.x + sprite->rect.w) / texW;
  const float vTop = static_cast<float>(sprite->rect.y) / texH;
  const float vBottom = static_cast<float>(sprite->rect.y + sprite->rect.h) / texH;
  const Vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  ctx.renderer.Batch(sprite->texture).TexturedQuad(corners, uvs, Renderer::ToSdl(tint));
}

}  // namespace ink
