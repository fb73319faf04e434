#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace reliability {

// A program started with fork and execv (no shell in between, so a kill reaches the game itself).
// The child is killed and reaped if it is still around when this goes away.
class ChildProcess {
 public:
  enum class Output { Discard, Capture };

  ChildProcess(const std::filesystem::path& binary, const std::vector<std::string>& args,
               Output output) {
    // Everything the child needs is built before fork: after it only async-signal-safe calls.
    std::vector<std::string> words{binary.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int pipe_fds[2] = {-1, -1};
    if (output == Output::Capture && ::pipe2(pipe_fds, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe failed");
    }
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int sink = output == Output::Capture ? pipe_fds[1] : null_fd;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(sink, STDOUT_FILENO);
      ::dup2(sink, STDERR_FILENO);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    if (null_fd >= 0) ::close(null_fd);
    if (pipe_fds[1] >= 0) ::close(pipe_fds[1]);
    m_out = pipe_fds[0];
    if (m_pid < 0) {
      close_output();
      throw std::runtime_error("fork failed");
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      reap();
    }
    close_output();
  }

  void kill_now() const { ::kill(m_pid, SIGKILL); }

  // Waits for the end of the child (reading what it printed first) and returns its wait status.
  int wait() {
    if (m_out >= 0) {
      char buffer[4096];
      ssize_t n = 0;
      while ((n = ::read(m_out, buffer, sizeof buffer)) != 0) {
        if (n > 0) m_output.append(buffer, static_cast<size_t>(n));
        if (n < 0 && errno != EINTR) break;
      }
      close_output();
    }
    reap();
    return m_status;
  }

  const std::string& output() const { return m_output; }

 private:
  void reap() {
    while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
  }
  void close_output() {
    if (m_out >= 0) ::close(m_out);
    m_out = -1;
  }

  pid_t m_pid = -1;
  int m_out = -1;
  int m_status = 0;
  std::string m_output;
};

// The exit code of a finished child, or -1 when a signal ended it.
inline int exit_code_of(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace reliability
