/*
 * Loads sheet images and the tables that go with them (frames, draw orders and polygons) from
 * files into the global atlas. The loaders enter the data folder, open the files and pass them to
 * readers that work on any open file. A named-sprite sheet goes through readAtlasList, which hands
 * each finished sprite to a callback; a layered sheet goes through readFrameRecords, which writes
 * the animation tables itself. In both cases the sheet's image is put in its slot first, because
 * frames may be cut from it. The loaders share the process's working folder, and loadAtlas_cb also
 * takes images that preloadImage had decoded ahead of time.
 */
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <vector>

#include "core/Utility.h"
#include "shell/WordLists.h"
#include "shell/Resources.h"
#include "gfx/Atlas.h"
#include "platform/MessageBox.h"

namespace {

constexpr int LINE_BUFFER = 150; // 149 characters and the terminator

// Moves the whole process, so relative names opened afterwards are looked up there. A folder that
// cannot be entered raises no error here: the open that follows fails instead, and the loaders
// then log where they were. An empty folder name leaves the working folder alone.
void enterFolder(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
}

std::string workingFolder() {
    std::error_code ec;
    std::string cwd = std::filesystem::current_path(ec).string();
    return cwd;
}

void logWorkingFolder() {
    std::cout << "Current working directory is " << workingFolder() << "\n";
}

// One signed 32-bit big-endian field; false (and -1) when the file ends inside it.
bool readField(std::FILE* file, std::int32_t& value) {
    // Bytes are joined by shifts, so the result does not depend on the machine's byte order: 00 00
    // 01 02 gives 258 and FF FF FF FF gives -1. A stored -1 and a field cut short thus leave the
    // same value, and only the return tells them apart.
    unsigned char b[4];
    if (std::fread(b, 1, 4, file) != 4) {
        value = -1;
        return false;
    }
    value = static_cast<std::int32_t>((std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) |
                                      (std::uint32_t(b[2]) << 8) | std::uint32_t(b[3]));
    return true;
}

// A line of at most 149 characters; at the end of the file the buffer keeps what it held.
bool readLine(std::FILE* file, char* buffer) {
    return std::fgets(buffer, LINE_BUFFER, file) != nullptr;
}

// x2 and y2 lie one past the last pixel: x 10 with w 5 covers 10 to 14 and gives x2 15.
BBox makeBox(int x, int y, int w, int h) {
    BBox box;
    box.x1 = x;
    box.y1 = y;
    box.x2 = x + w;
    box.y2 = y + h;
    box.w = w;
    box.h = h;
    return box;
}

// "<string>{{2,4},{30,40}}</string>" and the like: the numbers in order, 0 for a missing one.
std::vector<std::string> valuePieces(const char* line) {
    std::string value = util.trim(line);
    util.replaceFirst(value, "<string>", "");
    util.replaceFirst(value, "</string>", "");
    util.replaceAll(value, "{", "");
    util.replaceAll(value, "}", "");
    return util.split(value, ',');
}

// "{{2,4},{30,40}}" gives x 2, y 4, w 30 and h 40, so x2 is 32 and y2 is 44. Missing numbers stay
// 0, which leaves a box without size that cutSprite turns into no image.
BBox parseRect(const char* line) {
    std::vector<std::string> p = valuePieces(line);
    int v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < 4 && i < p.size(); i++)
        v[i] = std::atoi(p[i].c_str());
    return makeBox(v[0], v[1], v[2], v[3]);
}

void parsePair(const char* line, float& a, float& b) {
    std::vector<std::string> p = valuePieces(line);
    a = p.size() > 0 ? static_cast<float>(std::atof(p[0].c_str())) : 0.0f;
    b = p.size() > 1 ? static_cast<float>(std::atof(p[1].c_str())) : 0.0f;
}

} // namespace

