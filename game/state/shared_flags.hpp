#pragma once

#include <cstdint>

// The class-level run flags through which the game's components speak to each other. Each struct
// is the shared part of the component class of the same name, which inherits it, so
// `s_birdMovement::isDead` reads the same value from anywhere. They live for the whole process and
// no scene load resets them.
namespace nestward::flags {

struct s_birdMovement_shared {
  static inline bool isDead = false;
  static inline bool isStarted = false;
  static inline bool vibrate = false;           // true: vibration switched off
  static inline bool isHited = false;           // one-shot: the bird was hit
  static inline bool isFinish_Started = false;  // egg laying blocked
};

struct s_buttomBird_shared {
  static inline bool isUnder_delete = false;  // one-shot: remove the bird
  static inline bool needReward = false;      // an egg was laid in this process; never lowered
  static inline int32_t coins_Earned = 0;     // live copy of the saved "coins"
};

struct s_winManager_shared {
  static inline bool isWin = false;  // one-shot: start the win presentation
};

struct s_chritsmes_Gift_shared {
  static inline bool unlockSanta = false;  // one-shot: refresh the Santa bird's shop entry
};

struct s_shopManager_shared {
  static inline bool stopBonce = true;  // the letter reveal was played for the latest pickup
};

// Process-start values; tests use it to begin each case from a fresh process.
void reset_to_process_start();

}  // namespace nestward::flags
