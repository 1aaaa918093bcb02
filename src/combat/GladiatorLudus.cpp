// A gladiator's life in the school between battles: his tasks and the
// schedule that feeds them, his day's end, rewards, price and his screen.
#include <algorithm>
#include <iostream>
#include <sstream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "shell/WordLists.h"
#include "audio/SoundManager.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "core/Utility.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ludus/Ludus.h"
#include "platform/Random.h"
#include "ui/HPBlinkerManager.h"
#include "ui/MI_Button.h"
#include "ludus/MI_EquipmentViewer.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

constexpr int TRAINING_MOVE_MS = 1500;
// Cost in milliseconds for one level of the trained skill; trainingBaseDuration scales it by the
// current level, while the resting and meditating times below are flat.
constexpr int TRAINING_BASE_MS = 3500;
constexpr int RESTING_MS = 10000;
constexpr int MEDITATING_MS = 3500;

// The tests run in this order on purpose: the id is checked before it indexes actors, and the
// pointer before it is followed, so an id of -1 or an empty slot simply gives false.
bool onDuty(int actorId) {
    return isActorId(actorId) && actors[actorId] && actors[actorId]->present && actors[actorId]->active;
}

float ledger(int slot) {
    return stats.slots[slot].value;
}

// Day-based marks such as lastFed and lastWine use this clock. The pacing of training moves uses
// gameNow instead, so values from the two must not be compared with each other.
int now() {
    return gameFlow.ludusTime;
}

int gameNow() {
    return static_cast<int>(gameFlow.gameTime);
}

// This is a range test on the task constants, so the four drills must keep adjacent values with
// strength first and defense last. Resting, meditating and healing have to stay outside that
// range.
bool isTraining(int task) {
    return task >= TASK_STRENGTH_TRAINING && task <= TASK_DEFENSE_TRAINING;
}

// The colour is built on the first call rather than at program start, and then reused.
const ALLEGRO_COLOR& angryRed() {
    static const ALLEGRO_COLOR c = al_map_rgb(220, 20, 20);
    return c;
}

template <typename T> std::string str(T value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

// The message box of a night's drama over the middle of the scene.
void showNightBox(const std::string& text, int below) {
    // When the display size is not set yet, the centre falls back to 320, 180. With below at 10
    // the box then spans 200, 40 to 440, 190; a longer text passes a larger below to push the
    // bottom edge down.
    const int cx = displayManager.gameW > 0 ? displayManager.gameW / 2 : 320;
    const int cy = displayManager.gameH > 0 ? displayManager.gameH / 2 : 180;
    ui.infoBox.setup(cx - 120, cy - 140, cx + 120, cy + below, text);
    ui.infoBox.show();
    soundManager.playTallyBoxHit();
    gameFlow.state = GS_LUDUS_INFOBOX;
}

} // namespace

// Gives the full time of a drill before temperament is applied, or 0 for a task that is not a
// drill. Each case only picks the card, the song and the level, so a new drill needs all three set
// before the shared arithmetic below.
int Gladiator::trainingBaseDuration(int task) {
    int speedCard, bardSong;
    float level;
    switch (task) {
    case TASK_STRENGTH_TRAINING:
        speedCard = CID_STRENGTH_TRAIN_SPEED;
        bardSong = BTN_BARD_SONG_OF_VENUS;
        level = strength;
        break;
    case TASK_AGILITY_TRAINING:
        speedCard = CID_AGILITY_TRAIN_SPEED;
        bardSong = BTN_BARD_SONG_OF_VESTA;
        level = agility;
        break;
    case TASK_WEAPON_TRAINING:
        speedCard = CID_WEAPON_TRAIN_SPEED;
        bardSong = BTN_BARD_SONG_OF_DIANA;
        level = weaponLvl;
        break;
    case TASK_DEFENSE_TRAINING:
        speedCard = CID_DEFENSE_TRAIN_SPEED;
        bardSong = BTN_BARD_SONG_OF_MINERVA;
        level = defenseLvl;
        break;
    default:
        return 0;
    }
    // Each card divides by five in whole numbers, so two cards give 3500, 700, 140. The song and
    // the educator's focus each take a quarter off what is left: without cards 3500 becomes 2625,
    // then 1968. At level 4 that makes 7872 ms, so every level gained makes the next one slower.
    int d = TRAINING_BASE_MS;
    for (int n = countCards(speedCard); n > 0; --n)
        d /= 5;
    if (staffResearched(ACTOR_BARD, bardSong)) d = static_cast<int>(d - d * 0.25f);
    if (staffResearched(ACTOR_EDUCATOR, BTN_EDUCATOR_FOCUS)) d = static_cast<int>(d - d * 0.25f);
    return static_cast<int>(d * level);
}

