// Battles as the game itself offers them: each chained obstacle and the chained
// championships drawn by the game's own generator, accepted through the set-up
// screen's start, set up by Battle::setup and drawn by the game's render with its
// shaders. Writes pictures to VELMOR_SCREENSHOT_DIR when set.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/FakeClock.h"
#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "app/init.h"
#include "battle/Battle.h"
#include "support/DifferingPixels.h"
#include "battle/RopeManager.h"
#include "combat/Boss.h"
#include "combat/CombatFixture.h"
#include "combat/Lion.h"
#include "core/Camera.h"
#include "support/KeptBattleBitmaps.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/FigureSheetLoad.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "ludus/Actor.h"
#include "ui/HPBlinkerManager.h"
#include "ui/MI_Button.h"
#include "ludus/MI_GladiatorContainer.h"
#include "online/ReplayManager.h"
#include "shell/UserState.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// Plays whole battles on a real 640 by 360 display and checks both the game's state and its
// pixels. The display, sheets, shaders and buffers are made once for the suite, while each test
// starts a new game with four gladiators and bare forms. A battle is offered by offerUntil() or
// set up as a championship, started by accept() and moved on by frame(); pixelsOf() then measures
// what an object adds to the picture. Nearly everything lives in globals, so a test that plays
// several battles must clean up and return to the ludus between them.
constexpr int FRAME_MS = 16;

