// One fixed battle frame (fixed seed, game time standing still) drawn by the
// game's own render with its shaders, once with every pass drawn in full and
// once with the frame's shortcuts (the panel kept in a bitmap, passes limited
// to where there is content): the pictures must be equal pixel for pixel,
// also on the frame after a change the panel must show. Writes the frame to
// VELMOR_SCREENSHOT_DIR when set.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include "support/ClosedPanels.h"
#include "support/KeptBattleBitmaps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "shell/UserState.h"
#include "app/init.h"
#include "battle/Battle.h"
#include "battle/ItemDropManager.h"
#include "battle/RopeManager.h"
#include "combat/CombatFixture.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/FigureSheetLoad.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "gfx/WeatherManager.h"
#include "ui/HPBlinkerManager.h"
#include "support/FakeClock.h"
#include "ui/UI.h"

namespace {

constexpr int GLADIUS = 165;

class BattleFrame : public CombatTest {
  protected:
    static void SetUpTestSuite() {
        al_init();
        al_init_image_addon();
        al_init_primitives_addon();
        savedRes = ResourcesPath;
        ResourcesPath = VELMOR_GAME_DIR;
        UIPath = ResourcesPath + "ui/";
        ShaderPath = ResourcesPath + "shaders/";
        MapPath = ResourcesPath + "maps/";
        userState.fullscreen = false;
        // The game's own bitmap kind, whatever an earlier test last asked for; theirs is given back.
        savedFormat = al_get_new_bitmap_format();
        savedFlags = al_get_new_bitmap_flags();
        std::printf("new bitmaps before: format %d flags %d\n", savedFormat, savedFlags);
        al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ANY);
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        ready = displayManager.setup(); // the game's window, scene layers, fonts and vignette
        if (!ready) return;
        ready = ui.setup() && loadFigureSheets();
        const std::string cwd = curDir();
        changeDir(VELMOR_GAME_DIR);
        ready = ready && atlas.loadAtlas_cb(atlas_callback_particle, SHEET_PARTICLES, "./particles/particles");
        changeDir(cwd);
        loadShaders();
        ready = ready && shaderManager.ready;
        atlas.setup();
        particleManager.setup();
        queue = al_create_event_queue();
    }
    static void TearDownTestSuite() {
        particleManager.clear();
        particleManager.finalCleanup();
        dropKeptBattleBitmaps();
        atlas.reset();
        for (int sheet : {SHEET_INTERMEDIATE, SHEET_CROWD_INTERMEDIATE}) {
            if (atlas.sheets[sheet].bmp) al_destroy_bitmap(atlas.sheets[sheet].bmp);
            atlas.sheets[sheet].bmp = nullptr;
        }
        shaderManager.cleanup();
        // The interface's sprites are cut from its sheet: they go first, and no
        // later test finds them pointing into a sheet that is gone.
        for (AnimationSingleLayer& sprite : ui.sprites)
            sprite.reset();
        ui.cleanup();
        if (queue) al_destroy_event_queue(queue);
        queue = nullptr;
        displayManager.cleanup();
        ResourcesPath = savedRes;
        frameShortcuts = true;
        al_set_new_bitmap_format(savedFormat);
        al_set_new_bitmap_flags(savedFlags);
    }
    void SetUp() override {
        ASSERT_TRUE(ready);
        CombatTest::SetUp();
        // A fight with nothing open over it, as the interface stands in one.
        ui.formStack.clear();
        ui.tooltip.visible = false;
        closeStatusPanels();
        for (InfoBox* box : {static_cast<InfoBox*>(&ui.infoBox), static_cast<InfoBox*>(&ui.eventBox)})
            box->visible = box->fadingIn = box->fadingOut = false;
        hpBlinkerManager.clear();
        // Only this frame's own particles: none an earlier suite left in the air.
        particleManager.clear();
        // A steady light, whatever an earlier test left fading from one to the next.
        savedWeather = weatherManager;
        weatherManager.fadeAni.running = false;
        weatherManager.previousLightCycle = weatherManager.currentLightCycle;
        weatherManager.lightCycleFadeAmount = 1.0f;
        gameSrand(7);
        gameState.eventQueue = queue;
        gameState.state = GS_BATTLE;
        gameState.gameTime = 20000;
        gameState.battleTime = 0;
        gameState.frameTime = 1.0f / 60.0f;
        controlledGladiatorID = -1;
        userState.useTeamHelper = true;
        // The replay ring's follow camera belongs to the replay tests: this frame feeds no ring.
        savedReplays = userState.twitterReplaysEnabled;
        userState.twitterReplaysEnabled = false;
        battle.arenaType = ARENA_MAIN;
        battle.bossIndex = -1;
        battle.gladiatorIDs.clear();
        for (int i = 0; i < 16; ++i) {
            const int id = gladiatorManager.createGladiator(1, 1, i < 8 ? localPlayerID : 11, i % 4, 0.5f, 0.5f, 0.5f);
            Gladiator& g = *gladiators[id];
            if (g.equipmentSlots[SLOT_WEAPON_HAND] == noneInstance) g.equip(piece(GLADIUS), SLOT_WEAPON_HAND);
            g.startsChained = i % 4 == 0 ? 1 : 0;
            battle.gladiatorIDs.push_back(id);
        }
        ASSERT_TRUE(battle.setup());
        battle.downcountRunning = false;
        battle.fightStartPending = false;
        battle.deadline = 95000;
        const float cx = (battle.arenaBox.x1 + battle.arenaBox.x2) / 2.0f;
        const float cy = (battle.arenaBox.y1 + battle.arenaBox.y2) / 2.0f;
        for (int k = 0; k < 16; ++k) {
            Gladiator& g = *gladiators[battle.gladiatorIDs[static_cast<std::size_t>(k)]];
            g.gotoTarget = false;
            g.x = cx + (k < 8 ? -60.0f : 60.0f) + (k % 4) * 12.0f;
            g.y = cy - 40.0f + (k % 8) * 12.0f;
        }
        for (int k = 0; k < 6; ++k)
            itemDropManager.addItemDrop(piece(GLADIUS), -1, -1, -1, -1, cx - 150.0f + k * 30.0f, cy + 60.0f, 0.3f * k);
        for (int i = 0; i < 600; ++i) {
            const float x = 150.0f + (i * 37) % 500, y = 250.0f + (i * 53) % 200;
            if (i % 3 == 0) particleManager.spawnBlood(x, y, 1e6f, 10, 5, 0);
            else if (i % 3 == 1) particleManager.spawnDirt(x, y, 1e6f, 10, 5, 0);
            else particleManager.spawnRain(x, y, 1e6f, 5, 0, -10);
        }
        // A few steps into the fight, then time stands still; the hurt blink and
        // the interface's hit markers run on the wall clock, so they are stilled.
        for (int step = 0; step < 20; ++step) {
            gameState.gameTime += 16;
            gameState.battleTime += 16;
            battle.update();
        }
        hpBlinkerManager.clear();
        for (int id : battle.gladiatorIDs)
            gladiators[id]->hurtBlinkDone = true;
    }
    void TearDown() override {
        weatherManager = savedWeather;
        battle.cleanup();
        ropeManager.cleanup();
        gameState.state = GS_MAIN_MENU;
        gameState.eventQueue = nullptr;
        frameShortcuts = true;
        userState.twitterReplaysEnabled = savedReplays;
        camera.x = camera.y = 0.0f;
        CombatTest::TearDown();
    }

