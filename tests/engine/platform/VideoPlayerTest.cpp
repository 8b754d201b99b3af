/*
 * Exercises a video player from opening a clip to its end, using a short clip read from disk or
 * served by a loopback server. Opening is asynchronous: a test subscribes or takes a task, calls
 * open, and then runs frames until the answer arrives or a time limit passes. The tests cover
 * which sources are accepted, what is drawn, how playing, pausing and finishing affect the
 * position, and that each attempt gets one answer even when it is replaced, closed or destroyed.
 * Allowed hosts and the CA file are process-wide settings, so the tests that change them set them
 * again at their end.
 */
#include "engine/platform/VideoPlayer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/render/Texture2D.hpp"
#include "engine/task/Task.hpp"
#include "tests/engine/platform/WebRequestTestSupport.hpp"

namespace {

using Engine::VideoPlayer;
using WebRequestTesting::ClosedLoopbackPort;
using WebRequestTesting::Fixture;
using WebRequestTesting::LoopbackServer;
using WebRequestTesting::ReadFile;
using WebRequestTesting::RunFramesUntil;

// A player made with kPixels draws into a texture; one made with kHeadless plays the same clip but
// keeps a null texture and a frame count of 0.
const VideoPlayer::Options kPixels{false, false};
const VideoPlayer::Options kHeadless{true, false};

// Opens and waits for the answer; nullopt if none came.
std::optional<bool> OpenAndWait(VideoPlayer& player, const std::string& source, bool autoPlay = true) {
    std::optional<bool> opened;
    // Subscribed before Open, so that no answer can be missed.
    auto connection = player.OnOpened([&](bool ok) { opened = ok; });
    player.Open(source, autoPlay);
    RunFramesUntil([&] { return opened.has_value(); }, 15.0);
    // The handler writes to a local variable by reference, so it must be gone before this function
    // returns; the player lives on and may answer again.
    connection.Disconnect();
    return opened;
}

// Expects the clip's own size of 160 by 90, so it does not suit a player that was given another
// picture size. The ASSERT leaves only this helper, and the calling test continues.
void ExpectRealPicture(const VideoPlayer& player) {
    RunFramesUntil([&] { return player.texture() != nullptr; }, 10.0);
    const auto texture = player.texture();
    ASSERT_NE(texture, nullptr) << "no picture was drawn";
    EXPECT_GT(player.frameCount(), 0u);
    EXPECT_EQ(texture->width(), 160);
    EXPECT_EQ(texture->height(), 90);
    // The test pattern is colourful: many bright pixels, and every pixel opaque.
    size_t bright = 0;
    size_t opaque = 0;
    const Engine::Pixel* pixels = texture->Data();
    for (size_t i = 0; i < 160u * 90u; ++i) {
        // Each comparison adds 0 or 1. All 14,400 pixels have to be opaque, and more than 3,600
        // need a channel above 128, which a black or empty picture would not reach.
        opaque += pixels[i].a == 255;
        bright += pixels[i].r > 128 || pixels[i].g > 128 || pixels[i].b > 128;
    }
    EXPECT_EQ(opaque, 160u * 90u);
    EXPECT_GT(bright, 160u * 90u / 4) << "the picture is mostly dark";
}

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.server().Get("/clip.mp4", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(ReadFile(Fixture("media/clip.mp4")), "video/mp4");
        });
        server.server().Get("/missing.mp4", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.Start();
    }
    LoopbackServer server;
};

TEST_F(VideoPlayerTest, ClipFromAFileOpensPlaysAndDrawsAPicture) {
    VideoPlayer player(kPixels);
    // Comparing with an optional separates three outcomes: opened, refused, and no answer within
    // the time limit.
    EXPECT_EQ(OpenAndWait(player, Fixture("media/clip.mp4")), std::optional<bool>(true)) << player.error();
    EXPECT_TRUE(player.isOpened());
    ExpectRealPicture(player);
    RunFramesUntil([&] { return player.position() > 0.2; }, 5.0);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.duration(), 2.0, 0.1);
}

TEST_F(VideoPlayerTest, PicturesComeAtTheAskedSizeAndAClosedPlayerShowsNone) {
    VideoPlayer player(kPixels);
    // The clip lasts only about two seconds; looping keeps it running, so that Close happens
    // during playback.
    player.SetLooping(true);
    player.SetPictureSize(320, 180);
    ASSERT_EQ(OpenAndWait(player, Fixture("media/clip.mp4")), std::optional<bool>(true)) << player.error();
    RunFramesUntil([&] { return player.texture() != nullptr; }, 10.0);
    ASSERT_NE(player.texture(), nullptr);
    EXPECT_EQ(player.texture()->width(), 320);
    EXPECT_EQ(player.texture()->height(), 180);
    EXPECT_EQ(player.videoWidth(), 160) << "the clip keeps its own size";

    player.Close();
    const uint64_t drawn = player.frameCount();
    // A condition that is never true makes this run for the whole 0.3 seconds. The other tests use
    // the same form to show that nothing happens.
    RunFramesUntil([] { return false; }, 0.3);  // pictures still due arrive meanwhile
    EXPECT_EQ(player.texture(), nullptr);
    EXPECT_EQ(player.frameCount(), drawn);
}

