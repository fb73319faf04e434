/*
 * Turns a level's solution into the frames an imperfect finger would tap, and lists rhythms that
 * take no notice of the level. played_by draws its errors and slips from the caller's generator,
 * so the same generator state gives the same taps. blind_families only stores parameters;
 * BlindScript::taps_at turns them into a yes or no for one frame at a time.
 */
#include "tools/fairness/tap_models.hpp"

#include <algorithm>
#include <cmath>

namespace nestward::fairness {

std::vector<HumanModel> human_models(bool more) {
  std::vector<HumanModel> models = {
      casual_model(),
      {"5 % missed, exact timing", 0.0, 0.0, 0.05},
      {"5 % doubled, exact timing", 0.0, 0.0, 0.0, 0.05},
  };
  if (more) {
    models.push_back({"sigma 2, correlated", 2.0, 0.5});
    models.push_back({"sigma 4, independent", 4.0, 0.0});
    models.push_back({"sigma 6, correlated", 6.0, 0.5});
    models.push_back({"casual, 2 % missed, 2 % doubled", 4.0, 0.5, 0.02, 0.02});
  }
  return models;
}

const HumanModel& casual_model() {
  // Built on the first call and kept, so the returned reference stays valid for the whole program.
  static const HumanModel casual{"sigma 4, correlated (a casual player)", 4.0, 0.5};
  return casual;
}

std::vector<int64_t> played_by(const HumanModel& model, const std::vector<int64_t>& solution,
                               std::mt19937_64& rng) {
  std::vector<int64_t> taps;
  if (solution.empty()) return taps;
  taps.push_back(solution.front());
  std::normal_distribution<double> normal(0.0, 1.0);
  std::bernoulli_distribution miss(model.missed), twice(model.doubled);
  // The shared and own parts add up in variance: sigma 4 with share 0.5 gives 2.83 each, and 8 + 8
  // = 16 keeps the total at 4.
  const double shared_sigma = model.sigma * std::sqrt(model.burst_share);
  const double own_sigma = model.sigma * std::sqrt(1.0 - model.burst_share);
  double burst_error = 0.0;
  for (size_t i = 1; i < solution.size(); ++i) {
    // Every draw is made whatever the rates, so one seed gives the same timing to every model.
    const double own = normal(rng);
    const double shared = normal(rng);
    const bool missed = miss(rng);
    const bool doubled = twice(rng);
    // The first tap has no error to share, so the second one opens a burst even when it follows
    // closely.
    if (i == 1 || solution[i] - solution[i - 1] >= model.burst_gap) burst_error = shared;
    const double error = burst_error * shared_sigma + own * own_sigma;
    const int64_t at = std::max<int64_t>(1, solution[i] + std::llround(error));
    if (!missed) taps.push_back(at);
    if (doubled) taps.push_back(at + model.double_after);
  }
  // The first tap stays out of the sort, so it remains the one that starts the run.
  std::sort(taps.begin() + 1, taps.end());
  // One release a frame: a tap that lands on or before the one before it moves just after it.
  for (size_t i = 1; i < taps.size(); ++i) taps[i] = std::max(taps[i], taps[i - 1] + 1);
  return taps;
}

bool BlindScript::taps_at(int64_t frame) const {
  if (frame < phase) return false;
  const int64_t into = (frame - phase) % period;
  // With period 40, phase 5, count 3 and spacing 12 the taps fall on 5, 17 and 29, then on 45.
  return into % spacing == 0 && into / spacing < count;
}

std::vector<BlindFamily> blind_families() {
  std::vector<BlindFamily> families;
  // 0 stands first because measure_blind needs each unstopped family before the ones that stop.
  std::vector<float> stops = {0.0f};
  for (int d = 8; d <= 20; ++d) stops.push_back(static_cast<float>(d));
  for (float stop : stops) {
    const std::string until =
        stop > 0 ? ", stop " + std::to_string(static_cast<int>(stop)) + " m before the gate" : "";
    BlindFamily metronome{"every N frames" + until, {}};
    for (int64_t n = 6; n <= 60; ++n)
      for (int64_t phase = 0; phase < n; ++phase)
        metronome.scripts.push_back({n, phase, 1, 12, stop});
    BlindFamily bursts{"bursts of 2-6" + until, {}};
    for (int count = 2; count <= 6; ++count)
      for (int64_t period = 40; period <= 160; period += 10)
        for (int64_t eighth = 0; eighth < 8; ++eighth)
          bursts.scripts.push_back({period, period * eighth / 8, count, 12, stop});
    families.push_back(std::move(metronome));
    families.push_back(std::move(bursts));
  }
  return families;
}

}  // namespace nestward::fairness
