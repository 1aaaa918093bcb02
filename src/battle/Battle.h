#pragma once
#include <allegro5/allegro.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/BBox.h"
#include "battle/CollisionReturn.h"
#include "battle/KeyframeTrack.h"
#include "battle/Stands.h"
#include "gfx/ArenaQueries.h"
#include "gfx/Drawable.h"
#include "gfx/Atlas.h"
#include "gfx/Scenery.h"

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

constexpr int MAX_SPECTATORS = 1000;
// The last slot stays free: a crowd file places at most this many.
constexpr int MAX_PLACED_SPECTATORS = 999;
constexpr int MAX_BATTLE_SCENERY = 20;
constexpr int MAX_COLLISION_BOXES = 15;

constexpr int CROWD_THROW_FLOWERS = 151;
constexpr int CROWD_THROW_GARBAGE = 152;

// The downcount banners of the interface sheet.
constexpr int DOWNCOUNT_1 = 28;
constexpr int DOWNCOUNT_2 = 29;
constexpr int DOWNCOUNT_3 = 30;
constexpr int DOWNCOUNT_4 = 31;
constexpr int DOWNCOUNT_YA = 32;
constexpr int DOWNCOUNT_PREP = 33;
constexpr int DOWNCOUNT_FIGHT = 38;
constexpr int DOWNCOUNT_BLEED_ON = 39;

inline bool isFightBanner(int uiId) {
    return uiId == DOWNCOUNT_YA || uiId == DOWNCOUNT_FIGHT || uiId == DOWNCOUNT_BLEED_ON;
}

// Which way a seat at (x, y) looks toward the floor's centre (400, 250);
// -1 when it sits exactly on a diagonal and keeps the direction it had.
int crowdFacing(int x, int y);

// The time left as the battle shows it: 1:05, 0:09.
std::string timeLeftText(std::int64_t msLeft);

class Boss;
class Gladiator;
class PartWeapon;
class PolyFrame;

// Whether a defender's polygon of this type can be struck: body parts, shields and
// weapons, not the emitters, the defence zone, the throw and stab points and the rest.
bool isStruckPoly(int type);
// The polygon of this type on the creature's current direction, animation and frame;
// an empty polygon when the frame is out of range.
const PolyFrame& framePolygon(const Gladiator& g, int type);

// A point of the floor plan.
struct ArenaPoint {
    float x = 0.0f, y = 0.0f;
};

// The one arena fight: its record, set-up, frame, drawing and clean-up.
class Battle {
  public:
    Battle() = default;
    virtual ~Battle() = default;

    bool setup();
    void update();
    // Composes every seat whose frame changed since it was last composed, all
    // at once: the same pixels as each seat's own renderFrame, in a few held
    // batches instead of a few draws per seat.
    void composeChangedSeats();
    // The whole battle: drawScene (the arena layer) then drawOverlay (the
    // count-down and panel on the interface layer). The game's frame may call
    // the two apart, so each layer is visited once.
    void draw();
    // With vignetteToGrading, and when the frame's grading can lay the
    // vignette over the layer (ShaderManager::canGradeWithVignette), the layer
    // is left without it: vignetteInGrading says so, and vignetteDrawn holds it.
    void drawScene(bool vignetteToGrading = false);
    void drawOverlay();
    // Whether the opaque ground, drawn from this camera, covers every pixel of the arena layer.
    bool groundCoversLayer(float camX, float camY) const;
    void cleanup();
    void selectNextGladiator();
    // The battle music's timeline markers drive the downcount.
    void onMusicMarker(std::string markerName);

    // Arena maps
    void loadArena();
    void loadPit();
    void loadAuditorium();
    void addCollisionBox(int sceneryIndex);
    void crowd_load();
    // Places the crowd from an open crowd file; false leaves the crowd as it was.
    void readCrowd(std::FILE* file);

    // Collisions and hits
    void checkCollisions(int id);
    bool resolveHit(int attackerID, int poly, PartWeapon* thrown, int defenderID, int weaponID);
    bool hitEffects(int poly, int slotA, CollisionReturn record, int damage, bool& hit, int attackerID,
                    int defenderID, int slotB, int slotC);
    CollisionReturn testBodyPolygons(int attackerID, int defenderID, int poly);
    CollisionReturn testWeaponPolygons(int attackerID, int defenderID, PartWeapon* thrown);
    bool handleRopeCollision(int attackerID, int ropeIndex);

    // The end of the fight
    bool checkEnd();
    void startTally();

    // The crowd: one step of its boo level, one thrown object (garbage, or a coin or a
    // rose), and its verdict when the fight is decided.
    void crowdMoodStep();
    void crowdThrow(int kind);
    void crowdFinalReaction();
    bool onFightingFloor(float x, float y) const;

