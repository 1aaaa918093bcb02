#pragma once
#include <allegro5/allegro.h>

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

// The player's school. Its yard, staff and calendar are not in the game yet:
// load says so and fails, and the rest does nothing until then.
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

    int daysInYear = 364;
    int msIntoDay = 0;
    int msPerDay = 0;
    int daysUntilEnd = 364;
    Gladiator* selectedGladiator = nullptr;
    ActorSpot actorSpots[MAX_ACTOR_SPOTS];
    int usableActorSpots = 3;
    TrainingSpot trainingSpots[MAX_TRAINING_SPOTS];
    ALLEGRO_BITMAP* portrait = nullptr;
    bool loaded = false;
};

extern Ludus ludus;
