#include "app/init.h"
#include "core/GameLinks.h"
#include "ludus/buttonHandler.h"

#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <future>
#include <initializer_list>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "ludus/CreditsManager.h"
#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "shell/InputManager.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "combat/Gladiator.h"
#include "events/mainEventClass.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "online/ReplayManager.h"
#include "platform/MessageBox.h"
#include "platform/Random.h"
#include "platform/UserFolder.h"
#include "ui/MI_Button.h"
#include "ui/UI.h"

bool initDone = false;
bool startUpPending = false;

namespace {
// Whether the last of start-up made what it had to: asked again, it answers the same.
bool startUpFinishedWell = true;
} // namespace

namespace {
bool makeUserFolder(const std::string& path, const char* failLine) {
    bool existed = false;
    if (!makeFolder(path, &existed)) {
        const int why = errno;
        std::cout << failLine << path << "\n";
        // What failed and why, so the player can mend it.
        const std::string reason =
            why == ENOTDIR ? "something that is not a folder is in the way" : std::string(std::strerror(why));
        std::cout << "the folder could not be made: " << reason << "\n";
        showErrorBox(nullptr, "Error", "The game's user folder could not be made",
                     "The game keeps its settings and replays in\n" + path +
                         "\nbut that folder could not be made: " + reason +
                         ".\n\nMove what is in the way, or set APPDATA to another folder.");
        return false;
    }
    std::cout << "SUCCESS - PATH: " << path << " EXISTS.\n";
    return true;
}

// Why the database can't be used: a failed integrity check or a table the
// game reads that is missing; empty when it is sound. SQLite opens an empty or
// cut-off file without complaint, so the open alone proves nothing.
std::string databaseFault(sqlite3* handle, std::initializer_list<const char*> tables) {
    sqlite3_stmt* st = nullptr;
    std::string fault;
    if (sqlite3_prepare_v2(handle, "PRAGMA quick_check;", -1, &st, nullptr) != SQLITE_OK) {
        fault = sqlite3_errmsg(handle);
    } else {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW)
            fault = sqlite3_errmsg(handle);
        else if (const unsigned char* t = sqlite3_column_text(st, 0);
                 !t || std::string(reinterpret_cast<const char*>(t)) != "ok")
            fault = std::string("integrity check failed: ") + (t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(st);
    for (const char* table : tables) {
        if (!fault.empty()) break;
        const std::string sql = std::string("SELECT * FROM ") + table + " LIMIT 1;";
        st = nullptr;
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) != SQLITE_OK ||
            sqlite3_step(st) == SQLITE_ERROR)
            fault = sqlite3_errmsg(handle);
        sqlite3_finalize(st);
    }
    return fault.substr(0, 200);
}

// The databases are part of the installation: read-only, and a missing,
// empty or damaged one stops start-up with its name, instead of an empty file
// being made or the game running without its menus or events. Both are opened
// and checked on a worker while the window is made; only the main thread
// reports.
struct OpenedDatabase {
    std::string path;
    sqlite3* handle = nullptr;
    std::string fault;
};

