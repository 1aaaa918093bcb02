#include "battle/BattleTally.h"

BattleTally battle_tally;

void BattleTally::start() {}
void BattleTally::update() {}
void BattleTally::draw() {}
void BattleTally::scroll(ALLEGRO_EVENT event) {}
void BattleTally::handleClick() {}
