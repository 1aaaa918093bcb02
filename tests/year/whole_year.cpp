// Plays a whole in-game year through the real game: the real start-up, the
// game state's update, dispatch and render on a display, input arriving as
// Allegro events through the game's own queue, and time from the clock seam
// driven faster than real time. A scripted player makes plain choices, and
// the school's invariants are checked at every day's end.
//
//   velmor_year [--seed N] [--days N] [--log FILE] [--memory-check 0|1]
//
// It sits beside the game's binary because the game reads its resources from
// the binary's folder. The game's own log goes to FILE; the report, one line
// per finding and a summary, goes to standard output. Exit code 0 means the
// year ended in one of the story's endings with every invariant holding.
#include <allegro5/allegro.h>
#include <allegro5/allegro_video.h>
#include <curl/curl.h>

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "app/DisplayManager.h"
#include "app/GameState.h"
#include "app/Player.h"
#include "app/Stats.h"
#include "app/StoryEvents.h"
#include "app/init.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "core/SuperClock.h"
#include "events/mainEventClass.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "online/IrcBot.h"
#include "online/ReplayManager.h"
#include "online/SteamManager.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/StoreClient.h"
#include "ui/MI_GladiatorContainer.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// The clock seam: the game's clocks read this instead of the monotonic clock,
// and the driver moves it on by one frame's time each frame.
std::uint64_t fakeNow = 0;
std::uint64_t readFake() {
    return fakeNow;
}

// Off under the address checker, whose quarantine of freed memory grows the
// resident figure by design.
bool memoryCheck = true;

constexpr int FRAME_MS = 16;
// Drawing is the slow part on a software renderer; every frame is updated,
// every RENDER_EVERY-th is drawn, which still runs every drawing path.
constexpr int RENDER_EVERY = 30;
// The sound engine refuses new instances past this many; a bounded count
// stays well below it however long the year.
constexpr int SOUND_BOUND = 256;
// A frame budget for the whole year (about 40 minutes of game time at 60
// frames a second), so a stuck game ends the run instead of hanging it.
constexpr long FRAME_LIMIT = 2500000;