    // The next gladiator TAB hands control to, or the current one when none follows.
    int nextControllableGladiator() const;
    // Depth of an object standing at ground y, 0 far to 1 near.
    float depthAt(float groundY) const;

    // Kept for the game shell: `battleActive` mirrors `setupDone`, `lutSet` the arena's light
    // location, `fighterBox` the box of every fighter (the zoomed view follows it).
    bool battleActive = false;
    bool introRunning = false;
    bool zoomEnabled = false;
    BBox fighterBox;
    int lutSet = 1;

    std::int64_t replayStopTime = 0;
    std::int64_t endPoseTime = 0;
    std::int64_t lastAttackTime = 0;
    std::uint64_t lastBloodTime = 0;
    std::int64_t nextBooUpdate = 0;
    float crowdBooVolume = 0.0f;
    float crowdBooTrend = 0.0f;
    float maxCrowdBooVolume = 0.0f;
    int crowdThrowKind = -1;
    std::int64_t nextCrowdThrow = 0;
    int crowdThrowInterval = 0;
    int crowdBloodSpilledStart = 0;
    int firstBloodTeam = -1;
    bool cheeringOpened = false;
    std::int64_t cheeringOpenTime = 0;
    std::int64_t deadline = 0;
    std::int64_t nextAmbientCrowd = 0;
    int cheerYa = 0, cheerBoo = 0;
    int coinRewardBeforeCheers = 0;
    int bossIndex = -1;
    bool chainedToBoss = false;
    BBox gladiatorsBox;
    bool gladiatorsBoxSet = false;
    int rewards[REWARD_TYPE_COUNT] = {};
    std::int64_t nextEndCheck = 0;
    std::int64_t nextCrowdGift = 0;
    int unarmedCount = 0;
    bool downcountRunning = false;
    KeyframeTrack downcountTrack;
    int downcount_ui_id = -1;
    bool fightStartPending = false;
    bool timeUpPlayed = false;
    std::int64_t tallyStartTime = 0;
    Spectator spectators[MAX_SPECTATORS];
    int numSpectators = 0;
    Scenery scenery[MAX_BATTLE_SCENERY];
    int numScenery = 0;
    Scenery* gateA = nullptr;
    Scenery* gateB = nullptr;
    ArenaPoint entrance[2];
    ArenaPoint teamStart[2];
    bool yieldAllowed = false;
    std::vector<int> gladiatorIDs;
    BBox collisionBoxes[MAX_COLLISION_BOXES];
    int numCollisionBoxes = 0;
    bool arenaIsEllipse = false;
    PEllipse arenaEllipse;
    BBox arenaBox;
    BBox particleBounds;
    BBox cameraBounds;
    std::string arenaName;
    ALLEGRO_BITMAP* background = nullptr;
    ALLEGRO_BITMAP* foreground = nullptr;
    // The rows of the foreground that hold anything opaque: only they are drawn.
    int foregroundTop = 0, foregroundRows = 0;
    // The ground's rows, from the top, in which every pixel is wholly opaque in
    // the ground or in the near wall (marks laid on the ground blend over it and
    // keep it so): there the arena layer shows nothing it held before the frame.
    int groundCoverRows = 0;
    // The timer and portraits as last drawn (see drawPanel); made on first use.
    ALLEGRO_BITMAP* panelCache = nullptr;
    // Set by drawScene: the arena layer was left without its vignette, which
    // the grading is to lay over it from vignetteDrawn (see mixLUTs).
    bool vignetteInGrading = false;
    // What drawing the vignette blends over each pixel of the arena layer, in
    // the layer's 8 bits; made on first use and again when its look changes.
    ALLEGRO_BITMAP* vignetteDrawn = nullptr;
    // Set by the frame while the interface layer holds nothing under the panel
    // but the floating hit numbers: a kept panel, drawn over a clear layer, gives
    // the same pixels there, and where a number lies under it that part is drawn
    // again over the number.
    bool panelOverBareLayer = false;
    // Whether the last panel drawn came from panelCache, and how many boxes of
    // it were drawn again (0: none changed, -1: the whole panel).
    bool panelFromCache = false;
    int panelBoxesRedrawn = 0;
    // Brings the kept panel up to date before the frame's other targets, so the
    // interface layer is visited once a frame rather than twice when it changed.
    // The frame's drawPanel then only copies it.
    void preparePanel();
    // The box round every part of this frame's kept panel within rows
    // [rowFrom, rowTo) (x2, y2 past the end); false when none reaches into
    // them. With the panel not kept, the whole rows.
    bool panelBoxWithin(int rowFrom, int rowTo, int& x1, int& y1, int& x2, int& y2) const;
    int panelWidth() const; // the interface layer's width, which the panel spans
    // Calls f(x1, y1, x2, y2) with the box of each part of the kept panel
    // within rows [rowFrom, rowTo); with the panel not kept, the whole rows.
    template <class F> void forEachPanelBoxWithin(int rowFrom, int rowTo, F&& f) const {
        const int w = panelWidth();
        if (!panelFromCache || panelPartCountScratch > PANEL_PARTS_MAX) {
            if (rowTo > rowFrom) f(0, rowFrom, w, rowTo);
            return;
        }
        for (int i = 0; i < panelPartCountScratch; ++i) {
            const PanelPart& p = panelPartsScratch[i];
            if (p.kind == PANEL_HEADER) continue;
            const int px1 = std::max(p.x1, 0), px2 = std::min(p.x2, w);
            const int py1 = std::max(p.y1, rowFrom), py2 = std::min(p.y2, rowTo);
            if (px2 > px1 && py2 > py1) f(px1, py1, px2, py2);
        }
    }
    int watchedGladiatorID = -1;
    float depthFar = 500.0f, depthNear = 0.0f;
    int lightLocation = 1;
    float vignetteStrength = 1.0f;
    int teamsAlive = 0, fightersAlive = 0;
    bool battleOver = false;
    int winningTeam = -1;
    bool setupDone = false;
    int arenaType = ARENA_MAIN;

