/*
 * Reads name and value pairs from a private file into a map. load opens the file, checks type and
 * permissions on the open descriptor, then parses the text line by line; get looks names up
 * afterwards.
 */
#include "platform/Credentials.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string stripBlanks(const std::string& s) {
    // For " key\r" b is 1 and e is 3, so three characters remain; a blank line gives an empty
    // string.
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
} // namespace

bool Credentials::load(const std::string& folder) {
    // Cleared first, so a refused or missing file leaves no values from an earlier load.
    values.clear();
    const std::string path = folder + "credentials";
    // Without blocking: a FIFO there would otherwise hold start-up until a writer came.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        std::cout << "credentials: cannot open " << path << ": " << std::strerror(errno) << " - not used\n";
        return false;
    }
    struct stat st {};
    // Asks the descriptor, not the path, so the file checked is the one that is read.
    if (fstat(fd, &st) != 0) {
        std::cout << "credentials: cannot read " << path << ": " << std::strerror(errno) << " - not used\n";
        close(fd);
        return false;
    }
    if (S_ISDIR(st.st_mode) || !S_ISREG(st.st_mode)) {
        std::cout << "credentials: " << path
                  << (S_ISDIR(st.st_mode) ? " is a folder" : " is not a regular file (a pipe or a device)")
                  << " - not used; the credentials must be a plain file\n";
        close(fd);
        return false;
    }
    // Any group or other permission bit refuses the file: 0640 & 077 is 040, while 0600 gives 0.
    if ((st.st_mode & 077) != 0) {
        std::cout << "credentials: " << path << " is readable by others - not used (chmod 600 it)\n";
        close(fd);
        return false;
    }
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        // Stops reading only; the text gathered so far is still parsed.
        if (text.size() > 65536) break; // a secrets file is a few lines
    }
    close(fd);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = stripBlanks(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first '=', so "a=b=c" gives the name a and the value "b=c". A repeated
        // name keeps its last value.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        values[stripBlanks(line.substr(0, eq))] = stripBlanks(line.substr(eq + 1));
    }
    return true;
}

std::string Credentials::get(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}
