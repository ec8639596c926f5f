/*
 * Runs a level from loading to removal. onStageAdded queues the assets, startLoading retries until
 * the shared loader accepts them, and onProgress reads the tables and fetches common sounds before
 * gameInit builds the scene once. From then on onFrame drives clip scripts, widgets and the
 * outcome: gameWin and gameOver only record a result in _gameState, and a later unpaused frame
 * shows the panel. onRemove undoes all this and, unless lockRes was called, releases the assets
 * too.
 */
#include "game/LevelRef.h"
#include "game/LevelRefInternal.h"

#include <cmath>
#include <pugixml.hpp>

#include "engine/anim/Clock.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataFolders.h"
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

// Shared by all levels, so the pause advert's frequency counts pauses across levels and restarts,
// not per play.
int LevelRef::pauseTimes = 0;

LevelRef::LevelRef(std::string levelTag, std::vector<std::string> assets) : _levetTag(std::move(levelTag)) {
    auto& store = Game::assets();
    for (auto& path : assets) {
        // A path such as "L1/L1.atf" is tried as "L1/L1.png" and keeps that form if the file
        // exists; otherwise the miss is logged and the extension is put back.
        replaceFirst(path, ".atf", ".png");
        if (!store.fileExists(path)) {
            log(_levetTag, "缺少文件", store.resolve(path).string());
            replaceFirst(path, ".png", ".atf");
        }
    }
    _assests = std::move(assets);
}

LevelRef::~LevelRef() {
    // Another level may already have registered itself as current; only this level's own
    // registration is cleared.
    if (Game::currentLevel() == this) Game::setCurrentLevel(nullptr);
}

std::vector<std::string> LevelRef::levelAssets(const std::string& tag, const std::vector<std::string>& sounds) {
    std::vector<std::string> paths = {tag + "/tips.xml", tag + "/sound.xml"};
    for (const auto& s : sounds) paths.push_back(tag + "/sound/" + s + ".mp3");
    for (const char* ext : {".xml", ".bytes", ".atf"}) paths.push_back(tag + "/" + tag + ext);
    return paths;
}

std::string LevelRef::outcome() const {
    if (_gameState == "gameWin") return "win";
    if (_gameState == "gameOver") return "lose";
    // After the result panel has been requested the state is "ed" for both outcomes, so the win
    // flag set in onFrame tells them apart.
    if (_gameState == "ed") return _gameMessageIsWin ? "win" : "lose";
    return "none";
}

// ---------------------------------------------------------------- loading

void LevelRef::onStageAdded() {
    // Widgets created while the scene builds look for the current level.
    Game::setCurrentLevel(this);
    if (_assests.empty()) {
        gameInit();
        return;
    }
    // A restart skips the queue but still refills _commonSound, because releaseAssets unloads only
    // the common sounds listed there.
    if (_isReset) {
        // The replaced instance's tables and common sounds are still loaded.
        readTables();
        if (_soundConfig)
            for (auto item : _soundConfig->child("sound").children("item"))
                if (std::string s = item.attribute("sound").value(); hasText(s, "/")) _commonSound.push_back(s);
        gameInit();
        return;
    }
    auto& store = Game::assets();
    std::vector<std::string> bundleFiles;
    std::vector<std::string> others;
    // Walking backwards while inserting at the front keeps the original order in both lists. For
    // tag "L1", "L1/tips.xml" and the mp3 files are queued singly, while "L1/L1.xml" belongs to
    // the atlas and goes into the bundle.
    for (auto it = _assests.rbegin(); it != _assests.rend(); ++it) {
        const std::string& p = *it;
        if (hasText(p, "mp3") || (hasText(p, "xml") && !hasText(p, _levetTag + ".xml")))
            others.insert(others.begin(), p);
        else
            bundleFiles.insert(bundleFiles.begin(), p);
    }
    for (const auto& p : others) store.enqueue(p);
    store.enqueueBundle(_levetTag, bundleFiles, _fps);
    // Music follows levelTag(), which setLevelTag can override, while the bundle keeps the tag
    // given to the constructor. releaseAssets uses the same pair of names.
    store.enqueue("BGSound/" + levelTag() + ".mp3");
    startLoading();
}

