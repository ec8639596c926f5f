#pragma once

namespace mipo {

// Channel names the screens test against MipoSDKConfig::getChannel().
struct Channel {
    // The title always shows more-games on it and the about screen its disclaimer.
    static constexpr const char* PLAY = "play";
};

}  // namespace mipo
