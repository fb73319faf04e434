/*
 * Opens a device through a future and collects the result once; volume and pause are stored before
 * any forwarding, so take_device can hand over whatever was set while the device was not yet
 * there.
 */
#include "engine/audio/audio_opened_aside.hpp"

#include <chrono>
#include <utility>

namespace eng {

AudioOpenedAside::AudioOpenedAside(Open open, std::launch how)
    : m_open(std::move(open)), m_how(how) {}

void AudioOpenedAside::start_opening() {
  // get() leaves the future invalid, so after collection only m_opened stops a second launch with
  // the moved-from opener.
  if (m_opening.valid() || m_opened) return;
  m_opening = std::async(m_how, std::move(m_open));
}

AudioBackend* AudioOpenedAside::take_device() {
  start_opening();
  // Set before get(), so an opening that throws still counts as done and is not retried.
  m_opened = true;
  try {
    m_device = m_opening.get();
  } catch (...) {
    m_device = nullptr;  // the opener's own warning said why; play on without sound
  }
  if (m_device) {
    m_device->set_master_volume(m_volume);
    m_device->pause_all(m_paused);
  }
  return m_device.get();
}

AudioBackend* AudioOpenedAside::device_if_open() {
  if (m_opened) return m_device.get();
  if (!m_opening.valid()) return nullptr;
  // A deferred launch reports deferred, not ready, so polling here never runs the opener.
  if (m_opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
  return take_device();
}

AudioBackend* AudioOpenedAside::device() {
  return m_opened ? m_device.get() : take_device();
}

void AudioOpenedAside::play(const AudioClip& clip, float pitch, float gain) {
  if (AudioBackend* open = device()) open->play(clip, pitch, gain);
}

void AudioOpenedAside::set_master_volume(float volume) {
  m_volume = clamp_unit(volume);
  if (AudioBackend* open = device_if_open()) open->set_master_volume(m_volume);
}

void AudioOpenedAside::pause_all(bool paused) {
  m_paused = paused;
  if (AudioBackend* open = device_if_open()) open->pause_all(paused);
}

}  // namespace eng
