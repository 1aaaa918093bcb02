#pragma once
#include <allegro5/allegro.h>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "core/BBox.h"
#include "gfx/Drawable.h"
#include "combat/Envelope.h"
#include "combat/GladiatorAI.h"
#include "combat/Equipment.h"
#include "core/Ani.h"
#include "core/PolyFrame.h"
#include "gfx/GladiatorLayerNames.h"
#include "gfx/SpriteNames.h"

class Card;
class CollisionReturn;
class PartWeapon;
class Rope;

constexpr int MAX_GLADIATORS = 256;
constexpr int SCHEDULE_LENGTH = 100;

inline bool isGladiatorId(int id) {
    return id >= 0 && id < MAX_GLADIATORS;
}

enum GladiatorState {
    GLAD_STANDING = 0,
    GLAD_ATTACK_IDLE = 1,
    GLAD_WALKING = 2,
    GLAD_RUNNING = 3,
    GLAD_ATTACKING = 4,
    GLAD_DEFENDING = 5,
    GLAD_ROLLING = 6,
    GLAD_STUMBLE = 7,
    GLAD_DYING = 8,
    GLAD_DEAD = 9,
    GLAD_SURRENDER = 10,
    GLAD_VICTORY = 11,
    GLAD_THROWING = 12,
    GLAD_PICK_UP = 13,
    GLAD_THROWING_NET = 14,
    GLAD_LION_CHEWING = 15,
    GLAD_THROWN = 16,
    GLAD_FISHING = 17,
    GLAD_BOSS_THROWING = 18,
};

enum CreatureType {
    CREATURE_GLADIATOR = 0,
    CREATURE_LION = 1,
    CREATURE_BOSS = 2,
};

enum TaskType {
    TASK_NONE = 0,
    TASK_HEALING = 1,
    TASK_HEALING_FAST = 2,
    TASK_STRENGTH_TRAINING = 3,
    TASK_AGILITY_TRAINING = 4,
    TASK_WEAPON_TRAINING = 5,
    TASK_DEFENSE_TRAINING = 6,
    TASK_RESTING = 7,
    TASK_MEDITATING = 8,
};

enum TrainingTechnique {
    TRAIN_DEFENSE_SHUFFLE,
    TRAIN_ATTACK_SHUFFLE,
    TRAIN_AIMED_DEFENSE,
    TRAIN_AIMED_ATTACK,
    TRAIN_ROLL_ATTACK,
    TRAIN_EVASIVE_ROLL,
    TRAIN_SHEILD_CONTROL,
    TRAIN_BLADE_CONTROL,
    TRAIN_DISARM_WEAPON,
    TRAIN_DISARM_SHEILD,
    TRAIN_DISMEMBERMENT,
    TRAIN_ATTACK_VECTOR,
    TRAIN_STRAP,
    TRAIN_NET_DEFENSE,
    TRAIN_SPEAR_DEFENSE,
    TRAIN_DEEP_BREATHING,
    TRAIN_WEIGHT_TRAINING,
    TRAIN_INTERPRETIVE_DANCE,
    TRAIN_LOW_MASS_STANCE,
    TRAIN_BERSERK,
    TRAIN_YEILD,
    TRAIN_HUMILITY,
    TRAIN_THROW_WEAPONS,
    TRAIN_NIMBLE,
    TRAIN_WIND_SPRINT,
    TRAIN_ENDURANCE,
    TRAIN_CRIT,
    TRAIN_MIND_CONTROL,
    TRAIN_MINDFULNESS,
    TRAINING_TECHNIQUE_COUNT
};

// One combatant: a gladiator of any school, the player character, and the
// base of bosses and lions. The record, its set-up, its worn gear and the
// statistics derived from them live here; its fighting, drawing and school
// life fill the virtual operations below as they come into the game.
class Gladiator : public Drawable {
  public:
    Gladiator();
    // Frees the render cell; the record owns no gear, cards or rope.
    ~Gladiator() override;

    // The composed cell into the current target, with blink, fade and outline.
    void draw() override;

