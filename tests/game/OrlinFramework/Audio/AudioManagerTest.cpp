/*
 * Plays real sound files through the audio manager in silence and checks volumes, pooling of
 * effect sources, fades, ducking, clip caching and the singleton's life. Time moves only when a
 * test steps the frame loop, so fades can be sampled midway. Requests finish over later frames
 * because clips are loaded first; tests therefore wait for a visible state, such as a used source
 * or the playing address, before they look at a channel. Resets before and after each test keep
 * global engine state from leaking into the next one.
 */
#include "game/OrlinFramework/Audio/AudioManager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/assets/AddressLoader.hpp"
#include "engine/assets/AssetPaths.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/FrameLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AudioClip.hpp"
#include "engine/platform/AudioSource.hpp"
#include "engine/platform/AudioSystem.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/scene/Destroy.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/task/TaskScheduler.hpp"
#include "engine/tween/Tween.hpp"
#include "game/OrlinFramework/SingletonResets.hpp"
#include "tests/engine/platform/PlayerPrefsTestSupport.hpp"

namespace {

using Engine::PlayerPrefs;
using OrlinFramework::Audio::AudioManager;

// The lengths decide which clip suits a test: this one ends quickly and hands its source back to
// the pool.
constexpr const char* kClick = "Game/Audios/sound_click.mp3";  // about 0.08 s
constexpr const char* kSuccess = "Game/Audios/sucess.wav";     // about 0.6 s
// Long enough for several effects to overlap and for a music fade to be watched while the clip
// plays.
constexpr const char* kCongrats = "Game/Audios/Congrats.mp3";  // about 1.4 s
constexpr const char* kCombo = "Game/Audios/corret_1.mp3";     // about 0.5 s
constexpr double kFrame = 1.0 / 60.0;

// The game's own sounds, heard silently on the manual clock, with a fresh store and a
// manager on an object of the active scene.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::AudioSystem::SetSilent(true);
        // With a manual clock the fades and clip positions depend on the stepped frames and not on
        // the speed of the machine.
        Engine::FrameLoop::Instance().SetClock(std::make_shared<Engine::ManualClock>());
        Engine::SceneManager::ResetForTests();
        OrlinFramework::SingletonResets::ResetAllForTests();
        Engine::AddressLoader::ResetForTests();
        // Kept so that TearDown can put back the asset root, which is global to the test program.
        previousRoot = Engine::AssetPaths::Root();
        Engine::AssetPaths::SetRoot(MQ_ASSETS_DIR);
        PlayerPrefs::Open(dir.path());
        // Collects whatever is more serious than an ordinary log, so tests can demand either a
        // complaint or silence.
        problems = Engine::Log::AddListener([this](const Engine::LogMessage& m) {
            if (m.type != Engine::LogType::Log) {
                logged.push_back(m.message);
            }
        });
        // Comes last, so the manager starts with the fresh store, asset root and clock already in
        // place.
        manager = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture and writes into its list, so it is cut off
        // before the resets below can log anything.
        problems.Disconnect();
        Engine::Tween::ResetForTests();
        Engine::SceneManager::ResetForTests();
        OrlinFramework::SingletonResets::ResetAllForTests();
        Engine::TaskScheduler::ResetForTests();
        Engine::AddressLoader::ResetForTests();
        Engine::AssetPaths::SetRoot(previousRoot);
        // The store is closed while its temporary directory still exists; the directory member
        // goes only when the fixture is destroyed.
        PlayerPrefs::Close();
    }

    static void RunFor(double seconds) {
        // The small tolerance absorbs rounding in the summed frame times. RunFor(0.1) is meant to
        // take 6 frames, and a sum that lands just under 0.1 would otherwise add a seventh.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            Engine::FrameLoop::Instance().Step(kFrame);
        }
    }
    // Frames until `done` holds, at most `seconds` of them; false when it never did.
    static bool RunUntil(const std::function<bool()>& done, double seconds = 2.0) {
        for (double t = 0; t < seconds; t += kFrame) {
            // Tested before stepping, so a condition that already holds uses up no frame.
            if (done()) {
                return true;
            }
            Engine::FrameLoop::Instance().Step(kFrame);
        }
        // One more look, because the last step of the loop may have made it true.
        return done();
    }
    const Engine::AudioSource& Music() const { return manager->MusicAudioSource(); }
    // Starts the music and waits until its fade-in is over.
    void StartMusic(const char* path) {
        manager->PlayMusic(path, true);
        // The playing address changes when the loaded clip takes over the channel, which is also
        // when its fade-in begins.
        ASSERT_TRUE(RunUntil([&] { return manager->playingMusic() == path; }));
        // The two extra frames make up for the fade not lining up exactly with whole frames.
        RunFor(AudioManager::kMusicFadeSeconds + 2 * kFrame);
    }

    PlayerPrefsTest::TempDir dir;
    std::filesystem::path previousRoot;
    Engine::Connection problems;
    std::vector<std::string> logged;
    // Owned by its scene object, not by the fixture; the pointer is stale once a test destroys
    // that object.
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, VolumesAreFullWhenAbsentAndStoredClampedUnderTheirKeys) {
    struct Volume {
        const char* key;
        std::function<float()> get;
        std::function<void(float)> set;
    };
    AudioManager& m = *manager;
    const Volume volumes[] = {
        {"mainVolume", [&] { return m.MainVolume(); }, [&](float v) { m.SetMainVolume(v); }},
        {"musicVolume", [&] { return m.MusicVolume(); }, [&](float v) { m.SetMusicVolume(v); }},
        {"soundVolume", [&] { return m.SoundVolume(); }, [&](float v) { m.SetSoundVolume(v); }},
    };
    struct Write {
        float written;
        float stored;
    };
    // Values outside 0 to 1 are stored as the nearest bound: 1.5 becomes 1 and -0.2 becomes 0.
    const Write writes[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}};
    for (const Volume& v : volumes) {
        SCOPED_TRACE(v.key);
        EXPECT_EQ(v.get(), 1.0f);
        // Reading a volume that is absent must not write its default into the store.
        EXPECT_FALSE(PlayerPrefs::HasKey(v.key));
        for (const Write& w : writes) {
            v.set(w.written);
            // The fallback of -1 lies outside the volume range, so a missing key cannot pass for a
            // stored value.
            EXPECT_EQ(PlayerPrefs::GetFloat(v.key, -1.0f), w.stored) << w.written;
            EXPECT_EQ(v.get(), w.stored) << w.written;
        }
        v.set(0.5f);
        // Not a number has no nearest bound, so it is refused with an exception and the 0.5
        // written before stays.
        EXPECT_THROW(v.set(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
        EXPECT_EQ(PlayerPrefs::GetFloat(v.key, -1.0f), 0.5f);
    }
    PlayerPrefs::SetFloat("musicVolume", 7.0f);  // written by something else
    // Reading clamps as well, so a stored 7 is heard as 1.
    EXPECT_EQ(manager->MusicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, AVolumeWriteSetsItsChannelsAtOnce) {
    manager->PlaySound(kCongrats);
    // The effect gets its source only after its clip has loaded; the reference below needs that
    // source to exist.
    ASSERT_TRUE(RunUntil([&] { return manager->UsedSoundSources().size() == 1; }));
    const Engine::AudioSource& effect = *manager->UsedSoundSources().front();

    manager->SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
    EXPECT_FLOAT_EQ(manager->AmbienceAudioSource().volume(), 0.5f);
    // The sound effect does not follow the music volume, while ambience does.
    EXPECT_FLOAT_EQ(effect.volume(), 1.0f);

    manager->SetMainVolume(0.8f);
    // A channel's level is the main volume times its own: 0.8 × 0.5 = 0.4 for music and ambience.
    EXPECT_FLOAT_EQ(Music().volume(), 0.4f);
    EXPECT_FLOAT_EQ(manager->AmbienceAudioSource().volume(), 0.4f);
    EXPECT_FLOAT_EQ(effect.volume(), 0.8f);

    manager->SetSoundVolume(0.25f);
    // 0.8 × 0.25 = 0.2 for the effect, while the music keeps its 0.4.
    EXPECT_FLOAT_EQ(effect.volume(), 0.2f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.4f);
}

TEST_F(AudioManagerTest, SoundVolumeZeroPlaysNothingAndLeavesThePoolAlone) {
    manager->PlaySound(kClick);
    // Lets the short click play out first, so that one idle source and one cached clip are there
    // to be left alone.
    ASSERT_TRUE(RunUntil([&] { return manager->UnusedSoundSources().size() == 1; }));
    ASSERT_TRUE(manager->IsCached(kClick));

    manager->SetSoundVolume(0.0f);
    manager->PlaySound(kClick);
    manager->PlaySound(kSuccess);
    // Looks at several frames in a row, since a sound that was wrongly requested would show up
    // only after its load.
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_TRUE(manager->UsedSoundSources().empty());
        Engine::FrameLoop::Instance().Step(kFrame);
    }
    EXPECT_EQ(manager->UnusedSoundSources().size(), 1u);
    EXPECT_FALSE(manager->UnusedSoundSources().front()->isPlaying());
    EXPECT_FALSE(manager->IsCached(kSuccess));  // not even loaded
    EXPECT_EQ(manager->PlayingSoundsCount(kClick), 0);
}

TEST_F(AudioManagerTest, FourOverlappingEffectsLeaveThreeIdleSourcesWhenTheyEnd) {
    for (int i = 0; i < 4; ++i) {
        manager->PlaySound(kCongrats);
    }
    // The four requests overlap because the clip lasts far longer than the few frames the loading
    // takes.
    ASSERT_TRUE(RunUntil([&] { return manager->UsedSoundSources().size() == 4; }));
    EXPECT_EQ(manager->PlayingSoundsCount(kCongrats), 4);
    for (const auto& source : manager->UsedSoundSources()) {
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->clip()->name(), "Congrats");
    }
    const double length = manager->UsedSoundSources().front()->clip()->length();

    // A source is handed back in a frame after its clip has ended, hence the extra frames.
    RunFor(length + 2 * kFrame);
    EXPECT_TRUE(manager->UsedSoundSources().empty());
    // The pool keeps at most poolCount idle sources, which is 3, so one of the four is not kept.
    EXPECT_EQ(manager->UnusedSoundSources().size(), AudioManager::poolCount);
    EXPECT_EQ(manager->PlayingSoundsCount(kCongrats), 0);

    // The pool is used again before any source is made.
    const Engine::AudioSource* firstIdle = manager->UnusedSoundSources().front().get();
    manager->PlaySound(kCombo);
    ASSERT_TRUE(RunUntil([&] { return manager->UsedSoundSources().size() == 1; }));
    // Comparing addresses shows that the first idle source itself was taken, which leaves two of
    // the three.
    EXPECT_EQ(manager->UsedSoundSources().front().get(), firstIdle);
    EXPECT_EQ(manager->UnusedSoundSources().size(), 2u);
}

