/*
 * Adds the extras that sit around a level: labels and dialog boxes that follow objects, the key
 * pad, shake detection, screenshots, a blurred backdrop, highlighting and drawing order. Name
 * labels are kept in _names, which the lookup, ordering and capture code share. Each capture hides
 * these widgets, renders the level and shows them again, and the resulting textures are held until
 * disposeScreenshots. Highlighted and depth-sorted objects are held weakly, so expired entries are
 * dropped or skipped when the lists are used.
 */
#include "game/LevelRef.h"
#include "game/LevelRefInternal.h"

#include <cmath>
#include <pugixml.hpp>

#include "engine/anim/Clock.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/render/Filters.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/utils/DialogBox.h"
#include "game/utils/GameLoadingEffect.h"
#include "game/utils/GameVirtualKey.h"
#include "game/utils/NameTips.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/GameOverLayer.h"
#include "game/view/GameState.h"
#include "log.h"

namespace mipo {

using namespace levelref;

// ---------------------------------------------------------------- widgets

// Puts a follower at (px, py) from the top centre of `display`, in the
// display's parent, and makes it follow; false when the display is not placed.
template <class Follower>
static bool placeOver(Follower& f, const DisplayObjectPtr& display, double px, double py, const char* who) {
    if (!display || !display->parent()) {
        log(std::string(who) + ": 目标不在显示列表上");
        return false;
    }
    // The bounds are measured in the parent's coordinates because the follower is added to that
    // same parent. For bounds at x 100, y 200 and 80 wide, offsets of 0 and -10 put the follower
    // at (140, 190).
    engine::Rect r = display->boundsIn(display->parent());
    f.setPosition(r.x + r.width / 2 + px, r.y + py);
    f.setFollowRole(display);
    return true;
}

std::shared_ptr<DialogBox> LevelRef::quickDialogBox(const DisplayObjectPtr& display, const std::string& message,
                                                    double px, double py, double wz, double hz, double scaleX,
                                                    double time) {
    auto box = DialogBox::create(message, wz, hz, time, "s9_dialog_box", this);
    box->setTime(time);
    // A box whose target has no parent is still returned, but it is not added to the display, so
    // callers get a usable pointer either way.
    if (!placeOver(*box, display, px, py, "quickDialogBox")) return box;
    box->setScaleX(scaleX);
    display->parent()->addChild(box);
    return box;
}

std::shared_ptr<NameTips> LevelRef::addNameToDisplay(const DisplayObjectPtr& display, const std::string& pname,
                                                     double px, double py) {
    auto label = NameTips::create(pname);
    if (!placeOver(*label, display, px, py, "addNameToDisplay")) return label;
    display->parent()->addChild(label);
    addToFrame(label);
    // Only a label that was placed is recorded, so getNameTips does not find one whose target had
    // no parent. A second label for the same object is recorded after the first, and lookups
    // return the first.
    _names.push_back(label);
    return label;
}

void LevelRef::removeNameTips(const DisplayObject* display) {
    auto it = std::find_if(_names.begin(), _names.end(),
                           [display](const auto& n) { return n->followRole().get() == display; });
    if (it == _names.end()) return;
    // The copy keeps the label alive after its entry is erased, as it still has to leave the frame
    // list and its parent.
    auto label = *it;
    _names.erase(it);
    removeToFrame(label.get());
    if (label->parent()) label->parent()->removeChild(label.get());
}

void LevelRef::updateNameTipsPoint(const DisplayObjectPtr& display, double xz, double yz) {
    auto label = getNameTips(display.get());
    if (!label) {
        log("错误：不存在这个名字标签", display ? display->name() : std::string("null"));
        return;
    }
    // These are the label's own coordinates in its parent, not offsets from the object as in
    // addNameToDisplay.
    label->setPosition(xz, yz);
    label->setFollowRole(display);
}

std::shared_ptr<NameTips> LevelRef::getNameTips(const DisplayObject* display) const {
    for (const auto& n : _names)
        if (display && n->followRole().get() == display) return n;
    return nullptr;
}

// Each label is drawn just above the object it follows.
void LevelRef::orderNameTips() {
    for (const auto& label : _names) {
        auto role = label->followRole();
        engine::Container* par = label->parent();
        if (!role || !par || role->parent() != par) continue;
        // Moving a label up from below its role shifts the role down by one, hence the two
        // targets. With the label at 1 and the role at 4, the label goes to 4 and the role drops
        // to 3. With the label at 6 and the role at 2, the label goes to 3. A label already at r +
        // 1 is left alone.
        int r = par->childIndex(role.get()), l = par->childIndex(label.get());
        if (l < r)
            par->setChildIndex(label.get(), r);
        else if (l > r + 1)
            par->setChildIndex(label.get(), r + 1);
    }
}

// ---------------------------------------------------------------- key pad

std::shared_ptr<GameVirtualKey> LevelRef::openVirtualKey(std::function<void(const std::string&)> func) {
    _gameKey = std::make_shared<GameVirtualKey>(std::move(func));
    // The pad becomes a sibling of the level, not a child. If the level has no parent yet, the pad
    // is still kept and returned, and the caller has to add it.
    if (parent())
        parent()->addChild(_gameKey);
    else
        log("openVirtualKey: 关卡不在显示列表上");
    return _gameKey;
}

// ---------------------------------------------------------------- shake

void LevelRef::setOnShaking(std::function<void(double, double, double)> func) {
    _shaking = std::move(func);
    // The callback is replaced on each call, but the stage listener is added only once. Without a
    // running engine just the callback is stored.
    if (_acc || !engine::Engine::exists()) return;
    _acc = Game::stage().addEventListener(
        engine::EventType::ACCELEROMETER,
        [this](engine::Event& e) {
            auto& a = static_cast<engine::AccelerometerEvent&>(e);
            accelerometerUpdate(a.x, a.y, a.z);
        },
        weak_from_this());
}

namespace {
std::string oneDecimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
bool swings(double before, double now, double least) {
    // Both readings must reach the threshold, given in hundredths, with opposite signs. With a
    // threshold of 20, going from -0.3 to 0.4 counts, while -0.3 to 0.1 does not.
    return std::abs(before) * 100 >= least && std::abs(now) * 100 >= least &&
           ((before < 0 && now > 0) || (before > 0 && now < 0));
}
}  // namespace

void LevelRef::accelerometerUpdate(double ax, double ay, double az) {
    // One reading triggers at most one hook, with the strongest movement tested first: 3 or more
    // on y or z, then an x swing of at least 0.2 each way, then a y swing of at least 2.
    if (std::abs(ay) * 100 >= 300 || std::abs(az) * 100 >= 300)
        onFreeFall();
    else if (swings(_accX, ax, 20))
        onLeftRightShaking();
    else if (swings(_accY, ay, 200))
        onTopBottomShaking();
    // Changes too small to show at one decimal are ignored, and the older reading stays as the
    // base: 0.31 to 0.34 is no change. A swing always changes the rounded value, so it is stored
    // and the next reading is compared with its new side.
    if (oneDecimal(ax) != oneDecimal(_accX) || oneDecimal(ay) != oneDecimal(_accY) ||
        oneDecimal(az) != oneDecimal(_accZ)) {
        _accX = ax;
        _accY = ay;
        _accZ = az;
        if (_shaking) _shaking(ax, ay, az);
    }
}

// ---------------------------------------------------------------- screenshots

// Labels, dialog boxes and the key pad stay out of captures; only those
// that were visible are shown again.
std::vector<DisplayObjectPtr> LevelRef::hideWidgets() {
    std::vector<DisplayObjectPtr> hidden;
    auto hide = [&hidden](const DisplayObjectPtr& o) {
        if (o && o->visible()) {
            o->setVisible(false);
            hidden.push_back(o);
        }
    };
    for (const auto& n : _names) hide(n);
    // The frame list holds other followers as well, so the cast picks out the dialog boxes.
    // Widgets that were already hidden are not put in the result and so stay hidden afterwards.
    for (const auto& w : _frameSprites)
        if (auto o = std::dynamic_pointer_cast<DialogBox>(w.lock())) hide(o);
    hide(_gameKey);
    return hidden;
}

void LevelRef::showWidgets(const std::vector<DisplayObjectPtr>& hidden) {
    for (const auto& o : hidden) o->setVisible(true);
}

std::shared_ptr<engine::Texture> LevelRef::capture(double ox, double oy, double w, double h) {
    return engine::RenderTexture::capture(engine::Engine::current().renderer(), *this, ox, oy, w, h);
}

// Captures w by h of the level, either around an object or from the point (px, py). A size of -1
// means SW or SH. With a jetLag it only schedules the shot and returns null.
std::shared_ptr<engine::Texture> LevelRef::screenshots(const DisplayObjectPtr& display, double px, double py,
                                                       double w, double h, double jetLag) {
    if (!isOnStage() && !parent()) return nullptr;
    if (jetLag != 0) {
        // The request keeps the object weakly, and hasDisplay records whether one was given. That
        // tells "no object asked for" from "object gone since", and in the second case the delayed
        // shot is dropped.
        PictureRequest req{display, display != nullptr, px, py, w, h};
        _pictures = req;
        setTimeout(engine::random01() * jetLag, [this, req] {
            // The last argument is 0 so that the delayed call captures at once and does not
            // schedule itself again.
            auto d = req.display.lock();
            if (req.hasDisplay && !d) return;
            screenshots(d, req.px, req.py, req.w, req.h, 0);
        });
        return nullptr;
    }
    double width = w != -1 ? w : SW, height = h != -1 ? h : SH;
    if (width <= 0 || height <= 0) {
        log("screenshots: 截图区域无效", width, height);
        return nullptr;
    }
    auto hidden = hideWidgets();
    double ox = px, oy = py;
    if (display) {
        engine::Rect r = display->parent() ? display->boundsIn(display->parent()) : display->boundsIn(display.get());
        double cx = std::trunc(r.x + r.width / 2), cy = std::trunc(r.y + r.height / 2);
        // Starts half a size up and left of the object's origin, then shifts by the distance from
        // its position to the centre of its bounds. For an unscaled 100 by 100 object with no
        // pivot at (200, 300), in a parent at the stage origin, that is (150, 250) plus 50 each
        // way, its top left corner.
        engine::Point p = display->localToGlobal({-display->width() / 2 + px, -display->height() / 2 + py});
        ox = p.x + (cx - display->x());
        oy = p.y + (cy - display->y());
    }
    // Pulls the area back inside the bottom and right edges: a shot 200 high asked for at y 500
    // starts at 440.
    oy = std::min(oy, 640 - height);
    ox = std::min(ox, Game::stage().stageWidth() - width);
    auto tex = capture(ox, oy, width, height);
    showWidgets(hidden);
    // An object's shot replaces the one createScreenhotsImage uses, while shots without an object
    // pile up in renders.
    if (display)
        _renderTexture = tex;
    else
        renders.push_back(tex);
    return tex;
}

std::shared_ptr<engine::Image> LevelRef::createScreenhotsImage() {
    // If the delayed shot has not fired yet, it is taken now from the stored request, unless its
    // object has gone.
    if (!_renderTexture && _pictures) {
        auto req = *_pictures;
        auto d = req.display.lock();
        if (!req.hasDisplay || d) screenshots(d, req.px, req.py, req.w, req.h, 0);
    }
    if (!_renderTexture) return nullptr;
    return std::make_shared<engine::Image>(_renderTexture);
}

void LevelRef::blur() {
    if (!parent()) return;
    double sw = Game::stage().stageWidth(), sh = Game::stage().stageHeight();
    auto hidden = hideWidgets();
    auto full = capture(0, 0, sw, sh);
    showWidgets(hidden);
    renders.push_back(full);
    // A quarter-size blurred copy, stretched back over the whole stage.
    engine::RenderTexture small(engine::Engine::current().renderer(), std::ceil(sw / 4), std::ceil(sh / 4));
    small.clear();
    small.drawTexture(*full, {0, 0, sw / 4, sh / 4});
    small.blur(engine::BlurFilter(1, 1).radius(1));
    const auto& src = small.texture()->source();
    // The 0.25 scale makes the small texture report its full size: 1280 units become 320 pixels
    // and are shown as 1280 again.
    auto stretched = std::make_shared<engine::Texture>(
        src, engine::Rect{0, 0, static_cast<double>(src->width()), static_cast<double>(src->height())}, 0.25);
    renders.push_back(stretched);
    auto img = std::make_shared<engine::Image>(stretched);
    // The picture lies over the level in its parent, so it must let touches through.
    img->setTouchable(false);
    img->alignPivotCenter();
    img->setAlpha(0);
    parent()->addChild(img);
    align(img.get());
    animate(img, 0.5, {{"alpha", 1}});
    _blurImage = img;
}

void LevelRef::disposeScreenshots() {
    // Dropping the request as well stops createScreenhotsImage from taking the shot again after
    // the textures are released.
    _pictures.reset();
    _renderTexture.reset();
    renders.clear();
    if (auto img = _blurImage.lock()) {
        if (img->parent()) img->parent()->removeChild(img.get(), true);
    }
    _blurImage.reset();
}

// ---------------------------------------------------------------- highlight

void LevelRef::obvious(const std::vector<DisplayObjectPtr>& objects) {
    std::erase_if(_lights, [](const auto& w) { return w.expired(); });
    // While one highlighted object is still alive, a new group is ignored; unobvious must come
    // first. The filters themselves are set by lightPulse.
    if (!_lights.empty()) return;
    for (const auto& o : objects)
        if (o) _lights.push_back(o);
}

void LevelRef::unobvious() {
    for (const auto& w : _lights)
        if (auto o = w.lock()) {
            // The filter is disposed before it is detached, since after that the object no longer
            // leads to it.
            if (auto f = engine::filterOf(*o)) f->dispose();
            engine::setFilter(*o, nullptr);
        }
    _lights.clear();
}

std::vector<DisplayObjectPtr> LevelRef::lights() const {
    std::vector<DisplayObjectPtr> out;
    for (const auto& w : _lights)
        if (auto o = w.lock()) out.push_back(o);
    return out;
}

void LevelRef::lightPulse() {
    // Kept to two decimals so the turning points are met exactly.
    _lightMath = std::round((_lightMath + (_lightBack ? -0.05 : 0.05)) * 100) / 100;
    // The brightness swings between 0 and 0.6: a step from 0.55 gives 0.6, which turns the
    // direction, and the next step gives 0.55. Each pulse builds a new filter, so the old one is
    // disposed first.
    if (_lightMath >= 0.6 || _lightMath <= 0) _lightBack = !_lightBack;
    for (const auto& w : _lights) {
        auto o = w.lock();
        if (!o) continue;
        if (auto f = engine::filterOf(*o)) f->dispose();
        auto cm = std::make_shared<engine::ColorMatrixFilter>();
        cm->adjustBrightness(_lightMath);
        engine::setFilter(*o, cm);
    }
}

// ---------------------------------------------------------------- drawing order

void LevelRef::pushAutoChindIndex(const DisplayObjectPtr& displayObject) {
    if (displayObject) _childIndexs.push_back(displayObject);
}

int LevelRef::sort(const DisplayObject* a, const DisplayObject* b) {
    if (a->y() < b->y()) return -1;
    if (a->y() > b->y()) return 1;
    return 0;
}

// Redraws the registered objects by y, lower ones in front, in consecutive places from the lowest
// index any of them holds. Objects at 3, 5 and 8 with y 200, 50 and 120 end at 5, 3 and 4. Expired
// entries must be erased first, because the loop uses each locked pointer unchecked. Objects
// without a parent are skipped but stay registered.
void LevelRef::sortChildIndexs() {
    std::erase_if(_childIndexs, [](const auto& w) { return w.expired(); });
    if (_childIndexs.empty()) return;
    std::vector<DisplayObjectPtr> list;
    int m = 999;
    for (const auto& w : _childIndexs) {
        auto o = w.lock();
        if (!o->parent()) continue;
        m = std::min(m, o->parent()->childIndex(o.get()));
        list.push_back(o);
    }
    // A stable sort keeps objects with equal y in the order they were registered, so they do not
    // swap places from one call to the next.
    std::stable_sort(list.begin(), list.end(),
                     [](const DisplayObjectPtr& a, const DisplayObjectPtr& b) { return sort(a.get(), b.get()) < 0; });
    for (size_t i = 0; i < list.size(); ++i) setZIndex(list[i].get(), m + static_cast<int>(i));
}

}  // namespace mipo
