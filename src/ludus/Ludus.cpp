#include "ludus/Ludus.h"

#include <cstdio>

Ludus ludus;

bool Ludus::load() {
    std::printf("Ludus::load() - the school is not available yet.\n");
    return false;
}

void Ludus::update() {}
void Ludus::draw() {}
void Ludus::drawHUD() {}
void Ludus::cleanup() {
    loaded = false;
}
void Ludus::onMouseMove(ALLEGRO_EVENT event) {}
void Ludus::onMouseDown() {}
void Ludus::onMouseUp(ALLEGRO_EVENT event) {}
void Ludus::returnToLudus(bool afterBattle) {}
void Ludus::endOfDay() {}
