/*
 * Checks a typed key-value store kept in one JSON file: which values it accepts, how they convert,
 * and what stays on disk when a read, a write or the whole process fails. The fixture tests change
 * values in memory with set(), put them on disk with flush() or writeInBackground(), and open the
 * folder again to see what was kept. A store that is to write must be opened after the previous
 * one is destroyed, because a live instance keeps a second one from writing. Log lines gather in
 * one shared vector, so tests clear it before the step they examine.
 */
#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::KeyValueStore;
using engine::StoreValue;
namespace fs = std::filesystem;

namespace {

// The store file is this id plus ".json". Temporary files add ".tmp-" to that and files set aside
// add ".unreadable-"; the tests build these names by hand, so a change of naming in the store must
// be followed here.
constexpr const char* STORE_ID = "com.larkvale.mipo12.0";
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// A file that cannot be opened gives an empty string, the same as an empty file, so callers that
// care must check that it exists.
std::string readBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole content. The folder must exist already, since a failed open is not reported;
// the stream closes on return, so a store opened next sees all the bytes.
void writeBytes(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Same kind and same value; NaN equals NaN and the sign of zero counts.
bool sameValue(const StoreValue& a, const StoreValue& b)
{
    // The JSON library's == lets the integer 1 equal the real 1.0. Comparing the kinds first is
    // what makes a round trip that turns one into the other fail.
    if (a.type() != b.type())
        return false;
    if (a.is_number_float()) {
        double x = a.get<double>(), y = b.get<double>();
        if (std::isnan(x) || std::isnan(y))
            return std::isnan(x) && std::isnan(y);
        return x == y && std::signbit(x) == std::signbit(y);
    }
    // List elements are compared by the library's own ==, so the strict check of kinds covers the
    // outer value only.
    return a == b;
}

bool sameNumber(double x, double y)
{
    if (std::isnan(x) || std::isnan(y))
        return std::isnan(x) && std::isnan(y);
    return x == y && std::signbit(x) == std::signbit(y);
}

// Gives each test a folder of its own, named after the process and the test, so that runs side by
// side do not meet. The inner "mipo" folder is not created here: the store has to make it.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("mipo-store-" + std::to_string(::getpid()) + "-" + info->name()) / "mipo";
        // Clears what an interrupted run with the same process id may have left. Removing the
        // parent takes the store folder with it.
        fs::remove_all(folder.parent_path());
    }
    void TearDown() override { fs::remove_all(folder.parent_path()); }

    // The store is built directly in the caller's variable. Its logger holds a pointer to the
    // fixture, so the store must not outlive the test.
    KeyValueStore open()
    {
        return KeyValueStore(folder, STORE_ID, [this](const std::string& line) { logs.push_back(line); });
    }

    // With the error code overload a missing folder yields no entries instead of an exception. The
    // order of the result is whatever the file system gives.
    std::vector<fs::path> filesStartingWith(const std::string& prefix) const
    {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().filename().string().rfind(prefix, 0) == 0)
                out.push_back(e.path());
        return out;
    }

    fs::path folder;
    // Lines from all stores made by open(), in order of arrival, whichever instance wrote them.
    std::vector<std::string> logs;
};

