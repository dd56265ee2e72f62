/*
 * Judges a menu's fields against one another and passes each mismatch to ctx.Error. Check runs
 * three independent passes, over guns, sliders and page addresses; they only read the menu and
 * share nothing but the context. An empty gun list, an unset button parent, unset sliders and
 * empty addresses bring no error here: what is present is judged, not what is absent.
 */
#include "game/menu/MenuSceneCheck.h"

#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/ui/Slider.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/menu/WeaponHelperScript.h"

namespace uf {

void MenuSceneCheck::Check(const MainMenuControllerScript& menu, ReadContext& ctx) {
    CheckGuns(menu, ctx);
    CheckSliders(menu, ctx);
    CheckAddresses(menu, ctx);
}

void MenuSceneCheck::CheckGuns(const MainMenuControllerScript& menu, ReadContext& ctx) {
    const int count = static_cast<int>(menu.AvailableGuns.size());
    for (int i = 0; i < count; ++i) {
        const GameObject* gun = menu.AvailableGuns[static_cast<std::size_t>(i)].get();
        const std::string place = "AvailableGuns[" + std::to_string(i) + "]";
        // A null entry and a gun without the component both end as a null record and share one
        // error, so WeaponID is read only from a record that exists.
        const auto* record = gun ? gun->GetComponent<WeaponHelperScript>() : nullptr;
        if (!record) ctx.Error(place + " has no WeaponHelperScript");
        else if (record->WeaponID != i + 1)
            ctx.Error(place + " has WeaponID " + std::to_string(record->WeaponID) + "; gun " + std::to_string(i + 1) +
                      " must have WeaponID " + std::to_string(i + 1));
    }
    // With no guns, every DefaultGunID would be out of range, so the remaining tests are skipped.
    if (count == 0) return;
    // DefaultGunID is a gun number, not an index: with 24 guns, 1 to 24 pass while 0 and 25 fail.
    if (menu.DefaultGunID < 1 || menu.DefaultGunID > count)
        ctx.Error("DefaultGunID " + std::to_string(menu.DefaultGunID) + " is not a gun of AvailableGuns (1.." +
                  std::to_string(count) + ")");
    // Spare buttons are accepted; too few are not, since child i serves gun index i and the last
    // guns would have none.
    if (const Transform* buttons = menu.GunButtonsParent.get(); buttons && buttons->childCount() < count)
        ctx.Error("GunButtonsParent has " + std::to_string(buttons->childCount()) + " buttons for " +
                  std::to_string(count) + " guns");
}

void MenuSceneCheck::CheckSliders(const MainMenuControllerScript& menu, ReadContext& ctx) {
    const std::pair<const Ref<Slider>*, const char*> sliders[] = {{&menu.PowerSlider, "PowerSlider"},
                                                                  {&menu.RangeSlider, "RangeSlider"},
                                                                  {&menu.FireRateSlider, "FireRateSlider"},
                                                                  {&menu.MagzineSlider, "MagzineSlider"}};
    for (const auto& [ref, field] : sliders) {
        const Slider* slider = ref->get();
        if (!slider) continue;
        // Upgrades are fractions moved in steps of 0.1, so a whole-number slider could not hold
        // 0.6, and one with maxValue 0.9 would never reach kFullUpgrade.
        if (slider->wholeNumbers || slider->maxValue < MainMenuControllerScript::kFullUpgrade)
            ctx.Error(std::string(field) + " must hold fractions up to at least 1 (wholeNumbers false, maxValue >= 1)");
    }
}

void MenuSceneCheck::CheckAddresses(const MainMenuControllerScript& menu, ReadContext& ctx) {
    for (const auto& [url, field] :
         {std::pair{&menu.RateUsURL, "RateUsURL"}, {&menu.PrivacyPolicyURL, "PrivacyPolicyURL"}})
        if (!url->empty() && !UrlOpener::IsWebAddress(*url))
            ctx.Error(std::string(field) + " \"" + *url + "\" is not an http or https address");
}

}  // namespace uf
