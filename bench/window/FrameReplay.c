/* The game's busiest frame without the game: opens the same window and renderer as bench/run's bare probe, makes
 * the textures the frame draws with (same size, format and blending; their pixels a fixed pattern, which costs
 * the driver the same memory), and draws the calls FrameRecorder.c wrote, presenting the frame 300 times.
 * Usage: FrameReplay FILE. Prints "startup first-frame" after the first present, as the probe does. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Grow.h"

enum { kClear, kFill, kCopy, kGeometry };

/* One recorded draw call. The kind decides which fields count: a clear uses only the color, a fill
   adds the rectangle, a copy adds a texture id as well, and geometry takes its vertices and
   indices. The texture is an id from the file, not an index into textures, and Draw looks it up
   through Find. */
typedef struct {
  int kind, texture;
  SDL_FRect rect;
  SDL_Color color;
  SDL_Vertex* vertices;
  int vertexCount;
  int* indices;
  int indexCount;
} Call;

/* Format, access and blend hold SDL's own enum values as plain numbers from the file. The texture
   pointer stays NULL until MakeTextures runs, because loading happens before there is a renderer. */
typedef struct {
  int id, w, h, access, blend;
  unsigned format;
  SDL_Texture* texture;
} Texture;

/* Calls stay in file order, which is also the drawing order, so later ones paint over earlier
   ones. */
static Call* calls;
static int callCount, callCapacity;
static Texture* textures;
static int textureCount, textureCapacity;

/* Gives NULL for an unknown id, and so for the -1 that clears and fills carry. */
static SDL_Texture* Find(int id) {
  for (int i = 0; i < textureCount; ++i)
    if (textures[i].id == id) return textures[i].texture;
  return NULL;
}

/* Reads through ints because %d writes a whole int, while an SDL_Color channel is a single byte. */
static int ReadColor(FILE* f, SDL_Color* c) {
  int r, g, b, a;
  if (fscanf(f, "%d %d %d %d", &r, &g, &b, &a) != 4) return 0;
  c->r = (Uint8)r, c->g = (Uint8)g, c->b = (Uint8)b, c->a = (Uint8)a;
  return 1;
}

/* Each record starts with a word that selects how the numbers after it are read. An unknown word
   or a short record fails the whole load, since the position of the next record would then be
   unclear. */
static int Load(const char* path) {
  FILE* f = fopen(path, "r");
  if (!f) return 0;
  char word[32];
  while (fscanf(f, "%31s", word) == 1) {
    if (!strcmp(word, "texture")) {
      textures = Grow(textures, &textureCapacity, textureCount + 1, sizeof(Texture));
      /* Taken only after Grow, which may move the array; a pointer from before it could dangle. */
      Texture* t = &textures[textureCount++];
      memset(t, 0, sizeof *t);
      if (fscanf(f, "%d %d %d %u %d %d", &t->id, &t->w, &t->h, &t->format, &t->access, &t->blend) != 6) return 0;
      continue;
    }
    calls = Grow(calls, &callCapacity, callCount + 1, sizeof(Call));
    Call* c = &calls[callCount++];
    memset(c, 0, sizeof *c);
    c->texture = -1;
    if (!strcmp(word, "clear")) {
      c->kind = kClear;
      if (!ReadColor(f, &c->color)) return 0;
    } else if (!strcmp(word, "fill") || !strcmp(word, "copy")) {
      c->kind = word[0] == 'f' ? kFill : kCopy;
      /* A copy has its texture id ahead of the rectangle, so it must be read before the fields it
         shares with a fill. */
      if (c->kind == kCopy && fscanf(f, "%d", &c->texture) != 1) return 0;
      if (fscanf(f, "%f %f %f %f", &c->rect.x, &c->rect.y, &c->rect.w, &c->rect.h) != 4) return 0;
      if (!ReadColor(f, &c->color)) return 0;
    } else if (!strcmp(word, "geometry")) {
      c->kind = kGeometry;
      if (fscanf(f, "%d %d %d", &c->texture, &c->vertexCount, &c->indexCount) != 3) return 0;
      /* The extra element keeps the request above zero bytes when a count is 0, as it is for
         geometry without indices. */
      c->vertices = calloc((size_t)c->vertexCount + 1, sizeof(SDL_Vertex));
      c->indices = calloc((size_t)c->indexCount + 1, sizeof(int));
      for (int i = 0; i < c->vertexCount; ++i) {
        SDL_Vertex* v = &c->vertices[i];
        if (fscanf(f, " v %f %f", &v->position.x, &v->position.y) != 2 || !ReadColor(f, &v->color) ||
            fscanf(f, "%f %f", &v->tex_coord.x, &v->tex_coord.y) != 2)
          return 0;
      }
      for (int i = 0; i < c->indexCount; ++i)
        if (fscanf(f, "%d", &c->indices[i]) != 1) return 0;
    } else {
      return 0;
    }
  }
  fclose(f);
  /* A file that lists textures but no calls counts as unreadable. */
  return callCount > 0;
}

