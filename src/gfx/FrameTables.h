#pragma once
#include <allegro5/allegro.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/BBox.h"
#include "core/Ani.h"
#include "gfx/GladiatorLayerNames.h"
#include "core/PolyFrame.h"
#include "gfx/SpriteNames.h"

constexpr int MAX_FRAMES = 30;

// One image of a single-layer or lion animation, held as a sub-bitmap of its sheet.
class AnimFrame {
  public:
    ALLEGRO_BITMAP* bitmap = nullptr;
    BBox box;
    float cellW = 0, cellH = 0;
    float halfCellW = 0, halfCellH = 0;
    std::int32_t w = 0, h = 0;
    std::int32_t halfW = 0, halfH = 0;
    float anchorX = 0, anchorY = 0;
    bool loaded = false;
};

// One layer image of a gladiator, boss or crowd frame: the region srcBox of sheet `sheet`.
class AnimFrame2 {
  public:
    BBox srcBox;
    std::int32_t sheet = -1;
    BBox placeBox;
    float cellW = 0, cellH = 0;
    float halfCellW = 0, halfCellH = 0;
    std::int32_t w = 0, h = 0;
    std::int32_t halfW = 0, halfH = 0;
    float anchorX = 0, anchorY = 0;
    bool loaded = false;
};

// A ROWS x COLS table read as grid[row][col], that keeps only the cells a loader filed.
// Of the 30 x 318 layer cells of a frame table a few hundred are ever used, so storing
// them all would cost hundreds of megabytes. A cell never filed (or out of range) reads
// as a default, not-loaded record.
template <typename T, int ROWS, int COLS> class FrameGrid {
  public:
    class Row {
      public:
        Row(const FrameGrid* g, int r) : grid(g), row(r) {}
        const T& operator[](int col) const { return grid->get(row, col); }

      private:
        const FrameGrid* grid;
        int row;
    };

    Row operator[](int row) const { return Row(this, row); }

    static bool inRange(int row, int col) { return row >= 0 && row < ROWS && col >= 0 && col < COLS; }

    const T& get(int row, int col) const {
        if (!inRange(row, col)) return empty();
        std::uint16_t i = index[row][col];
        return i ? item(i - 1) : empty();
    }

    bool has(int row, int col) const { return inRange(row, col) && index[row][col] != 0; }

    // The cell for writing, made on first use. Callers check the range first; a write out
    // of range lands in a scratch record that nobody reads.
    T& slot(int row, int col) {
        if (!inRange(row, col)) {
            static T scratch;
            scratch = T();
            return scratch;
        }
        std::uint16_t& i = index[row][col];
        if (!i) {
            if (count == static_cast<int>(chunks.size()) * CHUNK)
                chunks.push_back(std::make_unique<T[]>(CHUNK));
            item(count) = T();
            i = static_cast<std::uint16_t>(++count);
        }
        return item(i - 1);
    }

    // The number of filed cells, and each of them in filing order.
    int size() const { return count; }
    template <typename F> void forEach(F f) {
        for (int i = 0; i < count; i++)
            f(item(i));
    }
    template <typename F> void forEach(F f) const {
        for (int i = 0; i < count; i++)
            f(item(i));
    }
    // Bytes held for filed cells (for measuring).
    std::size_t storageBytes() const { return chunks.size() * CHUNK * sizeof(T); }

    // Empties the table; the storage is kept for the next load.
    void clear() {
        if (!count) return;
        count = 0;
        for (auto& row : index)
            for (auto& i : row)
                i = 0;
    }

  private:
    // Cells live in fixed blocks, so a table grows without copying and wastes at most one block.
    static constexpr int CHUNK = 64;

    static const T& empty() {
        static const T none;
        return none;
    }
    T& item(int i) { return chunks[i / CHUNK][i % CHUNK]; }
    const T& item(int i) const { return chunks[i / CHUNK][i % CHUNK]; }

    static_assert(ROWS * COLS < 65536, "cell index must fit 16 bits");
    std::uint16_t index[ROWS][COLS] = {};
    std::vector<std::unique_ptr<T[]>> chunks;
    int count = 0;
};

// Up to 30 frames of one image (interface, staff, ludus and arena sprites).
class AnimationSingleLayer {
  public:

    // Plays once: currentFrame runs from 0 to just below frameCount over durationMs.
    void play();
    // Back to empty; the frames' sub-bitmaps are destroyed.
    void reset();

    std::int32_t durationMs = 0;
    std::int32_t frameCount = 0;
    AnimFrame frames[MAX_FRAMES];
    float currentFrame = 0;
    Ani ani;
    bool loaded = false;
};

// Lion frames: layered sub-bitmaps with polygons and a draw order.
class Animation {
  public:
    // Back to empty; the lion's sub-bitmaps are destroyed.
    void reset();

    std::int32_t durationMs = 0;
    std::int32_t frameCount = 0;
    FrameGrid<AnimFrame, MAX_FRAMES, MAX_LAYERS> frames;
    FrameGrid<PolyFrame, MAX_FRAMES, MAX_POLY_TYPES> polys;
    std::int32_t drawOrder[MAX_LAYERS] = {};
    std::int32_t drawOrderCount = 0;
};

// Gladiator and boss frames: layer images as regions of a sheet.
class Animation2 {
  public:
    void reset();

    std::int32_t durationMs = 0;
    std::int32_t frameCount = 0;
    FrameGrid<AnimFrame2, MAX_FRAMES, MAX_LAYERS> frames;
    FrameGrid<PolyFrame, MAX_FRAMES, MAX_POLY_TYPES> polys;
    std::int32_t drawOrder[MAX_LAYERS] = {};
    std::int32_t drawOrderCount = 0;
};

// Spectator frames: up to 10 layers, no polygons.
class Animation2Crowd {
  public:
    void reset();

    std::int32_t durationMs = 0;
    std::int32_t frameCount = 0;
    AnimFrame2 frames[MAX_FRAMES][MAX_CROWD_LAYERS];
    std::int32_t drawOrder[MAX_CROWD_LAYERS] = {};
    std::int32_t drawOrderCount = 0;
};
