/*
 * Mirrors a save folder into the browser's localStorage and back. Store hands the folder to script
 * code that writes one entry per file and then drops entries whose file is gone. Restore goes the
 * other way in three steps: uf_mirror_pack gathers the entries into one buffer and reports its
 * size, uf_mirror_take copies that buffer into memory the C++ side has allocated, and Unpack
 * checks the names and writes the files. Without Emscripten, Store reports success and Restore
 * returns an empty list.
 */
#include "engine/prefs/BrowserSaveMirror.h"

#include <cstdint>
#include <fstream>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The bodies below are JavaScript: the C++ formatter would break their operators.
// clang-format off
// Files are kept byte for byte: each byte one character of the stored string.
EM_JS(int, uf_mirror_store, (const char* folderText), {
    const folder = UTF8ToString(folderText);
    const prefix = "undeadfront:" + folder + "/";
    try {
        const names = FS.readdir(folder).filter(n => n !== "." && n !== "..");
        const kept = new Set();
        for (const name of names) {
            const path = folder + "/" + name;
            if (!FS.isFile(FS.stat(path).mode)) continue;
            const bytes = FS.readFile(path);
            let text = "";
            // apply passes each byte as a separate argument and engines limit the argument count,
            // so the text is built in slices of up to 8192 bytes: 20000 bytes take three.
            for (let i = 0; i < bytes.length; i += 8192)
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
            localStorage.setItem(prefix + name, text);
            kept.add(prefix + name);
        }
        // Runs only after the files have been stored, and backwards because removing an entry may
        // shift the ones after it.
        for (let i = localStorage.length - 1; i >= 0; --i) {
            const key = localStorage.key(i);
            if (key.startsWith(prefix) && !kept.has(key)) localStorage.removeItem(key);
        }
        return 1;
    } catch (e) {
        // setItem throws when the quota is used up, which ends here as a refusal.
        return 0;
    }
});

// Packs the stored files of the folder (see BrowserSaveMirror::Unpack) and keeps them until
// uf_mirror_take copies them out; returns their size, or -1 when the storage cannot be read.
EM_JS(int, uf_mirror_pack, (const char* folderText), {
    const folder = UTF8ToString(folderText);
    const prefix = "undeadfront:" + folder + "/";
    try {
        const parts = [];
        let size = 0;
        // Little-endian length: 300 becomes the bytes 44, 1, 0, 0, which TakeField reads back as 1
        // * 256 + 44.
        const word = (n) => new Uint8Array([n & 255, (n >>> 8) & 255, (n >>> 16) & 255, (n >>> 24) & 255]);
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (!key.startsWith(prefix)) continue;
            const name = new TextEncoder().encode(key.substring(prefix.length));
            const text = localStorage.getItem(key);
            const bytes = new Uint8Array(text.length);
            for (let j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j) & 255;
            parts.push(word(name.length), name, word(bytes.length), bytes);
            size += 8 + name.length + bytes.length;
        }
        const packed = new Uint8Array(size);
        let at = 0;
        for (const part of parts) {
            packed.set(part, at);
            at += part.length;
        }
        Module.ufMirrorPacked = packed;
        return size;
    } catch (e) {
        console.warn("saved progress could not be read from the browser's storage: " + e);
        return -1;
    }
});

// Needs a preceding uf_mirror_pack that returned a size, and room at out for that many bytes; the
// buffer is released afterwards, so each packing can be taken once.
EM_JS(void, uf_mirror_take, (char* out), {
    HEAPU8.set(Module.ufMirrorPacked, out);
    Module.ufMirrorPacked = null;
});
// clang-format on
#endif

namespace uf {

namespace {

// Reads a little-endian length and that many bytes after it; false when the packing ends first.
bool TakeField(std::string_view& rest, std::string_view& field) {
    if (rest.size() < 4) return false;
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<std::uint8_t>(rest[static_cast<std::size_t>(i)]);
    rest.remove_prefix(4);
    // Checked before substr, which would silently clamp an oversized length and return a short
    // field.
    if (length > rest.size()) return false;
    field = rest.substr(0, length);
    rest.remove_prefix(length);
    return true;
}

std::string Shown(std::string_view name) {
    std::string shown;
    for (const char c : name.substr(0, 64)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    return "\"" + shown + (name.size() > 64 ? "...\"" : "\"");
}

}  // namespace

bool BrowserSaveMirror::IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set; as a plain literal it would end at the
    // backslash.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::vector<std::string> BrowserSaveMirror::Unpack(const std::filesystem::path& folder, std::string_view packed) {
    std::vector<std::string> problems;
    const std::string where = "the browser's stored save folder " + folder.string();
    while (!packed.empty()) {
        std::string_view name, content;
        if (!TakeField(packed, name) || !TakeField(packed, content)) {
            problems.push_back(where + ": its packing is cut short; the files after it are not restored");
            break;
        }
        if (!IsPlainFileName(name)) {
            problems.push_back(where + ": stored name " + Shown(name) +
                               " is not a file of the save folder; not restored");
            // Both fields are already consumed, so the loop can go on with the next file; a
            // packing that is cut short offers no such restart point.
            continue;
        }
        std::error_code ec;
        // The error code is not looked at: without the folder the stream fails to open, and the
        // flush below reports it.
        std::filesystem::create_directories(folder, ec);
        const std::filesystem::path file = folder / std::string(name);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out.flush()) problems.push_back(file.string() + ": could not be restored from the browser's storage");
    }
    return problems;
}

bool BrowserSaveMirror::Store(const std::filesystem::path& folder, std::string& why) {
#ifdef __EMSCRIPTEN__
    if (uf_mirror_store(folder.c_str())) return true;
    why = "the browser's storage refused the save folder " + folder.string();
    return false;
#else
    (void)folder;
    (void)why;
    return true;
#endif
}

std::vector<std::string> BrowserSaveMirror::Restore(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
    const int size = uf_mirror_pack(folder.c_str());
    if (size < 0) return {"the browser's storage could not be read; saved progress is not restored"};
    std::string packed(static_cast<std::size_t>(size), '\0');
    if (size > 0) uf_mirror_take(packed.data());
    return Unpack(folder, packed);
#else
    (void)folder;
    return {};
#endif
}

}  // namespace uf
