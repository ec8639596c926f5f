#pragma once
#include <vector>

#include "game/ToolsRef.h"

namespace mipo {

// The title screen: play, settings, idea, feedback and more games.
class GameStart : public ToolsRef {
    MIPO_CLASS(GameStart)
public:
    void onInit() override;

private:
    void build();
    void liven();
    void onButtonPressed(const std::string& name);
    engine::DisplayObjectPtr _home;
    // The title's gently moving pieces (liven): a property swinging about its rest value.
    struct Mover {
        engine::DisplayObjectPtr obj;
        const char* prop;
        double rest, amplitude, period;
    };
    std::vector<Mover> _movers;
    long long _frames = 0;
};

}  // namespace mipo
