#include <gtest/gtest.h>

#include <allegro5/allegro_audio.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <unistd.h>

#include "app/GameState.h"
#include "shell/GameStateId.h"
#include "shell/UserState.h"
#include "app/init.h"
#include "audio/SoundManager.h"

namespace {

bool standInGladiator(int id, float* x, float* y, const char** voice) {
    if (id != 1) return false;
    *x = 420.0f; // 100 to the right of the listener
    *y = 180.0f;
    *voice = "Large/";
    return true;
}

// Sounds really go through Allegro's mixer on a silent ALSA device.
TEST(SoundOutput, EventsPlayThroughTheMixerAtTheSettingsLevels) {
    std::filesystem::path conf = std::filesystem::temp_directory_path() / "velmor_null_alsa.conf";
    if (!std::getenv("ALSA_CONFIG_PATH")) {
        std::ofstream(conf) << "pcm.!default { type null }\nctl.!default { type hw card 0 }\n";
        setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    }
    AudioPath = VELMOR_GAME_DIR "audio/";
    userState = UserState{};
    gameState.gameTime = 1000;
    gameState.state = GS_MAIN_MENU;
    SoundManager sm;
    sm.gladiatorLookup = &standInGladiator;
    ASSERT_TRUE(sm.setup());
    if (sm.engine.isSilent()) {
        sm.cleanup();
        GTEST_SKIP() << "no ALSA output could be opened";
    }
    sm.updateVolumes();
    sm.startMainMenuMusic();
    ALLEGRO_SAMPLE_INSTANCE* out = sm.engine.outputOf(sm.menuMusic.instance);
    ASSERT_NE(out, nullptr);
    EXPECT_NE(al_get_sample(out), nullptr);
    EXPECT_TRUE(al_get_sample_instance_playing(out));
    EXPECT_TRUE(al_get_sample_instance_attached(out));
    EXPECT_FLOAT_EQ(al_get_sample_instance_gain(out), 0.3f);
    userState.music_vol = 0.5f;
    sm.updateVolumes();
    EXPECT_FLOAT_EQ(al_get_sample_instance_gain(out), 0.15f);

    gameState.state = GS_BATTLE;
    sm.glad(1, SND_HURT_SMALL);
    ALLEGRO_SAMPLE_INSTANCE* voice = sm.engine.outputOf(sm.lastOneShot);
    ASSERT_NE(voice, nullptr);
    EXPECT_GT(al_get_sample_instance_pan(voice), 0.1f); // heard to the right
    EXPECT_TRUE(al_get_sample_instance_playing(voice));
    sm.magGood();
    ALLEGRO_SAMPLE_INSTANCE* mag = sm.engine.outputOf(sm.lastOneShot);
    ASSERT_NE(mag, nullptr);
    EXPECT_GT(al_get_sample_instance_pan(mag), 0.1f);
    sm.legGood();
    ALLEGRO_SAMPLE_INSTANCE* leg = sm.engine.outputOf(sm.lastOneShot);
    ASSERT_NE(leg, nullptr);
    EXPECT_LT(al_get_sample_instance_pan(leg), -0.1f);

    // Stopped with a fade, the music leaves the mixer once the fade is over.
    sm.stopMainMenuMusic();
    for (int i = 0; i < 200; ++i) {
        gameState.gameTime += 16;
        sm.update();
    }
    EXPECT_EQ(sm.engine.outputOf(sm.menuMusic.instance), nullptr);
    sm.cleanup();
    std::filesystem::remove(conf);
}

// The samples are read on a worker while the menu shows: the game goes on at
// once, and once the worker is done every event of the bank plays its sample.
TEST(SoundOutput, TheWorkerBringsEverySample) {
    std::filesystem::path conf = std::filesystem::temp_directory_path() / "velmor_null_alsa2.conf";
    if (!std::getenv("ALSA_CONFIG_PATH")) {
        std::ofstream(conf) << "pcm.!default { type null }\nctl.!default { type hw card 0 }\n";
        setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    }
    const char* audio = std::getenv("VELMOR_AUDIO_DIR"); // set where the game folder lies elsewhere
    AudioPath = audio && *audio ? audio : VELMOR_GAME_DIR "audio/";
    userState = UserState{};
    gameState.gameTime = 1000;
    SoundManager sm;
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(sm.setup());
    if (sm.engine.isSilent()) {
        ::testing::internal::GetCapturedStdout();
        sm.cleanup();
        GTEST_SKIP() << "no ALSA output could be opened";
    }
    // The log tells the end of the load, not its start.
    EXPECT_EQ(::testing::internal::GetCapturedStdout().find("loadSampleData"), std::string::npos);
    // Waits on the worker's own progress, not on a fixed time, through the
    // game's own per-frame update.
    ::testing::internal::CaptureStdout();
    for (int i = 0; i < 60000 && sm.engine.samplesLoading(); ++i) {
        ++gameState.gameTime;
        sm.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ++gameState.gameTime;
    sm.update();
    std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_FALSE(sm.engine.samplesLoading());
    const auto done = log.find("loadSampleData...done\n");
    EXPECT_NE(done, std::string::npos) << log;
    EXPECT_EQ(log.find("loadSampleData", done + 1), std::string::npos) << "said once";
    std::uint64_t now = gameState.gameTime;
    int played = 0;
    for (const std::string& path : sm.engine.eventPaths()) {
        SoundEventHandle ev;
        ASSERT_EQ(sm.engine.findEvent(path, &ev), SoundResult::Ok);
        if (sm.engine.eventDef(ev)->samples.empty()) continue;
        SoundPlayHandle p;
        ASSERT_EQ(sm.engine.create(ev, &p), SoundResult::Ok) << path;
        ASSERT_EQ(sm.engine.start(p), SoundResult::Ok) << path;
        sm.engine.update(++now);
        ALLEGRO_SAMPLE_INSTANCE* out = sm.engine.outputOf(p);
        ASSERT_NE(out, nullptr) << path;
        EXPECT_NE(al_get_sample(out), nullptr) << path;
        sm.engine.stop(p, false);
        sm.engine.release(p);
        sm.engine.update(++now);
        ++played;
    }
    EXPECT_GT(played, 50);
    sm.cleanup();
    std::filesystem::remove(conf);
}

// An output the device never lets go of is left behind, and the program still
// ends, with its own exit code, though a step of its shut-down registered
// before (as Allegro's own is) would wait on that output for ever.
TEST(SoundOutputDeathTest, AStuckOutputLeavesTheProgramFreeToEnd) {
    {
        SoundEngine probe;
        ASSERT_EQ(probe.open(), SoundResult::Ok);
        if (probe.isSilent()) GTEST_SKIP() << "no ALSA output could be opened";
    }
    const std::string style = ::testing::FLAGS_gtest_death_test_style;
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            std::atexit([] { std::_Exit(99); });
            SoundEngine engine;
            engine.open();
            SoundEngine::setOutputReleaser(
                [](ALLEGRO_MIXER*, ALLEGRO_VOICE*) {
                    for (;;)
                        pause();
                },
                std::chrono::milliseconds(100));
            engine.close();
            std::cerr << (SoundEngine::outputStuck() ? "left stuck" : "let go") << std::endl;
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "left stuck");
    ::testing::FLAGS_gtest_death_test_style = style;
}

} // namespace
