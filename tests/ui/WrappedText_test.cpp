#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/UIKey.h"
#include "ui/WrappedText.h"

namespace {
struct WrapCase {
    WrapRule rule;
    int width;
    const char* text;
    std::vector<std::pair<std::string, int>> lines; // text and y
};

std::string show(const std::string& s) {
    std::string out;
    for (char c : s)
        out += c == '\n' ? std::string("<NL>") : c == '\r' ? std::string("<CR>") : std::string(1, c);
    return out;
}
} // namespace

TEST(UIKeys, TableHasEveryNameInOrder) {
    EXPECT_EQ(UI_KEY_COUNT, 470);
    EXPECT_STREQ(uiKeyNames[0], "NONE - CHANGE ME!");
    EXPECT_STREQ(uiKeyNames[BTN_LEGATE_BRIBE_COIN], "BTN_LEGATE_BRIBE_COIN");
    EXPECT_STREQ(uiKeyNames[NUMBOX_GLADITOR_REWARD_COIN], "NUMBOX_GLADITOR_REWARD_COIN");
    EXPECT_STREQ(uiKeyNames[CON_BAT_SETUP_SEL_GLAD_LOCAL], "CON..BAT..SETUP_SEL..GLAD..LOCAL");
    EXPECT_STREQ(uiKeyNames[CON_BAT_SETUP_SEL_GLAD_OPPONENT], "CON..BAT..SETUP_SEL..GLAD..OPPONENT");
    EXPECT_STREQ(uiKeyNames[BTN_BAT_SET_PICK_GLAD], "BTN_BAT..SET..PICK_GLAD..");
    EXPECT_STREQ(uiKeyNames[BTN_BAT_SET_PICK_GLAD_ACCEPT], "BTN_BAT..SET..PICK_GLAD.._ACCEPT");
    EXPECT_EQ(PREVIEW_GLADIATOR, 79);
    EXPECT_EQ(EQUIP_VIEWER_UPGRADE, 259);
    EXPECT_EQ(BTN_MAP_BG, 269);
    EXPECT_EQ(BTN_EDIT_BUTTON_SAVE, 425);
    EXPECT_EQ(TXT_EDIT_HPBOX_TOOLTIP_DISABLED, 466);
    EXPECT_STREQ(uiKeyNames[466], "TXT_EDIT_HPBOX_TOOLTIP_DISABLED");
    int buttons = 0;
    for (const char* n : uiKeyNames) {
        ASSERT_NE(n, nullptr);
        if (std::string(n).rfind("BTN_", 0) == 0) ++buttons;
    }
    EXPECT_EQ(buttons, 281);
}

