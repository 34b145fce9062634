/* Preloaded into the game (LD_PRELOAD) by bench/run: watches every drawing call the game makes into SDL and, as
 * the game exits, writes the frame that submitted the most vertices to the file $INK_FRAME_RECORD, for
 * FrameReplay.c to draw without the game. Every call is passed on to SDL unchanged.
 *
 * The file, one record a line:
 *   texture ID WIDTH HEIGHT FORMAT ACCESS BLEND      a texture the frame draws with, as it was made
 *   clear R G B A
 *   fill X Y W H R G B A
 *   copy ID X Y W H R G B A                          a textured rectangle; R G B A: the texture's modulation
 *   geometry ID VERTICES INDICES                     ID -1: no texture; then one line per vertex
 *   v X Y R G B A U V                                and one line of indices
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Grow.h"

enum { kClear, kFill, kCopy, kGeometry };

typedef struct {
  int kind;
  int texture; /* index into the texture table, -1 for none */
  SDL_FRect rect;
  SDL_Color color;
  int firstVertex, vertexCount, firstIndex, indexCount;
} Call;

typedef struct {
  Call* calls;
  int callCount, callCapacity;
  SDL_Vertex* vertices;
  int vertexCount, vertexCapacity;
  int* indices;
  int indexCount, indexCapacity;
} Frame;

typedef struct {
  SDL_Texture* texture; /* NULL once destroyed */
  int w, h, access;
  Uint32 format;
  SDL_BlendMode blend;
} TextureInfo;

static Frame current, busiest;
static TextureInfo* textures;
static int textureCount, textureCapacity;
static SDL_Color drawColor = {0, 0, 0, 255};
static int inGeometry;

#define NEXT(name) static __typeof__(name)* real = NULL; if (!real) real = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

static int TextureIndex(SDL_Texture* texture) {
  if (!texture) return -1;
  for (int i = textureCount - 1; i >= 0; --i)
    if (textures[i].texture == texture) return i;
  return -1; /* made before the recorder saw it: drawn as untextured */
}

static void AddTexture(SDL_Texture* texture) {
  if (!texture) return;
  textures = Grow(textures, &textureCapacity, textureCount + 1, sizeof(TextureInfo));
  TextureInfo* t = &textures[textureCount++];
  memset(t, 0, sizeof *t);
  t->texture = texture;
  SDL_QueryTexture(texture, &t->format, &t->access, &t->w, &t->h);
  t->blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &t->blend);
}

static Call* AddCall(int kind, SDL_Texture* texture) {
  current.calls = Grow(current.calls, &current.callCapacity, current.callCount + 1, sizeof(Call));
  Call* call = &current.calls[current.callCount++];
  memset(call, 0, sizeof *call);
  call->kind = kind;
  call->texture = TextureIndex(texture);
  call->color = drawColor;
  if (call->texture >= 0) {
    Uint8 a = 255;
    SDL_GetTextureColorMod(texture, &call->color.r, &call->color.g, &call->color.b);
    SDL_GetTextureAlphaMod(texture, &a);
    call->color.a = a;
  }
  return call;
}

static void AddVertex(const float* xy, const SDL_Color* color, const float* uv) {
  current.vertices = Grow(current.vertices, &current.vertexCapacity, current.vertexCount + 1, sizeof(SDL_Vertex));
  SDL_Vertex* v = &current.vertices[current.vertexCount++];
  v->position.x = xy[0], v->position.y = xy[1];
  v->color = *color;
  v->tex_coord.x = uv ? uv[0] : 0.0f, v->tex_coord.y = uv ? uv[1] : 0.0f;
}

static void AddIndex(int index) {
  current.indices = Grow(current.indices, &current.indexCapacity, current.indexCount + 1, sizeof(int));
  current.indices[current.indexCount++] = index;
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
  NEXT(SDL_CreateTexture);
  SDL_Texture* texture = real(r, format, access, w, h);
  AddTexture(texture);
  return texture;
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* surface) {
  NEXT(SDL_CreateTextureFromSurface);
  SDL_Texture* texture = real(r, surface);
  AddTexture(texture);
  return texture;
}

void SDL_DestroyTexture(SDL_Texture* texture) {
  NEXT(SDL_DestroyTexture);
  /* The index stays: a frame already recorded still names it. */
  for (int i = 0; i < textureCount; ++i)
    if (textures[i].texture == texture) textures[i].texture = NULL;
  real(texture);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blend) {
  NEXT(SDL_SetTextureBlendMode);
  const int i = TextureIndex(texture);
  if (i >= 0) textures[i].blend = blend;
  return real(texture, blend);
}

int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
  NEXT(SDL_SetRenderDrawColor);
  drawColor.r = red, drawColor.g = green, drawColor.b = blue, drawColor.a = alpha;
  return real(r, red, green, blue, alpha);
}

int SDL_RenderClear(SDL_Renderer* r) {
  NEXT(SDL_RenderClear);
  AddCall(kClear, NULL);
  return real(r);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  NEXT(SDL_RenderFillRectF);
  if (rect) AddCall(kFill, NULL)->rect = *rect;
  return real(r, rect);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst) {
  NEXT(SDL_RenderCopyF);
  if (dst && !src) AddCall(kCopy, texture)->rect = *dst;
  return real(r, texture, src, dst);
}

