// The promotion list against a server on this machine: a good list is parsed and cached, and a
// slow, huge, malformed or failed answer, or no server at all, leaves the game as it was with one
// log line. The frames go on while the download runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ads/cross_promo_xml_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/http_download.h"
#include "engine/net/local_http_server.h"
#include "engine/storage/settings_store.h"
#include "profile/game_context.h"

namespace {

// Three entries inside one Game element; the size checks of 3 below count these, so the two have
// to change together.
constexpr const char* kGoodList =
    "<?xml version=\"1.0\"?><Games><Game><Entry name=\"a\"/><Entry name=\"b\"/><Entry name=\"c\"/></Game></Games>";

// A world with one promotion component, a settings store and a data directory of its own. ctx is
// built from store and world, so it has to stay declared after both.
struct PromoWorld {
    std::filesystem::path dir;
    engine::SettingsStore store{std::filesystem::path()};
    engine::World world{1};
    GameContext ctx{store, world.random()};
    CrossPromoXmlData* promo = nullptr;

    explicit PromoWorld(const std::string& url, int waitSeconds = 5) {
        // The name joins the process id and the running test's name, so test processes running
        // side by side keep apart. Two PromoWorlds inside one test get the same path, however, so
        // the first has to be gone before the second is built.
        dir =
            std::filesystem::temp_directory_path() / ("oc_promo_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left; a path that does not
        // exist is no error here.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ctx.dataDir = dir;
        world.setService<GameContext>(&ctx);
        promo = &world.createObject("CrossPromoXmlData").addComponent<CrossPromoXmlData>();
        // The link and the waiting time are set after the component is added, so they have to be
        // in place before the first tick.
        promo->xmlLink = url;
        promo->timeToWieghtForLoading = waitSeconds;
    }
    // Removes the cache file along with the directory, so a test that needs it afterwards has to
    // copy it out first.
    ~PromoWorld() { std::filesystem::remove_all(dir); }

    // Frames of 1/60 s, each also 10 real milliseconds, until the download has ended (or a
    // real-time limit passed). Returns the frames run.
    int runUntilDone(int maxFrames = 2000) {
        int frames = 0;
        // The tick comes before the test of downloading(), since a loop that asked first could end
        // before any download had begun. With 2000 frames of at least 10 ms the loop gives up
        // after 20 s or a little more.
        do {
            world.tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (++frames < maxFrames && promo->downloading());
        // One frame more, not in the returned count, so that work following the end of the
        // download can run before the caller looks.
        world.tick(1.0f / 60.0f);
        return frames;
    }
};

}  // namespace

TEST(CrossPromoXmlData, AGoodListIsParsedOnceAndCachedForTheNextRun) {
    net_test::LocalHttpServer server({{"/list.xml", {200, kGoodList}}});
    {
        // The inner block ends w before later is built. Both have the same directory, and a w
        // still alive would delete later's files when it went.
        PromoWorld w(server.url("/list.xml"));
        engine::LogCapture log;
        w.runUntilDone();
        EXPECT_EQ(w.promo->entries().size(), 3u);
        EXPECT_EQ(w.promo->source(), "download");
        EXPECT_EQ(log.count("Promotion list loaded: 3 entries"), 1);
        EXPECT_TRUE(std::filesystem::exists(w.dir / CrossPromoXmlData::kCacheFile));
        // The cache serves a later run whose download fails.
        std::filesystem::copy_file(w.dir / CrossPromoXmlData::kCacheFile,
                                   std::filesystem::temp_directory_path() / "oc_promo_cache_copy.xml",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The server has no such path and answers 404, so the three entries below can come only from
    // the cache file.
    PromoWorld later(server.url("/missing.xml"));
    // Placed after the constructor, which empties the directory, and before the first tick, so
    // that the component finds it.
    std::filesystem::copy_file(std::filesystem::temp_directory_path() / "oc_promo_cache_copy.xml",
                               later.dir / CrossPromoXmlData::kCacheFile);
    engine::LogCapture log;
    later.runUntilDone();
    EXPECT_EQ(later.promo->source(), "cache");
    EXPECT_EQ(later.promo->entries().size(), 3u);
    EXPECT_EQ(log.count("Promotion list not loaded (HTTP status 404); the cached list stays"), 1);
}

TEST(CrossPromoXmlData, EveryBadAnswerFallsBackCleanlyWithOneLogLine) {
    // 300 * 1024 is 307200 bytes, above the limit of 262144 before the tags are added.
    const std::string huge(300 * 1024, 'x');
    // The slow answer is held back 2500 ms against a waiting time of 1 s. The error answer carries
    // the good list, to show that the status alone is enough to refuse it.
    net_test::LocalHttpServer server({{"/slow.xml", {200, kGoodList, 2500}},
                                      {"/huge.xml", {200, "<Games><Game>" + huge + "</Game></Games>"}},
                                      {"/endless.xml", {200, "", 0, true}},
                                      {"/malformed.xml", {200, "<Games><Game><Entry></Games"}},
                                      {"/nogame.xml", {200, "<Games><Other/></Games>"}},
                                      {"/error.xml", {500, kGoodList}}});
    struct Case {
        std::string url;
        // Part of the expected log line. The last two cases stop at the bracket and leave the
        // reason open.
        const char* line;
    };
    const Case cases[] = {
        {server.url("/slow.xml"), "Promotion list: no answer within 1 s; not used"},
        {server.url("/huge.xml"), "Promotion list not loaded (answer larger than 262144 bytes)"},
        {server.url("/endless.xml"), "Promotion list not loaded (answer larger than 262144 bytes)"},
        {server.url("/malformed.xml"), "Promotion list not loaded (malformed list)"},
        {server.url("/nogame.xml"), "Promotion list not loaded (malformed list)"},
        {server.url("/error.xml"), "Promotion list not loaded (HTTP status 500)"},
        {"http://127.0.0.1:1/list.xml", "Promotion list not loaded ("},
        {"file:///etc/passwd", "Promotion list not loaded ("},
    };
    for (const Case& c : cases) {
        // A new world with an emptied directory for each case, so no earlier list or cache can
        // stand in for the failed one.
        PromoWorld w(c.url, 1);
        engine::LogCapture log;
        w.runUntilDone();
        EXPECT_TRUE(w.promo->entries().empty()) << c.url;
        EXPECT_EQ(w.promo->source(), "") << c.url;
        // The first count takes in every line about the list, the second just the expected one;
        // both being 1 means that nothing else was logged about it.
        EXPECT_EQ(log.count("Promotion list"), 1) << c.url;
        EXPECT_EQ(log.count(c.line), 1) << c.url;
        // A refused answer must not be cached, or the next run would load it.
        EXPECT_FALSE(std::filesystem::exists(w.dir / CrossPromoXmlData::kCacheFile)) << c.url;
    }
}

TEST(CrossPromoXmlData, FramesGoOnWhileTheDownloadRuns) {
    // 1500 ms is long against two frames without a pause, yet well within the default waiting time
    // of 5 s.
    net_test::LocalHttpServer server({{"/slow.xml", {200, kGoodList, 1500}}});
    PromoWorld w(server.url("/slow.xml"));
    w.world.tick(1.0f / 60.0f);
    w.world.tick(1.0f / 60.0f);
    // Had a frame waited for the answer, the download would be over by now.
    EXPECT_TRUE(w.promo->downloading());
    EXPECT_TRUE(w.promo->entries().empty());
    w.runUntilDone();
    EXPECT_EQ(w.promo->entries().size(), 3u) << "a list within the waiting time is used";
}