TEST_F(KeyValueStoreTest, EveryTypeSurvivesARoundTrip)
{
    // The values sit at the edges of each kind: both int32 limits, the smallest and largest
    // positive doubles, non-finite numbers that JSON has no literal for, a negative zero, an empty
    // key and a key outside ASCII.
    const std::vector<std::pair<std::string, StoreValue>> cases = {
        {"fristOpen", true},
        {"isAllPass", false},
        {"level_GameSceneTheGirl", 1}, // an integer, not a boolean
        {"gold", 100},
        {"debt", -42},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"effectVolume", 1.0},
        {"bgVolume", 0.0},
        {"negativeZero", -0.0},
        {"initTime", 1.7e12},
        {"gameTime", 1718000123456.0},
        {"half", 1.5},
        {"tenth", 0.1},
        {"tiny", 5e-324},
        {"huge", std::numeric_limits<double>::max()},
        {"nan", NaN},
        {"inf", INF},
        {"minusInf", -INF},
        {"currentLevelClass", "GameSceneTheGirl"},
        {"empty", ""},
        {"chinese", "金币已不足"},
        {"escapes", "a \"quoted\"\nline\\tab\t"},
        {"tipsUnlockState", StoreValue::array({0, 1, 3})},
        {"emptyList", StoreValue::array()},
        {"wideList", StoreValue::array({-5, std::numeric_limits<int32_t>::max()})},
        {"关卡", "第一关"},
        {"", 7},
    };
    {
        // The block ends this store's life before the next open(), so the values below come from
        // the file and not from memory.
        KeyValueStore store = open();
        for (const auto& [key, value] : cases)
            store.set(key, value);
        ASSERT_TRUE(store.flush());
    }
    const std::string firstWrite = readBytes(folder / (std::string(STORE_ID) + ".json"));
    // On disk a value is wrapped in an object whose single key names its kind. That is how 1 and
    // 1.0 stay apart: 1.7e12 is stored under "real" as 1700000000000.0.
    EXPECT_NE(firstWrite.find("\"chinese\": {\"text\":\"金币已不足\"}"), std::string::npos) << firstWrite;
    EXPECT_NE(firstWrite.find("\"initTime\": {\"real\":1700000000000.0}"), std::string::npos) << firstWrite;

    KeyValueStore store = open();
    EXPECT_EQ(store.keys().size(), cases.size());
    for (const auto& [key, value] : cases) {
        const StoreValue* got = store.get(key);
        ASSERT_NE(got, nullptr) << key;
        // The kind is compared too, so the integer 1 of "level_GameSceneTheGirl" may not come back
        // as true or 1.0.
        EXPECT_TRUE(sameValue(*got, value)) << key << ": wrote " << value.dump() << ", read " << got->dump();
    }
    // Writing what was read gives the same bytes.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readBytes(store.file()), firstWrite);
    EXPECT_TRUE(logs.empty());
}

TEST_F(KeyValueStoreTest, SetKeepsOnlyStorableValues)
{
    KeyValueStore store = open();
    struct Case {
        StoreValue value;
        StoreValue stored; // null: refused, the old value stays
    };
    // Integers inside the int32 range become signed integers; wider ones become reals, so
    // 5000000000 is kept as 5000000000.0. Lists get no such widening: one element that is a real,
    // a text or a too wide integer such as 2^40 refuses the whole list. Null, objects and text
    // that is not valid UTF-8 are refused as well.
    const std::vector<Case> cases = {
        {StoreValue(7u), 7},
        {StoreValue(int64_t{5000000000}), 5000000000.0},
        {StoreValue(uint64_t{1} << 63), 9223372036854775808.0},
        {StoreValue(), {}},
        {StoreValue::object({{"a", 1}}), {}},
        {StoreValue::array({1, 1.5}), {}},
        {StoreValue::array({int64_t{1} << 40}), {}},
        {StoreValue::array({"1"}), {}},
        {StoreValue("\xff\xfe"), {}},
    };
    for (const auto& c : cases) {
        // Puts a known value back before each case, so a refused set() shows as "old" still being
        // there and not as the result of the previous case.
        store.set("k", "old");
        logs.clear();
        store.set("k", c.value);
        const StoreValue& expected = c.stored.is_null() ? StoreValue("old") : c.stored;
        // The replacing error handler is needed for the row with invalid UTF-8, where a plain
        // dump() would throw while building the failure message.
        EXPECT_TRUE(sameValue(*store.get("k"), expected)) << c.value.dump(-1, ' ', false, StoreValue::error_handler_t::replace);
        EXPECT_EQ(logs.size(), c.stored.is_null() ? 1u : 0u);
    }
    // 0xC3 opens a two-byte UTF-8 sequence and 0x28 cannot continue it, so the key is refused. The
    // flush must still succeed, which shows that the bad key did not get into the data to be
    // written.
    store.set("\xc3\x28", 1);
    EXPECT_FALSE(store.has("\xc3\x28"));
    EXPECT_TRUE(store.flush());
}

