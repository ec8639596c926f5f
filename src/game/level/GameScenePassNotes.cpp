/*
 * Stages a classroom in which the hero and the rival can be dragged or tapped and the window can
 * be tapped. Releases go to dealWithHit, which compares the clips with the seats recorded in
 * onInit: nothing moved means a tap, an overlap means a swap, and anything else is refused. Four
 * timed routes follow, and only swapSeats wins. They share one veil, laid under the note while it
 * is read, and one bubble handle, d1, so a bubble must be dropped before the next is stored.
 */
#include "game/level/GameScenePassNotes.h"

namespace mipo {

namespace {
const char* TAG = "GameScenePassNotes";


constexpr double VEIL_W = 1920;  // the backdrop's width

// Index of the frontmost child: 7 in a container of eight, and -1 in an empty one.
int top(const engine::Container& c) { return c.numChildren() - 1; }
}  // namespace

GameScenePassNotes::GameScenePassNotes() : LevelRef(TAG, levelAssets(TAG, {"shuxie", "dakaizhitiao"})) {}

void GameScenePassNotes::onInit() {
    createYellowBg();
    _game = addScene("spr_gameScene");
    if (!_game) return;
    align(_game.get());
    setContainerTouchGroup(_game.get());
    setContainerIsNullTouch(_game.get());

    if (!bindParts(_game.get(), {{"tumbo", tumbo}, {"yangwei", yangwei}, {"xiaobing", xiaoyubing}, {"window", windows},
                                 {"note", note}, {"chair", chair}}))
        return;
    for (auto& mc : {tumbo, yangwei, xiaoyubing}) mc->gotoAndPlay("standby");
    windows->gotoAndStop(0);
    note->gotoAndStop("note1");
    note->setVisible(false);
    // Seats and depths are recorded before any drag is registered. atSeats, seat and the routes
    // all measure from these values, so they must describe the untouched layout.
    rex1 = tumbo->x();
    rey1 = tumbo->y();
    rex2 = yangwei->x();
    rey2 = yangwei->y();
    numIndextumbo = getZIndex(tumbo.get());
    numIndexyangwei = getZIndex(yangwei.get());
    // The veil is centred on the scene's origin and as wide as the backdrop,
    // so that wide screens are veiled to their edges.
    quad = std::make_shared<engine::Quad>(VEIL_W, 800, 0xffffff);
    quad->setAlpha(0.3);
    // Spans x from -960 to 960 and y from -400 to 400. The veil isn't displayed until addQuad
    // attaches it.
    quad->setPosition(-VEIL_W / 2, -400);

    // The window starts its route straight from the tap. A tap on the rival only raises him here;
    // his route starts from the drag release, through dealWithHit.
    onTaps({{"window", [this] { principal(); }},
            {"yangwei", [this] { setZIndex(yangwei.get(), top(*_game)); }}});
    // Once the hero leaves his seat he is carried above everything else.
    addEventListener(engine::EventType::TOUCH, [this](engine::Event& e) {
        if (isOver || !static_cast<engine::TouchEvent&>(e).getTouch(this, engine::TouchPhase::Moved)) return;
        // A press that hasn't shifted the hero leaves his depth alone; he is raised once a move
        // has taken him off his recorded point.
        if (tumbo->x() != rex1 || tumbo->y() != rey1) setZIndex(tumbo.get(), top(*_game));
    });
    dropDrag(tumbo, [this] { return dealWithHit(tumbo); }, 0);
    dropDrag(yangwei, [this] { return dealWithHit(yangwei); }, 0);
}

// Exact comparison works because the seats were copied from these same coordinates, so an unmoved
// clip matches to the last bit. Both clips must match, and a clip dragged back to precisely its
// old point also counts as unmoved.
bool GameScenePassNotes::atSeats() const {
    return tumbo->x() == rex1 && tumbo->y() == rey1 && yangwei->x() == rex2 && yangwei->y() == rey2;
}

// Any clip other than the hero is treated as the rival, so pass only one of these two.
void GameScenePassNotes::seat(const engine::MovieClipPtr& clip) {
    bool hero = clip == tumbo;
    clip->setPosition(hero ? rex1 : rex2, hero ? rey1 : rey2);
    setZIndex(clip.get(), hero ? numIndextumbo : numIndexyangwei);
}

bool GameScenePassNotes::dealWithHit(const engine::MovieClipPtr& clip) {
    // Nothing has moved: the release ends a tap on the clip.
    if (atSeats()) {
        // The press may have raised the clip, so its depth is restored before the route starts.
        seat(clip);
        if (clip == tumbo) thrownNote();
        else forgedNote();
        return true;
    }
    // The test doesn't depend on which clip was dragged: hero onto rival and rival onto hero both
    // swap the seats.
    if (hitObjects(tumbo.get(), yangwei.get())) {
        swapSeats();
        return true;
    }
    return false;  // back to the seat, at the old depth
}

// Each of the four routes calls this in its first step, so a finger can't move either clip while
// the route is placing and animating them.
void GameScenePassNotes::endDrags() {
    removeDragEvent(tumbo.get());
    removeDragEvent(yangwei.get());
}

// Callers pass the note's index less one, worked out before the veil is attached, so it ends up
// beneath the note and dims what lies behind. The veil has to be a child before its index can be
// set.
void GameScenePassNotes::addQuad(int index) {
    _game->addChild(quad);
    setZIndex(quad.get(), index);
}

// Kept, not disposed: the rival's route shows the veil twice.
void GameScenePassNotes::removeQuad() {
    // The parent check makes a call with no veil on show harmless. The member still owns the quad
    // after it is detached, so addQuad can attach it again.
    if (quad->parent()) quad->parent()->removeChild(quad.get());
}

// The hero swaps seats with the rival and hands the goddess the note himself.
void GameScenePassNotes::swapSeats() {
    beginRoute()
        .then([this] {
            endDrags();
            // Depths are exchanged along with positions, so each clip is layered to suit the seat
            // it now occupies. The rival sits 5 units lower than the hero did: a seat at y 100
            // puts him at 105.
            setZIndex(yangwei.get(), numIndextumbo);
            setZIndex(tumbo.get(), numIndexyangwei);
            tumbo->setPosition(rex2, rey2);
            yangwei->setPosition(rex1, rey1 + 5);
            yangwei->gotoAndPlay("return");
        })
        .wait(2)
        .then([this] {
            playEffect(UNFOLD);
            note->gotoAndPlay("note1");
            addQuad(getZIndex(note.get()) - 1);
            note->setVisible(true);
            note->setLoop(false);
        })
        .meanwhile([this](Route& r) {
            // The side route changes the note's label after two seconds, while the main route
            // waits for frame 59 of the same clip. Changing this delay or either label can shift
            // when the hero moves.
            r.wait(2).then([this] {
                removeQuad();
                note->gotoAndPlay("note2");
            });
        })
        .atFrame(note, 59)
        .then([this] {
            // One index below the hero, so the chair is drawn behind him in his new seat.
            setZIndex(chair.get(), getZIndex(tumbo.get()) - 1);
            tumbo->gotoAndPlay("give4");
        })
        .wait(1)
        .then([this] {
            playEffect(SNIGGER);
            xiaoyubing->gotoAndPlay("shy");
        })
        .wait(2)
        .win(gameWinString);
}

// The hero throws the note; it falls short, with the rival, who takes the invitation for himself.
void GameScenePassNotes::thrownNote() {
    beginRoute()
        .then([this] {
            endDrags();
            tumbo->setLoop(false);
            note->setVisible(true);
            note->setLoop(false);
        })
        .wait(1)
        .then([this] {
            playEffect(UNFOLD);
            note->gotoAndPlay("note1");
            addQuad(getZIndex(note.get()) - 1);
        })
        .meanwhile([this](Route& r) {
            // Runs beside the wait for frame 59: the veil goes and the second label starts two
            // seconds after the note opens.
            r.wait(2).then([this] {
                removeQuad();
                note->gotoAndPlay("note2");
            });
        })
        .atFrame(note, 59)
        .then([this] {
            tumbo->gotoAndPlay("give3");
            playEffect(THROW);
        })
        .atFrame(tumbo, 60)
        .meanwhile([this](Route& r) { r.wait(0.2).then([this] { tumbo->play(); }); })
        .atFrame(tumbo, 75)  // the note lands with the rival
        .then([this] {
            yangwei->setLoop(false);
            yangwei->gotoAndPlay("shy");
        })
        .wait(1)
        .then([this] {
            engine::Rect b = yangwei->boundsIn(_game.get());
            // Bounds are taken in the scene's space, so they combine with the clip's position. A
            // rival at (300, 200) measuring 120 by 150 puts the bubble at (180, 0), up and to his
            // left, hence the mirrored tail.
            d1 = say("blue", "讨厌啦～人家会害羞的！", 30, true, yangwei->x() - b.width, yangwei->y() - b.height - 50);
        })
        .wait(1)
        .then([this] {
            drop(d1);
            tumbo->gotoAndPlay("Sigh");
        })
        .atFrame(tumbo, 105)
        .wait(2)
        .lose(gameOverString2);
}

// The rival passes the note on, rewritten into an insult; the goddess storms over and slaps the hero away.
void GameScenePassNotes::forgedNote() {
    beginRoute()
        .then([this] {
            endDrags();
            tumbo->setLoop(false);
            note->setVisible(true);
            addQuad(getZIndex(note.get()) - 1);
            note->setLoop(false);
            playEffect(UNFOLD);
            note->gotoAndPlay("note1");
        })
        .meanwhile([this](Route& r) { r.wait(2).then([this] { note->gotoAndPlay("note2"); }); })
        .atFrame(note, 59)
        .then([this] {
            removeQuad();
            tumbo->gotoAndPlay("standby");
        })
        .wait(1)
        .then([this] {
            tumbo->gotoAndPlay("give1");
            engine::Rect b = tumbo->boundsIn(_game.get());
            // Two thirds of his width to the right and one height up: at (200, 300), measuring 90
            // by 140, the bubble goes to (260, 160).
            d1 = say("blue", "帮我把纸条传给小冰，谢啦！", 22, false, tumbo->x() + b.width * 2 / 3, tumbo->y() - b.height);
        })
        .wait(1)
        .then([this] {
            tumbo->gotoAndPlay("give2");
            yangwei->gotoAndPlay("take");
        })
        .wait(0.2)
        .then([this] {
            drop(d1);
            tumbo->gotoAndPlay("smile");
            yangwei->gotoAndPlay("write");
            playEffect(WRITING);
        })
        .wait(2)
        .then([this] {
            playEffect(UNFOLD);
            note->gotoAndPlay("note3");
            // The second showing of the same veil, possible because removeQuad only detached it.
            addQuad(getZIndex(note.get()) - 1);
        })
        .meanwhile([this](Route& r) {
            r.wait(2).then([this] {
                note->gotoAndPlay("note4");
                removeQuad();
            });
        })
        .atFrame(note, 120)
        .then([this] { yangwei->gotoAndPlay("givex"); })
        .wait(0.3)
        .then([this] {
            yangwei->gotoAndPlay("smile");
            playEffect(SMILEY_BOMB);
            xiaoyubing->gotoAndPlay("angry_look");
        })
        .wait(1.5)
        .then([this] {
            playEffect(HUMPH);
            setZIndex(windows.get(), 3);
            // The chair is raised to the front before she sets off, so she passes behind it.
            setZIndex(chair.get(), top(*_game));
            xiaoyubing->gotoAndPlay("walk");
            xiaoyubing->setX(xiaoyubing->x() - 50);
        })
        .tween(xiaoyubing, 1, {{"x", rex1 + 120}, {"y", rey1 + 50}})
        .then([this] {
            xiaoyubing->stop();
            engine::Rect b = xiaoyubing->boundsIn(_game.get());
            d1 = say("green", "癞蛤蟆还想吃天鹅肉？做梦！", 22, false, xiaoyubing->x() + b.width * 2 / 3,
                     xiaoyubing->y() - b.height);
        })
        .wait(2)
        .then([this] {
            drop(d1);
            xiaoyubing->gotoAndPlay("hit1");
        })
        .wait(0.3)
        .step([this](Route::Next next) {
            xiaoyubing->gotoAndPlay("hit2");
            // Measured while the hero is still shown, since the flight takes over from his place.
            // Bounds starting at (80, 100) with a height of 160 launch it from (80, 180).
            engine::Rect b = tumbo->boundsIn(_game.get());
            tumbo->setVisible(false);
            playEffect(SLAP);
            playEffect(AH);
            // The flying hero's picture hangs 220 units above the point it is
            // given: from his middle it tumbles down in front of the desks.
            HitManDie fly;
            fly.target = _game.get();
            fly.x = b.x;
            fly.y = b.y + b.height / 2;
            fly.isShowPalm = true;
            fly.isLeftHand = true;
            fly.failCallback = next;
            hitManDie(fly);
        })
        .wait(2)
        .lose(gameOverString3);
}

// The principal opens the window and throws the hero out of class.
void GameScenePassNotes::principal() {
    beginRoute()
        .then([this] {
            endDrags();
            tumbo->gotoAndPlay("give1");
        })
        .wait(1)
        .then([this] {
            xiaoyubing->gotoAndStop("scare");
            engine::Rect b = windows->boundsIn(_game.get());
            // The bubble goes to the window's left, so it is mirrored: a window at (300, 200)
            // measuring 90 by 120 gives (240, 140).
            d1 = say("green", "上课传纸条？给我出去！", 22, true, windows->x() - b.width * 2 / 3, windows->y() - b.height / 2);
            yangwei->gotoAndPlay("write");
            windows->setLoop(false);
            windows->gotoAndPlay("open");
            playEffect(SLAP);
        })
        .wait(2)
        .then([this] {
            // The first bubble has to go before d1 is overwritten below, or its handle would be
            // lost and it would stay on screen. The hero's own bubble is left up through the final
            // wait.
            drop(d1);
            playEffect(CRY);
            tumbo->gotoAndPlay("cry");
            engine::Rect b = tumbo->boundsIn(_game.get());
            d1 = say("blue", "我再也不敢上课传纸条了……", 22, false, tumbo->x() + b.width * 2 / 3, tumbo->y() - b.height);
        })
        .wait(2)
        .lose(gameOverString1);
}

// The shared bubble's tail sits at its lower left and a mirrored one's at its
// lower right; each bubble here points back at whoever speaks.
engine::MovieClipPtr GameScenePassNotes::say(const std::string& color, const std::string& text, double size,
                                             bool mirrored, double x, double y) {
    // The argument order changes here: sayAt takes the position before the size and the mirror
    // flag. Coordinates are in the scene's space, because the bubble is placed in _game.
    return sayAt(_game.get(), color, text, x, y, size, mirrored);
}

}  // namespace mipo
