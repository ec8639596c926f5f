/*
 * Gathers identifying and sharing text as compile-time constants, so code that includes it can
 * read the strings without making a CONFIG object or running any initialisation.
 */
#pragma once

namespace mipo {

// Build constants.
struct CONFIG {
    static constexpr const char* SAVE_ID = "com.larkvale.mipo12.0";
    static constexpr const char* PKG = "com.larkvale.mipo";
    static constexpr const char* SHARE_TITLE = "Mipo 追女神";
    static constexpr const char* SHARE_CONTENT = "倒霉的男主角想追到女神，却总被意外打败。你能找到每一关的诀窍吗？";
    static constexpr const char* SHARE_URL = "https://www.larkvale.com/";
    static constexpr const char* SHARE_ICON_URL = "https://www.larkvale.com/mipo/icon.png";
};

}  // namespace mipo
