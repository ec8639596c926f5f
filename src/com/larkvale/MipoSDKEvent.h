/*
 * Defines the event MipoSDK dispatches for native statuses, with its type names and an optional
 * text.
 */
#pragma once
#include <string>

#include "engine/display/Event.h"

namespace mipo {

// What the native side reports, as an event.
class MipoSDKEvent : public engine::Event {
public:
    static constexpr const char* VIDEO_START = "video_start";
    static constexpr const char* VIDEO_REWARD = "video_reward";
    static constexpr const char* VIDEO_ERROR = "video_error";
    static constexpr const char* SHARE_SUCCESS = "share_success";
    static constexpr const char* SHARE_ERROR = "share_error";
    static constexpr const char* RECOMMENDS = "recommends";
    // Outcome of "openWebPage" on parts that report one (the desktop).
    static constexpr const char* PAGE_OPENED = "page_opened";
    static constexpr const char* PAGE_ERROR = "page_error";
    // The level of an ad status is sent on unchanged as the type, so these strings must match it
    // exactly.
    static constexpr const char* AD_SHOW = "ad_show";
    static constexpr const char* AD_CLOSE = "ad_close";
    static constexpr const char* AD_ERROR = "ad_error";
    // Compared with the level of a sound status to set the volume, not dispatched from there.
    static constexpr const char* SOUND_CLOSE = "sound_close";
    static constexpr const char* SOUND_PLAY = "sound_play";

    explicit MipoSDKEvent(std::string type, std::string targetData = "")
        : engine::Event(std::move(type)), targetData(std::move(targetData)) {}
    // Holds the status level for RECOMMENDS; empty for the other types MipoSDK sends.
    std::string targetData;
};

}  // namespace mipo