TEST(KeyValueStoreConversion, ReadsFollowTheLooseConversionRules)
{
    struct Row {
        const char* what;
        // No value stands for a key that was never set; the loop passes it on as nullptr, which is
        // also what get() returns for such a key.
        std::optional<StoreValue> value;
        // The number is cut towards zero, then wrapped modulo 2^32 into the signed range. For
        // 1.7e12 the remainder is 3487918080, which is above the int32 maximum, so 4294967296 is
        // taken off and -807049216 is left. NaN and the infinities give 0.
        int32_t asInt;
        // Text counts as a number only if all of it is one, apart from blanks around it: " -3.9\n"
        // gives -3.9 but "12abc" gives NaN. Empty or blank text gives 0. "Infinity" is accepted
        // and "inf" is not.
        double asNumber;
        // Absent values, zero of either sign, NaN and empty text are false. Text is judged by
        // being non-empty and not by its meaning, so "false" and "  " are true, and so is an empty
        // list.
        bool asBoolean;
        // Reals use the exponent form from 1e21 upwards and below 0.000001. Negative zero loses
        // its sign here, although the number column keeps it. Lists are joined with commas, which
        // is why a one-item list also reads as a number.
        std::string asText;
    };
    const int32_t MIN = std::numeric_limits<int32_t>::min();
    const int32_t MAX = std::numeric_limits<int32_t>::max();
    const std::vector<Row> rows = {
        {"absent", std::nullopt, 0, NaN, false, ""},
        {"true", true, 1, 1, true, "true"},
        {"false", false, 0, 0, false, "false"},
        {"int", 42, 42, 42, true, "42"},
        {"negative int", -7, -7, -7, true, "-7"},
        {"zero", 0, 0, 0, false, "0"},
        {"fraction", 1.5, 1, 1.5, true, "1.5"},
        {"negative fraction", -1.9, -1, -1.9, true, "-1.9"},
        {"whole real", 100.0, 100, 100, true, "100"},
        {"2^31", 2147483648.0, MIN, 2147483648.0, true, "2147483648"},
        {"2^32 + 1", 4294967297.0, 1, 4294967297.0, true, "4294967297"},
        {"-2^31 - 1", -2147483649.0, MAX, -2147483649.0, true, "-2147483649"},
        {"negative wide fraction", -4294967295.5, 1, -4294967295.5, true, "-4294967295.5"},
        {"ms time", 1.7e12, -807049216, 1.7e12, true, "1700000000000"},
        {"2^53", 9007199254740992.0, 0, 9007199254740992.0, true, "9007199254740992"},
        {"1e21", 1e21, -559939584, 1e21, true, "1e+21"},
        {"large, no exponent", 1.2345678901234568e20, 792100864, 1.2345678901234568e20, true, "123456789012345680000"},
        {"tenth", 0.1, 0, 0.1, true, "0.1"},
        {"micro", 0.000001, 0, 0.000001, true, "0.000001"},
        {"below micro", 1.5e-7, 0, 1.5e-7, true, "1.5e-7"},
        {"negative zero", -0.0, 0, -0.0, false, "0"},
        {"NaN", NaN, 0, NaN, false, "NaN"},
        {"infinity", INF, 0, INF, true, "Infinity"},
        {"minus infinity", -INF, 0, -INF, true, "-Infinity"},
        {"text int", "12", 12, 12, true, "12"},
        {"text spaced real", " -3.9\n", -3, -3.9, true, " -3.9\n"},
        {"text exponent", "1e3", 1000, 1000, true, "1e3"},
        {"text leading dot", ".5", 0, 0.5, true, ".5"},
        {"text hex", "0x1F", 31, 31, true, "0x1F"},
        {"text wraps", "4294967298", 2, 4294967298.0, true, "4294967298"},
        {"text Infinity", "-Infinity", 0, -INF, true, "-Infinity"},
        {"text inf is no number", "inf", 0, NaN, true, "inf"},
        {"empty text", "", 0, 0, false, ""},
        {"blank text", "  ", 0, 0, true, "  "},
        {"word", "abc", 0, NaN, true, "abc"},
        {"number then junk", "12abc", 0, NaN, true, "12abc"},
        {"text false", "false", 0, NaN, true, "false"},
        {"chinese text", "金币", 0, NaN, true, "金币"},
        {"sign only", "-", 0, NaN, true, "-"},
        {"bare exponent", "1e", 0, NaN, true, "1e"},
        {"empty list", StoreValue::array(), 0, 0, true, ""},
        {"one-item list", StoreValue::array({5}), 5, 5, true, "5"},
        {"list", StoreValue::array({1, 2, 3}), 0, NaN, true, "1,2,3"},
        {"list with negative", StoreValue::array({-1, 0}), 0, NaN, true, "-1,0"},
    };
    for (const auto& r : rows) {
        const StoreValue* v = r.value ? &*r.value : nullptr;
        EXPECT_EQ(engine::storeToInt32(v), r.asInt) << r.what;
        // EXPECT_EQ would fail on the NaN rows and would not notice a lost minus sign on zero.
        EXPECT_TRUE(sameNumber(engine::storeToNumber(v), r.asNumber))
            << r.what << ": " << engine::storeToNumber(v);
        EXPECT_EQ(engine::storeToBoolean(v), r.asBoolean) << r.what;
        EXPECT_EQ(engine::storeToText(v), r.asText) << r.what;
    }
}