    // The game's whole frame; the composed scene before scaling to the window, as bytes.
    static std::vector<unsigned char> frame(bool shortcuts) {
        frameShortcuts = shortcuts;
        gameSrand(99); // the film grain is drawn afresh each frame from the game's generator
        gameState.redraw = true;
        gameState.render();
        return bytesOf(displayManager.b);
    }
    // Puts a saved copy back over a bitmap, every texel as it was.
    static void copyOver(ALLEGRO_BITMAP* to, ALLEGRO_BITMAP* saved) {
        al_set_target_bitmap(to);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        al_draw_bitmap(saved, 0, 0, 0);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    }
    // A bitmap's pixels as bytes, row after row (empty when it cannot be read).
    static std::vector<unsigned char> bytesOf(ALLEGRO_BITMAP* b) {
        if (!b) return {};
        const int w = al_get_bitmap_width(b), h = al_get_bitmap_height(b);
        std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
        ALLEGRO_LOCKED_REGION* r = al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
        if (!r) return {};
        for (int y = 0; y < h; ++y)
            std::memcpy(&px[static_cast<std::size_t>(y) * w * 4],
                        static_cast<const unsigned char*>(r->data) + static_cast<std::ptrdiff_t>(y) * r->pitch,
                        static_cast<std::size_t>(w) * 4);
        al_unlock_bitmap(b);
        return px;
    }
    // The arena's ground and a copy of it as it was, to put back before each run.
    struct SavedGround {
        ALLEGRO_BITMAP* ground = particleManager.groundBitmap;
        ALLEGRO_BITMAP* original = ground ? al_clone_bitmap(ground) : nullptr;
        std::vector<unsigned char> before = original ? bytesOf(original) : std::vector<unsigned char>{};
        int width = ground ? al_get_bitmap_width(ground) : 0;
        SavedGround() = default;
        SavedGround(const SavedGround&) = delete;
        SavedGround& operator=(const SavedGround&) = delete;
        ~SavedGround() {
            if (original) al_destroy_bitmap(original);
        }
        void putBack() const { copyOver(ground, original); }
    };
    // The window after the game's frame, as bytes. The frame is drawn twice, so
    // whichever buffer the flip left behind holds it.
    static std::vector<unsigned char> window(bool shortcuts) {
        frame(shortcuts);
        frame(shortcuts);
        return bytesOf(al_get_backbuffer(displayManager.display));
    }
    // Pixels that differ; where, on the first line of a failure.
    static int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int width = 640) {
        if (a.size() != b.size()) return -1;
        int n = 0, x0 = width, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (std::size_t i = 0; i < a.size(); i += 4)
            if (std::memcmp(&a[i], &b[i], 4) != 0) {
                ++n;
                const int x = static_cast<int>(i / 4 % width), y = static_cast<int>(i / 4 / width);
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        if (n) std::printf("differing pixels within (%d,%d)-(%d,%d)\n", x0, y0, x1, y1);
        return n;
    }
    // Leaves the arena layer as no frame could: one colour, and every depth the
    // nearest, which nothing drawn over it could pass.
    static void smearArenaLayer() {
        al_set_target_bitmap(displayManager.b_battle);
        al_clear_to_color(al_map_rgb(255, 0, 255));
        al_use_shader(shaderManager.defaultShader);
        shaderManager.useDepth(true, false);
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        shaderManager.useDepth(false, false);
    }
    static void save(const char* name) {
        const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
        if (dir && *dir) al_save_bitmap((std::string(dir) + "/" + name).c_str(), displayManager.b);
    }

    // A sheet of composed cells as bytes: the crowd's, or the fighters'.
    static std::vector<unsigned char> seatCells(int sheet = SHEET_CROWD_INTERMEDIATE) {
        return bytesOf(atlas.sheets[sheet].bmp);
    }
    // Every seat's cell composed afresh over a sheet smeared with paint, one by one or all together.
    static std::vector<unsigned char> composeSeats(bool together) {
        al_set_target_bitmap(atlas.sheets[SHEET_CROWD_INTERMEDIATE].bmp);
        al_clear_to_color(al_map_rgba(200, 0, 200, 255));
        const int n = std::min(battle.numSpectators, MAX_SPECTATORS);
        for (int i = 0; i < n; ++i)
            battle.spectators[i].lastRenderedFrame = -1;
        if (together) {
            battle.composeChangedSeats();
        } else {
            for (int i = 0; i < n; ++i) {
                battle.spectators[i].renderFrame();
                battle.spectators[i].lastRenderedFrame = static_cast<int>(battle.spectators[i].currentFrame);
            }
        }
        return seatCells();
    }

    bool savedReplays = true;
    WeatherManager savedWeather;
    // Tweens (a drop's shrink, a hit number's rise) read the game's clocks:
    // stilled, two runs of the same steps draw the same, however loaded the machine.
    FakeClock clock;
    static bool ready;
    static int savedFormat, savedFlags;
    static ALLEGRO_EVENT_QUEUE* queue;
    static std::string savedRes;
};
bool BattleFrame::ready = false;
int BattleFrame::savedFormat = 0, BattleFrame::savedFlags = 0;
ALLEGRO_EVENT_QUEUE* BattleFrame::queue = nullptr;
std::string BattleFrame::savedRes;

