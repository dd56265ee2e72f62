/*
 * Looks widgets up by path in the current engine and turns what they show into numbers, names and
 * flags. An absent widget, a hidden one and no running engine read alike: empty text or false. A
 * missing counter therefore means nothing readable is on screen, which differs from a counter at
 * zero.
 */
#include "game/autoplay/HudReader.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace uf {

namespace {
GameObject* Find(const std::string& path) {
    return Engine::HasCurrent() ? Engine::Current().FindByPath(path) : nullptr;
}
}  // namespace

bool HudReader::Shows(const std::string& path) {
    const GameObject* go = Find(path);
    return go && go->activeInHierarchy();
}

std::string HudReader::TextOf(const std::string& path) {
    const GameObject* go = Find(path);
    const Text* text = go ? go->GetComponent<Text>() : nullptr;
    return text && go->activeInHierarchy() ? text->text : std::string();
}

std::optional<HudReader::Counter> HudReader::ParseCounter(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    // Walks back from the first slash over digits and spaces: "Enemies: 3 / 12" leaves " 3 " on
    // the left and " 12" on the right, and strtol skips the leading spaces.
    std::size_t start = slash;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == ' ')) --start;
    const std::string left = text.substr(start, slash - start);
    const std::string right = text.substr(slash + 1);
    char* end = nullptr;
    const long a = std::strtol(left.c_str(), &end, 10);
    // strtol leaves `end` at the start when it finds no digits, so "a / 5" gives no counter rather
    // than 0.
    if (end == left.c_str()) return std::nullopt;
    const long b = std::strtol(right.c_str(), &end, 10);
    if (end == right.c_str()) return std::nullopt;
    return Counter{static_cast<int>(a), static_cast<int>(b)};
}

std::optional<HudReader::Counter> HudReader::Enemies() const { return ParseCounter(TextOf(kHud + "ZombieCount")); }

// Empty text gives 0, so a hidden widget cannot be told from no headshots.
int HudReader::Headshots() const { return std::atoi(TextOf(kHud + "TotalHeadShots").c_str()); }

std::optional<HudReader::Counter> HudReader::Ammo() const { return ParseCounter(TextOf(kHud + "WeaponHud/Ammo")); }

std::string HudReader::WeaponName() const { return TextOf(kHud + "WeaponHud/Name"); }

bool HudReader::Reloading() const { return !TextOf(kHud + "WeaponHud/Reload").empty(); }

bool HudReader::CrosshairOnEnemy() const { return Shows(kHud + "Crosshair/Enemy"); }

}  // namespace uf