// A line scanner, not an XML parser: it depends on each tag and each value standing on a line of
// its own. The result is false only when the frames key is not followed by its <dict>; a file
// without that key reads as a success and files nothing. What the callback returns is ignored, so
// one refused sprite does not stop the rest.
bool readAtlasList(std::FILE* file, AtlasCallback callback, int sheet) {
    char line[LINE_BUFFER] = "";
    bool listOpen = false;
    bool spriteOpen = false;
    while (!std::feof(file)) {
        readLine(file, line);
        if (std::feof(file)) break; // a last line without a line break is not read
        std::string token = util.trim(line);
        if (token == "<key>frames</key>") {
            readLine(file, line);
            if (util.trim(line) != "<dict>") {
                std::cout << "atlas read error - expecting frames <dict> but found: [" << line << "]\n";
                return false;
            }
            // This line is already the first sprite's key. It becomes the token and is handled in
            // this same pass, since the next pass would read beyond it.
            readLine(file, line);
            token = util.trim(line);
            listOpen = true;
        } else if (!listOpen) {
            continue;
        }
        if (spriteOpen) continue;
        // A sprite's own closing tag is consumed by the inner loop, so one seen here ends the
        // whole list. Lines after it are skipped unless another frames key turns up.
        if (token == "</dict>") {
            listOpen = false;
            continue;
        }
        std::string name = util.toLower(token);
        util.replaceFirst(name, "<key>", "");
        util.replaceFirst(name, "</key>", "");
        if (name.size() <= 1) {
            std::cout << " small error: fname is blank?\n";
            continue;
        }
        BBox frame, sourceColorRect;
        float offsetX = 0, offsetY = 0, sourceW = 0, sourceH = 0;
        readLine(file, line);
        // A key with no dictionary after it is passed over, and the scan goes on from the
        // following line.
        if (util.trim(line) != "<dict>") continue;
        spriteOpen = true;
        while (!std::feof(file)) {
            readLine(file, line);
            // Each test sees the current line: after a value was read, that is the value line.
            if (util.trim(line) == "<key>frame</key>") {
                readLine(file, line);
                frame = parseRect(line);
            }
            if (util.trim(line) == "<key>offset</key>") {
                readLine(file, line);
                parsePair(line, offsetX, offsetY);
            }
            // The value line is read and dropped; the callback is not told about rotation.
            if (util.trim(line) == "<key>rotated</key>") readLine(file, line);
            if (util.trim(line) == "<key>sourceColorRect</key>") {
                readLine(file, line);
                sourceColorRect = parseRect(line);
            }
            if (util.trim(line) == "<key>sourceSize</key>") {
                readLine(file, line);
                parsePair(line, sourceW, sourceH);
            }
            // The sprite is handed over only at its closing tag, so its keys may come in any order
            // and a sprite the file ends inside is not filed. Offsets and source size that were
            // not given stay 0.
            if (util.trim(line) == "</dict>") {
                if (callback)
                    callback(name, sheet, frame, offsetX, offsetY, sourceColorRect, sourceW, sourceH);
                spriteOpen = false;
                break;
            }
        }
    }
    return true;
}

namespace {
// A sheet's image being decoded on a worker; waited for at exit if never taken.
std::future<ALLEGRO_BITMAP*> preloads[MAX_SHEETS];
} // namespace

// Starts a decode unless the sheet already has one waiting to be taken. The future is the only
// link to the worker, and preloads has no lock, so this, dropPreloads and loadAtlas_cb belong on
// one thread. The file name must be a full path: the loaders change the process's working folder
// while the worker runs.
void Atlas::preloadImage(int sheet, const std::string& imageFile) {
    if (sheet < 0 || sheet >= MAX_SHEETS || preloads[sheet].valid()) return;
    // The async policy forces a thread of its own; the default one may put the decode off until
    // get(). The name is captured by value because the caller's string may be gone before the
    // worker reads it.
    preloads[sheet] = std::async(std::launch::async, [imageFile] {
        // New bitmaps' flags belong to the thread: this one makes memory bitmaps only.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        // A failed decode leaves null in the future, and loadAtlas_cb then loads the file itself.
        return al_load_bitmap(imageFile.c_str());
    });
}

// get() waits for the worker and empties the future, so the slot can be preloaded again and a
// second call finds nothing to do. The image is destroyed here because nobody else holds it.
void Atlas::dropPreloads() {
    for (std::future<ALLEGRO_BITMAP*>& preload : preloads)
        if (preload.valid())
            if (ALLEGRO_BITMAP* image = preload.get()) al_destroy_bitmap(image);
}

