#include "platform/UserFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {
// "userstate.tmp" or "storestats.4711.tmp": a save's temporary file.
bool isSaveTemporary(const char* name) {
    for (const char* file : {"userstate.", "storestats."}) {
        const std::size_t n = std::strlen(file);
        if (std::strncmp(name, file, n) != 0) continue;
        const char* rest = name + n;
        if (std::strcmp(rest, "tmp") == 0) return true;
        const char* digits = rest;
        while (*rest >= '0' && *rest <= '9')
            ++rest;
        return rest > digits && std::strcmp(rest, ".tmp") == 0;
    }
    return false;
}

// With the folder held no other game can be saving: a temporary file there
// is what a game that died mid-save left.
void removeStaleTemporaries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = readdir(dir))
        if (isSaveTemporary(e->d_name)) unlinkat(dirfd(dir), e->d_name, 0);
    closedir(dir);
}
} // namespace

FolderLock lockUserFolder(const std::string& folder) {
    // Kept open for the whole run; not handed to the programs the game starts
    // (the browser may outlive it).
    static int held = -1;
    if (held >= 0) return FolderLock::Held;
    const std::string path = folder + "lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return FolderLock::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(fd);
        errno = why;
        return why == EWOULDBLOCK ? FolderLock::HeldByAnother : FolderLock::Unavailable;
    }
    held = fd;
    removeStaleTemporaries(folder);
    return FolderLock::Held;
}

bool replaceFile(const std::string& path, const std::string& text) {
    const std::string tmp = path + "." + std::to_string(getpid()) + ".tmp";
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // On disk before the rename, so a crash leaves the old file or the new one whole.
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(tmp.c_str());
        return false;
    }
    const std::size_t slash = path.rfind('/');
    const std::string dirPath = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dir = open(dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
