#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>

#include "EngineFixture.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"

using namespace engine;

// Loader rules on a small data folder of its own.
class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("mipo-loader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "sub");
        std::ofstream(dir / "sub" / "table.xml") << "<levels><level class=\"A\"/></levels>";
        std::ofstream(dir / "broken.xml") << "<levels><level";
        EngineConfig cfg;
        cfg.headless = true;
        cfg.dataRoot = dir;
        eng = std::make_unique<Engine>(cfg);
        setLogSink([this](const std::string& l) { logs.push_back(l); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        eng.reset();
        std::filesystem::remove_all(dir);
    }
    bool logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::filesystem::path dir;
    std::unique_ptr<Engine> eng;
    std::vector<std::string> logs;
};

TEST_F(Loader, LoadsOneRunAtATimeWithProgressAndNamesWithoutFolder) {
    auto& a = eng->assets();
    a.enqueue("sub/table.xml");
    a.enqueue("missing.png");
    a.enqueue("broken.xml");
    std::vector<double> progress;
    ASSERT_TRUE(a.loadQueue([&](double r) { progress.push_back(r); }));
    a.enqueue("sub/table.xml");
    EXPECT_FALSE(a.loadQueue([](double) {}));  // busy: refused with a log line
    EXPECT_TRUE(logged("busy") || logged("refused") || logged("忙"));
    for (int i = 0; i < 10; ++i) eng->step();
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_NE(a.xml("table"), nullptr);
    EXPECT_EQ(a.xml("broken"), nullptr);
    EXPECT_TRUE(logged("missing.png"));
    EXPECT_TRUE(logged("broken.xml"));
    a.removeXml("table");
    EXPECT_EQ(a.xml("table"), nullptr);
}

TEST_F(Loader, RefusesNetworkAddressesAndMapsAtfToPng) {
    auto& a = eng->assets();
    EXPECT_EQ(AssetManager::assetName("CommonMenu/CommonMenu.atf"), "CommonMenu");
    EXPECT_EQ(AssetManager::assetName("icon/12.png"), "12");
    a.enqueue("http://example.com/x.xml");
    bool done = false;
    a.loadQueue([&](double r) { done = r >= 1; });
    for (int i = 0; i < 5; ++i) eng->step();
    EXPECT_TRUE(done);
    EXPECT_EQ(a.xml("x"), nullptr);
}

// Files that are not what they should be fail as that asset, with the reason,
// and the queue still completes: a folder or a FIFO in a file's place, and a
// picture too large to decode.
TEST_F(Loader, UnreadableFilesFailOneByOne) {
    std::filesystem::create_directories(dir / "folder.xml");
    ASSERT_EQ(::mkfifo((dir / "pipe.xml").c_str(), 0600), 0);
    {
        // A PNG header announcing 12000 x 12000 pixels.
        std::ofstream png(dir / "huge.png", std::ios::binary);
        const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                      0, 0, 0x2e, 0xe0, 0, 0, 0x2e, 0xe0, 8, 6, 0, 0, 0};
        png.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    auto& a = eng->assets();
    for (const char* f : {"folder.xml", "pipe.xml", "huge.png", "sub/table.xml"}) a.enqueue(f);
    bool done = false;
    ASSERT_TRUE(a.loadQueue([&](double r) { done = r >= 1; }));
    for (int i = 0; i < 10 && !done; ++i) eng->step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(logged("folder.xml") && logged("a folder, not a file"));
    EXPECT_TRUE(logged("pipe.xml") && logged("not a regular file"));
    EXPECT_TRUE(logged("huge.png") && logged("larger than 8192 on a side"));
    EXPECT_NE(a.xml("table"), nullptr);
}

// A background run loads a file a frame once no queue run is busy; a lookup of
// a name it has not reached yet loads the rest at once instead of missing.
TEST_F(Loader, BackgroundRunYieldsToQueueRunsAndLoadsWhatIsAskedForAtOnce) {
    for (const char* n : {"one", "two", "three", "four"}) std::ofstream(dir / (std::string(n) + ".xml")) << "<" << n << "/>";
    auto& a = eng->assets();
    a.enqueue("one.xml");
    a.enqueue("two.xml");
    a.enqueue("three.xml");
    a.loadInBackground();
    EXPECT_TRUE(a.backgroundPending());
    a.enqueue("sub/table.xml");
    bool done = false;
    ASSERT_TRUE(a.loadQueue([&](double r) { done = r >= 1; }));
    eng->step();
    // The queue run went first; the background has not started.
    EXPECT_TRUE(done);
    eng->step();
    eng->step();
    EXPECT_TRUE(a.backgroundPending());
    // two.xml is loaded, three.xml not yet: asking for it loads it now.
    EXPECT_NE(a.xml("three"), nullptr);
    EXPECT_FALSE(a.backgroundPending());
    EXPECT_NE(a.xml("one"), nullptr);
    EXPECT_NE(a.xml("two"), nullptr);
    // A name nobody queued is simply absent, and a run queued later still loads.
    EXPECT_EQ(a.xml("nothing"), nullptr);
    a.enqueue("four.xml");
    a.loadInBackground();
    eng->step();
    EXPECT_FALSE(a.backgroundPending());
    EXPECT_NE(a.xml("four"), nullptr);
}

// With a frame budget (a window) the background run decodes pictures on a
// worker thread; what it yields is the same, and a lookup waits for it.
TEST_F(Loader, BackgroundPicturesDecodeOffTheFrameAndLookupsWaitForThem) {
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pic, nullptr);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 10, 200, 30, 255));
    for (const char* n : {"a", "b", "c"})
        ASSERT_EQ(IMG_SavePNG(pic, (dir / (std::string(n) + ".png")).string().c_str()), 0);
    SDL_FreeSurface(pic);
    std::ofstream(dir / "bad.png") << "not a picture";
    std::filesystem::copy_file(std::filesystem::path(MIPO_TEST_DATA_DIR) / "UISound" / "click.mp3", dir / "tick.mp3");
    std::ofstream(dir / "hum.mp3") << "not a sound";

    auto& a = eng->assets();
    for (const char* f : {"a.png", "bad.png", "tick.mp3", "hum.mp3", "b.png", "sub/table.xml", "c.png"}) a.enqueue(f);
    a.loadInBackground();
    a.advance(1.0);  // a.png goes to the worker
    EXPECT_TRUE(a.backgroundPending());
    // The lookup waits for a.png and loads the rest at once.
    auto b = a.texture("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width(), 64);
    EXPECT_TRUE(b->opaque());
    EXPECT_FALSE(a.backgroundPending());
    EXPECT_NE(a.texture("a"), nullptr);
    EXPECT_NE(a.texture("c"), nullptr);
    EXPECT_NE(a.xml("table"), nullptr);
    EXPECT_EQ(a.texture("bad"), nullptr);
    EXPECT_TRUE(logged("bad.png"));
    EXPECT_NE(a.sound("tick"), nullptr);
    EXPECT_EQ(a.sound("hum"), nullptr);
    EXPECT_TRUE(logged("hum.mp3"));

    // Frame by frame, with no lookups, the worker's pictures and sounds arrive too.
    logs.clear();
    for (const char* f : {"a.png", "tick.mp3", "hum.mp3", "c.png"}) a.enqueue(f);
    a.removeTexture("a");
    a.removeSound("tick");
    a.removeTexture("c");
    a.loadInBackground();
    for (int i = 0; i < 5000 && a.backgroundPending(); ++i) {
        a.advance(1.0);
        SDL_Delay(1);
    }
    EXPECT_FALSE(a.backgroundPending());
    EXPECT_NE(a.texture("a"), nullptr);
    EXPECT_NE(a.sound("tick"), nullptr);
    EXPECT_NE(a.texture("c"), nullptr);
    EXPECT_TRUE(logged("hum.mp3"));
}

