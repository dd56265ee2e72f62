/*
 * Routes static calls for preferences to one process-wide PrefsStore, either opened on a file by
 * Open or created in memory by Store on first use. fileBacked tells the two apart: Save and Close
 * flush only a store opened on a file. Flush counts attempts and failures so that AllSavesFailed
 * can judge the session.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <iostream>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/prefs/BrowserSaveMirror.h"
#include "engine/prefs/PrefsStore.h"

namespace uf {

namespace {
std::unique_ptr<PrefsStore> openStore;
bool fileBacked = false;
int savesTried = 0, savesFailed = 0;

// A problem with the player's progress is told on stderr as well as in the log: a run without a
// log (headless, or a desktop start) must not lose it silently.
PrefsStore::ErrorSink LogErrors() {
    return [](const std::string& message) {
        Debug::LogError(message);
        std::cerr << "undeadfront: " << message << "\n";
    };
}

// Callers check fileBacked first; Open sets it after creating the store, so openStore is not null
// here.
void Flush() {
    ++savesTried;
    if (!openStore->Save()) ++savesFailed;
}
}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
    savesTried = savesFailed = 0;
    const auto report = LogErrors();
    // Must come before the store is created, or the store would be opened before the browser's
    // copy of the file is back in place.
    for (const std::string& problem : BrowserSaveMirror::Restore(file.parent_path())) report(problem);
    openStore = std::make_unique<PrefsStore>(file, report);
    fileBacked = true;
}

void PlayerPrefs::Close(bool flush) {
    if (openStore && fileBacked && flush) Flush();
    openStore.reset();
    fileBacked = false;
}

// Without an attempt the answer is false. With three tries, two failures still give false and
// three give true. Close leaves the counters alone, so the result of its last flush is included.
bool PlayerPrefs::AllSavesFailed() { return savesTried > 0 && savesFailed == savesTried; }

bool PlayerPrefs::IsOpen() { return fileBacked; }

PrefsStore& PlayerPrefs::Store() {
    if (!openStore) openStore = std::make_unique<PrefsStore>(std::filesystem::path(), LogErrors());
    return *openStore;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

void PlayerPrefs::Save() {
    if (fileBacked) Flush();
}

}  // namespace uf
