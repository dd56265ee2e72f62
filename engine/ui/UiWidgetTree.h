#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiGroupState.h"

namespace uf {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;

// The running canvases' widget trees, flattened depth first, each object's rect transform,
// canvases, canvas groups and graphics found once. Drawing and pointer routing walk this every
// frame instead of searching every object's components by type. It is gathered again when the
// object tree's shape changes (HierarchyVersion::Structure: objects, parents, order,
// components) or a canvas joins or leaves; everything else (activity, enabled flags, group
// values, layout, colours, sprites, sort orders) is read afresh on every walk.
class UiWidgetTree {
public:
    // Call when a canvas joins or leaves: the next walk gathers the trees again.
    void Invalidate() { version_ = 0; }
    // Root canvases in draw order (switched on, active): sortOrder, then hierarchy order.
    std::vector<Canvas*> OrderedRoots(const std::vector<Ref<Canvas>>& registered);
    // What to draw, back to front; with raycastOnly, only what takes pointers, colours untinted.
    void Build(const std::vector<Ref<Canvas>>& registered, bool raycastOnly, std::vector<UiDrawItem>& out);

private:
    struct Node {
        GameObject* go = nullptr;
        const RectTransform* rect = nullptr;  // null for a plain transform
        int parent = -1;                      // -1 for a root canvas's object
        int end = 0;                          // one past the last node below this one
        std::uint32_t canvases = 0, groups = 0, graphics = 0;  // where its parts start in the lists
        std::uint32_t canvasCount = 0, groupCount = 0, graphicCount = 0;
    };
    struct GraphicEntry {
        Graphic* graphic;
        UiGraphicKind kind;
    };
    struct Root {
        Canvas* canvas;
        std::vector<int> key;  // hierarchy order
        int begin, end;        // its nodes
    };

    void Refresh(const std::vector<Ref<Canvas>>& registered);
    void Gather(GameObject& go, int parent);
    void SortRoots();
    bool Hidden(const Node& node) const;
    void Walk(const Root& root, bool raycastOnly, std::vector<UiDrawItem>& out);

    std::uint64_t version_ = 0;  // the hierarchy's structure version gathered at (0: not yet)
    std::vector<Node> nodes_;
    std::vector<Canvas*> canvases_;
    std::vector<const CanvasGroup*> groups_;
    std::vector<GraphicEntry> graphics_;
    std::vector<Root> roots_;
    std::vector<const Root*> order_;  // this walk's roots in draw order
    std::vector<UiFrame> frames_;     // per node, this walk's
    std::vector<UiGroupState> states_;
};

}  // namespace uf
