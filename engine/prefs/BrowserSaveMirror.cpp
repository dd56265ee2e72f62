#include "engine/prefs/BrowserSaveMirror.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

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
            for (let i = 0; i < bytes.length; i += 8192)
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
            localStorage.setItem(prefix + name, text);
            kept.add(prefix + name);
        }
        for (let i = localStorage.length - 1; i >= 0; --i) {
            const key = localStorage.key(i);
            if (key.startsWith(prefix) && !kept.has(key)) localStorage.removeItem(key);
        }
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, uf_mirror_restore, (const char* folderText), {
    const folder = UTF8ToString(folderText);
    const prefix = "undeadfront:" + folder + "/";
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (!key.startsWith(prefix)) continue;
            const text = localStorage.getItem(key);
            const bytes = new Uint8Array(text.length);
            for (let j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j) & 255;
            FS.mkdirTree(folder);
            FS.writeFile(folder + "/" + key.substring(prefix.length), bytes);
        }
    } catch (e) {
        console.warn("saved progress could not be read from the browser's storage: " + e);
    }
});
#endif

namespace uf {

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

void BrowserSaveMirror::Restore(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
    uf_mirror_restore(folder.c_str());
#else
    (void)folder;
#endif
}

}  // namespace uf
