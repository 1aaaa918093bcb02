// The player, the yard's icons (city, map, deck) and the staff.
#include <allegro5/allegro_font.h>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "core/Camera.h"
#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "ludus/OptionHandlers.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "core/Utility.h"
#include "shell/WordLists.h"
#include "combat/GladiatorManager.h"
#include "gfx/ShaderManager.h"
#include "ludus/buttonHandler.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ludus/Ludus.h"
#include "platform/Random.h"
#include "ludus/MI_ActorContainer.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// The index is not checked, and the reference points into ludus.actorSpots, so the table must be
// filled before any actor here is constructed.
const ActorSpot& spot(int index) {
    return ludus.actorSpots[index];
}

// Where the staff wait until they are hired.
constexpr int OFFSTAGE = -100;

// A member of staff: its place, its daily needs and its price.
void staff(Actor& a, int id, int px, int py, float food, float water, float price, bool forHire) {
    // Food comes before water in the arguments, and both are daily amounts. Everyone set up here
    // counts as an employee, even those who are not for hire.
    a.setup(id, px, py);
    a.upkeepFood = food;
    a.upkeepWater = water;
    a.hirePrice = price;
    a.hireable = forHire;
    a.employee = true;
}

// The upkeep text is written by hand and not built from the amounts given to staff, so a change to
// one needs a change to the other.
void texts(Actor& a, const char* name, const char* description, const char* upkeep, const char* effect) {
    a.name = name;
    a.description = description;
    a.upkeepText = upkeep;
    a.effectText = effect;
}

// A float as a stream writes it.
std::string streamed(float v) {
    // A stream drops trailing zeros, so 3.0f reads "3", where std::to_string would give
    // "3.000000".
    std::ostringstream out;
    out << v;
    return out.str();
}

} // namespace

// ------------------------------------------------------------------- player

ActorPlayer::ActorPlayer() {
    std::cout << "ActorPlayer::setup()\n";
    setup(ACTOR_PLAYER, spot(26).x, spot(26).y);
    name = "Lanista and Velmor " + randomFemaleName() + " " + randomFemaleCognomen();
    // The extra cognomina are rolled as for the officials, about one in 9 and one in 39, and both
    // can be added.
    if (gameRand() % 9 + 1 == 5) name += " " + randomFemaleCognomen();
    if (gameRand() % 39 + 1 == 12) name += " " + randomFemaleCognomen();
    description = "A bitter, yet courageous woman who doesn't suffer fools.";
    hirePrice = 1.0f;
    upkeepFood = 1.0f;
    upkeepWater = 1.0f;
    patience = 5;
}

// --------------------------------------------------------------------- city

ActorCity::ActorCity() {
    setup(ACTOR_CITY, spot(30).x, spot(30).y);
    nextPeriodDay = 0;
    periodDays = 1;
    name = "City Marketplace";
    description = "Buy/Sell/Trade Wares";
    hirePrice = 1.0f;
}

void ActorCity::onPeriod(int day) {
    // Runs at most once for a given day. openForm calls it too, so the candidates are there even
    // if the day's own call has not come yet.
    if (day < nextPeriodDay) return;
    nextPeriodDay = day + 1;
    Form& city = ui.forms[GS_CITY_MARKET];
    // Switched off before the list is looked up, so that the early return below leaves no button
    // leading to an empty form.
    city.setEnabledByKey(BTN_CITY_HIRE_EMPLOYEES, false);
    Form& hire = ui.forms[GS_HIRE_EMPLOYEES];
    // The cast gives null when the form has no such item or it is of another type; there is then
    // nothing to fill.
    auto* list = dynamic_cast<MI_ActorContainer*>(hire.getItemByKey(CONTAINER_HIRE_EMPLOYEES));
    if (!list) return;
    list->actorDisplay =
        dynamic_cast<MI_ContainerItemActor*>(hire.getItemByKey(CONTAINER_HIRE_EMPLOYEES_SELECTED));
    list->fillWithCandidates();
    if (!list->actorItems.empty()) city.setEnabledByKey(BTN_CITY_HIRE_EMPLOYEES, true);
}

