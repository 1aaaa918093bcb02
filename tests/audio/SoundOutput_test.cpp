#include <gtest/gtest.h>

#include <allegro5/allegro_audio.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/GameState.h"
#include "app/GameStateId.h"
#include "app/UserState.h"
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

} // namespace
