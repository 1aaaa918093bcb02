// The trainer and the healer: techniques and automatic training, remedies
// and automatic healing.
#include <algorithm>
#include <allegro5/allegro_font.h>
#include <iostream>

#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ludus/Ludus.h"
#include "online/SteamManager.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

const ALLEGRO_COLOR white{1.0f, 1.0f, 1.0f, 1.0f};

// The Curse of Mysticae: its bearer heals only up to half his HP.
constexpr int CURSE_OF_MYSTICAE_CARD = 10;

// The techniques in the order their costs are set; days holds the fewest days
// a research takes, doctoreMaxDays the most.
const StaffTask doctoreTasks[] = {
    {BTN_DOCTORE_TRAIN_HUMILITY, "researching Humility", 1, 0, 0, 0, 1},
    {BTN_DOCTORE_TRAIN_YEILD, "researching Automatic Yeild", 2, 0, 0, 0, 2},
    {BTN_DOCTORE_TRAIN_NIMBLE, "researching Nimble Stance", 3, 0, 0, 0, 3},
    {BTN_DOCTORE_TRAIN_AIMED_ATTACK, "researching Aimed Attack", 5, 0, 0, 0, 4},
    {BTN_DOCTORE_TRAIN_SHEILD_CONTROL, "researching Shield control", 6, 0, 0, 0, 5},
    {BTN_DOCTORE_TRAIN_BLADE_CONTROL, "researching Blade Control", 7, 0, 0, 0, 5},
    {BTN_DOCTORE_TRAIN_SPEAR_DEFENSE, "researching Polearm Defense", 8, 0, 0, 0, 4},
    {BTN_DOCTORE_TRAIN_MINDFULNESS, "researching Mindfulness", 9, 0, 0, 0, 5},
    {BTN_DOCTORE_TRAIN_AIMED_DEFENSE, "researching Aimed Defense", 10, 0, 0, 0, 6},
    {BTN_DOCTORE_TRAIN_DISARM_WEAPON, "researching Weapon Disarming", 11, 0, 0, 0, 6},
    {BTN_DOCTORE_TRAIN_DEEP_BREATHING, "researching Deep Breathing", 12, 0, 0, 0, 4},
    {BTN_DOCTORE_TRAIN_NET_DEFENSE, "researching Net Defense", 13, 0, 0, 0, 5},
    {BTN_DOCTORE_TRAIN_INTERPRETIVE_DANCE, "researching Interpretive Dance", 14, 0, 0, 0, 6},
    {BTN_DOCTORE_TRAIN_STRAP, "researching Grip Techniques", 15, 0, 0, 0, 7},
    {BTN_DOCTORE_TRAIN_EVASIVE_ROLL, "researching Evasive Roll", 16, 0, 0, 0, 5},
    {BTN_DOCTORE_TRAIN_WEIGHT_TRAINING, "researching Weight Training", 17, 0, 0, 0, 7},
    {BTN_DOCTORE_TRAIN_ATTACK_VECTOR, "researching Attack Vector", 18, 0, 0, 0, 6},
    {BTN_DOCTORE_TRAIN_THROW_WEAPONS, "researching Throwing Weapons", 19, 0, 0, 0, 8},
    {BTN_DOCTORE_TRAIN_ROLL_ATTACK, "researching Attack Roll", 20, 0, 0, 0, 9},
    {BTN_DOCTORE_TRAIN_LOW_MASS_STANCE, "researching Low Stance", 21, 0, 0, 0, 11},
    {BTN_DOCTORE_TRAIN_DEFENSE_SHUFFLE, "researching Defensive Shuffle", 22, 0, 0, 0, 11},
    {BTN_DOCTORE_TRAIN_ENDURANCE, "researching Endurance", 22, 0, 0, 0, 11},
    {BTN_DOCTORE_TRAIN_BERSERK, "researching Berserk", 22, 0, 0, 0, 21},
    {BTN_DOCTORE_TRAIN_DISMEMBERMENT, "researching Dismemberment", 22, 0, 0, 0, 5},
    {BTN_DOCTORE_TRAIN_DISARM_SHEILD, "researching Shield Disarming", 24, 0, 0, 0, 21},
    {BTN_DOCTORE_TRAIN_ATTACK_SHUFFLE, "researching Attack Shuffle", 21, 0, 0, 0, 15},
    {BTN_DOCTORE_TRAIN_CRIT, "researching Critical Strikes", 45, 20, 50, 0, 15},
    {BTN_DOCTORE_TRAIN_WIND_SPRINT, "researching Wind Sprints", 41, 0, 0, 0, 25},
    {BTN_DOCTORE_TRAIN_MURMILLO, "researching Murmillo", 45, 0, 0, 0, 12},
    {BTN_DOCTORE_TRAIN_RETIARIUS, "researching Retiarius", 45, 0, 0, 0, 14},
    {BTN_DOCTORE_TRAIN_MIND_CONTROL, "researching Mind Control", 10, 10, 10, 0, 5},
};
// Paired by position with doctoreTasks, so a technique moved or inserted there needs its entry
// moved here too. The first pair is Humility, at least 1 day and at most 2; the last is Mind
// Control, 5 and 9.
const int doctoreMaxDays[] = {2, 3, 4,  5,  6,  6,  5,  6, 7,  7,  5,  6,  7,  8,  6, 8,
                              7, 9, 11, 12, 12, 12, 22, 6, 24, 19, 19, 29, 17, 19, 9};
