/*
 * Turns the --replay argument into text for the caller to search for a code: an argument that is
 * not a regular file comes back as it stands.
 */
#include "app/replay_source.hpp"

#include <filesystem>
#include <fstream>

#include "app/session.hpp"
#include "game/replays/run_code.hpp"

namespace nestward::app {

std::string read_replay_source(const std::string& argument) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(argument, ec)) return argument;
  // Room for a link's address and line ends around the code.
  constexpr size_t kMaxFile = replays::kMaxCodeLength + 1024;
  std::ifstream in(argument, std::ios::binary);
  // One byte more than the limit is asked for: exactly kMaxFile bytes still pass, and a longer
  // file shows itself without being read whole.
  std::string text(kMaxFile + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) throw RunFailure("cannot read the replay file " + argument, kExitFailure);
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxFile) {
    throw RunFailure("cannot replay: " + argument + " is too long to hold a run's code",
                     kExitFailure);
  }
  return text;
}

}  // namespace nestward::app
