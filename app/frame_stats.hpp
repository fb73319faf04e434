#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace nestward::app {

// Timings of a windowed run, kept as counts in narrow bins so that an hour of play costs no more
// memory than a minute: a percentile is exact to within half a per cent.
class FrameStats {
 public:
  enum class Part { Step, Draw, Present, Interval };
  static constexpr double kBudgetMs = 1000.0 / 60.0;
  // A shown frame is late when it comes more than this after the one before.
  static constexpr double kLateIntervalMs = 17.5;

  FrameStats();
  void add(Part part, double ms);
  // The window loop's process CPU time (user and system) and wall time, for CPU per shown frame
  // and frames shown per second.
  void set_run_time(double cpu_seconds, double wall_seconds) {
    m_cpu_seconds = cpu_seconds;
    m_wall_seconds = wall_seconds;
  }

  // When the first frame was shown, as Unix time: a benchmark that notes when it started the
  // program reads the time to the first frame from it.
  void set_first_shown(double unix_ms) {
    if (m_first_shown_unix_ms == 0) m_first_shown_unix_ms = unix_ms;
  }

  struct Summary {
    int64_t count = 0;
    double p50_ms = 0, p99_ms = 0, max_ms = 0;
    double over_budget = 0;  // share of samples over the budget (late, for intervals)
  };
  Summary summary(Part part) const;
  // {"logic_step": {...}, "draw": ..., "present": ..., "present_interval": ..., "shown_frames",
  //  "logic_steps", "shown_per_second", "cpu_ms_per_shown_frame",
  //  "first_shown_unix_ms"}
  nlohmann::json to_json() const;

 private:
  struct Series {
    std::vector<uint32_t> bins;
    int64_t count = 0;
    int64_t over = 0;
    double max_ms = 0;
  };
  std::array<Series, 4> m_series;
  double m_cpu_seconds = 0;
  double m_wall_seconds = 0;
  double m_first_shown_unix_ms = 0;
};

}  // namespace nestward::app
