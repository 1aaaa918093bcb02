#include "battle/RopeManager.h"

RopeManager ropeManager;

void RopeManager::setup() {}
void RopeManager::cleanup() {}
