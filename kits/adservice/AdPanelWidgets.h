#pragma once
#include <glm/vec2.hpp>

#include "engine/base/Ref.h"

namespace uf {

class Engine;
class GameObject;
class Text;

// The objects of the ad panel, built from ordinary widgets so that every renderer draws them:
//   /AdPanel (Canvas, sortOrder kSortOrder)
//     Banner (Image, the strip)            Label (Text "Ad")
//     FullScreen (Image, opaque backdrop)  Title, Countdown (Text); Close (Image, Button,
//                                          AdPanelClose) with its Label
// The root is kept across scene loads. The full-screen branch is drawn over the banner.
struct AdPanelWidgets {
    static constexpr int kSortOrder = 30000;  // over every canvas of the game
    static constexpr glm::vec2 kBannerSize{320.0f, 50.0f};

    Ref<GameObject> root;
    Ref<GameObject> banner;
    Ref<GameObject> fullScreen;
    Ref<GameObject> closeButton;
    Ref<Text> title;
    Ref<Text> countdown;

    // All built and none destroyed.
    bool Complete() const;
    // Builds every object, both branches inactive, in the engine's don't-destroy scene.
    static AdPanelWidgets Build(Engine& engine);
    // Where the banner sits for the network's position flags: the anchor and pivot as fractions
    // of the screen. Without a horizontal flag it is centred, without a vertical one at the
    // bottom; of conflicting flags left wins over centre over right, bottom over centre over top.
    static glm::vec2 BannerAnchor(int flags);
};

}  // namespace uf
