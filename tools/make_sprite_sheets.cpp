// Draws every named sprite sheet of the game and the school's and arenas'
// pictures into the game folder given as the only argument.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <filesystem>
#include <iostream>

#include "art/Sheets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sprite_sheets <game folder>\n";
        return 2;
    }
    if (!al_init() || !al_init_image_addon()) {
        std::cerr << "make_sprite_sheets: Allegro failed to start\n";
        return 1;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    std::filesystem::path game = argv[1];
    for (const char* sub : {"ui", "particles", "actors", "maps"})
        std::filesystem::create_directories(game / sub);

    bool ok = true;
    auto ui = art::interfaceSprites();
    ok &= art::writeSheet((game / "ui" / "ui").string(), ui, 1024);
    auto particles = art::particleSprites();
    ok &= art::writeSheet((game / "particles" / "particles").string(), particles, 512);
    auto actors = art::actorSprites();
    ok &= art::writeSheet((game / "actors" / "actors").string(), actors, 512);
    ok &= art::makeSchool((game / "maps").string());
    ok &= art::makeArenas((game / "maps").string());
    return ok ? 0 : 1;
}
