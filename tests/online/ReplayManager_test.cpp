// The replay ring, its preview and the export's frame files, on memory bitmaps.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "ReplayFixture.h"
#include "battle/Battle.h"
#include "combat/Gladiator.h"
#include "core/Camera.h"

namespace {
std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

using ReplayRing = ReplayFixture;

TEST_F(ReplayRing, CapturesFourteenTimesASecondAndWrapsAfterSeventy) {
    ALLEGRO_BITMAP* scene = al_create_bitmap(640, 360);
    ASSERT_NE(scene, nullptr);
    replayManager.start();
    // A jump of several capture periods gives one capture, not a burst.
    gameState.gameTime = 5000;
    replayManager.capture(scene);
    replayManager.capture(scene);
    EXPECT_EQ(replayManager.frameIndex, 1);
    gameState.gameTime += 70;
    replayManager.capture(scene);
    EXPECT_EQ(replayManager.frameIndex, 1) << "70 ms is still inside the period";
    gameState.gameTime += 1;
    replayManager.capture(scene);
    EXPECT_EQ(replayManager.frameIndex, 2);
    for (int i = 2; i < REPLAY_RING_FRAMES; ++i) {
        EXPECT_FALSE(replayManager.wrapped);
        gameState.gameTime += 72;
        replayManager.capture(scene);
    }
    EXPECT_TRUE(replayManager.wrapped);
    EXPECT_EQ(replayManager.frameIndex, 0);
    EXPECT_EQ(replayManager.exportFrameCount(), 70);

    // Stopped, or copying the ring for an export: nothing is written.
    replayManager.stop();
    gameState.gameTime += 1000;
    replayManager.capture(scene);
    EXPECT_EQ(replayManager.frameIndex, 0);
    al_destroy_bitmap(scene);
}

TEST_F(ReplayRing, PreviewLoopsOverWhatWasRecorded) {
    struct Case {
        int frameIndex;
        bool wrapped;
        bool plays;
        float to;
        std::uint32_t ms;
    } cases[] = {
        {0, true, true, 69, 5000},   // a full ring: five seconds
        {30, true, true, 69, 5000},  // wrapped, mid-ring
        {28, false, true, 28, 2000}, // a short battle: its own length
        {0, false, false, 0, 0},     // nothing recorded: no preview at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameIndex);
        ringAt(c.frameIndex, c.wrapped);
        replayManager.playbackActive = false;
        replayManager.startPlayback();
        EXPECT_EQ(replayManager.playbackActive, c.plays);
        if (!c.plays) continue;
        EXPECT_FLOAT_EQ(replayManager.playbackAni.to, c.to);
        EXPECT_EQ(replayManager.playbackAni.durationMs, c.ms);
        EXPECT_TRUE(replayManager.playbackAni.loop);
    }
}

TEST_F(ReplayRing, PreviewDrawsOnlyOnceRecordingEndedAndNoExportWasAsked) {
    ALLEGRO_BITMAP* panel = al_create_bitmap(200, 100);
    struct Case {
        bool capturing;
        DumpState state;
        bool drawn;
    } cases[] = {{false, DUMP_NONE, true},
                 {true, DUMP_NONE, false},
                 {false, DUMP_REQUESTED, false},
                 {false, DUMP_DONE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ringAt(20, false);
        replayManager.startPlayback();
        replayManager.playbackFrame = 7.9f;
        replayManager.capturing = c.capturing;
        replayManager.dumpState = c.state;
        al_set_target_bitmap(panel);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        replayManager.drawPlayback();
        const ALLEGRO_COLOR px = al_get_pixel(panel, 60, 30);
        unsigned char r, g, b;
        al_unmap_rgb(px, &r, &g, &b);
        EXPECT_EQ(b > 100, c.drawn);
        if (c.drawn) EXPECT_EQ(slotOf(px), 7);
    }
    al_destroy_bitmap(panel);
}

TEST_F(ReplayRing, FollowPointKeepsTheSteeredGladiatorNearTheMiddle) {
    Gladiator g;
    g.active = true;
    gladiators[5] = &g;
    // The box is where the fighters were drawn, in view coordinates; the
    // gladiator stands in the world, which the camera has moved by (10, 20).
    battle.gladiatorsBox.x1 = 100;
    battle.gladiatorsBox.x2 = 301; // centre 200 in view, 210 in the world (halving truncates)
    battle.gladiatorsBox.y1 = 50;
    battle.gladiatorsBox.y2 = 150; // centre 100 in view, 120 in the world
    camera.x = 10;
    camera.y = 20;
    struct Case {
        int controlled;
        float gx, gy;     // in the world
        float wantX, wantY; // the window's centre in view coordinates
    } cases[] = {
        {-1, 900, 900, 200, 100},          // nobody steered: the middle of everyone
        {5, 410, 120, 305 - 10, 120 - 20}, // 200 right of the middle: 105 left of him
        {5, 50, 200, 155 - 10, 168 - 20},  // left and below
        {5, 260, 140, 200, 100},           // near enough: the middle stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gx);
        controlledGladiatorID = c.controlled;
        g.x = c.gx;
        g.y = c.gy;
        replayManager.updateFollow();
        EXPECT_FLOAT_EQ(replayManager.followChaserX.target, c.wantX);
        EXPECT_FLOAT_EQ(replayManager.followChaserY.target, c.wantY);
    }
    gladiators[5] = nullptr;
    controlledGladiatorID = -1;
    camera.x = camera.y = 0;
}

TEST_F(ReplayRing, ExportWritesTheSnapshotOldestFirst) {
    // An encoder that fails leaves the frame files for us to read.
    writeScript(BinPath + "ffmpeg", "#!/bin/sh\nexit 1\n");
    struct Case {
        int frameIndex;
        bool wrapped;
        std::vector<int> slots; // slot of file 0, 1, ...
    } cases[] = {
        {30, true, {}},
        {30, false, {}},
        {0, true, {}},
        {1, false, {}},
    };
    for (int s = 30; s < 70; ++s)
        cases[0].slots.push_back(s);
    for (int s = 0; s <= 28; ++s) {
        cases[0].slots.push_back(s);
        cases[1].slots.push_back(s);
    }
    for (int s = 0; s < 70; ++s)
        cases[2].slots.push_back(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameIndex << " wrapped " << c.wrapped);
        ringAt(c.frameIndex, c.wrapped);
        EXPECT_EQ(replayManager.exportFrameCount(), static_cast<int>(c.slots.size()));
        if (c.slots.empty()) {
            // A single capture gives no whole frame: nothing to share.
            EXPECT_FALSE(replayManager.hasFrames());
            replayManager.twitterShare = true;
            replayManager.dump();
            EXPECT_EQ(replayManager.dumpState, DUMP_NONE);
            continue;
        }
        ASSERT_TRUE(runExport(true, false));
        EXPECT_EQ(replayManager.dumpState, DUMP_ENCODE_FAILED);
        EXPECT_EQ(twitterWidget.text, "Error Encoding Replay to GIF :(");
        for (std::size_t n = 0; n < c.slots.size(); ++n) {
            ALLEGRO_BITMAP* f =
                al_load_bitmap((ReplayPath + "replayFrame" + std::to_string(n) + ".bmp").c_str());
            ASSERT_NE(f, nullptr) << n;
            EXPECT_EQ(al_get_bitmap_width(f), 500);
            EXPECT_EQ(al_get_bitmap_height(f), 250);
            EXPECT_EQ(slotOf(al_get_pixel(f, 250, 125)), c.slots[n]) << "file " << n;
            al_destroy_bitmap(f);
        }
        EXPECT_FALSE(
            std::filesystem::exists(ReplayPath + "replayFrame" + std::to_string(c.slots.size()) + ".bmp"));
    }
}

TEST_F(ReplayRing, OneExportAtATime) {
    // The encoder stand-in says it has started, then holds the export inside
    // it (where the worker writes nothing) until the test lets it fail.
    const std::string started = dir + "/encoder_started", release = dir + "/encoder_release";
    writeScript(BinPath + "ffmpeg", "#!/bin/sh\ntouch '" + started + "'\nwhile [ ! -e '" + release +
                                        "' ]; do sleep 0.02; done\nexit 1\n");
    ringAt(30, true);
    replayManager.twitterShare = true;
    replayManager.dump();
    ASSERT_EQ(replayManager.dumpState, DUMP_REQUESTED);
    replayManager.dump_pre_render();
    // Asking again while the ring is being copied starts nothing new.
    testing::internal::CaptureStdout();
    replayManager.dump();
    EXPECT_NE(testing::internal::GetCapturedStdout().find(" ReplayManager::dump() - threadStarted: 0"),
              std::string::npos);
    EXPECT_EQ(replayManager.preRenderIndex, 1);
    for (int i = 1; i < REPLAY_RING_FRAMES; ++i)
        replayManager.dump_pre_render();
    ASSERT_TRUE(replayManager.threadStarted);
    // A worker that ends without starting the encoder would never start it.
    for (int i = 0; i < 12000 && !std::filesystem::exists(started) && !replayManager.threadCanBeJoined; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(std::filesystem::exists(started)) << "the encoder never started";
    testing::internal::CaptureStdout();
    replayManager.dump();
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  " ReplayManager::dump() - threadStarted: 1  threadcanBeJoined:"),
              std::string::npos);
    std::ofstream(release).put('\n');
    while (replayManager.threadStarted)
        replayManager.update();
    // After the join the same ring may be exported again.
    replayManager.dump();
    EXPECT_EQ(replayManager.dumpState, DUMP_REQUESTED);
    replayManager.dumpState = DUMP_NONE;
}

