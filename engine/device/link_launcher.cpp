#include "engine/device/link_launcher.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/warn.hpp"

extern char** environ;

namespace eng {

// What the watching threads share with the launcher; they may outlive it.
struct LinkLauncher::Watch {
  std::mutex mutex;
  std::condition_variable ended;
  std::vector<std::pair<pid_t, std::string>> running;  // the link of each opener not yet ended
  std::vector<std::pair<std::string, std::string>> failures;  // link, what its opener did
};

namespace {

// Why an opener's exit status is a failure, or empty when it is not.
std::string failure_of(int status) {
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    return code == 0 ? std::string() : "exited with status " + std::to_string(code);
  }
  if (WIFSIGNALED(status)) return "was stopped by signal " + std::to_string(WTERMSIG(status));
  return {};
}

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&m_actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&m_actions); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &m_actions; }

 private:
  posix_spawn_file_actions_t m_actions{};
};

}  // namespace

LinkLauncher::LinkLauncher(std::ostream& warnings, std::string opener)
    : m_warnings(warnings), m_opener(std::move(opener)), m_watch(std::make_shared<Watch>()) {}

LinkLauncher::~LinkLauncher() {
  std::vector<std::pair<pid_t, std::string>> left;
  {
    std::unique_lock lock(m_watch->mutex);
    m_watch->ended.wait_for(lock, kWaitAtEnd, [&] { return m_watch->running.empty(); });
    left = m_watch->running;
  }
  tell_finished();
  for (const auto& [pid, url] : left) {
    warn(m_warnings, "could not tell whether link ", url, " opened: ", m_opener,
         " was still running after ", kWaitAtEnd.count(), " s; not waiting for it");
  }
}

bool LinkLauncher::open(const std::string& url) {
  tell_finished();
  // The opener reads nothing of ours and prints nothing into a report sent to standard output;
  // its complaints still reach standard error.
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0);
  std::string opener = m_opener;
  std::string link = url;
  char* argv[] = {opener.data(), link.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, opener.c_str(), actions.get(), nullptr, argv, environ);
  if (error != 0) {
    warn(m_warnings, "could not open link ", url, ": cannot run ", m_opener, ": ",
         std::strerror(error));
    return false;
  }
  {
    const std::lock_guard lock(m_watch->mutex);
    m_watch->running.emplace_back(pid, url);
  }
  std::thread([watch = m_watch, pid, url, opener = m_opener] {
    int status = 0;
    pid_t got = 0;
    do {
      got = ::waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    // ECHILD: someone else collected it (SIGCHLD ignored), so its end is not known.
    const std::string failure = got == pid ? failure_of(status) : std::string();
    const std::lock_guard lock(watch->mutex);
    std::erase_if(watch->running, [&](const auto& entry) { return entry.first == pid; });
    if (!failure.empty()) watch->failures.emplace_back(url, opener + " " + failure);
    watch->ended.notify_all();
  }).detach();
  return true;
}

void LinkLauncher::tell_finished() {
  std::vector<std::pair<std::string, std::string>> failures;
  {
    const std::lock_guard lock(m_watch->mutex);
    failures.swap(m_watch->failures);
  }
  for (const auto& [url, failure] : failures)
    warn(m_warnings, "could not open link ", url, ": ", failure);
}

}  // namespace eng