TEST_F(VideoPlayerTest, ClipFromALoopbackUrlOpensAndDrawsAPicture) {
    VideoPlayer player(kPixels);
    EXPECT_EQ(OpenAndWait(player, server.HttpUrl("/clip.mp4")), std::optional<bool>(true)) << player.error();
    ExpectRealPicture(player);
}

TEST_F(VideoPlayerTest, ClipsFromARemoteSourceOpenOnlyOverHttpFromAnAllowedHost) {
    Engine::WebRequest::SetAllowedRemoteHosts({"127.0.0.1"});
    VideoPlayer player(kHeadless);
    player.SetFromRemoteSource(true);
    const std::string refused[] = {
        Fixture("media/clip.mp4"),                     // a path on this machine
        "file://" + Fixture("media/clip.mp4"),         // the same as a URL
        server.Url("http", "localhost", "/clip.mp4"),  // a host that is not allowed
    };
    for (const std::string& source : refused) {
        SCOPED_TRACE(source);
        // The same player is used throughout, which also shows that a failed attempt does not
        // prevent a later one from succeeding.
        EXPECT_EQ(OpenAndWait(player, source), std::optional<bool>(false));
        EXPECT_EQ(player.state(), VideoPlayer::State::Failed);
        EXPECT_FALSE(player.error().empty());
    }
    EXPECT_EQ(OpenAndWait(player, server.HttpUrl("/clip.mp4")), std::optional<bool>(true)) << player.error();

    // With the name added, the URL refused above opens, so the list was what stopped it.
    Engine::WebRequest::SetAllowedRemoteHosts({"127.0.0.1", "localhost"});
    EXPECT_EQ(OpenAndWait(player, server.Url("http", "localhost", "/clip.mp4")), std::optional<bool>(true))
        << player.error();
    Engine::WebRequest::SetAllowedRemoteHosts({});
}

TEST(VideoPlayerTls, HttpsClipsOpenOnlyWhenTheServerCertificateVerifies) {
    LoopbackServer tls("loopback");
    tls.server().Get("/clip.mp4", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(ReadFile(Fixture("media/clip.mp4")), "video/mp4");
    });
    tls.Start();
    const std::string url = tls.Url("https", "127.0.0.1", "/clip.mp4");
    {
        VideoPlayer untrusting(kHeadless);
        EXPECT_EQ(OpenAndWait(untrusting, url), std::optional<bool>(false));
    }
    // Has to come before the next player is made; the one above was created without this setting
    // and must refuse the same URL.
    Engine::WebRequest::SetDefaultCaFile(Fixture("tls/ca.pem"));
    VideoPlayer trusting(kHeadless);  // takes the process CA setting when made
    EXPECT_EQ(OpenAndWait(trusting, url), std::optional<bool>(true)) << trusting.error();
    Engine::WebRequest::SetDefaultCaFile("");
}

TEST_F(VideoPlayerTest, ClipsThatCannotBeReachedReportNotOpened) {
    const std::string sources[] = {
        Fixture("media/no-such-clip.mp4"),
        server.HttpUrl("/missing.mp4"),
        "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/clip.mp4",
        "http://clips.example.com/clip.mp4",  // plain http off loopback: never contacted
        "clip.mp4",                           // neither an absolute path nor a URL
        Fixture("media/pattern.png") + ".broken",
    };
    // One player takes every source in turn, so each failure has to be reported afresh. The
    // missing clip is answered with status 404 and a text body, which must count as not opened.
    VideoPlayer player(kHeadless);
    for (size_t i = 0; i < std::size(sources); ++i) {
        SCOPED_TRACE(sources[i]);
        EXPECT_EQ(OpenAndWait(player, sources[i]), std::optional<bool>(false));
        EXPECT_EQ(player.state(), VideoPlayer::State::Failed);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_FALSE(player.error().empty());
    }
}

