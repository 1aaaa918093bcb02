// The built figure sheets, read through the game's own loaders: every frame,
// layer, draw order and polygon that the combatants and spectators look up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FigureSheetLoad.h"

namespace {

// The sheets are loaded once for the whole suite into the global atlas, and the tests share them.
// A test here must therefore only read the atlas, since a change would carry over into the tests
// after it.
class FigureSheets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Allegro applies these flags when a bitmap is created, so they must be set before the
        // load. Memory bitmaps need no display, which lets the suite run without a window.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        loaded = loadFigureSheets();
    }
    static void TearDownTestSuite() {
        // Releases the game sheets while the suite still owns them; the flags go back to 0 so that
        // bitmaps made by later suites are not forced into memory.
        atlas.reset();
        al_set_new_bitmap_flags(0);
    }
    // Static because the suite set-up is static. Each test asserts it first, so a failed load
    // stops the test with one clear failure before it reads any table.
    static bool loaded;
};
bool FigureSheets::loaded = false;

// Both ranges include their ends: 8 to 12 and 18 to 22 give ten ids, while 13 and 17 fall outside.
// The polygon test demands a defence zone in every frame of these animations.
bool isDefenceAnim(int a) {
    return (a >= 8 && a <= 12) || (a >= 18 && a <= 22);
}
// Gladiator animation ids that must have a throw point in at least one frame. The polygon test
// compares both ways, so an id missing here fails as soon as its animation carries such a point.
const std::vector<int> throwAnims = {5, 6, 34, 35, 40, 41, 45, 46, 50, 51, 54};

