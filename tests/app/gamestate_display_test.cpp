#include <gtest/gtest.h>

#include <allegro5/allegro_primitives.h>

#include "shell/DisplayManager.h"
#include "app/GameState.h"

namespace {
class Frames : public ::testing::Test {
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
        queue = al_create_event_queue();
        al_init_user_event_source(&source);
        al_register_event_source(queue, &source);
        gameState = GameState();
        gameState.eventQueue = queue;
        gameState.running = true;
    }
    void TearDown() override {
        gameState.eventQueue = nullptr;
        al_destroy_event_queue(queue);
        al_destroy_user_event_source(&source);
        for (ALLEGRO_BITMAP** b : {&displayManager.b, &displayManager.b_ui, &displayManager.b_battle}) {
            al_destroy_bitmap(*b);
            *b = nullptr;
        }
        displayManager.display = nullptr;
        al_destroy_display(display);
    }
    void emit(int n) {
        for (int i = 0; i < n; ++i) {
            ALLEGRO_EVENT ev{};
            ev.type = ALLEGRO_EVENT_TIMER;
            al_emit_user_event(&source, &ev, nullptr);
        }
    }
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_EVENT_QUEUE* queue = nullptr;
    ALLEGRO_EVENT_SOURCE source{};
};
} // namespace

TEST_F(Frames, PumploadStepsTheBarAndDrawsAtOnce) {
    gameState.state = GS_LOAD_NEW_GAME;
    emit(4);
    ::testing::internal::CaptureStdout();
    pumpload("Loading the school...");
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(gameState.loadStep, 1);
    EXPECT_TRUE(al_is_event_queue_empty(queue)) << "the rest of the queue is flushed";
    EXPECT_FALSE(gameState.redraw) << "a frame was drawn";
    EXPECT_NE(log.find("first frame presented at "), std::string::npos);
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
