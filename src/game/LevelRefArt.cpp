/*
 * Builds a level's art from the loaded asset bundles and places the common pieces made from it:
 * speech bubbles, the falling man and full-stage backgrounds. The typed create methods all go
 * through createFromBundles, which looks up a linkage name and symbol kind and reports a miss.
 * They hand back null when the art is missing, and the builders on top of them check for that
 * before touching the object. Bubbles run from sayAt through createDialog to fitBubbleText, which
 * needs the text set first because it measures it.
 */
#include "game/LevelRef.h"

#include "engine/core/Log.h"
#include "game/LevelRefInternal.h"

#include <algorithm>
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

// ---------------------------------------------------------------- art

engine::DisplayObjectPtr LevelRef::createFromBundles(const std::string& linkage, engine::SymbolKind kind) const {
    auto& store = Game::assets();
    // The level's own bundle is asked first, so its art wins over a symbol of the same name and
    // kind in another bundle. After that the first match in bundle order is taken.
    if (auto own = store.bundle(_levetTag); own && own->has(linkage, kind)) return own->create(linkage);
    for (const auto& b : store.bundles())
        if (b->has(linkage, kind)) return b->create(linkage);
    log("找不到素材", linkage);
    engine::artFault(levelTag() + ": no loaded bundle holds \"" + linkage + "\"");
    return nullptr;
}

engine::MovieClipPtr LevelRef::createMovieClip(const std::string& pname) {
    // A name that already holds a "_" is used as it stands: "cat" is looked up as "mc_cat", but
    // "big_cat" stays "big_cat". The cast passes a null result through, so missing art gives null
    // here too.
    auto mc = std::dynamic_pointer_cast<engine::MovieClip>(
        createFromBundles(withPrefix("mc_", pname), engine::SymbolKind::MovieClip));
    if (mc) mc->gotoAndPlay(0);
    return mc;
}

std::shared_ptr<engine::Image> LevelRef::createImage(const std::string& pname) {
    return std::dynamic_pointer_cast<engine::Image>(createFromBundles(withPrefix("img_", pname), engine::SymbolKind::Image));
}

std::shared_ptr<engine::Sprite> LevelRef::createSprite(const std::string& pname) {
    return std::dynamic_pointer_cast<engine::Sprite>(
        createFromBundles(withPrefix("spr_", pname), engine::SymbolKind::Sprite));
}

std::shared_ptr<engine::Button> LevelRef::createButton(const std::string& pname) {
    return std::dynamic_pointer_cast<engine::Button>(
        createFromBundles(withPrefix("btn_", pname), engine::SymbolKind::Button));
}

std::shared_ptr<engine::Image> LevelRef::createCommonImg(const std::string& imgName) {
    std::string n = imgName;
    // The prefix is taken off and put back so that both "bgYellow" and "img_bgYellow" end up as
    // "img_bgYellow".
    replaceFirst(n, "img_", "");
    return createImage("img_" + n);
}

engine::MovieClipPtr LevelRef::createCommonMovieClip(const std::string& mcName) {
    std::string n = mcName;
    replaceFirst(n, "mc_", "");
    return createMovieClip("mc_" + n);
}

namespace {
// Speech bubble text, in stage units: a bubble's text is set at the size its
// level asks for but never below BUBBLE_TEXT_MIN (about 18 pixels on a 720p
// screen), then made smaller, as far as BUBBLE_TEXT_FLOOR, only while it
// does not fit its bubble.
constexpr double BUBBLE_TEXT_MIN = 20;
constexpr double BUBBLE_TEXT_FLOOR = 15;
}  // namespace

void LevelRef::fitBubbleText(engine::TextField& word, double size) {
    // A requested size of 12 starts at 20. If the text is too tall it goes down through 19, 18 and
    // so on to 15, and is measured again after each step, since the new size can change the line
    // breaks. Text that still overflows at 15 is shown anyway and logged.
    double s = std::max(size, BUBBLE_TEXT_MIN);
    word.setFontSize(s);
    while (s > BUBBLE_TEXT_FLOOR && word.textHeight() > word.boxHeight()) {
        s = std::max(BUBBLE_TEXT_FLOOR, s - 1);
        word.setFontSize(s);
    }
    if (word.textHeight() > word.boxHeight()) log("对话气泡放不下", word.text());
}

