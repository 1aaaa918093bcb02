/*
 * Turns the sprite names of a named-sprite sheet into slots of the animation tables. Each callback
 * fits AtlasCallback, so readAtlasList can call it once per sprite with a lower-case name; it
 * splits the name at '_', looks the pieces up as table indexes, checks their ranges and cuts a
 * sub-bitmap out of atlas.sheets[sheet]. The sheet's bitmap therefore has to be in place before
 * the list is read. A false return means the sprite was refused and nothing was filed; the list
 * reader ignores it and goes on to the next sprite.
 */
#include "gfx/AtlasCallbacks.h"

#include <cstdlib>
#include <iostream>

#include "core/Utility.h"
#include "gfx/Atlas.h"

AnimationSingleLayer* uiSpriteTable = nullptr;

namespace {

// The result shares the sheet's pixels and belongs to the slot it is put in, so it has to be
// destroyed before the sheet is. A sheet without an image or an empty rectangle gives null, which
// callers store as it is.
ALLEGRO_BITMAP* cutSprite(int sheet, const BBox& frame) {
    if (sheet < 0 || sheet >= MAX_SHEETS || !atlas.sheets[sheet].bmp) return nullptr;
    if (frame.w <= 0 || frame.h <= 0) return nullptr;
    return al_create_sub_bitmap(atlas.sheets[sheet].bmp, frame.x1, frame.y1, frame.w, frame.h);
}

// Files one sprite into its frame slot. A sprite already there is replaced, and its
// sub-bitmap destroyed (Allegro would keep it alive otherwise).
void fileFrame(AnimFrame& f, int sheet, const BBox& frame, const BBox& sourceColorRect, float sourceW,
               float sourceH) {
    if (f.bitmap) al_destroy_bitmap(f.bitmap);
    f.bitmap = cutSprite(sheet, frame);
    f.w = frame.w;
    f.h = frame.h;
    f.halfW = frame.w / 2;
    f.halfH = frame.h / 2;
    f.box = sourceColorRect;
    f.cellW = sourceW;
    f.cellH = sourceH;
    f.halfCellW = sourceW * 0.5f;
    f.halfCellH = sourceH * 0.5f;
    // Set even when cutSprite gave null: loaded says that the slot was filed, not that it has an
    // image.
    f.loaded = true;
}

// A missing piece gives -1, which the callers' range checks refuse. atoi stops at the first
// character that is no digit, so "03.png" gives 3 with its extension still on; a piece that starts
// with no number gives 0.
int frameNumber(const std::vector<std::string>& pieces, size_t i) {
    return i < pieces.size() ? std::atoi(pieces[i].c_str()) : -1;
}

// Splits a sprite name at '_'; an empty result is logged and refuses the sprite.
bool splitName(const std::string& name, std::vector<std::string>& pieces) {
    pieces = util.split(name, '_');
    if (pieces.empty()) {
        std::cout << "ERROR: bs.begin() == bs.end() \n";
        return false;
    }
    return true;
}

bool frameInRange(int frameNo) {
    if (frameNo < 0 || frameNo >= MAX_FRAMES) {
        std::cout << "ERROR: frame=" << frameNo << " MAX_FRAMES=" << MAX_FRAMES << "\n";
        return false;
    }
    return true;
}

// Files one frame of a one-layer prop or actor animation, its pivot at (0, anchorY), and grows
// the animation to hold it.
void fileSingleLayerFrame(AnimationSingleLayer& a, int frameNo, float anchorY, int sheet, const BBox& frame,
                          const BBox& sourceColorRect, float sourceW, float sourceH) {
    AnimFrame& f = a.frames[frameNo];
    fileFrame(f, sheet, frame, sourceColorRect, sourceW, sourceH);
    f.anchorX = 0;
    f.anchorY = anchorY;
    // The count is the highest frame number plus one, so sprites may come in any order. Frames 4
    // and 0 alone give a count of 5 and, at 100 ms each, 500 ms; the gap from 1 to 3 is counted
    // too.
    if (frameNo + 1 > a.frameCount) a.frameCount = frameNo + 1;
    a.durationMs = a.frameCount * FRAME_MS_SCENERY;
}

} // namespace

bool atlas_callback_ui(std::string name, int sheet, BBox frame, float, float, BBox sourceColorRect,
                       float sourceW, float sourceH) {
    // The extension goes before the split: a name without a frame number would otherwise keep
    // ".png" in its first piece and match no element.
    util.replaceFirst(name, ".png", "");
    std::vector<std::string> pieces;
    if (!splitName(name, pieces)) return false;
    int element = -1;
    std::string wanted = util.toLower(util.trim(pieces[0]));
    for (int i = 0; i < MAX_UI_ELEMENTS; i++) {
        if (util.toLower(util.trim(uiSpriteNames[i])) == wanted) {
            element = i;
            break;
        }
    }
    if (element < 0) std::cout << " couldnt find UI element: " << pieces[0] << "\n";
    // A name of one piece is frame 0, and a negative number is taken as 0 as well, so only the
    // upper limit is left to check.
    int frameNo = pieces.size() > 1 ? std::atoi(pieces[1].c_str()) : 0;
    if (frameNo < 0) frameNo = 0;
    if (element < 0 || element >= MAX_UI_ELEMENTS || frameNo >= MAX_FRAMES) {
        std::cout << " error: element=" << element << " <<  MAX_UI_ELEMENTS=" << MAX_UI_ELEMENTS
                  << " frame=" << frameNo << "\n";
        return false;
    }
    if (!uiSpriteTable) return false;
    AnimationSingleLayer& anim = uiSpriteTable[element];
    fileFrame(anim.frames[frameNo], sheet, frame, sourceColorRect, sourceW, sourceH);
    // Every sprite filed counts a frame (never past the table); a frame the sheet left out is
    // simply not drawn.
    if (anim.frameCount < MAX_FRAMES) anim.frameCount++;
    anim.durationMs = anim.frameCount * FRAME_MS_UI;
    return true;
}

