#include <gtest/gtest.h>

#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_video.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "shell/DisplayManager.h"
#include "gfx/ShaderManager.h"
#include "shell/MenuScreen.h"
#include "app/GameState.h"
#include "support/QueuedGameState.h"

namespace {
class Frames : public ::testing::Test, protected QueuedGameState {
  protected:
    void SetUp() override {
        ASSERT_TRUE(al_init());
        al_init_primitives_addon();
        al_set_new_display_flags(ALLEGRO_OPENGL);
        display = al_create_display(640, 360);
        ASSERT_NE(display, nullptr);
        displayManager.display = display;
        displayManager.b = al_create_bitmap(640, 360);
        displayManager.b_ui = al_create_bitmap(640, 360);
        displayManager.b_battle = al_create_bitmap(640, 360);
        displayManager.finalW = 640;
        displayManager.finalH = 360;
        openQueue();
    }
    void TearDown() override {
        closeQueue();
        // The school and the arena drawn here turn the film grain on: it goes with this test.
        shaderManager.cleanup();
        for (ALLEGRO_BITMAP** b : {&displayManager.b, &displayManager.b_ui, &displayManager.b_battle}) {
            al_destroy_bitmap(*b);
            *b = nullptr;
        }
        displayManager.display = nullptr;
        al_destroy_display(display);
    }
    ALLEGRO_DISPLAY* display = nullptr;
};
} // namespace

TEST_F(Frames, PumploadStepsTheBarAndDrawsAtOnce) {
    gameState.state = GS_LOAD_NEW_GAME;
    emit(ALLEGRO_EVENT_TIMER, 4);
    ::testing::internal::CaptureStdout();
    pumpload("Loading the school...");
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(gameState.loadStep, 1);
    EXPECT_TRUE(al_is_event_queue_empty(queue)) << "the rest of the queue is flushed";
    EXPECT_FALSE(gameState.redraw) << "a frame was drawn";
    EXPECT_NE(log.find("first frame presented at "), std::string::npos);
}

// A close that comes behind a tick is not dropped with the tick's company: the
// game leaves once the load has ended.
TEST_F(Frames, PumploadKeepsAWindowCloseBehindOtherEvents) {
    gameState.state = GS_LOAD_NEW_GAME;
    gameState.running = true;
    emit(ALLEGRO_EVENT_TIMER, 2);
    emit(ALLEGRO_EVENT_DISPLAY_CLOSE);
    ::testing::internal::CaptureStdout();
    pumpload("Loading the school...");
    EXPECT_TRUE(al_is_event_queue_empty(queue));
    EXPECT_TRUE(gameState.running) << "the load goes on";
    gameState.state = GS_LUDUS;
    emit(ALLEGRO_EVENT_TIMER);
    gameState.update();
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(gameState.running);
    EXPECT_EQ(gameState.state, GS_EXIT);
}

// A load step with nothing queued goes on at once: waiting for the next tick
// would tie the load, and what a driven clock sees of it, to the wall clock.
TEST_F(Frames, PumploadOnAnEmptyQueueDoesNotWait) {
    gameState.state = GS_LOAD_NEW_GAME;
    gameState.loadStep = 0;
    ASSERT_TRUE(al_is_event_queue_empty(queue));
    ::testing::internal::CaptureStdout();
    pumpload("Loading the school...");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(gameState.loadStep, 1);
}

TEST_F(Frames, EveryStateDrawsOrSkipsWithoutFault) {
    for (int st : {GS_MAIN_MENU, GS_LUDUS, GS_BATTLE, GS_BATTLE_TALLY, GS_IN_GAME_OPTIONS, GS_STORY_EVENT}) {
        gameState.state = st;
        gameState.redraw = true;
        gameState.render();
        EXPECT_FALSE(gameState.redraw) << st;
    }
    gameState.state = GS_EXIT;
    gameState.redraw = true;
    gameState.render();
    EXPECT_TRUE(gameState.redraw) << "the exit state is never drawn";
}

namespace {
// Polls a condition for up to a minute of wall-clock time.
bool within60s(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
} // namespace

// A start-up slow enough for the video to play past its loop point before a
// frame shows, and a return to the menu after it ended: either way the video
// plays again. A one-second clip stands in for the menu's video, so the test
// need not sit through the whole of it.
TEST_F(Frames, TheMenuVideoStartsOverHoweverLateItsFrameComes) {
    ASSERT_TRUE(al_init_video_addon());
    const std::filesystem::path clip =
        std::filesystem::temp_directory_path() / ("velmor_clip_" + std::to_string(getpid()) + ".ogv");
    const std::string make = "ffmpeg -loglevel error -y -f lavfi -i testsrc2=s=128x72:r=12:d=1 "
                             "-c:v libtheora '" + clip.string() + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    menuVideoEnabled = true;
    menuVideo = al_open_video(clip.c_str());
    ASSERT_NE(menuVideo, nullptr);
    al_start_video(menuVideo, nullptr);
    // The decoder moves on as its frames are taken: here without a drawn menu,
    // then by the menu's own drawing.
    auto ended = [] {
        al_get_video_frame(menuVideo);
        return !al_is_video_playing(menuVideo);
    };
    auto playsOn = [] {
        drawMenuBackground();
        return al_is_video_playing(menuVideo) &&
               al_get_video_position(menuVideo, ALLEGRO_VIDEO_POSITION_ACTUAL) > 0.25;
    };

    // No menu drawn while the clip plays to its end; the first frame comes late.
    ASSERT_TRUE(within60s(ended));
    gameState.state = GS_MAIN_MENU;
    drawMenuBackground();
    EXPECT_TRUE(al_is_video_playing(menuVideo));
    EXPECT_LT(al_get_video_position(menuVideo, ALLEGRO_VIDEO_POSITION_ACTUAL), 0.5);
    EXPECT_TRUE(within60s(playsOn)) << "it plays on from the start";

    // A game paused it and it had ended before: back at the menu it starts over.
    ASSERT_TRUE(within60s(ended));
    ::testing::internal::CaptureStdout();
    setupMainMenu();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(" there is video already, so starting it..."), std::string::npos) << log;
    EXPECT_TRUE(al_is_video_playing(menuVideo));
    EXPECT_TRUE(within60s(playsOn)) << "it plays on from the start";

    al_close_video(menuVideo);
    menuVideo = nullptr;
    menuVideoEnabled = false;
    std::filesystem::remove(clip);
}