TEST_F(AudioManagerTest, MusicFadesInFromSilenceAndOutBeforeTheNextClip) {
    manager->SetMusicVolume(0.5f);
    manager->PlayMusic(kCongrats, true);
    ASSERT_TRUE(RunUntil([&] { return manager->playingMusic() == kCongrats; }));
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop());
    float previous = Music().volume();
    // Close to silence instead of exactly zero, because the fade may have moved on within the
    // frame that started it.
    EXPECT_LT(previous, 0.1f);
    for (double t = 0; t < AudioManager::kMusicFadeSeconds; t += 0.1) {
        RunFor(0.1);
        // Sampled every tenth of a second: the level may stand still but must not drop on its way
        // up.
        EXPECT_GE(Music().volume(), previous);
        previous = Music().volume();
    }
    RunFor(2 * kFrame);
    EXPECT_FLOAT_EQ(Music().volume(), 0.5f);

    // A new address: the old clip fades out first, then the new one fades in.
    manager->PlayMusic(kCombo, false);
    RunFor(AudioManager::kMusicFadeSeconds / 2);
    EXPECT_GT(Music().volume(), 0.0f);
    EXPECT_LT(Music().volume(), 0.5f);
    // Halfway through the fade-out the channel still holds the old clip; the new one must not cut
    // it off.
    EXPECT_EQ(Music().clip()->name(), "Congrats");
    ASSERT_TRUE(RunUntil([&] { return manager->playingMusic() == kCombo; }));
    EXPECT_EQ(Music().clip()->name(), "corret_1");
    // The loop flag belongs to each request, so the looping of the first clip does not carry over.
    EXPECT_FALSE(Music().loop());
    EXPECT_LT(Music().volume(), 0.1f);
    RunFor(AudioManager::kMusicFadeSeconds + 2 * kFrame);
    EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
}

