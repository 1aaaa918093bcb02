#pragma once

// The one-shot sounds. Each playing method of the sound manager understands
// its own subset and turns a kind into the last part of an event path.
enum SoundKind {
    SND_SWING_SMALL = 0,
    SND_SWING_LARGE = 1,
    SND_SWING_MEDIUM = 2,
    SND_HURT_SMALL = 3,
    SND_HURT_LARGE = 4,
    SND_HURT_MEDIUM = 5,
    SND_DIE = 6,
    SND_VICTORY = 7,
    SND_ABSORB_HIT = 8,
    SND_CHEW = 9,
    SND_BUTTON_CLICK = 10,
    SND_BUTTON_CLICK_DENIED = 11,
    SND_BUTTON_HOVER = 12,
    SND_HAIL = 13,
    SND_CONFIRM = 14,
    SND_TAUNT = 15,
    SND_UPGRADE = 16,
    SND_DOWNGRADE = 17,
    SND_BLADE_SMALL = 18,
    SND_BLADE_MEDIUM = 19,
    SND_BLADE_LARGE = 20,
    SND_SHIELD_METAL = 21,
    SND_SHIELD_WOOD = 22,
    SND_POLEARM = 23,
    SND_WOOD_WEAPON = 24,
    SND_SLEDGE = 25,
    SND_ATTACK = 26,
    SND_DEFEND = 27,
    SND_SWING = 28,
    SND_ROLL = 29,
    SND_ROLL_HEAVY = 30,
    SND_FOOT_FALL = 31,
    SND_FOOT_FALL_HEAVY = 32,
    SND_FOOT_FALL_CHAINED = 33,
    SND_HIT_SMALL = 34,
    SND_HIT_MEDIUM = 35,
    SND_HIT_LARGE = 36,
    SND_BREAK = 37,
    SND_CHAIN_BREAK = 38,
    SND_LOW_RESOURCE = 39,
    SND_GAME_OVER = 40,
    SND_RES_COIN_UP = 41,
    SND_RES_COIN_DOWN = 42,
    SND_RES_FOOD = 43,
    SND_RES_WATER = 44,
    SND_RES_WINE = 45,
    SND_TIME_UP = 46,
    SND_CARD_SORT = 47,
    SND_CARD_PLACE = 48,
    SND_CARD_PLACE_DENIED = 49,
    SND_CARD_DISCARD = 50,
    SND_CARD_PICKUP = 51,
    SND_EXECUTION = 52,
    SND_TRAINING_DONE = 53,
};

constexpr int SOUND_KIND_COUNT = 54;

// The playing methods, each with its own reading of the kinds.
enum class SoundFamily { Ui, Npc, Glad, GladGeneric, Boss, Lion, EquipMaterial, EquipAction };

// What a method appends to its path for a kind; "" for a kind outside its set.
const char* soundKindPart(SoundFamily family, int kind);

// The voice folders of gladiators ("Female/" is the player character's).
constexpr const char* GLADIATOR_VOICES[] = {"Small/", "Medium/", "Large/", "Female/"};
