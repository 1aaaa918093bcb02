// Turns the interface lettering (a text pixel map) into a TrueType font the
// display loads like any other: every lit pixel becomes a square of the
// outline, so at the main size one font pixel is one scene pixel and the
// monochrome rasteriser reproduces the map exactly.
//
// usage: make_ui_font GLYPHS.txt OUT.TTF
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRowsAbove = 7; // rows standing on the baseline
constexpr int kMaxRows = 9;   // with the two hanging below it
// The outline y of a row edge is (kRowsAbove - row) * kUnit, so row 0 spans 768 to 896 and row 7,
// the first hanging one, spans -128 to 0.
constexpr int kUnit = 128;    // font units per pixel
constexpr int kEmPixels = 12; // the main interface size: one em is 12 pixels
// A line is 12 pixels: the capitals start at its top, the hanging rows end
// two below the baseline and the rest is the gap to the next line, so a
// 12-pixel label box holds its text whole.
constexpr int kAscentPixels = kRowsAbove;
constexpr int kDescentPixels = kMaxRows - kRowsAbove;
// 12 - 7 - 2 leaves 3 pixels, so ascent, descent and gap add up to exactly one em.
constexpr int kLineGapPixels = kEmPixels - kAscentPixels - kDescentPixels;

// Rows run from the top down and each is `width` characters of '.' or '#'. A parsed glyph has at
// least one row, so empty `rows` means the glyph was never read.
struct Glyph {
    std::vector<std::string> rows;
    int width = 0;
};

struct Rect {
    int x0, y0, x1, y1; // font units, y up
};

// A growing buffer that writes numbers high byte first, the order TrueType requires whatever the
// host's own order is.
class Bytes {
  public:
    std::vector<uint8_t> v;
    void u8(int x) { v.push_back(static_cast<uint8_t>(x)); }
    // Keeps the low 16 bits, so negative values come out in two's complement: the descent of -256
    // is written as FF 00.
    void u16(int x) {
        u8((x >> 8) & 0xff);
        u8(x & 0xff);
    }
    void u32(uint32_t x) {
        u16(static_cast<int>(x >> 16));
        u16(static_cast<int>(x & 0xffff));
    }
    void pad4() {
        while (v.size() % 4)
            u8(0);
    }
    void append(const Bytes& o) { v.insert(v.end(), o.v.begin(), o.v.end()); }
};

// Adds the data as big-endian 32-bit words, wrapping at 2^32. A short last word is filled with
// zeros, so an unpadded table gives the same sum as its padded copy in the file.
uint32_t checksum(const std::vector<uint8_t>& d, size_t from, size_t len) {
    uint32_t sum = 0;
    for (size_t i = 0; i < len; i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < len ? d[from + i + k] : 0);
        sum += word;
    }
    return sum;
}

// Each line holds a name and then the rows from the top down, split at spaces. Success means `out`
// has all 95 printable characters; NOTDEF may still be absent, which main checks. On failure `out`
// can be partly filled.
bool readGlyphs(const std::string& path, std::map<int, Glyph>& out, Glyph& notdef) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "cannot read " << path << "\n";
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A comment takes two semicolons because a single one is the name of the ';' glyph.
        if (line.empty() || line.rfind(";;", 0) == 0) continue;
        std::istringstream words(line);
        std::string name, row;
        words >> name;
        Glyph g;
        while (words >> row)
            g.rows.push_back(row);
        if (g.rows.empty() || g.rows.size() > kMaxRows) {
            std::cerr << path << ":" << lineNo << ": a glyph needs 1 to " << kMaxRows << " rows\n";
            return false;
        }
        g.width = static_cast<int>(g.rows[0].size());
        for (const std::string& r : g.rows) {
            if (static_cast<int>(r.size()) != g.width || r.find_first_not_of(".#") != std::string::npos) {
                std::cerr << path << ":" << lineNo << ": rows must be equally wide and only '.' or '#'\n";
                return false;
            }
        }
        // Kept apart from `out` because it has no character code. If it is repeated, the last one
        // wins.
        if (name == "NOTDEF") {
            notdef = g;
            continue;
        }
        // The space is spelled SP since splitting at whitespace could never yield it. Other longer
        // names give -1 and fail the range test; the unsigned cast keeps high bytes from turning
        // negative.
        const int code = name == "SP" ? ' ' : (name.size() == 1 ? static_cast<unsigned char>(name[0]) : -1);
        if (code < 32 || code > 126 || out.count(code)) {
            std::cerr << path << ":" << lineNo << ": bad or repeated character '" << name << "'\n";
            return false;
        }
        out[code] = g;
    }
    // The single cmap segment needs an unbroken range, and main's byCode[c] would quietly insert
    // an empty glyph for a gap.
    for (int c = 32; c <= 126; ++c) {
        if (!out.count(c)) {
            std::cerr << path << ": no glyph for '" << static_cast<char>(c) << "'\n";
            return false;
        }
    }
    return true;
}

