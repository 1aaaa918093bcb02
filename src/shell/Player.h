/*
 * Gives each team a colour and two counts in one shared table, indexed 0 to 13.
 */
#pragma once
#include <allegro5/allegro.h>

constexpr int MAX_PLAYERS = 14;

// One owner (team) of combatants.
class Player {
  public:
    virtual ~Player() = default;
    ALLEGRO_COLOR colour{0, 0, 0, 0};
    int inPlayCount = 0;
    int startCount = 0;
};

extern Player players[MAX_PLAYERS];
extern int localPlayerID;
