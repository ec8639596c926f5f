#pragma once
#include "engine/text/TextField.h"
#include "game/ToolsRef.h"

namespace mipo {

// The head-up display over a running level: pause, skip, walkthrough, hints
// and the gold with its rewards button.
class GameState : public ToolsRef {
    MIPO_CLASS(GameState)
public:
    static constexpr int SKIP_PRICE = 100;
    void onInit() override;
    void refreshState();

private:
    void onButtonPressed(const std::string& name);
    engine::DisplayObjectPtr main;
    engine::TextFieldPtr goldTxt;
};

}  // namespace mipo