class GeneratedBattle : public CombatTest {
  protected:
    // Order matters: video bitmaps, sheets and shaders need a current display, so it comes first.
    // If none can be made, the method returns early with display null and loaded false, and the
    // assertions in SetUp() then fail the tests instead of letting them draw into nothing.
    static void SetUpTestSuite() {
        al_init();
        al_init_primitives_addon();
        al_init_image_addon();
        al_init_font_addon();
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        // Allegro accepts shaders only on a display made with the programmable pipeline, so the
        // flag must be set before the display is created.
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE | ALLEGRO_WINDOWED);
        display = al_create_display(640, 360);
        if (!display) return;
        loaded = loadFigureSheets();
        // The particle sheet is named by a path relative to the game's folder, so the working
        // directory is switched for this one load and put back at once.
        const auto cwd = std::filesystem::current_path();
        std::filesystem::current_path(VELMOR_GAME_DIR);
        loaded &= atlas.loadAtlas_cb(atlas_callback_particle, SHEET_PARTICLES, "./particles/particles");
        std::filesystem::current_path(cwd);
        // These two sheets are not read from disk: figures are composed into them while the game
        // runs. A new bitmap has undefined contents, so both are cleared to transparent before
        // use.
        for (int sheet : {SHEET_INTERMEDIATE, SHEET_CROWD_INTERMEDIATE}) {
            atlas.sheets[sheet].bmp = al_create_bitmap(2048, 2048);
            al_set_target_bitmap(atlas.sheets[sheet].bmp);
            al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        }
        DisplayManager& dm = displayManager;
        dm.display = display;
        // Game size and final size are equal, so the picture is not scaled and a pixel in a buffer
        // is a pixel of the game. The half sizes must agree with them: 640 / 2 = 320 and 360 / 2 =
        // 180.
        dm.gameW = dm.finalW = 640;
        dm.gameH = dm.finalH = 360;
        dm.halfGameW = 320;
        dm.halfGameH = 180;
        dm.maxTextureSize = al_get_display_option(display, ALLEGRO_MAX_BITMAP_SIZE);
        // The tests read these buffers separately: b_battle for the arena and its fighters, b_ui
        // for the portraits, and b for the finished picture.
        for (ALLEGRO_BITMAP** b : {&dm.b, &dm.b_ui, &dm.b_battle, &dm.b_blur})
            *b = al_create_bitmap(640, 360);
        ShaderPath = std::string(VELMOR_GAME_DIR) + "shaders/";
        // The working directory is remembered and restored around the shader load, so a change
        // made there cannot spoil relative paths used later.
        const auto shaderCwd = std::filesystem::current_path();
        loadShaders();
        std::filesystem::current_path(shaderCwd);
        // The plate behind portraits, as the interface's set-up makes it.
        ui.portraitBackgroundW = ui.portraitBackgroundH = 80;
        ui.portraitBackground = al_create_bitmap(80, 80);
        al_set_target_bitmap(ui.portraitBackground);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        // A radius of 39 around (40, 40) keeps the disc inside the 80 by 80 plate, with its
        // corners left transparent.
        al_draw_filled_circle(40, 40, 39, al_map_rgba_f(0.12f, 0.1f, 0.08f, 0.85f));
        queue = al_create_event_queue();
        hpBlinkerManager.blinkerTarget = al_create_bitmap(300, 800);
    }
    // Bitmaps and shaders belong to the display's graphics context, so they go before the display
    // does. The global pointers are set to null because other suites in the same process may test
    // them.
    static void TearDownTestSuite() {
        if (hpBlinkerManager.blinkerTarget) al_destroy_bitmap(hpBlinkerManager.blinkerTarget);
        hpBlinkerManager.blinkerTarget = nullptr;
        if (queue) al_destroy_event_queue(queue);
        queue = nullptr;
        shaderManager.cleanup();
        shaderManager.ready = false;
        dropKeptBattleBitmaps();
        // The two sheets made by hand are destroyed and nulled first, so that the atlas's own
        // reset below does not meet a pointer to a dead bitmap.
        for (int sheet : {SHEET_INTERMEDIATE, SHEET_CROWD_INTERMEDIATE}) {
            if (atlas.sheets[sheet].bmp) al_destroy_bitmap(atlas.sheets[sheet].bmp);
            atlas.sheets[sheet].bmp = nullptr;
        }
        atlas.reset();
        DisplayManager& dm = displayManager;
        for (ALLEGRO_BITMAP** b : {&dm.b, &dm.b_ui, &dm.b_battle, &dm.b_blur}) {
            if (*b) al_destroy_bitmap(*b);
            *b = nullptr;
        }
        if (ui.portraitBackground) al_destroy_bitmap(ui.portraitBackground);
        ui.portraitBackground = nullptr;
        dm.display = nullptr;
        dm.gameW = dm.gameH = 0;
        if (display) al_destroy_display(display);
        display = nullptr;
    }
    // The three assertions come first: a fatal failure in SetUp() makes GoogleTest skip the test's
    // body. After them a new game is built in the order it depends on: paths, ledger, story,
    // actors, forms, and last the school.
    void SetUp() override {
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(shaderManager.ready);
        CombatTest::SetUp();
        savedRes = ResourcesPath;
        savedMap = MapPath;
        ResourcesPath = VELMOR_GAME_DIR;
        MapPath = std::string(VELMOR_GAME_DIR) + "maps/";
        // Replays are off unless a test wants them; expectReplayShowsTheFight() turns them on
        // after this set-up.
        userState.twitterReplaysEnabled = false;
        userState.useTeamHelper = false;
        gameState.eventQueue = queue;
        gameState.gameTime = 1000;
        gameState.battleTime = 0;
        stats.initNewGame();
        stats.slots[STAT_VICTORIES].value = 5; // a school past its first fights is offered obstacles
        setupStoryEvents();
        storyEvents.tutorialActive = false;
        // The spots are global and may still hold an earlier test's actors, so they are blanked
        // before new actors are created.
        for (ActorSpot& s : ludus.actorSpots)
            s = ActorSpot{};
        createActors();
        for (int id : {ACTOR_LEGATE, ACTOR_MAGISTRATE, ACTOR_PLAYER, ACTOR_CITY})
            actors[id]->activate();
        buildForms();
        gameState.state = GS_LUDUS;
        gameState.initBossBattles();
        // The ids are kept in order, and the tests pick school[0] and school[1] as their fighters.
        for (int i = 0; i < 4; ++i)
            school.push_back(
                gladiatorManager.createGladiator(300, 200, localPlayerID, STYLE_THRAEX, 0.3f, 0.3f, 0.3f));
    }
    void TearDown() override {
        // The battle is cleaned up while its gladiators still exist, since the base fixture's
        // tear-down comes last. The boss index and arena type are put back by hand so that the
        // next test starts from a plain battle in the main arena.
        battle.cleanup();
        battle.bossIndex = -1;
        battle.arenaType = ARENA_MAIN;
        for (int state : {GS_BATTLE_SETUP, GS_SELECT_GLADIATORS}) {
            ui.forms[state].cleanup();
            ui.forms[state] = Form();
        }
        // The stack may still refer to the forms emptied above, so it must not outlive them.
        ui.formStack.clear();
        deleteActors();
        gameState.state = GS_MAIN_MENU;
        // The queue belongs to the suite and is destroyed later, so the game must not keep a
        // pointer to it.
        gameState.eventQueue = nullptr;
        controlledGladiatorID = -1;
        ResourcesPath = savedRes;
        MapPath = savedMap;
        CombatTest::TearDown();
    }
    // Builds the forms without their real layout. The keys are what counts, because widgets are
    // looked up by key: offerUntil() reads the obstacles label and accept() fills the local
    // container. Positions and sizes hardly matter, as nothing is clicked here.
    static void buildForms() {
        Form& setup = ui.forms[GS_BATTLE_SETUP];
        setup.setup(0, 0, 640, 360, GS_BATTLE_SETUP, "");
        for (int key : {BTN_BATTLE_SETUP_OK, BTN_BATTLE_SETUP_CANCEL, BTN_BAT_SET_PICK_GLAD})
            setup.items.push_back(new MI_Button(0, 0, 10, 10, "", key));
        for (int key :
             {LBL_BATTLE_SETUP_HOST, LBL_BATTLE_SETUP_SURRENDER_ALLOWED, LBL_BATTLE_SETUP_PLAYER_PICK_ALLOWED,
              LBL_BATTLE_SETUP_OBSTACLES, LBL_BATTLE_SETUP_GAME_TYPE, LBL_BATTLE_SETUP_GAME_TYPE_DESC,
              LBL_BATTLE_SETUP_REWARD_VICTORY, LBL_BATTLE_SETUP_PARTICIPATION_COST,
              LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY})
            setup.items.push_back(new MI_Label(0, 0, 10, 10, "", key));
        setup.items.push_back(new MI_GladiatorContainer(0, 0, 300, 60, CON_BAT_SETUP_SEL_GLAD_LOCAL, ""));
        setup.items.push_back(new MI_GladiatorContainer(0, 0, 300, 60, CON_BAT_SETUP_SEL_GLAD_OPPONENT, ""));
        ui.forms[GS_SELECT_GLADIATORS].setup(0, 0, 640, 360, GS_SELECT_GLADIATORS, "");
    }

    // Offers from the day's end until the host's roll brings the obstacle, each offer
    // declined as the set-up screen's cancel does (the chain marks are cleared).
    bool offerUntil(const std::string& obstacle) {
        // A hostile host brings lions and chains; a friendly one chains the enemies, or nobody.
        const float mood = obstacle == "Chained Enemies" || obstacle == "None" ? 1.0f : -1.0f;
        // The obstacle is drawn at random, so offers are repeated up to 400 times. The result is
        // false when no battle is offered at all or the tries run out, and the callers stop on
        // that.
        for (int tries = 0; tries < 400; ++tries) {
            for (Gladiator* g : gladiators)
                if (g) g->startsChained = 0;
            // The mood is written again before each roll, so a change made during the last offer
            // cannot shift the odds of the next.
            for (int host : {ACTOR_LEGATE, ACTOR_MAGISTRATE})
                actors[host]->temperament = mood;
            testing::internal::CaptureStdout();
            const bool offered = gameState.generateNextBattle(0, true, -1, 2, 0);
            testing::internal::GetCapturedStdout();
            if (!offered) return false;
            // The offer is recognised by the label's exact text, so the obstacle names in the
            // tests must match what the game writes there, down to the spaces in "2 x Chained
            // Lion".
            if (ui.forms[GS_BATTLE_SETUP].getTxtByKey(LBL_BATTLE_SETUP_OBSTACLES) == obstacle) return true;
        }
        return false;
    }
    // The player drops the gladiators into the picks and presses the start.
    // Without steering, the player has clicked the marked tile again: nobody is steered.
    void accept(const std::vector<int>& picks, bool steer = true) {
        auto* local = static_cast<MI_GladiatorContainer*>(
            ui.forms[GS_BATTLE_SETUP].getItemByKey(CON_BAT_SETUP_SEL_GLAD_LOCAL));
        ASSERT_NE(local, nullptr);
        // A pick that the container refuses ends the helper. As usual in GoogleTest, a failed
        // ASSERT leaves only this function, and the calling test goes on.
        for (int id : picks)
            ASSERT_TRUE(local->addGladiator(id, false));
        if (!steer)
            for (MI_ContainerItemGladiator& row : local->gladiatorItems)
                row.selected = false;
        testing::internal::CaptureStdout();
        gameState.initBattle();
        testing::internal::GetCapturedStdout();
        // Starting a battle has no return value to test here, so success is read from the new
        // state and the finished set-up.
        ASSERT_EQ(gameState.state, GS_BATTLE);
        ASSERT_TRUE(battle.setupDone);
    }
    // One turn of the game: time, the battle's step, the game's render.
    void frame() {
        // The clock, the game time and the battle time move together by 16 ms, and the frame time
        // is the same step in seconds, 0.016. If one lagged behind, timers and movement would
        // disagree.
        clock.advance(FRAME_MS);
        gameState.gameTime += FRAME_MS;
        gameState.battleTime += FRAME_MS;
        gameState.frameTime = FRAME_MS / 1000.0f;
        battle.update();
        render();
    }
    // Draws without moving time or the battle, so two calls in a row show the same moment;
    // pixelsOf() depends on that. The flag is raised before each call to ask for a fresh picture.
    static void render() {
        gameState.redraw = true;
        gameState.render();
    }
    // Goes by the mark set before the fight, not by whether a chain still holds, so the list also
    // names those who have broken free. It must be taken before the battle's clean-up, which
    // clears the marks.
    std::vector<Gladiator*> marked() const {
        std::vector<Gladiator*> out;
        for (int id : battle.gladiatorIDs)
            if (Gladiator* g = gladiators[id]; g && g->active && g->startsChained) out.push_back(g);
        return out;
    }
    static void save(ALLEGRO_BITMAP* bmp, const std::string& name) {
        // Without the variable, or with an empty one, nothing is written and the tests judge by
        // numbers alone. Once a folder is named, a failed write counts as a test failure.
        const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
        if (dir && *dir) EXPECT_TRUE(al_save_bitmap((std::string(dir) + "/" + name).c_str(), bmp)) << name;
    }
    // Pixels of the picture that change when something is left out of the frame.
    static int pixelsOf(ALLEGRO_BITMAP* picture, const std::function<void(bool)>& show) {
        render();
        // The picture is a live buffer that the next render overwrites, so the first version has
        // to be copied before anything is hidden.
        ALLEGRO_BITMAP* with = al_clone_bitmap(picture);
        show(false);
        render();
        const int n = differingPixels(with, picture);
        // The object is shown again and the frame redrawn, so the caller gets back both the state
        // and the buffer it had before.
        show(true);
        render();
        al_destroy_bitmap(with);
        return n;
    }
    // Every chain: tied to its gladiator, held at its far end, drawn where it lies.
    void expectChainsAttachedAndDrawn(const std::vector<Gladiator*>& chainedOnes) {
        // An empty list would let the loops below pass without checking anything.
        ASSERT_FALSE(chainedOnes.empty());
        EXPECT_EQ(ropeManager.ropes.size(), chainedOnes.size());
        // Each steps off from where its chain is held, as far as the chain lets it, and the chain
        // follows it over the sand.
        int side = 1;
        for (Gladiator* g : chainedOnes) {
            ASSERT_NE(g->rope, nullptr);
            // The last draw point is the held end, on a post or in the champion's hand, and it is
            // read before the gladiator is moved away from it.
            const RopePoint held = g->rope->drawPoints.back();
            g->x = held.x + 55.0f * static_cast<float>(side);
            g->y = held.y + 12.0f;
            // The sides alternate, +55 then -55, so that men whose chains end in the same hand do
            // not all stand on one spot.
            side = -side;
        }
        // Twenty frames, or 320 ms, give the links time to follow the sudden move before they are
        // checked and drawn.
        for (int i = 0; i < 20; ++i)
            frame();
        for (Gladiator* g : chainedOnes) {
            SCOPED_TRACE(g->name);
            EXPECT_TRUE(g->chained);
            ASSERT_NE(g->rope, nullptr);
            EXPECT_TRUE(g->rope->active && g->rope->farEndHeld && g->rope->breakable);
            EXPECT_EQ(g->rope->count, 10);
            Rope& chain = *g->rope;
            const RopePoint post = chain.drawPoints.back();
            // Puts the held end in the middle of the 640 by 360 view, since a chain outside the
            // picture would add no pixels. This comes after the frames, because the camera may
            // move while the battle runs.
            camera.x = post.x - 320.0f;
            camera.y = post.y - 180.0f;
            // A chain held in the champion's hand lies partly behind him, and
            // how much shows depends on where the men stand after their steps:
            // a few links are enough to show it drawn.
            EXPECT_GT(pixelsOf(displayManager.b_battle, [&](bool on) { chain.active = on; }), 10)
                << "its links and post are drawn";
        }
    }
    // A blow through its middle link breaks each chain: the gladiator goes free dragging a piece.
    void expectChainsBreakWhenStruckThrough(const std::vector<Gladiator*>& chainedOnes) {
        for (Gladiator* g : chainedOnes) {
            SCOPED_TRACE(g->name);
            Rope* chain = g->rope;
            ASSERT_NE(chain, nullptr);
            testing::internal::CaptureStdout();
            // The middle link of ten is number 5, well away from the ends, where blows do not
            // count. The index is looked up anew each time because an earlier break changes the
            // manager's list.
            ropeManager.hitSegment(ropeManager.indexOf(chain), chain->count / 2, 200);
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_NE(log.find("done rope split.\n"), std::string::npos);
            EXPECT_TRUE(g->brokeChain);
            // Freedom can show in several ways: the chained mark is gone, there is no rope, or the
            // rope is a loose piece. Only a mark together with a rope still held at its far end
            // would be wrong.
            EXPECT_FALSE(g->chained && g->rope && g->rope->farEndHeld);
        }
        // Whole chains were found breakable before the blows, so one that survived would be caught
        // here.
        for (const Rope* piece : ropeManager.ropes)
            EXPECT_FALSE(piece->breakable);
    }

    void expectReplayShowsTheFight(bool steer, const std::string& picture);

    FakeClock clock;
    std::vector<int> school;
    static ALLEGRO_DISPLAY* display;
    static ALLEGRO_EVENT_QUEUE* queue;
    static bool loaded;
    std::string savedRes, savedMap;
};
ALLEGRO_DISPLAY* GeneratedBattle::display = nullptr;
ALLEGRO_EVENT_QUEUE* GeneratedBattle::queue = nullptr;
bool GeneratedBattle::loaded = false;

} // namespace