// Layers and hit polygons of the equipment items (first set, second set), gladiator items then boss gear.
struct ItemSprite {
    int id;
    std::vector<int> layers;
    // A value of -1 means the item has no hit polygon. The polygon test also passes over 0 and 5,
    // so only the other numbers become a demand on every frame.
    int hitPoly;
    // Empty when the item has no second set; inserting an empty range into the layer set then adds
    // nothing.
    std::vector<int> altLayers;
    int altHitPoly;
};
// The layer numbers index the gladiator table. Rows may share a layer, as items 121 and 122 do
// with 61, because the tests gather the numbers into sets first.
const std::vector<ItemSprite> gladiatorItems = {
    {68, {222, 221, 223}, 15, {}, -1},
    {69, {101, 102}, 6, {}, -1},
    {70, {104, 103}, 20, {}, -1},
    {71, {110, 109}, 19, {}, -1},
    {72, {118, 117}, 6, {}, -1},
    {73, {122, 121}, 20, {}, -1},
    {74, {124, 123}, 6, {}, -1},
    {75, {126, 125}, 19, {}, -1},
    {76, {141, 20}, -1, {161, 20}, -1},
    {82, {81}, 0, {}, -1},
    {83, {82}, 0, {}, -1},
    {84, {84}, 0, {}, -1},
    {85, {85}, 0, {}, -1},
    {86, {86}, 0, {}, -1},
    {87, {87}, 0, {}, -1},
    {88, {88}, 0, {}, -1},
    {89, {89}, 0, {}, -1},
    {90, {90}, 0, {}, -1},
    {91, {91}, 0, {}, -1},
    {92, {92}, 0, {}, -1},
    {93, {93}, 0, {}, -1},
    {94, {94}, 0, {}, -1},
    {95, {47}, 0, {}, -1},
    {96, {48}, 0, {}, -1},
    {97, {50}, 0, {}, -1},
    {98, {51}, 0, {}, -1},
    {99, {17, 18}, 15, {}, -1},
    {100, {11, 12}, 13, {}, -1},
    {101, {225, 224, 226}, 13, {}, -1},
    {103, {21}, 5, {}, -1},
    {104, {22}, 5, {}, -1},
    {105, {23}, 5, {}, -1},
    {106, {24}, 5, {}, -1},
    {107, {25}, 5, {}, -1},
    {109, {27}, 5, {}, -1},
    {110, {28}, 5, {}, -1},
    {111, {29}, 5, {}, -1},
    {112, {30}, 5, {}, -1},
    {113, {31}, 5, {}, -1},
    {114, {32}, 5, {}, -1},
    {115, {33}, 5, {}, -1},
    {116, {34}, 5, {}, -1},
    {117, {35}, 5, {}, -1},
    {118, {36}, 5, {}, -1},
    {119, {38}, 5, {}, -1},
    {120, {39}, 5, {}, -1},
    {121, {61}, 0, {}, -1},
    {122, {61}, 0, {}, -1},
    {126, {19, 258}, -1, {257, 45}, -1},
    {127, {83}, 0, {}, -1},
    {132, {10, 9}, 7, {15, 14}, 14},
    {133, {130, 129}, 6, {}, -1},
    {134, {251, 252, 253}, 15, {}, -1},
    {135, {16, 18}, 15, {}, -1},
    {136, {248, 249, 250}, 15, {}, -1},
    {137, {254, 255, 256}, 15, {}, -1},
    {138, {245, 246, 247}, 15, {}, -1},
    {139, {108, 107}, 18, {}, -1},
    {140, {112, 111}, 18, {}, -1},
    {141, {106, 105}, 18, {}, -1},
    {142, {116, 115}, 6, {}, -1},
    {143, {120, 119}, 6, {}, -1},
    {144, {136, 135}, 20, {}, -1},
    {148, {181}, -1, {201}, -1},
    {149, {182}, -1, {202}, -1},
    {150, {183}, -1, {203}, -1},
    {151, {184}, -1, {204}, -1},
    {152, {185}, -1, {205}, -1},
    {153, {186}, -1, {206}, -1},
    {154, {187}, -1, {207}, -1},
    {155, {142, 20}, -1, {162, 20}, -1},
    {156, {143, 20}, -1, {163, 20}, -1},
    {157, {144, 20}, -1, {164, 20}, -1},
    {158, {145, 20}, -1, {165, 20}, -1},
    {159, {146, 20}, -1, {166, 20}, -1},
    {160, {147, 20}, -1, {167, 20}, -1},
    {161, {148, 20}, -1, {168, 20}, -1},
    {162, {45}, 0, {}, -1},
    {163, {228, 227, 229}, 21, {231, 230, 232}, 22},
    {164, {234, 233, 235}, 23, {237, 236, 238}, 24},
    {165, {8, 9}, 7, {13, 14}, 14},
    {166, {37}, 5, {}, -1},
    {167, {114, 113}, 6, {}, -1},
    {168, {138, 137}, 6, {}, -1},
    {169, {134, 133}, 20, {}, -1},
    {170, {132, 131}, 20, {}, -1},
    {171, {128, 127}, 6, {}, -1},
    {172, {42}, 0, {}, -1},
    {173, {41}, 0, {}, -1},
    {174, {43}, 0, {}, -1},
    {175, {44}, 0, {}, -1},
    {176, {56}, 0, {}, -1},
    {177, {54}, 0, {}, -1},
    {178, {46}, 0, {}, -1},
    {179, {53}, 0, {}, -1},
    {180, {49}, 0, {}, -1},
    {181, {55}, 0, {}, -1},
    {182, {52}, 0, {}, -1},
};
// These layer numbers index the boss table, which is numbered separately: 36 here and 36 in the
// gladiator list are different layers.
const std::vector<ItemSprite> bossItems = {
    {50, {36}, -1, {}, -1},      {51, {37}, -1, {}, -1},        {52, {38}, -1, {}, -1},
    {53, {39}, -1, {}, -1},      {54, {40}, -1, {}, -1},        {55, {41}, -1, {}, -1},
    {56, {42}, -1, {}, -1},      {57, {43}, -1, {}, -1},        {58, {27}, -1, {}, -1},
    {59, {28}, -1, {}, -1},      {60, {34}, -1, {}, -1},        {61, {35}, -1, {}, -1},
    {62, {32}, -1, {}, -1},      {63, {33}, -1, {}, -1},        {64, {19, 18}, -1, {}, -1},
    {65, {17, 16}, -1, {}, -1},  {66, {30}, -1, {}, -1},        {67, {31}, -1, {}, -1},
    {124, {26}, -1, {}, -1},     {125, {29}, -1, {}, -1},       {128, {10, 11, 6}, 7, {}, -1},
    {129, {7, 8, 6}, 7, {}, -1}, {130, {13, 14, 6}, 7, {}, -1}, {131, {4, 5, 6}, 7, {}, -1},
    {145, {21, 20}, 20, {}, -1}, {146, {23, 22}, 20, {}, -1},   {147, {25, 24}, 20, {}, -1},
};
// Id 11 is left out, so the tests ask nothing of that boss animation. Every boss check walks this
// list instead of counting up to a limit.
const std::vector<int> bossAnimIds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

