/*
 * Copies this object's x and y to the slider every frame, at depth 0.
 */
#include "game/bird/s_sliderBarsetPos.hpp"

namespace nestward {

void s_sliderBarsetPos::on_frame() {
  const eng::Vec3 here = object().position();
  rewardCount_slider->set_position(eng::Vec3{here.x, here.y, 0.0f});
}

}  // namespace nestward
