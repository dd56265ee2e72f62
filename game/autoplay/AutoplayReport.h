#pragma once
#include <string>
#include <vector>

namespace uf {

// One level the bot played, as the player would tell it.
struct LevelRecord {
    std::string mode;   // "environment", "checkpoint" or "bonus"
    int scene = -1;     // build index
    int environment = -1;
    int level = 0;      // as the level label reads ("Level: 3" is 3)
    std::string weapon; // the gun in hand at the start
    bool cleared = false;
    float time = 0;     // game seconds from the set-up to the end screen
    int kills = 0;
    int enemies = 0;
    int headshots = 0;
    int damageTaken = 0;
    int shotsFired = 0;
    int shotsHit = 0;
    int coinsEarned = 0;
};

// The bot's report: every level played, in order, written as JSON.
class AutoplayReport {
public:
    void Add(const LevelRecord& record) { levels_.push_back(record); }
    const std::vector<LevelRecord>& Levels() const { return levels_; }
    std::string ToJson() const;
    // Writes the whole report; false (with an error in the log) when the file cannot be written.
    bool Write(const std::string& file) const;

private:
    std::vector<LevelRecord> levels_;
};

}  // namespace uf