TEST_F(BattleFrame, ShortcutsDrawTheFullFramePixelForPixel) {
    // The vignette is drawn around its clear middle, a sixth of the frame.
    const DisplayManager& dm = displayManager;
    std::printf("vignette's clear middle (%d,%d)-(%d,%d)\n", dm.vigClearX1, dm.vigClearY1, dm.vigClearX2, dm.vigClearY2);
    EXPECT_GT((dm.vigClearX2 - dm.vigClearX1) * (dm.vigClearY2 - dm.vigClearY1), 640 * 360 / 8);
    frame(false); // the chains mark the floor once
    const auto full = frame(false);
    ASSERT_FALSE(full.empty());
    save("battle_frame.png");
    ASSERT_EQ(differing(full, frame(false)), 0) << "the same state must draw the same frame";
    EXPECT_FALSE(battle.vignetteInGrading);
    EXPECT_EQ(differing(full, frame(true)), 0) << "panel drawn into its bitmap";
    EXPECT_TRUE(battle.vignetteInGrading) << "the grading lays the vignette";
    save("battle_frame_kept.png");
    EXPECT_TRUE(battle.panelFromCache);
    EXPECT_EQ(differing(full, frame(true)), 0) << "panel reused from its bitmap";
    // Another arena's vignette strength: what the grading lays is drawn afresh.
    const float strength = battle.vignetteStrength;
    battle.vignetteStrength = strength * 0.5f;
    const auto fainter = frame(false);
    EXPECT_GT(differing(full, fainter), 0);
    EXPECT_EQ(differing(fainter, frame(true)), 0) << "a fainter vignette";
    battle.vignetteStrength = strength;
    EXPECT_EQ(differing(full, frame(true)), 0) << "the vignette back as it was";

    // The opaque ground covers the arena layer: it is laid over the layer as the
    // last frame left it, without clearing colour or depth first, as far down as
    // its rows (or the near wall's over them) are opaque, and not a row further.
    EXPECT_TRUE(battle.groundCoversLayer(camera.x, camera.y));
    smearArenaLayer();
    EXPECT_EQ(differing(full, frame(true)), 0) << "ground laid over a smeared layer";
    ASSERT_GT(battle.groundCoverRows, 360);
    for (const float below : {0.0f, 1.0f}) {
        camera.y = static_cast<float>(battle.groundCoverRows - 360) + below;
        EXPECT_EQ(battle.groundCoversLayer(camera.x, camera.y), below == 0.0f);
        const auto low = frame(false);
        smearArenaLayer();
        EXPECT_EQ(differing(low, frame(true)), 0) << "camera " << camera.y << " down";
    }
    camera.y = 0.0f;

    // A wound, a second off the clock and two worn weapons (the portraits fill
    // them red and orange): all show on the panel at once.
    Gladiator& hurt = *gladiators[battle.gladiatorIDs[1]];
    hurt.HP -= 17.0f;
    gameState.battleTime += 1000;
    for (int k : {2, 3}) {
        const int weapon = gladiators[battle.gladiatorIDs[static_cast<std::size_t>(k)]]->equipmentSlots[SLOT_WEAPON_HAND];
        ASSERT_TRUE(isEquipmentInstance(weapon));
        EquipmentInstance& worn = equipmentInstance[weapon];
        worn.durability = equipment[worn.equipmentID].durability * (k == 2 ? 3 : 1) / 10;
    }
    const auto after = frame(false);
    EXPECT_GT(differing(full, after), 0) << "the panel shows the change";
    EXPECT_EQ(differing(after, frame(true)), 0) << "the kept panel follows the change";
    EXPECT_GT(battle.panelBoxesRedrawn, 0) << "only the changed parts were drawn again";

    // Steering one of ours: his portrait shows his stamina, drawn again as he tires.
    controlledGladiatorID = battle.gladiatorIDs[0];
    frame(true);
    EXPECT_EQ(battle.panelBoxesRedrawn, -1) << "another fighter steered: the whole panel";
    const auto steered = frame(false);
    EXPECT_EQ(differing(steered, frame(true)), 0) << "the steered fighter's portrait";
    Gladiator& tiring = *gladiators[controlledGladiatorID];
    tiring.stamina *= 0.5f;
    tiring.HP -= 3.0f;
    const auto tired = frame(false);
    EXPECT_GT(differing(steered, tired), 0);
    EXPECT_EQ(differing(tired, frame(true)), 0) << "the tired fighter's portrait";
    EXPECT_GT(battle.panelBoxesRedrawn, 0);
    controlledGladiatorID = -1;

    // Down at the near wall, whose foreground is drawn over its opaque rows only.
    ASSERT_NE(battle.foreground, nullptr);
    ASSERT_GT(battle.foregroundRows, 0);
    camera.x = 37.0f;
    camera.y = static_cast<float>(battle.cameraBounds.y2 - 360);
    const auto wall = frame(false);
    save("battle_frame_wall.png");
    // The ground lets the clear colour through under the wall, which hides it.
    EXPECT_TRUE(battle.groundCoversLayer(camera.x, camera.y));
    smearArenaLayer();
    EXPECT_EQ(differing(wall, frame(true)), 0) << "the wall's rows";

    // Past the ground's left edge the clear colour shows: the layer is cleared first.
    camera.x = -4.0f;
    camera.y = 0.0f;
    EXPECT_FALSE(battle.groundCoversLayer(camera.x, camera.y));
    const auto edge = frame(false);
    smearArenaLayer();
    EXPECT_EQ(differing(edge, frame(true)), 0) << "the ground short of the layer's edge";
}

