// Replays on the real match scene, headless: the recorder's ring keeps a fixed size, a replay
// shows the recorded poses under its mark with the match frozen, and skipping it puts back
// everything exactly, so the match goes on as if nothing had been shown.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "../match_scene_fixture.h"
#include "competitions/results/skip_menu_listener.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "match/presentation/replay/last_thumbnail_sprite.h"
#include "match/presentation/replay/replay_director.h"
#include "match/presentation/replay/replay_recorder.h"
#include "profile/keys.h"

using namespace match_scene_test;

namespace {

// Everything that decides how play goes on, bit for bit.
std::string digest(MatchScene& m) {
    // Two matches whose digests agree have the ball and all players in the same places with the
    // same facing, and the same ball velocity, state, score and next random number.
    std::ostringstream out;
    auto bits = [&](const glm::vec3& v) {
        std::uint32_t u[3];
        // The floats are copied as raw bits because printing them would round, and a difference in
        // the last digit could then pass unseen and grow as play goes on.
        std::memcpy(u, &v, sizeof u);
        out << u[0] << ',' << u[1] << ',' << u[2] << ';';
    };
    for (const char* tag : {"Ball", "PlayerTeam", "OponentTeam"}) {
        for (engine::GameObject* o : m.world.findGameObjectsWithTag(tag)) {
            bits(o->transform().position());
            bits(o->transform().forward());
        }
    }
    bits(m.ball().velocity());
    InGameState& g = m.game();
    // Drawing a number shows where the random sequence stands, but it also moves the sequence on.
    // Matches to be compared must therefore be digested equally often, or the digest itself drives
    // them apart.
    out << int(g.state) << ' ' << g.score_local << ' ' << g.score_visiting << ' ' << m.world.random().Range(0, 1 << 30);
    return out.str();
}

struct ReplayMatch {
    MatchScene m;
    explicit ReplayMatch(bool autoReplay = false)
        : m(11, GameMode::QUICK_MATCH, [autoReplay](MatchScene& s) {
              TeamManagementScript::of(s.world).NUMBER_OF_ROUNDS = 2;
              s.store.setInt(keys::AutoReplay, autoReplay ? 1 : 0);
          }) {
        registerSkipButton(m.world);
        // This and the flag below are set once the match is built. Without them a headless match
        // offers no replays and records no poses, as NoneInAHeadlessMatchSoItsPlayIsUntouched
        // shows.
        director().requireDrawnFrames = false;  // headless, as if frames were drawn
        m.ctx.constants.isEveryPlayVideoSupported = true;
    }
    ReplayDirector& director() { return *ReplayDirector::of(m.world); }
    ReplayRecorder& recorder() { return *m.world.findObjectOfType<ReplayRecorder>(); }
    void basket() {
        Sphere& b = m.ball();
        // The basket is made without a throw: the ball is freed, placed 0.3 above the ring, and
        // the ring told of the touch directly.
        b.owner.reset();
        b.distThrowed = 2.0f;
        b.transform().setPosition(m.ringObject("OponentRing").transform().position() + glm::vec3(0, 0.3f, 0));
        m.ring("OponentRing").ballTouched(b.gameObject());
    }
};

}  // namespace

TEST(ReplayRecorder, KeepsTheLastFramesInAFixedRing) {
    ReplayMatch r;
    const PoseRing& ring = *r.recorder().ring();
    EXPECT_GT(r.recorder().trackedCount(), 200u) << "the ball and ten whole rigs";
    const std::size_t bytes = ring.bytes();
    // Three times the capacity makes the ring overwrite its frames, so the size and byte checks
    // see it in steady use and not just filled.
    r.m.tick(static_cast<int>(ReplayRecorder::kCapacityFrames) * 3);
    EXPECT_EQ(ring.size(), ReplayRecorder::kCapacityFrames);
    EXPECT_EQ(ring.bytes(), bytes) << "memory does not grow";
    // Frame numbers keep counting up while the storage is reused. With room for 4 and newest 11,
    // the oldest held is 11 - 4 + 1 = 8.
    EXPECT_EQ(ring.oldest(), ring.newest() - static_cast<std::int64_t>(ReplayRecorder::kCapacityFrames) + 1);

    // The newest frame is this frame's pose of the ball.
    const int ball = r.recorder().indexOf(r.m.ball().gameObject());
    // A negative index would mean the ball is not tracked, and it is used to index the poses next,
    // so the test must stop here.
    ASSERT_GE(ball, 0);
    // The poses hold local positions. The exact match also requires that nothing moves the ball
    // after the recorder has taken the frame.
    EXPECT_EQ(ring.poses(ring.newest())[ball].position, r.m.ball().transform().localPosition());

    // A frozen game records nothing new.
    const std::int64_t newest = ring.newest();
    r.m.world.setTimeScale(0.0f);
    r.m.tick(30);
    EXPECT_EQ(ring.newest(), newest);
}

