#pragma once
#include <allegro5/allegro.h>
#include <mutex>
#include <string>
#include <vector>

#include "core/Ani.h"

constexpr int MAX_HP_BLINKERS = 40;

// One floating text: rendered once into its own 20-pixel strip of the shared
// bitmap, then drawn rising and shrinking until its tweens end.
class HPBlinker {
  public:
    virtual ~HPBlinker() = default;

    void setup(int slot, const std::string& text, ALLEGRO_COLOR colour, float x, float y, float rise);
    void setupTimed(int slot, int durationMs, const std::string& text, ALLEGRO_COLOR colour, float x, float y,
                    float rise);
    void draw();
    // Where draw puts the text's strip (300 x 20) on its layer.
    void placement(float& px, float& py) const;
    // The layer pixels the strip can touch (x2, y2 past the end).
    void stripBox(int& x1, int& y1, int& x2, int& y2) const;
    // The part of the strip's box its text can touch; empty while the text is
    // not in the strip, when draw draws nothing.
    void inkBox(int& x1, int& y1, int& x2, int& y2) const;

    std::string text;
    Ani scaleAni;
    Ani riseAni;
    bool active = false;
    int slot = 0;
    bool rendered = false;
    // The strip's columns its text can touch [inkX1, inkX2), set as it is rendered.
    int inkX1 = 0, inkX2 = 300;
    ALLEGRO_COLOR colour{};
    ALLEGRO_BITMAP* target = nullptr;
    // Drawn over the forms (by drawOverForms), not under them.
    bool overForms = false;
    float scale = 0.0f;
    float x = 0.0f, y = 0.0f;
};

// The ring of floating texts; the 41st text replaces the oldest.
class HPBlinkerManager {
  public:
    HPBlinkerManager();
    virtual ~HPBlinkerManager() = default;

    void add(const std::string& text, ALLEGRO_COLOR colour, float x, float y);
    void addRising(const std::string& text, ALLEGRO_COLOR colour, float x, float y, float rise);
    void addTimed(int durationMs, const std::string& text, ALLEGRO_COLOR colour, float x, float y,
                  float rise);
    // A notice that must stay readable whatever form is open (a failure of
    // something the player just clicked): it floats above the forms, also on
    // the menu, before any game has made the strips' bitmap.
    void addOverForms(const std::string& text, ALLEGRO_COLOR colour, float x, float y);
    void update();
    // The texts under the forms; drawOverForms the ones above them.
    void draw();
    void drawOverForms();
    void clear();
    // Calls f(x1, y1, x2, y2) with the ink box of each active text (x2, y2 past the end).
    template <class F> void forEachInkBox(F&& f) const {
        if (!anyActive) return;
        for (const HPBlinker& b : blinkers)
            if (b.active) {
                int x1, y1, x2, y2;
                b.inkBox(x1, y1, x2, y2);
                f(x1, y1, x2, y2);
            }
    }
    // Whether an active text's strip can touch the box (x2, y2 past the end).
    bool anyTouches(int x1, int y1, int x2, int y2) const;

    // For other threads (the chat commands): the text is queued and joins the
    // ring at the next update on the main thread.
    void postTimed(int durationMs, const std::string& text, ALLEGRO_COLOR colour, float x, float y,
                   float rise);

    ALLEGRO_BITMAP* blinkerTarget = nullptr;
    bool anyActive = false;
    HPBlinker blinkers[MAX_HP_BLINKERS];
    int nextSlot = 0;

  private:
    struct Posted {
        int durationMs;
        std::string text;
        ALLEGRO_COLOR colour;
        float x, y, rise;
    };
    std::mutex postedMutex;
    std::vector<Posted> posted;
    std::vector<Posted> draining;
};

extern HPBlinkerManager hpBlinkerManager;
