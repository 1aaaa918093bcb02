#include "app/GameState.h"

GameState gameState;
