/*
 * Turns the text tokens found in sprite names into numbers, and animation numbers back into
 * readable labels. Two kinds of table do the work: in the plain string tables an entry's position
 * is its number, while the animation and actor tables spell the number out beside each token, so
 * that several tokens can share one. The lookups from text trim the name, scan a table from the
 * top for an exact match and give -1 when none fits. The lookups to text check the range first, so
 * a failed -1 can be passed straight to them. The tables are constant, and the lookups keep
 * nothing between calls.
 */
#include "gfx/SpriteNames.h"

#include <cstring>
#include <iostream>

#include "core/Utility.h"

// The tables below are laid out by hand, a row per line.
// clang-format off

const char* const polyTypeNames[MAX_POLY_TYPES] = {
    "TORSO",        "LEFT LEG",      "RIGHT LEG",     "LEFT ARM",       "RIGHT ARM",         "HEAD",
    "SHIELD MED",   "GLADIUS",       "HEAD_EMITTER",  "FOOTPRINT_EMITTER", "BLOOD_EMITTER",  "DUST_EMITTER",
    "DEFENSE_ZONE", "ZWEIHANDARRRRRRRR", "GLADIUS2",  "TRIDENT",        "THROW_POINT",       "STAB_POINT",
    "SHIELD SMALL", "SHIELD LARGE",  "SHIELD SQUARE", "GLADIUS_LONG",   "GLADIUS2_LONG",     "GLADIUS_SHORT",
    "GLADIUS2_SHORT", "POLY_LION_ATTACK", "POLY_DIRT_KICK", "POLY_SKID", "POLY_CHAIN_MOUNT",
};

// Position is the layer number that crowdLayerFromName returns, so "body" is 0 and "clothes1" is
// 4. Inserting a name renumbers those after it.
const char* const crowdLayerNames[MAX_CROWD_LAYERS] = {
    "body", "hair1", "hair2", "hair3", "clothes1", "clothes2", "clothes3", "clothes4", "clothes5", "clothes6",
};

// An element is known here by position alone ("COIN" is 4), so a name added in the middle shifts
// those after it. As std::string objects these may be constructed during start-up, in no fixed
// order against globals of other source files, so a global's constructor elsewhere must not read
// them.
const std::string uiSpriteNames[MAX_UI_ELEMENTS] = {
    "CHECKBOX-CHECKED", "CHECKBOX-UNCHECKED", "NUMBOX-SCROLL", "H-SLIDER-KNOB", "COIN", "WINE", "WATER", "FOOD",
    "TIME", "JOYSTICK", "STRENGTH", "SPOT-MARKER", "SPOT-MARKER-HI", "VICTORY-TEXT", "LOSS-TEXT", "ACCOLADES",
    "STARBURST", "ROUNDUP-BOX", "BIGREDX", "INKBLOT", "BOX-SHADOW", "VU-BOX", "VU-NEEDLE", "COIN-LARGE",
    "WINE-LARGE", "WATER-LARGE", "FOOD-LARGE", "STRENGTH-LARGE", "DOWNCOUNT-1", "DOWNCOUNT-2", "DOWNCOUNT-3",
    "DOWNCOUNT-4", "DOWNCOUNT-YA", "DOWNCOUNT-PREP", "CHEVRON", "PATRON", "PRIVATE-ROOM", "VS", "DOWNCOUNT-FIGHT",
    "DOWNCOUNT-BLEED-ON", "TWITCH", "gladiator-class-select", "DECK-BACKGROUND", "JUPITER-SMALL",
    "JUPITER-MEDIUM", "JUPITER-LARGE", "MAP", "LOCKED", "REPLAY-WATERMARK", "TWITTER", "FACEBOOK",
    "DECK-ORGANIZE", "DECK-GARBAGE", "JUPITER-SLOT", "HUD-SHADOW", "TEAM-MARKER-PLAYER", "TEAM-MARKER-ENEMY",
    "ATTACK-MOUSE-RIGHT", "ATTACK-MOUSE-LEFT", "ATTACK-MOUSE-UP", "ATTACK-MOUSE-DOWN", "ATTACK-MOUSE-RIGHT-UP",
    "ATTACK-MOUSE-RIGHT-DOWN", "ATTACK-MOUSE-LEFT-UP", "ATTACK-MOUSE-LEFT-DOWN", "ATTACK-MOUSE-UP-LEFT",
    "ATTACK-MOUSE-UP-RIGHT", "ATTACK-MOUSE-DOWN-LEFT", "ATTACK-MOUSE-DOWN-RIGHT", "NORMAL-MOUSE",
    "CREDIT-ALDER", "CREDIT-BIRCH", "CREDIT-CEDAR", "CREDIT-HAZEL", "CREDIT-MAPLE", "CREDIT-ROWAN",
    "CREDIT-WILLOW", "CREDIT-ASPEN", "CREDIT-FERROW", "GLADIATOR-CLASS-SELECT-MURMILLO-ENABLED",
    "GLADIATOR-CLASS-SELECT-MURMILLO-DISABLED", "GLADIATOR-CLASS-SELECT-THRAEX-ENABLED",
    "GLADIATOR-CLASS-SELECT-THRAEX-DISABLED", "GLADIATOR-CLASS-SELECT-RETIARIUS-ENABLED",
    "GLADIATOR-CLASS-SELECT-RETIARIUS-DISABLED", "MAP-CHECKMARK", "SCROLLUP", "SCROLLDOWN",
};

