#pragma once
#include <string>

#include "game/ToolsRef.h"

namespace mipo {

// The toast: a short message on a rounded plate sized to its text that fades
// in near the bottom, rises and fades out, then removes itself. It stays on
// top of its parent while it shows, never takes touches and is reused.
class GameTips : public ToolsRef {
    MIPO_CLASS(GameTips)
public:
    explicit GameTips(std::string message = "") : _message(std::move(message)) { setTouchable(false); }
    void setMessage(std::string m) { _message = std::move(m); }
    void onInit() override;

    // A screen switch removes and disposes everything on the root: the one
    // toast only drops its content and stays usable for the next message.
    void dispose() override;

protected:
    // Kept intact for the next message.
    void onRemove() override {}

private:
    void keepOnTop();
    std::string _message;
};

}  // namespace mipo
