/*
 * Builds the level select as one wide strip of pages that is moved sideways under a fixed stage.
 * createLevel() lays out cells, dots and arrows, then requestWall() may queue icons whose arrival
 * in onProgress() adds further pages. Touches move the strip directly, while arrows only change
 * _levelIndex; onFrame() then lets the strip run on or glide to the current page. _levelIndex is 0
 * or negative, so that index times stage width is the strip's resting x.
 */
#include "game/view/GameSelect.h"

#include <any>
#include <cmath>

#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/ViewKit.h"
#include "log.h"

namespace mipo {

int GameSelect::backToHomeTimes = 0;

namespace {
constexpr double DOT_GAP = 15;
constexpr double DOTS_FROM_BOTTOM = 161;
constexpr double DOTS_FROM_BOTTOM_WALL = 230;
constexpr double ARROW_MARGIN = 10;

int truncInt(double v) { return static_cast<int>(std::trunc(v)); }

// Null when the art is missing or is not a plain image; setDotTexture() then leaves the dot as it
// is.
engine::TexturePtr imageTexture(const std::string& linkage) {
    auto img = std::dynamic_pointer_cast<engine::Image>(view::menuArt(linkage));
    return img ? img->texture() : nullptr;
}
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// AssetManager, and the unique_ptr to it needs the complete type to delete it.
GameSelect::GameSelect() = default;
GameSelect::~GameSelect() = default;

// Rounds up: 9 levels give (9 + 3) / 4 = 3 pages, 8 give 2 and none give 0.
int GameSelect::levelPageCount() const {
    int n = Game::getLevelCount();
    return (n + PER_PAGE - 1) / PER_PAGE;
}

void GameSelect::onInit() {
    _frame = view::menuArt("spr_level");
    if (_frame) {
        addChild(_frame);
        _frame->alignPivotCenter();
        align(_frame.get());
        if (auto back = view::part(_frame.get(), "back")) {
            // The button's x is relative to the frame, so the frame's left edge is taken off to
            // land 10 units from the stage edge. With an unscaled frame at x 240 and 600 wide,
            // left is -60 and the button goes to 70, which is 10 on the stage.
            int left = truncInt(_frame->x() - _frame->width() / 2);
            back->setX(10 - left);
        }
        view::widenBackdrop(this, _frame.get(), view::Widen::Tile);
    }
    view::onButtons(this, [this](const std::string& n) { onButtonPressed(n); }, this);

    createLevel();
    addEventListener(engine::EventType::TOUCH, [this](engine::Event& e) { onTouch(e); });
    addEventListener(engine::EventType::FRAME_TICK, [this](engine::Event&) { onFrame(); });

    if (_frame) {
        bool hide = MipoSDKConfig::getOnlineString("isShowLink", "true") == "false" || MipoSDKConfig::getReview();
        view::setShown(_frame.get(), "weChatLogo", !hide);
    }
    Game::playBGSound("Game");
}

std::shared_ptr<engine::Sprite> GameSelect::addPage(int page) {
    auto& stage = Game::stage();
    auto spr = std::make_shared<engine::Sprite>();
    spr->setName("page" + std::to_string(page));
    // Page p is centred p stage widths to the right of the first, so the strip at x = -p * width
    // brings it to the middle of the stage.
    spr->setPosition(stage.stageWidth() / 2 + page * stage.stageWidth(), stage.stageHeight() / 2);
    _levelSprite->addChild(spr);
    return spr;
}

void GameSelect::addDot(int page) {
    auto d = view::menuArt("img_star1");
    if (!d) return;
    d->setName("star" + std::to_string(page));
    // Measured once from the first dot, so the dots keep an even step whichever texture they show
    // later.
    if (_dotWidth == 0) _dotWidth = d->width();
    d->setX(page * (_dotWidth + DOT_GAP));
    _starSprite->addChild(d);
}

void GameSelect::centreDots(double y) {
    auto& stage = Game::stage();
    _starSprite->setY(y);
    // The bounds are taken in the row's own coordinates, so its present x does not matter and this
    // can be called again after dots are added. Bounds from 0 to 100 on a stage 480 wide give x =
    // 240 - 50 = 190.
    engine::Rect b = _starSprite->boundsIn(_starSprite.get());
    _starSprite->setX(stage.stageWidth() / 2 - (b.x + b.width / 2));
}

engine::DisplayObjectPtr GameSelect::dot(int page) const {
    return _starSprite ? _starSprite->childByName("star" + std::to_string(page)) : nullptr;
}

void GameSelect::setDotTexture(int page, const engine::TexturePtr& tex) {
    auto img = std::dynamic_pointer_cast<engine::Image>(dot(page));
    if (img && tex) img->setTexture(tex);
}

void GameSelect::createLevel() {
    auto& stage = Game::stage();
    double sw = stage.stageWidth(), sh = stage.stageHeight();
    _starSprite = std::make_shared<engine::Sprite>();
    _starSprite->setName("stars");
    _levelSprite = std::make_shared<engine::Sprite>();
    _levelSprite->setName("strip");
    addChild(_starSprite);
    addChild(_levelSprite);
    _star1 = imageTexture("img_star1");
    _star2 = imageTexture("img_star2");

    auto menu = Game::assets().bundle("CommonMenu");
    int count = Game::getLevelCount();
    std::shared_ptr<engine::Sprite> page;
    for (int i = 0; i < count; ++i) {
        int p = i / PER_PAGE;
        // Every fourth level opens a new page together with its dot. This comes before the cell is
        // created, so a missing cell cannot leave later ones without a page.
        if (i % PER_PAGE == 0) {
            page = addPage(p);
            _sprs.push_back(page);
            addDot(p);
        }
        std::string className = Game::getLevelNameFormIndex(i).value_or("");
        auto cell = std::dynamic_pointer_cast<engine::Container>(menu ? menu->create("spr_selectCell") : nullptr);
        if (!cell) {
            if (i == 0) log("缺少美术 CommonMenu spr_selectCell");
            continue;
        }
        // tapOn() expects the touched object to lie directly in a page, so a touch has to report
        // the cell and not one of its children.
        cell->setTouchGroup(true);
        double w = cell->width(), h = cell->height();
        int slot = i % PER_PAGE;
        // Slots 0 and 1 form the upper row, 2 and 3 the lower one; even slots stand on the left. A
        // cell of 200 by 150 puts slot 0 at (-210, -252) and slot 3 at (0, -40), measured from the
        // page's centre.
        double x = (slot % 2 == 0) ? -(w + 10) : 0;
        double y = (slot < 2) ? -40 - (h + 62) : -40;
        cell->setPosition(x, y);
        // The name carries the level's class name, which tapLevel() reads back to open the level.
        cell->setName(className);
        if (auto name = findAs<engine::TextField>(cell.get(), "levelName"))
            name->setText(Game::getLevelName(className).value_or(""));
        if (auto num = findAs<engine::TextField>(cell.get(), "levelNum")) num->setText(std::to_string(i + 1));
        page->addChild(cell);

        // Icon textures are named by the level number counted from 1.
        auto tex = Game::assets().texture(std::to_string(i + 1));
        if (tex) {
            auto icon = std::make_shared<engine::Image>(tex);
            icon->setName("icon");
            // The icon sits centred on the cell's picture area ("bg").
            auto bg = cell->childByName("bg");
            engine::Rect area = bg ? bg->boundsIn(cell.get()) : cell->boundsIn(cell.get());
            icon->setPosition(area.x + (area.width - icon->width()) / 2, area.y + (area.height - icon->height()) / 2);
            // Index 1 puts the icon just above the cell's first child and below the others.
            cell->addChildAt(icon, 1);
        } else {
            log("icon error", i + 1);
        }

        bool unlocked = Game::isUnlock(className);
        if (!unlocked) {
            if (auto bg = cell->childByName("bg")) setZIndex(bg.get(), 1 << 20);
            if (auto lock = cell->childByName("lock")) setZIndex(lock.get(), 1 << 20);
        } else if (auto lock = cell->childByName("lock")) {
            lock->setVisible(false);
        }
        if (auto badge = cell->childByName("cleared")) badge->setVisible(unlocked && Game::isCleared(className));
    }
    centreDots(sh - DOTS_FROM_BOTTOM);
    // Set before requestWall(), which raises it for the wall pages, and before updateIndex()
    // below, which clamps with it.
    _lastPage = levelPageCount() - 1;

    if (!MipoSDKConfig::getReview()) requestWall();

    auto arrow = [&](const char* name, double x, bool mirrored) -> engine::DisplayObjectPtr {
        auto a = view::menuArt("btn_leftRight");
        if (!a) return nullptr;
        a->setName(name);
        addChild(a);
        a->alignPivotCenter();
        // The pivot is already centred, so the mirrored arrow turns over in place.
        if (mirrored) a->setScaleX(-1);
        a->setPosition(x, sh / 2);
        return a;
    };
    _left = arrow("left", 0, false);
    _right = arrow("right", 0, true);
    // Wholly on the stage, 10 units from its edges.
    if (_left) _left->setX(ARROW_MARGIN + _left->width() / 2);
    if (_right) _right->setX(sw - ARROW_MARGIN - _right->width() / 2);

    // Opens on the page of the level saved last. Index 6 gives -6 / 4.0 = -1.5, cut to -1, the
    // second page; with no saved level q is -1 and 0.25 is cut to 0. The 4.0 has to agree with
    // PER_PAGE. Only the index is set here, and onFrame() glides the strip there.
    std::string last = Game::read("currentLevelClass") ? Game::readString("currentLevelClass") : "";
    int q = last.empty() ? -1 : Game::getLevelIndex(last);
    updateIndex(truncInt(-q / 4.0));
}

// Reads the recommendation data and starts loading its icons. Without data or without entries,
// _lastPage stays at the last level page.
void GameSelect::requestWall() {
    auto text = MipoSDKConfig::getRecommendData();
    if (!text) return;
    std::string error;
    _wall = RecommendWall::parse(*text, error);
    if (!error.empty()) log("推荐墙数据错误", error);
    if (_wall.empty()) return;
    std::vector<std::string> refused;
    auto icons = _wall.iconsToLoad(&refused);
    for (const auto& address : refused) log("推荐图标地址无效", address);
    auto& engine = engine::Engine::current();
    // A separate loader for the wall, released with the screen in onRemove(). onFrame() has to
    // advance it for the queue to move on.
    _iconLoader = std::make_unique<engine::AssetManager>(Game::assets().dataRoot(), engine.renderer(), nullptr);
    for (const auto& address : icons) _iconLoader->enqueue(address);
    // The range grows at once, before the icons are there. With 3 level pages and 2 wall pages,
    // _lastPage goes from 2 to 4.
    _lastPage = levelPageCount() - 1 + _wall.pageCount(WALL_PER_PAGE);
    _iconLoader->loadQueue([this](double r) { onProgress(r); }, engine::LifeBinding(this));
}

void GameSelect::onProgress(double ratio) {
    // The wall is built in one go when loading is complete, and not at all if the screen has left
    // the stage meanwhile.
    if (ratio < 1 || !_iconLoader || !isOnStage()) return;
    int levelPages = levelPageCount();
    std::shared_ptr<engine::Sprite> page;
    for (std::size_t j = 0; j < _wall.entries().size(); ++j) {
        int k = static_cast<int>(j % WALL_PER_PAGE);
        // The page is made at the first entry of each nine, even if that entry's icon is missing,
        // so the entries after it have a page to go to. Wall pages are not put in _sprs, so
        // updateDraw() leaves their visibility alone.
        if (k == 0) {
            int p = levelPages + static_cast<int>(j / WALL_PER_PAGE);
            page = addPage(p);
            addDot(p);
        }
        std::string icon = _wall.icon(j);
        auto tex = icon.empty() ? nullptr : _iconLoader->texture(engine::AssetManager::assetName(icon));
        // A skipped entry leaves its place in the grid empty and gets no button. Button numbers
        // and entry numbers then differ, which is why _appEntry is filled in step with _appList.
        if (!tex) continue;
        auto button = std::make_shared<engine::Button>();
        button->setName("app" + std::to_string(j));
        button->addChild(std::make_shared<engine::Image>(tex));
        double w = button->width(), h = button->height();
        int r = k / 3, c = k % 3;
        // Three columns and three rows, spaced by the button's own size. For k = 5 and an icon of
        // 100 by 100, row 1 and column 2 give x = -277.5 + 340 + 80 = 142.5 and y = -270 + 180 =
        // -90.
        button->setPosition(-185 * 1.5 + c * w * 1.7 + w * 0.8, -(h * 1.8 * 3 / 2) + h * 1.8 * r);
        page->addChild(button);
        _appList.push_back(button);
        _appEntry.push_back(j);
    }
    centreDots(Game::stage().stageHeight() - DOTS_FROM_BOTTOM_WALL);
    setDotTexture(-_levelIndex, _star2);  // the current page may be a wall page whose dot is new
}

void GameSelect::updateIndex(std::optional<int> index) {
    auto& stage = Game::stage();
    // The old dot is reset while _levelIndex still names it.
    setDotTexture(-_levelIndex, _star1);
    // Shifting by half a stage before cutting towards zero picks the nearest page. On a stage 480
    // wide, x = -200 gives -0.92 and page 0, while x = -250 gives -1.02 and index -1.
    int i = index ? *index : truncInt((_levelSprite->x() - stage.stageWidth() / 2) / stage.stageWidth());
    if (i >= 0) {
        i = 0;
        // At either end the fling stops, so onFrame() glides the strip back instead of letting it
        // run off.
        _gox = 0;
        if (_left) _left->setVisible(false);
        if (_right) _right->setVisible(true);
    } else if (i <= -_lastPage) {
        i = -_lastPage;
        _gox = 0;
        if (_left) _left->setVisible(true);
        if (_right) _right->setVisible(false);
    } else {
        if (_left) _left->setVisible(true);
        if (_right) _right->setVisible(true);
    }
    _levelIndex = i;
    setDotTexture(-_levelIndex, _star2);
}

void GameSelect::updateDraw() {
    auto& stage = Game::stage();
    engine::Rect screen{0, 0, stage.stageWidth(), stage.stageHeight()};
    for (auto& page : _sprs) {
        // Page bounds are taken relative to the strip and then moved by the strip's position,
        // which gives stage coordinates to compare with the screen.
        engine::Rect b = page->boundsIn(_levelSprite.get());
        b.x += _levelSprite->x();
        b.y += _levelSprite->y();
        page->setVisible(b.intersects(screen));
    }
}

void GameSelect::onFrame() {
    // Comes before the touch check, so icons go on loading while a finger holds the strip.
    if (_iconLoader) _iconLoader->advance();
    if (_touch || !_levelSprite) return;
    auto& stage = Game::stage();
    if (_gox != 0) {
        _levelSprite->setX(_levelSprite->x() - _gox);
        // Cutting to a whole number makes the fling end: a step of 20 runs on as 16, 12, 9, 7, 5,
        // 4, 3, 2, 1 and then 0, after which the glide takes over.
        _gox = truncInt(_gox * FLING_DECAY);
        updateIndex();
    } else {
        double x = _levelSprite->x();
        // Covers 30 percent of the remaining way per frame: from -400 towards -480 the next x is
        // -424.
        _levelSprite->setX(x + (_levelIndex * stage.stageWidth() - x) * GLIDE);
    }
    updateDraw();
}

void GameSelect::onTouch(engine::Event& ev) {
    auto& e = static_cast<engine::TouchEvent&>(ev);
    const engine::Touch* t = e.getTouch(this);
    if (!t || !_levelSprite) return;
    switch (t->phase) {
    case engine::TouchPhase::Began:
        _touch = true;
        break;
    case engine::TouchPhase::Moved: {
        if (!_touch) break;
        // Positive when the finger moves left; subtracting it makes the strip follow the finger.
        double step = t->previousGlobalX - t->globalX;
        _levelSprite->setX(_levelSprite->x() - step);
        updateIndex();
        // Stored after updateIndex(), which may have set _gox to 0 at an end. The last step before
        // release becomes the speed of the fling.
        _gox = truncInt(step);
        // Judged on each single step, not on the whole way: one step of 16 makes a swipe, several
        // steps of 15 do not.
        if (std::abs(_gox) > TAP_STEP) _isMove = true;
        break;
    }
    case engine::TouchPhase::Ended: {
        auto target = t->target.lock();
        // The target is held weakly and may be gone by now. _isMove is read here before it is
        // cleared for the next touch.
        if (!_isMove && target) tapOn(target.get());
        _touch = false;
        _isMove = false;
        break;
    }
    default:
        break;
    }
}

void GameSelect::tapOn(engine::DisplayObject* target) {
    // Cells and wall buttons lie in a page of the strip.
    auto* page = target->parent();
    if (!page || page->parent() != _levelSprite.get()) return;
    // With 3 level pages, indices 0 to -2 are levels and -3 onwards belong to the wall.
    if (_levelIndex >= -(levelPageCount() - 1)) {
        tapLevel(target->name());
    } else {
        tapApp(target);
    }
}

void GameSelect::tapLevel(const std::string& className) {
    if (!Game::isUnlock(className)) {
        Game::pushClass(screenByName("GameLockTips"));
        return;
    }
    if (auto click = Game::assets().sound("click")) {
        // The channel exists only once the sound plays, so the effect settings are applied right
        // after the start.
        auto ch = engine::Engine::current().mixer().play(click, 0, 1);
        Game::applyEffectSoundConfig(ch.get());
    }
    Game::startClass(screenByName("GameReady"), Data{className});
}

void GameSelect::tapApp(engine::DisplayObject* button) {
    for (std::size_t i = 0; i < _appList.size(); ++i) {
        if (_appList[i].get() != button) continue;
        // The button's place in _appList is translated to its wall entry through _appEntry.
        auto tap = _wall.tap(_appEntry[i]);
        if (tap.action == RecommendWall::Action::OpenApp) MipoSDKConfig::openApp(tap.argument);
        else if (tap.action == RecommendWall::Action::Download) MipoSDKConfig::download(tap.argument);
        return;
    }
}

void GameSelect::onButtonPressed(const std::string& name) {
    log(name);
    if (name == "left") {
        // Indices run downwards, so "left" adds one: from -2 to -1. A step past either end is
        // clamped in updateIndex().
        updateIndex(_levelIndex + 1);
    } else if (name == "right") {
        updateIndex(_levelIndex - 1);
    } else if (name == "back") {
        Game::startClass(screenByName("GameStart"));
        if (MipoSDKConfig::getReview()) {
            ++backToHomeTimes;
            if (view::frequencyDue(backToHomeTimes, "backToStartHz")) MipoSDKConfig::showAd();
        }
    }
}

// Dropping the loader and the strip also disarms the handlers: onProgress() returns without a
// loader, onFrame() and onTouch() without _levelSprite.
void GameSelect::onRemove() {
    _iconLoader.reset();
    _sprs.clear();
    _appList.clear();
    _appEntry.clear();
    _levelSprite.reset();
    _starSprite.reset();
    _frame.reset();
    _left.reset();
    _right.reset();
    ToolsRef::onRemove();
}

}  // namespace mipo