// MAX_LUTS also sizes lutBitmaps and lutTextures in ShaderManager, so another file here means
// raising that constant, and those arrays grow with it.
const std::string lutFileNames[MAX_LUTS] = {
    "LUT_arena01_day.png", "LUT_arena01_dusk.png", "LUT_ludus01_day.png", "LUT_ludus01_evening.png",
    "LUT_ludus01_rain.png", "LUT_PIT01.png",       "LUT_UI.png",
};

// The order is not that of a day: sunset is 1 and comes before sunrise at 2.
const std::string lightCycleNames[MAX_LIGHT_CYCLES] = {
    "LIGHT_CYCLE_DAY", "LIGHT_CYCLE_SUNSET", "LIGHT_CYCLE_SUNRISE", "LIGHT_CYCLE_EVENING", "LIGHT_CYCLE_CLOUDY",
};

// The families share one number range; the file being read says which family a value belongs to.
const AnimationFileName animationFileNames[ANIMATION_FILE_NAME_COUNT] = {
    // gladiator
    {"stand", 0}, {"walk", 1}, {"run", 2},
    {"attack-glad-left", 3}, {"attack-glad-right", 4}, {"attack-glad-mid", 5}, {"attack-glad-high", 6},
    {"attack-glad-low", 7},
    {"defend-shield-left", 8}, {"defend-shield-right", 9}, {"defend-shield-mid", 10}, {"defend-shield-high", 11},
    {"defend-shield-low", 12},
    {"idle-attack", 13}, {"attack-idle", 13}, {"decapitate", 14}, {"stumble-back", 15}, {"stumble-forward", 16},
    {"roll-forward", 17},
    {"defend-weapon-left", 18}, {"defend-weapon-right", 19}, {"defend-weapon-mid", 20}, {"defend-weapon-high", 21},
    {"defend-weapon-low", 22},
    {"lose-leg-left", 23}, {"lose-leg-right", 24}, {"lose-arm-left", 25}, {"lose-arm-right", 26}, {"die", 27},
    {"knee-raises", 28}, {"burpee", 29}, {"surrender", 30}, {"surrender1", 30}, {"victory1", 31},
    {"attack-zwei-left", 32}, {"attack-zwei-right", 33}, {"attack-zwei-mid", 34}, {"attack-zwei-high", 35},
    {"attack-zwei-low", 36}, {"idle-attack-zwei", 37},
    {"attack-dualglad-left", 38}, {"attack-dualglad-right", 39}, {"attack-dualglad-mid", 40},
    {"attack-dualglad-high", 41}, {"attack-dualglad-low", 42},
    {"attack-spearmulti-left", 43}, {"attack-spearmulti-right", 44}, {"attack-spearmulti-mid", 45},
    {"attack-spearmulti-high", 46}, {"attack-spearmulti-low", 47},
    {"attack-spear-left", 48}, {"attack-spear-right", 49}, {"attack-spear-mid", 50}, {"attack-spear-high", 51},
    {"attack-spear-low", 52}, {"pickup", 53}, {"toss-net", 54},
    // ludus
    {"pool", 0}, {"tree1", 1}, {"tree2", 2}, {"awning", 3}, {"window1", 4}, {"window2", 5},
    // crowd
    {"idle", 0}, {"booing", 1}, {"throwing", 2}, {"cheering", 3},
    // arena
    {"background", 0}, {"foreground", 1}, {"background", 0}, {"foreground", 1},
    {"column", 2}, {"flag", 3}, {"torch", 4}, {"lower-cement", 5}, {"upper-cement", 6}, {"gatedoor", 7},
    {"wooddoor", 8}, {"column1", 9}, {"column2", 10}, {"column3", 11}, {"column4", 12}, {"column5", 13},
    {"column6", 14}, {"column7", 15}, {"column8", 16}, {"column9", 17}, {"column10", 18}, {"column11", 19},
    // lion
    {"lion-attack-idle", 0}, {"lion-run", 1}, {"lion-attack", 2}, {"lion-attack-kill", 3}, {"lion-die", 4},
    // boss
    {"boss-attack-idle", 0}, {"boss-stand", 1}, {"boss-attack-1", 2}, {"boss-attack-2", 3}, {"boss-attack-3", 4},
    {"boss-die", 5}, {"boss-kneel", 6}, {"boss-throw-dude", 7}, {"boss-roll-forward", 8}, {"boss-run", 9},
    {"boss-defend", 10}, {"boss-victory", 12},
};

