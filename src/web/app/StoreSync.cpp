/*
 * Notices a changed folder by comparing text fingerprints of its entries every 15th frame, and
 * asks the page to sync on a difference; the new text is remembered first, so one change starts
 * one sync.
 */
#include "web/app/StoreSync.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <system_error>

namespace web {

namespace {
constexpr int CHECK_EVERY_FRAMES = 15;  // a quarter second at 60 frames a second
}

EM_JS(void, web_sync_store, (), {
    if (Module.mipoSyncStore) Module.mipoSyncStore();
});

std::string StoreSync::signature() const {
    std::string sig;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(_folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        struct stat st {};
        if (::stat(it->path().c_str(), &st) != 0) continue;
        // The inode number can reveal a rename over a file of equal size within the same second.
        sig += it->path().filename().string() + ":" + std::to_string(st.st_size) + ":" +
               std::to_string(static_cast<long long>(st.st_mtime)) + ":" + std::to_string(st.st_ino) + ";";
    }
    return sig;
}

void StoreSync::poll() {
    if (++_frames % CHECK_EVERY_FRAMES != 0) return;
    std::string now = signature();
    if (now == _seen) return;
    _seen = now;
    web_sync_store();
}

}  // namespace web
