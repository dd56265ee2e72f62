#pragma once
#include <filesystem>
#include <string>

namespace uf {

class PrefsStore;

// The game's persistent preferences, as the game reaches them. The app opens the save file at
// start-up; until then (in unit tests) the values live in memory only and Save() keeps nothing.
class PlayerPrefs {
public:
    static void Open(const std::filesystem::path& file);
    // Ends the session with the file, flushing first unless told not to.
    static void Close(bool flush);
    static bool IsOpen();
    // True when the session with the file (since Open) tried to save and every save failed;
    // a run ending so exits non-zero.
    static bool AllSavesFailed();
    static PrefsStore& Store();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Makes everything written so far durable.
    static void Save();
};

}  // namespace uf
