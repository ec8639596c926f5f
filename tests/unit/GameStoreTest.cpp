// The game manager's store operations on a real store file: typed reads,
// when keys are written out, hints, unlocks and the play-time accounting.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <pugixml.hpp>
#include <optional>
#include <string>

#include "CONFIG.h"
#include "engine/core/EventLog.h"
#include "engine/store/KeyValueStore.h"
#include "game/Game.h"
#include "game/LevelRefInternal.h"
#include "game/ScreenClass.h"

namespace mipo::test {
namespace {

namespace fs = std::filesystem;

// Wall-clock milliseconds as a double, the unit and type in which the tests write `initTime`.
// Today's values lie far below 2^53, so a double holds them exactly.
double nowMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Gives each test its own empty store folder. The store sits behind static `Game` functions, so it
// is opened and shut down around each test to keep one test's keys out of the next.
class GameStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EventLog::instance().setSink(nullptr);
        std::string tmpl = (fs::temp_directory_path() / "mipo-gamestore-XXXXXX").string();
        // `mkdtemp` replaces the six X's in place, so it needs a writable buffer, and `tmpl` names
        // the real folder only after this call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        Game::openStore(dir);
    }
    void TearDown() override {
        // The store is shut down before its folder is deleted. The `error_code` overload keeps a
        // failed removal from throwing.
        Game::shutdown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // What a fresh start of the application would read from storage, once the
    // background writes are done.
    engine::KeyValueStore onDisk() const {
        // Writes run in the background, so reading without this wait could miss the latest ones. A
        // second store object then loads the folder, which keeps values held only in memory from
        // satisfying an assertion.
        Game::waitForStore();
        return engine::KeyValueStore(dir, CONFIG::SAVE_ID, [](const std::string&) {});
    }
    // Three known classes. Their order matters: the first is the one that is open without a stored
    // key.
    void catalogue() {
        auto doc = std::make_shared<pugi::xml_document>();
        doc->load_string(R"(<levels><level class="GameSceneFallInLove"/><level class="GameSceneTheGirl"/>)"
                         R"(<level class="GameSceneOnDuty"/></levels>)");
        Game::initLevelConfig(doc);
    }
    fs::path dir;
};

TEST_F(GameStoreTest, TypedReadsConvertLooselyAndAbsentKeysReadEmpty) {
    using J = nlohmann::json;
    struct Row {
        // The null row must stay first. All rows share the key "k" and nothing removes it, so
        // after the first save it is never absent again.
        J value;  // null: absent
        // Fractions are cut towards zero, so -2.9 gives -2. Numbers too large for an int wrap
        // modulo 2^32: 5000000000 - 4294967296 = 705032704.
        int asInt;
        double asNumber;  // NaN compared as NaN
        bool asBool;
        std::string asText;
    };
    const double nan = std::nan("");
    const std::vector<Row> rows = {
        {J(), 0, nan, false, ""},
        {J(42), 42, 42, true, "42"},
        {J(0), 0, 0, false, "0"},
        {J(2.9), 2, 2.9, true, "2.9"},
        {J(-2.9), -2, -2.9, true, "-2.9"},
        {J(5e9), 705032704, 5e9, true, "5000000000"},
        {J(true), 1, 1, true, "true"},
        {J("12"), 12, 12, true, "12"},
        {J("abc"), 0, nan, true, "abc"},
        {J(""), 0, 0, false, ""},
    };
    for (const auto& r : rows) {
        if (!r.value.is_null()) Game::save("k", r.value);
        EXPECT_EQ(Game::readInt("k"), r.asInt) << r.value.dump();
        double n = Game::readNumber("k");
        // NaN is unequal even to itself, so an equality check could not pass for the absent and
        // "abc" rows.
        if (std::isnan(r.asNumber)) EXPECT_TRUE(std::isnan(n)) << r.value.dump();
        else EXPECT_DOUBLE_EQ(n, r.asNumber) << r.value.dump();
        EXPECT_EQ(Game::readBoolean("k"), r.asBool) << r.value.dump();
        EXPECT_EQ(Game::readString("k"), r.asText) << r.value.dump();
    }
    EXPECT_EQ(Game::read("never"), nullptr);
}

TEST_F(GameStoreTest, EverySaveIsWrittenOutAtOnce) {
    Game::save("gold", 100);
    Game::unlock("GameSceneTheGirl");
    // The counter starts at 3 when nothing is stored, hence the 5 expected on disk.
    Game::addTips(2);
    Game::setEffectVolume(0);
    Game::setBGVolume(0.5);
    auto disk = onDisk();
    ASSERT_NE(disk.get("gold"), nullptr);
    EXPECT_EQ(*disk.get("gold"), 100);
    EXPECT_EQ(*disk.get("level_GameSceneTheGirl"), true);
    EXPECT_EQ(*disk.get("tipsCount"), 5);
    EXPECT_EQ(*disk.get("effectVolume"), 0);
    EXPECT_EQ(*disk.get("bgVolume"), 0.5);
}

// A reboot opens the store again while the old one is still held: the new
// one must take the folder over, not find it in use and stop writing.
TEST_F(GameStoreTest, OpeningTheStoreAgainKeepsWritingIt) {
    // `SetUp` has already opened the store, so even the first round reopens one that is held. The
    // value differs each round, so a leftover from the round before fails the check.
    for (int boot = 1; boot <= 3; ++boot) {
        Game::openStore(dir);
        Game::save("gold", boot);
        auto disk = onDisk();
        ASSERT_NE(disk.get("gold"), nullptr) << "boot " << boot;
        EXPECT_EQ(*disk.get("gold"), boot) << "boot " << boot;
    }
}

TEST_F(GameStoreTest, LongPlayTimeSurvivesARestartAsAReal) {
    const double hours = 5.0 * 3600 * 1000 + 0.25;  // beyond 32 bits of milliseconds
    Game::save("gameTime", hours);
    // Reopening makes the reads below depend on what was stored. The quarter is exact in binary,
    // so plain equality is a fair test.
    Game::openStore(dir);
    EXPECT_EQ(Game::readNumber("gameTime"), hours);
    EXPECT_TRUE(Game::read("gameTime")->is_number_float());
}

TEST_F(GameStoreTest, CurrentLevelClassWaitsForTheNextWriteOut) {
    Game::startGame("GameSceneTheGirl");
    EXPECT_EQ(Game::readString("currentLevelClass"), "GameSceneTheGirl");
    // Starting a level changes the key only in memory; the later save of an unrelated key carries
    // it to disk.
    EXPECT_EQ(onDisk().get("currentLevelClass"), nullptr);
    Game::save("gold", 1);
    ASSERT_NE(onDisk().get("currentLevelClass"), nullptr);
    EXPECT_EQ(*onDisk().get("currentLevelClass"), "GameSceneTheGirl");

    // Starting this class must leave the remembered level as it was.
    Game::startGame("StartCG");
    EXPECT_EQ(Game::readString("currentLevelClass"), "GameSceneTheGirl");
}

TEST_F(GameStoreTest, HintCounterStartsAtThreeAndNeverFallsBelowZero) {
    EXPECT_EQ(Game::getTips(), 3);
    Game::addTips(-5);
    EXPECT_EQ(Game::getTips(), 0);
    EXPECT_EQ(*onDisk().get("tipsCount"), 0);
    // The counter goes on from the clamped 0, so 0 + 4 - 1 = 3. Had the shortfall been kept, it
    // would be 1.
    Game::addTips(4);
    Game::addTips(-1);
    EXPECT_EQ(Game::getTips(), 3);
}

// Counters read from a store that holds their largest value (or one that was
// edited) saturate instead of overflowing into negatives.
TEST_F(GameStoreTest, CountersSaturateAtTheirLimits) {
    constexpr int MAX = std::numeric_limits<int>::max();
    Game::save("gold", MAX - 5);
    Game::addGold(10);
    EXPECT_EQ(Game::readInt("gold"), MAX);
    EXPECT_TRUE(Game::consumeGold(100));
    // What went over the limit is lost: spending counts down from the maximum itself.
    EXPECT_EQ(Game::readInt("gold"), MAX - 100);
    Game::save("tipsCount", MAX);
    Game::addTips(1);
    EXPECT_EQ(Game::getTips(), MAX);
    EXPECT_EQ(Game::saturatingAdd(MAX, 1, 0), MAX);
    EXPECT_EQ(Game::saturatingAdd(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
}

// The file number is one less than the key's, so 0 has no file and a leading zero makes no
// difference. 2147483648 is one more than an int holds and must be refused, not wrapped.
TEST(CommonSoundKeys, OnlyWholeNumbersInRangeNameAFile) {
    using mipo::levelref::commonSoundName;
    EXPECT_EQ(commonSoundName("common/7"), "common_sound_6");
    EXPECT_EQ(commonSoundName("common/07"), "common_sound_6");
    for (const char* bad : {"common/2147483648", "common/99999999999999999999", "common/0", "common/-3", "common/x", "common/"})
        EXPECT_EQ(commonSoundName(bad), "") << bad;
}

TEST_F(GameStoreTest, OnlyTrueUnlocksALevelAndTheFirstIsAlwaysOpen) {
    catalogue();
    EXPECT_TRUE(Game::isUnlock("GameSceneFallInLove"));
    EXPECT_FALSE(Game::isUnlock("GameSceneTheGirl"));
    using J = nlohmann::json;
    // Stricter than `readBoolean`, which takes nonzero numbers and non-empty text as true. Here
    // only a stored boolean true counts.
    for (const J& v : {J(1), J("true"), J(1.0), J(false)}) {
        Game::save("level_GameSceneOnDuty", v);
        EXPECT_FALSE(Game::isUnlock("GameSceneOnDuty")) << v.dump();
    }
    Game::unlock("GameSceneOnDuty");
    EXPECT_TRUE(Game::isUnlock("GameSceneOnDuty"));
    // A class outside the catalogue reads its stored key.
    EXPECT_FALSE(Game::isUnlock("GameSceneNowhere"));
    Game::unlock("GameSceneNowhere");
    EXPECT_TRUE(Game::isUnlock("GameSceneNowhere"));
}

TEST_F(GameStoreTest, GoldAndVolumesOnAnEmptyStore) {
    EXPECT_EQ(Game::readInt("gold"), 0);
    EXPECT_EQ(Game::getEffectVolume(), 1);
    EXPECT_EQ(Game::getBGVolume(), 1);
    EXPECT_FALSE(Game::consumeGold(5));
    // A refused purchase must not even create the key.
    EXPECT_EQ(Game::read("gold"), nullptr);
    Game::addGold(30);
    EXPECT_TRUE(Game::consumeGold(20));
    EXPECT_FALSE(Game::consumeGold(11));
    EXPECT_EQ(Game::readInt("gold"), 10);
}

// A switch adds the time since `initTime` to `gameTime` and then sets `initTime` to now: 1000
// played plus 5000 since gives 6000. Once `isAllPass` is set, neither value moves.
TEST_F(GameStoreTest, ScreenSwitchesAddTheIntervalToThePlayTime) {
    struct Row {
        const char* what;
        std::optional<double> initAgo;  // initTime = now − this; none: absent
        bool initZero;                  // initTime stored as 0
        std::optional<double> gameTime;
        bool allPass;
        double expectedPlayed;  // gameTime after the switch; −1: unchanged
    };
    const std::vector<Row> rows = {
        {"fresh", std::nullopt, false, std::nullopt, false, 0},
        {"5 s after 1 s played", 5000, false, 1000, false, 6000},
        {"hours", 3.0 * 3600e3, false, 2.0 * 3600e3, false, 5.0 * 3600e3},
        {"initTime 0 counts as now", std::nullopt, true, 700, false, 700},
        {"all passed freezes", 5000, false, 1000, true, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Run by hand so that each row starts on an empty store; the framework's own calls still
        // enclose the whole loop.
        TearDown();
        SetUp();
        double now = nowMs();
        if (r.initAgo) Game::save("initTime", now - *r.initAgo);
        // Taken literally, 0 would add all the time since 1970; the row expects nothing to be
        // added.
        if (r.initZero) Game::save("initTime", 0.0);
        if (r.gameTime) Game::save("gameTime", *r.gameTime);
        if (r.allPass) Game::save("isAllPass", true);
        double initBefore = Game::readNumber("initTime");
        Game::startClass(ScreenClass{});
        double after = nowMs();
        // A row marked -1 needs both `gameTime` and `initAgo`: the first is dereferenced here, and
        // an absent `initTime` reads as NaN, which would fail the equality below.
        if (r.expectedPlayed < 0) {
            EXPECT_EQ(Game::readNumber("gameTime"), *r.gameTime);
            EXPECT_EQ(Game::readNumber("initTime"), initBefore);
            continue;
        }
        // The switch happens somewhere between `now` and `after`, so the result may be off by that
        // gap; 50 ms more is allowed on top.
        EXPECT_NEAR(Game::readNumber("gameTime"), r.expectedPlayed, after - now + 50);
        EXPECT_NEAR(Game::readNumber("initTime"), after, after - now + 50);
        EXPECT_TRUE(Game::read("gameTime")->is_number_float());
        // Written out with the switch.
        ASSERT_NE(onDisk().get("gameTime"), nullptr);
    }
}

}  // namespace
}  // namespace mipo::test
