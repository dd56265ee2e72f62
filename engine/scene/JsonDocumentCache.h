#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace uf {

// Scene and prefab documents parsed once and kept while their file says the same: a level
// loaded again and again (the bot plays thousands) reads its files but does not parse them
// again. The file is read every time and compared with the text the document was parsed from,
// so a changed file is parsed afresh however quickly it changed; a file that cannot be read or
// parsed is never kept, and reports its reason every time, as ReadJsonFile does.
class JsonDocumentCache {
public:
    // The texts kept add up to no more than this; the least recently read go first.
    static constexpr std::size_t kMaxTextBytes = std::size_t{16} << 20;

    static JsonDocumentCache& Instance();

    // The file's document, or null with `error` set (see ReadJsonFile).
    std::shared_ptr<const nlohmann::json> Read(const std::string& path, std::string& error);
    std::size_t Size() const { return entries_.size(); }
    void Clear();

private:
    struct Entry {
        std::string text;
        std::shared_ptr<const nlohmann::json> document;
        std::uint64_t lastRead = 0;
    };
    void Forget(const std::string& path);
    void KeepWithinLimit();

    std::map<std::string, Entry> entries_;
    std::size_t textBytes_ = 0;
    std::uint64_t reads_ = 0;
};

}  // namespace uf
