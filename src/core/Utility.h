#pragma once
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <string>
#include <vector>

#include "core/BBox.h"
#include "core/PolyFrame.h"

// Operations the whole program shares; one global instance, `util`.
// Constructing it seeds the main thread's random generator.
class Utility {
  public:
    Utility();
    virtual ~Utility() = default;

    int randomRange(int min, int max);
    bool chanceFavoured(float t);
    bool chanceNotFavoured(float t);
    float clamp(float low, float high, float v);
    std::vector<std::string> split(const std::string& text, char delimiter);
    std::string trim(const std::string& text);
    bool replaceFirst(std::string& text, const std::string& from, const std::string& to);
    void replaceAll(std::string& text, const std::string& from, const std::string& to);
    int findString(const std::string& text, const std::string& sub);
    std::string toLower(const std::string& text);
    std::string toUpper(const std::string& text);
    std::string floatToString(float x);
    std::string intToString(int n);
    BBox intersectBoxes(BBox a, BBox b);
    bool pointInRect(float x, float y, const BBox& box);
    bool pointInPolygon(float x, float y, const PolyFrame& polygon);
    void polygonCentroid(const PolyFrame& polygon, float& x, float& y);
    void polygonMean(const PolyFrame& polygon, float& x, float& y);
    bool segmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    void drawOutlinedText(const std::string& text, float x, float y, int flags, ALLEGRO_COLOR colour);
    // The columns [x1, x2) drawOutlinedText can touch for this text at x: its
    // ink, the outline's pixel each side and one more for where it lands.
    void outlinedTextColumns(const std::string& text, float x, int flags, int& x1, int& x2);
    void drawOutlinedTextFont(ALLEGRO_FONT* font, const std::string& text, float x, float y, int flags,
                              ALLEGRO_COLOR colour);
    // As drawOutlinedTextFont, for a text that may be a slice of a longer
    // one (al_ref_buffer): a frame's wrapped lines need no copies.
    void drawOutlinedUstr(ALLEGRO_FONT* font, const ALLEGRO_USTR* text, float x, float y, int flags,
                          ALLEGRO_COLOR colour);
    // Outlined text's nine copies go to the renderer as one held draw; the
    // game's frame turns it off with its other shortcuts.
    bool holdOutlineCopies = true;
    // Opens an http(s) address in the browser, or a folder the game made.
    // Returns false (and logs) when the target is refused or nothing could be started.
    bool shellStart(const std::string& target);
    std::string randomId();
    int clearDirectoryW(const std::string& folder);
};

int equipmentTypeToSlot(int polyType);

// True for an http(s) address made only of URL-safe characters, or for an
// existing folder (absolute path) inside userFolder. Nothing else may reach
// the browser.
bool isOpenableTarget(const std::string& target, const std::string& userFolder);
// True for an http(s) address made only of URL-safe characters.
bool isWebAddress(const std::string& s);
// True when both name the same existing folder once links are resolved.
bool isReplayFolder(const std::string& folder, const std::string& replayFolder);
// Deletes the game's own replay files directly inside folder (see
// isReplayFileName; foreign files, sub-folders and symbolic links stay). 0 on success, -1 when
// the folder can't be opened, the errno of a failed step otherwise.
int clearRegularFiles(const std::string& folder);

// Text from outside (chat, databases, file names) made safe to log or show:
// control characters, escape sequences, broken UTF-8, the C1 controls and the
// bidirectional embeddings, overrides and isolates become '?', and the text is
// cut to at most maxBytes on a character boundary.
// With keepTextLayout, the newline, the carriage return and the tab stay:
// database texts break their lines on the first two and keep the third.
std::string printableText(const std::string& text, std::size_t maxBytes, bool keepTextLayout = false);
// The most of one database text the game keeps: a screenful and more.
constexpr std::size_t kDatabaseTextMax = 4096;
// True for the names the replay export writes: "replayFrame<n>.bmp" and
// "replay-<id>.gif" (<n> digits, <id> letters and digits).
bool isReplayFileName(const std::string& name);

// The main display font; owned by the display manager.
ALLEGRO_FONT* mainFont();

extern Utility util;
