#include "platform/store/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace ink {

namespace {

constexpr size_t kClasses = SqliteMemory::kLargestRecycled / SqliteMemory::kGranule;
// Before each block: its rounded size. Sixteen bytes keep the block as aligned as malloc's own.
constexpr size_t kHeader = 16;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, never destroyed: SQLite may still free blocks while the process exits.
struct Lists {
  std::mutex mutex;  // SQLite may allocate on any thread that uses it
  FreeBlock* free[kClasses] = {};
};

Lists& TheLists() {
  static Lists* lists = new Lists();
  return *lists;
}

size_t Rounded(size_t size) {
  constexpr size_t granule = SqliteMemory::kGranule;
  if (size == 0) size = 1;
  if (size <= SqliteMemory::kLargestRecycled) return (size + granule - 1) / granule * granule;
  return (size + 7) / 8 * 8;
}

// The free list of a rounded size, or -1 for sizes left to the system.
int ClassOf(size_t rounded) {
  return rounded <= SqliteMemory::kLargestRecycled ? static_cast<int>(rounded / SqliteMemory::kGranule) - 1 : -1;
}

size_t& SizeOf(void* block) { return *reinterpret_cast<size_t*>(static_cast<char*>(block) - kHeader); }

}  // namespace

bool SqliteMemory::Install() {
  static const bool installed = [] {
    static const sqlite3_mem_methods methods = {&Malloc, &Free, &Realloc, &Size, &Roundup, &Init, &Shutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
  }();
  return installed;
}

void* SqliteMemory::Malloc(int size) {
  if (size <= 0) return nullptr;
  const size_t rounded = Rounded(static_cast<size_t>(size));
  if (const int c = ClassOf(rounded); c >= 0) {
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    if (FreeBlock* block = lists.free[c]) {
      lists.free[c] = block->next;
      return block;
    }
  }
  char* raw = static_cast<char*>(std::malloc(kHeader + rounded));
  if (raw == nullptr) return nullptr;
  void* block = raw + kHeader;
  SizeOf(block) = rounded;
  return block;
}

void SqliteMemory::Free(void* block) {
  if (block == nullptr) return;
  if (const int c = ClassOf(SizeOf(block)); c >= 0) {
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.free[c];
    lists.free[c] = free;
    return;
  }
  std::free(static_cast<char*>(block) - kHeader);
}

void* SqliteMemory::Realloc(void* block, int size) {
  if (block == nullptr) return Malloc(size);
  const size_t old = SizeOf(block);
  if (size > 0 && Rounded(static_cast<size_t>(size)) == old) return block;
  void* grown = Malloc(size);
  if (grown == nullptr) return nullptr;  // SQLite keeps the old block, as with realloc
  std::memcpy(grown, block, std::min(old, Rounded(static_cast<size_t>(size))));
  Free(block);
  return grown;
}

int SqliteMemory::Size(void* block) { return block == nullptr ? 0 : static_cast<int>(SizeOf(block)); }

int SqliteMemory::Roundup(int size) { return size <= 0 ? 0 : static_cast<int>(Rounded(static_cast<size_t>(size))); }

int SqliteMemory::Init(void*) { return SQLITE_OK; }

void SqliteMemory::Shutdown(void*) {}

}  // namespace ink