// Each row is a complete battle: offer, start, count by owner, chains checked and then broken,
// clean-up. The drawing check must come before the breaking, since it needs the chains whole.
TEST_F(GeneratedBattle, EveryChainedObstacleComesChainedFromTheGenerator) {
    struct Case {
        const char* obstacle;
        int lions;      // chained lions of the arena's beasts
        bool enemies;   // every opponent of the arena
        bool ourOwn;    // the player's picks
    } cases[] = {{"Chained Gladiator", 0, false, true},
                 {"Chained Enemies", 0, true, false},
                 {"2 x Chained Lion", 2, false, false},
                 {"4 x Chained Lion", 4, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obstacle);
        ASSERT_TRUE(offerUntil(c.obstacle));
        accept({school[0]});
        std::vector<Gladiator*> chainedOnes = marked();
        int lions = 0, enemies = 0, ours = 0;
        for (int id : battle.gladiatorIDs) {
            const Gladiator& g = *gladiators[id];
            // Owners tell the sides apart: 12 for the arena's beasts, 11 for the opponents and the
            // local player's id for the school. Lions on another side are not counted here.
            if (g.creatureType == CREATURE_LION && g.owner == 12) {
                ++lions;
                EXPECT_TRUE(g.startsChained) << "a chained lion";
            } else if (g.owner == 11) {
                ++enemies;
                EXPECT_EQ(g.startsChained != 0, c.enemies);
            } else if (g.owner == localPlayerID) {
                ++ours;
                EXPECT_EQ(g.startsChained != 0, c.ourOwn);
            }
        }
        EXPECT_EQ(lions, c.lions);
        // The marks must match the row and nothing more. With one pick, "Chained Gladiator" gives
        // 0 + 0 + 1 = 1, and "4 x Chained Lion" gives 4 + 0 + 0 = 4.
        EXPECT_EQ(static_cast<int>(chainedOnes.size()), c.lions + (c.enemies ? enemies : 0) + (c.ourOwn ? ours : 0));
        // Thirty frames, or 480 ms, let the battle tie its chains before they are looked at.
        for (int i = 0; i < 30; ++i)
            frame();
        expectChainsAttachedAndDrawn(chainedOnes);
        if (c.ourOwn) save(displayManager.b, "chained_gladiator_battle.png");
        if (c.lions == 4) save(displayManager.b, "chained_lions_battle.png");
        expectChainsBreakWhenStruckThrough(chainedOnes);
        if (c.ourOwn) {
            // A won battle after breaking free counts in the ledger.
            const float before = stats.slots[STAT_BROKEN_CHAIN_VICTORIES].value;
            // The win is forced rather than fought out. The gladiator already carries the mark of
            // a broken chain from the blows above, and that is what the tally has to find.
            battle.winningTeam = localPlayerID;
            battle.battleOver = true;
            battle.tallyStartTime = gameState.gameTime; // the crowd's last cheer is over
            testing::internal::CaptureStdout();
            battle.startTally();
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(stats.slots[STAT_BROKEN_CHAIN_VICTORIES].value, before + 1.0f);
        }
        testing::internal::CaptureStdout();
        // The battle is put into the tally state first, the point from which the game clears a
        // fight away.
        gameState.state = GS_BATTLE_TALLY;
        gameState.cleanupBattle();
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(ropeManager.ropes.empty());
        // School gladiators live on after the battle, so a mark left on one would chain him again
        // in the next.
        for (Gladiator* g : gladiators)
            if (g) EXPECT_EQ(g->startsChained, 0) << "the marks end with the battle";
        // The next row's offer has to start from the ludus, as the first one did in SetUp().
        gameState.state = GS_LUDUS;
    }
}