// The shared loader runs one queue at a time; a level that arrives while it
// is busy waits for it instead of never building.
void LevelRef::startLoading() {
    // In a browser the level's data may still be on its way.
    bool ready = engine::dataFolderReady(_levetTag);
    if (ready && Game::assets().loadQueue([this](double r) { onProgress(r); }, engine::LifeBinding(this))) return;
    if (ready) log(_levetTag, "加载器忙，稍后重试");
    clock().delayCall([this] { startLoading(); }, engine::Engine::FRAME_TIME, 1, engine::LifeBinding(this));
}

void LevelRef::onProgress(double r) {
    if (Game::cloud()) Game::cloud()->pro(r);
    if (r < 1) return;
    readTables();
    if (!_soundConfig) {
        gameInit();
        return;
    }
    loadCommonSounds();
}

void LevelRef::readTables() {
    _soundConfig = Game::assets().xml("sound");
    _tipsConfig = Game::assets().xml("tips");
}

void LevelRef::loadCommonSounds() {
    auto& store = Game::assets();
    int queued = 0;
    for (auto item : _soundConfig->child("sound").children("item")) {
        std::string s = item.attribute("sound").value();
        // Only entries with a slash name common sounds; the others are not queued here.
        if (s.find('/') == std::string::npos) continue;
        std::string name = commonSoundName(s);
        if (name.empty()) {
            log(_levetTag, "sound.xml: 无效的公共音效", s);
            continue;
        }
        std::string path = "CommonSound/" + name + ".mp3";
        store.enqueue(path);
        log(path);
        // The raw table entry is stored, not the derived name; releaseAssets passes it through
        // commonSoundName again.
        _commonSound.push_back(s);
        ++queued;
    }
    if (queued == 0) {
        gameInit();
        return;
    }
    // A lambda cannot name itself, so it receives itself as an argument. The retry captures a copy
    // of it, since the local variable is gone by the time the delayed call runs.
    auto load = [this](auto& self) -> void {
        bool ok = Game::assets().loadQueue(
            [this](double r) {
                if (r >= 1) gameInit();
            },
            engine::LifeBinding(this));
        if (!ok) clock().delayCall([this, self] { self(self); }, engine::Engine::FRAME_TIME, 1, engine::LifeBinding(this));
    };
    load(load);
}

void LevelRef::gameInit() {
    // gameInit is public and is also reached from loader callbacks; the flag keeps a second call
    // from building the scene and adding the frame listener twice.
    if (_built) return;
    _built = true;
    // A seeded run draws the same for this level however it was reached.
    engine::reseedRandomFor(levelTag());
    onInit();
    addEventListener(engine::EventType::FRAME_TICK, [this](engine::Event&) {
        // A zero time scale or a level off the stage skips the whole frame, including scripts and
        // the outcome check.
        if (clock().timeScale() != 0 && parent() && isOnStage()) onFrame();
    });
    state();
    Game::playBGSound("");
    Game::playBGSound(levelTag());
    engine::emitEvent("level " + levelTag());
}

void LevelRef::state() {
    curState = std::make_shared<GameState>();
    Game::pushObject(curState);
}

void LevelRef::refreshState() {
    // A subclass can override state() and leave another type, or nothing, in curState; the cast
    // then gives null and the call does nothing.
    if (auto* s = dynamic_cast<GameState*>(curState.get())) s->refreshState();
}

// ---------------------------------------------------------------- frame loop

