#pragma once
#include <string>
#include <vector>

namespace uf {

// One level the bot played, as the player would tell it.
struct LevelRecord {
    std::string mode;  // "environment", "checkpoint" or "bonus"
    int scene = -1;    // build index
    int environment = -1;
    int level = 0;       // as the level label reads ("Level: 3" is 3)
    std::string weapon;  // the gun in hand at the start
    bool cleared = false;
    float time = 0;  // game seconds from the set-up to the end screen
    int kills = 0;
    int enemies = 0;
    int headshots = 0;
    int damageTaken = 0;
    int shotsFired = 0;
    int shotsHit = 0;
    int coinsEarned = 0;
};

// A gun or an upgrade the bot bought in the menu, and how many levels it had played by then.
struct Purchase {
    std::string item;  // the gun's name; "upgrade: " and the name for an upgrade
    int price = 0;
    int beforeLevel = 1;
};

// The bot's report: every level played and every purchase, in order, written as JSON.
class AutoplayReport {
public:
    void Add(const LevelRecord& record) { levels_.push_back(record); }
    void AddPurchase(const std::string& item, int price) {
        purchases_.push_back({item, price, static_cast<int>(levels_.size()) + 1});
    }
    const std::vector<LevelRecord>& Levels() const { return levels_; }
    const std::vector<Purchase>& Purchases() const { return purchases_; }
    std::string ToJson() const;
    // Writes the whole report; false (with an error in the log) when the file cannot be written.
    bool Write(const std::string& file) const;

private:
    std::vector<LevelRecord> levels_;
    std::vector<Purchase> purchases_;
};

}  // namespace uf
