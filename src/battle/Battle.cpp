/*
 * Runs one battle from set-up to clean-up on the single global battle object. setup() clears the
 * last battle's state, loads the arena, starts the prep banner and places the fighters. update()
 * then runs each frame: banner and crowd first, then player input, fighters, camera, particles,
 * seats and props, and last the check for the end. The fight proper waits on fightStartPending,
 * which startFight() clears once a fight banner shows, brought by a music marker or, without
 * sound, by the prep banner running out. Much of the work here does nothing unless setupDone is
 * set, and cleanup() drops the pointers to the arena's pictures along with the pictures
 * themselves.
 */
#include "battle/Battle.h"

#include "battle/BattleTally.h"
#include "combat/GladiatorAI.h"
#include "combat/GladiatorManager.h"
#include "ludus/Deck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "shell/Resources.h"
#include "audio/SoundManager.h"
#include "battle/ItemDropManager.h"
#include "battle/RopeManager.h"
#include "combat/Boss.h"
#include "combat/Equipment.h"
#include "combat/Gladiator.h"
#include "gfx/Particle.h"
#include "gfx/ParticleManager.h"
#include "gfx/WeatherManager.h"
#include "ludus/Actor.h"
#include "online/IrcBot.h"
#include "online/ReplayManager.h"
#include "ui/HPBlinkerManager.h"
#include "ui/UIKey.h"

// Indexed by reward type, as the loop in setup() does with rewards[], so the order here must
// follow the reward type values and match rewardTokens below.
const char* const rewardNames[REWARD_TYPE_COUNT] = {"Coin",
                                                    "Food",
                                                    "Wine",
                                                    "Water",
                                                    "Slaves",
                                                    "A Blessing From Jupiter",
                                                    "Crowd Favour",
                                                    "Consolation Prize",
                                                    "New Employee",
                                                    "Blessing Capacity",
                                                    "Weapon Upgrade",
                                                    "Armor Upgrade",
                                                    "Host Temperament",
                                                    "Achievement Unlocked"};

// Same index as rewardNames. Some entries are %...% tokens and others plain text, and several
// types may share one token: Coin, Crowd Favour and Consolation Prize all give %COIN%.
const char* const rewardTokens[REWARD_TYPE_COUNT] = {"%COIN%",           "%FOOD%",
                                                     "%WINE%",           "%WATER%",
                                                     "%SLAVE%",          "A Blessing From Jupiter",
                                                     "%COIN%",           "%COIN%",
                                                     "New Employee",     "Blessing Capacity",
                                                     "Weapon Upgrade",   "Armor Upgrade",
                                                     "Host Temperament", "Achievement Unlocked"};

// arenaQueries keeps the addresses of this object's members, so a new battle refills it in place
// through setup() and the object itself must stay where it is.
Battle battle;

namespace {

constexpr int GLADIUS_ID = 165;
constexpr int OWNER_BEASTS = 12;

// Gives null both for an id out of range and for an empty slot, so callers need one test. It does
// not look at active or inPlay; callers check those themselves.
Gladiator* gladiatorAt(int id) {
    return isGladiatorId(id) ? gladiators[id] : nullptr;
}

// Guards each use of an owner as an index into players. An owner may lie outside that range, and
// such a fighter is simply left out of the per-player counts.
bool isOwnerId(int owner) {
    return owner >= 0 && owner < MAX_PLAYERS;
}

// Fighters in these states are not counted as alive and get no collision check in
// combatantsPass(), and the end pose leaves them lying as they are.
bool downOrOut(const Gladiator& g) {
    return g.currentState == GLAD_DYING || g.currentState == GLAD_DEAD || g.currentState == GLAD_SURRENDER;
}

// Copies the first box whole, so that the cleared box's own corners never stretch the result.
// After that it widens: (10,10)-(20,20) joined with (5,15)-(30,18) becomes (5,10)-(30,20).
void growBox(BBox& box, bool& set, const BBox& add) {
    if (!set) {
        box.x1 = add.x1;
        box.y1 = add.y1;
        box.x2 = add.x2;
        box.y2 = add.y2;
        set = true;
    } else {
        box.x1 = std::min(box.x1, add.x1);
        box.y1 = std::min(box.y1, add.y1);
        box.x2 = std::max(box.x2, add.x2);
        box.y2 = std::max(box.y2, add.y2);
    }
    box.recalc();
}

// Whether the Doctore can hand the player's control on to another gladiator.
bool mindControlAvailable() {
    return staffResearched(ACTOR_DOCTORE, BTN_DOCTORE_TRAIN_MIND_CONTROL);
}

} // namespace

// Gives the direction that looks from a seat towards the point (400, 250), along the axis with the
// larger distance. A seat at (100, 200) has dx 300 and dy 50 and faces right. Equal distances go
// to the vertical axis, so (300, 150) faces down. Only the centre point itself yields -1.
int crowdFacing(int x, int y) {
    const int dx = std::abs(400 - x);
    const int dy = std::abs(250 - y);
    if (dx > dy) {
        if (x < 400) return DIR_RIGHT;
        if (x > 400) return DIR_LEFT;
        return -1;
    }
    if (y < 250) return DIR_DOWN;
    if (y > 250) return DIR_UP;
    return -1;
}

