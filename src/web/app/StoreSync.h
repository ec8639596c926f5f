#pragma once
#include <filesystem>
#include <string>

namespace web {

// Carries the saved game's folder to the browser's storage (IndexedDB) after
// it changes. The store writes a temporary file and renames it over the old
// one; a sync copies the folder as it is then, in one storage transaction,
// so what the browser keeps is the old store or the new one, never a torn one.
class StoreSync {
public:
    explicit StoreSync(std::filesystem::path folder) : _folder(std::move(folder)) { _seen = signature(); }
    // Once a frame: starts a sync when the folder changed since the last one.
    void poll();
    // Sizes and modification times of the folder's files, as text.
    std::string signature() const;

private:
    std::filesystem::path _folder;
    std::string _seen;
    int _frames = 0;
};

}  // namespace web
