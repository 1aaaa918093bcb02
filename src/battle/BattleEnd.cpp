/*
 * Decides when a battle is over and who won, then turns the result into streaks, stats, rewards
 * and the lists shown on the tally screen. checkEnd() tests three endings in turn, and a later one
 * overrides the winner set by an earlier one. startTally() waits for tallyStartTime to pass, runs
 * its body once and compares winningTeam with localPlayerID to choose the winning or losing
 * branch. It sorts the local player's gladiators into battle_tally by final state and settles the
 * rewards before calling battle_tally.start(), which builds its columns from both.
 */
#include <algorithm>
#include <iostream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/GameStateId.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "battle/BattleTally.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "online/ReplayManager.h"
#include "online/SteamManager.h"
#include "ui/StatusWidget.h"
#include "ui/UIKey.h"

namespace {

// The beasts of the arena fight for no one: they never keep a battle going.
constexpr int OWNER_NEUTRAL = 12;
constexpr int BOSS_OWNER = 2;

// Gives null for an id out of range as well as for an empty slot, so callers test the pointer
// instead of the id.
Gladiator* gladiatorFor(int id) {
    return isGladiatorId(id) ? gladiators[id] : nullptr;
}

bool ownerStanding(int owner) {
    return players[owner].inPlayCount > 0;
}

// The most men one local gladiator cut down this battle becomes the record when it beats it.
void raiseKillRecord() {
    int best = 0;
    for (int id : gladiatorManager.localPlayerGladiators)
        if (const Gladiator* g = gladiatorFor(id)) best = std::max(best, g->killsThisBattle);
    Stat& record = stats.slots[STAT_MAX_MEN_KILLED_IN_ONE_MATCH_BY_ONE_GLADIATOR];
    if (static_cast<float>(best) > record.value)
        stats.set(static_cast<float>(best), STAT_MAX_MEN_KILLED_IN_ONE_MATCH_BY_ONE_GLADIATOR);
}

bool actorPresent(int actorId) {
    return actorId >= 0 && actorId < MAX_ACTORS && actors[actorId] && actors[actorId]->present;
}

} // namespace

// Returns true when one of the endings applies. With nobody standing winningTeam stays -1, which
// matches no owner, so startTally() handles that battle as a loss.
bool Battle::checkEnd() {
    for (int owner = 0; owner < MAX_PLAYERS; ++owner)
        if (owner != OWNER_NEUTRAL && ownerStanding(owner)) ++teamsAlive;
    winningTeam = -1;
    bool decided = false;

    if (teamsAlive <= 1) {
        battleOver = true;
        for (int owner = 0; owner < MAX_PLAYERS && winningTeam == -1; ++owner)
            if (ownerStanding(owner)) winningTeam = owner;
        decided = true;
    }

    // In the final battle the player's own character must live: his death hands the win to
    // BOSS_OWNER even if his side still has gladiators standing.
    if (bossIndex == FINAL_BATTLE_INDEX && controlledGladiatorID >= 0) {
        const Gladiator* g = gladiatorFor(controlledGladiatorID);
        if (g && g->isPlayerCharacter && g->HP <= 0.0f) {
            battleOver = true;
            winningTeam = BOSS_OWNER;
            decided = true;
        }
    }

    // A deadline of 0 means no time limit. Running out of time goes against the local player, so
    // the winner is the lowest-numbered other owner still standing, whatever the tests above
    // chose.
    if (deadline != 0 && deadline < static_cast<std::int64_t>(gameFlow.battleTime)) {
        battleOver = true;
        winningTeam = -1;
        for (int owner = 0; owner < MAX_PLAYERS && winningTeam == -1; ++owner)
            if (owner != localPlayerID && ownerStanding(owner)) winningTeam = owner;
        decided = true;
    }
    return decided;
}

