#pragma once
// Shared plumbing of the layered-figure generators: trimmed layer images,
// a shelf packer that stores each distinct image once, and the big-endian
// record files the frame, draw-order and polygon loaders read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "PixelCanvas.h"

// A small RGBA image with its top-left position in the cell it belongs to.
struct Piece {
    int w = 0, h = 0;
    int ox = 0, oy = 0;
    std::vector<Rgba> px;
    bool empty() const { return w <= 0 || h <= 0; }
    Rgba at(int x, int y) const { return px[size_t(y) * w + x]; }
};

// A scratch drawing surface with an origin: draws with coordinates relative to
// the figure's feet, grows as needed and trims to what was drawn.
class Scratch {
  public:
    explicit Scratch(int size = 160) : size_(size), canvas_(size, size) {}
    void clear() { canvas_ = PixelCanvas(size_, size_); }
    // Feet sit at the canvas centre.
    int cx() const { return size_ / 2; }
    void set(int x, int y, Rgba c) {
        if (c.a) canvas_.set(x + cx(), y + cx(), c);
    }
    Rgba get(int x, int y) const { return canvas_.get(x + cx(), y + cx()); }
    void disc(float x, float y, float r, Rgba c) { canvas_.fillCircle(x + cx(), y + cx(), r, c); }
    // A thick segment: every pixel within r of the segment.
    void capsule(float x0, float y0, float x1, float y1, float r, Rgba c) {
        int minX = int(std::floor(std::min(x0, x1) - r - 1)), maxX = int(std::ceil(std::max(x0, x1) + r + 1));
        int minY = int(std::floor(std::min(y0, y1) - r - 1)), maxY = int(std::ceil(std::max(y0, y1) + r + 1));
        float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                float px = x + 0.5f - x0, py = y + 0.5f - y0;
                float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
                float ex = px - t * dx, ey = py - t * dy;
                if (ex * ex + ey * ey <= r * r) set(x, y, c);
            }
    }
    void ellipse(float x, float y, float rx, float ry, Rgba c) {
        for (int yy = int(y - ry) - 1; yy <= int(y + ry) + 1; ++yy)
            for (int xx = int(x - rx) - 1; xx <= int(x + rx) + 1; ++xx) {
                float dx = (xx + 0.5f - x) / rx, dy = (yy + 0.5f - y) / ry;
                if (dx * dx + dy * dy <= 1) set(xx, yy, c);
            }
    }
    // Pastes a piece whose cell position is relative to the feet.
    void paste(const Piece& p, int x, int y) {
        for (int j = 0; j < p.h; ++j)
            for (int i = 0; i < p.w; ++i) {
                Rgba c = p.at(i, j);
                if (c.a) set(x + i, y + j, c);
            }
    }
    // The drawn pixels, positioned relative to the feet.
    Piece trim() const {
        int x0 = size_, y0 = size_, x1 = -1, y1 = -1;
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                if (canvas_.get(x, y).a) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        Piece p;
        if (x1 < 0) return p;
        p.w = x1 - x0 + 1, p.h = y1 - y0 + 1, p.ox = x0 - cx(), p.oy = y0 - cx();
        p.px.resize(size_t(p.w) * p.h);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                p.px[size_t(y) * p.w + x] = canvas_.get(x0 + x, y0 + y);
        return p;
    }

  private:
    int size_;
    PixelCanvas canvas_;
};

// Turns a piece by an angle (radians, screen-clockwise) about its feet-relative origin,
// nearest-neighbour so the pixels stay crisp.
inline Piece rotatePiece(const Piece& src, float angle) {
    if (src.empty()) return src;
    float c = std::cos(angle), s = std::sin(angle);
    float corners[4][2] = {{float(src.ox), float(src.oy)},
                           {float(src.ox + src.w), float(src.oy)},
                           {float(src.ox), float(src.oy + src.h)},
                           {float(src.ox + src.w), float(src.oy + src.h)}};
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto& k : corners) {
        float x = k[0] * c - k[1] * s, y = k[0] * s + k[1] * c;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
        maxY = std::max(maxY, y);
    }
    Piece out;
    int x0 = int(std::floor(minX)) - 1, y0 = int(std::floor(minY)) - 1;
    int x1 = int(std::ceil(maxX)) + 1, y1 = int(std::ceil(maxY)) + 1;
    std::vector<Rgba> px(size_t(x1 - x0) * (y1 - y0));
    int bx0 = 1 << 30, by0 = 1 << 30, bx1 = -1 << 30, by1 = -1 << 30;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float sx = fx * c + fy * s, sy = -fx * s + fy * c;
            int ix = int(std::floor(sx)) - src.ox, iy = int(std::floor(sy)) - src.oy;
            if (ix < 0 || iy < 0 || ix >= src.w || iy >= src.h) continue;
            Rgba v = src.at(ix, iy);
            if (!v.a) continue;
            px[size_t(y - y0) * (x1 - x0) + (x - x0)] = v;
            bx0 = std::min(bx0, x), by0 = std::min(by0, y), bx1 = std::max(bx1, x), by1 = std::max(by1, y);
        }
    if (bx1 < bx0) return out;
    out.w = bx1 - bx0 + 1, out.h = by1 - by0 + 1, out.ox = bx0, out.oy = by0;
    out.px.resize(size_t(out.w) * out.h);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.px[size_t(y) * out.w + x] = px[size_t(by0 + y - y0) * (x1 - x0) + (bx0 + x - x0)];
    return out;
}