TEST(KeyValueStoreConversion, RealTextReadsBackExactly)
{
    // The fixed seed gives the same sequence on each run, so a failing number can be found again.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over the whole range of exponents, denormal numbers included;
        // a uniform distribution of reals would hardly reach the small magnitudes.
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // About one pattern in 2048 has all exponent bits set and is NaN or an infinity; those are
        // covered by the table above.
        if (!std::isfinite(d))
            continue;
        StoreValue v(d);
        // The text is wrapped as a stored value again, so reading it goes through the same
        // text-to-number path as a saved string.
        StoreValue back(engine::storeToText(&v));
        ASSERT_EQ(engine::storeToNumber(&back), d) << engine::storeToText(&v);
    }
}

TEST_F(KeyValueStoreTest, UnreadableFileIsKeptAsideAndReplacedByAFreshStore)
{
    std::string valid;
    {
        KeyValueStore store = open();
        store.set("gold", 100);
        store.set("currentLevelClass", "GameSceneTheGirl");
        ASSERT_TRUE(store.flush());
        valid = readBytes(store.file());
    }
    // Leaves the "values" object and the root object open. A case adds its entry and the closing
    // braces, so that only the entry itself is wrong and not the JSON syntax.
    const std::string head = "{\"format\": \"mipo-store\", \"version\": 1, \"values\": {";
    // One bad entry makes the whole store unreadable; the good entries are not rescued. The
    // garbage row gives its length of 15 explicitly, because its first byte is zero and would
    // otherwise end the string at once.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", std::string("\x00\xff garbage \x89PNG", 15)},
        {"empty file", ""},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"not a store", "[1, 2, 3]"},
        {"other version", "{\"format\": \"mipo-store\", \"version\": 2, \"values\": {}}"},
        {"untagged value", head + "\"gold\": 100}}"},
        {"int holding text", head + "\"gold\": {\"int\": \"100\"}}}"},
        {"int too wide", head + "\"gold\": {\"int\": 4294967296}}}"},
        {"int holding real", head + "\"gold\": {\"int\": 1.5}}}"},
        {"bool holding number", head + "\"level_GameSceneTheGirl\": {\"bool\": 1}}}"},
        {"list holding reals", head + "\"tipsUnlockState\": {\"ints\": [1, 2.5]}}}"},
        {"unknown tag", head + "\"gold\": {\"money\": 1}}}"},
        {"two tags", head + "\"gold\": {\"int\": 1, \"text\": \"1\"}}}"},
    };
    // Lets the loop tell the copy made in this pass from those of earlier passes, since they all
    // share one prefix.
    std::map<fs::path, std::string> asides; // every copy kept so far, with its bytes
    const fs::path file = folder / (std::string(STORE_ID) + ".json");
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        writeBytes(file, bytes);
        logs.clear();
        KeyValueStore store = open();
        EXPECT_TRUE(store.keys().empty());
        // The damaged file is moved and not copied, so its path is free for the fresh store.
        EXPECT_FALSE(fs::exists(file));

        fs::path aside;
        for (const auto& p : filesStartingWith(file.filename().string() + ".unreadable-"))
            if (!asides.count(p))
                aside = p;
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(readBytes(aside), bytes);
        asides[aside] = bytes;
        bool named = false;
        // One single line has to name both paths, so that someone reading the log can find the
        // kept copy.
        for (const auto& line : logs)
            named = named || (line.find(file.string()) != std::string::npos &&
                              line.find(aside.string()) != std::string::npos);
        EXPECT_TRUE(named) << "no log line names " << file << " and " << aside;

        store.set("gold", 5);
        ASSERT_TRUE(store.flush());
        // Opened while the first store is still alive, so this instance can only read; that is
        // enough to see what the flush put on disk.
        EXPECT_EQ(engine::storeToInt32(KeyValueStore(folder, STORE_ID).get("gold")), 5);
        // Later passes must not overwrite earlier copies, even though the passes follow each other
        // within moments.
        for (const auto& [path, kept] : asides)
            EXPECT_EQ(readBytes(path), kept) << path;
    }
    EXPECT_EQ(asides.size(), cases.size());
}