void ActorCity::openForm() {
    if (deck.isOpen) return;
    onPeriod(ludus.daysPast);
    Form& city = ui.forms[GS_CITY_MARKET];
    // Worked out again from the list as it stands, because onPeriod returns early on a second
    // visit the same day and would not notice a list emptied since.
    city.setEnabledByKey(BTN_CITY_HIRE_EMPLOYEES, false);
    auto* list =
        dynamic_cast<MI_ActorContainer*>(ui.forms[GS_HIRE_EMPLOYEES].getItemByKey(CONTAINER_HIRE_EMPLOYEES));
    if (list && !list->actorItems.empty()) city.setEnabledByKey(BTN_CITY_HIRE_EMPLOYEES, true);
    city.setCostsByKey(BTN_CITY_PIT_FIGHT, pitFightCost, 0, 0, 0, 0);

    // A pit fight needs at least one man of the player's own. The tests below can take the
    // permission away but not give it back, so their order does not matter to it.
    bool canFight = !gladiatorManager.localPlayerGladiators.empty();
    // During the tutorial both hiring and pit fights stay shut until the Legate has arrived. This
    // must follow the hiring test above, or that would open the button again.
    if (storyEvents.tutorialActive && !storyEvents.legateArrived) {
        city.setEnabledByKey(BTN_CITY_HIRE_EMPLOYEES, false);
        canFight = false;
    }
    // With the next fight on day 12 and today day 10 the caption says 2 days. The agent's form
    // offers the same fight, so its button gets the same words.
    if (nextPitFightDay > ludus.daysPast) {
        const std::string caption =
            "Next Pit Fight: " + std::to_string(std::max(1, nextPitFightDay - ludus.daysPast)) + " days";
        city.setTxtByKey(BTN_CITY_PIT_FIGHT, caption);
        ui.forms[GS_AGENT_INFO].setTxtByKey(BTN_AGENT_PIT, caption);
        canFight = false;
    }
    city.setEnabledByKey(BTN_CITY_PIT_FIGHT, canFight);
    refreshMarketButtons();
    ui.showForm(GS_CITY_MARKET);
}

// ---------------------------------------------------------------------- map

ActorMap::ActorMap() {
    setup(ACTOR_MAP, spot(31).x, spot(31).y);
    name = "Map of Games";
    description = "Map of arena games that you can attend.";
    hirePrice = 1.0f;
}

void ActorMap::draw() {
    Actor::draw();
    // The actor itself is drawn above in any case; the score belongs to the yard and is left out
    // on other screens.
    if (!present || !visible || !active || gameFlow.state != GS_LUDUS) return;
    // The open card deck would cover the score.
    if (deck.isOpen && y + 10.0f - camera.y > deck.panelY) return;
    const float beaten = stats.slots[STAT_TOTAL_BOSSES_BEATEN].value;
    char text[48];
    // The %g format shows whole floats without decimals, as in "2 / 12", and snprintf cuts
    // anything too long for the buffer.
    std::snprintf(text, sizeof text, "%g / %g", static_cast<double>(beaten),
                  static_cast<double>(stats.slots[STAT_BOSS_BATTLES].value));
    // One string is kept for all frames. The lambda runs once and reserves 48 characters, and text
    // holds at most 47, so the assign below needs no new memory.
    static std::string score = [] {
        std::string s;
        s.reserve(48);
        return s;
    }();
    score.assign(text);
    // The score is red until three bosses are beaten, then white.
    const ALLEGRO_COLOR colour =
        beaten < 3 ? al_map_rgba_f(0.8f, 0.2f, 0.2f, 1.0f) : al_map_rgba_f(1, 1, 1, 1);
    // Depth is off while the score is drawn and must be switched on again afterwards, so put no
    // return between the two calls.
    shaderManager.useDepth(false, false);
    // The camera offset turns the yard position into a screen position, and the 12 lifts the score
    // above the map's own point.
    util.drawOutlinedText(score, x - camera.x, y - camera.y - 12, ALLEGRO_ALIGN_CENTRE, colour);
    shaderManager.useDepth(true, false);
}

