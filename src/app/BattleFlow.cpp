// Opening and closing arena fights: the offer and its set-up screen, the start
// of a battle, the final battle, the clean-up after the tally, the opponents
// and the measures of the campaign's progress.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "app/GameState.h"
#include "app/OptionRoll.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "core/SuperClock.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "gfx/WeatherManager.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "ludus/Ludus.h"
#include "ludus/SavePoints.h"
#include "online/SteamManager.h"
#include "platform/Random.h"
#include "ui/MI_Button.h"
#include "ludus/MI_GladiatorContainer.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// Takes an arena fight from offer to aftermath. generateNextBattle picks a host, rolls the
// obstacle, sides and rewards, creates the opponents and leaves the game in GS_BATTLE_SETUP;
// initBattle then reads the fighters back from the form's containers and starts the fight.
// cleanupBattle returns to the ludus, books the rewards and, judging by battle.bossIndex, ends the
// game or goes straight into initFinalBattle, which does without the set-up form. The stages share
// the global battle, gladiators and ui objects, and owner ids tell generated opponents, lions and
// local fighters apart.
constexpr int OWNER_ARENA = 11;
constexpr int OWNER_BEAST = 12;
// All three owner ids are emptied before an offer or the final battle, so a later scan by owner
// finds only newly created opponents and lions.
constexpr int OWNER_BOSS_ESCORT = 2;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// A fresh draw in [0, 1].
float unitDraw() {
    // The result stays within [0, 1] as long as gameRand returns 0 to 32767; 8192 gives about
    // 0.25.
    return static_cast<float>(gameRand()) / 32767.0f;
}

// Checks the range only. A valid id can still name an empty slot, so callers test gladiators[id]
// as well.
bool validId(int id) {
    return id >= 0 && id < MAX_GLADIATORS;
}

// Gives null both for an id out of range, such as -1 for no host, and for an empty slot, so one
// test covers both.
Actor* actorIf(int id) {
    return id >= 0 && id < MAX_ACTORS ? actors[id] : nullptr;
}

bool presentAndActive(int id) {
    Actor* a = actorIf(id);
    return a && a->present && a->active;
}

// While this holds, an offer is simplified: the officials take turns as host, the temper counts as
// 1, there is no obstacle, the fight is 1 vs 1, the opponent is a Thraex and the offer cannot be
// cancelled.
bool earlyTutorial() {
    return storyEvents.tutorialActive && !storyEvents.legateArrived;
}

Form* setupForm() {
    return ui.forms[GS_BATTLE_SETUP].exists ? &ui.forms[GS_BATTLE_SETUP] : nullptr;
}

// Null means that the form does not exist, the key is not on it, or the item is of another type.
// Callers then skip that part of the screen and carry on.
MI_GladiatorContainer* containerOn(int state, int key) {
    Form& f = ui.forms[state];
    if (!f.exists) return nullptr;
    return dynamic_cast<MI_GladiatorContainer*>(f.getItemByKey(key));
}

MI_Label* labelOn(int state, int key) {
    Form& f = ui.forms[state];
    if (!f.exists) return nullptr;
    return dynamic_cast<MI_Label*>(f.getItemByKey(key));
}

// Settles a label on a value after a roll through its options; the options
// are filled once and kept for later offers.
void rollLabel(int key, const std::string& text, std::initializer_list<const char*> options) {
    MI_Label* label = labelOn(GS_BATTLE_SETUP, key);
    if (!label) return;
    if (label->rollOptions.empty())
        for (const char* o : options)
            label->addRollOption(o);
    label->txt = text;
    // The random part, from -500 to 10, gives labels started together different lengths of roll.
    label->startRoll(5000 + util.randomRange(-500, 10));
}

// The ledger slot a positive reward is booked into; -1 when the tally pays it itself.
int rewardSlot(int reward) {
    switch (reward) {
    // Crowd favour and consolation are booked as coin. Types without a case, slaves among them,
    // fall through to -1.
    case REWARD_COIN:
    case REWARD_CROWD_FAVOUR:
    case REWARD_CONSOLATION:
        return STAT_RES_COIN;
    case REWARD_FOOD:
        return STAT_RES_FOOD;
    case REWARD_WINE:
        return STAT_RES_WINE;
    case REWARD_WATER:
        return STAT_RES_WATER;
    default:
        return -1;
    }
}

void playGameOver() {
    soundManager.stopAll();
    if (soundManager.ready) soundManager.ui(SND_GAME_OVER);
}

// Reads the curse without using it up. With the haruspex away or inactive there is no curse,
// whatever his flag says.
bool haruspexCurse(int key) {
    if (!presentAndActive(ACTOR_HARUSPEX)) return false;
    auto* h = dynamic_cast<ActorHaruspex*>(actors[ACTOR_HARUSPEX]);
    if (!h) return false;
    bool* flag = h->researchFlag(key);
    return flag && *flag;
}

// Resets the three flags that haruspexCurse reads. If the haruspex is not present and active, they
// are left as they are.
void clearHaruspexCurses() {
    if (!presentAndActive(ACTOR_HARUSPEX)) return;
    auto* h = dynamic_cast<ActorHaruspex*>(actors[ACTOR_HARUSPEX]);
    if (!h) return;
    for (int key : {BTN_HARUSPEX_OPPONENT_HP, BTN_HARUSPEX_OPPONENT_BLESSINGS, BTN_HARUSPEX_OPPONENT_AI})
        if (bool* flag = h->researchFlag(key)) *flag = false;
}

} // namespace

