/*
 * Lets the player choose a film by tapping a poster or a figure, or by pasting the two figures on
 * the middle poster, then plays the visit as a chain of routes. onTouch follows the finger and
 * hands a completed touch to touchEnded, which sets lookMovieType. From there buyTicket,
 * goToProjectionRoom and comeOut follow one another, each starting the next from its last step,
 * and comeOut picks the ending. lookMovieType is the value that carries the choice through the
 * whole chain. Romance needs the girl pasted first, then the boy, and then a tap on the changed
 * poster.
 */
#include "game/level/GameSceneCinema.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.h"
#include "engine/input/Touch.h"
#include "game/Game.h"

namespace mipo {

namespace {
const char* TAG = "GameSceneCinema";

// A figure let go closer than this to where it stood was tapped, not dragged.
constexpr double TAP_DISTANCE = 10;
// A figure being dragged is drawn above the rest of the scene.
constexpr int DRAG_DEPTH = 99;


// The default answers for ROMANCE; NONE does not get this far, because buyTicket returns on it.
const char* ticketLine(int film) {
    switch (film) {
    case GameSceneCinema::HORROR: return "两张恐怖片，要最吓人的！";
    case GameSceneCinema::DOCUMENTARY: return "两张纪录片，涨涨知识！";
    case GameSceneCinema::KUNGFU: return "两张功夫片，要最热血的！";
    default: return "两张爱情片，要最浪漫的！";
    }
}
}  // namespace

GameSceneCinema::GameSceneCinema()
    : LevelRef(TAG, levelAssets(TAG, {"wa", "kongbu", "hit2", "hit", "dahan"})) {}

void GameSceneCinema::onInit() {
    // The scene leaves a strip above it: the background must cover the whole stage.
    if (auto bg = createGreenBg()) {
        const auto& st = Game::stage();
        // With the pivot in the middle of the picture, the scaling below grows it evenly around
        // the stage centre.
        engine::Rect r = bg->boundsIn(bg.get());
        bg->setPivotX(r.x + r.width / 2);
        bg->setPivotY(r.y + r.height / 2);
        bg->setPosition(st.stageWidth() / 2, st.stageHeight() / 2);
        // The larger ratio wins, so both directions are covered, and 1.0 keeps the picture from
        // shrinking. A 600 x 800 picture on a 600 x 1000 stage gets max(1, 1, 1.25) = 1.25. The
        // size check keeps the division away from zero.
        if (r.width > 0 && r.height > 0) bg->setScale(std::max({1.0, st.stageWidth() / r.width, st.stageHeight() / r.height}));
    }
    spr_game = addScene("spr_game", 0.0);
    if (!spr_game) return;
    align(spr_game.get(), std::nullopt, std::nullopt, 65.0);

    if (!bindParts(spr_game.get(), {{"man", man}, {"girl", girl}, {"door", door}, {"laowang", laowang},
                                    {"pic1", pic1}, {"pic2", pic2}, {"pic3", pic3}, {"pic_girl", pic_girl},
                                    {"pic_boy", pic_boy}, {"piao", piao}}))
        return;
    man->gotoAndPlay("normal");
    for (auto& mc : {girl, laowang, door, pic2, pic_girl}) mc->gotoAndStop("normal");
    piao->setVisible(false);
    // Read before any drag can move the figures: dropFigure measures against these places, and
    // sendHome restores both place and depth from them.
    girlHome = {pic_girl->x(), pic_girl->y(), getZIndex(pic_girl.get())};
    boyHome = {pic_boy->x(), pic_boy->y(), getZIndex(pic_boy.get())};

    addEventListener(engine::EventType::TOUCH,
                     [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
}

void GameSceneCinema::onTouch(engine::TouchEvent& e) {
    // Touches are also ignored while the poster turns, about 3 s from the moment the second figure
    // is pasted.
    if (isOver || isChange) return;
    const engine::Touch* t = e.getTouch(this);
    if (!t) return;
    auto target = t->target.lock();
    std::string name = tapName(target.get());
    // Stays null for everything but the two figures, so the posters can be tapped but not dragged.
    DisplayObject* figure = name == "pic_girl" ? static_cast<DisplayObject*>(pic_girl.get())
                            : name == "pic_boy" ? static_cast<DisplayObject*>(pic_boy.get())
                                                : nullptr;
    switch (t->phase) {
    case engine::TouchPhase::Began:
        beganTouchName = name;
        // Capped at the last child index: with 30 children the figure goes to 29, not 99. Being on
        // top also helps the hit test at the end of the drag to find the figure rather than the
        // poster beneath it.
        if (figure) setZIndex(figure, std::min(DRAG_DEPTH, spr_game->numChildren() - 1));
        break;
    case engine::TouchPhase::Moved:
        // Just the figure the finger went down on follows it. The movement is taken in the scene's
        // own coordinates, the ones the figure's position uses.
        if (figure && name == beganTouchName) {
            engine::Point d = t->movement(spr_game.get());
            figure->setPosition(figure->x() + d.x, figure->y() + d.y);
        }
        break;
    case engine::TouchPhase::Ended: {
        // The touch counts only where the finger lifts over the object it went down on.
        auto* s = stage();
        std::string over = s ? tapName(s->hitTest({t->globalX, t->globalY})) : std::string();
        // The name is taken and cleared before touchEnded runs, so the next touch starts afresh
        // whatever the outcome.
        std::string began = std::move(beganTouchName);
        beganTouchName.clear();
        if (over == began) touchEnded(over);
        break;
    }
    default:
        break;
    }
}

// The order matters: first the drop is judged where the figure was let go, then the ticket scene
// starts if a film was chosen, and last the figure is sent home. Sending it home earlier would
// make every drag look like a tap.
void GameSceneCinema::touchEnded(const std::string& name) {
    if (name == "pic1") {
        lookMovieType = HORROR;
    } else if (name == "pic2") {
        // With one figure pasted, or none, the middle poster still counts as the documentary.
        lookMovieType = isSetGirl && isSetBoy ? ROMANCE : DOCUMENTARY;
    } else if (name == "pic3") {
        lookMovieType = KUNGFU;
    } else if (name == "pic_girl") {
        // The girl may be pasted at any time, the boy only once she is on the poster. Before that,
        // dropping him there pastes nothing and he goes back.
        if (dropFigure(pic_girl.get(), girlHome, true, HORROR)) {
            isSetGirl = true;
            pic2->gotoAndStop("setGirl");
        }
    } else if (name == "pic_boy") {
        if (dropFigure(pic_boy.get(), boyHome, isSetGirl, KUNGFU)) {
            isSetBoy = true;
            pic2->gotoAndStop("setBoy");
            changePic();
        }
    }
    buyTicket();
    // A pasted figure goes home as well, though hidden, so that it stands in its place if
    // buyTicket makes it visible again.
    if (name == "pic_girl") sendHome(pic_girl.get(), girlHome);
    if (name == "pic_boy") sendHome(pic_boy.get(), boyHome);
}

bool GameSceneCinema::dropFigure(DisplayObject* figure, const Home& home, bool accepted, Film tapFilm) {
    // For a poster at (200, 300) of 160 x 220, the quarter starts at (280, 410) and measures 80 x
    // 110. It is enough for the figure's bounds to overlap it.
    engine::Rect p = pic2->boundsIn(spr_game.get());
    engine::Rect quarter{p.x + p.width / 2, p.y + p.height / 2, p.width / 2, p.height / 2};
    if (accepted && figure->boundsIn(spr_game.get()).intersects(quarter)) {
        figure->setVisible(false);
        return true;
    }
    // Moved by (3, 4) the distance is 5 and it was a tap; moved by (6, 8) it is exactly 10 and no
    // film is chosen.
    if (std::hypot(figure->x() - home.x, figure->y() - home.y) < TAP_DISTANCE) lookMovieType = tapFilm;
    return false;
}

void GameSceneCinema::sendHome(DisplayObject* figure, const Home& home) {
    figure->setPosition(home.x, home.y);
    // Undoes the raise made when the touch began.
    setZIndex(figure, home.index);
}

// The middle poster turns, in a flash of light, into the wall-pinning romance.
void GameSceneCinema::changePic() {
    if (isOver) return;
    // Locks out touches until the last step below, so the romance cannot be picked before the new
    // poster is showing.
    isChange = true;
    // One step creates the light and a later one removes it, so both share this holder, which is
    // empty when the route is built.
    auto light = std::make_shared<std::shared_ptr<engine::Image>>();
    route()
        .wait(1)
        .then([this, light] {
            playEffect(ROMANCE_SHOWS);
            pic2->gotoAndStop("change");
            // Measured after the change of frame, so the light is centred on the new picture.
            engine::Rect p = pic2->boundsIn(spr_game.get());
            *light = createCommonImg("light");
            // Leaves this step alone; the steps after it still run and unlock the touches.
            if (!*light) return;
            engine::Rect l = (*light)->boundsIn(light->get());
            (*light)->setPivotX(l.x + l.width / 2);
            (*light)->setPivotY(l.y + l.height / 2);
            (*light)->setPosition(p.x + p.width / 2, p.y + p.height / 2);
            (*light)->setTouchable(false);
            spr_game->addChild(*light);
            animate(*light, 2, {{"scale", 0.7}, {"alpha", 0}});
        })
        .wait(2)
        .then([this, light] {
            drop(*light);
            isChange = false;
        });
}

// The couple walks to the counter and asks for two tickets to the chosen film.
void GameSceneCinema::buyTicket() {
    // touchEnded calls this after every completed touch, so most of the time-consuming part must
    // wait for a choice: with none made, nothing starts.
    if (lookMovieType == NONE) return;
    beginRoute()
        .then([this] {
            playEffect(POSTER_TAP);
            // Any film but the romance undoes a half-finished or finished pasting: the figures
            // show again and the poster returns to its first frame.
            if (lookMovieType != ROMANCE) {
                pic_girl->setVisible(true);
                pic_boy->setVisible(true);
                pic2->gotoAndStop("normal");
            }
            playEffect(FOOTSTEPS);
            // Six wobbles of 0.2 s fill the 1.2 s walk. Her walk runs beside the route, while his
            // tween below is the step the route waits for, so both need the same length.
            setRunAction(girl, 0.2, 6);
            animate(girl, 1.2, {{"x", 336}, {"y", 607}});
            man->gotoAndPlay("run");
        })
        .tween(man, 1.2, {{"x", 399}, {"y", 606}})
        .then([this] {
            man->gotoAndStop("shenshou");
            say(ticketLine(lookMovieType), girl->x() + girl->width() / 2, girl->y() - 1.4 * girl->height());
        })
        .wait(2)
        .then([this] {
            dropBubble();
            goToProjectionRoom();
        });
}

// Tickets in hand, the couple crosses to the screening room and the door shuts behind them.
void GameSceneCinema::goToProjectionRoom() {
    route()
        .then([this] {
            laowang->gotoAndStop("laught");
            piao->setVisible(true);
        })
        .wait(1)
        .then([this] {
            piao->setVisible(false);
            man->gotoAndStop("getTicket");
        })
        .wait(0.6)
        .then([this] {
            playEffect(FOOTSTEPS);
            girl->setScaleX(-1);  // she turns to the door
            setRunAction(girl, 0.2, 10);
            animate(girl, 2, {{"x", 170.5}, {"y", 570}});
            man->gotoAndPlay("getTicketRun");
        })
        .tween(man, 2, {{"x", 217}, {"y", 575}})
        .then([this] { door->gotoAndStop("open"); })
        .wait(0.3)
        .then([this] {
            // Read once, before either figure moves, since reordering children can shift the
            // door's own index.
            int behindDoor = getZIndex(door.get()) - 1;
            setZIndex(girl.get(), behindDoor);
            setZIndex(man.get(), behindDoor);
            man->gotoAndStop("shenshou");
            girl->setPosition(183, 541);
            man->setPosition(213, 547);
        })
        .wait(0.6)
        .then([this] { door->gotoAndStop("normal"); })
        .meanwhile([this](Route& film) {
            film.wait(0.3).then([this] {
                // Indexed by Film, so the order must follow that enum: DOCUMENTARY is 2 and gives
                // SNORING, ROMANCE is 4 and gives WOW. Entry 0 merely fills the place of NONE.
                static constexpr int SOUND[] = {0, HORROR_FILM, SNORING, KUNGFU_FILM, WOW};
                playEffect(SOUND[lookMovieType]);
            });
        })
        .wait(3)
        .then([this] { comeOut(); });
}

// The door opens and the couple steps out, each reacting to the film by kind.
void GameSceneCinema::comeOut() {
    route()
        .then([this] {
            door->gotoAndStop("open");
            girl->setScaleX(1);
            girl->gotoAndStop("out");
            man->gotoAndStop("jingxia");
            // Offsets from the places behind the door: she goes from (183, 541) to (181, 562), he
            // from (213, 547) to (200, 563).
            girl->setPosition(girl->x() - 2, girl->y() + 21);
            man->setPosition(man->x() - 13, man->y() + 16);
        })
        .wait(0.5)
        .then([this] {
            setZIndex(man.get(), getZIndex(door.get()));
            setZIndex(girl.get(), getZIndex(man.get()));
            // The other two films keep the frames set when the door opened.
            if (lookMovieType == KUNGFU) girl->gotoAndStop("angry");
            if (lookMovieType == ROMANCE) {
                girl->gotoAndStop("love");
                man->gotoAndStop("happy");
            }
            girl->setPosition(163, 564);
            man->setPosition(208, 560);
            setRunAction(girl, 0.2, 6);
            setRunAction(man, 0.2, 6);
            animate(girl, 1.2, {{"x", 192.5}, {"y", 633.5}});
        })
        .tween(man, 1.2, {{"x", 244}, {"y", 634}})
        .then([this] {
            switch (lookMovieType) {
            case HORROR: horrorEnding(); break;
            case DOCUMENTARY: documentaryEnding(); break;
            case KUNGFU: kungfuEnding(); break;
            default: romanceEnding(); break;
            }
        });
}

// The hero comes out bawling like a baby; the goddess turns away in disgust.
void GameSceneCinema::horrorEnding() {
    route()
        .then([this] {
            girl->gotoAndStop("xianqi");
            man->gotoAndPlay("cry");
            playEffect(CRY);
            say("呜哇～吓死宝宝了！", man->x() + man->width() / 3, man->y() - 1.4 * man->height());
        })
        .wait(2)
        .lose("恐怖片不吓人，身边这个巨婴才吓人！");
}

// Bored stiff, the goddess beats the hero with her handbag.
void GameSceneCinema::documentaryEnding() {
    route()
        .then([this] {
            // The script on frame 57 sounds at each pass of the clip until it is removed by the
            // same number 3.3 s later, so the two numbers must change together.
            girl->gotoAndPlay("hit");
            man->gotoAndPlay("bieda");
            say("还不如在家看肥皂剧！", girl->x() + girl->width() / 3, girl->y() - 1.4 * girl->height());
            // Each swing of her bag lands at frame 57 of "hit".
            addScript(girl, 57, [this] { playEffect(GIRL_HITS); });
        })
        .wait(3.3)
        .then([this] { removeScript(girl.get(), 57); })
        .lose("你也导，我也导，人人都是大导演～");
}

// Fed up with fighting, the goddess slaps the hero clean out of the picture.
void GameSceneCinema::kungfuEnding() {
    route()
        .then([this] {
            say("整天就知道打打杀杀！", girl->x() + girl->width() / 3, girl->y() - 1.4 * girl->height());
        })
        .wait(2)
        .then([this] {
            girl->gotoAndStop("angry2");
            playEffect(SLAP);
            // The flying hero sets off from the standing hero's lower right.
            engine::Rect b = man->boundsIn(spr_game.get());
            // The bounds are taken while he is still showing. With bounds at (200, 480) of 90 x
            // 160 the flight starts at (290, 640).
            man->setVisible(false);
            HitManDie fly;
            fly.target = spr_game.get();
            fly.x = b.x + b.width;
            fly.y = b.y + b.height;
            fly.isShowPalm = true;
            fly.isLeftHand = false;
            // The loss hangs on this callback, as the route here ends with the launch and has no
            // ending of its own.
            fly.failCallback = [this] { route().lose("姐姐，你的身手也不赖嘛！"); };
            hitManDie(fly);
        });
}

// A romance at last: the goddess swoons and the hero giggles.
void GameSceneCinema::romanceEnding() {
    route()
        .then([this] {
            playEffect(GIGGLE);
            girl->gotoAndPlay("love");
            man->gotoAndPlay("happy");
            say("男主角好帅啊～", girl->x() + girl->width() / 2.4, girl->y() - 1.6 * girl->height());
        })
        .wait(3.3)
        .win("看什么不重要，开心最重要！");
}

void GameSceneCinema::say(const std::string& text, double x, double y) {
    // One bubble at a time: the old one goes before the new one is made. If none can be made, the
    // scene goes on without the line.
    dropBubble();
    bubble = createDialog("orange", text, 22, false);
    if (!bubble) return;
    bubble->setPosition(x, y);
    spr_game->addChild(bubble);
}

void GameSceneCinema::dropBubble() {
    drop(bubble);
    // Cleared so that the next say or dropBubble does not drop the same bubble again.
    bubble = nullptr;
}

}  // namespace mipo
