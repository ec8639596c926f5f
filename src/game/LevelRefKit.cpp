// The level kit: routes, part binding, the tap table and drop drags.
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/LevelRef.h"

namespace mipo {

std::shared_ptr<engine::Sprite> LevelRef::addScene(const std::string& linkage, std::optional<double> pivotY) {
    auto scene = createSprite(linkage);
    if (!scene) return nullptr;
    addChild(scene);
    if (pivotY) {
        // The pivot goes to the middle of the width and a fraction of the height, measured from
        // the scene's own bounds: with a top of -20, a height of 200 and pivotY 0.5 it is at 80.
        // Without pivotY the pivot is left as it was.
        engine::Rect b = scene->boundsIn(scene.get());
        scene->setPivotX(b.x + b.width / 2);
        scene->setPivotY(b.y + *pivotY * b.height);
    }
    return scene;
}

Route& LevelRef::route() {
    // Routes are held by shared pointer, so the returned reference stays good when the vector
    // grows. It must not be used after cancelRoutes unless something else holds the route.
    _routes.push_back(std::make_shared<Route>(this, false));
    return *_routes.back();
}

Route& LevelRef::beginRoute() {
    // The first call sets isOver, which also shuts off the tap tables and new grabs. A later call
    // still gets a Route to chain on, but one built with the flag true.
    if (isOver) {
        _routes.push_back(std::make_shared<Route>(this, true));
        return *_routes.back();
    }
    isOver = true;
    return route();
}

void LevelRef::cancelRoutes() {
    // Each route is cancelled before the list is cleared, because clearing only gives up this
    // level's hold on it.
    for (auto& r : _routes) r->cancel();
    _routes.clear();
}

bool LevelRef::bindParts(const DisplayObject* root, std::initializer_list<Part> parts) {
    bool all = true;
    for (const auto& p : parts) {
        auto o = root ? findByName(root, p.name()) : nullptr;
        // A failed part does not end the loop, so one run reports every missing or mistyped part.
        // A null root makes every lookup come up empty.
        if (p.bind(o)) continue;
        all = false;
        engine::artFault(levelTag() + ": " + (o ? "part \"" + p.name() + "\" is not a " + p.kind()
                                                : "no " + std::string(p.kind()) + " \"" + p.name() + "\" in the scene"));
    }
    return all;
}

std::string LevelRef::tapName(const DisplayObject* target) {
    if (!target) return {};
    // An unnamed target, such as a picture inside a named container, answers with its parent's
    // name. The search goes no further than that one step.
    if (!target->name().empty() || !target->parent()) return target->name();
    return target->parent()->name();
}

void LevelRef::onTaps(TapTable table, TapPhase phase) {
    auto touchPhase = phase == TapPhase::Began ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
    addEventListener(engine::EventType::TOUCH, [this, table = std::move(table), touchPhase](engine::Event& e) {
        // Checked when the touch arrives, so tables set up earlier go quiet as soon as the level
        // is over.
        if (isOver) return;
        const auto* t = static_cast<engine::TouchEvent&>(e).getTouch(this, touchPhase);
        if (!t) return;
        std::string name = tapName(t->target.lock().get());
        if (name.empty()) return;
        for (const auto& [target, action] : table)
            if (target == name) {
                // The first row with the name ends the search, even when its action is empty; a
                // later row with the same name is not reached.
                if (action) action();
                return;
            }
    });
}

void LevelRef::playDropSound() {
    if (auto s = Game::assets().sound("drop")) {
        auto ch = engine::Engine::current().mixer().play(s, 0, 1);
        Game::applyEffectSoundConfig(ch.get());
    }
}

void LevelRef::dropDrag(const DisplayObjectPtr& obj, std::function<bool()> onDrop, double backTime) {
    DragOptions o;
    o.backTime = backTime;
    dropDrag(obj, std::move(onDrop), std::move(o));
}

// Lets the object be dragged and, on release, asks onDrop whether it may stay. The home position
// is read here, once, so the object must already be in place when this is called.
void LevelRef::dropDrag(const DisplayObjectPtr& obj, std::function<bool()> onDrop, DragOptions options) {
    if (!obj) return;
    struct Hold {
        bool held = false;
        int depth = 0;
        double scaleX = 1, scaleY = 1;  // the object's own scale, given back on release
    };
    auto hold = std::make_shared<Hold>();
    // The listener is stored on the object itself, so a strong pointer in it would keep the object
    // alive for good.
    std::weak_ptr<DisplayObject> weak = obj;
    engine::Point home{obj->x(), obj->y()};
    obj->addEventListener(
        engine::EventType::TOUCH,
        [this, weak, hold, home, onDrop = std::move(onDrop), options = std::move(options)](engine::Event& e) {
            auto o = weak.lock();
            if (!o) return;
            const auto* t = static_cast<engine::TouchEvent&>(e).getTouch(o.get());
            if (!t) return;
            switch (t->phase) {
            case engine::TouchPhase::Began:
                // A refused grab leaves held false, and the moves and the release of that touch
                // are then ignored.
                hold->held = !isOver && (!options.canGrab || options.canGrab());
                // Read before the raise, so it is the original depth: an object at 2 among 6
                // children goes to 5 and later returns to 2.
                hold->depth = getZIndex(o.get());
                if (hold->held && options.raise && o->parent()) setZIndex(o.get(), o->parent()->numChildren() - 1);
                if (hold->held) {
                    hold->scaleX = o->scaleX();
                    hold->scaleY = o->scaleY();
                    o->setScaleX(hold->scaleX * HELD_GROWTH);
                    o->setScaleY(hold->scaleY * HELD_GROWTH);
                }
                break;
            case engine::TouchPhase::Moved:
                if (!hold->held) break;
                followTouch(*o, *t);
                break;
            case engine::TouchPhase::Ended: {
                if (!hold->held) break;
                hold->held = false;
                // Back to its own size before the drop is judged, so that the
                // drop sees the bounds it always saw.
                o->setScaleX(hold->scaleX);
                o->setScaleY(hold->scaleY);
                playDropSound();
                // If the level ended during the drag, onDrop is not asked and the object stays
                // where it is. It also stays, at its raised depth, when onDrop returns true.
                // Otherwise, or with no onDrop, it goes back to its old depth and home, at once if
                // backTime is not above 0.
                if (isOver || (onDrop && onDrop())) break;
                if (getZIndex(o.get()) != hold->depth) setZIndex(o.get(), hold->depth);
                if (options.backTime > 0)
                    animate(o, options.backTime, {{"x", home.x}, {"y", home.y}});
                else
                    o->setPosition(home.x, home.y);
                break;
            }
            default:
                break;
            }
        },
        weak_from_this());
}

}  // namespace mipo
