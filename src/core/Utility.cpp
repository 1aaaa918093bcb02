/*
 * Shared helpers for chance, strings, geometry and outlined text, followed by checks on text,
 * addresses and folders that come from outside. The chance helpers draw on gameRand(), seeded when
 * util is constructed, while randomId() asks the system for random bytes. The checks build on each
 * other: isOpenableTarget() starts with isWebAddress(), both folder comparisons go through
 * resolvedFolder(), and clearRegularFiles() deletes only names that isReplayFileName() accepts.
 */
#include "core/Utility.h"

#include <allegro5/allegro_font.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/Clock.h"
#include "platform/Random.h"

Utility util;

// The seed is the wall clock in seconds, so two starts within the same second get the same seed.
Utility::Utility() {
    gameSrand(wallSeconds());
}

// For min below max the result excludes max: randomRange(0, 10) gives 0 to 9. Equal bounds return
// early, because a remainder by zero is undefined.
int Utility::randomRange(int min, int max) {
    if (min == max) return min;
    int r;
    do {
        r = min + gameRand() % (max - min);
    } while (r == max);
    return r;
}

// t runs from -1 to 1. At 0 the draws 1 to 49 succeed, at 1 the draws 1 to 99, and at -1 none; a
// draw of 0 fails whatever t is.
bool Utility::chanceFavoured(float t) {
    int r = gameRand() % 100;
    return r > 0 && r < static_cast<int>((t + 1.0f) * 50.0f);
}

// The mirror of chanceFavoured(), falling as t rises: at 0 the draws 1 to 50 succeed, at -1 the
// draws 1 to 99, and at 1 none.
bool Utility::chanceNotFavoured(float t) {
    int r = gameRand() % 100;
    return r > 0 && r <= static_cast<int>((1.0 - static_cast<double>(t)) * 50.0);
}

float Utility::clamp(float low, float high, float v) {
    if (v > high) return high;
    if (v < low) return low;
    return v;
}

// Neighbouring delimiters give an empty piece, but one at the very end does not: "a,,b," splits
// into "a", "" and "b". Empty text gives no pieces.
std::vector<std::string> Utility::split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, delimiter))
        pieces.push_back(piece);
    return pieces;
}

std::string Utility::trim(const std::string& text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto b = std::find_if_not(text.begin(), text.end(), blank);
    auto e = std::find_if(b, text.end(), blank);
    return std::string(b, e);
}

// Edits the text in place and returns false, with the text unchanged, when the pattern is absent.
bool Utility::replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    std::size_t pos = text.find(from);
    if (pos == std::string::npos) return false;
    text.replace(pos, from.size(), to);
    return true;
}

void Utility::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches everywhere and would never finish.
    if (from.empty()) return;
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Searching resumes behind the inserted text, so a replacement that contains the pattern
        // is not matched again: "a" to "aa" turns "ba" into "baa" and stops.
        pos += to.size();
    }
}

