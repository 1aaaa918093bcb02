#pragma once
// A replay ring of memory bitmaps (no display needed), a user folder of its
// own, and a recording stand-in for the browser on the PATH.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "support/ClosedPanels.h"
#include <string>
#include <sys/stat.h>
#include <thread>

#include "app/GameState.h"
#include "app/init.h"
#include "online/ReplayManager.h"
#include "ui/StatusWidget.h"

struct ReplayFixture : ::testing::Test {
    std::string dir;
    std::string savedPath;

    void SetUp() override {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        char tmpl[] = "/tmp/velmor_replay_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        USER_DATA_PATH = dir + "/";
        ReplayPath = ReplayPath_W = dir + "/replay/";
        BinPath = dir + "/bin/";
        std::filesystem::create_directories(ReplayPath);
        std::filesystem::create_directories(BinPath);
        std::filesystem::create_directories(dir + "/path");
        // The browser stand-in writes each address it is given on a line.
        writeScript(dir + "/path/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + dir + "/opened\"\n");
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir + "/path:" + savedPath).c_str(), 1);

        gameState.gameTime = 1000;
        ASSERT_TRUE(replayManager.createBitmaps(ALLEGRO_MEMORY_BITMAP));
        // Long enough for a TLS handshake under the thread checker on a busy
        // machine; the tests of the time-outs themselves set short ones.
        replayManager.connectTimeoutSec = 60;
        replayManager.lowSpeedTimeSec = 60;
        replayManager.abortExport = false;
        for (int i = 0; i < REPLAY_RING_FRAMES; ++i) {
            al_set_target_bitmap(replayManager.frames[i]);
            al_clear_to_color(slotColour(i));
        }
        for (StatusWidget* w : {&twitterWidget, &facebookWidget}) {
            w->text.clear();
            w->update(); // drops reports left by an earlier test
        }
        // An upload account, so a share click starts the export; no server
        // answers at this address, and most tests stop the export before it.
        writeCredentials("replay_ftp_host=127.0.0.1:9\nreplay_ftp_user=anonymous\nreplay_site=http://127.0.0.1:9\n");
    }
    void TearDown() override {
        replayManager.cleanup();
        replayManager.dumpState = DUMP_NONE;
        replayManager.twitterShare = replayManager.facebookShare = false;
        closeStatusPanels();
        setenv("PATH", savedPath.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Slot i's colour: its number in coarse steps of red and blue, which
    // survive the ring's 16-bit pixels and the trip through a BMP file.
    static ALLEGRO_COLOR slotColour(int i) { return al_map_rgb((i % 8) * 32 + 28, (i / 8) * 28 + 24, 200); }
    static int slotOf(ALLEGRO_COLOR c) {
        unsigned char r, g, b;
        al_unmap_rgb(c, &r, &g, &b);
        // Each conversion to 16 bits may round down a little: the top of each step is used.
        return r / 32 + (g / 28) * 8;
    }

    static void writeScript(const std::string& path, const std::string& text) {
        std::ofstream(path) << text;
        chmod(path.c_str(), 0755);
    }
    void writeCredentials(const std::string& text) {
        const std::string p = dir + "/credentials";
        std::ofstream(p) << text;
        chmod(p.c_str(), 0600);
    }
    std::string opened() const {
        std::ifstream in(dir + "/opened");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The ring as a battle would leave it.
    void ringAt(int frameIndex, bool wrapped) {
        replayManager.frameIndex = frameIndex;
        replayManager.wrapped = wrapped;
        replayManager.capturing = false;
        replayManager.dumpState = DUMP_NONE;
    }

    // A click on the panels, the tally frames that copy the ring, then the
    // main loop until the export thread is joined. False on time-out.
    bool runExport(bool twitter, bool facebook, int limitMs = 300000) {
        replayManager.twitterShare = twitter;
        replayManager.facebookShare = facebook;
        replayManager.dump();
        for (int i = 0; i < REPLAY_RING_FRAMES; ++i)
            replayManager.dump_pre_render();
        if (!replayManager.threadStarted) return false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (replayManager.threadStarted && std::chrono::steady_clock::now() < until) {
            replayManager.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        twitterWidget.update();
        facebookWidget.update();
        return !replayManager.threadStarted;
    }
};
