#pragma once
#include <allegro5/allegro.h>
#include <cstdint>
#include <string>
#include <vector>

#include "app/BBox.h"
#include "combat/Drawable.h"

enum RewardType {
    REWARD_COIN = 0,
    REWARD_FOOD = 1,
    REWARD_WINE = 2,
    REWARD_WATER = 3,
    REWARD_SLAVES = 4,
    REWARD_BLESSING = 5,
    REWARD_CROWD_FAVOUR = 6,
    REWARD_CONSOLATION = 7,
    REWARD_NEW_EMPLOYEE = 8,
    REWARD_BLESSING_CAPACITY = 9,
    REWARD_WEAPON_UPGRADE = 10,
    REWARD_ARMOR_UPGRADE = 11,
    REWARD_HOST_TEMPERAMENT = 12,
    REWARD_ACHIEVEMENT = 13,
    REWARD_TYPE_COUNT = 14
};

extern const char* const rewardNames[REWARD_TYPE_COUNT];
extern const char* const rewardTokens[REWARD_TYPE_COUNT];

enum ArenaType {
    ARENA_MAIN = 0,
    ARENA_PIT = 1,
    ARENA_AUDITORIUM = 2,
};

constexpr int FINAL_BATTLE_INDEX = 14;

class PEllipse {
  public:
    virtual ~PEllipse() = default;
    float cx = 0.0f, cy = 0.0f;
    float vr = 0.0f, hr = 0.0f;
};

constexpr int MAX_SPECTATORS = 1000;

// One member of the crowd; a weapon flying into the stands jostles it.
class Spectator : public Drawable {
  public:
    ~Spectator() override = default;
};

// The one arena fight. Arenas are not in the game yet: setup says so and
// fails, and the per-frame steps do nothing.
class Battle {
  public:
    virtual ~Battle() = default;

    bool setup();
    void update();
    void draw();
    void cleanup();
    void selectNextGladiator();
    // May be called from the sound engine's callback.
    void onMusicMarker(std::string markerName);

    bool battleActive = false;
    bool introRunning = false;
    bool zoomEnabled = false;
    BBox fighterBox;
    int lutSet = 1;

    int rewards[REWARD_TYPE_COUNT] = {};
    int arenaType = ARENA_MAIN;
    int bossIndex = -1;
    bool chainedToBoss = false;
    bool yieldAllowed = false;
    std::vector<int> gladiatorIDs;

    bool arenaIsEllipse = false;
    PEllipse arenaEllipse;
    BBox arenaBox;
    BBox particleBounds;
    std::uint64_t lastBloodTime = 0;
    int cheerYa = 0, cheerBoo = 0;
    // The coin reward as the battle left it, before the chat's cheers moved it;
    // the tally recomputes the coin reward from it while cheers still arrive.
    int coinRewardBeforeCheers = 0;
    int numSpectators = 0;
    Spectator spectators[MAX_SPECTATORS];
    int numScenery = 0;
};

extern Battle battle;
