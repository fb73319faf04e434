#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {
class Engine;
}

namespace nestward::app {

// The end-of-run state for tools and tests: frames, scene, flags, saved keys, the player, the
// shown controls and a few counters. Saved text that is not UTF-8 and non-finite floats are
// made printable, each with a warning naming the key on the engine's warning stream.
nlohmann::json build_report(eng::Engine& engine);
std::string report_text(const nlohmann::json& report);

}  // namespace nestward::app
