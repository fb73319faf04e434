#include "app/present_pacer.hpp"

#include <algorithm>
#include <functional>

namespace nestward::app {

double PresentPacer::hold(double ready_seconds) {
  m_recent[m_next] = ready_seconds;
  m_next = (m_next + 1) % kRecent;
  m_count = std::min(m_count + 1, kRecent);
  std::array<double, kRecent> sorted = m_recent;
  const auto end = sorted.begin() + static_cast<std::ptrdiff_t>(m_count);
  const size_t rank = std::min(kSlowerIgnored, m_count - 1);
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank), end,
                   std::greater<>());
  const double show_at = std::min(sorted[rank] + kMargin, kMostHeldSeconds);
  return std::max(0.0, show_at - ready_seconds);
}

}  // namespace nestward::app
