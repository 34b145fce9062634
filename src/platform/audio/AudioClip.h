#pragma once

#include <memory>
#include <string>

namespace ink {

// A sound the game can play: a name for the game and a file for the audio device. What the device keeps for it
// (decoded samples) hangs off `data`, so clips stay cheap to copy.
struct AudioClip {
  std::string name;
  std::string file;               // relative to the data directory
  std::shared_ptr<void> data;     // owned by the audio backend once loaded
};

}  // namespace ink