// The cast to Boss rests on creatureType alone, so nothing but a Boss object may carry
// CREATURE_BOSS. Null when no active boss is on the battle's list.
Boss* Battle::firstBoss() const {
    for (int id : gladiatorIDs) {
        Gladiator* g = gladiatorAt(id);
        if (g && g->active && g->creatureType == CREATURE_BOSS) return static_cast<Boss*>(g);
    }
    return nullptr;
}

bool Battle::usable(int id) const {
    const Gladiator* g = gladiatorAt(id);
    return g && g->active && g->inPlay;
}

// The ellipse test scales both distances by the radii: with hr 200 and vr 100, a point 100 right
// and 50 below the centre gives 0.25 + 0.25 = 0.5 and is inside. The ellipse's rim counts as
// outside, while the box's edges count as inside. The box's corners may come in either order.
bool Battle::onFloor(float px, float py) const {
    if (arenaIsEllipse) {
        const PEllipse& e = arenaEllipse;
        // A floor without extent holds nobody.
        if (e.vr == 0.0f || e.hr == 0.0f) return false;
        const float ny = (py - e.cy) / e.vr, nx = (px - e.cx) / e.hr;
        return ny * ny + nx * nx < 1.0f;
    }
    const BBox& b = arenaBox;
    return px >= std::min(b.x1, b.x2) && px <= std::max(b.x1, b.x2) && py >= std::min(b.y1, b.y2) &&
           py <= std::max(b.y1, b.y2);
}

// Rises in a straight line from 0 at depthNear to 1 at depthFar: with 0 and 500, a groundY of 125
// gives 0.25. The test for depthFar at or below depthNear keeps the division from meeting a zero
// or negative span.
float Battle::depthAt(float groundY) const {
    if (groundY <= depthNear) return 0.0f;
    if (groundY >= depthFar || depthFar <= depthNear) return 1.0f;
    return (groundY - depthNear) / (depthFar - depthNear);
}