// The window shows the composed frame at twice its size, each scene pixel as
// four, whether copied by a blit (every frame after the first) or drawn scaled.
TEST_F(BattleFrame, TheWindowShowsTheFrameAtTwiceItsSize) {
    ASSERT_EQ(al_get_display_width(displayManager.display), 1280);
    ASSERT_EQ(al_get_display_height(displayManager.display), 720);
    frame(false); // the chains mark the floor once
    const auto scene = frame(true);
    const auto blitted = window(true);
    ASSERT_EQ(blitted.size(), std::size_t{1280 * 720 * 4});
    EXPECT_TRUE(displayManager.blitToWindow) << "the first frame has shown: the blit is on";
    std::vector<unsigned char> doubled(blitted.size());
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            std::memcpy(&doubled[(static_cast<std::size_t>(y) * 1280 + x) * 4],
                        &scene[(static_cast<std::size_t>(y / 2) * 640 + x / 2) * 4], 4);
    EXPECT_EQ(differing(doubled, blitted, 1280), 0) << "the blit, upright and whole";
    EXPECT_EQ(differing(doubled, window(false), 1280), 0) << "the frame drawn scaled";
}

// Hit numbers float over the fighters and up into the panel's bands: the panel
// stays kept, the parts of a band with a number under them are drawn again over
// it, and the interface layer is graded round the numbers. A notice on the
// layer has the panel drawn afresh over it.
TEST_F(BattleFrame, HitNumbersLeaveThePictureAsDrawnInFull) {
    ASSERT_EQ(hpBlinkerManager.blinkerTarget, nullptr);
    hpBlinkerManager.blinkerTarget = al_create_bitmap(300, 800);
    ASSERT_NE(hpBlinkerManager.blinkerTarget, nullptr);
    frame(false); // the chains mark the floor once
    struct Case {
        const char* what;
        float sceneX, sceneY;
        bool notice, panelKept;
    };
    for (const Case& c : {Case{"over the fighters", 300.0f, 170.0f, false, true},
                          Case{"into the top band", 300.0f, 100.0f, false, true},
                          Case{"over the thumbnails, across another", 540.0f, 40.0f, false, true},
                          Case{"into the bottom band", 265.0f, 265.0f, false, true},
                          Case{"under a notice", 300.0f, 170.0f, true, false}}) {
        SCOPED_TRACE(c.what);
        hpBlinkerManager.clear();
        hpBlinkerManager.add("-17", al_map_rgb(255, 40, 40), camera.x + c.sceneX, camera.y + c.sceneY);
        hpBlinkerManager.add("-5", al_map_rgb(255, 255, 255), camera.x + 420.0f, camera.y + 190.0f);
        hpBlinkerManager.add("-250", al_map_rgb(40, 255, 40), camera.x + c.sceneX + 40.0f, camera.y + c.sceneY + 8.0f);
        hpBlinkerManager.update();
        if (c.notice) ui.showNotice("The crowd is restless", 10000);
        const auto full = frame(false);
        ASSERT_FALSE(full.empty());
        frame(true); // the panel into its bitmap, when it can be kept
        EXPECT_EQ(differing(full, frame(true)), 0);
        EXPECT_EQ(battle.panelFromCache, c.panelKept);
        ui.noticeText.clear();
    }
    hpBlinkerManager.clear();
    al_destroy_bitmap(hpBlinkerManager.blinkerTarget);
    hpBlinkerManager.blinkerTarget = nullptr;
}

