#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/drawing.hpp"

namespace nestward {

// Pictures made once and shared by every load of a scene: procedural art costs more to draw up
// than the rest of a reload together.
class ArtCache {
 public:
  eng::DrawingRef get(const std::string& key, const std::function<eng::DrawingRef()>& make) {
    auto found = m_drawings.find(key);
    if (found != m_drawings.end()) return found->second;
    return m_drawings.emplace(key, make()).first->second;
  }
  size_t size() const { return m_drawings.size(); }

 private:
  std::map<std::string, eng::DrawingRef, std::less<>> m_drawings;
};

}  // namespace nestward
