#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "game/ScreenClass.h"

namespace pugi {
class xml_document;
}
namespace engine {
class AssetManager;
class Container;
class DisplayObject;
class SoundChannel;
class Stage;
}  // namespace engine

namespace mipo {

class GameLoadingEffect;
class GameTips;
class LevelRef;
class ToolsRef;

// The game manager: owns the root screen, the curtain, the current level,
// the store and the toast; switches screens behind the curtain; keeps gold,
// hints, unlocks, play time, music and volumes.
class Game {
public:
    // --- start-up and shutdown (the application calls these) ---
    // Opens the store <folder>/<SAVE_ID>.json, closing the one open before.
    static void openStore(const std::filesystem::path& folder);
    static void init(engine::Container* nativeStage);
    // The application's private storage folder (the store's folder).
    static std::filesystem::path privateDir();
    // Forgets every screen and all state but the store, which is written out.
    static void shutdown();

    static engine::Stage& stage();
    static engine::AssetManager& assets();
    static ToolsRef* root() { return _root.get(); }
    static void setRoot(std::shared_ptr<ToolsRef> r) { _root = std::move(r); }
    static GameLoadingEffect* cloud() { return _cloud.get(); }
    // The toast, made on first use and kept; null before.
    static engine::DisplayObject* toast();
    static LevelRef* currentLevel() { return _currentLevel; }
    static void setCurrentLevel(LevelRef* l) { _currentLevel = l; }
    // The class name of the last screen switched in.
    static const std::string& lastScreen() { return _lastScreen; }

    static void initLevelConfig(std::shared_ptr<pugi::xml_document> xml);
    static pugi::xml_document* config() { return _config.get(); }

    // --- screens ---
    static void startClass(const ScreenClass& cls, Data ret = {});
    template <class T, class... A>
    static void startClass(A&&... a) { startClass(classOf<T>(), Data{std::forward<A>(a)...}); }
    static void pushClass(const ScreenClass& cls, const Data* datas = nullptr);
    template <class T>
    static void pushClass() { pushClass(classOf<T>()); }
    static void pushObject(std::shared_ptr<engine::DisplayObject> display);
    static void removeAll();
    // How many times the screens have been cleared for a new screen or level
    // (removeAll): input that belongs to a screen can tell that it changed.
    static long long screenChanges() { return _screenChanges; }

    // --- levels ---
    static void startGame(const std::string& levelCalss, bool isReset = false);
    static void reset();
    static void next();
    static void nextLevel();

    // --- catalogue ---
    // Null when no entry has that class; "" when it lacks the attribute.
    static std::optional<std::string> getLevelData(const std::string& className, const std::string& key);
    static std::optional<std::string> getLevelName(const std::string& className);
    static int getLevelIndex(const std::string& className);
    static std::optional<std::string> getLevelNameFormIndex(int classIndex);
    static int getLevelCount();
    static int getMaxPhotoCount(const std::string& levelTag);

    // --- gold, hints, unlocks ---
    static void addGold(int num);
    // a + b kept within lo..hi (no signed overflow).
    static int saturatingAdd(int a, int b, int lo = std::numeric_limits<int>::min(),
                             int hi = std::numeric_limits<int>::max());
    static bool consumeGold(int num);
    static int getTips();
    static void addTips(int i);
    static bool isUnlock(const std::string& levelTag);
    // A catalogued level is cleared once the level after it is unlocked (a
    // win or a skip); the last one once the all-cleared screen has been seen.
    static bool isCleared(const std::string& levelTag);
    static void unlock(const std::string& levelTag);

    // --- store ---
    // Changes a key and writes the store out in the background (the frame does
    // not wait for the disk; waitForStore() does).
    static void save(const std::string& key, engine::StoreValue data);
    static const engine::StoreValue* read(const std::string& key);
    static int readInt(const std::string& key);
    static double readNumber(const std::string& key);
    static bool readBoolean(const std::string& key);
    static std::string readString(const std::string& key);
    // Changes a key without writing out.
    static void setUnsaved(const std::string& key, engine::StoreValue data);
    // Writes the store out now, after any background write (on exit).
    static void flushStore();
    // Waits until every save is on disk (before something reads the file).
    static void waitForStore();
    // Once a frame: passes the background writer's log lines on.
    static void pollStore();
    static engine::KeyValueStore* store() { return _store.get(); }

    // --- sound ---
    static void playBGSound(const std::string& levelTag);
    static void stopBGSound() { playBGSound(""); }
    static double getEffectVolume();
    static double getBGVolume();
    static void setEffectVolume(double num);
    static void setBGVolume(double num);
    static void applyEffectSoundConfig(engine::SoundChannel* sound);
    static void applyBGSoundConfig(engine::SoundChannel* sound);
    static void monitoringSoundChannel(std::shared_ptr<engine::SoundChannel> channel);
    static void cannelMonitorSoundChannel(const engine::SoundChannel* channel);
    static void clearAllSoundChannel();
    static const std::string& currentBGSoundName() { return _currentBGSoundName; }

    // --- messages and utilities ---
    static void showMessage(const std::string& str);
    static int getPhotoCount(const std::string& levelTag);
    static std::string escapeImageName(std::string str);

    // The toast when a level class is not part of this build.
    static constexpr const char* LEVEL_NOT_READY = "这一关还在制作中，敬请期待！";

    // Losses counted toward the next loss advert.
    static int _loseTimes;

private:
    static void accountPlayTime();
    static void pushScreen(const ScreenClass& cls, const Data& ret);
    static std::shared_ptr<ToolsRef> _root;
    static std::shared_ptr<GameLoadingEffect> _cloud;
    static std::shared_ptr<GameTips> _tips;
    static std::shared_ptr<pugi::xml_document> _config;
    static std::unique_ptr<engine::KeyValueStore> _store;
    static std::shared_ptr<engine::SoundChannel> _bgChannel;
    static std::vector<std::shared_ptr<engine::SoundChannel>> _monitored;
    static LevelRef* _currentLevel;
    static std::string _currentBGSoundName;
    static std::string _lastScreen;
    static long long _screenChanges;
    static engine::Container* _nativeStage;
};

}  // namespace mipo
