#pragma once
#include <string>

// The folder that holds the settings, the replays and the store statistics:
// $APPDATA if set, else $XDG_DATA_HOME, else $HOME/.local/share, with "Velmor/"
// below it. Returns "" when none of them is set to an absolute path.
std::string resolveUserFolder();

// Creates one folder level. Returns true when it exists afterwards (made now
// or already there) and is a folder.
bool makeFolder(const std::string& path, bool* existed = nullptr);
