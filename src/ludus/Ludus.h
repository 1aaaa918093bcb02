#pragma once
#include <allegro5/allegro.h>

#include "core/BBox.h"
#include "ludus/YardElements.h"

class Actor;
class Gladiator;

constexpr int MAX_TRAINING_SPOTS = 15;
constexpr int MAX_ACTOR_SPOTS = 50;
// The actor spot the Doctore always takes.
constexpr int DOCTORE_ACTOR_SPOT = 32;

class ActorSpot {
  public:
    int x = 0, y = 0;
    bool occupied = false;
    int actorID = -1;
};

class TrainingSpot {
  public:
    int x = 0, y = 0;
    bool occupied = false;
    int gladiatorID = -1;
    bool hasPalus = false;
    int palusIndex = -1;
    bool hasRockPile = false;
    int rockPileIndex = -1;
    bool hasCoalPit = false;
    int coalPitIndex = -1;
};

// The player's school: the calendar of the year, the places where staff and
// gladiators stand, the furniture of the yard and the pictures of the yard.
class Ludus {
  public:
    virtual ~Ludus() = default;

    bool load();
    void update();
    void draw();
    void drawHUD();
    void cleanup();
    void onMouseMove(ALLEGRO_EVENT event);
    // A screen or box over the yard: the actor under the pointer is no
    // longer hovered, and his label goes until the pointer finds him again.
    void forgetHover();
    void onMouseDown();
    void onMouseUp(ALLEGRO_EVENT event);
    void returnToLudus(bool afterBattle);
    void endOfDay();
    // The battle's offer or the event the day's end brings, when one is due.
    void bringDaysNews() { battleOrEvent(); }
    // Recomputes the training spots' positions in the yard, moves their
    // furniture with them and frees the spots of gladiators that are gone.
    void layoutTrainingSpots();
    // The spot nearest to the point, occupied or not; -1 when none is near.
    int getClosestTrainingSpot(int px, int py) const;
    // The gladiator walks to the spot, which becomes his.
    void assignGladiatorToSpot(int gladiatorID, int spot);
    // Ends a drag begun in the yard whose release went elsewhere (a battle
    // offer or an event opened under the pointer): a man taken up goes back
    // to a spot of his own. Called by the yard's update.
    void settleInterruptedDrag();

    int activateActor(int actorID);
    void deactivateActor(int actorID);
    int findFreeActorSpot() const;

    void addPalus();
    void addCoalPit();
    void addRockPile();

    // Draw depth of a y coordinate of the yard: 0 at the top, 1 at the bottom.
    float depthFor(float y) const;
    // Days until the next battle after one is offered, for a roll r of 12 to 19.
    static int nextBattleInterval(int daysPast, int r);

    int daysInYear = 364;
    bool overCapacity = false;
    float overflowX = 570.0f, overflowY = 190.0f;
    int privateRoomGladiatorID = -1;
    int msIntoDay = 0;
    int msPerDay = 0;
    int daysUntilEnd = 364;
    int daysUntilNextBattle = 3;
    int daysUntilNextEvent = 20;
    int daysPast = 0;
    int daysWithoutMagistrate = 0;
    int daysWithoutLegate = 0;
    int maxGladiators = 15;
    int countGladiators = 0;
    Gladiator* selectedGladiator = nullptr;
    Actor* hoveredActor = nullptr;
    ActorSpot actorSpots[MAX_ACTOR_SPOTS];
    int usableActorSpots = 3;
    TrainingSpot trainingSpots[MAX_TRAINING_SPOTS];
    BBox yard;
    int spotColumns = 5, spotRows = 3;
    Palus paluses[MAX_TRAINING_SPOTS];
    CoalPit coalPits[MAX_TRAINING_SPOTS];
    RockPile rockPiles[MAX_TRAINING_SPOTS];
    float backgroundHeight = 0.0f;
    float depthTop = 0.0f;
    ALLEGRO_BITMAP* bmp_back = nullptr;
    ALLEGRO_BITMAP* bmp_fore = nullptr;
    ALLEGRO_BITMAP* bmp_back_clean = nullptr;
    bool loaded = false;
    // The man taken up in the yard and the spot he was taken from, until he
    // is dropped; -1 when none.
    int liftedGladiator = -1;
    int liftedFromSpot = -1;

  private:
    void checkLostEquipment(Gladiator& g);
    void dropDraggedGladiator(float mx, float my);
    void dropDraggedElement(float mx, float my);
    void runDisasters();
    void checkOfficials();
    void battleOrEvent();
    // Gives the training bonus for a blow that just landed; true when it did.
    bool trainingBlowLanded(const Gladiator& g, int task) const;
};

extern Ludus ludus;

// The local player's living net fighters.
int countClassOneGladiators();