// Sets up a task and its timers; updateTask then carries it forward and ends it. Creatures other
// than gladiators, and the dying or dead, are turned away before anything changes.
void Gladiator::startTask(int task) {
    if (creatureType != CREATURE_GLADIATOR || currentState == GLAD_DYING || currentState == GLAD_DEAD) return;
    calculateStats();
    nextTrainingMove = gameNow() + TRAINING_MOVE_MS;

    if (task == TASK_HEALING || task == TASK_HEALING_FAST) {
        healStartHP = static_cast<int>(HP);
        const float missing = maxHP - HP;
        const int perHP = task == TASK_HEALING ? 350 : 200;
        // Past healing makes new healing slower: each point in hpHealed adds half a millisecond
        // per missing point. With 40 HP missing and 100 healed before, a normal healing takes 2000
        // + 14000 = 16000 ms and a fast one 2000 + 8000 = 10000 ms.
        healingDuration = static_cast<int>(hpHealed * 0.5f * missing) + static_cast<int>(missing * perHP);
        // HP above maxHP would make the missing amount negative, and with it the duration;
        // updateTask treats a duration of 0 as already complete.
        if (healingDuration < 0) healingDuration = 0;
        currentHealing = task;
        healingElapsed = 0;
        setAnimation(0, true);
    } else if (isTraining(task)) {
        trainingDuration = trainingBaseDuration(task);
        if (task == TASK_AGILITY_TRAINING && isOnCoalSpot()) setCoals(true);
    } else if (task == TASK_RESTING) {
        trainingDuration = RESTING_MS;
    } else if (task == TASK_MEDITATING) {
        trainingDuration = MEDITATING_MS;
    }

    // A healing task is stored here as well as in currentHealing. updateTask looks at
    // currentHealing first, so the training branch only sees this value after the healing is over,
    // and its default case then clears it without any gain.
    currentTraining = task;
    trainingElapsed = 0;
    // A good temper shortens the task by at most a fifth, a bad one lengthens it by up to nine
    // tenths. From 3500 ms, a temperament of 0.5 is held to 0.2 and gives 2800, while -1 is held
    // to -0.9 and gives 6650.
    const float t = util.clamp(-0.9f, 0.2f, temperament);
    trainingDuration = static_cast<int>(trainingDuration - trainingDuration * t);

    switch (task) {
    case TASK_STRENGTH_TRAINING:
        // A repeat of the same drill does not restart its animation here. updateTask left him in
        // animation 0 at the end of the last one and brings the drill's animation back at the next
        // training move.
        if (task != lastTraining) setAnimation(29, true);
        break;
    case TASK_AGILITY_TRAINING:
        if (task != lastTraining) setAnimation(28, true);
        break;
    case TASK_MEDITATING:
        if (task != lastTraining) setAnimation(0, true);
        break;
    case TASK_WEAPON_TRAINING:
        randomizeAim();
        attack();
        break;
    case TASK_DEFENSE_TRAINING:
        randomizeAim();
        setStateUnlessThrown(GLAD_DEFENDING);
        defend();
        setAnimation(animationID, true);
        break;
    case TASK_RESTING:
        setStateUnlessThrown(GLAD_STANDING);
        setAnimation(0, true);
        break;
    default:
        break;
    }
}