// Refreshes both progress values, each kept within 0 to 1. With 300 days in the year and 225 left,
// 75 are used and gameProgress is 0.25. A boss count or year length of zero gives 0 instead of a
// division by zero.
void GameState::calculateProgress() {
    const float bosses = stats.slots[STAT_BOSS_BATTLES].value;
    bossProgress = bosses > 0.0f ? clamp01(stats.slots[STAT_TOTAL_BOSSES_BEATEN].value / bosses) : 0.0f;
    const int total = ludus.daysInYear;
    const int used = total - ludus.daysUntilEnd;
    if (used <= 0 || total <= 0)
        gameProgress = 0.0f;
    else if (used >= total)
        gameProgress = 1.0f;
    else
        gameProgress = clamp01(static_cast<float>(used) / static_cast<float>(total));
    std::cout << " gameProgress: " << gameProgress << "   bossProgress=" << bossProgress << "\n";
}

void GameState::updateDifficulty() {
    // A streak counts from its second fight, and each further call moves difficulty again while it
    // lasts. Losses ease it twice as fast as wins raise it: 0.5 becomes 0.6 after a second win,
    // but 0.3 after a second loss.
    if (winStreak >= 2) difficulty += 0.1f;
    if (lossStreak >= 2) difficulty -= 0.2f;
    difficulty = clamp01(difficulty);
    std::cout << "\n\n\n"
              << "GameState::updateDifficulty() - " << difficulty << "\n"
              << "\n\n\n";
}

// Hands every card back to the deck, applied or not, whereas unmountGladiatorCards destroys the
// applied ones.
void GameState::discardGladiatorCards(int id) {
    if (!validId(id) || !gladiators[id]) return;
    Gladiator& g = *gladiators[id];
    for (Card* c : g.cards)
        if (c) returnCardToDeck(c);
    // The list is emptied because its cards now belong to the deck; keeping the pointers would let
    // the same card be returned twice.
    g.cards.clear();
}

void GameState::unmountGladiatorCards(int id) {
    if (!validId(id) || !gladiators[id]) return;
    Gladiator& g = *gladiators[id];
    for (Card* c : g.cards) {
        if (!c) continue;
        std::cout << " gladiator: " << g.name << "  had card:" << c->title << " and it is being removed...\n";
        // Only applied cards are destroyed. The others are merely dropped from the gladiator's
        // list by the clear below.
        if (c->applied) deck.destroyCard(c);
    }
    g.cards.clear();
}

// Copies the last roll's amounts into battle.rewards by matching each rolled name against the
// reward's name or its token. The first match wins, and a type that was not rolled keeps its old
// value, so the array must be zeroed before the roll.
void GameState::applyRolledRewards() {
    for (int i = 0; i < REWARD_TYPE_COUNT; ++i) {
        if (i == REWARD_CROWD_FAVOUR || i == REWARD_CONSOLATION) continue;
        for (int j = 0; j < OptionRoll::optionCount && j < MAX_OPTIONS; ++j) {
            const std::string& n = OptionRoll::optionRollNames[j];
            if (n == rewardNames[i] || n == rewardTokens[i]) {
                battle.rewards[i] = OptionRoll::optionAmounts[j];
                break;
            }
        }
    }
}

