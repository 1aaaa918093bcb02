// The built interface font draws its pixel map exactly at the main size:
// every printable character lights the pixels its map marks and no others,
// advances one pixel past its width, and lines are 12 pixels apart.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads one glyph per line: a name, then its pixel rows from top to bottom, separated by blanks.
// Empty lines and those starting with ";;" are skipped. An unreadable file yields an empty map,
// which the caller's count check catches.
std::map<char, std::vector<std::string>> glyphMap() {
    std::map<char, std::vector<std::string>> glyphs;
    std::ifstream in(std::string(VELMOR_SOURCE_DIR) + "resources/font/interface_glyphs.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.rfind(";;", 0) == 0) continue;
        std::istringstream words(line);
        std::string name, row;
        words >> name;
        // Without this skip the entry would be stored under its first letter and clash with the
        // glyph for N.
        if (name == "NOTDEF") continue;
        std::vector<std::string> rows;
        while (words >> row)
            rows.push_back(row);
        // A blank cannot name itself in a file split at blanks, so SP stands for it.
        glyphs[name == "SP" ? ' ' : name[0]] = rows;
    }
    return glyphs;
}

} // namespace

TEST(InterfaceFont, EveryGlyphDrawsItsMapAtTheMainSize) {
    ASSERT_TRUE(al_init());
    al_init_font_addon();
    al_init_ttf_addon();
    // Memory bitmaps need no display, and this test opens none.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_FONT* font = al_load_ttf_font((std::string(VELMOR_GAME_DIR) + "ui/GRUDBLIT.TTF").c_str(), 12,
                                          ALLEGRO_TTF_MONOCHROME);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(al_get_font_line_height(font), 12);
    const auto glyphs = glyphMap();
    // Printable ASCII runs from 32 to 126, which makes 95 characters.
    ASSERT_EQ(glyphs.size(), 95u);
    ALLEGRO_BITMAP* canvas = al_create_bitmap(32, 32);
    al_set_target_bitmap(canvas);
    for (const auto& [c, rows] : glyphs) {
        const std::string text(1, c);
        const int width = static_cast<int>(rows[0].size());
        EXPECT_EQ(al_get_text_width(font, text.c_str()), width + 1) << "advance of '" << c << "'";
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_draw_text(font, al_map_rgb(255, 255, 255), 8, 8, 0, text.c_str());
        std::string drawn, wanted;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool lit = al_get_pixel(canvas, 8 + x, 8 + y).r > 0.5f;
                const int r = y, col = x;
                // Cells past the glyph's rows or width count as unlit, so stray pixels fail too:
                // for a glyph 5 wide, columns 5 to 15 must stay dark.
                const bool mapped = r < static_cast<int>(rows.size()) && col < width && rows[r][col] == '#';
                drawn += lit ? '#' : '.';
                wanted += mapped ? '#' : '.';
            }
            drawn += '\n';
            wanted += '\n';
        }
        EXPECT_EQ(drawn, wanted) << "glyph '" << c << "'";
    }
    al_destroy_bitmap(canvas);
    al_destroy_font(font);
}
