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
    static void Clear();

private:
    static std::map<std::string, double>& Numbers();
};

}  // namespace uf
