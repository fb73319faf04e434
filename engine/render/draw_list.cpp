/*
 * Sorts a scene's visible content into separate lists for the passes that draw it. One depth-first
 * walk numbers the shown objects and files their components, then the lists that need an order are
 * sorted by layer or sort order, with the walk number settling ties. The lists hold raw pointers
 * into the scene, so they have to be collected again once its objects change.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/render/screen_tint.hpp"
#include "engine/ui/visual.hpp"

namespace eng {

namespace {

struct Walker {
  DrawList& list;
  std::vector<std::pair<int, size_t>> backdrop_keys;
  size_t index = 0;

  void walk(const GameObject& o, bool in_canvas) {
    // Returning here drops the whole subtree, and hidden objects use up no number.
    if (o.destroyed() || !o.shown_in_hierarchy()) return;
    // Parents are numbered before their children and earlier siblings before later ones.
    // Components of one object share the number, and the stable sorts keep them in component
    // order.
    const size_t here = index++;
    for (const auto& owned : o.components()) {
      const Component* c = owned.get();
      if (const auto* canvas = dynamic_cast<const Canvas*>(c)) {
        // A switched-off canvas still keeps its subtree out of the world; it just draws nothing.
        if (canvas->enabled()) list.canvases.push_back({{canvas->sort_order, here}, &o});
        // Passed down by value, so it reaches this object's later components and its descendants,
        // but not its siblings.
        in_canvas = true;
        continue;
      }
      if (!c->enabled()) continue;
      if (const auto* visual = dynamic_cast<const Visual*>(c)) {
        // Under a canvas a visual draws in its object's turn; the canvas pass walks those.
        if (in_canvas) continue;
        if (const auto place = visual->world_order())
          list.world.push_back({place->layer, place->order, here, visual});
      } else if (const auto* rig = dynamic_cast<const CameraRig*>(c)) {
        // Left in walk order, which is the authoring order that CameraDirector::pick_live expects.
        list.rigs.push_back(rig);
      } else if (const auto* backdrop = dynamic_cast<const Backdrop*>(c)) {
        if (backdrop->drawing) {
          list.backdrops.push_back(backdrop);
          // Grows in step with list.backdrops: the sort in collect pairs the two by position.
          backdrop_keys.emplace_back(backdrop->layer, here);
        }
      } else if (const auto* tint = dynamic_cast<const ScreenTint*>(c)) {
        list.tints.push_back(tint);
      }
    }
    for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i], in_canvas);
  }
};

}  // namespace

void DrawList::collect(const Scene& scene) {
  backdrops.clear();
  world.clear();
  rigs.clear();
  tints.clear();
  canvases.clear();
  Walker walker{*this, {}, 0};
  for (const auto& root : scene.roots()) walker.walk(*root, false);

  std::stable_sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const CanvasRoot& a, const CanvasRoot& b) { return a.place < b.place; });
  // Sorts positions instead of the pointers, because the keys live in a separate vector. Keys
  // (2,0), (0,1), (0,4) give the order 1, 2, 0, so the first backdrop found draws last.
  std::vector<size_t> order(backdrops.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return walker.backdrop_keys[a] < walker.backdrop_keys[b];
  });
  std::vector<const Backdrop*> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(backdrops[i]);
  backdrops = std::move(sorted);
}

}  // namespace eng
