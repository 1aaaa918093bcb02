#include "ui/WrappedText.h"

#include <algorithm>
#include <climits>

#include "shell/GameFlow.h"
#include "core/Utility.h"
#include "ui/UI.h"

namespace {

enum class Marks { All, NoCarriageReturn, SpacesOnly };

ALLEGRO_COLOR faded(ALLEGRO_COLOR c, float alpha) {
    return al_map_rgba_f(c.r * alpha, c.g * alpha, c.b * alpha, alpha);
}

// Characters a forced mark at i takes up (0: no mark there).
int forcedMark(const std::string& t, int i, Marks marks) {
    if (marks == Marks::SpacesOnly) return 0;
    const char c = t[i];
    const char next = i + 1 < static_cast<int>(t.size()) ? t[i + 1] : '\0';
    if (c == '\n') return 1;
    if (c == '\\' && next == 'n') return 2;
    if (marks == Marks::All) {
        if (c == '\r') return 1;
        if (c == '\\' && next == 'r') return 2;
    }
    return 0;
}

bool isBreak(char c, Marks marks) {
    return c == ' ' || (marks != Marks::SpacesOnly && c == '.');
}

bool insideCodePoint(const std::string& t, int i) {
    return i < static_cast<int>(t.size()) && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80;
}

int textWidth(ALLEGRO_FONT* font, const std::string& t, int start, int len) {
    ALLEGRO_USTR_INFO info;
    return al_get_ustr_width(font, al_ref_buffer(&info, t.data() + start, static_cast<size_t>(len)));
}

// Measures the line at every character and cuts a word that fits no line.
// sink(start, length, y) receives each line.
template <class Sink>
void wrapChars(ALLEGRO_FONT* font, const std::string& text, int width, int y1, int y2, Marks marks,
               bool stopAtBottom, Sink&& sink) {
    const int n = static_cast<int>(text.size());
    if (n == 0 || !font) return;
    const int lineH = al_get_font_line_height(font);
    int y = y1, S = 0, B = 1, K = 0;
    bool F = false;
    for (int i = 1; i <= n; ++i) {
        // The second character of a two-character mark is behind the new
        // line's start: looking at it could only move the start backwards.
        if (i < S) continue;
        if (insideCodePoint(text, i)) continue;
        if (i >= n) {
            i = n;
            B = n;
            F = true;
        }
        const bool fits = textWidth(font, text, S, i - S) < width;
        if (fits) {
            if (i < n) {
                if (isBreak(text[i], marks)) {
                    B = i + 1;
                } else if (int k = forcedMark(text, i, marks)) {
                    B = i;
                    K = k;
                    F = true;
                }
            }
        } else {
            if (B <= S + 1) B = i;
            F = true;
        }
        if (F) {
            sink(S, B - S, y);
            y += lineH;
            if (K == 2) y += lineH;
            S = B;
            if (K > 0) {
                S = B + K;
                K = 0;
            }
            F = false;
        }
        if (stopAtBottom ? y >= y2 : y > y2) break;
    }
}

// Measures only where a line may end (a space, a full stop, a line-break
// mark, the end of the text) and never cuts a word. A line too wide there
// ends at its last fitting break; the words after that break start the next
// line, and the place where the line ran over is looked at again for it. So
// a short text such as a name wraps as a long one does, its last word too,
// instead of running out of its box on both sides when centred. A word wider
// than the box ends its own line at the mark after it and is drawn whole.
template <class Sink>
void wrapWords(ALLEGRO_FONT* font, const std::string& text, int width, int y1, int y2, Sink&& sink) {
    const int n = static_cast<int>(text.size());
    if (n == 0 || !font) return;
    const int lineH = al_get_font_line_height(font);
    int y = y1, S = 0, B = 1, K = 0;
    auto flush = [&] {
        sink(S, B - S, y);
        y += lineH;
        if (K == 2) y += lineH;
        S = B + K;
        K = 0;
    };
    for (int i = 1; i <= n; ++i) {
        if (i < S) continue;
        const bool end = i >= n;
        const int mark = end ? 0 : forcedMark(text, i, Marks::All);
        const bool space = !end && (text[i] == ' ' || text[i] == '.');
        if (!end && !mark && !space) continue;
        const bool fits = textWidth(font, text, S, i - S) <= width;
        if (!fits && B > S + 1) {
            flush();
            --i;
        } else if (fits && space) {
            B = i + 1;
        } else {
            B = i;
            K = mark;
            flush();
        }
        if (y > y2) break;
    }
}

struct IconToken {
    const char* token;
    int sprite;
};
// Coin, food, water, wine, strength (for slaves) and time.
constexpr IconToken iconTokens[] = {{"%COIN%", 4}, {"%FOOD%", 7},   {"%WATER%", 6},
                                    {"%WINE%", 5}, {"%SLAVE%", 10}, {"%TIME%", 8}};

// Builds each line character by character; a line grown too wide splits at
// its last blank or mark. line(text, y) and icon(sprite, x, y) receive the output.
template <class LineSink, class IconSink>
void wrapIcons(ALLEGRO_FONT* font, const std::string& text, int x1, int width, int y1, LineSink&& lineSink,
               IconSink&& iconSink) {
    if (!font) return;
    const int n = static_cast<int>(text.size());
    const int lineH = al_get_font_line_height(font);
    std::string line;
    int y = y1;
    int i = 0;
    while (i < n) {
        bool matched = false;
        for (const IconToken& t : iconTokens) {
            if (text.compare(i, std::char_traits<char>::length(t.token), t.token) == 0) {
                iconSink(t.sprite, x1 + al_get_text_width(font, line.c_str()) + 2, y + 6);
                line += "    ";
                i += static_cast<int>(std::char_traits<char>::length(t.token)) + 1;
                matched = true;
                break;
            }
        }
        if (!matched) line += text[i++];
        if (al_get_text_width(font, line.c_str()) > width) {
            int split = -1;
            for (int p = static_cast<int>(line.size()) - 1; p >= 1; --p) {
                const char c = line[p];
                const char next = p + 1 < static_cast<int>(line.size()) ? line[p + 1] : '\0';
                if (c == ' ' || c == '\n' || c == '\r' || (c == '\\' && (next == 'n' || next == 'r'))) {
                    split = p;
                    break;
                }
            }
            if (split > 0) {
                lineSink(line.substr(0, split), y);
                line.erase(0, split);
            } else {
                lineSink(line, y);
                line.clear();
            }
            y += lineH;
        }
    }
    if (!line.empty()) lineSink(line, y);
}

int anchorX(int x1, int x2, int align) {
    return align == 1 ? x1 + (x2 - x1) / 2 : align == 2 ? x2 : x1;
}
int anchorFlags(int align) {
    return align == 1 ? ALLEGRO_ALIGN_CENTRE : align == 2 ? ALLEGRO_ALIGN_RIGHT : ALLEGRO_ALIGN_LEFT;
}

void drawPart(ALLEGRO_FONT* font, ALLEGRO_COLOR c, int x, int y, int flags, const std::string& t, int start,
              int len) {
    ALLEGRO_USTR_INFO info;
    al_draw_ustr(font, c, static_cast<float>(x), static_cast<float>(y), flags,
                 al_ref_buffer(&info, t.data() + start, static_cast<size_t>(len)));
}

// The box of what a routine drew: the widest line, and down to the line
// after the last one wider than 2 pixels.
struct BoxTracker {
    int widest = 0;
    int bottom;
    explicit BoxTracker(int y1) : bottom(y1) {}
    void add(int width, int y, int lineH) {
        widest = std::max(widest, width);
        if (width > 2) bottom = y + lineH;
    }
    BBox box(int x1, int y1) const {
        BBox b;
        b.x1 = x1;
        b.y1 = y1;
        b.x2 = x1 + widest;
        b.y2 = bottom;
        b.recalc();
        return b;
    }
};

} // namespace

