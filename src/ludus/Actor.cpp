/*
 * Keeps the table of ludus characters and gives them shared behaviour: mood, daily upkeep,
 * floating text and drawing. Mood is a weighted average over a history of changes, and each change
 * also raises a temporary bar that hideTemperament later fades away. Upkeep draws on the shared
 * stats and can make an actor leave or end the game. Leaving only clears flags; the objects live
 * until deleteActors, so code that looks up an actor should go through presentActor. The drawing
 * methods read this state and record the box that the sprite covers.
 */
#include "ludus/Actor.h"

#include <algorithm>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <iostream>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/Stats.h"
#include "core/Utility.h"
#include "shell/Resources.h"
#include "audio/SoundManager.h"
#include "gfx/Atlas.h"
#include "gfx/ShaderManager.h"
#include "ludus/Deck.h"
#include "ludus/Ludus.h"
#include "platform/Random.h"
#include "ui/HPBlinkerManager.h"
#include "ui/UI.h"

// Indexed by actor id and owned by createActors and deleteActors. Slots may be null.
Actor* actors[MAX_ACTORS] = {};

namespace {

// The outline a hovered actor gets.
const ALLEGRO_COLOR hoverOutline{0.0f, 0.0f, 0.0f, 0.9f};

const ALLEGRO_COLOR labelWhite{1.0f, 1.0f, 1.0f, 1.0f};
const ALLEGRO_COLOR barBackground{44 / 255.0f, 44 / 255.0f, 44 / 255.0f, 1.0f};
const ALLEGRO_COLOR barFill{222 / 255.0f, 222 / 255.0f, 222 / 255.0f, 1.0f};

// Older entries never weigh anything; past this length the oldest go.
constexpr std::size_t HISTORY_KEEP = 32;
// Trimming from 64 down to 32 in one go means the erase runs once in 32 changes instead of on each
// one.
constexpr std::size_t HISTORY_TRIM_AT = 64;

constexpr int BUBBLE_HOLD_MS = 5000;
constexpr std::uint32_t BUBBLE_FADE_MS = 500;

// Finds the sprite cell for an animation frame, or null when an index is out of range or the cell
// has no bitmap. The fractional frame is cut to a whole one, so 3.9 still shows cell 3. The
// pointer refers into the atlas and is not the caller's to free.
const AnimFrame* cellOf(int id, int animation, float frame) {
    if (!isActorId(id) || animation < 0 || animation >= MAX_ACTOR_ANIMATIONS) return nullptr;
    const int f = static_cast<int>(frame);
    if (f < 0 || f >= MAX_FRAMES) return nullptr;
    const AnimFrame& cell = atlas.actorAnims[id][animation].frames[f];
    return cell.bitmap ? &cell : nullptr;
}

// The label's text, kept between frames so a hovered label allocates nothing.
std::string& labelText() {
    // Every call returns the same string, so its text lasts only until the next label is built.
    static std::string text = [] {
        std::string s;
        s.reserve(128);
        return s;
    }();
    return text;
}

float screenCentreX() {
    // Falls back to the middle of a 640 by 360 screen while the display has no size.
    return displayManager.gameW > 0 ? displayManager.gameW / 2.0f : 320.0f;
}
float screenCentreY() {
    return displayManager.gameH > 0 ? displayManager.gameH / 2.0f : 180.0f;
}

} // namespace

// Walks from the newest entry back, giving it weight 1 and each older one a step less, then
// divides by the total weight so the result stays within the range of the entries. If
// TEMPERAMENT_MEMORY were 4, a history of 0 then 1 would give (1 * 1 + 0.75 * 0) / 1.75, about
// 0.57.
float weightedTemperament(const std::vector<float>& history) {
    float sum = 0.0f, weights = 0.0f;
    float w = 1.0f;
    const float step = 1.0f / static_cast<float>(TEMPERAMENT_MEMORY);
    for (auto it = history.rbegin(); it != history.rend() && w >= 0.0f; ++it) {
        sum += w * *it;
        weights += w;
        w -= step;
    }
    // An empty history has no mood to speak of.
    return weights > 0.0f ? sum / weights : 0.0f;
}