int Utility::findString(const std::string& text, const std::string& sub) {
    std::size_t pos = text.find(sub);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

// Works byte by byte. The cast to unsigned char is needed because tolower() is undefined for a
// negative char, which a byte above 127 can be.
std::string Utility::toLower(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Utility::toUpper(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Cuts toward zero to one decimal instead of rounding: 2.79 gives "2.7". A whole number is written
// without a decimal, so 3.0 gives "3".
std::string Utility::floatToString(float x) {
    float cut = std::trunc(x * 10.0f) / 10.0f;
    // Adding zero turns a negative zero into "0" rather than "-0".
    cut += 0.0f;
    std::ostringstream out;
    out << cut;
    return out.str();
}

std::string Utility::intToString(int n) {
    return std::to_string(n);
}

// The boxes are taken by value, so recalc() leaves the caller's own untouched. Edges count as part
// of a box: two that only meet at x = 10 overlap, with x1 and x2 both 10. The result carries just
// the corners and the flag; its width, height, centre and floats stay zero until recalc() is
// called on it.
BBox Utility::intersectBoxes(BBox a, BBox b) {
    a.recalc();
    b.recalc();
    BBox r;
    if (a.x2 >= b.x1 && a.x1 <= b.x2 && a.y2 >= b.y1 && a.y1 <= b.y2) {
        r.overlap = true;
        r.x1 = std::max(a.x1, b.x1);
        r.x2 = std::min(a.x2, b.x2);
        r.y1 = std::max(a.y1, b.y1);
        r.y2 = std::min(a.y2, b.y2);
    }
    return r;
}

// The corners may be in either order, since the smaller and larger are picked here. Points on the
// edge count as inside.
bool Utility::pointInRect(float x, float y, const BBox& box) {
    float minX = static_cast<float>(std::min(box.x1, box.x2));
    float maxX = static_cast<float>(std::max(box.x1, box.x2));
    float minY = static_cast<float>(std::min(box.y1, box.y2));
    float maxY = static_cast<float>(std::max(box.y1, box.y2));
    return minX <= x && x <= maxX && minY <= y && y <= maxY;
}

namespace {
// Keeps a negative or too large count from indexing outside the points array.
int pointCount(const PolyFrame& p) {
    return std::clamp(static_cast<int>(p.count), 0, MAX_POLY_POINTS);
}
} // namespace

// Counts the edges crossed by a ray going right from the point; an odd number means inside. In a
// square from 0 to 10, the point (5, 5) meets only the edge at x = 10, so it flips once. Starting
// j at the last point closes the outline. The test on y takes edges with just one end at or above
// y, which skips level edges and keeps yj - yi from being zero in the division.
bool Utility::pointInPolygon(float x, float y, const PolyFrame& polygon) {
    int n = pointCount(polygon);
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        float xi = polygon.points[i][0], yi = polygon.points[i][1];
        float xj = polygon.points[j][0], yj = polygon.points[j][1];
        if ((yi >= y) != (yj >= y)) {
            float xc = (xj - xi) * (y - yi) / (yj - yi) + xi;
            if (xc >= x) inside = !inside;
        }
    }
    return inside;
}

// This is the average of the corner points, not the centre of the area, so a cluster of points
// pulls it their way. An empty polygon gives (0, 0).
void Utility::polygonCentroid(const PolyFrame& polygon, float& x, float& y) {
    int n = pointCount(polygon);
    x = y = 0.0f;
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        x += polygon.points[i][0];
        y += polygon.points[i][1];
    }
    x /= static_cast<float>(n);
    y /= static_cast<float>(n);
}

void Utility::polygonMean(const PolyFrame& polygon, float& x, float& y) {
    polygonCentroid(polygon, x, y);
}

// Finds where the two endless lines cross, then tests that the crossing lies within both segments,
// ends included. For (0,0)-(4,4) and (0,4)-(4,0), d is -32, a is 0 and b is -16, which gives the
// crossing (2, 2). Parallel lines have d = 0 and return false, even when they lie on top of each
// other.
bool Utility::segmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                float y4) {
    float d = (x1 - x2) * (y3 - y4) - (x3 - x4) * (y1 - y2);
    if (d == 0.0f) return false;
    float a = x1 * y2 - y1 * x2;
    float b = x3 * y4 - y3 * x4;
    float px = ((x3 - x4) * a - (x1 - x2) * b) / d;
    float py = ((y3 - y4) * a - (y1 - y2) * b) / d;
    auto within = [](float v, float e1, float e2) { return std::min(e1, e2) <= v && v <= std::max(e1, e2); };
    return within(px, x1, x2) && within(px, x3, x4) && within(py, y1, y2) && within(py, y3, y4);
}