// These catch a technique added to one table and forgotten in the other, which would send openForm
// past the end of the shorter one. They compare lengths, not order.
static_assert(std::size(doctoreTasks) == DOCTORE_RESEARCH_COUNT);
static_assert(std::size(doctoreMaxDays) == DOCTORE_RESEARCH_COUNT);

const StaffTask medicusTasks[] = {
    {BTN_MEDICUS_ANTIBIOTICS, "Researching Antibiotics", 15, 0, 0, 0, 6},
    {BTN_MEDICUS_ANESTHESIA, "Researching Anesthetics", 20, 0, 0, 10, 15},
    {BTN_MEDICUS_ANTISEPTICS, "Researching Antiseptics", 25, 0, 0, 0, 18},
    {BTN_MEDICUS_PAINKILLERS, "Researching Painkillers", 40, 0, 0, 10, 15},
    {BTN_MEDICUS_HANDWASHING, "Researching Handwashing", 15, 0, 0, 0, 9},
};
// The order differs from medicusTasks, so an index into one list must not be used in the other:
// position 1 is Antiseptics here and Anesthesia there.
const int medicusKeys[] = {BTN_MEDICUS_ANTIBIOTICS, BTN_MEDICUS_ANTISEPTICS, BTN_MEDICUS_HANDWASHING,
                           BTN_MEDICUS_PAINKILLERS, BTN_MEDICUS_ANESTHESIA};

// The school's own fighters in the yard.
bool localAtWork(const Gladiator* g) {
    // The null test comes first because callers walk the whole gladiators array, which can hold
    // empty entries.
    return g && g->active && g->inPlay && g->owner == localPlayerID;
}

// Kept as strings so the hint's frame allocates nothing.
const std::string trainHint = "!train";
const std::string healHint = "!heal";

} // namespace

// This order is not that of doctoreTasks: position 0 is Murmillo here and Humility there, so match
// the two by key. A key left out would still compile and leave a 0 at the end, the value taskKey
// uses for no task.
const int doctoreResearchKeys[DOCTORE_RESEARCH_COUNT] = {
    BTN_DOCTORE_TRAIN_MURMILLO,
    BTN_DOCTORE_TRAIN_RETIARIUS,
    BTN_DOCTORE_TRAIN_NIMBLE,
    BTN_DOCTORE_TRAIN_WIND_SPRINT,
    BTN_DOCTORE_TRAIN_ENDURANCE,
    BTN_DOCTORE_TRAIN_CRIT,
    BTN_DOCTORE_TRAIN_MIND_CONTROL,
    BTN_DOCTORE_TRAIN_MINDFULNESS,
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
    BTN_DOCTORE_TRAIN_BERSERK,
    BTN_DOCTORE_TRAIN_YEILD,
    BTN_DOCTORE_TRAIN_HUMILITY,
};

// ------------------------------------------------------------------ Doctore

const StaffTask* ActorDoctore::tasks(int& count) const {
    // The bare pointer carries no length, so the count goes back through the reference.
    count = DOCTORE_RESEARCH_COUNT;
    return doctoreTasks;
}

bool* ActorDoctore::researchFlag(int key) {
    // The result can be null when no flag belongs to the key, which is why updateTask tests it
    // before writing.
    return findResearchFlag(research, doctoreResearchKeys, DOCTORE_RESEARCH_COUNT, key);
}

void ActorDoctore::forgetResearch() {
    // The loop variable must be a reference; a copy would leave the flags as they were. Called
    // from activate, so a newly arrived Doctore has learnt nothing.
    for (bool& f : research)
        f = false;
}

void ActorDoctore::drawChatHint() {
    util.drawOutlinedText(trainHint, x, y, ALLEGRO_ALIGN_CENTRE, white);
}

