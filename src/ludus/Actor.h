#pragma once
#include <allegro5/allegro.h>
#include <cstdint>
#include <string>
#include <vector>

#include "app/BBox.h"
#include "gfx/Ani.h"
#include "gfx/SpriteNames.h"

enum ActorID {
    ACTOR_PLAYER = 1,
    ACTOR_LEGATE = 2,
    ACTOR_MAGISTRATE = 3,
    ACTOR_CITY = 5,
    ACTOR_MAP = 6,
    ACTOR_DOCTORE = 7,
    ACTOR_AGENT = 8,
    ACTOR_MEDICUS = 9,
    ACTOR_ARCHITECT = 10,
    ACTOR_FABER = 11,
    ACTOR_EDUCATOR = 12,
    ACTOR_EMPTOR = 13,
    ACTOR_HARUSPEX = 14,
    ACTOR_AGRICULTOR = 15,
    ACTOR_VINTNER = 16,
    ACTOR_SACERDOS = 17,
    ACTOR_BARD = 18,
    ACTOR_FIGULUS = 19,
    ACTOR_VIATOR = 20,
    ACTOR_NUNTIUS = 21,
    ACTOR_MINISTRATOR = 22,
    ACTOR_DECK = 23,
};

inline bool isActorId(int id) {
    return id >= 0 && id < MAX_ACTORS;
}

// How many recent changes make up a temperament: the newest counts fully and
// each older one a fifteenth less.
constexpr int TEMPERAMENT_MEMORY = 15;

// A person or icon of the school screen: the player, the officials, the staff,
// the city, the map and the deck.
class Actor {
  public:
    Actor();
    virtual ~Actor() = default;
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // Recomputes the temperament from its history.
    virtual void recalcTemperament(float delta, bool playSound);
    virtual void updateTemperament(float delta);
    virtual void draw();
    // The chat command that acts on this actor; most have none.
    virtual void drawChatHint() {}
    virtual void updateTask() {}
    virtual void startTask(int key) {}
    virtual void openForm() {}
    virtual void onPeriod(int day) {}
    // The day's food, water, wine and coin; an actor left short too long leaves or dies.
    virtual void dailyUpkeep();
    virtual void activate();
    virtual void deactivate();

    void setup(int actorId, int px, int py);
    void changeTemperament(float delta, bool showText);
    void setTemperament(float value);
    void showTemperament();
    // The bubble's step: fades it out once its time is up.
    void hideTemperament();
    void popText(const std::string& text, ALLEGRO_COLOR colour);
    void popTextAt(int dy, const std::string& text, ALLEGRO_COLOR colour);
    void drawLabel();
    void drawTemperamentBar();
    // The actor's current frame with its feet at (x, y), greyed by alpha; for
    // the staff rows of the hire and dismissal lists.
    void drawPortrait(float alpha, float x, float y);
    // Share of the running task done, 0 to 1.
    float taskRatio() const;

    float bubbleAlpha = 0.0f;
    Ani bubbleAni;
    bool bubbleFadingIn = false;
    bool bubbleFadingOut = false;
    bool bubbleShown = false;
    std::uint64_t bubbleHideAt = 0;
    float x = 0.0f, y = 0.0f;
    std::uint64_t lastFavourSoundAt = 0;
    int labelX = 0, labelY = 0;
    float pixelSizeX = 1.0f / 256.0f, pixelSizeY = 1.0f / 256.0f;
    // Staff of the school (ids 7 to 22), as opposed to the officials and icons.
    bool employee = false;
    bool hireable = false;
    bool present = false;
    bool visible = false;
    bool active = false;
    bool hovered = false;
    // The gladiator an official sponsors, -1 none.
    int patronGladiator = -1;
    int wineBribe = 1;
    int coinBribe = 1;
    int id = 0;
    std::string name;
    std::string description;
    std::string upkeepText;
    std::string effectText;
    float upkeepFood = 0.0f;
    float upkeepWine = 0.0f;
    float upkeepWater = 0.0f;
    float upkeepCoin = 0.0f;
    int daysWithoutFood = 0;
    int daysWithoutWater = 0;
    int daysWithoutWine = 0;
    int daysWithoutCoin = 0;
    int patience = 5;
    float hirePrice = 100.0f;
    bool popTexts = true;
    BBox hoverBox;
    bool hoverBoxValid = false;
    // Every change, oldest first, each within -1..1; only the newest few
    // weigh anything, so older ones are dropped once it grows long.
    std::vector<float> temperamentHistory;
    float temperament = 0.0f;
    int taskKey = 0;
    int taskProgress = 0;
    int taskDuration = 0;
    std::string taskStatus;
    float frame = 0.0f;
    int animation = 0;
    int nextPeriodDay = 0;
    int periodDays = 1;
    const ALLEGRO_COLOR* outlineColour = nullptr;
    int declinedOffers = 0;

