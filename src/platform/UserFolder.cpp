#include "platform/UserFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {
std::string envPath(const char* name) {
    const char* v = std::getenv(name);
    if (!v || v[0] != '/') return {};
    std::string s(v);
    if (s.back() != '/') s += '/';
    return s;
}
} // namespace

std::string resolveUserFolder() {
    std::string base = envPath("APPDATA");
    if (base.empty()) base = envPath("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = envPath("HOME");
        if (!home.empty()) base = home + ".local/share/";
    }
    if (base.empty()) return {};
    return base + "Velmor/";
}

bool makeFolder(const std::string& path, bool* existed) {
    if (existed) *existed = false;
    if (path.empty()) return false;
    // A fresh account may not have the data folder yet: make the parents too.
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        if (path[i] != '/') continue;
        const std::string parent = path.substr(0, i);
        if (mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) break;
    }
    if (mkdir(path.c_str(), 0700) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    if (existed) *existed = true;
    return true;
}
