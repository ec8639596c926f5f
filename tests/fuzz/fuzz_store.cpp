// The store file: opened, every value read through the game's conversions,
// written out and opened again, which must give back the same values.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "FuzzSupport.h"
#include "engine/store/KeyValueStore.h"

namespace {
// Writes the input as fuzz.json, opens a store on it, passes each value through the four
// conversions and keeps its dumped text by key. After a flush a second store opens the same
// folder, and its keys and dumped values must equal the first set, or the process aborts. The
// inputs of a process share one folder, emptied before each.
std::string same(const nlohmann::json& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

std::filesystem::path storeDir;

void removeStoreDir() {
    std::error_code ec;
    std::filesystem::remove_all(storeDir, ec);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > fuzz::INPUT_LIMIT) return 0;
    // One folder a process, removed at exit (a fork run starts many processes).
    static const std::filesystem::path& dir = [] {
        std::string t = (std::filesystem::temp_directory_path() / "mipo-fuzz-store-XXXXXX").string();
        // mkdtemp writes the final name over the X's, hence the writable string.
        if (!mkdtemp(t.data())) std::abort();
        storeDir = t;
        std::atexit(removeStoreDir);
        return std::cref(storeDir);
    }();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
    {
        // The scope closes the stream, so the bytes are written out before the store opens the
        // file.
        std::ofstream f(dir / "fuzz.json", std::ios::binary);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::map<std::string, std::string> values;
    {
        engine::KeyValueStore store(dir, "fuzz", [](const std::string&) {});
        for (const auto& k : store.keys()) {
            const auto* v = store.get(k);
            engine::storeToInt32(v);
            engine::storeToNumber(v);
            engine::storeToBoolean(v);
            engine::storeToText(v);
            values[k] = same(*v);
        }
        // A failed write leaves nothing to compare, so the input ends here without counting as a
        // fault.
        if (!store.flush()) return 0;
    }
    engine::KeyValueStore again(dir, "fuzz", [](const std::string&) {});
    std::map<std::string, std::string> back;
    for (const auto& k : again.keys()) back[k] = same(*again.get(k));
    if (back != values) {
        std::fprintf(stderr, "the store changed across a write and a read: %zu keys, %zu back\n", values.size(),
                     back.size());
        std::abort();
    }
    return 0;
}
