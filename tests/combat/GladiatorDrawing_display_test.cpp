// Gladiators in real gear from the built sheets, composed with renderFrame and
// drawn with draw as a scene does; writes pictures to VELMOR_SCREENSHOT_DIR when set.
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "core/Camera.h"
#include "combat/CombatFixture.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/FigureSheetLoad.h"
#include "gfx/Particle.h"
#include "gfx/ParticleManager.h"
#include "shell/Resources.h"
#include "core/Utility.h"
#include "shell/InputManager.h"

namespace {

// Helm, torso, kilt piece, sword and shield; a second set with other pieces.
const int outfitA[] = {103, 82, 95, 132, 70};
// Four pieces against the five of outfitA. The lengths are passed by hand to dressed(), so adding
// or removing a piece here means changing the count at the calls too.
const int outfitB[] = {119, 84, 97, 68};

// Draws through the real path: dressed() gives a gladiator its pieces and composes one frame into
// its own bitmap, and the test then draws that onto a scene or looks at its pixels. The display,
// the sheets and the atlas are loaded once for the whole suite, so a test that changes the atlas
// has to put it back.
class GladiatorScene : public CombatTest {
  protected:
    // The order matters. Allegro has to be up before the addon and the display, the window flags
    // act on the next display made, and video bitmaps need a display to belong to. The result of
    // loading is kept in a flag that the tests assert, as a failure here would not name a test.
    static void SetUpTestSuite() {
        al_init();
        al_init_primitives_addon();
        al_set_new_display_flags(ALLEGRO_WINDOWED);
        display = al_create_display(320, 200);
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        loaded = loadFigureSheets();
        atlas.sheets[SHEET_INTERMEDIATE].bmp = al_create_bitmap(2048, 2048);
    }
    // Bitmaps go before the display that holds them. The pointers are cleared so that nothing
    // later takes them for live ones.
    static void TearDownTestSuite() {
        atlas.reset();
        if (atlas.sheets[SHEET_INTERMEDIATE].bmp) al_destroy_bitmap(atlas.sheets[SHEET_INTERMEDIATE].bmp);
        atlas.sheets[SHEET_INTERMEDIATE].bmp = nullptr;
        if (display) al_destroy_display(display);
        display = nullptr;
    }
    void SetUp() override {
        CombatTest::SetUp();
        gameState.state = GS_BATTLE;
        gameState.gameTime = 1000;
        // With the camera at the origin a gladiator's world position is also its pixel on the
        // scene, which is what lets the tests mark and measure where the feet are.
        camera.x = camera.y = 0;
    }
    // The game state is global, so it goes back to the menu before the base fixture takes the
    // fighters down.
    void TearDown() override {
        gameState.state = GS_MAIN_MENU;
        CombatTest::TearDown();
    }
    Gladiator& dressed(const int* ids, int count, float x, float y, int dir, int anim, int frame) {
        int id = gladiatorManager.createOutfittedGladiator(x, y, 2, 0);
        // An EXPECT and not an ASSERT, because the function returns a reference and ASSERT works
        // only in functions that return void.
        EXPECT_GE(id, 0);
        Gladiator& g = *gladiators[id];
        for (int k = 0; k < count; k++)
            assignInstanceToGladiator(piece(ids[k]), id, -1);
        g.active = g.setupDone = g.inPlay = true;
        g.teamColour = al_map_rgb(180, 40, 40);
        g.x = x;
        g.y = y;
        g.direction = dir;
        // The animation is set before the frame, so the frame asked for is the one composed
        // whatever frame the animation would begin on. The direction is set before renderFrame()
        // too, as it selects the picture.
        g.setAnimation(anim);
        g.currentFrame = static_cast<float>(frame);
        g.forceRender = true;
        g.renderFrame();
        return g;
    }
    static void save(ALLEGRO_BITMAP* bmp, const std::string& name) {
        // Without the variable nothing is written and the test still runs. The folder must already
        // be there, since saving does not create it.
        const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
        if (dir && *dir) EXPECT_TRUE(al_save_bitmap((std::string(dir) + "/" + name).c_str(), bmp)) << name;
    }
    // Rows of the cell holding any opaque pixel: first and last.
    static void opaqueRows(ALLEGRO_BITMAP* cell, int& top, int& bottom) {
        // Both stay -1 for an empty cell. Rows are scanned downwards and each is left at its first
        // opaque pixel: top is set once and bottom moves on, so a figure on rows 30 to 66 gives 30
        // and 66. Pixels at half alpha or less do not count.
        top = bottom = -1;
        // Locked once for the whole scan, because reading single pixels from an unlocked video
        // bitmap is very slow.
        al_lock_bitmap(cell, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < al_get_bitmap_height(cell); y++)
            for (int x = 0; x < al_get_bitmap_width(cell); x++)
                if (al_get_pixel(cell, x, y).a > 0.5f) {
                    if (top < 0) top = y;
                    bottom = y;
                    break;
                }
        al_unlock_bitmap(cell);
    }
    static inline ALLEGRO_DISPLAY* display = nullptr;
    static inline bool loaded = false;
};

} // namespace