inline Piece mirrorPiece(const Piece& src) {
    Piece out = src;
    out.ox = -(src.ox + src.w);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            out.px[size_t(y) * src.w + x] = src.at(src.w - 1 - x, y);
    return out;
}

// Where a stored image lies.
struct SheetSlot {
    int page = -1, x = 0, y = 0, w = 0, h = 0;
};

// Shelf packing onto pages of up to 2048 x 2048; identical images share one slot.
class SheetPacker {
  public:
    static constexpr int PAGE = 2048;
    explicit SheetPacker(int pages) : pages_(pages) {
        for (int i = 0; i < pages; ++i)
            canvases_.emplace_back(PAGE, PAGE);
        used_.assign(pages, 0);
        shelves_.resize(pages);
    }

    // Stores the piece (or finds its twin) from page `firstPage` onward.
    SheetSlot place(const Piece& p, int firstPage = 0) {
        std::string key = keyOf(p);
        auto it = known_.find(key);
        if (it != known_.end()) return it->second;
        for (int page = firstPage; page < pages_; ++page) {
            SheetSlot s;
            if (!fit(page, p.w + 1, p.h + 1, s)) continue;
            s.page = page, s.w = p.w, s.h = p.h;
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x)
                    canvases_[page].set(s.x + x, s.y + y, p.at(x, y));
            known_.emplace(std::move(key), s);
            return s;
        }
        std::fprintf(stderr, "sheet full: no room for a %d x %d image\n", p.w, p.h);
        overflow_ = true;
        return SheetSlot{};
    }
    bool overflowed() const { return overflow_; }
    int usedHeight(int page) const { return used_[page]; }
    int distinct() const { return int(known_.size()); }

    // Saves a page cut to its used height (whole rows only: less memory once loaded).
    bool save(int page, const std::string& path) const {
        int h = std::max(8, used_[page]);
        h = (h + 7) / 8 * 8;
        PixelCanvas out(PAGE, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < PAGE; ++x)
                out.set(x, y, canvases_[page].get(x, y));
        return out.save(path);
    }
    PixelCanvas& canvas(int page) { return canvases_[page]; }

  private:
    struct Shelf {
        int y, h, x;
    };
    bool fit(int page, int w, int h, SheetSlot& s) {
        for (Shelf& sh : shelves_[page])
            if (h <= sh.h && h * 4 >= sh.h * 3 - 4 && sh.x + w <= PAGE) {
                s.x = sh.x, s.y = sh.y, sh.x += w;
                return true;
            }
        if (used_[page] + h > PAGE) {
            // Last resort: any shelf tall enough.
            for (Shelf& sh : shelves_[page])
                if (h <= sh.h && sh.x + w <= PAGE) {
                    s.x = sh.x, s.y = sh.y, sh.x += w;
                    return true;
                }
            return false;
        }
        shelves_[page].push_back(Shelf{used_[page], h, w});
        s.x = 0, s.y = used_[page];
        used_[page] += h;
        return true;
    }
    static std::string keyOf(const Piece& p) {
        std::string k(reinterpret_cast<const char*>(p.px.data()), p.px.size() * 4);
        k += std::to_string(p.w) + "x" + std::to_string(p.h);
        return k;
    }

    int pages_;
    std::vector<PixelCanvas> canvases_;
    std::vector<int> used_;
    std::vector<std::vector<Shelf>> shelves_;
    std::unordered_map<std::string, SheetSlot> known_;
    bool overflow_ = false;
};

// Big-endian 32-bit record output.
class RecordFile {
  public:
    void put(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        bytes_.push_back(char(u >> 24)), bytes_.push_back(char(u >> 16));
        bytes_.push_back(char(u >> 8)), bytes_.push_back(char(u));
    }
    void put(std::initializer_list<std::int32_t> vs) {
        for (auto v : vs)
            put(v);
    }
    bool save(const std::string& path) const {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        bool ok = std::fwrite(bytes_.data(), 1, bytes_.size(), f) == bytes_.size();
        return std::fclose(f) == 0 && ok;
    }
    size_t size() const { return bytes_.size(); }

  private:
    std::vector<char> bytes_;
};
