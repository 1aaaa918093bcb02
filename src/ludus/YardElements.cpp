/*
 * Draws the yard's training furniture and keeps its moving parts: the post's hit timer and the
 * coals' flicker. Each draw subtracts the camera from the yard position and leaves the covered
 * rectangle in hoverBox, so that box is in screen pixels and belongs to the latest successful
 * draw. Palus::isMouseOver depends on it and finds nothing before the first one. For the coals,
 * update moves glow and picks the pictures, which drawBase and drawGlow then show.
 */
#include "ludus/YardElements.h"

#include <algorithm>

#include "gfx/Atlas.h"
#include "platform/Random.h"

namespace {
// Null for an id outside the table; callers take null as nothing to draw.
ALLEGRO_BITMAP* spriteBitmap(int id) {
    return id >= 0 && id < MAX_PARTICLE_TYPES ? atlas.particles[id] : nullptr;
}

// Draws a sprite standing on (x, y): centred, shifted left by the offset,
// its foot `lift` pixels below the point. Returns the box it covered.
bool drawStanding(int sprite, int x, int y, int offset, int lift, float camX, float camY, BBox& box) {
    ALLEGRO_BITMAP* b = spriteBitmap(sprite);
    if (!b) return false;
    const int w = al_get_bitmap_width(b), h = al_get_bitmap_height(b);
    // With a picture 64 wide and 80 high at (200, 300), offset 20, lift 6 and the camera at 0, px
    // is 200 - 32 - 20 = 148 and py is 300 - 80 + 6 = 226.
    const float px = static_cast<float>(x) - camX - static_cast<float>(w / 2) - static_cast<float>(offset);
    const float py = static_cast<float>(y) - camY - static_cast<float>(h) + static_cast<float>(lift);
    al_draw_bitmap(b, px, py, 0);
    box.x1 = static_cast<int>(px);
    box.y1 = static_cast<int>(py);
    box.x2 = static_cast<int>(px) + w;
    box.y2 = static_cast<int>(py) + h;
    box.recalc();
    return true;
}
} // namespace

int coalGlowSprite(int roll) {
    switch (roll) {
    case 1:
        return 137;
    case 2:
        return 141;
    case 3:
        return 142;
    case 4:
        return 143;
    case 5:
        return 144;
    default:
        return 136;
    }
}

bool Palus::hit(std::uint32_t now) {
    // A hit at 1000 holds until 1250: a blow at 1249 is refused and does not prolong it, one at
    // 1250 counts.
    if (!placed || now < hitUntil) return false;
    hitUntil = now + PALUS_HIT_MS;
    return true;
}

bool Palus::isMouseOver(float mx, float my) {
    hovered = false;
    if (!placed || !hoverBoxSet) return false;
    if (mx < hoverBox.x1 || mx >= hoverBox.x2 || my < hoverBox.y1 || my >= hoverBox.y2) return false;
    // The box follows the picture that was drawn, so test that same picture.
    ALLEGRO_BITMAP* b = spriteBitmap(sprite);
    if (!b) return false;
    const int px = static_cast<int>(mx) - hoverBox.x1, py = static_cast<int>(my) - hoverBox.y1;
    // Keeps al_get_pixel inside the bitmap even if its size differs from the box.
    if (px < 0 || py < 0 || px >= al_get_bitmap_width(b) || py >= al_get_bitmap_height(b)) return false;
    float r, g, bl, a;
    al_unmap_rgba_f(al_get_pixel(b, px, py), &r, &g, &bl, &a);
    hovered = a > 0.9f;
    return hovered;
}

void Palus::draw(float camX, float camY, std::uint32_t now) {
    sprite = currentSprite(now);
    if (drawStanding(sprite, x, y, drawOffset, 2, camX, camY, hoverBox)) hoverBoxSet = true;
}

void RockPile::draw(float camX, float camY) {
    if (drawStanding(sprite, x, y, drawOffset, 6, camX, camY, hoverBox)) hoverBoxSet = true;
}

CoalPit::CoalPit() {
    glowAni.startWithTarget(&glow, 0.0f, 1.0f, 500, false);
}

// Rises to glowMax alternate with falls to 0, and the next leg is chosen only when the last has
// ended. A change of lit therefore waits for the next rise to alter the height.
void CoalPit::update() {
    if (glowAni.done || !glowAni.running) {
        if (glow >= glowMax) {
            // A roll of 0 gives a fall of 200 ms, a roll of 32767 one of 500 ms.
            const float ms = 200.0f + static_cast<float>(gameRand()) / 32767.0f * 300.0f;
            glowAni.startWithTarget(&glow, glowMax, 0.0f, static_cast<std::uint32_t>(ms), false);
            currentSprite = lit ? glowSprite : sprite;
        } else {
            glowMax = lit ? 1.0f : 0.2f;
            const float ms = 500.0f + static_cast<float>(gameRand()) / 32767.0f * 1000.0f;
            glowAni.startWithTarget(&glow, 0.0f, glowMax, static_cast<std::uint32_t>(ms), false);
            // Chosen at the low end of the flicker, where the overlay is too faint for the swap to
            // show.
            glowSprite = coalGlowSprite(gameRand() % 6);
        }
    }
    glowAni.update();
}

bool CoalPit::placeAt(float camX, float camY, float& px, float& py) {
    // Every glow picture is laid over the coals with the coals' own size.
    ALLEGRO_BITMAP* base = spriteBitmap(sprite);
    if (!base) return false;
    const int w = al_get_bitmap_width(base), h = al_get_bitmap_height(base);
    px = static_cast<float>(x) - camX - static_cast<float>(w / 2) - static_cast<float>(drawOffset);
    py = static_cast<float>(y) - camY - static_cast<float>(h) + 2.0f;
    hoverBox.x1 = static_cast<int>(px);
    hoverBox.y1 = static_cast<int>(py);
    hoverBox.x2 = static_cast<int>(px) + w;
    hoverBox.y2 = static_cast<int>(py) + h;
    hoverBox.recalc();
    hoverBoxSet = true;
    return true;
}

void CoalPit::drawBase(float camX, float camY) {
    float px, py;
    ALLEGRO_BITMAP* b = spriteBitmap(currentSprite);
    if (!b || !placeAt(camX, camY, px, py)) return;
    al_draw_bitmap(b, px, py, 0);
}

void CoalPit::drawGlow(float camX, float camY) {
    glow = std::clamp(glow, 0.0f, 1.0f);
    float px, py;
    ALLEGRO_BITMAP* b = spriteBitmap(glowSprite);
    if (!b || !placeAt(camX, camY, px, py)) return;
    // Colour and alpha are scaled together, as Allegro's default premultiplied blending expects;
    // at 0 the overlay adds nothing.
    al_draw_tinted_bitmap(b, al_map_rgba_f(glow, glow, glow, glow), px, py, 0);
}
