#pragma once
#include <string>

// The folder that holds the settings, the replays and the store statistics:
// $APPDATA if set, else $XDG_DATA_HOME, else $HOME/.local/share, with "Velmor/"
// below it. Returns "" when none of them is set to an absolute path.
std::string resolveUserFolder();

// Creates one folder level. Returns true when it exists afterwards (made now
// or already there) and is a folder.
bool makeFolder(const std::string& path, bool* existed = nullptr);

// One running game per user folder: an advisory lock (flock) on the file
// "lock" in the folder, held until the process ends, however it ends, so a
// game that crashed never blocks the next. The file is opened, never written.
enum class FolderLock { Held, HeldByAnother, Unavailable };
FolderLock lockUserFolder(const std::string& folder);

// Replaces the file at path with text: written whole to a temporary file of
// this process's own beside it, synced, then renamed over it, so a crash, a
// full disk or a second writer never leaves half a file. False (the old file
// untouched, no temporary file left) on any failure.
bool replaceFile(const std::string& path, const std::string& text);
