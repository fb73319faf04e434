#include "game/shop/santa_lock_hint.hpp"

#include "engine/store/key_store.hpp"
#include "game/state/keys.hpp"

namespace nestward {

void SantaLockHint::on_frame() {
  // The locked view shows only while the Santa bird is not owned, so a got gift was left.
  const bool left = eng::store_of(*this).get_string(keys::gift) == keys::gift_got;
  open_hint->set_shown(!left);
  left_hint->set_shown(left);
}

}  // namespace nestward