// Two championships use chains in opposite ways, so the owner of each chained man is checked as
// well as the number: four escorts of owner 11 in one, the player's two picks in the other.
TEST_F(GeneratedBattle, TheChainedChampionshipsTieTheirMenToTheChampion) {
    struct Case {
        int index;
        bool escorts; // championship 6 chains the champion's escorts, 7 the player's own
    } cases[] = {{6, true}, {7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(gameState.setupChampionshipBattle(c.index, true));
        testing::internal::GetCapturedStdout();
        accept({school[0], school[1]});
        EXPECT_TRUE(battle.chainedToBoss);
        Boss* boss = nullptr;
        // Keeps the first champion found. The cast is sound because the creature type is tested
        // before it.
        for (int id : battle.gladiatorIDs)
            if (!boss && gladiators[id]->creatureType == CREATURE_BOSS) boss = static_cast<Boss*>(gladiators[id]);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->startsChained, 0) << "the champion is never chained";
        std::vector<Gladiator*> chainedOnes = marked();
        for (Gladiator* g : chainedOnes)
            EXPECT_EQ(g->owner == 11, c.escorts);
        EXPECT_EQ(chainedOnes.size(), c.escorts ? 4u : 2u);
        for (int i = 0; i < 30; ++i)
            frame();
        // The champion holds the first four chains, their far ends in his hand.
        int held = 0;
        // The champion has a fixed set of hand slots and unused ones are null. Filled slots are
        // counted, and the far end of each rope must lie within half a pixel of his hand.
        for (Rope* r : boss->bossRopes) {
            if (!r) continue;
            ++held;
            EXPECT_NEAR(r->points.back().x, boss->x + boss->chainMountX, 0.5f);
        }
        // At most four chains fit in the hand: four escorts fill it, while two picks leave two
        // slots empty.
        EXPECT_EQ(held, static_cast<int>(std::min<std::size_t>(chainedOnes.size(), 4)));
        expectChainsAttachedAndDrawn(chainedOnes);
        if (c.index == 7) save(displayManager.b, "championship_7_chained_to_the_champion.png");
        expectChainsBreakWhenStruckThrough(chainedOnes);
        // The slots are plain pointers, so a break has to empty them or the champion would go on
        // holding a rope that is no longer his.
        for (Rope* r : boss->bossRopes)
            EXPECT_EQ(r, nullptr) << "a broken chain leaves the champion's hand";
        testing::internal::CaptureStdout();
        gameState.state = GS_BATTLE_TALLY;
        gameState.cleanupBattle();
        testing::internal::GetCapturedStdout();
        gameState.state = GS_LUDUS;
    }
}

