/*
 * Holds the game's shared state in statics and moves between screens and levels. startClass and
 * startGame hand a callback to the curtain in _cloud, which clears _root's children and adds the
 * new screen or level; the first startClass makes the curtain and switches at once. Gold, hints,
 * unlocks, volumes and play time live in the key-value store, so openStore has to come before any
 * of them can be kept, and setRoot before anything can be shown.
 */
#include "game/Game.h"

#include <algorithm>
#include <chrono>
#include <pugixml.hpp>

#include "engine/anim/Clock.h"

#include "CONFIG.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "game/LevelRef.h"
#include "game/ToolsRef.h"
#include "game/level/Include.h"
#include "game/utils/GameLoadingEffect.h"
#include "game/utils/GameTips.h"
#include "log.h"

namespace mipo {

std::shared_ptr<ToolsRef> Game::_root;
std::shared_ptr<GameLoadingEffect> Game::_cloud;
std::shared_ptr<GameTips> Game::_tips;

engine::DisplayObject* Game::toast() { return _tips.get(); }
std::shared_ptr<pugi::xml_document> Game::_config;
std::unique_ptr<engine::KeyValueStore> Game::_store;
std::shared_ptr<engine::SoundChannel> Game::_bgChannel;
std::vector<std::shared_ptr<engine::SoundChannel>> Game::_monitored;
// Owns nothing: startGame adds the level to _root before it keeps this pointer.
LevelRef* Game::_currentLevel = nullptr;
std::string Game::_currentBGSoundName;
std::string Game::_lastScreen;
engine::Container* Game::_nativeStage = nullptr;
int Game::_loseTimes = 0;

namespace {
double nowMs() {
    using namespace std::chrono;
    // Wall-clock time, because accountPlayTime saves it and a later run reads it back; a steady
    // clock's values do not carry over between runs.
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}
}  // namespace

// ---------------------------------------------------------------- start-up

void Game::openStore(const std::filesystem::path& folder) {
    // The old store first lets go of the folder's lock, or the new one would
    // find the folder in use (by this very game) and never write.
    _store.reset();
    _store = std::make_unique<engine::KeyValueStore>(folder, CONFIG::SAVE_ID, [](const std::string& l) { log(l); });
}

void Game::init(engine::Container* nativeStage) { _nativeStage = nativeStage; }

std::filesystem::path Game::privateDir() { return _store ? _store->file().parent_path() : std::filesystem::path(); }

// The store stays open. With _root null, pushScreen, pushClass, pushObject, removeAll and
// showMessage do nothing until setRoot is called again.
void Game::shutdown() {
    flushStore();
    if (_bgChannel) _bgChannel->stop();
    _bgChannel.reset();
    _monitored.clear();
    _currentBGSoundName.clear();
    _currentLevel = nullptr;
    _cloud.reset();
    _tips.reset();
    _config.reset();
    _root.reset();
    _lastScreen.clear();
    _loseTimes = 0;
    _nativeStage = nullptr;
}

engine::Stage& Game::stage() { return engine::Engine::current().stage(); }
engine::AssetManager& Game::assets() { return engine::Engine::current().assets(); }

void Game::initLevelConfig(std::shared_ptr<pugi::xml_document> xml) {
    _config = std::move(xml);
    log("初始化关卡配置：", _config != nullptr);
}

// ---------------------------------------------------------------- screens

void Game::startClass(const ScreenClass& cls, Data ret) {
    log("启动", cls ? cls.name : std::string("null"));
    // A screen switch removes every layer, including one that froze the clock
    // (pause, hints): the curtain must move.
    engine::mainAnimator().setTimeScale(1);
    // Captures by value, as the curtain may run this after startClass has returned. removeAll
    // spares only the curtain, so the new screen must be pushed after it.
    auto swap = [cls, ret] {
        removeAll();
        clearAllSoundChannel();
        pushScreen(cls, ret);
    };
    if (_cloud) {
        _cloud->reset(swap);
    } else if (_root) {
        _cloud = std::make_shared<GameLoadingEffect>();
        _root->addChild(_cloud);
        swap();
    }
    accountPlayTime();
}

// Adds the time since the last call to gameTime and restarts the interval. With initTime 1000,
// gameTime 2000 and now 6000, it saves gameTime 7000 and initTime 6000; a first call adds 0. Once
// isAllPass is set, the total no longer changes.
void Game::accountPlayTime() {
    if (readBoolean("isAllPass")) return;
    double now = nowMs();
    double start = readNumber("initTime");
    if (!(start == start) || start == 0) start = now;  // absent (NaN) or 0
    double played = readNumber("gameTime");
    if (!(played == played)) played = 0;
    save("gameTime", played + now - start);
    save("initTime", now);
}

// An empty class is ignored, which startGame relies on. The screen gets its data before it joins
// the tree.
void Game::pushScreen(const ScreenClass& cls, const Data& ret) {
    if (!cls || !_root) return;
    auto screen = cls.create();
    screen->onData(ret);
    std::string line = cls.name;
    for (const auto& d : ret) line += " " + dataText(d);
    _lastScreen = cls.name;
    engine::emitEvent("screen " + line);
    _root->addChild(screen);
}

// Adds a screen on top of the present ones: nothing is removed, _lastScreen keeps its value, and
// onData is called only when there is data.
void Game::pushClass(const ScreenClass& cls, const Data* datas) {
    if (!cls || !_root) return;
    auto screen = cls.create();
    if (datas) screen->onData(*datas);
    screen->markLayer();
    engine::emitEvent("layer " + cls.name);
    _root->addChild(screen);
}

void Game::pushObject(std::shared_ptr<engine::DisplayObject> display) {
    if (_root && display) _root->addChild(std::move(display));
}

void Game::removeAll() {
    if (!_root) return;
    for (int i = _root->numChildren() - 1; i >= 0; --i) {
        // Removing one child may take others with it, leaving i past the end. If removing child 4
        // of 0..4 leaves two children, 3 and 2 are skipped and the loop goes on at 1.
        if (i >= _root->numChildren()) continue;
        auto child = _root->childAt(i);
        if (child.get() == _cloud.get()) continue;
        _root->removeChild(child.get(), true);
    }
}

// ---------------------------------------------------------------- levels

void Game::startGame(const std::string& levelCalss, bool isReset) {
    try {
        // With an empty class this starts no screen, but it makes the curtain if there is none,
        // puts the clock back to normal speed and accounts the play time.
        startClass(ScreenClass{});
        if (levelCalss != "StartCG") setUnsaved("currentLevelClass", levelCalss);
        if (_cloud) ToolsRef::setZIndex(_cloud.get(), 1 << 30);
        if (!_cloud) return;
        _cloud->reset([levelCalss, isReset] {
            // Must precede removeAll, which may release the level that _currentLevel points to.
            if (isReset && _currentLevel) _currentLevel->lockRes();
            removeAll();
            auto level = Include::create(levelCalss);
            if (!level) {
                // Not a level of this build: back to the level select rather
                // than leaving the player behind a closed curtain.
                log("开始游戏关卡", levelCalss, "失败", "no such level class");
                pushScreen(screenByName("GameSelect"), {});
                showMessage(LEVEL_NOT_READY);
                return;
            }
            // Called before addChild, so the level knows it is a restart when it joins the tree.
            if (isReset) level->onReset();
            _root->addChild(level);
            _currentLevel = level.get();
        });
    } catch (const std::exception& e) {
        log("开始游戏关卡", levelCalss, "失败", std::string(e.what()) + "\n");
    }
}

void Game::reset() {
    if (!_currentLevel) return;
    // Without this, playBGSound would take the same tag for music already playing and not start it
    // afresh.
    _currentBGSoundName.clear();
    startGame(_currentLevel->levelTag(), true);
}

void Game::next() {
    // A level that returns true has dealt with the step itself.
    if (_currentLevel && _currentLevel->next()) return;
    nextLevel();
}

void Game::nextLevel() {
    // No current level, or one not in the catalogue, gives -1 and so leads to entry 0. Index 22
    // leads to entry 23, and 23 to the all-cleared screen.
    int i = _currentLevel ? getLevelIndex(_currentLevel->levelTag()) : -1;
    if (i < 23) {
        startClass(screenByName("GameReady"), Data{getLevelNameFormIndex(i + 1).value_or("")});
    } else {
        log("你已全通关！");
        startClass(screenByName("GameAllPass"));
    }
}

// ---------------------------------------------------------------- catalogue

namespace {
// The first entry with the class, or an empty node, which tests false.
pugi::xml_node levelNode(pugi::xml_document* doc, const std::string& cls) {
    if (!doc) return {};
    for (auto n : doc->child("levels").children("level"))
        if (cls == n.attribute("class").value()) return n;
    return {};
}
}  // namespace

std::optional<std::string> Game::getLevelData(const std::string& className, const std::string& key) {
    auto n = levelNode(_config.get(), className);
    if (!n) return std::nullopt;
    return std::string(n.attribute(key.c_str()).value());
}

std::optional<std::string> Game::getLevelName(const std::string& className) { return getLevelData(className, "name"); }

// The index is the entry's position in the document, from 0; getLevelNameFormIndex maps it back.
// If two entries share a class, the first one counts.
int Game::getLevelIndex(const std::string& className) {
    if (!_config) return -1;
    int i = 0;
    for (auto n : _config->child("levels").children("level")) {
        if (className == n.attribute("class").value()) return i;
        ++i;
    }
    return -1;
}

std::optional<std::string> Game::getLevelNameFormIndex(int classIndex) {
    if (!_config || classIndex < 0) return std::nullopt;
    int i = 0;
    for (auto n : _config->child("levels").children("level"))
        if (i++ == classIndex) return std::string(n.attribute("class").value());
    return std::nullopt;
}

int Game::getLevelCount() {
    if (!_config) return 0;
    int i = 0;
    for ([[maybe_unused]] auto n : _config->child("levels").children("level")) ++i;
    return i;
}

int Game::getMaxPhotoCount(const std::string& levelTag) {
    auto n = levelNode(_config.get(), levelTag);
    // A level without an entry allows 3 photos, but an entry without a winOver attribute allows 0,
    // which also caps getPhotoCount at 0.
    if (!n) return 3;
    return n.attribute("winOver").as_int(0);
}

// ---------------------------------------------------------------- gold, hints, unlocks

int Game::saturatingAdd(int a, int b, int lo, int hi) {
    // Added in 64 bits, so the sum cannot overflow before it is clamped: the largest int plus 1
    // stays the largest int, and 5 + -8 with lo = 0 gives 0.
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, lo, hi));
}