// Stops at the first animation in any direction that has the layer, so a layer drawn from one side
// only still passes. The array bound of 55 is part of the parameter type, so a table with another
// number of animations will not compile here.
template <typename Anim> bool anyDirHasLayer(const Anim (&table)[MAX_DIRS][55], int anims, int layer) {
    for (int d = 0; d < MAX_DIRS; ++d)
        for (int a = 0; a < anims; ++a)
            if (layerHasFrames(table[d][a], layer)) return true;
    return false;
}

// The count is a minimum, and an absent polygon with no points fails it. Callers ask for 3 points
// where an area is needed, and for 1 or 2 where a position or a pair of points is enough.
bool hasPoly(const PolyFrame& p, int points) {
    return p.count >= points;
}

} // namespace

TEST_F(FigureSheets, EveryAnimationAndDirectionHasItsFramesOnTheCountingLayer) {
    ASSERT_TRUE(loaded);
    for (int d = 0; d < MAX_DIRS; ++d) {
        for (int a = 0; a < MAX_ANIMATIONS; ++a) {
            const Animation2& anim = atlas.gladiatorAnims[d][a];
            // Fatal on purpose: with no frames the loops below would run zero times and report
            // nothing.
            ASSERT_GT(anim.frameCount, 0) << "gladiator dir " << d << " anim " << a;
            // Duration must follow from the frame count. At the 90 ms a frame seen in the loader
            // tests, four frames last 360 ms.
            EXPECT_EQ(anim.durationMs, anim.frameCount * FRAME_MS_FIGHTER);
            for (int f = 0; f < anim.frameCount; ++f)
                EXPECT_TRUE(anim.frames[f][0].loaded) << d << "/" << a << "/" << f;
        }
        for (int a : bossAnimIds) {
            const Animation2& anim = atlas.bossAnims[d][a];
            ASSERT_GT(anim.frameCount, 0) << "boss dir " << d << " anim " << a;
            for (int f = 0; f < anim.frameCount; ++f)
                EXPECT_TRUE(anim.frames[f][0].loaded);
            EXPECT_TRUE(layerHasFrames(anim, 44)) << "boss shadow";
        }
        for (int a = 0; a < MAX_LION_ANIMATIONS; ++a) {
            // Lion frames hold a bitmap of their own, so the check is on the pointer where the
            // gladiator and boss checks use the loaded flag.
            const Animation& anim = atlas.lionAnims[d][a];
            ASSERT_GT(anim.frameCount, 0) << "lion dir " << d << " anim " << a;
            for (int f = 0; f < anim.frameCount; ++f)
                EXPECT_NE(anim.frames[f][LAYER_LION].bitmap, nullptr);
        }
    }
    // Spectators face down, left and up (right is left mirrored).
    for (int t = 0; t < MAX_CROWD_CHARACTERS; ++t)
        for (int d = 0; d < 3; ++d)
            for (int a = 0; a < MAX_CROWD_ANIMATIONS; ++a) {
                // The crowd table is indexed by character first, then direction, then animation,
                // unlike the gladiator, boss and lion tables, which start with the direction.
                const Animation2Crowd& anim = atlas.crowdAnims[t][d][a];
                ASSERT_GT(anim.frameCount, 0) << "crowd " << t << "/" << d << "/" << a;
                for (int f = 0; f < anim.frameCount; ++f)
                    EXPECT_TRUE(anim.frames[f][0].loaded);
            }
    // The lion's jaws hold each body variant while it eats.
    for (int layer = 261; layer <= 265; ++layer)
        EXPECT_TRUE(layerHasFrames(atlas.lionAnims[DIR_LEFT][ANIM_LION_ATTACK_KILL], layer));
}

