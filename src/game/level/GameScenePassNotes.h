#pragma once
#include "engine/display/Quad.h"
#include "game/LevelRef.h"

namespace mipo {

// Level 8: a classroom. The hero wants to pass the goddess a note, but the
// rival sits between them. Dragging the hero onto the rival (or the rival onto
// the hero) swaps their seats and the hero hands the note over himself;
// throwing it, passing it through the rival or tapping the window ends badly.
class GameScenePassNotes : public LevelRef {
    MIPO_CLASS(GameScenePassNotes)
public:
    // Ids of the level's sound table.
    enum Sound : int {
        SNIGGER = 1,
        THROW = 2,
        UNFOLD = 3,
        CRY = 4,
        WRITING = 5,
        SMILEY_BOMB = 6,
        SLAP = 7,
        HUMPH = 8,
        AH = 9,
    };

    GameScenePassNotes();
    void onInit() override;

private:
    // The release of a dragged hero or rival: a tap, the swap, or back to the seat.
    bool dealWithHit(const engine::MovieClipPtr& clip);
    void swapSeats();
    void thrownNote();
    void forgedNote();
    void principal();
    // The white veil behind the note's close-up, at child index `index`.
    void addQuad(int index);
    void removeQuad();
    // A route has begun: a finger still on a pupil no longer moves him.
    void endDrags();
    // Puts a pupil back at his seat and his depth.
    void seat(const engine::MovieClipPtr& clip);
    bool atSeats() const;
    // A speech bubble added to the scene with its centre at (x, y).
    engine::MovieClipPtr say(const std::string& color, const std::string& text, double size, bool mirrored, double x,
                             double y);

    std::shared_ptr<engine::Sprite> _game;
    engine::MovieClipPtr tumbo, yangwei, xiaoyubing, windows, note;
    std::shared_ptr<engine::Image> chair;
    double rex1 = 0, rey1 = 0, rex2 = 0, rey2 = 0;
    int numIndextumbo = 0, numIndexyangwei = 0;
    engine::MovieClipPtr d1;  // the speech bubble on show
    std::shared_ptr<engine::Quad> quad;
    const std::string gameOverString1 = "校长，您是从哪儿冒出来的？！";
    const std::string gameOverString2 = "那碗麻辣烫之后的事，我不敢想……";
    const std::string gameOverString3 = "有好东西要和好兄弟分享……分享个鬼啊！";
    const std::string gameWinString = "没有什么是一碗麻辣烫解决不了的！";
};

}  // namespace mipo