// The path comes without an extension, and both file names are made from it. The image has to be
// in its slot before the list is read, since callbacks cut sprites from it. If only the data file
// fails to open, the result is false but the image stays in its slot.
bool Atlas::loadAtlas_cb(AtlasCallback callback, int sheet, std::string path) {
    al_set_standard_file_interface();
    enterFolder(ResourcesPath);
    std::string dataName = path + ".plist";
    std::string imageName = path + ".png";
    if (sheet < 0 || sheet >= MAX_SHEETS) return false;
    // valid() is asked first because get() on an empty future is undefined. A decode still running
    // is waited for here, and taking it frees the slot for another preload.
    ALLEGRO_BITMAP* decoded = preloads[sheet].valid() ? preloads[sheet].get() : nullptr;
    if (decoded) {
        // To the kind of bitmap asked for now, as a load would have made it.
        al_convert_bitmap(decoded);
        sheets[sheet].bmp = decoded;
    } else {
        sheets[sheet].bmp = al_load_bitmap(imageName.c_str());
    }
    if (!sheets[sheet].bmp) {
        std::cout << "Atlas::loadAtlas_cb() image file open error: " << imageName << "\n";
        logWorkingFolder();
        return false;
    }
    std::cout << "Atlas::loadAtlas_cb() " << imageName
              << " PIXEL FORMAT BITS: " << al_get_pixel_format_bits(al_get_bitmap_format(sheets[sheet].bmp))
              << " \n";
    std::FILE* file = std::fopen(dataName.c_str(), "r");
    if (!file) {
        std::cout << "Atlas::loadAtlas_cb() data file open error: " << dataName << "\n";
        logWorkingFolder();
        return false;
    }
    std::cout << "loading atlas data...\n";
    bool ok = readAtlasList(file, callback, sheet);
    std::fclose(file);
    if (ok) std::cout << "done loading atlas.\n\n";
    return ok;
}

namespace {

// What differs between the kinds of layered sheet, so that one reader and one loader serve them
// all. A layer from maxLayers up is logged as an error, while storeLayers is where the table
// really ends; the two differ for the boss only. countLayer is the one layer whose records
// lengthen the animation.
struct FrameKind {
    const char* loaderName;  // for the open errors
    const char* placeholder; // start of the placeholder line
    const char* progress;    // count line after a placeholder ("" for none)
    int maxAnims;
    int maxLayers;   // layers that pass the range check
    int storeLayers; // layers the table can hold
    float cellW, cellH;
    float anchorY;
    int frameMs;
    int countLayer;
};

// Indexed by FrameFileKind, so the rows must stay in the order of that enum: gladiator, boss,
// lion, crowd.
const FrameKind frameKinds[] = {
    {"Atlas::loadGladiatorAtlas_binary()", "FATAL ATLAS ERROR on glad  frame: ", "loaded so far: ",
     MAX_ANIMATIONS, MAX_LAYERS, MAX_LAYERS, 128, 128, 19, FRAME_MS_FIGHTER, 0},
    {"Atlas::loadBossAtlas_binary()", "FATAL ATLAS ERROR on boss frame: ", "progress: ", MAX_BOSS_ANIMATIONS,
     MAX_BOSS_LAYERS, MAX_LAYERS, 128, 128, 22, FRAME_MS_FIGHTER, 0},
    {"Atlas::loadLionAtlas_binary()", "FATAL ATLAS ERROR on lion frame: ", "progress: ", MAX_LION_ANIMATIONS,
     MAX_LAYERS, MAX_LAYERS, 128, 128, 14, FRAME_MS_FIGHTER, LAYER_LION},
    {"Atlas::loadCrowdAtlas_binary()", "FATAL ATLAS ERROR on crowd  frame: ", "", MAX_CROWD_ANIMATIONS,
     MAX_CROWD_LAYERS, MAX_CROWD_LAYERS, 50, 60, 0, FRAME_MS_CROWD, 0},
};

// For the log only. Lion and crowd records are described with the gladiator's names, as there is
// no separate case for them here.
void logRecord(FrameFileKind kind, const char* head, int anim, int dir, int layer, int frame) {
    std::cout << head << frame
              << " anim: " << (kind == FRAMES_BOSS ? bossAnimationName(anim) : gladiatorAnimationName(anim))
              << " layer:" << (kind == FRAMES_BOSS ? bossLayerName(layer) : gladiatorLayerName(layer))
              << " direction:" << directionName(dir) << "\n";
}

// A template because AnimFrame and AnimFrame2 are separate types that share these fields. The
// sprite's halves are whole-number divisions, so a width of 25 gives 12. Setting loaded makes
// readFrameRecords pass over any later record for the same slot.
template <typename Frame> void placeFrame(Frame& f, const FrameKind& k, int w, int h) {
    f.cellW = k.cellW;
    f.cellH = k.cellH;
    f.halfCellW = k.cellW / 2;
    f.halfCellH = k.cellH / 2;
    f.w = w;
    f.h = h;
    f.halfW = w / 2;
    f.halfH = h / 2;
    f.anchorX = 0;
    f.anchorY = k.anchorY;
    f.loaded = true;
}

} // namespace

