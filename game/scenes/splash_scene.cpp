#include "game/scenes/splash_scene.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/frame_motion.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/ui/canvas.hpp"
#include "game/art/art.hpp"
#include "game/flow/s_logoManager.hpp"
#include "game/scenes/scene_resources.hpp"
#include "game/scenes/ui_kit.hpp"

namespace nestward {

namespace {

float ease_out_back(float t) {
  const float c = 1.7f;
  const float u = t - 1.0f;
  return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

}  // namespace

void build_splash_scene(eng::Scene& scene, const SceneResources& resources) {
  auto& backdrop = scene.create("Sky");
  backdrop.add<eng::Backdrop>(art::sky(0), 0.0f);

  auto& canvas = scene.create("Canvas");
  canvas.add<eng::Canvas>();
  auto& logo = ui::image(canvas, "Logo", art::logo(), 640, -200).object();
  auto& title = ui::label(canvas, "Title", "NESTWARD", 640, 560, 96, ui::palette::sun);
  title.bold = true;
  title.color.a = 0;
  // Deep blue, not white: the lower sky is pale, and white on it read at about 1.2:1.
  auto& tagline =
      ui::label(canvas, "Tagline", "lay an egg, ride it over", 640, 640, 30, eng::rgb(0x1e3a8a));
  tagline.shadow = eng::rgb(0xffffff, 90);
  tagline.color.a = 0;

  // The splash animation: the logo drops in, then the title fades up. It waits, switched off,
  // until the splash sequence switches it on.
  auto& animation = canvas.add<eng::FrameMotion>(
      [&logo, &title, &tagline](eng::FrameMotion&, float t) {
        const float drop = std::clamp(t / 0.9f, 0.0f, 1.0f);
        logo.set_local_position({640.0f, -200.0f + 500.0f * ease_out_back(drop), 0.0f});
        const float fade = std::clamp((t - 0.7f) / 0.6f, 0.0f, 1.0f);
        title.color.a = static_cast<uint8_t>(255 * fade);
        tagline.color.a = static_cast<uint8_t>(255 * fade);
      },
      false);

  auto& jingle = scene.create("Jingle");
  auto& source = jingle.add<eng::AudioSource>(resources.sounds.splash, false);

  auto& manager = scene.create("Logo manager");
  auto& logo_manager = manager.add<s_logoManager>();
  logo_manager.vorrimo_txt = &source;
  logo_manager.canvesAnim = &animation;
}

}  // namespace nestward
