#pragma once
// Shared by the fuzz targets: a headless engine made once, quiet logs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "log.h"

namespace fuzz {

// Made once and never destroyed: the clock it registers with is a function
// static that may be gone by the time other statics are destroyed at exit.
inline engine::Engine& headlessEngine() {
    static engine::Engine* eng = [] {
        engine::setLogSink([](const std::string&) {});
        mipo::setQuietConsole(true);
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataRoot = MIPO_FUZZ_DATA_DIR;
        return new engine::Engine(cfg);
    }();
    return *eng;
}

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Inputs beyond this are cut: the targets look for faults, not for slowness
// in proportion to the size.
constexpr size_t INPUT_LIMIT = 64 * 1024;

}  // namespace fuzz
