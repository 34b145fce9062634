/*
 * Passes a source's requests to whichever audio backend is current, under the component's Id().
 * Volume and a started flag are kept here too, so the source still answers when there is no
 * backend.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioBackend.h"

namespace ink {

// A copy starts out not playing: playing_ is left at its default.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), volume_(other.volume_) {}

AudioSource::~AudioSource() {
  if (AudioBackend* backend = AudioBackend::Current()) backend->Stop(Id());
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioBackend* backend = AudioBackend::Current()) backend->SetVolume(Id(), volume_);
}

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  if (AudioBackend* backend = AudioBackend::Current()) backend->Play(Id(), *clip, volume_, loop);
}

void AudioSource::Stop() {
  playing_ = false;
  if (AudioBackend* backend = AudioBackend::Current()) backend->Stop(Id());
}

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
  if (AudioBackend* backend = AudioBackend::Current()) backend->PlayOneShot(Id(), oneShot, volume_);
}

bool AudioSource::IsPlaying() const {
  // The backend also notices a clip that ran out, which the flag cannot.
  if (AudioBackend* backend = AudioBackend::Current()) return backend->IsPlaying(Id());
  return playing_;
}

}  // namespace ink