// Advances the current task by one ludusDelta. Healing comes first and holds training still while
// it lasts, and a finished task only clears the fields; the next one begins when nextScheduledTask
// or startTask is called.
void Gladiator::updateTask() {
    if (currentState == GLAD_DYING || currentState == GLAD_DEAD) return;
    if (scheduleDirty) buildSchedule();
    const int dt = gameFlow.ludusDelta;

    if (currentHealing != TASK_NONE) {
        // The bonuses add up on the plain step instead of multiplying each other. With all three,
        // a step of 16 ms counts as 16 + 16 + 8 + 8 = 48, three times the normal pace.
        healingElapsed += dt;
        if (staffResearched(ACTOR_BARD, BTN_BARD_SONG_OF_CERES)) healingElapsed += dt;
        if (ledger(STAT_HAS_BATHS) > 0) healingElapsed += static_cast<int>(dt * 0.5f);
        if (staffResearched(ACTOR_EDUCATOR, BTN_EDUCATOR_DIOSCORIDES))
            healingElapsed += static_cast<int>(dt * 0.5f);
        // A zero duration counts as finished, which also avoids dividing by zero. The clamp keeps
        // a late step from lifting HP past maxHP.
        const float p = healingDuration > 0
                            ? util.clamp(0.0f, 1.0f, static_cast<float>(healingElapsed) / healingDuration)
                            : 1.0f;
        // HP is worked out afresh from the starting value each time, not added to, so rounding
        // does not build up over many steps.
        HP = healStartHP + (maxHP - healStartHP) * p;
        const bool cursed = countCards(CID_CURSE_OF_MYSTICAE) > 0;
        // Under the curse, healing ends early once HP passes half of maxHP. A man starting at 30
        // of 100 stops just over 50 and is then set to exactly 50.
        const bool cursedEnd = cursed && HP > maxHP * 0.5f;
        if (cursedEnd || healingElapsed > healingDuration) {
            const int gain = static_cast<int>(HP - healStartHP);
            if (gain > 0)
                hpBlinkerManager.add("+" + std::to_string(gain) + "HP", al_map_rgba_f(0.4f, 1, 0.4f, 1), x,
                                     y - 50);
            // This running total feeds the duration formula in startTask, so each healing
            // lengthens the ones after it.
            hpHealed += gain;
            currentHealing = TASK_NONE;
            healingElapsed = healingDuration = healStartHP = 0;
            HP = cursed ? maxHP * 0.5f : maxHP;
            setAnimation(13, true);
        }
    } else if (currentTraining != TASK_NONE) {
        trainingElapsed += dt;
        if (trainingElapsed > trainingDuration) {
            const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
            switch (currentTraining) {
            case TASK_STRENGTH_TRAINING:
                strength += 1;
                // HP rises together with maxHP, so a healthy man does not come out of training
                // looking wounded; updateInfoForm offers healing whenever HP is below maxHP.
                maxHP += 1;
                HP += 1;
                say("Max HP: " + str(maxHP), white);
                break;
            case TASK_AGILITY_TRAINING:
                agility += 1;
                say("Agility: " + str(agility), white);
                // startTask lit the pit for this drill, and it is put out here when the drill
                // completes.
                if (isOnCoalSpot()) setCoals(false);
                break;
            case TASK_WEAPON_TRAINING:
                weaponLvl += 1;
                say("Weapon Level: " + str(weaponLvl), white);
                break;
            case TASK_DEFENSE_TRAINING:
                defenseLvl += 1;
                say("Defense Level: " + str(defenseLvl), white);
                break;
            case TASK_MEDITATING:
                // Meditation is capped at 1, which takes about twenty sessions from 0, while
                // aiProficiency goes on rising with each session.
                meditation = std::min(1.0f, meditation + 0.05f);
                aiProficiency += 1;
                say("Ohhmmm...", white);
                break;
            default:
                break;
            }
            // The finished task must be saved before currentTraining is cleared, since startTask
            // compares against it to choose whether to restart an animation.
            lastTraining = currentTraining;
            currentTraining = TASK_NONE;
            trainingDuration = trainingElapsed = nextTrainingMove = 0;
            setAnimation(0, true);
            setStateUnlessThrown(GLAD_STANDING);
        } else if (gameNow() > nextTrainingMove) {
            // Between start and finish he repeats his move each time TRAINING_MOVE_MS has passed.
            // Strength and agility only restore their animation if something else replaced it,
            // while weapon and defense pick a new aim and act again.
            switch (currentTraining) {
            case TASK_STRENGTH_TRAINING:
                if (animationID != 29) setAnimation(29, true);
                break;
            case TASK_AGILITY_TRAINING:
                if (animationID != 28) setAnimation(28, true);
                break;
            case TASK_WEAPON_TRAINING:
                randomizeAim();
                attack();
                break;
            case TASK_DEFENSE_TRAINING:
                randomizeAim();
                defend();
                setAnimation(animationID, true);
                break;
            case TASK_RESTING:
            case TASK_MEDITATING:
                setStateUnlessThrown(GLAD_STANDING);
                setAnimation(0, true);
                break;
            default:
                break;
            }
            nextTrainingMove = gameNow() + TRAINING_MOVE_MS;
        }
    }

    // This runs after the task step, so the step in which a drill finishes already counts as
    // leisure. Healing does not count while its task is still held in currentTraining.
    if (currentTraining == TASK_NONE || currentTraining == TASK_RESTING || currentTraining == TASK_MEDITATING)
        leisureTime += dt;

    // Any loss that leaves HP below zero ends here, including the -1 that endOfDay sets. Exactly 0
    // HP does not kill.
    if (HP < 0) {
        direction = util.randomRange(0, 4);
        kill(27);
    }
}

// Starts the task in the current slot if he is idle; a call made while he is busy leaves the index
// alone. An empty slot starts nothing but still moves the index on, so it costs one call, and
// after the last slot the plan begins again at the first.
void Gladiator::nextScheduledTask() {
    if (scheduleDirty) buildSchedule();
    if (currentTraining != TASK_NONE || currentHealing != TASK_NONE) return;
    nextTrainingMove = 0;
    if (scheduleIndex < 0 || scheduleIndex >= SCHEDULE_LENGTH) scheduleIndex = 0;
    const int task = schedule[scheduleIndex];
    if (task != TASK_NONE) startTask(task);
    scheduleIndex += 1;
    if (scheduleIndex >= SCHEDULE_LENGTH) scheduleIndex = 0;
}