void LevelRef::onFrame() {
    // An action may add or remove any clip's scripts, or all of them: walk a
    // snapshot of the clips and look each record up afresh.
    std::vector<const engine::MovieClip*> clips;
    clips.reserve(_scripts.size());
    for (const auto& [key, rec] : _scripts) clips.push_back(key);
    // The raw pointers serve only as lookup keys and are not dereferenced, because a clip may have
    // died since the snapshot.
    for (const auto* key : clips) {
        auto it = _scripts.find(key);
        if (it == _scripts.end()) continue;
        auto clip = it->second.clip.lock();
        if (!clip) {
            _scripts.erase(it);
            continue;
        }
        auto& rec = it->second;
        int c = clip->currentFrame();
        auto k = std::find(rec.frames.begin(), rec.frames.end(), c);
        // A script fires on arrival at its frame, not on every pass spent there: a clip stopped on
        // it fires once and must leave and return to fire again. last starts at -1, so a script on
        // the first frame fires too.
        bool fire = c != rec.last && k != rec.frames.end();
        rec.last = c;
        if (fire) {
            // The action is copied and last is updated beforehand, because the action may call
            // removeScript and destroy its own record while running.
            auto action = rec.actions[static_cast<size_t>(k - rec.frames.begin())];
            action();
        }
    }
    // The list is copied because a widget's onFrame may add or remove entries, which would
    // invalidate the iteration.
    auto objects = _frameSprites;
    for (auto& w : objects)
        if (auto o = w.lock()) o->onFrame();
    sortChildIndexs();
    orderNameTips();
    ++gameTimeMath;
    lightPulse();
    // Pausing holds back only the result panel; the scripts, widgets and sorting above still run.
    if (_pause) return;
    if (_gameState == "gameOver") {
        // The state moves to "ed" before the panel is built, so it is requested once, and being
        // non-empty it still blocks any later gameWin or gameOver.
        _gameState = "ed";
        gameOverBase(_gameMessage);
    } else if (_gameState == "gameWin") {
        _gameState = "ed";
        _gameMessageIsWin = true;
        gameWinBase(_gameMessage);
    }
}

void LevelRef::addScript(const engine::MovieClipPtr& mc, int frame, std::function<void()> func) {
    if (!mc) return;
    auto& rec = _scripts[mc.get()];
    rec.clip = mc;
    // Callers count frames from 1, while currentFrame counts from 0: frame 10 is stored as 9.
    rec.frames.push_back(frame - 1);
    rec.actions.push_back(std::move(func));
}

void LevelRef::removeScript(const engine::MovieClip* mc, int frame) {
    auto it = _scripts.find(mc);
    if (it == _scripts.end()) return;
    // Frame 0 is not a real frame here; it means dropping every script of the clip.
    if (frame == 0) {
        _scripts.erase(it);
        return;
    }
    auto& rec = it->second;
    auto k = std::find(rec.frames.begin(), rec.frames.end(), frame - 1);
    if (k == rec.frames.end()) return;
    auto i = k - rec.frames.begin();
    rec.frames.erase(k);
    // frames and actions are parallel lists, so the same index must leave both.
    rec.actions.erase(rec.actions.begin() + i);
    if (rec.frames.empty()) _scripts.erase(it);
}

void LevelRef::addToFrame(const std::shared_ptr<FrameObject>& child) {
    if (child) _frameSprites.push_back(child);
}

void LevelRef::removeToFrame(const FrameObject* child) {
    std::erase_if(_frameSprites, [child](const std::weak_ptr<FrameObject>& w) {
        auto o = w.lock();
        // Entries whose object has already died are swept out along the way.
        return !o || o.get() == child;
    });
}

// ---------------------------------------------------------------- outcome

void LevelRef::gameWin(const std::string& message) {
    // The first outcome stands: a loss after a win, or a repeated call, changes nothing.
    if (!_gameState.empty()) return;
    _gameState = "gameWin";
    _gameMessage = message;
    engine::emitEvent("gameWin " + levelTag() + " " + message);
    MipoSDKConfig::gameWin(levelTag());
    int i = Game::getLevelIndex(levelTag());
    // With 24 levels, index 22 still unlocks 23, but index 23 has no successor, and a negative
    // index unlocks nothing.
    if (i >= 0 && i + 1 < 24) {
        auto nextTag = Game::getLevelNameFormIndex(i + 1);
        if (nextTag) {
            // This must be asked before unlock below: a next level that is still locked marks a
            // first clear, which alone earns the 10 gold.
            if (!Game::isUnlock(*nextTag)) {
                Game::addGold(FIRST_CLEAR_GOLD);
                _goldEarned = FIRST_CLEAR_GOLD;
            }
            Game::unlock(*nextTag);
        }
    }
}