// Gold stays within 0 and the largest int, whatever the store held.
void Game::addGold(int num) {
    save("gold", saturatingAdd(readInt("gold"), num, 0));
    // Comes after the save, so a level that reads the gold here gets the new amount.
    if (_currentLevel) _currentLevel->refreshState();
}

bool Game::consumeGold(int num) {
    // Too little gold changes nothing: with 30, a price of 50 returns false, while a price of 30
    // returns true and leaves 0.
    if (readInt("gold") < num) return false;
    addGold(-num);
    return true;
}

// The default holds only while the key is absent; a saved 0 stays 0. The first addTips(1)
// therefore saves 4.
int Game::getTips() { return read("tipsCount") ? readInt("tipsCount") : 3; }

void Game::addTips(int i) {
    save("tipsCount", saturatingAdd(getTips(), i, 0));
}

bool Game::isUnlock(const std::string& levelTag) {
    // The first catalogue entry is open without a saved key. Any other level needs a stored
    // boolean true; a number or a text does not count.
    if (getLevelIndex(levelTag) == 0) return true;
    const auto* v = read("level_" + levelTag);
    return v && v->is_boolean() && v->get<bool>();
}

void Game::unlock(const std::string& levelTag) { save("level_" + levelTag, true); }

// ---------------------------------------------------------------- store

