#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace uf {

// The files behind one preferences store: the save file itself, "<file>.bak" (the previous good
// copy), "<file>.tmp" (a save in progress) and "<file>.damaged-N" (damaged copies kept aside).
// Replace() keeps, at every instant, either the save file or the backup a complete good copy.
class PrefsFileSet {
public:
    // A save file is a few kilobytes; anything far larger is refused unread.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // Unreadable: the file is there but could not be read (no permission, a folder or a pipe in
    // its place, an I/O error); what it holds is unknown, so it is not damage. TooLarge: read as
    // far as its size, which no save file has; that is damage.
    enum class ReadStatus { Missing, Read, Unreadable, TooLarge };
    struct ReadResult {
        ReadStatus status;
        std::string text;  // when Read
        std::string why;   // when Unreadable or TooLarge
    };

    explicit PrefsFileSet(std::filesystem::path main);

    const std::filesystem::path& Main() const { return main_; }
    const std::filesystem::path& Backup() const { return backup_; }
    const std::filesystem::path& Temp() const { return temp_; }

    static bool Exists(const std::filesystem::path& file);
    static ReadResult Read(const std::filesystem::path& file);

    // Renames `file` to "<file>.damaged-N" with the first free N: the new path, or nullopt and
    // `why`.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string& why);

    // Makes `text` the durable content of the save file: creates the folder, writes and syncs the
    // temp file, moves the current save file to the backup, renames the temp file over the save
    // file and syncs the folder. False with `why` on failure; the old files are then untouched
    // except that the save file may already be the backup, which loading falls back to.
    bool Replace(const std::string& text, std::string& why) const;

    // A temp file left by a save that never finished is never a save that was acknowledged.
    void RemoveTemp() const;

private:
    std::filesystem::path main_, backup_, temp_;
};

}  // namespace uf