TEST_F(KeyValueStoreTest, LeftoverTemporaryFileIsIgnoredAndRemoved)
{
    {
        KeyValueStore store = open();
        store.set("gold", 30);
        ASSERT_TRUE(store.flush());
    }
    // Named like a temporary file that an interrupted write leaves behind, with its content cut
    // off in the middle.
    const fs::path leftover = folder / (std::string(STORE_ID) + ".json.tmp-a1B2c3");
    writeBytes(leftover, "{\"format\": \"mipo-st");
    KeyValueStore store = open();
    EXPECT_EQ(engine::storeToInt32(store.get("gold")), 30);
    EXPECT_FALSE(fs::exists(leftover));
    // A leftover is simply deleted; it must not be mistaken for a damaged store and kept.
    EXPECT_TRUE(filesStartingWith(std::string(STORE_ID) + ".json.unreadable").empty());
}

// Only a regular file is read as the store: a FIFO (which would block) or a
// link to an endless device is set aside like any unreadable file.
TEST_F(KeyValueStoreTest, FifoOrDeviceAtTheStorePathIsSetAside)
{
    // SetUp() removes the folder and no store has been opened yet, so mkfifo() would have nowhere
    // to put the FIFO.
    fs::create_directories(folder);
    const fs::path file = folder / (std::string(STORE_ID) + ".json");
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    {
        KeyValueStore store = open();  // must not block
        EXPECT_EQ(store.get("gold"), nullptr);
        store.set("gold", 5);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(filesStartingWith(std::string(STORE_ID) + ".json.unreadable").size(), 1u);
    // The flush above left a regular file at the path, and a link cannot be created over an
    // existing name.
    fs::remove(file);
    fs::create_symlink("/dev/zero", file);
    KeyValueStore again = open();  // must not read for ever
    EXPECT_EQ(again.get("gold"), nullptr);
    EXPECT_EQ(filesStartingWith(std::string(STORE_ID) + ".json.unreadable").size(), 2u);
}

// A second instance on the same folder reads the store but neither writes it
// nor removes the first one's temporary files.
TEST_F(KeyValueStoreTest, SecondInstanceLeavesTheFirstOnesFilesAlone)
{
    // Stays open to the end of the test; its being alive is what makes the next one a second
    // instance.
    KeyValueStore first = open();
    first.set("gold", 30);
    ASSERT_TRUE(first.flush());
    const fs::path inFlight = folder / (std::string(STORE_ID) + ".json.tmp-a1B2c3");
    writeBytes(inFlight, "{\"format\": \"mipo-st");
    {
        KeyValueStore second = open();
        EXPECT_EQ(engine::storeToInt32(second.get("gold")), 30);
        // By its name this file cannot be told from a leftover, but it may be a write the first
        // instance is still busy with. Removing it would break that write.
        EXPECT_TRUE(fs::exists(inFlight));
        second.set("gold", 999);
        EXPECT_FALSE(second.flush());
        bool told = false;
        for (const auto& l : logs) told = told || l.find("in use by another instance") != std::string::npos;
        EXPECT_TRUE(told);
    }
    // Neither the 999 nor a partial file reached the disk. This open() is again a guest beside the
    // first instance, which may read.
    EXPECT_EQ(engine::storeToInt32(open().get("gold")), 30);
    fs::remove(inFlight);
}

// A store that cannot be read for a passing reason (here: no file descriptor
// left) is neither set aside as if it were damaged nor written over.
TEST_F(KeyValueStoreTest, TransientReadFailureKeepsTheFileAsItIs)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer runtimes need descriptors of their own";
#endif
    {
        KeyValueStore store = open();
        store.set("gold", 30);
        ASSERT_TRUE(store.flush());
    }
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    // open() hands out the lowest free descriptor, so all numbers below the probe are in use.
    int probe = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(probe, 0);
    ::close(probe);
    struct rlimit low = old;
    // The limit is one above the highest number allowed: if the probe was 5, numbers 0 to 4 are
    // permitted and all of them are taken. Only the soft limit is lowered, which lets the process
    // raise it again without special rights.
    low.rlim_cur = static_cast<rlim_t>(probe);  // every descriptor from here on is refused
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    // The optional separates the life of the store from the scope: it is built under the low
    // limit, used after the limit is restored, and closed before the final open().
    std::optional<KeyValueStore> store;
    store.emplace(folder, STORE_ID, [this](const std::string& line) { logs.push_back(line); });
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(store->get("gold"), nullptr);
    store->set("gold", 1);
    // Descriptors are available again by now, yet the store still refuses. It never learned what
    // the file holds, and writing would replace the 30 with a nearly empty store.
    EXPECT_FALSE(store->flush());
    store.reset();
    EXPECT_TRUE(filesStartingWith(std::string(STORE_ID) + ".json.unreadable").empty());
    EXPECT_EQ(engine::storeToInt32(open().get("gold")), 30);
}

