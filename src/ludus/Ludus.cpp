/*
 * Runs the school's yard: the clock of days, the training spots, the figures standing about, the
 * drawing and the mouse. load() has to succeed before draw() shows anything or update() moves
 * actors and gladiators. update() adds up the time and calls endOfDay(), which settles upkeep,
 * morale, disasters and officials before a battle or an event is offered. returnToLudus() clears
 * opponents away and seats the player's gladiators again. The table of training spots is the
 * shared state: layout, dragging, dropping and training read or change it, and each spot refers to
 * its yard elements and its gladiator by index.
 */
#include "ludus/Ludus.h"
#include "ludus/SavePoints.h"

#include <algorithm>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <string>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/InputManager.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "shell/Resources.h"
#include "audio/SoundManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "events/EventManager.h"
#include "gfx/Atlas.h"
#include "gfx/Particle.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "gfx/WeatherManager.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ludus/buttonHandler.h"
#include "platform/Random.h"
#include "ui/DragHandler.h"
#include "ui/HPBlinkerManager.h"
#include "ui/UI.h"

Ludus ludus;

namespace {
// load() copies these entries into actorSpots by index, and activateActor() later reads a figure's
// position from there rather than from this table.
struct FixedSpot {
    int index, x, y;
};
// Where the player, the officials, the city, the map, the Doctore and the
// card deck stand; spots 0 to 2 take hired employees.
constexpr FixedSpot fixedActorSpots[] = {{0, 296, 112},  {1, 166, 111},  {2, 413, 114},  {26, 320, 320},
                                         {27, 220, 320}, {28, 420, 320}, {30, 510, 310}, {31, 90, 310},
                                         {32, 70, 162},  {48, 150, 310}};

// Loop lengths of the yard's animations; 0 plays each at its own pace.
constexpr int sceneryLoopMs[MAX_LUDUS_ANIMS] = {700, 8000, 9000, 0, 5000, 4000};

// Owners of the opponents a battle may bring into the school.
constexpr int OWNER_ARENA = 11;
constexpr int OWNER_TEAM_2 = 2;
constexpr int OWNER_TEAM_12 = 12;

// The weapon class of two-handed blades.
constexpr int WEAPON_ZWEIHANDER = 3;

constexpr float SCENE_CENTRE_X = 320.0f, SCENE_CENTRE_Y = 180.0f;

// The outline a hovered figure gets.
const ALLEGRO_COLOR hoverOutline{0.0f, 0.0f, 0.0f, 0.9f};

// Takes the pointer by reference and nulls it, so the same picture can be destroyed twice in a row
// and loaded afresh later; load() and cleanup() both depend on that.
void destroy(ALLEGRO_BITMAP*& b) {
    if (b) al_destroy_bitmap(b);
    b = nullptr;
}

// Frees the old picture before loading, so a repeated load() does not leak it. On failure the
// target is left null and the working directory is printed, because the paths are relative to it.
bool loadPicture(ALLEGRO_BITMAP*& target, const char* file, const char* name) {
    destroy(target);
    target = al_load_bitmap(file);
    if (target) return true;
    std::cout << "Ludus::load() image file open error: " << name << "\n";
    std::cout << "Current working directory is " << curDir() << "\n";
    return false;
}

// Lays the clean yard over the marked one, fading the marks by the tint.
void fadeMarks(ALLEGRO_BITMAP* marked, ALLEGRO_BITMAP* clean, float tint) {
    // Without both pictures the marks simply stay as they are.
    if (!marked || !clean) return;
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(marked);
    // Colour and alpha carry the same tint because Allegro's default blending expects
    // premultiplied colours. With that blending a tint of 0.3 leaves 0.7 of a mark, so after three
    // days about 0.34 of it remains (0.7 x 0.7 x 0.7).
    al_draw_tinted_bitmap(clean, al_map_rgba_f(tint, tint, tint, tint), 0, 0, 0);
    if (previous) al_set_target_bitmap(previous);
}

// Turns an id into a pointer, giving null for an id out of range or an empty slot. The lists and
// spots keep ids rather than pointers, so callers test the result before using it.
Gladiator* gladiatorAt(int id) {
    return isGladiatorId(id) ? gladiators[id] : nullptr;
}

// Accepts null, so the result of gladiatorAt() can be passed straight in.
bool isLocalYardGladiator(const Gladiator* g) {
    return g && g->active && g->inPlay && g->owner == localPlayerID;
}

float distance(float ax, float ay, float bx, float by) {
    const float dx = ax - bx, dy = ay - by;
    return std::sqrt(dx * dx + dy * dy);
}

float ledger(int slot) {
    return stats.slots[slot].value;
}

// Sets a ledger figure outright, value and shown figure alike.
void setLedger(int slot, float value) {
    stats.set(value, slot);
}

// Checks the range before indexing, then that the actor exists, is present and is active; callers
// may use actors[id] without further tests once this is true.
bool actorOn(int id) {
    return isActorId(id) && actors[id] && actors[id]->present && actors[id]->active;
}

// Marks one equipment instance as unused and clears its links to gladiator and owner. The
// noneInstance entry stands for an empty slot, so it is refused here and keeps its state. The
// gladiator's own slots are not touched: whoever calls this for a worn piece has to unequip it
// first.
void releaseInstance(int instance) {
    if (!isEquipmentInstance(instance) || instance == noneInstance) return;
    EquipmentInstance& e = equipmentInstance[instance];
    e.gladiatorID = -1;
    e.owner = -1;
    e.inUse = false;
}

// Frees what an owner's side still holds after a fight. The owner field is the test, so pieces no
// longer linked to a gladiator are found as well.
void releaseInstancesOfOwner(int owner) {
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; ++i)
        if (i != noneInstance && equipmentInstance[i].inUse && equipmentInstance[i].owner == owner)
            freeEquipmentInstance(i);
}

// Returns a reference, so the fallback for an invalid id is a static string that outlives the
// call.
const std::string& equipmentName(int id) {
    static const std::string none;
    return isEquipmentId(id) ? equipment[id].name : none;
}

// The text buffer of the HUD: its capacity is kept between frames, so
// drawing the figures allocates nothing once the first frame is drawn.
std::string& hudText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into one string shared by all calls: the returned reference shows the new text as soon
// as the function is called again. Draw or measure the text before asking for the next one, and do
// not hold two results at once.
std::string& hudText(const char* format, ...) {
    static std::string text = [] {
        std::string s;
        s.reserve(96);
        return s;
    }();
    char buffer[96];
    va_list args;
    va_start(args, format);
    // Cuts the text at 95 characters plus the terminator, which also keeps it within the 96
    // characters reserved for the string.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    text.assign(buffer);
    return text;
}

// While the end of day collects the ledger's changes, nothing pops up; any
// way out of the day, early or not, hands the ledger back.
class DailyLedger {
  public:
    // Clears the day's changes before switching accumulation on, so nothing left from earlier is
    // counted into this day.
    DailyLedger() {
        std::fill(std::begin(stats.dailyDelta), std::end(stats.dailyDelta), 0.0f);
        stats.accumulate = true;
    }
    ~DailyLedger() { close(); }
    // May be called by hand before the object goes out of scope; the flag makes the destructor's
    // second call do nothing, so changes made after an early close are not wiped.
    void close() {
        if (closed) return;
        closed = true;
        stats.accumulate = false;
        std::fill(std::begin(stats.dailyDelta), std::end(stats.dailyDelta), 0.0f);
    }

  private:
    bool closed = false;
};
} // namespace

// Counts the player's gladiators of the retiarius style, leaving out other creature types and
// those dying or dead. Ids that no longer lead to a gladiator are skipped.
int countClassOneGladiators() {
    int count = 0;
    for (int id : gladiatorManager.localPlayerGladiators) {
        const Gladiator* g = gladiatorAt(id);
        if (!g || g->currentState == GLAD_DYING || g->currentState == GLAD_DEAD) continue;
        if (g->creatureType == CREATURE_GLADIATOR && g->fightingStyle == STYLE_RETIARIUS) ++count;
    }
    return count;
}

