#pragma once
#include <allegro5/allegro.h>

#include <cstdio>
#include <string>

#include "core/BBox.h"
#include "gfx/FrameTables.h"
#include "gfx/ParticleSpriteNames.h"
#include "gfx/SpriteNames.h"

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
constexpr int MAX_CROWD_CHARACTERS = 2;

// Frame times per kind, in milliseconds.
constexpr int FRAME_MS_UI = 50;
constexpr int FRAME_MS_SCENERY = 100; // arena, staff and ludus
constexpr int FRAME_MS_FIGHTER = 90;  // gladiator, boss and lion
constexpr int FRAME_MS_CROWD = 200;

class AtlasSheet {
  public:
    ALLEGRO_BITMAP* bmp = nullptr; // owned by the atlas
    bool builtInCode = false;
};

// Called once per sprite of a named-sprite sheet: name (lower case, with its extension), sheet slot,
// frame rectangle, offset x and y, source colour rectangle, source width and height.
using AtlasCallback = bool (*)(std::string name, int sheet, BBox frame, float offsetX, float offsetY,
                               BBox sourceColorRect, float sourceW, float sourceH);

// Every sprite sheet and the frame tables that say where each sprite lies in them.
class Atlas {
  public:
    void setup();
    void reset();

    bool loadAtlas_cb(AtlasCallback callback, int sheet, std::string path);
    // Starts decoding a sheet's image (a full path) into memory on a worker,
    // while the main thread goes on; the sheet's next loadAtlas_cb takes it in
    // place of reading the file. The image add-on must be up.
    static void preloadImage(int sheet, const std::string& imageFile);
    // Waits for any decode never taken and frees its image. Called before a
    // start-up that failed returns: Allegro shuts down at exit, before a
    // worker still decoding would be waited for.
    static void dropPreloads();
    bool loadGladiatorAtlas_binary(int sheet, std::string path);
    bool loadBossAtlas_binary(int sheet, std::string path);
    bool loadLionAtlas_binary(int sheet, std::string path);
    bool loadCrowdAtlas_binary(int sheet, std::string path);
    bool loadDrawOrder(int character, std::string path);

    AtlasSheet sheets[MAX_SHEETS];
    Animation2 gladiatorAnims[MAX_DIRS][MAX_ANIMATIONS];
    Animation2Crowd crowdAnims[MAX_CROWD_CHARACTERS][MAX_DIRS][MAX_CROWD_ANIMATIONS];
    Animation lionAnims[MAX_DIRS][MAX_LION_ANIMATIONS];
    Animation2 bossAnims[MAX_DIRS][MAX_BOSS_ANIMATIONS];
    AnimationSingleLayer actorAnims[MAX_ACTORS][MAX_ACTOR_ANIMATIONS];
    AnimationSingleLayer ludusAnims[MAX_LUDUS_ANIMS];
    AnimationSingleLayer arenaAnims[MAX_ARENA_ANIMS];
    ALLEGRO_BITMAP* particles[MAX_PARTICLE_TYPES] = {};
};

extern Atlas atlas;

// The kinds of layered sheet with a binary frame file.
enum FrameFileKind { FRAMES_GLADIATOR, FRAMES_BOSS, FRAMES_LION, FRAMES_CROWD };

// The readers behind the loaders, on an open file; the loaders open the files and call them.
bool readAtlasList(std::FILE* file, AtlasCallback callback, int sheet);
int readFrameRecords(std::FILE* file, FrameFileKind kind, int sheet, const std::string& path);
bool readBinaryDrawOrder(std::FILE* file, bool boss, const std::string& fileName = "");
void readCrowdDrawOrder(std::FILE* file, int character);
void readPolygons(std::FILE* file, int kind);

bool loadGladiatorDrawOrder_bin(std::string path);
bool loadBossDrawOrder_bin(std::string path);
void loadPolygons(int kind);