// Background writes land in order, collapse while one is in flight, and closing the
// store waits for the last; the writer's log lines reach the owning thread only.
TEST_F(KeyValueStoreTest, BackgroundWritesLandTheNewestStateAndReportOnTheOwningThread)
{
    // Compared with the thread of each log line at the end, since the logger touches plain vectors
    // without a lock and so must run on this thread.
    const auto owner = std::this_thread::get_id();
    std::vector<std::thread::id> logThreads;
    {
        KeyValueStore store(folder, STORE_ID, [&](const std::string& line) {
            logs.push_back(line);
            logThreads.push_back(std::this_thread::get_id());
        });
        for (int i = 1; i <= 200; ++i) {
            store.set("n", i);
            // The text grows with each round, from 10 to 2000 characters, so the states differ in
            // size as well as in number.
            store.set("pad", std::string(static_cast<size_t>(i) * 10, 'x'));
            store.writeInBackground();
        }
        EXPECT_TRUE(store.waitForWrites());
        // Read by a second instance while the first is open, so the value comes from the file.
        // Intermediate states may have been skipped; only the last one is owed.
        EXPECT_EQ(engine::storeToInt32(open().get("n")), 200);

        // Closing without waiting still leaves the last state on disk.
        store.set("n", 201);
        store.writeInBackground();
    }
    EXPECT_EQ(engine::storeToInt32(open().get("n")), 201);
    EXPECT_TRUE(filesStartingWith(std::string(STORE_ID) + ".json.tmp-").empty());

    // A failing background write: reported by waitForWrites(), its line logged
    // on this thread, the old file kept.
    logs.clear();
    // Both vectors are cleared together, because their sizes are compared at the end.
    logThreads.clear();
    {
        KeyValueStore store(folder, STORE_ID, [&](const std::string& line) {
            logs.push_back(line);
            logThreads.push_back(std::this_thread::get_id());
        });
        // The good file is moved out of the way and a folder that is not empty takes its place; a
        // file cannot be renamed onto a folder.
        fs::rename(store.file(), folder / "kept.json");
        fs::create_directories(store.file() / "child"); // the rename onto the store file fails
        store.set("n", 300);
        store.writeInBackground();
        EXPECT_FALSE(store.waitForWrites());
        // The line has to be delivered by the time waitForWrites() returns, without any further
        // call on the store.
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("writing failed at rename"), std::string::npos) << logs[0];
        EXPECT_EQ(logThreads[0], owner);
        // The folder must go before the old file can take its name back. This happens while the
        // store is still open, so the check for 201 below also shows that closing does not write
        // the failed 300 after all.
        fs::remove_all(store.file());
        fs::rename(folder / "kept.json", store.file());
    }
    EXPECT_EQ(engine::storeToInt32(open().get("n")), 201);
    // Stores made by open() add to logs but not to logThreads, so equal sizes also show that the
    // last open() had nothing to report.
    EXPECT_EQ(logThreads.size(), logs.size());
    for (auto id : logThreads)
        EXPECT_EQ(id, owner);
}

