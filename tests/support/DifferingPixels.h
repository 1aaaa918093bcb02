/*
 * Locks both bitmaps read-only for the whole scan, compares them pixel by pixel as unpacked 8-bit
 * RGBA, and unlocks both before returning the count.
 */
#pragma once
// Counts the pixels in which two bitmaps of one size differ in any channel.
#include <allegro5/allegro.h>

inline int differingPixels(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b) {
    al_lock_bitmap(a, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    int n = 0;
    // The bounds come from a alone, so extra pixels of a larger b would go uncounted.
    for (int y = 0; y < al_get_bitmap_height(a); ++y)
        for (int x = 0; x < al_get_bitmap_width(a); ++x) {
            unsigned char r1, g1, b1, a1, r2, g2, b2, a2;
            al_unmap_rgba(al_get_pixel(a, x, y), &r1, &g1, &b1, &a1);
            al_unmap_rgba(al_get_pixel(b, x, y), &r2, &g2, &b2, &a2);
            n += (r1 != r2 || g1 != g2 || b1 != b2 || a1 != a2) ? 1 : 0;
        }
    al_unlock_bitmap(a);
    al_unlock_bitmap(b);
    return n;
}
