/*
 * Keeps the one shared drag record and range-checks its source state, whose default of -1 fails.
 */
#include "ui/DragHandler.h"

#include "shell/GameStateId.h"

DragHandler dragHandler;

void DragHandler::reset() {
    dragging = false;
    kind = DRAG_NONE;
    bitmap = nullptr;
    offsetX = offsetY = 0;
    sourceKey = 0;
}

bool DragHandler::hasSourceForm() const {
    return sourceState >= 0 && sourceState < MAX_GAME_STATES;
}
