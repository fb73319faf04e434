#include "app/output_guard.hpp"

#include <sys/stat.h>

#include <system_error>

#include "app/paths.hpp"

namespace nestward::app {

namespace fs = std::filesystem;

namespace {

FileIdentity existing(const struct stat& st) {
  FileIdentity id;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.regular = S_ISREG(st.st_mode);
  return id;
}

}  // namespace

std::optional<FileIdentity> file_identity(const fs::path& path) {
  struct stat st = {};
  // stat() follows every link, the magic ones under /proc (/dev/fd/4, /proc/self/cwd) as well.
  if (::stat(path.c_str(), &st) == 0) return existing(st);
  // Nothing there yet, or a link to nothing: a write would make the file the links lead to.
  auto resolved = resolve_links(path);
  if (!resolved) return std::nullopt;
  // Links under /proc are left by resolve_links; the folder they lead to is known by its real
  // path, and a link to nothing inside that folder leads on from there.
  for (int round = 0; round < 8 && in_proc(*resolved); ++round) {
    std::error_code ec;
    const fs::path folder = fs::canonical(resolved->parent_path(), ec);
    if (ec) break;
    auto onward = resolve_links(folder / resolved->filename());
    if (!onward) return std::nullopt;
    resolved = std::move(onward);
  }
  if (::stat(resolved->c_str(), &st) == 0) return existing(st);
  const fs::path name = resolved->filename();
  if (name.empty() || ::stat(resolved->parent_path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return std::nullopt;
  FileIdentity id;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.new_name = name.string();
  return id;
}

FileIdentity identity_of_open_file(int fd) {
  struct stat st = {};
  if (::fstat(fd, &st) != 0) return {};
  return existing(st);
}

bool same_file(const FileIdentity& a, const FileIdentity& b) {
  return a.dev == b.dev && a.ino == b.ino && a.new_name == b.new_name;
}

OutputGuard::OutputGuard(const Options& options, const fs::path& save_dir) {
  const std::string save = (save_dir / "save.db").string();
  m_protected = {{save, "the save", true},
                 {save + "-wal", "the save's write-ahead log", true},
                 {save + "-shm", "the save's shared-memory file", true},
                 {save + "-journal", "the save's journal", true},
                 {save + ".lock", "the save's lock file", true}};
  const std::string runs = (save_dir / "runs.db").string();
  m_protected.push_back({runs, "the runs kept beside save.db", true});
  m_protected.push_back({runs + "-journal", "the journal of the runs kept beside save.db", true});
  if (options.script) {
    m_protected.push_back({*options.script == "-" ? fs::path("/dev/stdin") : *options.script,
                           "the input script", false});
  }
  const struct {
    const char* option;
    const std::optional<fs::path>& file;
  } outputs[] = {{"--record", options.record},
                 {"--report", options.report},
                 {"--screenshot", options.screenshot}};
  for (const auto& output : outputs) {
    if (output.file) m_outputs.push_back({output.option, *output.file});
  }
}

const OutputGuard::Output* OutputGuard::output_named(const fs::path& file) const {
  for (const auto& output : m_outputs) {
    if (output.file == file) return &output;
  }
  return nullptr;
}

void OutputGuard::check_all() const {
  std::vector<std::optional<FileIdentity>> targets;
  for (const auto& output : m_outputs) {
    const auto target = file_identity(output.file);
    targets.push_back(target);
    if (target) check_written(output.file, *target);
  }
  // Two outputs may share a device or a pipe (both to /dev/null), never a file: the second
  // would replace the first.
  for (size_t i = 0; i < m_outputs.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (!targets[i] || !targets[j] || !same_file(*targets[i], *targets[j])) continue;
      if (targets[i]->made() && !targets[i]->regular) continue;
      throw OutputClash(std::string(m_outputs[j].option) + " " + m_outputs[j].file.string() +
                        " and " + m_outputs[i].option + " " + m_outputs[i].file.string() +
                        " name the same file; choose a file for each");
    }
  }
}

void OutputGuard::check_written(const fs::path& file, const FileIdentity& target) const {
  const Output* output = output_named(file);
  const char* option = output ? output->option : "an output";
  for (const auto& kept : m_protected) {
    const auto identity = file_identity(kept.file);
    if (!identity || !same_file(*identity, target)) continue;
    if (!kept.any_kind && !identity->regular) continue;
    throw OutputClash(std::string(option) + " " + file.string() + " is " + kept.what + " (" +
                      kept.file.string() + "); refusing to write over it, choose another file");
  }
}

}  // namespace nestward::app
