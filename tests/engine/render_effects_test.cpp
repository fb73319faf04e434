// Effects and cameras: bursts clean up after themselves, the live camera is the last rig shown,
// cuts between rigs ease over, and tints pulse by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera_director.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/screen_tint.hpp"
#include "engine_harness.hpp"

namespace {

using test_support::EngineHarness;

// Count and lifetime are captured by value because the builder runs later, inside spawn, when
// these parameters are gone.
eng::Template burst_template(int count, float lifetime) {
  return {"Burst", [=](eng::GameObject& root) {
            auto& burst = root.add<eng::ParticleBurst>();
            burst.count = count;
            burst.lifetime = lifetime;
          }};
}

TEST(RenderEffects, ParticleBurstsEmitAtOnceAndDestroyThemselvesWhenTheLastOneFades) {
  EngineHarness h;
  h.load([](eng::Scene&) {});
  auto& first = h.scene().spawn(burst_template(24, 0.5f), {3, 4, 0});
  // The ids are kept because the references are dead once the bursts destroy themselves; looking
  // up an id is still fine then.
  const uint64_t first_id = first.id();
  EXPECT_EQ(first.get<eng::ParticleBurst>()->particles().size(), 24u);
  auto& empty = h.scene().spawn(burst_template(0, 0.5f), {0, 0, 0});
  const uint64_t empty_id = empty.id();

  h.step();
  EXPECT_EQ(h.scene().find_by_id(empty_id), nullptr) << "nothing to show: gone at once";
  ASSERT_NE(h.scene().find_by_id(first_id), nullptr);
  // 0.5 s is 30 frames, on top of the one step already made.
  h.step(static_cast<int>(eng::seconds_to_frames(0.5f)));
  EXPECT_EQ(h.scene().find_by_id(first_id), nullptr);
  EXPECT_EQ(h.scene().object_count(), 0u);
}

TEST(RenderEffects, HiddenBurstsWaitAndTheSameSeedGivesTheSameSpray) {
  auto spray = [](uint64_t seed) {
    EngineHarness h;
    // Seeded before the spawn, because the burst draws its random numbers there.
    h.engine.random().reseed(seed);
    h.load([](eng::Scene&) {});
    auto& o = h.scene().spawn(burst_template(8, 0.2f), {0, 0, 0});
    o.set_shown(false);
    // 60 frames are five times the lifetime of 12, so a burst that aged while hidden would be long
    // gone.
    h.step(60);
    EXPECT_EQ(o.get<eng::ParticleBurst>()->particles().size(), 8u) << "hidden: no step, no end";
    return o.get<eng::ParticleBurst>()->particles().front().velocity;
  };
  EXPECT_EQ(spray(7), spray(7));
  EXPECT_NE(spray(7), spray(8));
}

TEST(RenderEffects, ABurstKeptInTheSceneSpraysEachTimeItIsShown) {
  EngineHarness h;
  eng::ParticleBurst* burst = nullptr;
  h.load([&](eng::Scene& s) {
    auto& o = s.create("death");
    burst = &o.add<eng::ParticleBurst>();
    burst->lifetime = 0.2f;
    burst->emit_when_shown = true;
    // Without this the object would be destroyed after its first spray and could not be shown
    // again.
    burst->destroy_when_done = false;
    o.set_shown(false);
  });
  EXPECT_TRUE(burst->particles().empty());  // nothing until it is shown
  burst->object().set_shown(true);
  h.step();
  EXPECT_FALSE(burst->particles().empty());
  // 20 steps go past the lifetime of 12 frames, so the first spray has faded while its object
  // remains.
  h.step(20);
  EXPECT_TRUE(burst->particles().empty());
  ASSERT_NE(h.scene().find("death"), nullptr);  // kept for the next time
  burst->object().set_shown(false);
  h.step();
  burst->object().set_shown(true);
  h.step();
  EXPECT_FALSE(burst->particles().empty());
}

TEST(RenderEffects, TheLiveCameraIsTheLastShownRigUnlessAnotherHasPriority) {
  EngineHarness h;
  eng::CameraRig* rigs[3] = {};
  h.load([&](eng::Scene& s) {
    for (int i = 0; i < 3; ++i) {
      auto& o = s.create("Rig " + std::to_string(i));
      o.set_position(10.0f * i, 0);
      rigs[i] = &o.add<eng::CameraRig>();
    }
  });
  // Filled in authoring order, whatever was shown last, so pick_live has to tell the order of
  // showing from the rigs themselves.
  std::vector<const eng::CameraRig*> shown;
  auto live = [&] {
    shown.clear();
    for (auto* r : rigs)
      if (r->object().shown_in_hierarchy()) shown.push_back(r);
    return eng::CameraDirector::pick_live(shown);
  };
  EXPECT_EQ(live(), rigs[2]) << "all shown together: the later authored";
  rigs[1]->object().set_shown(false);
  h.step();
  rigs[1]->object().set_shown(true);
  h.step();
  EXPECT_EQ(live(), rigs[1]) << "shown again last";
  // Priority outranks the time of showing: rig 0 wins although rig 1 was shown after it.
  rigs[0]->priority = 1;
  EXPECT_EQ(live(), rigs[0]);
  for (auto* r : rigs) r->object().set_shown(false);
  EXPECT_EQ(live(), nullptr);
  // With no rig there is still a usable view: centred on the origin and 9 high.
  const eng::CameraView none = eng::CameraDirector::view_of(nullptr);
  EXPECT_EQ(none.centre, (eng::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(none.view_height, 9.0f);
}

TEST(RenderEffects, ACutBetweenRigsEasesOverAThirdOfASecondAndANewSceneSnaps) {
  EngineHarness h;
  eng::CameraRig* a = nullptr;
  eng::CameraRig* b = nullptr;
  h.load([&](eng::Scene& s) {
    auto& oa = s.create("A");
    a = &oa.add<eng::CameraRig>();
    auto& ob = s.create("B");
    ob.set_position(20, 0);
    b = &ob.add<eng::CameraRig>();
    b->zoom = 2.0f;
    ob.set_shown(false);
  });
  // Remembers the view and the running cut from one update to the next, so all the steps below
  // must go through this one object.
  eng::CameraDirector director;
  auto frame = [&] {
    std::vector<const eng::CameraRig*> shown;
    for (auto* r : {a, b})
      if (r->object().shown_in_hierarchy()) shown.push_back(r);
    return director.update(h.scene(), shown);
  };
  h.step();
  EXPECT_EQ(frame().centre.x, 0.0f);
  b->object().set_shown(true);
  h.step();
  const float start = frame().centre.x;
  // B is already the live rig here, but the ease has only begun, so the view is still at A.
  EXPECT_EQ(start, 0.0f) << "the cut starts where the view was";
  h.step(10);
  const eng::CameraView mid = frame();
  // Ten of about 20 frames have passed: the centre is on its way from 0 to 20, and the height on
  // its way from 9 to 9 / 2 = 4.5 for the zoom of 2.
  EXPECT_GT(mid.centre.x, 1.0f);
  EXPECT_LT(mid.centre.x, 19.0f);
  EXPECT_LT(mid.view_height, 9.0f);
  EXPECT_GT(mid.view_height, 4.5f);
  h.step(11);  // 21 frames = 0.35 s
  EXPECT_FLOAT_EQ(frame().centre.x, 20.0f);
  EXPECT_FLOAT_EQ(frame().view_height, 4.5f);

  // World to canvas at the settled view: 160 px a metre.
  const eng::CameraView view = director.view();
  // The point is one metre right of the centre and one above it, so it lands at 800 across and 200
  // down; y grows upwards in the world and downwards on the canvas.
  EXPECT_FLOAT_EQ(view.to_canvas({21, 1}).x, 640 + 160);
  EXPECT_FLOAT_EQ(view.to_canvas({21, 1}).y, 360 - 160);

  b->object().set_shown(false);
  h.load(
      [&](eng::Scene& s) {
        auto& o = s.create("C");
        o.set_position(-5, 2);
        // Points a at the new scene's rig, since the load has done away with the old one. b is
        // left dangling and is not used again.
        a = &o.add<eng::CameraRig>();
      },
      "Next");
  std::vector<const eng::CameraRig*> only{a};
  // The last view was at 20, 0. An ease would still be there on its first update, so being at -5,
  // 2 at once shows the snap.
  EXPECT_EQ(director.update(h.scene(), only).centre, (eng::Vec2{-5, 2}));
}

TEST(RenderEffects, ScreenTintsPulseByFrame) {
  eng::ScreenTint steady({0, 0, 0, 200});
  EXPECT_EQ(steady.alpha_at(0), 200);
  EXPECT_EQ(steady.alpha_at(37), 200);
  eng::ScreenTint pulse({255, 0, 0, 200}, 1.0f);
  // The depth is the share of the alpha taken away at the trough: 200 * (1 - 0.5) = 100.
  pulse.pulse_depth = 0.5f;
  EXPECT_EQ(pulse.alpha_at(0), 200);
  EXPECT_EQ(pulse.alpha_at(30), 100);  // half a period: the trough
  EXPECT_EQ(pulse.alpha_at(60), 200);
}

}  // namespace