TEST_F(FigureSheets, EveryLayerAnItemOrABodyVariantUsesHasFrames) {
    ASSERT_TRUE(loaded);
    // Starts with layers that no item row names, so they would go unchecked if the set were built
    // from the items alone.
    std::set<int> layers = {0, 1, 2, 3, 4, 5, 6, 7, 266, 267, 268};
    for (const ItemSprite& item : gladiatorItems) {
        // The set removes repeats: layer 20 stands in eight rows, in both sets of each, yet is
        // tested once.
        layers.insert(item.layers.begin(), item.layers.end());
        layers.insert(item.altLayers.begin(), item.altLayers.end());
    }
    // One animation in one direction is enough here, since an item need not show in every pose.
    // The loop after it is stricter for layers 2 to 7.
    for (int layer : layers)
        EXPECT_TRUE(anyDirHasLayer(atlas.gladiatorAnims, MAX_ANIMATIONS, layer))
            << "gladiator layer " << layer;
    // Body variants, hair, cloth and shadow are in every frame of every animation.
    for (int d = 0; d < MAX_DIRS; ++d)
        for (int a = 0; a < MAX_ANIMATIONS; ++a)
            for (int layer : {2, 3, 4, 5, 6, 7})
                for (int f = 0; f < atlas.gladiatorAnims[d][a].frameCount; ++f)
                    EXPECT_TRUE(atlas.gladiatorAnims[d][a].frames[f][layer].loaded)
                        << d << "/" << a << "/" << f << " layer " << layer;
    // Again the layers that no item row supplies. Layers 1, 9, 12 and 15 are in neither place, so
    // the boss sheet may lack them without failing this test.
    std::set<int> bossLayers = {0, 2, 3, 44, 45};
    for (const ItemSprite& item : bossItems)
        bossLayers.insert(item.layers.begin(), item.layers.end());
    for (int layer : bossLayers) {
        // Collected over all directions and listed animations before the check, so a missing layer
        // is reported once and not for each animation.
        bool found = false;
        for (int d = 0; d < MAX_DIRS; ++d)
            for (int a : bossAnimIds)
                found |= layerHasFrames(atlas.bossAnims[d][a], layer);
        EXPECT_TRUE(found) << "boss layer " << layer;
    }
}

