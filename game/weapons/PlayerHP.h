#pragma once
#include "engine/base/Ref.h"
#include "kits/display/DisplayElement.h"

namespace uf {

class Image;

// The player's health bar: filled from the hit points whenever they change.
class PlayerHP : public DisplayElement {
    UF_OBJECT(PlayerHP)
public:
    Ref<Image> healthBar;

    void OnPlayerChangedHP();

protected:
    void Subscribe() override;
    void Unsubscribe() override;
};

}  // namespace uf
