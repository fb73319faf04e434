/*
 * Builds the game's sounds with make_game_sounds and checks the samples for length, loudness,
 * edges and pitch movement. The samples are made on the first call of pcm(), while the samples
 * field stays empty until then, so tests of that delay read the field directly. Most tests walk
 * kSounds, which pairs each clip with its expected name and length.
 */
#include "game/sounds/sounds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace nestward {
namespace {

struct Expected {
  // A pointer to member, so the same row can pick its clip from any GameSounds object, as the
  // comparison of two builds needs.
  eng::ClipRef GameSounds::*clip;
  const char* name;
  float min_seconds, max_seconds;
};

// The loops below check only clips listed here, so a new sound needs a row.
const Expected kSounds[] = {
    {&GameSounds::egg, "egg", 0.1f, 0.25f},
    {&GameSounds::letter, "letter", 0.2f, 0.8f},
    {&GameSounds::death, "death", 0.3f, 1.0f},
    {&GameSounds::win, "win", 1.0f, 1.5f},
    {&GameSounds::click, "click", 0.005f, 0.06f},
    {&GameSounds::shake, "shake", 0.15f, 0.3f},
    {&GameSounds::reward, "reward", 0.3f, 1.0f},
    {&GameSounds::shop_purchase, "shop_purchase", 0.25f, 0.8f},
    {&GameSounds::selection, "selection", 0.03f, 0.15f},
    {&GameSounds::splash, "splash", 3.0f, 4.0f},
    {&GameSounds::refused, "refused", 0.12f, 0.3f},
    {&GameSounds::star_pop, "star_pop", 0.1f, 0.4f},
    {&GameSounds::coin, "coin", 0.2f, 0.5f},
    {&GameSounds::coin_tick, "coin_tick", 0.05f, 0.15f},
};

// Counts the sign changes between neighbours in [begin, end), a rough measure of pitch: a plain
// tone gives two per cycle. Zero counts as positive, so 0.5, -0.2, 0, 0.3 gives 2. The end must
// not exceed the size of s.
int crossings(const std::vector<float>& s, std::size_t begin, std::size_t end) {
  int count = 0;
  for (std::size_t i = begin + 1; i < end; ++i) count += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return count;
}

TEST(GameSounds, EveryClipIsCleanAndOfItsLength) {
  const GameSounds sounds = make_game_sounds();
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.name);
    const eng::ClipRef& clip = sounds.*e.clip;
    ASSERT_NE(clip, nullptr);
    ASSERT_FALSE(clip->pcm().empty());
    EXPECT_EQ(clip->name, e.name);
    EXPECT_EQ(clip->sample_rate, 44100);
    EXPECT_GE(clip->duration_seconds(), e.min_seconds);
    EXPECT_LE(clip->duration_seconds(), e.max_seconds);
    float peak = 0.0f;
    for (float x : clip->pcm()) {
      // Checked before the peak, because std::max(peak, NaN) keeps the old peak and would hide the
      // bad sample.
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::abs(x));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f) << "too quiet to hear next to the others";
    // Starting or stopping on a large sample is heard as a click.
    EXPECT_LT(std::abs(clip->pcm().front()), 0.1f);
    // Stricter than the start, as the sound must have faded out by its end.
    EXPECT_LT(std::abs(clip->pcm().back()), 0.01f);
  }
}

TEST(GameSounds, ClipsAreDistinctAndTheSameOnEveryBuild) {
  const GameSounds first = make_game_sounds();
  const GameSounds second = make_game_sounds();
  // Equal entries merge in a set, so a size below the number of rows means that two clips are the
  // same.
  std::set<std::vector<float>> contents;
  std::set<std::string> names;
  for (const Expected& e : kSounds) {
    const eng::ClipRef& clip = first.*e.clip;
    ASSERT_NE(clip, nullptr) << e.name;
    contents.insert(clip->pcm());
    names.insert(clip->name);
    // This compares pointers and the next line compares samples. The latter must match exactly, so
    // synthesis may not depend on a clock or an unseeded random source.
    EXPECT_NE(clip, second.*e.clip) << e.name << ": built afresh, not shared";
    EXPECT_EQ(clip->pcm(), (second.*e.clip)->pcm()) << e.name;
  }
  EXPECT_EQ(contents.size(), std::size(kSounds));
  EXPECT_EQ(names.size(), std::size(kSounds));
}

TEST(GameSounds, AClipIsSynthesisedOnlyWhenFirstNeeded) {
  const GameSounds sounds = make_game_sounds();
  // Calling pcm() here would itself fill the clip.
  for (const Expected& e : kSounds) EXPECT_TRUE((sounds.*e.clip)->samples.empty()) << e.name;
  EXPECT_FALSE(sounds.egg->pcm().empty());
  EXPECT_FALSE(sounds.egg->samples.empty());
  EXPECT_TRUE(sounds.splash->samples.empty()) << "the others still wait";
}

TEST(GameSounds, DeathFallsAndSelectionRises) {
  const GameSounds sounds = make_game_sounds();
  const auto& death = sounds.death->pcm();
  const auto& selection = sounds.selection->pcm();
  // Compares the first third with the last. The parts are almost equal in length, so plain counts
  // can stand for pitch; a remainder of up to two samples goes to the last part.
  const std::size_t d = death.size() / 3;
  EXPECT_GT(crossings(death, 0, d), crossings(death, 2 * d, death.size()));
  const std::size_t s = selection.size() / 2;
  EXPECT_LT(crossings(selection, 0, s), crossings(selection, s, selection.size()));
}

}  // namespace
}  // namespace nestward