TEST_F(FigureSheets, EveryFrameCarriesThePolygonsTheCombatCodeReads) {
    ASSERT_TRUE(loaded);
    // Each distinct weapon polygon, gathered once and then demanded of every gladiator frame,
    // whatever the animation shows.
    std::set<int> weaponPolys;
    for (const ItemSprite& item : gladiatorItems) {
        // Drops -1 and 0, and also 5, which is not required in every frame. Item 103 with polygon
        // 5 adds nothing, while item 132 adds 7 here and 14 on the next line.
        if (item.hitPoly > 0 && item.hitPoly != 5) weaponPolys.insert(item.hitPoly);
        if (item.altHitPoly > 0) weaponPolys.insert(item.altHitPoly);
    }
    for (int d = 0; d < MAX_DIRS; ++d)
        for (int a = 0; a < MAX_ANIMATIONS; ++a) {
            const Animation2& anim = atlas.gladiatorAnims[d][a];
            // These gather over the whole animation: one frame with the polygon sets the flag, and
            // the comparison comes after the last frame.
            bool head = false, thrown = false;
            for (int f = 0; f < anim.frameCount; ++f) {
                // Relies on the zone constants being consecutive, from the torso up to the head. A
                // zone numbered outside that run would not be checked.
                for (int zone = POLY_TORSO; zone <= POLY_HEAD; ++zone)
                    EXPECT_TRUE(hasPoly(anim.polys[f][zone], 3))
                        << d << "/" << a << "/" << f << " zone " << zone;
                for (int w : weaponPolys)
                    EXPECT_TRUE(hasPoly(anim.polys[f][w], 3)) << d << "/" << a << "/" << f << " poly " << w;
                EXPECT_TRUE(hasPoly(anim.polys[f][POLY_CHAIN_MOUNT], 1));
                if (isDefenceAnim(a))
                    EXPECT_TRUE(hasPoly(anim.polys[f][POLY_DEFENSE_ZONE], 3)) << d << "/" << a << "/" << f;
                head |= hasPoly(anim.polys[f][POLY_HEAD_EMITTER], 2);
                thrown |= hasPoly(anim.polys[f][POLY_THROW_POINT], 2);
            }
            // The second part is a range test, so it depends on the lose-limb constants staying
            // next to each other, with the right leg first and the left arm last.
            bool severs = a == ANIM_DECAPITATE || (a >= ANIM_LOSE_LEG_RIGHT && a <= ANIM_LOSE_ARM_LEFT);
            // Equality catches both errors: a severing animation without an emitter, and a stray
            // emitter on any other animation.
            EXPECT_EQ(head, severs) << "head emitter, dir " << d << " anim " << a;
            bool throws = std::find(throwAnims.begin(), throwAnims.end(), a) != throwAnims.end();
            EXPECT_EQ(thrown, throws) << "throw point, dir " << d << " anim " << a;
        }
    // Footsteps on the walk and the run; dust and dirt on the run.
    for (int d = 0; d < MAX_DIRS; ++d) {
        // Each counts frames, not points: the check yields true or false and adds 1 or 0, however
        // many points the polygon has.
        int steps = 0, dust = 0, dirt = 0;
        for (int f = 0; f < atlas.gladiatorAnims[d][ANIM_RUN].frameCount; ++f) {
            steps += hasPoly(atlas.gladiatorAnims[d][ANIM_RUN].polys[f][POLY_FOOTPRINT_EMITTER], 1);
            dust += hasPoly(atlas.gladiatorAnims[d][ANIM_RUN].polys[f][POLY_DUST_EMITTER], 2);
            dirt += hasPoly(atlas.gladiatorAnims[d][ANIM_RUN].polys[f][POLY_DIRT_KICK], 2);
        }
        // Exactly two frames of the run carry a footprint, one for each foot; a third would fail
        // just as a missing one does. Dust and dirt need only appear somewhere.
        EXPECT_EQ(steps, 2);
        EXPECT_GT(dust, 0);
        EXPECT_GT(dirt, 0);
    }
    // Zones sit where they should: the head above the torso above the feet; a blade reaches out from the
    // hand.
    for (int d = 0; d < MAX_DIRS; ++d) {
        const auto& polys = atlas.gladiatorAnims[d][ANIM_STAND].polys;
        // Average height of the corners: points at -30, -20 and -10 give -20. A polygon without
        // points divides zero by zero, and the resulting NaN fails the comparisons below.
        auto meanY = [](const PolyFrame& p) {
            float y = 0;
            for (int i = 0; i < p.count; ++i)
                y += p.points[i][1];
            return y / p.count;
        };
        float headY = meanY(polys[0][POLY_HEAD]), torsoY = meanY(polys[0][POLY_TORSO]);
        // Y grows downwards, so the smaller value is the higher one. A head at -40 over a torso at
        // -25 passes all three checks, since both lie above the ground point at 0 and the head
        // stays within 50 units of it.
        EXPECT_LT(headY, torsoY);
        EXPECT_LT(torsoY, 0.0f);
        EXPECT_GT(headY, -50.0f);
    }
    for (int d = 0; d < MAX_DIRS; ++d)
        for (int a : bossAnimIds) {
            const Animation2& anim = atlas.bossAnims[d][a];
            // Frames count from 0, so the throw check at the end of this loop wants the point in
            // the first five frames, 0 to 4, and fails if any later frame still has it.
            for (int f = 0; f < anim.frameCount; ++f) {
                for (int zone = POLY_TORSO; zone <= POLY_HEAD; ++zone)
                    EXPECT_TRUE(hasPoly(anim.polys[f][zone], 3));
                EXPECT_TRUE(hasPoly(anim.polys[f][POLY_GLADIUS], 3));
                EXPECT_TRUE(hasPoly(anim.polys[f][POLY_SHIELD_SQUARE], 3));
                if (a == ANIM_BOSS_DEFEND) EXPECT_TRUE(hasPoly(anim.polys[f][POLY_DEFENSE_ZONE], 3));
                // The hurled gladiator is held for the first frames, then let go.
                if (a == ANIM_BOSS_THROW_DUDE)
                    EXPECT_EQ(hasPoly(anim.polys[f][POLY_THROW_POINT], 1), f <= 4) << f;
            }
        }
    for (int d = 0; d < MAX_DIRS; ++d)
        for (int a = 0; a < MAX_LION_ANIMATIONS; ++a) {
            const Animation& anim = atlas.lionAnims[d][a];
            for (int f = 0; f < anim.frameCount; ++f) {
                EXPECT_TRUE(hasPoly(anim.polys[f][POLY_TORSO], 3));
                EXPECT_TRUE(hasPoly(anim.polys[f][POLY_LION_ATTACK], 3));
                if (a == ANIM_LION_ATTACK_KILL) EXPECT_TRUE(hasPoly(anim.polys[f][POLY_HEAD_EMITTER], 2));
            }
        }
}