  protected:
    void clearBubble();
    // The employee's way out: a line at the label, the log, and gone.
    void leave(const char* leavingText, const char* logName);
};

// Computes the weighted mean the temperament is made of: the newest entry
// weighs 1, each older one 1/15 less, until the weight falls below zero.
float weightedTemperament(const std::vector<float>& history);

// The player character: eats and drinks like the staff and dies when left
// without either too long.
class ActorPlayer : public Actor {
  public:
    ActorPlayer();
};

// The military commander: his favour is the Legate's stat, he sells trained
// men every few days and his favour erodes at the harder difficulties.
class ActorLegate : public Actor {
  public:
    ActorLegate();
    void recalcTemperament(float delta, bool playSound) override;
    void openForm() override;
    void onPeriod(int day) override;
    void dailyUpkeep() override;
    void activate() override;
    void deactivate() override;

    std::uint64_t nextGrumbleAt = 0;
};

// The political official: the Legate's counterpart, selling one raw recruit
// every few days.
class ActorMagistrate : public Actor {
  public:
    ActorMagistrate();
    void recalcTemperament(float delta, bool playSound) override;
    void openForm() override;
    void onPeriod(int day) override;
    void dailyUpkeep() override;
    void activate() override;
    void deactivate() override;

    std::uint64_t nextGrumbleAt = 0;
};

// The marketplace icon: trades, pit fights and the day's hire list.
class ActorCity : public Actor {
  public:
    ActorCity();
    void openForm() override;
    void onPeriod(int day) override;

    int pitFightCost = 1;
    int nextPitFightDay = 0;
};

// The map icon: the championship games, with the bosses beaten under it.
class ActorMap : public Actor {
  public:
    ActorMap();
    void draw() override;
    void openForm() override;
};

// The card-deck icon: opens and closes the deck of upgrade cards.
class ActorDeck : public Actor {
  public:
    ActorDeck();
    void openForm() override;
};

// The merchant: better refunds and cheaper purchases once researched.
class ActorEmptor : public Actor {
  public:
    ActorEmptor();
    // His researches, flattery and screen come with the staff's tasks.
    bool researchPrices = false;
    bool researchPurchase = false;
};

// The trainer: trains idle gladiators on his own when told to.
class ActorDoctore : public Actor {
  public:
    ActorDoctore();
    // His researches, screen and chat hint come with the staff's tasks.
    bool autoTraining = false;
};

// The healer: treats the wounded on his own when told to.
class ActorMedicus : public Actor {
  public:
    ActorMedicus();
    // His researches, healing, screen and chat hint come with the staff's tasks.
    bool autoHeal = false;
};

// The smith: each research lowers the upgrade price of one group of gear.
class ActorFaber : public Actor {
  public:
    ActorFaber();
    // His repairs, upgrades and screen come with the staff's tasks.
    bool researchArmour = false;  // types 2, 7 and 8
    bool researchHelms = false;   // type 5
    bool researchWeapons = false; // type 1
    bool researchShields = false; // type 3
    bool autoRepair = false;
    bool autoUpgrade = false;
};

// The other staff for hire; their tasks, researches and screens come with the
// staff's tasks.
class ActorAgent : public Actor {
  public:
    ActorAgent();
};
class ActorArchitect : public Actor {
  public:
    ActorArchitect();
};
class ActorEducator : public Actor {
  public:
    ActorEducator();
};
class ActorHaruspex : public Actor {
  public:
    ActorHaruspex();
};
class ActorAgricultor : public Actor {
  public:
    ActorAgricultor();
};
class ActorVintner : public Actor {
  public:
    ActorVintner();
};
class ActorSacerdos : public Actor {
  public:
    ActorSacerdos();
};
class ActorBard : public Actor {
  public:
    ActorBard();
};

// Staff with a screen of their own who are never offered for hire.
class ActorFigulus : public Actor {
  public:
    ActorFigulus();
    void openForm() override;
};
class ActorViator : public Actor {
  public:
    ActorViator();
    void openForm() override;
};
class ActorNuntius : public Actor {
  public:
    ActorNuntius();
    void openForm() override;
};
class ActorMinistrator : public Actor {
  public:
    ActorMinistrator();
    void openForm() override;
};

// Indexed by ActorID; null where no actor exists.
extern Actor* actors[MAX_ACTORS];

// The actor of an id when it exists and is at work in the school; null otherwise.
Actor* presentActor(int id);
// Creates every actor of a new game into its entry of actors.
void createActors();
// Deletes every actor and empties the table.
void deleteActors();