    // Virtual operations, in slot order after draw and the destructor.
    virtual void setup(int id);
    // Composes the current frame's layers into the render cell, once per frame change.
    virtual void renderFrame();
    // What runs by itself each frame: frame effects, bleeding, walking to a
    // point, envelopes, guards, the tweens, rolling, being thrown, velocity,
    // regeneration and stamina.
    virtual void update();
    // Knock-back away from (fromX, fromY).
    virtual void bump(float fromX, float fromY, float force, bool stumble);
    virtual void bump(float fromX, float fromY, float force) { bump(fromX, fromY, force, true); }
    // Opens the gladiator screen on this man.
    virtual void onClick();
    virtual void calculateStats();
    // Starts a blow of the weapon family, facing and aim; pays for it in stamina in battle.
    virtual void attack();
    // One control sample from the player or the AI: facing, movement, aim, attack,
    // defence, roll, throw and surrender.
    virtual void processInput(bool left, bool right, bool up, bool down, float targetX, float targetY,
                              bool run, bool attackHeld, bool defendHeld, bool throwHeld, bool roll,
                              bool surrender);
    // Appends a control sample to the delayed-input queue, unless it repeats the oldest one.
    virtual void queueInput(bool left, bool right, bool up, bool down, float targetX, float targetY, bool run,
                            bool attackHeld, bool defendHeld, bool throwHeld, bool roll, bool surrender);
    // Replays the oldest queued sample once it has waited the reaction delay.
    virtual void processInputQueue();
    virtual void setAnimation(int anim, bool loop, float fromFrame, float toFrame);
    virtual void setAnimation(int anim, bool loop) { setAnimation(anim, loop, 0.0f, -1.0f); }
    virtual void setAnimation(int anim) { setAnimation(anim, true); }
    // Puts the instance into its slot; slot -1 lets the gladiator choose.
    virtual void equip(int instance, int slot);
    virtual void equip(int instance) { equip(instance, -1); }
    virtual bool canEquip(int equipmentID, int slot);
    virtual bool canEquip(int equipmentID) { return canEquip(equipmentID, -1); }
    // Starts the dying animation; its end calls die.
    virtual void kill(int deathAnimation);
    // Drops the weapons, stamps the corpse and starts the fade; its end calls finishDeath.
    virtual void die();
    virtual void finishDeath();
    virtual void surender();
    virtual void victory();
    // Damage of a blow with the weapon; -1 asks for the unarmed blow.
    virtual float getAttackPotency(int equipmentID);
    virtual float getDefense(int slot);
    // Damage that got past the armour; bodyPart is a PolyType, -1 for none.
    virtual void hurt(int amount, int bodyPart, int attackerID);
    virtual void detachRope();
    virtual void chew(int victim) {}

    // Clears position, chain, net, layers, slots and schedule, and releases
    // every piece still linked to the gladiator; before reuse or deletion.
    void reset();
    void setOwner(int newOwner);
    // Stamps the worn pieces with this gladiator as battle owner and wearer.
    void claimEquipment();
    // Takes the instance off every slot that holds it; returns it. The
    // record of what the man wore (equipmentIDs) stays: a piece lost in a
    // fight is still missed when he is back at the school.
    int unequip(int instance);
    // The school's own taking-off (a sale, a swap for better or cheaper
    // gear): unequip, and the record forgets the piece too.
    int takeOff(int instance);
    // The record made to name what he wears now.
    void recordEquipment();
    int unequipSlot(int slot);
    void unequipAll();
    // The instance in the slot; the empty-slot piece when empty or out of range.
    int getInstanceInSlot(int slot) const;
    int getEquipmentIDInSlot(int slot) const;
    void updateEquippedIDs();
    void updateReach();
    int countCards(int cardID) const;
    // Cards: "Recover Cards" is always taken (it sends the mounted ones back);
    // others need a free place and a gladiator that is not a lion.
    bool canMountCard(const Card* card) const;
    bool mountCard(Card* card);
    void unmountAllCards();
    // A row above the gladiator, or a column beside the information form's preview.
    void organizeCards(bool column);
    void drawCards();

    void updateLoad();
    void setTemperament(float value);
    void changeTemperament(float delta);
    // Value in coin; the sale, the slave market and the freed men use it.
    int calcPrice(bool log);
    // Takes the training weights from the five linked sliders of the gladiator screen.
    void readTrainingSliders();