void ActorDoctore::startTask(int key) {
    beginTask(key);
    soundManager.npc(SND_CONFIRM);
}

void ActorDoctore::openForm() {
    if (deck.isOpen) return;
    Form& f = ui.forms[GS_DOCTORE_INFO];
    // The length of each research is drawn anew at every opening, so the days on offer can change
    // between two visits. Humility, with 1 and 2, asks for randomRange(1, 3).
    for (int i = 0; i < DOCTORE_RESEARCH_COUNT; ++i) {
        const StaffTask& t = doctoreTasks[i];
        f.setCostsByKey(t.key, t.coin, t.water, t.food, t.wine,
                        util.randomRange(t.days, doctoreMaxDays[i] + 1));
    }
    f.setValByKey(CHECK_DOCTORE_AUTOTRAINING, autoTraining ? 1.0f : 0.0f);
    // A taskKey of 0 means he is idle. While a research runs the buttons are left as they are, so
    // none is enabled again from here.
    if (taskKey == 0) {
        // Berserk and yielding exclude each other: once either is learnt, neither is offered.
        const bool eitherFury = researched(BTN_DOCTORE_TRAIN_BERSERK) || researched(BTN_DOCTORE_TRAIN_YEILD);
        for (int key : doctoreResearchKeys) {
            const bool done = researched(key);
            f.setResearchedByKey(key, done);
            const bool fury = key == BTN_DOCTORE_TRAIN_BERSERK || key == BTN_DOCTORE_TRAIN_YEILD;
            // An ordinary technique is offered until it is learnt. With Yeild learnt, eitherFury
            // is true and Berserk goes dark as well, though it is not marked as researched.
            f.setEnabledByKey(key, fury ? !eitherFury : !done);
        }
    }
    ui.showForm(GS_DOCTORE_INFO);
    soundManager.npc(SND_HAIL);
}

void ActorDoctore::activate() {
    // The story brings him in too; a Doctore already at work keeps his work.
    if (present) return;
    Actor::activate();
    std::cout << "ActorDoctore::activate()\n";
    stats.set(1, STAT_HAS_DOCTORE);
    autoTraining = false;
    forgetResearch();
    // A zero taskKey is what openForm reads as idle, so no half-finished research carries over
    // from an earlier stay.
    taskKey = taskProgress = taskDuration = 0;
}

void ActorDoctore::deactivate() {
    // What he had learnt is not cleared at this point; the next activate does that through
    // forgetResearch.
    ActorStaff::deactivate();
    stats.set(0, STAT_HAS_DOCTORE);
}

void ActorDoctore::autoTrain() {
    for (Gladiator* g : gladiators)
        if (localAtWork(g)) g->nextScheduledTask();
}

void ActorDoctore::updateTask() {
    // True when the running research has just been completed. The flag is set before endTask,
    // while taskKey still names the finished technique, and the men's statistics are recalculated
    // after it so that they count the new flag.
    if (advanceTask()) {
        if (bool* flag = researchFlag(taskKey)) *flag = true;
        stats.increment(1, STAT_UNLOCKED_DOCTORE_ITEMS, true);
        stats.setSteamStatsArray();
        SteamManager::saveStats();
        endTask();
        if (soundManager.ready) soundManager.ui(SND_TRAINING_DONE);
        // The school's men pick the new technique up with their statistics.
        for (Gladiator* g : gladiators)
            if (localAtWork(g)) g->calculateStats();
    }
    // Automatic training goes on during a research too, unlike the healing of the Medicus, which
    // stops for one.
    if (!autoTraining) return;
    autoTrain();
}

// ------------------------------------------------------------------ Medicus

const StaffTask* ActorMedicus::tasks(int& count) const {
    count = static_cast<int>(std::size(medicusTasks));
    return medicusTasks;
}

bool* ActorMedicus::researchFlag(int key) {
    // The 5 is the length of medicusKeys and must be changed along with that list.
    return findResearchFlag(research, medicusKeys, 5, key);
}

void ActorMedicus::forgetResearch() {
    for (bool& f : research)
        f = false;
}

void ActorMedicus::drawChatHint() {
    util.drawOutlinedText(healHint, x, y, ALLEGRO_ALIGN_CENTRE, white);
}

void ActorMedicus::openForm() {
    prepareTaskButtons();
    ui.forms[GS_MEDICUS_INFO].setValByKey(CHECK_MEDICUS_AUTOHEAL, autoHeal ? 1.0f : 0.0f);
    ui.showForm(GS_MEDICUS_INFO);
    soundManager.npc(SND_HAIL);
}

