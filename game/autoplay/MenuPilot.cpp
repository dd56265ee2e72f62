/*
 * Drives the menu through a queue of small tasks, each called again until it returns true. Begin
 * must run first: it stores the plan and queues either the quit tap or the taps that start a
 * level, with a shop survey ahead of them unless only one scene is wanted. Step runs the front
 * task once no tap, wait or popup is in the way. When the survey ends it calls Shop, which slips
 * purchases in before the level taps. The best purchase is remembered between visits; the queue
 * and catalogue are not.
 */
#include "game/autoplay/MenuPilot.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/autoplay/HudReader.h"

namespace uf {

namespace {
constexpr int kUpgradePrice = 1000;
const std::string kCanvas = "/Canvas/";

// The first run of digits counts: "Buy 1500" gives 1500, and text without a digit gives 0.
int NumberIn(const std::string& text) {
    const auto digit = text.find_first_of("0123456789");
    return digit == std::string::npos ? 0 : std::atoi(text.c_str() + digit);
}

bool CanPress(const std::string& path) {
    const GameObject* go = BotFingers::Widget(path);
    const Button* button = go ? go->GetComponent<Button>() : nullptr;
    return go && go->activeInHierarchy() && button && button->interactable;
}

// The shown gun has upgrades left when one of its bars is short of full.
bool UpgradesLeft() {
    for (const char* bar : {"Power", "Range", "FireRate", "Magazine"}) {
        const GameObject* go = BotFingers::Widget(kCanvas + "Shop/" + bar);
        const Slider* slider = go ? go->GetComponent<Slider>() : nullptr;
        // A missing bar is skipped, and one within 0.001 of its maximum counts as full, so float
        // rounding does not ask for another upgrade.
        if (slider && slider->value < slider->maxValue - 1e-3f) return true;
    }
    return false;
}
}  // namespace

int MenuPilot::Coins() { return NumberIn(HudReader::TextOf(kCanvas + "TopBar/Coins")); }

std::string MenuPilot::ShownGun() { return HudReader::TextOf(kCanvas + "Shop/ItemName"); }

MenuPilot::Gun MenuPilot::ShownOffer() {
    Gun gun{ShownGun(), 0};
    const GameObject* buy = BotFingers::Widget(kCanvas + "Shop/Buy");
    // A hidden or missing Buy button leaves the price at 0; otherwise the largest number on its
    // labels is taken.
    if (buy && buy->activeInHierarchy())
        for (const Text* label : buy->GetComponentsInChildren<Text>())
            gun.price = std::max(gun.price, NumberIn(label->text));
    return gun;
}

void MenuPilot::Then(Task task, int waitFrames) { tasks_.emplace_back(std::move(task), waitFrames); }

void MenuPilot::Begin(AutoplayPlan& plan) {
    // Kept as a pointer and read frames later by Shop, so the plan must outlive the queue.
    plan_ = &plan;
    tasks_.clear();
    catalogue_.clear();
    chosenLevel_ = 0;
    wait_ = 20;  // the menu settles (its banner, its first frames)
    plan.OnMenu();
    int environments = 0;
    while (BotFingers::Widget(kCanvas + "Environments/Env" + std::to_string(environments + 1))) ++environments;
    plan.SeeEnvironments(environments);
    if (plan.phase() == AutoplayPlan::Phase::Done) {
        Then([](BotFingers& f) { return f.Tap(kCanvas + "TopBar/Quit"); });
        return;
    }
    if (!plan.OnlyOneScene()) Survey();
    ChooseAndPlay();
}

bool MenuPilot::ClosePopups(BotFingers& fingers) {
    for (const char* popup : {"PurchaseSuccessful", "NotEnoughCash"})
        if (HudReader::Shows(kCanvas + popup)) {
            fingers.Tap(kCanvas + popup + "/OK");
            return true;
        }
    return false;
}

void MenuPilot::Step(BotFingers& fingers) {
    if (fingers.Tapping()) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // Popups go before tasks, so the next task waits until they are closed.
    if (ClosePopups(fingers)) {
        wait_ = 3;
        return;
    }
    if (tasks_.empty()) return;
    // Copied out because the survey task rebuilds the queue through Shop while it is still
    // running.
    auto [task, waitAfter] = tasks_.front();
    if (!task(fingers)) return;
    if (!tasks_.empty()) tasks_.pop_front();
    wait_ = waitAfter;
}

// Every gun once, with Next, noting which are for sale and for how much.
void MenuPilot::Survey() {
    surveySteps_ = 0;
    Then([this](BotFingers& f) {
        const Gun shown = ShownOffer();
        if (firstShown_.empty()) firstShown_ = shown.name;
        const bool seen =
            std::any_of(catalogue_.begin(), catalogue_.end(), [&](const Gun& g) { return g.name == shown.name; });
        // A name seen before means Next has come round: with guns A, B and C, the fourth look
        // shows A and ends the survey. The limit of 40 ends it if no name repeats.
        if (seen || ++surveySteps_ > 40) {
            Shop();
            return true;
        }
        catalogue_.push_back(shown);
        f.Tap(kCanvas + "Shop/Next");
        wait_ = 3;
        return false;
    });
}

void MenuPilot::Shop() {
    int coins = Coins();
    const Gun* pick = nullptr;
    // bestPrice_ starts at 0, so a gun priced 0 is never picked; of two equal prices the first
    // stays.
    for (const Gun& g : catalogue_)
        if (g.price > bestPrice_ && g.price <= coins && (!pick || g.price > pick->price)) pick = &g;
    // Then only appends, so the waiting tasks are set aside and put back behind the purchases. The
    // front one must stay, since Step pops it once the survey returns true.
    std::vector<std::pair<Task, int>> queued(tasks_.begin() + 1, tasks_.end());
    tasks_.erase(tasks_.begin() + 1, tasks_.end());  // the survey task stays first; it ends now
    if (pick) {
        BuyShown(pick->name, pick->price);
        coins -= pick->price;
    }
    if (plan_->WantsUpgrade() && coins >= kUpgradePrice) {
        GoTo(pick ? pick->name : (bestName_.empty() ? firstShown_ : bestName_));
        // With 3500 coins and a gun at 2000, 1500 are left, and 1500 / 1000 gives one upgrade.
        UpgradeShown(std::min(2, coins / kUpgradePrice));
        plan_->UpgradeDone();
    }
    for (auto& q : queued) tasks_.push_back(std::move(q));
}

void MenuPilot::GoTo(const std::string& name) {
    goToSteps_ = 0;
    Then([this, name](BotFingers& f) {
        if (ShownGun() == name || ++goToSteps_ > 40) return true;
        f.Tap(kCanvas + "Shop/Next");
        wait_ = 3;
        return false;
    });
}

void MenuPilot::BuyShown(const std::string& name, int price) {
    GoTo(name);
    Then([this, name, price](BotFingers& f) {
        if (!f.Tap(kCanvas + "Shop/Buy")) return false;
        Bought(name, price);
        bestPrice_ = price;
        bestName_ = name;
        return true;
    });
}

void MenuPilot::UpgradeShown(int times) {
    for (int i = 0; i < times; ++i)
        Then([this](BotFingers& f) {
            // Both are read again just before the tap; a full gun or too few coins ends the task
            // without buying.
            if (!UpgradesLeft() || Coins() < kUpgradePrice) return true;
            if (!f.Tap(kCanvas + "Shop/Upgrade")) return false;
            Bought("upgrade: " + ShownGun(), kUpgradePrice);
            return true;
        });
}

void MenuPilot::Bought(const std::string& item, int price) {
    Debug::Log("autoplay: buys " + item + " for " + std::to_string(price));
    if (onPurchase) onPurchase(item, price);
}

void MenuPilot::ChooseAndPlay() {
    const AutoplayPlan& plan = *plan_;
    const bool checkpoint = plan.OnlyOneScene() ? plan.StartScene() != 2 && !plan.CampaignBouncedBack()
                                                : plan.phase() == AutoplayPlan::Phase::Checkpoint;
    if (checkpoint) {
        Then([](BotFingers& f) { return f.Tap(kCanvas + "Play/PlayCheckpoint"); }, 60);
        return;
    }
    const int environment = plan.OnlyOneScene() ? 0 : plan.environment();
    Then(
        [environment](BotFingers& f) { return f.Tap(kCanvas + "Environments/Env" + std::to_string(environment + 1)); });
    // Levels are counted when the task runs, after the environment tap. If Level1 to Level3 can be
    // pressed and Level4 cannot, Level3 is chosen; with none open chosenLevel_ stays 0.
    Then([this](BotFingers& f) {
        // The first uncleared level is the last one open.
        int open = 0;
        while (CanPress(kCanvas + "Levels/Level" + std::to_string(open + 1))) ++open;
        if (open == 0) return true;
        chosenLevel_ = open;
        return f.Tap(kCanvas + "Levels/Level" + std::to_string(open));
    });
    Then([](BotFingers& f) { return f.Tap(kCanvas + "Play/PlayLevel"); }, 60);
}

}  // namespace uf