    // School life: tasks, schedule, the day's end, rewards and the gladiator screen.
    void startTask(int task);
    void updateTask();
    void nextScheduledTask();
    void buildSchedule();
    void fillSchedule(float weight, int task);
    void endOfDay();
    void appealForRelease();
    void reward(int key, int amount);
    void updateInfoForm();
    bool isOnCoalSpot();
    void setCoals(bool on);
    // How long one training of the task takes before the temperament scales it.
    int trainingBaseDuration(int task);
    // Moves within the arena's floor (no bounds while walking to a point).
    void moveBy(float dx, float dy);
    void startDustBurst(float scale);
    void attachRope(Rope* newRope);
    void say(const std::string& text, ALLEGRO_COLOR colour);
    void sayStyled(int size, const std::string& text, ALLEGRO_COLOR colour);
    // Blood, dust, dirt, the chain mount, a throw's release and severed parts of a new frame.
    void emitFrameEffects();
    // Turns toward the aim point by the twelve 30-degree sectors (the steered
    // gladiator aims from its place on the screen); false when no sector holds.
    bool faceAimSector(float targetX, float targetY);
    // Blood, dust and dirt from a frame's emitters and its chain mount, as the
    // boss and the lion raise them.
    void emitBodyEmitters(const PolyFrame& blood, const PolyFrame& dust, const PolyFrame& dirt,
                          const PolyFrame& chainMount);

    // Actions
    void defend();
    bool tryRoll();
    void startThrow();
    void tossNet();
    // Sends the piece in throwSlot flying from the release point toward the throw target.
    void doThrow();
    // Flings the piece in the slot a short way off; the lion's chew and disarms use it.
    void launchSlotItem(int slot);
    void pickup();
    void randomizeAim();

    // Damage
    bool checkCrit();
    // The damage that gets past the three pieces of a struck body zone.
    int absorbBodyHit(const CollisionReturn& hit, int damage, int slotA, int slotB, int slotC);
    int absorbHandsHit(const CollisionReturn& hit, int damage);
    // Wears (and may disarm or break) the piece in the slot; returns what gets through.
    int damageEquipment(const CollisionReturn& hit, int damage, int slot);
    void setBleeding(int ticks, int damage, int interval);
    void dropWeaponsOnDeath();
    void breakFreeOfNet();
    void explodeEquipment();

    // Frame 0 of the standing animation facing down into renderBMP, for the interface lists.
    void renderPreview();
    void startPreviewAnimation();
    // The equipment preview, its feet at (x, y), with the piece under the mouse picked out.
    void drawPreview(int x, int y, float scale);
    void testPreviewHover(int polyType, int x, int y, float scale);
    void drawBattlePortrait(float scale);
    void drawBattleThumbnail(int x, int y, float scale);
    void drawStatusLabel();
    void drawHPBar();
    bool isMouseOver();
    // Whether the layer shows on this gladiator; `thrownRule` hides the shadow in flight.
    bool layerVisible(int layer, bool thrownRule) const;
    // Sets the state unless the gladiator is in flight, which only landing ends.
    void setStateUnlessThrown(int state);

