/*
 * Holds the player's preferences in memory and moves them between that memory and a JSON save file
 * with a backup. Construction reads the main file, or the backup when the main one gives no data;
 * setters touch memory only, and Save() turns all the values into text and hands it to the file
 * set. What loading finds out steers later saves: an unreadable file blocks them, a damaged file
 * still in place must be renamed first, and the remembered text of the main file lets an unchanged
 * save return early.
 */
#include "engine/prefs/PrefsStore.h"

#include <cmath>
#include <cstdlib>

namespace uf {
namespace fs = std::filesystem;

namespace {

// The save file is JSON, which can only hold valid UTF-8 text.
bool IsUtf8(const std::string& text) {
    // Building the json value does not check the text; dump() does, throwing type_error on invalid
    // UTF-8 under its default strict handling.
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// Each type has its own table, so a key stored with another type counts as not found: after
// SetFloat("a", 0.5f), GetInt("a", 3) returns 3.
template <typename Map, typename T>
T Find(const Map& table, const std::string& key, const T& defaultValue) {
    auto it = table.find(key);
    return it == table.end() ? defaultValue : it->second;
}

std::string Quoted(const fs::path& file) { return "'" + file.string() + "'"; }

}  // namespace

PrefsStore::PrefsStore(fs::path file, ErrorSink onError) : files_(std::move(file)), onError_(std::move(onError)) {
    // Load() may report errors and fill other members, so it runs in the body, once every member
    // is constructed.
    if (!Path().empty()) Load();
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const { return Find(data_.ints, key, defaultValue); }

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    return Find(data_.floats, key, defaultValue);
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Find(data_.strings, key, defaultValue);
}

void PrefsStore::SetInt(const std::string& key, int value) {
    if (!IsStorable(key, "")) return;
    // The key may hold a value of another type in another table; without this erase it would end
    // up in two.
    data_.Erase(key);
    data_.ints[key] = value;
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    if (!IsStorable(key, "")) return;
    // Tested before Erase(), so a refused write leaves the old value in place.
    if (!std::isfinite(value)) {
        Report("Preferences " + Quoted(Path()) + ": refused to store " + std::to_string(value) + " under \"" + key +
               "\" (not a finite number); the key keeps its value");
        return;
    }
    data_.Erase(key);
    data_.floats[key] = value;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    if (!IsStorable(key, value)) return;
    data_.Erase(key);
    data_.strings[key] = value;
}

bool PrefsStore::HasKey(const std::string& key) const { return data_.Contains(key); }

void PrefsStore::DeleteKey(const std::string& key) { data_.Erase(key); }

void PrefsStore::DeleteAll() { data_ = PrefsData{}; }

bool PrefsStore::Save() {
    if (Path().empty()) return true;
    // Only loading sets unreadable_ and nothing clears it, so the refusal lasts as long as this
    // store object.
    if (!unreadable_.empty()) {
        Report("Preferences could not be saved to " + Quoted(Path()) + ": " + Quoted(unreadable_) +
               " could not be read at start and is left as it is");
        return false;
    }
    // Must precede Replace(), which moves the main file over the backup: a damaged main file still
    // in place would push out the good copy.
    if (!SetAsidePending()) return false;
    // Compared byte for byte with durable_, so this must be built exactly as in Load().
    std::string text = ToJson().dump(2) + "\n";
    // Nothing written since the save file last held these values: it is durable already, and
    // rewriting it would only cost the disk's flush (the longest part of a short run).
    if (text == durable_) return true;
    std::string why;
    if (files_.Replace(text, why)) {
        // Updated only after success, so a failed save of new values is tried again by the next
        // Save().
        durable_ = std::move(text);
        return true;
    }
    Report("Preferences could not be saved to " + Quoted(Path()) + ": " + why);
    return false;
}

nlohmann::json PrefsStore::ToJson() const { return data_.ToJson(); }

fs::path PrefsStore::DefaultPrefsPath() {
    const fs::path tail = fs::path("undeadfront") / "prefs.json";
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty variable is not an absolute path either, so it also falls through to HOME.
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / tail;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / tail;
    return tail;
}

void PrefsStore::Load() {
    files_.RemoveTemp();
    bool mainDamaged = false, backupDamaged = false;  // the backup's damage is reported by itself
    std::optional<PrefsData> loaded = LoadFile(files_.Main(), mainDamaged);
    // An unreadable save may hold newer progress than the backup: nothing is loaded or saved
    // over it, and the player is told.
    if (!unreadable_.empty()) return;
    // The text is built again from the loaded values, not taken from the file, so a file that
    // differs only in spacing is not rewritten. After a restore from the backup durable_ stays
    // empty, and the next Save() writes the main file.
    if (loaded) durable_ = loaded->ToJson().dump(2) + "\n";
    if (!loaded) loaded = LoadFile(files_.Backup(), backupDamaged);
    // Moving the data out leaves the optional engaged, so the report below can still tell a
    // restore from an empty start.
    if (loaded) data_ = std::move(*loaded);
    if (!mainDamaged) return;
    // A missing save file next to a good backup is the normal trace of a save cut short, and
    // goes unreported; a damaged one is not.
    Report(loaded ? "Preferences restored from the last good copy " + Quoted(files_.Backup())
                  : "Preferences start empty: no good copy of " + Quoted(Path()) + " is left");
}

std::optional<PrefsData> PrefsStore::LoadFile(const fs::path& file, bool& damaged) {
    PrefsFileSet::ReadResult read = PrefsFileSet::Read(file);
    if (read.status == PrefsFileSet::ReadStatus::Missing) return std::nullopt;
    if (read.status == PrefsFileSet::ReadStatus::Unreadable) {
        unreadable_ = file;
        Report("Preferences file " + Quoted(file) + " cannot be read (" + read.why +
               "); it is left as it is, and progress is not saved until it can be read");
        return std::nullopt;
    }
    // Holds the reason from the read for a file that is too large, the one kind of damage that
    // never reaches FromText().
    std::string why = read.why;
    if (read.status == PrefsFileSet::ReadStatus::Read)
        if (auto data = PrefsData::FromText(read.text, why)) return data;
    damaged = true;
    SetAside(file, why);
    return std::nullopt;
}

void PrefsStore::SetAside(const fs::path& file, const std::string& reason) {
    std::string why;
    std::string damaged = "Preferences file " + Quoted(file) + " is not a valid save file (" + reason + ")";
    if (auto aside = PrefsFileSet::KeepAside(file, why)) {
        Report(damaged + "; kept aside as " + Quoted(*aside));
        return;
    }
    Report(damaged + " and could not be kept aside (" + why + "); saving waits until it can be");
    pendingAside_.push_back(file);
}

// Retries the renames that failed during loading. A file leaves the list only once it is renamed
// or gone, so after a failure the next Save() resumes with the same file.
bool PrefsStore::SetAsidePending() {
    while (!pendingAside_.empty()) {
        const fs::path& file = pendingAside_.back();
        std::string why;
        if (PrefsFileSet::Exists(file) && !PrefsFileSet::KeepAside(file, why)) {
            Report("Preferences could not be saved to " + Quoted(Path()) + ": damaged file " + Quoted(file) +
                   " could not be kept aside (" + why + ")");
            return false;
        }
        pendingAside_.pop_back();
    }
    return true;
}

bool PrefsStore::IsStorable(const std::string& key, const std::string& text) const {
    if (IsUtf8(key) && IsUtf8(text)) return true;
    Report("Preferences " + Quoted(Path()) + ": refused a key or string that is not valid UTF-8");
    return false;
}

void PrefsStore::Report(const std::string& message) const {
    // Calling an empty std::function throws, and the sink is optional, so without one messages are
    // dropped.
    if (onError_) onError_(message);
}

}  // namespace uf
