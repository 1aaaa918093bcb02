// The click handlers of the employees' screens: close, dismiss, and hand a
// task to the employee after greying out the screen's row of tasks.
#include <iostream>

#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "audio/SoundManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "ludus/buttonHandler.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// Each of these tables lists the task buttons of one screen and is used twice: disableRow greys
// out exactly these keys, and isTaskKey accepts only these as tasks. A task key left out of its
// table would stay enabled and be ignored when pressed. The close and dismiss keys do not belong
// here, as they are matched separately.
const int architectKeys[] = {BTN_ARCHITECT_PALUS,      BTN_ARCHITECT_COALS,       BTN_ARCHITECT_STONES,
                             BTN_ARCHITECT_WALL,       BTN_ARCHITECT_QUARTERS,    BTN_ARCHITECT_WELL,
                             BTN_ARCHITECT_APOTHACARY, BTN_ARCHITECT_WINE_CELLAR, BTN_ARCHITECT_GRAIN_SHELTER,
                             BTN_ARCHITECT_BATHS};
const int medicusKeys[] = {BTN_MEDICUS_ANTIBIOTICS, BTN_MEDICUS_ANESTHESIA, BTN_MEDICUS_ANTISEPTICS,
                           BTN_MEDICUS_PAINKILLERS, BTN_MEDICUS_HANDWASHING};
// The order the Doctore's row is greyed out in.
const int doctoreKeys[] = {BTN_DOCTORE_TRAIN_RETIARIUS,
                           BTN_DOCTORE_TRAIN_MURMILLO,
                           BTN_DOCTORE_TRAIN_DEFENSE_SHUFFLE,
                           BTN_DOCTORE_TRAIN_ATTACK_SHUFFLE,
                           BTN_DOCTORE_TRAIN_AIMED_DEFENSE,
                           BTN_DOCTORE_TRAIN_AIMED_ATTACK,
                           BTN_DOCTORE_TRAIN_ROLL_ATTACK,
                           BTN_DOCTORE_TRAIN_THROW_WEAPONS,
                           BTN_DOCTORE_TRAIN_EVASIVE_ROLL,
                           BTN_DOCTORE_TRAIN_SHEILD_CONTROL,
                           BTN_DOCTORE_TRAIN_BLADE_CONTROL,
                           BTN_DOCTORE_TRAIN_DISARM_WEAPON,
                           BTN_DOCTORE_TRAIN_DISARM_SHEILD,
                           BTN_DOCTORE_TRAIN_DISMEMBERMENT,
                           BTN_DOCTORE_TRAIN_ATTACK_VECTOR,
                           BTN_DOCTORE_TRAIN_STRAP,
                           BTN_DOCTORE_TRAIN_NET_DEFENSE,
                           BTN_DOCTORE_TRAIN_SPEAR_DEFENSE,
                           BTN_DOCTORE_TRAIN_DEEP_BREATHING,
                           BTN_DOCTORE_TRAIN_WEIGHT_TRAINING,
                           BTN_DOCTORE_TRAIN_INTERPRETIVE_DANCE,
                           BTN_DOCTORE_TRAIN_LOW_MASS_STANCE,
                           BTN_DOCTORE_TRAIN_HUMILITY,
                           BTN_DOCTORE_TRAIN_BERSERK,
                           BTN_DOCTORE_TRAIN_YEILD,
                           BTN_DOCTORE_TRAIN_MINDFULNESS,
                           BTN_DOCTORE_TRAIN_MIND_CONTROL,
                           BTN_DOCTORE_TRAIN_CRIT,
                           BTN_DOCTORE_TRAIN_ENDURANCE,
                           BTN_DOCTORE_TRAIN_WIND_SPRINT,
                           BTN_DOCTORE_TRAIN_NIMBLE};
// BTN_AGENT_PIT is left out on purpose of the scheme: buttonHandler_agent treats it apart, so it
// neither starts a task nor is greyed out with this row.
const int agentKeys[] = {BTN_AGENT_SPY_MAGISTRATE, BTN_AGENT_SPY_LEGATE, BTN_AGENT_WOMEN,
                         BTN_AGENT_STEAL_ARMOUR, BTN_AGENT_STEAL_WEAPON};
