#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/base/drawing.hpp"
#include "engine/render/tessellate.hpp"

namespace eng {

// Drawings are immutable once shared, so their triangles and bounds are worked out once and kept
// while the drawing lives. Curves are cut finer the larger a drawing shows on screen; a mesh is
// kept for each power-of-two of on-screen size it is drawn at.
class DrawingCache {
 public:
  // Triangles in the drawing's own units. `pixels_per_unit` picks how finely curves are cut;
  // `y_up` says which way the drawing's y runs (for gradients and on-screen rotation).
  const Mesh& mesh(const DrawingRef& drawing, float pixels_per_unit, bool y_up);
  // Distance from the drawing's origin that encloses every shape, in the drawing's units.
  float radius(const DrawingRef& drawing);
  size_t size() const { return m_meshes.size() + m_radii.size(); }

  // Tessellates a drawing from scratch (what the cache keeps).
  static void build(const Drawing& drawing, float pixels_per_unit, bool y_up, Mesh& out);
  static float measure(const Drawing& drawing);

 private:
  struct Key {
    const Drawing* drawing;
    int detail;
    bool y_up;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.drawing) ^ (static_cast<size_t>(k.detail + 64) << 1) ^
             (k.y_up ? 0x9e3779b9u : 0u);
    }
  };
  struct MeshEntry {
    std::weak_ptr<const Drawing> owner;
    Mesh mesh;
  };
  struct RadiusEntry {
    std::weak_ptr<const Drawing> owner;
    float radius = 0.0f;
  };
  template <class Map>
  static void prune(Map& map, size_t& limit);

  std::unordered_map<Key, MeshEntry, KeyHash> m_meshes;
  std::unordered_map<const Drawing*, RadiusEntry> m_radii;
  size_t m_mesh_limit = 1024;
  size_t m_radius_limit = 1024;
};

}  // namespace eng
