#pragma once
#include <cstdint>
#include <string>

#include "shell/GameStateId.h"

class MI_Button;

// One championship of the year: its map place, champion, rewards and price.
struct BossBattle {
    std::string name;
    std::string champion;
    std::string champion2;
    std::string description;
    int mapKey = 0;
    bool beaten = false;
    int champions = 1;
    int localGladiators = 1;
    int rewardCoin = 0, rewardFood = 0, rewardWater = 0, rewardWine = 0, rewardSlaves = 0;
    int costCoin = 0, costWater = 0, costFood = 0, costDays = 0;
};
constexpr int BOSS_BATTLE_COUNT = 15;
constexpr int GRAND_CHAMPIONSHIP_INDEX = 13;

// What the subsystems read and set of the game state: the screen shown, the
// clocks, how the game and the campaign stand, and the few turns of the flow
// they ask for. The game state (app/GameState.h) is one of these and answers
// the calls; the subsystems see no more of it than this.
class GameFlow {
  public:
    virtual ~GameFlow() = default;

    virtual bool isLudusState() const = 0;
    virtual bool initNewGame() = 0;
    virtual void endGame() = 0;
    virtual void calculateProgress() = 0;
    virtual void updateDifficulty() = 0;
    virtual bool generateNextBattle(int arenaType, bool withRewards, int host, int offerKind, int wager) = 0;
    virtual bool setupChampionshipBattle(int index, bool cancelAllowed) = 0;
    virtual bool initBattle() = 0;
    virtual bool cleanupBattle() = 0;
    virtual void discardGladiatorCards(int id) = 0;
    virtual void unmountGladiatorCards(int id) = 0;

    int state = GS_MAIN_MENU;
    bool running = false;
    bool gameOver = false;
    bool gameWon = false;
    std::uint32_t gameTime = 0;
    std::uint32_t prevGameTime = 0;
    int ludusTime = 0;
    int ludusDelta = 0;
    int battleTime = 0;
    float frameTime = 0.0f;
    int battleHost = 2;
    float difficulty = 0.0f;
    BossBattle bossBattleSetup[BOSS_BATTLE_COUNT];
    int winStreak = 0, lossStreak = 0;
    float bossProgress = 0.0f, gameProgress = 0.0f;
    MI_Button* reconnectButton = nullptr;
};

// The one game state, as the subsystems see it.
extern GameFlow& gameFlow;
// The gladiator who carries out the crowd's verdict; -1 before a game.
extern int executionerID;