TEST_F(GeneratedBattle, TheNearWallOfTheArenaHidesAGladiatorBehindIt) {
    ASSERT_TRUE(offerUntil("Chained Gladiator"));
    accept({school[0]});
    ASSERT_EQ(battle.arenaName, "arena_01");
    ASSERT_NE(battle.foreground, nullptr);
    for (int i = 0; i < 5; ++i)
        frame();
    // Only the fighter behind the wall is in the picture, and no seat is drawn over it.
    battle.numSpectators = 0;
    for (int id : battle.gladiatorIDs)
        if (id != school[0]) gladiators[id]->inPlay = false;
    Gladiator& g = *gladiators[school[0]];
    g.x = 400.0f;
    // With the camera at (80, 242) the gladiator stands at (320, 250) on the screen, low enough in
    // the arena for the near wall to cover part of him.
    g.y = 492.0f;
    camera.x = 80.0f;
    camera.y = 492.0f - 250.0f;
    // His picture is drawn into his cell of the sheet again after the move, so the cell read below
    // is the one that the next render uses.
    g.forceRender = true;
    g.renderFrame();
    render();
    save(displayManager.b_battle, "near_wall_over_a_gladiator.png");

    // Where the wall is opaque and the gladiator's picture is too, the wall shows.
    ALLEGRO_BITMAP* wall = battle.foreground;
    ALLEGRO_BITMAP* cells = atlas.sheets[SHEET_INTERMEDIATE].bmp;
    // The cell is 128 by 128 and centred on him, so its corner lies 64 to the left and above: 400
    // - 80 - 64 = 256 and 492 - 242 - 64 = 186.
    const int gx0 = static_cast<int>(g.x) - static_cast<int>(camera.x) - 64;
    const int gy0 = static_cast<int>(g.y) - static_cast<int>(camera.y) - 64;
    int overlap = 0, wallShown = 0;
    auto dist = [](ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    };
    for (int sy = std::max(gy0, 0); sy < std::min(gy0 + 128, 360); ++sy)
        for (int sx = std::max(gx0, 0); sx < std::min(gx0 + 128, 640); ++sx) {
            // The wall is one bitmap in arena coordinates, so the camera is added back before it
            // is read; points outside the bitmap are skipped.
            const int wx = sx + static_cast<int>(camera.x), wy = sy + static_cast<int>(camera.y);
            if (wx < 0 || wy < 0 || wx >= al_get_bitmap_width(wall) || wy >= al_get_bitmap_height(wall)) continue;
            const ALLEGRO_COLOR w = al_get_pixel(wall, wx, wy);
            const ALLEGRO_COLOR body = al_get_pixel(cells, g.renderX + sx - gx0, g.renderY + sy - gy0);
            // A pixel can decide the matter only if both pictures are opaque there and their
            // colours differ clearly. Half-transparent edges and look-alike colours are left out.
            if (w.a < 0.99f || body.a < 0.99f || dist(w, body) < 0.3f) continue;
            ++overlap;
            const ALLEGRO_COLOR shown = al_get_pixel(displayManager.b_battle, sx, sy);
            // The shown pixel goes to whichever colour it is closer to. Equality would be too
            // strict if drawing shifts the colours a little.
            wallShown += dist(shown, w) < dist(shown, body) ? 1 : 0;
        }
    // The minimum keeps the share below from being met by a handful of pixels, or by none.
    EXPECT_GT(overlap, 30) << "the gladiator stands behind the wall's lip";
    EXPECT_GE(wallShown, overlap * 95 / 100) << wallShown << " of " << overlap;
}

