/*
 * Plays a level's sound effects from its sound table and answers for its hints. playEffect looks
 * up a row, takes a new integer handle and starts the sound through playEffectName, at once or
 * after a delay. The _sounds map ties handles to channels, and removal, lookup and completion work
 * through it.
 */
#include "game/LevelRef.h"

#include "engine/core/Log.h"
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

// ---------------------------------------------------------------- sound table

std::optional<pugi::xml_node> LevelRef::getSoundConfig(int id) const {
    // The node returned points into _soundConfig, so it must not be used once that document is
    // gone. With duplicate ids the first row wins.
    if (!_soundConfig) return std::nullopt;
    for (auto item : _soundConfig->child("sound").children("item"))
        if (item.attribute("id").as_int() == id) return item;
    return std::nullopt;
}

int LevelRef::playEffect(int id, std::function<void()> onSounded) {
    if (!isOnStage() || !parent()) return -1;
    if (!_soundConfig) {
        log("警告：未配置sound.xml文件");
        return -1;
    }
    auto item = tables::soundEntry(_soundConfig.get(), id);
    if (!item) {
        log("警告：sound.xml未配置id为" + std::to_string(id) + "的音效");
        engine::artFault(levelTag() + ": sound.xml has no id " + std::to_string(id));
        return -1;
    }
    double start = item->startMs;
    // The handle is taken after the row is found, so a failed lookup uses none up. A sound that is
    // not loaded still gets one, with a null channel behind it.
    int handle = ++_soundID;
    std::string name = item->sound;
    int loop = item->loop;
    double delay = item->delay;
    if (delay == 0) {
        auto ch = playEffectName(name, loop, start, onSounded, handle);
        _sounds[handle] = ch;
        // The row's volume goes on after playEffectName has applied the effect settings, but an
        // effect volume of 0 keeps the sound silent. A row volume of 0 counts as set.
        if (ch && item->volume) ch->setVolume(Game::getEffectVolume() == 0 ? 0 : *item->volume);
    } else {
        // The null entry marks a sound still waiting: if removeSoundFormID erases it during the
        // delay, the timer finds no handle and plays nothing.
        _sounds[handle] = nullptr;
        setTimeout(delay, [this, handle, name, loop, start, onSounded] {
            if (!_sounds.count(handle)) return;
            _sounds[handle] = playEffectName(name, loop, start, onSounded, handle);
        });
    }
    return handle;
}

std::shared_ptr<engine::SoundChannel> LevelRef::playEffectName(const std::string& pname, int loop, double start,
                                                               std::function<void()> onSounded, int soundID) {
    auto sound = Game::assets().sound(pname);
    if (!sound) {
        log("找不到音效", pname);
        engine::artFault(levelTag() + ": the sound \"" + pname + "\" is not loaded");
        return nullptr;
    }
    auto ch = engine::Engine::current().mixer().play(sound, start, loop);
    if (!ch) return nullptr;
    // The channel stores this callback, so a strong pointer in it would make the channel keep
    // itself alive.
    std::weak_ptr<engine::SoundChannel> weakCh = ch;
    engine::LifeBinding alive(this);
    ch->setOnComplete([this, weakCh, onSounded, soundID, alive] {
        if (auto c = weakCh.lock()) Game::cannelMonitorSoundChannel(c.get());
        if (onSounded) onSounded();
        // The level is checked after onSounded has run, because that callback may itself drop the
        // level that owns _sounds.
        if (alive.alive()) _sounds.erase(soundID);
    });
    Game::monitoringSoundChannel(ch);
    Game::applyEffectSoundConfig(ch.get());
    return ch;
}

void LevelRef::removeSoundFormID(int id) {
    auto it = _sounds.find(id);
    if (it == _sounds.end()) return;
    if (it->second) it->second->stop();
    _sounds.erase(it);
}

std::shared_ptr<engine::SoundChannel> LevelRef::getSoundChannel(int id) const {
    auto it = _sounds.find(id);
    return it == _sounds.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- hint table

std::string LevelRef::tipsString() const { return tables::hintText(_tipsConfig.get(), tips); }

bool LevelRef::tipsIsRight() const { return tables::hintIsRight(_tipsConfig.get(), tips); }

void LevelRef::onTips(const std::string& ptips) { log("处理提示：", ptips); }

}  // namespace mipo