void ActorMedicus::activate() {
    // There is no test of present here, so a second call wipes the research, the running task and
    // the healing clock.
    Actor::activate();
    autoHeal = false;
    forgetResearch();
    std::cout << "ActorMedicus::activate()\n";
    stats.set(1, STAT_HAS_MEDICUS);
    taskKey = taskProgress = taskDuration = 0;
    // Counting from zero lets the first heal come as soon as the ludus clock has passed 1500; the
    // cap in updateTask keeps that long wait from becoming one huge heal.
    lastHealAt = 0;
}

void ActorMedicus::deactivate() {
    ActorStaff::deactivate();
    stats.set(0, STAT_HAS_MEDICUS);
}

int ActorMedicus::healRate() {
    // The rate is in HP per ludus day, since updateTask divides by msPerDay. It runs from 20 with
    // nothing learnt to 53: 25 with Antibiotics, four remedies at 5 each, and 8 for the
    // apothecary.
    int rate = researched(BTN_MEDICUS_ANTIBIOTICS) ? 25 : 20;
    for (int key :
         {BTN_MEDICUS_ANESTHESIA, BTN_MEDICUS_ANTISEPTICS, BTN_MEDICUS_PAINKILLERS, BTN_MEDICUS_HANDWASHING})
        rate += researched(key) ? 5 : 0;
    if (stats.slots[STAT_HAS_APOTHACARY].value > 0) rate += 8;
    return rate;
}

void ActorMedicus::updateTask() {
    // Research and healing exclude each other: while a task runs, nobody is healed.
    if (taskKey != 0) {
        ActorStaff::updateTask();
        return;
    }
    if (!autoHeal) return;

    Gladiator* target = nullptr;
    bool cursed = false;
    // The first man in the list who can be helped gets the whole heal, however badly the others
    // are hurt. The later ones wait until he no longer qualifies.
    for (int gid : gladiatorManager.localPlayerGladiators) {
        Gladiator* g = isGladiatorId(gid) ? gladiators[gid] : nullptr;
        if (!g || !g->active || g->HP >= g->maxHP) continue;
        if (g->currentState == GLAD_DYING || g->currentState == GLAD_DEAD) continue;
        if (g->creatureType == CREATURE_LION || g->creatureType == CREATURE_BOSS) continue;
        const bool curse = g->countCards(CURSE_OF_MYSTICAE_CARD) > 0;
        // A cursed man at half his HP or above is passed over; otherwise he would stay the target
        // for good and block everyone behind him.
        if (curse && g->HP >= g->maxHP * 0.5f) continue;
        target = g;
        cursed = curse;
        break;
    }
    if (!target) return;

    const std::int64_t now = gameFlow.ludusTime;
    // Signed arithmetic makes a clock that has gone back show as a negative number instead of
    // wrapping to a huge one.
    std::int64_t elapsed = now - static_cast<std::int64_t>(lastHealAt);
    // A ludus clock started afresh (a new game) begins a new count.
    if (elapsed < 0) {
        lastHealAt = static_cast<std::uint64_t>(std::max<std::int64_t>(now, 0));
        return;
    }
    // Until more than 1500 ms have passed nothing is touched, so the count keeps growing. The
    // msPerDay test also guards the division below.
    if (elapsed <= 1500 || ludus.msPerDay <= 0) return;

    // The time counted is capped at 1500 ms, so a long wait earns no more than a short one. With a
    // rate of 53 and a day of 10000 ms this is 53 * 1500 / 10000 = 7.95, and the cast drops the
    // fraction to give 7.
    const int heal = static_cast<int>(static_cast<float>(healRate()) *
                                      static_cast<float>(std::min<std::int64_t>(elapsed, 1500)) /
                                      static_cast<float>(ludus.msPerDay));
    target->HP += static_cast<float>(heal);
    // The target was below half when chosen, so this cap cannot take HP away from him. With a
    // maximum of 100, a cursed man at 48 healed by 7 ends at 50, not 55.
    if (cursed && target->HP > target->maxHP * 0.5f) target->HP = target->maxHP * 0.5f;
    const ALLEGRO_COLOR green = al_map_rgb(80, 205, 80);
    if (target->HP >= target->maxHP) {
        target->HP = target->maxHP;
        popText("Healed " + target->name, white);
    } else {
        target->lastSaid.clear();
        target->say("+", green);
        popText("+", green);
    }
    // Reached after a heal and not when nobody needed one, so a man hurt after a quiet spell is
    // treated without a further wait.
    lastHealAt = static_cast<std::uint64_t>(now);
}