TEST_F(GladiatorScene, ComposedGladiatorsStandOnTheirFeetInTheirGear) {
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(loaded);
    ALLEGRO_BITMAP* scene = al_create_bitmap(480, 260);
    al_set_target_bitmap(scene);
    al_clear_to_color(al_map_rgb(196, 170, 120));
    const int anims[] = {ANIM_STAND, ANIM_ATTACK_IDLE, ANIM_WALK, ANIM_ATTACK_MID_SWORD};
    for (int row = 0; row < 2; row++)
        for (int d = 0; d < MAX_DIRS; d++)
            for (int a = 0; a < 4; a++) {
                const int* outfit = row == 0 ? outfitA : outfitB;
                int count = row == 0 ? 5 : 4;
                // One column for each direction and animation, one row for each outfit. Direction
                // 1 with animation 2 in the second row stands at x = 30 + 6 * 28 = 198 and y =
                // 210.
                float fx = 30.0f + (d * 4 + a) * 28.0f, fy = 90.0f + row * 120.0f;
                // Only the sword blow is taken at frame 3, to catch it in mid swing. The other
                // animations use their first frame.
                Gladiator& g = dressed(outfit, count, fx, fy, d, anims[a], a == 3 ? 3 : 0);
                EXPECT_TRUE(g.box.overlap);
                if (anims[a] == ANIM_STAND && row == 0) {
                    // Bare, so no held gear reaches below the feet.
                    Gladiator& bare = dressed(outfit, 0, fx, fy, d, anims[a], 0);
                    int top = 0, bottom = 0;
                    opaqueRows(bare.renderBMP, top, bottom);
                    // Feet (and the shadow under them) at the cell's centre, the figure above.
                    EXPECT_NEAR(bottom, 66, 4) << "direction " << d;
                    EXPECT_LT(top, 40) << "direction " << d;
                    // The box is in world coordinates, unlike the rows above, which are counted
                    // inside the cell. Its lower edge may lie at most 4 above and 8 below the
                    // feet.
                    EXPECT_LT(bare.box.fy2, fy + 8);
                    EXPECT_GT(bare.box.fy2, fy - 4);
                    // The bare figure was composed only to be measured. It is retired without
                    // being drawn, so the picture shows dressed gladiators alone.
                    bare.active = false;
                }
                // Composing a gladiator draws into its own bitmap, so the scene has to be made the
                // target again before draw().
                al_set_target_bitmap(scene);
                g.draw();
                al_draw_pixel(fx, fy, al_map_rgb(0, 0, 255)); // where the feet should be
            }
    save(scene, "gladiators_in_gear.png");

    // The hurt blink of another side's gladiator tints it red.
    al_set_target_bitmap(scene);
    al_clear_to_color(al_map_rgb(196, 170, 120));
    Gladiator& hurt = dressed(outfitA, 5, 60, 90, DIR_DOWN, ANIM_STAND, 0);
    hurt.hurtBlinkDone = false;
    // Zero lies before the game time of 1000, so the blink is due to toggle at this very draw.
    hurt.nextBlinkToggle = 0;
    al_set_target_bitmap(scene);
    hurt.draw();
    Gladiator& fine = dressed(outfitA, 5, 120, 90, DIR_DOWN, ANIM_STAND, 0);
    fine.highlighted = true;
    al_set_target_bitmap(scene);
    fine.draw();
    // The tint and the highlight are judged by eye in this picture. The test itself only runs the
    // drawing.
    save(scene, "gladiator_blink_and_highlight.png");
    al_destroy_bitmap(scene);
}

