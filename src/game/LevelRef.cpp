#include "game/LevelRef.h"

#include <cmath>
#include <pugixml.hpp>

#include "engine/anim/Clock.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/utils/GameLoadingEffect.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/view/GameOverLayer.h"
#include "game/view/GameState.h"
#include "log.h"

namespace mipo {

int LevelRef::pauseTimes = 0;

namespace {
LevelRef::VirtualKeyFactory& virtualKeyFactory() {
    static LevelRef::VirtualKeyFactory f;
    return f;
}

void replaceFirst(std::string& s, const std::string& from, const std::string& to) {
    auto p = s.find(from);
    if (p != std::string::npos) s.replace(p, from.size(), to);
}

bool hasText(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// "mc_" + name unless the name already holds a "_".
std::string withPrefix(const std::string& prefix, const std::string& name) {
    return hasText(name, "_") ? name : prefix + name;
}

engine::Juggler& clock() { return engine::mainJuggler(); }
}  // namespace

LevelRef::LevelRef(std::string levelTag, std::vector<std::string> assets) : _levetTag(std::move(levelTag)) {
    auto& store = Game::assets();
    for (auto& path : assets) {
        replaceFirst(path, ".atf", ".png");
        if (!store.fileExists(path)) {
            log(_levetTag, "缺少文件", store.resolve(path).string());
            replaceFirst(path, ".png", ".atf");
        }
    }
    _assests = std::move(assets);
}

LevelRef::~LevelRef() {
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
    if (_gameState == "ed") return _gameMessageIsWin ? "win" : "lose";
    return "none";
}

// ---------------------------------------------------------------- loading

void LevelRef::onStageAdded() {
    if (_assests.empty()) {
        gameInit();
        return;
    }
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
    for (auto it = _assests.rbegin(); it != _assests.rend(); ++it) {
        const std::string& p = *it;
        if (hasText(p, "mp3") || (hasText(p, "xml") && !hasText(p, _levetTag + ".xml")))
            others.insert(others.begin(), p);
        else
            bundleFiles.insert(bundleFiles.begin(), p);
    }
    for (const auto& p : others) store.enqueue(p);
    store.enqueueBundle(_levetTag, bundleFiles, _fps);
    store.enqueue("BGSound/" + levelTag() + ".mp3");
    startLoading();
}

// The shared loader runs one queue at a time; a level that arrives while it
// is busy waits for it instead of never building.
void LevelRef::startLoading() {
    if (Game::assets().loadQueue([this](double r) { onProgress(r); }, engine::LifeBinding(this))) return;
    log(_levetTag, "加载器忙，稍后重试");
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
        auto slash = s.find('/');
        if (slash == std::string::npos) continue;
        int n = std::atoi(s.c_str() + slash + 1);
        std::string path = "CommonSound/common_sound_" + std::to_string(n - 1) + ".mp3";
        store.enqueue(path);
        log(path);
        _commonSound.push_back(s);
        ++queued;
    }
    if (queued == 0) {
        gameInit();
        return;
    }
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
    if (_built) return;
    _built = true;
    onInit();
    addEventListener(engine::EventType::ENTER_FRAME, [this](engine::Event&) {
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
    if (auto* s = dynamic_cast<GameState*>(curState.get())) s->refreshState();
}

// ---------------------------------------------------------------- frame loop

void LevelRef::onFrame() {
    for (auto it = _scripts.begin(); it != _scripts.end();) {
        auto clip = it->second.clip.lock();
        if (!clip) {
            it = _scripts.erase(it);
            continue;
        }
        auto& rec = it->second;
        int c = clip->currentFrame();
        auto k = std::find(rec.frames.begin(), rec.frames.end(), c);
        bool fire = c != rec.last && k != rec.frames.end();
        rec.last = c;
        ++it;
        // The action may add or remove scripts: run it after stepping on.
        if (fire) {
            auto action = rec.actions[static_cast<size_t>(k - rec.frames.begin())];
            action();
        }
    }
    auto objects = _frameSprites;
    for (auto& w : objects)
        if (auto o = w.lock()) o->onFrame();
    ++gameTimeMath;
    if (_pause) return;
    if (_gameState == "gameOver") {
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
    rec.frames.push_back(frame - 1);
    rec.actions.push_back(std::move(func));
}

void LevelRef::removeScript(const engine::MovieClip* mc, int frame) {
    auto it = _scripts.find(mc);
    if (it == _scripts.end()) return;
    if (frame == 0) {
        _scripts.erase(it);
        return;
    }
    auto& rec = it->second;
    auto k = std::find(rec.frames.begin(), rec.frames.end(), frame - 1);
    if (k == rec.frames.end()) return;
    auto i = k - rec.frames.begin();
    rec.frames.erase(k);
    rec.actions.erase(rec.actions.begin() + i);
    if (rec.frames.empty()) _scripts.erase(it);
}

void LevelRef::addToFrame(const std::shared_ptr<FrameObject>& child) {
    if (child) _frameSprites.push_back(child);
}

void LevelRef::removeToFrame(const FrameObject* child) {
    std::erase_if(_frameSprites, [child](const std::weak_ptr<FrameObject>& w) {
        auto o = w.lock();
        return !o || o.get() == child;
    });
}

// ---------------------------------------------------------------- outcome

void LevelRef::gameWin(const std::string& message) {
    if (!_gameState.empty()) return;
    _gameState = "gameWin";
    _gameMessage = message;
    engine::emitEvent("gameWin " + levelTag() + " " + message);
    MipoSDKConfig::gameWin(levelTag());
    int i = Game::getLevelIndex(levelTag());
    if (i >= 0 && i + 1 < 24) {
        auto nextTag = Game::getLevelNameFormIndex(i + 1);
        if (nextTag) {
            if (!Game::isUnlock(*nextTag)) Game::addGold(10);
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
    // The remote answer read as a number is the advert period; "0", no answer
    // or no number gives the period 3.
    ++Game::_loseTimes;
    auto hz = MipoSDKConfig::getOnlineString("loseHz", "1");
    double period = hz ? std::atof(hz->c_str()) : 0;
    if (!(period >= 1)) period = 3;
    if (Game::_loseTimes == static_cast<int>(period)) {
        Game::_loseTimes = 0;
        MipoSDKConfig::showAd();
    }
}

void LevelRef::gameWinBase(const std::string& message) {
    log("GameWin");
    removeAllTimeout();
    showResult("gameWin");
}

void LevelRef::gameOverBase(const std::string& message) {
    log("GameOver");
    removeAllTimeout();
    showResult("gameOver");
}

void LevelRef::showResult(const std::string& tag) {
    if (!parent()) return;
    auto layer = std::make_shared<GameOverLayer>(_gameMessage, tag);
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
    auto hz = MipoSDKConfig::getOnlineString("pauseHz", "1");
    double n = hz ? std::atof(hz->c_str()) : 0;
    if (n != 0 && std::fmod(pauseTimes, n) == 0) MipoSDKConfig::showAd();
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
    // Tweens of the scene stop too, so no completion acts on the removed level.
    std::function<void(engine::DisplayObject*)> stopTweens = [&](engine::DisplayObject* o) {
        clock().removeTweens(o);
        if (auto* c = dynamic_cast<engine::Container*>(o))
            for (const auto& k : c->children()) stopTweens(k.get());
    };
    stopTweens(this);
    if (!_isLock) {
        try {
            removeChildren(true);
        } catch (...) {
        }
        removeEventListeners();
        releaseAssets();
    } else {
        removeEventListeners();
    }
    _scripts.clear();
    _frameSprites.clear();
    _sounds.clear();
}

void LevelRef::releaseAssets() {
    auto& store = Game::assets();
    store.removeBundle(_levetTag);
    store.removeXml("sound");
    store.removeXml("tips");
    for (const auto& s : _commonSound) {
        int n = std::atoi(s.c_str() + s.find('/') + 1);
        store.removeSound("common_sound_" + std::to_string(n - 1));
    }
    store.removeSound(levelTag());
}

// ---------------------------------------------------------------- art

engine::DisplayObjectPtr LevelRef::createFromBundles(const std::string& linkage, engine::SymbolKind kind) const {
    auto& store = Game::assets();
    if (auto own = store.bundle(_levetTag); own && own->has(linkage, kind)) return own->create(linkage);
    for (const auto& b : store.bundles())
        if (b->has(linkage, kind)) return b->create(linkage);
    log("找不到素材", linkage);
    return nullptr;
}

engine::MovieClipPtr LevelRef::createMovieClip(const std::string& pname) {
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
    replaceFirst(n, "img_", "");
    return createImage("img_" + n);
}

engine::MovieClipPtr LevelRef::createCommonMovieClip(const std::string& mcName) {
    std::string n = mcName;
    replaceFirst(n, "mc_", "");
    return createMovieClip("mc_" + n);
}

engine::MovieClipPtr LevelRef::createDialog(const std::string& dialogColor, const std::string& txt, double size,
                                            bool isRotate, double dialogScale) {
    auto mc = createMovieClip("mc_Dialog");
    if (!mc) return nullptr;
    mc->gotoAndStop(dialogColor);
    if (auto word = findAs<engine::TextField>(mc.get(), "word")) {
        word->setText(txt);
        word->setFontSize(size * 0.7);
    }
    if (auto box = findByName(mc.get(), dialogColor + "_box")) {
        if (isRotate) box->setScaleX(-1);
        if (dialogScale != 1) {
            box->setScaleX(box->scaleX() * dialogScale);
            box->setScaleY(box->scaleY() * dialogScale);
        }
    }
    return mc;
}

std::shared_ptr<engine::Image> LevelRef::hitManDie(const HitManDie& a) {
    auto man = createCommonImg("manDie");
    if (!man) return nullptr;
    man->setScale(0.6);
    man->setPosition(a.x, a.y - 220);
    if (a.target) a.target->addChild(man);
    std::weak_ptr<engine::Image> weakMan = man;
    auto downCallback = a.downCallback;
    auto failCallback = a.failCallback;
    double downLength = a.downLength;
    animate(man, 0.3, {{"scaleX", 1}, {"scaleY", 1}, {"x", a.x + a.moveX}, {"y", a.y - 220 + a.moveY}})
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
            a.target->setChildIndex(palm.get(), a.target->childIndex(man.get()));
        }
    }
    return man;
}

namespace {
std::shared_ptr<engine::Image> addBackground(LevelRef& level, std::shared_ptr<engine::Image> bg) {
    if (!bg) return nullptr;
    level.addChildAt(bg, 0);
    bg->setPivotX(Game::stage().stageWidth() / 2);
    bg->setPivotY(Game::stage().stageHeight() / 2);
    return bg;
}
}  // namespace

std::shared_ptr<engine::Image> LevelRef::createYellowBg() { return addBackground(*this, createCommonImg("bgYellow")); }
std::shared_ptr<engine::Image> LevelRef::createGreenBg() { return addBackground(*this, createCommonImg("bgGreen")); }

// ---------------------------------------------------------------- sound table

std::optional<pugi::xml_node> LevelRef::getSoundConfig(int id) const {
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
    auto item = getSoundConfig(id);
    if (!item) {
        log("警告：sound.xml未配置id为" + std::to_string(id) + "的音效");
        return -1;
    }
    double start = std::trunc(item->attribute("start").as_double(0) * 1000);
    int handle = ++_soundID;
    std::string name = item->attribute("sound").value();
    if (auto slash = name.find('/'); slash != std::string::npos)
        name = "common_sound_" + std::to_string(std::atoi(name.c_str() + slash + 1) - 1);
    int loop = item->attribute("loop").as_int(0);
    double delay = item->attribute("delay").as_double(0);
    if (delay == 0) {
        auto ch = playEffectName(name, loop, start, onSounded, handle);
        _sounds[handle] = ch;
        if (ch && item->attribute("volume"))
            ch->setVolume(Game::getEffectVolume() == 0 ? 0 : item->attribute("volume").as_double(1));
    } else {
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
        return nullptr;
    }
    auto ch = engine::Engine::current().mixer().play(sound, start, loop);
    if (!ch) return nullptr;
    std::weak_ptr<engine::SoundChannel> weakCh = ch;
    engine::LifeBinding alive(this);
    ch->setOnComplete([this, weakCh, onSounded, soundID, alive] {
        if (auto c = weakCh.lock()) Game::cannelMonitorSoundChannel(c.get());
        if (onSounded) onSounded();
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

std::string LevelRef::tipsString() const {
    if (!_tipsConfig) return "亲，你没有配置tips.xml文件喔";
    std::string id = tips.value_or("null");
    for (auto item : _tipsConfig->child("tips").children("item"))
        if (id == item.attribute("id").value()) return item.attribute("message").value();
    return "这是个无效的提示ID[" + id + "]，我没办法给你提示。";
}

bool LevelRef::tipsIsRight() const {
    if (!_tipsConfig) return false;
    std::string id = tips.value_or("null");
    for (auto item : _tipsConfig->child("tips").children("item"))
        if (id == item.attribute("id").value()) return std::string(item.attribute("right").value()) == "true";
    return false;
}

void LevelRef::onTips(const std::string& ptips) { log("处理提示：", ptips); }

// ---------------------------------------------------------------- key pad

void LevelRef::setVirtualKeyFactory(VirtualKeyFactory f) { virtualKeyFactory() = std::move(f); }

std::shared_ptr<ToolsRef> LevelRef::openVirtualKey(std::function<void(int, bool)> func) {
    if (!virtualKeyFactory()) {
        log("没有虚拟按键");
        return nullptr;
    }
    _gameKey = virtualKeyFactory()(std::move(func));
    if (_gameKey && parent()) parent()->addChild(_gameKey);
    return _gameKey;
}

}  // namespace mipo