// Built-in font: every character is 8 pixels wide, lines are 8 high.
TEST(WrappedText, BreaksOfEveryRule) {
    ALLEGRO_FONT* font = uiTestFont();
    const WrapCase cases[] = {
        // Measured at every character; a line fits when narrower than the box.
        {WrapRule::Chars, 48, "aaa bbb ccc", {{"aaa ", 0}, {"bbb ", 8}, {"ccc", 16}}},
        {WrapRule::Chars, 48, "abcdefghij", {{"abcdef", 0}, {"ghij", 8}}},
        {WrapRule::Chars, 48, "ab.cdefgh", {{"ab.", 0}, {"cdefgh", 8}}},
        {WrapRule::Chars, 200, "x", {{"x", 0}}},
        {WrapRule::Chars, 200, "", {}},
        {WrapRule::Chars, 200, "ab\\ncd", {{"ab", 0}, {"cd", 16}}},
        {WrapRule::Chars, 200, "ab\ncd", {{"ab", 0}, {"cd", 8}}},
        {WrapRule::Chars, 200, "ab\rcd", {{"ab", 0}, {"cd", 8}}},
        {WrapRule::Chars, 200, "ab\\rcd", {{"ab", 0}, {"cd", 16}}},
        {WrapRule::Chars, 200, "ab\\n\\ncd", {{"ab", 0}, {"", 16}, {"cd", 32}}},
        // The box routine knows no carriage-return marks.
        {WrapRule::Box, 200, "ab\rcd", {{"ab\rcd", 0}}},
        {WrapRule::Box, 200, "ab\\rcd", {{"ab\\rcd", 0}}},
        {WrapRule::Box, 200, "ab\\ncd", {{"ab", 0}, {"cd", 16}}},
        // Words are never cut; a line may fill the box exactly.
        {WrapRule::Words, 80, "aaa bbb ccc.", {{"aaa bbb ", 0}, {"ccc.", 8}}},
        {WrapRule::Words, 56, "aaa bbb", {{"aaa bbb", 0}}},
        {WrapRule::Words, 200, "ab\\ncd", {{"ab", 0}, {"cd", 16}}},
        // The end of the text and a line-break mark are measured as a break
        // is: the last word goes down rather than out of the box.
        {WrapRule::Words, 56, "aaa bbb ccc", {{"aaa bbb ", 0}, {"ccc", 8}}},
        {WrapRule::Words, 48, "aaa bbbb\\ncc", {{"aaa ", 0}, {"bbbb", 8}, {"cc", 24}}},
        // A word wider than the box stands whole on its own line, first or last.
        {WrapRule::Words, 48, "abcdefghij klm", {{"abcdefghij", 0}, {" klm", 8}}},
        {WrapRule::Words, 48, "klm abcdefghij", {{"klm ", 0}, {"abcdefghij", 8}}},
        // The break where a line ran over is looked at again for the next line.
        {WrapRule::Words, 48, "aaa bbbbb ccccc", {{"aaa ", 0}, {"bbbbb ", 8}, {"ccccc", 16}}},
        // The edit box breaks after spaces only and cuts long words.
        {WrapRule::Edit, 48, "ab.cdefgh", {{"ab.cde", 0}, {"fgh", 8}}},
        {WrapRule::Edit, 48, "ab\\ncd", {{"ab\\ncd", 0}}},
        {WrapRule::Edit, 48, "aaa bbb", {{"aaa ", 0}, {"bbb", 8}}},
        // Tokens become four blanks and take the next character with them.
        {WrapRule::Icons, 400, "%COIN%50", {{"    0", 0}}},
        {WrapRule::Icons, 48, "aa bb cc", {{"aa bb", 0}, {" cc", 8}}},
        {WrapRule::Icons, 400, "a\nb", {{"a\nb", 0}}},
    };
    for (const WrapCase& c : cases) {
        const auto lines = wrappedLines(c.rule, font, 0, 0, c.width, 1000, c.text);
        std::vector<std::pair<std::string, int>> got;
        for (const WrappedLine& l : lines)
            got.emplace_back(l.text, l.y);
        std::string desc = show(c.text) + " rule " + std::to_string(static_cast<int>(c.rule));
        EXPECT_EQ(got, c.lines) << desc;
    }
}

TEST(WrappedText, StopsOncePastTheBottom) {
    ALLEGRO_FONT* font = uiTestFont();
    // Lines are drawn until the bottom edge is passed, so the line starting on it is still drawn.
    EXPECT_EQ(wrappedLines(WrapRule::Chars, font, 0, 0, 20, 8, "abcdefghijkl").size(), 2u);
    // The edit box stops as soon as the next line would start at the bottom.
    EXPECT_EQ(wrappedLines(WrapRule::Edit, font, 0, 0, 20, 8, "abcdefghijkl").size(), 1u);
}

TEST(WrappedText, MeasuredTooltipStaysNarrow) {
    ALLEGRO_FONT* font = uiTestFont();
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "word ";
    const BBox box = measureTextWrapped(font, forty);
    EXPECT_EQ(box.x1, 0);
    EXPECT_EQ(box.y1, 0);
    EXPECT_LE(box.x2, 150);
    // "word word word " is 120 pixels; 40 words make 14 such lines.
    const int lines = static_cast<int>(wrappedLines(WrapRule::Chars, font, 0, 0, 150, 1 << 30, forty).size());
    EXPECT_EQ(box.y2, lines * 8);
}

// The built-in font is 8 pixels a glyph.
TEST(FitText, CutsAtACharacterAndMarksTheCut) {
    ALLEGRO_FONT* font = uiTestFont();
    const struct {
        const char* text;
        int width;
        const char* shown;
    } cases[] = {
        {"Spurius", 56, "Spurius"},      // exactly as wide as the room
        {"Spurius", 55, "Spur.."},       // one pixel short: cut, with the mark
        {"Aulus Vibius", 64, "Aulus.."}, // no blank left before the mark
        {"Aulus", 16, ".."},             // room for the mark only
        {"Aulus", 15, ""},               // not even that
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitText(font, c.text, c.width), c.shown) << c.text << " in " << c.width;
    EXPECT_EQ(fitText(nullptr, "Spurius", 1), "Spurius");
}
