/*
 * Rolls a column of text and portraits up the scene and turns clicks on it into opened links or an
 * early end. setup fills the entries from TEAM and the links, start sets the scroll going, update
 * steps it, and draw lays out the whole page from scrollPos. draw also records each entry's box,
 * which stopMusic tests later, so a click is judged against the last drawn frame. The scroll
 * running out in update and a click through finish both hand over to the main menu music.
 */
#include "ludus/CreditsManager.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "shell/Stats.h"
#include "core/GameLinks.h"
#include "core/Utility.h"
#include "shell/Resources.h"
#include "audio/SoundManager.h"
#include "ui/UI.h"

CreditsManager creditsManager;

namespace {
// The scene the page is drawn on.
constexpr float SCENE_W = 640.0f;
constexpr float SCENE_H = 360.0f;
constexpr float CENTRE_X = SCENE_W / 2;
constexpr float CENTRE_Y = SCENE_H / 2;
// Entry i takes sprite 70 + i, so the portraits must stay in one run, 70 to 78, in the order of
// TEAM.
constexpr int FIRST_PORTRAIT = 70; // "CREDIT-ALDER"

// The team by role. No addresses are built in: an entry's link comes from the
// game's links file, and an entry without one says so under the mouse.
struct Credit {
    const char* name;
    const char* role;
};
// Sized by the same constant as entries. A missing row would hold null pointers, and setup assigns
// these to std::string, which must not be given null.
constexpr Credit TEAM[MAX_CREDITS_ENTRIES] = {
    {"Design", "Rules and campaign"},      {"Programming", "Engine and battles"},
    {"Art", "Gladiators and arenas"},      {"Sound", "Music and the crowd"},
    {"Writing", "The year's story"},       {"Interface", "Screens and menus"},
    {"Animation", "Fights and falls"},     {"Testing", "Many lost battles"},
    {"Production", "Keeping it together"},
};

// The size must match the number of lines: a shorter list would leave null pointers for draw to
// pass to al_draw_text.
constexpr const char* THANKS[9] = {
    "Our families",  "Our friends",     "Everyone who played the early builds",
    "The streamers", "Their chat",      "Everyone who sent a bug report",
    "The modders",   "The translators", "The people of the forums",
};

constexpr const char* CLOSING[5] = {
    "You bought the games, watched the streams",
    "and shouted at the screen with us.",
    "Every victory in the sand belongs to you.",
    "Thank you.",
    "- The Velmor team",
};

struct StatLine {
    const char* label;
    int slot;
};
// Each label ends in its own space because draw prints the number straight after it.
constexpr StatLine CAREER[] = {
    {"Bloodsplatter: ", STAT_BLOOD_SPILLED}, {"Regional Championships Won: ", STAT_TOTAL_BOSSES_BEATEN},
    {"Victories: ", STAT_VICTORIES},         {"Losses: ", STAT_LOSSES},
    {"Freedmen: ", STAT_MEN_FREED},          {"Gladiators Sentanced to Death: ", STAT_MEN_PUT_TO_DEATH},
    {"Gladiators Sold: ", STAT_MEN_SOLD},
};

// Entries without a link are passed over, so a click on one gives null and counts in stopMusic as
// a click on the bare page.
const CreditsEntry* entryUnderMouse(const CreditsEntry* entries) {
    const MouseState& m = inputManager.mouse;
    for (int i = 0; i < MAX_CREDITS_ENTRIES; ++i)
        if (!entries[i].link.empty() && util.pointInRect(m.sceneX, m.sceneY, entries[i].box))
            return &entries[i];
    return nullptr;
}

// Must be called before the text it backs, since later drawing covers earlier.
void band(float y1, float y2) {
    al_draw_filled_rectangle(0, y1, SCENE_W, y2, al_map_rgba(0, 0, 0, 128));
}

// Without a font nothing is drawn, but draw still advances y, so the layout and the click boxes
// stay the same.
void centred(ALLEGRO_FONT* font, float y, const char* text) {
    if (font) al_draw_text(font, al_map_rgb(255, 255, 255), CENTRE_X, y, ALLEGRO_ALIGN_CENTRE, text);
}

void left(ALLEGRO_FONT* font, float x, float y, const char* text) {
    if (font) al_draw_text(font, al_map_rgb(255, 255, 255), x, y, ALLEGRO_ALIGN_LEFT, text);
}
} // namespace

// The links are copied here, so gameLinks must be filled before this runs; a later change to it
// does not reach the entries. The boxes start cleared and get their place in the first draw.
bool CreditsManager::setup() {
    for (int i = 0; i < MAX_CREDITS_ENTRIES; ++i) {
        CreditsEntry& e = entries[i];
        e.name = TEAM[i].name;
        e.role = TEAM[i].role;
        e.link = gameLinks.credits[i];
        e.box.clear();
        e.spriteId = FIRST_PORTRAIT + i;
    }
    std::ostringstream v;
    v << "v" << VERSION_NUMBER << " " << versionTag;
    versionLine = v.str();
    running = shown = false;
    return true;
}

