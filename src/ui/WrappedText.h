#pragma once
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <string>
#include <vector>

#include "core/BBox.h"

// Word-wrapped text inside a box. Marks honoured in texts: a newline or a
// carriage return ends the line; the two characters backslash-n or
// backslash-r (as stored in the databases) end it and leave an empty line; a
// space or a full stop is a possible break. Every caller passes the main font.

void drawTextWrapped(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, int align,
                     std::string text, ALLEGRO_COLOR colour);
void drawTextWrappedWhite(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, std::string text);
void drawTextWrappedLeft(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, std::string text,
                         ALLEGRO_COLOR colour);
BBox drawTextWrappedBox(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, std::string text,
                        ALLEGRO_COLOR colour);
void drawTextWrappedWords(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, std::string text,
                          ALLEGRO_COLOR colour);
void drawTextWrappedOutlined(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, int align,
                             const std::string& text, ALLEGRO_COLOR colour);
void drawTextWithIcons(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, std::string text,
                       ALLEGRO_COLOR colour);
BBox drawEditText(int x1, int y1, int x2, int y2, float alpha, ALLEGRO_FONT* font, const ALLEGRO_USTR* text,
                  bool cursor, ALLEGRO_COLOR colour);
BBox measureTextWrapped(ALLEGRO_FONT* font, std::string text);

// The rows of the main font's line height that drawTextWrappedWords and
// drawTextWrappedOutlined take for the text at the given width (an empty
// line of a backslash-n mark counts). It neither draws nor allocates, so a
// widget can make room for its text on every frame.
int wordWrappedRows(ALLEGRO_FONT* font, int width, const std::string& text);

// The text as it fits on one line of the given width: whole when it fits,
// else cut at a character and closed with "..", so a name never runs into
// what stands beside it. Without a font the text is returned whole.
std::string fitText(ALLEGRO_FONT* font, const std::string& text, int width);

// The break rules of the family, for looking at where a text breaks without
// drawing it.
enum class WrapRule {
    Chars, // drawTextWrapped and its White/Left forms; measureTextWrapped at width 150
    Box,   // drawTextWrappedBox: no carriage-return marks
    Words, // drawTextWrappedWords and drawTextWrappedOutlined: words never cut
    Icons, // drawTextWithIcons: resource tokens become four blanks
    Edit,  // drawEditText: breaks after spaces only
};

struct WrappedLine {
    std::string text;
    int y;
};

// The lines a routine of the rule would draw in the box, top to bottom.
std::vector<WrappedLine> wrappedLines(WrapRule rule, ALLEGRO_FONT* font, int x1, int y1, int x2, int y2,
                                      const std::string& text);
