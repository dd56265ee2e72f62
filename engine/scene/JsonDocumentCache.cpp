/*
 * Reads a file's text on each call and reuses the parsed document when the text matches the kept
 * one. textBytes_ must equal the total size of the kept texts, so entries are added and removed
 * together with their bytes.
 */
#include "engine/scene/JsonDocumentCache.h"

#include <algorithm>

#include "engine/core/JsonText.h"
#include "engine/scene/JsonFile.h"

namespace uf {

JsonDocumentCache& JsonDocumentCache::Instance() {
    static JsonDocumentCache cache;
    return cache;
}

std::shared_ptr<const nlohmann::json> JsonDocumentCache::Read(const std::string& path, std::string& error) {
    std::optional<std::string> text = ReadJsonFileText(path, error);
    if (!text) {
        Forget(path);
        return nullptr;
    }
    ++reads_;
    if (auto it = entries_.find(path); it != entries_.end() && it->second.text == *text) {
        it->second.lastRead = reads_;
        return it->second.document;
    }
    // The stale entry goes before parsing, so a failed parse leaves nothing kept and the old bytes
    // do not stay in the count.
    Forget(path);
    std::optional<nlohmann::json> parsed = JsonText::Parse(*text, error);
    if (!parsed) return nullptr;
    auto document = std::make_shared<const nlohmann::json>(std::move(*parsed));
    textBytes_ += text->size();
    // The entry shares the document with the caller, so evicting it, even at once, leaves the
    // returned pointer valid.
    entries_[path] = Entry{std::move(*text), document, reads_};
    KeepWithinLimit();
    return document;
}

void JsonDocumentCache::Forget(const std::string& path) {
    const auto it = entries_.find(path);
    if (it == entries_.end()) return;
    textBytes_ -= it->second.text.size();
    entries_.erase(it);
}

// A file larger than the whole allowance is still read; it is just not kept.
void JsonDocumentCache::KeepWithinLimit() {
    while (textBytes_ > kMaxTextBytes && !entries_.empty()) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastRead < b.second.lastRead;
        });
        textBytes_ -= oldest->second.text.size();
        entries_.erase(oldest);
    }
}

void JsonDocumentCache::Clear() {
    entries_.clear();
    textBytes_ = 0;
}

}  // namespace uf
