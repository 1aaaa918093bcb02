#pragma once
#include <allegro5/allegro.h>

#include "app/GameState.h"

// A fresh, running game state fed from a queue of its own: what a test emits
// reaches the game the way the window's and the timer's events do.
class QueuedGameState {
  protected:
    void openQueue() {
        queue = al_create_event_queue();
        al_init_user_event_source(&source);
        al_register_event_source(queue, &source);
        gameState = GameState();
        gameState.eventQueue = queue;
        gameState.running = true;
    }
    void closeQueue() {
        gameState.eventQueue = nullptr;
        al_destroy_event_queue(queue);
        al_destroy_user_event_source(&source);
        queue = nullptr;
    }
    void emit(ALLEGRO_EVENT_TYPE type, int n = 1) {
        for (int i = 0; i < n; ++i) {
            ALLEGRO_EVENT ev{};
            ev.type = type;
            al_emit_user_event(&source, &ev, nullptr);
        }
    }

    ALLEGRO_EVENT_QUEUE* queue = nullptr;
    ALLEGRO_EVENT_SOURCE source{};
};