TEST_F(AudioManagerTest, TheMusicAlreadyPlayingRestartsAtItsLevelWithoutAFade) {
    StartMusic(kCongrats);
    // Moves the clip well past its start, so that the return to 0 below proves a restart.
    RunFor(0.4);
    EXPECT_GT(Music().time(), 0.3);
    manager->SetMusicVolume(0.6f);

    manager->PlayMusic(kCongrats, true);
    // No frame is stepped between the request and these checks, so the restart has to happen
    // within the call itself.
    EXPECT_FLOAT_EQ(Music().volume(), 0.6f);
    EXPECT_EQ(Music().time(), 0.0);
    EXPECT_TRUE(Music().isPlaying());
    RunFor(0.2);
    // A fade started by mistake would show up as another level by now.
    EXPECT_FLOAT_EQ(Music().volume(), 0.6f);
}

TEST_F(AudioManagerTest, StopMusicFadesOutThenStopsAndRestoresTheLevel) {
    StartMusic(kCongrats);
    manager->StopMusic();
    RunFor(AudioManager::kMusicFadeSeconds / 2);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_LT(Music().volume(), 1.0f);
    RunFor(AudioManager::kMusicFadeSeconds / 2 + 2 * kFrame);
    EXPECT_FALSE(Music().isPlaying());
    // The faded channel gets its full level back once it has stopped, so the silence comes from
    // stopping and not from a volume left at zero.
    EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
}

