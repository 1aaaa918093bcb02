#pragma once
#include <allegro5/allegro.h>

#include "app/BBox.h"

class Gladiator;

constexpr int MAX_TRAINING_SPOTS = 15;
constexpr int MAX_ACTOR_SPOTS = 50;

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
};

// The player's school: the calendar of the year, the places where staff and
// gladiators stand and the pictures of the yard. Its staff, day cycle and
// screen come with the ludus's own work; a new game already loads the yard,
// the calendar and the training spots.
class Ludus {
  public:
    virtual ~Ludus() = default;

    bool load();
    void update();
    void draw();
    void drawHUD();
    void cleanup();
    void onMouseMove(ALLEGRO_EVENT event);
    void onMouseDown();
    void onMouseUp(ALLEGRO_EVENT event);
    void returnToLudus(bool afterBattle);
    void endOfDay();
    // Recomputes the training spots' positions in the yard and frees the
    // spots of gladiators that are gone.
    void layoutTrainingSpots();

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
    ActorSpot actorSpots[MAX_ACTOR_SPOTS];
    int usableActorSpots = 3;
    TrainingSpot trainingSpots[MAX_TRAINING_SPOTS];
    BBox yard;
    int spotColumns = 5, spotRows = 3;
    float backgroundHeight = 0.0f;
    float depthTop = 0.0f;
    ALLEGRO_BITMAP* bmp_back = nullptr;
    ALLEGRO_BITMAP* bmp_fore = nullptr;
    ALLEGRO_BITMAP* bmp_back_clean = nullptr;
    ALLEGRO_BITMAP* portrait = nullptr;
    bool loaded = false;
};

extern Ludus ludus;