int SDL_RenderGeometryRaw(SDL_Renderer* r, SDL_Texture* texture, const float* xy, int xyStride,
                          const SDL_Color* color, int colorStride, const float* uv, int uvStride, int vertexCount,
                          const void* indices, int indexCount, int indexSize) {
  NEXT(SDL_RenderGeometryRaw);
  if (inGeometry)
    return real(r, texture, xy, xyStride, color, colorStride, uv, uvStride, vertexCount, indices, indexCount,
                indexSize);
  Call* call = AddCall(kGeometry, texture);
  call->firstVertex = current.vertexCount, call->vertexCount = vertexCount;
  call->firstIndex = current.indexCount, call->indexCount = indices ? indexCount : 0;
  for (int i = 0; i < vertexCount; ++i)
    AddVertex((const float*)((const char*)xy + (size_t)i * xyStride),
              (const SDL_Color*)((const char*)color + (size_t)i * colorStride),
              uv ? (const float*)((const char*)uv + (size_t)i * uvStride) : NULL);
  for (int i = 0; indices && i < indexCount; ++i)
    AddIndex(indexSize == 1 ? ((const Uint8*)indices)[i]
                            : indexSize == 2 ? ((const Uint16*)indices)[i] : ((const Uint32*)indices)[i]);
  return real(r, texture, xy, xyStride, color, colorStride, uv, uvStride, vertexCount, indices, indexCount,
              indexSize);
}

/* Should SDL's SDL_RenderGeometry reach its Raw form through us, the call is counted once. */
int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) {
  NEXT(SDL_RenderGeometry);
  if (inGeometry) return real(r, texture, vertices, vertexCount, indices, indexCount);
  Call* call = AddCall(kGeometry, texture);
  call->firstVertex = current.vertexCount, call->vertexCount = vertexCount;
  call->firstIndex = current.indexCount, call->indexCount = indices ? indexCount : 0;
  for (int i = 0; i < vertexCount; ++i)
    AddVertex(&vertices[i].position.x, &vertices[i].color, &vertices[i].tex_coord.x);
  for (int i = 0; indices && i < indexCount; ++i) AddIndex(indices[i]);
  inGeometry = 1;
  const int result = real(r, texture, vertices, vertexCount, indices, indexCount);
  inGeometry = 0;
  return result;
}

void SDL_RenderPresent(SDL_Renderer* r) {
  NEXT(SDL_RenderPresent);
  if (current.vertexCount > busiest.vertexCount) {
    Frame swap = busiest;
    busiest = current;
    current = swap;
  }
  current.callCount = current.vertexCount = current.indexCount = 0;
  real(r);
}

__attribute__((destructor)) static void WriteBusiestFrame(void) {
  const char* path = getenv("INK_FRAME_RECORD");
  if (!path || !busiest.callCount) return;
  FILE* f = fopen(path, "w");
  if (!f) return;
  char* used = calloc((size_t)textureCount + 1, 1);
  for (int c = 0; c < busiest.callCount; ++c)
    if (busiest.calls[c].texture >= 0) used[busiest.calls[c].texture] = 1;
  for (int i = 0; i < textureCount; ++i)
    if (used[i])
      fprintf(f, "texture %d %d %d %u %d %d\n", i, textures[i].w, textures[i].h, (unsigned)textures[i].format,
              textures[i].access, (int)textures[i].blend);
  free(used);
  for (int c = 0; c < busiest.callCount; ++c) {
    const Call* call = &busiest.calls[c];
    const SDL_Color k = call->color;
    switch (call->kind) {
      case kClear: fprintf(f, "clear %d %d %d %d\n", k.r, k.g, k.b, k.a); break;
      case kFill:
        fprintf(f, "fill %g %g %g %g %d %d %d %d\n", call->rect.x, call->rect.y, call->rect.w, call->rect.h, k.r,
                k.g, k.b, k.a);
        break;
      case kCopy:
        fprintf(f, "copy %d %g %g %g %g %d %d %d %d\n", call->texture, call->rect.x, call->rect.y, call->rect.w,
                call->rect.h, k.r, k.g, k.b, k.a);
        break;
      case kGeometry:
        fprintf(f, "geometry %d %d %d\n", call->texture, call->vertexCount, call->indexCount);
        for (int i = 0; i < call->vertexCount; ++i) {
          const SDL_Vertex* v = &busiest.vertices[call->firstVertex + i];
          fprintf(f, "v %.9g %.9g %d %d %d %d %.9g %.9g\n", v->position.x, v->position.y, v->color.r, v->color.g,
                  v->color.b, v->color.a, v->tex_coord.x, v->tex_coord.y);
        }
        for (int i = 0; i < call->indexCount; ++i)
          fprintf(f, "%d%c", busiest.indices[call->firstIndex + i], i + 1 == call->indexCount ? '\n' : ' ');
        break;
    }
  }
  fclose(f);
}
