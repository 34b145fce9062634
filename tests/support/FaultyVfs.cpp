#include "support/FaultyVfs.h"

#include <cstring>

namespace ink::test {

namespace {

using Call = FaultyVfs::Call;

// Our file handle; the real layer's handle follows it in the same allocation (szOsFile covers both).
struct ShimFile {
  sqlite3_file base;
  FaultyVfs* owner;
  sqlite3_file* real;
};

FaultyVfs* Owner(sqlite3_vfs* vfs) { return static_cast<FaultyVfs*>(vfs->pAppData); }
ShimFile* Shim(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Shim(file)->real; }
int Check(sqlite3_file* file, Call call) { return Shim(file)->owner->Check(call); }

// A file call passed on to the real file; with a Call kind, counted first and failed when its turn comes.
template <auto Method, Call... kCall>
struct Forward;

template <typename R, typename... Args, R (*sqlite3_io_methods::*Method)(sqlite3_file*, Args...), Call... kCall>
struct Forward<Method, kCall...> {
  static R Run(sqlite3_file* file, Args... args) {
    if constexpr (sizeof...(kCall) > 0)
      if (int rc = Check(file, kCall...)) return rc;
    return (Real(file)->pMethods->*Method)(Real(file), args...);
  }
};

int FileShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** memory) {
  // Growing the index writes to its file, which a full disk refuses; mapping what is there already works.
  if (extend && Shim(file)->owner->DiskFull()) return SQLITE_FULL;
  if (int rc = Check(file, Call::ShmMap)) return rc;
  return Real(file)->pMethods->xShmMap(Real(file), region, regionSize, extend, memory);
}

int FileShmLock(sqlite3_file* file, int offset, int count, int flags) {
  // SQLite ignores the answer to a shared-memory unlock and counts it done; failing one would only leave a
  // lock behind that no real disk leaves, so unlocks pass uncounted.
  if ((flags & SQLITE_SHM_UNLOCK) == 0)
    if (int rc = Check(file, Call::ShmLock)) return rc;
  return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}

using M = sqlite3_io_methods;

// Version 2: the shared-memory calls the write-ahead log needs, without memory-mapped reads.
const sqlite3_io_methods kFileMethods = {
    2,
    Forward<&M::xClose>::Run,
    Forward<&M::xRead, Call::Read>::Run,
    Forward<&M::xWrite, Call::Write>::Run,
    Forward<&M::xTruncate, Call::Truncate>::Run,
    Forward<&M::xSync, Call::Sync>::Run,
    Forward<&M::xFileSize, Call::FileSize>::Run,
    Forward<&M::xLock, Call::Lock>::Run,
    Forward<&M::xUnlock, Call::Unlock>::Run,
    Forward<&M::xCheckReservedLock, Call::CheckReservedLock>::Run,
    Forward<&M::xFileControl>::Run,
    Forward<&M::xSectorSize>::Run,
    Forward<&M::xDeviceCharacteristics>::Run,
    FileShmMap,
    FileShmLock,
    Forward<&M::xShmBarrier>::Run,
    Forward<&M::xShmUnmap>::Run,
    nullptr,
    nullptr,
};

int VfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  ShimFile* shim = Shim(file);
  shim->base.pMethods = nullptr;
  if (int rc = Owner(vfs)->Check(Call::Open)) return rc;
  // What the system does for a file the player may not write: it opens anyway, read-only, and says so.
  if (Owner(vfs)->ReadOnly() && (flags & SQLITE_OPEN_MAIN_DB) != 0 && (flags & SQLITE_OPEN_READWRITE) != 0)
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  shim->owner = Owner(vfs);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  std::memset(shim->real, 0, static_cast<size_t>(Owner(vfs)->Real()->szOsFile));
  const int rc = Owner(vfs)->Real()->xOpen(Owner(vfs)->Real(), name, shim->real, flags, outFlags);
  // SQLite closes a handle whose methods are set even when the open failed; the real one decides.
  if (shim->real->pMethods != nullptr) shim->base.pMethods = &kFileMethods;
  return rc;
}

int VfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  if (int rc = Owner(vfs)->Check(Call::Delete)) return rc;
  return Owner(vfs)->Real()->xDelete(Owner(vfs)->Real(), name, syncDir);
}

int VfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
  if (int rc = Owner(vfs)->Check(Call::Access)) return rc;
  return Owner(vfs)->Real()->xAccess(Owner(vfs)->Real(), name, flags, result);
}

int VfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return Owner(vfs)->Real()->xFullPathname(Owner(vfs)->Real(), name, size, out);
}

