/*
 * Counts the game's device requests and passes them to the platform hooks, which subclasses
 * override. Links must first pass is_openable_link, a check of the text alone: scheme, length,
 * characters, then host.
 */
#include "engine/device/device.hpp"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "engine/base/warn.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"

namespace eng {

Device& device_of(const Component& asking) {
  return asking.scene().services().get<Device>();
}

bool is_openable_link(std::string_view url) {
  auto lower_starts = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      // Only the url is lowered, so prefixes must be given in lower case; the cast keeps tolower
      // defined for bytes above 0x7f.
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  size_t host_start = 0;
  if (lower_starts("https://")) {
    host_start = 8;
  } else if (lower_starts("http://")) {
    host_start = 7;
  } else {
    return false;
  }
  if (url.size() > 2048) return false;
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`';
  });
  if (!clean) return false;
  // With https, a host a.b followed by / is cut from 8 up to 11; with no / ? or #, the host runs
  // to the end.
  const auto host_end = url.find_first_of("/?#", host_start);
  const auto host =
      url.substr(host_start, host_end == std::string_view::npos ? std::string_view::npos
                                                                : host_end - host_start);
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

void Device::vibrate() {
  ++m_vibrations;
  platform_vibrate();
}

void Device::keep_screen_awake() {
  m_screen_awake = true;
  platform_keep_awake();
}

bool Device::open_link(std::string_view url) {
  if (!is_openable_link(url)) {
    warn(*m_warnings, "refusing to open link '", url, "' (only http and https links are opened)");
    return false;
  }
  // A refused link leaves the last link and the count as they were.
  m_last_link = std::string(url);
  // The count is of the game's requests; whether the platform managed is its own warning.
  ++m_links_opened;
  return platform_open_link(m_last_link);
}

bool Device::copy_text(std::string_view text) {
  // Counted only on success, unlike vibrations and links.
  if (!platform_copy_text(std::string(text))) return false;
  ++m_texts_copied;
  return true;
}

}  // namespace eng