    // AI and battle bookkeeping
    int counterTarget = -1;
    std::int64_t retargetTime = 0;
    float aggro = 0.0f, turtle = 0.0f, evasive = 0.0f;
    int hitsTaken = 0;
    int hitsBeforeReaction = 2;
    int killsThisBattle = 0;
    bool masteryMark = false;
    bool isPlayerCharacter = false;
    int attackDamageDealt = 0;
    bool willYield = false;
    int appealCountdown = 0;
    int appealsMade = 0;
    bool introduced = false;
    int startsChained = 0;
    bool brokeChain = false;
    float attackPotency = 1.0f;
    int criticalCountDown = 100;
    float weaponProgress = 0.0f, shieldProgress = 0.0f, armourProgress = 0.0f;
    int reach = 15;
    std::int64_t riposteUntil = 0;
    int lastEventFrame = -1;
    std::int64_t nextBleedTime = 0;
    int bleedTicks = 0;
    int bleedDamage = 0;
    int bleedInterval = 0;
    std::int64_t exhaustedAt = 0;
    float stamina = 50.0f, maxStamina = 50.0f;
    float staminaRegen = 10.0f;
    bool berserk = false;
    const ALLEGRO_COLOR* outlineColour = nullptr;
    int cardCapacity = 1;
    int extraCardPlaces = 0;
    std::vector<Card*> cards;
    int sayStackOffset = 0;
    std::int64_t lastSayTime = 0;
    std::string lastSaid;
    int equipmentIDs[MAX_SLOTS];
    int fightingStyle = STYLE_DEFAULT;
    int previewHoverPoly = -1;
    float previewHoverX = 0.0f, previewHoverY = 0.0f;
    int attackStartTime = 0;
    std::list<std::int64_t> hitByAttacks;
    int aiMode = 0, aiState = 0;
    int aiTarget = -1;
    float aiTargetX = 0.0f, aiTargetY = 0.0f;
    std::int64_t replanTime = 0, safeSpotTime = 0, reactionTime = 0, unarmedDeadline = 0;
    float meditation = 0.0f;
    int attackCount = 0;
    std::int64_t defendUntil = 0;
    ControlQueue inputQueue;
    std::string voiceFolder;
    int myID = -1;
    int creatureType = CREATURE_GLADIATOR;
    int patron = -1;
    int laurelCount = 0;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    float chainMountX = 0.0f, chainMountY = 0.0f, chainMountZ = 0.0f;
    float walkTargetX = 0.0f, walkTargetY = 0.0f;
    bool gotoTarget = false;
    float alpha = 1.0f;
    Ani fadeAni;
    int nextBlinkToggle = 0;
    bool blinkPhase = false;
    float pixelSizeX = 1.0f / 2048.0f, pixelSizeY = 1.0f / 2048.0f;
    int pickupInstance = -1;
    float prevX = 0.0f, prevY = 0.0f;
    bool hadPrivateRoom = false;
    bool prevUp = false, prevRight = false, prevLeft = false, prevDown = false;
    int direction = 1;
    int aimHeight = -1;
    int aimSide = -1;
    int animationID = 0;
    bool forceRender = true;
    bool attackInterrupted = false;
    int interruptFrame = -1;
    bool knockbackReady = true;
    int knockbackReadyAt = 0;
    int knockbackGuardControlled = 500, knockbackGuardOther = 100;
    bool hurtBlinkDone = true;
    int hurtBlinkUntil = 0;
    int hitGuardControlled = 500, hitGuardOther = 100;
    std::list<float> temperamentHistory;
    int sprayPoly = 0, sprayPoint = 0;
    Envelope sprayEnvelope;
    float sprayScale = 0.0f;
    Envelope dustEnvelope;
    float dustScale = 0.0f;
    std::int64_t nextDustTime = 0;
    Ani frameAni;
    float currentFrame = 0.0f;
    float lastRenderedFrame = 0.0f;
    int lastFrameChange = 0;
    bool shuffleFrame = false;
    BBox box;
    Ani previewAni;
    float previewFrame = 0.0f;
    int previewDir = 0;
    int previewAnimationID = 0;
    int battlesWon = 0;
    int victories = 0, losses = 0;
    int owner = 0;
    int lastFed = 0, lastWatered = 0, lastWine = 0, lastCoinReward = 0;
    int coinsGiven = 0;
    int hpHealed = 0;
    bool frameChanged = false;
    int lionChewFields[3] = {};

    // Throwing
    int throwParticle = -1;
    PartWeapon* thrownWeapon = nullptr;
    int throwSlot = -1;
    bool netReleased = false;
    float throwTargetX = 0.0f, throwTargetY = 0.0f;
    float releaseX = 0.0f, releaseY = 0.0f, releaseZ = 0.0f;
    float throwSpeed = 0.0f;

