#include "engine/prefs/PlayerPrefs.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/prefs/BrowserSaveMirror.h"
#include "engine/prefs/PrefsStore.h"

namespace uf {

namespace {
std::unique_ptr<PrefsStore> openStore;
bool fileBacked = false;

PrefsStore::ErrorSink LogErrors() {
    return [](const std::string& message) { Debug::LogError(message); };
}
}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
    BrowserSaveMirror::Restore(file.parent_path());
    openStore = std::make_unique<PrefsStore>(file, LogErrors());
    fileBacked = true;
}

void PlayerPrefs::Close(bool flush) {
    if (openStore && fileBacked && flush) openStore->Save();
    openStore.reset();
    fileBacked = false;
}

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
    if (fileBacked) Store().Save();
}

}  // namespace uf
