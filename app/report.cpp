#include "app/report.hpp"

#include <fstream>
#include <stdexcept>

#include "engine/runtime/engine.hpp"
#include "engine/device/device.hpp"
#include "engine/store/save_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/hit_test.hpp"
#include "game/state/flag_table.hpp"
#include "game/state/keys.hpp"

namespace nestward::app {

using nlohmann::json;

namespace {

json pref_json(const eng::PrefValue& v) {
  return std::visit([](const auto& value) { return json(value); }, v.value);
}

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

// The shown controls that would act on a press, split into those a finger reaches and those
// that something drawn over them covers.
struct ControlReach {
  json reachable = json::array();
  json covered = json::array();
};

ControlReach controls_json(eng::Scene* scene) {
  ControlReach reach;
  if (!scene) return reach;
  scene->visit([&](eng::GameObject& o) {
    if (!o.shown_in_hierarchy()) return;
    const auto* button = o.get<eng::Button>();
    const auto* trigger = o.get<eng::PointerDownTrigger>();
    if ((button && button->enabled() && button->accepts_pointer()) ||
        (trigger && trigger->enabled())) {
      (eng::touched_by_finger_on(*scene, o) == &o ? reach.reachable : reach.covered)
          .push_back(o.name());
    }
  });
  return reach;
}

}  // namespace

json build_report(eng::Engine& engine) {
  json flags_json = json::object();
  for (const auto& flag : flags::all_flags()) {
    flags_json[std::string(flag.name)] =
        std::visit([](auto value) { return json(value); }, flag.value);
  }
  json prefs = json::object();
  for (const auto& [key, value] : engine.store().entries()) prefs[key] = pref_json(value);

  eng::Scene* scene = engine.active_scene();
  auto controls = controls_json(scene);
  return json{
      {"frames", engine.frame()},
      {"scene", scene ? scene->name() : ""},
      {"flags", flags_json},
      {"prefs", prefs},
      {"player", player_json(scene)},
      {"controls", std::move(controls.reachable)},
      {"covered_controls", std::move(controls.covered)},
      {"counts",
       {{"eggs_laid", engine.spawn_total("egg")},
        {"vibrations", engine.device().vibrations()},
        {"sounds", engine.audio().plays()},
        {"links_opened", engine.device().links_opened()},
        {"objects", scene ? scene->object_count() : 0}}},
  };
}

void write_report(const json& report, const std::filesystem::path& file) {
  std::ofstream out(file);
  if (!out) throw std::runtime_error("cannot write the report to " + file.string());
  out << report.dump(2) << '\n';
  if (!out) throw std::runtime_error("cannot write the report to " + file.string());
}

}  // namespace nestward::app
