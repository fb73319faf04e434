/*
 * Puts the calling thread's flags at their start values, copies them out, or writes a copy back.
 * The flags are thread_local, so a snapshot restored on another thread overwrites that thread's
 * values and leaves the first thread's alone. Each function names every flag by hand, so a new
 * flag has to be added to all three and to Snapshot.
 */
#include "game/state/shared_flags.hpp"

namespace nestward::flags {

void reset_to_process_start() {
  s_birdMovement_shared::isDead = false;
  s_birdMovement_shared::isStarted = false;
  s_birdMovement_shared::vibrate = false;
  s_birdMovement_shared::isHited = false;
  s_birdMovement_shared::isFinish_Started = false;
  s_buttomBird_shared::isUnder_delete = false;
  s_buttomBird_shared::needReward = false;
  s_buttomBird_shared::coins_Earned = 0;
  s_winManager_shared::isWin = false;
  s_chritsmes_Gift_shared::unlockSanta = false;
  // The one start value that is true; it has to agree with the initialiser in the header.
  s_shopManager_shared::stopBonce = true;
}

Snapshot take_snapshot() {
  // The braces fill Snapshot by position, so this order must follow its field order; two swapped
  // bools would still compile.
  return Snapshot{s_birdMovement_shared::isDead,
                  s_birdMovement_shared::isStarted,
                  s_birdMovement_shared::vibrate,
                  s_birdMovement_shared::isHited,
                  s_birdMovement_shared::isFinish_Started,
                  s_buttomBird_shared::isUnder_delete,
                  s_buttomBird_shared::needReward,
                  s_buttomBird_shared::coins_Earned,
                  s_winManager_shared::isWin,
                  s_chritsmes_Gift_shared::unlockSanta,
                  s_shopManager_shared::stopBonce};
}

void restore(const Snapshot& snapshot) {
  s_birdMovement_shared::isDead = snapshot.isDead;
  s_birdMovement_shared::isStarted = snapshot.isStarted;
  s_birdMovement_shared::vibrate = snapshot.vibrate;
  s_birdMovement_shared::isHited = snapshot.isHited;
  s_birdMovement_shared::isFinish_Started = snapshot.isFinish_Started;
  s_buttomBird_shared::isUnder_delete = snapshot.isUnder_delete;
  s_buttomBird_shared::needReward = snapshot.needReward;
  s_buttomBird_shared::coins_Earned = snapshot.coins_Earned;
  s_winManager_shared::isWin = snapshot.isWin;
  s_chritsmes_Gift_shared::unlockSanta = snapshot.unlockSanta;
  s_shopManager_shared::stopBonce = snapshot.stopBonce;
}

}  // namespace nestward::flags