// Resident memory once the allocator has handed back what it only keeps
// cached: a freed arena sheet is no leak, a growing live set is.
long residentKb() {
    malloc_trim(0);
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

const char* stateName(int s) {
    switch (s) {
    case GS_MAIN_MENU:
        return "main menu";
    case GS_LOAD_NEW_GAME:
        return "loading";
    case GS_LUDUS:
        return "school";
    case GS_EVENT:
        return "event";
    case GS_BATTLE:
        return "battle";
    case GS_BATTLE_SETUP:
        return "battle set-up";
    case GS_BATTLE_TALLY:
        return "tally";
    case GS_STORY_EVENT:
        return "story page";
    default:
        return "screen";
    }
}

class YearPlayer {
  public:
    YearPlayer(ALLEGRO_EVENT_SOURCE* source, std::ostream& out) : source(source), out(out) {}

    int play(int dayLimit);

  private:
    ALLEGRO_EVENT_SOURCE* source;
    std::ostream& out;
    long frame = 0;
    int failures = 0;
    int lastDay = -1;
    int daysPlayed = 0;
    int battlesFought = 0, battlesWon = 0, battlesLost = 0, battlesDeclined = 0;
    int eventsSeen = 0;
    int staffHired = 0;
    int storyPages = 0;
    int lastStoryPage = -1;
    int ending = -1;
    long rssDay30 = 0, rssEnd = 0;
    int stateFrames = 0;
    long framesWithoutDay = 0;
    int lastState = -1;
    int lastEventId = -1;
    bool eventCounted = false;
    int setupFrames = 0;
    int picksThisOffer = 0;
    bool pickTried = false;
    int okTries = 0;
    int setupWinStreak = 0, setupLossStreak = 0;
    bool inFight = false;
    // Errands in the school: a visit to the market, a hire, a look at the map.
    int nextMarketDay = 1, nextHireDay = 3, nextMapDay = 5;
    int cityBuys = 0;
    bool hiring = false;
    bool openActor(int id);
    bool closeScreen(int formState);
    int waitUntil = 0;
    std::set<int> pagesSeen;
    long framesIn[MAX_GAME_STATES] = {};

    void emit(ALLEGRO_EVENT ev) { al_emit_user_event(source, &ev, nullptr); }
    void tick();
    void frameStep();
    void act();
    void checkDay(int day);
    void fail(int day, const std::string& what) {
        ++failures;
        out << "WholeYear: day " << day << ": " << what << "\n";
    }

    // Input exactly as the player's devices give it: window pixels, which are
    // the scene's scaled by the display.
    void mouseTo(float sx, float sy);
    void click(float sx, float sy);
    bool clickKey(int formState, int key);
    void keyPress(int keycode);
    MenuItem* findItem(int formState, int key, bool needEnabled);
};

void YearPlayer::mouseTo(float sx, float sy) {
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_EVENT_MOUSE_AXES;
    ev.mouse.display = displayManager.display;
    ev.mouse.x = static_cast<int>(sx * displayManager.scaleX);
    ev.mouse.y = static_cast<int>(sy * displayManager.scaleY);
    emit(ev);
}

void YearPlayer::click(float sx, float sy) {
    mouseTo(sx, sy);
    for (unsigned type : {ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, ALLEGRO_EVENT_MOUSE_BUTTON_UP}) {
        ALLEGRO_EVENT ev{};
        ev.type = type;
        ev.mouse.display = displayManager.display;
        ev.mouse.x = static_cast<int>(sx * displayManager.scaleX);
        ev.mouse.y = static_cast<int>(sy * displayManager.scaleY);
        ev.mouse.button = 1;
        emit(ev);
    }
}

void YearPlayer::keyPress(int keycode) {
    for (unsigned type : {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_EVENT_KEY_UP}) {
        ALLEGRO_EVENT ev{};
        ev.type = type;
        ev.keyboard.display = displayManager.display;
        ev.keyboard.keycode = keycode;
        emit(ev);
    }
}

MenuItem* YearPlayer::findItem(int formState, int key, bool needEnabled) {
    Form& form = ui.forms[formState];
    if (!form.exists) return nullptr;
    for (MenuItem* item : form.items) {
        if (item && item->key == key && item->visible && (!needEnabled || item->enabled)) return item;
    }
    return nullptr;
}

bool YearPlayer::clickKey(int formState, int key) {
    MenuItem* item = findItem(formState, key, true);
    if (!item) return false;
    Form& form = ui.forms[formState];
    const int ox = form.relativeCoords ? form.x1 : 0, oy = form.relativeCoords ? form.y1 : 0;
    click(static_cast<float>(item->x1 + item->x2) / 2.0f + static_cast<float>(ox),
          static_cast<float>(item->y1 + item->y2) / 2.0f + static_cast<float>(oy));
    return true;
}

bool YearPlayer::closeScreen(int formState) {
    Form& form = ui.forms[formState];
    if (!form.exists) return false;
    for (MenuItem* item : form.items) {
        if (!item || !item->visible || !item->enabled || item->key <= 0 || item->key >= UI_KEY_COUNT)
            continue;
        const std::string name = uiKeyNames[item->key];
        if (name.find("CLOSE") != std::string::npos || name.find("CANCEL") != std::string::npos)
            return clickKey(formState, item->key);
    }
    return false;
}

bool YearPlayer::openActor(int id) {
    Actor* a = id >= 0 && id < MAX_ACTORS ? actors[id] : nullptr;
    if (!a || !a->active || a->hoverBox.x2 <= a->hoverBox.x1) return false;
    click(static_cast<float>(a->hoverBox.x1 + a->hoverBox.x2) / 2.0f,
          static_cast<float>(a->hoverBox.y1 + a->hoverBox.y2) / 2.0f);
    return true;
}

void YearPlayer::tick() {
    fakeNow += FRAME_MS;
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_EVENT_TIMER;
    emit(ev);
}

// One turn of the main loop as the game's own main runs it: every waiting
// event through update, then a frame when one is due.
void YearPlayer::frameStep() {
    do {
        gameState.update();
    } while (gameState.running && !al_is_event_queue_empty(gameState.eventQueue));
    if (frame % RENDER_EVERY == 0)
        gameState.render();
    else
        gameState.redraw = false;
    StoreClient::runCallbacks();
}

// The scripted player: looks at the screen the game shows and answers it the
// plain way, a few frames after it opened, as a person would.
void YearPlayer::act() {
    const int s = gameState.state;
    if (s != lastState) {
        if (s == GS_BATTLE) {
            ++battlesFought;
            inFight = true;
            setupFrames = 0;
            pickTried = false;
            okTries = 0;
        }
        lastState = s;
        stateFrames = 0;
    }
    ++stateFrames;
    if (stateFrames < 20 || frame < waitUntil) return;
    waitUntil = static_cast<int>(frame) + 15;

    switch (s) {
    case GS_MAIN_MENU:
        if (ending < 0 && daysPlayed == 0) clickKey(GS_MAIN_MENU, BTN_PLAY_NEW_GAME);
        break;
    case GS_STORY_EVENT:
        if (storyEvents.storyIndex != lastStoryPage) {
            lastStoryPage = storyEvents.storyIndex;
            ++storyPages;
            pagesSeen.insert(lastStoryPage);
            out << "WholeYear: story page " << lastStoryPage << " on day " << ludus.daysPast << "\n";
        }
        if (!clickKey(GS_STORY_EVENT, BTN_STORY_OK)) clickKey(GS_STORY_EVENT, BTN_STORY_RUN_TUTORIAL);
        break;
    case GS_EVENT:
        if (!eventCounted || mainEvent.id != lastEventId) {
            eventCounted = true;
            lastEventId = mainEvent.id;
            ++eventsSeen;
        }
        if (mainEvent.displayingOutcome)
            click(320, 180);
        else
            keyPress(ALLEGRO_KEY_1);
        break;
    case GS_LUDUS_INFOBOX:
        click(320, 180);
        break;
    case GS_BATTLE_SETUP: {
        ++setupFrames;
        // Fight! answers once a gladiator is chosen and the music plays.
        // Fight! can still be refused (a wager the coin cannot pay): after a
        // few tries the offer is declined like any other that cannot be met.
        if (okTries < 5 && clickKey(GS_BATTLE_SETUP, BTN_BATTLE_SETUP_OK)) {
            ++okTries;
            setupWinStreak = gameState.winStreak;
            setupLossStreak = gameState.lossStreak;
            break;
        }
        auto* team = dynamic_cast<MI_GladiatorContainer*>(
            findItem(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_LOCAL, false));
        const bool chosen = team && !team->gladiatorItems.empty();
        if (!chosen && !pickTried && clickKey(GS_BATTLE_SETUP, BTN_BAT_SET_PICK_GLAD)) {
            pickTried = true;
            break;
        }
        // A battle nobody can be sent to, or whose music never comes, is declined.
        if ((!chosen && pickTried) || setupFrames > 120 || okTries >= 5) {
            if (clickKey(GS_BATTLE_SETUP, BTN_BATTLE_SETUP_CANCEL)) {
                ++battlesDeclined;
                setupFrames = 0;
                pickTried = false;
                okTries = 0;
            }
        }
        break;
    }
    case GS_SELECT_GLADIATORS: {
        // The healthiest of those still available, until the team is full.
        auto* available = dynamic_cast<MI_GladiatorContainer*>(
            findItem(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_AVAILABLE_GLADIATORS, false));
        auto* chosen = dynamic_cast<MI_GladiatorContainer*>(
            findItem(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS, false));
        const MI_ContainerItemGladiator* best = nullptr;
        const bool full = chosen && chosen->maxItems > 0 &&
                          static_cast<int>(chosen->gladiatorItems.size()) >= chosen->maxItems;
        if (available && !full && picksThisOffer < 8) {
            // Rows scrolled out of the list's window cannot be clicked.
            for (const MI_ContainerItemGladiator& row : available->gladiatorItems) {
                const int cy = (row.rowBox.y1 + row.rowBox.y2) / 2;
                const bool inView = row.rowBox.overlap && cy > available->y1 && cy < available->y2;
                if (row.enabled && inView && (!best || row.hp > best->hp)) best = &row;
            }
        }
        if (best) {
            ++picksThisOffer;
            click(static_cast<float>(best->rowBox.x1 + best->rowBox.x2) / 2.0f,
                  static_cast<float>(best->rowBox.y1 + best->rowBox.y2) / 2.0f);
        } else {
            if (picksThisOffer == 0 && available) {
                int enabled = 0, shown = 0;
                for (const MI_ContainerItemGladiator& row : available->gladiatorItems) {
                    enabled += row.enabled;
                    shown += row.rowBox.overlap;
                }
                out << "WholeYear: day " << ludus.daysPast << ": nobody to pick ("
                    << available->gladiatorItems.size() << " listed, " << enabled << " fit, " << shown
                    << " shown)\n";
            }
            picksThisOffer = 0;
            clickKey(GS_SELECT_GLADIATORS, BTN_BAT_SET_PICK_GLAD_ACCEPT);
        }
        break;
    }
    case GS_BATTLE_TALLY:
        if (inFight) {
            inFight = false;
            if (gameState.winStreak > setupWinStreak)
                ++battlesWon;
            else if (gameState.lossStreak > setupLossStreak)
                ++battlesLost;
        }
        keyPress(ALLEGRO_KEY_SPACE);
        break;
    case GS_LUDUS: {
        const int day = ludus.daysPast;
        if (day >= nextMarketDay) {
            nextMarketDay = day + 4;
            if (stats.slots[STAT_RES_FOOD].value < 60 || stats.slots[STAT_RES_WATER].value < 60) {
                cityBuys = 0;
                hiring = false;
                openActor(ACTOR_CITY);
            }
        } else if (day >= nextHireDay) {
            nextHireDay = day + 25;
            if (stats.slots[STAT_RES_COIN].value > 400) {
                cityBuys = 100;
                hiring = true;
                openActor(ACTOR_CITY);
            }
        } else if (day >= nextMapDay) {
            nextMapDay = day + 10;
            openActor(ACTOR_MAP);
        }
        break;
    }
    case GS_CITY_MARKET:
        // Food and water up to a comfortable store, a few buys a visit.
        if (!hiring && cityBuys < 12) {
            ++cityBuys;
            if (stats.slots[STAT_RES_FOOD].value < 120 && clickKey(GS_CITY_MARKET, BTN_MARKET_BUY_FOOD))
                break;
            if (stats.slots[STAT_RES_WATER].value < 120 && clickKey(GS_CITY_MARKET, BTN_MARKET_BUY_WATER))
                break;
        }
        if (hiring && clickKey(GS_CITY_MARKET, BTN_CITY_HIRE_EMPLOYEES)) break;
        clickKey(GS_CITY_MARKET, BTN_CITY_CLOSE);
        break;
    case GS_HIRE_EMPLOYEES:
        if (hiring && clickKey(GS_HIRE_EMPLOYEES, BTN_HIRE_EMPLOYEE)) {
            ++staffHired;
            out << "WholeYear: hired a member of staff on day " << ludus.daysPast << "\n";
        }
        hiring = false;
        if (!clickKey(GS_HIRE_EMPLOYEES, BTN_CANCEL_HIRE_EMPLOYEE)) keyPress(ALLEGRO_KEY_ESCAPE);
        break;
    case GS_MAP: {
        // The first place open to a fight; none open, the map closes.
        bool chose = false;
        for (int key = BTN_MAP_POS_1; key <= BTN_MAP_POS_15 && !chose; ++key)
            chose = clickKey(GS_MAP, key);
        if (!chose) clickKey(GS_MAP, BTN_MAP_CLOSE);
        break;
    }
    case GS_IN_GAME_OPTIONS:
        clickKey(GS_IN_GAME_OPTIONS, BTN_RETURN_TO_GAME);
        break;
    case GS_GLADIATOR_APPEAL:
        // A plea for release is refused: the school keeps its men.
        clickKey(GS_GLADIATOR_APPEAL, BTN_GLAD_APPEAL_DENY);
        break;
    default:
        // Any other screen the plain way out: its close or cancel button.
        if (stateFrames > 60) closeScreen(s);
        break;
    }
    eventCounted = eventCounted && s == GS_EVENT;
}

void YearPlayer::checkDay(int day) {
    // The equipment pool: every piece is free or in use, and every piece in
    // use is held by a living gladiator, or is the empty-slot piece.
    int used = 0, orphans = 0;
    std::string firstOrphan;
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; ++i) {
        const EquipmentInstance& e = equipmentInstance[i];
        if (!e.inUse) continue;
        ++used;
        if (i == noneInstance) continue;
        // A piece nobody wears is held as stock by an owner (the school's
        // armory, a vendor's stall).
        bool held = e.gladiatorID == -1 && e.owner >= 0 && e.owner < MAX_PLAYERS;
        if (isGladiatorId(e.gladiatorID) && gladiators[e.gladiatorID]) {
            for (int slot = 0; slot < MAX_SLOTS && !held; ++slot)
                held = gladiators[e.gladiatorID]->equipmentSlots[slot] == i;
        }
        if (!held && orphans++ == 0)
            firstOrphan = " (piece " + std::to_string(i) + ": equipment " + std::to_string(e.equipmentID) +
                          ", owner " + std::to_string(e.owner) + ", gladiator " +
                          std::to_string(e.gladiatorID) + ")";
    }
    if (orphans > 0)
        fail(day, std::to_string(orphans) + " equipment pieces in use with no holder" + firstOrphan);

    const int plays = soundManager.engine.livePlays();
    if (plays > SOUND_BOUND) fail(day, "the sound engine holds " + std::to_string(plays) + " live instances");
    const int freeParticles = particleManager.freeSlots();
    if (freeParticles < 0 || freeParticles > MAX_PARTICLES)
        fail(day, "the particle pool's free count left its bounds: " + std::to_string(freeParticles));

    // No list on any screen shows a gladiator who has ended.
    for (int f = 0; f < MAX_GAME_STATES; ++f) {
        if (!ui.forms[f].exists) continue;
        for (MenuItem* item : ui.forms[f].items) {
            auto* list = dynamic_cast<MI_GladiatorContainer*>(item);
            if (!list) continue;
            for (const MI_ContainerItemGladiator& row : list->gladiatorItems) {
                if (!isGladiatorId(row.gladiatorId) || !gladiators[row.gladiatorId])
                    fail(day, "form " + std::to_string(f) + " lists ended gladiator " +
                                  std::to_string(row.gladiatorId));
            }
        }
    }

    for (int i = 0; i < MAX_STATS; ++i) {
        const Stat& st = stats.slots[i];
        if (!std::isfinite(st.value) || !std::isfinite(st.shown))
            fail(day, "ledger slot " + std::to_string(i) + " is not finite");
        // Once its tween has run, the figure the HUD shows is the ledger's.
        else if (st.hudTween.done && std::fabs(st.shown - st.value) > 0.5f)
            fail(day, "ledger slot " + st.key + " shows " + std::to_string(st.shown) + " for " +
                          std::to_string(st.value));
    }
    if (day == 30) rssDay30 = residentKb();
}

