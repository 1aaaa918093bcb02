#include "shell/UserState.h"

#include <allegro5/allegro.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/DisplayManager.h"
#include "shell/InputManager.h"
#include "shell/Resources.h"
#include "core/Utility.h"
#include "platform/Credentials.h"
#include "platform/MessageBox.h"
#include "platform/UserFolder.h"

UserState userState;

namespace {
enum class Kind { Float, Key, Flag, Word };

struct Record {
    const char* tag;
    Kind kind;
    float UserState::*f = nullptr;
    bool UserState::*b = nullptr;
    int InputManager::*key = nullptr;
    std::string UserState::*s = nullptr;
    // The largest value a float record keeps: the music, effects, crowd and
    // weapon sliders reach 2 (louder than the mix), everything else 1.
    float max = 1.0f;
};

// The top of the four sliders that may play louder than the mix.
constexpr float kLoudest = 2.0f;

// The file's records, in the order they are written and tested.
const Record records[] = {
    {"<effects_vol>", Kind::Float, &UserState::effects_vol, nullptr, nullptr, nullptr, kLoudest},
    {"<music_vol>", Kind::Float, &UserState::music_vol, nullptr, nullptr, nullptr, kLoudest},
    {"<crowd_vol>", Kind::Float, &UserState::crowd_vol, nullptr, nullptr, nullptr, kLoudest},
    {"<volWeapons>", Kind::Float, &UserState::volWeapons, nullptr, nullptr, nullptr, kLoudest},
    {"<volMaster>", Kind::Float, &UserState::volMaster},
    {"<key_up>", Kind::Key, nullptr, nullptr, &InputManager::keyInput_Up},
    {"<key_left>", Kind::Key, nullptr, nullptr, &InputManager::keyInput_Left},
    {"<key_down>", Kind::Key, nullptr, nullptr, &InputManager::keyInput_Down},
    {"<key_right>", Kind::Key, nullptr, nullptr, &InputManager::keyInput_Right},
    {"<key_run>", Kind::Key, nullptr, nullptr, &InputManager::keyInput_Run},
    {"<key_roll>", Kind::Key, nullptr, nullptr, &InputManager::keyInput_Roll},
    {"<key_surrender>", Kind::Key, nullptr, nullptr, &InputManager::keyInput_Surrender},
    {"<key_throw>", Kind::Key, nullptr, nullptr, &InputManager::keyInput_Throw},
    {"<key_use>", Kind::Key, nullptr, nullptr, &InputManager::keyInput_Use},
    {"<use_twitch>", Kind::Flag, nullptr, &UserState::twitchEnabled},
    {"<use_twitch_chat>", Kind::Flag, nullptr, &UserState::use_twitch_chat},
    {"<use_twitch_chat_subs>", Kind::Flag, nullptr, &UserState::use_twitch_chat_subs},
    {"<twitch_channel>", Kind::Word, nullptr, nullptr, nullptr, &UserState::twitch_channel},
    {"<use_twitch_chat_for_events>", Kind::Flag, nullptr, &UserState::use_twitch_chat_for_events},
    {"<use_twitch_chat_for_cheering>", Kind::Flag, nullptr, &UserState::use_twitch_chat_for_cheering},
    {"<replay_widget>", Kind::Flag, nullptr, &UserState::twitterReplaysEnabled},
    {"<useAimHelper>", Kind::Flag, nullptr, &UserState::useAimHelper},
    {"<useTeamHelper>", Kind::Flag, nullptr, &UserState::useTeamHelper},
    {"<difficulty>", Kind::Float, &UserState::difficulty},
    {"<twitchDelay>", Kind::Float, &UserState::twitchDelay},
    {"<fullscreen>", Kind::Flag, nullptr, &UserState::fullscreen},
    {"<runTutorial>", Kind::Flag, nullptr, &UserState::runTutorial},
};

// The first whitespace-delimited word of a line.
std::string firstWord(const char* line) {
    std::istringstream in(line);
    std::string w;
    in >> w;
    return w;
}

// A value that cannot be read leaves its field as it was; an empty channel
// line is a channel that was cleared.
void readValue(UserState& us, const Record& r, const char* line) {
    std::istringstream in(line);
    switch (r.kind) {
    case Kind::Float: {
        float v;
        // Every stored float stays within its slider's range: NaN or a wild
        // value would reach the mixer and the game rules.
        if (in >> v && std::isfinite(v)) us.*r.f = v < 0.0f ? 0.0f : (v > r.max ? r.max : v);
        break;
    }
    case Kind::Key: {
        int v;
        // Key names are looked up by code: only real key codes are taken.
        if (in >> v && v > 0 && v < ALLEGRO_KEY_MAX) inputManager.*r.key = v;
        break;
    }
    case Kind::Flag: {
        bool v;
        if (in >> v) us.*r.b = v;
        break;
    }
    case Kind::Word: {
        std::string v;
        in >> v;
        if (r.s != &UserState::twitch_channel) {
            us.*r.s = v;
            break;
        }
        // A channel is taken in lower case, as one typed in the options is;
        // only a name that can be no channel is refused, and said so.
        if (!us.setChannel(UserState::channelName(v)) && !v.empty())
            std::cout << " userstate: \"" << printableText(v, 60)
                      << "\" cannot be a chat channel (letters, digits and _, 25 at most) - no channel kept\n";
        break;
    }
    }
}

// The record whose tag is the line's first word, or none.
const Record* recordOf(const char* line) {
    const std::string word = firstWord(line);
    for (const Record& r : records)
        if (word == r.tag) return &r;
    return nullptr;
}

// Opens the settings file without blocking and only when it is a plain file:
// a FIFO or a device there would hold start-up. Null with errno ENOENT when
// the file is not there; anything else is refused with its own log line.
FILE* openSettingsFile(const char* name) {
    const int fd = open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int e = errno;
        if (e != ENOENT)
            std::cout << "user state file " << name << " cannot be opened: " << std::strerror(e) << "\n";
        errno = e;
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        std::cout
            << "user state file " << name
            << " is not a regular file (a folder, a pipe or a device) - not read; the defaults are used\n";
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "r");
    if (!f) close(fd);
    return f;
}

