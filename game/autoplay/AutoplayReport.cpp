/*
 * Turns the recorded levels and purchases into one JSON text and replaces the report file with it.
 * Totals are recounted from the records on each call, so a report can be written at any point of a
 * run.
 */
#include "game/autoplay/AutoplayReport.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace uf {

std::string AutoplayReport::ToJson() const {
    // Starting from an explicit array makes a run without levels print as [] instead of null.
    nlohmann::json levels = nlohmann::json::array();
    int cleared = 0;
    int coins = 0;
    for (const LevelRecord& r : levels_) {
        cleared += r.cleared ? 1 : 0;
        coins += r.coinsEarned;
        // Each inner pair starts with a string, so nlohmann::json reads the outer braces as an
        // object rather than an array.
        levels.push_back({{"mode", r.mode},
                          {"scene", r.scene},
                          {"environment", r.environment},
                          {"level", r.level},
                          {"weapon", r.weapon},
                          {"result", r.cleared ? "cleared" : "failed"},
                          {"time", static_cast<double>(r.time)},
                          {"kills", r.kills},
                          {"enemies", r.enemies},
                          {"headshots", r.headshots},
                          {"damageTaken", r.damageTaken},
                          {"shotsFired", r.shotsFired},
                          {"shotsHit", r.shotsHit},
                          {"coinsEarned", r.coinsEarned}});
    }
    nlohmann::json purchases = nlohmann::json::array();
    for (const Purchase& p : purchases_)
        purchases.push_back({{"item", p.item}, {"price", p.price}, {"beforeLevel", p.beforeLevel}});
    const nlohmann::json report = {
        {"format", 1},
        {"levels", levels},
        {"purchases", purchases},
        {"summary", {{"played", levels_.size()}, {"cleared", cleared}, {"coinsEarned", coins}}}};
    return report.dump(2) + "\n";
}

bool AutoplayReport::Write(const std::string& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // When the file cannot be opened, the stream tests false here and again below, so no JSON is
    // built and the error is logged.
    if (out) out << ToJson();
    if (out) return true;
    Debug::LogError("autoplay: cannot write the report \"" + file + "\"");
    return false;
}

}  // namespace uf