// Prepares a new year in the yard: empties the spots, creates the actors, loads the pictures and
// sets the counters. Returns false at the first picture that fails, with the loaded flag still
// down and the later values not yet set.
bool Ludus::load() {
    std::cout << " Ludus.setup()...";
    selectedGladiator = nullptr;
    hoveredActor = nullptr;
    deck.setup();
    // Lowered first and raised again at the very end, so a load that stops halfway leaves update()
    // and draw() holding back from the yard.
    loaded = false;
    dustEmitterOffset = -20.0f;
    dustAlpha = 0.25f;
    windX = -20.0f;

    privateRoomGladiatorID = -1;
    countGladiators = 0;
    maxGladiators = 15;
    usableActorSpots = 3;
    spotColumns = 5;
    spotRows = 3;
    overflowX = 570.0f;
    overflowY = 190.0f;
    for (TrainingSpot& s : trainingSpots)
        s = TrainingSpot{};
    // Taking the elements out of place here lets addPalus() and its siblings start again from the
    // first entry of each table, matching the training spots emptied just above.
    for (Palus& p : paluses) {
        p.placed = p.hovered = false;
        p.x = p.y = 0;
        p.hitUntil = 0;
    }
    for (RockPile& r : rockPiles) {
        r.placed = r.hovered = false;
        r.x = r.y = 0;
    }
    for (CoalPit& c : coalPits) {
        c.placed = c.hovered = false;
        c.x = c.y = 0;
    }
    // Clears the places for hired employees, the range findFreeActorSpot() searches. The positions
    // come from the fixed table below.
    for (int i = 0; i < usableActorSpots; ++i) {
        actorSpots[i].occupied = false;
        actorSpots[i].actorID = -1;
    }
    for (const FixedSpot& f : fixedActorSpots) {
        actorSpots[f.index].x = f.x;
        actorSpots[f.index].y = f.y;
    }

    std::cout << "setting up actors.\n";
    createActors();

    std::cout << "setting up bitmaps.\n";
    // The picture paths below are relative, so the resource folder has to be the working directory
    // before the first of them is opened.
    changeDir(ResourcesPath);
    if (!loadPicture(bmp_back, "./maps/ludus1_background.png", "bmp_back")) return false;
    if (!loadPicture(bmp_back_clean, "./maps/ludus1_background.png", "bmp_back_clean")) return false;
    if (!loadPicture(bmp_fore, "./maps/ludus1_foreground.png", "bmp_fore")) return false;

    // Battles of the day leave their marks on the yard's own background.
    displayManager.b_ludus_ground = bmp_back;
    particleManager.groundBitmap = bmp_back;

    for (int i = 0; i < MAX_LUDUS_ANIMS; ++i) {
        AnimationSingleLayer& a = atlas.ludusAnims[i];
        if (a.frameCount <= 0) continue;
        const int ms = sceneryLoopMs[i] > 0 ? sceneryLoopMs[i] : a.durationMs;
        // The end stops just short of the frame count because drawing cuts the value to a whole
        // number: with 8 frames it runs from 0 to 7.99, so the last index is 7 and not 8. The
        // lower limit of 1 keeps a missing duration from becoming a loop of zero length.
        a.ani.startWithTarget(&a.currentFrame, 0.0f, static_cast<float>(a.frameCount) - 0.01f,
                              static_cast<std::uint32_t>(std::max(ms, 1)), true);
    }

    yard.x1 = 140;
    yard.y1 = 150;
    yard.x2 = 530;
    yard.y2 = 260;
    yard.recalc();
    // Sets the lower end of the depth scale used by depthFor(), so the background has to be loaded
    // by now.
    backgroundHeight = static_cast<float>(al_get_bitmap_height(bmp_back));
    depthTop = 0.0f;
    // The rain falls over more than the yard: 150 wider on both sides and 17 higher, here from
    // (-10, 133) to (680, 260). returnToLudus() sets the same area again.
    weatherManager.rainArea.x1 = yard.x1 - 150;
    weatherManager.rainArea.y1 = yard.y1 - 17;
    weatherManager.rainArea.x2 = yard.x2 + 150;
    weatherManager.rainArea.y2 = yard.y2;
    weatherManager.rainArea.recalc();

    daysInYear = daysUntilEnd = 364;
    // Lower difficulty gives longer days. A difficulty of 1 gives 5000 ms, 0.25 gives 5750 and 0
    // gives 6000; the clamp keeps values outside 0 to 1 within these limits.
    const float easy = std::clamp(1.0f - userState.difficulty, 0.0f, 1.0f);
    msPerDay = static_cast<int>(5000.0f + 1000.0f * easy);
    std::cout << " userState.difficulty=" << userState.difficulty << "  so msPerDay=" << msPerDay << " \n";
    daysUntilNextBattle = 3;
    daysUntilNextEvent = 20;
    msIntoDay = 0;
    daysPast = 0;
    daysWithoutLegate = daysWithoutMagistrate = 0;
    overCapacity = false;
    // Needs the yard rectangle and the column and row counts set above, since it derives the
    // positions of the training spots from them.
    layoutTrainingSpots();
    updateMapLocations();
    loaded = true;
    return true;
}

// Turns a height in the yard picture into a depth from 0 at depthTop to 1 at the bottom edge. With
// a background 360 high and depthTop at 0, y = 90 gives 0.25, so a figure standing lower in the
// picture gets a larger depth and covers those behind it.
float Ludus::depthFor(float y) const {
    if (y <= depthTop) return 0.0f;
    if (y >= backgroundHeight) return 1.0f;
    // The two tests above leave a y strictly between the limits, so the divisor is greater than
    // zero even if the height was not set properly.
    return (y - depthTop) / (backgroundHeight - depthTop);
}

// Limits a rolled number of days to a band that depends on how far the year has gone. A roll of 14
// becomes 7 on day 10 and 5 on day 40, stays 14 on days 60, 150 and 250, and becomes 5 again from
// day 330.
int Ludus::nextBattleInterval(int daysPast, int r) {
    if (daysPast < 25) return std::clamp(r, 1, 7);
    if (daysPast <= 50) return std::clamp(r, 1, 5);
    if (daysPast < 100) return std::clamp(r, 4, 15);
    if (daysPast < 200) return std::clamp(r, 10, 20);
    if (daysPast < 330) return std::clamp(r, 7, 15);
    return std::clamp(r, 1, 5);
}

// ---------------------------------------------------------------- actor spots

int Ludus::findFreeActorSpot() const {
    // Searches the places for hired employees from the front and returns the first free one, or -1
    // when they are taken. The clamp keeps the count within the array whatever usableActorSpots
    // holds.
    const int usable = std::clamp(usableActorSpots, 0, MAX_ACTOR_SPOTS);
    for (int i = 0; i < usable; ++i)
        if (!actorSpots[i].occupied) return i;
    return -1;
}

// Puts an actor on a place and switches him on. The id comes back on success and on failure alike,
// so a caller that needs to know whether it worked has to look at the actor.
int Ludus::activateActor(int actorID) {
    if (!isActorId(actorID) || !actors[actorID]) {
        std::cout << "ERROR:   Ludus::activateActor() actor: " << actorID << " was null - cannot activate.\n";
        return actorID;
    }
    // The Doctore has a place of his own and takes none of those for hired employees, so he can be
    // activated even when they are full.
    const int spot = actorID == ACTOR_DOCTORE ? DOCTORE_ACTOR_SPOT : findFreeActorSpot();
    // With no place left the actor stays inactive and the form for dismissing an employee opens
    // instead.
    if (spot < 0) {
        std::cout << "ERROR: NO OPEN ACTOR SPOTS AVAILABLE.\n";
        prepareFireEmployeeForm();
        ui.showForm(GS_FIRE_EMPLOYEE);
        return actorID;
    }
    Actor* a = actors[actorID];
    a->x = static_cast<float>(actorSpots[spot].x);
    a->y = static_cast<float>(actorSpots[spot].y);
    a->labelX = actorSpots[spot].x;
    a->labelY = actorSpots[spot].y - 40;
    // The place records who stands on it, because deactivateActor() finds the place to free by the
    // actor's id.
    actorSpots[spot].occupied = true;
    actorSpots[spot].actorID = actorID;
    a->activate();
    return actorID;
}

// Frees the actor's place among those findFreeActorSpot() hands out, then switches him off. An
// actor who stands elsewhere, such as an official, has no entry in that range and is just switched
// off.
void Ludus::deactivateActor(int actorID) {
    if (!isActorId(actorID)) return;
    const int usable = std::clamp(usableActorSpots, 0, MAX_ACTOR_SPOTS);
    for (int i = 0; i < usable; ++i) {
        if (actorSpots[i].occupied && actorSpots[i].actorID == actorID) {
            std::cout << " removing actor from slot: " << i << " actor id: " << actorID << "\n";
            actorSpots[i].occupied = false;
            actorSpots[i].actorID = -1;
        }
    }
    std::cout << " deactivating actor id: " << actorID << "\n";
    if (actors[actorID]) actors[actorID]->deactivate();
    // drawHUD() draws the label of the hovered actor, so an actor who has gone must not remain the
    // hovered one.
    if (hoveredActor == actors[actorID]) hoveredActor = nullptr;
}

// -------------------------------------------------------------- training spots

void Ludus::layoutTrainingSpots() {
    // Lays the spots out in staggered rows and moves their yard elements along. In the yard set by
    // load(), 390 wide and 110 high with 5 columns and 3 rows, the steps are 78 and 36: the first
    // row runs from x = 179 to 491 at y = 150, the second from 140 to 452 at y = 186, and the
    // third starts at 179 again.
    const int columns = std::max(spotColumns, 1), rows = std::max(spotRows, 1);
    const int colStep = (yard.x2 - yard.x1) / columns;
    const int rowStep = (yard.y2 - yard.y1) / rows;
    const float halfStep = static_cast<float>(static_cast<int>(colStep * 0.5f));
    float x = static_cast<float>(yard.x1) + halfStep;
    float y = static_cast<float>(yard.y1);
    float rowOffset = halfStep;
    for (TrainingSpot& s : trainingSpots) {
        // Also the place where spots of lost gladiators are given back. The test reads inPlay and
        // active, so those flags have to be up to date before the layout runs.
        if (s.occupied) {
            const Gladiator* g = gladiatorAt(s.gladiatorID);
            if (!g || !g->inPlay || !g->active) {
                s.occupied = false;
                s.gladiatorID = -1;
            }
        }
        s.x = static_cast<int>(x);
        s.y = static_cast<int>(y);
        // An element keeps its own copy of the position, so it has to follow whenever its spot
        // moves.
        if (s.palusIndex >= 0 && s.palusIndex < MAX_TRAINING_SPOTS) {
            paluses[s.palusIndex].x = s.x;
            paluses[s.palusIndex].y = s.y;
        }
        if (s.rockPileIndex >= 0 && s.rockPileIndex < MAX_TRAINING_SPOTS) {
            rockPiles[s.rockPileIndex].x = s.x;
            rockPiles[s.rockPileIndex].y = s.y;
        }
        if (s.coalPitIndex >= 0 && s.coalPitIndex < MAX_TRAINING_SPOTS) {
            coalPits[s.coalPitIndex].x = s.x;
            coalPits[s.coalPitIndex].y = s.y;
        }
        x += static_cast<float>(colStep);
        // A yard too narrow for a step would never reach its edge.
        if (x >= static_cast<float>(yard.x2) || colStep <= 0) {
            y += static_cast<float>(rowStep);
            // Switches between the half-step indent and none. The exact comparison of floats works
            // because rowOffset was assigned from halfStep and has not been calculated since.
            rowOffset = rowOffset == halfStep ? 0.0f : halfStep;
            x = static_cast<float>(yard.x1) + rowOffset;
        }
    }
}