OpenedDatabase openDatabase(std::string path, std::initializer_list<const char*> tables) {
    OpenedDatabase d{std::move(path)};
    struct stat st {};
    int rc = SQLITE_CANTOPEN;
    if (stat(d.path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        rc = sqlite3_open_v2(d.path.c_str(), &d.handle, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK)
        d.fault = d.handle ? sqlite3_errmsg(d.handle) : "unable to open database file";
    else
        d.fault = databaseFault(d.handle, tables);
    return d;
}

bool adoptDatabase(OpenedDatabase& d, sqlite3** out) {
    if (!d.fault.empty()) {
        std::cout << "Can't open database: " << d.fault << " (" << d.path << ")\n";
        showErrorBox(nullptr, "Error", "Error", "Can't open database: " + d.path);
        sqlite3_close(d.handle);
        d.handle = nullptr;
        return false;
    }
    *out = d.handle;
    d.handle = nullptr;
    return true;
}
} // namespace

bool init() {
    if (initDone) {
        std::cout << " IMMENSE FUCKING ERROR: init() called twice.\n";
        return false;
    }
    if (!al_init()) {
        std::cerr << "Failed to initialize allegro!\n";
        return false;
    }

    const std::string userFolder = resolveUserFolder();
    if (userFolder.empty()) {
        const std::string msg =
            "ERROR: no user folder for the settings and replays: set APPDATA, XDG_DATA_HOME or HOME.";
        std::cout << msg << "\n";
        showErrorBox(nullptr, "Error", "Error", msg);
        return false;
    }
    USER_DATA_PATH = userFolder;
    ReplayPath = USER_DATA_PATH + "replay/";
    UserPath_W = USER_DATA_PATH;
    ReplayPath_W = ReplayPath;
    std::cout << "ss_w.str(): " << ReplayPath_W << "\n";
    std::cout << "UserPath_W: " << UserPath_W << "\n";

    if (!makeUserFolder(UserPath_W, "ERROR: failed to create USER DATA directory: ")) return false;
    // A second game on the folder would write its settings and career over
    // the first's: it says so and ends before it writes a thing there.
    const FolderLock lock = lockUserFolder(UserPath_W);
    if (lock == FolderLock::HeldByAnother) {
        std::cout << "ERROR: another copy of the game is running with the user folder " << UserPath_W
                  << " - this copy ends without writing to it.\n";
        showErrorBox(nullptr, "Error", "Another copy of the game is running",
                     "Another copy of the game is running with this folder:\n" + UserPath_W +
                         "\n\nIt keeps the settings and the career there. Play on in that copy, or close it "
                         "before starting the game again.");
        return false;
    }
    if (lock == FolderLock::Unavailable)
        std::cout << "the user folder " << UserPath_W << " could not be locked (" << std::strerror(errno)
                  << ") - the game goes on without checking for another copy\n";
    if (!makeUserFolder(ReplayPath_W, "ERROR: failed to create replay directory: ")) return false;

    ALLEGRO_PATH* res = al_get_standard_path(ALLEGRO_RESOURCES_PATH);
    ResourcesPath = res ? al_path_cstr(res, '/') : "./";
    if (res) al_destroy_path(res);
    if (ResourcesPath.empty() || ResourcesPath.back() != '/') ResourcesPath += '/';
    ResourcesPath = findResourcesFolder(ResourcesPath);
    changeDir(ResourcesPath);
    UIPath = ResourcesPath + "ui/";
    DbPath = ResourcesPath + "db/";
    CrowdPath = ResourcesPath + "crowd/";
    MapPath = ResourcesPath + "maps/";
    GladiatorPath = ResourcesPath + "gladiators/";
    ShaderPath = ResourcesPath + "shaders/";
    ParticlePath = ResourcesPath + "particles/";
    ActorPath = ResourcesPath + "actors/";
    AudioPath = ResourcesPath + "audio/";
    BinPath = ResourcesPath + "bin/";
    SoundtrackPath = ResourcesPath + "soundtrack/";

    std::cout << "\n\n\nv" << VERSION_NUMBER << " " << versionTag << "\n\n\n";
    std::cout << " USER_DATA_PATH = " << USER_DATA_PATH << "\n";
    std::cout << " ALLEGRO_RESOURCES_PATH = " << ResourcesPath << "\n";
    std::cout << " REPLAY PATH (USER) = " << ReplayPath << "\n";
    std::cout << " ActorPath = " << ActorPath << "\n";
    std::cout << " ParticlePath = " << ParticlePath << "\n";
    std::cout << " ShaderPath = " << ShaderPath << "\n";
    std::cout << " GladiatorPath = " << GladiatorPath << "\n";
    std::cout << " MapPath = " << MapPath << "\n";
    std::cout << " CrowdPath = " << CrowdPath << "\n";
    std::cout << " UIPath = " << UIPath << "\n";
    std::cout << " AudioPath = " << AudioPath << "\n";
    std::cout << " BinPath = " << BinPath << "\n";

    inputManager.setup();
    userState.init();
    // Allegro keeps the add-ons' shut-downs in a list it does not guard: the
    // main thread brings up every add-on it needs before the window before
    // the workers below start.
    const bool images = al_init_image_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    al_init_primitives_addon();
    // The audio device opens and the interface's picture sheet is read while
    // the window is made: none waits on the others.
    soundManager.openDeviceInBackground();
    if (images) Atlas::preloadImage(SHEET_UI, ResourcesPath + "ui/ui.png");

    auto databases = std::async(std::launch::async, [ui = UIPath + "ui.s3db", events = DbPath + "events.s3db"] {
        return std::array{openDatabase(ui, {"forms", "formitems"}),
                          openDatabase(events, {"mainevent", "event", "option", "outcome", "command", "req", "var"})};
    });
    // Whatever start-up leaves, the handles it did not take are closed.
    auto takeDatabases = [&databases] {
        auto opened = databases.get();
        const bool ok = adoptDatabase(opened[0], &db) && adoptDatabase(opened[1], &eventsDb);
        for (OpenedDatabase& d : opened)
            sqlite3_close(d.handle);
        return ok;
    };

    // The rest of the display's layers wait for the first frame (GameState::render).
    if (!displayManager.setupForMenu()) {
        std::cout << "Can't setup displayMaanger!\n";
        std::cin.get();
        for (OpenedDatabase& d : databases.get())
            sqlite3_close(d.handle);
        return false;
    }
    std::cout << "displayManager.setup() complete.!\n";

    al_init_primitives_addon();

    if (!takeDatabases()) return false;
    changeDir(DbPath);

    if (!ui.setup()) {
        std::cout << "ui.setup() failed.\n";
        return false;
    }
    if (!gameState.setup()) {
        std::cout << "gamestate.setup() failed.\n";
        return false;
    }
    gameState.buildMenuForms();
    std::cout << " done ui.forms setup.\n";

    localPlayerID = 3;
    for (Player& p : players)
        p.colour = al_map_rgba_f(gameRand() / 32767.0f, gameRand() / 32767.0f, gameRand() / 32767.0f, 1.0f);
    players[3].colour = al_map_rgba(2, 132, 137, 255);

    spaceUstr = al_ustr_new(" ");

    loadMenuShaders();

    for (bool& k : actionKeys)
        k = false;

    std::cout << "soundManager.setup()...\n";
    // The sound system places a combatant's sounds and picks its voice from
    // the combatant table, and hands the battle music's markers to the battle.
    soundManager.gladiatorLookup = [](int id, float* x, float* y, const char** voiceFolder) {
        if (!isGladiatorId(id) || !gladiators[id]) return false;
        const Gladiator* g = gladiators[id];
        *x = g->x;
        *y = g->y;
        *voiceFolder = g->voiceFolder.c_str();
        return true;
    };
    soundManager.musicMarkerHandler = [](const std::string& name) { battle.onMusicMarker(name); };
    // The menu's first frame plays nothing: the samples are read once it shows.
    soundManager.deferSampleLoad = true;
    soundManager.setup();
    soundManager.updateVolumes();
    soundManager.logVolumes();
    gameLinks.load(ResourcesPath + "links.txt");
    setMenuLinkTooltips();
    creditsManager.setup();
    // The figure sheets and the replay ring wait for a new game: the menu shows neither.

    std::cout << " init() - complete\n";
    initDone = true;
    startUpPending = true;
    startUpFinishedWell = true;
    return true;
}

bool finishStartUp() {
    if (!startUpPending) return startUpFinishedWell;
    startUpPending = false;
    if (displayManager.restPending) {
        if (!ui.portraitBackground) ui.makePortraitBackground();
        startUpFinishedWell = displayManager.setupRest();
        if (!startUpFinishedWell) return false;
    }
    soundManager.loadDeferredSamples();
    gameState.buildScreenForms();
    loadSceneShaders();
    // A new game begun before the first frame left the menu behind: its music
    // and video then start when the menu comes back.
    if (gameState.state == GS_MAIN_MENU) {
        soundManager.startMainMenuMusic();
        openMenuVideo();
    }
    return startUpFinishedWell;
}

void cleanup() {
    al_set_target_bitmap(nullptr);
    mainEvent.cleanup();
    std::cout << " stats.cleanup();\n";
    stats.reset();
    std::cout << "  gameState.cleanup();\n";
    if (gameState.eventQueue) al_destroy_event_queue(gameState.eventQueue);
    gameState.eventQueue = nullptr;
    // The reconnect button belongs to no form, so no form's clean-up frees it.
    delete gameState.reconnectButton;
    gameState.reconnectButton = nullptr;
    std::cout << " inputManager.cleanup();\n";
    inputManager.joystickEnabled = false;
    std::cout << "  ui.cleanup();\n";
    std::cout << "  soundManager.cleanup();\n";
    soundManager.cleanup();
    std::cout << "  sqlite3_close(db);\n";
    sqlite3_close(db);
    db = nullptr;
    std::cout << "    displayManager.cleanup();\n";
    displayManager.cleanup();
    if (spaceUstr) al_ustr_free(spaceUstr);
    spaceUstr = nullptr;
    std::cout << "DONE\n";
}