// A record is ten fields: animation, direction, layer, frame, the rectangle on the sheet (x, y, w,
// h) and the offset in the cell (ox, oy). Crowd records put the character in front, which makes
// eleven. The result counts the records read, including placeholders, refused ones and duplicates,
// so it is not the number of frames stored.
int readFrameRecords(std::FILE* file, FrameFileKind kind, int sheet, const std::string& path) {
    const FrameKind& k = frameKinds[kind];
    int count = 0;
    std::int32_t v[11];
    const int fields = kind == FRAMES_CROWD ? 11 : 10;
    while (true) {
        // Only a missing first field ends the loop. A record cut short later is still handled,
        // with -1 in the fields that are gone; if the file stops after w, then h, ox and oy are
        // all -1.
        if (!readField(file, v[0])) break;
        for (int i = 1; i < fields; i++)
            readField(file, v[i]);
        count++;
        // Steps over the character, so that r[0] is the animation for every kind.
        const int* r = kind == FRAMES_CROWD ? v + 1 : v;
        int character = kind == FRAMES_CROWD ? v[0] : 0;
        int anim = r[0], dir = r[1], layer = r[2], frame = r[3];
        int x = r[4], y = r[5], w = r[6], h = r[7], ox = r[8], oy = r[9];

        // Any negative index marks a boss placeholder, but for the others it must be exactly -1: a
        // gladiator layer of -2 goes on to the range checks and is logged there as an error.
        bool placeholder = kind == FRAMES_BOSS ? (anim < 0 || dir < 0 || layer < 0 || frame < 0)
                                               : (anim == -1 || dir == -1 || layer == -1 || frame == -1);
        if (placeholder) {
            logRecord(kind, k.placeholder, anim, dir, layer, frame);
            if (*k.progress) std::cout << k.progress << count << "\n";
            continue;
        }
        if (kind == FRAMES_CROWD && character != 0 && character != 1) continue;

        bool bad = false;
        // Stays true while nothing worse than the layer's name limit is wrong. Only the boss case
        // uses it: a layer of MAX_BOSS_LAYERS is logged but kept as long as it is below
        // storeLayers, whereas a bad direction, animation or frame clears the flag and the record
        // is dropped.
        bool layerOnly = true;
        if (kind == FRAMES_GLADIATOR) {
            if (dir < 0 || dir >= MAX_DIRS) {
                std::cout << " ERROR direction=" << dir << "\n";
                bad = true;
            }
            if (anim < 0 || anim >= k.maxAnims) {
                std::cout << " ERROR animation=" << anim << "    MAX_ANIMATIONS=" << k.maxAnims << "\n";
                bad = true;
            }
            if (frame < 0 || frame >= MAX_FRAMES) {
                std::cout << " ERROR frame=" << frame << "\n";
                bad = true;
            }
            if (layer < 0 || layer >= k.maxLayers) {
                std::cout << " ERROR layer=" << layer << "\n";
                bad = true;
            }
            layerOnly = false;
        } else {
            const char* animLimit = kind == FRAMES_BOSS   ? "    MAX_BOSS_ANIMATIONS="
                                    : kind == FRAMES_LION ? "    MAX_LION_ANIMATIONS="
                                                          : "    MAX_CROWD_ANIMATIONS=";
            const char* layerLimit = kind == FRAMES_BOSS   ? "  MAX_BOSS_LAYERS="
                                     : kind == FRAMES_LION ? "  MAX_LAYERS="
                                                           : "  MAX_CROWD_LAYERS=";
            if (dir < 0 || dir >= MAX_DIRS) {
                std::cout << "FATAL ERROR direction=" << dir << "  MAX_DIRS=" << MAX_DIRS << "\n";
                bad = true;
                layerOnly = false;
            }
            if (anim < 0 || anim >= k.maxAnims) {
                std::cout << "FATAL ERROR animation=" << anim << animLimit << k.maxAnims << "\n";
                bad = true;
                layerOnly = false;
            }
            if (frame < 0 || frame >= MAX_FRAMES) {
                std::cout << "FATAL ERROR frame=" << frame << "  MAX_FRAMES=" << MAX_FRAMES << "\n";
                bad = true;
                layerOnly = false;
            }
            if (layer < 0 || layer >= k.maxLayers) {
                std::cout << "FATAL ERROR layer=" << layer << layerLimit << k.maxLayers << "\n";
                bad = true;
                // From storeLayers on there is no slot for the layer, and keeping the record would
                // write outside the table.
                if (layer < 0 || layer >= k.storeLayers) layerOnly = false;
            }
        }
        // The boss table has room for every gladiator layer: a boss layer past its own names is still kept.
        if (bad && !(kind == FRAMES_BOSS && layerOnly)) continue;

        if (kind == FRAMES_CROWD) {
            Animation2Crowd& a = atlas.crowdAnims[character][dir][anim];
            AnimFrame2& f = a.frames[frame][layer];
            // The first record for a slot wins, and later ones are dropped without a message.
            if (f.loaded) continue;
            placeFrame(f, k, w, h);
            f.placeBox = makeBox(ox, oy, w, h);
            f.srcBox = makeBox(x, y, w, h);
            f.sheet = sheet;
            // The highest frame number of the counting layer sets the length: frame 7 on layer 0
            // gives 8 frames and 1600 ms at the crowd's 200 ms. Records of other layers leave the
            // count alone.
            if (layer == k.countLayer && frame + 1 > a.frameCount) a.frameCount = frame + 1;
            a.durationMs = a.frameCount * k.frameMs;
        } else if (kind == FRAMES_LION) {
            Animation& a = atlas.lionAnims[dir][anim];
            if (a.frames[frame][layer].loaded) {
                logRecord(kind, "FATAL ATLAS ERROR ALREADY SET lion  frame: ", anim, dir, layer, frame);
                std::cout << "filename: " << path << "\n";
                continue;
            }
            AnimFrame& f = a.frames.slot(frame, layer);
            placeFrame(f, k, w, h);
            f.box = makeBox(ox, oy, w, h);
            // Lion frames get a sub-bitmap of their own, while the other kinds keep only the sheet
            // number and the source box. The sheet's image must therefore be loaded before lion
            // records are read, or the frames are filed without one.
            ALLEGRO_BITMAP* parent = sheet >= 0 && sheet < MAX_SHEETS ? atlas.sheets[sheet].bmp : nullptr;
            // A rectangle cut short by the end of the file holds -1s: no image rather than a bad one.
            f.bitmap = parent && w > 0 && h > 0 && x >= 0 && y >= 0 ? al_create_sub_bitmap(parent, x, y, w, h)
                                                                    : nullptr;
            if (layer == k.countLayer && frame + 1 > a.frameCount) a.frameCount = frame + 1;
            a.durationMs = a.frameCount * k.frameMs;
        } else {
            Animation2& a =
                kind == FRAMES_BOSS ? atlas.bossAnims[dir][anim] : atlas.gladiatorAnims[dir][anim];
            if (a.frames[frame][layer].loaded) continue;
            AnimFrame2& f = a.frames.slot(frame, layer);
            placeFrame(f, k, w, h);
            f.placeBox = makeBox(ox, oy, w, h);
            f.srcBox = makeBox(x, y, w, h);
            f.sheet = sheet;
            // A gladiator or boss animation whose counting layer reaches frame 7 has 8 frames and
            // lasts 720 ms. The duration is worked out again with each record, so it is right in
            // whatever order they come.
            if (layer == k.countLayer && frame + 1 > a.frameCount) a.frameCount = frame + 1;
            a.durationMs = a.frameCount * k.frameMs;
        }
    }
    return count;
}