void* VfsDlOpen(sqlite3_vfs* vfs, const char* name) { return Owner(vfs)->Real()->xDlOpen(Owner(vfs)->Real(), name); }
void VfsDlError(sqlite3_vfs* vfs, int size, char* out) { Owner(vfs)->Real()->xDlError(Owner(vfs)->Real(), size, out); }
void (*VfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
  return Owner(vfs)->Real()->xDlSym(Owner(vfs)->Real(), handle, symbol);
}
void VfsDlClose(sqlite3_vfs* vfs, void* handle) { Owner(vfs)->Real()->xDlClose(Owner(vfs)->Real(), handle); }
int VfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
  return Owner(vfs)->Real()->xRandomness(Owner(vfs)->Real(), size, out);
}
// SQLite waits between two tries of a lock. The busy handler's waits, whole milliseconds up to the store's
// timeout, pass at once: tests keep no real sleeps. The write-ahead log's own back-off between two tries of its
// index locks (one microsecond, then dozens and growing, never a whole millisecond) is passed on to the system:
// it is how SQLite lets the store's checkpoint worker, a real thread, let go of a lock it holds for a moment.
// Skipped, a hundred tries run out at once while that thread waits for a processor (a loaded machine), and the
// read fails with "locking protocol". A run without contention makes no such wait.
int VfsSleep(sqlite3_vfs* vfs, int microseconds) {
  Owner(vfs)->Slept();
  if (microseconds % 1000 != 0) return Owner(vfs)->Real()->xSleep(Owner(vfs)->Real(), microseconds);
  return microseconds;
}
int VfsCurrentTime(sqlite3_vfs* vfs, double* now) { return Owner(vfs)->Real()->xCurrentTime(Owner(vfs)->Real(), now); }
int VfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
  return Owner(vfs)->Real()->xGetLastError(Owner(vfs)->Real(), size, out);
}
int VfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
  return Owner(vfs)->Real()->xCurrentTimeInt64(Owner(vfs)->Real(), now);
}

}  // namespace

FaultyVfs::FaultyVfs() : real_(sqlite3_vfs_find(nullptr)) {
  CountAll();
  vfs_.iVersion = 2;
  vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = kName;
  vfs_.pAppData = this;
  vfs_.xOpen = VfsOpen;
  vfs_.xDelete = VfsDelete;
  vfs_.xAccess = VfsAccess;
  vfs_.xFullPathname = VfsFullPathname;
  vfs_.xDlOpen = VfsDlOpen;
  vfs_.xDlError = VfsDlError;
  vfs_.xDlSym = VfsDlSym;
  vfs_.xDlClose = VfsDlClose;
  vfs_.xRandomness = VfsRandomness;
  vfs_.xSleep = VfsSleep;
  vfs_.xCurrentTime = VfsCurrentTime;
  vfs_.xGetLastError = VfsGetLastError;
  vfs_.xCurrentTimeInt64 = VfsCurrentTimeInt64;
  sqlite3_vfs_register(&vfs_, 1);
}

FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&vfs_);
  // Unregistering the default leaves SQLite to pick any other; the one we shadowed is made default again.
  sqlite3_vfs_register(real_, 1);
}

void FaultyVfs::CountOnly(std::initializer_list<Call> counted) {
  counted_.fill(false);
  for (Call call : counted) counted_[static_cast<size_t>(call)] = true;
  calls_ = 0;
}

void FaultyVfs::CountAll() {
  counted_.fill(true);
  calls_ = 0;
}

void FaultyVfs::FailAt(uint64_t n, int errorCode, Persistence persistence) {
  failAt_ = n;
  errorCode_ = errorCode;
  persistence_ = persistence;
  failing_ = false;
  firstFailed_.clear();
}

void FaultyVfs::Heal() {
  failAt_ = 0;
  failing_ = false;
}

int FaultyVfs::Check(Call call) {
  if (diskFull_ && (call == Call::Write || call == Call::Truncate)) return SQLITE_FULL;
  if (!counted_[static_cast<size_t>(call)]) return SQLITE_OK;
  ++calls_;
  if (!failing_ && (failAt_ == 0 || calls_ != failAt_)) return SQLITE_OK;
  if (!failing_) firstFailed_ = Name(call);
  failing_ = persistence_ == Persistence::ForGood;
  ++faults_;
  return errorCode_;
}

const char* FaultyVfs::Name(Call call) {
  static constexpr std::array<const char*, kCallKinds> kNames = {
      "Open", "Delete", "Access", "Read", "Write", "Truncate", "Sync", "FileSize", "Lock", "Unlock",
      "CheckReservedLock", "ShmMap", "ShmLock"};
  return kNames[static_cast<size_t>(call)];
}

}  // namespace ink::test