void ActorMap::openForm() {
    if (deck.isOpen) return;
    // The locations are updated before the form appears, so it does not open on an old state.
    updateMapLocations();
    ui.forms[GS_MAP].setTxtByKey(LBL_MAP_STATS, streamed(stats.slots[STAT_TOTAL_BOSSES_BEATEN].value) +
                                                    " / " + streamed(stats.slots[STAT_BOSS_BATTLES].value) +
                                                    " have been defeated.");
    ui.showForm(GS_MAP);
}

// --------------------------------------------------------------------- deck

ActorDeck::ActorDeck() {
    setup(ACTOR_DECK, spot(48).x, spot(48).y);
    name = "Jupiters Blessings";
    description = "Deck of Upgrade Cards";
    hirePrice = 1.0f;
}

void ActorDeck::openForm() {
    // Acts as a switch. A deck still sliding open counts as open, so a second click during the
    // movement closes it.
    if (deck.opening || deck.isOpen)
        deck.hide();
    else
        deck.show();
}

// -------------------------------------------------------------- minor staff

namespace {
// The minor staff wait offstage, eat and drink nothing and are not for hire; the price of 1 is a
// filler. Their upkeep and effect texts stay empty.
void minor(Actor& a, int id, const char* name, const char* description) {
    staff(a, id, OFFSTAGE, OFFSTAGE, 0, 0, 1.0f, false);
    texts(a, name, description, "", "");
}
} // namespace

ActorFigulus::ActorFigulus() {
    minor(
        *this, ACTOR_FIGULUS, "Figulus",
        "A figulus can build more resiliant casks so you lose less food/wine/water when travelling to remote "
        "arenas.");
}
void ActorFigulus::openForm() {
    ui.showForm(GS_FIGULUS_INFO);
}

ActorViator::ActorViator() {
    minor(*this, ACTOR_VIATOR, "Viator",
          "A well-travelled wayfarer has shortcuts and contacts everywhere, reducing travelling costs for "
          "remote "
          "games.");
}
void ActorViator::openForm() {
    ui.showForm(GS_VIATOR_INFO);
}

ActorNuntius::ActorNuntius() {
    minor(
        *this, ACTOR_NUNTIUS, "Nuntius",
        "A messenger will alert you when new items that are available in the marketplace so you never miss a "
        "rare item.");
}
void ActorNuntius::openForm() {
    ui.showForm(GS_NUNTIUS_INFO);
}

ActorMinistrator::ActorMinistrator() {
    minor(
        *this, ACTOR_MINISTRATOR, "Ministrator",
        "Takes care of daily ludus management tasks such as balancing food/wine/coin, securing armaments for "
        "gladiators.");
}
void ActorMinistrator::openForm() {
    ui.showForm(GS_MINISTRATOR_INFO);
}

// ---------------------------------------------------------- staff for hire

ActorDoctore::ActorDoctore() {
    // The Doctore has a place of his own in the yard from the start, while the others for hire
    // begin at OFFSTAGE. The numbers are 2 food, 2 water and a price of 25.
    staff(*this, ACTOR_DOCTORE, spot(DOCTORE_ACTOR_SPOT).x, spot(DOCTORE_ACTOR_SPOT).y, 2, 2, 25, true);
    texts(*this, "Doctore",
          "As an ex-gladiator himself, this guy can train and upgrade your gladiators with skill and speed.",
          "2 Food, 2 Water / per Day", "Training");
    // Patience starts between 15 and 21 and is rolled once, at construction, so hiring him again
    // does not roll it here.
    patience = 15 + gameRand() % 7;
}

ActorAgent::ActorAgent() {
    staff(*this, ACTOR_AGENT, OFFSTAGE, OFFSTAGE, 1, 1, 13, true);
    texts(*this, "Agent",
          "Dirty work is his speciality. If you need some spying, stealing, or want to wager on pit fights - "
          "this "
          "is your man.",
          "1 food, 1 water / day", "Dirty work, free pit fights");
    // Set after staff, and for the Agent alone among the actors built in this group.
    popTexts = false;
}