namespace {

// Loads the image first and the records second, as lion frames are cut while their records are
// read. Success means that both files opened; records that were refused only show in the log.
bool loadFrameFile(FrameFileKind kind, int sheet, const std::string& path) {
    const FrameKind& k = frameKinds[kind];
    al_set_standard_file_interface();
    enterFolder(ResourcesPath);
    std::string dataName = path + ".plist.bin";
    std::string imageName = path + ".png";
    if (kind != FRAMES_CROWD) std::cout << "loading " << dataName << "\n";
    if (sheet < 0 || sheet >= MAX_SHEETS) return false;
    // Read from the file each time: a preload waiting for this sheet is not taken here, only by
    // loadAtlas_cb.
    atlas.sheets[sheet].bmp = al_load_bitmap(imageName.c_str());
    if (!atlas.sheets[sheet].bmp) {
        std::cout << k.loaderName << " image file open error: " << imageName << "\n";
        logWorkingFolder();
        return false;
    }
    std::FILE* file = std::fopen(dataName.c_str(), "rb");
    if (!file) {
        std::cout << k.loaderName << " data file open error: " << dataName << "\n";
        logWorkingFolder();
        return false;
    }
    switch (kind) {
    case FRAMES_GLADIATOR:
        std::cout << "loading atlas data...\n";
        break;
    case FRAMES_BOSS:
        std::cout << "Atlas::loadBossAtlas_binary()  loading atlas data...\n";
        break;
    case FRAMES_LION:
        std::cout << "Atlas::loadLionAtlas_binary()  loading atlas data...\n";
        break;
    case FRAMES_CROWD:
        std::cout << "loading atlas data: " << dataName << "...\n";
        break;
    }
    int count = readFrameRecords(file, kind, sheet, path);
    std::fclose(file);
    switch (kind) {
    case FRAMES_GLADIATOR:
        std::cout << "done loading gladiator atlas.  sprites loaded : " << count << " \n\n";
        break;
    case FRAMES_BOSS:
        std::cout << "done loading boss atlas binary. sprites loaded:" << count << "\n\n";
        break;
    case FRAMES_LION:
        std::cout << "done loading lion atlas binary. sprites loaded:" << count << "\n\n";
        break;
    case FRAMES_CROWD:
        std::cout << "done loading crowd atlas.\n\n";
        break;
    }
    return true;
}

} // namespace

