#pragma once

#include <string_view>

namespace eng {

// Replaces the active scene by a fresh one built by its registered builder. Asked for inside a
// frame, the load happens at that frame's end.
class SceneLoader {
 public:
  virtual void load_scene(std::string_view name) = 0;

 protected:
  ~SceneLoader() = default;
};

}  // namespace eng
