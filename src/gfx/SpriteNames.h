/*
 * Gives each family of sprites, body polygons and animations its own zero-based numbering, with a
 * MAX_ constant beside it that sizes arrays indexed by that family. Numbers are unique only inside
 * a family, so an index means nothing without knowing which enum it came from. Text from data
 * files enters through the FromName functions, and gladiator, boss and lion numbers go back to
 * text through the AnimationName functions. An added enumerator has to be matched by its MAX_
 * constant and by the name tables for that family.
 */
#pragma once
#include <string>

// Indices that address the atlas's frame tables, and the lookups from the
// tokens used in sprite, draw-order and polygon files to those indices.

enum Direction { DIR_DOWN = 0, DIR_LEFT = 1, DIR_UP = 2, DIR_RIGHT = 3 };
constexpr int MAX_DIRS = 4;

// The attack and defence groups of five all run left, right, mid, high, low, so a blow's height is
// a fixed offset from its group's first value: the high zwei attack is 32 + 3 = 35. Inserting a
// value in the middle would shift each later index.
enum GladiatorAnim {
    ANIM_STAND = 0,
    ANIM_WALK = 1,
    ANIM_RUN = 2,
    ANIM_ATTACK_LEFT_SWORD = 3,
    ANIM_ATTACK_RIGHT_SWORD = 4,
    ANIM_ATTACK_MID_SWORD = 5,
    ANIM_ATTACK_HIGH_SWORD = 6,
    ANIM_ATTACK_LOW_SWORD = 7,
    ANIM_DEFEND_LEFT_SHIELD = 8,
    ANIM_DEFEND_RIGHT_SHIELD = 9,
    ANIM_DEFEND_MID_SHIELD = 10,
    ANIM_DEFEND_HIGH_SHIELD = 11,
    ANIM_DEFEND_LOW_SHIELD = 12,
    ANIM_ATTACK_IDLE = 13,
    ANIM_DECAPITATE = 14,
    ANIM_STUMBLE_BACKWARD = 15,
    ANIM_STUMBLE_FORWARD = 16,
    ANIM_ROLL_FORWARD = 17,
    ANIM_DEFEND_LEFT_SWORD = 18,
    ANIM_DEFEND_RIGHT_SWORD = 19,
    ANIM_DEFEND_MID_SWORD = 20,
    ANIM_DEFEND_HIGH_SWORD = 21,
    ANIM_DEFEND_LOW_SWORD = 22,
    ANIM_LOSE_LEG_RIGHT = 23,
    ANIM_LOSE_LEG_LEFT = 24,
    ANIM_LOSE_ARM_RIGHT = 25,
    ANIM_LOSE_ARM_LEFT = 26,
    ANIM_DIE_GENERIC = 27,
    ANIM_KNEE_RAISES = 28,
    ANIM_BURPEE = 29,
    ANIM_SURRENDER1 = 30,
    ANIM_VICTORY1 = 31,
    ANIM_ATTACK_LEFT_ZWEI = 32,
    ANIM_ATTACK_RIGHT_ZWEI = 33,
    ANIM_ATTACK_MID_ZWEI = 34,
    ANIM_ATTACK_HIGH_ZWEI = 35,
    ANIM_ATTACK_LOW_ZWEI = 36,
    ANIM_ATTACK_IDLE_ZWEI = 37,
    ANIM_ATTACK_LEFT_DUAL_SWORD = 38,
    ANIM_ATTACK_RIGHT_DUAL_SWORD = 39,
    ANIM_ATTACK_MID_DUAL_SWORD = 40,
    ANIM_ATTACK_HIGH_DUAL_SWORD = 41,
    ANIM_ATTACK_LOW_DUAL_SWORD = 42,
    ANIM_ATTACK_LEFT_SPEAR_MULTI = 43,
    ANIM_ATTACK_RIGHT_SPEAR_MULTI = 44,
    ANIM_ATTACK_MID_SPEAR_MULTI = 45,
    ANIM_ATTACK_HIGH_SPEAR_MULTI = 46,
    ANIM_ATTACK_LOW_SPEAR_MULTI = 47,
    ANIM_ATTACK_LEFT_SPEAR = 48,
    ANIM_ATTACK_RIGHT_SPEAR = 49,
    ANIM_ATTACK_MID_SPEAR = 50,
    ANIM_ATTACK_HIGH_SPEAR = 51,
    ANIM_ATTACK_LOW_SPEAR = 52,
    ANIM_PICKUP = 53,
    ANIM_TOSS_NET = 54,
};
constexpr int MAX_ANIMATIONS = 55;

enum BossAnim {
    ANIM_BOSS_ATTACK_IDLE = 0,
    ANIM_BOSS_STAND = 1,
    ANIM_BOSS_ATTACK_1 = 2,
    ANIM_BOSS_ATTACK_2 = 3,
    ANIM_BOSS_ATTACK_3 = 4,
    ANIM_BOSS_DIE = 5,
    ANIM_BOSS_KNEEL = 6,
    ANIM_BOSS_THROW_DUDE = 7,
    ANIM_BOSS_ROLL = 8,
    ANIM_BOSS_RUN = 9,
    ANIM_BOSS_DEFEND = 10,
    ANIM_BOSS_VICTORY = 12,
};
// One more than the highest value, not the number of names: 11 has no enumerator, so a loop over 0
// to 12 meets an index without a name here.
constexpr int MAX_BOSS_ANIMATIONS = 13;

