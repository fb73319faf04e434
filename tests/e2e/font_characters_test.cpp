// The browser's fonts keep only the characters found in the game's own texts (scripts/web/cut-fonts
// lists them at build time); a text drawn with any other character would show a blank box there.
// This walks the game's screens as a finger would and checks every text shown on the way.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "gameplay_fixture.hpp"

namespace {

using test_support::GameplayFixture;

std::set<char32_t> decode(const std::string& utf8) {
  std::set<char32_t> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    out.insert(c);
    i += length;
  }
  return out;
}

struct Start {
  std::string name;
  std::function<void(eng::SaveStore&)> save;
  const char* scene;
};

class TextWalk {
 public:
  explicit TextWalk(std::set<char32_t> cut) : m_cut(std::move(cut)) {}

  // Opens `start`, presses `path` one control after another, and from the screen reached presses
  // each shown control in turn while `depth` allows; a run in play gets a finger's taps.
  void walk(const Start& start, const std::vector<std::string>& path, int depth) {
    GameplayFixture g;
    start.save(*g.h.store);
    g.h.engine.load_scene(start.scene);
    watch(g, 330, start, path);  // past the splash
    for (const auto& control : path) {
      g.h.press(control);
      watch(g, 120, start, path);
    }
    if (depth == 0) return;
    for (const auto& control : eng_controls(g)) {
      auto next = path;
      next.push_back(control);
      walk(start, next, depth - 1);
    }
  }
  int texts_seen() const { return static_cast<int>(m_seen.size()); }

 private:
  // The shown controls that would act on a press.
  static std::vector<std::string> eng_controls(GameplayFixture& g) {
    std::vector<std::string> names;
    g.h.scene().visit([&](eng::GameObject& o) {
      if (!o.shown_in_hierarchy()) return;
      const auto* button = o.get<eng::Button>();
      const auto* trigger = o.get<eng::PointerDownTrigger>();
      if ((button && button->enabled() && button->accepts_pointer()) ||
          (trigger && trigger->enabled())) {
        names.push_back(o.name());
      }
    });
    return names;
  }

  void watch(GameplayFixture& g, int frames, const Start& start,
             const std::vector<std::string>& path) {
    for (int f = 0; f < frames; ++f) {
      if (f % 25 == 12) g.h.tap();
      g.h.step();
      if (f % 10 != 0) continue;
      g.h.scene().visit([&](eng::GameObject& o) {
        const auto* text = o.get<eng::Text>();
        if (!text || !o.shown_in_hierarchy() || !m_seen.insert(text->text).second) return;
        for (const char32_t c : decode(text->text)) {
          EXPECT_TRUE(m_cut.count(c))
              << "\"" << text->text << "\" (" << o.name() << ") on " << start.name << " after "
              << path.size() << " presses has U+" << std::hex << static_cast<uint32_t>(c)
              << ", which the cut lacks";
        }
      });
    }
  }

  std::set<char32_t> m_cut;
  std::set<std::string> m_seen;
};

TEST(FontCut, EveryTextTheScreensShowIsInTheCut) {
  std::ifstream listing(NESTWARD_FONT_CHARACTERS);
  ASSERT_TRUE(listing) << NESTWARD_FONT_CHARACTERS;
  TextWalk walk(decode({std::istreambuf_iterator<char>(listing), {}}));

  namespace keys = nestward::keys;
  const auto playing = [](int level) {
    return [level](eng::SaveStore& s) {
      s.set_int(keys::level, level);
      s.set_int(keys::isRestart, 1);
      s.set_int(keys::isTeacheing, 1);
      s.set_string(keys::gift, keys::gift_got);
    };
  };
  walk.walk({"a first launch", [](eng::SaveStore&) {}, nestward::names::splash_scene}, {}, 2);
  walk.walk({"a rich returning player",
             [](eng::SaveStore& s) {
               s.set_string(keys::gift, keys::gift_got);
               s.set_int(keys::coins, 987654);
               s.set_int(keys::highscore, 4321);
             },
             nestward::names::splash_scene},
            {}, 2);
  for (int level = 0; level < 8; ++level) {
    walk.walk({"level " + std::to_string(level), playing(level), nestward::names::gameplay_scene},
              {}, 1);
  }
  EXPECT_GT(walk.texts_seen(), 30);
}

}  // namespace
