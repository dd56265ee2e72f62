/*
 * Builds the ad panel as one canvas in the scene that outlives loads, holding a banner strip and a
 * full-screen view with title, countdown and close button. Build makes each piece through the
 * small helpers above it, leaves both branches inactive and returns handles to them. The owner
 * then switches the branches on and fills in the texts, and can use Complete to find out whether a
 * piece has since been destroyed.
 */
#include "kits/adservice/AdPanelWidgets.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kits/adservice/AdPanelClose.h"
#include "kits/adservice/AdService.h"

namespace uf {

namespace {

constexpr Color kBackdrop{0.06f, 0.07f, 0.10f, 1.0f};
constexpr Color kBannerColor{0.93f, 0.93f, 0.90f, 1.0f};
constexpr Color kDarkText{0.15f, 0.15f, 0.18f, 1.0f};
constexpr Color kLightText{0.92f, 0.93f, 0.95f, 1.0f};
constexpr Color kCloseColor{0.80f, 0.81f, 0.84f, 1.0f};

// The defaults give a centred square of 100 units; Stretched starts from them and then replaces
// anchors and size.
struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

GameObject* Widget(Engine& engine, const std::string& name, GameObject* parent, const Place& place) {
    // Asking for a RectTransform here is what makes the static casts below valid.
    GameObject* go = engine.CreateObject(name, engine.DontDestroyScene(), &RectTransform::StaticType());
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    // Anchor and pivot share one point, so a position is the offset between matching points of
    // widget and parent. The close button, at anchor (1, 1) and position (-56, -36), has its top
    // right corner 56 left of and 36 below its parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = place.anchor;
    rt->anchoredPosition = place.position;
    rt->sizeDelta = place.size;
    return go;
}

// Fills its parent.
GameObject* Stretched(Engine& engine, const std::string& name, GameObject* parent) {
    GameObject* go = Widget(engine, name, parent, {});
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->anchorMin = glm::vec2(0.0f);
    rt->anchorMax = glm::vec2(1.0f);
    // With the anchors at opposite corners, sizeDelta is the difference from the parent's size, so
    // zero fills it exactly.
    rt->sizeDelta = glm::vec2(0.0f);
    return go;
}

void AddImage(GameObject* go, Color color) { go->AddComponent<Image>()->color = color; }

// Labels never take pointers: presses go to the widget under them.
Text* AddLabel(GameObject* go, const std::string& text, int fontSize, Color color) {
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

// The first match wins, in the order low, middle, high. The fallback serves flags that say nothing
// about this axis.
float AxisAnchor(int flags, int low, int middle, int high, float fallback) {
    if (flags & low) return 0.0f;
    if (flags & middle) return 0.5f;
    if (flags & high) return 1.0f;
    return fallback;
}

}  // namespace

bool AdPanelWidgets::Complete() const { return root && banner && fullScreen && closeButton && title && countdown; }

glm::vec2 AdPanelWidgets::BannerAnchor(int flags) {
    // Flags of 0 give (0.5, 0), the bottom centre.
    return {
        AxisAnchor(flags, AdService::kBannerLeft, AdService::kBannerHorizontalCenter, AdService::kBannerRight, 0.5f),
        AxisAnchor(flags, AdService::kBannerBottom, AdService::kBannerVerticalCenter, AdService::kBannerTop, 0.0f)};
}

AdPanelWidgets AdPanelWidgets::Build(Engine& engine) {
    AdPanelWidgets w;
    GameObject* root = Widget(engine, "AdPanel", nullptr, {});
    root->AddComponent<Canvas>()->sortOrder = kSortOrder;
    engine.DontDestroyOnLoad(root);  // made there already; said for whoever moves it
    w.root = root;

    GameObject* banner = Widget(engine, "Banner", root, {BannerAnchor(AdService::kBannerBottom), {}, kBannerSize});
    AddImage(banner, kBannerColor);  // a raycast target, as a real banner takes the touches on it
    AddLabel(Stretched(engine, "Label", banner), "Ad", 24, kDarkText);
    // Hidden until the owner finds a banner showing.
    banner->SetActive(false);
    w.banner = banner;

    GameObject* full = Stretched(engine, "FullScreen", root);
    AddImage(full, kBackdrop);  // takes every touch, so none reaches the game below
    // Both texts start empty and are set when an ad shows. Around the centre the title spans 10 to
    // 90 and the countdown -65 to -15, so they do not overlap.
    w.title =
        AddLabel(Widget(engine, "Title", full, {{0.5f, 0.5f}, {0.0f, 50.0f}, {1000.0f, 80.0f}}), "", 54, kLightText);
    w.countdown = AddLabel(Widget(engine, "Countdown", full, {{0.5f, 0.5f}, {0.0f, -40.0f}, {600.0f, 50.0f}}), "", 36,
                           kLightText);
    // clear of rounded corners and notches, like every control of the game
    GameObject* close = Widget(engine, "Close", full, {{1.0f, 1.0f}, {-56.0f, -36.0f}, {96.0f, 96.0f}});
    AddImage(close, kCloseColor);
    close->AddComponent<Button>();  // its tint shows the press
    close->AddComponent<AdPanelClose>();
    AddLabel(Stretched(engine, "Label", close), "\xC3\x97", 54, kDarkText);  // ×
    full->SetActive(false);
    w.fullScreen = full;
    w.closeButton = close;
    return w;
}

}  // namespace uf
