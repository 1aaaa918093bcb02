#include "ludus/Ludus.h"

#include <algorithm>
#include <allegro5/allegro_image.h>
#include <iostream>

#include "app/DisplayManager.h"
#include "app/UserState.h"
#include "app/init.h"
#include "combat/Gladiator.h"
#include "gfx/ParticleManager.h"
#include "gfx/WeatherManager.h"

Ludus ludus;

namespace {
struct FixedSpot {
    int index, x, y;
};
// Where the player, the officials, the city, the map, the Doctore and the
// card deck stand; spots 0 to 2 take hired employees.
constexpr FixedSpot fixedActorSpots[] = {{0, 296, 112},  {1, 166, 111},  {2, 413, 114},  {26, 320, 320},
                                         {27, 220, 320}, {28, 420, 320}, {30, 510, 310}, {31, 90, 310},
                                         {32, 70, 162},  {48, 150, 310}};

void destroy(ALLEGRO_BITMAP*& b) {
    if (b) al_destroy_bitmap(b);
    b = nullptr;
}

bool loadPicture(ALLEGRO_BITMAP*& target, const char* file, const char* name) {
    destroy(target);
    target = al_load_bitmap(file);
    if (target) return true;
    std::cout << "Ludus::load() image file open error: " << name << "\n";
    std::cout << "Current working directory is " << curDir() << "\n";
    return false;
}
} // namespace

bool Ludus::load() {
    std::cout << " Ludus.setup()...";
    selectedGladiator = nullptr;
    // LINK: hoveredActor = nullptr; deck.setup();
    loaded = false;
    // LINK: particleManager.dustEmitterOffset = -20; particleManager.dustAlphaScale = 0.25;

    privateRoomGladiatorID = -1;
    countGladiators = 0;
    maxGladiators = 15;
    usableActorSpots = 3;
    spotColumns = 5;
    spotRows = 3;
    overflowX = 570.0f;
    overflowY = 190.0f;
    for (TrainingSpot& s : trainingSpots)
        s = TrainingSpot{};
    for (int i = 0; i < usableActorSpots; ++i) {
        actorSpots[i].occupied = false;
        actorSpots[i].actorID = -1;
    }
    for (const FixedSpot& f : fixedActorSpots) {
        actorSpots[f.index].x = f.x;
        actorSpots[f.index].y = f.y;
    }

    std::cout << "setting up actors.\n";
    // LINK: the player, the officials, the city, the map, the deck and the staff are created here.

    std::cout << "setting up bitmaps.\n";
    changeDir(ResourcesPath);
    if (!loadPicture(bmp_back, "./maps/ludus1_background.png", "bmp_back")) return false;
    if (!loadPicture(bmp_back_clean, "./maps/ludus1_background.png", "bmp_back_clean")) return false;
    if (!loadPicture(bmp_fore, "./maps/ludus1_foreground.png", "bmp_fore")) return false;

    // Battles of the day leave their marks on the yard's own background.
    displayManager.b_ludus_ground = bmp_back;
    particleManager.groundBitmap = bmp_back;
    // LINK: the six looping yard animations start here.

    yard.x1 = 140;
    yard.y1 = 150;
    yard.x2 = 530;
    yard.y2 = 260;
    yard.recalc();
    backgroundHeight = static_cast<float>(al_get_bitmap_height(bmp_back));
    depthTop = 0.0f;
    weatherManager.rainArea.x1 = yard.x1 - 150;
    weatherManager.rainArea.y1 = yard.y1 - 17;
    weatherManager.rainArea.x2 = yard.x2 + 150;
    weatherManager.rainArea.y2 = yard.y2;
    weatherManager.rainArea.recalc();

    daysInYear = daysUntilEnd = 364;
    const float easy = std::clamp(1.0f - userState.difficulty, 0.0f, 1.0f);
    msPerDay = static_cast<int>(5000.0f + 1000.0f * easy);
    std::cout << " userState.difficulty=" << userState.difficulty << "  so msPerDay=" << msPerDay << " \n";
    daysUntilNextBattle = 3;
    daysUntilNextEvent = 20;
    msIntoDay = 0;
    daysPast = 0;
    layoutTrainingSpots();
    // LINK: updateMapLocations();
    loaded = true;
    return true;
}

void Ludus::layoutTrainingSpots() {
    const int colStep = (yard.x2 - yard.x1) / spotColumns;
    const int rowStep = (yard.y2 - yard.y1) / spotRows;
    const float halfStep = static_cast<float>(static_cast<int>(colStep * 0.5f));
    float x = static_cast<float>(yard.x1) + halfStep;
    float y = static_cast<float>(yard.y1);
    float rowOffset = halfStep;
    for (TrainingSpot& s : trainingSpots) {
        if (s.occupied) {
            const int id = s.gladiatorID;
            const bool gone = id < 0 || id >= MAX_GLADIATORS || !gladiators[id] || !gladiators[id]->inPlay;
            if (gone) {
                s.occupied = false;
                s.gladiatorID = -1;
            }
        }
        s.x = static_cast<int>(x);
        s.y = static_cast<int>(y);
        // LINK: the training post, rock pile and coal pit on this spot move with it.
        x += static_cast<float>(colStep);
        if (x >= static_cast<float>(yard.x2)) {
            y += static_cast<float>(rowStep);
            rowOffset = rowOffset == halfStep ? 0.0f : halfStep;
            x = static_cast<float>(yard.x1) + rowOffset;
        }
    }
}

void Ludus::update() {}
void Ludus::draw() {}
void Ludus::drawHUD() {}

void Ludus::cleanup() {
    if (displayManager.b_ludus_ground == bmp_back) displayManager.b_ludus_ground = nullptr;
    if (particleManager.groundBitmap == bmp_back) particleManager.groundBitmap = nullptr;
    destroy(bmp_back);
    destroy(bmp_back_clean);
    destroy(bmp_fore);
    selectedGladiator = nullptr;
    loaded = false;
}

void Ludus::onMouseMove(ALLEGRO_EVENT) {}
void Ludus::onMouseDown() {}
void Ludus::onMouseUp(ALLEGRO_EVENT) {}
void Ludus::returnToLudus(bool) {}
void Ludus::endOfDay() {}
