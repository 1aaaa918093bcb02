// The replay on a real display: the battle's scene captured into the ring of
// video frames, the tally's preview, and a click on the share panel (window
// 1280 x 720 showing the 640 x 360 scene) that copies the ring for the export.
#include <gtest/gtest.h>

#include <allegro5/allegro_primitives.h>

#include "ReplayFixture.h"
#include "shell/DisplayManager.h"
#include "shell/UserState.h"
#include "battle/Battle.h"
#include "battle/BattleTally.h"
#include "combat/Gladiator.h"

namespace {
struct ReplayOnDisplay : ReplayFixture {
    ALLEGRO_DISPLAY* display = nullptr;
    void SetUp() override {
        ReplayFixture::SetUp();
        replayManager.cleanup(); // the fixture's memory ring gives way to the game's own
        al_init_primitives_addon();
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_WINDOWED);
        display = al_create_display(1280, 720);
        ASSERT_NE(display, nullptr);
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        displayManager.display = display;
        displayManager.b = al_create_bitmap(640, 360);
        displayManager.finalW = 1280;
        displayManager.finalH = 720;
        displayManager.scaleX = displayManager.scaleY = 2.0f;
        userState.replaysSupported = true;
        userState.twitterReplaysEnabled = true;
        userState.twitchEnabled = false;
        replayManager.setup();
        ASSERT_TRUE(replayManager.bitmapsCreated);
        // The follow starts at rest in the middle of the scene, not where an earlier fight left it.
        replayManager.followChaserX = Chaser();
        replayManager.followChaserY = Chaser();
        replayManager.followX = 320.0f;
        replayManager.followY = 180.0f;
    }
    void TearDown() override {
        replayManager.cleanup();
        al_destroy_bitmap(displayManager.b);
        displayManager.b = nullptr;
        displayManager.display = nullptr;
        al_destroy_display(display);
        ReplayFixture::TearDown();
    }
    // The battle's picture for one frame: frame n's colour over the whole scene.
    void drawScene(int n) {
        al_set_target_bitmap(displayManager.b);
        al_clear_to_color(slotColour(n));
    }
    void mouse(int type, int sceneX, int sceneY) {
        ALLEGRO_EVENT ev{};
        ev.type = type;
        ev.mouse.x = sceneX * 2;
        ev.mouse.y = sceneY * 2;
        ev.mouse.button = 1;
        ev.mouse.display = display;
        gameState.dispatch(ev);
    }
};
} // namespace

TEST_F(ReplayOnDisplay, ABattleRecordedPlaysInTheTallyAndAClickCopiesItForTheExport) {
    writeScript(BinPath + "ffmpeg", "#!/bin/sh\nexit 1\n"); // the export stops at the encoder
    battle.gladiatorsBox.x1 = 200;
    battle.gladiatorsBox.x2 = 440;
    battle.gladiatorsBox.y1 = 100;
    battle.gladiatorsBox.y2 = 260;
    controlledGladiatorID = -1;
    replayManager.start();
    // 80 frames of a battle, one capture each: the ring wraps at slot 10.
    for (int n = 0; n < 80; ++n) {
        gameState.gameTime += 72;
        drawScene(n % REPLAY_RING_FRAMES);
        replayManager.updateFollow();
        replayManager.capture(displayManager.b);
    }
    EXPECT_TRUE(replayManager.wrapped);
    EXPECT_EQ(replayManager.frameIndex, 10);
    // Slot 3 holds the 74th frame's scene, and the watermark sits in its corner.
    ALLEGRO_BITMAP* slot = replayManager.frames[3];
    EXPECT_EQ(slotOf(al_get_pixel(slot, 250, 125)), 73 % REPLAY_RING_FRAMES);
    replayManager.stop();

    // The tally: its preview shows the ring in the replay panel.
    gameState.state = GS_BATTLE_TALLY;
    ASSERT_TRUE(replayManager.hasFrames());
    replayManager.startPlayback();
    ASSERT_TRUE(replayManager.playbackActive);
    replayManager.playbackFrame = 12.0f;
    ALLEGRO_BITMAP* panel = al_create_bitmap(200, 100);
    al_set_target_bitmap(panel);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    replayManager.drawPlayback();
    EXPECT_EQ(slotOf(al_get_pixel(panel, 80, 30)), 12);
    al_destroy_bitmap(panel);

    // The share panel, at the left edge of the scene, takes the click.
    twitterWidget.setup(0, 150, 34, 49, "TWITTER WIDGET", al_map_rgba(51, 204, 255, 255));
    twitterWidget.setText("Tweet Instant Replay");
    twitterWidget.show();
    mouse(ALLEGRO_EVENT_MOUSE_AXES, 17, 17);
    twitterWidget.update();
    // A game with no upload account: the click says so, and nothing is rendered.
    const std::string credentials = dir + "/credentials";
    std::filesystem::rename(credentials, credentials + ".away");
    testing::internal::CaptureStdout();
    mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 17, 17);
    mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP, 17, 17);
    const std::string refused = testing::internal::GetCapturedStdout();
    EXPECT_NE(refused.find("replay sharing is not set up"), std::string::npos) << refused;
    EXPECT_EQ(twitterWidget.text, kNoUploadAccountText);
    EXPECT_EQ(replayManager.dumpState, DUMP_NONE);
    EXPECT_TRUE(twitterWidget.visible);
    std::filesystem::rename(credentials + ".away", credentials);
    replayManager.playbackActive = true;
    testing::internal::CaptureStdout();
    mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 17, 17);
    mouse(ALLEGRO_EVENT_MOUSE_BUTTON_UP, 17, 17);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(" click was on twitter widget.\n"), std::string::npos) << log;
    EXPECT_EQ(replayManager.dumpState, DUMP_REQUESTED);
    EXPECT_FALSE(replayManager.playbackActive);
    EXPECT_EQ(twitterWidget.text, "Rendering...");

    // The tally's frames copy the ring, one slot each, then the thread starts.
    for (int i = 0; i < REPLAY_RING_FRAMES; ++i)
        replayManager.dump_pre_render();
    ASSERT_TRUE(replayManager.threadStarted);
    while (replayManager.threadStarted)
        replayManager.update();
    twitterWidget.update();
    EXPECT_EQ(twitterWidget.text, "Error Encoding Replay to GIF :(");
    // The oldest frame written is the one after the newest: slot 10, frame 10.
    ALLEGRO_BITMAP* first = al_load_bitmap((ReplayPath + "replayFrame0.bmp").c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(slotOf(al_get_pixel(first, 250, 125)), 10);
    al_destroy_bitmap(first);
    gameState.state = GS_MAIN_MENU;
}
