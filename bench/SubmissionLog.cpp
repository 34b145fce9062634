/*
 * Records the clears, triangles, fills and copies sent to SDL so that they can be drawn again, and
 * adds up the pixels they shade and the time they take. The names follow the linker's --wrap
 * convention: a call to SDL lands in its __wrap_ function, which notes it in the open log and
 * passes it on through __real_. Presents are timed but not recorded. The wrappers find the log
 * through one static pointer, so the log constructed last receives the calls.
 */
#include "SubmissionLog.h"

#include <algorithm>
#include <chrono>

#include "platform/render/ShadedArea.h"

namespace {

// Adds the time until its end to the open log's time inside SDL.
class InsideSdl {
 public:
  // Runs after the wrapper's return value has been computed, so the span covers the log's own
  // bookkeeping as well as the real call.
  ~InsideSdl() { ink::bench::SubmissionLog::AddSdlTime(std::chrono::steady_clock::now() - begin_); }

 private:
  std::chrono::steady_clock::time_point begin_ = std::chrono::steady_clock::now();
};

}  // namespace

extern "C" {
void __real_SDL_RenderPresent(SDL_Renderer* renderer);
int __real_SDL_RenderClear(SDL_Renderer* renderer);
int __real_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                              int num_vertices, const int* indices, int num_indices);
int __real_SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect);
int __real_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                           const SDL_FRect* dstrect);

void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
  const InsideSdl timed;
  __real_SDL_RenderPresent(renderer);
}

int __wrap_SDL_RenderClear(SDL_Renderer* renderer) {
  const InsideSdl timed;
  ink::bench::SubmissionLog::OnClear(renderer);
  return __real_SDL_RenderClear(renderer);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                              int num_vertices, const int* indices, int num_indices) {
  const InsideSdl timed;
  ink::bench::SubmissionLog::OnGeometry(renderer, texture, vertices, num_vertices, indices, num_indices);
  return __real_SDL_RenderGeometry(renderer, texture, vertices, num_vertices, indices, num_indices);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
  const InsideSdl timed;
  ink::bench::SubmissionLog::OnFillRect(renderer, rect);
  return __real_SDL_RenderFillRectF(renderer, rect);
}

int __wrap_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                           const SDL_FRect* dstrect) {
  const InsideSdl timed;
  ink::bench::SubmissionLog::OnCopy(renderer, texture, srcrect, dstrect);
  return __real_SDL_RenderCopyF(renderer, texture, srcrect, dstrect);
}
}