// The three pairs are ranges that each opponent draws from: a for AI skill, e for gear quality and
// s for body and fighting stats. Bounds are clamped to 0 to 1 first, so callers may pass values
// such as -0.05 or 1.2.
void GameState::generateOpponentGladiators(int count, float a0, float a1, float e0, float e1, float s0,
                                           float s1) {
    calculateProgress();
    a0 = clamp01(a0), a1 = clamp01(a1), e0 = clamp01(e0), e1 = clamp01(e1), s0 = clamp01(s0),
    s1 = clamp01(s1);

    // The local school's averages: only the cards steer the opponents, the rest is logged.
    float sums[10] = {};
    const int n = static_cast<int>(gladiatorManager.localPlayerGladiators.size());
    for (int id : gladiatorManager.localPlayerGladiators) {
        if (!validId(id) || !gladiators[id]) continue;
        const Gladiator& g = *gladiators[id];
        if (!g.active || !g.inPlay) continue;
        sums[0] += g.weaponProgress;
        sums[1] += g.shieldProgress;
        sums[2] += g.armourProgress;
        sums[3] += g.strength;
        sums[4] += g.maxHP;
        sums[5] += g.agility;
        sums[6] += g.weaponLvl;
        sums[7] += g.defenseLvl;
        sums[8] += static_cast<float>(g.cards.size());
        sums[9] += static_cast<float>(g.ai_cache_delay);
    }
    if (n > 0)
        for (float& s : sums)
            s /= static_cast<float>(n);
    std::cout << "GameState::generateOpponentGladiators number of LOCAL PLAYER Dudes=" << n << "\n"
              << " avgStrength =" << sums[3] << "\n avgMaxHP =" << sums[4] << "\n avgAgility =" << sums[5]
              << "\n avgWeaponLvl =" << sums[6] << "\n avgDefenseLvl =" << sums[7]
              << "\n avgWeaponProgress =" << sums[0] << "\n avgShieldProgress =" << sums[1]
              << "\n avgArmourProgress =" << sums[2] << "\n avgNumCardsMounted =" << sums[8]
              << "\n avgAi_cache_delay =" << sums[9] << "\n bossProgress=" << bossProgress << " \n";
    // Opponents get about as many cards as the local average, rounded down: 2.7 gives 2. An
    // average below 1 still gives 1, and an empty local roster gives 0.
    const int cardsEach = n > 0 ? static_cast<int>(std::clamp(sums[8], 1.0f, 5.0f)) : 0;

    // The curses are read once before the loop, so they hit every opponent of this batch, and are
    // cleared after it.
    const bool hpCurse = haruspexCurse(BTN_HARUSPEX_OPPONENT_HP);
    const bool cardCurse = haruspexCurse(BTN_HARUSPEX_OPPONENT_BLESSINGS);
    const bool aiCurse = haruspexCurse(BTN_HARUSPEX_OPPONENT_AI);
    const bool ownsRetiarius = countClassOneGladiators() > 0;

    for (int k = 0; k < count; ++k) {
        // The first draw gives 30% Retiarius, 60% Thraex and 10% Murmillo. If the school owns a
        // class-one gladiator, half of the others turn Retiarius, which makes 65%. If not, six in
        // ten Retiarii turn Thraex, which leaves 12%.
        const int r = gameRand() % 10;
        int style = r < 3 ? STYLE_RETIARIUS : (r == 9 ? STYLE_MURMILLO : STYLE_THRAEX);
        if (ownsRetiarius) {
            if (style != STYLE_RETIARIUS && gameRand() % 10 < 5) style = STYLE_RETIARIUS;
        } else if (style == STYLE_RETIARIUS && gameRand() % 10 <= 5) {
            style = STYLE_THRAEX;
        }
        // Comes last so that it overrides both draws above.
        if (earlyTutorial()) style = STYLE_THRAEX;

        float weapon = std::clamp(e0 + unitDraw() * (e1 - e0), 0.0f, 1.0f);
        // A Thraex draws from twice the range with a floor of 0.2. With e0 = 0.1 and e1 = 0.3 his
        // weapon value lies between 0.2 and 0.6, where another style gets 0.1 to 0.3.
        if (style == STYLE_THRAEX) weapon = std::clamp(2 * e0 + unitDraw() * (2 * e1 - 2 * e0), 0.2f, 1.0f);
        const float armour = clamp01(e0 + unitDraw() * (e1 - e0));
        const float shield = clamp01(e0 + unitDraw() * (e1 - e0));
        const int id = gladiatorManager.createGladiator(1, 1, OWNER_ARENA, style, weapon, shield, armour);
        // A failed creation skips this opponent and is not retried, so fewer than count may
        // appear.
        if (!validId(id) || !gladiators[id]) continue;
        Gladiator& g = *gladiators[id];

        auto statDraw = [&] {
            // A share of 0.3 becomes 0.3 * 200 * 0.5 = 30. Shares stop at 1, so the highest result
            // is 100, while the lower clamp keeps a stat from being 0. Each stat makes its own
            // draw.
            return std::clamp((s0 + unitDraw() * (s1 - s0)) * 200.0f * 0.5f, 1.0f, 200.0f);
        };
        g.strength = statDraw();
        g.agility = statDraw();
        g.weaponLvl = statDraw();
        g.defenseLvl = statDraw();
        g.aiProficiency = std::clamp(static_cast<int>((a0 + unitDraw() * (a1 - a0)) * 60.0f), 0, 60);
        g.aiDifficulty = a0 + unitDraw() * (a1 - a0);
        // A drawn share of 0.5 gives 100 / 5 = 20 past wins; the most possible is 40.
        g.battlesWon = static_cast<int>((s0 + unitDraw() * (s1 - s0)) * 200.0f) / 5;

        // Early in the year the opponents' gear is nearly broken.
        for (int inst : g.equipmentSlots) {
            // Invalid slots and the noneInstance entry are passed over, so that the entry's own
            // durability is not scaled down, perhaps once per slot.
            if (inst < 0 || inst >= MAX_EQUIPMENT_INSTANCES || inst == noneInstance) continue;
            // At the start of the year the factor is 0.005 to 0.01, so a durability of 1000 drops
            // to between 5 and 10. From 65% of the year on it stays at 0.65, so opponents never
            // bring gear in full condition.
            const float factor = std::clamp(gameProgress + unitDraw() * 0.01f, 0.005f, 0.65f);
            equipmentInstance[inst].durability =
                static_cast<int>(static_cast<float>(equipmentInstance[inst].durability) * factor);
        }

        if (hpCurse) g.HP = 0.75f * g.maxHP;
        // Set after the clamp to 0 to 60, so a cursed opponent ranks below even the weakest
        // ordinary draw.
        if (aiCurse) g.aiProficiency = -15;

        // The room is raised before the loop, which may mount up to five cards.
        g.cardCapacity = 5;
        g.extraCardPlaces = 5;
        // This counts attempts and not cards: an unusable type uses up its turn, so an opponent
        // can end with fewer than cardsEach. The blessings curse removes all attempts.
        for (int c = 0; c < (cardCurse ? 0 : cardsEach); ++c) {
            const int type = pickRandomCardType();
            if (type < 0 || type >= MAX_CARD_TYPES || !deck.definitions[type]) continue;
            const int category = deck.definitions[type]->target;
            if (category != 0 && category != 7) continue;
            Card* card = createCard(type);
            if (!card) continue;
            card->applied = g.mountCard(card);
            // A card that the gladiator did not accept is marked inactive, so that it does not
            // stay live without a holder.
            if (!card->applied) card->active = false;
        }

        for (int t : {TRAIN_EVASIVE_ROLL, TRAIN_ATTACK_SHUFFLE, TRAIN_AIMED_DEFENSE, TRAIN_AIMED_ATTACK,
                      TRAIN_HUMILITY, TRAIN_THROW_WEAPONS})
            g.techniques[t] = true;
        // Techniques open up with the upper AI bound. generateNextBattle passes 2 * difficulty +
        // 0.2, so this group arrives at a difficulty of about 0.05, the next at 0.15 and the last
        // above 0.25. The final battle passes 1 and gets them all.
        if (a1 >= 0.3f)
            for (int t : {TRAIN_DISARM_WEAPON, TRAIN_DISARM_SHEILD, TRAIN_ATTACK_VECTOR,
                          TRAIN_INTERPRETIVE_DANCE, TRAIN_LOW_MASS_STANCE})
                g.techniques[t] = true;
        if (a1 >= 0.5f) g.techniques[TRAIN_BLADE_CONTROL] = g.techniques[TRAIN_ENDURANCE] = true;
        if (a1 > 0.7f) g.techniques[TRAIN_DISMEMBERMENT] = g.techniques[TRAIN_CRIT] = true;
        // Runs last, once the stats, gear, cards and techniques are in place.
        g.calculateStats();
    }
    // The curses last one battle.
    clearHaruspexCurses();
}