TEST(PoseRing, FindsTheFrameOfATimeAmongTheHeldOnes) {
    // One pose to a frame and room for four frames.
    PoseRing ring(1, 4);
    EXPECT_EQ(ring.frameAt(1.0), -1);
    // Six frames at 0, 0.5 and so on up to 2.5 go into four places, so frames 0 and 1 are
    // overwritten. Each frame's number is written into its x to recognise it by.
    for (int i = 0; i < 6; ++i) ring.beginFrame(i * 0.5)->position.x = static_cast<float>(i);
    // Frames 2..5 held, at 1.0, 1.5, 2.0, 2.5.
    EXPECT_EQ(ring.oldest(), 2);
    EXPECT_EQ(ring.frameAt(0.2), 2) << "earlier than all: the oldest";
    // 1.7 falls between frame 3 at 1.5 and frame 4 at 2.0 and gives 3; a time past the newest,
    // like 9.0 below, gives the newest.
    EXPECT_EQ(ring.frameAt(1.7), 3);
    EXPECT_EQ(ring.frameAt(2.0), 4);
    EXPECT_EQ(ring.frameAt(9.0), 5);
    EXPECT_EQ(ring.poses(4)->position.x, 4.0f);
    EXPECT_FALSE(ring.holds(1));
}

TEST(Replay, ShowsTheBasketFrozenUnderItsMarkAndSkippingLeavesNoTrace) {
    // Two matches from the same seed get the same steps. Only the first shows a replay; the second
    // is the measure of what play would have been without one.
    ReplayMatch played;
    ReplayMatch frozen;
    for (ReplayMatch* r : {&played, &frozen}) {
        r->m.tickSeconds(4.0f);
        r->basket();
        r->m.tickSeconds(1.5f);
    }
    // Both must agree before the replay, or a difference found later would prove nothing about it.
    // The call also draws one random number in each, which keeps them level.
    ASSERT_EQ(digest(played.m), digest(frozen.m));

    ReplayDirector& d = played.director();
    ASSERT_TRUE(d.canPlay());
    bool finished = false;
    ASSERT_TRUE(d.playLastBasket([&] { finished = true; }));
    EXPECT_EQ(played.m.world.timeScale(), 0.0f);
    EXPECT_TRUE(played.m.world.find("ReplayMark"));
    EXPECT_FALSE(played.m.world.findWithTag("HUD")) << "the HUD steps aside";
    // The basket's time is worked out from the first frame, so the check below really measures the
    // length of the stretch: kSecondsBefore plus kSecondsAfter, give or take 0.05 seconds.
    const double basketTime = played.recorder().ring()->time(d.firstFrame()) + ReplayDirector::kSecondsBefore;
    EXPECT_NEAR(played.recorder().ring()->time(d.lastFrame()), basketTime + ReplayDirector::kSecondsAfter, 0.05);

    // A second in, the ball is where it was a second after the replay's first frame.
    played.m.tick(60);
    const PoseRing& ring = *played.recorder().ring();
    const int ball = played.recorder().indexOf(played.m.ball().gameObject());
    EXPECT_GT(d.shownFrame(), d.firstFrame());
    EXPECT_EQ(played.m.ball().transform().localPosition(), ring.poses(d.shownFrame())[ball].position);
    EXPECT_NEAR(ring.time(d.shownFrame()) - ring.time(d.firstFrame()), 1.0, 0.05);

    // The same stretch frozen in the other match, then the tap that skips.
    frozen.m.world.setTimeScale(0.0f);
    // The other match stands still for the same 60 ticks, so whatever goes on during a freeze goes
    // on in both and only the replay's own traces can differ.
    frozen.m.tick(60);
    frozen.m.world.setTimeScale(1.0f);
    // The tap: the mark's button over the whole screen.
    engine::Button* tap = played.m.world.find("ReplayMark")->getComponent<engine::Button>();
    ASSERT_TRUE(tap);
    // The handlers are called directly, and no tick follows before the checks: skipping has to
    // restore poses, time scale and HUD at once, and to call the finish callback.
    for (auto& handler : tap->onClick) handler();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(d.playing());
    EXPECT_EQ(played.m.world.timeScale(), 1.0f);
    EXPECT_FALSE(played.m.world.find("ReplayMark"));
    EXPECT_TRUE(played.m.world.findWithTag("HUD"));
    EXPECT_EQ(digest(played.m), digest(frozen.m)) << "every pose back as it was";

    // Six more seconds of play bring out differences the digest does not read itself, as they
    // would show in where the ball and players end up.
    for (ReplayMatch* r : {&played, &frozen}) r->m.tickSeconds(6.0f);
    EXPECT_EQ(digest(played.m), digest(frozen.m)) << "and play goes on the same";
}

