#pragma once
#include <allegro5/allegro.h>
#include <cstdint>
#include <string>
#include <vector>

#include "core/BBox.h"
#include "core/Ani.h"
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
    // The flag of a research the button of this key starts; null when the key
    // is none of this actor's researches.
    virtual bool* researchFlag(int key) { return nullptr; }
    bool researched(int key) {
        bool* f = researchFlag(key);
        return f && *f;
    }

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

// One task of an employee's screen: its button, what the label says while
// it runs, and what the button costs (days 0 meaning one day).
struct StaffTask {
    int key;
    const char* status;
    int coin, water, food, wine, days;
};

// The employees whose screens hold tasks: the task machinery they share.
class ActorStaff : public Actor {
  public:
    void updateTask() override;
    void startTask(int key) override;
    void openForm() override;
    void activate() override;
    void deactivate() override;

    // The screen (its game state) the employee's tasks are bought on.
    int formState() const;

  protected:
    // The tasks of the screen and the name the log knows the class by.
    virtual const StaffTask* tasks(int& count) const = 0;
    virtual const char* className() const = 0;
    virtual const char* leavingText() const = 0;
    // What a finished task does; by default it sets its research flag.
    virtual void completeTask(int key);
    // Clears every research flag and countdown of a newly hired employee.
    virtual void forgetResearch() {}
    // Sets the running task: status, key and a duration of its days.
    void beginTask(int key);
    // Advances the running task by the frame's ludus time; true once it is done.
    bool advanceTask();
    // The "Done" pop-up and the clearing of a finished task.
    void endTask();
    // Sets the costs of every task button, greys them out and, while idle,
    // enables the researches not yet done.
    void prepareTaskButtons();
    const StaffTask* findTask(int key) const;
};

// Looks a key up in a class's table of research keys.
bool* findResearchFlag(bool* flags, const int* keys, int count, int key);

// The merchant: better refunds and cheaper purchases once researched, and a
// word in the Legate's ear every week.
class ActorEmptor : public ActorStaff {
  public:
    ActorEmptor();
    bool* researchFlag(int key) override;
    void dailyUpkeep() override;

    int flatteryCountdown = 0;
    bool researchPurchase = false; // upgrades cost 15 % less
    bool researchPrices = false;   // a downgrade refunds three quarters
    bool researchFood = false;
    bool researchWine = false;
    bool researchWater = false;
    bool researchLegateFavour = false;
    bool researchLegateBribe = false;
    bool researchLegateSlaves = false;

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "ActorEmptor"; }
    const char* leavingText() const override { return "Emptor has left the building."; }
    void forgetResearch() override;
};

// The fighting techniques and classes the Doctore can research, in the order
// his flags are kept.
constexpr int DOCTORE_RESEARCH_COUNT = 31;
extern const int doctoreResearchKeys[DOCTORE_RESEARCH_COUNT];

// The trainer: researches techniques and trains idle gladiators on his own when told to.
class ActorDoctore : public ActorStaff {
  public:
    ActorDoctore();
    bool* researchFlag(int key) override;
    void drawChatHint() override;
    void updateTask() override;
    void startTask(int key) override;
    void openForm() override;
    void activate() override;
    void deactivate() override;

    // Sends every idle gladiator of the school to the next task of his schedule.
    void autoTrain();

    bool autoTraining = false;
    bool research[DOCTORE_RESEARCH_COUNT] = {};

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "ActorDoctore"; }
    const char* leavingText() const override { return "Doctore has left the building."; }
    void forgetResearch() override;
};

// The healer: researches remedies and treats the wounded on his own when told to.
class ActorMedicus : public ActorStaff {
  public:
    ActorMedicus();
    bool* researchFlag(int key) override;
    void drawChatHint() override;
    void updateTask() override;
    void openForm() override;
    void activate() override;
    void deactivate() override;
    // The HP one heal adds per ms of ludus time, as HP a day.
    int healRate();

    std::uint64_t lastHealAt = 0;
    bool autoHeal = false;
    // Antibiotics, antiseptics, handwashing, painkillers, anesthesia.
    bool research[5] = {};

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "ActorMedicus"; }
    const char* leavingText() const override { return "Medicus has left the building."; }
    void forgetResearch() override;
};

// The smith: each research lowers the upgrade price of one group of gear; he
// mends worn gear and upgrades it on his own when told to.
class ActorFaber : public ActorStaff {
  public:
    ActorFaber();
    bool* researchFlag(int key) override;
    void updateTask() override;
    void openForm() override;
    void activate() override;
    void dailyUpkeep() override;
    // One upgrade along a gladiator's path; false when none could be made.
    bool autoUpgradeOnce();
    int repairRate();