// The order matters: the old props go before the arena loads, the boss's rope slots are emptied
// before placeGladiators() fills them, and fighters are moved out of collision boxes only once
// they have been placed.
bool Battle::setup() {
    const std::int64_t now = gameFlow.gameTime;

    // Timers and crowd.
    lastAttackTime = 0;
    nextBooUpdate = 0;
    crowdBooVolume = crowdBooTrend = maxCrowdBooVolume = 0.0f;
    // The blood statistic runs on across battles, so its value at the start is kept as the base
    // for this one.
    crowdBloodSpilledStart = static_cast<int>(stats.slots[STAT_BLOOD_SPILLED].value);
    lastBloodTime = static_cast<std::uint64_t>(now);
    crowdThrowKind = -1;
    nextCrowdThrow = 0;
    crowdThrowInterval = 0;
    soundManager.startCrowdBoo();
    replayStopTime = endPoseTime = 0;
    timeUpPlayed = false;
    firstBloodTeam = -1;
    nextEndCheck = 0;
    nextCrowdGift = now + 10000;
    unarmedCount = 0;
    cheeringOpened = false;
    cheeringOpenTime = 0;
    // Zero means that no time limit runs yet. startFight() sets the real one, and the time-up
    // warning in update() tests for zero first.
    deadline = 0;
    cheerYa = cheerBoo = coinRewardBeforeCheers = 0;
    nextAmbientCrowd = 8000;
    gateA = gateB = nullptr;
    tallyStartTime = 0;

    particleManager.clear();
    soundManager.startCrowdIdle();

    watchedGladiatorID = controlledGladiatorID;
    // Stays false while the arena is rebuilt, so a music marker that arrives meanwhile is ignored
    // by onMusicMarker().
    setupDone = false;
    battleActive = false;
    windX = 10.0f;
    dustEmitterOffset = 10.0f;
    dustAlpha = 1.0f;
    resetArena();
    battleOver = false;
    winningTeam = -1;
    battle_tally.reset();
    for (Player& p : players) {
        p.inPlayCount = 0;
        p.startCount = 0;
    }
    teamsAlive = 0;
    fightersAlive = 0;
    vignetteStrength = 1.0f;
    // placeGladiators() puts each chain into the first null entry, so pointers left from an
    // earlier battle would make the slots look taken.
    if (bossIndex > -1)
        for (int id : gladiatorIDs) {
            Gladiator* g = gladiatorAt(id);
            if (g && g->active && g->creatureType == CREATURE_BOSS)
                for (Rope*& r : static_cast<Boss*>(g)->bossRopes)
                    r = nullptr;
        }

    switch (arenaType) {
    case ARENA_MAIN:
        loadArena();
        break;
    case ARENA_PIT:
        loadPit();
        break;
    case ARENA_AUDITORIUM:
        loadAuditorium();
        break;
    default:
        break;
    }
    lutSet = lightLocation;

    // The view opens near the middle of the floor.
    float lookX, lookY;
    if (arenaIsEllipse) {
        lookX = arenaEllipse.cx + static_cast<float>(util.randomRange(-100, 100));
        lookY = arenaEllipse.cy + static_cast<float>(util.randomRange(-100, 100));
    } else {
        // The middle of the box plus a random shift: edges at 100 and 500 give 300, moved by up to
        // 70 either way.
        lookX = static_cast<float>(arenaBox.x1 + (arenaBox.x2 - arenaBox.x1) / 2 + util.randomRange(-70, 70));
        lookY = static_cast<float>(arenaBox.y1 + (arenaBox.y2 - arenaBox.y1) / 2 + util.randomRange(-70, 70));
    }
    camera.chaseX.done = camera.chaseY.done = true;
    // The camera holds the view's top left corner, so half the view is taken off the point to look
    // at. 640 by 360 stands in while the display has no size.
    camera.x = lookX - static_cast<float>(displayManager.gameW > 0 ? displayManager.gameW : 640) / 2.0f;
    camera.y = lookY - static_cast<float>(displayManager.gameH > 0 ? displayManager.gameH : 360) / 2.0f;

    depthNear = 0.0f;
    // Read after the arena has loaded, because the depth scale spans the height of its background;
    // 500 serves when there is none.
    depthFar = background ? static_cast<float>(al_get_bitmap_height(background)) : 500.0f;

    startDowncountBanner();
    fightStartPending = true;
    if (bossIndex != FINAL_BATTLE_INDEX) soundManager.setRunIntro();
    {
        float v = 0.0f;
        SoundResult r =
            soundManager.engine.param(soundManager.battleMusic.instance, soundManager.runIntroIndex, &v);
        std::cout << "RUN INTRO PARAM: " << static_cast<int>(r) << "\n";
        std::cout << "VAL: " << v << "\n";
    }

    // Goes over the whole roster and not just this battle's list, so no gladiator carries bleeding
    // or a kill count over. Only active ones refresh their equipped ids.
    for (Gladiator* g : gladiators) {
        if (!g) continue;
        if (g->active) g->updateEquippedIDs();
        g->bleedTicks = 0;
        g->bleedDamage = 0;
        g->nextBleedTime = 0;
        g->killsThisBattle = 0;
    }

    placeGladiators();

    if (!userState.twitchEnabled && userState.twitterReplaysEnabled && replayManager.bitmapsCreated)
        replayManager.start();

    setupDone = true;
    battleActive = true;

    // A fighter who was placed inside a collision box is moved to a point 10 left of and 10 above
    // its first corner. With a box of (100,100)-(140,130), someone at (120,110) ends up at
    // (90,90).
    for (const BBox& b : collisionBoxes)
        for (int id : gladiatorIDs) {
            Gladiator* g = gladiatorAt(id);
            if (!g || !g->active) continue;
            const float lx = static_cast<float>(std::min(b.x1, b.x2)),
                        hx = static_cast<float>(std::max(b.x1, b.x2));
            const float ly = static_cast<float>(std::min(b.y1, b.y2)),
                        hy = static_cast<float>(std::max(b.y1, b.y2));
            if (g->x >= lx && g->x <= hx && g->y >= ly && g->y <= hy) {
                g->x = static_cast<float>(b.x1 - 10);
                g->y = static_cast<float>(b.y1 - 10);
            }
        }

    std::cout << " STARTING rewards[] structure:\n";
    for (int i = 0; i < REWARD_TYPE_COUNT; ++i)
        std::cout << "\t  i=" << i << "  " << rewardNames[i] << "=" << rewards[i] << "\n";
    std::cout << "battle::setup() done.\n";
    return true;
}