// Returns null for a bad id, an empty slot or an actor who is not both present and active. The
// table keeps ownership, so the pointer must not be held across deleteActors.
Actor* presentActor(int id) {
    if (!isActorId(id)) return nullptr;
    Actor* a = actors[id];
    return a && a->present && a->active ? a : nullptr;
}

Actor::Actor() {
    // Gives 5 to 11 days of tolerated shortage, used by dailyUpkeep.
    patience = 5 + gameRand() % 7;
    outlineColour = &hoverOutline;
    // Room for a full history, so that changeTemperament can append without reallocating.
    temperamentHistory.reserve(HISTORY_TRIM_AT + 1);
}

// Resets an actor to a blank, absent state at a position in the world. The active flag is left as
// it was; activate sets both it and present.
void Actor::setup(int actorId, int px, int py) {
    present = false;
    setTemperament(0.0f);
    id = actorId;
    animation = 0;
    frame = 0.0f;
    hovered = false;
    taskKey = taskProgress = taskDuration = 0;
    taskStatus.clear();
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    labelX = px;
    labelY = static_cast<int>(y - 40.0f);
    name.clear();
    description.clear();
    upkeepText.clear();
    effectText.clear();
    hirePrice = 100.0f;
    clearBubble();
    visible = true;
}

void Actor::clearBubble() {
    bubbleAlpha = 0.0f;
    bubbleFadingIn = bubbleFadingOut = bubbleShown = false;
    // Zero means that no hiding is scheduled, which hideTemperament checks.
    bubbleHideAt = 0;
    bubbleAni.running = false;
    bubbleAni.done = false;
}

// Brings an actor in with a neutral mood and no remembered shortages, so someone who left unpaid
// starts afresh. It does not touch visible, which draw also requires.
void Actor::activate() {
    present = active = true;
    setTemperament(0.0f);
    daysWithoutFood = daysWithoutWater = daysWithoutWine = daysWithoutCoin = 0;
    patronGladiator = -1;
    wineBribe = 1;
    coinBribe = 1;
    clearBubble();
}

void Actor::deactivate() {
    // The object stays in its slot and can be activated again.
    present = active = false;
}

// Shows a parting message before clearing the flags; logName only labels the console line.
void Actor::leave(const char* leavingText, const char* logName) {
    popTextAt(25, leavingText, al_map_rgb(255, 255, 255));
    present = active = false;
    std::cout << logName << "::deactivate()\n";
}

// ------------------------------------------------------------- temperament

void Actor::recalcTemperament(float, bool) {
    // Neither argument matters here: the mood comes entirely from the history, so a change has to
    // be stored before this is called.
    temperament = weightedTemperament(temperamentHistory);
}

void Actor::updateTemperament(float delta) {
    // Recomputes only; delta is passed along but not added to the history.
    recalcTemperament(delta, true);
}

// Records a change of mood. The bar appears whatever showText says, while the floating word needs
// both showText and popTexts.
void Actor::changeTemperament(float delta, bool showText) {
    showTemperament();
    if (popTexts && showText) {
        if (delta > 0)
            popText("Yay", ui.colourGreen);
        else
            popText("Grr", ui.colourRed);
    }
    // At 64 entries the oldest 32 go, and the push below makes 33. HISTORY_KEEP must not fall
    // below TEMPERAMENT_MEMORY, or entries that still carry weight would be lost.
    if (temperamentHistory.size() >= HISTORY_TRIM_AT)
        temperamentHistory.erase(temperamentHistory.begin(),
                                 temperamentHistory.end() - static_cast<std::ptrdiff_t>(HISTORY_KEEP));
    // Limiting each entry keeps the average within -1 to 1, the range the temperament bar is drawn
    // for.
    temperamentHistory.push_back(std::clamp(delta, -1.0f, 1.0f));
    recalcTemperament(delta, showText);
}