TEST(Replay, RunsToItsEndByItselfAndGetsAFreshThumbnail) {
    ReplayMatch r;
    r.m.tickSeconds(5.0f);
    r.basket();
    r.m.tickSeconds(0.5f);
    r.m.world.setTimeScale(0.0f);  // a round summary or the pause menu is up
    // A replay stops and restarts time itself, so it is refused while something else holds the
    // time scale at 0.
    EXPECT_FALSE(r.director().playLastBasket());
    r.m.world.setTimeScale(1.0f);
    ASSERT_TRUE(r.director().playLastBasket());
    // The whole stretch and 0.2 seconds more, with no skip, so the replay has to end on its own.
    r.m.tickSeconds(ReplayDirector::kSecondsBefore + ReplayDirector::kSecondsAfter + 0.2f);
    EXPECT_FALSE(r.director().playing());
    EXPECT_EQ(r.m.world.timeScale(), 1.0f);
    LastThumbnailSprite* thumb = r.director().thumbnail().get();
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->thumbnailWidth, 128);
    EXPECT_EQ(thumb->thumbnailHeight, 72);
}

TEST(Replay, AutoReplayPlaysTheBasketByItselfOtherwiseTheButtonOffersIt) {
    ReplayMatch autoOn(true);
    autoOn.m.tickSeconds(4.0f);
    autoOn.basket();
    EXPECT_TRUE(autoOn.m.tickUntil([&] { return autoOn.director().playing(); }, 3.0f));
    EXPECT_FALSE(autoOn.m.world.find("HUD/replayButton"));

    ReplayMatch autoOff(false);
    autoOff.m.tickSeconds(4.0f);
    autoOff.basket();
    EXPECT_TRUE(autoOff.m.tickUntil([&] { return autoOff.m.world.find("HUD/replayButton") != nullptr; }, 3.0f));
    EXPECT_FALSE(autoOff.director().playing());
}

TEST(Replay, NoneInAHeadlessMatchSoItsPlayIsUntouched) {
    // Built on the bare scene and not on ReplayMatch, so the headless settings stay as they are.
    // Auto replay is switched on, yet it must not start anything.
    MatchScene m(11, GameMode::QUICK_MATCH, [](MatchScene& s) { s.store.setInt(keys::AutoReplay, 1); });
    ReplayDirector& d = *ReplayDirector::of(m.world);
    EXPECT_FALSE(d.available());
    EXPECT_FALSE(m.ctx.constants.isEveryPlayVideoSupported);
    m.tickSeconds(2.0f);
    EXPECT_FALSE(d.playLastBasket());
    const ReplayRecorder& recorder = *m.world.findObjectOfType<ReplayRecorder>();
    ASSERT_TRUE(recorder.ring());
    EXPECT_EQ(recorder.ring()->size(), 0u) << "no replay can be shown, so no poses are kept";
}

