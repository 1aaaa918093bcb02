/*
 * Builds the three fighting places: each loader sets the floor shape, entrances, starting points,
 * camera and particle limits, then fills the prop table. The loaders first go through beginArena,
 * which stores the arena's name and look, reads the crowd, loads the arena's sheet and measures
 * which rows of its pictures are opaque. That order matters, since the crowd file is found by the
 * name and the row scans need the pictures. Props go through addScenery, which hands back the
 * table slot so that a loader can adjust it or keep it as a gate. Results land in the Battle
 * passed in or in the shared atlas, shader, particle, weather and display managers.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "shell/DisplayManager.h"
#include "core/Utility.h"
#include "shell/Resources.h"
#include "battle/Battle.h"
#include "gfx/AtlasCallbacks.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "gfx/WeatherManager.h"
#include "platform/MessageBox.h"

namespace {

// The arenas' prop animations.
enum ArenaAnim {
    // These values index atlas.arenaAnims. The auditorium's columns use further slots, from 9 up,
    // given as plain numbers in its table.
    ANIM_ARENA_BACKGROUND = 0,
    ANIM_ARENA_FOREGROUND = 1,
    ANIM_ARENA_COLUMN = 2,
    ANIM_ARENA_FLAG = 3,
    ANIM_ARENA_TORCH = 4,
    ANIM_PIT_LOWER = 5,
    ANIM_PIT_UPPER = 6,
    ANIM_ARENA_GATE_A = 7,
    ANIM_ARENA_GATE_B = 8,
};

// The period that marks a prop as a gate.
constexpr int GATE_PERIOD = -1;

// recalc comes last because it must see all four new corners.
void setBox(BBox& b, int x1, int y1, int x2, int y2) {
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    b.recalc();
}

// The near wall fills a band of the foreground picture and leaves the rest
// clear: the rows holding any pixel that is not wholly transparent, read once.
void findForegroundRows(Battle& b) {
    // The whole picture is the starting answer, so a failed lock below still has the near wall
    // drawn in full. Without a foreground the band is empty.
    b.foregroundTop = 0;
    b.foregroundRows = b.foreground ? al_get_bitmap_height(b.foreground) : 0;
    if (!b.foreground) return;
    ALLEGRO_LOCKED_REGION* r =
        al_lock_bitmap(b.foreground, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    if (!r) return;
    const int w = al_get_bitmap_width(b.foreground), h = al_get_bitmap_height(b.foreground);
    // Start values no row can produce: if the scan finds nothing, bottom stays below top and the
    // band becomes empty.
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        // The offset is computed signed because Allegro may return a negative pitch, with rows
        // running backwards in memory.
        const unsigned char* row = static_cast<const unsigned char*>(r->data) + static_cast<std::ptrdiff_t>(y) * r->pitch;
        for (int x = 0; x < w; ++x)
            if (row[x * 4 + 3] != 0) {
                // One visible pixel settles the row. Rows are visited in rising order, so top
                // keeps the first hit and bottom ends on the last.
                top = std::min(top, y);
                bottom = y;
                break;
            }
    }
    al_unlock_bitmap(b.foreground);
    b.foregroundTop = bottom < top ? 0 : top;
    // Both ends count: hits from row 300 to row 479 give 479 - 300 + 1 = 180 rows.
    b.foregroundRows = bottom < top ? 0 : bottom - top + 1;
}

// The rows from the top down to the first where the layer's earlier content could
// show, read once: over them each pixel ends as the ground's own (wholly opaque)
// or as the near wall's (wholly opaque, drawn over all the floor holds), so the
// arena layer needs no clearing there.
void findGroundCoverRows(Battle& b) {
    // Zero is the cautious answer, and it stands if there is no ground picture or it cannot be
    // locked.
    b.groundCoverRows = 0;
    if (!b.background) return;
    const int w = al_get_bitmap_width(b.background), h = al_get_bitmap_height(b.background);
    auto opaque = [](const ALLEGRO_LOCKED_REGION* r, int x, int y) {
        return static_cast<const unsigned char*>(r->data)[static_cast<std::ptrdiff_t>(y) * r->pitch + x * 4 + 3] == 255;
    };
    // Both are cut from the arena's sheet, which is locked for one of them at a time.
    std::vector<unsigned char> wallOpaque(static_cast<std::size_t>(w) * h, 0);
    if (b.foreground) {
        // If this lock fails the mask stays all zero, so the wall hides nothing and the ground
        // alone must be opaque.
        if (ALLEGRO_LOCKED_REGION* wall =
                al_lock_bitmap(b.foreground, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY)) {
            // The mask has the ground's size, so a larger wall is clipped to it and a smaller one
            // leaves the remainder at zero.
            const int wallW = std::min(w, al_get_bitmap_width(b.foreground));
            const int wallH = std::min(h, al_get_bitmap_height(b.foreground));
            for (int y = 0; y < wallH; ++y)
                for (int x = 0; x < wallW; ++x)
                    wallOpaque[static_cast<std::size_t>(y) * w + x] = opaque(wall, x, y) ? 1 : 0;
            al_unlock_bitmap(b.foreground);
        }
    }
    ALLEGRO_LOCKED_REGION* ground =
        al_lock_bitmap(b.background, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    if (!ground) return;
    int rows = 0;
    // The count advances after a fully covered row and stops at the first gap. With a hole in row
    // 120, rows 0 to 119 are covered and the result is 120.
    for (bool covered = true; rows < h && covered; rows += covered ? 1 : 0)
        for (int x = 0; x < w && covered; ++x)
            covered = opaque(ground, x, rows) || wallOpaque[static_cast<std::size_t>(rows) * w + x];
    al_unlock_bitmap(b.background);
    b.groundCoverRows = rows;
}

// Gives null for a frame that did not load, so callers must test the result. The index is not
// checked here.
ALLEGRO_BITMAP* firstFrame(int anim) {
    const AnimFrame& f = atlas.arenaAnims[anim].frames[0];
    return f.loaded ? f.bitmap : nullptr;
}

} // namespace

// Returns a reference into the fixed scenery array, so callers can change the prop after set-up
// and gateA or gateB can keep its address while further props are added.
Scenery& Battle::addScenery(int px, int py, int yOffset, int anim, bool centred, bool front, int period) {
    // The prop table is full: the last prop is set up again rather than writing past the table.
    const int index = numScenery < MAX_BATTLE_SCENERY ? numScenery++ : MAX_BATTLE_SCENERY - 1;
    Scenery& s = scenery[index];
    // A gate does not loop by itself: it waits shut for the fight.
    s.randomLoop = period != GATE_PERIOD;
    // The slot may be one that is being set up again, so its old track is halted before the prop
    // changes.
    s.ani.running = false;
    // An index outside the table becomes null; the tests of s.anim further down keep a frame count
    // from being read through it.
    AnimationSingleLayer* a = anim >= 0 && anim < MAX_ARENA_ANIMS ? &atlas.arenaAnims[anim] : nullptr;
    s.setup(px, py, yOffset, a, centred ? 1 : 0);
    s.inFront = front;
    if (period == GATE_PERIOD) {
        setupGate(s);
        return s;
    }
    // A period of 0 starts no track here, and a single frame has nothing to play. The end sits
    // just under the frame count: four frames run from 0 to 3.99, so the whole part never reaches
    // 4.
    if (period > 0 && s.anim && s.anim->frameCount > 1)
        s.ani.startWithTarget(&s.currentFrame, 0.0f, static_cast<float>(s.anim->frameCount) - 0.01f,
                              static_cast<std::uint32_t>(period), true);
    return s;
}

void Battle::setupGate(Scenery& gate) {
    gate.ani.running = false;
    if (!gate.anim || gate.anim->frameCount <= 1) return;
    const float last = static_cast<float>(gate.anim->frameCount) - 0.01f;
    gate.ani.startWithTarget(&gate.currentFrame, 0.0f, last, 400, false);
    // startWithTarget was called to give the track its target, range and period; clearing the flag
    // holds it there until the gate is wanted. The frame is set last, to the final picture: frame
    // 4 of a five-frame gate.
    gate.ani.running = false;
    // Shut until the fight starts; the gate then plays backwards, open.
    gate.currentFrame = static_cast<float>(gate.anim->frameCount - 1);
}

// Gives a prop a footprint 30 wide and 10 deep, ending at its ground line: a prop at x 247, y 445
// blocks 247 to 277 across and 435 to 445 down. A full table or a bad index adds nothing.
void Battle::addCollisionBox(int sceneryIndex) {
    if (numCollisionBoxes >= MAX_COLLISION_BOXES || sceneryIndex < 0 || sceneryIndex >= MAX_BATTLE_SCENERY)
        return;
    const Scenery& s = scenery[sceneryIndex];
    setBox(collisionBoxes[numCollisionBoxes], static_cast<int>(s.x), static_cast<int>(s.y - 10.0f),
           static_cast<int>(s.x + 30.0f), static_cast<int>(s.y));
    ++numCollisionBoxes;
}

namespace {

// The steps every arena shares before its geometry: look, crowd and pictures.
void beginArena(Battle& b, const char* name, int light, float vignette, float noise, int groundType,
                bool hasForeground) {
    // Must be set before crowd_load, which builds its file name from it, and before readCrowd,
    // which compares it to pick the crowd sheet.
    b.arenaName = name;
    b.lightLocation = light;
    b.vignetteStrength = vignette;
    shaderManager.noiseEnabled = true;
    shaderManager.noiseReseed = true;
    shaderManager.noiseAmount = noise;
    particleManager.groundType = groundType;
    b.crowd_load();

    std::cout << "loading atlas for arena...\n";
    // A second set-up without a clean-up in between would leak the previous sheet.
    AtlasSheet& sheet = atlas.sheets[SHEET_ARENA];
    if (sheet.bmp) {
        // The animations let go of their frames first, because those pictures are cut from the
        // sheet destroyed next.
        for (AnimationSingleLayer& a : atlas.arenaAnims)
            a.reset();
        al_destroy_bitmap(sheet.bmp);
        sheet.bmp = nullptr;
    }
    // A failed load is logged and set-up goes on; a picture whose frame is not loaded then comes
    // back null and its row counts stay 0.
    if (!atlas.loadAtlas_cb(atlas_callback_arena, SHEET_ARENA, std::string("./maps/") + name))
        std::cout << "error loading arena!\n";

    std::cout << "getting arena background bmp...\n";
    b.background = firstFrame(ANIM_ARENA_BACKGROUND);
    if (b.background) particleManager.groundBitmap = b.background;
    b.foreground = nullptr;
    if (hasForeground) {
        std::cout << "getting arena foreground bmp...\n";
        b.foreground = firstFrame(ANIM_ARENA_FOREGROUND);
    }
    // Both scans run after the two pictures are assigned, since the second reads the ground and
    // the wall together.
    findForegroundRows(b);
    findGroundCoverRows(b);
    displayManager.b_battle_ground = b.background;
}

// Stops 25 rows short of the picture's bottom, so a picture 600 high gives a lower bound of 575.
// Without a background the earlier bounds remain.
void setCameraBounds(Battle& b) {
    if (b.background)
        setBox(b.cameraBounds, 0, 0, al_get_bitmap_width(b.background),
               al_get_bitmap_height(b.background) - 25);
}

} // namespace

void Battle::loadArena() {
    beginArena(*this, "arena_01", 1, 0.2f, 0.04f, 0, true);
    arenaIsEllipse = false;
    setBox(arenaBox, 105, 225, 690, 470);
    weatherManager.rainArea = arenaBox;
    setBox(particleBounds, 105, 218, 690, 470);
    const int x1 = arenaBox.x1, y1 = arenaBox.y1, x2 = arenaBox.x2, y2 = arenaBox.y2;
    // Integer halving: 225 + 245 / 2 gives 347. The entrances then fall at (240, 170) and (620,
    // 170), above the floor box, and the teams start at (250, 347) and (545, 347).
    const int ym = y1 + (y2 - y1) / 2;
    entrance[0] = {static_cast<float>(x1 + 135), static_cast<float>(y1 - 55)};
    entrance[1] = {static_cast<float>(x2 - 70), static_cast<float>(y1 - 55)};
    teamStart[0] = {static_cast<float>(x1 + 145), static_cast<float>(ym)};
    teamStart[1] = {static_cast<float>(x2 - 145), static_cast<float>(ym)};
    setCameraBounds(*this);

    std::cout << "loading scenery...\n";
    for (int x : {318, 391, 461})
        addScenery(x, 235, 92, ANIM_ARENA_COLUMN, false, false, 0);
    gateA = &addScenery(194, 215, 84, ANIM_ARENA_GATE_A, false, false, GATE_PERIOD);
    gateB = &addScenery(584, 215, 60, ANIM_ARENA_GATE_B, false, false, GATE_PERIOD);
    // The random part gives the torches differing periods, so their flames drift out of step.
    addScenery(150, 215, 80, ANIM_ARENA_TORCH, false, true, 800 + util.randomRange(0, 200));
    addScenery(225, 216, 80, ANIM_ARENA_TORCH, false, true, 1000 + util.randomRange(0, 200));
    addScenery(540, 216, 90, ANIM_ARENA_TORCH, false, true, 1000 + util.randomRange(0, 200));
    // Flags pass a period of 0, so addScenery leaves their track unstarted, with randomLoop set.
    addScenery(93, 260, 110, ANIM_ARENA_FLAG, false, true, 0);
    addScenery(93, 360, 110, ANIM_ARENA_FLAG, false, true, 0);
    addScenery(93, 460, 110, ANIM_ARENA_FLAG, false, true, 0);
    addScenery(707, 260, 110, ANIM_ARENA_FLAG, false, true, 0).flipped = true;
    addScenery(705, 360, 110, ANIM_ARENA_FLAG, false, true, 0).flipped = true;
    addScenery(707, 460, 110, ANIM_ARENA_FLAG, false, true, 0).flipped = true;
    addScenery(315, 240, 110, ANIM_ARENA_FLAG, false, true, 0).flipped = true;
    addScenery(486, 240, 110, ANIM_ARENA_FLAG, false, true, 0);

    // Hand-set footprints for the three columns above, 6 deep and 22 to 27 wide, instead of the
    // fixed size addCollisionBox would give.
    const int boxes[3][4] = {{315, 230, 342, 236}, {390, 230, 412, 236}, {460, 230, 482, 236}};
    for (const auto& c : boxes)
        if (numCollisionBoxes < MAX_COLLISION_BOXES)
            setBox(collisionBoxes[numCollisionBoxes++], c[0], c[1], c[2], c[3]);
}

void Battle::loadPit() {
    beginArena(*this, "pit_01", 2, 1.0f, 0.075f, 2, false);
    arenaIsEllipse = false;
    setBox(arenaBox, 162, 170, 545, 319);
    weatherManager.rainArea = arenaBox;
    weatherManager.stopRain(0);
    setBox(particleBounds, 50, 100, 690, 470);
    const int x1 = arenaBox.x1, y1 = arenaBox.y1, x2 = arenaBox.x2, y2 = arenaBox.y2;
    // 170 + 149 / 2 gives 244, so the teams start at (217, 249) and (490, 249), facing each other
    // across the box.
    const int ym = y1 + (y2 - y1) / 2;
    entrance[0] = {static_cast<float>(x1 + 75), 120.0f};
    entrance[1] = {static_cast<float>(x2 - 75), 120.0f};
    teamStart[0] = {static_cast<float>(x1 + 55), static_cast<float>(ym + 5)};
    teamStart[1] = {static_cast<float>(x2 - 55), static_cast<float>(ym + 5)};
    setCameraBounds(*this);

    std::cout << "loading scenery...\n";
    addScenery(0, 167, 167, ANIM_PIT_UPPER, false, false, 0).alphaBlend = true;
    addScenery(0, 347, 148, ANIM_PIT_LOWER, false, false, 0);
    addScenery(247, 169, 60, ANIM_ARENA_TORCH, true, true, 800 + util.randomRange(0, 200));
    for (int x : {148, 427, 541})
        addScenery(x, 169, 60, ANIM_ARENA_TORCH, true, true, 1000 + util.randomRange(0, 200));
    for (int x : {141, 256, 456, 558})
        addScenery(x, 349, 60, ANIM_ARENA_TORCH, true, true, 1000 + util.randomRange(0, 200));
    // These torches pass false for front, unlike the pit's others.
    for (int x : {617, 397, 277, 47})
        addScenery(x, 113, 50, ANIM_ARENA_TORCH, true, false, 1000 + util.randomRange(0, 200));
}

void Battle::loadAuditorium() {
    beginArena(*this, "auditorium", 1, 0.35f, 0.04f, 0, true);
    arenaIsEllipse = true;
    arenaEllipse.cx = 710.0f;
    arenaEllipse.cy = 486.0f;
    arenaEllipse.vr = 255.0f;
    arenaEllipse.hr = 555.0f;
    // The box round the ellipse: 710 ± 555 gives 155 and 1265, 486 ± 255 gives 231 and 741. Change
    // them together.
    setBox(weatherManager.rainArea, 155, 231, 1265, 741);
    setBox(particleBounds, 0, 0, 0, 0);
    const float cx = arenaEllipse.cx, cy = arenaEllipse.cy;
    // Both entrances lie outside the ellipse on its middle line: the left at x 0, the right at
    // 1275, 10 past the edge.
    entrance[0] = {0.0f, cy};
    entrance[1] = {cx + 555.0f + 10.0f, cy};
    teamStart[0] = {cx - 70.0f, cy};
    teamStart[1] = {cx + 135.0f, cy};
    setCameraBounds(*this);

    std::cout << " loading scenery (columns)... numScenery=" << numScenery << "\n";
    // Each row holds x, y, vertical offset and animation index; index 17 is skipped.
    const int columns[10][4] = {{247, 445, 67, 9},    {376, 366, 123, 10}, {523, 450, 123, 11},
                                {362, 569, 114, 12},  {831, 448, 69, 13},  {984, 551, 34, 14},
                                {1112, 453, 122, 15}, {984, 351, 110, 16}, {605, 263, 124, 18},
                                {753, 263, 124, 19}};
    for (const auto& c : columns) {
        addScenery(c[0], c[1], c[2], c[3], false, false, 0);
        // The last index is right even with a full prop table, because addScenery then reuses that
        // same last slot.
        addCollisionBox(numScenery - 1);
    }
    std::cout << " loading scenery (doors)...  numScenery=" << numScenery << "\n";
    gateA = &addScenery(656, 230, 84, ANIM_ARENA_GATE_A, false, false, GATE_PERIOD);
    // This arena has one gate, so a pointer kept from an earlier arena is cleared.
    gateB = nullptr;
    std::cout << " loading scenery (torches)...  numScenery=" << numScenery << "\n";
    addScenery(692, 235, 80, ANIM_ARENA_TORCH, false, true, 800 + util.randomRange(0, 200));
    addScenery(606, 236, 80, ANIM_ARENA_TORCH, false, true, 800 + util.randomRange(0, 200));
}

void Battle::crowd_load() {
    const std::string fileName = arenaName + "_crowd.txt";
    // Sets Allegro's own file calls on this thread back to ordinary disk files; the fopen below
    // does not depend on it.
    al_set_standard_file_interface();
    // Opened by its full path: the working folder is shared with every other loader.
    std::FILE* file = std::fopen((MapPath + fileName).c_str(), "r");
    // Returns before readCrowd resets the count, so a missing file leaves the previous crowd in
    // place and set-up continues.
    if (!file) {
        std::cout << "crowd_load() file open error.";
        showErrorBox(displayManager.display, "Error", "Error",
                     "Failed to open " + fileName + " \n\nData Path: " + ResourcesPath + "\n");
        return;
    }
    readCrowd(file);
    std::fclose(file);
}

// A seat is three lines: the marker <s>, then x, then y. Other lines between seats are skipped.
// The caller opens and closes the file.
void Battle::readCrowd(std::FILE* file) {
    numSpectators = 0;
    // Dressing a seat draws into the crowd sheet; whoever drew before keeps the target.
    ALLEGRO_BITMAP* previousTarget = al_get_target_bitmap();
    char line[250];
    auto readLine = [&]() -> bool { return std::fgets(line, sizeof line, file) != nullptr; };
    while (readLine()) {
        char token[8] = {};
        // %7s skips leading blanks and leaves room for the terminator in token; a blank line
        // yields no token and is passed over.
        if (std::sscanf(line, "%7s", token) != 1 || std::strcmp(token, "<s>") != 0) continue;
        // A file that ends inside a record stops the reading, and the incomplete seat is dropped.
        if (!readLine()) break;
        const float px = std::strtof(line, nullptr);
        if (!readLine()) break;
        const float py = std::strtof(line, nullptr);
        // Checked after both coordinates are read, so a surplus seat is consumed whole and the
        // next read starts on a fresh line.
        if (numSpectators > MAX_PLACED_SPECTATORS - 1) {
            std::cout << "ERROR: already reached max crowd placement....\n";
            continue;
        }
        Spectator& s = spectators[numSpectators];
        const int x = static_cast<int>(px), y = static_cast<int>(py);
        // setup comes first because the steps below override its choices; a facing of -1 keeps the
        // direction it left.
        s.setup(x, y, numSpectators);
        const int facing = crowdFacing(x, y);
        if (facing != -1) s.dir = facing;
        // Mirrors seats that face up from the right of x 400: one at x 500 is flipped, one at x
        // 300 is not.
        s.flipped = s.dir == DIR_UP && x > 400;
        // The same animation is applied again once direction and flip are final.
        s.setAnimation(s.animationID);
        if (arenaName == "pit_01") s.sheet = SHEET_CROWD_PIT;
        // Raised last, so during set-up the count doubles as the index of the seat being filled.
        ++numSpectators;
    }
    if (previousTarget && al_get_target_bitmap() != previousTarget) al_set_target_bitmap(previousTarget);
}