// With nothing open, the arena and the interface layer are graded onto the
// frame in one visit: one program grades both and lays the layer over where
// the layer can hold anything, the arena's own grading does the rest. The
// picture is the two passes' of the whole frame, hit numbers' soft edges
// included, in either light; between two lights the two passes draw it.
TEST_F(BattleFrame, ArenaAndInterfaceGradedInOneVisitMatchTwoPasses) {
    static std::vector<std::string> passes;
    framePassDone = [](const char* pass) { passes.emplace_back(pass); };
    auto gradedInOneVisit = [] {
        return std::find(passes.begin(), passes.end(), "battle and interface grading") != passes.end();
    };
    hpBlinkerManager.blinkerTarget = al_create_bitmap(300, 800);
    ASSERT_NE(hpBlinkerManager.blinkerTarget, nullptr);
    hpBlinkerManager.add("-17", al_map_rgb(255, 40, 40), camera.x + 300.0f, camera.y + 100.0f);
    hpBlinkerManager.add("-250", al_map_rgb(40, 255, 40), camera.x + 340.0f, camera.y + 180.0f);
    hpBlinkerManager.update();
    frame(false); // the chains mark the floor once
    const int set = battle.lutSet;
    ASSERT_GE(set, 0);
    ASSERT_LE(set, 2);
    struct Light {
        const char* what;
        int previous, current;
        float fade;
        bool oneVisit;
    };
    const WeatherManager saved = weatherManager;
    const int night = 3; // the arena's day and night tables
    weatherManager.lightCycleLUT[set][0] = 0;
    weatherManager.lightCycleLUT[set][night] = 3;
    for (const Light& l : {Light{"steady light", 0, 0, 0.0f, true}, Light{"half way to another light", 0, night, 0.5f, false},
                           Light{"the other light reached", 0, night, 1.0f, true}}) {
        SCOPED_TRACE(l.what);
        weatherManager.previousLightCycle = l.previous;
        weatherManager.currentLightCycle = l.current;
        weatherManager.lightCycleFadeAmount = l.fade;
        passes.clear();
        const auto full = frame(false);
        EXPECT_FALSE(gradedInOneVisit());
        frame(true); // the panel into its bitmap
        passes.clear();
        EXPECT_EQ(differing(full, frame(true)), 0);
        EXPECT_EQ(gradedInOneVisit(), l.oneVisit);
        // Between two lights the vignette is drawn over the arena as before.
        EXPECT_EQ(battle.vignetteInGrading, l.oneVisit);
    }
    weatherManager = saved;
    framePassDone = nullptr;
    hpBlinkerManager.clear();
    al_destroy_bitmap(hpBlinkerManager.blinkerTarget);
    hpBlinkerManager.blinkerTarget = nullptr;
}