TEST_F(VideoPlayerTest, HeadlessPlayerDecodesTheClipToItsEndWithoutPictures) {
    VideoPlayer player(kHeadless);
    bool finished = false;
    // Connected before opening, so the end of the clip cannot slip past while the test waits for
    // the open answer.
    auto connection = player.OnFinished([&] { finished = true; });
    EXPECT_EQ(OpenAndWait(player, Fixture("media/clip.mp4")), std::optional<bool>(true)) << player.error();
    RunFramesUntil([&] { return finished; }, 10.0);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isOpened()) << "an ended clip stays open on its last picture";
    // The position stays near the end of the two-second clip and does not jump back to 0.
    EXPECT_GT(player.position(), 1.5);
    EXPECT_EQ(player.texture(), nullptr);
    EXPECT_EQ(player.frameCount(), 0u);

    player.Play();  // from the beginning again
    // The position was above 1.5, so playing at less than 1.0 shows that Play started over.
    RunFramesUntil([&] { return player.isPlaying() && player.position() < 1.0; }, 5.0);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(VideoPlayerTest, PausedOpenWaitsForPlay) {
    VideoPlayer player(kHeadless);
    EXPECT_EQ(OpenAndWait(player, Fixture("media/clip.mp4"), false), std::optional<bool>(true));
    // Time passes without Play, so a player that started by itself would be caught by the two
    // checks that follow.
    RunFramesUntil([] { return false; }, 0.3);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_LT(player.position(), 0.05);
    player.Play();
    RunFramesUntil([&] { return player.position() > 0.2; }, 5.0);
    EXPECT_TRUE(player.isPlaying());
    player.Pause();
    // Gives the pause a moment to take effect before the position is sampled; after that it has to
    // stay exactly the same.
    RunFramesUntil([] { return false; }, 0.1);
    const double held = player.position();
    RunFramesUntil([] { return false; }, 0.3);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.position(), held);
}

TEST_F(VideoPlayerTest, ClipOpenedPausedShowsItsFirstPicture) {
    VideoPlayer player(kPixels);
    EXPECT_EQ(OpenAndWait(player, Fixture("media/clip.mp4"), false), std::optional<bool>(true));
    // Opening paused must still decode and draw one picture, though playback has not begun.
    ExpectRealPicture(player);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, ReplacedOrClosedAttemptsAnswerNotOpenedOnce) {
    VideoPlayer player(kHeadless);
    std::vector<bool> answers;
    auto connection = player.OnOpened([&](bool ok) { answers.push_back(ok); });
    player.Open(server.HttpUrl("/clip.mp4"), true);
    // No frames run between the two calls, so the first attempt is still open when it is replaced.
    // Its false has to arrive before the true of the second.
    player.Open(Fixture("media/clip.mp4"), true);  // replaces the first
    RunFramesUntil([&] { return answers.size() >= 2; }, 10.0);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    answers.clear();
    player.Open(server.HttpUrl("/clip.mp4"), true);
    player.Close();
    RunFramesUntil([&] { return !answers.empty(); }, 5.0);
    // The wait above stops at the first answer; this extra time would reveal a second one for the
    // same attempt.
    RunFramesUntil([] { return false; }, 0.3);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(player.state(), VideoPlayer::State::Closed);
}

// The strings are taken by value because the caller passes temporaries, which would be gone once
// the coroutine suspends. The player is a reference and has to outlive the task.
Engine::Task<int> OpenTwiceAndCount(VideoPlayer& player, std::string good, std::string bad) {
    int opened = 0;
    opened += co_await player.OpenAsync(good, true) ? 1 : 0;
    opened += co_await player.OpenAsync(bad, true) ? 1 : 0;
    co_return opened;
}

TEST_F(VideoPlayerTest, OpenAsyncAnswersEachAttemptFromATask) {
    VideoPlayer player(kHeadless);
    auto task = OpenTwiceAndCount(player, Fixture("media/clip.mp4"), server.HttpUrl("/missing.mp4"));
    RunFramesUntil([&] { return task.IsCompleted(); }, 15.0);
    ASSERT_TRUE(task.IsCompleted());
    // The good clip adds 1 and the missing one 0. The state then reflects the last attempt,
    // although the one before it succeeded.
    EXPECT_EQ(task.Result(), 1);
    EXPECT_EQ(player.state(), VideoPlayer::State::Failed);
}

TEST_F(VideoPlayerTest, DestroyingAPlayerAnswersItsPendingOpenWithFalse) {
    auto player = std::make_unique<VideoPlayer>(kPixels);
    auto task = player->OpenAsync(server.HttpUrl("/clip.mp4"), true);
    RunFramesUntil([&] { return player->isPlaying(); }, 10.0);
    // The new player is built before the assignment destroys the old one, so for a moment both
    // exist, the old one still playing.
    player = std::make_unique<VideoPlayer>(kPixels);
    auto pending = player->OpenAsync(Fixture("media/clip.mp4"), true);
    player.reset();  // torn down while opening and while the first one was playing
    // The tasks outlive their players: both must complete and keep their results after the players
    // are gone.
    RunFramesUntil([&] { return task.IsCompleted() && pending.IsCompleted(); }, 5.0);
    ASSERT_TRUE(task.IsCompleted() && pending.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_FALSE(pending.Result());
}

}  // namespace
