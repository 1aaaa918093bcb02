#include "shell/Resources.h"

#include <sys/stat.h>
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

// Where an install puts the data, seen from the installed binary's folder;
// the build says (it knows the layout it installs).
#ifndef VELMOR_DATA_FROM_BINARY
#define VELMOR_DATA_FROM_BINARY "../share/games/velmor/"
#endif

std::string findResourcesFolder(const std::string& binaryFolder) {
    // Every start opens the interface database first: a folder with it holds the data.
    auto holdsData = [](const std::string& folder) {
        struct stat st {};
        return stat((folder + "ui/ui.s3db").c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    const std::string installed = binaryFolder + VELMOR_DATA_FROM_BINARY;
    if (!holdsData(binaryFolder) && holdsData(installed)) return installed;
    return binaryFolder;
}

std::string curDir() {
    char buf[4096];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string("?");
}

void changeDir(const std::string& path) {
    if (chdir(path.c_str()) != 0) std::cout << "could not change to folder " << path << "\n";
}

