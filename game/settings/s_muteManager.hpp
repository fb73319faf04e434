#pragma once

#include <vector>

#include "engine/base/drawing.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"

namespace nestward {

// The sound and vibration switches. Sound goes through the master volume, vibration through the
// bird's shared `vibrate` flag; both choices are saved and applied again at every creation.
class s_muteManager : public eng::Component {
 public:
  s_muteManager();

  std::vector<eng::DrawingRef> muted_unmuted_sprit;  // [0] sound on, [1] muted; on our own image
  std::vector<eng::DrawingRef> vibrateSP_on_off;     // [0] vibration on, [1] off; on vibrate_BT
  eng::Button* vibrate_BT = nullptr;

  bool ismuted = false;
  bool isVabrate = false;  // true: vibration switched off, like s_birdMovement::vibrate

  void on_create() override;
  bool wants_frame() const override { return false; }

  void mute_unmute();
  void vibrate_on_off();

 private:
  void show_sound_picture(int index);
  void show_vibrate_picture(int index);
};

}  // namespace nestward
