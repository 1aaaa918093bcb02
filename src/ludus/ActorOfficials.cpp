// The Legate and the Magistrate: their favour, their offers of men and its erosion.
#include <algorithm>
#include <iostream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "shell/WordLists.h"
#include "audio/SoundManager.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "ludus/buttonHandler.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ludus/Ludus.h"
#include "platform/Random.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// The owners of the men each official has for sale.
constexpr int OWNER_LEGATE = 0;
// Both values go to createGladiator and endGladiatorsOf, so they must stay distinct, or one
// official's new batch would clear away the other's men.
constexpr int OWNER_MAGISTRATE = 1;

// Favour sounds come no closer together than this.
constexpr std::uint64_t FAVOUR_SOUND_GAP_MS = 1500;

// The title brings its own trailing space. The two extra cognomina are rolled separately, about
// one name in 9 and one in 39, so a name can carry both.
std::string officialName(const char* title) {
    std::string n = std::string(title) + randomRomanNomen() + " " + randomCognomen();
    if (gameRand() % 9 + 1 == 5) n += " " + randomCognomen();
    if (gameRand() % 39 + 1 == 12) n += " " + randomCognomen();
    return n;
}

// Publishes the favour and, spaced out, lets it be heard.
void publishFavour(Actor& official, int stat, float delta, bool playSound, void (SoundManager::*good)(),
                   void (SoundManager::*bad)()) {
    // The new favour comes wholly from temperamentHistory; delta does no more than choose the
    // sound. The stat is published even when the sound is held back.
    official.temperament = weightedTemperament(official.temperamentHistory);
    stats.set(official.temperament, stat);
    // With the last sound at 1000 the next must wait until gameTime is past 2500.
    if (!playSound || gameFlow.gameTime <= official.lastFavourSoundAt + FAVOUR_SOUND_GAP_MS) return;
    if (delta < 0)
        (soundManager.*bad)();
    else if (delta > 0)
        (soundManager.*good)();
    // The time is noted for a delta of zero too, so such a call plays nothing and still holds back
    // the next sound.
    official.lastFavourSoundAt = gameFlow.gameTime;
}

bool doctoreResearched(int key) {
    return staffResearched(ACTOR_DOCTORE, key);
}

// The style of one of the Legate's men, from a roll of 0..9 and the state of the school.
int legateStyle(int roll) {
    // Out of ten rolls, 0 to 3 give a Retiarius, 4 to 8 a Thraex and 9 a Murmillo.
    int style = roll <= 3 ? STYLE_RETIARIUS : roll <= 8 ? STYLE_THRAEX : STYLE_MURMILLO;
    // In the first 30 days any style but STYLE_DEFAULT becomes Thraex, whatever was rolled.
    if (ludus.daysPast < 30) return style == STYLE_DEFAULT ? style : STYLE_THRAEX;
    if (!presentActor(ACTOR_DOCTORE)) return style;
    // A Doctore who has not researched the style makes it rare: a draw of 0 or 1 keeps the
    // Retiarius, and one of 0 to 2 keeps the Murmillo below. With no Doctore present the roll
    // stands.
    if (style == STYLE_RETIARIUS && !doctoreResearched(BTN_DOCTORE_TRAIN_RETIARIUS) &&
        util.randomRange(0, 10) >= 2)
        return STYLE_THRAEX;
    if (style == STYLE_MURMILLO && !doctoreResearched(BTN_DOCTORE_TRAIN_MURMILLO) &&
        util.randomRange(0, 10) >= 3)
        return STYLE_THRAEX;
    return style;
}

// Worn pieces start between new and their definition's durability.
void wearGear(Gladiator& g) {
    for (int s = 0; s < MAX_SLOTS; ++s) {
        const int instance = g.equipmentSlots[s];
        // Empty slots hold noneInstance, and both ids are checked before they index their arrays.
        if (!isEquipmentInstance(instance) || instance == noneInstance) continue;
        EquipmentInstance& e = equipmentInstance[instance];
        if (!isEquipmentId(e.equipmentID)) continue;
        const int full = equipment[e.equipmentID].durability;
        // A rating of 150 gives 100 to 149. Exactly 100 needs its own branch, because the modulo
        // would then divide by zero.
        if (full > 100)
            e.durability = 100 + gameRand() % (full - 100);
        else if (full == 100)
            e.durability = 100;
        else
            e.durability = std::max(full, 0); // a piece rated below 100 starts at its rating
    }
}

