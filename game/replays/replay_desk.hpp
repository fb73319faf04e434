#pragma once

#include <cstdint>
#include <string>

namespace nestward::replays {

// What the game's replay controls reach: the program running the game offers it as a service
// (it alone can play another run beside the player's). Requests take effect after the frame.
class ReplayDesk {
 public:
  virtual ~ReplayDesk() = default;

  // The run that ended last in this session, which WATCH and SHARE work on.
  virtual bool has_last_run() const = 0;
  virtual void watch_last_run() = 0;
  // Each level's kept best win, for the best runs card.
  virtual bool has_best_win(int32_t level) const = 0;
  virtual void watch_best_win(int32_t level) = 0;
  // Hands the last run's code on; returns what the player should read about it (that it was
  // copied, or the code to copy by hand), or "" when the platform tells them itself.
  virtual std::string share_last_run() = 0;
  // A replay is on screen instead of the player's game.
  virtual bool watching() const = 0;
};

}  // namespace nestward::replays