// Readies every active fighter on the list and gives each a spot and a walk target near its team's
// start. Free fighters appear at the entrance and walk in, while chained ones and the player
// character begin at their start point.
void Battle::placeGladiators() {
    static const float lionCorner[4][2] = {{-25, -35}, {25, -35}, {-25, 25}, {25, 25}};
    int lionsPlaced = 0;
    for (int id : gladiatorIDs) {
        Gladiator* g = gladiatorAt(id);
        if (!g || !g->active) continue;
        g->calculateStats();
        g->hitByAttacks.clear();
        g->aiMode = 0; // AI_NONE
        g->inputQueue.clear();

        // Side 0 is the local player's team; every other owner shares side 1.
        const int side = g->owner == localPlayerID ? 0 : 1;
        float sx = teamStart[side].x, sy = teamStart[side].y;
        // The first four beasts-owned lions take the corners of arenaBox in the order bottom
        // right, bottom left, top right, top left, each offset inwards. In a box from (0,0) to
        // (800,500) the first gets (775,465). Further lions use the team's start like anyone else.
        if (g->creatureType == CREATURE_LION && g->owner == OWNER_BEASTS && lionsPlaced < 4) {
            const bool right = lionsPlaced == 0 || lionsPlaced == 2;
            const bool bottom = lionsPlaced < 2;
            sx = static_cast<float>((right ? arenaBox.x2 : arenaBox.x1)) + lionCorner[lionsPlaced][0];
            sy = static_cast<float>((bottom ? arenaBox.y2 : arenaBox.y1)) + lionCorner[lionsPlaced][1];
            ++lionsPlaced;
        }
        if (!g->startsChained && !g->isPlayerCharacter) {
            g->x = entrance[side].x;
            g->y = entrance[side].y;
            g->gotoTarget = true;
        } else {
            g->x = sx + static_cast<float>(util.randomRange(-25, 25));
            g->y = sy + static_cast<float>(util.randomRange(-15, 15));
        }
        g->walkTargetX =
            static_cast<float>(util.randomRange(static_cast<int>(sx - 10.0f), static_cast<int>(sx + 10.0f)));
        g->walkTargetY =
            static_cast<float>(util.randomRange(static_cast<int>(sy - 10.0f), static_cast<int>(sy + 10.0f)));
        std::cout << " START LOCATION: " << g->name << "  is at " << g->x << ", " << g->y
                  << "   and going to: " << g->walkTargetX << ", " << g->walkTargetY
                  << "      ->gotoTarget:" << g->gotoTarget << "\n";

        g->direction = DIR_DOWN;
        g->currentState = GLAD_ATTACK_IDLE;
        g->setAnimation(ANIM_ATTACK_IDLE);
        g->aiState = 0; // AIS_NONE
        g->aiTarget = -1;
        // Fighters draw into the arena's own background through this pointer, which is why
        // cleanup() must take it back before the picture is destroyed.
        if (background) g->groundBitmap = background;
        g->moveBy(0.0f, 0.0f);
        g->inPlay = true;
        g->highlighted = false;
        if (isOwnerId(g->owner)) {
            players[g->owner].inPlayCount++;
            players[g->owner].startCount++;
        }
        g->claimEquipment();
        g->stamina = g->maxStamina;
        // addRope() may give no chain, and the fighter then starts without one. In a boss battle
        // with chainedToBoss the chain also goes into the boss's first free slot; when all slots
        // are taken, it stays with the fighter alone.
        if (g->startsChained) {
            if (Rope* chain = ropeManager.addRope(8.0f, 10, true, g->x, g->y, 0.0f)) {
                g->attachRope(chain);
                chain->setSegmentHealth(100, 100);
                if (bossIndex > -1 && chainedToBoss)
                    if (Boss* boss = firstBoss())
                        for (Rope*& r : boss->bossRopes)
                            if (!r) {
                                r = chain;
                                break;
                            }
            }
        }
    }
    // Runs after the loop because the boss's walk target is drawn inside it. The boss is then put
    // straight onto that target.
    if (bossIndex > -1 && chainedToBoss)
        if (Boss* boss = firstBoss()) {
            boss->x = boss->walkTargetX;
            boss->y = boss->walkTargetY;
        }
}

// The last argument of each key is its time, so the prep banner's track ends at 6500. Its end does
// not finish the countdown: downcountRunning stays set until a fight banner has played out.
void Battle::startDowncountBanner() {
    downcountRunning = true;
    downcount_ui_id = DOWNCOUNT_PREP;
    downcountTrack.clear();
    const float cx = static_cast<float>(displayManager.gameW > 0 ? displayManager.halfGameW : 320);
    const float cy = static_cast<float>(displayManager.gameH > 0 ? displayManager.halfGameH : 180);
    downcountTrack.addKey(cx, cy, 15.0f, 1.0f, 0.02f, 0);
    downcountTrack.addKey(cx, cy, 1.0f, 1.0f, 0.02f, 1000);
    downcountTrack.addKey(cx, cy, 1.0f, 1.0f, -0.03f, 6000);
    downcountTrack.addKey(cx, cy, 0.0f, 0.0f, -0.03f, 6500);
    downcountTrack.start();
}

// Empties every entry, used or not, so nothing depends on the old counts. It frees no pictures;
// releaseArenaArt() does that, and cleanup() calls it first.
void Battle::resetArena() {
    for (Scenery& s : scenery) {
        s.active = false;
        s.anim = nullptr;
        s.ani.running = false;
        s.x = s.y = 0.0f;
        s.currentFrame = 0.0f;
        s.inFront = s.flipped = s.alphaBlend = false;
        s.randomLoop = true;
    }
    numScenery = 0;
    for (BBox& b : collisionBoxes)
        b.clear();
    numCollisionBoxes = 0;
}

void Battle::releaseArenaArt() {
    for (AnimationSingleLayer& a : atlas.arenaAnims)
        a.reset();
    AtlasSheet& sheet = atlas.sheets[SHEET_ARENA];
    if (sheet.bmp) al_destroy_bitmap(sheet.bmp);
    // Cleared so that a second call finds nothing to destroy.
    sheet.bmp = nullptr;
}