void enableOffer(int state, int key) {
    ui.forms[state].setEnabledByKey(key, true);
}

// Erodes an official's favour at the harder difficulties.
void grumble(Actor& official, std::uint64_t& nextGrumbleAt) {
    const float difficulty = userState.difficulty;
    if (difficulty < 0.5f || gameFlow.gameTime <= nextGrumbleAt) return;
    // The pause shrinks as difficulty rises. At 0.5, c is 0.5 and days is 3.5 + 20 = 23.5, cut to
    // 23; at 1.0, c is 0 and the official grumbles every 7 days.
    const float c = std::clamp(1.0f - difficulty, 0.0f, 1.0f);
    const int days = static_cast<int>(7.0f * (1.0f - c) + 40.0f * c);
    std::cout << "reducing " << official.name << " temperament again in :" << days << "days.\n";
    // The std::max keeps a negative day length from turning into an enormous unsigned wait.
    nextGrumbleAt =
        static_cast<std::uint64_t>(gameFlow.gameTime) +
        static_cast<std::uint64_t>(days) * static_cast<std::uint64_t>(std::max(ludus.msPerDay, 0));
    official.changeTemperament(-1.0f, false);
}

void ludusFootprints(Gladiator& g) {
    g.groundBitmap = displayManager.b_ludus_ground;
}

} // namespace

// ------------------------------------------------------------------- Legate

ActorLegate::ActorLegate() {
    // The place is read during construction, so ludus.actorSpots must be filled before a Legate is
    // made.
    setup(ACTOR_LEGATE, ludus.actorSpots[27].x, ludus.actorSpots[27].y);
    // Zero makes the first onPeriod call bring in men straight away.
    nextPeriodDay = 0;
    periodDays = 3;
    temperament = 0.0f;
    lastFavourSoundAt = 0;
    name = officialName("Legate ");
    description =
        "The Legate is the commander of the local military detachements and is your main source for "
        "weaponry, armaments, and men who are already trained in the art of combat. He often hosts "
        "games in the area so winning his favour is important.";
    hirePrice = 1.0f;
}

void ActorLegate::recalcTemperament(float delta, bool playSound) {
    publishFavour(*this, STAT_LEGATE_FAVOUR, delta, playSound, &SoundManager::legGood, &SoundManager::legBad);
}

void ActorLegate::openForm() {
    if (deck.isOpen) return;
    // Brings the offers up to date before the form is refreshed; if the period has already been
    // handled, it returns at once.
    onPeriod(ludus.daysPast);
    refreshLegateForm();
    ui.showForm(GS_LEGATE);
}

void ActorLegate::onPeriod(int day) {
    // A period handled on day 10 sets the next to day 13, so calls on days 11 and 12 do nothing. A
    // late call counts on from its own day, and missed periods are not made up.
    if (day < nextPeriodDay) return;
    nextPeriodDay = day + periodDays;
    // Men still in his ownership go before the new ones come, so batches do not pile up.
    gladiatorManager.endGladiatorsOf(OWNER_LEGATE);
    const int n = 1 + gameRand() % 7;
    for (int i = 0; i < n; ++i) {
        // The roll adds between -0.2 and 0.4 to the game's difficulty. At a difficulty of 0.3 the
        // level falls between 0.1 and 0.7, and the clamp holds the extremes within 0 and 1.
        const float level = std::clamp(
            static_cast<float>(gameRand()) / 32767.0f * 0.6f - 0.2f + gameFlow.difficulty, 0.0f, 1.0f);
        const int style = legateStyle(gameRand() % 10);
        const int id = gladiatorManager.createGladiator(1, 1, OWNER_LEGATE, style, level, level, level);
        // Creation can fail; that man is skipped and the rest of the batch goes on.
        if (!isGladiatorId(id) || !gladiators[id]) continue;
        Gladiator& g = *gladiators[id];
        ludusFootprints(g);
        // His men arrive hurt, with 40 to 80 percent of their HP.
        g.HP = g.maxHP * (0.4f + 0.4f * static_cast<float>(gameRand()) / 32767.0f);
        const float skill = static_cast<float>(1 + gameRand() % 24);
        g.weaponLvl = static_cast<float>(1 + gameRand() % 14);
        g.agility = static_cast<float>(1 + gameRand() % 14);
        g.strength = static_cast<float>(1 + gameRand() % 14);
        g.defenseLvl = static_cast<float>(1 + gameRand() % 14);
        // The order of these tests matters, as later ones overwrite earlier ones. Any piece lifts
        // its level from the 1 to 14 roll to the shared skill of 1 to 24, and a primary weapon
        // lifts defence as well.
        if (g.primaryWeaponID != EQUIPMENT_NONE) g.weaponLvl = g.defenseLvl = skill;
        if (g.secondWeaponID != EQUIPMENT_NONE) g.weaponLvl = skill;
        if (g.defenceItemID != EQUIPMENT_NONE) g.defenseLvl = skill;
        g.battlesWon = 3 + gameRand() % 4;
        wearGear(g);
        enableOffer(GS_LEGATE, BTN_LEGATE_SLAVES);
    }
}

