/*
 * Plays clips through OpenAL by converting their floats to 16-bit buffers and attaching these to a
 * fixed pool of sources. create() gets the library, device, context and sources in that order,
 * since each needs the one before. play() asks buffer_for() for a cached or new buffer, then
 * pick_voice() for a source to play it on. The voice records tie the two together: they tell which
 * sources must let go of a buffer before it is deleted, and which ones a pause has to resume.
 */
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
    // NaN is caught first because clamp would let it through to lrint. The scale is symmetric: 1
    // gives 32767 and -1 gives -32767.
    const float s = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
    pcm[i] = static_cast<ALshort>(std::lrint(s * 32767.0f));
  }
  return pcm;
}

bool is_idle(const OpenALLibrary& al, ALuint source) {
  ALint state = AL_STOPPED;
  al.get_source_i(source, AL_SOURCE_STATE, &state);
  return state == AL_INITIAL || state == AL_STOPPED;
}

}  // namespace

void OpenALBackend::DeviceCloser::operator()(ALCdevice* device) const {
  al->close_device(device);
}

void OpenALBackend::ContextDestroyer::operator()(ALCcontext* context) const {
  // A context should not be current while it is destroyed, so it is let go first.
  if (al->get_current_context() == context) al->make_context_current(nullptr);
  al->destroy_context(context);
}

std::unique_ptr<OpenALBackend> OpenALBackend::create(std::ostream& warnings,
                                                     const char* device_name) {
  auto al = OpenALLibrary::open(warnings);
  if (!al) return nullptr;
  // The deleters keep a plain pointer to the library object. Moving `al` into the backend later
  // does not move that object, so the pointer stays good.
  DevicePtr device(al->open_device(device_name), DeviceCloser{al.get()});
  if (!device) {
    warn(warnings, "no OpenAL device could be opened; playing without sound");
    return nullptr;
  }
  ContextPtr context(al->create_context(device.get(), nullptr), ContextDestroyer{al.get()});
  if (!context || al->make_context_current(context.get()) != ALC_TRUE) {
    warn(warnings, "no OpenAL context could be made; playing without sound");
    return nullptr;
  }
  // Clears any earlier error, so that the first check in the loop reports on its own gen_sources
  // alone.
  al->get_error();
  std::vector<ALuint> sources;
  // A device may offer fewer sources than we like; take what it gives.
  for (int i = 0; i < kVoices; ++i) {
    ALuint source = 0;
    al->gen_sources(1, &source);
    if (al->get_error() != AL_NO_ERROR) break;
    sources.push_back(source);
  }
  if (sources.empty()) {
    warn(warnings, "the OpenAL device gave no sources; playing without sound");
    return nullptr;
  }
  return std::make_unique<OpenALBackend>(Key{}, std::move(al), std::move(device),
                                         std::move(context), sources);
}

OpenALBackend::OpenALBackend(Key, std::unique_ptr<OpenALLibrary> al, DevicePtr device,
                             ContextPtr context, const std::vector<ALuint>& sources)
    : m_al(std::move(al)), m_device(std::move(device)), m_context(std::move(context)) {
  // Game sounds are not placed in space: every source sits on the listener, unattenuated.
  m_al->distance_model(AL_NONE);
  for (ALuint source : sources) {
    m_al->source_i(source, AL_SOURCE_RELATIVE, AL_TRUE);
    m_al->source_3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    m_voices.push_back(Voice{source});
  }
  m_al->listener_f(AL_GAIN, m_master_volume);
}

OpenALBackend::~OpenALBackend() {
  // Sources go before buffers, as an attached buffer cannot be deleted. The members then close the
  // context, the device and the library, in that order.
  if (!make_current()) return;
  for (const Voice& voice : m_voices) {
    m_al->source_stop(voice.source);
    m_al->delete_sources(1, &voice.source);
  }
  for (const auto& [clip, cached] : m_buffers) m_al->delete_buffers(1, &cached.buffer);
}

bool OpenALBackend::make_current() const {
  if (m_al->get_current_context() == m_context.get()) return true;
  return m_al->make_context_current(m_context.get()) == ALC_TRUE;
}