// May be called for a battle that was never set up or is already cleaned up: lists, particles and
// crowd loops are cleared regardless, while the arena's pictures and ropes go only if setupDone is
// set.
void Battle::cleanup() {
    gladiatorIDs.clear();
    panelKeyLength = -1; // the next battle's panel is drawn afresh
    particleManager.clear();
    itemDropManager.cleanup();
    // The battle's crowd loops end with it, or each battle would leave its own playing.
    soundManager.stopCrowdIdle();
    soundManager.stopCrowdVote();
    chainedToBoss = false;
    // These must not outlive the atlas pictures released further down.
    displayManager.b_battle_ground = nullptr;
    particleManager.groundBitmap = nullptr;
    if (setupDone) {
        // The arena's pictures go with the atlas below: nobody may keep stamping into them.
        for (Gladiator* g : gladiators)
            if (g && background && g->groundBitmap == background) g->groundBitmap = nullptr;
        releaseArenaArt();
        resetArena();
        ropeManager.cleanup();
        setupDone = false;
        // The props' pictures are gone with the atlas; so are these.
        background = foreground = nullptr;
    }
    battleActive = false;
    introRunning = false;
    std::cout << "battle::cleanup() DONE\n";
}

// Only swaps the banner and restarts its track. The fight itself is started by update(), when it
// next sees a fight banner. An unknown marker leaves the running banner untouched.
void Battle::onMusicMarker(std::string markerName) {
    // Markers of the battle music outside a running battle have no banner to drive.
    if (!setupDone) return;
    bool valid = true;
    if (markerName == "CNT1")
        downcount_ui_id = DOWNCOUNT_1;
    else if (markerName == "CNT2")
        downcount_ui_id = DOWNCOUNT_2;
    else if (markerName == "CNT3")
        downcount_ui_id = DOWNCOUNT_3;
    else if (markerName == "CNT4")
        downcount_ui_id = DOWNCOUNT_4;
    else if (markerName == "HEAVY") {
        // A draw of 0 to 2 shows YA, 3 to 7 BLEED ON, and anything higher FIGHT.
        const int r = util.randomRange(0, 10);
        downcount_ui_id = r < 3 ? DOWNCOUNT_YA : (r <= 7 ? DOWNCOUNT_BLEED_ON : DOWNCOUNT_FIGHT);
    } else
        valid = false;

    if (valid && downcount_ui_id != -1) {
        downcountTrack.clear();
        const float cx = static_cast<float>(displayManager.gameW > 0 ? displayManager.halfGameW : 320);
        const float cy = static_cast<float>(displayManager.gameH > 0 ? displayManager.halfGameH : 180);
        const float tilt = util.randomRange(0, 2) == 1 ? 0.2f : -0.2f;
        downcountTrack.addKey(cx, cy, 10.0f, 1.0f, 0.0f, 0);
        downcountTrack.addKey(cx, cy, 1.0f, 1.0f, 0.0f, 300);
        downcountTrack.addKey(cx, cy, 0.0f, 0.0f, tilt, 1500);
        downcountTrack.start();
        std::cout << "downcount launched...  gotValidMarker=" << valid
                  << "  downcount_ui_id=" << downcount_ui_id << "  markerName=" << markerName << " \n";
    } else {
        std::cout << "downcount NOT launched...  gotValidMarker=" << valid
                  << " downcount_ui_id=" << downcount_ui_id << "  markerName=" << markerName << "\n";
    }
}

// Clearing fightStartPending first makes this run once per battle, though the fight banner stays
// up for many frames. It also lets the AI, the player's input and the crowd's gifts begin.
void Battle::startFight() {
    fightStartPending = false;
    // Measured on battleTime, the clock update() compares it with, and not on gameTime. A fight
    // that starts at 5000 ends at 125000, or at 185000 against a boss.
    deadline = static_cast<std::int64_t>(gameFlow.battleTime) + (bossIndex > -1 ? 180000 : 120000);
    for (int id : gladiatorIDs) {
        Gladiator* g = gladiatorAt(id);
        if (!g || !g->active) continue;
        g->currentState = GLAD_ATTACK_IDLE;
        if (g->creatureType == CREATURE_GLADIATOR)
            g->setAnimation(ANIM_ATTACK_IDLE, true);
        else if (g->creatureType == CREATURE_BOSS)
            g->setAnimation(0, true);
        // Ends the walk in, so a fighter still on the way from the entrance fights from where it
        // stands.
        g->gotoTarget = false;
        g->walkTargetX = g->walkTargetY = 0.0f;
        std::cout << " FIGHT START LOCATION: " << g->name << "  is at " << g->x << ", " << g->y
                  << (onFloor(g->x, g->y) ? "" : "   OUTSIDE THE ARENA") << "\n";
    }
    if (gateA) gateA->playReverse();
    if (gateB) gateB->playReverse();
}

