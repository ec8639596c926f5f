/*
 * Rebuilds the toast's plate and text in each onInit, then runs two tweens: a quick fade in, and
 * after a delay a rise that fades out and removes it from its parent. A frame listener keeps it
 * the last child meanwhile. Since the object is reused, old tweens and children are cleared first.
 */
#include "game/utils/GameTips.h"

#include <algorithm>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/Game.h"
#include "game/utils/FollowRef.h"

namespace mipo {

namespace {
constexpr double HEIGHT = 64, MIN_WIDTH = 360, PAD = 36, TEXT_SIZE = 30;
constexpr std::uint32_t PLATE = 0x3d2620;  // when the bundle lacks "s9_toast"
}  // namespace

void GameTips::onInit() {
    removeChildren(true);
    auto& stage = Game::stage();
    engine::TextFormat f;
    f.size = TEXT_SIZE;
    f.color = 0xffffff;
    f.bold = true;
    auto text = std::make_shared<engine::TextField>(stage.stageWidth(), HEIGHT, _message, f);
    // Text 400 wide gives 400 + 2 * 36 = 472; short text gets 360, and the stage width less 20 is
    // the upper limit.
    double w = std::min(std::max(MIN_WIDTH, text->textWidth() + 2 * PAD), stage.stageWidth() - 20);
    text->setBox(w, HEIGHT);

    auto plate = createWidgetBox("s9_toast", PLATE);
    if (auto* s9 = dynamic_cast<engine::NineSliceImage*>(plate.get())) s9->setSize(w, HEIGHT);
    else if (auto* box = dynamic_cast<WidgetBox*>(plate.get())) box->setSize(w, HEIGHT);
    addChild(plate);
    addChild(text);

    setX(stage.stageWidth() / 2 - w / 2);
    setY(stage.stageHeight() - 130);
    setAlpha(0);
    auto self = std::static_pointer_cast<engine::DisplayObject>(shared_from_this());
    removeAnimate(this);
    animate(self, 0.25, {{"alpha", 1}});
    // The delay of 1.5 seconds lets the 0.25 second fade in finish before this tween changes alpha
    // again.
    animate(self, 1, {{"y", y() - 100}, {"alpha", 0}}, "easeOut")->setDelay(1.5).setOnComplete([this] {
        if (parent()) parent()->removeChild(this);
    });
    // Above whatever is added after it (layers, the curtain, the select
    // screen's page dots), for as long as it shows.
    if (!hasEventListener(engine::EventType::FRAME_TICK))
        addEventListener(engine::EventType::FRAME_TICK, [this](engine::Event&) { keepOnTop(); });
}

void GameTips::keepOnTop() {
    auto* p = parent();
    // The index is compared first, so the child order is touched only when something was added
    // above.
    if (p && p->childIndex(this) != p->numChildren() - 1) p->setChildIndex(this, p->numChildren() - 1);
}

void GameTips::dispose() {
    removeAnimate(this);
    removeChildren(true);
}

}  // namespace mipo
