/*
 * Counts frame timings in logarithmic bins and reads percentiles back out of them for a JSON
 * report. add() files each time under its part's series and tracks the largest; summary() walks
 * the bins for the median and 99th percentile. to_json() joins the summaries with the run times,
 * which read 0 unless their setters were called first.
 */
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cmath>

namespace nestward::app {

namespace {

// Bin i holds [kLowestMs * kGrowth^i, kLowestMs * kGrowth^(i+1)): 1 us to past 10 s.
constexpr double kLowestMs = 0.001;
constexpr double kGrowth = 1.01;
constexpr int kBins = 1700;

// Takes the logarithm to base kGrowth of the time in units of kLowestMs: 16 ms gives ln(16000) /
// ln(1.01) = 972.9, so bin 972. The early return keeps zero and negative times away from the
// logarithm, and the clamp counts times past the range in the last bin.
int bin_of(double ms) {
  if (ms <= kLowestMs) return 0;
  const int bin = static_cast<int>(std::log(ms / kLowestMs) / std::log(kGrowth));
  return std::clamp(bin, 0, kBins - 1);
}

// The half step lands on the bin's geometric middle: bin 972 reads as 15.94 ms.
double middle_of(int bin) {
  return kLowestMs * std::pow(kGrowth, static_cast<double>(bin) + 0.5);
}

double round_to(double value, double step) {
  return std::round(value / step) * step;
}

}  // namespace

FrameStats::FrameStats() {
  for (auto& series : m_series) series.bins.assign(kBins, 0);
}

void FrameStats::add(Part part, double ms) {
  Series& series = m_series[static_cast<size_t>(part)];
  ++series.bins[static_cast<size_t>(bin_of(ms))];
  ++series.count;
  // A 17 ms draw is over its budget of 16.67, while a 17 ms interval is not yet late.
  const double budget = part == Part::Interval ? kLateIntervalMs : kBudgetMs;
  if (ms > budget) ++series.over;
  series.max_ms = std::max(series.max_ms, ms);
}

FrameStats::Summary FrameStats::summary(Part part) const {
  const Series& series = m_series[static_cast<size_t>(part)];
  Summary out;
  out.count = series.count;
  if (series.count == 0) return out;
  out.max_ms = series.max_ms;
  out.over_budget = static_cast<double>(series.over) / static_cast<double>(series.count);
  const auto percentile = [&](double share) {
    // The sample at this rank, counted from the smallest.
    const auto rank = static_cast<int64_t>(std::ceil(share * static_cast<double>(series.count)));
    int64_t seen = 0;
    for (int bin = 0; bin < kBins; ++bin) {
      seen += series.bins[static_cast<size_t>(bin)];
      // The middle can lie above every sample in the bin: a lone 15.9 ms falls in bin 972 and
      // would read 15.94, so the largest sample caps it.
      if (seen >= std::max<int64_t>(rank, 1)) return std::min(middle_of(bin), series.max_ms);
    }
    return series.max_ms;
  };
  out.p50_ms = percentile(0.50);
  out.p99_ms = percentile(0.99);
  return out;
}

nlohmann::json FrameStats::to_json() const {
  const auto part_json = [&](Part part) {
    const Summary s = summary(part);
    return nlohmann::json{{"count", s.count},
                          {"p50_ms", round_to(s.p50_ms, 0.001)},
                          {"p99_ms", round_to(s.p99_ms, 0.001)},
                          {"max_ms", round_to(s.max_ms, 0.001)},
                          {"over_budget", round_to(s.over_budget, 0.0001)}};
  };
  const int64_t shown = summary(Part::Present).count;
  return nlohmann::json{
      {"budget_ms", round_to(kBudgetMs, 0.001)},
      {"late_interval_ms", kLateIntervalMs},
      {"logic_steps", summary(Part::Step).count},
      {"shown_frames", shown},
      {"shown_per_second",
       m_wall_seconds > 0 ? round_to(static_cast<double>(shown) / m_wall_seconds, 0.01) : 0.0},
      {"cpu_ms_per_shown_frame",
       shown > 0 ? round_to(m_cpu_seconds * 1000.0 / static_cast<double>(shown), 0.001) : 0.0},
      {"first_shown_unix_ms", round_to(m_first_shown_unix_ms, 0.001)},
      {"logic_step", part_json(Part::Step)},
      {"draw", part_json(Part::Draw)},
      {"present", part_json(Part::Present)},
      {"present_interval", part_json(Part::Interval)},
  };
}

}  // namespace nestward::app
