#include "game/state/shared_flags.hpp"

namespace nestward::flags {

FlagValues current_flags() {
  return FlagValues{s_birdMovement_shared::isDead,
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

void set_flags(const FlagValues& values) {
  s_birdMovement_shared::isDead = values.isDead;
  s_birdMovement_shared::isStarted = values.isStarted;
  s_birdMovement_shared::vibrate = values.vibrate;
  s_birdMovement_shared::isHited = values.isHited;
  s_birdMovement_shared::isFinish_Started = values.isFinish_Started;
  s_buttomBird_shared::isUnder_delete = values.isUnder_delete;
  s_buttomBird_shared::needReward = values.needReward;
  s_buttomBird_shared::coins_Earned = values.coins_Earned;
  s_winManager_shared::isWin = values.isWin;
  s_chritsmes_Gift_shared::unlockSanta = values.unlockSanta;
  s_shopManager_shared::stopBonce = values.stopBonce;
}

void reset_to_process_start() {
  set_flags(FlagValues{});
}

}  // namespace nestward::flags