    bool setupDone = false;
    bool inPlay = false;
    bool highlighted = false;
    int currentState = GLAD_STANDING;
    int previousState = GLAD_STANDING;
    int currentTraining = TASK_NONE, lastTraining = TASK_NONE;
    int trainingElapsed = 0, trainingDuration = 0;
    int nextTrainingMove = 0;
    int currentHealing = TASK_NONE;
    int healingElapsed = 0, healingDuration = 0;
    int healStartHP = 0;
    int healCost = 0;
    int layerInstance[MAX_LAYERS];
    bool layerOn[MAX_LAYERS] = {};
    bool polyOn[MAX_POLY_TYPES] = {};
    // The side of each combatant's square cell in the sheet it is composed into.
    static constexpr int RENDER_CELL = 128;
    int renderX = 0, renderY = 0;
    ALLEGRO_BITMAP* renderBMP = nullptr;
    // The part of the render cell the last compose drew into, in cell pixels
    // (x2, y2 past the end): the arena draws only that part of the cell. The
    // whole cell for kinds that compose their own way.
    int cellUsedX1 = 0, cellUsedY1 = 0, cellUsedX2 = RENDER_CELL, cellUsedY2 = RENDER_CELL;
    bool chained = false;
    Rope* rope = nullptr;
    bool canBeGarbageCollected = false;
    int equipmentSlots[MAX_SLOTS];
    int slotHitGuardUntil[MAX_SLOTS] = {};
    ALLEGRO_COLOR teamColour{1, 1, 1, 1};
    // The arena ground that footprints and corpses are stamped into; null outside battle.
    ALLEGRO_BITMAP* groundBitmap = nullptr;
    float agility = 1.0f, strength = 1.0f;
    int primaryWeaponID = EQUIPMENT_NONE;
    int secondWeaponID = EQUIPMENT_NONE;
    int defenceItemID = EQUIPMENT_NONE;
    int oneHandedWeaponID = EQUIPMENT_NONE;
    float weaponLvl = 1.0f, defenseLvl = 1.0f;
    float walkSpeed = 60.0f, runSpeed = 100.0f;
    float moveSpeed = 0.0f;
    float evasion = 0.0f;
    float rollSpeed = 200.0f;
    float maxHP = 0.0f, HP = 0.0f;
    float attackBonus = 0.0f, defenceBonus = 0.0f;
    float temperamentAttackBonus = 0.0f, temperamentDefenceBonus = 0.0f;
    float temperament = 0.0f;
    int leisureTime = 0;
    std::string name;
    std::string province;
    float weight = 0.0f;
    float load = 0.0f;
    int nextColl = 0;
    int scheduleIndex = 0;
    int schedule[SCHEDULE_LENGTH] = {};
    bool scheduleDirty = true;
    float trainStrength = 0.25f, trainAttack = 0.25f, trainAgility = 0.25f, trainRest = 0.0f,
          trainDefense = 0.25f;
    // The player set the training weights by hand on the gladiator screen.
    bool trainingSetByHand = false;
    // The doctore techniques, indexed by TrainingTechnique.
    bool techniques[TRAINING_TECHNIQUE_COUNT] = {};
    bool netted = false;
    int netLayer = -1;
    int escapeCount = 0;
    int netInstance = -1;
    int ai_cache_delay = 60;
    int aiProficiency = 0;
    float aiDifficulty = 0.0f;
    std::int64_t rollTime = 0;

  private:
    // Draws the layers of one frame, each piece's cell placement scaled about
    // the feet at (feetX, feetY); grows `box` when asked.
    void composeLayers(int dir, int anim, int frame, bool thrownRule, bool growBox);
    // The portrait's and thumbnail's body, anchored at (ax, ay).
    void drawPortraitBody(float ax, float ay, float scale, bool wearFill, bool thumbnail = false);
    void drawLionPortraitBody(float ax, float ay, float scale);
    void drawBossPortraitBody(float ax, float ay, float scale);
    void clearSlots();
    // Switches a layer set and its hit polygon on for the instance.
    void applyLayerSet(const int layers[4], int hitPoly, int instance);
    void removeLayerSet(const int layers[4], int hitPoly);
    float temperamentMean() const;
};

// Footprints left while the battle's fighters update wait here and go down on
// the ground together after the last fighter, in the order they were left: the
// renderer then visits the fighters' sheet once and the ground once, not by
// turns. Anything else drawn on the ground meanwhile puts them down first.
extern bool deferFootprints;
void leaveFootprint(ALLEGRO_BITMAP* ground, ALLEGRO_BITMAP* print, float x, float y);
void drawPendingFootprints();

// Indexed by gladiator id; a null entry is a free slot.
extern Gladiator* gladiators[MAX_GLADIATORS];
// The gladiator the player steers in battle, -1 none.
extern int controlledGladiatorID;
