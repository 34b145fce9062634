#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSelectable.h"

namespace ink {

std::vector<Canvas*> Canvas::active_;

namespace {

// A component of exactly this class, which has no subclasses: comparing the type is GetComponent without
// dynamic_cast's climb through the class tree, which the walks ask of every component of every node each frame.
// Whether a component is a behaviour is read without a call, so only the components on T's side of that line
// have their type compared (a compare of two different types runs through the names).
template <class T>
T* ComponentOf(const SceneObject& o) {
  static_assert(std::is_final_v<T>);
  constexpr bool behaviour = std::is_base_of_v<Behaviour, T>;
  for (const auto& c : o.Components()) {
    Component* component = c.get();
    if ((component->AsBehaviour() != nullptr) != behaviour) continue;
    if (component->IsAlive() && typeid(*component) == typeid(T)) return static_cast<T*>(component);
  }
  return nullptr;
}

// Children a canvas walks into: alive, active, not a template, and not the root of a canvas of their own.
bool Walkable(const SceneObject& o) {
  return o.IsAlive() && !o.IsTemplate() && o.ActiveInHierarchy() && ComponentOf<Canvas>(o) == nullptr;
}

RectLayout::Placement PlaceChild(const SceneObject& child, const UiRect& parentRect) {
  return RectLayout::Place(ComponentOf<RectLayout>(child), child.transform(), parentRect);
}

void DrawTree(const SceneObject& node, const UiDrawContext& ctx) {
  for (const auto& component : node.Components()) {
    // Every UI graphic is a behaviour; a layout is not, and needs no call to be passed over.
    Behaviour* behaviour = component->AsBehaviour();
    UiGraphic* graphic = behaviour ? behaviour->AsUiGraphic() : nullptr;
    if (graphic && graphic->IsAlive() && graphic->Enabled()) graphic->DrawUi(ctx);
  }
  for (const Transform* t : node.transform().Children()) {
    const SceneObject& child = t->Owner();
    if (!Walkable(child)) continue;
    const RectLayout::Placement placement = PlaceChild(child, ctx.rect);
    UiDrawContext childCtx = ctx;
    childCtx.toScreen = ctx.toScreen * placement.toParent;
    childCtx.rect = placement.rect;
    DrawTree(child, childCtx);
  }
}

UiSelectable* OwnSelectable(const SceneObject& node) {
  for (const auto& component : node.Components()) {
    auto* s = dynamic_cast<UiSelectable*>(component.get());
    if (s && s->IsAlive() && s->Enabled()) return s;
  }
  return nullptr;
}

bool TakesPointer(const SceneObject& node) {
  for (const auto& component : node.Components()) {
    Behaviour* behaviour = component->AsBehaviour();
    UiGraphic* g = behaviour ? behaviour->AsUiGraphic() : nullptr;
    if (g && g->IsAlive() && g->Enabled() && g->raycastTarget) return true;
  }
  return false;
}

// Children before their parent and later siblings first: the reverse of the drawing order.
bool RaycastTree(const SceneObject& node, const Affine2& toScreen, const UiRect& rect, Vec2 point,
                 UiSelectable* inherited, UiHit& hit) {
  UiSelectable* own = OwnSelectable(node);
  UiSelectable* handler = own ? own : inherited;
  const auto& children = node.transform().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const SceneObject& child = (*it)->Owner();
    if (!Walkable(child)) continue;
    const RectLayout::Placement placement = PlaceChild(child, rect);
    if (RaycastTree(child, toScreen * placement.toParent, placement.rect, point, handler, hit)) return true;
  }
  if (!own && !TakesPointer(node)) return false;
  if (std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c) < 1e-10f) return false;  // scaled to nothing
  const Vec2 local = toScreen.Inverse().Apply(point);
  const UiRect area = own ? rect.GrownTo(own->minTouchSize) : rect;
  if (!area.Contains(local)) return false;
  hit.object = const_cast<SceneObject*>(&node);
  hit.selectable = handler;
  return true;
}

UiButton* BackButtonIn(const SceneObject& node) {
  const auto& children = node.transform().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const SceneObject& child = (*it)->Owner();
    if (!Walkable(child)) continue;
    if (UiButton* b = BackButtonIn(child)) return b;
  }
  for (auto it = node.Components().rbegin(); it != node.Components().rend(); ++it) {
    auto* b = dynamic_cast<UiButton*>(it->get());
    if (b && b->IsAlive() && b->respondsToBack && b->IsInteractableNow()) return b;
  }
  return nullptr;
}