int YearPlayer::play(int dayLimit) {
    gameState.running = true;
    const std::uint64_t wallStart = monotonicMs();
    int endingDay = -1;
    long endedAt = -1;
    for (frame = 0; frame < FRAME_LIMIT && gameState.running; ++frame) {
        tick();
        if (gameState.state >= 0 && gameState.state < MAX_GAME_STATES) ++framesIn[gameState.state];
        act();
        frameStep();

        const bool inGame = ludus.daysPast > 0 || gameState.state == GS_LUDUS;
        if (inGame && ludus.daysPast != lastDay && gameState.state != GS_LOAD_NEW_GAME) {
            if (lastDay >= 0) {
                checkDay(lastDay);
                ++daysPlayed;
            }
            lastDay = ludus.daysPast;
            framesWithoutDay = 0;
            if (lastDay % 30 == 0)
                out << "WholeYear: day " << lastDay << ", " << stateName(gameState.state) << ", coin "
                    << stats.slots[STAT_RES_COIN].value << ", resident " << residentKb() << " kB\n";
        }
        // An ending page, or the game's own end of the year, closes the run
        // once the player is back at the menu.
        if (gameState.gameOver && endingDay < 0) {
            endingDay = ludus.daysPast;
            ending = lastStoryPage;
        }
        if (endingDay >= 0 && gameState.state == GS_MAIN_MENU) {
            if (endedAt < 0) endedAt = frame;
            if (frame - endedAt > 30) break;
        }
        if (daysPlayed >= dayLimit) break;
        // Days stop only while a battle is on; a year that stands still
        // anywhere else for this long is stuck.
        if (gameState.state != GS_BATTLE && gameState.state != GS_BATTLE_TALLY) ++framesWithoutDay;
        if (framesWithoutDay > 30000) {
            fail(lastDay, std::string("stuck on the ") + stateName(gameState.state) + " (state " +
                              std::to_string(gameState.state) + ")");
            break;
        }
    }
    rssEnd = residentKb();
    checkDay(lastDay);
    if (endingDay >= 0) ending = lastStoryPage;

    out << "WholeYear: days played " << daysPlayed << "\n";
    out << "WholeYear: battles fought " << battlesFought << " (won " << battlesWon << ", lost " << battlesLost
        << "), declined " << battlesDeclined << "\n";
    out << "WholeYear: events seen " << eventsSeen << "\n";
    out << "WholeYear: staff hired " << staffHired << "\n";
    out << "WholeYear: story pages " << storyPages << ", ending " << ending << " on day " << endingDay
        << "\n";
    const double wallS = static_cast<double>(monotonicMs() - wallStart) / 1000.0;
    out << "WholeYear: frames by state:";
    for (int st = 0; st < MAX_GAME_STATES; ++st)
        if (framesIn[st] > 0) out << " " << st << "=" << framesIn[st];
    out << "\n";
    out << "WholeYear: frames " << frame << " in " << wallS << " s\n";
    if (rssDay30 > 0) {
        const double growth = 100.0 * static_cast<double>(rssEnd - rssDay30) / static_cast<double>(rssDay30);
        out << "WholeYear: resident memory day 30 " << rssDay30 << " kB, end " << rssEnd << " kB (" << growth
            << " %)\n";
        if (memoryCheck && growth >= 10.0) fail(lastDay, "resident memory grew by more than 10 %");
    }
    if (endingDay < 0 && daysPlayed < dayLimit) fail(lastDay, "the year reached no ending");
    out << (failures ? "WholeYear: FAILED\n" : "WholeYear: PASSED\n");
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    unsigned seed = 12345;
    int dayLimit = 1000;
    std::string logPath = "whole_year.log";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seed"))
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        if (!std::strcmp(argv[i], "--days")) dayLimit = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--log")) logPath = argv[i + 1];
        if (!std::strcmp(argv[i], "--memory-check")) memoryCheck = std::atoi(argv[i + 1]) != 0;
    }

    std::ostream report(std::cout.rdbuf());
    report << std::unitbuf;
    std::ofstream gameLog(logPath);
    std::streambuf* consoleBuf = std::cout.rdbuf(gameLog.rdbuf());
    std::cout << std::unitbuf;

    menuVideoEnabled = true;
    menuVideo = nullptr;
    highlightColour = al_map_rgba_f(0.8f, 1.0f, 0.8f, 1.0f);
    curl_global_init(CURL_GLOBAL_ALL);
    if (!init()) {
        std::cout.rdbuf(consoleBuf);
        report << "WholeYear: the game did not start (see " << logPath << ")\n";
        return 2;
    }
    SteamManager::init();
    setupMainMenu();

    // From here the driver owns time: the display's timer stops, the clocks
    // read the seam, and the seed makes the year repeatable.
    al_stop_timer(displayManager.timer);
    al_flush_event_queue(gameState.eventQueue);
    fakeNow = monotonicMs();
    SuperClock::reading = &readFake;
    gameSrand(seed);

    ALLEGRO_EVENT_SOURCE source;
    al_init_user_event_source(&source);
    al_register_event_source(gameState.eventQueue, &source);

    YearPlayer player(&source, report);
    const int result = player.play(dayLimit);

    // The game's own shutdown, in its order, so the sanitizers see it too.
    al_unregister_event_source(gameState.eventQueue, &source);
    al_destroy_user_event_source(&source);
    SuperClock::reading = &monotonicMs;
    if (gameState.state != GS_MAIN_MENU && gameState.state != GS_EXIT) gameState.endGame();
    if (menuVideo) {
        al_close_video(menuVideo);
        menuVideo = nullptr;
    }
    shaderManager.cleanup();
    ui.cleanup();
    replayManager.cleanup();
    for (int sheet : {SHEET_INTERMEDIATE, SHEET_CROWD_INTERMEDIATE}) {
        if (atlas.sheets[sheet].bmp) al_destroy_bitmap(atlas.sheets[sheet].bmp);
        atlas.sheets[sheet].bmp = nullptr;
    }
    if (bot.isConnected() || bot.threadStarted) bot.disconnect();
    if (steamLoaded) {
        delete g_SteamStats;
        g_SteamStats = nullptr;
        StoreClient::shutdown();
        steamLoaded = false;
    }
    if (iconBitmap) al_destroy_bitmap(iconBitmap);
    iconBitmap = nullptr;
    cleanup();
    curl_global_cleanup();
    std::cout.rdbuf(consoleBuf);
    return result;
}
