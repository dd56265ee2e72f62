#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/autoplay/AutoplayPlan.h"
#include "game/autoplay/BotFingers.h"

namespace uf {

// Works the main menu with taps: looks through the shop, buys the dearest gun it can afford
// that is better than the last it bought, buys an upgrade after a lost level, picks the
// environment and its first open uncleared level, and starts it (or the checkpoint mode, or
// quits when the plan is done).
class MenuPilot {
public:
    // Told of every purchase: what, and for how many coins.
    std::function<void(const std::string&, int)> onPurchase;

    // The menu has loaded: plan this visit.
    void Begin(AutoplayPlan& plan);
    void Step(BotFingers& fingers);
    // The level chosen on this visit (1-based, 0 for none), for the report.
    int chosenLevel() const { return chosenLevel_; }

private:
    struct Gun {
        std::string name;
        int price = 0;  // 0: not for sale (free or owned)
    };
    using Task = std::function<bool(BotFingers&)>;  // true when done

    void Then(Task task, int waitFrames = 4);
    void Survey();
    void Shop();
    void BuyShown(const std::string& name, int price);
    void UpgradeShown(int times);
    void Bought(const std::string& item, int price);
    void GoTo(const std::string& name);
    void ChooseAndPlay();

    static int Coins();
    static std::string ShownGun();
    static Gun ShownOffer();
    bool ClosePopups(BotFingers& fingers);

    AutoplayPlan* plan_ = nullptr;
    std::deque<std::pair<Task, int>> tasks_;
    int wait_ = 0;
    std::vector<Gun> catalogue_;
    std::string firstShown_;
    int surveySteps_ = 0;
    int goToSteps_ = 0;
    int chosenLevel_ = 0;
    // What this run has bought: a gun only counts as better when it costs more.
    int bestPrice_ = 0;
    std::string bestName_;
};

}  // namespace uf