namespace {
// For the length of the battle's update, figures' cells and marks on the ground
// leave their bitmap the target; the caller's target is put back once, at the end.
struct DeferredTargetRestore {
    // Member initialisers run before the constructor's body, so the caller's target and the old
    // flag are both recorded before deferring begins.
    ALLEGRO_BITMAP* callerTarget = al_get_target_bitmap();
    bool wasDeferred = deferTargetRestore;
    DeferredTargetRestore() { deferTargetRestore = frameShortcuts; }
    ~DeferredTargetRestore() {
        // Puts back the earlier value rather than false, so the guard can be nested. The target is
        // set again only if it really changed.
        deferTargetRestore = wasDeferred;
        if (callerTarget && al_get_target_bitmap() != callerTarget) al_set_target_bitmap(callerTarget);
    }
};
} // namespace

void Battle::update() {
    if (!setupDone) return;
    const DeferredTargetRestore deferred;
    const std::int64_t now = gameFlow.gameTime;
    const std::int64_t battleNow = gameFlow.battleTime;

    // Both -1 and 0 mean that the crowd throws nothing.
    if (crowdThrowKind > 0 && gameFlow.state == GS_BATTLE && nextCrowdThrow < now) {
        crowdThrow(crowdThrowKind);
        nextCrowdThrow = now + crowdThrowInterval;
    }
    if (!userState.twitchEnabled && userState.twitterReplaysEnabled && replayStopTime != 0 &&
        replayStopTime < now) {
        replayManager.stop();
        replayStopTime = 0;
    }
    if (!battleOver && !downcountRunning) crowdMoodStep();

    if (downcountRunning) {
        downcountTrack.update();
        // Without a sound system no music marker ever comes: the prep banner's end starts the fight.
        if (!soundManager.ready && downcount_ui_id == DOWNCOUNT_PREP && !downcountTrack.playing) {
            downcount_ui_id = DOWNCOUNT_FIGHT;
            downcountTrack.clear();
            const float cx = static_cast<float>(displayManager.gameW > 0 ? displayManager.halfGameW : 320);
            const float cy = static_cast<float>(displayManager.gameH > 0 ? displayManager.halfGameH : 180);
            downcountTrack.addKey(cx, cy, 10.0f, 1.0f, 0.0f, 0);
            downcountTrack.addKey(cx, cy, 1.0f, 1.0f, 0.0f, 300);
            downcountTrack.addKey(cx, cy, 0.0f, 0.0f, 0.2f, 1500);
            downcountTrack.start();
        }
        // The fight starts as soon as the banner appears, but the countdown ends only when its
        // track is over. In between, fighters already act while downcountRunning still holds back
        // the crowd's mood and the cheering vote.
        if (isFightBanner(downcount_ui_id) && fightStartPending) startFight();
        if (isFightBanner(downcount_ui_id) && !downcountTrack.playing) {
            downcount_ui_id = -1;
            downcountRunning = false;
        }
    }

    // Once the battle is decided the weather holds: no rain falls over the tally's page.
    if (!battleOver) {
        // Opens the chat vote once per battle, after the countdown. Votes gathered earlier are
        // dropped so that they do not count towards this battle.
        if (!downcountRunning && userState.twitchEnabled && bot.connected &&
            userState.use_twitch_chat_for_cheering && !cheeringOpened && cheeringOpenTime < now) {
            bot.openTrigger("!ya");
            bot.openTrigger("!boo");
            bot.votes.clear();
            bot.sendAction("Cheering Open - !ya / !boo + bits will increase/decrease victory rewards!");
            cheeringOpened = true;
        }
        weatherManager.update();
        if (nextAmbientCrowd < now) {
            // The louder the booing, the sooner the next taunt. At 0.5 the wait is drawn from 375
            // to 4500 and at 1.0 from 250 to 500; up to 0.3 it is 500 to 8000.
            const float v = crowdBooVolume;
            if (v > 0.3f)
                nextAmbientCrowd = now + util.randomRange(static_cast<int>(500.0f - v * 250.0f),
                                                          static_cast<int>((1.0f - v) * 8000.0f + 500.0f));
            else
                nextAmbientCrowd = now + util.randomRange(500, 8000);
            soundManager.crowdTaunt();
        }
        // Warns once when less than 7000 is left: with a deadline of 125000, as soon as battleTime
        // passes 118000.
        if (deadline != 0 && deadline < battleNow + 7000 && !timeUpPlayed) {
            timeUpPlayed = true;
            if (soundManager.ready) soundManager.ui(SND_TIME_UP);
        }
        if (!fightStartPending) {
            crowdGift();
            playerControl();
        }
    }

    // Also runs after the battle is decided, since the end poses are set there. The camera comes
    // next so that it follows this frame's positions.
    combatantsPass();
    passDone("update: fighters, their cells");
    updateCamera();

    if (itemDropManager.cleanupPending) itemDropManager.update();
    particleManager.update();
    passDone("update: particles");
    {
        // Seats compose into the crowd sheet; the caller's drawing target is put back after.
        ALLEGRO_BITMAP* previousTarget = al_get_target_bitmap();
        const int seats = std::min(numSpectators, MAX_SPECTATORS);
        // With the shortcuts, the changed cells are composed together after every seat moved on.
        for (int i = 0; i < seats; ++i)
            spectators[i].update(!frameShortcuts);
        if (frameShortcuts) composeChangedSeats();
        passDone("update: seats, their cells");
        if (al_get_target_bitmap() != previousTarget) restoreTarget(previousTarget);
    }
    for (int i = 0; i < numScenery && i < MAX_BATTLE_SCENERY; ++i) {
        Scenery& s = scenery[i];
        if (s.active && s.anim && s.anim->frameCount > 1 && s.ani.running) s.ani.update();
    }

    // Checks every 500. The check that finds the end waits 1000 before the next one, which leaves
    // the crowd's reaction some time before startTally(). While battleOver stands, each later
    // check calls startTally() again.
    if (nextEndCheck < now) {
        nextEndCheck = now + 500;
        if (battleOver) {
            startTally();
        } else if (checkEnd()) {
            nextEndCheck = now + 1000;
            crowdFinalReaction();
        }
    }
}