// Here the number stands in the row, not in the position: "legate" comes first yet gives 2. Rows
// can therefore be reordered freely, and "figulus" and "potter" both give 19. The repeated
// "emptor" row carries the same 13, so it makes no difference which one matches.
const ActorSpriteName actorSpriteNames[ACTOR_SPRITE_NAME_COUNT] = {
    {"legate", 2},      {"magistrate", 3}, {"doctore", 7},   {"medicus", 9},      {"agent", 8},
    {"architect", 10},  {"player-male", 0}, {"player-female", 1}, {"jupiter", 23}, {"icon-map", 6},
    {"icon-city", 5},   {"inventory", 4},  {"faber", 11},    {"educator", 12},    {"emptor", 13},
    {"emptor", 13},     {"haruspex", 14},  {"agricultor", 15}, {"vintner", 16},   {"sacerdos", 17},
    {"bard", 18},       {"figulus", 19},   {"potter", 19},   {"viator", 20},      {"nuntius", 21},
    {"ministrator", 22},
};

// There must be MAX_DIRS entries: a shorter list would leave null pointers at the end, and
// directionFromName would compare a std::string with null, which is undefined.
static const char* const directionTokens[MAX_DIRS] = {"down", "left", "up", "right"};

// Indexed by the gladiator family's numbers in animationFileNames; "toss-net" reads as 54, and
// entry 54 is "ANIM_TOSS_NET". These are labels for output, and animationFromName does not accept
// them.
static const char* const gladiatorAnimationNames[MAX_ANIMATIONS] = {
    "STAND", "WALK", "RUN",
    "ATTACK_LEFT_SWORD", "ATTACK_RIGHT_SWORD", "ATTACK_MID_SWORD", "ATTACK_HIGH_SWORD", "ATTACK_LOW_SWORD",
    "DEFEND_LEFT_SHIELD", "DEFEND_RIGHT_SHIELD", "DEFEND_MID_SHIELD", "DEFEND_HIGH_SHIELD", "DEFEND_LOW_SHIELD",
    "ATTACK_IDLE", "DECAPITATE", "Stumble Backward", "Stumble Forward", "Roll Forward",
    "DEFEND_LEFT_SWORD", "DEFEND_RIGHT_SWORD", "DEFEND_MID_SWORD", "DEFEND_HIGH_SWORD", "DEFEND_LOW_SWORD",
    "LOSE_LEG_RIGHT", "LOSE_LEG_LEFT", "LOSE_ARM_RIGHT", "LOSE_ARM_LEFT", "DIE GENERIC",
    "ANIM_KNEE_RAISES", "ANIM_BURPEE", "ANIM_SURRENDER1", "ANIM_VICTORY1",
    "ANIM_ATTACK_LEFT_ZWEI", "ANIM_ATTACK_RIGHT_ZWEI", "ANIM_ATTACK_MID_ZWEI", "ANIM_ATTACK_HIGH_ZWEI",
    "ANIM_ATTACK_LOW_ZWEI", "ATTACK_IDLE_ZWEI",
    "ANIM_ATTACK_LEFT_DUAL_SWORD", "ANIM_ATTACK_RIGHT_DUAL_SWORD", "ANIM_ATTACK_MID_DUAL_SWORD",
    "ANIM_ATTACK_HIGH_DUAL_SWORD", "ANIM_ATTACK_LOW_DUAL_SWORD",
    "ANIM_ATTACK_LEFT_SPEAR_MULTI", "ANIM_ATTACK_RIGHT_SPEAR_MULTI", "ANIM_ATTACK_MID_SPEAR_MULTI",
    "ANIM_ATTACK_HIGH_SPEAR_MULTI", "ANIM_ATTACK_LOW_SPEAR_MULTI",
    "ANIM_ATTACK_LEFT_SPEAR", "ANIM_ATTACK_RIGHT_SPEAR", "ANIM_ATTACK_MID_SPEAR", "ANIM_ATTACK_HIGH_SPEAR",
    "ANIM_ATTACK_LOW_SPEAR", "ANIM_PICKUP", "ANIM_TOSS_NET",
};