void Game::save(const std::string& key, engine::StoreValue data) {
    if (!_store) return;
    // Each save flushes. To change several keys with one write, use setUnsaved and then
    // flushStore.
    _store->set(key, std::move(data));
    _store->flush();
}

void Game::setUnsaved(const std::string& key, engine::StoreValue data) {
    if (_store) _store->set(key, std::move(data));
}

void Game::flushStore() {
    if (_store) _store->flush();
}

const engine::StoreValue* Game::read(const std::string& key) { return _store ? _store->get(key) : nullptr; }
int Game::readInt(const std::string& key) { return engine::storeToInt32(read(key)); }
double Game::readNumber(const std::string& key) { return engine::storeToNumber(read(key)); }
bool Game::readBoolean(const std::string& key) { return engine::storeToBoolean(read(key)); }
std::string Game::readString(const std::string& key) { return engine::storeToText(read(key)); }

// ---------------------------------------------------------------- sound

void Game::playBGSound(const std::string& levelTag) {
    auto sound = levelTag.empty() ? nullptr : assets().sound(levelTag);
    // An empty tag or an unknown sound stops the music and forgets its name, so the same tag can
    // start it again later; stopBGSound relies on this.
    if (!sound) {
        _currentBGSoundName.clear();
        if (_bgChannel) _bgChannel->stop();
        _bgChannel.reset();
        return;
    }
    // Asking for the music already playing leaves it running instead of restarting it.
    if (levelTag == _currentBGSoundName) return;
    if (_bgChannel) _bgChannel->stop();
    _currentBGSoundName = levelTag;
    _bgChannel = engine::Engine::current().mixer().play(sound, 0, 99999);
    applyBGSoundConfig(_bgChannel.get());
}