TEST_F(GeneratedBattle, AChampionshipShowsItsChampionsAndTheSchoolsLionInThePortraits) {
    // A lion the school owns fights beside its gladiator against the twin champions.
    const int lionId = gladiatorManager.startLion(0, 0, localPlayerID);
    ASSERT_GE(lionId, 0);
    // The lion has to belong to the school before it can be added to the player's picks.
    gladiatorManager.setGladiatorOwner(lionId, localPlayerID);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(gameState.setupChampionshipBattle(8, true));
    testing::internal::GetCapturedStdout();
    accept({school[0], lionId});
    std::vector<Boss*> champions;
    for (int id : battle.gladiatorIDs)
        if (gladiators[id]->creatureType == CREATURE_BOSS) champions.push_back(static_cast<Boss*>(gladiators[id]));
    ASSERT_EQ(champions.size(), 2u);
    // Past the banner, so the fight's own interface shows.
    for (int i = 0; i < 1000 && battle.downcountRunning; ++i) {
        clock.advance(FRAME_MS);
        gameState.gameTime += FRAME_MS;
        gameState.battleTime += FRAME_MS;
        gameState.frameTime = FRAME_MS / 1000.0f;
        battle.update();
    }
    render();
    ASSERT_FALSE(battle.downcountRunning);
    // The first pick steers (the portrait), the other has a thumbnail among the school's.
    ASSERT_TRUE(controlledGladiatorID == school[0] || controlledGladiatorID == lionId);
    save(displayManager.b, "championship_8_portraits.png");

    // Each body in the portrait row: leave it out and its pixels go.
    auto bodyPixels = [&](Gladiator& who) {
        bool saved[MAX_LAYERS];
        return pixelsOf(displayManager.b_ui, [&](bool on) {
            for (int l = 0; l < MAX_LAYERS; ++l) {
                if (!on) saved[l] = who.layerOn[l], who.layerOn[l] = false;
                else who.layerOn[l] = saved[l];
            }
        });
    };
    EXPECT_GT(bodyPixels(*gladiators[lionId]), 100) << "the school's lion";
    for (Boss* b : champions)
        EXPECT_GT(bodyPixels(*b), 100) << "a champion's thumbnail";
    EXPECT_GT(bodyPixels(*gladiators[school[0]]), 100) << "the school's gladiator";
}