// No boss file token gives 11, but the entry at that place has to stay: it keeps the victory label
// at 12, the number "boss-victory" reads as.
static const char* const bossAnimationNames[MAX_BOSS_ANIMATIONS] = {
    "ANIM_BOSS_ATTACK_IDLE", "ANIM_BOSS_STAND", "ANIM_BOSS_ATTACK_1", "ANIM_BOSS_ATTACK_2",
    "ANIM_BOSS_ATTACK_3", "ANIM_BOSS_DIE", "ANIM_BOSS_KNEEL", "ANIM_BOSS_THROW_DUDE",
    "ANIM_BOSS_ROLL", "ANIM_BOSS_RUN", "ANIM_BOSS_DEFEND", "", "ANIM_BOSS_VICTORY",
};

static const char* const lionAnimationNames[MAX_LION_ANIMATIONS] = {
    "ANIM_LION_IDLE", "ANIM_LION_RUN", "ANIM_LION_ATTACK", "ANIM_LION_ATTACK_KILL", "ANIM_LION_DIE",
};

// Unlike the other lookups from text, this one prints nothing on a miss, so the caller's check of
// the result is the only sign of it. Test for a negative value, not for zero, since "down" is 0.
int directionFromName(std::string name) {
    std::string token = util.trim(name);
    for (int i = 0; i < MAX_DIRS; i++)
        if (token == directionTokens[i]) return i;
    return -1;
}

// The result means nothing without its family, which is not returned: "walk", "tree1", "booing"
// and "lion-run" all give 1. The caller has to remember which kind of file it is reading and
// choose the matching label function; 1 from "lion-run" passed to gladiatorAnimationName would
// come out as "WALK".
int animationFromName(std::string name) {
    std::string token = util.trim(name);
    // The first match wins. "background" and "foreground" are listed twice with equal values, so
    // order does not matter today; a repeated token with a different value would be hidden by the
    // earlier row. The whole token must match, so "column1" is not caught by "column".
    for (const AnimationFileName& entry : animationFileNames)
        if (token == entry.token) return entry.value;
    std::cout << "ANIMATION NOT FOUND: " << name << "\n";
    // Negative because 0 is a real animation in each family; check it before using the result as
    // an index.
    return -1;
}

int crowdLayerFromName(std::string name) {
    std::string token = util.trim(name);
    // The scan relies on each of the MAX_CROWD_LAYERS entries being filled, as the index reached
    // is itself the answer.
    for (int i = 0; i < MAX_CROWD_LAYERS; i++)
        if (token == crowdLayerNames[i]) return i;
    std::cout << "CROWD LAYER NOT FOUND: " << name;
    return -1;
}

// Several names may lead to one actor, so the number cannot be turned back into the name it was
// read from.
int actorFromName(std::string name) {
    std::string token = util.trim(name);
    for (const ActorSpriteName& entry : actorSpriteNames)
        if (token == entry.name) return entry.actor;
    std::cout << " couldnt find actor for: " << name << "\n";
    return -1;
}

// A number outside the table is put into the text, so -1 from a failed lookup gives "NO ANIM id:
// -1" and can be printed as it is.
std::string gladiatorAnimationName(int anim) {
    if (anim >= 0 && anim < MAX_ANIMATIONS) return gladiatorAnimationNames[anim];
    return "NO ANIM id: " + std::to_string(anim);
}

std::string bossAnimationName(int anim) {
    // Both ends are tested because anim is signed and may be the -1 of a failed lookup, which
    // would otherwise read before the table.
    if (anim >= 0 && anim < MAX_BOSS_ANIMATIONS) return bossAnimationNames[anim];
    return "";
}

// Takes the lion family's own numbers, 0 for "lion-attack-idle" to 4 for "lion-die". A gladiator
// number in that range is not detected and gets a lion's label.
std::string lionAnimationName(int anim) {
    if (anim >= 0 && anim < MAX_LION_ANIMATIONS) return lionAnimationNames[anim];
    return "ERROR!";
}
// clang-format on
