#include "game/reward/s_buttomBird.hpp"

#include <string>

#include "engine/anim/frame_motion.hpp"
#include "engine/device/device.hpp"
#include "engine/store/key_store.hpp"
#include "game/state/coins.hpp"
#include "game/state/format.hpp"
#include "game/state/keys.hpp"

namespace nestward {

namespace {
using Bird = flags::s_birdMovement_shared;
using Win = flags::s_winManager_shared;

constexpr float kBonusFrames = 500.0f;
constexpr float kBonusCoinWait = 0.3f;
constexpr float kPostEffectSeconds = 0.5f;
}  // namespace

s_buttomBird::s_buttomBird() {
  // call_later in on_contact reaches the method through this string, so the two spellings must
  // stay equal.
  register_operation("DS_postProccising", [this] { DS_postProccising(); });
}

void s_buttomBird::on_create() {
  soundClick = object().get<eng::AudioSource>();
  isShot = true;
}

void s_buttomBird::show_coins() {
  coins->text = coin_text(coins_Earned);
}

// Both lists get the same state, so each needs at least three elements.
void s_buttomBird::set_stars(bool first, bool second, bool third) {
  for (auto* stars : {&stars_Collected, &stars_win}) {
    (*stars)[0]->set_shown(first);
    (*stars)[1]->set_shown(second);
    (*stars)[2]->set_shown(third);
  }
}

void s_buttomBird::on_frame() {
  // The save is the balance; the shop may have spent from it since the last frame.
  coins_Earned = eng::store_of(*this).get_int(keys::coins);
  show_coins();

  if (Bird::isDead) {
    effectWaling->set_shown(false);
  } else {
    if (!startEffect) startEffect = Bird::isStarted;
    if (startEffect) {
      if (changeEffect == 0) effectWaling->set_shown(true);
      changeEffect = 2;
    }
  }

  // Two landings show the same star as one.
  if (countCollectedBirds == 1) set_stars(false, true, false);
  if (countCollectedBirds == 2) set_stars(false, true, false);
  if (countCollectedBirds == 3) set_stars(false, false, true);
  if (countCollectedBirds == 0) set_stars(true, false, false);

  if (countEggs_img == 1) collectedBirds[0]->set_shown(true);
  if (countEggs_img == 2) {
    collectedBirds[0]->set_shown(true);
    collectedBirds[1]->set_shown(true);
  }
  if (countEggs_img == 3) {
    countRewardtime = true;
    collectedBirds[0]->set_shown(true);
    collectedBirds[1]->set_shown(true);
    collectedBirds[2]->set_shown(true);
  }
  if (countEggs_img == 0) {
    collectedBirds[0]->set_shown(false);
    collectedBirds[1]->set_shown(false);
    collectedBirds[2]->set_shown(false);
  }

  if (countRewardtime) {
    // At most one coin routine is in flight: isShot is down while it waits.
    if (isShot && !Bird::isDead) start_routine(shootAfter1sc());
    postProccising->set_shown(true);
    loading_icon->set_shown(true);
    countRewardtimeINT += 1.0f;
    loading_icon->rotate(countRewardtimeINT);  // spins faster every frame
    if (countRewardtimeINT >= kBonusFrames) {
      countEggs_img = 0;
      countRewardtimeINT = 0.0f;
      countRewardtime = false;
      postProccising->set_shown(false);
      loading_icon->set_shown(false);
    }
  }

  if (Bird::isDead) postProccising->set_shown(false);
}

void s_buttomBird::on_contact(eng::GameObject& other) {
  const std::string& tag = other.tag();

  if (!Bird::isDead && startEffect) {
    if (tag == tags::Ground) {
      effectWaling->set_shown(true);
      // Once any egg has been laid in this process, every landing pays.
      if (needReward) {
        coins_Earned = add_coins(coins_Earned, kLandingCoins);
        show_coins();
        eng::store_of(*this).set_int(keys::coins, coins_Earned);
        countCollectedBirds += 1;
        countEggs_img += 1;
        great_Txt->object().set_shown(true);
        postProccising->set_shown(true);
        call_later("DS_postProccising", kPostEffectSeconds);
      }
    } else if (tag == tags::Eggs) {
      effectWaling->set_shown(false);
    }
  }

  // The finish and the spikes count even for a bird already out of play.
  if (tag == tags::Finish) {
    if (!Bird::vibrate) eng::device_of(*this).vibrate();
    Bird::isFinish_Started = true;
    Win::isWin = true;
    Bird::isDead = true;
    level_Design->set_shown(false);
    soundClick->play_once(birdWin_audio);
    // The finish move takes over from the birds' rigs, and its motion closes in on the bird.
    virtualCam->priority = kFinishCameraPriority;
    virtualCam->object().get<eng::FrameMotion>()->set_enabled(true);
  }

  if (tag == tags::Finish_2) isUnder_delete = true;
}

void s_buttomBird::DS_postProccising() {
  great_Txt->object().set_shown(false);
  // While the bonus runs, on_frame shows the overlay again on its next pass.
  postProccising->set_shown(false);
}

eng::Routine s_buttomBird::shootAfter1sc() {
  isShot = false;
  coins_Earned = add_coins(coins_Earned, 1);
  show_coins();
  eng::store_of(*this).set_int(keys::coins, coins_Earned);
  co_await eng::wait_seconds(kBonusCoinWait);
  isShot = true;
}

}  // namespace nestward
