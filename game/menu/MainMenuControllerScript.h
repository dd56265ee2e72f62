#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"
#include "game/ads/RewardedVideoReceiver.h"

namespace uf {

class GameObject;
class Slider;
class Text;
class Transform;
class WeaponHelperScript;

// The main menu: shows the guns one at a time, sells guns and upgrades for coins, pays for a
// rewarded video, lists the open levels of the chosen environment and starts play. Its two
// class-wide values carry the choice of environment and level into the level scenes and live
// for the whole process.
class MainMenuControllerScript : public Behaviour, public RewardedVideoReceiver {
    UF_OBJECT(MainMenuControllerScript)
public:
    static constexpr int kPriceFactor = 3;
    static constexpr int kUpgradeCost = 1000;
    static constexpr float kUpgradeStep = 0.1f;
    static constexpr float kShownUpgradeDefault = 0.4f;
    static constexpr float kUpgradeBase = 0.5f;
    static constexpr float kFullUpgrade = 1.0f;
    static constexpr int kRewardCoins = 100;
    static constexpr int kTestCoins = 500000;
    static constexpr int kFirstSellableGun = 2;
    static constexpr int kLastSellableGun = 24;
    static constexpr int kEnvironmentScene = 2;
    static constexpr int kCheckpointScene = 1;

    bool TestGame = false;                       // wipes the store and grants kTestCoins at every set-up
    std::vector<Ref<GameObject>> AvailableGuns;  // gun N at N - 1, each with a WeaponHelperScript
    Ref<Transform> GunButtonsParent;             // child i: the button of gun index i (GunButtonScript)
    Ref<GameObject> BuyButton;                   // its first child's label shows the price
    Ref<Text> ItemName;
    Ref<Text> ItemDescriotion;
    int DefaultGunID = 4;  // always owned, shown first
    Ref<Slider> PowerSlider;
    Ref<Slider> RangeSlider;
    Ref<Slider> FireRateSlider;
    Ref<Slider> MagzineSlider;
    Ref<Text> CoinText1;
    Ref<Text> CoinText2;
    Ref<GameObject> NotEnoughCash;
    Ref<GameObject> PurchaseSuccessful;
    int CurrentGun = 0;                             // index of the shown gun
    Ref<Transform> LevelsParent;                    // each child: a Button and a LevelButtonScript
    static int GameEnviroment;                      // chosen environment index
    static int SelectedLevel;                       // chosen level index, 0-based
    std::vector<Ref<GameObject>> EnviromentArrows;  // one marker per environment
    CustomEvents OnRewardCompleteEvents;
    CustomEvents OnPurchaseEvents;
    CustomEvents OnPurchaseFailEvents;
    CustomEvents GunChangeEvents;
    std::string RateUsURL;         // the store listing, opened by OnClickRateUs
    std::string PrivacyPolicyURL;  // opened by OnClickPrivacyPolicy
    // Optional: a full-screen "Loading..." cover switched on as play starts, so the frame drawn
    // before the level scene loads says what the pause is.
    Ref<GameObject> LoadingPanel;

    void Start() override;
    void CheckFields(ReadContext& ctx) const override;

    void UpdateCoinText();
    void InitGun();
    void OnClickGunSelect(int x);
    void OnClickNextGun();
    void OnClickPreviousGun();
    void SetBuyButtonForGun();
    void SetNameAndDescription();
    void SetUpgrades();
    void OnClickUpgradeGun();
    void OnClickBuyButton();
    void BuyGun(int CarID);
    void OnBuySuccessful();
    void OnClickSelectEnviroment(int i);
    void setDefaultLevel();
    void OnClickSelectLevel(int i);
    void OnClickPlayGame();
    void OnClickPlayGameStandingFPS();
    void ShowInterstitial();
    void ShowLoadingPanel();
    void OnClickWatchReward();
    // A rewarded video was shown while the menu is loaded: pays kRewardCoins.
    void OnRewardComplete() override;
    void OnClickRateUs();
    void OnClickPrivacyPolicy();
    void OnClickAppQuit();

private:
    void FillGunList();
    WeaponHelperScript* RecordOf(int gunIndex) const;
    GameObject* GunObject(int gunIndex) const;
    void StepToGun(int gunIndex);
    void ShowCurrentGun();
    bool LoadUpgradeSliders(float missingValue);
    bool RefuseUnsellableGun(const WeaponHelperScript& record);
    void FailPurchase(bool coinsShort);
    void LockLevelButton(Transform& button, int position);

    bool gunListReady_ = false;
};

}  // namespace uf
