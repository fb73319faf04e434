#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <string>

namespace eng {

// Hands links to the desktop's URL opener (`xdg-open`, found on PATH and run directly, never
// through a shell) and watches each one it starts on a thread of its own, so no frame waits for
// it. An opener that cannot be started, fails or exits non-zero is told on the warnings stream,
// naming it and the link: at once when it cannot be started, otherwise at the next link or at
// the end, from the thread that asks for links.
class LinkLauncher {
 public:
  static constexpr std::chrono::seconds kWaitAtEnd{2};

  explicit LinkLauncher(std::ostream& warnings, std::string opener = "xdg-open");
  LinkLauncher(const LinkLauncher&) = delete;
  LinkLauncher& operator=(const LinkLauncher&) = delete;
  // Waits at most kWaitAtEnd for openers still running, and warns about those it left.
  ~LinkLauncher();

  // False when the opener could not be started.
  bool open(const std::string& url);
  // Tells about the openers that ended badly since the last call.
  void tell_finished();

 private:
  struct Watch;
  std::ostream& m_warnings;
  std::string m_opener;
  std::shared_ptr<Watch> m_watch;
};

}  // namespace eng
