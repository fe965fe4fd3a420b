/*
 * Simulates voices with a countdown and logs the calls that start or change them. Voices are never
 * erased, so an id stays valid as its index plus one, even after ClearRecords. One-shots end only
 * through Advance or Stop, and calls with an unknown id are ignored and not logged.
 */
#include "engine/audio/recording_audio_device.h"

#include <vector>

namespace engine {

VoiceId RecordingAudioDevice::Play(const VoiceRequest& request) {
  voices_.push_back({std::string(request.sound), oneShotSeconds, request.pitch, request.loop, true});
  VoiceId id = static_cast<VoiceId>(voices_.size());
  // Loops stay out of this list, so Advance never counts them down.
  if (!request.loop) sounding_.push_back(id);
  records_.push_back({Call::Play, id, std::string(request.sound), request.volume, request.loop});
  return id;
}

void RecordingAudioDevice::Stop(VoiceId voice) {
  if (voice == 0 || voice > voices_.size()) return;
  // The id stays in sounding_ until the next Advance sweeps it out. Stopping a voice that has
  // already ended is still recorded.
  voices_[voice - 1].playing = false;
  records_.push_back({Call::Stop, voice, voices_[voice - 1].sound, 0, false});
}

void RecordingAudioDevice::SetPitch(VoiceId voice, float pitch) {
  if (voice == 0 || voice > voices_.size()) return;
  voices_[voice - 1].pitch = pitch;
  records_.push_back({Call::SetPitch, voice, voices_[voice - 1].sound, pitch, false});
}

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (voice == 0 || voice > voices_.size()) return;
  records_.push_back({Call::SetVolume, voice, voices_[voice - 1].sound, volume, false});
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::Find(VoiceId voice) const {
  return voice == 0 || voice > voices_.size() ? nullptr : &voices_[voice - 1];
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->playing;
}

float RecordingAudioDevice::Pitch(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->pitch : 0;
}

void RecordingAudioDevice::Advance(float realDt) {
  std::erase_if(sounding_, [&](VoiceId id) {
    Voice& v = voices_[id - 1];
    // Pitch scales the countdown: with 0.5 s left at pitch 2, a step of 0.25 s reaches 0 and ends
    // the voice.
    if (v.playing && (v.remaining -= realDt * v.pitch) <= 0) v.playing = false;
    return !v.playing;
  });
}

int RecordingAudioDevice::PlayCount(std::string_view sound) const {
  int count = 0;
  for (const Record& r : records_)
    if (r.call == Call::Play && r.sound == sound) ++count;
  return count;
}

}  // namespace engine
