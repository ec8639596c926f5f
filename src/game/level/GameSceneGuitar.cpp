/*
 * Plays a street-corner scene with one winning route and two losing ones. onInit binds the scene's
 * parts, hides those that appear later and splits the input: taps on the hero or the busker start
 * the losing routes, while onTouch follows drags. A long enough upward swipe on the poster leads
 * to showRockCat, which makes the guitar available; dropping that on the hero leads through
 * dropGuitar to win. The endings open with beginRoute, and laoWangSingSong and win carry on the
 * route already begun through route().
 */
#include "game/level/GameSceneGuitar.h"

#include "engine/input/Touch.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneGuitar";

// Where a dropped guitar must meet the hero: a square this far into its bounds.
constexpr double PROBE_X = 74, PROBE_Y = 49, PROBE_SIZE = 35;
// Touch movements are summed in floating point; this much is noise, not distance.
constexpr double SWIPE_NOISE = 1e-6;

}  // namespace

GameSceneGuitar::GameSceneGuitar()
    : LevelRef(TAG, levelAssets(TAG, {"show", "huanhu", "hedaocai", "guitarSong", "chuntianli"})) {}

void GameSceneGuitar::onInit() {
    // These repeat the header's starting values, so a further run of onInit does not inherit a
    // half-made swipe or an already turned poster.
    mwMoveLength = 0;
    maowangState = "normal";
    songId = -1;
    girlAnger = buskerAnger = bubble = colorRed = nullptr;
    glow = nullptr;

    createGreenBg();
    spr_game = addScene("spr_game", 0.0);
    if (!spr_game) return;
    align(spr_game.get(), std::nullopt, std::nullopt, 85.0, std::nullopt, 0.0);

    if (!bindParts(spr_game.get(), {{"man", man}, {"girl", girl}, {"laowang", laowang}, {"boy", boy},
                                    {"maowang", maowang}, {"mai", mai}, {"jita", jita}, {"maskRect", maskRect}}))
        return;
    man->gotoAndPlay("normal");
    laowang->gotoAndPlay("normal");
    girl->gotoAndStop("normal");
    boy->gotoAndStop("normal");
    maowang->gotoAndStop("normal");
    boy->setVisible(false);
    mai->setVisible(false);
    jita->setVisible(false);
    maskRect->setVisible(false);
    // The boy's place in the layout is where playBadly's tween ends, so it must be saved before he
    // is moved to his starting point at (-41, 725).
    boyMovePos = {boy->x(), boy->y()};
    boy->setPosition(-41, 725);
    // Home position that dropGuitar restores after a miss.
    jitaPos = {jita->x(), jita->y()};

    onTaps({{"man", [this] { playBadly(); }}, {"laowang", [this] { buskerSings(); }}});
    addEventListener(engine::EventType::TOUCH,
                     [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
}

// The poster swipe and the rock cat's guitar; the taps are in the tap table.
void GameSceneGuitar::onTouch(engine::TouchEvent& e) {
    for (const engine::Touch& t : e.getTouches(this)) {
        // Tested for each touch, so once isOver is set the remaining touches of the same event are
        // ignored too.
        if (isOver) return;
        auto target = t.target.lock();
        std::string name = tapName(target.get());
        switch (t.phase) {
        case engine::TouchPhase::Began:
            if (name == "jita") {
                // Picking up the guitar swaps the painted one for the real image: the cat loses
                // its own as the dragged one becomes opaque.
                maowang->gotoAndStop("lostGuitar");
                jita->setAlpha(1);
            }
            break;
        case engine::TouchPhase::Moved:
            if (name == "maowang" && maowangState == "normal") {
                // The sum is signed and up is negative, so moving back down cancels progress.
                // Steps of -120 and -90 give -210 and turn the poster; -150, +20 and -60 give -190
                // and do not.
                mwMoveLength += t.globalY - t.previousGlobalY;
            } else if (name == "jita") {
                // Measured in the scene's coordinates, the same space dropGuitar uses for its
                // bounds test.
                engine::Point d = t.movement(spr_game.get());
                jita->setPosition(jita->x() + d.x, jita->y() + d.y);
            }
            break;
        case engine::TouchPhase::Ended:
            // Judged on release, and a net of exactly 200 is not enough. After showRockCat changes
            // the state nothing adds to the sum, so the poster turns only once.
            if (mwMoveLength < -SWIPE_LENGTH - SWIPE_NOISE) showRockCat();
            if (name == "jita") dropGuitar();
            mwMoveLength = 0;
            break;
        default:
            break;
        }
    }
}

// The poster turns into the rock cat; its guitar waits, invisible, over the painted one.
void GameSceneGuitar::showRockCat() {
    playEffect(ROCK_CAT);
    maowangState = "show";
    maowang->gotoAndStop("show");
    // Alpha 0 with visible set to true keeps the guitar able to receive the touch that onTouch
    // waits for, while the player sees only the painted one.
    jita->setAlpha(0);
    jita->setVisible(true);
}

// Only a guitar whose middle lies over the hero counts; any other drop goes
// straight back to the cat.
void GameSceneGuitar::dropGuitar() {
    engine::Rect g = jita->boundsIn(spr_game.get());
    // With the guitar's bounds at (100, 200), the probe covers x 174 to 209 and y 249 to 284, so
    // an overlap at the guitar's edges alone does not count.
    engine::Rect probe{g.x + PROBE_X, g.y + PROBE_Y, PROBE_SIZE, PROBE_SIZE};
    if (man->boundsIn(spr_game.get()).intersects(probe)) {
        beginRoute()
            .then([this] {
                jita->setVisible(false);
                man->gotoAndPlay("singsong2");
            })
            .wait(1)
            .then([this] { win(); });
        return;
    }
    // Undoes the swap made when the drag began, so the guitar can be picked up and tried again.
    maowang->gotoAndStop("show");
    jita->setAlpha(0);
    jita->setPosition(jitaPos.x, jitaPos.y);
}

// The hero plays his own guitar; the goddess fumes and a kid pays him fifty cents to stop.
void GameSceneGuitar::playBadly() {
    beginRoute()
        .then([this] {
            playEffect(BAD_GUITAR);
            man->gotoAndPlay("singsong");
            laowang->gotoAndPlay("saier");
            girl->gotoAndStop("angry");
            girlAnger = angerMark(girl->x() + girl->width() / 1.3, girl->y() + 20);
        })
        .wait(2)
        .then([this] {
            boy->setVisible(true);
            // 0.2 times 8 is 1.6, the length of the tween that follows; change them together.
            setRunAction(boy, 0.2, 8);
        })
        .tween(boy, 1.6, {{"x", boyMovePos.x}, {"y", boyMovePos.y}})
        .then([this] {
            boy->gotoAndPlay("giveMoney");
            laowang->gotoAndPlay("happy");
        })
        .atFrame(boy, 62)
        .then([this] {
            bubble = createDialog("blue", "五毛钱的音乐，不能再多了！", 22, true);
            if (bubble) {
                bubble->setPosition(boy->x() + boy->width() / 3, boy->y() - 1.2 * boy->height());
                spr_game->addChild(bubble);
            }
        })
        .meanwhile([this](Route& side) {
            // The side branches run beside the main route, which goes on to wait for the boy's
            // frame 110 before losing.
            side.wait(0.5).then([this] {
                drop(girlAnger);
                man->gotoAndPlay("cry");
                playEffect(CRY);
            });
        })
        .meanwhile([this](Route& side) {
            side.wait(1.8).then([this] {
                drop(bubble);
                boy->gotoAndPlay("giveMoney2");
            });
        })
        .atFrame(boy, 110)
        .wait(1.4)
        .lose("五毛钱的音乐，多一分都不给！");
}

// The busker brings out his microphone in a flash of light, then sings.
void GameSceneGuitar::buskerSings() {
    // The glow is added before beginRoute is called, so this check must come first to keep a late
    // tap from adding another.
    if (isOver) return;
    // Created here and not in the first step because the tweens take glow as an argument while the
    // chain is being built.
    glow = createCommonImg("light");
    if (glow) {
        engine::Rect l = glow->boundsIn(glow.get());
        // A pivot at the middle makes the glow swell and shrink about the microphone's centre. The
        // bounds' own x and y are included because they need not start at zero.
        glow->setPivotX(l.x + l.width / 2);
        glow->setPivotY(l.y + l.height / 2);
        glow->setPosition(mai->x() + mai->width() / 2, mai->y() + mai->height() / 2);
        glow->setScale(0.2);
        glow->setTouchable(false);
        spr_game->addChild(glow);
    }
    beginRoute()
        .then([this] {
            laowang->gotoAndStop("getMicrophone");
            playEffect(GLOW);
            mai->setVisible(true);
            // The glow was added last and so lies on top; giving the microphone its index lifts it
            // out of its lower place in the scene.
            if (glow) spr_game->setChildIndex(mai.get(), spr_game->childIndex(glow.get()));
        })
        .tween(glow, 0.4, {{"scale", 0.8}})
        .tween(glow, 0.4, {{"scale", 0.5}})
        .tween(glow, 0.4, {{"scale", 0.9}, {"alpha", 0}})
        .then([this] {
            drop(glow);
            drop(mai);
        })
        .wait(1)
        .then([this] { laoWangSingSong(); });
}

// The busker sings, the hero strums along badly, and the busker slaps him away.
void GameSceneGuitar::laoWangSingSong() {
    route()
        .then([this] {
            // The id is kept so that the song can be removed when the busker loses his temper.
            songId = playEffect(BUSKER_SONG);
            laowang->gotoAndPlay("singsong");
        })
        .wait(1.4)
        .then([this] {
            man->gotoAndPlay("singsong");
            playEffect(BAD_GUITAR);
        })
        .wait(1)
        .then([this] {
            girl->gotoAndPlay("angry");
            girlAnger = angerMark(girl->x() + girl->width() / 1.3, girl->y() + 20);
            buskerAnger = angerMark(laowang->x() + 10, laowang->y() - laowang->height() + 10, -7);
        })
        .wait(1.4)
        .then([this] {
            removeSoundFormID(songId);
            playEffect(BUSKER_ANGRY);
            drop(buskerAnger);
            laowang->gotoAndPlay("angry");
            // 0.2 times 6 matches the 1.2 of the tween that brings him to the hero.
            setRunAction(laowang, 0.2, 6);
        })
        .tween(laowang, 1.2, {{"x", 266}, {"y", 529}})
        .then([this] { laowang->gotoAndStop("attck"); })
        .wait(0.3)
        .step([this](Route::Next next) {
            man->setVisible(false);
            playEffect(SLAP);
            HitManDie fly;
            fly.target = spr_game.get();
            fly.x = man->x() + 40;
            fly.y = man->y() + 200;
            fly.isShowPalm = true;
            fly.isLeftHand = false;
            fly.downLength = 100;
            fly.palmScale = 0.7;
            // The route resumes only when next is called. The flight does that through its
            // callback; if hitManDie returns false, the direct call below keeps the route from
            // stalling before lose.
            fly.failCallback = next;
            if (!hitManDie(fly)) next();
        })
        .lose("再捣乱，就把你埋在春天里！");
}

// He plays the rock cat's guitar like a star: the crowd cheers and the goddess falls for him.
void GameSceneGuitar::win() {
    // Must exist before the chain is built, since atFrame takes it as an argument to time the win
    // by its frame 228.
    colorRed = createMovieClip("mc_colorRed");
    if (colorRed) {
        colorRed->setX(-66);
        colorRed->setTouchable(false);
        spr_game->addChild(colorRed);
    }
    route()
        .then([this] {
            playEffect(CHEERS);
            playEffect(VICTORY);
            if (colorRed) colorRed->gotoAndPlay("normal");
            laowang->gotoAndPlay("happy");
            girl->gotoAndPlay("love");
        })
        .atFrame(colorRed, 228)
        .wait(1)
        .win("来吧，一起摇滚吧！");
}

// Takes the rotation in degrees and converts it to radians, so -7 becomes about -0.122. Returns
// null if the clip cannot be created; otherwise the caller keeps the pointer to drop the mark
// later.
engine::MovieClipPtr GameSceneGuitar::angerMark(double x, double y, double rotation) {
    auto mark = createCommonMovieClip("angry");
    if (!mark) return nullptr;
    mark->setPosition(x, y);
    mark->setScale(0.4);
    mark->setRotation(rotation * 3.14159265358979323846 / 180);
    // The mark lies over the characters and must not take touches meant for them.
    mark->setTouchable(false);
    spr_game->addChild(mark);
    return mark;
}

}  // namespace mipo
