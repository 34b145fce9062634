/* The growing arrays of the recorder and the replay: a frame's calls and textures are counted as they come. */
#ifndef INK_BENCH_WINDOW_GROW_H
#define INK_BENCH_WINDOW_GROW_H

#include <stdlib.h>

/* Room for `needed` items of `size` bytes, doubling from 64; a tool that cannot get memory stops. */
static void* Grow(void* items, int* capacity, int needed, size_t size) {
  if (needed <= *capacity) return items;
  int c = *capacity ? *capacity : 64;
  while (c < needed) c *= 2;
  void* grown = realloc(items, (size_t)c * size);
  if (!grown) abort();
  *capacity = c;
  return grown;
}

#endif
