#pragma once
#include <functional>

#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "game/ToolsRef.h"

namespace mipo {

// The curtain: closes over the display before a screen change ("open"
// segment) and draws back when the new screen has arrived ("close").
class GameLoadingEffect : public ToolsRef {
    MIPO_CLASS(GameLoadingEffect)
public:
    void onInit() override;
    // Covers the display; `back` runs when covered.
    void reset(std::function<void()> back);
    // Draws back if covering; `closeFun` runs when the next segment ends.
    void close(std::function<void()> closeFun = nullptr);
    bool isOpen() const;
    // Loading progress 0..1 as a percentage.
    void pro(double num);

protected:
    void onRemove() override {}

private:
    void onEnd();
    void setBlocking(bool b);
    void bringToTop();

    engine::MovieClipPtr _movie;
    std::shared_ptr<engine::Quad> _bg;
    std::function<void()> _onBack, _closeBack;
    engine::DisplayObjectPtr _proTextBox;
    engine::TextFieldPtr _proText;
    int _lastPercent = -1;
};

}  // namespace mipo