// The order of the fills sets priority, because a slot once taken is not overwritten: agility
// chooses first and meditation gets what remains. Rebuilding also returns the index to the first
// slot. Other creatures keep an empty schedule.
void Gladiator::buildSchedule() {
    std::cout << name << " Gladiator::buildSchedule();\n";
    scheduleIndex = 0;
    std::fill(std::begin(schedule), std::end(schedule), TASK_NONE);
    if (creatureType == CREATURE_GLADIATOR) {
        fillSchedule(trainAgility, TASK_AGILITY_TRAINING);
        fillSchedule(trainAttack, TASK_WEAPON_TRAINING);
        fillSchedule(trainStrength, TASK_STRENGTH_TRAINING);
        fillSchedule(trainDefense, TASK_DEFENSE_TRAINING);
        fillSchedule(trainRest, TASK_MEDITATING);
    }
    scheduleDirty = false;
}

// Spreads a task over the free slots at a spacing of 1 / weight. The lower limit keeps that
// spacing below 100 slots and rules out division by zero.
void Gladiator::fillSchedule(float weight, int task) {
    // Also refuses a weight that is not a number.
    if (!(weight > 0.01f)) return;
    // A weight above 1 would give a step shorter than one slot; the cap keeps each placement
    // moving forward by at least one.
    weight = std::min(weight, 1.0f);
    float s = 0.0f;
    while (static_cast<int>(s) < SCHEDULE_LENGTH) {
        if (schedule[static_cast<int>(s)] != TASK_NONE) {
            s += 1.0f;
            continue;
        }
        schedule[static_cast<int>(s)] = task;
        // The fraction is kept, so 0.4 steps by 2.5 and asks for slots 0, 2, 5, 7 as far as the
        // schedule reaches. With 0.5 first taking 0, 2, 4, a second task at 0.5 finds 0 taken,
        // moves to 1 and then lands on 3, 5 and so on.
        s += 1.0f / weight;
    }
}

