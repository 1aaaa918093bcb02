#pragma once
#include <allegro5/allegro.h>
#include <sqlite3.h>
#include <string>

// Where the game reads its resources and keeps the player's files, and the
// few things start-up opens for every subsystem: the two databases, the
// highlight colour, the window's icon and the action keys of the battle.
// Start-up (app/init.cpp) fills them in.

// The resources folder (the binary's own). Allegro names its standard-path
// constant ALLEGRO_RESOURCES_PATH, so the string takes a name of its own.
extern std::string ResourcesPath;
extern std::string USER_DATA_PATH;
extern std::string ReplayPath;
extern std::string UserPath_W;
extern std::string ReplayPath_W;
extern std::string UIPath, DbPath, CrowdPath, MapPath, GladiatorPath, ShaderPath, ParticlePath, ActorPath,
    AudioPath, BinPath, SoundtrackPath;

extern ALLEGRO_COLOR highlightColour;
extern bool waitingForKey;
extern int* rebindTarget;
extern ALLEGRO_USTR* spaceUstr;
extern ALLEGRO_BITMAP* iconBitmap;
extern sqlite3* db;
extern sqlite3* eventsDb;
extern bool actionKeys[35];
extern std::string versionTag;

constexpr double VERSION_NUMBER = 0.37;

// The resources folder of a binary in binaryFolder (which ends in '/'): the
// binary's own folder, as the build lays the game out, unless it lacks the
// game's data and the installed layout's data folder (found from the binary's
// folder, wherever the install prefix is) has it. Ends in '/'.
std::string findResourcesFolder(const std::string& binaryFolder);

std::string curDir();
// Changes the working folder; logs when the folder is not there.
void changeDir(const std::string& path);