TEST_F(AudioManagerTest, AmbienceDucksTheMusicToFortyPercentAndBringsItBackAfterwards) {
    manager->SetMusicVolume(0.5f);
    StartMusic(kCongrats);
    manager->PlayAmbience(kSuccess);
    ASSERT_TRUE(RunUntil([&] { return manager->AmbienceAudioSource().isPlaying(); }));
    // The ducked level is 0.4 × 1 × 0.5 = 0.2, and it is reached by the time the ambience is
    // heard.
    EXPECT_FLOAT_EQ(Music().volume(), 0.2f);  // 40 % of main × music
    EXPECT_FLOAT_EQ(manager->AmbienceAudioSource().volume(), 0.5f);
    EXPECT_FALSE(manager->AmbienceAudioSource().loop());
    // This ends only because the ambience does not loop; until then the music must stay ducked in
    // each frame.
    while (manager->AmbienceAudioSource().isPlaying()) {
        EXPECT_FLOAT_EQ(Music().volume(), 0.2f);
        Engine::FrameLoop::Instance().Step(kFrame);
    }
    RunFor(AudioManager::kMusicFadeSeconds / 2);
    // The music climbs back from 0.2 to 0.5 over the fade time and does not jump.
    EXPECT_GT(Music().volume(), 0.2f);
    EXPECT_LT(Music().volume(), 0.5f);
    RunFor(AudioManager::kMusicFadeSeconds / 2 + 2 * kFrame);
    EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
}

