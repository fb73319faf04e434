#include "game/sounds/sounds.hpp"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/audio/synth.hpp"

namespace nestward {

namespace {

using eng::synth::Envelope;
using eng::synth::Samples;
using eng::synth::Wave;
namespace synth = eng::synth;

float note(float midi) {
  return synth::note_hz(midi);
}

// A struck note that rings down; the short fade-in and fade-out keep its edges click-free.
Samples pluck(Wave wave, float hz, float seconds, float half_life) {
  Samples s = synth::tone(wave, hz, seconds);
  synth::apply_envelope(s, Envelope{0.003f, 0.0f, 1.0f, std::min(0.03f, seconds / 4)});
  synth::apply_decay(s, half_life);
  return s;
}

// Inharmonic partials over a sine make it sound struck and metallic rather than like a beep. Each
// partial stops once it has faded by 60 dB, ten half-lives, which saves most of the work.
Samples bell(float hz, float seconds, float half_life) {
  const auto partial = [&](float ratio, float life) {
    return pluck(Wave::sine, hz * ratio, std::min(seconds, 10.0f * life), life);
  };
  Samples s = partial(1.0f, half_life);
  synth::mix(s, partial(2.76f, half_life * 0.5f), 0.0f, 0.35f);
  synth::mix(s, partial(5.40f, half_life * 0.25f), 0.0f, 0.12f);
  s.resize(synth::sample_count(seconds), 0.0f);
  return s;
}

// A soft woody voice for tunes: a triangle with a quiet octave above for shine.
Samples voice(float hz, float seconds, const Envelope& envelope) {
  Samples s = synth::tone(Wave::triangle, hz, seconds);
  synth::mix(s, synth::tone(Wave::sine, hz * 2.0f, seconds), 0.0f, 0.2f);
  synth::apply_envelope(s, envelope);
  return s;
}

Samples filtered_noise(float seconds, std::uint32_t seed, float high_pass_hz, float low_pass_hz) {
  Samples s = synth::noise(seconds, seed);
  synth::high_pass(s, high_pass_hz);
  synth::low_pass(s, low_pass_hz);
  return s;
}

// The last touch of every clip: a fade so no clip ends on a step, then a common loudness.
eng::ClipRef finish(const char* name, Samples s, float peak) {
  synth::apply_envelope(s, Envelope{0.0f, 0.0f, 1.0f, 0.01f});
  synth::normalise(s, peak);
  return synth::make_clip(name, std::move(s));
}

eng::ClipRef make_egg() {
  // A bubble-like "plop": a sine rising fast, with a quieter octave below for weight.
  const float length = 0.15f;
  const Envelope shape{0.004f, 0.04f, 0.5f, 0.08f};
  Samples s = synth::sweep(Wave::sine, 240.0f, 700.0f, length);
  synth::apply_envelope(s, shape);
  Samples low = synth::sweep(Wave::sine, 120.0f, 350.0f, length);
  synth::apply_envelope(low, shape);
  synth::mix(s, low, 0.0f, 0.4f);
  return finish("egg", std::move(s), 0.8f);
}

eng::ClipRef make_letter() {
  // Two bright bell notes a fifth apart, the second landing while the first still rings.
  Samples s = bell(note(88), 0.45f, 0.12f);
  synth::mix(s, bell(note(95), 0.5f, 0.15f), 0.09f);
  return finish("letter", std::move(s), 0.8f);
}

eng::ClipRef make_death() {
  // A falling buzz over a low thud and a dull crunch at the moment of impact.
  Samples buzz = synth::sweep(Wave::square, 420.0f, 70.0f, 0.55f);
  synth::low_pass(buzz, 1800.0f);
  synth::apply_tremolo(buzz, 18.0f, 0.4f);
  synth::apply_envelope(buzz, Envelope{0.005f, 0.1f, 0.7f, 0.25f});
  Samples thud = synth::sweep(Wave::sine, 150.0f, 40.0f, 0.35f);
  synth::apply_envelope(thud, Envelope{0.002f, 0.05f, 0.6f, 0.25f});
  Samples crunch = filtered_noise(0.08f, 0xDEAD, 30.0f, 800.0f);
  synth::apply_decay(crunch, 0.02f);
  Samples s;
  synth::mix(s, buzz, 0.0f, 0.5f);
  synth::mix(s, thud, 0.0f, 0.9f);
  synth::mix(s, crunch, 0.0f, 0.6f);
  return finish("death", std::move(s), 0.85f);
}

eng::ClipRef make_win() {
  // C major climbing to the top C, then the full chord held with a gentle shimmer.
  Samples s;
  const Envelope short_note{0.01f, 0.05f, 0.6f, 0.04f};
  float at = 0.0f;
  for (float midi : {72.0f, 76.0f, 79.0f}) {
    synth::mix(s, voice(note(midi), 0.13f, short_note), at, 0.8f);
    at += 0.1f;
  }
  const float chord_at = 0.32f;
  const float chord_length = 0.88f;
  const Envelope held{0.01f, 0.1f, 0.7f, 0.4f};
  Samples chord = voice(note(84), chord_length, held);
  synth::scale(chord, 2.0f);  // the top note leads
  for (float midi : {79.0f, 76.0f, 72.0f}) synth::mix(chord, voice(note(midi), chord_length, held));
  synth::apply_tremolo(chord, 6.0f, 0.15f);
  synth::mix(s, chord, chord_at, 0.4f);
  return finish("win", std::move(s), 0.85f);
}

eng::ClipRef make_click() {
  // A few milliseconds of bright noise with a faint high ping: felt more than heard.
  Samples s = filtered_noise(0.02f, 0xC11C, 2000.0f, 9000.0f);
  synth::apply_decay(s, 0.0015f);
  Samples ping = synth::tone(Wave::sine, 3200.0f, 0.02f);
  synth::apply_decay(ping, 0.003f);
  synth::mix(s, ping, 0.0f, 0.5f);
  synth::apply_envelope(s, Envelope{0.0005f, 0.0f, 1.0f, 0.0f});
  return finish("click", std::move(s), 0.6f);
}

eng::ClipRef make_shake() {
  // Six quick rattles, alternately louder and softer, like something loose inside a box.
  Samples s;
  for (std::uint32_t i = 0; i < 6; ++i) {
    Samples hit = filtered_noise(0.03f, 0x5A4E + i, 1200.0f, 5000.0f);
    synth::apply_decay(hit, 0.005f);
    synth::apply_envelope(hit, Envelope{0.0008f, 0.0f, 1.0f, 0.005f});
    Samples knock = synth::tone(Wave::triangle, i % 2 == 0 ? 520.0f : 610.0f, 0.03f);
    synth::apply_decay(knock, 0.006f);
    synth::apply_envelope(knock, Envelope{0.001f, 0.0f, 1.0f, 0.005f});
    synth::mix(hit, knock, 0.0f, 0.5f);
    synth::mix(s, hit, 0.034f * static_cast<float>(i), i % 2 == 0 ? 1.0f : 0.7f);
  }
  return finish("shake", std::move(s), 0.75f);
}

eng::ClipRef make_reward() {
  // A quick run of high bells over two octaves; each rings into the next.
  Samples s;
  float at = 0.0f;
  float gain = 1.0f;
  for (float midi : {79.0f, 84.0f, 88.0f, 91.0f, 96.0f, 100.0f}) {
    synth::mix(s, bell(note(midi), 0.35f, 0.08f), at, gain);
    at += 0.055f;
    gain *= 0.88f;
  }
  return finish("reward", std::move(s), 0.8f);
}

eng::ClipRef make_shop_purchase() {
  // "Ka": a metallic tick and a short low coin note. "Ching": a higher note that rings and
  // shimmers.
  Samples s;
  Samples ka = filtered_noise(0.03f, 0xCA5B, 2000.0f, 6000.0f);
  synth::apply_decay(ka, 0.006f);
  synth::mix(s, ka, 0.0f, 0.6f);
  Samples low = synth::tone(Wave::square, note(83), 0.08f);
  synth::low_pass(low, 3000.0f);
  synth::apply_envelope(low, Envelope{0.002f, 0.02f, 0.7f, 0.02f});
  synth::mix(s, low, 0.0f, 0.45f);
  Samples ching = synth::tone(Wave::square, note(88), 0.45f);
  synth::low_pass(ching, 5000.0f);  // twice: a steeper slope keeps the ring bright but not harsh
  synth::low_pass(ching, 5000.0f);
  synth::apply_envelope(ching, Envelope{0.002f, 0.0f, 1.0f, 0.05f});
  synth::apply_decay(ching, 0.12f);
  synth::mix(ching, bell(note(95), 0.45f, 0.1f), 0.0f, 0.5f);
  synth::apply_tremolo(ching, 28.0f, 0.25f);
  synth::mix(s, ching, 0.075f, 0.8f);
  return finish("shop_purchase", std::move(s), 0.8f);
}

eng::ClipRef make_selection() {
  // A short upward blip, an octave in 70 ms.
  Samples s = synth::sweep(Wave::square, 520.0f, 1040.0f, 0.07f);
  synth::low_pass(s, 4000.0f);
  Samples soft = synth::sweep(Wave::triangle, 520.0f, 1040.0f, 0.07f);
  synth::mix(s, soft, 0.0f, 0.8f);
  synth::apply_envelope(s, Envelope{0.003f, 0.02f, 0.7f, 0.03f});
  return finish("selection", std::move(s), 0.7f);
}

eng::ClipRef make_splash() {
  // The logo jingle: a rising tune over C, F, G and back home to a held C chord that fades.
  struct Note {
    float midi, at, length;
  };
  const Note tune[] = {{67, 0.00f, 0.27f}, {72, 0.25f, 0.27f}, {76, 0.50f, 0.27f},
                       {79, 0.75f, 0.27f}, {81, 1.00f, 0.27f}, {84, 1.25f, 0.27f},
                       {83, 1.50f, 0.27f}, {86, 1.75f, 0.27f}, {84, 2.00f, 1.60f}};
  Samples s;
  for (const Note& n : tune) {
    const bool last = n.length > 1.0f;
    const Envelope shape{0.01f, 0.08f, last ? 0.8f : 0.6f, last ? 1.0f : 0.06f};
    synth::mix(s, voice(note(n.midi), n.length, shape), n.at, 0.7f);
  }
  // Soft sine chords underneath, one per bar, the last held as the tune's final note rings out.
  const Note chords[] = {{48, 0.0f, 1.0f}, {53, 1.0f, 0.5f}, {55, 1.5f, 0.5f}, {48, 2.0f, 1.6f}};
  for (const Note& c : chords) {
    const bool last = c.length > 1.0f;
    const float length = c.length + 0.05f;
    Samples pad = synth::tone(Wave::sine, note(c.midi + 12.0f), length);
    synth::mix(pad, synth::tone(Wave::sine, note(c.midi + 16.0f), length));
    synth::mix(pad, synth::tone(Wave::sine, note(c.midi + 19.0f), length));
    synth::mix(pad, synth::tone(Wave::triangle, note(c.midi - 12.0f), length), 0.0f, 2.0f);
    synth::apply_envelope(pad, Envelope{0.08f, 0.2f, 0.7f, last ? 1.2f : 0.15f});
    synth::mix(s, pad, c.at, 0.18f);
  }
  synth::mix(s, bell(note(96), 1.2f, 0.3f), 2.0f, 0.25f);
  synth::low_pass(s, 6000.0f);
  return finish("splash", std::move(s), 0.85f);
}

eng::ClipRef make_refused() {
  // "Uh-uh": two soft low knocks, the second a tone lower, muffled so it reads as "no", not
  // as an alarm.
  Samples s;
  const float pitches[] = {note(55), note(50)};
  for (int i = 0; i < 2; ++i) {
    Samples knock = synth::tone(Wave::triangle, pitches[i], 0.09f);
    synth::mix(knock, synth::tone(Wave::square, pitches[i], 0.09f), 0.0f, 0.25f);
    synth::low_pass(knock, 1200.0f);
    synth::apply_envelope(knock, Envelope{0.003f, 0.02f, 0.6f, 0.04f});
    synth::mix(s, knock, 0.11f * static_cast<float>(i), i == 0 ? 1.0f : 0.85f);
  }
  return finish("refused", std::move(s), 0.6f);
}

eng::ClipRef make_star_pop() {
  // A bright upward pop with a bell on top: one star landing in its slot.
  Samples s = synth::sweep(Wave::sine, 500.0f, 1400.0f, 0.06f);
  synth::apply_envelope(s, Envelope{0.002f, 0.02f, 0.5f, 0.03f});
  synth::mix(s, bell(note(91), 0.3f, 0.07f), 0.03f, 0.6f);
  return finish("star_pop", std::move(s), 0.75f);
}

eng::ClipRef make_coin() {
  // The paid landing: a bright two-note coin, the second a fourth up and ringing a little.
  Samples s;
  Samples first = synth::tone(Wave::square, note(83), 0.07f);
  synth::low_pass(first, 4500.0f);
  synth::apply_envelope(first, Envelope{0.002f, 0.01f, 0.8f, 0.01f});
  synth::mix(s, first, 0.0f, 0.5f);
  Samples second = synth::tone(Wave::square, note(88), 0.32f);
  synth::low_pass(second, 4500.0f);
  synth::apply_envelope(second, Envelope{0.002f, 0.0f, 1.0f, 0.05f});
  synth::apply_decay(second, 0.09f);
  synth::mix(second, bell(note(100), 0.32f, 0.06f), 0.0f, 0.4f);
  synth::mix(s, second, 0.065f, 0.55f);
  return finish("coin", std::move(s), 0.7f);
}

eng::ClipRef make_coin_tick() {
  // One coin of the bonus phase: a short high tick, soft enough to come every 0.3 s.
  Samples s = bell(note(96), 0.09f, 0.025f);
  synth::mix(s, filtered_noise(0.012f, 0x71C4, 3000.0f, 9000.0f), 0.0f, 0.25f);
  return finish("coin_tick", std::move(s), 0.45f);
}

// The clip `make` builds, synthesised only when it is first played.
eng::ClipRef on_first_play(const char* name, eng::ClipRef (*make)()) {
  auto clip = std::make_shared<eng::AudioClip>();
  clip->name = name;
  clip->sample_rate = synth::kSampleRate;
  clip->recipe = [make] { return make()->samples; };
  return clip;
}

}  // namespace

GameSounds make_game_sounds() {
  return GameSounds{on_first_play("egg", make_egg),
                    on_first_play("letter", make_letter),
                    on_first_play("death", make_death),
                    on_first_play("win", make_win),
                    on_first_play("click", make_click),
                    on_first_play("shake", make_shake),
                    on_first_play("reward", make_reward),
                    on_first_play("shop_purchase", make_shop_purchase),
                    on_first_play("selection", make_selection),
                    on_first_play("splash", make_splash),
                    on_first_play("refused", make_refused),
                    on_first_play("star_pop", make_star_pop),
                    on_first_play("coin", make_coin),
                    on_first_play("coin_tick", make_coin_tick)};
}

}  // namespace nestward