    std::uint64_t lastRepairAt = 0;
    int daysToAutoUpgrade = 0;
    bool researchWeapons = false; // type 1
    bool researchHelms = false;   // type 5
    bool researchShields = false; // type 3
    bool researchArmour = false;  // types 2, 7 and 8
    bool researchAnvil = false;
    bool researchFurnace = false;
    bool researchAutoUpgrade = false;
    bool autoRepair = false;
    bool autoUpgrade = false;

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "ActorFaber"; }
    const char* leavingText() const override { return "Faber has left the building."; }
    void forgetResearch() override;
};

// The fixer: spying, entertainment, theft and wagers; every job sours him and
// idling cheers him up again.
class ActorAgent : public ActorStaff {
  public:
    ActorAgent();
    void updateTask() override;
    void startTask(int key) override;
    void openForm() override;
    void activate() override;
    void deactivate() override;

    float agentMood = 0.0f;
    std::uint64_t nextCheerAt = 0;

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "Agent"; }
    const char* leavingText() const override { return "Agent has left the building."; }
    void completeTask(int key) override;

  private:
    void steal(bool armour);
};

// Builds training furniture and the school's buildings.
class ActorArchitect : public ActorStaff {
  public:
    ActorArchitect();
    void openForm() override;
    void activate() override;
    void deactivate() override;

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "ActorArchitect"; }
    const char* leavingText() const override { return "Architect has left the building."; }
    void completeTask(int key) override;
};

class ActorEducator : public ActorStaff {
  public:
    ActorEducator();
    bool* researchFlag(int key) override;

    // Philosophy, focus, anatomy, Dioscorides, Galen, psychology.
    bool research[6] = {};

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "ActorEducator"; }
    const char* leavingText() const override { return "Educator has left the building."; }
    void forgetResearch() override;
};

// Sacrifices sway or strike down the officials and curse the coming opponents;
// each sacrifice makes the next dearer.
class ActorHaruspex : public ActorStaff {
  public:
    ActorHaruspex();
    bool* researchFlag(int key) override;
    void updateTask() override;
    void openForm() override;
    void activate() override;

    float sacrificeCoin = 1.0f, sacrificeWater = 1.0f, sacrificeWine = 1.0f, sacrificeFood = 1.0f;
    // Keys 306 to 312; only the three curses (310 to 312) are ever set.
    bool research[7] = {};

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "ActorHaruspex"; }
    const char* leavingText() const override { return "Haruspex has left the building."; }
    void forgetResearch() override;
};

class ActorAgricultor : public ActorStaff {
  public:
    ActorAgricultor();
    bool* researchFlag(int key) override;
    void dailyUpkeep() override;

    // Irrigation, botany, food preparation, hygienic storage.
    bool research[4] = {};

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "ActorAgricultor"; }
    const char* leavingText() const override { return "Agricultor has left the building."; }
    void forgetResearch() override;
};

class ActorVintner : public ActorStaff {
  public:
    ActorVintner();
    bool* researchFlag(int key) override;
    void dailyUpkeep() override;

    int flatteryCountdown = 0;
    // Keys 287 to 292 in key order.
    bool research[6] = {};

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "ActorVintner"; }
    const char* leavingText() const override { return "Vintner has left the building."; }
    void forgetResearch() override;
};

class ActorSacerdos : public ActorStaff {
  public:
    ActorSacerdos();
    bool* researchFlag(int key) override;
    void dailyUpkeep() override;

    int defenseBlessingCountdown = 0;
    int agilityBlessingCountdown = 0;
    int strengthBlessingCountdown = 0;
    int weaponBlessingCountdown = 0;
    // Keys 297 to 303 in key order: Mars to Juno.
    bool research[7] = {};

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "ActorSacerdos"; }
    const char* leavingText() const override { return "Sacerdos has left the building."; }
    void forgetResearch() override;
};

class ActorBard : public ActorStaff {
  public:
    ActorBard();
    bool* researchFlag(int key) override;

    // Keys 343 to 349 in key order.
    bool research[7] = {};

  protected:
    const StaffTask* tasks(int& count) const override;
    const char* className() const override { return "ActorBard"; }
    const char* leavingText() const override { return "Bard has left the building."; }
    void forgetResearch() override;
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
// A research counts only while its employee exists and is present and at work.
bool staffResearched(int actorId, int key);

// Creates every actor of a new game into its entry of actors.
void createActors();
// Deletes every actor and empties the table.
void deleteActors();
