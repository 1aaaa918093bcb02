/*
 * Keeps floating texts in a ring of slots and draws them rising and fading over the scene or over
 * the forms. Each slot has its own 20-pixel strip in one shared bitmap; a text is rendered there
 * on its first draw and then only copied. The main thread adds texts directly, other threads
 * through a queue that update empties before it advances the tweens. The box methods use the same
 * placement as drawing, so they agree with what is on the screen.
 */
#include "ui/HPBlinkerManager.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/Camera.h"
#include "shell/GameFlow.h"
#include "core/Utility.h"
#include "ui/WidgetHooks.h"

HPBlinkerManager hpBlinkerManager;

void HPBlinker::setupTimed(int s, int durationMs, const std::string& t, ALLEGRO_COLOR c, float nx, float ny,
                           float rise) {
    text = t;
    x = nx;
    y = ny;
    colour = c;
    slot = s;
    scale = 1;
    active = true;
    // The slot's strip may still hold an earlier text, so it must be rendered anew; the layer flag
    // is reset for the same reason.
    rendered = false;
    overForms = false;
    riseAni.startWithTarget(&y, ny, ny - rise, static_cast<std::uint32_t>(durationMs), false);
    // The scale serves as the tint in draw, not as a size: it starts at 2, so the text keeps its
    // full strength until it falls below 1.
    scaleAni.startWithTarget(&scale, 2, 0, static_cast<std::uint32_t>(durationMs), false);
}

void HPBlinker::setup(int s, const std::string& t, ALLEGRO_COLOR c, float nx, float ny, float rise) {
    // A rise above 15 lasts 2 seconds, anything else 5; add uses exactly 15 and so gets 5.
    setupTimed(s, rise > 15 ? 2000 : 5000, t, c, nx, ny, rise);
}

void HPBlinker::draw() {
    if (!rendered) {
        if (!target) {
            std::cout << "error -HPBlinker::draw() but target bitmap b is null!\n ";
            return;
        }
        ALLEGRO_BITMAP* previous = al_get_target_bitmap();
        al_set_target_bitmap(target);
        // Without the clipping, the clear would wipe the strips of all other slots. Slot 39 uses
        // rows 780 to 799, so the bitmap must be 800 high.
        al_set_clipping_rectangle(0, slot * 20, 300, 20);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        const float a = std::clamp(scale, 0.0f, 1.0f);
        util.drawOutlinedText(text, 150, static_cast<float>(slot * 20), ALLEGRO_ALIGN_CENTRE,
                              al_map_rgba_f(colour.r, colour.g, colour.b, a));
        util.outlinedTextColumns(text, 150, ALLEGRO_ALIGN_CENTRE, inkX1, inkX2);
        // A text wider than the strip is cut to it: columns -20 to 320 become 0 to 300. Bounding
        // the end by the start keeps the range from turning negative.
        inkX1 = std::clamp(inkX1, 0, 300);
        inkX2 = std::clamp(inkX2, inkX1, 300);
        // Clipping belongs to the target bitmap in Allegro, so it is reset before the target
        // changes back.
        al_reset_clipping_rectangle();
        rendered = true;
        if (previous) al_set_target_bitmap(previous);
    }
    float px, py;
    placement(px, py);
    al_draw_tinted_bitmap_region(target, al_map_rgba_f(scale, scale, scale, scale), 0,
                                 static_cast<float>(slot * 20), 300, 20, px, py, 0);
}

// x is the text's middle, hence the 150, half a strip. At x = 400 with the camera at 100 the strip
// starts at 150; on the tally screen, which scrolls by itself, at 250.
void HPBlinker::placement(float& px, float& py) const {
    if (gameFlow.state == GS_BATTLE_TALLY) {
        px = x - 150;
        py = y + *widgetHooks.tallyScroll;
    } else {
        px = x - 150 - camera.x;
        py = y - camera.y;
    }
}

HPBlinkerManager::HPBlinkerManager() {
    posted.reserve(64);
    draining.reserve(64);
}

void HPBlinkerManager::add(const std::string& text, ALLEGRO_COLOR colour, float x, float y) {
    addRising(text, colour, x, y, 15);
}

void HPBlinkerManager::addRising(const std::string& text, ALLEGRO_COLOR colour, float x, float y,
                                 float rise) {
    // A duration of 0 leaves the choice to setup, which goes by the rise.
    addTimed(0, text, colour, x, y, rise);
}