engine::MovieClipPtr LevelRef::createDialog(const std::string& dialogColor, const std::string& txt, double size,
                                            bool isRotate, double dialogScale) {
    auto mc = createMovieClip("mc_Dialog");
    if (!mc) return nullptr;
    // The colour is used twice: as the frame label here, and as the start of the box's name below.
    // The box is therefore looked up only after the clip has moved to its frame.
    mc->gotoAndStop(dialogColor);
    if (auto word = findAs<engine::TextField>(mc.get(), "word")) {
        word->setText(txt);
        word->setBalanced(true);
        fitBubbleText(*word, size);
    }
    if (auto box = findByName(mc.get(), dialogColor + "_box")) {
        // Only the box is mirrored, not the whole clip. The scale is then multiplied in, so the
        // flip survives: a rotated bubble at scale 1.5 ends at -1.5 across and 1.5 down.
        if (isRotate) box->setScaleX(-1);
        if (dialogScale != 1) {
            box->setScaleX(box->scaleX() * dialogScale);
            box->setScaleY(box->scaleY() * dialogScale);
        }
    }
    return mc;
}

// Runs in two stages: the man grows from 0.6 to full size while moving by moveX and moveY, then
// drops by downLength. downCallback runs between the stages and failCallback after the drop.
std::shared_ptr<engine::Image> LevelRef::hitManDie(const HitManDie& a) {
    auto man = createCommonImg("manDie");
    if (!man) return nullptr;
    man->setScale(0.6);
    man->setPosition(a.x, a.y - HitManDie::RISE);
    if (a.target) a.target->addChild(man);
    // The callback holds the man weakly, so it does not keep him alive. If he is gone once
    // downCallback has run, there is no drop and failCallback is not called.
    std::weak_ptr<engine::Image> weakMan = man;
    auto downCallback = a.downCallback;
    auto failCallback = a.failCallback;
    double downLength = a.downLength;
    animate(man, 0.3, {{"scaleX", 1}, {"scaleY", 1}, {"x", a.x + a.moveX}, {"y", a.y - HitManDie::RISE + a.moveY}})
        ->setOnComplete([this, weakMan, downCallback, failCallback, downLength] {
            if (downCallback) downCallback();
            auto m = weakMan.lock();
            if (!m) return;
            animate(m, 1.8, {{"y", m->y() + downLength}})->setOnComplete([failCallback] {
                if (failCallback) failCallback();
            });
        });
    if (a.isShowPalm && a.target) {
        auto palm = createCommonImg(a.isLeftHand ? "left" : "right");
        if (palm) {
            palm->setPosition(a.x, a.y - 320);
            palm->setScale(a.palmScale);
            a.target->addChild(palm);
            // Giving the palm the man's own index pushes him up by one, so the palm is drawn
            // directly behind him.
            a.target->setChildIndex(palm.get(), a.target->childIndex(man.get()));
        }
    }
    return man;
}

engine::MovieClipPtr LevelRef::sayAt(engine::Container* where, const std::string& dialogColor, const std::string& txt,
                                     double x, double y, double size, bool isRotate) {
    auto d = createDialog(dialogColor, txt, size, isRotate);
    // Without a container the bubble is still returned, unplaced, and the caller can add it.
    if (!d || !where) return d;
    d->setPosition(x, y);
    where->addChild(d);
    return d;
}

namespace {
std::shared_ptr<engine::Image> addBackground(LevelRef& level, std::shared_ptr<engine::Image> bg) {
    if (!bg) return nullptr;
    level.addChildAt(bg, 0);
    // Centred on the stage and scaled to cover it at any width (pivoting on
    // the stage centre alone left the right of wide stages bare).
    auto& stage = Game::stage();
    double w = bg->width(), h = bg->height();
    if (w > 0 && h > 0) {
        bg->setPivotX(w / 2);
        bg->setPivotY(h / 2);
        // The larger ratio wins, and the image is never shrunk: a 960 by 640 picture on a 1280 by
        // 640 stage is scaled by 1.33, and its extra height runs off the top and bottom.
        bg->setScale(std::max({1.0, stage.stageWidth() / w, stage.stageHeight() / h}));
    }
    bg->setPosition(stage.stageWidth() / 2, stage.stageHeight() / 2);
    return bg;
}
}  // namespace

std::shared_ptr<engine::Image> LevelRef::createYellowBg() { return addBackground(*this, createCommonImg("bgYellow")); }
std::shared_ptr<engine::Image> LevelRef::createGreenBg() { return addBackground(*this, createCommonImg("bgGreen")); }

}  // namespace mipo
