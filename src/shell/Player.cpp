/*
 * Stores the player table and the local player's index, initially 0.
 */
#include "shell/Player.h"

Player players[MAX_PLAYERS];
int localPlayerID = 0;