void LevelRef::gameOver(const std::string& message) {
    log("调用GameOver");
    if (!_gameState.empty()) return;
    _gameState = "gameOver";
    _gameMessage = message;
    engine::emitEvent("gameOver " + levelTag() + " " + message);
    MipoSDKConfig::gameOver(levelTag());
    // Every answer to "loseHz" gives the advert period 3 (every third loss of
    // the run); no answer, as without the services, gives no advert.
    ++Game::_loseTimes;
    if (MipoSDKConfig::getOnlineString("loseHz", "1") && Game::_loseTimes == LOSS_ADVERT_PERIOD) {
        Game::_loseTimes = 0;
        MipoSDKConfig::showAd();
    }
}

void LevelRef::gameWinBase(const std::string& message) {
    log("GameWin");
    // Timeouts still pending from the play are dropped so they cannot fire behind the result
    // panel.
    removeAllTimeout();
    showResult("gameWin");
}

void LevelRef::gameOverBase(const std::string& message) {
    log("GameOver");
    removeAllTimeout();
    showResult("gameOver");
}

void LevelRef::showResult(const std::string& tag) {
    // The panel is added to the level's parent, beside the level rather than inside it, so a level
    // already detached shows none.
    if (!parent()) return;
    auto layer = std::make_shared<GameOverLayer>(_gameMessage, tag, tag == "gameWin" ? _goldEarned : 0);
    parent()->addChild(layer);
    align(layer.get());
    engine::emitEvent("result " + tag);
}

// ---------------------------------------------------------------- control

void LevelRef::pause() {
    _pause = true;
    engine::Engine::current().mixer().setMasterVolume(0);
    MipoSDKConfig::pause();
    ++pauseTimes;
    if (MipoSDKConfig::frequencyHit(MipoSDKConfig::getOnlineString("pauseHz", "1"), pauseTimes))
        MipoSDKConfig::showAd();
    onStop();
}

void LevelRef::resume() {
    _pause = false;
    engine::Engine::current().mixer().setMasterVolume(1);
    onPlay();
}

void LevelRef::lockRes() {
    log("资源锁定");
    _isLock = true;
}

// ---------------------------------------------------------------- removal

void LevelRef::onRemove() {
    if (Game::currentLevel() == this) Game::setCurrentLevel(nullptr);
    engine::Engine::current().mixer().stopAll();
    Game::stopBGSound();
    Game::clearAllSoundChannel();
    removeAllTimeout();
    cancelRoutes();
    // Tweens of the scene stop too, so no completion acts on the removed level.
    std::function<void(engine::DisplayObject*)> stopTweens = [&](engine::DisplayObject* o) {
        clock().removeTweens(o);
        if (auto* c = dynamic_cast<engine::Container*>(o))
            for (const auto& k : c->children()) stopTweens(k.get());
    };
    // This walks the child tree, so it has to run before removeChildren empties it.
    stopTweens(this);
    // A locked level keeps its bundle, tables and sounds loaded, the state that the restart path
    // in onStageAdded relies on.
    if (!_isLock) {
        // An exception while children are removed is swallowed so that the listeners and assets
        // below are still released.
        try {
            removeChildren(true);
        } catch (...) {
        }
        removeEventListeners();
        releaseAssets();
    } else {
        removeEventListeners();
    }
    // The accelerometer listener sits on the stage, which removeEventListeners on this level does
    // not cover; the engine check guards the stage access when no engine exists.
    if (_acc && engine::Engine::exists()) Game::stage().removeEventListener(_acc);
    _acc = 0;
    unobvious();
    disposeScreenshots();
    _scripts.clear();
    _frameSprites.clear();
    _names.clear();
    _childIndexs.clear();
    _sounds.clear();
}

void LevelRef::releaseAssets() {
    auto& store = Game::assets();
    store.removeBundle(_levetTag);
    // Tables are stored under the plain names "sound" and "tips" whatever the level, so they are
    // dropped here before another level loads its own.
    store.removeXml("sound");
    store.removeXml("tips");
    for (const auto& s : _commonSound)
        if (auto name = commonSoundName(s); !name.empty()) store.removeSound(name);
    store.removeSound(levelTag());
}

}  // namespace mipo
