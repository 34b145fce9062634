#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "LevelScenario.h"

namespace ink {
class MixerAudioBackend;
}  // namespace ink

namespace ink::bench {

// The game as a player meets it, headless on the manual clock: the bundled settings with the "fill" ad profile,
// the real store and the analytics log in a fresh data folder under the system's temporary folder, both ad SDKs,
// the silent mixer, and every frame drawn into the offscreen renderer. The connectivity probe has no HTTP service
// here and answers offline at once, so no frame waits on a socket.
class PlayedGame {
 public:
  PlayedGame();
  ~PlayedGame();
  PlayedGame(const PlayedGame&) = delete;
  PlayedGame& operator=(const PlayedGame&) = delete;

  // Empty when the game is ready, else why it is not.
  const std::string& Error() const { return error_; }
  LevelScenario& Scenario() { return *scenario_; }

  // Loads `level` and plays it up to the moment a player starts to draw: the level's own start and the ads that
  // come with it, every ad view that opens closed as a player closes it.
  void ArriveAt(int level);
  // After the outcome: the win popup's replay once it has opened, or the loss's own replay, and the ads that
  // come between, up to the moment a player starts to draw again.
  void Replay();
  // Taps the close (or collapse, or continue) button of an ad view on screen; false when none shows.
  bool CloseAnAd();
  // From now on an ad view that opens stays on screen this long before ArriveAt and Replay close it, as a player
  // looks at it first (0, the start: closed on the frame it shows).
  void SetAdViewingSeconds(double seconds) { adViewingSeconds_ = seconds; }

 private:
  // The pause a player leaves after a level arrives before drawing, closing the ad views that open meanwhile.
  void SettleBeforeDrawing();
  // True while an ad view is on screen; closes it once it has been looked at for the viewing time.
  bool DealWithAds();

  std::string error_;
  std::filesystem::path dataDir_;
  std::unique_ptr<MixerAudioBackend> audio_;
  std::unique_ptr<LevelScenario> scenario_;
  double adViewingSeconds_ = 0.0;
  std::optional<double> adShownSince_;  // game time at which the ad view on screen was first seen
};

}  // namespace ink::bench
