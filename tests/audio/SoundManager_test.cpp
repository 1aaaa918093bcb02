/*
 * Drives the sound manager with a silent engine and a game clock that the tests move by hand. The
 * fixture resets the shared game and user state, connects a gladiator lookup and a marker
 * recorder, and then calls setup and updateVolumes before each test. Tests call the manager's
 * playing methods, step the clock through runUntil so that update can act, and read the result
 * back from the engine through play handles. A last test without the fixture covers a manager
 * whose banks cannot be loaded.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "shell/GameStateId.h"
#include "shell/UserState.h"
#include "app/init.h"
#include "audio/SoundManager.h"

namespace {

// A marker together with the game time at which the handler was told of it.
struct MarkerSeen {
    std::string name;
    std::uint32_t at;
};
// Kept outside the fixture so that the free function onMarker can reach it; SetUp empties it, so
// no marker carries over from one test to the next.
std::vector<MarkerSeen> markers;
void onMarker(const std::string& name) {
    markers.push_back({name, gameState.gameTime});
}

// Gladiators 0-9 stand in the arena; the rest of the table is empty.
bool lookup(int id, float* x, float* y, const char** voice) {
    // On false the outputs stay unwritten, and the manager is expected to play nothing, as the
    // case with gladiator 50 shows.
    if (id < 0 || id >= 10) return false;
    *x = 320.0f + 100.0f * static_cast<float>(id);
    *y = 180.0f;
    *voice = id == 0 ? "Female/" : "Medium/";
    return true;
}

class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioPath = VELMOR_GAME_DIR "audio/";
        // The user and game states are globals, so whatever an earlier test left in them has to be
        // overwritten.
        userState = UserState{};
        gameState.gameTime = 10000;
        gameState.state = GS_MAIN_MENU;
        gameState.gameOver = false;
        markers.clear();
        sm.output = SoundEngine::Output::Silent;
        sm.gladiatorLookup = &lookup;
        sm.musicMarkerHandler = &onMarker;
        // A fatal failure here keeps the test body from running on a manager that is not ready.
        ASSERT_TRUE(sm.setup());
        sm.updateVolumes();
    }
    void TearDown() override { sm.cleanup(); }
    // Moves the clock in frame-sized steps with one update for each, so events are seen only to
    // the nearest step. It can overshoot: 2300 ms in steps of 16 takes 144 steps and ends at 2304.
    void runUntil(std::uint32_t t, std::uint32_t step = 16) {
        while (gameState.gameTime < t) {
            gameState.gameTime += step;
            sm.update();
        }
    }
    // An empty path stands for a handle with no event behind it, which is how the table of
    // one-shots spells silence.
    std::string pathOf(SoundPlayHandle p) {
        const SoundEventDef* d = sm.engine.eventOfPlay(p);
        return d ? d->path : "";
    }
    float volumeOf(SoundPlayHandle p) {
        // No case expects a negative level, so a query that fails shows up as a mismatch.
        float v = -1;
        sm.engine.volume(p, &v);
        return v;
    }
    SoundManager sm;
};

TEST_F(SoundManagerTest, WorkingVolumesAreFactorTimesUserTimesMaster) {
    struct Case {
        float master, music, weapons, effects, crowd;
    } cases[] = {{1, 1, 1, 1, 1}, {0, 1, 1, 1, 1}, {0.5f, 0.8f, 0.6f, 0.4f, 0.2f}};
    // The second case mutes everything through the master alone. In the third, music comes to 0.3
    // * 0.8 * 0.5 = 0.12.
    for (const Case& c : cases) {
        userState.volMaster = c.master;
        userState.music_vol = c.music;
        userState.volWeapons = c.weapons;
        userState.effects_vol = c.effects;
        userState.crowd_vol = c.crowd;
        sm.updateVolumes();
        const float m = c.master;
        EXPECT_FLOAT_EQ(sm.vol_music, 0.3f * c.music * m);
        EXPECT_FLOAT_EQ(sm.vol_light_music, 0.4f * c.music * m);
        EXPECT_FLOAT_EQ(sm.vol_drone, 0.5f * c.music * m);
        EXPECT_FLOAT_EQ(sm.vol_weapons, 0.7f * c.weapons * m);
        // The environment hangs on the music slider, not on the effects slider.
        EXPECT_FLOAT_EQ(sm.vol_environment, 0.5f * c.music * m);
        EXPECT_FLOAT_EQ(sm.vol_npc, 0.55f * c.effects * m);
        // The factor is above 1, so with full sliders this level must come out as 1.2 and not be
        // cut to 1.
        EXPECT_FLOAT_EQ(sm.vol_creature, 1.2f * c.effects * m);
        EXPECT_FLOAT_EQ(sm.vol_gladiator, 0.16f * c.effects * m);
        EXPECT_FLOAT_EQ(sm.vol_ui, 0.75f * c.effects * m);
        EXPECT_FLOAT_EQ(sm.vol_crowd, 0.75f * c.crowd * m);
        EXPECT_FLOAT_EQ(sm.vol_crowd_base, 0.75f * c.crowd * m);
    }
}

TEST_F(SoundManagerTest, SliderChangeRelevelsOnlyPlayingLoops) {
    sm.startEnvironmentDay();
    sm.startDrone();
    EXPECT_FLOAT_EQ(volumeOf(sm.envDay.instance), 0.5f);
    // Stopped without a fade but not released, so the handle can still be asked for its volume.
    sm.engine.stop(sm.drone.instance, false);
    userState.music_vol = 0.5f;
    sm.updateVolumes();
    EXPECT_FLOAT_EQ(volumeOf(sm.envDay.instance), 0.3f * 0.5f); // ambiences follow the music level
    // A change to this loop would have shown as 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(volumeOf(sm.drone.instance), 0.5f);         // not playing: untouched
}

TEST_F(SoundManagerTest, OneShotPathsAndLevels) {
    const float ui = 0.75f, npc = 0.55f, creature = 1.2f, gladiator = 0.16f, weapons = 0.7f;
    // The state matters as well as the sound. A gladiator's voice plays at the creature level in
    // battle and at the gladiator level in the ludus, where generic sounds drop to a fifth (0.7 *
    // 0.2 = 0.14) and equipment to a half (0.35). An id of -1 still plays generic and equipment
    // sounds but silences voices and lions. A chain break ignores the material given with it.
    struct Case {
        int state;
        std::function<void(SoundManager&)> play;
        const char* path; // "" = nothing plays
        float volume;
    } cases[] = {
        {GS_LUDUS, [](SoundManager& s) { s.ui(SND_BUTTON_CLICK); }, "event:/UI/ButtonClick", ui},
        {GS_LUDUS, [](SoundManager& s) { s.ui(SND_HAIL); }, "", 0},
        {GS_LUDUS, [](SoundManager& s) { s.npc(SND_HAIL); }, "event:/NPC/Hail", npc},
        {GS_LUDUS, [](SoundManager& s) { s.ui(SND_UPGRADE); }, "event:/UI/upgrade", ui},
        {GS_BATTLE, [](SoundManager& s) { s.boss(3, SND_HURT_MEDIUM); }, "event:/Boss/HurtLarge", creature},
        {GS_BATTLE, [](SoundManager& s) { s.boss(3, SND_DIE); }, "event:/Boss/HurtLarge", creature},
        {GS_BATTLE, [](SoundManager& s) { s.boss(3, SND_VICTORY); }, "event:/Boss/Taunt", creature},
        {GS_BATTLE, [](SoundManager& s) { s.lion(2, SND_DIE); }, "event:/Lion/Chew", creature},
        {GS_BATTLE, [](SoundManager& s) { s.lion(2, SND_SWING_LARGE); }, "event:/Lion/Attack", creature},
        {GS_BATTLE, [](SoundManager& s) { s.lion(2, SND_SWING_SMALL); }, "", 0},
        {GS_BATTLE, [](SoundManager& s) { s.lion(-1, SND_CHEW); }, "", 0},
        {GS_BATTLE, [](SoundManager& s) { s.glad(1, SND_DIE); }, "event:/Gladiator/Medium/Die", creature},
        {GS_LUDUS, [](SoundManager& s) { s.glad(0, SND_VICTORY); }, "event:/Gladiator/Female/Victory",
         gladiator},
        {GS_BATTLE, [](SoundManager& s) { s.glad(300, SND_DIE); }, "", 0},
        {GS_BATTLE, [](SoundManager& s) { s.glad(-4, SND_DIE); }, "", 0},
        {GS_BATTLE, [](SoundManager& s) { s.glad(50, SND_DIE); }, "", 0},
        {GS_BATTLE, [](SoundManager& s) { s.boss(256, SND_TAUNT); }, "", 0},
        {GS_BATTLE, [](SoundManager& s) { s.gladGeneric(1, SND_FOOT_FALL); },
         "event:/Gladiator/Generic/FootFall", weapons},
        {GS_LUDUS, [](SoundManager& s) { s.gladGeneric(1, SND_ROLL); }, "event:/Gladiator/Generic/Roll",
         weapons * 0.2f},
        {GS_BATTLE, [](SoundManager& s) { s.gladGeneric(-1, SND_ROLL); }, "event:/Gladiator/Generic/Roll",
         weapons},
        {GS_BATTLE, [](SoundManager& s) { s.equip(1, SND_BLADE_SMALL, SND_ATTACK); },
         "event:/Equip/BladeSmall/Attack", weapons},
        {GS_LUDUS, [](SoundManager& s) { s.equip(-1, SND_SLEDGE, SND_BREAK); }, "event:/Equip/Sledge/Break",
         weapons * 0.5f},
        {GS_BATTLE, [](SoundManager& s) { s.equip(1, SND_ROLL, SND_CHAIN_BREAK); }, "event:/Equip/ChainBreak",
         weapons},
        {GS_BATTLE, [](SoundManager& s) { s.crowdTaunt(); }, "event:/Crowd/taunt", 0.75f},
        {GS_BATTLE, [](SoundManager& s) { s.crowdFinishBoo(); }, "event:/Crowd/HugeFinishBoo", 0.75f},
        {GS_BATTLE_TALLY, [](SoundManager& s) { s.playTallyBoxHit(); }, "event:/Battle/TallyBoxHit", 0.3f},
        {GS_LUDUS, [](SoundManager& s) { s.magGood(); }, "event:/Mag/Good", npc},
        {GS_LUDUS, [](SoundManager& s) { s.legBad(); }, "event:/Leg/Bad", npc},
    };
    int i = 0;
    for (const Case& c : cases) {
        gameState.state = c.state;
        // Cleared first, or a case that should stay silent would find the sound of the case before
        // it.
        sm.lastOneShot = {};
        c.play(sm);
        EXPECT_EQ(pathOf(sm.lastOneShot), c.path) << "case " << i;
        // The first character of an empty path is the terminator, so silent cases skip the level
        // check.
        if (*c.path) EXPECT_FLOAT_EQ(volumeOf(sm.lastOneShot), c.volume) << "case " << i;
        ++i;
    }
}

TEST_F(SoundManagerTest, BattleTracksRotateFromThree) {
    // Nine starts for eight tracks: the rotation wraps from 8 to 1 and arrives at 3 again.
    const int order[] = {3, 4, 5, 6, 7, 8, 1, 2, 3};
    for (int n : order) {
        sm.startBattleMusic();
        EXPECT_EQ(pathOf(sm.battleMusic.instance), "event:/Battle/Music" + std::to_string(n));
        float v = -1;
        EXPECT_EQ(sm.engine.param(sm.battleMusic.instance, sm.runIntroIndex, &v), SoundResult::Ok);
        // Each new track begins with the parameter at 0, which holds it in its opening until
        // setRunIntro is called.
        EXPECT_EQ(v, 0.0f);
    }
}

TEST_F(SoundManagerTest, ConfigRollStartsBattleMusicWhoseMarkersDriveTheCountdown) {
    gameState.state = GS_BATTLE_SETUP;
    std::uint32_t t0 = gameState.gameTime;
    sm.startBattleSetupMusic();
    EXPECT_TRUE(sm.isPlaying(sm.configRoll.instance));
    EXPECT_FALSE(sm.isBattleMusicPlaying());
    runUntil(t0 + 2300);
    EXPECT_FALSE(sm.isBattleMusicPlaying());
    // Goes on one step at a time to catch the moment of the start. The limit of 3000 ms turns a
    // roll that never cues the music into a failure instead of an endless loop.
    while (!sm.isBattleMusicPlaying() && gameState.gameTime < t0 + 3000)
        runUntil(gameState.gameTime + 16);
    ASSERT_TRUE(sm.isBattleMusicPlaying());
    // The tolerance has to be wider than the 16 ms step, since the start is noticed only after an
    // update.
    EXPECT_NEAR(gameState.gameTime - t0, 2400, 20); // the roll's marker
    EXPECT_FALSE(sm.configRoll.instance);           // released once, by its marker
    std::uint32_t musicStart = gameState.gameTime;
    // The music waits in its opening until the battle asks for the count-down.
    runUntil(musicStart + 6000);
    EXPECT_TRUE(markers.empty());
    gameState.state = GS_BATTLE;
    sm.setRunIntro();
    std::uint32_t asked = gameState.gameTime;
    // Long enough for the worst case: one full opening of about 3871 ms, then ten beats of about
    // 4839 ms, with over three seconds left to catch stray markers.
    runUntil(asked + 12000);
    // Must be fatal, because the loop below indexes the first five markers.
    ASSERT_GE(markers.size(), 5u);
    const char* names[] = {"CNT1", "CNT2", "CNT3", "CNT4", "HEAVY"};
    const double beat = 60.0 / 124.0; // track 3
    // The count-down starts at the next pass of the 8-beat opening.
    double loop = 8 * beat * 1000;
    // Asked 6000 ms after the start, the music is 2129 ms into its second pass and leaves the
    // opening about 1742 ms later.
    double into = std::fmod(static_cast<double>(asked - musicStart), loop);
    double leaves = asked + (loop - into);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(markers[k].name, names[k]);
        // The counts fall on beats 2, 4, 6 and 8 after the opening. HEAVY is due 20 ms before beat
        // 10, which puts it about 4819 ms after the opening ends.
        double beats = k < 4 ? 2.0 + 2 * k : 10.0;
        double expected = leaves + beats * beat * 1000 - (k == 4 ? 20 : 0);
        EXPECT_NEAR(markers[k].at, expected, 20.0) << names[k];
    }
    EXPECT_EQ(markers.size(), 5u); // the fight loop carries no marker
    EXPECT_TRUE(sm.isBattleMusicPlaying());
}

TEST_F(SoundManagerTest, SetupMusicDuringBattleMusicStillLeadsToNewMusic) {
    sm.startBattleSetupMusic();
    // Past the roll's marker at about 2400 ms, so the battle music has taken over.
    runUntil(gameState.gameTime + 2600);
    ASSERT_TRUE(sm.isBattleMusicPlaying());
    // Copied now, because the slot will hold another play once the second roll has led to new
    // music.
    SoundPlayHandle old = sm.battleMusic.instance;
    sm.startBattleSetupMusic();
    PlayState st;
    sm.engine.state(old, &st);
    EXPECT_EQ(st, PlayState::Stopping); // fading out
    // Stopping the old music for a new roll must leave this set, unlike stopBattleMusic further
    // down, which clears it.
    EXPECT_TRUE(sm.battleCanRun);
    runUntil(gameState.gameTime + 2600);
    EXPECT_TRUE(sm.isBattleMusicPlaying());
    // Comparing ids proves that this is a new play and not the old one still sounding.
    EXPECT_NE(sm.battleMusic.instance.id, old.id);
    // Turned down: the roll's marker starts nothing.
    sm.startBattleSetupMusic();
    sm.stopBattleMusic();
    EXPECT_FALSE(sm.battleCanRun);
    EXPECT_FALSE(sm.configRoll.instance);
    runUntil(gameState.gameTime + 3000);
    EXPECT_FALSE(sm.isBattleMusicPlaying());
}

TEST_F(SoundManagerTest, LudusMusicRotationFollowsEachPieceEnding) {
    sm.startMainMenuMusic();
    ASSERT_TRUE(sm.isPlaying(sm.menuMusic.instance));
    gameState.state = GS_LUDUS;
    sm.stopMainMenuMusic();
    runUntil(gameState.gameTime + 3000);
    // Menu music gone: the light music follows at a check.
    EXPECT_EQ(sm.ludusMusicState, 1);
    EXPECT_TRUE(sm.isPlaying(sm.lightMusic.instance));
    // The waits below are counted from the last change of piece, not from the moment a piece is
    // stopped.
    std::uint64_t changed = sm.lastMusicChange;
    // Light music ends: the drone follows at the next check.
    sm.engine.stop(sm.lightMusic.instance, false);
    // The 1600 ms after the first 5000 are just over one check interval of 1.5 s, so a check is
    // sure to fall within the wait.
    runUntil(static_cast<std::uint32_t>(changed + 5000 + 1600));
    EXPECT_EQ(sm.ludusMusicState, 0);
    EXPECT_TRUE(sm.isPlaying(sm.drone.instance));
    changed = sm.lastMusicChange;
    // Drone ends: two silent checks, 1.5 s apart, before the light music.
    sm.engine.stop(sm.drone.instance, false);
    runUntil(static_cast<std::uint32_t>(changed + 5000));
    std::uint32_t ended = gameState.gameTime;
    // Small steps measure the silence, and the limit ends the loop if the light music never comes.
    while (sm.ludusMusicState == 0 && gameState.gameTime < ended + 5000)
        runUntil(gameState.gameTime + 16);
    EXPECT_EQ(sm.ludusMusicState, 1);
    // The bounds allow for where the first check falls: at least about one interval between the
    // two checks, and at most two intervals with some slack.
    EXPECT_GE(gameState.gameTime - ended, 1400u);
    EXPECT_LE(gameState.gameTime - ended, 3200u);
    // Game over: the ludus pieces refuse to start.
    gameState.gameOver = true;
    // Silences everything first, so a piece found playing below could only come from the refused
    // starts.
    sm.stopAll();
    sm.startDrone();
    sm.startEnvironmentRain();
    EXPECT_FALSE(sm.isPlaying(sm.drone.instance));
    EXPECT_FALSE(sm.isPlaying(sm.envRain.instance));
    // The flag is global and would otherwise outlive this test.
    gameState.gameOver = false;
}

TEST_F(SoundManagerTest, CrowdVoteAndBooShareOneSlot) {
    sm.startCrowdVote();
    // A copy of the handle, since the boo is about to take over the slot while the vote's own
    // parameter is still to be read.
    SoundPlayHandle vote = sm.crowdVote.instance;
    float v = -1;
    sm.engine.param(vote, sm.voteParamIndex, &v);
    // A new vote starts in the middle, at 0.5.
    EXPECT_FLOAT_EQ(v, 0.5f);
    sm.startCrowdBoo();
    sm.setCrowdBoo(0.8f);
    EXPECT_EQ(pathOf(sm.crowdVote.instance), "event:/Crowd/HugeBoo");
    sm.engine.param(sm.crowdVote.instance, "Vote", &v);
    EXPECT_FLOAT_EQ(v, 0.8f);
    sm.engine.param(vote, "Vote", &v);
    EXPECT_FLOAT_EQ(v, 0.5f); // the vote loop no longer follows
    // Taken before the stop, which empties the slot although the sound is still fading.
    const SoundPlayHandle boo = sm.crowdVote.instance;
    sm.stopCrowdVote();
    PlayState st;
    sm.engine.state(boo, &st);
    EXPECT_EQ(st, PlayState::Stopping); // fades out, then goes back to the engine
    EXPECT_FALSE(sm.crowdVote.instance);
}

// Does without the fixture, whose SetUp demands that setup succeeds.
TEST(SoundManagerSetup, NotReadyWithoutBanksAndEveryCallDoesNothing) {
    // This global keeps the bad path afterwards; the fixture sets it again for each of its own
    // tests.
    AudioPath = "/nonexistent/audio/";
    SoundManager sm;
    sm.output = SoundEngine::Output::Silent;
    EXPECT_FALSE(sm.setup());
    EXPECT_FALSE(sm.ready);
    // Each of these calls must return quietly although no event was ever found and no gladiator
    // lookup is set.
    sm.startMainMenuMusic();
    sm.startBattleSetupMusic();
    sm.glad(1, SND_DIE);
    sm.setCrowdVote(1);
    sm.update();
    sm.stopAll();
    EXPECT_FALSE(sm.isPlaying(sm.menuMusic.instance));
    EXPECT_FALSE(sm.isBattleMusicPlaying());
    // Cleaning up has to work after a failed setup too.
    sm.cleanup();
}

} // namespace