// Builds an offer and shows it. False means refused, with nothing but the progress values
// refreshed; true means the game now waits in GS_BATTLE_SETUP for initBattle. A host of -1 lets
// the code choose, and a wager above 0 replaces the rolled coin reward.
bool GameState::generateNextBattle(int arenaType, bool withRewards, int host, int /*offerKind*/, int wager) {
    calculateProgress();
    if (gladiatorManager.localPlayerGladiators.empty()) return false;

    // Host first: a refused offer changes nothing.
    const bool tutorial = earlyTutorial();
    const bool pit = arenaType == ARENA_PIT;
    int chosen = host;
    if (tutorial) {
        // The tutorial swaps the two officials without asking whether the chosen one is present,
        // which is why the host's details are guarded by hostHere further down.
        chosen = battleHost == ACTOR_LEGATE ? ACTOR_MAGISTRATE : ACTOR_LEGATE;
    } else if (host == -1) {
        if (pit) {
            chosen = ACTOR_CITY;
        } else {
            // The official who did not host last time goes first, and the other steps in if he is
            // away. With neither there, no offer is made.
            const int first = battleHost == ACTOR_LEGATE ? ACTOR_MAGISTRATE : ACTOR_LEGATE;
            const int second = first == ACTOR_LEGATE ? ACTOR_MAGISTRATE : ACTOR_LEGATE;
            if (presentAndActive(first))
                chosen = first;
            else if (presentAndActive(second))
                chosen = second;
            else
                return false;
        }
    } else if (!presentAndActive(host)) {
        return false;
    }

    weatherManager.nextEnvironmentSoundAt = 0;
    // Clears what an earlier offer or fight left behind. The loop that fills the rivals list goes
    // by owner and would otherwise show old opponents again.
    for (int owner : {OWNER_ARENA, OWNER_BOSS_ESCORT, OWNER_BEAST})
        gladiatorManager.endGladiatorsOf(owner);
    battle.gladiatorIDs.clear();
    // An index of -1 marks an ordinary fight, for which cleanupBattle pays the rewards and takes
    // no boss branch.
    battle.bossIndex = -1;
    battle.chainedToBoss = false;
    std::cout << " bossProgress=" << bossProgress;
    soundManager.startBattleSetupMusic();
    // applyRolledRewards writes only the types that were rolled, so amounts from the last offer
    // would otherwise be paid again.
    std::fill(std::begin(battle.rewards), std::end(battle.rewards), 0);
    battle.arenaType = arenaType;

    // Stored only now that no refusal can follow, because the next offer reads it to alternate
    // hosts.
    battleHost = chosen;
    state = GS_BATTLE_SETUP;
    Actor* hostActor = actorIf(battleHost);
    const bool hostHere = hostActor && hostActor->present;
    const float realTemper = hostHere ? hostActor->temperament : 0.0f;
    const std::string hostName = hostHere ? hostActor->name : "";
    Form* form = setupForm();
    if (form) {
        auto* bar = dynamic_cast<MI_Temperament*>(form->getItemByKey(BATTLE_CONFIG_HOST_TEMP));
        const bool official = hostHere && (battleHost == ACTOR_LEGATE || battleHost == ACTOR_MAGISTRATE);
        if (bar) {
            bar->visible = official;
            bar->value = realTemper;
            bar->showWord = false;
        }
    }
    // The rolls below use t, which is 1 in the tutorial, while the temper bar keeps showing the
    // host's real value.
    const float t = tutorial ? 1.0f : realTemper;

    rollLabel(LBL_BATTLE_SETUP_HOST, hostName, {"Magistrate", "Legate"});
    rollLabel(LBL_BATTLE_SETUP_SURRENDER_ALLOWED, "Yes", {"Yes", "No"});
    battle.yieldAllowed = true;
    if (form) form->setEnabledByKey(BTN_BAT_SET_PICK_GLAD, true);

    // The obstacle.
    std::string obstacle = "None";
    if (pit) {
        if (form) form->setVisibleByKey(LBL_BATTLE_SETUP_OBSTACLES, false);
    } else {
        OptionRoll::reset();
        OptionRoll::add(0, 100, "None", 0.0f, 1.0f);
        const int fights =
            static_cast<int>(stats.slots[STAT_VICTORIES].value + stats.slots[STAT_LOSSES].value);
        // Obstacles need at least five finished fights, and even then the draw can leave "None" as
        // the sole option.
        if (!tutorial && fights > 4 && util.randomRange(0, 10) >= 3) {
            OptionRoll::add(0, 15, "Chained Enemies", -1.0f, 1.0f);
            OptionRoll::add(20, 5, "2 x Chained Lion", -1.0f, 0.25f);
            OptionRoll::add(60, 25, "Chained Gladiator", -1.0f, 0.0f);
            OptionRoll::add(30, 15, "Roaming Lion", -1.0f, -0.15f);
            OptionRoll::add(10, 2, "2 X Roaming Lion", -1.0f, -0.55f);
            OptionRoll::add(60, 5, "4 x Chained Lion", -1.0f, -0.05f);
            OptionRoll::add(30, 20, "4 X Roaming Lion", -1.0f, -0.75f);
        }
        obstacle = OptionRoll::rollToLabel(t, LBL_BATTLE_SETUP_OBSTACLES);
        if (form) form->setVisibleByKey(LBL_BATTLE_SETUP_OBSTACLES, true);
        // The label is rolled in the tutorial too, but the result is forced to "None" before
        // anything acts on it.
        if (obstacle.empty() || tutorial) obstacle = "None";
    }
    auto lions = [](int number, bool chained) {
        for (int i = 0; i < number; ++i) {
            const int id = gladiatorManager.startLion(0, 0, OWNER_BEAST);
            // Lions carry the beast owner id, so the owner scan below adds them to the rivals list
            // beside the arena opponents.
            if (chained && validId(id) && gladiators[id]) gladiators[id]->startsChained = 1;
        }
    };
    if (obstacle == "Chained Gladiator") {
        // The player has not picked yet, so every active local gladiator whose setup is done is
        // chained, whoever ends up fighting.
        for (int id : gladiatorManager.localPlayerGladiators)
            if (validId(id) && gladiators[id] && gladiators[id]->active && gladiators[id]->setupDone)
                gladiators[id]->startsChained = 1;
    } else if (obstacle == "Roaming Lion") {
        std::cout << "starting roaming lion...\n";
        lions(1, false);
    } else if (obstacle == "2 X Roaming Lion") {
        lions(2, false);
    } else if (obstacle == "4 X Roaming Lion") {
        lions(4, false);
    } else if (obstacle == "2 x Chained Lion") {
        lions(2, true);
    } else if (obstacle == "4 x Chained Lion") {
        lions(4, true);
    }
    std::cout << " obstacle: " << obstacle;

    // The game type and the two sides' sizes.
    const int owned = static_cast<int>(gladiatorManager.localPlayerGladiators.size());
    OptionRoll::reset();
    OptionRoll::add(20, 100, "1 vs 1", -0.25f, 1.0f);
    if (!tutorial) {
        // The "Many" types for the local side need at least two owned gladiators; "1 vs Many"
        // needs only one.
        if (owned > 1) {
            if (util.randomRange(0, 10) > 3) OptionRoll::add(10, 100, "Many vs 1", 0.5f, 1.0f);
            if (util.randomRange(0, 10) > 5) OptionRoll::add(20, 100, "Many vs Many", -0.25f, 1.0f);
        }
        OptionRoll::add(30, 10, "1 vs Many", -1.0f, 0.0f);
    }
    const std::string gameType = OptionRoll::rollToLabel(t, LBL_BATTLE_SETUP_GAME_TYPE);
    float local = 1.0f, opponents = 1.0f;
    std::string description;
    if (gameType == "Many vs 1") {
        description = "Many of your gladiators against one poor soul.";
        // A better temper allows a bigger local side. A draw of 6 with t = 0.5 gives 6 * 1.5 * 0.5
        // = 4.5, cut to 4 below. The result is at least 2 and never more than the school owns.
        local = static_cast<float>(util.randomRange(2, 8)) * (t + 1.0f) * 0.5f;
        local = local > owned ? static_cast<float>(owned) : std::max(local, 2.0f);
    } else if (gameType == "1 vs 1") {
        description = "One gladiator versus one gladiator.";
    } else if (gameType == "Many vs Many") {
        description = "Many of your gladiators versus many gladiators from another ludus.";
        local = opponents = static_cast<float>(util.randomRange(2, owned));
        // Both sides stay equal after the optional shrink: 10 becomes 7, while 2 would become 1.4
        // and is held at 2.
        if (util.randomRange(0, 10) > 5) local = opponents = std::clamp(local * 0.7f, 2.0f, 15.0f);
    } else if (gameType == "1 vs Many") {
        description = "One of your gladiators versus a group of opponents.";
        // Here a worse temper means more opponents. A draw of 8 with t = -0.5 gives 8 * 0.75 = 6,
        // and with t = 0 it gives 4.
        opponents =
            std::clamp(static_cast<float>(util.randomRange(2, 8)) * (1.0f - (t + 1.0f) * 0.5f), 2.0f, 8.0f);
    }
    const int numLocal = static_cast<int>(local), numOpponents = static_cast<int>(opponents);
    rollLabel(LBL_BATTLE_SETUP_GAME_TYPE_DESC, description,
              {"Lorem Ipsum", "Dolor Veleciraptor", "Suma Cum Laude", "Deus Ex Machina", "Dirkus Digglerus"});
    // Caps how many the player may pick at the size just rolled for the local side.
    if (MI_GladiatorContainer* sel =
            containerOn(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS))
        sel->maxItems = numLocal;
    std::cout << " hostTemp: " << t << " selected game type: " << gameType
              << " numLocalPlayerGladiators=" << numLocal << " numOpponentGladiators=" << numOpponents;

    const std::string tally = "0/" + std::to_string(numLocal);
    for (int s : {GS_BATTLE_SETUP, GS_SELECT_GLADIATORS})
        if (ui.forms[s].exists) ui.forms[s].setTxtByKey(LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY, tally);

    // The victory rewards.
    if (withRewards) {
        OptionRoll::reset();
        if (MI_Label* label = labelOn(GS_BATTLE_SETUP, LBL_BATTLE_SETUP_REWARD_VICTORY)) {
            label->tokens = true;
            if (label->rollOptions.empty()) {
                // These random amounts are only text for the label to roll through. What is paid
                // comes from battle.rewards, filled by applyRolledRewards below.
                for (int i = 0; i < 3; ++i)
                    label->addRollOption("%COIN% " + std::to_string(gameRand() % 199 + 1) + ", " + "%FOOD% " +
                                         std::to_string(gameRand() % 299 + 1) + ", " + "%WATER% " +
                                         std::to_string(gameRand() % 199 + 1) + ", " + "%WINE% " +
                                         std::to_string(gameRand() % 39 + 1) + ", " + "%SLAVE% " +
                                         std::to_string(gameRand() % 9 + 1) + " Slaves");
            }
            label->startRoll(4500 + gameRand() % 510);
        }
        if (wager > 0) {
            // Both bounds are twice the wager, so there is nothing to roll: a stake of 50 pays
            // 100.
            OptionRoll::add(2 * wager, 2 * wager, rewardTokens[REWARD_COIN], -1.0f, 1.0f);
        } else {
            const int p = static_cast<int>(bossProgress * 150.0f);
            const int g = static_cast<int>(std::clamp(gameProgress * 150.0f, 35.0f, 350.0f));
            // A hostile host counts double. With t = -0.5, two opponents, gameProgress 0.2 and
            // bossProgress 0.5, temper is 300, g is raised from 30 to 35 and p is 75. The coin
            // range then runs from 80 to 300 + 30 + 35 + 75 + 100 = 540.
            const int temper = static_cast<int>(std::fabs(t) * (t < 0.0f ? 600.0f : 300.0f));
            const int high = temper + 15 * numOpponents + g + p + 100;
            OptionRoll::add(g + 45, high, rewardTokens[REWARD_COIN], -1.0f, 1.0f);
        }
        if (gameRand() % 10 == 9) OptionRoll::add(25, 50, rewardTokens[REWARD_FOOD], -1.0f, 1.0f);
        if (gameRand() % 10 == 9) OptionRoll::add(20, 50, rewardTokens[REWARD_WATER], -1.0f, 1.0f);
        OptionRoll::add(0, 20, rewardTokens[REWARD_WINE], 0.0f, 1.0f);
        OptionRoll::add(0, 4, rewardTokens[REWARD_SLAVES], -1.0f, 1.0f);
        OptionRoll::rollRewards(t);
        applyRolledRewards();
    } else if (form) {
        form->setTxtByKey(LBL_BATTLE_SETUP_REWARD_VICTORY, "None.");
    }

    if (MI_Label* cost = labelOn(GS_BATTLE_SETUP, LBL_BATTLE_SETUP_PARTICIPATION_COST)) {
        cost->tokens = wager > 0;
        cost->txt = wager > 0 ? "%COIN% " + std::to_string(wager) : "None";
    }

    if (form) {
        // Nobody is picked yet, so the fight cannot be confirmed. The tutorial also blocks the way
        // out.
        form->setEnabledByKey(BTN_BATTLE_SETUP_OK, false);
        form->setEnabledByKey(BTN_BATTLE_SETUP_CANCEL, !tutorial);
        form->setCostsByKey(BTN_BATTLE_SETUP_OK, 0, 0, 0, 0, 1);
        if (auto* ok = dynamic_cast<MI_Button*>(form->getItemByKey(BTN_BATTLE_SETUP_OK))) ok->useDays = true;
    }
    MI_GladiatorContainer* localPick = containerOn(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_LOCAL);
    MI_GladiatorContainer* rivals = containerOn(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_OPPONENT);
    MI_GladiatorContainer* available =
        containerOn(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_AVAILABLE_GLADIATORS);
    MI_GladiatorContainer* picked =
        containerOn(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS);
    // Rows left from the previous offer may name gladiators that were just ended, and initBattle
    // would carry those ids into the fight.
    for (MI_GladiatorContainer* c : {localPick, rivals, available, picked}) {
        if (!c) continue;
        c->gladiatorItems.clear();
        c->redraw();
    }
    if (localPick) {
        localPick->dragEnabled = true;
        localPick->horizontal = true;
    }
    if (rivals) {
        rivals->dragEnabled = false;
        rivals->horizontal = true;
        rivals->showStats = !pit;
    }
    if (available) {
        available->ownerFilter = localPlayerID;
        available->fillWithOwner();
    }

    const float d = difficulty;
    // With d = 0.5 this asks for AI from 0.95 to 1.2, which is clamped to 1, gear from 0.4 to 0.6
    // and stats from about 0.07 to 0.27. Stats grow slowest with difficulty.
    generateOpponentGladiators(numOpponents, 2 * d - 0.05f, 2 * d + 0.2f, d - 0.1f, d + 0.1f, d / 3 - 0.1f,
                               d / 3 + 0.1f);
    const bool chainedEnemies = obstacle == "Chained Enemies";
    for (int id = 0; id < MAX_GLADIATORS; ++id) {
        Gladiator* g = gladiators[id];
        if (!g || (g->owner != OWNER_ARENA && g->owner != OWNER_BEAST)) continue;
        // "Chained Enemies" binds only the arena opponents; lions were chained or left free when
        // they were created.
        if (chainedEnemies && g->owner == OWNER_ARENA) g->startsChained = 1;
        // initBattle takes the opponents from this container, so the rows are more than display.
        if (rivals) rivals->addGladiator(id, false);
    }
    if (rivals) {
        rivals->selectFirst();
        rivals->resetScroll();
    }

    if (form) {
        form->show();
        ui.formStack.push_back(form);
    }
    controlledGladiatorID = -1;
    links.refreshBattleSetupControls();
    // The cast comes before the addition, so a late gameTime cannot wrap around.
    battleSetupRefreshAt = static_cast<std::uint64_t>(gameTime) + 5000;
    return true;
}

