#pragma once
#include <allegro5/allegro.h>

enum SheetId {
    SHEET_INTERMEDIATE = 0,
    SHEET_GLADIATOR = 1,
    SHEET_GLADIATOR_EQUIPMENT = 2,
    SHEET_ACTORS = 3,
    SHEET_LUDUS = 4,
    SHEET_PARTICLES = 5,
    SHEET_CROWD = 6,
    SHEET_CROWD_INTERMEDIATE = 7,
    SHEET_ARENA = 8,
    SHEET_LION = 9,
    SHEET_BOSS = 10,
    SHEET_CROWD_PIT = 11,
    SHEET_UI = 12,
    SHEET_EQUIPMENT = 14,
};
constexpr int MAX_SHEETS = 15;

struct AtlasSheet {
    ALLEGRO_BITMAP* bmp = nullptr;
    bool builtInCode = false;
};

// Every sprite sheet and frame table of the game.
class Atlas {
public:
    virtual ~Atlas() = default;
    void setup();

    AtlasSheet sheets[MAX_SHEETS];
};

extern Atlas atlas;
