/*
 * Puts the calling thread's flags back to the initial values in their declarations, so a default
 * changed there must be changed here too.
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
  // True means that no letter reveal is waiting.
  s_shopManager_shared::stopBonce = true;
}

}  // namespace nestward::flags