bool Atlas::loadGladiatorAtlas_binary(int sheet, std::string path) {
    return loadFrameFile(FRAMES_GLADIATOR, sheet, path);
}
bool Atlas::loadBossAtlas_binary(int sheet, std::string path) {
    return loadFrameFile(FRAMES_BOSS, sheet, path);
}
bool Atlas::loadLionAtlas_binary(int sheet, std::string path) {
    return loadFrameFile(FRAMES_LION, sheet, path);
}
bool Atlas::loadCrowdAtlas_binary(int sheet, std::string path) {
    return loadFrameFile(FRAMES_CROWD, sheet, path);
}

// A record is a direction, an animation, a count and then that many layer ids. The fields 0, 3, 2,
// 5, 7 make direction 0 of animation 3 draw layer 5 and then layer 7. When two lists name the same
// animation, the later one stands. The result is false only for a list that is too long, and then
// no animation has changed.
bool readBinaryDrawOrder(std::FILE* file, bool boss, const std::string& fileName) {
    const int maxAnims = boss ? MAX_BOSS_ANIMATIONS : MAX_ANIMATIONS;
    struct Record {
        std::int32_t dir, anim, count;
        std::vector<std::int32_t> ids;
    };
    // The whole file is read before any list changes: a file that cannot be
    // read at all changes none.
    std::vector<Record> records;
    auto damaged = [&](const std::string& why, const char* outcome) {
        std::cout << "ERROR: draw order file " << fileName << " " << why << "; " << outcome << ".\n";
    };
    while (true) {
        Record r;
        // A file that ends inside these three fields ends the reading without a message, and the
        // partial record is dropped.
        if (!readField(file, r.dir) || !readField(file, r.anim) || !readField(file, r.count)) break;
        // A list longer than the table's would be written past its end, and
        // the ids after it could not be told from the next record: nothing
        // in such a file can be trusted.
        if (r.count > MAX_LAYERS) {
            damaged("gives a list of " + std::to_string(r.count) + " layers (at most " +
                        std::to_string(MAX_LAYERS) + ")",
                    "the file is not used");
            return false;
        }
        // A list of no layers, or fewer than none, draws nothing and takes no
        // ids: the next record follows at once.
        if (r.count < 0) {
            damaged("gives a list of " + std::to_string(r.count) + " layers", "that list draws nothing");
            r.count = 0;
        }
        // Ids the file ends before are -1, which names no layer: the rest of
        // the list is passed over and every list read before it is kept.
        r.ids.assign(static_cast<std::size_t>(r.count), -1);
        bool cut = false;
        // With a count of 4 and only two ids left in the file, the list becomes those two followed
        // by -1 and -1. It is still stored below, and the reading stops after it.
        for (std::int32_t i = 0; i < r.count && !cut; i++) {
            if (readField(file, r.ids[static_cast<std::size_t>(i)])) continue;
            damaged("ends inside a list of " + std::to_string(r.count) + " layers, after " +
                        std::to_string(i),
                    "the rest of that list is not drawn");
            cut = true;
        }
        records.push_back(std::move(r));
        if (cut) break;
    }
    for (const Record& r : records) {
        // A list for no animation of the table is read and dropped.
        if (r.dir < 0 || r.dir >= MAX_DIRS || r.anim < 0 || r.anim >= maxAnims) continue;
        Animation2& a = boss ? atlas.bossAnims[r.dir][r.anim] : atlas.gladiatorAnims[r.dir][r.anim];
        // Ids are kept as the file gives them; the drawers pass over any that names no layer.
        std::copy(r.ids.begin(), r.ids.end(), a.drawOrder);
        // Ids beyond a shorter new list stay in the array, so the count is what bounds the valid
        // ones. It lies between 0 and MAX_LAYERS after the checks above.
        a.drawOrderCount = r.count;
    }
    return true;
}

