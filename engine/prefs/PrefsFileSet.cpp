/*
 * Saves text so that the previous file survives until the new one is complete on disk. Replace
 * writes and syncs the temp file, renames the main file to the backup, renames the temp file to
 * the main name and syncs the folder so that the renames last. Read returns a file's content with
 * a status that separates a missing file from an unreadable or oversized one, and KeepAside moves
 * a file to a free name beside it. Backup and temp are the main path plus a suffix, so the renames
 * stay within one folder.
 */
#include "engine/prefs/PrefsFileSet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/prefs/BrowserSaveMirror.h"

namespace uf {
namespace fs = std::filesystem;

namespace {

// Reads errno, so it must run right after the failed call, before anything else can change it.
std::string ErrnoText(const std::string& what) {
    return what + ": " + std::error_code(errno, std::generic_category()).message();
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// A bare name such as prefs.json has an empty parent, which open would reject; "." stands for the
// current folder.
fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Closes on scope exit so that every early return releases the descriptor.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Release() { return std::exchange(fd, -1); }
};

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncFolder(const fs::path& folder, std::string& why) {
    Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) {
        why = ErrnoText("cannot open folder " + folder.string());
        return false;
    }
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    if (::fsync(dir.fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        why = ErrnoText("cannot sync folder " + folder.string());
        return false;
    }
    return BrowserSaveMirror::Store(folder, why);
}

// Creates the folder and its missing ancestors, syncing each parent so the new entries survive.
bool MakeFolder(const fs::path& folder, std::string& why) {
    std::vector<fs::path> missing;
    std::error_code ec;
    // Collects deepest first: if only a exists, a/b/c gives a/b/c, then a/b. The test inside the
    // loop ends the walk at a root, whose parent is itself.
    for (fs::path at = folder; !at.empty() && !fs::exists(fs::symlink_status(at, ec)); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    if (missing.empty()) return true;
    // create_directories returns false without an error if there was nothing to create, so only ec
    // marks a failure.
    if (!fs::create_directories(folder, ec) && ec) {
        why = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    for (const fs::path& created : missing)
        if (!SyncFolder(FolderOf(created), why)) return false;
    return true;
}

bool WriteSynced(const fs::path& file, const std::string& text, std::string& why) {
    Descriptor out{::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (out.fd < 0) {
        why = ErrnoText("cannot create " + file.string());
        return false;
    }
    // The contents are synced before the file is renamed into place, else a crash could leave the
    // final name on incomplete data. close is checked because some file systems report a write
    // error only there.
    if (!WriteAll(out.fd, text) || ::fsync(out.fd) != 0 || ::close(out.Release()) != 0) {
        why = ErrnoText("cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace

PrefsFileSet::PrefsFileSet(fs::path main)
    : main_(std::move(main)), backup_(WithSuffix(main_, ".bak")), temp_(WithSuffix(main_, ".tmp")) {}

bool PrefsFileSet::Exists(const fs::path& file) {
    struct stat info;
    // lstat does not follow links, so a dangling link still counts as existing and its name as
    // taken.
    return ::lstat(file.c_str(), &info) == 0;
}

PrefsFileSet::ReadResult PrefsFileSet::Read(const fs::path& file) {
    // Non-blocking so that a pipe put in the file's place cannot hang the game; no effect on files.
    Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {ReadStatus::Missing, {}, {}};
        return {ReadStatus::Unreadable, {}, ErrnoText("cannot open")};
    }
    struct stat info;
    // Asks the open descriptor, not the path, so the answers hold for the very file read below
    // even if the path is replaced meanwhile.
    if (::fstat(in.fd, &info) != 0) return {ReadStatus::Unreadable, {}, ErrnoText("cannot stat")};
    if (S_ISDIR(info.st_mode)) return {ReadStatus::Unreadable, {}, "a folder, not a file"};
    if (!S_ISREG(info.st_mode)) return {ReadStatus::Unreadable, {}, "not a regular file"};
    if (static_cast<std::size_t>(info.st_size) > kMaxBytes)
        return {ReadStatus::TooLarge, {}, "larger than " + std::to_string(kMaxBytes) + " bytes"};
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(in.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {ReadStatus::Unreadable, {}, ErrnoText("cannot read")};
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return {ReadStatus::Read, std::move(text), {}};
}

std::optional<fs::path> PrefsFileSet::KeepAside(const fs::path& file, std::string& why) {
    constexpr int kMaxCopies = 100000;
    for (int n = 1; n <= kMaxCopies; ++n) {
        fs::path aside = WithSuffix(file, ".damaged-" + std::to_string(n));
        // rename would overwrite an existing file, so used names are skipped: with .damaged-1
        // present the copy becomes .damaged-2.
        if (Exists(aside)) continue;
        if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
        why = ErrnoText("cannot move it to " + aside.string());
        return std::nullopt;
    }
    why = "no free name for keeping it aside";
    return std::nullopt;
}

bool PrefsFileSet::Replace(const std::string& text, std::string& why) const {
    fs::path folder = FolderOf(main_);
    if (!MakeFolder(folder, why)) return false;
    if (!WriteSynced(temp_, text, why)) {
        RemoveTemp();
        return false;
    }
    // Between these two renames only the backup exists; loading falls back to it.
    bool rotated = !Exists(main_) || ::rename(main_.c_str(), backup_.c_str()) == 0;
    // A failed first rename skips the second, so errno belongs to whichever failed; the message is
    // built before RemoveTemp can change it.
    if (!rotated || ::rename(temp_.c_str(), main_.c_str()) != 0) {
        why = ErrnoText(rotated ? "cannot rename " + temp_.string() + " to " + main_.string()
                                : "cannot rename " + main_.string() + " to " + backup_.string());
        RemoveTemp();
        return false;
    }
    // The new file is already under its final name here, so false means that its durability or its
    // browser copy is not assured.
    return SyncFolder(folder, why);
}

void PrefsFileSet::RemoveTemp() const { ::unlink(temp_.c_str()); }

}  // namespace uf