TEST_F(GladiatorScene, HelmHidesHairAndAFrameOutOfRangeRendersFrameZero) {
    ASSERT_TRUE(loaded);
    Gladiator& g = dressed(outfitA, 5, 60, 90, DIR_DOWN, ANIM_STAND, 0);
    // The layer is switched on by hand, so when it is reported hidden the worn helm is the reason
    // and not a missing layer.
    g.layerOn[1] = true;
    EXPECT_FALSE(g.layerVisible(1, true));
    EXPECT_FALSE(g.layerVisible(20, true));
    // Being thrown hides layer 3 only when the second argument is true. With false the same layer
    // stays visible.
    g.currentState = GLAD_THROWN;
    EXPECT_FALSE(g.layerVisible(3, true));
    EXPECT_TRUE(g.layerVisible(3, false));

    // Far past the frames of standing. renderFrame() has to correct currentFrame itself and still
    // compose a picture, not read beyond the frame table.
    g.currentFrame = 29.5f;
    g.lastRenderedFrame = 0;
    g.renderFrame();
    EXPECT_EQ(g.currentFrame, 0.0f);
    EXPECT_TRUE(g.box.overlap);
}

TEST_F(GladiatorScene, EveryZoneOfTheScreenFigureAnswersWhereItIsDrawn) {
    ASSERT_TRUE(loaded);
    // The gladiator screen's figure, standing, drawn four times the frame's size.
    Gladiator& g = dressed(outfitA, 5, 60, 90, DIR_DOWN, ANIM_STAND, 0);
    g.fightingStyle = STYLE_DEFAULT;
    // Direction 0, animation 0 and frame 0 fix the pose. The torso polygon read further down is
    // taken from the same place in the atlas, so both speak of the same picture.
    g.previewDir = g.previewAnimationID = 0;
    g.previewFrame = 0.0f;
    ALLEGRO_BITMAP* screen = al_create_bitmap(320, 200);
    const int x0 = 160, y0 = 190;
    const float scale = 4.0f;
    // Takes a point in frame pixels from the figure's origin, puts the mouse there and draws. The
    // zone is found as part of drawPreview(), so each question costs a draw. The point (-20, -45)
    // becomes mouse (80, 10) at scale 4.
    const auto zoneAt = [&](float fx, float fy) {
        inputManager.mouse.sceneX = x0 + fx * scale;
        inputManager.mouse.sceneY = y0 + fy * scale;
        al_set_target_bitmap(screen);
        g.drawPreview(x0, y0, scale);
        return g.previewHoverPoly;
    };
    // Every zone of the body answers somewhere on the figure, though the later ones win.
    std::set<int> answered;
    // Steps by whole frame pixels over the figure. Zones overlap and a later one hides those
    // before it, so this finds a zone that is covered everywhere and could never be picked.
    for (float fy = -45.0f; fy <= 5.0f; fy += 1.0f)
        for (float fx = -20.0f; fx <= 20.0f; fx += 1.0f)
            answered.insert(zoneAt(fx, fy));
    for (int zone : {POLY_TORSO, POLY_LEFT_LEG, POLY_RIGHT_LEG, POLY_LEFT_ARM, POLY_RIGHT_ARM, POLY_HEAD,
                     POLY_SHIELD_MED, POLY_SHIELD_SQUARE})
        EXPECT_TRUE(answered.count(zone)) << "zone " << zone << " is never picked";
    // The skirt's zone is at the hips, where the skirt hangs below the bottom of the torso.
    const PolyFrame& torso = atlas.gladiatorAnims[0][0].polys[0][POLY_TORSO];
    ASSERT_GE(torso.count, 3);
    // Y grows downwards, so the largest y is the lower edge of the torso. The mean x of the
    // corners serves as its middle.
    float pelvisY = torso.points[0][1], midX = 0.0f;
    for (int i = 0; i < torso.count; ++i) {
        pelvisY = std::max(pelvisY, torso.points[i][1]);
        midX += torso.points[i][0] / torso.count;
    }
    // The scan above has drawn the figure thousands of times onto this bitmap. Clearing it leaves
    // the one figure that the next zoneAt() draws for the saved picture.
    al_set_target_bitmap(screen);
    al_clear_to_color(al_map_rgb(40, 30, 25));
    EXPECT_EQ(zoneAt(midX - 2.0f, pelvisY + 3.0f), POLY_SHIELD_MED);
    save(screen, "screen_figure_skirt.png");
    // The second half of a click on the skirt: the zone must also lead to the slot for the lower
    // torso, although its constant is named after a shield.
    EXPECT_EQ(equipmentTypeToSlot(POLY_SHIELD_MED), SLOT_TORSO_LOW);

    // The shield hand's zone is where the screen draws the shield: across the middle of its picture.
    const int shieldID = g.getEquipmentIDInSlot(SLOT_SHIELD_HAND);
    ASSERT_TRUE(isEquipmentId(shieldID));
    const int shieldLayer = equipment[shieldID].layers[0];
    ALLEGRO_BITMAP* bare = al_create_bitmap(320, 200);
    // The mouse is moved far off the figure so that no zone is hovered and the two pictures can
    // differ only by the shield.
    inputManager.mouse.sceneX = inputManager.mouse.sceneY = -1000.0f;
    // The same figure drawn with the shield's layer and without it. Where the pixels differ is
    // where the shield can be seen, with no need to know its place in the sheet.
    for (ALLEGRO_BITMAP* b : {screen, bare}) {
        g.layerOn[shieldLayer] = b == screen;
        al_set_target_bitmap(b);
        al_clear_to_color(al_map_rgb(40, 30, 25));
        g.drawPreview(x0, y0, scale);
    }
    // Switched on again, since the last pass left it off and the questions below are about the
    // figure with its shield.
    g.layerOn[shieldLayer] = true;
    // The box starts inside out, so the first differing pixel sets all four sides. If sx2 is still
    // -1 afterwards no pixel differed and there is no box to test.
    int sx1 = 320, sx2 = -1, sy1 = 200, sy2 = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            unsigned char r1, g1, b1, r2, g2, b2;
            al_unmap_rgb(al_get_pixel(screen, x, y), &r1, &g1, &b1);
            al_unmap_rgb(al_get_pixel(bare, x, y), &r2, &g2, &b2);
            if (r1 == r2 && g1 == g2 && b1 == b2) continue;
            sx1 = std::min(sx1, x), sx2 = std::max(sx2, x), sy1 = std::min(sy1, y), sy2 = std::max(sy2, y);
        }
    al_destroy_bitmap(bare);
    ASSERT_GE(sx2, 0) << "the shield is drawn";
    // Back from screen to frame pixels, the reverse of zoneAt(). Rows 100 to 140 have their middle
    // at 120, which gives (120 - 190) / 4 = -17.5.
    const float midY = ((sy1 + sy2) / 2.0f - y0) / scale;
    // A fifth in from either side and the centre. The very edges are left out, as the box around a
    // shield also holds points that are not on it.
    for (float at : {0.2f, 0.5f, 0.8f})
        EXPECT_EQ(zoneAt((sx1 + (sx2 - sx1) * at - x0) / scale, midY), POLY_SHIELD_SQUARE) << at;
    al_destroy_bitmap(screen);
}

