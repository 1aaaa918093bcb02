#pragma once
#include <allegro5/allegro.h>

// The account shown after a battle. It has nothing to show until battles exist.
class BattleTally {
  public:
    virtual ~BattleTally() = default;

    void start();
    void update();
    void draw();
    void scroll(ALLEGRO_EVENT event);
    void handleClick();

    bool lost = false;
    int scrollOffset = 0;
};

extern BattleTally battle_tally;