void Actor::setTemperament(float value) {
    // Fills the whole memory with one value, so the average equals it at once and older moods no
    // longer count.
    temperamentHistory.assign(TEMPERAMENT_MEMORY, std::clamp(value, -1.0f, 1.0f));
    updateTemperament(value);
}

// Raises the bar, or prolongs its stay if it is already up. bubbleShown is set when the fade-in
// begins and cleared only when the fade-out ends.
void Actor::showTemperament() {
    if (bubbleShown) {
        bubbleHideAt = static_cast<std::uint64_t>(gameFlow.gameTime) + BUBBLE_HOLD_MS;
        return;
    }
    if (bubbleFadingIn) return;
    bubbleFadingIn = true;
    bubbleFadingOut = false;
    bubbleShown = true;
    bubbleAni.startWithTarget(&bubbleAlpha, 0.0f, 1.0f, BUBBLE_FADE_MS, false);
    // The hold includes the fade-in, so the bar stands at full strength for about 4.5 of the 5
    // seconds. The sum is made in 64 bits so it cannot wrap near the end of a 32-bit clock.
    bubbleHideAt = static_cast<std::uint64_t>(gameFlow.gameTime) + BUBBLE_HOLD_MS;
    std::cout << name << " Actor::showTemperament() done\n";
}

// Advances the fade-in as well as the fade-out, so it has to be called regularly for the bar to
// appear at all. For an absent or hidden actor the fade stands still.
void Actor::hideTemperament() {
    if (!present || !visible || !active) return;
    bubbleAni.update();
    // The end of a fade-in only clears its flag; the end of a fade-out also marks the bar as gone,
    // which lets showTemperament start a new one.
    if (bubbleAni.done) {
        bubbleFadingIn = false;
        if (bubbleFadingOut) {
            bubbleFadingOut = false;
            bubbleShown = false;
        }
    }
    // The last test keeps the fade-out from being restarted on each call once the deadline has
    // passed.
    if (bubbleShown && bubbleHideAt != 0 && bubbleHideAt < gameFlow.gameTime && !bubbleFadingOut) {
        bubbleFadingIn = false;
        bubbleFadingOut = true;
        bubbleAni.startWithTarget(&bubbleAlpha, 1.0f, 0.0f, BUBBLE_FADE_MS, false);
        std::cout << name << " Actor::hideTemperament() done\n";
    }
}

// -------------------------------------------------------------- floating text

void Actor::popText(const std::string& text, ALLEGRO_COLOR colour) {
    popTextAt(0, text, colour);
}

// A positive dy places the text lower than the label position. The rise varies from 18 to 21.
void Actor::popTextAt(int dy, const std::string& text, ALLEGRO_COLOR colour) {
    const float rise = static_cast<float>(18 + gameRand() % 4);
    hpBlinkerManager.addRising(text, colour, static_cast<float>(labelX),
                               static_cast<float>(labelY + dy) - camera.y, rise);
}

// ------------------------------------------------------------------- upkeep

