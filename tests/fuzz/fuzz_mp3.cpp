// The MP3 scanner that gives sounds their lengths.
#include "FuzzSupport.h"
#include "engine/audio/Mp3Info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto info = engine::Mp3Info::scan(data, size, &error);
    if (info && !(info->durationMs >= 0)) std::abort();
    return 0;
}