const int vintnerKeys[] = {BTN_VINTNER_QUALITY_CASK,
                           BTN_VINTNER_LARGE_CASK,
                           BTN_VINTNER_MONETIZE_MAGISTRATE_TEMP,
                           BTN_VINTNER_MONETIZE_MAGISTRATE_BRIBE,
                           BTN_VINTNER_MONETIZE_MAGISTRATE_SLAVES,
                           BTN_VINTNER_VITICULTURE};
const int sacerdosKeys[] = {BTN_SACERDOS_MARS,   BTN_SACERDOS_VENUS,   BTN_SACERDOS_NEPTUNE,
                            BTN_SACERDOS_VULCAN, BTN_SACERDOS_MERCURY, BTN_SACERDOS_APOLLO,
                            BTN_SACERDOS_JUNO};
const int emptorKeys[] = {BTN_EMPTOR_REDUCE_UPGRADE_COST,       BTN_EMPTOR_DOWNGRADE_REBATE_INCREASE,
                          BTN_EMPTOR_MARKET_FOOD_COST_REDUCED,  BTN_EMPTOR_MARKET_WINE_COST_REDUCED,
                          BTN_EMPTOR_MARKET_WATER_COST_REDUCED, BTN_EMPTOR_MONETIZE_LEGATE_TEMP,
                          BTN_EMPTOR_MONETIZE_LEGATE_BRIBE,     BTN_EMPTOR_MONETIZE_LEGATE_SLAVES};
const int educatorKeys[] = {BTN_EDUCATOR_PHILOSOPHY,  BTN_EDUCATOR_FOCUS, BTN_EDUCATOR_ANATOMY,
                            BTN_EDUCATOR_DIOSCORIDES, BTN_EDUCATOR_GALEN, BTN_EDUCATOR_PSYCHOLOGY};
const int bardKeys[] = {BTN_BARD_SINGING_LESSONS, BTN_BARD_SONG_OF_JUNO,  BTN_BARD_SONG_OF_MINERVA,
                        BTN_BARD_SONG_OF_VENUS,   BTN_BARD_SONG_OF_DIANA, BTN_BARD_SONG_OF_VESTA,
                        BTN_BARD_SONG_OF_CERES};
const int haruspexKeys[] = {BTN_HARUSPEX_SACRIFICE_MAG_TEMP, BTN_HARUSPEX_SACRIFICE_MAG_DEATH,
                            BTN_HARUSPEX_SACRIFICE_LEG_TEMP, BTN_HARUSPEX_SACRIFICE_LEG_DEATH,
                            BTN_HARUSPEX_OPPONENT_HP,        BTN_HARUSPEX_OPPONENT_AI,
                            BTN_HARUSPEX_OPPONENT_BLESSINGS};
// BTN_FABER_AUTO_UPGRADE is a task button. It is not CHECK_FABER_AUTO_UPGRADE, the check box that
// switches autoUpgrade on the actor through checkboxHandler.
const int faberKeys[] = {BTN_FABER_WEAPON_CHEAPER, BTN_FABER_HELM_CHEAPER,      BTN_FABER_SHIELD_CHEAPER,
                         BTN_FABER_ARMOR_CHEAPER,  BTN_FABER_AUTO_REPAIR_SPEED, BTN_FABER_AUTO_REPAIR_SPEED_2,
                         BTN_FABER_AUTO_UPGRADE};
const int agricultorKeys[] = {BTN_AGRICULTOR_IRRIGATION, BTN_AGRICULTOR_BOTANY, BTN_AGRICULTOR_FOOD_PREP,
                              BTN_AGRICULTOR_HYGENIC_STORAGE};

// N is deduced from the array's type, so the loop covers the whole table without a separate count.
// A plain pointer would not compile here, which keeps a wrong length from being passed.
template <std::size_t N> void disableRow(int form, const int (&keys)[N]) {
    Form& f = ui.forms[form];
    for (int key : keys)
        f.setEnabledByKey(key, false);
}

template <std::size_t N> bool isTaskKey(int key, const int (&keys)[N]) {
    for (int k : keys)
        if (k == key) return true;
    return false;
}

// Skips a form that does not exist, so callers need not check before closing a screen.
void hideForm(int form) {
    if (ui.forms[form].exists) ui.forms[form].hide();
}

