// Plays a whole in-game year through the real game: the real start-up, the
// game state's update, dispatch and render on a display, input arriving as
// Allegro events through the game's own queue, and time from the clock seam
// driven faster than real time. A scripted player makes plain choices, and
// the school's invariants are checked at every day's end.
//
//   velmor_year [--seed N] [--days N] [--log FILE] [--memory-check 0|1] [--trace FILE] [--story FILE]
//               [--silent 0|1] [--expect-grand 0|1] [--expect-final 0|1] [--expect-won 0|1]
//
// It sits beside the game's binary because the game reads its resources from
// the binary's folder. The game's own log goes to FILE; the report, one line
// per finding and a summary, goes to standard output. Exit code 0 means the
// year ended in one of the story's endings with every invariant holding.
#include <allegro5/allegro.h>
#include <allegro5/allegro_video.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "shell/DisplayManager.h"
#include "shell/InputManager.h"
#include "app/GameState.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "ludus/StoryEvents.h"
#include "ludus/CreditsManager.h"
#include "app/init.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "battle/ItemDropManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "core/Camera.h"
#include "core/SuperClock.h"
#include "core/Utility.h"
#include "events/mainEventClass.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "gfx/ParticleDebris.h"
#include "gfx/ShaderManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "online/IrcBot.h"
#include "online/ReplayManager.h"
#include "online/SteamManager.h"
#include "platform/Clock.h"
#include "platform/CurlLibrary.h"
#include "platform/Random.h"
#include "platform/StoreClient.h"
#include "ludus/MI_ActorContainer.h"
#include "ludus/MI_EquipmentViewer.h"
#include "ludus/MI_GladiatorContainer.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

#include "game_seam.h"
#include "save/YearSaver.h"
#include "shell/Resources.h"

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
// With --expect-grand 1, a year that never reaches the Grand Championship fails.
bool expectGrand = false;
// With --expect-final 1, a year that does not end on a page of the final
// battle (14, 15 or 18) fails, and so does one that sends an unarmed man to
// the Grand Championship.
bool expectFinal = false;
// With --expect-won 1, a year whose final battle is not won fails: the credits
// that follow a won game are then never played.
bool expectWon = false;
// With --keep-at D1,D2,...: after the day's save of each listed day, the kept
// file is copied to --keep-dir as day-N.sqlite with its dump beside it
// (day-N.txt); after the last the process ends at once, as if killed, so the
// file stays as that day's save left it.
std::vector<int> keepAt;
std::string keepDir = ".";
// With --resume 1 the player continues the kept year from the menu instead of
// starting one; the school as resumed must equal the file field by field, and
// its dump goes to --dump.
bool resumeKept = false;
std::string dumpPath;
bool resumedChecked = false, resumedMatches = false;
std::string resumedDifference;
// With --trace, one line a frame: what the game did with it, so two plays of
// one seed can be compared to the frame where they part ways.
std::ofstream trace;
// With --story, one line a day: what the year was that day, for a line-by-line
// comparison of two plays.
std::ofstream story;
ALLEGRO_EVENT_SOURCE* driverSource = nullptr;

// The year is played at 30 frames a second, as on a slow machine: half the
// passes of the game's loop for the same year, each with a frame's full time.
constexpr int FRAME_MS = 33;
// Where game time stands when the driver takes the clock: later than any
// start-up, however slow the machine, so nothing the start-up timed is pending.
constexpr std::uint64_t START_MS = 600000;
// Drawing is the slow part on a software renderer; every frame is updated,
// every RENDER_EVERY-th is drawn, which still runs every drawing path.
constexpr int RENDER_EVERY = 30;
// The sound engine refuses new instances past this many; a bounded count
// stays well below it however long the year.
constexpr int SOUND_BOUND = 256;
// A frame budget for the whole year (about 23 hours of game time), so a stuck
// game ends the run instead of hanging it.
constexpr long FRAME_LIMIT = 2500000;
// The school keeps this many men when it can, and this much coin for bread.
constexpr int WANT_GLADIATORS = 5;
// The year's last days belong to the Grand Championship: no other fight
// wears the men down, and every man is seen to more often.
constexpr int LAST_DAYS = 14;
constexpr float BUY_RESERVE = 150.0f;
// A better piece waits for this much more: the staff and the officials'
// favour come first. A better blade, which decides fights, waits for less.
constexpr float UPGRADE_RESERVE = 450.0f;
constexpr float BLADE_RESERVE = 250.0f;
// Days between visits to the armory to sell what nobody wears.
constexpr int SELL_EVERY = 8;
// A man about to be freed is first given the best gear the coin allows, in
// this many rounds of his slots, and what he leaves behind is sold: the
// freed come back in the year's last battle with the gear they left in.
constexpr int DRESS_ROUNDS = 8;
// His gear comes back as coin once he is gone, so it may take the coin
// lower than other buys do.
constexpr float DRESS_RESERVE = 50.0f;
// Once the school has more than this many seasoned men (a weapon skill of
// 5 or more), the man it frees is the least of those: a recruit freed on
// the day he came would be no help in the last battle.
constexpr int SEASONED_KEPT = 7;
constexpr float SEASONED_SKILL = 5.0f;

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