// Turns the accepted offer into a running battle. The battle's id list must still be empty from
// generateNextBattle, since both sides are appended to it here.
bool GameState::initBattle() {
    if (Form* form = setupForm()) form->hide();
    ui.tooltip.hide();
    ui.tooltip.item = nullptr;
    controlledGladiatorID = -1;

    MI_GladiatorContainer* localPick = containerOn(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_LOCAL);
    MI_GladiatorContainer* rivals = containerOn(GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_OPPONENT);
    if (localPick) {
        // The first selected row becomes the gladiator under the player's control, and with none
        // selected the id stays -1. All rows go into the fight, selected or not.
        for (const MI_ContainerItemGladiator& row : localPick->gladiatorItems)
            if (row.selected) {
                controlledGladiatorID = row.gladiatorId;
                break;
            }
        for (const MI_ContainerItemGladiator& row : localPick->gladiatorItems)
            battle.gladiatorIDs.push_back(row.gladiatorId);
    }
    if (rivals)
        for (const MI_ContainerItemGladiator& row : rivals->gladiatorItems)
            battle.gladiatorIDs.push_back(row.gladiatorId);

    // Taking the fight makes up for one declined offer; the count stays within 0 to 3.
    if (Actor* host = actorIf(battleHost); host && host->present)
        host->declinedOffers = std::clamp(host->declinedOffers - 1, 0, 3);

    // The battle setup needs the complete id list. The state moves to GS_BATTLE only if it
    // succeeds.
    if (!links.battleSetup()) {
        std::cout << "GameState::initBattle() - battle.setup() failed.\n";
        return false;
    }
    state = GS_BATTLE;
    return true;
}