TEST_F(KeyValueStoreTest, FailedFlushReportsAndLeavesNothingBehind)
{
    // The folder cannot be created below a plain file.
    fs::create_directories(folder);
    writeBytes(folder / "plain", "x");
    KeyValueStore blocked(folder / "plain" / "sub", STORE_ID,
                          [this](const std::string& line) { logs.push_back(line); });
    blocked.set("gold", 1);
    EXPECT_FALSE(blocked.flush());
    // Counts from the construction on: opening and flushing together give one line, not one each.
    EXPECT_EQ(logs.size(), 1u);

    // The rename fails when a folder stands where the store file goes.
    KeyValueStore store = open();
    store.set("gold", 1);
    // Placed after open(), so that the obstacle is met by the write and not by the read.
    fs::create_directories(store.file() / "child");
    logs.clear();
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_TRUE(filesStartingWith(std::string(STORE_ID) + ".json.tmp-").empty());
    EXPECT_TRUE(fs::is_directory(store.file() / "child"));
}

// A writer flushes a store of related keys in a loop and is killed at random moments,
// every other run writing in the background. Every kill must leave a file that opens
// as the state of one whole flush.
TEST_F(KeyValueStoreTest, KilledWriterNeverLeavesATornStore)
{
    constexpr int KEYS = 40;
    constexpr int KILLS = 200;
    const std::string padding(3000, 'x'); // makes each write long enough to be hit

    // Ties the counter to the numbered keys. For a counter of 1 it is 40 * 7 plus the sum of 0 to
    // 39, 280 + 780 = 1060.
    auto checksum = [](int32_t counter) {
        int64_t sum = 0;
        for (int j = 0; j < KEYS; ++j)
            sum += counter * 7 + j;
        return sum;
    };
    // The writer reports its first flush on `ready`, so that some kills are
    // sure to land after one, however slow the machine.
    int ready[2] = {-1, -1};
    bool background = false;
    // Runs only in the forked child and never returns: it is killed, or leaves through _exit(),
    // which skips the cleanup of the test framework copied from the parent. The kernel also kills
    // it if the parent dies first.
    auto writer = [&]() {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::signal(SIGPIPE, SIG_IGN);  // the parent may have stopped listening
        bool told = false;
        // The child has its own copy of memory, so lines added to logs there would never reach the
        // parent; the logger drops them.
        KeyValueStore store(folder, STORE_ID, [](const std::string&) {});
        // Continues from the state the previous run left, so the counter rises over all runs and
        // the parent can demand that it never falls.
        int32_t counter = engine::storeToInt32(store.get("counter"));
        // Ends a writer that nobody kills, so it cannot run for ever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            ++counter;
            for (int j = 0; j < KEYS; ++j)
                store.set("k" + std::to_string(j), counter * 7 + j);
            store.set("text", std::to_string(counter) + padding);
            store.set("time", counter * 1000.0);
            store.set("list", StoreValue::array({counter, -counter}));
            store.set("check", static_cast<double>(checksum(counter)));
            store.set("counter", counter);
            if (background)
                store.writeInBackground();
            else
                store.flush();
            if (!told) {
                told = true;
                // A background write may not have landed yet. Waiting first makes the byte on the
                // pipe mean that one state is on disk.
                if (background)
                    store.waitForWrites();
                char one = 1;
                [[maybe_unused]] auto n = ::write(ready[1], &one, 1);
            }
        }
        ::_exit(0);
    };

    // Fixes the sequence of delays only; where in a write the kill falls still depends on the
    // machine.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int32_t lastCounter = 0;
    int leftoverTemps = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        ASSERT_EQ(::pipe(ready), 0);
        // Set before the fork, because the child sees the value as it was at that moment.
        background = kill % 2 == 1;
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            writer();
        // These runs have even numbers and so use flush(). Waiting for the byte guarantees a
        // landed state before the kill; the other runs may be hit even before their first write.
        if (kill % 4 == 0) {
            char one = 0;
            ASSERT_EQ(::read(ready[0], &one, 1), 1) << "kill " << kill;
        }
        ::close(ready[0]);
        ::close(ready[1]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Collects the child and makes sure it is gone. Until then its store could still count as
        // the first instance, and open() below could not clear its temporary files.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        logs.clear();
        KeyValueStore store = open();
        for (const auto& line : logs) {
            // A removed temporary file is the one thing a kill may leave to report; a line about
            // an unreadable store would mean a torn file.
            ASSERT_NE(line.find("temporary file"), std::string::npos) << "kill " << kill << ": " << line;
            ++leftoverTemps;
        }
        ASSERT_TRUE(filesStartingWith(std::string(STORE_ID) + ".json.tmp-").empty());
        // The kill came before anything was written. The store must then be wholly empty, and this
        // is allowed only as long as no earlier run left a state.
        if (!store.has("counter")) {
            ASSERT_TRUE(store.keys().empty()) << "kill " << kill;
            ASSERT_EQ(lastCounter, 0);
            continue;
        }
        const int32_t counter = engine::storeToInt32(store.get("counter"));
        // Equal is allowed, since a writer killed before its first flush leaves the old state in
        // place.
        ASSERT_GE(counter, lastCounter) << "kill " << kill;
        lastCounter = counter;
        // The 40 numbered keys plus text, time, list, check and counter make 45.
        ASSERT_EQ(store.keys().size(), KEYS + 5u);
        // The expected values are worked out again from the counter alone, so a file mixing two
        // flushes would not match.
        for (int j = 0; j < KEYS; ++j)
            ASSERT_EQ(*store.get("k" + std::to_string(j)), StoreValue(counter * 7 + j)) << "kill " << kill;
        ASSERT_EQ(*store.get("text"), StoreValue(std::to_string(counter) + padding));
        ASSERT_TRUE(sameValue(*store.get("time"), StoreValue(counter * 1000.0)));
        ASSERT_EQ(*store.get("list"), StoreValue::array({counter, -counter}));
        ASSERT_TRUE(sameValue(*store.get("check"), StoreValue(static_cast<double>(checksum(counter)))));
    }
    // Without a landed flush the loop would have skipped its checks in all runs and passed for
    // nothing.
    EXPECT_GT(lastCounter, 0);
    RecordProperty("flushes", lastCounter);
    RecordProperty("leftoverTemps", leftoverTemps);
}

} // namespace