// Close, dismissal and task keys as every screen handles them; true when the key was the screen's.
template <std::size_t N>
bool handleStaffKey(int key, int form, int actorId, int closeKey, int fireKey, const int (&taskKeys)[N],
                    void (*disable)()) {
    // Close and dismissal are tested ahead of the task table, and each returns at once, so neither
    // can also start a task or grey out the row.
    if (key == closeKey) {
        hideForm(form);
        return true;
    }
    if (key == fireKey) {
        hideForm(form);
        // Only the employee is deactivated; the task buttons are left as they are.
        ludus.deactivateActor(actorId);
        return true;
    }
    // False means the key belongs to another screen or to none, and that nothing has been changed.
    if (!isTaskKey(key, taskKeys)) return false;
    // The row is greyed out before the task starts, and also when presentActor finds nobody, in
    // which case the screen just closes with no task begun. The button's key is passed on
    // unchanged, so it also tells the actor which task was chosen.
    disable();
    if (Actor* a = presentActor(actorId)) a->startTask(key);
    hideForm(form);
    return true;
}

} // namespace

// This wrapper and those after it tie a screen's form to its own table. They take no arguments so
// that they fit the function pointer of handleStaffKey, and they stand outside the unnamed
// namespace so that other code can grey out a row too. Form and table must belong together, as the
// keys are looked up in that form.
void disableArchitectButtons() {
    disableRow(GS_ARCHITECT_INFO, architectKeys);
}
void disableMedicusButtons() {
    disableRow(GS_MEDICUS_INFO, medicusKeys);
}
void disableDoctoreTrainingButtons() {
    std::cout << "disableDoctoreTrainingButtons()\n";
    disableRow(GS_DOCTORE_INFO, doctoreKeys);
}
void disableAgentButtons() {
    disableRow(GS_AGENT_INFO, agentKeys);
}
void disableVintnerButtons() {
    disableRow(GS_VINTNER_INFO, vintnerKeys);
}
void disableSacerdosButtons() {
    disableRow(GS_SACERDOS_INFO, sacerdosKeys);
}
void disableEmptorButtons() {
    disableRow(GS_EMPTOR_INFO, emptorKeys);
}
void disableEducatorButtons() {
    disableRow(GS_EDUCATOR_INFO, educatorKeys);
}
void disableBardButtons() {
    disableRow(GS_BARD_INFO, bardKeys);
}
void disableHaruspexButtons() {
    disableRow(GS_HARUSPEX_INFO, haruspexKeys);
}
void disableFaberButtons() {
    disableRow(GS_FABER_INFO, faberKeys);
}
void disableAgricultorButtons() {
    disableRow(GS_AGRICULTOR_INFO, agricultorKeys);
}

// The pattern for the simple screens: everything goes through handleStaffKey, and its result is
// dropped because nothing follows an unknown key. Mind the order of the arguments: the close and
// dismiss keys are both plain integers, so swapping them would compile and make the close button
// dismiss the employee.
void buttonHandler_architect(int key) {
    handleStaffKey(key, GS_ARCHITECT_INFO, ACTOR_ARCHITECT, BTN_ARCHITECT_CLOSE, BTN_ARCHITECT_FIRE,
                   architectKeys, disableArchitectButtons);
}

void buttonHandler_medicus(int key) {
    handleStaffKey(key, GS_MEDICUS_INFO, ACTOR_MEDICUS, BTN_MEDICUS_CLOSE, BTN_MEDICUS_FIRE, medicusKeys,
                   disableMedicusButtons);
}

void buttonHandler_doctore(int key) {
    // The close key is taken here, through the ui's own hideForm, so it does not reach the close
    // branch of handleStaffKey.
    if (key == BTN_DOCTORE_CLOSE) {
        ui.hideForm(GS_DOCTORE_INFO);
        return;
    }
    // Worked out separately because handleStaffKey also returns true for a dismissal, and only a
    // chosen task is followed by the refresh below.
    const bool task = isTaskKey(key, doctoreKeys);
    handleStaffKey(key, GS_DOCTORE_INFO, ACTOR_DOCTORE, BTN_DOCTORE_CLOSE, BTN_DOCTORE_FIRE, doctoreKeys,
                   disableDoctoreTrainingButtons);
    if (!task) return;
    // The closed screen uncovers the yard: its hover tests run again at once.
    ALLEGRO_EVENT refresh{};
    // Allegro's macro packs the four letters into one large number, well clear of the library's
    // own event types, so this cannot be taken for a real mouse event. The other fields stay zero.
    refresh.type = ALLEGRO_GET_EVENT_TYPE('M', 'I', 'N', 'E');
    ludus.onMouseMove(refresh);
}

