#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/options.hpp"

namespace nestward::app {

// The file a path would write: the one it names, once every link is followed (the magic links
// under /proc too), or, for a file not made yet, the folder it would be made in and its name.
struct FileIdentity {
  dev_t dev = 0;
  ino_t ino = 0;
  std::string new_name;  // empty when the file exists
  bool regular = false;  // an existing regular file
  bool made() const { return new_name.empty(); }
};

// Empty when not even the folder can be found (the write will fail and say why).
std::optional<FileIdentity> file_identity(const std::filesystem::path& path);
FileIdentity identity_of_open_file(int fd);
bool same_file(const FileIdentity& a, const FileIdentity& b);

// An output that would write over the save, the input script or another output.
class OutputClash : public std::runtime_error {
  using runtime_error::runtime_error;
};

// The files no output may write: the save's own (the file, its log, shared memory, journal and
// lock), the kept runs beside it, the input script, and each other output.
class OutputGuard {
 public:
  OutputGuard(const Options& options, const std::filesystem::path& save_dir);

  // Throws OutputClash naming the first output that reaches one of them.
  void check_all() const;
  // Throws OutputClash when `target`, the file the output `file` is about to write (opened, or
  // the one a new copy would replace), is one of the protected files.
  void check_written(const std::filesystem::path& file, const FileIdentity& target) const;

 private:
  struct Protected {
    std::filesystem::path file;
    std::string what;
    bool any_kind;  // the save's files, whatever they are; the script only as a regular file
  };
  struct Output {
    const char* option;
    std::filesystem::path file;
  };
  const Output* output_named(const std::filesystem::path& file) const;

  std::vector<Protected> m_protected;
  std::vector<Output> m_outputs;
};

}  // namespace nestward::app
