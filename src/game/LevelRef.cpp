#include "game/LevelRef.h"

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

int LevelRef::pauseTimes = 0;

namespace {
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
    // Widgets created while the scene builds look for the current level.
    Game::setCurrentLevel(this);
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
    sortChildIndexs();
    orderNameTips();
    ++gameTimeMath;
    lightPulse();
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

// ---------------------------------------------------------------- widgets

// Puts a follower at (px, py) from the top centre of `display`, in the
// display's parent, and makes it follow; false when the display is not placed.
template <class Follower>
static bool placeOver(Follower& f, const DisplayObjectPtr& display, double px, double py, const char* who) {
    if (!display || !display->parent()) {
        log(std::string(who) + ": 目标不在显示列表上");
        return false;
    }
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
    _names.push_back(label);
    return label;
}

void LevelRef::removeNameTips(const DisplayObject* display) {
    auto it = std::find_if(_names.begin(), _names.end(),
                           [display](const auto& n) { return n->followRole().get() == display; });
    if (it == _names.end()) return;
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
    if (parent())
        parent()->addChild(_gameKey);
    else
        log("openVirtualKey: 关卡不在显示列表上");
    return _gameKey;
}

// ---------------------------------------------------------------- shake

void LevelRef::setOnShaking(std::function<void(double, double, double)> func) {
    _shaking = std::move(func);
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
    return std::abs(before) * 100 >= least && std::abs(now) * 100 >= least &&
           ((before < 0 && now > 0) || (before > 0 && now < 0));
}
}  // namespace

void LevelRef::accelerometerUpdate(double ax, double ay, double az) {
    if (std::abs(ay) * 100 >= 300 || std::abs(az) * 100 >= 300)
        onFreeFall();
    else if (swings(_accX, ax, 20))
        onLeftRightShaking();
    else if (swings(_accY, ay, 200))
        onTopBottomShaking();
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

std::shared_ptr<engine::Texture> LevelRef::screenshots(const DisplayObjectPtr& display, double px, double py,
                                                       double w, double h, double jetLag) {
    if (!isOnStage() && !parent()) return nullptr;
    if (jetLag != 0) {
        PictureRequest req{display, display != nullptr, px, py, w, h};
        _pictures = req;
        setTimeout(engine::random01() * jetLag, [this, req] {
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
        engine::Point p = display->localToGlobal({-display->width() / 2 + px, -display->height() / 2 + py});
        ox = p.x + (cx - display->x());
        oy = p.y + (cy - display->y());
    }
    oy = std::min(oy, 640 - height);
    ox = std::min(ox, Game::stage().stageWidth() - width);
    auto tex = capture(ox, oy, width, height);
    showWidgets(hidden);
    if (display)
        _renderTexture = tex;
    else
        renders.push_back(tex);
    return tex;
}

std::shared_ptr<engine::Image> LevelRef::createScreenhotsImage() {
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
    auto stretched = std::make_shared<engine::Texture>(
        src, engine::Rect{0, 0, static_cast<double>(src->width()), static_cast<double>(src->height())}, 0.25);
    renders.push_back(stretched);
    auto img = std::make_shared<engine::Image>(stretched);
    img->setTouchable(false);
    img->alignPivotCenter();
    img->setAlpha(0);
    parent()->addChild(img);
    align(img.get());
    animate(img, 0.5, {{"alpha", 1}});
    _blurImage = img;
}

void LevelRef::disposeScreenshots() {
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
    if (!_lights.empty()) return;
    for (const auto& o : objects)
        if (o) _lights.push_back(o);
}

void LevelRef::unobvious() {
    for (const auto& w : _lights)
        if (auto o = w.lock()) {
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
    std::stable_sort(list.begin(), list.end(),
                     [](const DisplayObjectPtr& a, const DisplayObjectPtr& b) { return sort(a.get(), b.get()) < 0; });
    for (size_t i = 0; i < list.size(); ++i) setZIndex(list[i].get(), m + static_cast<int>(i));
}

}  // namespace mipo
