#pragma once
// The order the UI draws and hit-tests in, shared by the UI pass and the event system: roots in
// creation order, each subtree depth first (parent before children, siblings in order), inactive
// subtrees left out. An object's depth is its parent's plus the highest `depth` of the widgets on
// it, so raising a dialog's root raises the whole dialog; a higher depth sorts later (on top).
#include <vector>

namespace engine {

class GameObject;
class UiCollider;
class Widget;
class TextMesh;
class World;

struct UiTree {
    struct WidgetItem {
        Widget* widget;
        int depth;
        int order;
    };
    struct ColliderItem {
        UiCollider* collider;
        int depth;
        int order;
    };
    std::vector<WidgetItem> widgets;      // draw order
    std::vector<ColliderItem> colliders;  // bottom to top
    std::vector<TextMesh*> textMeshes;

    void collect(World& world);
};

}  // namespace engine