TEST_F(FigureSheets, EveryDrawOrderNamesOnlyLayersThatExist) {
    ASSERT_TRUE(loaded);
    // A fatal failure inside this lambda leaves only the lambda, so the remaining animations are
    // still checked. The text in what names the animation in the message.
    auto check = [](const Animation2& anim, const std::string& what) {
        ASSERT_GT(anim.drawOrderCount, 0) << what;
        std::set<int> seen;
        for (int i = 0; i < anim.drawOrderCount; ++i) {
            int layer = anim.drawOrder[i];
            EXPECT_TRUE(layerHasFrames(anim, layer)) << what << " layer " << layer;
            // The insert reports false when the layer is already in the set, which means the order
            // would draw it twice.
            EXPECT_TRUE(seen.insert(layer).second) << what << " repeats layer " << layer;
        }
    };
    for (int d = 0; d < MAX_DIRS; ++d) {
        for (int a = 0; a < MAX_ANIMATIONS; ++a) {
            const Animation2& anim = atlas.gladiatorAnims[d][a];
            check(anim, "gladiator " + std::to_string(d) + "/" + std::to_string(a));
            // The shadow goes first, under everything.
            EXPECT_EQ(anim.drawOrder[0], 3);
        }
        for (int a : bossAnimIds)
            check(atlas.bossAnims[d][a], "boss " + std::to_string(d) + "/" + std::to_string(a));
    }
    for (int t = 0; t < MAX_CROWD_CHARACTERS; ++t)
        for (int d = 0; d < 3; ++d)
            for (int a = 0; a < MAX_CROWD_ANIMATIONS; ++a) {
                const Animation2Crowd& anim = atlas.crowdAnims[t][d][a];
                // A crowd order must list exactly as many entries as there are layers. This
                // assertion sits in the test body itself, so a wrong count ends the whole test.
                ASSERT_EQ(anim.drawOrderCount, MAX_CROWD_LAYERS) << t << "/" << d << "/" << a;
                EXPECT_EQ(anim.drawOrder[0], 0);
                // Looks at frame 0 only: each layer in the order must have its picture in the
                // first frame.
                for (int i = 0; i < anim.drawOrderCount; ++i)
                    EXPECT_TRUE(anim.frames[0][anim.drawOrder[i]].loaded);
            }
}