static int MakeTextures(SDL_Renderer* r) {
  for (int i = 0; i < textureCount; ++i) {
    Texture* t = &textures[i];
    t->texture = SDL_CreateTexture(r, t->format, t->access, t->w, t->h);
    if (!t->texture) return 0;
    SDL_SetTextureBlendMode(t->texture, (SDL_BlendMode)t->blend);
    /* A strip at a time, as the game fills its pages: a whole page's buffer would add to this program's peak. */
    enum { kRows = 64 };
    const int pitch = t->w * SDL_BYTESPERPIXEL(t->format);
    unsigned char* pixels = malloc((size_t)pitch * kRows);
    if (!pixels) return 0;
    /* The bytes run 7, 38, 69 and so on, wrapping at 256. The same strip serves the whole texture,
       so it is filled once. */
    for (int k = 0; k < pitch * kRows; ++k) pixels[k] = (unsigned char)(k * 31 + 7);
    for (int y = 0; y < t->h; y += kRows) {
      /* The last strip is cut to what is left: a height of 100 gives 64 rows at y 0 and then 36
         rows at y 64. */
      const SDL_Rect strip = {0, y, t->w, t->h - y < kRows ? t->h - y : kRows};
      SDL_UpdateTexture(t->texture, &strip, pixels, pitch);
    }
    free(pixels);
  }
  return 1;
}

static void Draw(SDL_Renderer* r) {
  for (int i = 0; i < callCount; ++i) {
    const Call* c = &calls[i];
    SDL_Texture* texture = Find(c->texture);
    switch (c->kind) {
      case kClear:
        SDL_SetRenderDrawColor(r, c->color.r, c->color.g, c->color.b, c->color.a);
        SDL_RenderClear(r);
        break;
      case kFill:
        SDL_SetRenderDrawColor(r, c->color.r, c->color.g, c->color.b, c->color.a);
        SDL_RenderFillRectF(r, &c->rect);
        break;
      case kCopy:
        /* A copy cannot be drawn without its texture and is skipped, whereas geometry without one
           is still drawn in its vertex colors. */
        if (!texture) break;
        SDL_SetTextureColorMod(texture, c->color.r, c->color.g, c->color.b);
        SDL_SetTextureAlphaMod(texture, c->color.a);
        SDL_RenderCopyF(r, texture, NULL, &c->rect);
        break;
      case kGeometry:
        if (texture) {
          SDL_SetTextureColorMod(texture, c->color.r, c->color.g, c->color.b);
          SDL_SetTextureAlphaMod(texture, c->color.a);
        }
        /* With no indices SDL takes the vertices in order, three to a triangle, so NULL is passed
           instead of the one-element allocation. */
        SDL_RenderGeometry(r, texture, c->vertices, c->vertexCount, c->indexCount ? c->indices : NULL,
                           c->indexCount);
        break;
    }
  }
}

int main(int argc, char** argv) {
  if (argc < 2 || !Load(argv[1])) {
    fprintf(stderr, "FrameReplay: cannot read the recorded frame\n");
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 405, 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : NULL;
  if (!r) return 1;
  /* SDL reads this hint when a texture is created, so it has to be set before MakeTextures. */
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  /* Drawing uses 540 by 960 units whatever the window's size; at 405 by 720 each unit covers 0.75
     of a window point. */
  SDL_RenderSetLogicalSize(r, 540, 960);
  /* This governs fills; copies use the blend mode of their own texture, and a clear ignores
     blending. */
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  if (!MakeTextures(r)) return 1;
  for (int frame = 0; frame < 300; ++frame) {
    SDL_Event e;
    /* Events are drained and dropped so that the window stays responsive to the system; closing it
       does not end the run early. */
    while (SDL_PollEvent(&e)) {}
    Draw(r);
    SDL_RenderPresent(r);
    /* Flushed at once because output to a pipe is buffered, and a reader timing the start would
       otherwise get the line only at exit. */
    if (frame == 0) { puts("startup first-frame"); fflush(stdout); }
  }
  /* Destroying the renderer also frees the textures made with it. */
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
