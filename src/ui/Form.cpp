#include "ui/Form.h"

#include "app/GameState.h"

void Form::setup(int x1, int y1, int x2, int y2, int st, const std::string& t) {
    box.x1 = x1;
    box.y1 = y1;
    box.x2 = x2;
    box.y2 = y2;
    box.recalc();
    state = st;
    title = t;
    switchesState = true;
    exists = true;
}

void Form::show() {
    visible = true;
    if (switchesState) {
        prevState = gameState.state;
        gameState.state = state;
    }
}

void Form::hide() {
    if (!visible) return;
    visible = false;
    if (switchesState && prevState >= 0) gameState.state = prevState;
}

void Form::draw() {}

void Form::cleanup() {
    exists = false;
    visible = false;
}
