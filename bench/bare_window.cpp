// The floor for start-up: a bare Allegro program that opens the game's
// 1280 x 720 OpenGL window the way the game asks for it, clears it, shows it
// and waits to be closed. bench/startup_ratio.sh times it against the game.
#include <allegro5/allegro.h>

#include <cstdio>

int main() {
    if (!al_init()) return 1;
    al_set_new_display_option(ALLEGRO_VSYNC, 1, ALLEGRO_SUGGEST);
    al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE | ALLEGRO_RESIZABLE |
                             ALLEGRO_WINDOWED);
    ALLEGRO_DISPLAY* display = al_create_display(1280, 720);
    if (!display) return 1;
    al_set_window_title(display, "Bare Allegro window");
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_flip_display();
    std::printf("first frame presented\n");
    std::fflush(stdout);
    ALLEGRO_EVENT_QUEUE* queue = al_create_event_queue();
    al_register_event_source(queue, al_get_display_event_source(display));
    ALLEGRO_EVENT ev;
    do
        al_wait_for_event(queue, &ev);
    while (ev.type != ALLEGRO_EVENT_DISPLAY_CLOSE);
    al_destroy_event_queue(queue);
    al_destroy_display(display);
    return 0;
}
