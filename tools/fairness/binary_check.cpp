/*
 * Plays a list of taps through the game binary and turns its report into a run end. Each call
 * empties the work folder, writes a save and a tap script into it, starts the binary, waits for it
 * and reads the JSON report. A failed start, a non-zero exit or a report that does not parse gives
 * an empty result.
 */
#include "tools/fairness/binary_check.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/input/input_script.hpp"
#include "engine/store/save_store.hpp"
#include "game/state/keys.hpp"

extern char** environ;

namespace nestward::fairness {

namespace fs = std::filesystem;

namespace {

// Runs the binary with these arguments, no shell between, its output kept out of the tool's.
int run(const fs::path& binary, const std::vector<std::string>& args, const fs::path& log) {
  std::vector<std::string> all = {binary.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `all`, so `all` must be complete before this loop and outlive
  // the spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Descriptor 1 is opened first, so that 2 becomes a copy of it and both streams share one file
  // offset.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<level_tools::RunEnd> run_in_binary(const fs::path& binary, const fs::path& work_dir,
                                                 int level, const std::vector<int64_t>& taps,
                                                 int64_t frames) {
  // Everything in the folder goes, so a report left by an earlier run cannot be read as this
  // one's.
  fs::remove_all(work_dir);
  fs::create_directories(work_dir);
  {
    std::ostringstream warnings;
    auto store = eng::SaveStore::open(work_dir, warnings);
    store->set_int(keys::level, level);
    store->set_int(keys::isRestart, 1);
    store->set_int(keys::isTeacheing, 1);
    store->set_string(keys::gift, keys::gift_got);
    store->commit();
  }
  std::vector<eng::ScriptEvent> events;
  for (int64_t frame : taps) events.push_back({frame, eng::ScriptAction::Tap, {}});
  const fs::path script = work_dir / "run.script";
  // The temporary stream closes at the end of this statement, so the script is written out before
  // the binary starts.
  std::ofstream(script) << eng::format_input_script(events);
  const fs::path report = work_dir / "report.json";
  const int code =
      run(binary,
          {"--headless", "--scene", "GamePlay", "--frames", std::to_string(frames), "--save-dir",
           work_dir.string(), "--script", script.string(), "--report", report.string()},
          work_dir / "output.txt");
  if (code != 0 || !fs::exists(report)) return std::nullopt;
  std::ifstream in(report);
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  const auto& flags = json["flags"];
  // The order decides: a finish outranks the rest, and a hidden player counts as Died even when
  // isDead is set too.
  if (flags.value("s_birdMovement.isFinish_Started", false)) return level_tools::RunEnd::Won;
  if (!json["player"].value("shown", true)) return level_tools::RunEnd::Died;
  if (flags.value("s_birdMovement.isDead", false)) return level_tools::RunEnd::Halted;
  return level_tools::RunEnd::Unfinished;
}

}  // namespace nestward::fairness