enum LionAnim {
    ANIM_LION_IDLE = 0,
    ANIM_LION_RUN = 1,
    ANIM_LION_ATTACK = 2,
    ANIM_LION_ATTACK_KILL = 3,
    ANIM_LION_DIE = 4,
};
constexpr int MAX_LION_ANIMATIONS = 5;

enum CrowdAnim { CROWD_IDLE = 0, CROWD_BOOING = 1, CROWD_THROWING = 2, CROWD_CHEERING = 3 };
constexpr int MAX_CROWD_ANIMATIONS = 4;

enum ArenaAnim {
    ARENA_BACKGROUND = 0,
    ARENA_FOREGROUND = 1,
    ARENA_COLUMN = 2,
    ARENA_FLAG = 3,
    ARENA_TORCH = 4,
    ARENA_LOWER_CEMENT = 5,
    ARENA_UPPER_CEMENT = 6,
    ARENA_GATEDOOR = 7,
    ARENA_WOODDOOR = 8,
    ARENA_COLUMN1 = 9, // "column" + n is 8 + n, up to column11 = 19
};
// Covers the numbered columns that have no enumerator of their own: column11 is 8 + 11 = 19, so
// the array needs 20 entries.
constexpr int MAX_ARENA_ANIMS = 20;

enum LudusAnim {
    LUDUS_POOL = 0,
    LUDUS_TREE1 = 1,
    LUDUS_TREE2 = 2,
    LUDUS_AWNING = 3,
    LUDUS_WINDOW1 = 4,
    LUDUS_WINDOW2 = 5
};
constexpr int MAX_LUDUS_ANIMS = 6;

enum PolyType {
    POLY_TORSO = 0,
    POLY_LEFT_LEG = 1,
    POLY_RIGHT_LEG = 2,
    POLY_LEFT_ARM = 3,
    POLY_RIGHT_ARM = 4,
    POLY_HEAD = 5,
    POLY_SHIELD_MED = 6,
    POLY_GLADIUS = 7,
    POLY_HEAD_EMITTER = 8,
    POLY_FOOTPRINT_EMITTER = 9,
    POLY_BLOOD_EMITTER = 10,
    POLY_DUST_EMITTER = 11,
    POLY_DEFENSE_ZONE = 12,
    POLY_ZWEIHANDER = 13,
    POLY_GLADIUS2 = 14,
    POLY_TRIDENT = 15,
    POLY_THROW_POINT = 16,
    POLY_STAB_POINT = 17,
    POLY_SHIELD_SMALL = 18,
    POLY_SHIELD_LARGE = 19,
    POLY_SHIELD_SQUARE = 20,
    POLY_GLADIUS_LONG = 21,
    POLY_GLADIUS2_LONG = 22,
    POLY_GLADIUS_SHORT = 23,
    POLY_GLADIUS2_SHORT = 24,
    POLY_LION_ATTACK = 25,
    POLY_DIRT_KICK = 26,
    POLY_SKID = 27,
    POLY_CHAIN_MOUNT = 28,
};
constexpr int MAX_POLY_TYPES = 29;
// Indexed by PolyType, so the order of the strings has to follow the enum.
extern const char* const polyTypeNames[MAX_POLY_TYPES];

constexpr int MAX_CROWD_LAYERS = 10;
extern const char* const crowdLayerNames[MAX_CROWD_LAYERS];

// Length of the actors table; an actor id is a position in it.
constexpr int MAX_ACTORS = 25;
constexpr int MAX_ACTOR_ANIMATIONS = 12;

constexpr int MAX_UI_ELEMENTS = 88;
// These strings may be constructed during program start, so a global constructor in another source
// file must not read them.
extern const std::string uiSpriteNames[MAX_UI_ELEMENTS];

constexpr int MAX_LUTS = 7;
extern const std::string lutFileNames[MAX_LUTS];

// Matches the LightCycle values 0 to 4. The weather manager sizes its duration and lookup tables
// with it.
constexpr int MAX_LIGHT_CYCLES = 5;
extern const std::string lightCycleNames[MAX_LIGHT_CYCLES];

// One token of the shared animation token list and its value in its own family.
struct AnimationFileName {
    const char* token;
    int value;
};
// If the definition lists fewer rows than this, the language fills the rest with a null token and
// 0, so the count and the rows must change together.
constexpr int ANIMATION_FILE_NAME_COUNT = 106;
extern const AnimationFileName animationFileNames[ANIMATION_FILE_NAME_COUNT];

struct ActorSpriteName {
    const char* name;
    int actor;
};
// With 26 rows for 25 actor slots, a row number cannot stand for an actor id; use the actor field.
constexpr int ACTOR_SPRITE_NAME_COUNT = 26;
extern const ActorSpriteName actorSpriteNames[ACTOR_SPRITE_NAME_COUNT];

// Name to number: the first word of the argument, compared exactly; -1 when unknown.
int directionFromName(std::string name);
// The result carries no family: 2 is a run for a gladiator and an attack for a lion. Test for -1
// before using it as an index.
int animationFromName(std::string name);
int crowdLayerFromName(std::string name);
int actorFromName(std::string name);

// Number to display name, for logs.
std::string gladiatorAnimationName(int anim);
// Pick the function by the kind of fighter, since 3 is a left sword attack for a gladiator but the
// second attack for a boss.
std::string bossAnimationName(int anim);
std::string lionAnimationName(int anim);
