#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiLayout.h"

namespace uf {

namespace {

bool HidesContent(const GameObject& go) {
    for (const auto& c : go.Components())
        if (const auto* canvas = UiCast<Canvas>(c.get()); canvas && !canvas->enabled()) return true;
    return false;
}

struct Walk {
    Canvas* canvas;
    bool raycastOnly;  // skips the colours, which only drawing needs
    std::vector<UiDrawItem>& out;

    void Visit(GameObject& go, const UiFrame& frame, const UiGroupState& inherited) const {
        if (!go.activeInHierarchy() || HidesContent(go)) return;
        const UiGroupState groups = CanvasGroup::Combine(inherited, go);
        for (const auto& c : go.Components()) {
            auto* g = UiCast<Graphic>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            const bool raycastable = g->raycastTarget && groups.blocksRaycasts;
            if (raycastOnly && !raycastable) continue;
            const Color color = raycastOnly ? g->color : g->EffectiveColorWithGroupAlpha(groups.alpha);
            out.push_back({g, canvas, frame.Screen(), color, frame.scale.y, raycastable});
        }
        for (const Transform* child : go.transform()->Children())
            Visit(*child->gameObject(), UiLayout::ChildFrame(frame, *child), groups);
    }
};

}  // namespace

std::vector<int> UiDrawList::HierarchyKey(const GameObject* go) {
    std::vector<int> key;
    for (const Transform* t = go->transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    const Engine& engine = Engine::Current();
    const auto& scenes = engine.LoadedScenes();
    int sceneIndex = static_cast<int>(scenes.size());  // surviving objects come after the loaded scenes
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == go->scene()) sceneIndex = static_cast<int>(i);
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

std::vector<Canvas*> UiDrawList::Order(const std::vector<Canvas*>& canvases) {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> roots;
    for (Canvas* c : canvases)
        if (c && c->isActiveAndEnabled() && c->IsRootCanvas()) roots.push_back({c, HierarchyKey(c->gameObject())});
    std::stable_sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    for (const Entry& e : roots) out.push_back(e.canvas);
    return out;
}

std::vector<UiDrawItem> UiDrawList::Build(const std::vector<Canvas*>& orderedRoots, bool raycastOnly) {
    std::vector<UiDrawItem> out;
    for (Canvas* canvas : orderedRoots)
        Walk{canvas, raycastOnly, out}.Visit(*canvas->gameObject(), canvas->RootFrame(), UiGroupState{});
    return out;
}

const UiDrawItem* UiDrawList::Topmost(const std::vector<UiDrawItem>& items, glm::vec2 screenPoint) {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->raycastable && it->rect.Contains(screenPoint)) return &*it;
    return nullptr;
}

}  // namespace uf
