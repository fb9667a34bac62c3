/*
 * Flattens the active objects of a world into a UiTree: a recursive walk appends widgets,
 * colliders and text meshes in hierarchy order, then widgets and colliders are sorted by depth.
 * The lists hold raw pointers, so they are good only while the collected components live.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {

struct Walker {
    UiTree& tree;
    int order = 0;

    void visit(GameObject& object, int parentDepth) {
        if (!object.activeSelf() || object.destroying()) return;
        int own = 0;
        bool hasWidget = false;
        for (const auto& c : object.components()) {
            if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled()) {
                // The first enabled widget sets the value outright, so a lone depth of -5 stays -5
                // instead of being raised to 0.
                own = hasWidget ? std::max(own, w->depth) : w->depth;
                hasWidget = true;
            }
        }
        const int depth = parentDepth + own;
        const int here = order++;
        for (const auto& c : object.components()) {
            Component* comp = c.get();
            if (!comp->enabled()) continue;
            if (auto* w = dynamic_cast<Widget*>(comp))
                tree.widgets.push_back({w, depth, here});
            else if (auto* col = dynamic_cast<UiCollider*>(comp))
                tree.colliders.push_back({col, depth, here});
            else if (auto* tm = dynamic_cast<TextMesh*>(comp))
                tree.textMeshes.push_back(tm);
        }
        for (Transform* child : object.transform().children()) visit(child->gameObject(), depth);
    }
};

template <class T>
void sortByDepth(std::vector<T>& items) {
    // The sort must be stable: items of equal depth keep the walk's order, which puts a child
    // above its parent.
    std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.depth < b.depth; });
}

}  // namespace

void UiTree::collect(World& world) {
    widgets.clear();
    colliders.clear();
    textMeshes.clear();
    Walker walker{*this};
    for (GameObject* root : world.rootObjects()) walker.visit(*root, 0);
    sortByDepth(widgets);
    sortByDepth(colliders);
}

}  // namespace engine