namespace ink::bench {

SubmissionLog* SubmissionLog::open_ = nullptr;

SubmissionLog::SubmissionLog(SDL_FRect viewport) : viewport_(viewport) {
  // Room reserved up front keeps the vectors from reallocating in the middle of a recorded frame
  // until it outgrows these sizes.
  calls_.reserve(256);
  vertices_.reserve(65536);
  indices_.reserve(131072);
  open_ = this;
}

SubmissionLog::~SubmissionLog() {
  // A log constructed later may have taken the pointer over, and it must stay open when this one
  // goes.
  if (open_ == this) open_ = nullptr;
}

// The vectors keep their capacity, so the next recording reuses their memory. The time inside SDL
// is not reset here.
void SubmissionLog::Clear() {
  calls_.clear();
  vertices_.clear();
  indices_.clear();
  shadedPixels_ = 0.0;
}

int SubmissionLog::Vertices() const { return static_cast<int>(vertices_.size()); }
int SubmissionLog::Indices() const { return static_cast<int>(indices_.size()); }

// Shaded area in units of the viewport: two fills covering a 100 by 200 viewport give 40000 /
// 20000 = 2. An empty viewport gives 0.
double SubmissionLog::Screens() const {
  const double screen = double(viewport_.w) * double(viewport_.h);
  return screen > 0.0 ? shadedPixels_ / screen : 0.0;
}

void SubmissionLog::AddSdlTime(std::chrono::steady_clock::duration spent) {
  // Time is added even while recording is off; only the On functions check that flag.
  if (open_) open_->sdlSeconds_ += std::chrono::duration<double>(spent).count();
}

void SubmissionLog::OnClear(SDL_Renderer* renderer) {
  SubmissionLog* log = open_;
  if (!log || !log->recording_) return;
  Call call{Kind::Clear};
  // The clear colour is renderer state, not an argument, so it has to be read now, before the game
  // changes it.
  SDL_GetRenderDrawColor(renderer, &call.color.r, &call.color.g, &call.color.b, &call.color.a);
  log->calls_.push_back(call);
}

void SubmissionLog::OnGeometry(SDL_Renderer*, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) {
  SubmissionLog* log = open_;
  if (!log || !log->recording_ || !vertices || vertexCount <= 0) return;
  Call call{Kind::Geometry};
  call.texture = texture;
  // Offsets rather than pointers, because the vectors may move as they grow. Indices are stored
  // unchanged, counting from the call's own first vertex: after a call of 4 vertices the next has
  // firstVertex 4, and its index 0 means vertices_[4].
  call.firstVertex = log->vertices_.size();
  call.vertexCount = size_t(vertexCount);
  call.firstIndex = log->indices_.size();
  call.indexCount = indices ? size_t(std::max(indexCount, 0)) : 0;
  log->vertices_.insert(log->vertices_.end(), vertices, vertices + vertexCount);
  if (indices) log->indices_.insert(log->indices_.end(), indices, indices + call.indexCount);
  log->calls_.push_back(call);
  log->shadedPixels_ += ShadedArea::Triangles({vertices, call.vertexCount},
                                              {indices ? indices : nullptr, call.indexCount}, log->viewport_);
}

void SubmissionLog::OnFillRect(SDL_Renderer* renderer, const SDL_FRect* rect) {
  SubmissionLog* log = open_;
  if (!log || !log->recording_) return;
  Call call{Kind::FillRect};
  // SDL takes a null rectangle as the whole target; the log stores the viewport in its place, so
  // that the area can be measured.
  call.rect = rect ? *rect : log->viewport_;
  SDL_GetRenderDrawColor(renderer, &call.color.r, &call.color.g, &call.color.b, &call.color.a);
  SDL_GetRenderDrawBlendMode(renderer, &call.blend);
  log->calls_.push_back(call);
  log->shadedPixels_ += ShadedArea::Rect(call.rect, log->viewport_);
}

void SubmissionLog::OnCopy(SDL_Renderer*, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target) {
  SubmissionLog* log = open_;
  if (!log || !log->recording_ || !texture) return;
  Call call{Kind::Copy};
  call.texture = texture;
  call.hasSource = source != nullptr;
  if (source) call.source = *source;
  call.rect = target ? *target : log->viewport_;
  // The tint and alpha belong to the texture and may differ at its next copy, so each call keeps
  // its own.
  SDL_GetTextureColorMod(texture, &call.color.r, &call.color.g, &call.color.b);
  SDL_GetTextureAlphaMod(texture, &call.color.a);
  log->calls_.push_back(call);
  log->shadedPixels_ += ShadedArea::Rect(call.rect, log->viewport_);
}

// Goes straight to the __real_ functions, so a replay neither adds to calls_ while walking it nor
// counts as SDL time. The log holds bare texture pointers: the textures must still exist and
// belong to this renderer. Draw colour, blend mode and texture tints are left as the last calls
// set them.
void SubmissionLog::Replay(SDL_Renderer* renderer) const {
  for (const Call& call : calls_) {
    switch (call.kind) {
      case Kind::Clear:
        SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
        __real_SDL_RenderClear(renderer);
        break;
      case Kind::Geometry:
        __real_SDL_RenderGeometry(renderer, call.texture, vertices_.data() + call.firstVertex, int(call.vertexCount),
                                  call.indexCount ? indices_.data() + call.firstIndex : nullptr, int(call.indexCount));
        break;
      case Kind::FillRect:
        SDL_SetRenderDrawBlendMode(renderer, call.blend);
        SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
        __real_SDL_RenderFillRectF(renderer, &call.rect);
        break;
      case Kind::Copy:
        SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
        SDL_SetTextureAlphaMod(call.texture, call.color.a);
        __real_SDL_RenderCopyF(renderer, call.texture, call.hasSource ? &call.source : nullptr, &call.rect);
        break;
    }
  }
}

}  // namespace ink::bench
