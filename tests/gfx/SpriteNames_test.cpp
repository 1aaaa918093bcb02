/*
 * Checks the translation between sprite names and numeric ids in both directions, including what
 * is written to standard output when a name is unknown. Two tests walk tables of cases, one from
 * name to id and one from id to name. The last one runs whole name tables through both directions
 * and spot-checks the plain lists. Expected ids are written out as numbers, so a reordered table
 * fails here even if it is still consistent with itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gfx/GladiatorLayerNames.h"
#include "gfx/ParticleSpriteNames.h"
#include "gfx/SpriteNames.h"

namespace {

// One row per call. Lookups for different kinds of sprite fit in one table because each takes a
// string and returns an int.
struct LookupCase {
    const char* what;
    std::function<int(std::string)> lookup;
    std::string argument;
    int expected;
    std::string log; // exactly what the lookup writes
};

// Returns exactly what f writes to standard output. Captures cannot be nested, so f must not start
// one itself.
std::string capture(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

} // namespace

// Blanks and tabs in front of the word are skipped and text after it is ignored, so "\thair2 x"
// finds hair2. Case matters for directions and animations, while the particle lookup ignores it.
// Numbers must be spelled as in the table: shield1aft and shield02aft exist for gladiators, but
// shield01aft does not, and particles know shield02 but not shield1.
TEST(SpriteNames, NameLookupsTakeTheFirstWordAndMatchExactly) {
    // Different names may share an id. Potter and figulus are one actor, and boss layers are found
    // with or without their prefix. Shield layers take two ids each, aft then fore: shield 1 has
    // 101 and 102, and shield 20 ends at 140. The pit footsteps run backwards, from 126 for the
    // first down to 121 for the sixth. An unknown name gives -1, but the messages differ:
    // directions stay silent, animations and actors end the line, the others do not. An empty name
    // is reported for animations and crowd layers but not for gladiator layers and particles.
    const LookupCase cases[] = {
        {"direction", directionFromName, "down", 0, ""},
        {"direction", directionFromName, "right", 3, ""},
        {"direction", directionFromName, "Down", -1, ""},
        {"direction", directionFromName, "", -1, ""},
        {"animation", animationFromName, "walk", 1, ""},
        {"animation", animationFromName, "walk   and more words", 1, ""},
        {"animation", animationFromName, "Walk", -1, "ANIMATION NOT FOUND: Walk\n"},
        {"animation", animationFromName, "", -1, "ANIMATION NOT FOUND: \n"},
        {"animation", animationFromName, "background", 0, ""},
        {"animation", animationFromName, "column3", 11, ""},
        {"animation", animationFromName, "column11", 19, ""},
        {"animation", animationFromName, "lose-leg-left", 23, ""},
        {"animation", animationFromName, "attack-idle", 13, ""},
        {"animation", animationFromName, "surrender1", 30, ""},
        {"animation", animationFromName, "toss-net", 54, ""},
        {"animation", animationFromName, "awning", 3, ""},
        {"animation", animationFromName, "cheering", 3, ""},
        {"animation", animationFromName, "lion-die", 4, ""},
        {"animation", animationFromName, "boss-victory", 12, ""},
        {"crowd layer", crowdLayerFromName, "clothes6", 9, ""},
        {"crowd layer", crowdLayerFromName, "\thair2 x", 2, ""},
        {"crowd layer", crowdLayerFromName, "", -1, "CROWD LAYER NOT FOUND: "},
        {"crowd layer", crowdLayerFromName, "hat", -1, "CROWD LAYER NOT FOUND: hat"},
        {"actor", actorFromName, "potter", 19, ""},
        {"actor", actorFromName, "figulus", 19, ""},
        {"actor", actorFromName, "player-female", 1, ""},
        {"actor", actorFromName, "ministrator", 22, ""},
        {"actor", actorFromName, "nobody", -1, " couldnt find actor for: nobody\n"},
        {"gladiator layer", gladiatorLayerFromName, "shield1aft", 101, ""},
        {"gladiator layer", gladiatorLayerFromName, "shield02aft", 103, ""},
        {"gladiator layer", gladiatorLayerFromName, "shield20fore", 140, ""},
        {"gladiator layer", gladiatorLayerFromName, "shield01aft", -1, "LAYER NOT FOUND: shield01aft"},
        {"gladiator layer", gladiatorLayerFromName, "boss-big-katana-back", 5, ""},
        {"gladiator layer", gladiatorLayerFromName, "big-katana-back", 5, ""},
        {"gladiator layer", gladiatorLayerFromName, "boss-body-4", 3, ""},
        {"gladiator layer", gladiatorLayerFromName, "boss-net01-capturefore", 45, ""},
        {"gladiator layer", gladiatorLayerFromName, "body6", 266, ""},
        {"gladiator layer", gladiatorLayerFromName, "\tlion", 259, ""},
        {"gladiator layer", gladiatorLayerFromName, "helm20", 40, ""},
        {"gladiator layer", gladiatorLayerFromName, "leg-right20", 220, ""},
        {"gladiator layer", gladiatorLayerFromName, "spear01woosh", 223, ""},
        {"gladiator layer", gladiatorLayerFromName, "halberdwoosh", 256, ""},
        {"gladiator layer", gladiatorLayerFromName, "dudetorso5", 265, ""},
        {"gladiator layer", gladiatorLayerFromName, "", -1, ""},
        {"particle", particleSpriteFromName, "blood3", 32, ""},
        {"particle", particleSpriteFromName, "BlOoD3 and more", 32, ""},
        {"particle", particleSpriteFromName, "shield1", -1, "PARTICLE LAYER NOT FOUND: shield1"},
        {"particle", particleSpriteFromName, "footstep1pit01", 126, ""},
        {"particle", particleSpriteFromName, "footstep6pit01", 121, ""},
        {"particle", particleSpriteFromName, "shield02", 79, ""},
        {"particle", particleSpriteFromName, "shield20shadow", 97, ""},
        {"particle", particleSpriteFromName, "crowdgarbage11", 162, ""},
        {"particle", particleSpriteFromName, "crowdrose1", 163, ""},
        {"particle", particleSpriteFromName, "", -1, ""},
        {"particle", particleSpriteFromName, "   ", -1, "PARTICLE LAYER NOT FOUND:    "},
    };
    for (const LookupCase& c : cases) {
        int got = 0;
        // Captured for one call at a time, so a message can be matched to the row that caused it.
        std::string log = capture([&] { got = c.lookup(c.argument); });
        EXPECT_EQ(got, c.expected) << c.what << " [" << c.argument << "]";
        EXPECT_EQ(log, c.log) << c.what << " [" << c.argument << "]";
    }
}

// An id without a name still gives a string, and each function has its own form: gladiator
// animations and layers return a message with the id in it, lion animations return "ERROR!", and
// boss animations, boss layers and particles return an empty string. Boss animations have a hole
// at 11, below the valid 12, so an empty result does not by itself mean that the id is past the
// end.
TEST(SpriteNames, NumberToNameFunctions) {
    // Boss layer names start at 4 and end at 44, so 3 and 45 are the nearest ids outside. The
    // gladiator function names those same ids shadow and torso05, which means an id can be read
    // only together with the kind of fighter it belongs to.
    const struct {
        std::function<std::string(int)> name;
        int value;
        std::string expected;
    } cases[] = {
        {gladiatorAnimationName, 0, "STAND"},
        {gladiatorAnimationName, 23, "LOSE_LEG_RIGHT"},
        {gladiatorAnimationName, 15, "Stumble Backward"},
        {gladiatorAnimationName, 54, "ANIM_TOSS_NET"},
        {gladiatorAnimationName, 55, "NO ANIM id: 55"},
        {gladiatorAnimationName, -1, "NO ANIM id: -1"},
        {bossAnimationName, 0, "ANIM_BOSS_ATTACK_IDLE"},
        {bossAnimationName, 12, "ANIM_BOSS_VICTORY"},
        {bossAnimationName, 11, ""},
        {bossAnimationName, -1, ""},
        {bossAnimationName, 13, ""},
        {lionAnimationName, 3, "ANIM_LION_ATTACK_KILL"},
        {lionAnimationName, 5, "ERROR!"},
        {gladiatorLayerName, 0, "body1"},
        {gladiatorLayerName, 3, "shadow"},
        {gladiatorLayerName, 45, "torso05"},
        {gladiatorLayerName, 102, "shield1fore"},
        {gladiatorLayerName, 268, "velmorhair"},
        {gladiatorLayerName, 269, "LAYER NOT FOUND: 269"},
        {gladiatorLayerName, -1, "LAYER NOT FOUND: -1"},
        {bossLayerName, 3, ""},
        {bossLayerName, 4, "big-katana-fore"},
        {bossLayerName, 28, "boss-arm-band"},
        {bossLayerName, 44, "boss-shadow"},
        {bossLayerName, 45, ""},
        {particleSpriteName, 0, "hair1"},
        {particleSpriteName, 29, "arm1"},
        {particleSpriteName, 164, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name(c.value), c.expected) << c.value;
}

// Going from id to name and back also shows that no two ids share a name, since the lookup could
// return only one of them. The gladiator loop stops at NAMED_GLADIATOR_LAYERS because beyond it
// the name function returns its error text.
TEST(SpriteNames, TablesAreCompleteAndConsistent) {
    // Every named gladiator layer and particle sprite maps back to its own id.
    for (int id = 0; id < NAMED_GLADIATOR_LAYERS; id++)
        EXPECT_EQ(gladiatorLayerFromName(gladiatorLayerName(id)), id) << gladiatorLayerName(id);
    for (int id = 0; id < MAX_PARTICLE_TYPES; id++) {
        // Asserted first, because an empty name looks up as -1 and would only blur where the gap
        // is.
        ASSERT_FALSE(particleSpriteName(id).empty()) << id;
        EXPECT_EQ(particleSpriteFromName(particleSpriteName(id)), id) << particleSpriteName(id);
    }
    // Every token of the shared list gives its value; no token has two values.
    for (const AnimationFileName& entry : animationFileNames)
        EXPECT_EQ(animationFromName(entry.token), entry.value);
    // These lists are read by position. An entry added or lost in front of one of the checked
    // places shifts it and fails here.
    EXPECT_EQ(uiSpriteNames[41], "gladiator-class-select");
    EXPECT_EQ(uiSpriteNames[87], "SCROLLDOWN");
    EXPECT_EQ(lutFileNames[5], "LUT_PIT01.png");
    EXPECT_EQ(lightCycleNames[4], "LIGHT_CYCLE_CLOUDY");
    // Compared as text, because the comparison must not depend on the address of a C string.
    EXPECT_STREQ(polyTypeNames[13], "ZWEIHANDARRRRRRRR");
}
