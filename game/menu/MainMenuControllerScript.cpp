/*
 * Runs the menu: it shows the guns, sells them and their upgrades for coins, and lets the player
 * choose an environment and a level before a scene loads. Start prepares the stored progress
 * first, then fills the gun list and makes the default choices. CurrentGun is the 0-based index of
 * the gun on show, while purchases and upgrades are stored under the gun number, index + 1. Coins,
 * ownership, upgrades and cleared levels are kept in PlayerPrefs and read again when needed, so
 * labels and sliders must be refreshed after a write.
 */
#include "game/menu/MainMenuControllerScript.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/menu/GunButtonScript.h"
#include "game/menu/LevelButtonScript.h"
#include "game/menu/MenuSceneCheck.h"
#include "game/menu/WeaponHelperScript.h"
#include "game/progress/CheckpointProgress.h"
#include "game/progress/ProgressKeys.h"

namespace uf {

using Menu = MainMenuControllerScript;

// Static, so the chosen environment and level outlive the menu object when another scene replaces
// it.
int Menu::GameEnviroment = 0;
int Menu::SelectedLevel = 0;

// Reflection knows the members by these quoted names, so changing one cuts off whatever refers to
// it by name.
UF_REGISTER(MainMenuControllerScript, Behaviour) {
    t.Field("TestGame", &Menu::TestGame);
    t.Field("AvailableGuns", &Menu::AvailableGuns);
    t.Field("GunButtonsParent", &Menu::GunButtonsParent);
    t.Field("BuyButton", &Menu::BuyButton);
    t.Field("ItemName", &Menu::ItemName);
    t.Field("ItemDescriotion", &Menu::ItemDescriotion);
    t.Field("DefaultGunID", &Menu::DefaultGunID);
    t.Field("PowerSlider", &Menu::PowerSlider);
    t.Field("RangeSlider", &Menu::RangeSlider);
    t.Field("FireRateSlider", &Menu::FireRateSlider);
    t.Field("MagzineSlider", &Menu::MagzineSlider);
    t.Field("CoinText1", &Menu::CoinText1);
    t.Field("CoinText2", &Menu::CoinText2);
    t.Field("NotEnoughCash", &Menu::NotEnoughCash);
    t.Field("PurchaseSuccessful", &Menu::PurchaseSuccessful);
    t.Field("CurrentGun", &Menu::CurrentGun);
    t.Field("LevelsParent", &Menu::LevelsParent);
    t.Static("GameEnviroment", &Menu::GameEnviroment);
    t.Static("SelectedLevel", &Menu::SelectedLevel);
    t.Field("EnviromentArrows", &Menu::EnviromentArrows);
    t.Field("OnRewardCompleteEvents", &Menu::OnRewardCompleteEvents);
    t.Field("OnPurchaseEvents", &Menu::OnPurchaseEvents);
    t.Field("OnPurchaseFailEvents", &Menu::OnPurchaseFailEvents);
    t.Field("GunChangeEvents", &Menu::GunChangeEvents);
    t.Field("RateUsURL", &Menu::RateUsURL);
    t.Field("PrivacyPolicyURL", &Menu::PrivacyPolicyURL);
    t.Field("LoadingPanel", &Menu::LoadingPanel);
    t.Method("UpdateCoinText", &Menu::UpdateCoinText);
    t.Method("InitGun", &Menu::InitGun);
    t.Method("OnClickGunSelect", &Menu::OnClickGunSelect);
    t.Method("OnClickNextGun", &Menu::OnClickNextGun);
    t.Method("OnClickPreviousGun", &Menu::OnClickPreviousGun);
    t.Method("SetBuyButtonForGun", &Menu::SetBuyButtonForGun);
    t.Method("SetNameAndDescription", &Menu::SetNameAndDescription);
    t.Method("SetUpgrades", &Menu::SetUpgrades);
    t.Method("OnClickUpgradeGun", &Menu::OnClickUpgradeGun);
    t.Method("OnClickBuyButton", &Menu::OnClickBuyButton);
    t.Method("BuyGun", &Menu::BuyGun);
    t.Method("OnBuySuccessful", &Menu::OnBuySuccessful);
    t.Method("OnClickSelectEnviroment", &Menu::OnClickSelectEnviroment);
    t.Method("setDefaultLevel", &Menu::setDefaultLevel);
    t.Method("OnClickSelectLevel", &Menu::OnClickSelectLevel);
    t.Method("OnClickPlayGame", &Menu::OnClickPlayGame);
    t.Method("OnClickPlayGameStandingFPS", &Menu::OnClickPlayGameStandingFPS);
    t.Method("ShowInterstitial", &Menu::ShowInterstitial);
    t.Method("OnClickWatchReward", &Menu::OnClickWatchReward);
    t.Method("OnRewardComplete", &Menu::OnRewardComplete);
    t.Method("OnClickRateUs", &Menu::OnClickRateUs);
    t.Method("OnClickPrivacyPolicy", &Menu::OnClickPrivacyPolicy);
    t.Method("OnClickAppQuit", &Menu::OnClickAppQuit);
}

namespace {

// The four upgrade sliders in the order they are loaded and bought, with their stored keys.
struct UpgradeSlot {
    // A pointer to member, so the constant table needs no menu object; it is applied with this->*
    // when a slider is wanted.
    Ref<Slider> Menu::*slider;
    // Takes the 1-based gun number, not the index in CurrentGun.
    std::string (*key)(int gunNumber);
    const char* field;
};
constexpr std::array<UpgradeSlot, 4> kUpgradeSlots{{
    {&Menu::PowerSlider, &ProgressKeys::GunPowerUpgrade, "PowerSlider"},
    {&Menu::RangeSlider, &ProgressKeys::GunRangeUpgrade, "RangeSlider"},
    {&Menu::FireRateSlider, &ProgressKeys::GunFireRateUpgrade, "FireRateSlider"},
    {&Menu::MagzineSlider, &ProgressKeys::GunMagzineUpgrade, "MagzineSlider"},
}};

int Coins() { return PlayerPrefs::GetInt(ProgressKeys::Coins, 0); }

// Saves at once, so a changed balance does not wait for a later write. The coin labels are not
// touched; callers follow with UpdateCoinText.
void SetCoins(int coins) {
    PlayerPrefs::SetInt(ProgressKeys::Coins, coins);
    PlayerPrefs::Save();
}

// Switched off and on again, so that its show animation and sound start afresh.
void ShowAfresh(GameObject* popup) {
    popup->SetActive(false);
    popup->SetActive(true);
}

int Tripled(int price) {
    // Multiplied in 64 bits and then clamped, because the product may not fit an int: with a
    // factor of 3, a price of 800,000,000 becomes 2,147,483,647 instead of overflowing.
    const std::int64_t tripled = static_cast<std::int64_t>(price) * Menu::kPriceFactor;
    return static_cast<int>(std::clamp<std::int64_t>(tripled, INT32_MIN, INT32_MAX));
}

}  // namespace

void Menu::Start() {
    if (TestGame) {
        // The wipe must come before everything else in Start, or it would erase the default gun's
        // ownership written below.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(ProgressKeys::Coins, kTestCoins);
    }
    CheckpointProgress::LevelToRestartFrom = 0;
    // A level may have left another time scale behind, and it would carry on into the menu.
    Time::SetTimeScale(1.0f);
    AdManager::InGameReward = false;
    // Ownership of the default gun is stored before InitGun and OnClickGunSelect, which read it to
    // decide whether the buy button shows.
    PlayerPrefs::SetInt(ProgressKeys::Weapon(DefaultGunID), 1);
    PlayerPrefs::Save();
    UpdateCoinText();
    InitGun();
    OnClickSelectEnviroment(0);
    // DefaultGunID counts from 1, so ID 1 selects index 0. This call also sets CurrentGun,
    // replacing whatever value it held during InitGun.
    OnClickGunSelect(DefaultGunID - 1);
}

void Menu::CheckFields(ReadContext& ctx) const { MenuSceneCheck::Check(*this, ctx); }

void Menu::UpdateCoinText() {
    // Reads the stored balance, so it must run after the coins are written. The two labels are
    // independent: one that is missing does not stop the other.
    const std::string coins = std::to_string(Coins());
    if (Text* label = Required(CoinText1, *this, "CoinText1")) label->text = coins;
    if (Text* label = Required(CoinText2, *this, "CoinText2")) label->text = coins;
}

// ---- the guns

GameObject* Menu::GunObject(int gunIndex) const {
    // A bad index and an empty entry both end in an error and null, so callers need only one test.
    if (gunIndex < 0 || gunIndex >= static_cast<int>(AvailableGuns.size())) {
        Debug::LogError("MainMenuControllerScript on '" + name() + "': no gun at index " + std::to_string(gunIndex));
        return nullptr;
    }
    return Required(AvailableGuns[static_cast<std::size_t>(gunIndex)], *this,
                    "AvailableGuns[" + std::to_string(gunIndex) + "]");
}

WeaponHelperScript* Menu::RecordOf(int gunIndex) const {
    GameObject* gun = GunObject(gunIndex);
    // GunObject has already logged the reason, so no second error is added.
    if (!gun) return nullptr;
    return Required(gun->GetComponent<WeaponHelperScript>(), *this,
                    "a WeaponHelperScript on gun " + std::to_string(gunIndex + 1));
}

// The list is filled and the prices tripled once per menu load: a second pass would triple the
// prices again and renumber buttons that have already been moved.
void Menu::InitGun() {
    if (!gunListReady_) {
        gunListReady_ = true;
        FillGunList();
    }
    // These two run on repeated calls as well, to refresh the button and texts for CurrentGun.
    SetBuyButtonForGun();
    SetNameAndDescription();
}

void Menu::FillGunList() {
    Transform* buttons = Required(GunButtonsParent, *this, "GunButtonsParent");
    for (int i = 0; i < static_cast<int>(AvailableGuns.size()); ++i) {
        if (GameObject* gun = GunObject(i)) gun->SetActive(false);
        WeaponHelperScript* record = RecordOf(i);
        if (!record) continue;
        GunButtonScript* button = nullptr;
        // Child i is paired with gun i, which holds only while no button has been moved; hence the
        // reordering after the loop.
        if (buttons && i < buttons->childCount())
            button = buttons->GetChild(i)->gameObject()->GetComponent<GunButtonScript>();
        if (Required(button, *this, "a GunButtonScript for gun index " + std::to_string(i))) {
            if (Image* picture = Required(button->GunImage, *button, "GunImage")) picture->sprite = record->Image;
            if (Text* label = Required(button->gameObject()->GetComponentInChildren<Text>(), *button, "a label"))
                label->text = record->WeaponName;
            button->Count = i;
        }
        // Changed in the record itself, even when the gun has no button, because the buy button
        // and the purchase both read the price from there.
        record->WeaponPrice = Tripled(record->WeaponPrice);
    }
    // With DefaultGunID 3 the buttons end up showing guns 2, 0, 1, 3 and so on; each keeps the
    // Count it was given above.
    if (buttons && DefaultGunID >= 1 && DefaultGunID <= buttons->childCount())
        buttons->GetChild(DefaultGunID - 1)->SetAsFirstSibling();
    if (GameObject* gun = GunObject(DefaultGunID - 1)) gun->SetActive(true);
}

void Menu::OnClickGunSelect(int x) {
    // Checked before anything is switched off, so a bad index leaves the present gun on show.
    if (!GunObject(x)) return;
    for (const Ref<GameObject>& gun : AvailableGuns)
        if (gun) gun->SetActive(false);
    CurrentGun = x;
    ShowCurrentGun();
}

void Menu::OnClickNextGun() {
    const int count = static_cast<int>(AvailableGuns.size());
    // Wraps to the first gun: with 5 guns, index 4 steps to 0, and so does a CurrentGun outside
    // the list. With no guns, StepToGun refuses index 0.
    StepToGun(CurrentGun + 1 >= count || CurrentGun + 1 < 0 ? 0 : CurrentGun + 1);
}

void Menu::OnClickPreviousGun() {
    const int count = static_cast<int>(AvailableGuns.size());
    // Wraps to the last gun: with 5 guns, index 0 steps to 4. An empty list gives -1, which
    // StepToGun refuses.
    StepToGun(CurrentGun - 1 < 0 || CurrentGun - 1 >= count ? count - 1 : CurrentGun - 1);
}

void Menu::StepToGun(int gunIndex) {
    if (!GunObject(gunIndex)) return;
    // CurrentGun may lie outside the list, so it is tested here without the error GunObject would
    // log; there is then simply no gun to hide.
    if (CurrentGun >= 0 && CurrentGun < static_cast<int>(AvailableGuns.size()))
        if (GameObject* shown = AvailableGuns[static_cast<std::size_t>(CurrentGun)].get()) shown->SetActive(false);
    CurrentGun = gunIndex;
    ShowCurrentGun();
}

// Every way of showing a gun loads its upgrades too, so the sliders never show another gun's.
void Menu::ShowCurrentGun() {
    if (GameObject* gun = GunObject(CurrentGun)) gun->SetActive(true);
    SetBuyButtonForGun();
    SetNameAndDescription();
    SetUpgrades();
    // Fired last, so listeners find the buy button, texts and sliders already set for the new gun.
    GunChangeEvents.Invoke();
}

void Menu::SetBuyButtonForGun() {
    GameObject* buy = Required(BuyButton, *this, "BuyButton");
    WeaponHelperScript* record = RecordOf(CurrentGun);
    if (!buy || !record) return;
    // A free gun hides the button whatever its stored ownership says.
    if (record->isFree) {
        buy->SetActive(false);
        return;
    }
    // BuyGun stores ownership under the gun number, so WeaponID must equal the gun's index + 1 for
    // the button to follow a purchase.
    const int owned = PlayerPrefs::GetInt(ProgressKeys::Weapon(record->WeaponID), 0);
    // Only 1 counts as owned and 0 as not owned; another stored value leaves the button as it is.
    if (owned == 1) {
        buy->SetActive(false);
    } else if (owned == 0) {
        buy->SetActive(true);
        Text* price = buy->transform()->childCount() > 0
                          ? buy->transform()->GetChild(0)->gameObject()->GetComponent<Text>()
                          : nullptr;
        if (Required(price, *this, "a label on BuyButton's first child"))
            price->text = std::to_string(record->WeaponPrice);
    }
}

void Menu::SetNameAndDescription() {
    WeaponHelperScript* record = RecordOf(CurrentGun);
    if (!record) return;
    if (Text* label = Required(ItemName, *this, "ItemName")) label->text = record->WeaponName;
    if (Text* label = Required(ItemDescriotion, *this, "ItemDescriotion")) label->text = record->WeaponDescription;
}

// ---- upgrades

bool Menu::LoadUpgradeSliders(float missingValue) {
    std::array<Slider*, kUpgradeSlots.size()> sliders{};
    // All four sliders are found before any is written, so a missing one leaves the others showing
    // their old values.
    for (std::size_t s = 0; s < kUpgradeSlots.size(); ++s)
        if (!(sliders[s] = Required(this->*kUpgradeSlots[s].slider, *this, kUpgradeSlots[s].field))) return false;
    const int gunNumber = CurrentGun + 1;
    // A key that was never stored reads as missingValue, which lets display and purchase start
    // from different values.
    for (std::size_t s = 0; s < kUpgradeSlots.size(); ++s)
        sliders[s]->SetValue(PlayerPrefs::GetFloat(kUpgradeSlots[s].key(gunNumber), missingValue));
    return true;
}

void Menu::SetUpgrades() { LoadUpgradeSliders(kShownUpgradeDefault); }

void Menu::OnClickUpgradeGun() {
    // Reloaded with kUpgradeBase for missing keys, so a first upgrade is counted from that base
    // and not from the default SetUpgrades displays.
    if (!LoadUpgradeSliders(kUpgradeBase)) return;
    // The range slider stands for all four: once it is full, the call ends before any coins are
    // taken.
    if (!(RangeSlider->value < kFullUpgrade)) return;
    const int coins = Coins();
    if (coins < kUpgradeCost) {
        if (GameObject* popup = Required(NotEnoughCash, *this, "NotEnoughCash")) popup->SetActive(true);
        return;
    }
    SetCoins(coins - kUpgradeCost);
    UpdateCoinText();
    const int gunNumber = CurrentGun + 1;
    for (const UpgradeSlot& slot : kUpgradeSlots) {
        const float shown = (this->*slot.slider)->value;
        // A slider that is already full keeps its stored value while the others move up one step;
        // the cost is the same however many move.
        if (shown < kFullUpgrade) PlayerPrefs::SetFloat(slot.key(gunNumber), shown + kUpgradeStep);
    }
    PlayerPrefs::Save();
    // Reads the new values back from storage into the sliders.
    SetUpgrades();
}

// ---- buying guns

void Menu::OnClickBuyButton() {
    Debug::Log("CurrentGun: " + std::to_string(CurrentGun));
    WeaponHelperScript* record = RecordOf(CurrentGun);
    // Tested before the price, so a gun that cannot be sold does not bring up the popup about
    // missing coins.
    if (!record || RefuseUnsellableGun(*record)) return;
    // An exact balance is enough: 300 coins buy a gun priced 300 and leave 0.
    if (Coins() < record->WeaponPrice) {
        FailPurchase(true);
        return;
    }
    // Ownership is saved before the coins are taken, so an interruption between the two cannot
    // cost coins without giving the gun.
    BuyGun(CurrentGun + 1);
    SetCoins(Coins() - record->WeaponPrice);
    UpdateCoinText();
    // Comes after the balance is written, so listeners that read the coins see the reduced amount.
    OnPurchaseEvents.Invoke();
    if (GameObject* popup = Required(PurchaseSuccessful, *this, "PurchaseSuccessful")) ShowAfresh(popup);
}

// A free gun, one already owned, or a number the purchase cannot mark owned is not sold:
// taking the coins would buy nothing.
bool Menu::RefuseUnsellableGun(const WeaponHelperScript& record) {
    const int gunNumber = CurrentGun + 1;
    // The first ground that applies gives the message, so an owned gun outside the sold range is
    // reported as owned.
    std::string reason;
    if (record.isFree) reason = "it is free";
    else if (PlayerPrefs::GetInt(ProgressKeys::Weapon(gunNumber), 0) == 1) reason = "it is owned already";
    else if (gunNumber < kFirstSellableGun || gunNumber > kLastSellableGun)
        reason =
            "only guns " + std::to_string(kFirstSellableGun) + " to " + std::to_string(kLastSellableGun) + " are sold";
    if (reason.empty()) return false;
    FailPurchase(false);
    Debug::LogWarning("Gun " + std::to_string(gunNumber) + " is not for sale: " + reason);
    return true;
}

void Menu::FailPurchase(bool coinsShort) {
    // The failure events fire for every refusal; only a shortage of coins adds the popup.
    OnPurchaseFailEvents.Invoke();
    if (coinsShort)
        if (GameObject* popup = Required(NotEnoughCash, *this, "NotEnoughCash")) ShowAfresh(popup);
    Debug::Log("Can Not Buy Gun");
}

void Menu::BuyGun(int CarID) {
    // CarID is a 1-based gun number. The range is tested here as well because the method can be
    // called by name; no coins are taken in it.
    if (CarID < kFirstSellableGun || CarID > kLastSellableGun) return;
    PlayerPrefs::SetInt(ProgressKeys::Weapon(CarID), 1);
    PlayerPrefs::Save();
    OnBuySuccessful();
}

void Menu::OnBuySuccessful() {
    // Taken from CurrentGun, not from the number given to BuyGun, so the gun being bought must be
    // the one on show.
    PlayerPrefs::SetInt(ProgressKeys::LastPurchasedGunID, CurrentGun + 1);
    PlayerPrefs::Save();
    if (GameObject* buy = Required(BuyButton, *this, "BuyButton")) buy->SetActive(false);
}

// ---- environments and levels

void Menu::OnClickSelectEnviroment(int i) {
    // An unknown index becomes null, so Required reports it. Nothing has changed by then, and the
    // previous environment stays selected.
    const bool known = i >= 0 && i < static_cast<int>(EnviromentArrows.size());
    GameObject* arrow = Required(known ? EnviromentArrows[static_cast<std::size_t>(i)].get() : nullptr, *this,
                                 "EnviromentArrows[" + std::to_string(i) + "]");
    Transform* levels = Required(LevelsParent, *this, "LevelsParent");
    if (!arrow || !levels) return;
    for (const Ref<GameObject>& marker : EnviromentArrows)
        if (marker) marker->SetActive(false);
    arrow->SetActive(true);
    Debug::Log("OnClickSelectEnviroment : " + std::to_string(i));
    // Must be set before the two steps below, since the labels and the cleared count both depend
    // on it.
    GameEnviroment = i;
    // Every button is locked first because setDefaultLevel only opens: a level opened for the
    // previous environment would otherwise stay open.
    for (int k = 0; k < levels->childCount(); ++k) LockLevelButton(*levels->GetChild(k), k + 1);
    setDefaultLevel();
}

void Menu::LockLevelButton(Transform& button, int position) {
    auto* level = button.gameObject()->GetComponent<LevelButtonScript>();
    if (Required(level, *this, "a LevelButtonScript on level button " + std::to_string(position)))
        level->Lock(GameEnviroment, position);
}

void Menu::setDefaultLevel() {
    // The stored count is also the index of the next level: with 3 cleared, buttons 0 to 3 open
    // and number 3 is highlighted.
    const int cleared = PlayerPrefs::GetInt(ProgressKeys::EnvLevelCleared(GameEnviroment), 0);
    SelectedLevel = cleared;
    Transform* levels = Required(LevelsParent, *this, "LevelsParent");
    if (!levels) return;
    for (int j = 0; j < levels->childCount() && j <= cleared; ++j)
        if (auto* level = levels->GetChild(j)->gameObject()->GetComponent<LevelButtonScript>())
            level->Open(j == cleared);
}

void Menu::OnClickSelectLevel(int i) {
    Transform* levels = Required(LevelsParent, *this, "LevelsParent");
    if (!levels) return;
    // Only the range is tested; a locked level is kept out by its Button, which Lock makes
    // non-interactable.
    if (i < 0 || i >= levels->childCount()) {
        Debug::LogError("MainMenuControllerScript on '" + name() + "': no level button " + std::to_string(i));
        return;
    }
    SelectedLevel = i;
    // All highlights go off before one goes on, so at most one level looks chosen.
    for (int j = 0; j < levels->childCount(); ++j)
        if (auto* level = levels->GetChild(j)->gameObject()->GetComponent<LevelButtonScript>())
            level->SetSelected(false);
    if (auto* level = levels->GetChild(i)->gameObject()->GetComponent<LevelButtonScript>()) level->SetSelected(true);
}

// ---- play, ads and the other buttons

void Menu::OnClickPlayGame() {
    // Switched on before the load is requested, so the panel is up while the scene loads.
    ShowLoadingPanel();
    SceneManager::LoadScene(kEnvironmentScene);
    ShowInterstitial();
}

void Menu::OnClickPlayGameStandingFPS() {
    ShowLoadingPanel();
    SceneManager::LoadScene(kCheckpointScene);
    ShowInterstitial();
}

void Menu::ShowLoadingPanel() {
    // The panel is optional: unlike the other parts, its absence is not an error.
    if (GameObject* panel = LoadingPanel.get()) panel->SetActive(true);
}

void Menu::ShowInterstitial() {
    // Without an ad manager this logs an error and returns, so starting a game does not depend on
    // ads.
    if (AdManager* ads = Required(AdManager::Instance(), *this, "AdManager.admanagerInstance")) ads->ShowInterstitial();
}

void Menu::OnClickWatchReward() {
    Debug::Log("OnClickWatchReward");
    // Only asks for the video; the coins are added in OnRewardComplete.
    if (AdManager* ads = Required(AdManager::Instance(), *this, "AdManager.admanagerInstance"))
        ads->ShowAdmobRewardVideo();
}

void Menu::OnRewardComplete() {
    // Added before the labels are refreshed and the events fire, so both work with the new
    // balance.
    ProgressKeys::AddCoins(kRewardCoins);
    UpdateCoinText();
    OnRewardCompleteEvents.Invoke();
}

void Menu::OnClickRateUs() { UrlOpener::Open(RateUsURL); }
void Menu::OnClickPrivacyPolicy() { UrlOpener::Open(PrivacyPolicyURL); }
void Menu::OnClickAppQuit() { Application::Quit(); }

}  // namespace uf