// Settles one night in a fixed order: a possible appeal or drama, card places, food and water,
// then the harm of going without. calculateStats comes last so that it sees the outcome of all of
// these.
void Gladiator::endOfDay() {
    if (currentState == GLAD_DYING || currentState == GLAD_DEAD) return;
    const int T = now();
    const int D = ludus.msPerDay;
    const Form& appealForm = ui.forms[GS_GLADIATOR_APPEAL];

    // While an appeal is on screen, for him or for another man, the countdown stands still, so two
    // appeals cannot compete for the same form.
    const bool appealUp = appealForm.visible || gameFlow.state == GS_GLADIATOR_APPEAL;
    if (!appealUp && ludus.daysUntilNextBattle > 0 && ludus.daysUntilNextEvent > 0 &&
        creatureType == CREATURE_GLADIATOR && (temperament < -0.2f || battlesWon >= 18)) {
        appealCountdown -= 1;
        // The test is for below zero, so a countdown of 10 runs out on the eleventh night that
        // meets the conditions above.
        if (appealCountdown < 0) {
            // The first two times he only asks. After that his temperament decides: below -0.6 he
            // takes his own life, otherwise he tries to escape.
            if (appealsMade < 2) {
                std::cout << name << " will attempt appeal for release\n";
                appealForRelease();
            } else {
                std::cout << name << " temperament:" << temperament << " \n";
                if (temperament < -0.6f) {
                    say("I will come for you in the after life!", angryRed());
                    showNightBox(
                        name + " has comitted suicide.\r\rYou consider that perhaps all men deserve life "
                               "and that your view of the world may be distorted by a lens of arrogant "
                               "indifference to the suffering of others.",
                        30);
                    // The death itself is left to the HP checks, either the one for hunger and
                    // thirst further down or the one in updateTask.
                    HP = -1;
                } else {
                    // He is caught when the roll is above the threshold, so a lower number favours
                    // the owner: roughly 65 in 100 with the reinforced wall and 30 in 100 without
                    // it.
                    const int threshold = ledger(STAT_HAS_REINFORCED_WALL) > 0 ? 35 : 70;
                    std::string text;
                    if (util.randomRange(0, 100) > threshold) {
                        text = name +
                               " attempted escape from the ludus but was caught trying to climb over a "
                               "wall. \r\r";
                        changeTemperament(-1);
                        if (util.randomRange(0, 3) == 2) {
                            text += "He was subdued without injury.";
                            say("By Jupiter, I will have revenge!", angryRed());
                        } else {
                            changeTemperament(-1);
                            changeTemperament(-1);
                            HP = 10;
                            text += "He was seriously injured by one of your guards during the fight that "
                                    "ensued.";
                            say("Raaaaaaaawrrrrrr!", angryRed());
                        }
                    } else {
                        text = name +
                               " has successfully escaped the ludus under cover of night. \r\rA search "
                               "party reveals nothing - the man vanished into thin air.";
                        say("Get wrecked, sucker!", angryRed());
                        // The object is only flagged, not deleted, because the rest of this method
                        // still reads and writes its fields.
                        canBeGarbageCollected = true;
                        inPlay = false;
                    }
                    showNightBox(text, 10);
                }
                gladiatorManager.reinforceTemperaments();
            }
            appealCountdown = util.randomRange(10, 15);
        }
    }

    // A man starts with one place and gains one each for mindfulness, a third win and a sixth win.
    // With all of these and 2 extra places the sum is 6, which the limit brings down to 5.
    int places = techniques[TRAIN_MINDFULNESS] ? 2 : 1;
    if (battlesWon > 2) places += 1;
    if (battlesWon > 5) places += 1;
    cardCapacity = std::min(extraCardPlaces + places, 5);

    float food = 1.0f, water = 1.0f;
    if (isActorId(patron)) {
        // A patron on duty provides for him, so nothing is taken from the stores. If the patron is
        // no longer on duty the bond is dropped, and he eats from the stores that same night.
        if (onDuty(patron)) {
            lastFed = lastWatered = T;
            food = water = 0.0f;
        } else {
            patron = -1;
        }
    }
    if (countCards(CID_INDEFATIGABLE_1) > 0) {
        lastWatered = T;
        water = 0.0f;
    } else {
        // Water follows food at this point: 0 when a patron has provided, 1 otherwise. Levity must
        // come after these cases, since it halves whatever need is left.
        water = food;
    }
    if (countCards(CID_INDEFATIGABLE_2) > 0) {
        lastFed = lastWatered = T;
        food = water = 0.0f;
    }
    if (countCards(CID_RESOURCE_LEVITY) > 0) {
        food *= 0.5f;
        water *= 0.5f;
    }
    // The date moves only when the increment returns more than zero; otherwise the old one stays
    // and his days without food keep adding up.
    if (food > 0.0f && stats.increment(-food, STAT_RES_FOOD, true) > 0.0f) lastFed = T;
    if (water > 0.0f && stats.increment(-water, STAT_RES_WATER, true) > 0.0f) lastWatered = T;

    // Both day counts below divide by the length of a day, so a length of 0 skips hunger and
    // thirst altogether.
    if (D > 0) {
        const ALLEGRO_COLOR needy = al_map_rgba_f(0.8f, 0.2f, 0.2f, 1);
        int b = 0;
        if (lastFed < T - 3 * D) {
            say("I Hunger!", needy);
            // Harm grows with the time gone without. With days of 1000 ms, now 10000 and last fed
            // at 5000, a roll of 3 gives -3 - 5 = -8.
            b = -util.randomRange(2, 5) - (T - lastFed) / D;
        }
        if (lastWatered < T - 2 * D) {
            say("I Thirst!", needy);
            // Thirst sets in a day sooner than hunger and is added to it. Continuing that example,
            // last watered at 7000 with a roll of 2 takes off another 2 + 3, making -13.
            b -= util.randomRange(2, 5) + (T - lastWatered) / D;
        }
        if (b < 0) {
            HP += b;
            if (HP < 0) kill(creatureType == CREATURE_LION ? 4 : 27);
        }
    }

    calculateStats();
}

void Gladiator::appealForRelease() {
    Form& form = ui.forms[GS_GLADIATOR_APPEAL];
    // The check is repeated here so that a direct call cannot replace the text and subject of an
    // appeal already on screen.
    if (form.visible || gameFlow.state == GS_GLADIATOR_APPEAL) return;
    form.setTxtByKey(LBL_GLAD_APPEAL_NAME, name + " has appealed for release:\r\r" + randomAppealText());
    form.subjectID = myID;
    ui.showForm(GS_GLADIATOR_APPEAL);
}

// Records the gift and lifts his temperament; the stores are not touched here. A coin weighs ten
// times as much as a measure of wine: 3 coins pass 30 to changeTemperament, 3 wine pass 3. Other
// keys do nothing.
void Gladiator::reward(int key, int amount) {
    if (key == BTN_GLADIATOR_REWARD_COIN) {
        coinsGiven += amount;
        lastCoinReward = now();
        changeTemperament(amount * 10.0f);
    } else if (key == BTN_GLADIATOR_REWARD_WINE) {
        lastWine = now();
        changeTemperament(static_cast<float>(amount));
    }
}

bool Gladiator::isOnCoalSpot() {
    for (const TrainingSpot& s : ludus.trainingSpots)
        if (s.occupied && s.gladiatorID == myID && s.hasCoalPit) return true;
    return false;
}