namespace {

// The file is opened by its bare name, so the folder has to be entered first. This is
// GladiatorPath, not the ResourcesPath the sheets are loaded from.
bool loadBinaryDrawOrderFile(bool boss) {
    al_set_standard_file_interface();
    enterFolder(GladiatorPath);
    std::cout << (boss ? "loading BOSS draw order from " : "loading gladator draw order from ")
              << workingFolder() << "\n";
    const char* fileName = boss ? "boss_draworder.bin" : "gladiator_draworder.bin";
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file) {
        std::cout << (boss ? " loadBossDrawOrder_bin file open error. CWD:"
                           : " loadGladiatorDrawOrder_bin file save error. CWD:")
                  << workingFolder() << "\n";
        return false;
    }
    const bool read = readBinaryDrawOrder(file, boss, fileName);
    if (read) std::cout << "done loading draw order. \n";
    std::fclose(file);
    return read;
}

} // namespace

// The path argument is ignored here and in the boss version: folder and file name are fixed in
// loadBinaryDrawOrderFile.
bool loadGladiatorDrawOrder_bin(std::string) {
    return loadBinaryDrawOrderFile(false);
}
bool loadBossDrawOrder_bin(std::string) {
    return loadBinaryDrawOrderFile(true);
}

// Expects a <group> line, a line with animation and direction joined by '_', and then pairs of a
// <layer> line and a layer name. Layers are appended in file order. The file should hold nothing
// else, because a pass that meets some other line appends the last layer once more.
void readCrowdDrawOrder(std::FILE* file, int character) {
    char line[LINE_BUFFER] = "";
    int anim = -1, dir = -1, layer = -1;
    // Only -4 and -5 name a spectator table. For any other number the layer is never looked up, so
    // the file is read through, nothing is stored and each pass logs an error.
    int slot = character == -4 ? 0 : character == -5 ? 1 : -1;
    int c = std::fgetc(file);
    if (c == EOF) return;
    std::ungetc(c, file);
    while (!std::feof(file)) {
        // A read that finds only the end of the file would repeat the last layer: stop there.
        if (!readLine(file, line)) break;
        if (util.trim(line) == "<group>") {
            readLine(file, line);
            std::vector<std::string> pieces = util.split(util.toLower(util.trim(line)), '_');
            anim = pieces.size() > 0 ? animationFromName(pieces[0]) : -1;
            dir = pieces.size() > 1 ? directionFromName(pieces[1]) : -1;
            // The token list serves every family: a gladiator or arena token is no spectator animation.
            if (anim >= MAX_CROWD_ANIMATIONS) anim = -1;
            // Forgets the previous group's last layer, which would otherwise be added to this
            // group if no layer line followed. The next line is then read at once, so that the
            // layer test below sees it in this same pass.
            layer = -1;
            readLine(file, line);
        }
        if (util.trim(line) == "<layer>") {
            readLine(file, line);
            if (slot >= 0) layer = crowdLayerFromName(util.toLower(util.trim(line)));
        }
        if (anim >= 0 && dir >= 0 && layer >= 0) {
            if (slot >= 0) {
                Animation2Crowd& a = atlas.crowdAnims[slot][dir][anim];
                // Appends to what the animation already has, so reading a file twice lengthens the
                // list. Layers beyond MAX_CROWD_LAYERS are dropped.
                if (a.drawOrderCount < MAX_CROWD_LAYERS) a.drawOrder[a.drawOrderCount++] = layer;
            }
        } else {
            std::cout << "Draw Order Error: character: " << character
                      << "  animation: " << gladiatorAnimationName(anim)
                      << " layer:" << gladiatorLayerName(layer) << "  direction: " << dir << "\n";
            std::cout << "buffer: " << line << "\n";
        }
    }
}