void drawTextWrapped(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, int align,
                     std::string text, ALLEGRO_COLOR colour) {
    const ALLEGRO_COLOR c = faded(colour, alpha);
    const int x = anchorX(x1, x2, align), flags = anchorFlags(align);
    wrapChars(font, text, x2 - x1, y1, y2, Marks::All, false,
              [&](int s, int len, int y) { drawPart(font, c, x, y, flags, text, s, len); });
}

void drawTextWrappedWhite(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, std::string text) {
    drawTextWrapped(x1, y1, x2, y2, alpha, font, 0, std::move(text), al_map_rgba_f(1, 1, 1, 1));
}

void drawTextWrappedLeft(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, std::string text,
                         ALLEGRO_COLOR colour) {
    drawTextWrapped(x1, y1, x2, y2, alpha, font, 0, std::move(text), colour);
}

BBox drawTextWrappedBox(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, std::string text,
                        ALLEGRO_COLOR colour) {
    const ALLEGRO_COLOR c = faded(colour, alpha);
    BoxTracker box(y1);
    const int lineH = font ? al_get_font_line_height(font) : 0;
    wrapChars(font, text, x2 - x1, y1, y2, Marks::NoCarriageReturn, false, [&](int s, int len, int y) {
        drawPart(font, c, x1, y, 0, text, s, len);
        box.add(textWidth(font, text, s, len), y, lineH);
    });
    return box.box(x1, y1);
}

void drawTextWrappedWords(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, std::string text,
                          ALLEGRO_COLOR colour) {
    const ALLEGRO_COLOR c = faded(colour, alpha);
    wrapWords(font, text, x2 - x1, y1, y2,
              [&](int s, int len, int y) { drawPart(font, c, x1, y, 0, text, s, len); });
}

