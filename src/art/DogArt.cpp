#include "art/DogArt.h"

#include <cmath>
#include <span>
#include <vector>

#include "art/ArtCache.h"
#include "art/ArtKit.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VectorArt.h"
#include "scene/SortingLayers.h"

namespace ink {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Color kLine = ArtKit::kOutline;
constexpr float kLineWidth = 0.045f;
constexpr Color kEyeDark{0.12f, 0.08f, 0.08f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kMouth{0.55f, 0.14f, 0.18f, 1.0f};
constexpr Color kTongue{0.98f, 0.50f, 0.56f, 1.0f};
constexpr Color kBlush{1.0f, 0.48f, 0.52f, 0.55f};

// Everything below is in the Body's space: the feet's centre at (0, 0), the dog facing +x, one unit tall.
constexpr Vec2 kBodyPivot{0.0f, -0.5f};  // the Body object within the dog: the bottom of the collider box
constexpr Vec2 kHeadAt{0.28f, 0.60f};
constexpr Vec2 kTailAt{-0.46f, 0.50f};
constexpr Vec2 kTorsoCentre{-0.08f, 0.38f};
constexpr Vec2 kTorsoRadii{0.44f, 0.25f};
constexpr Vec2 kHeadRadii{0.36f, 0.31f};
constexpr Vec2 kEyeLeft{-0.135f, 0.035f};  // head space; the right eye mirrors it
constexpr Vec2 kEyeRadii{0.072f, 0.088f};

enum class Ears { Floppy, Folded, Pointed };

struct Look {
  const char* name;
  Color fur;
  Color light;   // muzzle, chest, paws, tail tip
  Color ear;
  Color marking; // beagle saddle, pug mask
  Color iris;
  Ears ears;
  bool profile;  // the head turned to where the dog faces, muzzle forward; otherwise turned to the player
};

const Look kLooks[] = {
    {"beagle", {0.87f, 0.58f, 0.30f, 1}, {0.99f, 0.96f, 0.90f, 1}, {0.60f, 0.34f, 0.17f, 1},
     {0.32f, 0.23f, 0.19f, 1}, {0.34f, 0.20f, 0.11f, 1}, Ears::Floppy, false},
    {"pug", {0.94f, 0.80f, 0.60f, 1}, {0.98f, 0.90f, 0.76f, 1}, {0.30f, 0.24f, 0.24f, 1},
     {0.30f, 0.24f, 0.24f, 1}, {0.30f, 0.18f, 0.10f, 1}, Ears::Folded, false},
    {"husky", {0.38f, 0.42f, 0.50f, 1}, {0.98f, 0.98f, 1.00f, 1}, {0.31f, 0.34f, 0.41f, 1},
     {0.40f, 0.44f, 0.52f, 1}, {0.24f, 0.16f, 0.12f, 1}, Ears::Pointed, true},
};

const Look& FindLook(const std::string& name) {
  for (const Look& l : kLooks)
    if (name == l.name) return l;
  Log::Warning("DogArt: no dog look '" + name + "'; drawing a beagle");
  return kLooks[0];
}

std::string Name(const Look& look, const char* part) { return std::string("dog.") + look.name + "." + part; }

// A closed ellipse as path points, to draw an outline again over markings painted inside a shape.
std::vector<Vec2> Ring(Vec2 centre, Vec2 radii) {
  std::vector<Vec2> p = ArtKit::EllipseArc(centre, radii, 0.0f, 360.0f, 48);
  p.pop_back();
  return p;
}

// The part of the torso above (or below) a curve through `a`, `pull` and `b`, both ends on the torso's edge.
std::vector<Vec2> TorsoCap(float x0, float x1, float pullY, bool top) {
  const float sign = top ? 1.0f : -1.0f;
  auto edge = [&](float x) {
    const float u = (x - kTorsoCentre.x) / kTorsoRadii.x;
    return Vec2{x, kTorsoCentre.y + sign * kTorsoRadii.y * std::sqrt(std::max(0.0f, 1.0f - u * u))};
  };
  std::vector<Vec2> out;
  for (int i = 0; i <= 16; ++i) out.push_back(edge(x0 + (x1 - x0) * float(i) / 16.0f));
  const std::vector<Vec2> back = ArtKit::Curve(edge(x1), {(x0 + x1) * 0.5f, pullY}, edge(x0), 12);
  out.insert(out.end(), back.begin() + 1, back.end() - 1);
  return out;
}

void PaintTorso(VectorArt& a, const Look& look) {
  const Color far = ArtKit::Shade(look.fur, 0.78f);
  const Color paw = look.ears == Ears::Folded ? ArtKit::Shade(look.fur, 1.08f) : look.light;
  // Far legs, darker, behind; near legs in front of them; the body covers their tops.
  for (float x : {-0.25f, 0.30f}) a.Capsule({x, 0.32f}, {x, 0.09f}, 0.072f, far).Outline(kLine, kLineWidth);
  for (float x : {-0.39f, 0.16f}) a.Capsule({x, 0.32f}, {x, 0.085f}, 0.078f, look.fur).Outline(kLine, kLineWidth);
  const float torsoRy = look.ears == Ears::Folded ? 0.27f : kTorsoRadii.y;  // the pug is a little rounder
  const Vec2 radii{kTorsoRadii.x, torsoRy};
  a.Ellipse(kTorsoCentre, radii, Paint::Vertical(0.63f, ArtKit::Shade(look.fur, 1.06f), 0.13f,
                                                 ArtKit::Shade(look.fur, 0.90f)));
  // Belly and markings stay inside the silhouette; its outline is drawn again over them.
  a.Polygon(TorsoCap(-0.30f, 0.30f, 0.27f, false), look.light);
  if (look.ears == Ears::Floppy) a.Polygon(TorsoCap(-0.46f, 0.12f, 0.40f, true), look.marking);
  if (look.ears == Ears::Pointed) a.Polygon(TorsoCap(-0.50f, 0.30f, 0.47f, true), ArtKit::Shade(look.fur, 0.86f));
  // A soft sheen on the back.
  a.Path(ArtKit::EllipseArc(kTorsoCentre, radii * 0.8f, 150.0f, 110.0f, 8), 0.05f,
         ArtKit::WithAlpha(kWhite, 0.28f));
  a.Path(Ring(kTorsoCentre, radii), kLineWidth, kLine, true);
  for (float x : {-0.40f, 0.15f})
    a.Ellipse({x + 0.015f, 0.055f}, {0.092f, 0.058f}, paw).Outline(kLine, kLineWidth);
  for (float x : {-0.25f, 0.30f})
    a.Ellipse({x + 0.012f, 0.055f}, {0.082f, 0.052f}, ArtKit::Shade(paw, 0.85f)).Outline(kLine, kLineWidth);
}

void PaintTail(VectorArt& a, const Look& look) {
  // Drawn from its root at (0, 0), pointing up and back.
  switch (look.ears) {
    case Ears::Floppy: {
      const std::vector<Vec2> tail = ArtKit::Curve({0.0f, 0.0f}, {-0.18f, 0.06f}, {-0.20f, 0.30f}, 10);
      a.Path(tail, 0.1f + kLineWidth * 2.0f, kLine);
      a.Path(tail, 0.1f, look.fur);
      a.Circle({-0.20f, 0.30f}, 0.065f, look.light).Outline(kLine, kLineWidth);
      break;
    }
    case Ears::Folded: {
      // A tight curl on the rump.
      a.Circle({-0.04f, 0.09f}, 0.11f, ArtKit::Shade(look.fur, 0.95f)).Outline(kLine, kLineWidth);
      a.Path(ArtKit::EllipseArc({-0.04f, 0.09f}, {0.055f, 0.055f}, 20.0f, 300.0f, 12), 0.03f,
             ArtKit::Shade(look.fur, 0.72f));
      break;
    }
    case Ears::Pointed: {
      // A thick plume curling up over the back, pale underneath.
      const std::vector<Vec2> tail = ArtKit::Curve({0.0f, 0.0f}, {-0.26f, 0.04f}, {-0.17f, 0.30f}, 12);
      a.Path(tail, 0.16f + kLineWidth * 2.0f, kLine);
      a.Path(tail, 0.16f, look.fur);
      a.Path(ArtKit::Curve({-0.05f, -0.01f}, {-0.26f, 0.0f}, {-0.22f, 0.22f}, 10), 0.05f, look.light);
      a.Circle({-0.17f, 0.30f}, 0.075f, look.light).Outline(kLine, kLineWidth);
      break;
    }
  }
}

// ---- The head in profile, facing +x: a round skull, a muzzle that sticks out in front with the nose at its tip,
// and upright ears on the back of the skull.

constexpr Vec2 kSkullCentre{-0.07f, 0.06f};
constexpr Vec2 kSkullRadii{0.25f, 0.235f};
constexpr Vec2 kProfileEye{0.05f, 0.1f};
constexpr Vec2 kProfileEyeRadii{0.058f, 0.072f};
constexpr Vec2 kNoseAt{0.36f, -0.015f};

std::vector<Vec2> Muzzle() {
  // From the brow along the bridge to a blunt tip, then back under the jaw; the skull hides where it starts.
  std::vector<Vec2> p = ArtKit::Curve({-0.02f, 0.07f}, {0.16f, 0.03f}, {0.33f, 0.015f}, 10);
  const std::vector<Vec2> tip = ArtKit::EllipseArc({0.33f, -0.055f}, {0.07f, 0.07f}, 90.0f, -90.0f, 10);
  p.insert(p.end(), tip.begin() + 1, tip.end());
  const std::vector<Vec2> jaw = ArtKit::Curve({0.33f, -0.125f}, {0.16f, -0.15f}, {-0.04f, -0.12f}, 10);
  p.insert(p.end(), jaw.begin() + 1, jaw.end());
  return p;
}

// An ear standing up from a base on the skull, thick and round at the tip, leaning back.
std::vector<Vec2> Ear(Vec2 back, Vec2 front, Vec2 tip, float tipRadius) {
  std::vector<Vec2> p = ArtKit::Curve(back, {back.x - 0.03f, (back.y + tip.y) * 0.55f}, tip + Vec2{-tipRadius, 0}, 8);
  const std::vector<Vec2> round = ArtKit::EllipseArc(tip, {tipRadius, tipRadius}, 180.0f, 0.0f, 6);
  p.insert(p.end(), round.begin() + 1, round.end());
  const std::vector<Vec2> down = ArtKit::Curve(tip + Vec2{tipRadius, 0}, {front.x + 0.02f, (front.y + tip.y) * 0.5f},
                                               front, 8);
  p.insert(p.end(), down.begin() + 1, down.end());
  return p;
}

void PaintProfileHead(VectorArt& a, const Look& look) {
  // The far ear, a step forward and darker, behind the near one.
  a.Polygon(Ear({-0.12f, 0.2f}, {0.08f, 0.2f}, {-0.02f, 0.5f}, 0.05f), ArtKit::Shade(look.ear, 0.8f))
      .Outline(kLine, kLineWidth);
  // The near ear, its root hidden in the back of the skull.
  a.Polygon(Ear({-0.27f, 0.1f}, {-0.04f, 0.2f}, {-0.17f, 0.52f}, 0.055f), look.ear).Outline(kLine, kLineWidth);
  a.Polygon(Ear({-0.21f, 0.2f}, {-0.09f, 0.24f}, {-0.165f, 0.44f}, 0.03f), ArtKit::Shade(look.light, 0.92f));
  // Skull and muzzle share one outline: both are drawn with a wide one first, then filled again over it.
  const std::vector<Vec2> muzzle = Muzzle();
  const Paint skull = Paint::Vertical(0.3f, ArtKit::Shade(look.fur, 1.07f), -0.18f, ArtKit::Shade(look.fur, 0.93f));
  a.Ellipse(kSkullCentre, kSkullRadii, skull).Outline(kLine, kLineWidth * 2.0f);
  a.Polygon(muzzle, look.light).Outline(kLine, kLineWidth * 2.0f);
  a.Ellipse(kSkullCentre, kSkullRadii, skull);
  // The white mask: cheek and jaw, a band under the eye running into the muzzle, a spot over the eye.
  a.Ellipse({-0.02f, -0.06f}, {0.16f, 0.115f}, look.light);
  a.Ellipse({0.08f, 0.02f}, {0.13f, 0.07f}, look.light, -8.0f);
  a.Ellipse({0.02f, 0.215f}, {0.055f, 0.032f}, look.light, -15.0f);
  a.Polygon(muzzle, Paint::Vertical(0.06f, ArtKit::Shade(look.light, 0.9f), -0.04f, look.light));
  // The grey of the cap runs a little way down the bridge.
  a.Path(ArtKit::Curve({0.04f, 0.07f}, {0.14f, 0.045f}, {0.24f, 0.03f}, 8), 0.035f,
         ArtKit::WithAlpha(look.fur, 0.55f));
  // The nose on the muzzle's tip, with a glint.
  a.Ellipse(kNoseAt, {0.06f, 0.045f}, Paint::Vertical(kNoseAt.y + 0.04f, Color{0.32f, 0.24f, 0.24f, 1},
                                                      kNoseAt.y - 0.04f, Color{0.10f, 0.07f, 0.07f, 1}))
      .Outline(kLine, 0.02f);
  a.Ellipse(kNoseAt + Vec2{-0.015f, 0.017f}, {0.022f, 0.011f}, ArtKit::WithAlpha(kWhite, 0.75f));
}

void PaintHead(VectorArt& a, const Look& look) {
  if (look.profile) {
    PaintProfileHead(a, look);
    return;
  }
  a.Ellipse({0, 0}, kHeadRadii, Paint::Vertical(0.31f, ArtKit::Shade(look.fur, 1.07f), -0.31f,
                                                 ArtKit::Shade(look.fur, 0.93f)));
  if (look.ears == Ears::Folded) {
    a.Ellipse({0.0f, -0.12f}, {0.20f, 0.15f}, look.marking);
    for (float y : {0.17f, 0.215f})
      a.Path(ArtKit::Curve({-0.07f, y}, {0.0f, y + 0.025f}, {0.07f, y}, 6), 0.022f, ArtKit::Shade(look.fur, 0.78f));
  } else {
    a.Capsule({0.0f, 0.24f}, {0.0f, -0.02f}, 0.05f, look.light);
    a.Ellipse({0.0f, -0.13f}, {0.19f, 0.125f}, look.light);
  }
  a.Path(Ring({0, 0}, kHeadRadii), kLineWidth, kLine, true);
  // The nose, with a glint.
  a.Ellipse({0.0f, -0.075f}, {0.07f, 0.048f}, Paint::Vertical(-0.03f, Color{0.32f, 0.24f, 0.24f, 1}, -0.12f,
                                                               Color{0.10f, 0.07f, 0.07f, 1}))
      .Outline(kLine, 0.02f);
  a.Ellipse({-0.02f, -0.06f}, {0.025f, 0.013f}, ArtKit::WithAlpha(kWhite, 0.75f));
  if (look.ears == Ears::Floppy)
    for (float s : {-1.0f, 1.0f})
      a.Ellipse({s * 0.335f, -0.03f}, {0.115f, 0.215f}, Paint::Vertical(0.18f, look.ear, -0.24f,
                                                                         ArtKit::Shade(look.ear, 0.8f)),
                s * 12.0f)
          .Outline(kLine, kLineWidth);
  if (look.ears == Ears::Folded)
    for (float s : {-1.0f, 1.0f})
      a.Ellipse({s * 0.27f, 0.21f}, {0.11f, 0.075f}, look.ear, s * -32.0f).Outline(kLine, kLineWidth);
}

// ---- Faces: eyes, brows and mouth in head space; the nose belongs to the head.

Vec2 Eye(float side) { return {kEyeLeft.x * -side, kEyeLeft.y}; }

void OpenEyes(VectorArt& a, const Look& look, Vec2 lookOffset, float highlight) {
  for (float s : {-1.0f, 1.0f}) {
    const Vec2 e = Eye(s);
    a.Ellipse(e, kEyeRadii, kEyeDark);
    a.Ellipse(e + lookOffset, {0.05f, 0.06f}, look.iris);
    a.Ellipse(e + lookOffset, {0.034f, 0.042f}, kEyeDark);
    a.Circle(e + lookOffset + Vec2{0.022f, 0.03f}, 0.026f * highlight, kWhite);
    a.Circle(e + lookOffset + Vec2{-0.024f, -0.034f}, 0.012f * highlight, ArtKit::WithAlpha(kWhite, 0.9f));
  }
}

std::vector<Vec2> SmileW() {
  return {{-0.085f, -0.135f}, {-0.045f, -0.168f}, {-0.01f, -0.15f}, {0.0f, -0.122f},
          {0.01f, -0.15f},   {0.045f, -0.168f},  {0.085f, -0.135f}};
}

void PaintCalm(VectorArt& a, const Look& look) {
  OpenEyes(a, look, {0.0f, 0.0f}, 1.0f);
  a.Path(SmileW(), 0.026f, kLine);
}

void PaintBlink(VectorArt& a, const Look&) {
  for (float s : {-1.0f, 1.0f})
    a.Path(ArtKit::EllipseArc(Eye(s) + Vec2{0.0f, 0.03f}, {0.065f, 0.05f}, 200.0f, 340.0f, 10), 0.032f, kEyeDark);
  a.Path(SmileW(), 0.026f, kLine);
}

void PaintWorried(VectorArt& a, const Look& look) {
  OpenEyes(a, look, {0.0f, 0.012f}, 1.25f);
  for (float s : {-1.0f, 1.0f}) {
    const Vec2 e = Eye(s);
    a.Path({{e.x + s * 0.075f, e.y + 0.115f}, {e.x - s * 0.055f, e.y + 0.165f}}, 0.034f, kLine);
  }
  a.Path({{-0.06f, -0.168f}, {-0.03f, -0.148f}, {0.0f, -0.163f}, {0.03f, -0.148f}, {0.06f, -0.168f}}, 0.026f,
         kLine);
  // A bead of sweat on the brow.
  a.Polygon(ArtKit::Drop({0.29f, 0.17f}, 0.05f), Paint::Vertical(0.23f, Color{0.85f, 0.96f, 1.0f, 1}, 0.11f,
                                                                 Color{0.45f, 0.75f, 0.98f, 1}))
      .Outline(Color{0.20f, 0.40f, 0.65f, 1}, 0.022f);
  a.Circle({0.278f, 0.15f}, 0.012f, kWhite);
}

void PaintHurt(VectorArt& a, const Look&) {
  // Eyes squeezed shut: > <
  for (float s : {-1.0f, 1.0f}) {
    const Vec2 e = Eye(s);
    const float in = -s;  // towards the middle of the face
    a.Path({{e.x - in * 0.055f, e.y + 0.06f}, {e.x + in * 0.045f, e.y}, {e.x - in * 0.055f, e.y - 0.06f}}, 0.036f,
           kEyeDark);
  }
  a.Ellipse({0.0f, -0.165f}, {0.045f, 0.04f}, kMouth).Outline(kLine, 0.022f);
  a.Ellipse({0.0f, -0.182f}, {0.025f, 0.015f}, kTongue);
}

void PaintHappy(VectorArt& a, const Look&) {
  for (float s : {-1.0f, 1.0f}) {
    a.Path(ArtKit::EllipseArc(Eye(s) + Vec2{0.0f, -0.025f}, {0.065f, 0.06f}, 20.0f, 160.0f, 10), 0.036f, kEyeDark);
    a.Ellipse({s * 0.235f, -0.075f}, {0.058f, 0.034f}, kBlush);
  }
  std::vector<Vec2> mouth = ArtKit::EllipseArc({0.0f, -0.13f}, {0.09f, 0.09f}, 180.0f, 360.0f, 16);
  a.Polygon(mouth, kMouth).Outline(kLine, 0.024f);
  a.Ellipse({0.0f, -0.19f}, {0.05f, 0.028f}, kTongue);
  a.Path({{-0.09f, -0.13f}, {0.09f, -0.13f}}, 0.024f, kLine);
}

// ---- The same faces in profile: one eye, the mouth under the muzzle.

void ProfileEye(VectorArt& a, const Look& look, Vec2 lookOffset, float highlight) {
  const Vec2 e = kProfileEye;
  a.Ellipse(e, kProfileEyeRadii, kEyeDark);
  a.Ellipse(e + lookOffset, {0.042f, 0.052f}, look.iris);
  a.Ellipse(e + lookOffset, {0.028f, 0.036f}, kEyeDark);
  a.Circle(e + lookOffset + Vec2{0.02f, 0.026f}, 0.022f * highlight, kWhite);
  a.Circle(e + lookOffset + Vec2{-0.018f, -0.028f}, 0.01f * highlight, ArtKit::WithAlpha(kWhite, 0.9f));
}

// The line of the mouth from behind the nose back to the cheek, turned up at its end.
std::vector<Vec2> ProfileSmile() { return ArtKit::Curve({0.3f, -0.1f}, {0.14f, -0.125f}, {0.08f, -0.07f}, 8); }

// A tongue hanging from under the muzzle, as a dog pants.
void Tongue(VectorArt& a, Vec2 root, float length) {
  a.Capsule(root, root + Vec2{-0.01f, -length}, 0.038f, kTongue).Outline(kLine, 0.02f);
  a.Path({root + Vec2{-0.004f, -0.01f}, root + Vec2{-0.008f, -length + 0.01f}}, 0.012f,
         ArtKit::Shade(kTongue, 0.8f));
}

void PaintProfileCalm(VectorArt& a, const Look& look) {
  ProfileEye(a, look, {0.0f, 0.0f}, 1.0f);
  Tongue(a, {0.19f, -0.13f}, 0.07f);
  a.Path(ProfileSmile(), 0.026f, kLine);
}

void PaintProfileBlink(VectorArt& a, const Look&) {
  a.Path(ArtKit::EllipseArc(kProfileEye + Vec2{0.0f, 0.025f}, {0.055f, 0.045f}, 200.0f, 340.0f, 10), 0.032f,
         kEyeDark);
  Tongue(a, {0.19f, -0.13f}, 0.07f);
  a.Path(ProfileSmile(), 0.026f, kLine);
}

void PaintProfileWorried(VectorArt& a, const Look& look) {
  ProfileEye(a, look, {0.006f, 0.01f}, 1.25f);
  const Vec2 e = kProfileEye;
  a.Path({{e.x + 0.06f, e.y + 0.1f}, {e.x - 0.06f, e.y + 0.14f}}, 0.034f, kLine);
  a.Path({{0.28f, -0.115f}, {0.23f, -0.1f}, {0.18f, -0.118f}, {0.13f, -0.1f}}, 0.026f, kLine);
  // A bead of sweat off the brow.
  a.Polygon(ArtKit::Drop({0.21f, 0.25f}, 0.05f), Paint::Vertical(0.31f, Color{0.85f, 0.96f, 1.0f, 1}, 0.19f,
                                                                 Color{0.45f, 0.75f, 0.98f, 1}))
      .Outline(Color{0.20f, 0.40f, 0.65f, 1}, 0.022f);
  a.Circle({0.198f, 0.23f}, 0.012f, kWhite);
}

void PaintProfileHurt(VectorArt& a, const Look&) {
  // The eye squeezed shut: >
  const Vec2 e = kProfileEye;
  a.Path({{e.x - 0.05f, e.y + 0.055f}, {e.x + 0.04f, e.y}, {e.x - 0.05f, e.y - 0.055f}}, 0.036f, kEyeDark);
  a.Ellipse({0.25f, -0.13f}, {0.05f, 0.035f}, kMouth).Outline(kLine, 0.022f);
}

void PaintProfileHappy(VectorArt& a, const Look&) {
  a.Path(ArtKit::EllipseArc(kProfileEye + Vec2{0.0f, -0.02f}, {0.055f, 0.05f}, 20.0f, 160.0f, 10), 0.036f,
         kEyeDark);
  a.Ellipse({-0.04f, -0.06f}, {0.055f, 0.032f}, kBlush);
  // The jaw dropped open and the tongue out.
  std::vector<Vec2> mouth = ArtKit::Curve({0.31f, -0.11f}, {0.2f, -0.24f}, {0.07f, -0.09f}, 12);
  a.Polygon(mouth, kMouth).Outline(kLine, 0.024f);
  Tongue(a, {0.2f, -0.15f}, 0.11f);
}

void PaintIcon(VectorArt& a) {
  a.Polygon({{-0.13f, -0.10f}, {-0.21f, -0.27f}, {-0.02f, -0.17f}}, kWhite).Outline(kLine, 0.04f);
  a.Circle({0.0f, 0.0f}, 0.2f, Paint::Vertical(0.2f, kWhite, -0.2f, Color{0.93f, 0.93f, 0.96f, 1}))
      .Outline(kLine, 0.04f);
  a.Polygon({{-0.13f, -0.10f}, {-0.18f, -0.22f}, {-0.02f, -0.15f}}, Color{0.94f, 0.94f, 0.97f, 1});
  const Color red{0.93f, 0.27f, 0.22f, 1};
  a.Capsule({0.0f, 0.095f}, {0.0f, -0.015f}, 0.038f, red);
  a.Circle({0.0f, -0.095f}, 0.037f, red);
}

void PaintStar(VectorArt& a) {
  a.Polygon(ArtKit::Star({0, 0}, 0.085f, 0.04f, 5), Paint::Vertical(0.07f, Color{1.0f, 0.94f, 0.45f, 1}, -0.07f,
                                                                     Color{1.0f, 0.72f, 0.15f, 1}))
      .Outline(kLine, 0.022f);
}

template <class F>
std::shared_ptr<const VectorArt> LookArt(const Look& look, const char* part, F paint) {
  return ArtCache::Get(Name(look, part), [&](VectorArt& a) { paint(a, look); });
}

struct Face {
  const char* name;
  void (*paint)(VectorArt&, const Look&);
};
constexpr Face kFrontFaces[] = {{"Calm", PaintCalm}, {"Blink", PaintBlink}, {"Worried", PaintWorried},
                                {"Hurt", PaintHurt}, {"Happy", PaintHappy}};
constexpr Face kProfileFaces[] = {{"Calm", PaintProfileCalm}, {"Blink", PaintProfileBlink},
                                  {"Worried", PaintProfileWorried}, {"Hurt", PaintProfileHurt},
                                  {"Happy", PaintProfileHappy}};
std::span<const Face> Faces(const Look& look) {
  return look.profile ? std::span<const Face>(kProfileFaces) : std::span<const Face>(kFrontFaces);
}

// Keys that repeat `values` evenly over `duration`, ending on the first value so the loop closes.
std::vector<Keyframe<float>> Cycle(float duration, const std::vector<float>& values, Ease ease = Ease::InOut) {
  std::vector<Keyframe<float>> keys;
  const size_t n = values.size();
  for (size_t i = 0; i <= n; ++i) keys.push_back({duration * float(i) / float(n), values[i % n], ease});
  return keys;
}

std::vector<Keyframe<Vec2>> Cycle(float duration, const std::vector<Vec2>& values, Ease ease = Ease::InOut) {
  std::vector<Keyframe<Vec2>> keys;
  const size_t n = values.size();
  for (size_t i = 0; i <= n; ++i) keys.push_back({duration * float(i) / float(n), values[i % n], ease});
  return keys;
}

const char* const kFaces[] = {"Calm", "Blink", "Worried", "Hurt", "Happy"};
const std::string kBody = "Rig/Body";
const std::string kHead = "Rig/Body/Head";
const std::string kTail = "Rig/Body/Tail";

// Shows `face` alone for the whole clip.
AnimationClip& ShowFace(AnimationClip& clip, const std::string& face) {
  for (const char* f : kFaces) clip.Active(kHead + "/" + f, {{0.0f, face == f}});
  return clip;
}

AnimationClip IdleClip() {
  const float d = 2.4f;
  AnimationClip clip = AnimationClip::Loop(d);
  clip.Scale(kBody, Cycle(d, std::vector<Vec2>{{1.0f, 1.0f}, {1.025f, 0.972f}, {1.0f, 1.0f}, {1.025f, 0.972f}}));
  clip.Position(kHead, Cycle(d, std::vector<Vec2>{kHeadAt, kHeadAt + Vec2{0.0f, -0.014f}}));
  clip.Rotation(kHead, Cycle(d, std::vector<float>{0.0f, 3.0f, 0.0f, -2.0f}));
  std::vector<float> wag;
  for (int i = 0; i < 12; ++i) wag.push_back(i % 2 == 0 ? -8.0f : 18.0f);
  clip.Rotation(kTail, Cycle(d, wag));
  // A blink now and then.
  for (const char* f : {"Worried", "Hurt", "Happy"}) clip.Active(kHead + "/" + f, {{0.0f, false}});
  clip.Active(kHead + "/Calm", {{0.0f, true}, {1.9f, false}, {2.04f, true}});
  clip.Active(kHead + "/Blink", {{0.0f, false}, {1.9f, true}, {2.04f, false}});
  return clip;
}

AnimationClip AnxiousClip() {
  const float d = 0.24f;
  AnimationClip clip = AnimationClip::Loop(d);
  const Vec2 p = kBodyPivot;
  clip.Position(kBody, Cycle(d, std::vector<Vec2>{p, p + Vec2{0.02f, 0.0f}, p, p + Vec2{-0.02f, 0.0f}}, Ease::Linear));
  clip.Scale(kBody, {{0.0f, {1.03f, 0.95f}}});
  clip.Rotation(kHead, Cycle(d, std::vector<float>{-2.5f, 2.5f}, Ease::Linear));
  clip.Rotation(kTail, Cycle(d, std::vector<float>{-42.0f, -36.0f}, Ease::Linear));
  return ShowFace(clip, "Worried");
}

AnimationClip HitClip() {
  AnimationClip clip = AnimationClip::Once(0.8f);
  clip.Scale(kBody, {{0.0f, {1.0f, 1.0f}},
                     {0.06f, {1.28f, 0.70f}, Ease::Out},
                     {0.20f, {0.90f, 1.12f}, Ease::InOut},
                     {0.32f, {1.06f, 0.95f}, Ease::InOut},
                     {0.45f, {1.0f, 1.0f}, Ease::InOut}});
  const Color red{1.0f, 0.38f, 0.36f, 1.0f};
  clip.Tint(kBody, {{0.0f, kWhite}, {0.04f, red}, {0.18f, kWhite}, {0.28f, red}, {0.46f, kWhite}});
  clip.Rotation(kHead, {{0.0f, 0.0f}, {0.1f, -10.0f, Ease::Out}, {0.3f, 8.0f, Ease::InOut},
                        {0.5f, -4.0f, Ease::InOut}, {0.8f, 0.0f, Ease::InOut}});
  clip.Rotation(kTail, {{0.0f, 0.0f}, {0.2f, -30.0f, Ease::Out}});
  return ShowFace(clip, "Hurt");
}

AnimationClip WinClip() {
  const float d = 0.8f;
  AnimationClip clip = AnimationClip::Loop(d);
  const Vec2 p = kBodyPivot;
  clip.Position(kBody, {{0.0f, p}, {0.1f, p}, {0.42f, p + Vec2{0.0f, 0.26f}, Ease::Out}, {0.72f, p, Ease::In},
                        {d, p}});
  clip.Scale(kBody, {{0.0f, {1.12f, 0.88f}},
                     {0.14f, {0.94f, 1.08f}, Ease::Out},
                     {0.42f, {1.0f, 1.0f}, Ease::InOut},
                     {0.70f, {0.97f, 1.04f}, Ease::InOut},
                     {d, {1.12f, 0.88f}, Ease::Out}});
  clip.Rotation(kHead, Cycle(d, std::vector<float>{-4.0f, 4.0f}));
  std::vector<float> wag;
  for (int i = 0; i < 8; ++i) wag.push_back(i % 2 == 0 ? -18.0f : 26.0f);
  clip.Rotation(kTail, Cycle(d, wag, Ease::Linear));
  return ShowFace(clip, "Happy");
}

// Three stars circling above the head, on their own animator so they keep going after the hit has played.
void BuildDizzyStars(SceneObject& face) {
  static const auto star = ArtCache::Get("dog.dizzy.star", PaintStar);
  SceneObject* stars = ArtKit::Child(face, "Stars", {0.0f, 0.36f});
  const float d = 1.2f;
  AnimationClip clip = AnimationClip::Loop(d);
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Star" + std::to_string(i);
    SceneObject* s = ArtKit::Child(*stars, name);
    ArtKit::AddSprite(*s, star, SortingLayers::kDogs, 5);
    std::vector<Keyframe<Vec2>> positions, scales;
    for (int k = 0; k <= 12; ++k) {
      const float a = 2.0f * kPi * (float(k) / 12.0f + float(i) / 3.0f);
      positions.push_back({d * float(k) / 12.0f, {0.27f * std::cos(a), 0.07f * std::sin(a)}});
      const float nearness = 0.5f - 0.5f * std::sin(a);  // the lower half of the orbit is nearer the player
      scales.push_back({d * float(k) / 12.0f, Vec2{1.0f, 1.0f} * (0.7f + 0.4f * nearness)});
    }
    clip.Position(name, std::move(positions)).Scale(name, std::move(scales));
  }
  stars->AddComponent<Animator>()->AddState("Spin", std::move(clip));
}

SceneObject* BuildIcon(SceneObject& dog, bool facingLeft) {
  static const auto bubble = ArtCache::Get("dog.icon.anxious", PaintIcon);
  const float side = facingLeft ? -1.0f : 1.0f;
  SceneObject* icon = ArtKit::Child(dog, "IconAnxious", {side * 0.44f, 0.80f});
  // The bubble's tail points back at the head.
  icon->transform().SetLocalScale({side, 1.0f});
  SceneObject* art = ArtKit::Child(*icon, "Bubble");
  ArtKit::AddSprite(*art, bubble, SortingLayers::kDogs, 8);
  const float d = 0.9f;
  icon->AddComponent<Animator>()->AddState(
      "Pulse", AnimationClip::Loop(d)
                   .Scale("Bubble", {{0.0f, {0.4f, 0.4f}}, {0.12f, {1.15f, 1.15f}, Ease::Out},
                                     {0.24f, {1.0f, 1.0f}, Ease::InOut}, {0.57f, {1.08f, 1.08f}, Ease::InOut},
                                     {d, {1.0f, 1.0f}, Ease::InOut}})
                   .Rotation("Bubble", {{0.0f, 0.0f}, {0.3f, -7.0f, Ease::InOut}, {0.6f, 7.0f, Ease::InOut},
                                        {d, 0.0f, Ease::InOut}}));
  icon->SetActive(false);
  return icon;
}

}  // namespace