// A game with no upload account (or one whose host is no plain address, as a
// host carrying more into the request would be) says so in the clicked panel
// at once: nothing is rendered, encoded or sent.
TEST_F(ReplayRing, WithoutAnUploadAccountThePanelSaysSoAndNothingIsRendered) {
    const struct {
        const char* name;
        const char* credentials; // nullptr: no credentials file
        const char* logged;
    } cases[] = {
        {"no credentials file", nullptr, "no upload host or site in the credentials file"},
        {"chat only", "chat_host=irc.test\n", "no upload host or site in the credentials file"},
        {"a host with more than an address",
         "replay_ftp_host=127.0.0.1:9/x?y#z\nreplay_ftp_user=anonymous\nreplay_site=http://127.0.0.1:9\n",
         "is not a plain address"},
    };
    writeScript(BinPath + "ffmpeg", "#!/bin/sh\ntouch \"" + dir + "/encoded\"\nexit 1\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir + "/credentials");
        if (c.credentials) writeCredentials(c.credentials);
        ringAt(30, true);
        for (bool facebook : {false, true}) {
            StatusWidget& panel = facebook ? facebookWidget : twitterWidget;
            panel.text = "Tweet Instant Replay";
            (facebook ? replayManager.facebookShare : replayManager.twitterShare) = true;
            testing::internal::CaptureStdout();
            replayManager.dump();
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
            EXPECT_EQ(panel.text, kNoUploadAccountText);
            EXPECT_EQ(replayManager.dumpState, DUMP_NONE);
            EXPECT_FALSE(replayManager.twitterShare || replayManager.facebookShare);
            replayManager.dump_pre_render();
            EXPECT_FALSE(replayManager.threadStarted);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/encoded"));
    EXPECT_TRUE(std::filesystem::is_empty(ReplayPath));
}

TEST_F(ReplayRing, FrameFilesAreExactlyTheWritersBytesAndFailuresSayFalse) {
    ALLEGRO_BITMAP* f = replayManager.frames[REPLAY_RING_FRAMES + 3];
    al_set_target_bitmap(f);
    al_clear_to_color(slotColour(3));
    const std::string mine = ReplayPath + "mine.bmp", theirs = dir + "/theirs.bmp";
    ASSERT_TRUE(ReplayManager::saveFrameBmp(f, mine));
    ASSERT_TRUE(al_save_bitmap(theirs.c_str(), f));
    EXPECT_EQ(readFile(mine), readFile(theirs));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReplayManager::saveFrameBmp(nullptr, mine));
    EXPECT_FALSE(ReplayManager::saveFrameBmp(f, dir + "/no/such/folder/x.bmp"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bitmap b does not exist!"), std::string::npos);
    EXPECT_NE(err.find("Could not open output file!"), std::string::npos);
}

TEST(ReplayLinks, ConfirmationRepliesAreAcceptedOnlyAsALinkOfSafeCharacters) {
    struct Case {
        const char* reply;
        const char* link;
    } cases[] = {
        {"URL:pics.velmor.test/r/abc123", "pics.velmor.test/r/abc123"},
        {"URL:127.0.0.1:8080/velmorbot/upload/final-x.gif\r\n",
         "127.0.0.1:8080/velmorbot/upload/final-x.gif"},
        {"URL:host/a%20b", "host/a%20b"},
        {"URL:", ""},
        {"URL", ""},
        {"url:host/x", ""},
        {"error: try later", ""},
        {"URL:host/x\"&calc", ""},
        {"URL:host/a b", ""},
        {"URL:host/x?y=1&z=2", ""},
        {"URL:-host/x", ""},
        {"URL:host:80a/x", ""},
        {"URL:host/%zz", ""},
        {"URL:/path-only", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseConfirmReply(c.reply), c.link) << c.reply;
}

TEST(ReplayLinks, ShareAddressesEncodeEveryFieldValue) {
    EXPECT_EQ(percentEncode("a b&c=d/é~"), "a%20b%26c%3Dd%2F%C3%A9~");
    // The kept titles are already escaped: they are encoded once, not twice.
    EXPECT_EQ(twitterShareAddress("Jupiter's%20Sock!", "s", "l"),
              "https://twitter.com/share?text=Jupiter%27s%20Sock%21%20%23velmorgame%20s%20http%3A%2F%2Fl");
    const std::string tw = twitterShareAddress("Blood & sand!", "http://velmor.test/", "pics.test/r/1");
    EXPECT_EQ(tw, "https://twitter.com/share?text=Blood%20%26%20sand%21%20%23velmorgame%20http%3A%2F%2F"
                  "velmor.test%2F%20http%3A%2F%2Fpics.test%2Fr%2F1");
    // A build with no store page in its links file shares the picture alone.
    EXPECT_EQ(twitterShareAddress("Blood", "", "pics.test/r/1"),
              "https://twitter.com/share?text=Blood%20%23velmorgame%20http%3A%2F%2Fpics.test%2Fr%2F1");
    const std::string fb = facebookShareAddress("http://velmor.test/velmorbot/upload/final-1.gif", "A & B",
                                                "http://velmor.test/");
    EXPECT_EQ(fb,
              "https://www.facebook.com/sharer/sharer.php?u=http%3A%2F%2Fvelmor.test%2Fvelmorbot%2Fupload%2F"
              "final-1.gif&picture=http%3A%2F%2Fvelmor.test%2Fvelmorbot%2Fupload%2Ffinal-1.gif"
              "&title=Velmor&caption=A%20%26%20B&quote=http%3A%2F%2Fvelmor.test%2F");
    EXPECT_EQ(fb.find('^'), std::string::npos);
}
