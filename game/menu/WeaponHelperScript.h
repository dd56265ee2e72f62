#pragma once
#include <string>

#include "engine/core/Component.h"

namespace uf {

// The shop's record of one gun, on the gun's model in the main menu: what the menu shows and
// charges. It does nothing by itself.
class WeaponHelperScript : public Component {
    UF_OBJECT(WeaponHelperScript)
public:
    // Prices are tripled at every menu set-up, so a catalogue price must leave room for that.
    static constexpr int kMaxCataloguePrice = 715827882;  // INT32_MAX / 3

    bool isFree = false;  // never sold: its buy button never shows
    std::string WeaponName;
    std::string WeaponDescription;
    int WeaponID = 0;     // the gun's number: its place in the menu's gun list + 1
    int WeaponPrice = 0;  // in coins, as written in the scene
    std::string Image;    // picture shown on the gun's button

    void CheckFields(ReadContext& ctx) const override;
};

}  // namespace uf