// Unlike the sheet loaders, this takes the file name with its extension. Lines that
// readCrowdDrawOrder refuses do not make the result false.
bool Atlas::loadDrawOrder(int character, std::string path) {
    al_set_standard_file_interface();
    enterFolder(ResourcesPath);
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        std::cout << "Atlas::loadDrawOrder() data file open error: " << path << "\n";
        logWorkingFolder();
        return false;
    }
    std::cout << "loading atlas draw order data...\n";
    readCrowdDrawOrder(file, character);
    std::fclose(file);
    std::cout << "done loading draw order.\n\n";
    return true;
}

// A record is direction, animation, frame, type and point count, followed by that many x and y
// pairs. Kind 0 fills the gladiator's tables, 1 the lion's and 2 the boss's, the same order as the
// file names in loadPolygons. A later record for the same frame and type replaces the earlier one.
void readPolygons(std::FILE* file, int kind) {
    while (true) {
        std::int32_t dir, anim, frame, type, count;
        if (!readField(file, dir)) break;
        readField(file, anim);
        readField(file, frame);
        readField(file, type);
        if (!readField(file, count)) break;
        FrameGrid<PolyFrame, MAX_FRAMES, MAX_POLY_TYPES>* polys = nullptr;
        // The animation's upper limit is left out here because it depends on the kind. A record
        // that fits no table keeps poly null, but its points are still read, as the next record
        // starts right after them.
        bool known = dir >= 0 && dir < MAX_DIRS && anim >= 0 && frame >= 0 && frame < MAX_FRAMES &&
                     type >= 0 && type < MAX_POLY_TYPES;
        if (known && kind == 0 && anim < MAX_ANIMATIONS) polys = &atlas.gladiatorAnims[dir][anim].polys;
        if (known && kind == 1 && anim < MAX_LION_ANIMATIONS) polys = &atlas.lionAnims[dir][anim].polys;
        if (known && kind == 2 && anim < MAX_BOSS_ANIMATIONS) polys = &atlas.bossAnims[dir][anim].polys;
        PolyFrame* poly = polys ? &polys->slot(frame, type) : nullptr;
        if (poly) {
            // Only the stored count is limited. The loop below runs on the file's own count, so
            // with two points too many the extra two are read and dropped, and the next record is
            // found. A negative count stores an empty polygon and reads no points.
            poly->count = count < 0 ? 0 : count > MAX_POLY_POINTS ? MAX_POLY_POINTS : count;
            // Clears points left by a longer polygon that was stored here before.
            for (auto& point : poly->points)
                point[0] = point[1] = 0.0f;
        }
        bool fileEnded = false;
        // If the file ends inside the points, the loop goes on without reading and sets the
        // remaining kept points to -1, so the stored count still matches what was written. The
        // break at its foot keeps a huge count from running on after that.
        for (std::int32_t i = 0; i < count; i++) {
            std::int32_t x = -1, y = -1;
            if (!fileEnded) {
                if (!readField(file, x)) fileEnded = true;
                if (!readField(file, y)) fileEnded = true;
            }
            if (poly && i < MAX_POLY_POINTS) {
                poly->points[i][0] = static_cast<float>(x);
                poly->points[i][1] = static_cast<float>(y);
            }
            if (fileEnded && (!poly || i >= MAX_POLY_POINTS)) break; // nothing more to read or keep
        }
        if (fileEnded) break;
    }
}

// Returns nothing, so a file that cannot be opened is reported only by the message box, and the
// polygons stay as they were. A kind outside 0 to 2 takes the same path without trying to open
// anything.
void loadPolygons(int kind) {
    al_set_standard_file_interface();
    enterFolder(GladiatorPath);
    static const char* const files[] = {"gladiator_poly.bin", "lion_poly.bin", "boss_poly.bin"};
    std::FILE* file = kind >= 0 && kind <= 2 ? std::fopen(files[kind], "rb") : nullptr;
    if (!file) {
        showErrorBox(nullptr, "Error", "Error",
                     std::string("Failed to open poly  \n\nData Path: ") + ResourcesPath + "\n");
        return;
    }
    readPolygons(file, kind);
    std::fclose(file);
}
