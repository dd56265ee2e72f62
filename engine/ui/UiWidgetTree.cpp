/*
 * Turns registered canvases into flat arrays and walks them to produce draw items. Both public
 * queries first refresh the arrays if the structure version differs, then sort the active roots;
 * Build then walks each root's range. A parent always precedes its children, so one forward pass
 * can derive every frame and group state from results already computed. The sorted list points
 * into the roots array, so it must be rebuilt after each refresh before use.
 */
#include "engine/ui/UiWidgetTree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

namespace uf {

namespace {

UiGraphicKind KindOf(const Graphic* g) {
    if (UiCast<Image>(g)) return UiGraphicKind::Image;
    if (UiCast<Text>(g)) return UiGraphicKind::Text;
    return UiGraphicKind::Other;
}

}  // namespace

void UiWidgetTree::Refresh(const std::vector<Ref<Canvas>>& registered) {
    // On a match the registered list isn't even looked at, so a change to it takes effect only
    // after Invalidate or a structure change.
    if (version_ == HierarchyVersion::Structure()) return;
    nodes_.clear();
    canvases_.clear();
    groups_.clear();
    graphics_.clear();
    roots_.clear();
    for (const Ref<Canvas>& c : registered) {
        Canvas* canvas = c.get();
        // Other canvases start no range of their own; Gather records them when it reaches them
        // below a root.
        if (!canvas || !canvas->IsRootCanvas()) continue;
        const int begin = static_cast<int>(nodes_.size());
        Gather(*canvas->gameObject(), -1);
        roots_.push_back({canvas, UiDrawList::HierarchyKey(canvas->gameObject()), begin, static_cast<int>(nodes_.size())});
    }
    frames_.resize(nodes_.size());
    states_.resize(nodes_.size());
    version_ = HierarchyVersion::Structure();
}

// Nodes are numbered parent first. For A with children B and D, where B holds C, the order is A 0,
// B 1, C 2, D 3; B ends at 3, A and D at 4.
void UiWidgetTree::Gather(GameObject& go, int parent) {
    const int index = static_cast<int>(nodes_.size());
    Node node;
    node.go = &go;
    node.rect = UiCast<RectTransform>(go.transform());
    node.parent = parent;
    node.canvases = static_cast<std::uint32_t>(canvases_.size());
    node.groups = static_cast<std::uint32_t>(groups_.size());
    node.graphics = static_cast<std::uint32_t>(graphics_.size());
    for (const auto& c : go.Components()) {
        if (auto* canvas = UiCast<Canvas>(c.get())) canvases_.push_back(canvas);
        else if (const auto* group = UiCast<CanvasGroup>(c.get())) groups_.push_back(group);
        else if (auto* g = UiCast<Graphic>(c.get())) graphics_.push_back({g, KindOf(g)});
    }
    // The counts are taken before descending, while this object's parts are still the last in each
    // list; children append theirs afterwards.
    node.canvasCount = static_cast<std::uint32_t>(canvases_.size()) - node.canvases;
    node.groupCount = static_cast<std::uint32_t>(groups_.size()) - node.groups;
    node.graphicCount = static_cast<std::uint32_t>(graphics_.size()) - node.graphics;
    nodes_.push_back(node);
    for (const Transform* child : go.transform()->Children()) Gather(*child->gameObject(), index);
    // Looked up by index because the recursion may have reallocated nodes_, and the local node was
    // only copied in.
    nodes_[static_cast<std::size_t>(index)].end = static_cast<int>(nodes_.size());
}

void UiWidgetTree::SortRoots() {
    order_.clear();
    for (const Root& root : roots_)
        if (root.canvas->isActiveAndEnabled()) order_.push_back(&root);
    // Keys compare element by element, so with equal sortOrder {0, 2} draws before {1}. A lower
    // sortOrder goes first whatever the keys.
    std::stable_sort(order_.begin(), order_.end(), [](const Root* a, const Root* b) {
        if (a->canvas->sortOrder != b->canvas->sortOrder) return a->canvas->sortOrder < b->canvas->sortOrder;
        return a->key < b->key;
    });
}

std::vector<Canvas*> UiWidgetTree::OrderedRoots(const std::vector<Ref<Canvas>>& registered) {
    Refresh(registered);
    SortRoots();
    std::vector<Canvas*> out;
    out.reserve(order_.size());
    for (const Root* root : order_) out.push_back(root->canvas);
    return out;
}

// A switched-off canvas on an object shows nothing of it or below it.
bool UiWidgetTree::Hidden(const Node& node) const {
    for (std::uint32_t i = 0; i < node.canvasCount; ++i)
        if (!canvases_[node.canvases + i]->enabled()) return true;
    return false;
}

void UiWidgetTree::Walk(const Root& root, bool raycastOnly, std::vector<UiDrawItem>& out) {
    for (int i = root.begin; i < root.end;) {
        const Node& node = nodes_[static_cast<std::size_t>(i)];
        if (!node.go->activeInHierarchy() || Hidden(node)) {
            // Jumping to end skips the whole subtree: a hidden node 1 with end 3 continues at 3.
            i = node.end;  // nothing below shows either
            continue;
        }
        const bool top = node.parent < 0;
        const auto parent = static_cast<std::size_t>(node.parent);
        UiFrame& frame = frames_[static_cast<std::size_t>(i)];
        // The parent's frame is from this walk: it has a lower index, and had it been skipped,
        // this node would have been jumped over too.
        frame = top ? root.canvas->RootFrame() : UiLayout::ChildFrame(frames_[parent], node.rect);
        UiGroupState& groups = states_[static_cast<std::size_t>(i)];
        groups = CanvasGroup::Combine(top ? UiGroupState{} : states_[parent], groups_.data() + node.groups,
                                      node.groupCount);
        for (std::uint32_t k = 0; k < node.graphicCount; ++k) {
            const GraphicEntry& entry = graphics_[node.graphics + k];
            Graphic* g = entry.graphic;
            // A disabled graphic drops only itself; the objects below it are still walked.
            if (!g->isActiveAndEnabled()) continue;
            const bool raycastable = g->raycastTarget && groups.blocksRaycasts;
            if (raycastOnly && !raycastable) continue;
            const Color color = raycastOnly ? g->color : g->EffectiveColorUnder(groups);
            out.push_back({g, root.canvas, frame.Screen(), color, frame.scale.y, raycastable, entry.kind});
        }
        ++i;
    }
}

void UiWidgetTree::Build(const std::vector<Ref<Canvas>>& registered, bool raycastOnly, std::vector<UiDrawItem>& out) {
    Refresh(registered);
    SortRoots();
    // Items are appended without clearing, so a caller reusing a buffer must empty it first.
    for (const Root* root : order_) Walk(*root, raycastOnly, out);
}

}  // namespace uf
