#include "shell/Resources.h"

#include <unistd.h>

#include <iostream>

std::string ResourcesPath;
std::string USER_DATA_PATH;
std::string ReplayPath;
std::string UserPath_W;
std::string ReplayPath_W;
std::string UIPath, DbPath, CrowdPath, MapPath, GladiatorPath, ShaderPath, ParticlePath, ActorPath, AudioPath,
    BinPath, SoundtrackPath;

ALLEGRO_COLOR highlightColour{0.8f, 1.0f, 0.8f, 1.0f};
bool waitingForKey = false;
int* rebindTarget = nullptr;
ALLEGRO_USTR* spaceUstr = nullptr;
ALLEGRO_BITMAP* iconBitmap = nullptr;
sqlite3* db = nullptr;
sqlite3* eventsDb = nullptr;
bool actionKeys[35] = {};
std::string versionTag = "BETA";

std::string curDir() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string("?");
}

void changeDir(const std::string& path) {
    if (chdir(path.c_str()) != 0) std::cout << "could not change to folder " << path << "\n";
}

