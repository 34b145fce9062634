#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/render/Renderer.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiShapePath.h"

namespace ink {

namespace {
constexpr float kFeatherPixels = 1.2f;
}

void UiImage::DrawUi(const UiDrawContext& ctx) {
  const Color tint = EffectiveColor();
  if (tint.a <= 0.0f) return;
  UiShapeStore* store = ctx.shapes;
  if (!store) return Cut(ctx, tint);
  ctx.mesh.FindSolid();
  const CutFrom from{shape,        preserveAspect, ctx.rect,       ctx.toScreen,
                     tint,         baseColor,      outlineColor,   shadowColor,
                     cornerRadius, outlineWidth,   shadowSoftness, shadowOffset,
                     ctx.mesh.SolidTexture(), ctx.mesh.SolidUv()};
  if (from == cutFrom_ && store->Holds(cut_)) return ctx.mesh.Submit(*store, cut_);
  cutFrom_ = from;
  ctx.mesh.BeginKeeping();
  Cut(ctx, tint);
  ctx.mesh.EndKeeping(*store, cut_);
}

void UiImage::Cut(const UiDrawContext& ctx, Color tint) {
  UiRect rect = ctx.rect;
  if (preserveAspect) {
    const float side = std::min(rect.width, rect.height);
    rect = {rect.x + (rect.width - side) * 0.5f, rect.y + (rect.height - side) * 0.5f, side, side};
  }
  const float ppu = ctx.PixelsPerUnit();
  if (ppu <= 1e-4f) return;  // scaled to nothing (a popup's first frame)
  const bool starShaped = UiShapePath::Build(shape, rect, cornerRadius, ppu, ctx.localPath);
  if (ctx.localPath.size() < 3) return;
  // Repeated points (where a stadium's two arcs meet) would make zero-area triangles, which the software
  // rasteriser draws as a visible line.
  ctx.screenPath.clear();
  for (const Vec2& p : ctx.localPath) {
    const Vec2 q = ctx.ToScreen(p);
    if (ctx.screenPath.empty() || (q - ctx.screenPath.back()).SqrLength() > 1e-4f) ctx.screenPath.push_back(q);
  }
  while (ctx.screenPath.size() > 1 && (ctx.screenPath.back() - ctx.screenPath.front()).SqrLength() <= 1e-4f)
    ctx.screenPath.pop_back();
  if (ctx.screenPath.size() < 3) return;

  if (shadowColor.a > 0.0f) {
    const Vec2 offset = ctx.toScreen.ApplyVector(shadowOffset);
    for (Vec2& p : ctx.screenPath) p += offset;
    Color shadow = shadowColor;
    shadow.a *= tint.a;  // a fading image takes its shadow with it
    // Past half the shape's size the inner edge of the fade would turn inside out.
    const float soft = std::clamp(shadowSoftness * ppu, kFeatherPixels, std::min(rect.width, rect.height) * ppu * 0.5f);
    ctx.mesh.FillPolygon(ctx.screenPath, Renderer::ToSdl(shadow), std::max(soft, kFeatherPixels), starShaped);
    for (Vec2& p : ctx.screenPath) p -= offset;
  }
  ctx.mesh.FillPolygon(ctx.screenPath, Renderer::ToSdl(Multiply(baseColor, tint)), kFeatherPixels, starShaped);
  if (outlineWidth > 0.0f)
    ctx.mesh.StrokePolygon(ctx.screenPath, outlineWidth * ppu, Renderer::ToSdl(Multiply(outlineColor, tint)),
                           kFeatherPixels);
}

}  // namespace ink
