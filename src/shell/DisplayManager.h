#pragma once
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

// The window, the fixed-size scene bitmaps every frame is composed in, the
// fonts and the 1/60 s timer.
class DisplayManager {
  public:
    virtual ~DisplayManager() = default;

    // Everything below: setupForMenu, then setupRest.
    bool setup();
    // The window, timer, fonts and the two layers the main menu draws in.
    bool setupForMenu();
    // What only later screens draw: the vignette and the school's, arena's,
    // tally's and blur's layers. The game makes them once its first frame
    // shows; a second call makes only what is missing.
    bool setupRest();
    // Set by setupForMenu until setupRest has run: the game's first frame runs it.
    bool restPending = false;
    void cleanup();
    void findVignetteMiddle();
    // Adopts the display's current size as the window size.
    void adoptDisplaySize();
    // Copies the composed frame (b) to the whole window; the window is the target after.
    void scaleToWindow();
    // By a blit from the frame's framebuffer: set once the first frame shows.
    bool blitToWindow = false;

    int maxTextureSize = 0;
    int gameW = 0, gameH = 0;
    int halfGameW = 0, halfGameH = 0;
    int finalW = 0, finalH = 0;
    int halfFinalW = 0, halfFinalH = 0;
    float scaleX = 0.0f, scaleY = 0.0f;
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_BITMAP* b = nullptr;
    ALLEGRO_BITMAP* b_ludus = nullptr;
    ALLEGRO_BITMAP* b_ludus_ground = nullptr;
    ALLEGRO_BITMAP* b_battle = nullptr;
    ALLEGRO_BITMAP* b_battle_ground = nullptr;
    ALLEGRO_BITMAP* b_battle_tally = nullptr;
    ALLEGRO_BITMAP* b_ui = nullptr;
    ALLEGRO_BITMAP* b_menu = nullptr;
    ALLEGRO_BITMAP* b_blur = nullptr;
    ALLEGRO_BITMAP* vig = nullptr;
    // The vignette's clear middle, [x1, x2) x [y1, y2): drawing it changes no pixel.
    int vigClearX1 = 0, vigClearY1 = 0, vigClearX2 = 0, vigClearY2 = 0;
    ALLEGRO_TIMER* timer = nullptr;
    ALLEGRO_FONT* font = nullptr;
    ALLEGRO_FONT* font_large = nullptr;
};

// Whether the menu video and replay capture may run, from the card's maximum
// bitmap size: both need more than 4096.
bool bigTexturesSupported(int maxTextureSize);
// The card must hold the 2048 x 2048 sheets.
bool textureSizeSufficient(int maxTextureSize);

extern DisplayManager displayManager;

// Whether frames may reuse what earlier frames drew (the battle's panel kept
// in a bitmap, passes limited to where there is content). Off, every pass is
// drawn in full every frame: the reference the display test compares with.
extern bool frameShortcuts;

// While set (by the battle's update, with the shortcuts), a picture drawn into
// another bitmap on the way (a figure's cell, a mark on the ground) leaves that
// bitmap the target rather than putting the caller's back: the renderer then
// takes a run of them into one bitmap as one piece of work, not one each.
// Whoever sets it puts its own target back once, after.
extern bool deferTargetRestore;
inline void restoreTarget(ALLEGRO_BITMAP* previous) {
    if (previous && !deferTargetRestore) al_set_target_bitmap(previous);
}

// Called where each pass of a frame ends, when set: the battle benchmark times
// the passes one by one with it. The game leaves it unset.
extern void (*framePassDone)(const char* pass);
inline void passDone(const char* pass) {
    if (framePassDone) framePassDone(pass);
}
