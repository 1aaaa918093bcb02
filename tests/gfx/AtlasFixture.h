/*
 * Gives each test its own throwaway resources tree and an atlas with no sheets loaded. SetUp saves
 * the working directory and the global paths, then points those paths at a new temporary folder;
 * tests fill it through the write helpers, and TearDown puts the globals back and deletes it.
 */
#pragma once
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/init.h"
#include "gfx/Atlas.h"

// Big-endian 32-bit fields, as the frame, draw-order and polygon files hold them.
inline std::string be(std::initializer_list<std::int32_t> values) {
    std::string out;
    for (std::int32_t v : values) {
        // Going through unsigned keeps the bit pattern of negatives: -2 is written as FF FF FF FE,
        // and 258 as 00 00 01 02.
        auto u = static_cast<std::uint32_t>(v);
        out += static_cast<char>(u >> 24);
        out += static_cast<char>(u >> 16);
        out += static_cast<char>(u >> 8);
        out += static_cast<char>(u);
    }
    return out;
}

// A temporary resources folder with its gladiator folder; the atlas is emptied around each test.
class AtlasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!al_is_system_installed()) al_init();
        if (!al_is_image_addon_initialized()) al_init_image_addon();
    }

    void SetUp() override {
        // Memory bitmaps need no display, so sheets can be created without a window.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        savedCwd = std::filesystem::current_path();
        savedResources = ResourcesPath;
        savedGladiators = GladiatorPath;
        // mkdtemp overwrites the X's in place, so this must be a writable array.
        char tmpl[] = "/tmp/velmor_atlas_XXXXXX";
        root = mkdtemp(tmpl);
        std::filesystem::create_directories(root + "/gladiators");
        ResourcesPath = root + "/";
        GladiatorPath = root + "/gladiators/";
        atlas.reset();
        for (auto& sheet : atlas.sheets)
            if (sheet.bmp) {
                al_destroy_bitmap(sheet.bmp);
                // Nulling the pointer keeps the same loop in TearDown from destroying the bitmap
                // twice.
                sheet.bmp = nullptr;
            }
    }

    void TearDown() override {
        atlas.reset();
        for (auto& sheet : atlas.sheets)
            if (sheet.bmp) {
                al_destroy_bitmap(sheet.bmp);
                sheet.bmp = nullptr;
            }
        // Leave the temporary folder before it is removed, in case a test moved into it.
        std::filesystem::current_path(savedCwd);
        ResourcesPath = savedResources;
        GladiatorPath = savedGladiators;
        std::filesystem::remove_all(root);
    }

    void writeFile(const std::string& relative, const std::string& bytes) {
        // A leading slash in relative would make the join discard root and write outside the
        // folder.
        std::filesystem::path p = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    void writeImage(const std::string& relative, int w = 256, int h = 256) {
        std::filesystem::path p = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(p.parent_path());
        ALLEGRO_BITMAP* bmp = al_create_bitmap(w, h);
        ASSERT_NE(bmp, nullptr);
        // The file extension picks the image format.
        ASSERT_TRUE(al_save_bitmap(p.c_str(), bmp));
        al_destroy_bitmap(bmp);
    }

    std::string root;
    std::filesystem::path savedCwd;
    std::string savedResources, savedGladiators;
};
