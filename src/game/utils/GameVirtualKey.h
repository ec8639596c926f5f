#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Event.h"
#include "game/ToolsRef.h"

namespace mipo {

// Four arrow keys on screen that also answer the hardware arrow keys (codes
// 37 to 40). The callback receives "left", "right", "up", "down" when a key
// is pressed, "moved" when a horizontal key is let go, and "up_out" or
// "down_out" when a vertical key is let go by touch.
class GameVirtualKey : public ToolsRef {
public:
    using Callback = std::function<void(const std::string&)>;
    explicit GameVirtualKey(Callback onBack);
    std::string className() const override { return "GameVirtualKey"; }

    void onInit() override;
    // A held key shows at scale 1.2 and alpha 1, a free one at 1 and 0.5.
    void selectBtn(const std::string& displayName, bool select);
    void clear();

    const std::string& heldKey() const { return _key; }
    engine::DisplayObject* key(const std::string& name) const;

protected:
    void onStageAdded() override;
    void onRemove() override;

private:
    void send(const std::string& text);
    void onKey(int code, bool down);
    void onTouch(engine::Event& e);

    std::string _key = "none";
    Callback _onBack;
    DisplayObjectPtr _left, _right, _up, _down;
    engine::ListenerId _keyDown = 0, _keyUp = 0;
    bool _built = false;
};

}  // namespace mipo