void DogArt::Prebake(const std::string& lookName) {
  RenderSystem* render = RenderSystem::Current();
  if (!render) return;
  const Look& look = FindLook(lookName);
  render->Prebake(LookArt(look, "tail", PaintTail));
  render->Prebake(LookArt(look, "torso", PaintTorso));
  render->Prebake(LookArt(look, "head", PaintHead));
  for (const Face& f : Faces(look)) render->Prebake(LookArt(look, f.name, f.paint));
}

DogArt::Parts DogArt::Build(SceneObject& dog, const std::string& lookName, bool facingLeft) {
  const Look& look = FindLook(lookName);
  constexpr int kLayer = SortingLayers::kDogs;

  SceneObject* rig = ArtKit::Child(dog, "Rig");
  rig->transform().SetLocalScale({facingLeft ? -1.0f : 1.0f, 1.0f});
  SceneObject* body = ArtKit::Child(*rig, "Body", kBodyPivot);
  SceneObject* tail = ArtKit::Child(*body, "Tail", kTailAt);
  ArtKit::AddSprite(*tail, LookArt(look, "tail", PaintTail), kLayer, 0);
  ArtKit::AddSprite(*ArtKit::Child(*body, "Torso"), LookArt(look, "torso", PaintTorso), kLayer, 1);
  SceneObject* head = ArtKit::Child(*body, "Head", kHeadAt);
  ArtKit::AddSprite(*ArtKit::Child(*head, "HeadArt"), LookArt(look, "head", PaintHead), kLayer, 2);

  for (const Face& f : Faces(look)) {
    SceneObject* o = ArtKit::Child(*head, f.name);
    ArtKit::AddSprite(*o, LookArt(look, f.name, f.paint), kLayer, 3);
    if (std::string(f.name) == "Hurt") BuildDizzyStars(*o);
    o->SetActive(std::string(f.name) == "Calm");
  }

  Parts parts;
  parts.iconAnxious = BuildIcon(dog, facingLeft);
  parts.animator = dog.AddComponent<Animator>();
  parts.animator->AddState("Idle", IdleClip());
  parts.animator->AddState("Anxious", AnxiousClip());
  parts.animator->AddState("Hit", HitClip());
  parts.animator->AddState("Win", WinClip());
  return parts;
}

}  // namespace ink