namespace {
// The eight black copies around the text, then the text: draw(colour, dx, dy)
// puts one copy down.
template <class Draw> void drawOutlined(bool holdCopies, ALLEGRO_COLOR colour, Draw&& draw) {
    // The outline takes the text's alpha so that both fade together.
    const ALLEGRO_COLOR shadow = al_map_rgba_f(0.0f, 0.0f, 0.0f, colour.a);
    static const float offsets[8][2] = {{1, 1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {-1, 1}, {1, -1}, {-1, -1}};
    // The nine copies come from one glyph page: held, they go to the renderer as one draw.
    const bool held = !holdCopies || al_is_bitmap_drawing_held();
    // A hold that the caller began is left for the caller to release; ending it here would break
    // up the caller's own batch.
    if (!held) al_hold_bitmap_drawing(true);
    for (const auto& o : offsets)
        draw(shadow, o[0], o[1]);
    // The coloured copy goes last so that it covers the black ones.
    draw(colour, 0.0f, 0.0f);
    if (!held) al_hold_bitmap_drawing(false);
}
} // namespace

void Utility::drawOutlinedTextFont(ALLEGRO_FONT* font, const std::string& text, float x, float y, int flags,
                                   ALLEGRO_COLOR colour) {
    if (!font) return;
    const char* s = text.c_str();
    drawOutlined(holdOutlineCopies, colour, [&](ALLEGRO_COLOR c, float dx, float dy) {
        al_draw_text(font, c, x + dx, y + dy, flags, s);
    });
}

void Utility::drawOutlinedUstr(ALLEGRO_FONT* font, const ALLEGRO_USTR* text, float x, float y, int flags,
                               ALLEGRO_COLOR colour) {
    if (!font || !text) return;
    drawOutlined(holdOutlineCopies, colour, [&](ALLEGRO_COLOR c, float dx, float dy) {
        al_draw_ustr(font, c, x + dx, y + dy, flags, text);
    });
}

// Returns 30 letters and digits, or an empty string when the system's random source fails, so
// callers have to test for that.
std::string Utility::randomId() {
    static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    constexpr int size = 62;
    // Bytes at or above 248 (4 x 62) are dropped so every character is equally likely.
    constexpr unsigned limit = 256 / size * size;
    std::string id;
    id.reserve(30);
    unsigned char buf[64];
    while (id.size() < 30) {
        ssize_t got = getrandom(buf, sizeof buf, 0);
        if (got < 0) {
            // A signal may interrupt the call before it delivers bytes; that is no failure, so it
            // is tried again.
            if (errno == EINTR) continue;
            std::printf("Utility::randomId() - no random source (errno %d).\n", errno);
            return std::string();
        }
        for (ssize_t i = 0; i < got && id.size() < 30; ++i)
            if (buf[i] < limit) id.push_back(alphabet[buf[i] % size]);
    }
    return id;
}

// Types 1 to 5 run backwards through slots 4 to 0, and 0, 6 and 20 have slots of their own. The -1
// for other types has to be tested before the result is used as an index.
int equipmentTypeToSlot(int polyType) {
    switch (polyType) {
    case 0:
        return 10;
    case 1:
        return 4;
    case 2:
        return 3;
    case 3:
        return 2;
    case 4:
        return 1;
    case 5:
        return 0;
    case 6:
        return 12;
    case 20:
        return 6;
    default:
        return -1;
    }
}

namespace {
// The folder with every link resolved, or "" when it isn't an existing folder.
std::string resolvedFolder(const std::string& path) {
    if (path.empty()) return std::string();
    char buf[PATH_MAX];
    // Resolving links and ".." parts lets callers compare real locations instead of spellings. A
    // path that does not exist fails here.
    if (!realpath(path.c_str(), buf)) return std::string();
    struct stat st {};
    if (stat(buf, &st) != 0 || !S_ISDIR(st.st_mode)) return std::string();
    return buf;
}

bool isUrlSafe(unsigned char c) {
    if (std::isalnum(c)) return true;
    // Unreserved and reserved URL characters, plus '%' for escapes; no quotes,
    // spaces, backslashes or control characters.
    static const char allowed[] = "-._~:/?#[]@!$&()*+,;=%";
    // strchr() also finds the string's closing zero, so a zero byte has to be ruled out
    // separately.
    return c != 0 && std::strchr(allowed, c) != nullptr;
}

} // namespace

bool isWebAddress(const std::string& s) {
    std::string lower;
    for (std::size_t i = 0; i < s.size() && i < 8; ++i)
        lower.push_back(static_cast<char>(std::tolower((unsigned char)s[i])));
    std::size_t scheme = 0;
    if (lower.rfind("http://", 0) == 0)
        scheme = 7;
    else if (lower.rfind("https://", 0) == 0)
        scheme = 8;
    else
        return false;
    // A scheme with nothing after it is no address.
    if (s.size() == scheme) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return isUrlSafe(static_cast<unsigned char>(c)); });
}

bool isOpenableTarget(const std::string& target, const std::string& userFolder) {
    if (isWebAddress(target)) return true;
    if (target.empty() || target[0] != '/') return false;
    std::string user = resolvedFolder(userFolder);
    std::string folder = resolvedFolder(target);
    if (user.empty() || folder.empty()) return false;
    if (folder == user) return true;
    // The closing slash keeps a sibling from passing as a sub-folder: "/data/me2" begins with
    // "/data/me" but not with "/data/me/". The root already ends in one.
    std::string prefix = user == "/" ? user : user + "/";
    return folder.compare(0, prefix.size(), prefix) == 0;
}

bool isReplayFolder(const std::string& folder, const std::string& replayFolder) {
    std::string a = resolvedFolder(folder);
    // Two folders that don't exist both resolve to an empty string, so without the first test they
    // would count as the same.
    return !a.empty() && a == resolvedFolder(replayFolder);
}