ActorMedicus::ActorMedicus() {
    staff(*this, ACTOR_MEDICUS, OFFSTAGE, OFFSTAGE, 1, 1, 34, true);
    texts(*this, "Medicus",
          "A skilled healer fixes up a hurt gladiator in a fraction of the time that they would heal "
          "naturally.",
          "1 Food, 1 Water / Day", "Gladiator Healing");
}

ActorArchitect::ActorArchitect() {
    staff(*this, ACTOR_ARCHITECT, OFFSTAGE, OFFSTAGE, 2, 1, 65, true);
    texts(
        *this, "Architect",
        "Builds stationary additions to your ludus for comfort and profit (upgrades stay even if he leaves.)",
        "2 Food, 1 Water / day", "Ludus upgrades");
}

ActorFaber::ActorFaber() {
    staff(*this, ACTOR_FABER, OFFSTAGE, OFFSTAGE, 1, 1, 75, true);
    texts(*this, "Faber", "A faber automatically repairs damaged equipment and makes upgrades cheaper.",
          "1 Water, 1 Food / day", "Inexpensive upgrades and equipment repairs.");
}

ActorEducator::ActorEducator() {
    // The needs differ here, so the order counts: 1 food, then 2 water, as the text below says.
    staff(*this, ACTOR_EDUCATOR, OFFSTAGE, OFFSTAGE, 1, 2, 30, true);
    texts(*this, "Educator",
          "An educator helps turn your gladiators into self-actualized men that function at peak performance "
          "at "
          "all times",
          "1 Food, 2 Water / day", "Morale, AI Proficiency");
}

ActorEmptor::ActorEmptor() {
    staff(*this, ACTOR_EMPTOR, OFFSTAGE, OFFSTAGE, 2, 1, 45, true);
    texts(
        *this, "Emptor",
        "A skilled negotiator and merchant, he can buy everything cheaper and influence the Legate's favour.",
        "2 Food, 1 Water / day", "Reduced costs on upgrades and resources.");
}

ActorHaruspex::ActorHaruspex() {
    staff(*this, ACTOR_HARUSPEX, OFFSTAGE, OFFSTAGE, 1, 1, 72, true);
    texts(*this, "Haruspex", "Making a sacrifice can win favour from the Gods...", "1 Food, 1 Water / day",
          "Sacrifices to the Gods");
}

ActorAgricultor::ActorAgricultor() {
    // He needs water but no food. The food he brings in appears below as text and is not set by
    // this constructor.
    staff(*this, ACTOR_AGRICULTOR, OFFSTAGE, OFFSTAGE, 0, 1, 25, true);
    texts(*this, "Agricultor",
          "Food is power! If you don't have enough food, men will die. Dead men don't earn money. Make sure "
          "they're fed.",
          "1 Water/day", "4 Food/day");
}

ActorVintner::ActorVintner() {
    // The text names water before food, the reverse of the argument order; with 1 of each the two
    // still agree, but keep it in mind when changing either.
    staff(*this, ACTOR_VINTNER, OFFSTAGE, OFFSTAGE, 1, 1, 100, true);
    texts(*this, "Vintner",
          "An in-house vintner can produce wine right here in the ludus. Intimate with the Magistrate, he "
          "can also "
          "be leveraged to increase favour.",
          "1 Water, 1 Food / day", "Wine, Magistrate Favour");
}

ActorSacerdos::ActorSacerdos() {
    staff(*this, ACTOR_SACERDOS, OFFSTAGE, OFFSTAGE, 1, 1, 100, true);
    texts(*this, "Sacerdos",
          "Never speaks, but appears to boost all natural processes of those nearby. What are these strange "
          "lights?",
          "Nothing", "Healing, Training, and Morale Boost");
}

ActorBard::ActorBard() {
    staff(*this, ACTOR_BARD, OFFSTAGE, OFFSTAGE, 1, 1, 13, true);
    texts(*this, "Bard",
          "This entertainer is a constant morale boost for your gladiators, with upgrades helping them to "
          "level up "
          "and heal faster.",
          "1 Food, 1 Water / Day", "Morale");
}
