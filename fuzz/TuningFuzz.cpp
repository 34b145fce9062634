/*
 * Connects libFuzzer's two C hooks to FuzzEntries, passing the same entry function to both.
 */
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  return ink::FuzzEntries::InitializeFuzzer(&ink::FuzzEntries::LoadTuning, argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ink::FuzzEntries::RunForFuzzer(&ink::FuzzEntries::LoadTuning, data, size);
}
