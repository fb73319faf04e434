/*
 * Pairs each shared flag's report name with its value at the moment of the call, read from the
 * calling thread's own copy.
 */
#include "game/state/flag_table.hpp"

#include "game/state/shared_flags.hpp"

namespace nestward::flags {

// Values are copied, so an earlier list does not follow later changes. The command-line test
// expects exactly these eleven names, so a new flag needs an entry there too.
std::vector<FlagEntry> all_flags() {
  return {
      {"s_birdMovement.isDead", s_birdMovement_shared::isDead},
      {"s_birdMovement.isStarted", s_birdMovement_shared::isStarted},
      {"s_birdMovement.vibrate", s_birdMovement_shared::vibrate},
      {"s_birdMovement.isHited", s_birdMovement_shared::isHited},
      {"s_birdMovement.isFinish_Started", s_birdMovement_shared::isFinish_Started},
      {"s_buttomBird.isUnder_delete", s_buttomBird_shared::isUnder_delete},
      {"s_buttomBird.needReward", s_buttomBird_shared::needReward},
      {"s_buttomBird.coins_Earned", s_buttomBird_shared::coins_Earned},
      {"s_winManager.isWin", s_winManager_shared::isWin},
      {"s_chritsmes_Gift.unlockSanta", s_chritsmes_Gift_shared::unlockSanta},
      {"s_shopManager.stopBonce", s_shopManager_shared::stopBonce},
  };
}

}  // namespace nestward::flags