// The next attempt is drawn before the conditions are tested, so a refused gift also waits 1500 to
// 5000. It needs at most one weapon lying about and at least one unarmed gladiator, as counted by
// combatantsPass() in the frame before.
void Battle::crowdGift() {
    const std::int64_t now = gameFlow.gameTime;
    if (nextCrowdGift >= now) return;
    nextCrowdGift = now + util.randomRange(1500, 5000);
    if (itemDropManager.countWeaponDrops() > 1 || unarmedCount <= 0) return;
    const int instance = newEquipmentInstance(GLADIUS_ID);
    if (instance < 0 || instance == noneInstance) return;
    const ArenaPoint& p = util.randomRange(0, 10) > 5 ? teamStart[0] : teamStart[1];
    // A gift that cannot fly is no gift: the piece goes back to the pool.
    if (!particleManager.spawnWeapon(p.x, p.y - 50.0f, 150.0f, 0.0f, 0.0f, -1.0f, instance, 0)) {
        freeEquipmentInstance(instance);
        return;
    }
    hpBlinkerManager.addRising("A Gift From the Crowd!", al_map_rgba_f(0.2f, 0.8f, 0.2f, 1.0f), p.x,
                               p.y - 50.0f, 100.0f);
}

// Passes keys, mouse buttons and aim to the controlled gladiator. The buttons are copied into keys
// 5 and 6 even when nobody is controlled.
void Battle::playerControl() {
    const MouseState& m = inputManager.mouse;
    actionKeys[5] = m.held[0];
    actionKeys[6] = m.held[1];
    float aimX = m.sceneX, aimY = m.sceneY;
    Gladiator* g = gladiatorAt(controlledGladiatorID);
    if (!g) return;
    // The Eagle's Eye snaps the aim onto the nearest opponent.
    if (g->countCards(CID_EAGLES_EYE) > 0) {
        // The search works in arena coordinates and the aim in view coordinates, so the camera is
        // added first and taken off after. With the camera at 250, a mouse at 100 searches around
        // 350, and a target at 380 gives an aim of 130.
        const int t = findClosestGladiatorTo(m.sceneX + camera.x, m.sceneY + camera.y);
        if (Gladiator* target = gladiatorAt(t)) {
            aimX = target->x - camera.x;
            aimY = target->y - camera.y;
        }
    }
    bool surrender = false;
    if (yieldAllowed)
        surrender = actionKeys[10];
    else if (actionKeys[10])
        g->say("RULES: No Yield!", al_map_rgba_f(0.9f, 0.1f, 0.1f, 1.0f));
    g->processInput(actionKeys[2], actionKeys[3], actionKeys[0], actionKeys[1], aimX, aimY, actionKeys[4],
                    actionKeys[5], actionKeys[6], actionKeys[11], actionKeys[9], surrender);
    // Cleared once handed over, so one press acts for one frame; the other keys are left as they
    // are.
    actionKeys[9] = false;
}