// Sprites that touch no pixel of the arena layer (wholly past an edge, or
// too faint for the scene program to keep a texel) are left out of the
// frame's particle batches: the picture is the one drawn with all of them,
// for sprites just inside, on and just past every edge.
TEST_F(BattleFrame, ParticlesLeftOutAtTheLayersEdgesAsDrawnInFull) {
    frame(false); // the chains mark the floor once
    const auto without = frame(false);
    frame(true);
    const int leftOutBefore = particleManager.lastLeftOut; // those high in the air
    const float offsets[] = {-6.0f, -2.6f, -1.5f, -1.0f, -0.6f, -0.5f, -0.25f, 0.0f, 0.3f, 0.5f, 0.75f, 1.0f, 3.0f};
    struct Edge {
        const char* what;
        float x, y, dx, dy; // a point on the edge, in the layer, and the way out
    };
    for (const Edge& e : {Edge{"left", 0.0f, 180.0f, -1.0f, 0.0f}, Edge{"right", 640.0f, 150.0f, 1.0f, 0.0f},
                          Edge{"top", 300.0f, 0.0f, 0.0f, -1.0f}, Edge{"bottom", 420.0f, 360.0f, 0.0f, 1.0f}}) {
        for (int i = 0; i < 13; ++i) {
            const float out = offsets[i], along = 11.0f * static_cast<float>(i);
            const float x = camera.x + e.x + e.dx * out + (e.dx == 0.0f ? along : 0.0f);
            const float y = camera.y + e.y + e.dy * out + (e.dy == 0.0f ? along : 0.0f);
            particleManager.spawnAsh(x, y, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
            particleManager.spawnSpark(x + 0.37f * e.dy, y + 0.37f * e.dx, 0.0f, 60.0f, 25.0f, 0.0f);
        }
    }
    // Faint sprites in the middle, on either side of what the program keeps.
    for (const float alpha : {0.0f, 0.002f, 0.0039f, 0.0041f, 0.01f}) {
        particleManager.spawnAsh(camera.x + 320.0f + 900.0f * alpha, camera.y + 180.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f);
        particleManager.particles.back()->alpha = alpha;
    }
    const auto full = frame(false);
    EXPECT_EQ(particleManager.lastLeftOut, 0);
    EXPECT_GT(differing(without, full), 0) << "the sprites show";
    EXPECT_EQ(differing(full, frame(true)), 0);
    EXPECT_GT(particleManager.lastLeftOut, leftOutBefore + 10) << "those past the edges and the faintest";
}

// Marks left on the ground by landing blood and dirt are the same whether the
// ground stays the target between them (as in the battle's update) or the
// caller's target comes back after each; the update hands its caller's target back.
TEST_F(BattleFrame, MarksOnTheGroundInOneVisitMatchOneByOne) {
    const SavedGround saved;
    ASSERT_NE(saved.original, nullptr);
    ALLEGRO_BITMAP* ground = saved.ground;
    const int width = saved.width;
    auto land = [&](bool deferred) {
        particleManager.clear();
        particleManager.groundBitmap = ground;
        saved.putBack();
        gameSrand(5);
        for (int i = 0; i < 40; ++i) {
            const float x = 200.0f + (i * 29) % 300, y = 260.0f + (i * 17) % 150;
            particleManager.spawnBlood(x, y, 2.0f, 20, 5, -50);
            particleManager.spawnDirt(x + 7.0f, y, 2.0f, 10, 5, -50);
        }
        al_set_target_bitmap(displayManager.b_ui);
        deferTargetRestore = deferred;
        for (int k = 0; k < 20; ++k)
            particleManager.update();
        deferTargetRestore = false;
        return bytesOf(ground);
    };
    const auto oneByOne = land(false);
    EXPECT_EQ(al_get_target_bitmap(), displayManager.b_ui);
    EXPECT_GT(differing(saved.before, oneByOne, width), 0) << "nothing landed";
    EXPECT_EQ(differing(oneByOne, land(true), width), 0);

    al_set_target_bitmap(displayManager.b_ui);
    for (int k = 0; k < 5; ++k) {
        gameState.gameTime += 16;
        battle.update();
    }
    EXPECT_EQ(al_get_target_bitmap(), displayManager.b_ui);
    EXPECT_FALSE(deferTargetRestore);
}

// Footprints left while the fighters update go down together after the last
// one, in the order they came: the ground ends the same as one by one.
TEST_F(BattleFrame, FootprintsPutDownTogetherMatchOneByOne) {
    const SavedGround saved;
    ASSERT_NE(saved.original, nullptr);
    ALLEGRO_BITMAP* ground = saved.ground;
    const int width = saved.width;
    auto walk = [&](bool together) {
        saved.putBack();
        al_set_target_bitmap(displayManager.b_ui);
        gameSrand(9);
        deferTargetRestore = together;
        deferFootprints = together;
        // Every fighter walks on one spot, so their prints overlap.
        for (int step = 0; step < 16; ++step)
            for (int id : battle.gladiatorIDs) {
                Gladiator* g = gladiators[id];
                g->x = 320.0f + static_cast<float>(step % 4);
                g->y = 300.0f;
                if (step == 0) g->setAnimation(ANIM_WALK, true);
                g->currentFrame = static_cast<float>(step % 8);
                g->renderFrame();
            }
        deferFootprints = false;
        drawPendingFootprints();
        deferTargetRestore = false;
        return bytesOf(ground);
    };
    const auto oneByOne = walk(false);
    EXPECT_GT(differing(saved.before, oneByOne, width), 0) << "no footprint was left";
    EXPECT_EQ(differing(oneByOne, walk(true), width), 0);
}

// A fighter's cell composed in held batches is the cell composed one layer at a time.
TEST_F(BattleFrame, FighterCellsHeldMatchOneByOne) {
    auto composeAll = [](bool held) {
        frameShortcuts = held;
        al_set_target_bitmap(atlas.sheets[SHEET_INTERMEDIATE].bmp);
        al_clear_to_color(al_map_rgba(200, 0, 200, 255));
        for (int id : battle.gladiatorIDs) {
            gladiators[id]->forceRender = true;
            gladiators[id]->renderFrame();
        }
        frameShortcuts = true;
        return seatCells(SHEET_INTERMEDIATE);
    };
    const auto alone = composeAll(false);
    ASSERT_FALSE(alone.empty());
    const int width = al_get_bitmap_width(atlas.sheets[SHEET_INTERMEDIATE].bmp);
    EXPECT_EQ(differing(alone, composeAll(true), width), 0);
}

// The seats' cells, composed together in held batches, are the cells each
// seat composes on its own: at every frame of their loops, facing every way.
TEST_F(BattleFrame, SeatsComposedTogetherMatchOneByOne) {
    ASSERT_NE(atlas.sheets[SHEET_CROWD_INTERMEDIATE].bmp, nullptr);
    const int n = std::min(battle.numSpectators, MAX_SPECTATORS);
    ASSERT_GT(n, 100);
    int mirrored = 0;
    for (int i = 0; i < n; ++i)
        mirrored += battle.spectators[i].dir == DIR_RIGHT ? 1 : 0;
    EXPECT_GT(mirrored, 0);
    for (int step = 0; step < 6; ++step) {
        for (int i = 0; i < n; ++i) {
            Spectator& s = battle.spectators[i];
            const int d = s.dir == DIR_RIGHT ? DIR_LEFT : s.dir;
            const int frames = atlas.crowdAnims[s.t][d][s.animationID].frameCount;
            s.currentFrame = frames > 0 ? static_cast<float>((i + step * 3) % frames) : 0.0f;
        }
        const auto alone = composeSeats(false);
        ASSERT_FALSE(alone.empty());
        const int width = al_get_bitmap_width(atlas.sheets[SHEET_CROWD_INTERMEDIATE].bmp);
        EXPECT_EQ(differing(alone, composeSeats(true), width), 0) << "frame step " << step;
    }
    // The arena's frame needs them back as the fight left them, on a sheet as
    // clear as the game keeps it: the next test draws with what is left on it.
    al_set_target_bitmap(atlas.sheets[SHEET_CROWD_INTERMEDIATE].bmp);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    for (int i = 0; i < n; ++i)
        battle.spectators[i].lastRenderedFrame = -1;
    battle.composeChangedSeats();
}

} // namespace