void Actor::dailyUpkeep() {
    // One row per resource, pointing at the actor's own shortage counter so that a single loop can
    // handle all four.
    struct Need {
        float upkeep;
        int slot;
        int* daysWithout;
        const char* complaint;
    };
    const Need needs[] = {
        {upkeepCoin, STAT_RES_COIN, &daysWithoutCoin, "Pay up!"},
        {upkeepWater, STAT_RES_WATER, &daysWithoutWater, "Thirsty!"},
        {upkeepWine, STAT_RES_WINE, &daysWithoutWine, "Daddy needs his medicine!"},
        {upkeepFood, STAT_RES_FOOD, &daysWithoutFood, "I'm hungry!"},
    };
    for (const Need& n : needs) {
        // A resource the actor does not need is neither charged nor counted as missing.
        if (n.upkeep <= 0) continue;
        // Payment is all or nothing: with 3 in store and an upkeep of 5, nothing is taken and the
        // day counts as a shortage. A paid day sets the counter back to 0.
        if (stats.slots[n.slot].value >= n.upkeep) {
            stats.increment(-n.upkeep, n.slot, true);
            *n.daysWithout = 0;
        } else {
            *n.daysWithout += 1;
            popTextAt(25, n.complaint, al_map_rgb(255, 0, 0));
        }
    }

    // The comparison is strict: with a patience of 5, five days of shortage are endured and the
    // sixth is too many. Each resource is counted on its own, so shortages do not add up across
    // them.
    const bool outOfPatience = daysWithoutFood > patience || daysWithoutWater > patience ||
                               daysWithoutWine > patience || daysWithoutCoin > patience;
    if (!outOfPatience) return;
    // Actors other than id 0 and the player walk out. Id 0 only complains, and the player goes on
    // to the game-over text.
    if (id != 0 && id != ACTOR_PLAYER) {
        popTextAt(15, "Screw this, I'm out!", al_map_rgb(255, 0, 0));
        ludus.deactivateActor(id);
        return;
    }
    if (id != ACTOR_PLAYER) return;

    std::string text;
    // Thirst is tested first, so it is named as the cause when both limits are passed.
    if (daysWithoutWater > patience)
        text = "After " + std::to_string(daysWithoutWater) + " days without water";
    else if (daysWithoutFood > patience)
        text = "After " + std::to_string(daysWithoutFood) + " days without food";
    else
        return; // the player pays no wine or coin, so only thirst and hunger end her
    text += ", you died\r\rWhen your body is discovered after being half eaten by vultures, no one could "
            "identify "
            "it.\r\rYour anonymous remains are dumped into a shallow grave and your ludus is demolished to "
            "make way "
            "for a bath house.\r\rYour own family quickly forgets your face and your name.";
    const int cx = static_cast<int>(screenCentreX()), cy = static_cast<int>(screenCentreY());
    // A box 220 wide and 300 high, centred across the screen and set 10 above the middle.
    ui.infoBox.setup(cx - 110, cy - 160, cx + 110, cy + 140, text);
    ui.infoBox.show();
    gameFlow.state = GS_LUDUS_INFOBOX;
    gameFlow.gameOver = true;
    // Has to come before the game-over sound, which it would otherwise silence.
    soundManager.stopAll();
    soundManager.ui(SND_GAME_OVER);
}

// ------------------------------------------------------------------ drawing

void Actor::draw() {
    if (!present || !visible || !active) return;
    // Cleared first, so that a missing cell does not leave the previous frame's box marked as
    // valid.
    hoverBoxValid = false;
    const AnimFrame* cell = cellOf(id, animation, frame);
    // Paired with outlineOff at the end; a return added between the two would leave the outline on
    // for later drawing.
    if (hovered) shaderManager.outlineOn(pixelSizeX, pixelSizeY, outlineColour ? *outlineColour : hoverOutline);
    if (cell) {
        const ALLEGRO_COLOR tint = hovered ? highlightColour : al_map_rgba_f(1, 1, 1, 1);
        // Ids up to the magistrate are drawn at double size outside battle, and the others at
        // their own size.
        const float s = id >= 0 && id <= ACTOR_MAGISTRATE && gameFlow.state != GS_BATTLE ? 2.0f : 1.0f;
        const float w = static_cast<float>(cell->w), h = static_cast<float>(cell->h);
        // The feet sit an anchor below the middle of the untrimmed cell.
        const float dx = x - camera.x + (cell->box.x1 - cell->halfCellW - cell->anchorX) * s;
        // With box.y1 10, halfCellH 32, anchorY 20 and s 2, the offset is (10 - 32 - 20) * 2 =
        // -84, so the bitmap's top lies 84 above the actor's y on screen.
        const float dy = y - camera.y + (cell->box.y1 - cell->halfCellH - cell->anchorY) * s;
        al_draw_tinted_scaled_bitmap(cell->bitmap, tint, 0, 0, w, h, dx, dy, w * s, h * s, 0);
        // The box is in screen coordinates and includes the scale, so it matches the drawn bitmap
        // and not the world position.
        hoverBox.x1 = static_cast<int>(dx);
        hoverBox.y1 = static_cast<int>(dy);
        hoverBox.x2 = static_cast<int>(dx + w * s);
        hoverBox.y2 = static_cast<int>(dy + h * s);
        hoverBox.recalc();
        hoverBoxValid = true;
    }
    if (hovered) shaderManager.outlineOff();
}