// Counts the living, the unarmed and each player's fighters afresh every frame while moving them,
// so the totals are complete only after the loop.
void Battle::combatantsPass() {
    const std::int64_t now = gameFlow.gameTime;
    for (Player& p : players)
        p.inPlayCount = 0;
    teamsAlive = 0;
    fightersAlive = 0;
    gladiatorsBox.clear();
    gladiatorsBoxSet = false;
    unarmedCount = 0;
    // With the shortcuts on, footprints are gathered during the loop and drawn together after it.
    // The flag is then dropped, so marks made outside this pass are not held back.
    deferFootprints = frameShortcuts;
    for (int id : gladiatorIDs) {
        Gladiator* g = gladiatorAt(id);
        if (!g || !g->active || !g->inPlay) continue;
        // The controlled gladiator is left out because playerControl() has already given it this
        // frame's input. The others keep still until the fight starts and again once it is
        // decided.
        if (id != controlledGladiatorID && !battleOver && !fightStartPending) {
            updateGladiatorAI(*g);
            g->processInputQueue();
        }
        if (g->primaryWeaponID == EQUIPMENT_NONE && g->currentState != GLAD_DYING &&
            g->currentState != GLAD_DEAD && g->creatureType == CREATURE_GLADIATOR)
            ++unarmedCount;
        g->update();
        g->renderFrame();
        // Taken after update(), so the shared box covers where the fighters stand now.
        growBox(gladiatorsBox, gladiatorsBoxSet, g->box);
        if (!battleOver) {
            if (!downOrOut(*g)) {
                ++fightersAlive;
                if (isOwnerId(g->owner)) players[g->owner].inPlayCount++;
                // Runs inside the loop: fighters earlier in the list have already moved this
                // frame, later ones have not.
                checkCollisions(id);
            }
        } else if (endPoseTime != 0 && endPoseTime < now && winningTeam != -1) {
            if (g->owner == winningTeam) {
                g->victory();
            } else if (g->currentState != GLAD_STANDING && !downOrOut(*g)) {
                g->direction = DIR_DOWN;
                g->setAnimation(0);
                if (g->currentState != GLAD_THROWN) g->currentState = GLAD_STANDING;
            }
        }
    }
    deferFootprints = false;
    drawPendingFootprints();
    fighterBox = gladiatorsBox;
}

// Follows the controlled gladiator if there is one, otherwise the watched one. When the one
// followed drops out, its id becomes -1 and the choice moves on in a later frame, ending with a
// search for the local player's first fighter in play.
void Battle::updateCamera() {
    camera.chaseX.update();
    camera.chaseY.update();
    if (isGladiatorId(controlledGladiatorID)) {
        Gladiator* g = gladiatorAt(controlledGladiatorID);
        if (g && g->active && g->inPlay && g->currentState != GLAD_SURRENDER)
            camera.follow(g->x, g->y);
        else
            controlledGladiatorID = -1;
    } else if (watchedGladiatorID == -1) {
        for (int id : gladiatorIDs) {
            Gladiator* g = gladiatorAt(id);
            if (g && g->active && g->inPlay && g->owner == localPlayerID) {
                watchedGladiatorID = id;
                break;
            }
        }
    } else {
        Gladiator* g = gladiatorAt(watchedGladiatorID);
        if (g && g->active && g->inPlay && g->owner == localPlayerID)
            camera.follow(g->x, g->y);
        else
            watchedGladiatorID = -1;
    }
    if (background) {
        const float viewW = static_cast<float>(displayManager.gameW > 0 ? displayManager.gameW : 640);
        const float viewH = static_cast<float>(displayManager.gameH > 0 ? displayManager.gameH : 360);
        // The far edge is applied before the near one, so a floor smaller than the view rests on
        // its near edge: bounds of 0 to 500 with a 640 view give -140 first and then 0.
        if (camera.x > static_cast<float>(cameraBounds.x2) - viewW)
            camera.x = static_cast<float>(cameraBounds.x2) - viewW;
        if (camera.x < static_cast<float>(cameraBounds.x1)) camera.x = static_cast<float>(cameraBounds.x1);
        if (camera.y > static_cast<float>(cameraBounds.y2) - viewH)
            camera.y = static_cast<float>(cameraBounds.y2) - viewH;
        if (camera.y < static_cast<float>(cameraBounds.y1)) camera.y = static_cast<float>(cameraBounds.y1);
    }
    // Comes after the limits, which would otherwise swallow the shake at the arena's edge.
    camera.applyShake();
}

// Walks the list once and wraps round. With fit fighters 3, 5 and 8, control passes from 5 to 8,
// from 8 to 3, and from -1 to 3. If the current one is no longer fit, the first fit one is taken;
// if nobody is, the id stays as it was.
int Battle::nextControllableGladiator() const {
    auto candidate = [this](int id) {
        const Gladiator* g = gladiatorAt(id);
        return g && g->active && g->inPlay && g->owner == localPlayerID && g->currentState != GLAD_DYING &&
               g->currentState != GLAD_DEAD && g->currentState != GLAD_SURRENDER;
    };
    int first = -1;
    bool passedCurrent = controlledGladiatorID == -1;
    for (int id : gladiatorIDs) {
        if (!candidate(id)) continue;
        if (first == -1) first = id;
        if (passedCurrent) return id;
        if (id == controlledGladiatorID) passedCurrent = true;
    }
    return first == -1 ? controlledGladiatorID : first;
}

// Control cannot leave the player character or change at all in the final battle. Otherwise it
// needs the mind control research, even when nobody is controlled at the moment.
void Battle::selectNextGladiator() {
    const Gladiator* current = gladiatorAt(controlledGladiatorID);
    if ((current && current->isPlayerCharacter) || bossIndex == FINAL_BATTLE_INDEX) return;
    if (!mindControlAvailable()) {
        std::cout << " cant select next gladiator: no mind control.\n";
        return;
    }
    controlledGladiatorID = nextControllableGladiator();
}