void CreditsManager::start() {
    running = shown = true;
    soundManager.stopAll();
    soundManager.startCreditsMusic();
    // The title starts at the scene's lower edge. From 360 to -1500 is 1860 pixels in 70 seconds,
    // about 27 a second on average.
    scrollPos = SCENE_H;
    scrollAni.startWithTarget(&scrollPos, SCENE_H, SCROLL_END, SCROLL_MS, false);
}

void CreditsManager::update() {
    if (!running || !shown) return;
    scrollAni.update();
    if (!scrollAni.done) return;
    running = shown = false;
    soundManager.stopCreditsMusic();
    soundManager.startMainMenuMusic();
    std::cout << " creditsManager DONE - scrollPos:" << scrollPos << "\n";
}

// The link test comes first, so a link opens even while the roll is too young to be ended, and
// opening one leaves the credits running. Elsewhere a click ends them once scrollPos is below 260.
void CreditsManager::stopMusic() {
    if (const CreditsEntry* e = entryUnderMouse(entries)) {
        util.shellStart(e->link);
        return;
    }
    // The release that started the roll, or one right after it, must not end it.
    if (scrollPos >= SCENE_H - 100) return;
    finish();
}

void CreditsManager::finish() {
    running = shown = false;
    // The credits music logs its own stop.
    if (soundManager.ready) soundManager.stopCreditsMusic();
    soundManager.startMainMenuMusic();
}

void CreditsManager::draw() {
    if (!running || !shown) return;
    ALLEGRO_FONT* font = displayManager.font;
    // Falls back to the normal font; if that is null too, centred and left skip the text.
    ALLEGRO_FONT* large = displayManager.font_large ? displayManager.font_large : font;

    al_draw_filled_rectangle(0, 0, SCENE_W, SCENE_H, al_map_rgba_f(0, 0, 0, 0.7f));
    // y walks down the page from scrollPos: the title at +0, the version at +20, the first entry
    // at +90. Changing one step moves everything below it.
    float y = scrollPos;
    centred(large, y, "VELMOR");
    y += 20;
    centred(font, y, versionLine.c_str());
    y += 70;

    const MouseState& mouse = inputManager.mouse;
    char line[160];
    for (CreditsEntry& e : entries) {
        // Set before the hover test so the highlight follows this frame's position. Boxes are 64
        // high and entries 90 apart, so no two overlap and one entry at most is lit.
        e.box.x1 = static_cast<int>(CENTRE_X - 120);
        e.box.y1 = static_cast<int>(y);
        e.box.x2 = static_cast<int>(CENTRE_X + 200);
        e.box.y2 = static_cast<int>(y + 64);
        e.box.recalc();
        if (util.pointInRect(mouse.sceneX, mouse.sceneY, e.box)) {
            if (!e.link.empty()) {
                al_draw_filled_rectangle(0, y, SCENE_W, y + 64, al_map_rgba(51, 204, 255, 255));
                std::snprintf(line, sizeof line, "Click: %s", e.link.c_str());
                left(font, CENTRE_X - 50, y + 45, line);
            } else if (font) {
                al_draw_text(font, al_map_rgb(170, 170, 170), CENTRE_X - 50, y + 45, ALLEGRO_ALIGN_LEFT,
                             kNoLinkText);
            }
        }
        ui.drawElementScaled(e.spriteId, static_cast<int>(CENTRE_X - 120), static_cast<int>(y), 1, 0.5f,
                             0.5f);
        left(large, CENTRE_X - 50, y, e.name.c_str());
        y += 20;
        left(large, CENTRE_X - 50, y, e.role.c_str());
        y += 70;
    }

    band(y - 5, y + 150);
    centred(large, y, "SPECIAL THANKS");
    y += 25;
    for (const char* name : THANKS) {
        centred(font, y, name);
        y += 15;
    }

    y += 65;
    band(y - 5, y + 85);
    for (const char* text : CLOSING) {
        centred(font, y, text);
        y += 15;
    }

    // Unclamped, this line sits at scrollPos + 1225. Once scrollPos falls below -1045 that would
    // be above the middle, so it is held at 180 and stays in view with the statistics under it,
    // while the rest scrolls on.
    y = std::max(y + 25, CENTRE_Y);
    band(y - 5, y + 17);
    centred(font, y, "Thanks for playing!");
    y += 25;

    if (gameFlow.gameOver && gameFlow.gameWon) {
        for (const StatLine& s : CAREER) {
            // %g prints a whole value without a decimal point: 12.0 shows as 12.
            std::snprintf(line, sizeof line, "%s%g", s.label, static_cast<double>(stats.slots[s.slot].value));
            centred(font, y, line);
            y += 15;
        }
    }
}