void Gladiator::setCoals(bool on) {
    std::cout << (on ? "turning coals on.\n" : "turning coals off.\n");
    for (const TrainingSpot& s : ludus.trainingSpots) {
        if (!s.occupied || s.gladiatorID != myID || !s.hasCoalPit) continue;
        // The index is checked before use because it comes from the training spot and goes
        // straight into the coalPits array.
        if (s.coalPitIndex >= 0 && s.coalPitIndex < MAX_TRAINING_SPOTS)
            ludus.coalPits[s.coalPitIndex].lit = on;
    }
}

// Opens his screen unless the deck is open, he is the player's own character, or he is dying or
// dead. Cards and reach are brought up to date before the form is filled, and the form is shown
// last.
void Gladiator::onClick() {
    if (deck.isOpen || isPlayerCharacter || currentState == GLAD_DYING || currentState == GLAD_DEAD) return;
    std::cout << " gladiator screen: " << name << "\n";
    organizeCards(true);
    updateReach();
    updateInfoForm();
    ui.showForm(GS_GLADIATOR_INFO);
}

namespace {

void fillViewer(Form& f, int key, bool shown, int instance, const char* title, int slot, int pathSlot,
                int style) {
    auto* v = dynamic_cast<MI_EquipmentViewer*>(f.getItemByKey(key));
    // An item that is absent from the form or of another type gives null here, and the call then
    // does nothing.
    if (!v) return;
    v->visible = shown;
    v->enabled = shown;
    v->instance = instance;
    // An instance number outside the valid range becomes EQUIPMENT_NONE instead of being used as
    // an index.
    v->equipmentId = isEquipmentInstance(instance) ? equipmentInstance[instance].equipmentID : EQUIPMENT_NONE;
    v->label = title;
    v->slot = slot;
    v->pathSlot = pathSlot;
    v->fightingStyle = style;
}

// The piece in the slot when it is a weapon or a net, else the empty piece.
int handPiece(const Gladiator& g, int slot) {
    const int instance = g.getInstanceInSlot(slot);
    const int id = g.getEquipmentIDInSlot(slot);
    // The id is checked before it indexes the equipment table. A shield fails the type test, so
    // its viewer shows the empty piece.
    if (isEquipmentId(id) && (equipment[id].type == EQTYPE_WEAPON || equipment[id].type == EQTYPE_NET))
        return instance;
    return noneInstance;
}

} // namespace

