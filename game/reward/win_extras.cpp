#include "game/reward/win_extras.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/time.hpp"
#include "engine/store/key_store.hpp"
#include "game/state/keys.hpp"

namespace nestward {

namespace {
constexpr int32_t kLastLevel = 7;
}

void StarsPopIn::on_create() {
  // Not there until they pop: the frame that shows the group must not flash them at full size.
  for (auto* row : rows)
    for (const auto& star : row->children()) star->set_scale({0.0f, 0.0f});
}

void StarsPopIn::on_frame() {
  eng::GameObject* row = nullptr;
  int gold = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]->shown()) {
      row = rows[i];
      gold = i < filled.size() ? filled[i] : 0;
    }
  }
  if (!row) return;
  ++m_frames;
  const float t = static_cast<float>(m_frames) * eng::kFrameTime;
  const auto& stars = row->children();
  m_stars.resize(stars.size(), Star::Waiting);
  for (size_t i = 0; i < stars.size(); ++i) {
    if (m_stars[i] == Star::Landed) continue;
    const float at = kFirstAt + kEvery * static_cast<float>(i);
    if (t < at) {
      stars[i]->set_scale({0.0f, 0.0f});
      continue;
    }
    const float k = std::min(1.0f, (t - at) / kPopSeconds);
    if (m_stars[i] == Star::Waiting) {  // its first frame in: the sound
      m_stars[i] = Star::Popping;
      ++m_pops;
      if (static_cast<int>(i) < gold && voice && pop_audio) voice->play_once(pop_audio);
    }
    // Overshoots and settles, the way a stamp lands.
    const float s = full_scale * (k + 0.35f * std::sin(k * 3.14159f));
    stars[i]->set_scale({s, s});
    if (k >= 1.0f) m_stars[i] = Star::Landed;
  }
}

void CoinCountUp::on_create() {
  m_start = eng::store_of(*this).get_int(keys::coins);
}

void CoinCountUp::on_frame() {
  auto* text = object().get<eng::Text>();
  if (!text) return;
  const float earned =
      static_cast<float>(std::max(0, eng::store_of(*this).get_int(keys::coins) - m_start));
  // Rises fast at first and eases onto the total; later bonus coins are counted on as they come.
  const float step = std::max(1.0f, earned * eng::kFrameTime / kSeconds);
  m_shown = std::min(earned, m_shown + step);
  text->text = "+" + std::to_string(static_cast<int>(std::lround(m_shown)));
}

void LevelCaption::on_create() {
  auto* text = object().get<eng::Text>();
  if (!text) return;
  const int32_t level = eng::store_of(*this).get_int(keys::level);
  const bool last = level == kLastLevel;
  if (shown_on_last) shown_on_last->set_shown(last);
  if (last && !last_text.empty()) {
    text->text = last_text;
  } else {
    text->text = numbered ? prefix + std::to_string(level + 1) : prefix;
  }
}

}  // namespace nestward
