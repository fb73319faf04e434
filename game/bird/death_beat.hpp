#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera_rig.hpp"

namespace nestward {

// The moment of a death, on the death burst's object (shown when the bird dies): a short red
// flash and a shake of the live camera that dies away, so the hit reads as a hit.
class DeathBeat : public eng::Component {
 public:
  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kFlashSeconds = 0.12f;
  static constexpr float kShakeMetres = 0.22f;

  std::vector<eng::CameraRig*> rigs;  // whichever is live is shaken
  eng::GameObject* flash = nullptr;   // a screen tint, hidden until the hit

  void on_frame() override;

 private:
  int64_t m_last_frame = -2;
  float m_t = 0.0f;
  std::vector<eng::Vec3> m_rest;  // each rig's place when the hit came
};

// Eases its object in from `from` (a local offset) to where it was authored, each time it is
// shown: a page that arrives rather than appears.
class SlideIn : public eng::Component {
 public:
  eng::Vec3 from{0.0f, 140.0f, 0.0f};
  float seconds = 0.3f;

  void on_create() override;
  void on_frame() override;

 private:
  eng::Vec3 m_home;
  int64_t m_last_frame = -2;
  float m_t = 0.0f;
};

}  // namespace nestward