// The built draw-order file of the gladiators, damaged as a short download or a
// bad writer would leave it and read by the game's loader into cleared tables
// as a new game reads it: every list it still holds whole is the built one,
// and a standing gladiator is drawn as with the whole file.
TEST_F(GladiatorScene, ADamagedDrawOrderFileKeepsItsOtherLists) {
    ASSERT_TRUE(loaded);
    const std::string builtFolder = std::string(VELMOR_GAME_DIR) + "gladiators/";
    std::ifstream in(builtFolder + "gladiator_draworder.bin", std::ios::binary);
    const std::string built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Numbers are four bytes with the highest first: 00 00 00 05 is 5 and ff ff ff ff is -1. The
    // cast to unsigned char keeps a byte above 127 from spreading its sign over the bytes before
    // it.
    const auto field = [](const std::string& bytes, std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = v << 8 | static_cast<unsigned char>(bytes[at + k]);
        return static_cast<std::int32_t>(v);
    };
    struct Record {
        std::size_t at;
        int dir, anim, count;
    };
    std::vector<Record> records;
    // A record is 12 bytes of direction, animation and count, then 4 bytes for each layer id, so
    // one with 3 ids takes 24 bytes. The offsets are kept because the damage is cut in by byte
    // position.
    for (std::size_t at = 0; at + 12 <= built.size();) {
        records.push_back({at, field(built, at), field(built, at + 4), field(built, at + 8)});
        at += 12 + 4 * static_cast<std::size_t>(records.back().count);
    }
    ASSERT_GT(records.size(), 8u);
    using Lists = std::vector<std::vector<int>>; // by direction * MAX_ANIMATIONS + animation
    // A copy of the lists as they stand in the atlas, so that loads can be compared. A count below
    // zero is read as an empty list, since it would otherwise make a range that ends before it
    // begins.
    const auto lists = [] {
        Lists all;
        for (const auto& byDir : atlas.gladiatorAnims)
            for (const Animation2& a : byDir)
                all.emplace_back(a.drawOrder, a.drawOrder + std::max(a.drawOrderCount, 0));
        return all;
    };
    const Lists whole = lists();
    // Counts the opaque pixels for each direction. A layer lost from the draw order would leave
    // fewer of them, and a count is enough to notice it.
    const auto standingPixels = [&] {
        std::vector<int> opaque;
        for (int d = 0; d < MAX_DIRS; d++) {
            Gladiator& g = dressed(outfitA, 5, 60, 90, d, ANIM_STAND, 0);
            al_lock_bitmap(g.renderBMP, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
            int n = 0;
            for (int y = 0; y < al_get_bitmap_height(g.renderBMP); y++)
                for (int x = 0; x < al_get_bitmap_width(g.renderBMP); x++)
                    n += al_get_pixel(g.renderBMP, x, y).a > 0.5f;
            al_unlock_bitmap(g.renderBMP);
            opaque.push_back(n);
            g.active = false;
        }
        return opaque;
    };
    const std::vector<int> wholeStanding = standingPixels();
    // Makes sure that there are figures to compare. Two empty pictures would also be equal.
    ASSERT_GT(*std::min_element(wholeStanding.begin(), wholeStanding.end()), 200);

    // The process id keeps test runs going on at the same time out of each other's folder. The
    // closing slash is needed because the file name is added straight to the path.
    const std::string folder = std::filesystem::temp_directory_path().string() + "/velmor_draworder_" +
                               std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(folder);
    // Points the global path at the given folder for one load and then restores it, together with
    // the working directory. The output is caught so that the log can be searched. Loading must
    // report success even for a damaged file.
    const auto load = [&](const std::string& from) {
        const auto cwd = std::filesystem::current_path();
        const std::string saved = GladiatorPath;
        GladiatorPath = from;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(loadGladiatorDrawOrder_bin("gladiator_draworder.bin"));
        const std::string log = testing::internal::GetCapturedStdout();
        GladiatorPath = saved;
        std::filesystem::current_path(cwd);
        return log;
    };
    // A list with no layers is missed by no drawing; the damage must fall elsewhere.
    const auto middleAt = std::find_if(records.begin() + records.size() / 2, records.end(),
                                       [](const Record& r) { return r.anim != ANIM_STAND && r.count > 0; });
    ASSERT_NE(middleAt, records.end());
    // Neither record belongs to standing, so the standing figures must come out unchanged. At
    // least two ids in the last list leave something to cut.
    const Record last = records.back(), middle = *middleAt;
    ASSERT_GE(last.count, 2);
    ASSERT_NE(last.anim, ANIM_STAND);
    struct Case {
        const char* name;
        std::string bytes;
        Record damaged;
        std::vector<int> damagedList;
    } cases[] = {
        {"cut inside the last list", built.substr(0, built.size() - 4 * (last.count / 2) - 2), last, {}},
        {"a count of -1 in the middle",
         built.substr(0, middle.at + 8) + std::string("\xff\xff\xff\xff", 4) +
             built.substr(middle.at + 12 + 4 * static_cast<std::size_t>(middle.count)),
         middle,
         {}},
    };
    // The cut takes away half the ids, rounded down, and two bytes more, which spoils one further
    // id. With 5 ids it removes 10 bytes and leaves 10, so 2 whole ids: 5 - 2 - 1.
    const int wholeIds = last.count - last.count / 2 - 1; // ids of the last list the cut file holds whole
    cases[0].damagedList = whole[last.dir * MAX_ANIMATIONS + last.anim];
    // The cut list keeps its full length, and the ids that could not be read become -1. The list
    // with the count of -1 is expected to be empty, and the record after it must still be found
    // right behind its header.
    std::fill(cases[0].damagedList.begin() + wholeIds, cases[0].damagedList.end(), -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folder + "gladiator_draworder.bin", std::ios::binary) << c.bytes;
        // Emptied before each load. Otherwise the lists of an earlier load would still be there
        // and pass for ones read from the damaged file.
        for (auto& byDir : atlas.gladiatorAnims)
            for (Animation2& a : byDir) {
                a.drawOrderCount = 0;
                std::fill(std::begin(a.drawOrder), std::end(a.drawOrder), 0);
            }
        const std::string log = load(folder);
        EXPECT_NE(log.find("ERROR: draw order file gladiator_draworder.bin "), std::string::npos) << log;
        Lists expected = whole;
        // Only the damaged list may differ. Comparing all of them also catches a loader that loses
        // its place and writes into a neighbour.
        expected[c.damaged.dir * MAX_ANIMATIONS + c.damaged.anim] = c.damagedList;
        EXPECT_EQ(lists(), expected);
        EXPECT_EQ(standingPixels(), wholeStanding);
    }
    std::filesystem::remove_all(folder);
    // The atlas is shared by the suite, so the built lists are read in again for the tests that
    // follow. The loop above uses EXPECT only, so a failed check there still reaches this line.
    load(builtFolder);
    EXPECT_EQ(lists(), whole);
}