void OpenALBackend::play(const AudioClip& clip, float pitch, float gain) {
  // The pause is tested before pcm(), so a play dropped by a pause does not run the clip's recipe.
  if (m_paused || clip.pcm().empty() || clip.sample_rate <= 0 || !make_current()) return;
  const ALuint buffer = buffer_for(clip);
  if (buffer == 0) return;
  Voice& voice = pick_voice();
  // OpenAL rejects a new buffer on a source that is playing or paused, so a stolen voice must stop
  // first.
  m_al->source_stop(voice.source);
  m_al->source_i(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
  m_al->source_f(voice.source, AL_PITCH, clamp_pitch(pitch));
  m_al->source_f(voice.source, AL_GAIN, clamp_unit(gain));
  m_al->source_play(voice.source);
  voice.buffer = buffer;
  voice.started = ++m_plays_started;
  voice.held = false;
}

ALuint OpenALBackend::buffer_for(const AudioClip& clip) {
  if (auto it = m_buffers.find(&clip); it != m_buffers.end()) {
    CachedBuffer& cached = it->second;
    if (cached.data == clip.pcm().data() && cached.size == clip.pcm().size() &&
        cached.sample_rate == clip.sample_rate) {
      // The number the coming play will get, as play() raises the counter only later: after 4
      // plays, both the buffer and its voice are stamped 5.
      cached.last_played = m_plays_started + 1;
      return cached.buffer;
    }
    // Another clip now lives at this address, or its data changed: drop the old buffer and upload
    // afresh below.
    release_buffer(cached.buffer);
    m_buffers.erase(it);
  }
  // Makes room before adding, so a 33rd clip pushes one out and the cache stays at 32. A sound
  // still playing from the evicted buffer is cut off.
  if (m_buffers.size() >= kMaxCachedClips) evict_least_recent();
  // buffer_data takes its byte count as an int, so at two bytes a sample the limit is 1073741823
  // samples.
  if (clip.pcm().size() > static_cast<std::size_t>(INT_MAX) / sizeof(ALshort)) return 0;
  const std::vector<ALshort> pcm = to_pcm16(clip.pcm());
  m_al->get_error();
  ALuint buffer = 0;
  m_al->gen_buffers(1, &buffer);
  if (m_al->get_error() != AL_NO_ERROR) return 0;
  m_al->buffer_data(buffer, AL_FORMAT_MONO16, pcm.data(),
                    static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.sample_rate);
  // A failed upload is not cached: this play is dropped and the next one tries again.
  if (m_al->get_error() != AL_NO_ERROR) {
    m_al->delete_buffers(1, &buffer);
    return 0;
  }
  m_buffers.emplace(&clip, CachedBuffer{buffer, clip.pcm().data(), clip.pcm().size(),
                                        clip.sample_rate, m_plays_started + 1});
  ++m_uploads;
  return buffer;
}

// A clip overlapping itself has one buffer on several voices, so the loop must not end at the
// first match.
void OpenALBackend::release_buffer(ALuint buffer) {
  // OpenAL refuses to delete a buffer that a source still holds.
  for (Voice& voice : m_voices) {
    if (voice.buffer != buffer) continue;
    m_al->source_stop(voice.source);
    m_al->source_i(voice.source, AL_BUFFER, 0);
    voice.buffer = 0;
    voice.held = false;
  }
  m_al->delete_buffers(1, &buffer);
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

// The first idle voice wins. With none idle the lowest play number is stolen: among busy voices
// started 20, 17 and 18, the one with 17. front() relies on create() refusing an empty pool.
OpenALBackend::Voice& OpenALBackend::pick_voice() {
  Voice* oldest = &m_voices.front();
  for (Voice& voice : m_voices) {
    if (is_idle(*m_al, voice.source)) return voice;
    if (voice.started < oldest->started) oldest = &voice;
  }
  return *oldest;
}

int OpenALBackend::playing_voices() const {
  if (!make_current()) return 0;
  int playing = 0;
  for (const Voice& voice : m_voices) {
    ALint state = AL_STOPPED;
    m_al->get_source_i(voice.source, AL_SOURCE_STATE, &state);
    playing += state == AL_PLAYING;
  }
  return playing;
}

void OpenALBackend::set_master_volume(float volume) {
  // Stored first, so master_volume() reports it even if the context cannot be made current.
  m_master_volume = clamp_unit(volume);
  if (make_current()) m_al->listener_f(AL_GAIN, m_master_volume);
}

void OpenALBackend::pause_all(bool paused) {
  // A repeated pause must stop here: it would find the sources paused rather than playing, clear
  // `held`, and leave nothing to resume.
  if (paused == m_paused || !make_current()) return;
  m_paused = paused;
  for (Voice& voice : m_voices) {
    if (paused) {
      ALint state = AL_STOPPED;
      m_al->get_source_i(voice.source, AL_SOURCE_STATE, &state);
      voice.held = state == AL_PLAYING;
      if (voice.held) m_al->source_pause(voice.source);
    } else if (voice.held) {
      // Playing a paused source continues it, but a stopped one would start over, hence the check
      // of `held`.
      m_al->source_play(voice.source);
      voice.held = false;
    }
  }
}

}  // namespace eng
