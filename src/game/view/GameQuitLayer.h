#pragma once
#include <functional>
#include <memory>

#include "game/view/ModalLayer.h"

namespace mipo {

// The question asked before the game closes on the desktop: "退出" quits,
// "取消" goes back to the game. It stands at once (no slide, since it may
// open over a layer that holds the clock still), holds the clock still while
// it is up and gives back the time scale it found. Enter quits; the back key
// (Escape) reaches it through the native part and takes it down.
class GameQuitLayer : public ModalLayer {
    MIPO_CLASS(GameQuitLayer)
public:
    static constexpr const char* QUESTION = "确定要退出游戏吗？";
    static constexpr int ENTER_KEY = 13;

    // Puts the question up over everything, `quit` running when the player
    // confirms; when it is already up, takes it down instead. False when
    // there is no game to show it on.
    static bool toggle(std::function<void()> quit);
    // The question that is up, if any.
    static std::shared_ptr<GameQuitLayer> current();

    void onData(const Data& data) override;
    void onInit() override;
    void cancel();
    void confirm();

protected:
    void onRemove() override;

private:
    void takeDown();
    std::function<void()> _quit;
    double _timeScale = 1;
    bool _holding = false;
};

}  // namespace mipo