// Images this canvas draws, inactive ones included (a popup shown later), but not those of a canvas of their own.
size_t ImagesUnder(const SceneObject& node) {
  size_t count = 0;
  for (const auto& component : node.Components())
    if (dynamic_cast<const UiImage*>(component.get())) ++count;
  for (const Transform* t : node.transform().Children()) {
    const SceneObject& child = t->Owner();
    if (child.IsAlive() && child.GetComponent<Canvas>() == nullptr) count += ImagesUnder(child);
  }
  return count;
}

float ScaleFor(Vec2 screen, Vec2 reference, float match) {
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  const float byWidth = std::log2(screen.x / reference.x), byHeight = std::log2(screen.y / reference.y);
  const float t = std::clamp(match, 0.0f, 1.0f);
  return std::exp2(byWidth + (byHeight - byWidth) * t);
}

}  // namespace

Canvas::Canvas(const Canvas& other)
    : Graphic(other),
      renderMode(other.renderMode),
      worldCamera(other.worldCamera),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      blocksInputBelow(other.blocksInputBelow) {}

Vec2 Canvas::ScreenSize() {
  if (RenderSystem* system = RenderSystem::Current())
    if (Renderer* renderer = system->GetRenderer())
      return {static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height())};
  if (Engine::Exists()) {
    const EngineConfig& config = Engine::Instance().Config();
    return {static_cast<float>(config.screenWidth), static_cast<float>(config.screenHeight)};
  }
  return {540.0f, 960.0f};
}

float Canvas::ScaleFactor() const { return ScaleFor(ScreenSize(), referenceResolution, matchWidthOrHeight); }

UiRect Canvas::RootRect() const {
  const Vec2 screen = ScreenSize();
  const float scale = ScaleFactor();
  return {0.0f, 0.0f, screen.x / scale, screen.y / scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return screen / ScaleFactor(); }

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return canvas * ScaleFactor(); }

void Canvas::Draw(Renderer& renderer) {
  const Vec2 screen{static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())};
  const float scale = ScaleFor(screen, referenceResolution, matchWidthOrHeight);
  mesh_.Begin(renderer);
  shapes_.BeginFrame();
  const UiDrawContext root{renderer,
                           mesh_,
                           localPath_,
                           screenPath_,
                           Affine2{scale, 0.0f, 0.0f, scale, 0.0f, 0.0f},
                           UiRect{0.0f, 0.0f, screen.x / scale, screen.y / scale},
                           scale,
                           &shapes_};
  DrawTree(Owner(), root);
}

UiHit Canvas::Raycast(Vec2 screen) const {
  UiHit hit;
  const float scale = ScaleFactor();
  RaycastTree(Owner(), Affine2{scale, 0.0f, 0.0f, scale, 0.0f, 0.0f}, RootRect(), screen, nullptr, hit);
  if (!hit.Any() && blocksInputBelow) {
    hit.object = &Owner();
    hit.blockedByCanvas = true;
  }
  return hit;
}

UiButton* Canvas::FindBackButton() const { return BackButtonIn(Owner()); }

void Canvas::OnCreate() {
  Graphic::OnCreate();
  // A rounded panel with an outline and a shadow cuts some 600 vertices, a plain one a dozen: the level's HUD
  // averages 150 and 660 indices an image. This is that average with a little to spare, and room for a few images
  // more than the canvas was built with.
  constexpr size_t kVerticesPerImage = 160, kIndicesPerImage = 720, kSpareImages = 4;
  const size_t images = ImagesUnder(Owner()) + kSpareImages;
  shapes_.Reserve(Id(), images * kVerticesPerImage, images * kIndicesPerImage);
}

void Canvas::OnEnable() {
  Graphic::OnEnable();
  if (std::find(active_.begin(), active_.end(), this) == active_.end()) active_.push_back(this);
}

void Canvas::OnDisable() {
  active_.erase(std::remove(active_.begin(), active_.end(), this), active_.end());
  Graphic::OnDisable();
}

void Canvas::VisitRefs(RefVisitor& refs) { refs(worldCamera); }

}  // namespace ink