// Draws the current cell at a given screen point, with no camera, scale or presence test, so
// absent actors can be shown too.
void Actor::drawPortrait(float alpha, float px, float py) {
    const AnimFrame* cell = cellOf(id, animation, frame);
    if (!cell) return;
    const float dx = px + cell->box.x1 - cell->halfCellW - cell->anchorX;
    const float dy = py + cell->box.y1 - cell->halfCellH - cell->anchorY;
    // Alpha goes into all four channels because Allegro's default blending expects premultiplied
    // colours.
    al_draw_tinted_bitmap(cell->bitmap, al_map_rgba_f(alpha, alpha, alpha, alpha), dx, dy, 0);
}

// The two early returns also guard the division: past them the duration is greater than a positive
// progress, so it cannot be zero.
float Actor::taskRatio() const {
    if (taskProgress <= 0) return 0.0f;
    if (taskProgress >= taskDuration) return 1.0f;
    return static_cast<float>(taskProgress) / static_cast<float>(taskDuration);
}

// A hovered actor shows the name, with the task and its bar when busy; a busy one not hovered
// shows a fainter bar alone, and an idle one shows nothing.
void Actor::drawLabel() {
    // The open card deck covers the lower labels.
    if (deck.isOpen && y + 10.0f - camera.y > deck.panelY) return;
    const float sx = x - camera.x, sy = y - camera.y;
    const int bx1 = static_cast<int>(sx - 8), bx2 = static_cast<int>(sx + 8);
    const int by1 = static_cast<int>(sy + 10), by2 = static_cast<int>(sy + 14);
    // A taskKey of 0 means no task.
    const bool busy = taskKey != 0;
    if (hovered && busy) {
        std::string& text = labelText();
        text.assign(name);
        text.append(" is ");
        text.append(taskStatus);
        util.drawOutlinedText(text, sx, sy, ALLEGRO_ALIGN_CENTRE, labelWhite);
        drawProgressBar(bx1, by1, bx2, by2, taskRatio(), 1.0f, barFill, barBackground);
    } else if (hovered) {
        util.drawOutlinedText(name, sx, sy - 5, ALLEGRO_ALIGN_CENTRE, labelWhite);
    } else if (busy) {
        drawProgressBar(bx1, by1, bx2, by2, taskRatio(), 0.25f, barFill, barBackground);
    }
}