int clearRegularFiles(const std::string& folder) {
    // Each later step works relative to this descriptor, so it stays with the folder opened here
    // even if the path is renamed meanwhile.
    int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return -1;
    // On success the stream owns dfd and closedir() closes it; only the failure branch has to
    // close it by hand.
    DIR* dir = fdopendir(dfd);
    if (!dir) {
        close(dfd);
        return -1;
    }
    int result = 0;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        struct stat st {};
        // The entry itself is examined, so a link shows up as a link and not as the file it points
        // to.
        if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // The first failure ends the run; files deleted before it stay deleted. errno is saved
            // at once because closedir() may change it.
            result = errno;
            break;
        }
        // Links, sub-folders, anything else that isn't a plain file, and
        // every file the export did not write stay.
        if (!S_ISREG(st.st_mode) || !isReplayFileName(e->d_name)) continue;
        // A read-only file is made writable first, as the files were once
        // protected that way; the link-safe form needs /proc and is skipped
        // where that isn't available, since unlinking doesn't need it here.
        if (!(st.st_mode & S_IWUSR) &&
            fchmodat(dfd, e->d_name, (st.st_mode & 07777) | S_IWUSR, AT_SYMLINK_NOFOLLOW) != 0 &&
            errno != EOPNOTSUPP && errno != ENOSYS) {
            result = errno;
            break;
        }
        if (unlinkat(dfd, e->d_name, 0) != 0) {
            result = errno;
            break;
        }
    }
    closedir(dir);
    return result;
}

namespace {
// The embeddings, overrides and isolates that turn the order text is shown in:
// a viewer's name could make a log line or a label read backwards.
bool isBidiControl(unsigned cp) {
    return (cp >= 0x202a && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069);
}
} // namespace

// Walks the text one character at a time and either copies the character whole or writes a single
// '?'.
std::string printableText(const std::string& text, std::size_t maxBytes, bool keepTextLayout) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes));
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t len = 1;
        bool ok = true;
        const bool layout = c == '\n' || c == '\r' || c == '\t';
        if ((c < 0x20 && !(keepTextLayout && layout)) || c == 0x7f) {
            ok = false;
        } else if (c >= 0x80) {
            // A well-formed UTF-8 sequence, shortest form, no surrogates, no C1 controls.
            unsigned cp = 0;
            if ((c & 0xe0) == 0xc0) {
                len = 2;
                cp = c & 0x1f;
            } else if ((c & 0xf0) == 0xe0) {
                len = 3;
                cp = c & 0x0f;
            } else if ((c & 0xf8) == 0xf0) {
                len = 4;
                cp = c & 0x07;
            } else {
                ok = false;
            }
            if (ok && i + len > text.size()) ok = false;
            for (std::size_t k = 1; ok && k < len; ++k) {
                const unsigned char t = static_cast<unsigned char>(text[i + k]);
                if ((t & 0xc0) != 0x80) ok = false;
                cp = (cp << 6) | (t & 0x3f);
            }
            // The least code point for each sequence length, indexed by that length. A smaller one
            // was written longer than needed: the bytes C0 AF decode to 2F, which belongs in one
            // byte.
            static const unsigned kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && (cp < kLeast[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) ||
                       (cp >= 0x80 && cp <= 0x9f)))
                ok = false;
            // A broken sequence uses up one byte only, so the bytes after it are judged afresh: C3
            // followed by "A" gives "?A".
            if (!ok) len = 1;
            // One mark for the whole character.
            if (ok && isBidiControl(cp)) ok = false;
        }
        // Stops before a character that would not fit whole: with a limit of 4 and three bytes
        // written, a two-byte character ends the text at three.
        if (out.size() + (ok ? len : 1) > maxBytes) break;
        if (ok)
            out.append(text, i, len);
        else
            out += '?';
        i += len;
    }
    return out;
}

bool isReplayFileName(const std::string& name) {
    const auto allOf = [](const std::string& s, int (*test)(int)) {
        return !s.empty() && std::all_of(s.begin(), s.end(),
                                         [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
    };
    const auto between = [&name](const char* head, const char* tail, std::string& middle) {
        const std::size_t h = std::strlen(head), t = std::strlen(tail);
        // Demanding more than head and tail together ensures a middle of at least one character
        // and keeps the two from overlapping in a short name.
        if (name.size() <= h + t || name.compare(0, h, head) != 0 ||
            name.compare(name.size() - t, t, tail) != 0)
            return false;
        middle = name.substr(h, name.size() - h - t);
        return true;
    };
    std::string middle;
    // Up to nine digits pass, so "replayFrame12.bmp" is accepted and "replayFrame.bmp" is not.
    if (between("replayFrame", ".bmp", middle)) return middle.size() <= 9 && allOf(middle, isdigit);
    if (between("replay-", ".gif", middle)) return middle.size() <= 64 && allOf(middle, isalnum);
    return false;
}
