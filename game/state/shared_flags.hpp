#pragma once

#include <cstdint>

// The class-level run flags through which the game's components speak to each other. Each struct
// is the shared part of the component class of the same name, which inherits it, so
// `s_birdMovement::isDead` reads the same value from anywhere. They live for the whole process and
// no scene load resets them. The game runs on one thread; each thread has its own copy so that the
// level tools can play several games side by side.
namespace nestward::flags {

struct s_birdMovement_shared {
  static inline thread_local bool isDead = false;
  static inline thread_local bool isStarted = false;
  static inline thread_local bool vibrate = false;           // true: vibration switched off
  static inline thread_local bool isHited = false;           // one-shot: the bird was hit
  static inline thread_local bool isFinish_Started = false;  // egg laying blocked
};

struct s_buttomBird_shared {
  static inline thread_local bool isUnder_delete = false;  // one-shot: remove the bird
  static inline thread_local bool needReward =
      false;  // an egg was laid in this process; never lowered
  static inline thread_local int32_t coins_Earned = 0;  // live copy of the saved "coins"
};

struct s_winManager_shared {
  static inline thread_local bool isWin = false;  // one-shot: start the win presentation
};

struct s_chritsmes_Gift_shared {
  static inline thread_local bool unlockSanta =
      false;  // one-shot: refresh the Santa bird's shop entry
};

struct s_shopManager_shared {
  static inline thread_local bool stopBonce =
      true;  // the letter reveal was played for the latest pickup
};

// Process-start values; tests use it to begin each case from a fresh process.
void reset_to_process_start();

// All eleven flags at one moment, so something that plays another run on this thread (a replay)
// can hand the player's back exactly as they were.
struct Snapshot {
  bool isDead, isStarted, vibrate, isHited, isFinish_Started;
  bool isUnder_delete, needReward;
  int32_t coins_Earned;
  bool isWin, unlockSanta, stopBonce;
};
Snapshot take_snapshot();
void restore(const Snapshot& snapshot);

}  // namespace nestward::flags