// The one form serves every gladiator, so each item that can differ must be set in both
// directions, shown and hidden, or the last man's state would remain. It also stores healCost on
// him, so it does more than display.
void Gladiator::updateInfoForm() {
    calculateStats();
    Form& f = ui.forms[GS_GLADIATOR_INFO];
    f.subjectID = myID;

    f.setTxtByKey(LBL_GLADIATOR_WEIGHT, str(weight) + "kg");
    f.setTxtByKey(TXT_GLADIATOR_NAME, name + " of " + province);
    f.setTxtByKey(LBL_GLADIATOR_CURRENT_AGILITY_LVL, str(agility));
    f.setTxtByKey(LBL_GLADIATOR_TOTAL_AGILITY_POINTS, str(static_cast<int>(evasion + walkSpeed)));
    f.setTxtByKey(LBL_GLADIATOR_CURRENT_STRENGTH_LVL, str(strength));
    f.setTxtByKey(LBL_GLADIATOR_TOTAL_STRENGTH_POINTS, str(static_cast<int>(maxHP)) + "HP MAX");
    f.setTxtByKey(LBL_GLADIATOR_CURRENT_DEFENSE_LVL, str(defenseLvl));
    float defence;
    // Without a defence item only his bonus and level count. With one, the shield hand's defense
    // is used, and a one-handed weapon adds that of the weapon hand.
    if (defenceItemID == EQUIPMENT_NONE)
        defence = defenceBonus + defenseLvl;
    else if (oneHandedWeaponID == EQUIPMENT_NONE)
        defence = getDefense(SLOT_SHIELD_HAND);
    else
        defence = getDefense(SLOT_SHIELD_HAND) + getDefense(SLOT_WEAPON_HAND);
    f.setTxtByKey(LBL_GLADIATOR_TOTAL_DEFENSE_POINTS, str(static_cast<int>(defence)));
    f.setTxtByKey(LBL_GLADIATOR_CURRENT_WEAPON_LVL, str(weaponLvl));
    std::string attackText;
    if (primaryWeaponID != EQUIPMENT_NONE && secondWeaponID != EQUIPMENT_NONE)
        attackText = str(static_cast<int>(getAttackPotency(primaryWeaponID))) + " / " +
                     str(static_cast<int>(getAttackPotency(secondWeaponID)));
    else
        attackText =
            str(static_cast<int>(getAttackPotency(primaryWeaponID != EQUIPMENT_NONE ? primaryWeaponID : -1)));
    f.setTxtByKey(LBL_GLADIATOR_TOTAL_WEAPON_POINTS, attackText);
    f.setTxtByKey(LBL_GLADIATOR_INFO_TOTAL_WEIGHT, str(load) + "kg");
    f.setTxtByKey(LBL_GLADIATOR_INFO_MAX_STAMINA, str(maxStamina));

    // Healing starts out switched off and is only offered to a wounded man who is not already
    // being healed. It is free with a medicus on duty or a patron, and costs 1 coin otherwise.
    f.setEnabledByKey(BTN_GLADIATOR_HEAL, false);
    f.setEnabledByKey(LBL_GLADIATOR_HEAL_COST, false);
    f.setTxtByKey(LBL_GLADIATOR_HEAL_COST, "---");
    if (currentHealing == TASK_NONE && HP < maxHP) {
        healCost = (onDuty(ACTOR_MEDICUS) || isActorId(patron)) ? 0 : 1;
        if (healCost > 0) {
            f.setTxtByKey(LBL_GLADIATOR_HEAL_COST, str(healCost) + " Coin");
            f.setEnabledByKey(LBL_GLADIATOR_HEAL_COST, true);
            f.setCostsByKey(BTN_GLADIATOR_HEAL, healCost, 0, 0, 0, 0);
            f.setEnabledByKey(BTN_GLADIATOR_HEAL, ledger(STAT_RES_COIN) >= healCost);
        } else {
            // A free healing must not keep the coin cost an earlier man's healing left on the button.
            f.setCostsByKey(BTN_GLADIATOR_HEAL, 0, 0, 0, 0, 0);
            f.setEnabledByKey(BTN_GLADIATOR_HEAL, true);
        }
    }

    const int room = ludus.privateRoomGladiatorID;
    f.setEnabledByKey(BTN_GLADIATOR_AWARD_PRIVATE_ROOM,
                      ledger(STAT_HAS_PRIVATE_QUARTERS) > 0 && room != myID);
    f.setValByKey(TEMPERAMENT_GLADIATOR, temperament);
    f.setValByKey(PREVIEW_GLADIATOR, static_cast<float>(myID));

    const float wine = ledger(STAT_RES_WINE), coin = ledger(STAT_RES_COIN);
    f.setEnabledByKey(NUMBOX_GLADITOR_REWARD_WINE, wine > 0);
    f.setEnabledByKey(BTN_GLADIATOR_REWARD_WINE, wine > 0);
    f.setMaxByKey(NUMBOX_GLADITOR_REWARD_WINE, wine);
    f.setValByKey(NUMBOX_GLADITOR_REWARD_WINE, 1);
    f.setEnabledByKey(NUMBOX_GLADITOR_REWARD_COIN, coin > 0);
    f.setEnabledByKey(BTN_GLADIATOR_REWARD_COIN, coin > 0);
    f.setMaxByKey(NUMBOX_GLADITOR_REWARD_COIN, coin);
    f.setValByKey(NUMBOX_GLADITOR_REWARD_COIN, 1);

    f.setMinByKey(HPBOX_GLADIATOR, 0);
    // The fraction is dropped on both ends, so 87.6 shows as 87 and the bar agrees with the whole
    // number in the max HP label.
    f.setMaxByKey(HPBOX_GLADIATOR, static_cast<float>(static_cast<int>(maxHP)));
    f.setValByKey(HPBOX_GLADIATOR, static_cast<float>(static_cast<int>(HP)));

    const struct {
        int key;
        float value;
    } sliders[] = {{HSCROLL_DOCTORE_STRENGTH, trainStrength},
                   {HSCROLL_DOCTORE_AGILITY, trainAgility},
                   {HSCROLL_DOCTORE_ATTACK, trainAttack},
                   {HSCROLL_DOCTORE_DEFENSE, trainDefense}};
    for (const auto& s : sliders) {
        f.setVisibleByKey(s.key, true);
        f.setEnabledByKey(s.key, true);
        f.setValByKey(s.key, s.value);
    }
    const bool doctore = onDuty(ACTOR_DOCTORE);
    f.setVisibleByKey(HSCROLL_DOCTORE_REST, doctore);
    f.setEnabledByKey(HSCROLL_DOCTORE_REST, doctore);
    f.setValByKey(HSCROLL_DOCTORE_REST, trainRest);

    // Off duty, trainer stays null and the train button is shown. The button disappears only when
    // a doctore on duty has autoTraining set.
    const auto* trainer = doctore ? dynamic_cast<const ActorDoctore*>(actors[ACTOR_DOCTORE]) : nullptr;
    if (trainer && trainer->autoTraining) {
        f.setVisibleByKey(BTN_GLADIATOR_TRAIN_STAMINA, false);
    } else {
        f.setVisibleByKey(BTN_GLADIATOR_TRAIN_STAMINA, true);
        f.setEnabledByKey(BTN_GLADIATOR_TRAIN_STAMINA,
                          currentTraining == TASK_NONE && currentHealing == TASK_NONE);
    }

    const int style = fightingStyle;
    if (style != STYLE_DEFAULT) {
        fillViewer(f, EQUIP_VIEWER_PRI, true, getInstanceInSlot(SLOT_WEAPON_HAND), "PRIMARY", 5, 5, style);
        // The viewer is filled even when its style hides it, so no piece from the previous man is
        // left in it.
        fillViewer(f, EQUIP_VIEWER_SHIELD_HAND_WEAPON, style == STYLE_MURMILLO,
                   handPiece(*this, SLOT_SHIELD_HAND), "SECONDARY", 5, 6, style);
        fillViewer(f, EQUIP_VIEWER_ALT, style == STYLE_RETIARIUS, handPiece(*this, SLOT_ALTERNATE), "NET", 9,
                   9, style);
        f.setVisibleByKey(EQUIP_VIEWER_UPGRADE, f.upgradeMode);
    } else {
        for (int key :
             {EQUIP_VIEWER_PRI, EQUIP_VIEWER_ALT, EQUIP_VIEWER_SHIELD_HAND_WEAPON, EQUIP_VIEWER_UPGRADE})
            f.setVisibleByKey(key, false);
    }

    const int classKeys[] = {BTN_GLAD_SELECT_CLASS, BTN_GLAD_SELECT_RETIARIUS, BTN_GLAD_SELECT_THRAXE,
                             BTN_GLAD_SELECT_MURMILLO};
    // A man without a style sees the class buttons in place of his preview. Murmillo and retiarius
    // stay disabled until the doctore has researched them, when they also get their sprites.
    if (style == STYLE_DEFAULT) {
        for (int key : classKeys)
            f.setVisibleByKey(key, true);
        f.setVisibleByKey(PREVIEW_GLADIATOR, false);
        f.setEnabledByKey(PREVIEW_GLADIATOR, false);
        f.setEnabledByKey(BTN_GLAD_SELECT_MURMILLO, false);
        f.setEnabledByKey(BTN_GLAD_SELECT_RETIARIUS, false);
        const struct {
            int key, research, sprite;
        } classes[] = {{BTN_GLAD_SELECT_MURMILLO, BTN_DOCTORE_TRAIN_MURMILLO, 79},
                       {BTN_GLAD_SELECT_RETIARIUS, BTN_DOCTORE_TRAIN_RETIARIUS, 83}};
        for (const auto& c : classes) {
            if (!staffResearched(ACTOR_DOCTORE, c.research)) continue;
            f.setEnabledByKey(c.key, true);
            if (auto* b = dynamic_cast<MI_Button*>(f.getItemByKey(c.key))) b->uiSprite = c.sprite;
        }
    } else {
        for (int key : classKeys)
            f.setVisibleByKey(key, false);
        f.setVisibleByKey(PREVIEW_GLADIATOR, true);
        f.setEnabledByKey(PREVIEW_GLADIATOR, true);
    }

    if (auto* sell = dynamic_cast<MI_Button*>(f.getItemByKey(BTN_GLADIATOR_SELL)))
        sell->gainCoin = static_cast<int>(calcPrice(false) * 0.7);

    std::string notes;
    auto note = [&notes](const std::string& n) {
        if (!notes.empty()) notes += ", ";
        notes += n;
    };
    if (patron == ACTOR_LEGATE) note("Patroned by Legate");
    if (patron == ACTOR_MAGISTRATE) note("Patroned by Magistrate");
    if (room == myID) note(" Has Private Room");
    if (battlesWon > 0) note(" Has Won " + str(battlesWon) + " battles");
    if (appealsMade > 0) note(" Appealed for release " + str(appealsMade) + " times");
    // The label is hidden first, so a man with nothing to note does not show the notes of the one
    // before him.
    f.setVisibleByKey(LBL_GLADIATOR_NOTES, false);
    if (!notes.empty()) {
        f.setTxtByKey(LBL_GLADIATOR_NOTES, notes);
        f.setVisibleByKey(LBL_GLADIATOR_NOTES, true);
    }
    f.setVisibleByKey(BTN_GLADIATOR_WEAPON_SKILL_LIST, false);
    f.setVisibleByKey(BTN_GLADIATOR_DEFENSE_SKILL_LIST, false);

    // These traits are kept as fractions and shown as whole percentages, so 0.5 appears as 50.
    f.setTxtByKey(LBL_GLADIATOR_INFO_AI_DIFFICULTY, str(static_cast<int>(meditation * 100)));
    f.setTxtByKey(LBL_GLADIATOR_INFO_AI_AGGRO, str(static_cast<int>(aggro * 100)));
    f.setTxtByKey(LBL_GLADIATOR_INFO_AI_TURTLE, str(static_cast<int>(turtle * 100)));
    f.setTxtByKey(LBL_GLADIATOR_INFO_AI_EVASIVE, str(static_cast<int>(evasive * 100)));

    startPreviewAnimation();
}
