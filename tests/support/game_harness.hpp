#pragma once

#include "engine_harness.hpp"
#include "game/scenes/play_physics.hpp"
#include "game/state/shared_flags.hpp"

namespace test_support {

// Every case starts as a fresh process would: flags at their process-start values.
struct GameHarness : EngineHarness {
  GameHarness() {
    nestward::flags::reset_to_process_start();
    gravity = {0.0f, nestward::play_physics::kGravity};
  }
  ~GameHarness() { nestward::flags::reset_to_process_start(); }
};

}  // namespace test_support
