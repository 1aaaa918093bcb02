#include "app/GameState.h"

GameState gameState;

bool GameState::isLudusState() const {
    return (state >= 7 && state <= 18) || (state >= 22 && state <= 41) || state == 47 || state == 48;
}
