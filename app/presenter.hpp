#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/options.hpp"

namespace eng {
class AudioBackend;
class Device;
class Engine;
class FrameDriver;
}  // namespace eng

namespace nestward::app {

// How a run meets the outside world: headless (as fast as possible, silent, counting only) or in a
// window (real time at 60 Hz, sound, vibration, links).
class Presenter {
 public:
  // The game a run plays: the engine with its first scene loaded, and the driver that steps it.
  struct Game {
    eng::Engine& engine;
    eng::FrameDriver& driver;
  };
  // Builds the game on the presenter's services (audio() and device()).
  using BuildGame = std::function<Game()>;

  virtual ~Presenter() = default;
  virtual eng::AudioBackend& audio() = 0;
  virtual eng::Device& device() = 0;
  // Builds the game and gets its first frame ready to show; a window opens meanwhile. Throws what
  // `build` throws, or std::runtime_error when no window can be made.
  virtual void open(const BuildGame& build) = 0;
  // Steps the game until the driver is finished or the player quits.
  virtual void run(eng::Engine& engine, eng::FrameDriver& driver) = 0;
  // How the run's frames went: for a window their timings (see FrameStats); for a headless run
  // null, or with NESTWARD_REPORT_TIMES=1 when its first frame was done ("first_frame_unix_ms").
  virtual nlohmann::json frame_stats() const = 0;
  // The current frame as PNG bytes; throws std::runtime_error saying why there are none.
  virtual std::string screenshot(eng::Engine& engine) = 0;
};

std::unique_ptr<Presenter> make_presenter(const Options& options,
                                          const std::filesystem::path& asset_dir,
                                          std::ostream& err);

}  // namespace nestward::app