    // True where a fighter may stand: inside the floor's ellipse or box.
    bool onFloor(float x, float y) const;

  private:
    void resetArena();
    // A combatant that is not attacking walks into another.
    void bodyContact(int id, int bid);
    void releaseArenaArt();
    // Sets up the next prop; a period above 0 restarts its loop with that period.
    Scenery& addScenery(int x, int y, int yOffset, int anim, bool centred, bool front, int period);
    void setupGate(Scenery& gate);
    void startDowncountBanner();
    void startFight();
    void placeGladiators();
    void crowdGift();
    void playerControl();
    void combatantsPass();
    void updateCamera();
    void drawTimeLeft();
    void drawPortraits();
    void drawCheeringPanel();
    // The timer and portraits: kept in panelCache and drawn again only when
    // what they show changes (panelKeyNow differs from panelKey).
    void drawPanel();
    // The kept panel made current (drawn again where its numbers changed); false
    // when it cannot be kept this frame. Leaves the panel's bitmap the target.
    bool updatePanelCache();
    // vignetteDrawn made current for the vignette at this tint, drawn with the
    // scene program as it stands; false when it cannot stand in for the vignette's pass.
    bool updateVignetteDrawn(const ALLEGRO_COLOR& tint);
    // What vignetteDrawn was last drawn from: the vignette, its tint and the scene program's settings.
    // (tint, greying, brightness cap, fill and its colour, in that order).
    ALLEGRO_BITMAP* vignetteDrawnFrom = nullptr;
    float vignetteDrawnWith[11] = {};
    // Set by preparePanel for this frame's drawPanel: whether the kept panel is current.
    bool panelPrepared = false, panelPreparedUsable = false;
    int panelKeyNow();
    // Clears the box of the kept panel and draws again every part that can reach into it.
    void redrawPanelBox(int x1, int y1, int x2, int y2);
    // On the interface layer: the box cleared, the hit numbers drawn into it and
    // then every part of the panel that can reach into it.
    void redrawPanelOverNumbers(int x1, int y1, int x2, int y2);
    // Every part of this frame's panel (panelKeyNow) that can reach into the box, in the panel's order.
    void drawPanelParts(int x1, int y1, int x2, int y2);
    bool usable(int id) const;

    static constexpr int PANEL_KEY_MAX = 1536;
    static constexpr int PANEL_PARTS_MAX = 48;
    enum PanelPartKind { PANEL_HEADER, PANEL_TIMER, PANEL_PORTRAIT, PANEL_THUMBNAIL };
    // One thing the panel draws: where its numbers sit in the key, what it is,
    // and a box that holds every pixel it can draw (x2, y2 past the end).
    struct PanelPart {
        int start = 0, length = 0;
        int kind = PANEL_HEADER;
        int gladiatorId = -1, x = 0, y = 0;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };

  public:
    // The interface layer's rows the panel may touch: above the top band and
    // below the bottom one it leaves the layer clear.
    static constexpr int PANEL_TOP_ROWS = 120, PANEL_BOTTOM_ROWS = 90;

  private:
    int panelKey[PANEL_KEY_MAX] = {};
    int panelKeyScratch[PANEL_KEY_MAX] = {};
    int panelKeyLength = -1;
    PanelPart panelParts[PANEL_PARTS_MAX], panelPartsScratch[PANEL_PARTS_MAX];
    int panelPartCount = 0, panelPartCountScratch = 0;
    // The first active boss of the battle, or null.
    Boss* firstBoss() const;
};

extern Battle battle;
