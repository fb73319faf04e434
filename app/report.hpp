#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace nestward::app {

// The end-of-run state for tools and tests: frames, scene, flags, saved keys, the player, the
// shown controls and a few counters.
nlohmann::json build_report(eng::Engine& engine);
void write_report(const nlohmann::json& report, const std::filesystem::path& file);

}  // namespace nestward::app