TEST_F(FigureSheets, SheetsStayWithinTheTextureLimit) {
    ASSERT_TRUE(loaded);
    for (int sheet :
         {SHEET_GLADIATOR, SHEET_GLADIATOR_EQUIPMENT, SHEET_BOSS, SHEET_LION, SHEET_CROWD, SHEET_CROWD_PIT}) {
        // Fatal because the size calls below need a real bitmap.
        ASSERT_NE(atlas.sheets[sheet].bmp, nullptr) << sheet;
        // The limit is inclusive, so a side of exactly 2048 pixels passes.
        EXPECT_LE(al_get_bitmap_width(atlas.sheets[sheet].bmp), 2048);
        EXPECT_LE(al_get_bitmap_height(atlas.sheets[sheet].bmp), 2048);
    }
    // Both crowd sheets share one layout.
    EXPECT_EQ(al_get_bitmap_height(atlas.sheets[SHEET_CROWD].bmp),
              al_get_bitmap_height(atlas.sheets[SHEET_CROWD_PIT].bmp));
}

TEST_F(FigureSheets, ComposedFeetSitOnTheCellCentre) {
    ASSERT_TRUE(loaded);
    // The composer draws each piece at its placement lifted by the anchor; the
    // drawn cell's centre is then put on the feet, so the lowest pixel of a
    // standing body must come out at the centre row; the soles reach a few
    // pixels past the ground point, far less than an anchor's worth.
    auto lowest = [](const Animation2& a, int frame, int layer) {
        // Row of the piece's bottom edge inside the cell. Placed at 30 with a height of 55 and an
        // anchor of 19, it gives 30 + 55 - 19 = 66.
        const AnimFrame2& f = a.frames[frame][layer];
        return f.placeBox.y1 + f.srcBox.h - f.anchorY;
    };
    for (int d = 0; d < MAX_DIRS; ++d) {
        // Each body variant is measured, so that changing the variant does not lift or sink the
        // figure.
        for (int layer : {4, 5, 6, 7}) {
            const Animation2& stand = atlas.gladiatorAnims[d][ANIM_STAND];
            ASSERT_TRUE(stand.frames[0][layer].loaded) << d << " layer " << layer;
            EXPECT_EQ(stand.frames[0][layer].anchorY, 19.0f);
            // Accepts 62 to 70, around a point two rows below the centre row 64 of a 128-pixel
            // cell. Leaving out the anchor would move 66 to 85, well outside.
            EXPECT_NEAR(lowest(stand, 0, layer), 66.0f, 4.0f) << "direction " << d << " layer " << layer;
        }
        const Animation2& boss = atlas.bossAnims[d][ANIM_BOSS_STAND];
        ASSERT_TRUE(boss.frames[0][0].loaded) << d;
        // The boss has a larger anchor but must meet the same row, so its placements have to
        // differ from the gladiator's by those 3 pixels.
        EXPECT_EQ(boss.frames[0][0].anchorY, 22.0f);
        EXPECT_NEAR(lowest(boss, 0, 0), 66.0f, 4.0f) << "boss direction " << d;
    }
}