TEST_F(AudioManagerTest, AMissingClipPlaysNothingIsNotCachedAndTheMusicComesBack) {
    StartMusic(kCongrats);
    manager->PlaySound("Game/Audios/missing.mp3");
    manager->PlayAmbience("Game/Audios/missing.mp3");
    RunFor(0.3);
    EXPECT_TRUE(manager->UsedSoundSources().empty());
    EXPECT_FALSE(manager->IsCached("Game/Audios/missing.mp3"));
    EXPECT_FALSE(manager->AmbienceAudioSource().isPlaying());
    RunFor(AudioManager::kMusicFadeSeconds + 2 * kFrame);
    // Ambience that never starts must not leave the music ducked.
    EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
    EXPECT_FALSE(logged.empty());  // the loader names the missing address
}

TEST_F(AudioManagerTest, AClipIsLoadedOnceAndSharedByEveryChannel) {
    manager->PlaySound(kSuccess);
    // Requested before the first load can have finished, so both requests have to end up with the
    // same clip.
    manager->PlaySound(kSuccess);
    ASSERT_TRUE(RunUntil([&] { return manager->UsedSoundSources().size() == 2; }));
    manager->PlayAmbience(kSuccess);
    ASSERT_TRUE(RunUntil([&] { return manager->AmbienceAudioSource().isPlaying(); }));
    EXPECT_EQ(manager->UsedSoundSources()[0]->clip(), manager->UsedSoundSources()[1]->clip());
    EXPECT_EQ(manager->AmbienceAudioSource().clip(), manager->UsedSoundSources()[0]->clip());
    EXPECT_TRUE(manager->IsCached(kSuccess));
}

TEST_F(AudioManagerTest, FlowsEndQuietlyWhenTheManagerIsDestroyed) {
    StartMusic(kCongrats);
    manager->PlaySound(kCongrats);
    manager->PlayAmbience(kSuccess);
    manager->PlayMusic(kCombo, true);
    manager->StopMusic();
    // Long enough to get the flows under way but not to finish them, so the object is destroyed
    // under fades and a playing effect.
    RunFor(0.1);
    Engine::Destroy(manager->sceneObject());
    // Gives what is left of the flows time to wake up; one that touched the destroyed manager
    // could then raise an error.
    RunFor(2.0);
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(AudioManagerTest, InstanceIsTheManagerOfTheScenesOrANewOneThatSurvivesSceneLoads) {
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_EQ(manager->sceneObject()->scene().name(), "DontDestroyOnLoad");

    // A second manager a scene brings is removed; the first one stays the manager.
    AudioManager* second = Engine::SceneObject::Create("Audio 2")->AddComponent<AudioManager>();
    ASSERT_NE(second, nullptr);
    // The second manager still exists when AddComponent returns; its removal needs a frame.
    RunFor(kFrame);
    EXPECT_EQ(AudioManager::Instance(), manager);

    // Without one in the scenes, the first use makes one on its own object.
    Engine::DestroyImmediate(manager->sceneObject());
    // The remembered instance is forgotten too, so that the next use has to search the scenes
    // again and finds none.
    OrlinFramework::SingletonResets::ResetAllForTests();
    AudioManager* made = AudioManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(AudioManager::Instance(), made);
    EXPECT_EQ(made->sceneObject()->name(), "(singleton) OrlinFramework.Audio.AudioManager");
    EXPECT_EQ(made->sceneObject()->scene().name(), "DontDestroyOnLoad");
    // The old manager is gone, so the fixture's pointer is moved to the one that replaced it.
    manager = made;
}

}  // namespace
