#include "engine/audio/openal_backend.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>
#include <utility>

#include "engine/base/warn.hpp"

namespace eng {

namespace {

std::vector<ALshort> to_pcm16(const std::vector<float>& samples) {
  std::vector<ALshort> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float s = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
    pcm[i] = static_cast<ALshort>(std::lrint(s * 32767.0f));
  }
  return pcm;
}

bool is_idle(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_INITIAL || state == AL_STOPPED;
}

}  // namespace

void OpenALBackend::DeviceCloser::operator()(ALCdevice* device) const {
  alcCloseDevice(device);
}

void OpenALBackend::ContextDestroyer::operator()(ALCcontext* context) const {
  if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
}

std::unique_ptr<OpenALBackend> OpenALBackend::create(std::ostream& warnings,
                                                     const char* device_name) {
  DevicePtr device(alcOpenDevice(device_name));
  if (!device) {
    warn(warnings, "no OpenAL device could be opened; playing without sound");
    return nullptr;
  }
  ContextPtr context(alcCreateContext(device.get(), nullptr));
  if (!context || alcMakeContextCurrent(context.get()) != ALC_TRUE) {
    warn(warnings, "no OpenAL context could be made; playing without sound");
    return nullptr;
  }
  alGetError();
  std::vector<ALuint> sources;
  // A device may offer fewer sources than we like; take what it gives.
  for (int i = 0; i < kVoices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    sources.push_back(source);
  }
  if (sources.empty()) {
    warn(warnings, "the OpenAL device gave no sources; playing without sound");
    return nullptr;
  }
  return std::make_unique<OpenALBackend>(Key{}, std::move(device), std::move(context), sources);
}

OpenALBackend::OpenALBackend(Key, DevicePtr device, ContextPtr context,
                             const std::vector<ALuint>& sources)
    : m_device(std::move(device)), m_context(std::move(context)) {
  // Game sounds are not placed in space: every source sits on the listener, unattenuated.
  alDistanceModel(AL_NONE);
  for (ALuint source : sources) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    m_voices.push_back(Voice{source});
  }
  alListenerf(AL_GAIN, m_master_volume);
}

OpenALBackend::~OpenALBackend() {
  if (!make_current()) return;
  for (const Voice& voice : m_voices) {
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
  }
  for (const auto& [clip, cached] : m_buffers) alDeleteBuffers(1, &cached.buffer);
}

bool OpenALBackend::make_current() const {
  if (alcGetCurrentContext() == m_context.get()) return true;
  return alcMakeContextCurrent(m_context.get()) == ALC_TRUE;
}

void OpenALBackend::play(const AudioClip& clip, float pitch, float gain) {
  if (m_paused || clip.pcm().empty() || clip.sample_rate <= 0 || !make_current()) return;
  const ALuint buffer = buffer_for(clip);
  if (buffer == 0) return;
  Voice& voice = pick_voice();
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice.source, AL_PITCH, clamp_pitch(pitch));
  alSourcef(voice.source, AL_GAIN, clamp_unit(gain));
  alSourcePlay(voice.source);
  voice.buffer = buffer;
  voice.started = ++m_plays_started;
  voice.held = false;
}

ALuint OpenALBackend::buffer_for(const AudioClip& clip) {
  if (auto it = m_buffers.find(&clip); it != m_buffers.end()) {
    CachedBuffer& cached = it->second;
    if (cached.data == clip.pcm().data() && cached.size == clip.pcm().size() &&
        cached.sample_rate == clip.sample_rate) {
      cached.last_played = m_plays_started + 1;
      return cached.buffer;
    }
    release_buffer(cached.buffer);
    m_buffers.erase(it);
  }
  if (m_buffers.size() >= kMaxCachedClips) evict_least_recent();
  if (clip.pcm().size() > static_cast<std::size_t>(INT_MAX) / sizeof(ALshort)) return 0;
  const std::vector<ALshort> pcm = to_pcm16(clip.pcm());
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.sample_rate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  m_buffers.emplace(&clip, CachedBuffer{buffer, clip.pcm().data(), clip.pcm().size(),
                                        clip.sample_rate, m_plays_started + 1});
  ++m_uploads;
  return buffer;
}

void OpenALBackend::release_buffer(ALuint buffer) {
  // OpenAL refuses to delete a buffer that a source still holds.
  for (Voice& voice : m_voices) {
    if (voice.buffer != buffer) continue;
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.buffer = 0;
    voice.held = false;
  }
  alDeleteBuffers(1, &buffer);
}

void OpenALBackend::evict_least_recent() {
  if (m_buffers.empty()) return;
  auto oldest = m_buffers.begin();
  for (auto it = m_buffers.begin(); it != m_buffers.end(); ++it) {
    if (it->second.last_played < oldest->second.last_played) oldest = it;
  }
  release_buffer(oldest->second.buffer);
  m_buffers.erase(oldest);
}

OpenALBackend::Voice& OpenALBackend::pick_voice() {
  Voice* oldest = &m_voices.front();
  for (Voice& voice : m_voices) {
    if (is_idle(voice.source)) return voice;
    if (voice.started < oldest->started) oldest = &voice;
  }
  return *oldest;
}

int OpenALBackend::playing_voices() const {
  if (!make_current()) return 0;
  int playing = 0;
  for (const Voice& voice : m_voices) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    playing += state == AL_PLAYING;
  }
  return playing;
}

void OpenALBackend::set_master_volume(float volume) {
  m_master_volume = clamp_unit(volume);
  if (make_current()) alListenerf(AL_GAIN, m_master_volume);
}

void OpenALBackend::pause_all(bool paused) {
  if (paused == m_paused || !make_current()) return;
  m_paused = paused;
  for (Voice& voice : m_voices) {
    if (paused) {
      ALint state = AL_STOPPED;
      alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
      voice.held = state == AL_PLAYING;
      if (voice.held) alSourcePause(voice.source);
    } else if (voice.held) {
      alSourcePlay(voice.source);
      voice.held = false;
    }
  }
}

}  // namespace eng