// Horizontal runs of lit pixels, merged downward while the run below is the same.
std::vector<Rect> rectsOf(const Glyph& g) {
    struct Run {
        int c0, c1, r0, r1;
    };
    // `open` holds the rectangles that reach down to the row above, `done` those that can grow no
    // more. For the rows "##", "##", "#." the first two merge into columns 0-2, rows 0-2, and the
    // third starts a new rectangle at columns 0-1.
    std::vector<Run> done, open;
    for (int r = 0; r < static_cast<int>(g.rows.size()); ++r) {
        std::vector<Run> next;
        const std::string& row = g.rows[r];
        for (int c = 0; c < g.width;) {
            if (row[c] != '#') {
                ++c;
                continue;
            }
            int e = c;
            while (e < g.width && row[e] == '#')
                ++e;
            auto above =
                std::find_if(open.begin(), open.end(), [&](const Run& o) { return o.c0 == c && o.c1 == e; });
            if (above != open.end()) {
                Run grown = *above;
                grown.r1 = r + 1;
                // Taken out so that what remains in `open` after the row is just the runs that
                // ended; left in, the shorter copy would be output as well.
                open.erase(above);
                next.push_back(grown);
            } else {
                next.push_back({c, e, r, r + 1});
            }
            c = e;
        }
        done.insert(done.end(), open.begin(), open.end());
        open = next;
    }
    // Runs touching the last row have no row below to close them.
    done.insert(done.end(), open.begin(), open.end());
    std::vector<Rect> rects;
    for (const Run& u : done)
        rects.push_back(
            {u.c0 * kUnit, (kRowsAbove - u.r1) * kUnit, u.c1 * kUnit, (kRowsAbove - u.r0) * kUnit});
    return rects;
}

// A blank glyph keeps `data` empty and every number 0.
struct Outline {
    Bytes data;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, points = 0, contours = 0;
};

Outline outlineOf(const Glyph& g) {
    Outline o;
    const std::vector<Rect> rects = rectsOf(g);
    // A glyph without lit pixels takes no bytes, which loca expresses as two equal offsets in a
    // row.
    if (rects.empty()) return o;
    o.xMin = o.yMin = 1 << 30;
    o.xMax = o.yMax = -(1 << 30);
    for (const Rect& r : rects) {
        o.xMin = std::min(o.xMin, r.x0);
        o.yMin = std::min(o.yMin, r.y0);
        o.xMax = std::max(o.xMax, r.x1);
        o.yMax = std::max(o.yMax, r.y1);
    }
    o.contours = static_cast<int>(rects.size());
    o.points = o.contours * 4;
    Bytes& b = o.data;
    b.u16(o.contours);
    b.u16(o.xMin);
    b.u16(o.yMin);
    b.u16(o.xMax);
    b.u16(o.yMax);
    // The index of each contour's last point: 3, 7, 11 and so on, matching the four corners pushed
    // per rectangle below.
    for (int i = 0; i < o.contours; ++i)
        b.u16(i * 4 + 3);
    b.u16(0); // no instructions: the squares already sit on the pixel grid
    for (int i = 0; i < o.points; ++i)
        b.u8(0x01); // on-curve, two-byte deltas
    // Clockwise with y up: up the left edge, along the top, down the right.
    std::vector<std::pair<int, int>> pts;
    for (const Rect& r : rects) {
        pts.push_back({r.x0, r.y0});
        pts.push_back({r.x0, r.y1});
        pts.push_back({r.x1, r.y1});
        pts.push_back({r.x1, r.y0});
    }
    // Coordinates are stored as steps from the previous point, carrying on across contours, with
    // all x before all y. A rectangle from (0, 640) to (256, 896), if first, gives x steps 0, 0,
    // 256, 0 and y steps 640, 256, 0, -256.
    int last = 0;
    for (const auto& p : pts) {
        b.u16(p.first - last);
        last = p.first;
    }
    last = 0;
    for (const auto& p : pts) {
        b.u16(p.second - last);
        last = p.second;
    }
    return o;
}

