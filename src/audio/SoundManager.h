/*
 * Holds the named clips and the two sources that play them, reached through one static instance.
 * The clip lists must be filled before a Play call can find a name in them.
 */
#pragma once

#include <string>
#include <vector>

#include "audio/SoundList.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "pool/SingleInstance.h"

namespace ink {

// The one player of music and effects. Other code asks for a sound by name.
class SoundManager : public Behaviour {
 public:
  // Both lists are searched from the front, so the first of two equal names is the one played.
  std::vector<SoundList> musicSounds;
  std::vector<SoundList> sfxSound;
  Ref<AudioSource> musicSource;
  Ref<AudioSource> sfxSource;

  static SoundManager* Instance();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& refs) override;

  void PlayMusic(const std::string& name);
  void PlaySFX(const std::string& name);
  void StopSFX();
  void StopMusic();

 private:
  static const SoundList* Find(const std::vector<SoundList>& list, const std::string& name);
  static inline SingleInstance<SoundManager> instance_;
};

}  // namespace ink
