#pragma once

#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <vector>

namespace ink::bench {

// Every draw call the game makes at the SDL boundary while a log is open, with its geometry, so that a frame's
// shaded area can be measured and the frame replayed without the game. The benchmark binary is linked with
// --wrap for SDL_RenderClear, SDL_RenderGeometry, SDL_RenderFillRectF and SDL_RenderCopyF, so the UI's own calls
// are caught as well as the renderer's; SDL_RenderPresent too, for the time spent inside SDL. One log is open at a
// time; it closes when destroyed.
class SubmissionLog {
 public:
  // `viewport` is the play area in logical pixels: what is shaded outside it is letterbox and not counted.
  explicit SubmissionLog(SDL_FRect viewport);
  ~SubmissionLog();
  SubmissionLog(const SubmissionLog&) = delete;
  SubmissionLog& operator=(const SubmissionLog&) = delete;

  // Forgets what was recorded, keeping the memory.
  void Clear();
  void SetRecording(bool on) { recording_ = on; }

  int Calls() const { return static_cast<int>(calls_.size()); }
  int Vertices() const;
  int Indices() const;
  double ShadedPixels() const { return shadedPixels_; }
  // The shaded area in screens' worth: 1.0 is every pixel of the play area shaded once.
  double Screens() const;

  // Wall time inside the wrapped SDL calls and SDL_RenderPresent while the log is open, recording or not: what a
  // frame spends in SDL and the driver, as against the game's own work.
  double SdlSeconds() const { return sdlSeconds_; }
  void ResetSdlTime() { sdlSeconds_ = 0.0; }

  // Sends the recorded calls again, in order, with the colours and blend modes they were made with.
  void Replay(SDL_Renderer* renderer) const;

  // Called from the wrapped SDL functions.
  static void AddSdlTime(std::chrono::steady_clock::duration spent);
  static void OnClear(SDL_Renderer* renderer);
  static void OnGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount);
  static void OnFillRect(SDL_Renderer* renderer, const SDL_FRect* rect);
  static void OnCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target);

 private:
  enum class Kind { Clear, Geometry, FillRect, Copy };
  struct Call {
    Kind kind;
    SDL_Texture* texture = nullptr;
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    SDL_Rect source{};
    bool hasSource = false;
    SDL_FRect rect{};
    SDL_Color color{};          // the draw colour (clear, fill) or the texture's colour and alpha mods (copy)
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;  // the draw blend mode (fill, clear)
  };
  static SubmissionLog* open_;
  SDL_FRect viewport_;
  bool recording_ = true;
  std::vector<Call> calls_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  double shadedPixels_ = 0.0;
  double sdlSeconds_ = 0.0;
};

}  // namespace ink::bench