// Builds the last fight directly, with no offer or picking: the player's own character and all
// recorded freemen against 15 arena opponents. cleanupBattle calls it after the fight before it is
// won.
bool GameState::initFinalBattle() {
    calculateProgress();
    std::cout << "\n\n\n\n"
              << "GameState::initFinalBattle()...\n";
    for (int owner : {OWNER_ARENA, OWNER_BOSS_ESCORT, OWNER_BEAST})
        for (int id = 0; id < MAX_GLADIATORS; ++id)
            if (gladiators[id] && gladiators[id]->owner == owner) gladiatorManager.endGladiator(id);
    std::cout << "stopping all music, starting battle intro...\n";
    soundManager.stopAll();
    soundManager.startBattleMusic();

    battle.gladiatorIDs.clear();
    // cleanupBattle recognises the final fight by this index and ends the game after it, whatever
    // the result.
    battle.bossIndex = FINAL_BATTLE_INDEX;
    calculateProgress();
    std::fill(std::begin(battle.rewards), std::end(battle.rewards), 0);
    battle.arenaType = ARENA_AUDITORIUM;

    const int player = gladiatorManager.createPlayerGladiator(100, 100);
    battleHost = ACTOR_CITY;
    battle.yieldAllowed = false;
    state = GS_BATTLE_SETUP;
    controlledGladiatorID = player;
    if (MI_GladiatorContainer* sel =
            containerOn(GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS))
        sel->maxItems = 1;
    std::cout << " numLocalPlayerGladiators=" << 1 << "\n"
              << " numOpponentGladiators=" << 15 << "\n";
    // The ranges are fixed and ignore difficulty. The upper AI bound of 1 unlocks all the
    // techniques granted by level.
    generateOpponentGladiators(15, 0.0f, 1.0f, 0.2f, 0.5f, 0.1f, 0.5f);

    if (validId(player)) battle.gladiatorIDs.push_back(player);
    for (int id = 0; id < MAX_GLADIATORS; ++id)
        if (gladiators[id] && (gladiators[id]->owner == OWNER_ARENA || gladiators[id]->owner == OWNER_BEAST))
            battle.gladiatorIDs.push_back(id);

    std::cout << " about to liberate any freemen:  gladiatorManager.freeMen.size()="
              << gladiatorManager.freeMen.size();
    // Each freed man is created anew under the local player's id, with 0 for weapon, shield and
    // armour, and then gets his looks, stats, name and equipment from his roster record.
    for (const GladiatorRoster& r : gladiatorManager.freeMen) {
        const int id = gladiatorManager.createGladiator(1, 1, localPlayerID, r.fightingStyle, 0, 0, 0);
        if (!validId(id) || !gladiators[id]) continue;
        Gladiator& g = *gladiators[id];
        // All layers go off first, so that only the recorded pair and layers 2 and 3 show;
        // out-of-range layer numbers are ignored.
        std::fill(std::begin(g.layerOn), std::end(g.layerOn), false);
        for (int layer : {r.appearanceLayerA, r.appearanceLayerB, 2, 3})
            if (layer >= 0 && layer < MAX_LAYERS) g.layerOn[layer] = true;
        g.weight = static_cast<float>(r.weight);
        g.agility = static_cast<float>(r.agility);
        g.defenseLvl = static_cast<float>(r.defenseLvl);
        g.weaponLvl = static_cast<float>(r.weaponLvl);
        g.strength = static_cast<float>(r.strength);
        // The record holds only a maximum, so he enters at full health.
        g.maxHP = g.HP = static_cast<float>(r.maxHP);
        g.aiProficiency = r.aiProficiency;
        g.name = r.name;
        std::cout << g.name << " LIBERATED!\n";
        for (int equipmentId : r.equipmentIDs)
            if (equipmentId != 38) equipNewPiece(id, equipmentId);
        g.lastSaid = "I am " + g.name + " and I owe you my life!";
        battle.gladiatorIDs.push_back(id);
    }
    if (gladiatorManager.freeMen.empty()) std::cout << "NO FREE MEN TO LIBERATE.\n";

    if (!links.battleSetup()) {
        std::cout << "GameState::initFinal() - battle.setup() failed.\n";
        return false;
    }
    state = GS_BATTLE;
    laucnhStoryEvent(10);
    return true;
}