namespace {
double volumeKey(const char* key) {
    const auto* v = Game::read(key);
    // Only a missing key means 1.0; a saved 0 keeps the sound muted.
    return v ? engine::storeToNumber(v) : 1.0;
}
}  // namespace

double Game::getEffectVolume() { return volumeKey("effectVolume"); }
double Game::getBGVolume() { return volumeKey("bgVolume"); }

void Game::setEffectVolume(double num) {
    // Set before the loop, because applyEffectSoundConfig reads the volume back from the store.
    setUnsaved("effectVolume", num);
    for (auto& c : _monitored) applyEffectSoundConfig(c.get());
    flushStore();
}

void Game::setBGVolume(double num) {
    setUnsaved("bgVolume", num);
    applyBGSoundConfig(_bgChannel.get());
    flushStore();
}

void Game::applyEffectSoundConfig(engine::SoundChannel* sound) {
    if (sound) sound->setVolume(getEffectVolume());
}

void Game::applyBGSoundConfig(engine::SoundChannel* sound) {
    if (sound) sound->setVolume(getBGVolume());
}

// Keeps the channel so that setEffectVolume can reach it. Its volume is not set here, and a
// channel added twice needs two cancels.
void Game::monitoringSoundChannel(std::shared_ptr<engine::SoundChannel> channel) {
    if (channel) _monitored.push_back(std::move(channel));
}

void Game::cannelMonitorSoundChannel(const engine::SoundChannel* channel) {
    for (auto it = _monitored.begin(); it != _monitored.end(); ++it)
        if (it->get() == channel) {
            _monitored.erase(it);
            // erase has invalidated the iterator, so the loop must not go on.
            return;
        }
}

// Lets go of the channels without calling stop on them.
void Game::clearAllSoundChannel() { _monitored.clear(); }

// ---------------------------------------------------------------- messages

void Game::showMessage(const std::string& str) {
    if (!_root) return;
    if (!_tips) _tips = std::make_shared<GameTips>(str);
    // A message that comes while the toast is showing is dropped, not queued.
    if (_tips->isOnStage()) return;
    _tips->setMessage(str);
    engine::emitEvent("toast " + str);
    _root->addChild(_tips);
}

int Game::getPhotoCount(const std::string& levelTag) {
    std::error_code ec;
    auto dir = ToolsRef::getLevelDir(levelTag);
    if (!std::filesystem::is_directory(dir, ec)) return 0;
    int n = 0;
    // Names starting with a dot are left out: ".tmp", "1.png" and "2.png" count as 2. The result
    // is capped at the level's maximum.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().filename().string().rfind('.', 0) != 0) ++n;
    return std::min(n, getMaxPhotoCount(levelTag));
}

std::string Game::escapeImageName(std::string str) {
    auto replaceAll = [&](const std::string& from, const std::string& to) {
        // Moves past each replacement so it is not scanned again. "a=b+c" becomes "a%3Db%2Bc"; a
        // "%" already in the name is left alone.
        for (size_t p = 0; (p = str.find(from, p)) != std::string::npos; p += to.size()) str.replace(p, from.size(), to);
    };
    replaceAll("@", "%40");
    replaceAll("=", "%3D");
    replaceAll("+", "%2B");
    return str;
}

}  // namespace mipo