TEST(ReplayThumbnail, TakesTheScreensShapeRoundingHalvesToEven) {
    struct Case {
        int w, h, expected;
    };
    // The height is 128 * h / w: 1080 x 1920 gives 227.56, rounded to 228, and 1024 x 768 gives
    // exactly 96.
    for (const Case& c : {Case{1920, 1080, 72}, Case{1080, 1920, 228}, Case{1024, 768, 96}, Case{256, 1, 0}}) {
        // 256 x 1 is 0.5 rounded to the even 0, kept at one row.
        EXPECT_EQ(LastThumbnailSprite::heightFor(c.w, c.h), std::max(c.expected, 1)) << c.w << "x" << c.h;
    }
    EXPECT_EQ(LastThumbnailSprite::heightFor(128 * 4, 5 * 4 + 2), 6) << "5.5 goes to 6";
    EXPECT_EQ(LastThumbnailSprite::heightFor(128 * 4, 9 * 4 + 2), 10) << "9.5 goes to 10";
    // 128 * 18 / 512 is 4.5. This is the case that tells the rounding apart: rounding halves up
    // would give 5 here, but the same 6 and 10 above.
    EXPECT_EQ(LastThumbnailSprite::heightFor(128 * 4, 4 * 4 + 2), 4) << "4.5 goes to 4";
}

TEST(ReplayThumbnail, ShowsItsTextureElevenSecondsOnAndNeverAgain) {
    MatchScene m(11, GameMode::QUICK_MATCH);
    engine::GameObject& g = m.world.createObject("Thumb");
    auto& tex = g.addComponent<engine::UiTexture>();
    engine::LogCapture log;
    auto& thumb = g.addComponent<LastThumbnailSprite>();
    engine::Image frame(256, 144, engine::Rgba8(200, 10, 10, 255));
    // The left half is blue and the right half red. Halved to 128 x 72 the border falls at x = 64,
    // so the pixels read at x = 10 and x = 100 lie well to either side.
    frame.fillRect(0, 0, 128, 144, engine::Rgba8(10, 10, 200, 255));
    thumb.fillFromFrame(frame);
    m.tickSeconds(10.9f);
    EXPECT_FALSE(tex.image);
    EXPECT_TRUE(log.contains("thumbnail everyplay-1"));
    m.tickSeconds(0.2f);
    EXPECT_TRUE(log.contains("thumbnail everyplay-0"));
    ASSERT_TRUE(tex.image);
    EXPECT_EQ(tex.image->width(), 128);
    EXPECT_EQ(tex.image->height(), 72);
    EXPECT_EQ(tex.image->pixel(10, 10), engine::Rgba8(10, 10, 200, 255)) << "the frame, scaled down";
    EXPECT_EQ(tex.image->pixel(100, 60), engine::Rgba8(200, 10, 10, 255));
    const auto shown = tex.image;
    // Longer than the first wait of eleven seconds, so a timer that repeats would have put in a
    // new image by now.
    m.tickSeconds(12.0f);
    EXPECT_EQ(tex.image, shown);
}

TEST(Replay, TheSkipButtonEndsItAndComesBackForTheNextReplay) {
    ReplayMatch r;
    r.m.tickSeconds(4.0f);
    r.basket();
    r.m.tickSeconds(1.5f);
    // The second pass asks for the same basket again, with no new one scored, so skipping must
    // leave the recorded stretch playable.
    for (int replay = 0; replay < 2; ++replay) {
        SCOPED_TRACE(replay);
        ASSERT_TRUE(r.director().playLastBasket());
        r.m.tick(10);
        // Looked up afresh in each pass, since the mark it hangs under goes away when a replay
        // ends.
        engine::GameObject* skip = r.m.world.find("ReplayMark/btnSkip");
        ASSERT_TRUE(skip);
        for (auto& handler : skip->getComponent<engine::Button>()->onClick) handler();
        r.m.tick(2);
        EXPECT_FALSE(r.director().playing());
        EXPECT_EQ(r.m.world.timeScale(), 1.0f);
    }
}
