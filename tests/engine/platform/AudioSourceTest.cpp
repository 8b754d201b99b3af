/*
 * Tests clip loading and the playing state of AudioSource without a sound device. The fixture
 * silences the output and puts the frame loop on a manual clock, so a source's position moves only
 * when a test calls Step. Most tests use the 0.5 s tone and step to just before and just after its
 * end. The last test leaves the fixture aside and runs in a process of its own, where the audio
 * driver cannot start.
 */
#include "engine/platform/AudioSource.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AudioClip.hpp"
#include "engine/platform/AudioSystem.hpp"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;

std::string Media(const std::string& name) {
    return std::string(MQ_SOURCE_DIR) + "/tests/fixtures/media/" + name;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::AudioSystem::SetSilent(true);
        Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        // Runs one frame on the new clock before the test body starts to step it.
        Engine::FrameLoop::Instance().RunFrame();
    }
    void TearDown() override { Engine::FrameLoop::Instance().SetClock(nullptr); }
    static void Step(double seconds) { Engine::FrameLoop::Instance().Step(seconds); }

    // A failed load is recorded with its reason and null is returned. ASSERT cannot be used here,
    // because it needs a function returning void.
    std::shared_ptr<AudioClip> Load(const std::string& name) {
        std::string error;
        auto clip = AudioClip::Load(Media(name), &error);
        EXPECT_NE(clip, nullptr) << error;
        return clip;
    }
};

TEST_F(AudioSourceTest, ClipLengthComesFromTheDecodedSamplesOfEachFormat) {
    const std::pair<const char*, double> cases[] = {{"tone.wav", 0.5}, {"tone.ogg", 1.0}, {"tone.mp3", 0.75}};
    for (const auto& [name, seconds] : cases) {
        SCOPED_TRACE(name);
        auto clip = Load(name);
        ASSERT_NE(clip, nullptr);
        // The tolerance leaves room for the small differences in length that lossy formats bring.
        EXPECT_NEAR(clip->length(), seconds, 0.01);
        // The sample count is per channel: length times frequency, whatever the number of
        // channels.
        EXPECT_EQ(clip->samples(), static_cast<int64_t>(std::llround(clip->length() * clip->frequency())));
    }
}

TEST_F(AudioSourceTest, ClipsLoadFromMemoryAndBadDataIsAnError) {
    // Opened at the end so that tellg gives the size; the read then needs the seek back to the
    // start.
    std::ifstream in(Media("tone.ogg"), std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string error;
    auto clip = AudioClip::LoadFromMemory(bytes, "tone.ogg", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->length(), 1.0, 0.01);

    const std::vector<uint8_t> garbage(100, 0x5a);
    EXPECT_EQ(AudioClip::LoadFromMemory(garbage, "garbage.mp3", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(AudioClip::Load(Media("missing.wav"), &error), nullptr);
    // The error string still holds the message of the failed decode, so finding the file name
    // shows that it was replaced.
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
}

TEST_F(AudioSourceTest, IsPlayingLastsExactlyTheClipLengthOnTheEngineClock) {
    AudioSource source;
    source.SetClip(Load("tone.wav"));  // 0.5 s
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Step(0.25);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25, 1e-9);
    // The total is now 0.49 s, and the next step makes it 0.51 s. Landing on 0.5 exactly would let
    // floating-point rounding decide the result.
    Step(0.24);
    EXPECT_TRUE(source.isPlaying());
    Step(0.02);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsAtOnce) {
    AudioSource source;
    source.SetClip(Load("tone.wav"));
    source.Play();
    Step(0.4);
    source.Play();  // from the start again
    Step(0.4);
    // 0.8 s have passed since the first Play, longer than the clip. It is still playing because
    // the second Play put the position back to 0, and it is now at 0.4.
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    AudioSource source;
    source.SetClip(Load("tone.wav"));
    source.SetLoop(true);
    source.Play();
    // One large step has to wrap several times: 1.6 s is three rounds of 0.5 s plus 0.1 s.
    Step(1.6);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1, 1e-6);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnpaused) {
    AudioSource source;
    source.SetClip(Load("tone.wav"));
    source.Play();
    Step(0.2);
    source.Pause();
    // Ten times the clip's length passes while paused, and the position must stay at 0.2 s.
    Step(5.0);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2, 1e-9);
    source.UnPause();
    // Playing resumes from 0.2 s: this step reaches 0.49 s and the next one 0.51 s.
    Step(0.29);
    EXPECT_TRUE(source.isPlaying());
    Step(0.02);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndKeepTheSourcePlayingUntilTheLastEnds) {
    AudioSource source;
    auto shortClip = Load("tone.wav");  // 0.5 s
    auto longClip = Load("tone.ogg");   // 1.0 s
    source.PlayOneShot(longClip);
    Step(0.3);
    source.PlayOneShot(shortClip, 0.5f);
    Step(0.6);  // long: 0.9 s in, short ended at 0.8
    EXPECT_TRUE(source.isPlaying());
    // At 1.1 s both are over: the short one ran from 0.3 to 0.8 s, the long one from 0 to 1.0 s.
    Step(0.2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clip(), nullptr) << "one-shots do not replace the main clip";
}

