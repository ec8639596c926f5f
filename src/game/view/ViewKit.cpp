/*
 * Helpers that screens share for fetching menu art, reaching its named parts, listening to its
 * buttons and fitting it to the stage. Lookups log what is missing and pass null on, and the
 * helpers that take a root or a panel accept null, so a gap in the art costs a part and not the
 * whole screen. The layout helpers read current positions, so they belong after the art has been
 * placed.
 */
#include "game/view/ViewKit.h"

#include "engine/core/Log.h"

#include <any>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/utils/MipoSDKConfig.h"
#include "log.h"

namespace mipo::view {

engine::DisplayObjectPtr menuArt(const std::string& linkage, const std::string& bundle) {
    auto b = Game::assets().bundle(bundle);
    auto obj = b ? b->create(linkage) : nullptr;
    if (!obj) {
        log("缺少美术", bundle, linkage);
        engine::artFault("the bundle " + bundle + " has no \"" + linkage + "\"");
    }
    return obj;
}

engine::MovieClipPtr menuMovie(const std::string& linkage, const std::string& bundle) {
    auto b = Game::assets().bundle(bundle);
    auto mc = b ? b->createMovieClip(linkage) : nullptr;
    if (!mc) {
        log("缺少美术", bundle, linkage);
        engine::artFault("the bundle " + bundle + " has no movie clip \"" + linkage + "\"");
    }
    return mc;
}

engine::DisplayObjectPtr part(const engine::DisplayObject* root, const std::string& name) {
    if (!root) return nullptr;
    auto p = findByName(root, name);
    if (!p) {
        log("缺少部件", root->name(), name);
        engine::artFault("\"" + root->name() + "\" has no part \"" + name + "\"");
    }
    return p;
}

void setShown(const engine::DisplayObject* root, const std::string& name, bool shown) {
    if (auto p = part(root, name)) p->setVisible(shown);
}

void onButtons(engine::DisplayObject* obj, std::function<void(const std::string&)> fn,
               const engine::DisplayObject* owner) {
    if (!obj) return;
    std::weak_ptr<engine::DisplayObject> weak;
    // shared_from_this on a const object gives a pointer to const, which the listener's weak
    // pointer does not accept. The owner must already be held by a shared_ptr, so this cannot run
    // in its constructor.
    if (owner) weak = std::const_pointer_cast<engine::DisplayObject>(owner->shared_from_this());
    obj->addEventListener(
        engine::EventType::BUTTON_PRESSED,
        [fn](engine::Event& e) {
            // The pointer form of any_cast gives null for another payload type, so such events are
            // skipped without an exception.
            if (const auto* n = std::any_cast<std::string>(&e.data())) fn(*n);
        },
        weak);
}

std::optional<double> parseNumber(const std::string& text) {
    const char* s = text.c_str();
    while (*s == ' ' || *s == '\t') ++s;
    if (!*s) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success; an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    double v = std::strtod(s, &end);
    if (end == s || errno == ERANGE) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return std::nullopt;
    return v;
}

void showSoundSwitch(const engine::DisplayObject* panel) {
    bool off = Game::getBGVolume() == 0;
    setShown(panel, "music_close", off);
    setShown(panel, "music_open", !off);
}

bool pressSoundSwitch(const std::string& name, const engine::DisplayObject* panel) {
    if (name != "music_close" && name != "music_open") return false;
    // The button shows the present state, so pressing "music_close" turns the sound on.
    double v = name == "music_close" ? 1 : 0;
    Game::setBGVolume(v);
    Game::setEffectVolume(v);
    showSoundSwitch(panel);
    return true;
}

void centreShown(const std::vector<engine::DisplayObjectPtr>& row) {
    std::vector<engine::DisplayObject*> all, shown;
    for (const auto& p : row)
        if (p) {
            all.push_back(p.get());
            if (p->visible()) shown.push_back(p.get());
        }
    // Fewer than two parts have no spacing to measure (the division below would be by 0), and a
    // row that is fully shown or fully hidden stays as it is.
    if (all.size() < 2 || shown.empty() || shown.size() == all.size()) return;
    double first = all.front()->x(), last = all.back()->x();
    double step = (last - first) / static_cast<double>(all.size() - 1);
    // Parts at 0, 100 and 200 with the middle one hidden: step 100, start 100 - 100 * 1 / 2 = 50,
    // so the two shown parts go to 50 and 150. The spacing comes from the first and last part,
    // hidden or not, so both must still stand at their original places.
    double start = (first + last) / 2 - step * static_cast<double>(shown.size() - 1) / 2;
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->setX(start + step * static_cast<double>(i));
}

void widenBackdrop(engine::Container* screen, engine::DisplayObject* art, Widen how) {
    if (!screen || !art) return;
    auto backdrop = findByName(art, "backdrop");
    auto* img = dynamic_cast<engine::Image*>(backdrop.get());
    if (!img || !img->texture()) {
        log("缺少部件", art->name(), "backdrop");
        return;
    }
    double sw = Game::stage().stageWidth();
    engine::Rect r = img->boundsIn(screen);
    if (r.width <= 0 || (r.x <= 0 && r.x + r.width >= sw)) return;
    if (how == Widen::Zoom) {
        // About the backdrop's centre, in its parent's space; one unit spare for rounding.
        double k = (sw + 2) / r.width;
        double cx = img->x() + (img->width() / 2), cy = img->y() + (img->height() / 2);
        img->setScaleX(img->scaleX() * k);
        img->setScaleY(img->scaleY() * k);
        // Scaling alone would grow the image from its origin; moving it keeps the centre. With x =
        // 100, width 200 and k = 2 the centre is 200 and the new x is 200 - 100 * 2 = 0.
        img->setPosition(cx - (cx - img->x()) * k, cy - (cy - img->y()) * k);
        return;
    }
    int below = screen->childIndex(art);
    // A negative index means that art is no direct child of screen; the copies then go to the very
    // bottom.
    if (below < 0) below = 0;
    // Measured on screen, so the copies match the backdrop's size with the scales of all its
    // parents included.
    double sx = r.width / img->texture()->width(), sy = r.height / img->texture()->height();
    auto add = [&](int k) {
        auto copy = std::make_shared<engine::Image>(img->texture());
        copy->setTouchable(false);
        // Odd places are flipped, so each edge meets its mirror image and the second copy is
        // upright again. The test is against 0 because k % 2 is -1 for negative odd k.
        bool flip = how == Widen::Mirror && k % 2 != 0;
        copy->setScaleX(flip ? -sx : sx);
        copy->setScaleY(sy);
        // A flipped copy has its origin at its right edge.
        double left = r.x + k * r.width;
        copy->setPosition(flip ? left + r.width : left, r.y);
        screen->addChildAt(copy, below);
    };
    // Copies are added while the last one leaves a gap. With r.x = 250, width 100 and a stage of
    // 600, the left ones start at 150, 50 and -50, the right ones at 350, 450 and 550.
    for (int k = 1; r.x - (k - 1) * r.width > 0; ++k) add(-k);
    for (int k = 1; r.x + k * r.width < sw; ++k) add(k);
}

bool frequencyDue(double count, const std::string& key, const std::string& defaultValue) {
    return MipoSDKConfig::frequencyHit(MipoSDKConfig::getOnlineString(key, defaultValue),
                                       static_cast<long long>(count));
}

}  // namespace mipo::view