// Hovering shows the bar at full strength; otherwise it follows the bubble's fade and is skipped
// at zero.
void Actor::drawTemperamentBar() {
    const float a = hovered ? 1.0f : bubbleAlpha;
    if (!hovered && a <= 0) return;
    // Dropping the fraction keeps the bar's edges on whole pixels while the actor moves.
    const float cx = static_cast<float>(static_cast<int>(x));
    const float cy = static_cast<float>(static_cast<int>(y + 9));
    al_draw_filled_rectangle(cx - 25, cy - 2, cx + 25, cy + 2,
                             al_map_rgba_f(0.1f * a, 0.1f * a, 0.1f * a, 0.75f * a));
    if (ALLEGRO_FONT* font = displayManager.font) {
        // At a = 0.5 this gives 127 for the colour and 40 for the alpha. Under premultiplied
        // blending the low alpha makes the signs brighten what lies behind them.
        const unsigned char c = static_cast<unsigned char>(static_cast<int>(255 * a));
        const unsigned char k = static_cast<unsigned char>(static_cast<int>(80 * a));
        const ALLEGRO_COLOR sign = al_map_rgba(c, c, c, k);
        al_draw_text(font, sign, cx - 27, cy - 6, ALLEGRO_ALIGN_RIGHT, "-");
        al_draw_text(font, sign, cx + 27, cy - 6, ALLEGRO_ALIGN_LEFT, "+");
    }
    // Maps the mood from -1..1 to 0..1, which blends the fill from dull red to the interface
    // green; a neutral mood gets half of each.
    const float h = std::clamp((temperament + 1.0f) * 0.5f, 0.0f, 1.0f);
    const ALLEGRO_COLOR good = ui.colourGreen;
    const ALLEGRO_COLOR fill =
        al_map_rgba_f(((1 - h) * 0.75f + h * good.r) * a, ((1 - h) * 0.3f + h * good.g) * a,
                      ((1 - h) * 0.3f + h * good.b) * a, a);
    // The bar grows from the centre: 0.6 reaches 15 to the right and -0.4 reaches 10 to the left.
    // A mood of exactly 0 gets a sliver of 2 so that something is visible.
    float end = cx + temperament * 25.0f;
    if (end == cx) end = cx + 2.0f;
    al_draw_filled_rectangle(cx, cy - 2, end, cy + 2, fill);
    al_draw_rectangle(cx - 25, cy - 2, cx + 25, cy + 2, al_map_rgba_f(0.6f * a, 0.6f * a, 0.6f * a, a), 1);
}

// ------------------------------------------------------------------ the table

void createActors() {
    // Frees any earlier set first, so calling this again does not leak the old actors.
    deleteActors();
    actors[ACTOR_PLAYER] = new ActorPlayer();
    actors[ACTOR_PLAYER]->activate();
    // Replaces the 40 above the actor that setup uses, so it has to follow construction.
    actors[ACTOR_PLAYER]->labelY = static_cast<int>(actors[ACTOR_PLAYER]->y - 90);
    actors[ACTOR_LEGATE] = new ActorLegate();
    actors[ACTOR_LEGATE]->labelY = static_cast<int>(actors[ACTOR_LEGATE]->y - 90);
    actors[ACTOR_MAGISTRATE] = new ActorMagistrate();
    actors[ACTOR_MAGISTRATE]->labelY = static_cast<int>(actors[ACTOR_MAGISTRATE]->y - 90);
    actors[ACTOR_MAP] = new ActorMap();
    actors[ACTOR_DECK] = new ActorDeck();
    actors[ACTOR_CITY] = new ActorCity();
    // Only the city and the player are activated here; this function leaves the others as their
    // constructors made them.
    actors[ACTOR_CITY]->activate();
    actors[ACTOR_DOCTORE] = new ActorDoctore();
    actors[ACTOR_MEDICUS] = new ActorMedicus();
    actors[ACTOR_AGENT] = new ActorAgent();
    actors[ACTOR_ARCHITECT] = new ActorArchitect();
    actors[ACTOR_FABER] = new ActorFaber();
    actors[ACTOR_EDUCATOR] = new ActorEducator();
    actors[ACTOR_EMPTOR] = new ActorEmptor();
    actors[ACTOR_AGRICULTOR] = new ActorAgricultor();
    actors[ACTOR_VINTNER] = new ActorVintner();
    actors[ACTOR_SACERDOS] = new ActorSacerdos();
    actors[ACTOR_BARD] = new ActorBard();
    actors[ACTOR_HARUSPEX] = new ActorHaruspex();
    actors[ACTOR_VIATOR] = new ActorViator();
    actors[ACTOR_NUNTIUS] = new ActorNuntius();
    actors[ACTOR_MINISTRATOR] = new ActorMinistrator();
    // This makes 22 actors for 25 slots, so code that walks the table must expect null entries.
    actors[ACTOR_FIGULUS] = new ActorFigulus();
}

void deleteActors() {
    // The loop takes each slot by reference so that it can be set to null after the delete, which
    // makes a second call harmless.
    for (Actor*& a : actors) {
        if (!a) continue;
        a->x = a->y = 0.0f;
        a->present = a->visible = a->active = a->hovered = false;
        delete a;
        a = nullptr;
    }
}