TEST_F(AudioSourceTest, VolumeIsClampedAndPitchIsKept) {
    AudioSource source;
    const std::pair<float, float> volumes[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}};
    for (const auto& [set, stored] : volumes) {
        source.SetVolume(set);
        EXPECT_FLOAT_EQ(source.volume(), stored);
    }
    source.SetPitch(1.25f);
    EXPECT_FLOAT_EQ(source.pitch(), 1.25f);
    source.SetClip(Load("tone.wav"));
    source.Play();
    // At pitch 1.25 the tone would last 0.4 s if pitch counted, so playing at 0.49 s shows that it
    // does not.
    Step(0.49);
    EXPECT_TRUE(source.isPlaying()) << "pitch does not change the playing length";
}

TEST_F(AudioSourceTest, FreeingAClipThatASourcePlaysIsSafe) {
    AudioSource source;
    source.PlayOneShot(Load("tone.wav"));  // the source keeps the clip alive
    Step(0.1);
    EXPECT_TRUE(source.isPlaying());
    // Clearing the main clip does not touch the one-shot, which is 0.1 s into its 0.5 s.
    source.SetClip(nullptr);
    source.Play();  // no clip: nothing starts, the one-shot goes on
    EXPECT_TRUE(source.isPlaying());
}

// In a fresh process: no usable audio driver at all. Exit code 0 means the sound API
// still worked silently on the engine clock and the failure was logged exactly once.
[[noreturn]] void RunWithBrokenAudioDriver() {
    // Must come before the first use of audio, since SDL reads the variable when it starts its
    // audio driver.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    int warnings = 0;
    auto listening = Engine::Log::AddListener([&](const Engine::LogMessage& m) {
        warnings += m.type == Engine::LogType::Warning && m.message.find("Audio output") != std::string::npos;
    });
    Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
    Engine::FrameLoop::Instance().RunFrame();
    std::string error;
    auto clip = AudioClip::Load(Media("tone.wav"), &error);
    // A second load gives a repeated device failure the chance to log a second warning, which the
    // count at the end would reveal.
    auto again = AudioClip::Load(Media("tone.ogg"), &error);
    // The exit codes tell the failures apart: 2 for a clip that did not load, 3 for audible
    // output, 4 for wrong playing times and 5 for a warning count other than one.
    if (!clip || !again) {
        std::exit(2);
    }
    if (Engine::AudioSystem::IsAudible()) {
        std::exit(3);
    }
    AudioSource source;
    source.SetClip(clip);
    source.Play();
    Engine::FrameLoop::Instance().Step(0.4);
    const bool playing = source.isPlaying();
    Engine::FrameLoop::Instance().Step(0.2);
    if (!playing || source.isPlaying()) {
        std::exit(4);
    }
    std::exit(warnings == 1 ? 0 : 5);
}

TEST(AudioSystemFallback, AFailingAudioDeviceIsLoggedOnceAndSoundsRunSilently) {
    // This style starts the test program anew for the child instead of just forking, so audio
    // state from earlier tests is not carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithBrokenAudioDriver(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