void buttonHandler_agent(int key) {
    if (key != BTN_AGENT_PIT) {
        handleStaffKey(key, GS_AGENT_INFO, ACTOR_AGENT, BTN_AGENT_CLOSE, BTN_AGENT_FIRE, agentKeys,
                       disableAgentButtons);
        return;
    }
    // The screen closes first, so it is gone even when the fight is then refused.
    hideForm(GS_AGENT_INFO);
    // With one day or none left no fight is arranged, and the denied sound is the player's only
    // answer.
    if (ludus.daysUntilEnd <= 1) {
        soundManager.ui(SND_BUTTON_CLICK_DENIED);
        return;
    }
    // The form keeps its value while hidden, so the wager can still be read. The cast drops any
    // fraction: 2.9 becomes 2, and 0.5 becomes 0 and is turned away below.
    const int wager = static_cast<int>(ui.forms[GS_AGENT_INFO].getValByKey(NUMBOX_AGENT_WAGER_AMOUNT));
    if (wager <= 0) {
        std::cout
            << "wager was 0 or less than 0 and this shouldnt happen because the pit fight button should be "
               "disabled if i cant wager at least 2 coin.\n";
        return;
    }
    // The wager is used twice, in the battle itself and as the cost on the setup screen's OK
    // button, and both must get the same number.
    gameFlow.generateNextBattle(1, true, ACTOR_CITY, 1, wager);
    ui.forms[GS_BATTLE_SETUP].setCostsByKey(BTN_BATTLE_SETUP_OK, wager, 0, 0, 0, 0);
    // Reached only when a battle was generated, so a refused fight does not move the date. A fight
    // arranged on day 10 sets the next one to day 13.
    if (auto* city = dynamic_cast<ActorCity*>(presentActor(ACTOR_CITY)))
        city->nextPitFightDay = ludus.daysPast + 3;
}

void buttonHandler_vintner(int key) {
    handleStaffKey(key, GS_VINTNER_INFO, ACTOR_VINTNER, BTN_VINTNER_CLOSE, BTN_VINTNER_FIRE, vintnerKeys,
                   disableVintnerButtons);
}

// To follow one key through: BTN_SACERDOS_MARS is neither the close nor the dismiss key but is in
// sacerdosKeys, so the row is greyed out, the actor gets startTask with that same key, and the
// form is hidden.
void buttonHandler_sacerdos(int key) {
    handleStaffKey(key, GS_SACERDOS_INFO, ACTOR_SACERDOS, BTN_SACERDOS_CLOSE, BTN_SACERDOS_FIRE, sacerdosKeys,
                   disableSacerdosButtons);
}

void buttonHandler_emptor(int key) {
    handleStaffKey(key, GS_EMPTOR_INFO, ACTOR_EMPTOR, BTN_EMPTOR_CLOSE, BTN_EMPTOR_FIRE, emptorKeys,
                   disableEmptorButtons);
}

void buttonHandler_educator(int key) {
    handleStaffKey(key, GS_EDUCATOR_INFO, ACTOR_EDUCATOR, BTN_EDUCATOR_CLOSE, BTN_EDUCATOR_FIRE, educatorKeys,
                   disableEducatorButtons);
}

void buttonHandler_bard(int key) {
    handleStaffKey(key, GS_BARD_INFO, ACTOR_BARD, BTN_BARD_CLOSE, BTN_BARD_FIRE, bardKeys,
                   disableBardButtons);
}

void buttonHandler_haruspex(int key) {
    handleStaffKey(key, GS_HARUSPEX_INFO, ACTOR_HARUSPEX, BTN_HARUSPEX_CLOSE, BTN_HARUSPEX_FIRE, haruspexKeys,
                   disableHaruspexButtons);
}

void buttonHandler_faber(int key) {
    // The automatic-repair check box reports to the check box handler, never here.
    handleStaffKey(key, GS_FABER_INFO, ACTOR_FABER, BTN_FABER_CLOSE, BTN_FABER_FIRE, faberKeys,
                   disableFaberButtons);
}

// A new task button needs only its key in agricultorKeys; the greying out and the handling here
// both follow from the table.
void buttonHandler_agricultor(int key) {
    handleStaffKey(key, GS_AGRICULTOR_INFO, ACTOR_AGRICULTOR, BTN_AGRICULTOR_CLOSE, BTN_AGRICULTOR_FIRE,
                   agricultorKeys, disableAgricultorButtons);
}
