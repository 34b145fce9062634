#pragma once

#include <string>
#include <string_view>

#include "platform/store/KeyValueStoreObserver.h"

namespace ink {

// The crash harness's record of every store write, one line before it ("intent KEY VALUE") and one after it
// returned ("done KEY VALUE", or "failed KEY VALUE" when the disk refused). Each line is one write(2) on a file
// opened for appending, so a SIGKILL leaves every finished line in the file; no fsync, since only the process
// dies, not the machine.
//
// KEY and VALUE are percent-encoded so that a line always splits at its two spaces: VALUE is "i:<n>" for an int,
// "s:<text>" for a string and "-" for a deletion; a wipe of every key is written with KEY "*".
class AutoplayJournal : public KeyValueStoreObserver {
 public:
  AutoplayJournal() = default;
  ~AutoplayJournal() override;
  AutoplayJournal(const AutoplayJournal&) = delete;
  AutoplayJournal& operator=(const AutoplayJournal&) = delete;

  // Appends to `path`, creating it. False, with an error line, when it cannot be opened.
  bool Open(const std::string& path);

  void BeforeWrite(const Write& write) override;
  void AfterWrite(const Write& write, bool written) override;

  // Bytes below '!' or above '~', and '%' and '*', as %XX.
  static std::string Encode(std::string_view text);
  static std::string Line(std::string_view verb, const Write& write);

 private:
  void Append(const std::string& line);

  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace ink