// Occupied spots count too: dropping on a taken spot is allowed and pushes its occupant away. Of
// two spots equally near, the one with the lower index wins.
int Ludus::getClosestTrainingSpot(int px, int py) const {
    int best = -1;
    float bestDistance = 100000.0f;
    for (int i = 0; i < MAX_TRAINING_SPOTS; ++i) {
        const float d =
            distance(static_cast<float>(px), static_cast<float>(py), static_cast<float>(trainingSpots[i].x),
                     static_cast<float>(trainingSpots[i].y));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Claims the spot at once and sends the gladiator walking there, so nobody else is given it while
// he is on his way. A spot he held before is not released here; the caller has to do that.
void Ludus::assignGladiatorToSpot(int gladiatorID, int spot) {
    Gladiator* g = gladiatorAt(gladiatorID);
    if (!g || spot < 0 || spot >= MAX_TRAINING_SPOTS) return;
    TrainingSpot& s = trainingSpots[spot];
    g->walkTargetX = static_cast<float>(s.x);
    g->walkTargetY = static_cast<float>(s.y);
    g->gotoTarget = true;
    s.occupied = true;
    s.gladiatorID = gladiatorID;
}

// Runs on each update of a loaded yard and finds a place for a gladiator who was picked up but not
// dropped, for instance because another screen took the mouse-up. liftedGladiator and
// liftedFromSpot, set when the drag began, tell who it was and where he stood.
void Ludus::settleInterruptedDrag() {
    const int kind = dragHandler.kind;
    // A source state of -1 is what onMouseMove() writes for drags begun in the yard. Drags with
    // another source state are left alone.
    const bool yardDrag = dragHandler.dragging && dragHandler.sourceState == -1 &&
                          (kind == DRAG_GLADIATOR || kind == DRAG_TRAINING_OBJECT || kind == DRAG_ROCK_PILE ||
                           kind == DRAG_COAL_PIT);
    // Still carried: the yard's own mouse-up will drop it.
    if (yardDrag && inputManager.mouse.held[0]) return;
    if (yardDrag) dragHandler.reset();
    const int id = liftedGladiator, from = liftedFromSpot;
    if (id < 0) return;
    // A drag of this very man that is still under way is not interrupted.
    if (dragHandler.dragging && dragHandler.kind == DRAG_GLADIATOR && dragHandler.id == id) return;
    // Cleared before the search for a spot, so the man is dealt with once and not again on the
    // next update.
    liftedGladiator = liftedFromSpot = -1;
    Gladiator* g = gladiatorAt(id);
    if (!g || !g->active) return;
    // He already has a spot, so nothing is left to settle; a second one would make him occupy two.
    for (const TrainingSpot& s : trainingSpots)
        if (s.occupied && s.gladiatorID == id) return;
    // His old spot is still free, so he takes it back without being given a walk target.
    if (from >= 0 && from < MAX_TRAINING_SPOTS && !trainingSpots[from].occupied) {
        std::cout << " drag of " << g->name << " interrupted: back on training spot " << from << "\n";
        trainingSpots[from].occupied = true;
        trainingSpots[from].gladiatorID = id;
        return;
    }
    // His spot went to another meanwhile: the nearest free one.
    int best = -1;
    float bestDistance = 100000.0f;
    for (int i = 0; i < MAX_TRAINING_SPOTS; ++i) {
        if (trainingSpots[i].occupied) continue;
        const float d = distance(g->x, g->y, static_cast<float>(trainingSpots[i].x),
                                 static_cast<float>(trainingSpots[i].y));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    std::cout << " drag of " << g->name << " interrupted: to training spot " << best << "\n";
    // The nearest free spot becomes his and he walks there. If all are taken, he walks to the
    // overflow place instead, scattered by up to 25 across and 15 down so that several men do not
    // stand on one point.
    if (best >= 0) {
        assignGladiatorToSpot(id, best);
    } else {
        g->walkTargetX = overflowX + static_cast<float>(util.randomRange(-25, 25));
        g->walkTargetY = overflowY + static_cast<float>(util.randomRange(-15, 15));
        g->gotoTarget = true;
    }
}

// ---------------------------------------------------------------- yard elements

namespace {
// Places the first unplaced element of a table on the first spot without one.
template <typename Element>
void addElement(Element (&table)[MAX_TRAINING_SPOTS], TrainingSpot (&spots)[MAX_TRAINING_SPOTS],
                bool TrainingSpot::*has, int TrainingSpot::*index) {
    // The member pointers let one function serve the posts, the rock piles and the coal pits. It
    // finds the first unplaced element and ties it to a spot in both directions: the spot stores
    // the index, the element stores the position. With the table used up, or no spot lacking this
    // kind, nothing changes.
    int e = 0;
    while (e < MAX_TRAINING_SPOTS && table[e].placed)
        ++e;
    if (e == MAX_TRAINING_SPOTS) return;
    for (TrainingSpot& s : spots) {
        // Tests for the same kind alone, so one spot may hold, say, a rock pile as well as a coal
        // pit.
        if (s.*has) continue;
        table[e].placed = true;
        s.*has = true;
        s.*index = e;
        table[e].x = s.x;
        table[e].y = s.y;
        std::cout << " yard element " << e << " placed on training spot " << (&s - spots) << "\n";
        return;
    }
}
} // namespace

void Ludus::addPalus() {
    addElement(paluses, trainingSpots, &TrainingSpot::hasPalus, &TrainingSpot::palusIndex);
}
void Ludus::addRockPile() {
    addElement(rockPiles, trainingSpots, &TrainingSpot::hasRockPile, &TrainingSpot::rockPileIndex);
}
void Ludus::addCoalPit() {
    addElement(coalPits, trainingSpots, &TrainingSpot::hasCoalPit, &TrainingSpot::coalPitIndex);
}

// ------------------------------------------------------------------ day cycle

bool Ludus::trainingBlowLanded(const Gladiator& g, int task) const {
    // True while the animation has reached frame 3 but the frame last rendered was still 2, which
    // is the moment the blow lands. As soon as lastRenderedFrame moves on from 2, the same swing
    // no longer counts.
    return g.currentTraining == task && static_cast<int>(g.currentFrame) == 3 &&
           static_cast<int>(g.lastRenderedFrame) == 2;
}

// Advances the yard by one step. The clock comes first and may end the day; then an interrupted
// drag is settled, so the training below already sees that gladiator back on a spot.
void Ludus::update() {
    weatherManager.update();
    deck.update();
    camera.y = -deck.cameraLift;

    msIntoDay += gameFlow.ludusDelta;
    // At most one day ends per call. endOfDay() sets the clock to zero, so time beyond msPerDay is
    // not carried over into the next day.
    if (msIntoDay > msPerDay) endOfDay();

    if (!loaded) return;
    settleInterruptedDrag();

    for (Actor* a : actors) {
        if (!a || !a->present || !a->active) continue;
        a->hideTemperament();
        a->updateTask();
    }

    for (int id = 0; id < MAX_GLADIATORS; ++id) {
        Gladiator* g = gladiators[id];
        if (!g) continue;
        if (g->active && g->owner == localPlayerID) {
            g->update();
            g->updateTask();
        }
        // Tested for gladiators of all owners, not just the player's. It comes last in the loop
        // because g must not be used once endGladiator() has run.
        if (g->canBeGarbageCollected) {
            std::cout << "gladiator can be garbage collected - gladiatorManager.endGladiator(" << id
                      << ");\n";
            gladiatorManager.endGladiator(id);
        }
    }

    // Turns the blows of men on training spots into progress. The equipment of the spot decides
    // which training counts there: coal pits serve agility, rock piles strength and posts weapon
    // training.
    for (TrainingSpot& s : trainingSpots) {
        if (!s.occupied) continue;
        Gladiator* g = gladiatorAt(s.gladiatorID);
        if (s.hasCoalPit && s.coalPitIndex >= 0 && s.coalPitIndex < MAX_TRAINING_SPOTS) {
            coalPits[s.coalPitIndex].update();
            // A landed blow adds a fiftieth of the whole training: with a duration of 10000 that
            // is 200, on top of what passing time brings.
            if (g && trainingBlowLanded(*g, TASK_AGILITY_TRAINING))
                g->trainingElapsed += g->trainingDuration / 50;
        }
        if (s.hasRockPile && g && trainingBlowLanded(*g, TASK_STRENGTH_TRAINING))
            g->trainingElapsed += g->trainingDuration / 50;
        // Weapon training also needs the gladiator to be attacking and to have a primary weapon;
        // without one his blows at the post bring nothing.
        if (s.hasPalus && s.palusIndex >= 0 && s.palusIndex < MAX_TRAINING_SPOTS && g &&
            g->currentState == GLAD_ATTACKING && trainingBlowLanded(*g, TASK_WEAPON_TRAINING) &&
            g->primaryWeaponID != EQUIPMENT_NONE) {
            Palus& p = paluses[s.palusIndex];
            // Chips and sound depend on whether the post accepts the hit at this time; the
            // progress below is added either way.
            if (p.hit(gameFlow.gameTime)) {
                particleManager.spawnWoodChips(util.randomRange(1, 4), p.x - p.drawOffset, p.y, 0);
                soundManager.equip(g->myID, SND_WOOD_WEAPON, SND_ATTACK);
            }
            // Holds back his next training move until 750 later on the game clock.
            g->nextTrainingMove = static_cast<int>(gameFlow.gameTime) + 750;
            g->trainingElapsed += g->trainingDuration / 50;
        }
    }

    particleManager.update();
    for (AnimationSingleLayer& a : atlas.ludusAnims)
        a.ani.update();
}

// Closes the day in a fixed order: counters, the events at the end of the year, market, marks,
// morale, upkeep, yields, disasters, officials, saving, and last a battle or an event. Several
// branches return early, and on those days the remaining steps do not take place.
void Ludus::endOfDay() {
    gameFlow.calculateProgress();
    // Lives until close() below or until one of the early returns, where its destructor switches
    // the accumulation off again.
    DailyLedger ledgerDay;

    daysUntilEnd -= 1;
    daysUntilNextBattle -= 1;
    daysPast += 1;
    msIntoDay = 0;
    daysUntilNextEvent -= 1;
    std::cout << "Ludus::endOfDay() (just updated->) daysPast=" << daysPast
              << "  daysUntilEnd=" << daysUntilEnd << "   daysUntilNextBattle=" << daysUntilNextBattle
              << "  daysUntilNextEvent=" << daysUntilNextEvent << "\n";

    if (gameFlow.gameOver) return;
    updateMapLocations();

    StoryEvent* story = storyEvents.events;
    const bool bossesShort = ledger(STAT_TOTAL_BOSSES_BEATEN) < 3;
    // From 49 days before the end this branch runs once. The flag is set even when enough bosses
    // have been beaten and no event is launched; otherwise the branch would return here day after
    // day and the rest of the day would not happen.
    if (daysUntilEnd < 50 && !story[13].launched) {
        if (bossesShort) laucnhStoryEvent(13);
        story[13].launched = true;
        return;
    }
    // Comes before the test for the end of the year, so story event 9 is launched before the year
    // can be decided. The map is taken away along with it.
    if (daysUntilEnd <= 1 && !story[9].launched) {
        laucnhStoryEvent(9);
        if (isActorId(ACTOR_MAP) && actors[ACTOR_MAP] && actors[ACTOR_MAP]->active)
            deactivateActor(ACTOR_MAP);
        return;
    }
    // The year is over. Without gladiators, or with fewer than three bosses beaten, the game is
    // lost, and event 16 or 17 tells which it was; having no gladiators takes precedence.
    // Otherwise the grand championship is set up.
    if (daysUntilEnd <= 0) {
        const bool noGladiators = gladiatorManager.localPlayerGladiators.empty();
        if (noGladiators || bossesShort) {
            laucnhStoryEvent(noGladiators ? 16 : 17);
            gameFlow.gameOver = true;
            soundManager.stopAll();
            soundManager.ui(SND_GAME_OVER);
        } else {
            gameFlow.setupChampionshipBattle(GRAND_CHAMPIONSHIP_INDEX, false);
        }
        return;
    }
    // On the last day before the end no market, upkeep or new battle follows.
    if (daysUntilEnd == 1) return;

    marketDay();

    if (overCapacity)
        hpBlinkerManager.add("Ludus is Over Capacity: -Morale", al_map_rgba_f(0.8f, 0.2f, 0.2f, 1.0f),
                             overflowX, overflowY);
    showDeckFull();

    if (bmp_back)
        fadeMarks(bmp_back, bmp_back_clean, 0.3f);
    else
        std::cout
            << "ERROR::::   Ludus::endOfDay() -- bmp_back is null, cant set target to that in order to draw "
               "bmp_back_clean!\n\n\n";

    // Morale is the average temperament of the active gladiators in the yard: 40 and 60 give 50.
    float temperamentSum = 0.0f;
    int counted = 0;
    for (int id : gladiatorManager.localPlayerGladiators) {
        Gladiator* g = gladiatorAt(id);
        if (!isLocalYardGladiator(g)) continue;
        // The loss for an overcrowded school comes before the gladiator's own end of day and
        // before his temperament is summed, so it shows in today's morale.
        if (overCapacity) g->changeTemperament(-1.0f);
        g->endOfDay();
        temperamentSum += g->temperament;
        ++counted;
    }
    // With no gladiator in the yard there is no morale to measure: it keeps its value.
    if (counted > 0) setLedger(STAT_GLADIATOR_MORALE, temperamentSum / static_cast<float>(counted));

    for (int id = 0; id < MAX_ACTORS; ++id)
        if (actorOn(id)) actors[id]->dailyUpkeep();

    // Buildings yield a little each day: the well 2 or 3 water, the grain shelter 1 or 2 food and
    // the cellar 1 wine.
    if (ledger(STAT_HAS_WELL) > 0)
        stats.increment(static_cast<float>(2 + gameRand() % 3), STAT_RES_WATER, false);
    if (ledger(STAT_HAS_GRAIN_SHELTER) > 0)
        stats.increment(static_cast<float>(1 + gameRand() % 2), STAT_RES_FOOD, false);
    if (ledger(STAT_HAS_WINE_CELLAR) > 0) stats.increment(1.0f, STAT_RES_WINE, false);

    // Closed by hand here rather than at the end of the function, so the changes made by
    // disasters, officials and events below are no longer collected.
    ledgerDay.close();

    runDisasters();
    checkOfficials();
    // Kept before the offer or event is drawn: a year resumed from here draws
    // the same one again from the same random source.
    yearSavePoint(YearSavePoint::DayEnded);
    battleOrEvent();
}

void bringDaysNews() {
    ludus.bringDaysNews();
}

// A disaster's ledger slot is both its flag and its day counter: above zero it is under way and
// grows by one each day. Set to 1, a drought reads 2 after the next day and ends on the day it
// would read 13. Famine lasts until it passes 20.
void Ludus::runDisasters() {
    for (int slot : {STAT_IN_DROUGHT, STAT_IN_EARTHQUAKE, STAT_IN_FLOOD, STAT_IN_FAMINE}) {
        if (ledger(slot) <= 0) continue;
        stats.increment(1.0f, slot, true);
        const float days = ledger(slot);
        if (slot == STAT_IN_FAMINE) {
            // The exact comparison makes the warning sound on the one day the count reads 12, and
            // not on the days after it.
            if (days == 12.0f && soundManager.ready) soundManager.ui(SND_LOW_RESOURCE);
            if (days > 20.0f) setLedger(slot, 0.0f);
        } else if (days > 12.0f) {
            setLedger(slot, 0.0f);
        }
    }
}

// Counts the days in a row without a Legate and without a Magistrate, and brings in a successor on
// the 14th and the 10th such day. The count returns to zero on the first day that finds the office
// filled.
void Ludus::checkOfficials() {
    daysWithoutLegate = ledger(STAT_LEGATE_ALIVE) < 1 ? daysWithoutLegate + 1 : 0;
    daysWithoutMagistrate = ledger(STAT_MAGISTRATE_ALIVE) < 1 ? daysWithoutMagistrate + 1 : 0;
    const struct {
        bool due;
        int actor;
        const char* text;
    } officials[] = {
        {daysWithoutLegate > 13, ACTOR_LEGATE, "A new Legate has been appointed in the city.\r\r"},
        {daysWithoutMagistrate > 9, ACTOR_MAGISTRATE, "A new Magistrate has been appointed in the city.\r\r"},
    };
    for (const auto& o : officials) {
        if (!o.due) continue;
        // The official stands on his own place, not on an employee's.
        if (!actors[o.actor]) continue;
        actors[o.actor]->activate();
        // The box spans from (220, 50) to (420, 180), above the centre of the scene.
        ui.infoBox.setup(static_cast<int>(SCENE_CENTRE_X) - 100, static_cast<int>(SCENE_CENTRE_Y) - 130,
                         static_cast<int>(SCENE_CENTRE_X) + 100, static_cast<int>(SCENE_CENTRE_Y),
                         o.text + actors[o.actor]->name + " has no opinion of you yet.");
        ui.infoBox.show();
        soundManager.playTallyBoxHit();
        // This state also tells battleOrEvent(), which runs later the same day, that a box is up
        // and that its own offer has to wait.
        gameFlow.state = GS_LUDUS_INFOBOX;
    }
}

// Offers at most one thing a day. A battle that is due goes before an event, and an information
// box holds back both. A counter that has run out stays at or below zero, so what was held back is
// tried again the next day.
void Ludus::battleOrEvent() {
    const bool boxUp = gameFlow.state == GS_LUDUS_INFOBOX;
    if (daysUntilNextBattle <= 0 && !boxUp) {
        gameFlow.generateNextBattle(0, true, -1, 2, 0);
        // The roll of 12 to 19 days is cut to the band for this part of the year: on day 10 it
        // becomes 7, on day 60 at most 15.
        daysUntilNextBattle = nextBattleInterval(daysPast, 12 + gameRand() % 8);
        // During the tutorial the battles follow every three days until the Legate has arrived,
        // whatever the roll gave.
        if (storyEvents.tutorialActive && !storyEvents.legateArrived) daysUntilNextBattle = 3;
    } else if (daysUntilNextEvent <= 0) {
        if (!boxUp) {
            std::cout << "eventManager.loadRandomEvent();\n";
            eventManager.loadRandomEvent();
            daysUntilNextEvent = 12 + gameRand() % 8;
            std::cout << "done loading random event.  just set daysUntilNextEvent=" << daysUntilNextEvent
                      << "\n";
        } else {
            std::cout << "could have launched event but didnt --- daysUntilNextEvent=" << daysUntilNextEvent
                      << "gameState.state (" << gameFlow.state << ") must have been GS_LUDUS_INFOBOX ("
                      << GS_LUDUS_INFOBOX << ")\n";
        }
    }
}

// ------------------------------------------------------------ return to ludus

void Ludus::returnToLudus(bool afterBattle) {
    // Rebuilds the yard when play comes back to it. The order matters: opponents go first, then
    // the flags of those who remain are set, then the spots are laid out by those flags, and
    // finally men without a spot are seated.
    std::cout << " \n\n Ludus::returnToLudus()\n";
    camera.x = camera.y = 0.0f;

    if (afterBattle) {
        deck.layoutCards();
        deck.forceClose();
        updateMapLocations();
    }

    // The executioner is taken out of play here and skipped in the loop below, so he is neither
    // counted among the player's gladiators nor ended.
    if (Gladiator* executioner = gladiatorAt(executionerID)) executioner->inPlay = false;

    dustAlpha = 0.5f;
    fadeMarks(bmp_back, bmp_back_clean, 0.5f);
    particleManager.groundBitmap = displayManager.b_ludus_ground;
    weatherManager.rainArea.x1 = yard.x1 - 150;
    weatherManager.rainArea.y1 = yard.y1 - 17;
    weatherManager.rainArea.x2 = yard.x2 + 150;
    weatherManager.rainArea.y2 = yard.y2;
    weatherManager.rainArea.recalc();

    countGladiators = 0;
    // Equipment is taken off the opponents while they still exist; ending them comes after that.
    unequipGladiatorsOf(OWNER_ARENA);
    unequipGladiatorsOf(OWNER_TEAM_2);
    gladiatorManager.endGladiatorsOf(OWNER_ARENA);
    gladiatorManager.endGladiatorsOf(OWNER_TEAM_2);
    gladiatorManager.endGladiatorsOf(OWNER_TEAM_12);

    for (int id = 0; id < MAX_GLADIATORS; ++id) {
        Gladiator* g = gladiators[id];
        if (!g || id == executionerID) continue;
        // Everybody is taken out of play first and the player's own men are put back below.
        // layoutTrainingSpots() then releases the spots of those who were not.
        g->inPlay = false;
        g->gotoTarget = false;
        g->startsChained = 0;
        g->detachRope();
        const bool dead = g->currentState == GLAD_DEAD || g->currentState == GLAD_DYING;
        if (dead && g->canBeGarbageCollected) {
            std::cout
                << "ending gladiator: " << id
                << "  because he was found to be dead or dying...  gladiators[i]->canBeGarbageCollected:"
                << g->canBeGarbageCollected << "\n";
            gladiatorManager.endGladiator(id);
        } else if (g->owner == localPlayerID) {
            ++countGladiators;
            g->inPlay = true;
        }
    }

    releaseInstancesOfOwner(OWNER_ARENA);
    releaseInstancesOfOwner(OWNER_TEAM_2);

    // Starts from false on each return. It becomes true if there are more gladiators than the
    // school may hold, or later if one finds no free spot; endOfDay() then lowers morale.
    overCapacity = false;
    if (countGladiators > maxGladiators) {
        std::cout << " ERROR:  MAXIMUM NUMBER OF GLADIATORS FOR LUDUS HAS BEEN EXCEEDED WTF DO I DO NOW?  "
                     "countGladiators="
                  << countGladiators << "  maxGladiators=" << maxGladiators << " \n\n";
        countGladiators = maxGladiators;
        overCapacity = true;
    }

    // Has to follow the loop above, because it decides by inPlay which spots are still rightly
    // taken.
    layoutTrainingSpots();

    // A point slightly above and left of the yard's middle, (325, 190) with the values from
    // load(). Men without a spot get the free one nearest to it, so the yard fills from the middle
    // outwards.
    const float centreX = static_cast<float>(yard.x1 + (yard.x2 - yard.x1) / 2 - 10);
    const float centreY = static_cast<float>(yard.y1 + (yard.y2 - yard.y1) / 2 - 15);
    for (int id : gladiatorManager.localPlayerGladiators) {
        Gladiator* g = gladiatorAt(id);
        if (!g || g->currentState == GLAD_DEAD || g->currentState == GLAD_DYING) continue;

        // A gladiator who kept his spot returns to it; the rest look for a free one. He is set
        // down there directly instead of walking.
        int held = -1;
        for (int i = 0; i < MAX_TRAINING_SPOTS && held < 0; ++i)
            if (trainingSpots[i].occupied && trainingSpots[i].gladiatorID == id) held = i;
        if (held >= 0) {
            g->x = static_cast<float>(trainingSpots[held].x);
            g->y = static_cast<float>(trainingSpots[held].y);
        } else {
            int best = -1;
            float bestDistance = 100000.0f;
            for (int i = 0; i < MAX_TRAINING_SPOTS; ++i) {
                if (trainingSpots[i].occupied) continue;
                const float d = distance(centreX, centreY, static_cast<float>(trainingSpots[i].x),
                                         static_cast<float>(trainingSpots[i].y));
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            if (best >= 0) {
                g->x = static_cast<float>(trainingSpots[best].x);
                g->y = static_cast<float>(trainingSpots[best].y);
                // Claimed at once, so the next man in the loop does not get the same spot.
                trainingSpots[best].occupied = true;
                trainingSpots[best].gladiatorID = id;
            } else {
                std::cout << "ERROR: getClosestTrainingSpot returned " << -1
                          << " so couldnt assign spot to dude.  Ludus is probably full?\n";
                // No spot is left: he stands near the overflow place, shifted by -25 to 24 across
                // and -15 to 14 down, and holds no training spot.
                g->x = overflowX + static_cast<float>(gameRand() % 50 - 25);
                g->y = overflowY + static_cast<float>(gameRand() % 30 - 15);
                overCapacity = true;
            }
        }

        // Clears the movement, target and animation left from a fight, so he stands still in the
        // yard instead of carrying on where the battle stopped. His ground bitmap is switched to
        // the yard's as well.
        g->vx = g->vy = 0.0f;
        g->groundBitmap = displayManager.b_ludus_ground;
        g->aiState = 0;
        g->aiTarget = -1;
        g->currentState = GLAD_STANDING;
        g->currentFrame = 0.0f;
        if (g->creatureType == CREATURE_BOSS) {
            g->direction = 0;
            g->setAnimation(1);
        } else {
            g->direction = 1;
            g->setAnimation(0);
        }
        g->forceRender = true;
        g->berserk = false;
        // The greeting is given once per gladiator; the flag keeps him from repeating it at later
        // returns.
        if (!g->introduced) {
            g->sayStyled(20, "I am " + g->name + "!", al_map_rgb(20, 220, 20));
            g->introduced = true;
        }

        if (afterBattle) checkLostEquipment(*g);
    }

    // A last sweep for pieces still marked as in use although their gladiator is gone or inactive.
    // Left in use, they would keep instances from being handed out again.
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; ++i) {
        const EquipmentInstance& e = equipmentInstance[i];
        if (!e.inUse || i == noneInstance || !isGladiatorId(e.gladiatorID)) continue;
        const Gladiator* g = gladiators[e.gladiatorID];
        if (!g || !g->active) releaseInstance(i);
    }

    update();
    particleManager.groundType = 1;
    deck.layoutCards();
}

// Compares what a gladiator wears after a fight with the ids recorded in equipmentIDs. Where a
// slot differs, the piece in it is removed and he receives the one before the lost piece in his
// style's path. Slots that match are left alone.
void Ludus::checkLostEquipment(Gladiator& g) {
    std::cout << " checking " << g.name << " for any lost equipment...\n";
    for (int s = 0; s < MAX_SLOTS; ++s) {
        const int instance = g.equipmentSlots[s];
        const bool holds = isEquipmentInstance(instance) && instance != noneInstance;
        // An empty slot counts as EQUIPMENT_NONE, so a slot that was empty before and after the
        // fight matches and is skipped.
        const int current = holds ? equipmentInstance[instance].equipmentID : EQUIPMENT_NONE;
        const int expected = g.equipmentIDs[s];
        if (current == expected) continue;
        std::cout << " missing equipment: " << equipmentName(expected) << "  (ID: " << expected << ")\n";
        std::cout << " instead, he has: " << equipmentName(current) << "  (ID: " << current << " )\n";
        // What he holds instead of his own piece is taken off first, which frees the slot for the
        // replacement. Unequipping comes before the release because the release does not change
        // his slots.
        if (holds) {
            g.unequip(instance);
            releaseInstance(instance);
        }
        const int prev = equipmentManager.getPrevInStream(g.fightingStyle, s, expected);
        // Nothing comes before the lost piece, so the slot gets no replacement. The other slots
        // are still checked.
        if (prev == -1 || prev == EQUIPMENT_NONE || !isEquipmentId(prev)) {
            std::cout << "ERROR GETTING PREVIOUS EQUIPMENT ID: prevEquipID: " << prev << "\n";
            continue;
        }
        // A piece that finds no free slot on him (he took up another in the
        // fight) goes back to the pool rather than stay in use, worn by nobody.
        auto give = [&g](int equipmentID) {
            const int given = newEquipmentInstance(equipmentID);
            if (given < 0) return;
            assignInstanceToGladiator(given, g.myID, -1);
            if (std::find(std::begin(g.equipmentSlots), std::end(g.equipmentSlots), given) ==
                std::end(g.equipmentSlots))
                releaseInstance(given);
        };
        give(prev);
        const bool hand = s == SLOT_WEAPON_HAND || s == SLOT_SHIELD_HAND;
        if (hand && isEquipmentId(expected) && equipment[expected].weaponClass == WEAPON_ZWEIHANDER &&
            equipment[prev].weaponClass != WEAPON_ZWEIHANDER)
            give(prev); // a two-handed blade lost for a one-handed one: both hands are filled
        std::cout << "Lost: " << equipmentName(expected) << "   Downgraded to: " << equipmentName(prev)
                  << "\n";
        g.sayStyled(10, "-" + equipmentName(expected) + "  +" + equipmentName(prev), al_map_rgba(255, 80, 0, 255));
    }
    // Settled: a piece with nothing below it in its path is not missed again after every fight.
    g.recordEquipment();
}

// -------------------------------------------------------------------- drawing

void Ludus::draw() {
    // Draws the yard into the scene bitmap. Order and depth work together: the ground has 0.1, the
    // foreground 0.99 and the officials 1.0, while gladiators, posts and rock piles get theirs
    // from their y through depthFor(). The deck and the darkened edges follow with depth switched
    // off.
    shaderManager.noiseEnabled = true;
    shaderManager.noiseReseed = true;
    shaderManager.noiseAmount = 0.03f;
    if (!loaded) return;

    const bool deckMoving = deck.opening || deck.closing;
    // The gladiators render their frames before the scene is made the target below, so a target
    // changed in this loop does not affect the scene.
    for (int id : gladiatorManager.localPlayerGladiators) {
        Gladiator* g = gladiatorAt(id);
        if (!g) continue;
        if (deckMoving) g->forceRender = true;
        g->renderFrame();
    }

    ALLEGRO_BITMAP* scene = displayManager.b_ludus;
    if (!scene) return;
    al_set_target_bitmap(scene);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    if (shaderManager.ready) al_use_shader(shaderManager.defaultShader);
    shaderManager.useDepth(true, true);

    const float cx = camera.x, cy = camera.y;
    shaderManager.setDrawDepth(0.1f);
    if (bmp_back) al_draw_bitmap(bmp_back, -cx, -cy, 0);

    const int kind = dragHandler.kind;
    // While a man or a yard element is carried, the training spots are marked on the ground to
    // show where it can be dropped. Their depth lies just above the background's.
    if (dragHandler.dragging && (kind == DRAG_GLADIATOR || kind == DRAG_TRAINING_OBJECT ||
                                 kind == DRAG_COAL_PIT || kind == DRAG_ROCK_PILE)) {
        shaderManager.setDrawDepth(0.15f);
        for (const TrainingSpot& s : trainingSpots)
            ui.drawElementAt(11, static_cast<int>(static_cast<float>(s.x) - cx),
                             static_cast<int>(static_cast<float>(s.y) - cy), 1.0f);
    }

    // The employees stand in the yard; the officials and icons are drawn on top later.
    for (int id = 0; id < MAX_ACTORS; ++id) {
        if (id == ACTOR_PLAYER || id == ACTOR_LEGATE || id == ACTOR_MAGISTRATE || id == ACTOR_CITY ||
            id == ACTOR_MAP || id == ACTOR_DECK || !actorOn(id))
            continue;
        shaderManager.useDepth(true, false);
        shaderManager.setDrawDepth(0.3f);
        actors[id]->draw();
        // Labels are drawn with depth switched off so that figures and scenery do not cover them;
        // it is switched on again for the next employee.
        shaderManager.useDepth(false, false);
        actors[id]->drawLabel();
        shaderManager.useDepth(true, false);
    }

    for (CoalPit& c : coalPits) {
        if (!c.placed) continue;
        // The pit counts as 20 further back than it stands, so a gladiator on the same spot
        // appears in front of it. With a background 360 high, a man at y = 200 gets about 0.556,
        // the pit 0.5 and its glow 0.55.
        const float d = depthFor(static_cast<float>(c.y) - 20.0f);
        shaderManager.setDrawDepth(d);
        c.drawBase(cx, cy);
        shaderManager.setDrawDepth(d + 0.05f);
        c.drawGlow(cx, cy);
    }

    const bool draggingGladiator = dragHandler.dragging && kind == DRAG_GLADIATOR;
    for (int id : gladiatorManager.localPlayerGladiators) {
        Gladiator* g = gladiatorAt(id);
        // The gladiator being dragged is left out, since the drag handler holds his picture; drawn
        // here too, he would appear twice.
        if (!g || (draggingGladiator && dragHandler.id == id)) continue;
        shaderManager.setDrawDepth(depthFor(g->y));
        g->draw();
    }

    for (Palus& p : paluses) {
        if (!p.placed) continue;
        shaderManager.setDrawDepth(depthFor(static_cast<float>(p.y)));
        p.draw(cx, cy, gameFlow.gameTime);
    }
    for (RockPile& r : rockPiles) {
        if (!r.placed) continue;
        shaderManager.setDrawDepth(depthFor(static_cast<float>(r.y)));
        r.draw(cx, cy);
    }

    particleManager.draw(depthTop, backgroundHeight);

    // The yard's animations: frames are cut to their pixels, and each keeps
    // its place in the full yard picture.
    auto drawScenery = [cx, cy](int anim) {
        const AnimationSingleLayer& a = atlas.ludusAnims[anim];
        if (!a.loaded) return;
        const int frame = static_cast<int>(a.currentFrame);
        // Checked against the animation's own count and the size of the array before the frame is
        // read, so a value out of range draws nothing.
        if (frame < 0 || frame >= a.frameCount || frame >= MAX_FRAMES) return;
        const AnimFrame& f = a.frames[frame];
        if (!f.bitmap) return;
        al_draw_bitmap(f.bitmap, static_cast<float>(f.box.x1) - cx, static_cast<float>(f.box.y1) - cy, 0);
    };
    shaderManager.setDrawDepth(0.4f);
    drawScenery(LUDUS_AWNING);
    drawScenery(LUDUS_WINDOW1);
    drawScenery(LUDUS_WINDOW2);
    if (ledger(STAT_HAS_WELL) > 0) drawScenery(LUDUS_POOL);
    shaderManager.setDrawDepth(0.7f);
    drawScenery(LUDUS_TREE1);
    drawScenery(LUDUS_TREE2);

    shaderManager.setDrawDepth(0.99f);
    if (bmp_fore) al_draw_bitmap(bmp_fore, -cx, -cy, 0);

    shaderManager.setDrawDepth(1.0f);
    for (int id : {ACTOR_PLAYER, ACTOR_LEGATE, ACTOR_MAGISTRATE, ACTOR_MAP, ACTOR_DECK, ACTOR_CITY}) {
        if (!actorOn(id)) continue;
        actors[id]->draw();
        Actor* a = actors[id];
        if ((id == ACTOR_LEGATE || id == ACTOR_MAGISTRATE) && (a->hovered || a->bubbleShown)) {
            shaderManager.useDepth(false, false);
            a->drawTemperamentBar();
            shaderManager.useDepth(true, false);
        }
    }

    shaderManager.useDepth(false, false);
    deck.draw();
    if (ALLEGRO_BITMAP* vig = displayManager.vig)
        al_draw_tinted_scaled_bitmap(vig, al_map_rgba_f(0.8f, 0.8f, 0.8f, 0.8f), 0, 0,
                                     static_cast<float>(al_get_bitmap_width(vig)),
                                     static_cast<float>(al_get_bitmap_height(vig)), 0, 0,
                                     static_cast<float>(al_get_bitmap_width(scene)),
                                     static_cast<float>(al_get_bitmap_height(scene)), 0);
}

// Draws the figures above the yard in several game states, but the labels of the selected
// gladiator and the hovered actor in the yard's own state alone.
void Ludus::drawHUD() {
    const int state = gameFlow.state;
    if (gameFlow.gameOver || !loaded || state == GS_IN_GAME_OPTIONS || state == GS_OPTIONS_CONFIG) return;
    ALLEGRO_FONT* font = displayManager.font;
    // Positions are taken from the middle, so the line follows the width of the game picture: 640
    // gives a centre of 320 and a right edge of 622. Without a width the centre defaults to 320.
    const float cx = static_cast<float>(displayManager.gameW > 0 ? displayManager.gameW / 2 : 320);
    const float right = cx * 2.0f - 18.0f;
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);

    if (!deck.isOpen) {
        const struct {
            const char* label;
            int slot;
            float x;
            int icon;
        } line[] = {
            {" Coin: ", STAT_RES_COIN, cx - 125, 4},
            {"Water: ", STAT_RES_WATER, cx - 65, 6},
            {"Food: ", STAT_RES_FOOD, cx + 5, 7},
            {"Wine: ", STAT_RES_WINE, cx + 65, 5},
        };
        const float iconY = (font ? static_cast<float>(al_get_font_line_height(font)) / 2.0f : 0.0f) + 18.0f;
        for (const auto& l : line) {
            // Shows the ledger's displayed figure, which is kept apart from the value that the
            // rest of this code calculates with.
            const std::string& text = hudText("%s%d", l.label, static_cast<int>(stats.slots[l.slot].shown));
            util.drawOutlinedText(text, l.x, 18, ALLEGRO_ALIGN_LEFT, white);
            // The icon goes right behind the number, so the text is measured while the shared
            // buffer still holds it.
            const float w = font ? static_cast<float>(al_get_text_width(font, text.c_str())) : 0.0f;
            ui.drawElementAligned(l.icon, static_cast<int>(l.x + w), static_cast<int>(iconY), 1.0f, true,
                                  false);
        }
    }

    const struct {
        int slot;
        const char* tag;
    } disasters[] = {{STAT_IN_DROUGHT, "[DROUGHT]"},
                     {STAT_IN_EARTHQUAKE, "[EARTHQUAKE]"},
                     {STAT_IN_FLOOD, "[FLOOD]"},
                     {STAT_IN_FAMINE, "[FAMINE]"}};
    // There is room for one tag, so the first disaster under way in the order of the table is
    // shown and the rest are not.
    for (const auto& d : disasters) {
        if (ledger(d.slot) <= 0) continue;
        util.drawOutlinedText(hudText("%s", d.tag), 50, 18, ALLEGRO_ALIGN_RIGHT, al_map_rgb(200, 60, 60));
        break;
    }

    if (deck.isOpen && userState.difficulty < 0.95f)
        util.drawOutlinedText(hudText("%s", "[SLOW]"), right, 30, ALLEGRO_ALIGN_RIGHT,
                              al_map_rgb(60, 200, 60));

    // The next battle is mentioned if it comes before the end of the year; otherwise the remaining
    // days stand alone. Only one of the two calls runs, so the shared text buffer is not
    // overwritten.
    const std::string& days = daysUntilNextBattle < daysUntilEnd ? hudText(" Next Battle: %d   Days Left: %d",
                                                                           daysUntilNextBattle, daysUntilEnd)
                                                                 : hudText(" Days Left: %d", daysUntilEnd);
    util.drawOutlinedText(days, right, 18, ALLEGRO_ALIGN_RIGHT, white);

    if (state != GS_LUDUS) return;
    shaderManager.useDepth(false, false);
    if (selectedGladiator) {
        if (!selectedGladiator->active) {
            std::cout << " error: selectedGladiator was not null but was ->active=false...  setting "
                         "selectedGladiator=NULL.\n";
            selectedGladiator = nullptr;
        }
    }
    if (selectedGladiator) selectedGladiator->drawStatusLabel();
    if (hoveredActor) hoveredActor->drawLabel();
}

// ---------------------------------------------------------------------- mouse

void Ludus::forgetHover() {
    // Clears the flag on the actor as well as the pointer, because onMouseUp() looks for the flag
    // when it decides who was clicked.
    if (!hoveredActor) return;
    hoveredActor->hovered = false;
    hoveredActor = nullptr;
}

// Finds what lies under the pointer and, with the left button held, starts a drag of it. Actors
// come before gladiators, and those before yard elements. The flags set here are what onMouseUp()
// later goes by.
void Ludus::onMouseMove(ALLEGRO_EVENT) {
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    if (deck.isOpen) deck.onMouseMove();

    const bool dragging = dragHandler.dragging;
    // During a drag the hover stays as it was, except for a card from the open deck, which needs
    // to know the figure beneath it.
    const bool hoverTests = !dragging || (deck.isOpen && dragHandler.kind == DRAG_CARD);
    if (hoverTests) {
        const Gladiator* const wasUnderMouse = selectedGladiator;
        hoveredActor = nullptr;
        for (Actor* a : actors) {
            if (!a) continue;
            const bool hit = !hoveredActor && a->present && a->visible && a->active && a->hoverBoxValid &&
                             util.pointInRect(mx, my, a->hoverBox);
            a->hovered = hit;
            if (!hit) continue;
            hoveredActor = a;
            if (!(deck.isOpen && dragging)) a->outlineColour = &hoverOutline;
        }
        // An actor takes the pointer for himself: the gladiators lose their highlight, and
        // returning here also means that no drag starts while an actor is hovered.
        if (hoveredActor) {
            for (int id : gladiatorManager.localPlayerGladiators)
                if (Gladiator* g = gladiatorAt(id)) g->highlighted = false;
            selectedGladiator = nullptr;
            return;
        }

        selectedGladiator = nullptr;
        // Gladiators may overlap, so of those under the pointer the one whose position is nearest
        // is chosen.
        float nearest = 1000000.0f;
        for (int id : gladiatorManager.localPlayerGladiators) {
            Gladiator* g = gladiatorAt(id);
            if (!isLocalYardGladiator(g)) continue;
            g->highlighted = false;
            if (!g->isMouseOver()) continue;
            const float d = distance(g->x, g->y, mx, my);
            if (d < nearest) {
                nearest = d;
                selectedGladiator = g;
            }
        }
        if (selectedGladiator) {
            selectedGladiator->highlighted = true;
            if (!(deck.isOpen && dragging)) selectedGladiator->outlineColour = &hoverOutline;
            // Said once as he comes under the pointer, not on every move over him.
            if (selectedGladiator != wasUnderMouse)
                std::cout << " gladiator " << selectedGladiator->myID << " " << selectedGladiator->name
                          << " under the mouse\n";
        }

        if (!selectedGladiator && !hoveredActor) {
            bool hit = false;
            for (Palus& p : paluses) {
                if (!hit && p.isMouseOver(mx, my))
                    hit = true;
                else if (hit)
                    p.hovered = false;
            }
            bool rockHit = false;
            for (RockPile& r : rockPiles) {
                r.hovered = !rockHit && r.placed && r.hoverBoxSet && util.pointInRect(mx, my, r.hoverBox);
                rockHit = rockHit || r.hovered;
            }
            for (CoalPit& c : coalPits) {
                c.hovered = !rockHit && c.placed && c.hoverBoxSet && util.pointInRect(mx, my, c.hoverBox);
                if (c.hovered) rockHit = true;
            }
        }
    } else {
        hoveredActor = nullptr;
    }

    // From here on a drag begins: the button is held while the mouse moves and nothing is being
    // carried yet.
    if (!inputManager.mouse.held[0] || dragHandler.dragging) return;
    if (Gladiator* g = selectedGladiator) {
        std::cout << "dragHandler.setBMP for " << g->name
                  << "   gladiators[selectedGladiator->myID]->renderBMP=" << static_cast<void*>(g->renderBMP)
                  << "\n\n";
        g->highlighted = false;
        dragHandler.bitmap = g->renderBMP;
        int held = -1;
        for (int i = 0; i < MAX_TRAINING_SPOTS && held < 0; ++i)
            if (trainingSpots[i].occupied && trainingSpots[i].gladiatorID == g->myID) held = i;
        if (held >= 0) {
            std::cout << "removeGladiatorFromSpot( training spot:" << held << "  dude: " << g->name
                      << " )\n\n";
            // His spot is freed as soon as he is lifted, so it counts as free when he is dropped
            // and an occupant has to move; the two can change places that way.
            trainingSpots[held].occupied = false;
            trainingSpots[held].gladiatorID = -1;
        } else {
            std::cout << "ERROR: dragHandler could not get Assigned Training Spot -- returned:" << -1
                      << "\n\n";
        }
        // Kept apart from the drag handler so that settleInterruptedDrag() can still find him
        // after the handler has been reset. The spot is -1 if he had none.
        liftedGladiator = g->myID;
        liftedFromSpot = held;
        dragHandler.offsetX = dragHandler.offsetY = -60;
        dragHandler.id = g->myID;
        dragHandler.kind = DRAG_GLADIATOR;
        dragHandler.sourceKey = 0;
        dragHandler.sourceState = -1;
        dragHandler.dragging = true;
        return;
    }
    // Fills the drag handler for a yard element. The element stays tied to its spot until it is
    // dropped, so unlike with a gladiator a broken-off drag needs no repair. A sprite number out
    // of range gives a drag without a picture.
    auto startDrag = [](int index, int kind, int ox, int oy, int sprite) {
        dragHandler.offsetX = ox;
        dragHandler.offsetY = oy;
        dragHandler.id = index;
        dragHandler.kind = kind;
        dragHandler.sourceKey = 0;
        dragHandler.sourceState = -1;
        dragHandler.bitmap = sprite >= 0 && sprite < MAX_PARTICLE_TYPES ? atlas.particles[sprite] : nullptr;
        dragHandler.dragging = true;
        std::cout << " yard element " << index << " of kind " << kind << " taken up\n";
    };
    for (int i = 0; i < MAX_TRAINING_SPOTS; ++i)
        if (paluses[i].hovered) return startDrag(i, DRAG_TRAINING_OBJECT, -17, -30, paluses[i].sprite);
    for (int i = 0; i < MAX_TRAINING_SPOTS; ++i)
        if (rockPiles[i].hovered) return startDrag(i, DRAG_ROCK_PILE, -17, -5, rockPiles[i].sprite);
    for (int i = 0; i < MAX_TRAINING_SPOTS; ++i)
        if (coalPits[i].hovered) return startDrag(i, DRAG_COAL_PIT, -17, -5, coalPits[i].sprite);
}

void Ludus::onMouseDown() {
    if (!deck.isOpen) return;
    deck.onMouseDown();
    // A click above the deck's panel closes it, unless a card was picked up or a gladiator or
    // actor is under the pointer.
    if (!deck.draggedCard && inputManager.mouse.sceneY < deck.panelY && !selectedGladiator && !hoveredActor)
        deck.hide();
}

// Puts the carried gladiator on the spot nearest the pointer. If another man stands there, he is
// sent to the nearest free spot, or to the overflow place when none is left.
void Ludus::dropDraggedGladiator(float mx, float my) {
    const int target = getClosestTrainingSpot(static_cast<int>(mx), static_cast<int>(my));
    Gladiator* dragged = gladiatorAt(dragHandler.id);
    // The drop counts as the regular end of the drag, so the next update has nothing to settle.
    liftedGladiator = liftedFromSpot = -1;
    if (target < 0 || !dragged) {
        dragHandler.dragging = false;
        return;
    }
    TrainingSpot& spot = trainingSpots[target];
    if (spot.occupied && spot.gladiatorID != dragged->myID) {
        Gladiator* occupant = gladiatorAt(spot.gladiatorID);
        if (!occupant) {
            dragHandler.dragging = false;
            return;
        }
        // The search starts from the contested spot, which is still marked as occupied and
        // therefore cannot be chosen as its own replacement.
        int free = -1;
        float bestDistance = 100000.0f;
        for (int i = 0; i < MAX_TRAINING_SPOTS; ++i) {
            if (trainingSpots[i].occupied) continue;
            const float d =
                distance(static_cast<float>(spot.x), static_cast<float>(spot.y),
                         static_cast<float>(trainingSpots[i].x), static_cast<float>(trainingSpots[i].y));
            if (d < bestDistance) {
                bestDistance = d;
                free = i;
            }
        }
        if (free >= 0) {
            // Pushed from the far side, so the shove carries him toward his new spot.
            const float fx = 2.0f * occupant->x - static_cast<float>(trainingSpots[free].x);
            const float fy = 2.0f * occupant->y - static_cast<float>(trainingSpots[free].y);
            // The push starts from the occupant's new spot mirrored across him: standing at x =
            // 200 with a free spot at 260, he is pushed from 140 and so moves to the right.
            occupant->bump(fx, fy, 200.0f);
            soundManager.glad(occupant->myID, SND_HURT_SMALL);
            assignGladiatorToSpot(occupant->myID, free);
        } else {
            occupant->walkTargetX = overflowX + static_cast<float>(util.randomRange(-25, 25));
            occupant->walkTargetY = overflowY + static_cast<float>(util.randomRange(-15, 15));
            occupant->gotoTarget = true;
        }
        // Released after the occupant has been given his new place, and then claimed below for the
        // carried man.
        spot.occupied = false;
        spot.gladiatorID = -1;
    }
    // He is set down on the spot at once, while a displaced occupant walks to his.
    dragged->x = static_cast<float>(spot.x);
    dragged->y = static_cast<float>(spot.y);
    spot.occupied = true;
    spot.gladiatorID = dragged->myID;
    dragHandler.dragging = false;
}

// Moves a post, rock pile or coal pit to the spot nearest the pointer. Member pointers choose the
// matching pair of fields; the post is the default and the other two kinds replace it.
void Ludus::dropDraggedElement(float mx, float my) {
    const int target = getClosestTrainingSpot(static_cast<int>(mx), static_cast<int>(my));
    const int index = dragHandler.id;
    if (target < 0 || index < 0 || index >= MAX_TRAINING_SPOTS) return;
    bool TrainingSpot::*has = &TrainingSpot::hasPalus;
    int TrainingSpot::*slot = &TrainingSpot::palusIndex;
    int *ex = &paluses[index].x, *ey = &paluses[index].y;
    if (dragHandler.kind == DRAG_ROCK_PILE) {
        has = &TrainingSpot::hasRockPile;
        slot = &TrainingSpot::rockPileIndex;
        ex = &rockPiles[index].x;
        ey = &rockPiles[index].y;
    } else if (dragHandler.kind == DRAG_COAL_PIT) {
        has = &TrainingSpot::hasCoalPit;
        slot = &TrainingSpot::coalPitIndex;
        ex = &coalPits[index].x;
        ey = &coalPits[index].y;
    }
    TrainingSpot& to = trainingSpots[target];
    // A spot holds one element of a kind. If it already has one, which includes being dropped back
    // on its own spot, the carried element keeps its old place.
    if (to.*has) return;
    // The old link is cut before the new one is made; otherwise two spots would refer to the same
    // element, and the next layout would place it on the later of them.
    for (TrainingSpot& s : trainingSpots) {
        if (s.*has && s.*slot == index) {
            s.*has = false;
            s.*slot = -1;
        }
    }
    to.*has = true;
    to.*slot = index;
    *ex = to.x;
    *ey = to.y;
    std::cout << " yard element " << index << " of kind " << dragHandler.kind << " dropped on training spot "
              << target << "\n";
}

// Decides what a released button means, in this order: the open deck, a drag to finish, a click on
// an actor, a click on a gladiator. The first that applies ends the call.
void Ludus::onMouseUp(ALLEGRO_EVENT event) {
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    if (deck.isOpen) {
        const bool wasDragging = dragHandler.dragging;
        deck.onMouseUp();
        // The deck has just finished its own drag, so this mouse-up is used up and must not count
        // as a click on whatever lies beneath.
        if (!dragHandler.dragging && wasDragging) return;
    }

    if (dragHandler.dragging) {
        if (dragHandler.kind == DRAG_GLADIATOR) {
            dropDraggedGladiator(mx, my);
        } else if (dragHandler.kind == DRAG_TRAINING_OBJECT || dragHandler.kind == DRAG_ROCK_PILE ||
                   dragHandler.kind == DRAG_COAL_PIT) {
            dropDraggedElement(mx, my);
            // No form takes the yard's mouse-up, so the drop itself lets the
            // piece go; left on, every later click would drop it again and
            // nothing in the yard could be opened.
            dragHandler.reset();
        }
        return;
    }

    // Goes by the hovered flag from the last mouse move instead of testing the position again.
    for (Actor* a : actors) {
        if (a && a->present && a->active && a->hovered) {
            std::cout << " actor " << a->id << " " << a->name << " clicked in the yard\n";
            a->openForm();
            forgetHover(); // his screen now covers him
            return;
        }
    }
    for (int id : gladiatorManager.localPlayerGladiators) {
        Gladiator* g = gladiatorAt(id);
        if (!isLocalYardGladiator(g) || !g->highlighted) continue;
        // In Allegro button 1 is the left one, which selects the gladiator and passes him the
        // click, and button 2 the right one, which moves him on to his next scheduled task.
        if (event.mouse.button == 1) {
            selectedGladiator = g;
            std::cout << " gladiator " << g->myID << " " << g->name << " selected\n";
            g->onClick();
        }
        if (event.mouse.button == 2) g->nextScheduledTask();
        return;
    }
}

// Takes the yard down so that load() can build it again: elements and spots are emptied, the
// actors deleted, the pictures freed and the pointers into them cleared.
void Ludus::cleanup() {
    deck.cleanup();
    for (Palus& p : paluses) {
        p.placed = p.hovered = false;
        p.x = p.y = 0;
    }
    for (RockPile& r : rockPiles) {
        r.placed = r.hovered = false;
        r.x = r.y = 0;
    }
    for (CoalPit& c : coalPits) {
        c.placed = c.hovered = false;
        c.x = c.y = 0;
    }
    for (TrainingSpot& s : trainingSpots)
        s = TrainingSpot{};
    deleteActors();
    // Belongs with the deletion of the actors above, since the pointer would otherwise lead to one
    // that is gone.
    hoveredActor = nullptr;
    // The display and particle managers share this picture without owning it. Their pointers are
    // cleared first, and only if they still refer to it, because destroy() nulls bmp_back and the
    // comparison would then no longer find them.
    if (displayManager.b_ludus_ground == bmp_back) displayManager.b_ludus_ground = nullptr;
    if (particleManager.groundBitmap == bmp_back) particleManager.groundBitmap = nullptr;
    destroy(bmp_back);
    destroy(bmp_back_clean);
    destroy(bmp_fore);
    selectedGladiator = nullptr;
    liftedGladiator = liftedFromSpot = -1;
    loaded = false;
}
