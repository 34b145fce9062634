#pragma once

#include <cstddef>

namespace ink {

// SQLite's small allocations, recycled. The system library is built without SQLite's own per-connection
// lookaside buffers, so every step of a write statement takes its cursors and value buffers from malloc and every
// checkpoint its frame iterator: a handful of allocations for each save of a few bytes. Handed to SQLite as its
// allocator, blocks up to kLargestRecycled bytes go back to a free list per size on release and serve the next
// request of that size; larger ones (pages of the cache) go to the system allocator as before.
class SqliteMemory {
 public:
  static constexpr size_t kGranule = 64;  // requests are rounded up to a multiple of this
  // Up to SQLite's parser (2.4 KiB), which the checkpoint worker makes at each fold: its journal-mode pragma
  // statement is prepared again when it runs.
  static constexpr size_t kLargestRecycled = 3072;

  // Must run before SQLite's first use in the process (the store's first open calls it); later calls only
  // answer. False when SQLite had already started with another allocator, which it then keeps.
  static bool Install();

  // The allocator SQLite is handed, usable on its own (the tests check it so).
  static void* Malloc(int size);
  static void Free(void* block);
  static void* Realloc(void* block, int size);
  static int Size(void* block);
  static int Roundup(int size);
  static int Init(void*);
  static void Shutdown(void*);
};

}  // namespace ink