Bytes nameTable() {
    const std::vector<std::pair<int, std::string>> names = {{1, "Velmor Interface"},
                                                            {2, "Regular"},
                                                            {4, "Velmor Interface Regular"},
                                                            {6, "VelmorInterface-Regular"}};
    Bytes strings, b;
    b.u16(0);
    b.u16(static_cast<int>(names.size()));
    // The strings start after the 6-byte header and the 12-byte records: 6 + 12 * 4 = 54.
    b.u16(6 + 12 * static_cast<int>(names.size()));
    for (const auto& [id, text] : names) {
        b.u16(3);
        b.u16(1);
        b.u16(0x409);
        b.u16(id);
        b.u16(static_cast<int>(text.size() * 2));
        // Read before the text is appended, so it is this string's start within the storage area.
        // Characters take two bytes, so the 16-character first name puts the second at 32.
        b.u16(static_cast<int>(strings.v.size()));
        for (char ch : text)
            strings.u16(static_cast<unsigned char>(ch));
    }
    b.append(strings);
    return b;
}

} // namespace

// Everything is built in memory and the output is opened last, so bad input leaves an existing
// font file untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_ui_font GLYPHS.txt OUT.TTF\n";
        return 2;
    }
    std::map<int, Glyph> byCode;
    Glyph notdef;
    if (!readGlyphs(argv[1], byCode, notdef)) return 1;
    if (notdef.rows.empty()) {
        std::cerr << argv[1] << ": no NOTDEF glyph\n";
        return 1;
    }

    // Glyph 0 is the missing-character box, then the printable ASCII in order.
    std::vector<const Glyph*> glyphs = {&notdef};
    // Character c becomes glyph c - 31, which the cmap delta below relies on. The pointers stay
    // valid because std::map does not move its elements.
    for (int c = 32; c <= 126; ++c)
        glyphs.push_back(&byCode[c]);
    const int numGlyphs = static_cast<int>(glyphs.size());

    Bytes glyf, loca, hmtx;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, maxPoints = 0, maxContours = 0, maxAdvance = 0, maxExtent = 0;
    for (const Glyph* g : glyphs) {
        // Glyph i lies between loca entries i and i + 1, so the offset is taken before appending,
        // and one extra entry after the loop closes the last glyph.
        loca.u32(static_cast<uint32_t>(glyf.v.size()));
        const Outline o = outlineOf(*g);
        glyf.append(o.data);
        glyf.pad4();
        // One blank column separates letters: a glyph 5 pixels wide advances 6 * 128 = 768 units.
        const int advance = (g->width + 1) * kUnit;
        hmtx.u16(advance);
        hmtx.u16(o.contours ? o.xMin : 0);
        maxAdvance = std::max(maxAdvance, advance);
        if (o.contours) {
            xMin = std::min(xMin, o.xMin);
            yMin = std::min(yMin, o.yMin);
            xMax = std::max(xMax, o.xMax);
            yMax = std::max(yMax, o.yMax);
            // The side bearing written is xMin itself, so bearing plus outline width comes to
            // xMax.
            maxExtent = std::max(maxExtent, o.xMax);
        }
        maxPoints = std::max(maxPoints, o.points);
        maxContours = std::max(maxContours, o.contours);
    }
    loca.u32(static_cast<uint32_t>(glyf.v.size()));

    Bytes head;
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0); // checksum adjustment, set once the file is whole
    head.u32(0x5F0F3CF5);
    head.u16(0x000B); // baseline at 0, left side bearing at 0, integer scaling
    head.u16(kEmPixels * kUnit);
    for (int i = 0; i < 4; ++i)
        head.u32(0); // created, modified: fixed so builds are identical
    head.u16(xMin);
    head.u16(yMin);
    head.u16(xMax);
    head.u16(yMax);
    head.u16(0);
    head.u16(8);
    head.u16(2);
    head.u16(1); // long offsets in loca
    head.u16(0);

    Bytes hhea;
    hhea.u32(0x00010000);
    hhea.u16(kAscentPixels * kUnit);
    hhea.u16(-kDescentPixels * kUnit);
    hhea.u16(kLineGapPixels * kUnit);
    hhea.u16(maxAdvance);
    hhea.u16(0);
    hhea.u16(0);
    hhea.u16(maxExtent);
    hhea.u16(1);
    hhea.u16(0);
    hhea.u16(0);
    for (int i = 0; i < 4; ++i)
        hhea.u16(0);
    hhea.u16(0);
    // Says that hmtx has a full advance and bearing pair for every glyph, as the loop above wrote.
    hhea.u16(numGlyphs);

    Bytes maxp;
    maxp.u32(0x00010000);
    maxp.u16(numGlyphs);
    maxp.u16(maxPoints);
    maxp.u16(maxContours);
    maxp.u16(0);
    maxp.u16(0);
    maxp.u16(2);
    for (int i = 0; i < 9; ++i)
        maxp.u16(0);

    // One segment maps ' '..'~' onto glyphs 1..95; the closing segment is required.
    Bytes cmap;
    cmap.u16(0);
    cmap.u16(1);
    cmap.u16(3);
    cmap.u16(1);
    cmap.u32(12);
    cmap.u16(4);
    // 16 fixed bytes, then four arrays of two 2-byte entries: 32 in all.
    cmap.u16(16 + 2 * 4 * 2);
    cmap.u16(0);
    cmap.u16(4); // two segments
    cmap.u16(4);
    cmap.u16(1);
    cmap.u16(0);
    // End codes come first, then a padding word, start codes, deltas and range offsets, each array
    // listing the real segment before the closing one.
    cmap.u16(126);
    cmap.u16(0xFFFF);
    cmap.u16(0);
    cmap.u16(32);
    cmap.u16(0xFFFF);
    // Added to the code modulo 65536: 32 gives glyph 1 and 'A' (65) gives 34. The closing
    // segment's delta of 1 wraps 0xFFFF to glyph 0.
    cmap.u16(1 - 32);
    cmap.u16(1);
    cmap.u16(0);
    cmap.u16(0);

    Bytes post;
    // This version of the table carries no glyph names.
    post.u32(0x00030000);
    post.u32(0);
    post.u16(-kUnit);
    post.u16(kUnit);
    for (int i = 0; i < 5; ++i)
        post.u32(0);

    // Keep the tags in ascending order, since readers may search the directory by halving.
    const std::vector<std::pair<std::string, Bytes>> tables = {
        {"cmap", cmap}, {"glyf", glyf}, {"head", head},        {"hhea", hhea}, {"hmtx", hmtx},
        {"loca", loca}, {"maxp", maxp}, {"name", nameTable()}, {"post", post}};
    const int n = static_cast<int>(tables.size());
    // The largest power of two within the table count, for the directory's search fields: 9 tables
    // give 8 and 3, hence 128, 3 and 144 - 128 = 16.
    int pow2 = 1, log2 = 0;
    while (pow2 * 2 <= n) {
        pow2 *= 2;
        ++log2;
    }
    Bytes file;
    file.u32(0x00010000);
    file.u16(n);
    file.u16(pow2 * 16);
    file.u16(log2);
    file.u16(n * 16 - pow2 * 16);
    size_t offset = 12 + 16 * tables.size();
    size_t headOffset = 0;
    for (const auto& [tag, data] : tables) {
        for (char ch : tag)
            file.u8(ch);
        file.u32(checksum(data.v, 0, data.v.size()));
        file.u32(static_cast<uint32_t>(offset));
        // The true length is recorded while the offset moves on by the padded one: the 54-byte
        // head takes 56 bytes. The writing loop below must keep this order and padding or the
        // offsets go wrong.
        file.u32(static_cast<uint32_t>(data.v.size()));
        if (tag == "head") headOffset = offset;
        offset += (data.v.size() + 3) / 4 * 4;
    }
    for (const auto& entry : tables) {
        file.append(entry.second);
        file.pad4();
    }
    // Summed while the adjustment field is still zero; storing the difference there makes the
    // whole file add up to the constant. The field sits 8 bytes into head, after two 32-bit
    // values.
    const uint32_t adjust = 0xB1B0AFBAu - checksum(file.v, 0, file.v.size());
    for (int k = 0; k < 4; ++k)
        file.v[headOffset + 8 + k] = static_cast<uint8_t>(adjust >> (24 - 8 * k));

    // Binary mode stops newline translation from altering bytes. A failed open leaves the stream
    // in a failed state, so the single test after the write catches that too.
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.v.data()), static_cast<std::streamsize>(file.v.size()));
    if (!out) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