TEST_F(GeneratedBattle, EachSeatOfTheStandsIsDrawnAtItsOwnDepth) {
    ASSERT_TRUE(offerUntil("None"));
    accept({school[0]});
    frame();
    // Two seats a few steps apart on the ground, the farther one first in the stands' order; nothing
    // else in the way.
    for (int id : battle.gladiatorIDs)
        gladiators[id]->inPlay = false;
    battle.numScenery = 0;
    // The count is cut to two after checking that the battle has at least that many, because the
    // first two entries are used directly.
    ASSERT_GE(battle.numSpectators, 2);
    battle.numSpectators = 2;
    Spectator& far = battle.spectators[0];
    Spectator& near = battle.spectators[1];
    // With the camera at the origin, ground positions and screen positions are the same, so the
    // pixel window below can be given in plain numbers.
    camera.x = 0.0f;
    camera.y = 0.0f;
    far.x = 300.0f, far.y = 300.0f;
    near.x = 306.0f, near.y = 306.0f;
    // The small shifts are removed so that nothing but the shown seats differs between the four
    // pictures.
    far.jitterX = far.jitterY = near.jitterX = near.jitterY = 0;

    ALLEGRO_BITMAP* shots[4];
    // The four pictures are the empty stands, the far seat alone, the near seat alone, and both
    // together.
    const bool shown[4][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (int i = 0; i < 4; ++i) {
        far.placed = shown[i][0];
        near.placed = shown[i][1];
        render();
        shots[i] = al_clone_bitmap(displayManager.b_battle);
    }
    far.placed = near.placed = true;
    // Compares whole 8-bit channels rather than floating-point colours, so "the same" means the
    // same pixel as saved or shown.
    auto same = [](ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b, int x, int y) {
        unsigned char r1, g1, b1, r2, g2, b2;
        al_unmap_rgb(al_get_pixel(a, x, y), &r1, &g1, &b1);
        al_unmap_rgb(al_get_pixel(b, x, y), &r2, &g2, &b2);
        return r1 == r2 && g1 == g2 && b1 == b2;
    };
    int overlap = 0, nearInFront = 0;
    for (int y = 220; y < 320; ++y)
        for (int x = 260; x < 350; ++x) {
            // A pixel counts as overlap when each seat alone changes the background there and the
            // two seats look different. Where they look alike, nobody could say which one is in
            // front.
            const bool farHere = !same(shots[1], shots[0], x, y), nearHere = !same(shots[2], shots[0], x, y);
            if (!farHere || !nearHere || same(shots[1], shots[2], x, y)) continue;
            ++overlap;
            // Where both are drawn, the pixel must equal the picture of the near seat alone.
            nearInFront += same(shots[3], shots[2], x, y) ? 1 : 0;
        }
    for (ALLEGRO_BITMAP* b : shots)
        al_destroy_bitmap(b);
    EXPECT_GT(overlap, 20) << "the two seats overlap";
    EXPECT_GE(nearInFront, overlap * 95 / 100) << nearInFront << " of " << overlap;
}

// The replay as the game records a fight it plays: every capture is the game's own, from its render.
void GeneratedBattle::expectReplayShowsTheFight(bool steer, const std::string& picture) {
    // The switches must be on before the manager is set up and the battle started, since SetUp()
    // left replays off and capturing has to begin with the fight.
    userState.replaysSupported = true;
    userState.twitterReplaysEnabled = true;
    userState.twitchEnabled = false;
    replayManager.setup();
    ASSERT_TRUE(replayManager.bitmapsCreated);
    ASSERT_TRUE(offerUntil("None"));
    accept({school[0], school[1]}, steer);
    // The replay window may follow the steered gladiator or the whole fight, so the test first
    // makes sure that it has the case it was asked for.
    ASSERT_EQ(controlledGladiatorID != -1, steer);
    ASSERT_TRUE(replayManager.capturing);

    // One record per captured picture: where the window was centred, the box around the fighters
    // and the camera, noted in the frame of the capture because all three move on.
    struct Shot {
        float followX, followY;
        BBox fighters;
        float cameraX, cameraY;
    };
    std::vector<Shot> shots;
    for (int i = 0; i < 1000 && battle.downcountRunning; ++i)
        frame();
    ASSERT_FALSE(battle.downcountRunning);
    int lastIndex = replayManager.frameIndex;
    for (int i = 0; i < 250 && !battle.battleOver; ++i) {
        frame();
        // The index changes with each capture, so an unchanged one means that this frame was not
        // recorded. Comparing for difference also works when the index wraps to 0.
        if (replayManager.frameIndex == lastIndex) continue;
        lastIndex = replayManager.frameIndex;
        shots.push_back({replayManager.followX, replayManager.followY, battle.gladiatorsBox, camera.x, camera.y});
    }
    ASSERT_GT(shots.size(), 30u);
    // The camera leaves the corner of the arena, so a window taken in the wrong frame of reference
    // would miss the fighters.
    EXPECT_GT(std::fabs(shots.back().cameraX) + std::fabs(shots.back().cameraY), 100.0f);
    // Once the window has caught up with the fight (a quarter of a second), every picture is centred
    // within reach of the fighters' middle.
    int onTheFighters = 0;
    for (std::size_t n = 4; n < shots.size(); ++n) {
        const Shot& s = shots[n];
        // The middle is taken from the box around the fighters, not from one of them, so the same
        // measure serves with and without a steered gladiator.
        const float cx = s.fighters.x1 + (s.fighters.x2 - s.fighters.x1) / 2.0f;
        const float cy = s.fighters.y1 + (s.fighters.y2 - s.fighters.y1) / 2.0f;
        if (std::fabs(cx - s.followX) < 125.0f && std::fabs(cy - s.followY) < 62.5f) ++onTheFighters;
    }
    EXPECT_GE(onTheFighters, static_cast<int>(shots.size() - 4) * 9 / 10)
        << onTheFighters << " of " << shots.size() - 4 << "; last window at (" << shots.back().followX << ", "
        << shots.back().followY << "), fighters (" << shots.back().fighters.x1 << ", "
        << shots.back().fighters.y1 << ")-(" << shots.back().fighters.x2 << ", " << shots.back().fighters.y2
        << ")";

    // The frames the tally previews and the export writes, side by side, for a look.
    ALLEGRO_BITMAP* sheet = al_create_bitmap(1000, 500);
    al_set_target_bitmap(sheet);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    for (int k = 0; k < 4; ++k) {
        // The index names the slot to be written next, so the newest picture is one before it. k =
        // 3 gives the newest and k = 0 the one 36 captures earlier; adding the ring's length keeps
        // the number from going below zero before the remainder is taken.
        const int slot = (replayManager.frameIndex + REPLAY_RING_FRAMES - 1 - 12 * (3 - k)) % REPLAY_RING_FRAMES;
        al_draw_bitmap(replayManager.frames[slot], (k % 2) * 500.0f, (k / 2) * 250.0f, 0);
    }
    save(sheet, picture + "_ring.png");
    al_destroy_bitmap(sheet);

    // The last picture holds the fighters: taken again with them left out, it changes.
    auto captureNow = [] {
        // Makes a capture due at once. The slot is noted before the call because the capture moves
        // the index on.
        replayManager.nextCaptureAt = 0;
        const int slot = replayManager.frameIndex;
        replayManager.capture(displayManager.b);
        return replayManager.frames[slot];
    };
    shaderManager.noiseEnabled = false; // the film grain would change every pixel between the two
    render();
    // A copy is kept because the returned bitmap belongs to the replay ring, which goes on being
    // reused.
    ALLEGRO_BITMAP* with = al_clone_bitmap(captureNow());
    for (int id : battle.gladiatorIDs)
        gladiators[id]->inPlay = false;
    render();
    ALLEGRO_BITMAP* without = al_clone_bitmap(captureNow());
    // The fighters return to play, since the battle's clean-up still follows in TearDown().
    for (int id : battle.gladiatorIDs)
        gladiators[id]->inPlay = true;
    EXPECT_GT(differingPixels(with, without), 2000) << "the fighters fill part of the picture";
    save(with, picture + "_frame.png");
    al_destroy_bitmap(with);
    al_destroy_bitmap(without);

    // Recording stops before the ring's bitmaps are released, so no capture can write to them
    // afterwards.
    replayManager.stop();
    replayManager.cleanup();
    userState.twitterReplaysEnabled = false;
}

// With no steered gladiator there is nobody for the window to follow by id, so it has to find the
// fight from the fighters themselves.
TEST_F(GeneratedBattle, TheReplayShowsTheFightWhenNobodyIsSteered) {
    expectReplayShowsTheFight(false, "replay_watched");
}

// The same checks with the first pick steered: following him must still keep the fighters' middle
// within reach.
TEST_F(GeneratedBattle, TheReplayShowsTheFightAroundTheSteeredGladiator) {
    expectReplayShowsTheFight(true, "replay_steered");
}
