// One tap, timed from outside the game to its egg on screen: a small X client that starts the
// program it is given, finds its window, taps once to start the run, then taps again at a random
// phase of the frame and polls the window's pixels in the X server until the egg's shell shows
// in the box below the bird. It prints the milliseconds from the tap's release (the game lays an
// egg on a release) to the first poll that saw the egg, and ends the program.
//
// Under Xvfb there is no display: the "photon" here is the picture in the X server's memory,
// where a real display's scan-out would read it. A poll costs about 0.1 ms and they follow each
// other every 0.25 ms, so a figure is late by up to about 0.35 ms against the true moment.
//
//   nestward_tap_photon [--wait MS] [--seed N] -- PROGRAM [ARGS...]
//
// --wait: how long after the starting tap to tap for the egg (default 650 ms: level 7's bird is
// past the start line by then). Exit status 3 when no egg showed within a second.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/egg_box.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A shared-memory image the X server copies a box of the window into.
class ShmBox {
 public:
  ShmBox(Display* display, int width, int height) : m_display(display) {
    const int screen = DefaultScreen(display);
    m_image =
        XShmCreateImage(display, DefaultVisual(display, screen),
                        static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr,
                        &m_info, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!m_image) return;
    m_info.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(m_image->bytes_per_line * height),
                          IPC_CREAT | 0600);
    if (m_info.shmid < 0) return;
    m_info.shmaddr = m_image->data = static_cast<char*>(shmat(m_info.shmid, nullptr, 0));
    m_info.readOnly = False;
    // Marked for removal at once: it goes when both sides have let go, even if we crash.
    shmctl(m_info.shmid, IPC_RMID, nullptr);
    m_attached = XShmAttach(display, &m_info) != 0;
    XSync(display, False);
  }
  ~ShmBox() {
    if (m_attached) XShmDetach(m_display, &m_info);
    if (m_image) XDestroyImage(m_image);
    if (m_info.shmaddr) shmdt(m_info.shmaddr);
  }
  ShmBox(const ShmBox&) = delete;
  ShmBox& operator=(const ShmBox&) = delete;

  bool ok() const { return m_attached; }
  // Copies the box at (x, y) of `window`; false if the window is gone.
  bool read(Window window, int x, int y) {
    return XShmGetImage(m_display, window, m_image, x, y, AllPlanes) != 0;
  }
  uint32_t pixel(int x, int y) const {
    return static_cast<uint32_t>(XGetPixel(m_image, x, y)) & 0xFFFFFFu;
  }
  int width() const { return m_image->width; }
  int height() const { return m_image->height; }

 private:
  Display* m_display;
  XShmSegmentInfo m_info{};
  XImage* m_image = nullptr;
  bool m_attached = false;
};

// The program under test, ended (and waited for) when this goes.
class Child {
 public:
  explicit Child(char** argv) {
    if (posix_spawnp(&m_pid, argv[0], nullptr, nullptr, argv, environ) != 0) m_pid = -1;
  }
  ~Child() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool started() const { return m_pid > 0; }

 private:
  pid_t m_pid = -1;
};

std::optional<Window> find_window(Display* display, std::string_view title) {
  Window root_back = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root_back, &parent, &children, &count))
    return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable)
      continue;
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

void tap_release(Display* display) {
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}
void tap_press(Display* display) {
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XFlush(display);
}

int egg_pixels(const ShmBox& box) {
  int count = 0;
  for (int y = 0; y < box.height(); ++y)
    for (int x = 0; x < box.width(); ++x) count += bench::is_egg_shell(box.pixel(x, y)) ? 1 : 0;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  double wait_ms = 650;
  uint64_t seed = std::random_device{}();
  int arg = 1;
  for (; arg < argc && std::string_view(argv[arg]) != "--"; ++arg) {
    if (std::string_view(argv[arg]) == "--wait" && arg + 1 < argc) {
      wait_ms = std::atof(argv[++arg]);
    } else if (std::string_view(argv[arg]) == "--seed" && arg + 1 < argc) {
      seed = std::strtoull(argv[++arg], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: nestward_tap_photon [--wait MS] [--seed N] -- PROGRAM...\n");
      return 2;
    }
  }
  if (arg + 1 >= argc) return 2;
  const DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) return 1;
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display.get(), &event_base, &error_base, &major, &minor) ||
      !XShmQueryExtension(display.get())) {
    std::fprintf(stderr, "the X server has no XTest or MIT-SHM\n");
    return 1;
  }
  ShmBox box(display.get(), bench::kEggBox.width, bench::kEggBox.height);
  if (!box.ok()) return 1;

  const Child child(argv + arg + 1);
  if (!child.started()) return 1;
  std::optional<Window> window;
  for (const auto give_up = Clock::now() + 10s; !window && Clock::now() < give_up;) {
    std::this_thread::sleep_for(2ms);
    window = find_window(display.get(), bench::kWindowTitle);
  }
  if (!window) {
    std::fprintf(stderr, "no window named %s\n", bench::kWindowTitle);
    return 1;
  }
  XWindowAttributes attributes;
  XGetWindowAttributes(display.get(), *window, &attributes);
  // The game shows its first frame of play a little after its window maps.
  std::this_thread::sleep_for(100ms);
  XTestFakeMotionEvent(display.get(), DefaultScreen(display.get()),
                       attributes.x + attributes.width / 2, attributes.y + attributes.height / 2,
                       CurrentTime);
  tap_press(display.get());
  std::this_thread::sleep_for(40ms);
  tap_release(display.get());

  // A finger's press lasts 40-100 ms, and its release comes at any phase of the game's frame.
  std::mt19937_64 random(seed);
  const double press_ms = std::uniform_real_distribution<double>(40, 100)(random);
  const double phase_ms = std::uniform_real_distribution<double>(0, 1000.0 / 60)(random);
  const auto release_at =
      Clock::now() + std::chrono::duration<double, std::milli>(wait_ms + phase_ms);
  std::this_thread::sleep_until(release_at - std::chrono::duration<double, std::milli>(press_ms));
  if (!box.read(*window, bench::kEggBox.x, bench::kEggBox.y)) return 1;
  if (const int before = egg_pixels(box); before >= bench::kEggBox.enough) {
    std::fprintf(stderr, "the egg's colour is in the box before the tap (%d pixels)\n", before);
    return 1;
  }
  tap_press(display.get());
  std::this_thread::sleep_until(release_at);
  tap_release(display.get());
  const auto tapped = Clock::now();
  for (const auto give_up = tapped + 1s; Clock::now() < give_up;) {
    if (!box.read(*window, bench::kEggBox.x, bench::kEggBox.y)) return 1;
    if (egg_pixels(box) >= bench::kEggBox.enough) {
      const auto seen = Clock::now();
      std::printf("%.3f\n", std::chrono::duration<double, std::milli>(seen - tapped).count());
      return 0;
    }
    std::this_thread::sleep_for(250us);
  }
  std::fprintf(stderr, "no egg within a second of the tap\n");
  return 3;
}