void HPBlinkerManager::addTimed(int durationMs, const std::string& text, ALLEGRO_COLOR colour, float x,
                                float y, float rise) {
    HPBlinker& b = blinkers[nextSlot];
    if (durationMs > 0)
        b.setupTimed(nextSlot, durationMs, text, colour, x, y, rise);
    else
        b.setup(nextSlot, text, colour, x, y, rise);
    b.target = blinkerTarget;
    anyActive = true;
    nextSlot = (nextSlot + 1) % MAX_HP_BLINKERS;
}

void HPBlinkerManager::addOverForms(const std::string& text, ALLEGRO_COLOR colour, float x, float y) {
    // The strips' bitmap comes with a game; the menu and the options before
    // one have none, so it is made here then, once.
    if (!blinkerTarget) blinkerTarget = al_create_bitmap(300, 800);
    // The slot is noted first because add moves nextSlot on, and the flag is set last because add
    // clears it.
    const int slot = nextSlot;
    add(text, colour, x, y);
    blinkers[slot].overForms = true;
}

void HPBlinkerManager::postTimed(int durationMs, const std::string& text, ALLEGRO_COLOR colour, float x,
                                 float y, float rise) {
    std::lock_guard<std::mutex> lock(postedMutex);
    posted.push_back({durationMs, text, colour, x, y, rise});
}

void HPBlinkerManager::update() {
    {
        // The lock covers only the swap, so posting threads don't wait while the texts join the
        // ring. draining is empty at this point, so posted starts afresh with its reserved room.
        std::lock_guard<std::mutex> lock(postedMutex);
        draining.swap(posted);
    }
    for (const Posted& p : draining)
        addTimed(p.durationMs, p.text, p.colour, p.x, p.y, p.rise);
    draining.clear();

    anyActive = false;
    for (HPBlinker& b : blinkers) {
        if (!b.active) continue;
        b.scaleAni.update();
        b.riseAni.update();
        if (b.scaleAni.done && b.riseAni.done) b.active = b.rendered = false;
        // A text that ended in this pass still counts, so the flag drops one update later.
        anyActive = true;
    }
}

namespace {
void drawLayer(HPBlinkerManager& m, bool overForms) {
    if (!m.anyActive) return;
    for (HPBlinker& b : m.blinkers) {
        if (!b.active || b.overForms != overForms) continue;
        // A text outlives the bitmap it was rendered into when a game ends
        // or starts: it is rendered again into the one there is now.
        if (b.target != m.blinkerTarget) {
            b.target = m.blinkerTarget;
            b.rendered = false;
        }
        b.draw();
    }
}
} // namespace

void HPBlinkerManager::draw() {
    drawLayer(*this, false);
}

void HPBlinkerManager::drawOverForms() {
    drawLayer(*this, true);
}

void HPBlinker::stripBox(int& x1, int& y1, int& x2, int& y2) const {
    float px, py;
    placement(px, py);
    // A pixel more all round for where a strip between pixels lands.
    x1 = static_cast<int>(std::floor(px)) - 1, y1 = static_cast<int>(std::floor(py)) - 1;
    x2 = static_cast<int>(std::ceil(px + 300.0f)) + 1, y2 = static_cast<int>(std::ceil(py + 20.0f)) + 1;
}

// Rows come from the strip's box, columns from the ink: at px = 10.4 with ink from 120 to 180, x
// runs from 129 to 192.
void HPBlinker::inkBox(int& x1, int& y1, int& x2, int& y2) const {
    stripBox(x1, y1, x2, y2);
    if (!rendered) {
        x2 = x1; // no strip, nothing drawn
        return;
    }
    float px, py;
    placement(px, py);
    x1 = static_cast<int>(std::floor(px + static_cast<float>(inkX1))) - 1;
    x2 = static_cast<int>(std::ceil(px + static_cast<float>(inkX2))) + 1;
}

// Boxes that only share an edge don't touch. The whole strip is tested, so this can be true where
// the text itself doesn't reach.
bool HPBlinkerManager::anyTouches(int x1, int y1, int x2, int y2) const {
    if (!anyActive) return false;
    for (const HPBlinker& b : blinkers) {
        if (!b.active) continue;
        int bx1, by1, bx2, by2;
        b.stripBox(bx1, by1, bx2, by2);
        if (bx1 < x2 && bx2 > x1 && by1 < y2 && by2 > y1) return true;
    }
    return false;
}

// Texts still in the queue are kept and join the ring at the next update.
void HPBlinkerManager::clear() {
    if (anyActive)
        for (HPBlinker& b : blinkers)
            b.active = false;
    anyActive = false;
}