// Copies the default settings file; the target is made (or emptied) even
// when the source cannot be read, as the player's own, private file.
void copyDefault(const std::string& from, const std::string& to) {
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) return;
    if (FILE* in = std::fopen(from.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
            if (write(out, buf, n) != static_cast<ssize_t>(n)) break;
        std::fclose(in);
    }
    close(out);
}

// A settings file written by the game holds one record of each tag: what the
// reader says about the records is bounded whatever the file holds.
constexpr int kReadNotes = 8;
} // namespace

void UserState::init() {
    followResize = true;
    botNick = "Velmor_Bot";
    botToken.clear();
    botHost.clear();
    botPort = "6697";
    botTls = true;
    // The chat account's secrets come only from the player's credentials file.
    Credentials cred;
    if (!USER_DATA_PATH.empty() && cred.load(USER_DATA_PATH)) {
        if (!cred.get("chat_host").empty()) botHost = cred.get("chat_host");
        if (!cred.get("chat_port").empty()) botPort = cred.get("chat_port");
        if (!cred.get("chat_nick").empty()) botNick = cred.get("chat_nick");
        botToken = cred.get("chat_token");
        const std::string tls = cred.get("chat_tls");
        if (tls == "0" || tls == "off" || tls == "false") botTls = false;
    }
    runTutorial = true;
    loadSettings();
}

void UserState::loadSettings() {
    std::cout << "UserState::loadSettings()\n";
    al_set_standard_file_interface();
    changeDir(UserPath_W);
    std::cout << " opening userstate\n";
    FILE* f = openSettingsFile("userstate");
    if (!f && errno == ENOENT) {
        std::cout
            << "user state file open error - try to copy default userstate as this may be the first time app "
               "was run...";
        const std::string from = ResourcesPath + "_userstate";
        const std::string to = USER_DATA_PATH + "userstate";
        copyDefault(from, to);
        std::cout << "copied " << from << " to " << to << "\n";
        f = openSettingsFile("userstate");
    }
    if (!f) {
        // A file that is there but refused has had its own line.
        if (errno != EINVAL) std::cout << "user state file open error - file copy must have failed also.";
        return;
    }
    int notes = 0;
    const auto note = [&notes](const std::string& text) {
        if (++notes <= kReadNotes) std::cout << text;
    };
    char buf[50];
    bool have = std::fgets(buf, sizeof buf, f) != nullptr;
    while (have) {
        const Record* r = recordOf(buf);
        if (!r) {
            have = std::fgets(buf, sizeof buf, f) != nullptr;
            continue;
        }
        char value[50];
        if (!std::fgets(value, sizeof value, f)) {
            // At the end of the file the tag reads as no value.
            readValue(*this, *r, buf);
            break;
        }
        if (recordOf(value)) {
            // A tag with no value: the next line is a tag of its own, read as one.
            note(std::string(" userstate: ") + r->tag + " has no value - left as it was\n");
            std::memcpy(buf, value, sizeof buf);
            continue;
        }
        readValue(*this, *r, value);
        if (r->b == &UserState::twitterReplaysEnabled) facebookReplaysEnabled = twitterReplaysEnabled;
        if (r->key == &InputManager::keyInput_Left) {
            note(" inputManager.keyInput_Left: " + std::to_string(inputManager.keyInput_Left) +
                 "  buffer:" + value + "\n");
        }
        have = std::fgets(buf, sizeof buf, f) != nullptr;
    }
    std::fclose(f);
    if (notes > kReadNotes)
        std::cout << " userstate: " << notes - kReadNotes
                  << " more lines about the file's records not logged\n";
}

void UserState::saveSettings() {
    std::cout << "UserState::saveSettings()\n";
    al_set_standard_file_interface();
    changeDir(UserPath_W);
    std::cout << "saving userstate\n";

    std::ostringstream out;
    for (const Record& r : records) {
        out << r.tag << "\n";
        switch (r.kind) {
        case Kind::Float:
            out << this->*r.f;
            break;
        case Kind::Key:
            out << inputManager.*r.key;
            break;
        case Kind::Flag:
            out << (this->*r.b ? 1 : 0);
            break;
        case Kind::Word:
            // A channel that breaks the chat's rule is never written back.
            if (r.s == &UserState::twitch_channel && !validChannel(this->*r.s))
                out << "";
            else
                out << this->*r.s;
            break;
        }
        out << "\n";
    }

    // Written beside the old file and renamed over it, so a crash or a full
    // disk never leaves half a settings file.
    const bool ok = replaceFile("userstate", out.str());
    if (!ok) {
        std::cout << "user state file save error.";
        showErrorBox(displayManager.display, "Error", "Error",
                     "Failed to save user state configuration file  \n\nUser Path: " + USER_DATA_PATH +
                         "\n\nPossible cause is corrupt installation?");
    }
}

bool UserState::validChannel(const std::string& name) {
    if (name.empty() || name.size() > 25) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string UserState::channelName(const std::string& typed) {
    std::string c = typed;
    for (char& ch : c)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return c;
}

bool UserState::setChannel(const std::string& name) {
    const bool ok = validChannel(name);
    twitch_channel = ok ? name : std::string();
    return ok;
}
