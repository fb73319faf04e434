/*
 * Compares the feet's landing count and the saved coins with last frame's values, and answers a
 * rise with a pop or a sound.
 */
#include "game/reward/payout_feedback.hpp"

#include "engine/core/scene.hpp"
#include "engine/store/key_store.hpp"
#include "game/state/keys.hpp"

namespace nestward {

namespace {
constexpr float kPopAbove = 1.6f;  // metres over the feet: above the bird and its egg pips
}  // namespace

void PayoutFeedback::on_create() {
  m_landings = feet->countCollectedBirds;
  m_coins = eng::store_of(*this).get_int(keys::coins);
}

void PayoutFeedback::on_frame() {
  const int32_t coins = eng::store_of(*this).get_int(keys::coins);
  // A landing raises the coins too, so it is tested first and never ticks as well.
  if (feet->countCollectedBirds > m_landings) {
    const eng::Vec3 at = object().position();
    scene().spawn(landing_pop, {at.x, at.y + kPopAbove, at.z});
    voice->play_once(coin_audio);
  } else if (feet->countRewardtime && coins > m_coins) {
    voice->play_once(tick_audio);
  }
  // Refreshed even when coins fell, so the next bonus coin still counts as a rise after spending.
  m_landings = feet->countCollectedBirds;
  m_coins = coins;
}

}  // namespace nestward