void drawTextWrappedOutlined(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, int align,
                             const std::string& text, ALLEGRO_COLOR colour) {
    const ALLEGRO_COLOR c = faded(colour, alpha);
    const int x = anchorX(x1, x2, align), flags = anchorFlags(align);
    wrapWords(font, text, x2 - x1, y1, y2, [&](int s, int len, int y) {
        // The blank a line breaks at, or the one an overlong word leaves to the
        // next line, is not drawn: it would push a centred line off the middle
        // of its box, and a full line into the box's frame.
        if (align != 0) {
            while (len > 0 && text[s + len - 1] == ' ')
                --len;
            while (len > 0 && text[s] == ' ') {
                ++s;
                --len;
            }
        }
        ALLEGRO_USTR_INFO info;
        util.drawOutlinedUstr(font, al_ref_buffer(&info, text.data() + s, static_cast<size_t>(len)),
                              static_cast<float>(x), static_cast<float>(y), flags, c);
    });
}

int wordWrappedRows(ALLEGRO_FONT* font, int width, const std::string& text) {
    if (!font) return 0;
    const int lineH = al_get_font_line_height(font);
    int rows = 0;
    wrapWords(font, text, width, 0, INT_MAX, [&](int, int, int y) { rows = y / lineH + 1; });
    return rows;
}

void drawTextWithIcons(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, std::string text,
                       ALLEGRO_COLOR colour) {
    const ALLEGRO_COLOR c = faded(colour, alpha);
    wrapIcons(
        font, text, x1, x2 - x1, y1,
        [&](const std::string& line, int y) {
            al_draw_text(font, c, static_cast<float>(x1), static_cast<float>(y), 0, line.c_str());
        },
        [&](int sprite, int x, int y) {
            ui.drawElement(sprite, x, y, alpha, true, true, false, 1.0f, 0.0f, -1);
        });
}

BBox drawEditText(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, const ALLEGRO_USTR* text,
                  bool cursor, ALLEGRO_COLOR colour) {
    const ALLEGRO_COLOR c = faded(colour, alpha);
    const std::string t = text ? al_cstr(text) : "";
    BoxTracker box(y1);
    const int lineH = font ? al_get_font_line_height(font) : 0;
    int lastWidth = 0, lastY = y1;
    wrapChars(font, t, x2 - x1, y1, y2, Marks::SpacesOnly, true, [&](int s, int len, int y) {
        drawPart(font, c, x1, y, 0, t, s, len);
        lastWidth = textWidth(font, t, s, len);
        lastY = y;
        box.add(lastWidth, y, lineH);
    });
    const bool evenSecond = (gameFlow.prevGameTime / 1000) % 2 == 0;
    if (cursor && font && evenSecond && lastWidth < x2 - 2)
        al_draw_text(font, c, static_cast<float>(x1 + lastWidth), static_cast<float>(lastY), 0, "_");
    return box.box(x1, y1);
}

BBox measureTextWrapped(ALLEGRO_FONT* font, std::string text) {
    BoxTracker box(0);
    const int lineH = font ? al_get_font_line_height(font) : 0;
    wrapChars(font, text, 150, 0, INT_MAX, Marks::All, false,
              [&](int s, int len, int y) { box.add(textWidth(font, text, s, len), y, lineH); });
    return box.box(0, 0);
}

std::vector<WrappedLine> wrappedLines(WrapRule rule, ALLEGRO_FONT* font, int x1, int y1, int x2, int y2,
                                      const std::string& text) {
    std::vector<WrappedLine> out;
    auto collect = [&](int s, int len, int y) { out.push_back({text.substr(s, len), y}); };
    switch (rule) {
    case WrapRule::Chars:
        wrapChars(font, text, x2 - x1, y1, y2, Marks::All, false, collect);
        break;
    case WrapRule::Box:
        wrapChars(font, text, x2 - x1, y1, y2, Marks::NoCarriageReturn, false, collect);
        break;
    case WrapRule::Edit:
        wrapChars(font, text, x2 - x1, y1, y2, Marks::SpacesOnly, true, collect);
        break;
    case WrapRule::Words:
        wrapWords(font, text, x2 - x1, y1, y2, collect);
        break;
    case WrapRule::Icons:
        wrapIcons(
            font, text, x1, x2 - x1, y1,
            [&](const std::string& line, int y) {
                out.push_back({line, y});
            },
            [](int, int, int) {});
        break;
    }
    return out;
}

std::string fitText(ALLEGRO_FONT* font, const std::string& text, int width) {
    if (!font || al_get_text_width(font, text.c_str()) <= width) return text;
    std::string cut = text;
    while (!cut.empty()) {
        cut.pop_back();
        while (!cut.empty() && cut.back() == ' ')
            cut.pop_back();
        if (al_get_text_width(font, (cut + "..").c_str()) <= width) return cut + "..";
    }
    return al_get_text_width(font, "..") <= width ? ".." : "";
}