void ActorLegate::dailyUpkeep() {
    Actor::dailyUpkeep();
    grumble(*this, nextGrumbleAt);
}

void ActorLegate::activate() {
    Actor::activate();
    // With zero here, the first daily upkeep at a difficulty of 0.5 or more already costs favour.
    nextGrumbleAt = 0;
    std::cout << "ActorLegate::activate()\n";
    stats.set(1.0f, STAT_LEGATE_ALIVE);
    // Each arrival gets a fresh name, so a returning Legate is a new man.
    name = officialName("Legate ");
}

void ActorLegate::deactivate() {
    // Clears both flags itself, without calling Actor::deactivate.
    present = active = false;
    popText("Legate has left the building.", al_map_rgb(255, 255, 255));
    std::cout << "ActorLegate::deactivate()\n";
    stats.set(0.0f, STAT_LEGATE_ALIVE);
    stats.set(-1.0f, STAT_LEGATE_PATRONAGE);
}

// --------------------------------------------------------------- Magistrate

ActorMagistrate::ActorMagistrate() {
    setup(ACTOR_MAGISTRATE, ludus.actorSpots[28].x, ludus.actorSpots[28].y);
    nextPeriodDay = 0;
    periodDays = 3;
    temperament = 0.0f;
    lastFavourSoundAt = 0;
    name = officialName("Magistrate ");
    description =
        "The Magistrate is the highest ranking political official in the area - responsible for law and "
        "order, he also dabbles in human trafficking.  He often hosts games in the area so winning his "
        "favour is important.";
    hirePrice = 1.0f;
}

void ActorMagistrate::recalcTemperament(float delta, bool playSound) {
    publishFavour(*this, STAT_MAGISTRATE_FAVOUR, delta, playSound, &SoundManager::magGood,
                  &SoundManager::magBad);
}

void ActorMagistrate::openForm() {
    if (deck.isOpen) return;
    onPeriod(ludus.daysPast);
    refreshMagistrateForm();
    ui.showForm(GS_MAGISTRATE);
}

void ActorMagistrate::onPeriod(int day) {
    if (day < nextPeriodDay) return;
    nextPeriodDay = day + periodDays;
    gladiatorManager.endGladiatorsOf(OWNER_MAGISTRATE);
    // One man per period, created at level 0 and in full health, without the skill rolls and worn
    // gear of the Legate's men.
    const int id = gladiatorManager.createGladiator(1, 1, OWNER_MAGISTRATE, STYLE_DEFAULT, 0, 0, 0);
    // When creation fails nextPeriodDay has already moved on, so the next try comes a period
    // later.
    if (!isGladiatorId(id) || !gladiators[id]) return;
    Gladiator& g = *gladiators[id];
    ludusFootprints(g);
    g.HP = g.maxHP;
    enableOffer(GS_MAGISTRATE, BTN_MAGISTRATE_SLAVES);
}

void ActorMagistrate::dailyUpkeep() {
    Actor::dailyUpkeep();
    grumble(*this, nextGrumbleAt);
}

void ActorMagistrate::activate() {
    Actor::activate();
    nextGrumbleAt = 0;
    std::cout << "ActorMagistrate::activate()\n";
    stats.set(1.0f, STAT_MAGISTRATE_ALIVE);
    name = officialName("Magistrate ");
    // Resetting the period lets a new Magistrate bring his man at the next onPeriod call, whatever
    // day his predecessor had reached.
    nextPeriodDay = 0;
    periodDays = 3;
}

void ActorMagistrate::deactivate() {
    present = active = false;
    popText("Magistrate has left the building.", al_map_rgb(255, 255, 255));
    std::cout << "ActorMagistrate::deactivate()\n";
    stats.set(0.0f, STAT_MAGISTRATE_ALIVE);
}
