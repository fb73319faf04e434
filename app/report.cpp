#include "app/report.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "engine/base/warn.hpp"
#include "engine/device/device.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/store/save_store.hpp"
#include "engine/ui/hit_test.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/replays/ghost_bird.hpp"
#include "game/state/flag_table.hpp"
#include "game/state/keys.hpp"

namespace nestward::app {

using nlohmann::json;

namespace {

// A damaged or hand-edited save can hold bytes that are not UTF-8, which JSON cannot carry. The
// game plays such a save, so the report shows it too, with U+FFFD for each bad sequence.
std::optional<std::string> replaced_if_not_utf8(const std::string& text) {
  // A strict dump() is the UTF-8 check: it throws type_error on a bad sequence, so nullopt means
  // the text can be used as it is.
  try {
    (void)json(text).dump();
    return std::nullopt;
  } catch (const json::type_error&) {
  }
  // The replacing dump yields a quoted, escaped JSON string, so it is parsed back to get the plain
  // text.
  return json::parse(json(text).dump(-1, ' ', false, json::error_handler_t::replace))
      .get<std::string>();
}

// JSON has no infinities and no NaN; a save can hold them, so they are written as words.
json float_json(float value, const std::string& key, std::ostream& warnings) {
  if (std::isfinite(value)) return value;
  // NaN is tested first because it compares false with 0 and would otherwise come out as "-inf".
  const char* word = std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
  eng::warn(warnings, "the saved key \"", key, "\" holds ", word,
            ", which JSON cannot hold; the report gives it as the string \"", word, "\"");
  return word;
}

json prefs_json(const eng::SaveStore& store, std::ostream& warnings) {
  json prefs = json::object();
  for (const auto& [raw_key, v] : store.entries()) {
    std::string key = raw_key;
    if (auto fixed = replaced_if_not_utf8(raw_key)) {
      key = std::move(*fixed);
      eng::warn(warnings, "a saved key is not valid UTF-8; the report shows it as \"", key, "\"");
    }
    if (const auto* f = std::get_if<float>(&v.value)) {
      prefs[key] = float_json(*f, key, warnings);
    } else if (const auto* text = std::get_if<std::string>(&v.value)) {
      auto fixed = replaced_if_not_utf8(*text);
      if (fixed) {
        eng::warn(warnings, "the saved key \"", key,
                  "\" holds text that is not valid UTF-8; the report replaces the bad bytes with "
                  "U+FFFD");
      }
      prefs[key] = fixed ? *fixed : *text;
    } else {
      // std::get throws if the value is neither a type tried above nor an int32_t, so a new kind
      // of saved value needs its own branch.
      prefs[key] = std::get<int32_t>(v.value);
    }
  }
  return prefs;
}

// The first object tagged Player in visiting order wins. Null coordinates tell a missing player
// from one standing at 0, 0.
json player_json(eng::Scene* scene) {
  eng::GameObject* player = nullptr;
  if (scene) {
    scene->visit([&](eng::GameObject& o) {
      if (!player && o.tag() == tags::Player) player = &o;
    });
  }
  if (!player) return json{{"x", nullptr}, {"y", nullptr}, {"shown", false}};
  const auto p = player->position();
  return json{{"x", p.x}, {"y", p.y}, {"shown", player->shown_in_hierarchy()}};
}

// The ghost racing the player: only what the ghost itself shows, so that a run with a ghost and
// one without differ in this field alone.
json ghost_json(eng::Scene* scene) {
  using State = replays::GhostBird::State;
  eng::GameObject* object = scene ? scene->find("Ghost") : nullptr;
  const auto* ghost = object ? object->get<replays::GhostBird>() : nullptr;
  if (!ghost) return nullptr;
  const char* state = "none";
  switch (ghost->state()) {
    case State::None:
      break;
    case State::Off:
      state = "off";
      break;
    case State::Replaying:
      state = "replaying";
      break;
    case State::Differed:
      state = "differed";
      break;
    case State::Shown:
      state = "shown";
      break;
  }
  json out{{"state", state}, {"level", ghost->level()}};
  if (const auto& frame = ghost->shown_frame(); frame && ghost->state() == State::Shown) {
    out["x"] = frame->bird.x;
    out["y"] = frame->bird.y;
    out["bird_shown"] = frame->bird_shown;
    out["eggs"] = frame->eggs.size();
  }
  return out;
}

// The shown controls that would act on a press, split into those a finger reaches and those
// that something drawn over them covers; each reachable one with the rectangle a finger can
// press, in layout pixels (1280x720, y down, x and y its top left corner).
struct ControlReach {
  json reachable = json::array();
  json covered = json::array();
  json areas = json::object();
};

json area_json(const eng::GameObject& control) {
  const auto* rect = control.get<eng::UiRect>();
  const auto centre = eng::centre_of(control);
  const float width = rect ? rect->width : 0.0f;
  const float height = rect ? rect->height : 0.0f;
  return json{{"x", centre.x - width / 2},
              {"y", centre.y - height / 2},
              {"width", width},
              {"height", height}};
}

// A control that came into reach by itself a moment ago takes no press yet: it is listed once it
// does, so a script that waits for a control to be listed presses it when a finger could.
ControlReach controls_json(eng::Engine& engine) {
  ControlReach reach;
  eng::Scene* scene = engine.active_scene();
  if (!scene) return reach;
  const auto touched = eng::controls_touched_at_centre(*scene);
  scene->visit([&](eng::GameObject& o) {
    if (!o.shown_in_hierarchy()) return;
    if (eng::takes_presses(o)) {
      if (std::find(touched.begin(), touched.end(), &o) == touched.end()) {
        reach.covered.push_back(o.name());
        return;
      }
      if (engine.frame() < engine.uncover_guard().ready_frame(o)) return;
      reach.reachable.push_back(o.name());
      reach.areas[o.name()] = area_json(o);
    }
  });
  return reach;
}

}  // namespace

json build_report(eng::Engine& engine) {
  std::ostream& warnings = engine.warnings();
  json flags_json = json::object();
  for (const auto& flag : flags::all_flags()) {
    flags_json[std::string(flag.name)] =
        std::visit([](auto value) { return json(value); }, flag.value);
  }
  json prefs = prefs_json(engine.store(), warnings);

  eng::Scene* scene = engine.active_scene();
  auto controls = controls_json(engine);
  return json{
      {"frames", engine.frame()},
      {"scene", scene ? scene->name() : ""},
      {"flags", flags_json},
      {"prefs", prefs},
      {"player", player_json(scene)},
      {"ghost", ghost_json(scene)},
      {"controls", std::move(controls.reachable)},
      {"covered_controls", std::move(controls.covered)},
      {"control_areas", std::move(controls.areas)},
      {"counts",
       {{"eggs_laid", engine.spawn_total("egg")},
        {"vibrations", engine.device().vibrations()},
        {"sounds", engine.audio().plays()},
        {"links_opened", engine.device().links_opened()},
        {"objects", scene ? scene->object_count() : 0}}},
  };
}

// This dump is strict about UTF-8 and throws on a bad sequence, which is why saved text is patched
// before it enters the report.
std::string report_text(const json& report) {
  return report.dump(2) + '\n';
}

}  // namespace nestward::app