// Only the first piece of the name picks the sprite. Names that differ only after the first '_'
// share a slot, and the later one replaces the earlier. The slot is a bare bitmap, so offsets and
// source size are dropped.
bool atlas_callback_particle(std::string name, int sheet, BBox frame, float, float, BBox, float, float) {
    std::vector<std::string> pieces;
    if (!splitName(name, pieces)) return false;
    std::string spriteName = pieces[0];
    // Done after the split because a name without '_' carries the extension in its only piece.
    util.replaceFirst(spriteName, ".png", "");
    int id = particleSpriteFromName(spriteName);
    if (id < 0 || id >= MAX_PARTICLE_TYPES) {
        std::cout << "atlas_callback_particle() FATAL ERROR layer=" << id
                  << "    MAX_PARTICLE_TYPES=" << MAX_PARTICLE_TYPES << "\n";
        return false;
    }
    if (atlas.particles[id]) al_destroy_bitmap(atlas.particles[id]);
    atlas.particles[id] = cutSprite(sheet, frame);
    return true;
}

bool atlas_callback_arena(std::string name, int sheet, BBox frame, float, float, BBox sourceColorRect,
                          float sourceW, float sourceH) {
    std::vector<std::string> pieces;
    if (!splitName(name, pieces)) return false;
    // The second piece names the animation and the third is the frame number; the first is not
    // checked.
    if (pieces.size() < 3) return false;
    int anim = animationFromName(pieces[1]);
    int frameNo = frameNumber(pieces, 2);
    if (anim < 0 || anim >= MAX_ARENA_ANIMS) {
        std::cout << "animArena FATAL ERROR animation=" << anim << "    MAX_ARENA_ANIMS=" << MAX_ARENA_ANIMS
                  << "\n";
        return false;
    }
    if (frameNo < 0 || frameNo >= MAX_FRAMES) {
        std::cout << "animArena FATAL ERROR frame=" << frameNo << "  MAX_FRAMES=" << MAX_FRAMES << "\n";
        return false;
    }
    AnimationSingleLayer& a = atlas.arenaAnims[anim];
    fileSingleLayerFrame(a, frameNo, 0, sheet, frame, sourceColorRect, sourceW, sourceH);
    a.loaded = true;
    return true;
}

bool atlas_callback_actor(std::string name, int sheet, BBox frame, float, float, BBox sourceColorRect,
                          float sourceW, float sourceH) {
    std::vector<std::string> pieces;
    if (!splitName(name, pieces)) return false;
    int actor = actorFromName(pieces[0]);
    // "stand" is the one animation known here, as number 0; any other word becomes -1 and is
    // refused below. The frame number is the fourth piece, and the third is passed over.
    int anim = pieces.size() > 1 && util.trim(pieces[1]) == "stand" ? 0 : -1;
    int frameNo = frameNumber(pieces, 3);
    if (anim < 0 || anim >= MAX_ACTOR_ANIMATIONS) {
        std::cout << "ERROR: animation=" << anim << " MAX_ACTOR_ANIMATIONS=" << MAX_ACTOR_ANIMATIONS << "\n";
        return false;
    }
    if (!frameInRange(frameNo)) return false;
    if (actor < 0 || actor >= MAX_ACTORS) {
        std::cout << "ERROR: character=" << actor << " MAX_ACTORS=" << MAX_ACTORS << "\n";
        return false;
    }
    // The anchor of 19 equals the one the gladiator's row in frameKinds gives its frames.
    fileSingleLayerFrame(atlas.actorAnims[actor][anim], frameNo, 19, sheet, frame, sourceColorRect, sourceW,
                         sourceH);
    return true;
}

bool atlas_callback_ludus(std::string name, int sheet, BBox frame, float, float, BBox sourceColorRect,
                          float sourceW, float sourceH) {
    std::vector<std::string> pieces;
    if (!splitName(name, pieces)) return false;
    if (util.trim(pieces[0]) != "ludus") {
        std::cout << "ERROR: was expecting 'ludus' but found: " << pieces[0] << "\n";
        return false;
    }
    // The third piece names the animation and the fourth is the frame number. A shorter name
    // leaves one of them at -1, so the range checks below refuse it.
    int anim = pieces.size() > 2 ? animationFromName(pieces[2]) : -1;
    int frameNo = frameNumber(pieces, 3);
    if (anim < 0 || anim >= MAX_LUDUS_ANIMS) {
        std::cout << "ERROR: animation=" << anim << " MAX_LUDUS_ANIMS=" << MAX_LUDUS_ANIMS << "\n";
        return false;
    }
    if (!frameInRange(frameNo)) return false;
    AnimationSingleLayer& a = atlas.ludusAnims[anim];
    fileSingleLayerFrame(a, frameNo, 0, sheet, frame, sourceColorRect, sourceW, sourceH);
    a.loaded = true;
    return true;
}