bool GameState::cleanupBattle() {
    soundManager.stopBattleResult();
    std::cout << "GameState::cleanupBattle()....\n";
    // The fight's type and its winner are copied before links.battleCleanup runs, as the branches
    // below depend on them.
    const int battleType = battle.bossIndex;
    state = GS_LUDUS;
    const bool won = battle.winningTeam == localPlayerID;
    links.battleCleanup();
    ludus.returnToLudus(true);

    // On the easiest settings, beating an official's offer also improves his temperament.
    if (won && userState.difficulty < 0.2f && (battleHost == ACTOR_LEGATE || battleHost == ACTOR_MAGISTRATE))
        if (Actor* host = actorIf(battleHost)) host->changeTemperament(1.0f, true);

    std::cout << " applying rewards...\n";
    for (int i = 0; i < REWARD_TYPE_COUNT; ++i) {
        // Read after links.battleCleanup, so that call has to leave battle.rewards untouched.
        const int amount = battle.rewards[i];
        if (amount <= 0) continue;
        std::cout << " evaluating battle.rewards[" << i << "]: " << rewardNames[i] << " = " << amount << "\n";
        const int slot = rewardSlot(i);
        // Types with slot -1, such as slaves, are only logged here and change no stat.
        if (slot >= 0) {
            std::cout << " incrementing: " << rewardNames[i] << "  " << amount << "\n";
            stats.increment(static_cast<float>(amount), slot, true);
        } else {
            std::cout << " no resource index specified - cant do anything\n";
        }
    }
    std::cout << "done applying rewards.\n";

    if (battleType == 13) {
        if (won) {
            // A win leads straight into the last fight. The state is then no longer GS_LUDUS, so
            // the save point at the end is passed over.
            initFinalBattle();
        } else {
            laucnhStoryEvent(12);
            gameOver = true;
            playGameOver();
        }
    } else if (battleType == FINAL_BATTLE_INDEX) {
        // Both officials leave once the final battle is over, won or lost.
        for (int a : {ACTOR_MAGISTRATE, ACTOR_LEGATE})
            if (Actor* official = actorIf(a); official && official->present) official->deactivate();
        if (won) {
            laucnhStoryEvent(18);
            gameWon = true;
            stats.increment(1.0f, STAT_FINAL_VICTORIES, true);
            // The new victory must be in the Steam array before saveStats runs, so the increment
            // comes first.
            stats.setSteamStatsArray();
            SteamManager::saveStats();
        } else {
            laucnhStoryEvent(gladiatorManager.freeMen.empty() ? 15 : 14);
        }
        if (Actor* p = actorIf(ACTOR_PLAYER)) p->deactivate();
        // Set for a victory as well as a defeat; gameWon tells the two apart.
        gameOver = true;
        playGameOver();
    }
    // Saves only when play really goes on in the ludus. After a finished game, or with the final
    // battle just set up, there is no such moment to keep.
    if (!gameOver && state == GS_LUDUS) yearSavePoint(YearSavePoint::BackFromBattle);
    return true;
}