// Files preloaded before a loader has its renderer and mixer are read and
// decoded ahead on worker threads; the loads that follow take them (the files
// may be gone by then), broken ones are logged as ever, and a file nobody
// preloaded loads the ordinary way.
TEST_F(Loader, PreloadedFilesAreTakenByTheLoadsThatFollow) {
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pic, nullptr);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 200, 10, 30, 128));
    for (const char* n : {"early", "plain"})
        ASSERT_EQ(IMG_SavePNG(pic, (dir / (std::string(n) + ".png")).string().c_str()), 0);
    SDL_FreeSurface(pic);
    std::ofstream(dir / "torn.png") << "\x89PNG not really";
    std::filesystem::copy_file(std::filesystem::path(MIPO_TEST_DATA_DIR) / "UISound" / "click.mp3", dir / "tick.mp3");

    AssetManager a(dir, nullptr, nullptr);
    a.preload({"early.png", "torn.png", "tick.mp3", "sub/table.xml"});
    a.attach(eng->renderer(), &eng->mixer());  // the sound starts decoding now
    // Once read, the files are not needed any more: the loads take what was decoded.
    SDL_Delay(500);
    std::filesystem::remove(dir / "early.png");
    std::filesystem::remove(dir / "tick.mp3");
    auto early = a.loadPictureNow("early.png");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->width(), 16);
    EXPECT_FALSE(early->opaque());
    for (const char* f : {"torn.png", "tick.mp3", "plain.png", "sub/table.xml"}) a.enqueue(f);
    ASSERT_TRUE(a.loadQueue(nullptr));
    for (int i = 0; i < 10 && a.isLoading(); ++i) a.advance();
    EXPECT_FALSE(a.isLoading());
    EXPECT_NE(a.sound("tick"), nullptr);
    EXPECT_NE(a.texture("plain"), nullptr);
    EXPECT_NE(a.xml("table"), nullptr);
    EXPECT_EQ(a.texture("torn"), nullptr);
    EXPECT_TRUE(logged("torn.png"));
}
