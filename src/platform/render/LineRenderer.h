#pragma once

#include <span>
#include <vector>

#include "platform/engine/Affine2.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Gradient.h"
#include "platform/render/Graphic.h"

namespace ink {

class Geometry;

// A polyline with round joins and caps, its width running from startWidth to endWidth and its colour along
// colorGradient (both by distance along the line). Positions are in the object's local space unless
// useWorldSpace is set.
//
// A finger stroke grows by one point per frame, so the mesh is kept between frames and only its tail is rebuilt
// when the last points change; moving an earlier point rebuilds from there. With different start and end widths
// every point's width depends on the whole length, so the mesh is rebuilt in full (into the same arrays).
class LineRenderer : public Graphic {
 public:
  float startWidth = 0.1f;  // world units at the first point
  float endWidth = 0.1f;
  Gradient colorGradient;   // white unless set
  bool useWorldSpace = false;

  LineRenderer() = default;
  LineRenderer(const LineRenderer& other);

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // New positions start at (0, 0); fewer drops the last ones.
  void SetPositionCount(int count);
  void SetPosition(int index, Vec2 position);
  Vec2 GetPosition(int index) const;
  void SetPositions(std::span<const Vec2> positions);
  void SetWidth(float width) { startWidth = endWidth = width; }
  // Room for this many points (and their mesh), so that a growing stroke does not allocate.
  void Reserve(int points);
  // No positions and no mesh, as a new line has, keeping the room reserved: a pooled stroke drawn again builds
  // the mesh a fresh one would.
  void Clear();

  void Draw(Renderer& renderer) override;
  bool DrawsThroughBatch() const override { return true; }

  // Appends the line's triangles in screen space: `toScreen` maps the positions' space to play-area pixels.
  // This is what drawing does; it is public so that the mesh can be checked without a renderer.
  void WriteVertices(const Affine2& toScreen, Geometry& out);
  // Mesh size as last built (after WriteVertices or Draw).
  int MeshVertexCount() const { return static_cast<int>(vertices_.size()); }
  int MeshIndexCount() const { return static_cast<int>(indices_.size()); }

 private:
  struct MeshVertex {
    Vec2 position;  // positions' space
    float along;    // distance along the line, for the gradient
    float alpha;    // 1 inside, 0 at the soft edge
  };
  void Invalidate(int fromPoint);
  void UpdateMesh(float pixelsPerUnit);
  void EmitStep(int step);
  void EmitCap(int point, Vec2 direction);
  void EmitFan(Vec2 centre, float radius, float fromAngle, float sweep, float along);
  void EmitQuad(int a, int b);
  float WidthAt(int point) const;
  int Add(Vec2 p, float along, float alpha);

  std::vector<Vec2> positions_;
  // The mesh, in the positions' space.
  std::vector<MeshVertex> vertices_;
  std::vector<int> indices_;
  std::vector<float> distance_;     // along the line at each point
  std::vector<int> vertexMark_;     // mesh sizes before each point's step, to cut back to
  std::vector<int> indexMark_;
  int dirtyFrom_ = 0;               // first step to rebuild; the point count when the mesh is current
  float builtPixelsPerUnit_ = 0.0f;
  float builtStartWidth_ = -1.0f;
  float builtEndWidth_ = -1.0f;
  float feather_ = 0.0f;            // positions' units
};

}  // namespace ink
