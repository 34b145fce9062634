#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

// One entry per parser of outside input, driven by the libFuzzer targets in fuzz/ and by the corpus regression
// test alike, so a case the fuzzer found is replayed through exactly the code it broke.
//
// An entry feeds the input where the game would meet it and checks what the parser promises about its answer.
// It answers empty when the input was handled soundly, else a line saying which promise broke. Sanitizer
// reports abort on their own. Every entry starts from the same global state (store, remote values, engine) and
// leaves it that way, so the same input always takes the same path.
class FuzzEntries {
 public:
  using Entry = std::string (*)(std::string_view input);
  struct Target {
    std::string_view name;  // the folder of its corpus and crash cases
    Entry entry;
    size_t maxLength;       // the largest input the parser accepts, so the fuzzer reaches every size it handles
  };

  // The stored "level_isDoneGame_starCollect_isUnlock" record, overlaid on the shipped level list.
  static std::string ReadProgressRecord(std::string_view input);
  // A remote configuration answer, taken as fetched, activated and applied to a GameManager and the store.
  static std::string ApplyRemoteConfig(std::string_view input);
  // The stored "properties" record of the analytics user properties, read and then counted on.
  static std::string ReadUserProperties(std::string_view input);
  static std::string LoadLevelFile(std::string_view input);
  // The input as the --settings layer over the shipped settings, and as the only layer.
  static std::string LoadSettings(std::string_view input);
  static std::string ParseStrokes(std::string_view input);
  static std::string LoadLevelList(std::string_view input);
  static std::string LoadSoundList(std::string_view input);

  static const std::vector<Target>& Targets();

  // The body of LLVMFuzzerTestOneInput: a broken promise is printed and aborts, which libFuzzer keeps as a crash.
  static int RunForFuzzer(Entry entry, const uint8_t* data, size_t size);

  // The body of LLVMFuzzerInitialize: gives the fuzzer the target's maxLength as -max_len, ahead of the command
  // line's own flags, so one given there still wins. libFuzzer's default would be about the size of the largest
  // seed (a few kilobytes), and a parser that breaks only on longer input would never be reached.
  static int InitializeFuzzer(Entry entry, int* argc, char*** argv);
};

}  // namespace ink