void Battle::startTally() {
    // A start time of 0 means no tally is due. Clearing it on the next line makes the body run
    // once per battle; a second run would count the streaks and stats again.
    if (tallyStartTime == 0 || tallyStartTime > static_cast<std::int64_t>(gameFlow.gameTime)) return;
    tallyStartTime = 0;

    if (!userState.twitchEnabled && replayManager.hasFrames()) {
        if (userState.twitterReplaysEnabled && userState.replaysSupported) {
            twitterWidget.setText("Tweet Instant Replay");
            twitterWidget.show();
        }
        if (userState.facebookReplaysEnabled && userState.replaysSupported) {
            facebookWidget.setText("Post Replay to Facebook");
            facebookWidget.show();
        }
    }

    if (soundManager.ready) {
        soundManager.stopBattleMusic();
        soundManager.stopCrowdVote();
    }

    if (firstBloodTeam == localPlayerID) stats.increment(1.0f, STAT_FIRST_BLOOD_DRAWN_COUNT, false);

    const bool won = winningTeam == localPlayerID;
    if (won) {
        gameFlow.winStreak++;
        battle_tally.lost = false;
        gameFlow.lossStreak = 0;
        for (int id : gladiatorManager.localPlayerGladiators) {
            Gladiator* g = gladiatorFor(id);
            if (!g) continue;
            g->changeTemperament(1.0f);
            if (g->brokeChain) {
                stats.increment(1.0f, STAT_BROKEN_CHAIN_VICTORIES, false);
                g->brokeChain = false;
            }
        }
        raiseKillRecord();
        soundManager.playVictory();
        if (bossIndex > -1) {
            stats.increment(1.0f, STAT_TOTAL_BOSSES_BEATEN, false);
            // bossIndex can lie beyond the bossBattleSetup entries, so the flag is set only below
            // BOSS_BATTLE_COUNT, while the stat above counts every boss win.
            if (bossIndex < BOSS_BATTLE_COUNT) gameFlow.bossBattleSetup[bossIndex].beaten = true;
        }
        if (actorPresent(ACTOR_DECK)) {
            if (util.randomRange(0, 10) < 4) {
                std::cout << " no cards awarded.\n";
            } else {
                std::cout << " awarding 1 jupiter's blessing.\n";
                // The reward stands even if no card could be drawn. The tally then shows a
                // blessing entry without a card.
                rewards[REWARD_BLESSING] = 1;
                if (Card* card = widthdrawRandomCard()) battle_tally.blessingCards.push_back(card);
            }
        }
    } else {
        gameFlow.lossStreak++;
        battle_tally.lost = true;
        gameFlow.winStreak = 0;
        Actor* educator = actors[ACTOR_EDUCATOR];
        const bool steadied = educator && educator->present && educator->active &&
                              educator->researched(BTN_EDUCATOR_PSYCHOLOGY);
        // A present, active educator with the psychology research spares the local gladiators the
        // drop in temperament that follows a defeat.
        if (!steadied)
            for (int id : gladiatorManager.localPlayerGladiators)
                if (Gladiator* g = gladiatorFor(id)) g->changeTemperament(-1.0f);
        raiseKillRecord();
        soundManager.playDefeat();
    }

    // Runs after both streaks have been brought up to date by the branches above.
    gameFlow.updateDifficulty();

    for (int id : gladiatorIDs) {
        Gladiator* g = gladiatorFor(id);
        if (!g) continue;
        if (g->netted) {
            g->escapeCount = 0;
            g->breakFreeOfNet();
        }
        const bool down = g->currentState == GLAD_DYING || g->currentState == GLAD_DEAD;
        if (g->owner == localPlayerID) {
            if (down) {
                battle_tally.dead.push_back(id);
            } else if (g->currentState == GLAD_SURRENDER) {
                battle_tally.surrendered.push_back(id);
            } else {
                battle_tally.survivors.push_back(id);
                // This comes on top of the change made for the result: a survivor is raised twice
                // after a win, and lowered then raised after an unsteadied loss.
                g->changeTemperament(1.0f);
            }
        } else if (down && won && !g->cards.empty() && !isDeckFull()) {
            // Only a win takes the cards of other owners' fallen gladiators, and the deck is
            // checked again for each of them because it may fill up on the way.
            gameFlow.unmountGladiatorCards(id);
        }
    }

    if (!won) {
        stats.increment(1.0f, STAT_LOSSES, false);
    } else {
        // Creates one gladiator per slave reward. This must come before the boss is counted below,
        // or the extra reward would create a new gladiator besides the boss himself.
        for (int i = 0; i < rewards[REWARD_SLAVES]; ++i) {
            const int nid = gladiatorManager.createGladiator(1.0f, 1.0f, localPlayerID, 0, 0.0f, 0.0f, 0.0f);
            Gladiator* g = gladiatorFor(nid);
            if (!g) continue;
            g->groundBitmap = displayManager.b_ludus_ground;
            g->HP = g->maxHP;
            g->forceRender = true;
            g->renderFrame();
            battle_tally.slaves.push_back(nid);
        }
        if (bossIndex > -1) {
            for (int id : gladiatorIDs) {
                Gladiator* g = gladiatorFor(id);
                if (!g || g->currentState != GLAD_SURRENDER || g->creatureType != CREATURE_BOSS) continue;
                // The surrendered boss joins as one more slave, keeping the reward count in step
                // with battle_tally.slaves. His owner changes only after the sorting loop above,
                // so he is not also listed among the local player's surrendered.
                rewards[REWARD_SLAVES]++;
                gladiatorManager.setGladiatorOwner(id, localPlayerID);
                g->willYield = false;
                battle_tally.slaves.push_back(id);
                break;
            }
        }
        if (userState.use_twitch_chat_for_cheering) {
            // Keeps the amount before cheers, since updateCoinReward() works out the total afresh
            // from it while votes still come in. With 100 coins, 30 cheers and 50 boos the reward
            // is 80; it never drops below 0.
            coinRewardBeforeCheers = rewards[REWARD_COIN];
            rewards[REWARD_COIN] = std::max(0, rewards[REWARD_COIN] + cheerYa - cheerBoo);
        }
        stats.increment(1.0f, STAT_VICTORIES, false);
        if (arenaType == ARENA_PIT) stats.increment(1.0f, STAT_PIT_VICTORIES, false);
    }

    std::cout << " startTally() rewards[] structure:\n";
    for (int i = 0; i < REWARD_TYPE_COUNT; ++i)
        std::cout << "\t i=" << i << "  " << rewardNames[i] << "=" << rewards[i] << "\n";

    // From here the lists and rewards are complete; start() lays them out at once, so anything
    // added later would get no entry.
    gameFlow.state = GS_BATTLE_TALLY;
    battle_tally.start();
    stats.setSteamStatsArray();
    SteamManager::saveStats();
}
