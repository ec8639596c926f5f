#pragma once

namespace mipo {

class Debug {
public:
    // Starts the developer test scene.
    static void startGame();
};

}  // namespace mipo