// The story's last pages, by what brought the year to them.
const char* endingName(int page) {
    switch (page) {
    case 12:
        return "the Grand Championship lost";
    case 14:
    case 15:
        return "the final battle lost";
    case 16:
        return "no gladiators left";
    case 17:
        return "too few championships won for the Grand Championship";
    case 18:
        return "the final battle won";
    default:
        return "no ending page";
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
    // The member of staff a hire click asked for, until the game takes him on.
    int pendingHire = -1, pendingHireFrames = 0;
    // The career count of hires as the year began (the store keeps it between games).
    float hiresCountedBefore = -1.0f, hiresCountedNow = 0.0f;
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
    // Errands in the school: a visit to the market, a hire, a look at the map,
    // a new man from the officials' slave pens.
    int nextMarketDay = 1, nextHireDay = 3, nextMapDay = 5, nextBuyDay = 2;
    int cityBuys = 0;
    bool hiring = false;
    bool buying = false, buyFromLegate = true;
    int vendorTries = 0;
    int gladiatorsBought = 0;
    int fightBoss = -1;
    std::set<int> championshipsFought, championshipsWon;
    // The player's hands on the fighter it steers: the keys and mouse buttons
    // held down now, and where the pointer stands (scene pixels).
    std::set<int> keysHeld;
    bool buttonsHeld[2] = {};
    float pointerX = 0.0f, pointerY = 0.0f;
    void holdKey(int keycode, bool down);
    void holdButton(int button, bool down);
    void letGo();
    void steer();
    // Which of the four keys lead a way.
    struct Heading {
        bool left = false, right = false, up = false, down = false;
    };
    static Heading awayFrom(const Gladiator& me, const Gladiator& foe);
    // The four movement keys held the way given, and the run key.
    void holdWay(const Heading& way, bool run);
    void fightAlone(Gladiator& me);
    bool finishOff(Gladiator& me);
    // Set once no freed man of hers stands in the final battle.
    bool fightingAlone = false;
    // Regional champions whose armour the school's blows could not pass when
    // last offered: the map passes them by for another month.
    std::set<int> armouredChampions;
    int armourLookDay = 0;
    bool grandFought = false;
    int grandMen = 0, grandUnarmed = 0;
    // The setting chosen on the options screen before the first game.
    bool difficultyChosen = false;
    int optionsClicks = 0;
    // The men's screens: each man's wounds, gear and training, one
    // visit every few days, stepping from man to man.
    int nextCareDay = 1;
    bool caring = false;
    std::set<int> caredFor;
    int careStep = 0, careTries = 0;
    int healsStarted = 0, trainingsStarted = 0, piecesBought = 0, armsBought = 0, stylesChosen = 0;
    // The Haruspex's curses on the next opponents, asked for before the
    // Magistrate's champion and his escorts.
    int nextCurseDay = 0, nextCursedMapDay = 0, riteTries = 0;
    static bool cursesReady() {
        auto* h = dynamic_cast<ActorHaruspex*>(actors[ACTOR_HARUSPEX]);
        if (!h || !h->present || !h->active) return false;
        bool* ai = h->researchFlag(BTN_HARUSPEX_OPPONENT_AI);
        bool* hp = h->researchFlag(BTN_HARUSPEX_OPPONENT_HP);
        return ai && hp && *ai && *hp;
    }
    // Gifts to the officials, whose favour opens their champions' places.
    int nextBribeDay = 2, bribeClicks = 0, bribesGiven = 0;
    bool bribing = false;
    // The staff who heal and train on their own once told to.
    bool medicusTold = false, doctoreTold = false;
    int researchTries = 0;
    // The Doctore is on duty, free, and has not yet taught the Murmillo's style.
    static bool murmilloToLearn() {
        auto* d = dynamic_cast<ActorDoctore*>(actors[ACTOR_DOCTORE]);
        return d && d->present && d->active && d->taskKey == 0 && !d->researched(BTN_DOCTORE_TRAIN_MURMILLO) &&
               stats.slots[STAT_RES_COIN].value >= BUY_RESERVE + 45.0f;
    }
    int nextStaffDay = 4;
    void careForMan();
    int menFreed = 0;
    // The pieces nobody wears (those an upgrade took off, those a freed man
    // left) are sold from the armory every few days, tab by tab.
    int nextSellDay = 1, armoryTab = 0, armorySteps = 0, piecesSold = 0, coinFromSales = 0;
    bool armoryTabShown = false;
    void sellSpares();
    int dressingId = -1, dressRound = 0;
    // A man's worth by his blood, skill and blow.
    static float worth(Gladiator& g) {
        return g.maxHP * (1.0f + (g.weaponLvl + g.defenseLvl + g.agility) / 30.0f) +
               10.0f * g.getAttackPotency(g.primaryWeaponID);
    }
    static bool ofTheSchool(const Gladiator* g) {
        return g && g->active && !g->isPlayerCharacter && g->creatureType == CREATURE_GLADIATOR;
    }
    // The man of the school worth least.
    static int weakestMan() {
        int seasoned = 0;
        for (int id : gladiatorManager.localPlayerGladiators) {
            Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
            seasoned += ofTheSchool(g) && g->weaponLvl >= SEASONED_SKILL ? 1 : 0;
        }
        const bool veteran = seasoned > SEASONED_KEPT;
        int weakest = -1;
        float least = 0.0f;
        for (int id : gladiatorManager.localPlayerGladiators) {
            Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
            if (!ofTheSchool(g) || (veteran && g->weaponLvl < SEASONED_SKILL)) continue;
            if (weakest < 0 || worth(*g) < least) {
                weakest = id;
                least = worth(*g);
            }
        }
        return weakest;
    }
    bool openGladiator();
    // A point of the figure's picture that no part of the figure covers.
    static bool bareFigureSpot(Gladiator& g, const MenuItem& preview, float& sx, float& sy) {
        const auto& figure = dynamic_cast<const MI_GladiatorPreview&>(preview);
        const int x0 = static_cast<int>(figure.feetX()), y0 = static_cast<int>(figure.feetY());
        const float scale = figure.figureScale();
        const auto& polys = atlas.gladiatorAnims[g.previewDir][g.previewAnimationID].polys[0];
        for (float fx : {-1.0f, 1.0f})
            for (float fy : {-1.0f, 1.0f}) {
                const float x = preview.cx + fx * static_cast<float>(preview.halfW - 6);
                const float y = preview.cy + fy * static_cast<float>(preview.halfH - 6);
                bool covered = false;
                for (int t = 0; t < MAX_POLY_TYPES && !covered; ++t)
                    covered = polys[t].count >= 3 &&
                              util.pointInPolygon((x - static_cast<float>(x0)) / scale,
                                                  (y - static_cast<float>(y0)) / scale, polys[t]);
                if (!covered) {
                    sx = x;
                    sy = y;
                    return true;
                }
            }
        return false;
    }
    bool openActor(int id);
    bool closeScreen(int formState);
    int waitUntil = 0;
    std::set<int> pagesSeen;
    long framesIn[MAX_GAME_STATES] = {};

    void emit(ALLEGRO_EVENT ev) { al_emit_user_event(source, &ev, nullptr); }
    // A man's worth in a fight by what the lists show: his blood, his skills
    // and what his gear hits and stops.
    static float strength(const MI_ContainerItemGladiator& row) {
        return static_cast<float>(row.hp) *
               (1.0f + static_cast<float>(row.weaponLvl + row.defenseLvl + row.agility) / 30.0f +
                static_cast<float>(row.weaponDamage + row.offhandDamage + row.absorb) / 40.0f);
    }
    bool badOdds(float worst);
    // Blow: the weapon's potency with the man's skill; guard: what his chest
    // piece and his helmet stop of a blow.
    void figures(Gladiator& g) {
        out << " " << g.name << " " << g.HP << "/" << g.maxHP << " HP, skills " << g.weaponLvl << "/" << g.defenseLvl
            << ", blow " << g.getAttackPotency(g.primaryWeaponID) << ", guard " << g.getDefense(SLOT_TORSO_HIGH)
            << "/" << g.getDefense(SLOT_HELM) << ";";
    }
    std::string lastOdds;
    void tick();
    void frameStep();
    void act();
    void checkDay(int day);
    // The invariants once more at a moment of the year's end, which no day's
    // end follows.
    void checkpoint(const std::string& when) {
        const int before = failures;
        checkDay(lastDay);
        out << "WholeYear: " << when << ", " << (failures == before ? "every invariant holds" : "invariants broken")
            << "\n";
    }
    bool creditsSeen = false;
    long creditsEnd = -1;
    void fail(int day, const std::string& what) {
        ++failures;
        out << "WholeYear: day " << day << ": " << what << "\n";
    }

    // Input exactly as the player's devices give it: window pixels, which are
    // the scene's scaled by the display.
    // The pointer to a scene point; a wheel step with it when dz is not 0.
    void mouseTo(float sx, float sy, int dz = 0);
    void click(float sx, float sy);
    bool clickKey(int formState, int key);
    // Copies the kept file of the day and writes its dump beside it.
    void keepSave(int day);
    void keyPress(int keycode);
    MenuItem* findItem(int formState, int key, bool needEnabled);
};

void YearPlayer::mouseTo(float sx, float sy, int dz) {
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_EVENT_MOUSE_AXES;
    ev.mouse.display = displayManager.display;
    ev.mouse.x = static_cast<int>(sx * displayManager.scaleX);
    ev.mouse.y = static_cast<int>(sy * displayManager.scaleY);
    ev.mouse.dz = dz;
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

void YearPlayer::holdKey(int keycode, bool down) {
    if (keycode <= 0 || keysHeld.count(keycode) == static_cast<std::size_t>(down)) return;
    if (down)
        keysHeld.insert(keycode);
    else
        keysHeld.erase(keycode);
    ALLEGRO_EVENT ev{};
    ev.type = down ? ALLEGRO_EVENT_KEY_DOWN : ALLEGRO_EVENT_KEY_UP;
    ev.keyboard.display = displayManager.display;
    ev.keyboard.keycode = keycode;
    emit(ev);
}

void YearPlayer::holdButton(int button, bool down) {
    if (buttonsHeld[button - 1] == down) return;
    buttonsHeld[button - 1] = down;
    ALLEGRO_EVENT ev{};
    ev.type = down ? ALLEGRO_EVENT_MOUSE_BUTTON_DOWN : ALLEGRO_EVENT_MOUSE_BUTTON_UP;
    ev.mouse.display = displayManager.display;
    ev.mouse.x = static_cast<int>(pointerX * displayManager.scaleX);
    ev.mouse.y = static_cast<int>(pointerY * displayManager.scaleY);
    ev.mouse.button = static_cast<unsigned>(button);
    emit(ev);
}

void YearPlayer::letGo() {
    while (!keysHeld.empty()) holdKey(*keysHeld.begin(), false);
    holdButton(1, false);
    holdButton(2, false);
}

// A fighter still in the fight: not fallen, not yielded.
bool standing(const Gladiator* g) {
    return g && g->active && g->inPlay && g->HP > 0.0f && g->currentState != GLAD_DYING &&
           g->currentState != GLAD_DEAD && g->currentState != GLAD_SURRENDER;
}

// Two fighters apart as reach measures it (squared): the arena's depth counts double.
float apart(const Gladiator& a, const Gladiator& b) {
    const float dx = b.x - a.x, dy = (b.y - a.y) * 2.0f;
    return dx * dx + dy * dy;
}

// The fighter the player steers fights as a player would with the keys and
// the mouse, holding them down as long as she means to. Every choice is read
// from the arena, so a seed's fight repeats.
void YearPlayer::steer() {
    const int id = controlledGladiatorID;
    Gladiator* me = gameState.state == GS_BATTLE && isGladiatorId(id) ? gladiators[id] : nullptr;
    // Only the player's own fighter: the men it sends to other fights fight as
    // the game fights them.
    if (me && !me->isPlayerCharacter) me = nullptr;
    if (!standing(me) || battle.battleOver || battle.fightStartPending) {
        letGo();
        return;
    }
    // Beside her men she looks every other frame; alone, every frame, for a
    // blow comes quicker than that.
    if (!fightingAlone && frame % 2 != 0) return;
    const auto far = [me](const Gladiator& g) { return apart(*me, g); };
    // She has little blood and no armour, and her fall ends the battle: while
    // a man of hers still stands she leaves the fighting to her men and keeps
    // running from the nearest foe, rolling when he is at arm's length (a body
    // rolling on the sand is not struck). She only finishes a foe her men have
    // worn down, when he has turned from her and no other foe is near.
    const float reach = static_cast<float>(std::max(me->reach, 1));
    Gladiator* foe = nullptr;
    int men = 0;
    for (int other : battle.gladiatorIDs) {
        Gladiator* g = isGladiatorId(other) ? gladiators[other] : nullptr;
        if (g == me || !standing(g)) continue;
        if (g->owner == me->owner) {
            ++men;
            continue;
        }
        if (!foe || far(*g) < far(*foe)) foe = g;
    }
    if (!foe) {
        letGo();
        return;
    }
    if (men == 0) {
        fightingAlone = true;
        fightAlone(*me);
        return;
    }
    if (finishOff(*me)) return;
    pointerX = foe->x - camera.x;
    pointerY = foe->y - camera.y;
    mouseTo(pointerX, pointerY);
    holdWay(awayFrom(*me, *foe), true);
    holdKey(inputManager.keyInput_Roll, far(*foe) < reach * reach * 2.25f);
    holdButton(1, false);
}

void YearPlayer::holdWay(const Heading& way, bool run) {
    const InputManager& keys = inputManager;
    holdKey(keys.keyInput_Left, way.left);
    holdKey(keys.keyInput_Right, way.right);
    holdKey(keys.keyInput_Up, way.up);
    holdKey(keys.keyInput_Down, way.down);
    holdKey(keys.keyInput_Run, run);
}

// Away from a foe; near the wall, along it, the way that leads away, so that
// she runs rings round the sand instead of into a corner.
YearPlayer::Heading YearPlayer::awayFrom(const Gladiator& me, const Gladiator& foe) {
    float ax = me.x - foe.x, ay = (me.y - foe.y) * 2.0f;
    if (battle.arenaIsEllipse) {
        const PEllipse& e = battle.arenaEllipse;
        const float nx = (me.x - e.cx) / e.hr, ny = (me.y - e.cy) / e.vr;
        if (nx * nx + ny * ny > 0.5f) {
            float tx = -ny * e.hr, ty = nx * e.vr;
            if (tx * ax + ty * ay < 0.0f) tx = -tx, ty = -ty;
            ax = tx, ay = ty;
        }
    }
    const float len = std::max(std::abs(ax), std::abs(ay));
    Heading way;
    way.left = ax < -0.4f * len;
    way.right = ax > 0.4f * len;
    way.up = ay < -0.4f * len;
    way.down = ay > 0.4f * len;
    return way;
}

// Whether a fighter faces another: the way he looks along the axis she lies on.
bool faces(const Gladiator& g, const Gladiator& her) {
    const float dx = her.x - g.x, dy = (her.y - g.y) * 2.0f;
    if (std::abs(dx) >= std::abs(dy)) return dx < 0.0f ? g.direction == DIR_LEFT : g.direction == DIR_RIGHT;
    return dy < 0.0f ? g.direction == DIR_UP : g.direction == DIR_DOWN;
}

// Beside her men: a foe in her reach, turned from her, whose blood is within
// a little of her blow, the weakest such first, and no other foe within two
// and a half of his own reaches of her. She strikes him and stands while her
// swing lasts; false, so that she runs on, when she is not swinging and has no
// such foe or is rolling.
bool YearPlayer::finishOff(Gladiator& me) {
    if (me.currentState == GLAD_ATTACKING) {
        holdWay(Heading{}, false);
        holdButton(1, false);
        return true;
    }
    const auto far = [&me](const Gladiator& g) { return apart(me, g); };
    const float reach = static_cast<float>(std::max(me.reach, 1));
    const float blow = me.getAttackPotency(me.primaryWeaponID);
    Gladiator* prey = nullptr;
    for (int other : battle.gladiatorIDs) {
        Gladiator* g = isGladiatorId(other) ? gladiators[other] : nullptr;
        if (g == &me || !standing(g) || g->owner == me.owner) continue;
        if (far(*g) < reach * reach && !faces(*g, me) && g->HP <= blow * 1.3f && (!prey || g->HP < prey->HP))
            prey = g;
    }
    bool crowded = false;
    if (prey)
        for (int other : battle.gladiatorIDs) {
            Gladiator* g = isGladiatorId(other) ? gladiators[other] : nullptr;
            if (g == &me || g == prey || !standing(g) || g->owner == me.owner) continue;
            const float hisReach = static_cast<float>(std::max(g->reach, 1));
            if (far(*g) < hisReach * hisReach * 2.5f * 2.5f) crowded = true;
        }
    if (!prey || crowded || me.currentState == GLAD_ROLLING) return false;
    pointerX = prey->x - camera.x;
    pointerY = prey->y - camera.y;
    mouseTo(pointerX, pointerY);
    holdWay(Heading{}, false);
    holdKey(inputManager.keyInput_Roll, false);
    holdButton(1, true);
    return true;
}

// Alone, a single blow of any foe is worth more than her blood. She stands
// her ground and lets a foe come to her; when one swings at her she rolls out
// of it, and she strikes a foe in reach only while he neither swings at her
// nor guards towards her, the weakest first. A foe turned away, rolling or
// staggering she runs after; one who pays her no heed she walks up to.
void YearPlayer::fightAlone(Gladiator& me) {
    const auto far = [&me](const Gladiator& g) { return apart(me, g); };
    const float reach = static_cast<float>(std::max(me.reach, 1));
    Gladiator *threat = nullptr, *prey = nullptr, *nearest = nullptr;
    for (int other : battle.gladiatorIDs) {
        Gladiator* g = isGladiatorId(other) ? gladiators[other] : nullptr;
        if (g == &me || !standing(g) || g->owner == me.owner) continue;
        const float hisReach = static_cast<float>(std::max(g->reach, 1));
        const bool swinging = g->currentState == GLAD_ATTACKING && faces(*g, me);
        if (swinging && far(*g) < hisReach * hisReach * 2.0f && (!threat || far(*g) < far(*threat)))
            threat = g;
        const bool guarded = swinging || (g->currentState == GLAD_DEFENDING && faces(*g, me));
        if (far(*g) < reach * reach && !guarded && (!prey || g->HP < prey->HP)) prey = g;
        if (!nearest || far(*g) < far(*nearest)) nearest = g;
    }
    if (!nearest) {
        letGo();
        return;
    }
    const Gladiator& mark = prey ? *prey : *nearest;
    pointerX = mark.x - camera.x;
    pointerY = mark.y - camera.y;
    mouseTo(pointerX, pointerY);
    Heading go{};
    bool run = false, roll = false, strike = false;
    const bool busy = me.currentState == GLAD_ATTACKING || me.currentState == GLAD_ROLLING;
    const bool open = nearest->currentState == GLAD_STUMBLE || nearest->currentState == GLAD_ROLLING ||
                      !faces(*nearest, me);
    const auto toward = [&me](const Gladiator& g) {
        Heading way;
        way.left = g.x < me.x - 2.0f;
        way.right = g.x > me.x + 2.0f;
        way.up = g.y < me.y - 2.0f;
        way.down = g.y > me.y + 2.0f;
        return way;
    };
    if (busy) {
    } else if (threat) {
        go = awayFrom(me, *threat);
        run = roll = true;
    } else if (prey) {
        strike = true;
    } else if (open && far(*nearest) < reach * reach * 9.0f) {
        go = toward(*nearest);
        run = true;
    } else if (!(nearest->aiTarget == me.myID && far(*nearest) < reach * reach * 9.0f)) {
        go = toward(*nearest);
    }
    holdWay(go, run);
    // Each roll is a fresh press of the key.
    if (roll) holdKey(inputManager.keyInput_Roll, false);
    holdKey(inputManager.keyInput_Roll, roll);
    holdButton(1, strike);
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
    int updates = 0;
    // Only the driver's events reach the game. Anything else (the menu video's
    // frames: the video opens once the first frame is up, and again on the
    // menu after the year) comes when its own thread gets round to it. Each
    // such event would be a pass of the game's update more, and one waiting in
    // the queue holds back the frame's drawing, so on a busy machine the seed
    // would play a different year. The video's source is taken off the queue
    // as soon as it is there; what it sent before is dropped.
    if (menuVideo) al_unregister_event_source(gameState.eventQueue, al_get_video_event_source(menuVideo));
    do {
        ALLEGRO_EVENT next;
        while (al_peek_next_event(gameState.eventQueue, &next) && next.any.source != driverSource) {
            if (trace.is_open())
                trace << "frame " << frame << ": event " << next.type << " from outside the driver\n";
            al_drop_next_event(gameState.eventQueue);
        }
        if (al_is_event_queue_empty(gameState.eventQueue)) break;
        gameState.update();
        ++updates;
    } while (gameState.running && !al_is_event_queue_empty(gameState.eventQueue));
    if (trace.is_open())
        trace << frame << " s" << gameState.state << " d" << ludus.daysPast << " t" << gameState.gameTime << " u"
              << updates << " r" << gameRandState() << "\n";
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
            fightBoss = battle.bossIndex;
            if (fightBoss >= 0) {
                championshipsFought.insert(fightBoss);
                grandFought = grandFought || fightBoss == GRAND_CHAMPIONSHIP_INDEX;
                out << "WholeYear: championship " << fightBoss << " ("
                    << gameState.bossBattleSetup[fightBoss].name << ") fought on day " << ludus.daysPast << ":";
                // The Grand Championship's champion comes with escorts, and the
                // final battle is all foes: their figures too, for they decide
                // it as much as he does.
                const bool allFoes = fightBoss == GRAND_CHAMPIONSHIP_INDEX || fightBoss == FINAL_BATTLE_INDEX;
                for (Gladiator* g : gladiators)
                    if (g && g->owner == 11 && (g->maxHP >= 300.0f || allFoes)) {
                        out << (g->maxHP >= 300.0f           ? " champion"
                                : fightBoss == FINAL_BATTLE_INDEX ? " foe"
                                                                  : " escort");
                        figures(*g);
                    }
                for (int id : battle.gladiatorIDs)
                    if (Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr; g && g->owner == localPlayerID) {
                        figures(*g);
                        if (fightBoss == GRAND_CHAMPIONSHIP_INDEX) {
                            ++grandMen;
                            grandUnarmed += g->getAttackPotency(g->primaryWeaponID) > 0.0f ? 0 : 1;
                        }
                    }
                out << "\n";
            }
            setupFrames = 0;
            pickTried = false;
            okTries = 0;
        }
        lastState = s;
        stateFrames = 0;
    }
    ++stateFrames;
    steer();
    // The credits of a won year are watched to their end.
    if (creditsManager.running) return;
    if (stateFrames < 20 || frame < waitUntil) return;
    waitUntil = static_cast<int>(frame) + 15;

    switch (s) {
    case GS_MAIN_MENU:
    case GS_OPTIONS_CONFIG: {
        const bool optionsOpen = !ui.formStack.empty() && ui.formStack.back() == &ui.forms[GS_OPTIONS_CONFIG];
        if (ending >= 0 || daysPlayed > 0) {
            if (optionsOpen) clickKey(GS_OPTIONS_CONFIG, BTN_OPTIONS_ACCEPT);
            break;
        }
        // Before the first game the player sets the difficulty to Easy on the
        // options screen, the setting under which three men may face each of
        // the first champions: the slider is pressed once to take it, then
        // pressed at its far left, and the choice is accepted.
        // A kept year keeps its own difficulty.
        if (resumeKept) {
            clickKey(GS_MAIN_MENU, BTN_CONTINUE_YEAR);
            break;
        }
        if (!difficultyChosen) {
            MenuItem* slider = findItem(GS_OPTIONS_CONFIG, HSCROLL_OPTIONS_DIFFICULTY, true);
            if (!optionsOpen || !slider) {
                clickKey(GS_MAIN_MENU, BTN_OPTIONS);
            } else if (userState.difficulty > 0.0f && optionsClicks < 8) {
                ++optionsClicks;
                click(static_cast<float>(slider->cx - slider->halfW + 3), static_cast<float>(slider->cy));
            } else if (clickKey(GS_OPTIONS_CONFIG, BTN_OPTIONS_ACCEPT)) {
                difficultyChosen = true;
                out << "WholeYear: difficulty " << userState.difficulty << " ("
                    << ui.forms[GS_OPTIONS_CONFIG].getTxtByKey(LBL_OPTIONS_DIFFICULTY) << ")\n";
            }
            break;
        }
        if (optionsOpen)
            clickKey(GS_OPTIONS_CONFIG, BTN_OPTIONS_ACCEPT);
        else
            clickKey(GS_MAIN_MENU, BTN_PLAY_NEW_GAME);
        break;
    }
    case GS_GLADIATOR_INFO:
        careForMan();
        break;
    case GS_ARMORY:
        sellSpares();
        break;
    case GS_HARUSPEX_INFO: {
        // The escorts' skill first, then their blood; one rite at a time.
        // A rite the school cannot pay for is refused: after a few tries the
        // screen closes.
        auto* h = dynamic_cast<ActorHaruspex*>(actors[ACTOR_HARUSPEX]);
        bool asked = false;
        for (int key : {BTN_HARUSPEX_OPPONENT_AI, BTN_HARUSPEX_OPPONENT_HP}) {
            bool* done = h ? h->researchFlag(key) : nullptr;
            if (!asked && h && h->taskKey == 0 && done && !*done && riteTries < 3 && clickKey(s, key)) {
                asked = true;
                if (riteTries++ == 0)
                    out << "WholeYear: the Haruspex is asked to curse the opponents on day " << ludus.daysPast << "\n";
            }
        }
        if (!asked) clickKey(s, BTN_HARUSPEX_CLOSE);
        break;
    }
    case GS_MEDICUS_INFO:
    case GS_DOCTORE_INFO: {
        // Told once: the Medicus heals the hurt on his own, the Doctore keeps
        // the idle men at their training.
        const bool medicus = s == GS_MEDICUS_INFO;
        const int check = medicus ? CHECK_MEDICUS_AUTOHEAL : CHECK_DOCTORE_AUTOTRAINING;
        auto* m = dynamic_cast<ActorMedicus*>(actors[ACTOR_MEDICUS]);
        auto* d = dynamic_cast<ActorDoctore*>(actors[ACTOR_DOCTORE]);
        const bool on = medicus ? (m && m->autoHeal) : (d && d->autoTraining);
        if (!on && optionsClicks < 40 && clickKey(s, check)) {
            ++optionsClicks;
            break;
        }
        // The Murmillo's style, whose blades end in the two-handed sword: the
        // Doctore teaches it once, when he is free and the coin allows.
        if (!medicus && d && d->taskKey == 0 && !d->researched(BTN_DOCTORE_TRAIN_MURMILLO) && researchTries < 3 &&
            clickKey(s, BTN_DOCTORE_TRAIN_MURMILLO)) {
            if (researchTries++ == 0)
                out << "WholeYear: the Doctore is asked to teach the Murmillo's style on day " << ludus.daysPast
                    << "\n";
            break;
        }
        if (on) {
            (medicus ? medicusTold : doctoreTold) = true;
            out << "WholeYear: the " << (medicus ? "Medicus heals" : "Doctore trains") << " on his own from day "
                << ludus.daysPast << "\n";
        }
        clickKey(s, medicus ? BTN_MEDICUS_CLOSE : BTN_DOCTORE_CLOSE);
        break;
    }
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
        // A fight the chosen men would lose badly is declined, as a careful
        // lanista would; a regional championship, fought to the death, is
        // taken when the men stand at half the champion's strength or better.
        // The officials' champions and the one behind them fight with the
        // skill of the chosen difficulty, which on Easy is next to none: their
        // places are always taken. The Grand Championship cannot be declined.
        const bool officialsChampion = battle.bossIndex >= 3 && battle.bossIndex <= 5;
        const bool enoughChampionships = championshipsWon.size() >= 3;
        // The Grand Championship and the battle after it are never declined.
        const bool lastFight = battle.bossIndex == GRAND_CHAMPIONSHIP_INDEX || battle.bossIndex == FINAL_BATTLE_INDEX;
        if (okTries == 0 && !lastFight && ludus.daysUntilEnd <= LAST_DAYS &&
            (battle.bossIndex < 0 || enoughChampionships)) {
            if (clickKey(GS_BATTLE_SETUP, BTN_BATTLE_SETUP_CANCEL)) {
                ++battlesDeclined;
                out << "WholeYear: day " << ludus.daysPast << ": declined a fight, the men are kept for the Grand "
                    << "Championship\n";
                setupFrames = 0;
                pickTried = false;
            }
            break;
        }
        if (okTries == 0 && !lastFight &&
            badOdds(battle.bossIndex < 0 ? 3.0f : officialsChampion ? 100.0f : 2.0f)) {
            if (clickKey(GS_BATTLE_SETUP, BTN_BATTLE_SETUP_CANCEL)) {
                ++battlesDeclined;
                out << "WholeYear: day " << ludus.daysPast << ": declined a fight it would lose (" << lastOdds
                    << ")\n";
                setupFrames = 0;
                pickTried = false;
            }
            break;
        }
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
        // The strongest of those still available, until the team is full.
        auto* available = dynamic_cast<MI_GladiatorContainer*>(
            findItem(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_AVAILABLE_GLADIATORS, false));
        auto* chosen = dynamic_cast<MI_GladiatorContainer*>(
            findItem(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS, false));
        const MI_ContainerItemGladiator* best = nullptr;
        const bool full = chosen && chosen->maxItems > 0 &&
                          static_cast<int>(chosen->gladiatorItems.size()) >= chosen->maxItems;
        // Every man the Grand Championship takes goes to it: it is the year's last fight.
        const bool lastFight = battle.bossIndex == GRAND_CHAMPIONSHIP_INDEX || battle.bossIndex == FINAL_BATTLE_INDEX;
        const int pickLimit = lastFight ? 15 : 8;
        if (available && !full && picksThisOffer < pickLimit) {
            // Rows scrolled out of the list's window cannot be clicked.
            for (const MI_ContainerItemGladiator& row : available->gladiatorItems) {
                const int cy = (row.rowBox.y1 + row.rowBox.y2) / 2;
                const bool inView = row.rowBox.overlap && cy > available->y1 && cy < available->y2;
                // The wounded rest: only men at half their strength or better
                // fight, and only men with a weapon in hand.
                const bool fit = row.maxHp <= 0 || row.hp * 2 >= row.maxHp || lastFight;
                Gladiator* man = isGladiatorId(row.gladiatorId) ? gladiators[row.gladiatorId] : nullptr;
                const bool armed = man && man->getAttackPotency(man->primaryWeaponID) > 0.0f;
                if (row.enabled && inView && fit && armed && (!best || strength(row) > strength(*best))) best = &row;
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
            if (fightBoss == GRAND_CHAMPIONSHIP_INDEX) checkpoint("after the Grand Championship");
            if (fightBoss == FINAL_BATTLE_INDEX) {
                checkpoint("after the final battle");
                // Who still stood when it was decided: the player's own fighter,
                // the freed men beside her, the foes.
                int men = 0, menStanding = 0, foes = 0, foesStanding = 0;
                out << "WholeYear: the final battle ended:";
                for (int id : battle.gladiatorIDs) {
                    const Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
                    if (!g) continue;
                    const bool up = g->HP > 0.0f && g->currentState != GLAD_DYING && g->currentState != GLAD_DEAD;
                    if (g->isPlayerCharacter)
                        out << " " << g->name << " kept " << g->HP << " of " << g->maxHP << " HP;";
                    else if (g->owner == localPlayerID)
                        ++men, menStanding += up ? 1 : 0;
                    else
                        ++foes, foesStanding += up ? 1 : 0;
                }
                out << " " << menStanding << " of " << men << " freed men and " << foesStanding << " of " << foes
                    << " foes still stood\n";
            }
            if (gameState.winStreak > setupWinStreak)
                ++battlesWon;
            else if (gameState.lossStreak > setupLossStreak)
                ++battlesLost;
            if (fightBoss >= 0 && fightBoss < BOSS_BATTLE_COUNT && gameState.bossBattleSetup[fightBoss].beaten &&
                championshipsWon.insert(fightBoss).second)
                out << "WholeYear: championship " << fightBoss << " won on day " << ludus.daysPast << "\n";
            else if (fightBoss >= 0 && fightBoss != FINAL_BATTLE_INDEX) {
                // What the champion kept of his blood in a fight lost.
                out << "WholeYear: championship " << fightBoss << " lost on day " << ludus.daysPast << ":";
                int escorts = 0, standing = 0;
                for (Gladiator* g : gladiators) {
                    if (!g || g->owner != 11) continue;
                    if (g->maxHP >= 300.0f) {
                        out << " the champion kept " << g->HP << " HP;";
                    } else {
                        ++escorts;
                        standing += g->HP > 0.0f ? 1 : 0;
                    }
                }
                if (escorts > 0) out << " " << standing << " of his " << escorts << " escorts still stood;";
                out << "\n";
            }
            fightBoss = -1;
        }
        // Only a mouse button steps through the tally and leaves it.
        click(320.0f, 300.0f);
        break;
    case GS_LUDUS: {
        const int day = ludus.daysPast;
        const int owned = static_cast<int>(gladiatorManager.localPlayerGladiators.size());
        const float coin = stats.slots[STAT_RES_COIN].value;
        auto onDuty = [](int id) { return actors[id] && actors[id]->present && actors[id]->active; };
        // Near the end the map is left alone once enough championships are
        // won, and the Haruspex's curses are kept for the Grand Championship's
        // escorts: asked for once no other battle can come before it.
        const bool lastDays = ludus.daysUntilEnd <= LAST_DAYS && championshipsWon.size() >= 3;
        const bool curseForGrand = lastDays && ludus.daysUntilEnd <= 5 &&
                                   ludus.daysUntilNextBattle > ludus.daysUntilEnd;
        if (caring) {
            // The next man not yet seen on this round; none left, the round ends.
            caring = careTries++ < 12 && openGladiator();
        } else if (day >= nextStaffDay && ((!medicusTold && onDuty(ACTOR_MEDICUS)) ||
                                           (!doctoreTold && onDuty(ACTOR_DOCTORE)) || murmilloToLearn())) {
            nextStaffDay = day + 2;
            researchTries = 0;
            openActor((!doctoreTold && onDuty(ACTOR_DOCTORE)) || murmilloToLearn() ? ACTOR_DOCTORE : ACTOR_MEDICUS);
        } else if (day >= nextCurseDay && onDuty(ACTOR_HARUSPEX) && !cursesReady() &&
                   ((!lastDays && gameState.bossBattleSetup[5].mapKey > 0 && !gameState.bossBattleSetup[5].beaten) ||
                    curseForGrand)) {
            nextCurseDay = day + 1;
            riteTries = 0;
            openActor(ACTOR_HARUSPEX);
        } else if (!lastDays && cursesReady() && day >= nextCursedMapDay && !gameState.bossBattleSetup[5].beaten) {
            // The curses last one battle: to the map while they hold.
            nextCursedMapDay = day + 3;
            openActor(ACTOR_MAP);
        } else if (day >= nextBribeDay && (stats.slots[STAT_LEGATE_FAVOUR].value < 0.35f ||
                                           stats.slots[STAT_MAGISTRATE_FAVOUR].value < 0.35f)) {
            nextBribeDay = day + 5;
            const bool legate = stats.slots[STAT_LEGATE_FAVOUR].value < 0.35f;
            bribeClicks = 0;
            bribing = openActor(legate ? ACTOR_LEGATE : ACTOR_MAGISTRATE);
        } else if (day >= nextCareDay && owned > 0) {
            nextCareDay = day + (lastDays ? 2 : 4);
            caredFor.clear();
            careTries = 0;
            caring = openGladiator();
        } else if (day >= nextBuyDay && owned < WANT_GLADIATORS && coin >= BUY_RESERVE + 100.0f) {
            // Short of men with coin to spare: to the Legate's or the
            // Magistrate's pens, whichever is in the school, by turns.
            nextBuyDay = day + 3;
            buyFromLegate = !buyFromLegate;
            buying = openActor(buyFromLegate ? ACTOR_LEGATE : ACTOR_MAGISTRATE) ||
                     openActor(buyFromLegate ? ACTOR_MAGISTRATE : ACTOR_LEGATE);
            vendorTries = 0;
        } else if (day >= nextMarketDay) {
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
        } else if (day >= nextMapDay && !lastDays) {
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
        // The Medicus first, then the Haruspex, when offered and not yet selected.
        if (hiring) {
            auto* list = dynamic_cast<MI_ActorContainer*>(findItem(GS_HIRE_EMPLOYEES, CONTAINER_HIRE_EMPLOYEES, false));
            const MI_ContainerItemActor* wanted = nullptr;
            for (int want : {ACTOR_HARUSPEX, ACTOR_MEDICUS})
                if (list)
                    for (const MI_ContainerItemActor& row : list->actorItems)
                        if (row.actorId == want && row.rowBox.overlap) wanted = &row;
            if (wanted && list->selectedActor != wanted->actorId && cityBuys++ < 104) {
                click(static_cast<float>(wanted->rowBox.x1 + wanted->rowBox.x2) / 2.0f,
                      static_cast<float>(wanted->rowBox.y1 + wanted->rowBox.y2) / 2.0f);
                break;
            }
        }
        if (hiring) {
            auto* list = dynamic_cast<MI_ActorContainer*>(findItem(GS_HIRE_EMPLOYEES, CONTAINER_HIRE_EMPLOYEES, false));
            const int chosen = list ? list->selectedActor : -1;
            // Counted once the game has taken him on: a hire it refuses (no
            // coin, no free place) is no hire.
            if (clickKey(GS_HIRE_EMPLOYEES, BTN_HIRE_EMPLOYEE) && chosen >= 0 && !presentActor(chosen)) {
                pendingHire = chosen;
                pendingHireFrames = 0;
            }
        }
        hiring = false;
        if (!clickKey(GS_HIRE_EMPLOYEES, BTN_CANCEL_HIRE_EMPLOYEE)) keyPress(ALLEGRO_KEY_ESCAPE);
        break;
    case GS_MAP: {
        // The open place with the weakest champion first: the officials'
        // champions and the one behind them (whose skill follows the chosen
        // difficulty) before the three regional ones (fixed at 500 to 600 HP
        // and skill 20 to 30), then the rest; none open, the map closes.
        // The Magistrate's champion comes with three strong escorts: his place
        // is taken only once the Haruspex has cursed the escorts.
        bool chose = false;
        if (ludus.daysPast >= armourLookDay + 30) {
            armourLookDay = ludus.daysPast;
            armouredChampions.clear();
        }
        for (int index : {4, 3, 5, 0, 1, 2, 6, 7, 8})
            chose = chose || ((index != 5 || cursesReady()) && !armouredChampions.count(index) &&
                              clickKey(GS_MAP, gameState.bossBattleSetup[index].mapKey));
        if (!chose) clickKey(GS_MAP, BTN_MAP_CLOSE);
        break;
    }
    case GS_LEGATE:
    case GS_MAGISTRATE: {
        const bool legate = s == GS_LEGATE;
        // A gift of coin a little above what he expects, until his favour
        // opens his champion's place on the map.
        Actor* official = actors[legate ? ACTOR_LEGATE : ACTOR_MAGISTRATE];
        auto* box = dynamic_cast<MI_NumberBox*>(
            findItem(s, legate ? NUMBOX_LEGATE_BRIBE_COIN : NUMBOX_MAGISTRATE_BRIBE_COIN, true));
        const float favour = stats.slots[legate ? STAT_LEGATE_FAVOUR : STAT_MAGISTRATE_FAVOUR].value;
        if (bribing && official && box && favour < 0.35f && bribeClicks < 120 &&
            stats.slots[STAT_RES_COIN].value > static_cast<float>(official->coinBribe) + BUY_RESERVE) {
            ++bribeClicks;
            const int want = official->coinBribe + 1;
            if (static_cast<int>(box->value) != want) {
                // The box's arrows: its upper right corner adds, its lower right takes away.
                const bool up = static_cast<int>(box->value) < want;
                click(box->cx + static_cast<float>(box->halfW) - 5.0f,
                      box->cy + (up ? -1.0f : 1.0f) * static_cast<float>(box->halfH) / 2.0f);
            } else if (clickKey(s, legate ? BTN_LEGATE_BRIBE_COIN : BTN_MAGISTRATE_BRIBE_COIN)) {
                ++bribesGiven;
                out << "WholeYear: gave the " << (legate ? "Legate " : "Magistrate ") << want << " coin on day "
                    << ludus.daysPast << "\n";
            }
            break;
        }
        if (bribing) {
            bribing = false;
            out << "WholeYear: the " << (legate ? "Legate" : "Magistrate") << "'s favour is " << favour
                << " on day " << ludus.daysPast << "\n";
        }
        if (buying && clickKey(s, legate ? BTN_LEGATE_SLAVES : BTN_MAGISTRATE_SLAVES)) break;
        buying = false;
        clickKey(s, legate ? BTN_LEGATE_CLOSE : BTN_MAGISTRATE_CLOSE);
        break;
    }
    case GS_VENDOR_SLAVES: {
        // The strongest man the purse allows, keeping a reserve for food and water.
        auto* list = dynamic_cast<MI_GladiatorContainer*>(
            findItem(GS_VENDOR_SLAVES, CONTAINER_VENDOR_GLADIATOR_INVENTORY, false));
        const float purse = stats.slots[STAT_RES_COIN].value - BUY_RESERVE;
        const MI_ContainerItemGladiator* best = nullptr;
        const MI_ContainerItemGladiator* chosen = nullptr;
        if (list && buying && vendorTries < 6) {
            for (const MI_ContainerItemGladiator& row : list->gladiatorItems) {
                const int cy = (row.rowBox.y1 + row.rowBox.y2) / 2;
                const bool inView = row.rowBox.overlap && cy > list->y1 && cy < list->y2;
                if (!inView || static_cast<float>(row.price) > purse) continue;
                if (!best || strength(row) > strength(*best)) best = &row;
                if (row.gladiatorId == list->selectedGladiator) chosen = &row;
            }
        }
        ++vendorTries;
        if (best && chosen == best && clickKey(GS_VENDOR_SLAVES, BTN_VENDOR_GLADIATOR_PURCHASE)) {
            ++gladiatorsBought;
            out << "WholeYear: bought " << best->name << " (" << best->hp << " HP) for " << best->price
                << " on day " << ludus.daysPast << "\n";
            buying = false;
        } else if (best && chosen != best) {
            click(static_cast<float>(best->rowBox.x1 + best->rowBox.x2) / 2.0f,
                  static_cast<float>(best->rowBox.y1 + best->rowBox.y2) / 2.0f);
        } else {
            buying = false;
            clickKey(GS_VENDOR_SLAVES, BTN_VENDOR_GLADIATOR_CANCEL);
        }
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

// A man of the school standing in the yard where a click reaches him, not
// yet seen on this round of visits: his screen opens.
bool YearPlayer::openGladiator() {
    for (int id : gladiatorManager.localPlayerGladiators) {
        Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
        if (!g || caredFor.count(id) || !g->active || !g->inPlay || !g->setupDone || g->isPlayerCharacter ||
            g->creatureType != CREATURE_GLADIATOR || !g->box.overlap)
            continue;
        const float sx = (g->box.fx1 + g->box.fx2) / 2.0f - camera.x;
        const float sy = (g->box.fy1 + g->box.fy2) / 2.0f - camera.y;
        if (sx < 5 || sy < 30 || sx > 635 || sy > 355) continue;
        bool behindActor = false;
        for (Actor* a : actors)
            behindActor = behindActor || (a && a->present && a->visible && a->active && a->hoverBoxValid &&
                                          sx >= a->hoverBox.x1 && sx <= a->hoverBox.x2 &&
                                          sy >= a->hoverBox.y1 && sy <= a->hoverBox.y2);
        if (behindActor) continue;
        click(sx, sy);
        return true;
    }
    return false;
}

// On a man's screen: a fighting style for a recruit who has none, the
// Medicus's care for a wounded man, a piece for every empty slot the coin
// allows and better ones while it lasts, his training, then the next man.
void YearPlayer::careForMan() {
    Form& form = ui.forms[GS_GLADIATOR_INFO];
    const int id = form.subjectID;
    Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
    if (!caring || !g) {
        clickKey(GS_GLADIATOR_INFO, BTN_GLADIATOR_CLOSE);
        return;
    }
    // Where his gear is bought: the tiles of his hands (nothing on his figure
    // stands for them), then the parts of his figure, each of which opens the
    // offer for its slot. The weapon first: a man without one does no harm.
    struct GearSpot {
        int tile, poly;
    };
    static const GearSpot spots[] = {{EQUIP_VIEWER_PRI, -1},      {EQUIP_VIEWER_SHIELD_HAND_WEAPON, -1},
                                     {EQUIP_VIEWER_ALT, -1},      {-1, POLY_SHIELD_SQUARE},
                                     {-1, POLY_TORSO},            {-1, POLY_HEAD},
                                     {-1, POLY_SHIELD_MED},       {-1, POLY_LEFT_ARM},
                                     {-1, POLY_RIGHT_ARM},        {-1, POLY_LEFT_LEG},
                                     {-1, POLY_RIGHT_LEG}};
    constexpr int SPOT_COUNT = static_cast<int>(std::size(spots));
    const float coin = stats.slots[STAT_RES_COIN].value;
    // A school over its capacity loses heart every day: its weakest man is
    // given his freedom, which cheers the rest, and a free man remembers the
    // school that freed him when the year's last battle comes. He is dressed
    // first (the rounds of his slots below), then freed. He is chosen once,
    // on the visit's first step: the gear he is given would make another man
    // the weakest.
    if (careStep < 1) dressingId = ludus.overCapacity && weakestMan() == id ? id : -1;
    const bool dressing = dressingId == id;
    // A recruit without a style cannot be armed: he takes the Murmillo's once
    // the Doctore has taught it, else the Thraex's, the one every school can
    // teach. While the Doctore is teaching it the recruit waits for it.
    if (careStep < 1) {
        careStep = 1;
        auto* d = dynamic_cast<ActorDoctore*>(actors[ACTOR_DOCTORE]);
        const bool teaching = d && d->present && d->active && d->taskKey == BTN_DOCTORE_TRAIN_MURMILLO;
        const bool murmillo = findItem(GS_GLADIATOR_INFO, BTN_GLAD_SELECT_MURMILLO, true) != nullptr;
        if (g->fightingStyle == STYLE_DEFAULT && (murmillo || !teaching) &&
            clickKey(GS_GLADIATOR_INFO, murmillo ? BTN_GLAD_SELECT_MURMILLO : BTN_GLAD_SELECT_THRAXE)) {
            ++stylesChosen;
            out << "WholeYear: " << g->name << " takes the " << (murmillo ? "Murmillo" : "Thraex") << "'s style on day "
                << ludus.daysPast << "\n";
            return;
        }
    }
    if (careStep < 2) {
        careStep = 2;
        if (g->HP < g->maxHP * 0.9f && clickKey(GS_GLADIATOR_INFO, BTN_GLADIATOR_HEAL)) {
            ++healsStarted;
            return;
        }
    }
    // Piece by piece: the pointer over the part of his figure,
    // where the offer of the next piece opens; a right click there buys it.
    // An empty slot is filled whenever the bread money stays; a better blade
    // waits for a little coin to spare, better armour for more.
    auto* preview = findItem(GS_GLADIATOR_INFO, PREVIEW_GLADIATOR, true);
    // The offer is hidden until the pointer is over a piece.
    auto* offer = dynamic_cast<MI_EquipmentViewerContainer*>(form.getItemByKey(EQUIP_VIEWER_UPGRADE));
    // Each spot takes three steps: the pointer over it, over it once more
    // (a tile, once the figure has been drawn and forgotten the part it last
    // saw under the pointer, which would take the offer's place), and the buy.
    while (careStep >= 2 && careStep < 2 + 3 * SPOT_COUNT && preview && offer) {
        const GearSpot& spot = spots[(careStep - 2) / 3];
        const int step = (careStep - 2) % 3;
        ++careStep;
        auto* tile = spot.tile >= 0 ? dynamic_cast<MI_EquipmentViewer*>(findItem(GS_GLADIATOR_INFO, spot.tile, true))
                                    : nullptr;
        const PolyFrame* p =
            spot.poly >= 0 ? &atlas.gladiatorAnims[g->previewDir][g->previewAnimationID].polys[0][spot.poly] : nullptr;
        if ((spot.tile >= 0 && !tile) || (p && p->count < 3)) {
            careStep += 2 - step;
            continue;
        }
        float sx = 0.0f, sy = 0.0f;
        if (tile) {
            const int ox = form.relativeCoords ? form.x1 : 0, oy = form.relativeCoords ? form.y1 : 0;
            sx = static_cast<float>(tile->x1 + tile->x2) / 2.0f + static_cast<float>(ox);
            sy = static_cast<float>(tile->y1 + tile->y2) / 2.0f + static_cast<float>(oy);
        } else {
            float px = 0.0f, py = 0.0f;
            util.polygonCentroid(*p, px, py);
            const auto& figure = dynamic_cast<const MI_GladiatorPreview&>(*preview);
            sx = figure.feetX() + px * figure.figureScale();
            sy = figure.feetY() + py * figure.figureScale();
        }
        if (step == 0) {
            mouseTo(sx, sy);
            // The figure learns where the pointer is when it is next drawn.
            waitUntil = static_cast<int>(frame) + RENDER_EVERY + 2;
            return;
        }
        if (step == 1) {
            if (!tile) continue;
            mouseTo(sx + 1.0f, sy);
            waitUntil = static_cast<int>(frame) + 2;
            return;
        }
        // A tile's offer is taken up on a bare part of the figure, as the
        // tile's own hint says; a part's offer on that part.
        if (tile && !bareFigureSpot(*g, *preview, sx, sy)) continue;
        MI_EquipmentViewer* next = offer->upgradeViewer;
        const int price = next && isEquipmentId(next->equipmentId)
                              ? (next->discountedPrice != 0 ? next->discountedPrice
                                                            : equipment[next->equipmentId].price)
                              : 1 << 30;
        const bool empty = !offer->currentViewer || offer->currentViewer->instance == noneInstance;
        const bool offered = (tile ? offer->slot == tile->slot : g->previewHoverPoly == spot.poly) &&
                             offer->currentViewer && offer->currentViewer->instance == g->getInstanceInSlot(offer->slot);
        if (offered && offer->visible && offer->showUpgrade && next && next->enabled &&
            coin - static_cast<float>(price) >= (dressing ? DRESS_RESERVE
                                                          : BUY_RESERVE + (empty  ? 0.0f
                                                                           : tile ? BLADE_RESERVE
                                                                                  : UPGRADE_RESERVE))) {
            mouseTo(sx, sy);
            for (unsigned type : {ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, ALLEGRO_EVENT_MOUSE_BUTTON_UP}) {
                ALLEGRO_EVENT ev{};
                ev.type = type;
                ev.mouse.display = displayManager.display;
                ev.mouse.x = static_cast<int>(sx * displayManager.scaleX);
                ev.mouse.y = static_cast<int>(sy * displayManager.scaleY);
                ev.mouse.button = 2;
                emit(ev);
            }
            ++piecesBought;
            armsBought += tile ? 1 : 0;
            out << "WholeYear: bought " << equipment[next->equipmentId].name << " for " << g->name << " ("
                << price << (empty ? ", an empty slot" : "") << ") on day " << ludus.daysPast << "\n";
            return;
        }
    }
    if (dressing) {
        if (++dressRound < DRESS_ROUNDS) {
            careStep = 2;
            return;
        }
        dressRound = 0;
        dressingId = -1;
        careStep = 0;
        if (clickKey(GS_GLADIATOR_INFO, BTN_GLADIATOR_GRANT_FREEDOM)) {
            ++menFreed;
            out << "WholeYear: " << g->name << " is freed on day " << ludus.daysPast
                << ", the school being full, with blow " << g->getAttackPotency(g->primaryWeaponID)
                << ", guard " << g->getDefense(SLOT_TORSO_HIGH) << "/" << g->getDefense(SLOT_HELM) << "\n";
            return;
        }
    }
    caredFor.insert(id);
    careStep = 0;
    // His training, unless the Doctore keeps him at it or he is healing.
    if (clickKey(GS_GLADIATOR_INFO, BTN_GLADIATOR_TRAIN_STAMINA)) {
        ++trainingsStarted;
        return;
    }
    for (int other : gladiatorManager.localPlayerGladiators) {
        Gladiator* o = isGladiatorId(other) ? gladiators[other] : nullptr;
        if (o && !caredFor.count(other) && o->active && o->creatureType == CREATURE_GLADIATOR &&
            !o->isPlayerCharacter && clickKey(GS_GLADIATOR_INFO, BTN_NEXT_GLADIATOR))
            return;
    }
    caring = false;
    if (ludus.daysPast >= nextSellDay && clickKey(GS_GLADIATOR_INFO, TAB_ARMORY_WEAPONS)) {
        nextSellDay = ludus.daysPast + SELL_EVERY;
        armoryTab = armorySteps = 0;
        armoryTabShown = false;
        return;
    }
    clickKey(GS_GLADIATOR_INFO, BTN_GLADIATOR_CLOSE);
}

void YearPlayer::sellSpares() {
    static const int tabs[] = {TAB_ARMORY_WEAPONS, TAB_ARMORY_SHIELDS, TAB_ARMORY_HELMETS,
                               TAB_ARMORY_ARMOUR,  TAB_ARMORY_GREAVES, TAB_ARMORY_ARMS};
    Form& armory = ui.forms[GS_ARMORY];
    auto* list = dynamic_cast<MI_LocalInventoryContainer*>(armory.getItemByKey(CONTAINER_ARMORY_INVENTORY));
    auto* shown = dynamic_cast<MI_ContainerItem*>(armory.getItemByKey(CONTAINER_ITEM_ARMORY_SELECTED));
    if (!list || !shown || armoryTab >= static_cast<int>(std::size(tabs)) || ++armorySteps > 600) {
        clickKey(GS_ARMORY, BTN_ARMOURY_CLOSE);
        return;
    }
    if (!armoryTabShown) {
        armoryTabShown = clickKey(GS_ARMORY, tabs[armoryTab]);
        return;
    }
    const auto spare = [](int instance) {
        if (!isEquipmentInstance(instance) || instance == noneInstance) return false;
        const EquipmentInstance& piece = equipmentInstance[instance];
        return piece.inUse && piece.owner == localPlayerID && piece.gladiatorID == -1;
    };
    if (spare(shown->instance)) {
        const int price = shown->price;
        if (clickKey(GS_ARMORY, BTN_ARMORY_SELL_ITEM)) {
            ++piecesSold;
            coinFromSales += price;
        }
        return;
    }
    // The next spare piece in sight is chosen; none in sight, the list is
    // scrolled on to those below, and with none left the next tab.
    bool below = false;
    for (const MI_ContainerItem& row : list->items) {
        if (!row.enabled || !spare(row.instance)) continue;
        const float mid = static_cast<float>(row.rowBox.y1 + row.rowBox.y2) / 2.0f;
        if (row.rowBox.overlap && mid > static_cast<float>(list->y1) + 2.0f &&
            mid < static_cast<float>(list->y2) - 2.0f) {
            click(static_cast<float>(row.rowBox.x1 + row.rowBox.x2) / 2.0f, mid);
            return;
        }
        below = below || mid >= static_cast<float>(list->y2) - 2.0f;
    }
    if (below && list->scrollTarget < list->maxScroll) {
        mouseTo(static_cast<float>(list->x1 + list->x2) / 2.0f,
                static_cast<float>(list->y1 + list->y2) / 2.0f, -1);
        waitUntil = static_cast<int>(frame) + 20;
        return;
    }
    ++armoryTab;
    armoryTabShown = false;
}

// The chosen side against the named opponents, by the figures the set-up
// screen shows: a fight at less than 1/worst of their strength is a bad one
// (the school wins most ordinary fights at half).
bool YearPlayer::badOdds(float worst) {
    auto* ours = dynamic_cast<MI_GladiatorContainer*>(findItem(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_LOCAL, false));
    auto* theirs =
        dynamic_cast<MI_GladiatorContainer*>(findItem(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_OPPONENT, false));
    if (!ours || !theirs || ours->gladiatorItems.empty() || theirs->gladiatorItems.empty()) return false;
    float us = 0.0f, them = 0.0f;
    for (const MI_ContainerItemGladiator& row : ours->gladiatorItems)
        us += strength(row);
    for (const MI_ContainerItemGladiator& row : theirs->gladiatorItems)
        them += strength(row);
    lastOdds = std::to_string(static_cast<int>(us)) + " against " + std::to_string(static_cast<int>(them));
    // A regional champion whose chest piece stops the best blow of the chosen
    // men is not fought, however the numbers add up: they cannot hurt him
    // where they will mostly strike, and the fight is to the death.
    if (battle.bossIndex >= 0 && battle.bossIndex <= 2) {
        float blow = 0.0f, guard = 0.0f;
        for (const MI_ContainerItemGladiator& row : ours->gladiatorItems)
            if (Gladiator* g = isGladiatorId(row.gladiatorId) ? gladiators[row.gladiatorId] : nullptr)
                blow = std::max(blow, g->getAttackPotency(g->primaryWeaponID));
        for (const MI_ContainerItemGladiator& row : theirs->gladiatorItems)
            if (Gladiator* g = isGladiatorId(row.gladiatorId) ? gladiators[row.gladiatorId] : nullptr)
                guard = std::max(guard, g->getDefense(SLOT_TORSO_HIGH));
        if (blow <= guard) {
            lastOdds += ", a chest guard of " + std::to_string(static_cast<int>(guard)) + " against a best blow of " +
                        std::to_string(static_cast<int>(blow));
            armouredChampions.insert(battle.bossIndex);
            return true;
        }
        armouredChampions.erase(battle.bossIndex);
    }
    return us * worst < them;
}

// Until the battle is cleaned up, a piece may lie on the sand or fly through
// the air with nobody's name on it, as the crowd's gifts do: the arena holds
// it, and its clean-up gives it back to the pool.
static bool inArena(int instance) {
    if (gameState.state != GS_BATTLE && gameState.state != GS_BATTLE_TALLY) return false;
    for (int k = 0; k < itemDropManager.activeCount; ++k) {
        const ItemDrop& d = itemDropManager.drops[itemDropManager.activeItemDrops[k]];
        if (d.active && d.instance == instance) return true;
    }
    for (const Particle* p : particleManager.particles) {
        const auto* flying = dynamic_cast<const PartWeapon*>(p);
        if (flying && flying->alive && flying->equipmentInstance == instance) return true;
    }
    return false;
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
        bool held = (e.gladiatorID == -1 && e.owner >= 0 && e.owner < MAX_PLAYERS) || inArena(i);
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

void YearPlayer::keepSave(int day) {
    const std::string kept = yearFilePath(USER_DATA_PATH);
    const std::string copy = keepDir + "/day-" + std::to_string(day) + ".sqlite";
    std::ifstream in(kept, std::ios::binary);
    std::ofstream to(copy, std::ios::binary);
    to << in.rdbuf();
    const YearRead read = readYearFile(kept);
    if (!read.ok) fail(day, "the kept file of day " + std::to_string(day) + " does not read: " + read.reason);
    std::ofstream(keepDir + "/day-" + std::to_string(day) + ".txt") << dumpFields(read.snapshot.fields);
    out << "WholeYear: kept the save of day " << day << " (" << read.snapshot.fields.size() << " values)\n";
}

// The school just resumed, before the day's news: what a save would write now
// must be what the file held.
void compareResumed(bool newsPending) {
    const std::string now = dumpFields(takeYearSnapshot(newsPending).fields);
    if (!dumpPath.empty()) std::ofstream(dumpPath) << now;
    const YearRead read = readYearFile(yearFilePath(USER_DATA_PATH));
    const std::string kept = read.ok ? dumpFields(read.snapshot.fields) : "";
    resumedMatches = read.ok && kept == now;
    if (!resumedMatches) {
        std::istringstream a(kept), b(now);
        std::string la, lb;
        while (std::getline(a, la) && std::getline(b, lb) && la == lb) {
        }
        resumedDifference = "file: " + la + " | resumed: " + lb;
    }
    resumedChecked = true;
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
        if (pendingHire >= 0) {
            if (presentActor(pendingHire)) {
                ++staffHired;
                out << "WholeYear: hired a member of staff on day " << ludus.daysPast << "\n";
                pendingHire = -1;
            } else if (++pendingHireFrames > 10) {
                out << "WholeYear: the hire of actor " << pendingHire << " on day " << ludus.daysPast
                    << " was refused\n";
                pendingHire = -1;
            }
        }
        if (creditsManager.running && !creditsSeen) {
            creditsSeen = true;
            checkpoint("as the credits start");
        } else if (creditsSeen && !creditsManager.running && creditsEnd < 0) {
            creditsEnd = frame;
            checkpoint("after the credits");
        }

        const bool inGame = ludus.daysPast > 0 || gameState.state == GS_LUDUS;
        // Read in the game: the ledger is cleared as a game ends.
        if (inGame && gameState.state != GS_LOAD_NEW_GAME) {
            hiresCountedNow = stats.slots[STAT_TOTAL_EMPLOYEES_HIRED].value;
            if (hiresCountedBefore < 0.0f) hiresCountedBefore = hiresCountedNow;
        }
        if (inGame && ludus.daysPast != lastDay && gameState.state != GS_LOAD_NEW_GAME) {
            if (lastDay >= 0) {
                checkDay(lastDay);
                ++daysPlayed;
            }
            lastDay = ludus.daysPast;
            framesWithoutDay = 0;
            if (story.is_open())
                story << "day " << lastDay << " frame " << frame << ": " << stateName(gameState.state) << ", coin "
                      << stats.slots[STAT_RES_COIN].value << ", food " << stats.slots[STAT_RES_FOOD].value
                      << ", water " << stats.slots[STAT_RES_WATER].value << ", men "
                      << gladiatorManager.localPlayerGladiators.size() << ", battles " << battlesFought << "/"
                      << battlesWon << "/" << battlesLost << "/" << battlesDeclined << ", events " << eventsSeen
                      << ", hired " << staffHired << ", bought " << gladiatorsBought << ", pages " << storyPages
                      << ", draw " << gameRandState() << std::endl;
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
        if (!keepAt.empty() && yearSaver.lastSavedDay() >= keepAt.front()) {
            keepSave(yearSaver.lastSavedDay());
            keepAt.erase(keepAt.begin());
            if (keepAt.empty()) {
                // Left like a killed game: no save on the way out.
                yearSaver.stop();
                checkDay(lastDay);
                out << "WholeYear: left after the save of day " << yearSaver.lastSavedDay() << "\n";
                out << (failures ? "WholeYear: FAILED\n" : "WholeYear: PASSED\n");
                return failures ? 1 : 0;
            }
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
    if (resumeKept) {
        if (!resumedChecked)
            fail(lastDay, "the kept year was never resumed");
        else if (!resumedMatches)
            fail(lastDay, "the resumed school differs from its file: " + resumedDifference);
        else
            out << "WholeYear: the resumed school equals its file, value by value\n";
    }
    if (endingDay >= 0) ending = lastStoryPage;

    out << "WholeYear: days played " << daysPlayed << "\n";
    out << "WholeYear: battles fought " << battlesFought << " (won " << battlesWon << ", lost " << battlesLost
        << "), declined " << battlesDeclined << "\n";
    out << "WholeYear: events seen " << eventsSeen << "\n";
    const float hiresCounted = hiresCountedNow - std::max(0.0f, hiresCountedBefore);
    out << "WholeYear: staff hired " << staffHired << ", stat_total_employees_hired " << hiresCountedNow << " ("
        << hiresCounted << " this year)\n";
    if (static_cast<int>(hiresCounted) != staffHired)
        fail(lastDay, "the career count of hires grew by " + std::to_string(static_cast<int>(hiresCounted)) +
                          " for " + std::to_string(staffHired) + " staff hired");
    out << "WholeYear: gladiators bought " << gladiatorsBought << "\n";
    out << "WholeYear: styles chosen " << stylesChosen << ", men freed " << menFreed << ", heals started "
        << healsStarted << ", trainings started " << trainingsStarted << ", pieces bought " << piecesBought
        << " (arms " << armsBought << ")"
        << ", pieces sold " << piecesSold << " for " << coinFromSales << ", gifts to officials "
        << bribesGiven << "\n";
    out << "WholeYear: championships fought:";
    for (int b : championshipsFought)
        out << " " << gameState.bossBattleSetup[b].name << ";";
    out << " won:";
    for (int b : championshipsWon)
        out << " " << gameState.bossBattleSetup[b].name << ";";
    out << (grandFought ? "; the Grand Championship was fought\n" : "; no Grand Championship\n");
    out << "WholeYear: story pages " << storyPages << ", ending " << ending << " (" << endingName(ending)
        << ") on day " << endingDay << "\n";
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
    if (expectGrand && !grandFought) fail(lastDay, "the seed's year no longer reaches the Grand Championship");
    if (expectFinal && ending != 14 && ending != 15 && ending != 18)
        fail(lastDay, "the seed's year no longer reaches the final battle");
    if (expectWon && ending != 18) fail(lastDay, "the seed's year no longer wins the final battle");
    // A won game ends in the credits, and the run goes on until they are over.
    if (ending == 18 && (!creditsSeen || creditsEnd < 0))
        fail(lastDay, creditsSeen ? "the credits after the final battle never ended"
                                  : "no credits followed the final battle won");
    if (expectFinal && grandFought && grandUnarmed > 0)
        fail(lastDay, std::to_string(grandUnarmed) + " of the " + std::to_string(grandMen) +
                          " men sent to the Grand Championship had no blow");
    out << (failures ? "WholeYear: FAILED\n" : "WholeYear: PASSED\n");
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    unsigned seed = 12345;
    bool silent = true;
    int dayLimit = 1000;
    std::string logPath = "whole_year.log";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seed"))
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        if (!std::strcmp(argv[i], "--days")) dayLimit = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--log")) logPath = argv[i + 1];
        if (!std::strcmp(argv[i], "--memory-check")) memoryCheck = std::atoi(argv[i + 1]) != 0;
        if (!std::strcmp(argv[i], "--expect-grand")) expectGrand = std::atoi(argv[i + 1]) != 0;
        if (!std::strcmp(argv[i], "--expect-final")) expectFinal = std::atoi(argv[i + 1]) != 0;
        if (!std::strcmp(argv[i], "--expect-won")) expectWon = std::atoi(argv[i + 1]) != 0;
        if (!std::strcmp(argv[i], "--trace")) trace.open(argv[i + 1]);
        if (!std::strcmp(argv[i], "--story")) story.open(argv[i + 1]);
        if (!std::strcmp(argv[i], "--silent")) silent = std::atoi(argv[i + 1]) != 0;
        if (!std::strcmp(argv[i], "--keep-at")) {
            std::istringstream days(argv[i + 1]);
            for (std::string d; std::getline(days, d, ',');) keepAt.push_back(std::atoi(d.c_str()));
        }
        if (!std::strcmp(argv[i], "--keep-dir")) keepDir = argv[i + 1];
        if (!std::strcmp(argv[i], "--resume")) resumeKept = std::atoi(argv[i + 1]) != 0;
        if (!std::strcmp(argv[i], "--dump")) dumpPath = argv[i + 1];
    }
    yearResumedObserver = compareResumed;

    std::ostream report(std::cout.rdbuf());
    report << std::unitbuf;
    std::ofstream gameLog(logPath);
    std::streambuf* consoleBuf = std::cout.rdbuf(gameLog.rdbuf());
    std::cout << std::unitbuf;

    // Silent, the year also leaves out the menu video, whose decoder and sound
    // run on threads of their own in real time (the menu's own tests play it).
    if (!startGameToMenu(!silent, silent)) {
        std::cout.rdbuf(consoleBuf);
        report << "WholeYear: the game did not start (see " << logPath << ")\n";
        return 2;
    }

    // From here the driver owns time and input: the display's timer stops,
    // and the sources that speak on wall time (the menu video's frames, the
    // window's and devices' own events) no longer reach the queue, so every
    // pass of the game's update is one the driver asked for.
    al_stop_timer(displayManager.timer);
    al_unregister_event_source(gameState.eventQueue, al_get_timer_event_source(displayManager.timer));
    if (menuVideo) al_unregister_event_source(gameState.eventQueue, al_get_video_event_source(menuVideo));
    if (displayManager.display)
        al_unregister_event_source(gameState.eventQueue, al_get_display_event_source(displayManager.display));
    if (al_is_mouse_installed()) al_unregister_event_source(gameState.eventQueue, al_get_mouse_event_source());
    if (al_is_keyboard_installed())
        al_unregister_event_source(gameState.eventQueue, al_get_keyboard_event_source());
    if (al_is_joystick_installed())
        al_unregister_event_source(gameState.eventQueue, al_get_joystick_event_source());
    al_flush_event_queue(gameState.eventQueue);
    // The clocks read the seam from a fixed point, however long the start-up
    // took: a year's timers then fall on the same frames in every play.
    // A machine up for less than that has a monotonic clock below it, and a
    // start before zero would wrap and stop the clocks.
    fakeNow = std::max<std::uint64_t>(monotonicMs(), START_MS);
    gameClock.start = effectClock.start = fakeNow - START_MS;
    // The jump to that point is the seam's, not a stall for the clocks to take out.
    gameClock.stepMarked = effectClock.stepMarked = false;
    SuperClock::reading = &readFake;
    gameSrand(seed);

    ALLEGRO_EVENT_SOURCE source;
    al_init_user_event_source(&source);
    al_register_event_source(gameState.eventQueue, &source);
    driverSource = &source;

    YearPlayer player(&source, report);
    const int result = player.play(dayLimit);

    // The game's own shutdown, in its order, so the sanitizers see it too.
    shutDownGame(source);
    std::cout.rdbuf(consoleBuf);
    return result;
}
