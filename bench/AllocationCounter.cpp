#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Read once, before any scope opens; backtrace() is primed here because its first call loads libgcc (which
// allocates) and must not do so inside a traced allocation.
bool TraceRequested() {
  static const bool requested = [] {
    const char* value = std::getenv("INK_ALLOC_TRACE");
    const bool on = value != nullptr && value[0] != '\0' && value[0] != '0';
    if (on) {
      void* frames[4];
      backtrace(frames, 4);
    }
    return on;
  }();
  return requested;
}

thread_local int traceDepth = 0;    // open AllocationTrace scopes
thread_local int pauseDepth = 0;    // open scopes of Mode::Pause
thread_local bool inTrace = false;  // the trace itself is writing; its own allocations are not traced

__attribute__((noinline)) void Trace(const char* kind, size_t size) {
  if (traceDepth == 0 || pauseDepth > 0 || inTrace) return;
  inTrace = true;
  char line[96];
  const int length = std::snprintf(line, sizeof line, "alloc trace: %s %zu bytes\n", kind, size);
  if (length > 0) (void)!write(STDERR_FILENO, line, static_cast<size_t>(length));
  void* frames[48];
  const int depth = backtrace(frames, 48);
  // Skips this function and the allocator entry point.
  if (depth > 2) backtrace_symbols_fd(frames + 2, depth - 2, STDERR_FILENO);
  inTrace = false;
}

}  // namespace

namespace ink::bench {

AllocationTrace::AllocationTrace(Mode mode) : mode_(mode) {
  if (TraceRequested()) ++(mode_ == Mode::Trace ? traceDepth : pauseDepth);
}

AllocationTrace::~AllocationTrace() {
  if (TraceRequested()) --(mode_ == Mode::Trace ? traceDepth : pauseDepth);
}

}  // namespace ink::bench

// The C allocator is replaced by counting forwards to glibc's own entry points, so that allocations made inside
// the libraries count as well as the game's. Aligned allocations (posix_memalign and friends) are rare enough in
// these libraries to be left uncounted.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) {
  ink::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  Trace("malloc", size);
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  ink::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  Trace("calloc", count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
  ink::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  Trace("realloc", size);
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}

void* operator new(std::size_t size) {
  ink::bench::newAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
