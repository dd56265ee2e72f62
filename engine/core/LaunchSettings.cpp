/*
 * Keeps two process-wide tables, one of numbers and one of texts, read back as optionals so that a
 * missing key differs from a stored zero or empty text. Setting a key again replaces its value.
 */
#include "engine/core/LaunchSettings.h"

namespace uf {

std::map<std::string, double>& LaunchSettings::Numbers() {
    // Built on first use, so a call made during static initialization finds it ready.
    static std::map<std::string, double> numbers;
    return numbers;
}

void LaunchSettings::SetNumber(const std::string& key, double value) { Numbers()[key] = value; }

std::optional<double> LaunchSettings::Number(const std::string& key) {
    // find leaves the table alone, where operator[] would insert a zero for an unknown key.
    auto it = Numbers().find(key);
    if (it == Numbers().end()) return std::nullopt;
    return it->second;
}

std::map<std::string, std::string>& LaunchSettings::Texts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

void LaunchSettings::SetText(const std::string& key, const std::string& value) { Texts()[key] = value; }

std::optional<std::string> LaunchSettings::Text(const std::string& key) {
    auto it = Texts().find(key);
    if (it == Texts().end()) return std::nullopt;
    return it->second;
}

void LaunchSettings::Clear() {
    Numbers().clear();
    Texts().clear();
}

}  // namespace uf
