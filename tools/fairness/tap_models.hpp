#pragma once

// How people tap, as scripts for the level tools: a level's solution played by a finger that is
// off in time, that misses or doubles taps, and blind rhythms that never look at the screen.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace nestward::fairness {

// A finger playing a solution. Timing errors are Gaussian with `sigma` frames; taps less than
// `burst_gap` frames apart form a burst whose errors share `burst_share` of their variance (a
// hand that is late is late for the whole run of taps). Each tap is missed with `missed`, and
// doubled `double_after` frames later with `doubled`. The first tap starts the run and is kept as
// it is: the run waits for it, so its time is the player's own.
struct HumanModel {
  std::string name;
  double sigma = 0.0;
  double burst_share = 0.0;
  double missed = 0.0;
  double doubled = 0.0;
  int64_t burst_gap = 20;
  int64_t double_after = 8;
};

// The models the levels are tuned for: the casual player, and exact timing with 5 % of taps
// missed or doubled. `more` adds finer and coarser fingers and the slips on top of the casual one.
std::vector<HumanModel> human_models(bool more = false);
const HumanModel& casual_model();

// The solution as this finger plays it: ascending frames, at most one tap a frame.
std::vector<int64_t> played_by(const HumanModel& model, const std::vector<int64_t>& solution,
                               std::mt19937_64& rng);

// A blind rhythm: after the tap that starts the run, `count` taps `spacing` frames apart every
// `period` frames from frame `phase` on (a metronome has count 1), and none once the bird is
// within `stop_before` metres of the gate (0: taps to the end).
struct BlindScript {
  int64_t period = 0;
  int64_t phase = 0;
  int count = 1;
  int64_t spacing = 12;
  float stop_before = 0.0f;

  bool taps_at(int64_t frame) const;
};

// A family: one kind of rhythm (metronome or bursts) with one stop distance, over every period,
// phase and burst size of its kind.
struct BlindFamily {
  std::string name;
  std::vector<BlindScript> scripts;
};

// Metronomes every 6..60 frames at every phase, and bursts of 2..6 taps 12 frames apart every
// 40..160 frames (steps of 10) at 8 phases; each kind tapping to the end and stopping 8..20 m
// before the gate.
std::vector<BlindFamily> blind_families();

}  // namespace nestward::fairness
