#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsData.h"
#include "engine/prefs/PrefsFileSet.h"

namespace uf {

// The player's persistent preferences: typed values under string keys, kept in one JSON save file.
//
// Each key holds one type; writing it with another type replaces the old value. Writes are visible
// at once and become durable at Save(). Loading never loses a file: a damaged save file (or backup)
// is renamed to "<file>.damaged-N", the last good copy is used and the error is reported. Errors
// go to the sink given at construction, each naming the file and the reason.
//
// Floats must be finite: JSON has no infinity or NaN, so such a write is refused, reported, and the
// key keeps its previous value. Keys and strings must be valid UTF-8 for the same reason.
// Not thread-safe: one owner, normally the engine.
class PrefsStore {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    // Loads `file` (or its backup); an empty store when neither holds a valid save. A file that
    // exists but cannot be read (permission, a folder or pipe in its place) is not damage: it is
    // reported and left untouched, the store starts empty and refuses to save. An empty path
    // is a store kept in memory only: nothing is read, Save() writes nothing and succeeds.
    explicit PrefsStore(std::filesystem::path file, ErrorSink onError = {});

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Makes every value written so far durable. False (and reported) when the file cannot be
    // written; the values in memory stay as they are. The file is not written again when it
    // already holds these values (read from it at start, or saved since).
    bool Save();

    // Current values, saved or not, in the save-file layout.
    nlohmann::json ToJson() const;
    const std::filesystem::path& Path() const { return files_.Main(); }

    // $XDG_DATA_HOME/undeadfront/prefs.json, else $HOME/.local/share/undeadfront/prefs.json, else
    // undeadfront/prefs.json relative to the working folder.
    static std::filesystem::path DefaultPrefsPath();

private:
    void Load();
    // The data of `file`, or nullopt when it is missing or damaged (damaged: kept aside, reported).
    std::optional<PrefsData> LoadFile(const std::filesystem::path& file, bool& damaged);
    void SetAside(const std::filesystem::path& file, const std::string& reason);
    bool SetAsidePending();
    bool IsStorable(const std::string& key, const std::string& text) const;
    void Report(const std::string& message) const;

    PrefsFileSet files_;
    ErrorSink onError_;
    PrefsData data_;
    // Damaged files that could not be renamed aside; a save would overwrite them, so it waits.
    std::vector<std::filesystem::path> pendingAside_;
    // A save file (or, with none, its backup) that exists but could not be read: it is never
    // renamed or saved over, so every save of this store is refused.
    std::filesystem::path unreadable_;
    // The save text the main file holds (as this store would write it), empty when not known.
    std::string durable_;
};

}  // namespace uf
