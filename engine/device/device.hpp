#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace eng {

class Component;

// Phone services the game uses. The base class counts every request (tests and the report read the
// counts); platform subclasses add the real effect.
class Device {
 public:
  explicit Device(std::ostream& warnings) : m_warnings(&warnings) {}
  virtual ~Device() = default;

  void vibrate();
  void keep_screen_awake();
  // Only http and https links with a host are opened; anything else is refused with a warning.
  // Every link let through counts; false when the platform could not hand it on (and said so).
  bool open_link(std::string_view url);

  // Puts text on the system clipboard; false when there is none or it refused, and then nothing
  // was copied.
  bool copy_text(std::string_view text);

  int64_t vibrations() const { return m_vibrations; }
  int64_t texts_copied() const { return m_texts_copied; }
  int64_t links_opened() const { return m_links_opened; }
  bool screen_kept_awake() const { return m_screen_awake; }
  const std::string& last_link() const { return m_last_link; }

 protected:
  virtual void platform_vibrate() {}
  virtual void platform_keep_awake() {}
  virtual bool platform_open_link(const std::string& /*url*/) { return true; }
  virtual bool platform_copy_text(const std::string& /*text*/) { return false; }
  std::ostream& warnings() const { return *m_warnings; }

 private:
  std::ostream* m_warnings;
  int64_t m_vibrations = 0;
  int64_t m_links_opened = 0;
  int64_t m_texts_copied = 0;
  bool m_screen_awake = false;
  std::string m_last_link;
};

// The device of the run that the component's scene belongs to.
Device& device_of(const Component& asking);

// True for an absolute http(s) URL with a host and no spaces or control characters.
bool is_openable_link(std::string_view url);

}  // namespace eng
