#include "SoftwareRaster.h"

#include <SDL.h>
#include <dlfcn.h>

#include "AllocationCounter.h"

namespace ink::bench {

namespace {

SoftwareRaster::Clock::duration rasterSpent{};
uint64_t rasterAllocations = 0;
int depth = 0;  // SDL may call one of these from another; the outer call alone is timed

// Looks up SDL's own definition of the entry point named `name`, the one this file stands in front of.
template <class Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Runs `call` (SDL's own entry point) and books its time and allocations to the rasteriser.
template <class Call>
auto Timed(Call call) {
  if (depth > 0) return call();
  const AllocationTrace untraced(AllocationTrace::Mode::Pause);  // counted apart, as the rasteriser's
  ++depth;
  const uint64_t allocationsBefore = ink::bench::Allocations();
  const auto begin = SoftwareRaster::Clock::now();
  struct Book {
    SoftwareRaster::Clock::time_point begin;
    uint64_t allocationsBefore;
    ~Book() {
      rasterSpent += SoftwareRaster::Clock::now() - begin;
      rasterAllocations += ink::bench::Allocations() - allocationsBefore;
      --depth;
    }
  } book{begin, allocationsBefore};
  return call();
}

}  // namespace

SoftwareRaster::Clock::duration SoftwareRaster::Spent() { return rasterSpent; }

uint64_t SoftwareRaster::Allocations() { return rasterAllocations; }

}  // namespace ink::bench

using ink::bench::Real;
using ink::bench::Timed;

extern "C" {

int SDL_RenderClear(SDL_Renderer* renderer) {
  static const auto real = Real<decltype(&SDL_RenderClear)>("SDL_RenderClear");
  return Timed([&] { return real(renderer); });
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
  static const auto real = Real<decltype(&SDL_RenderFillRectF)>("SDL_RenderFillRectF");
  return Timed([&] { return real(renderer, rect); });
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target) {
  static const auto real = Real<decltype(&SDL_RenderCopyF)>("SDL_RenderCopyF");
  return Timed([&] { return real(renderer, texture, source, target); });
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) {
  static const auto real = Real<decltype(&SDL_RenderGeometry)>("SDL_RenderGeometry");
  return Timed([&] { return real(renderer, texture, vertices, vertexCount, indices, indexCount); });
}

int SDL_RenderFlush(SDL_Renderer* renderer) {
  static const auto real = Real<decltype(&SDL_RenderFlush)>("SDL_RenderFlush");
  return Timed([&] { return real(renderer); });
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto real = Real<decltype(&SDL_RenderPresent)>("SDL_RenderPresent");
  Timed([&] { real(renderer); });
}

}  // extern "C"