// A picture of knee raises over a coal pit of the yard, with the shipped frames and particles.
TEST_F(GladiatorScene, KneeRaisesOverCoalsSmoke) {
    ASSERT_TRUE(loaded);
    // The working directory and the resource path are both saved and put back around the load, so
    // later loads find their files as before.
    const auto cwd = std::filesystem::current_path();
    const std::string savedRes = ResourcesPath;
    ResourcesPath = VELMOR_GAME_DIR;
    ASSERT_TRUE(atlas.loadAtlas_cb(atlas_callback_particle, SHEET_PARTICLES, "./particles/particles"));
    std::filesystem::current_path(cwd);
    ResourcesPath = savedRes;
    // Setup writes to the standard output. It is caught and dropped to keep the test log readable.
    testing::internal::CaptureStdout();
    particleManager.setup();
    testing::internal::GetCapturedStdout();
    particleManager.clear();

    gameState.state = GS_LUDUS;
    Gladiator& g = dressed(outfitA, 2, 160, 150, DIR_LEFT, ANIM_KNEE_RAISES, 0);
    g.currentTraining = TASK_AGILITY_TRAINING;
    TrainingSpot& spot = ludus.trainingSpots[0];
    // The spots live in the global school, so this one is reset before use and again at the end.
    spot = TrainingSpot{};
    spot.occupied = spot.hasCoalPit = true;
    // Links the spot to this gladiator. Together with the training task and the coal pit it makes
    // the scene in which his knee raises throw up smoke.
    spot.gladiatorID = g.myID;
    // A tenth of a second, to agree with the 100 ms added to the game time in each step.
    gameState.frameTime = 0.1f;
    for (int step = 0; step < 18; ++step) {
        gameState.gameTime += 100;
        g.currentFrame = static_cast<float>(step % 6);
        // Forgets the frame last handled, so each step counts as newly reached and may give off
        // its effects.
        g.lastEventFrame = -1;
        g.emitFrameEffects();
        particleManager.update();
    }
    int smoke = 0;
    for (const Particle* p : particleManager.particles)
        smoke += dynamic_cast<const PartSmoke*>(p) != nullptr;
    // 18 steps go three times through the frames 0 to 5, so 6 puffs means two in each round. They
    // are counted after 1.8 seconds and must all still be alive then.
    EXPECT_EQ(smoke, 6);

    ALLEGRO_BITMAP* yard = al_create_bitmap(320, 200);
    al_set_target_bitmap(yard);
    al_clear_to_color(al_map_rgb(196, 170, 120));
    al_draw_filled_ellipse(160, 150, 14, 5, al_map_rgb(120, 40, 20));
    // Composed again because the loop has moved the current frame on to 5 since dressed() made the
    // bitmap.
    g.forceRender = true;
    g.renderFrame();
    al_set_target_bitmap(yard);
    g.draw();
    // Drawn after the gladiator so that the smoke lies over him, as the pit was painted first so
    // that he lies over it.
    particleManager.drawWorld();
    save(yard, "knee_raises_over_coals.png");
    al_destroy_bitmap(yard);
    // The particle manager is global as well, so its particles and what setup() loaded are given
    // up before the next test.
    particleManager.clear();
    testing::internal::CaptureStdout();
    particleManager.finalCleanup();
    testing::internal::GetCapturedStdout();
    spot = TrainingSpot{};
}
