/*
 * Looks up sounds by name and plays them through two audio sources, one for music and one for
 * effects. OnCreate claims the shared instance and OnDestroy gives it up, while OnStart sets the
 * volumes from the stored settings. A name that is not in its list logs an error and plays
 * nothing; a source that is not there is passed over.
 */
#include "audio/SoundManager.h"

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "settings/StoredKeys.h"

namespace ink {

SoundManager* SoundManager::Instance() { return instance_.Get(); }

void SoundManager::OnCreate() { instance_.Take(*this, DuplicateRule::DestroyAtEndOfFrame); }

void SoundManager::OnDestroy() { instance_.Release(*this); }

void SoundManager::VisitRefs(RefVisitor& refs) { refs(musicSource, sfxSource); }

// A setting that was never stored reads as "true", so sound is on at first: effects at 1.0 and
// music at 0.5.
void SoundManager::OnStart() {
  // Only the exact text "true" counts as on.
  if (AudioSource* sfx = sfxSource.Get()) sfx->SetVolume(KeyValueStore::GetString(StoredKeys::soundVolume, "true") == "true" ? 1.0f : 0.0f);
  if (AudioSource* music = musicSource.Get())
    music->SetVolume(KeyValueStore::GetString(StoredKeys::musicVolume, "true") == "true" ? 0.5f : 0.0f);
}

// The result points into the list, so it holds only until that list is changed.
const SoundList* SoundManager::Find(const std::vector<SoundList>& list, const std::string& name) {
  for (const SoundList& entry : list)
    if (entry.name == name) return &entry;
  return nullptr;
}

void SoundManager::PlayMusic(const std::string& name) {
  const SoundList* entry = Find(musicSounds, name);
  if (!entry) {
    Log::Error("Sound Error");
    return;
  }
  if (AudioSource* music = musicSource.Get()) {
    music->clip = entry->clip;
    music->Play();
  }
}

void SoundManager::PlaySFX(const std::string& name) {
  const SoundList* entry = Find(sfxSound, name);
  if (!entry) {
    Log::Error("Sound Error");
    return;
  }
  if (AudioSource* sfx = sfxSource.Get()) {
    sfx->PlayOneShot(entry->clip);
    sfx->Play();  // the source's own clip, when the scene gave it one
  }
}

void SoundManager::StopSFX() {
  if (AudioSource* sfx = sfxSource.Get()) sfx->Stop();
}

void SoundManager::StopMusic() {
  if (AudioSource* music = musicSource.Get()) music->Stop();
}

}  // namespace ink
