#pragma once
// A plain RGBA pixel buffer for the image generators: drawing is done on our
// own pixels (so the output is the same on every build and machine) and only
// saving goes through an Allegro memory bitmap.
#include <allegro5/allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba rgb(uint32_t hex, uint8_t a = 255) {
    return Rgba{uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), a};
}

inline Rgba mix(Rgba p, Rgba q, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return Rgba{m(p.r, q.r), m(p.g, q.g), m(p.b, q.b), m(p.a, q.a)};
}

// Integer hash noise: identical on every platform and compiler.
inline uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ uint32_t(x) * 0x85EBCA6Bu ^ uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}
inline float hashUnit(int32_t x, int32_t y, uint32_t seed) {
    return (hash3(x, y, seed) & 0xFFFFFF) / 16777215.0f;
}

// Smooth value noise on a lattice that wraps every `period` cells, so a
// texture built from it tiles.
inline float tiledNoise(float x, float y, int period, uint32_t seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto w = [period](int v) { return ((v % period) + period) % period; };
    auto at = [&](int xi, int yi) { return hashUnit(w(xi), w(yi), seed); };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float bot = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bot - top) * sy;
}

// 4x4 ordered-dither threshold in [0, 1).
inline float bayer4(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5f) / 16.0f;
}

class PixelCanvas {
  public:
    PixelCanvas(int w, int h, Rgba fill = {}) : w_(w), h_(h), px_(size_t(w) * h, fill) {}

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgba get(int x, int y) const { return inside(x, y) ? px_[size_t(y) * w_ + x] : Rgba{}; }
    void set(int x, int y, Rgba c) {
        if (inside(x, y)) px_[size_t(y) * w_ + x] = c;
    }
    // Source-over blend of an opaque colour at a coverage of `alpha`.
    void blend(int x, int y, Rgba c, float alpha) {
        if (!inside(x, y)) return;
        Rgba& d = px_[size_t(y) * w_ + x];
        Rgba over = mix(d, Rgba{c.r, c.g, c.b, 255}, alpha);
        if (d.a == 0) over = Rgba{c.r, c.g, c.b, uint8_t(std::lround(255 * std::clamp(alpha, 0.0f, 1.0f)))};
        d = over;
    }
    void fillRect(int x1, int y1, int x2, int y2, Rgba c) {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                set(x, y, c);
    }
    void fillCircle(float cx, float cy, float r, Rgba c) {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
                float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                if (dx * dx + dy * dy <= r * r) set(x, y, c);
            }
    }
    void line(int x0, int y0, int x1, int y1, Rgba c) {
        int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            set(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }

    // Saves as PNG (by extension) through a memory bitmap; pixel values are
    // written straight, not premultiplied.
    bool save(const std::string& path) const {
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
        ALLEGRO_BITMAP* bmp = al_create_bitmap(w_, h_);
        if (!bmp) return false;
        ALLEGRO_LOCKED_REGION* lr =
            al_lock_bitmap(bmp, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
        if (!lr) {
            al_destroy_bitmap(bmp);
            return false;
        }
        for (int y = 0; y < h_; ++y) {
            auto* row = static_cast<uint8_t*>(lr->data) + ptrdiff_t(y) * lr->pitch;
            std::memcpy(row, &px_[size_t(y) * w_], size_t(w_) * 4);
        }
        al_unlock_bitmap(bmp);
        bool ok = al_save_bitmap(path.c_str(), bmp);
        al_destroy_bitmap(bmp);
        return ok;
    }

  private:
    int w_, h_;
    std::vector<Rgba> px_;
};
static_assert(sizeof(Rgba) == 4);
