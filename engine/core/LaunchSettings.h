#pragma once
#include <map>
#include <optional>
#include <string>

namespace uf {

// Settings a run was started with that reach code above the engine without the engine knowing
// it (the headless runner's --ad-fill for the simulated ad network, say). Keys are the option
// names without dashes.
class LaunchSettings {
public:
    static void SetNumber(const std::string& key, double value);
    static std::optional<double> Number(const std::string& key);
    // A file or a word (the autoplay report's path, say).
    static void SetText(const std::string& key, const std::string& value);
    static std::optional<std::string> Text(const std::string& key);
    static void Clear();

private:
    static std::map<std::string, double>& Numbers();
    static std::map<std::string, std::string>& Texts();
};

}  // namespace uf
