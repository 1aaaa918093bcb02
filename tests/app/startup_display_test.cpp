/*
 * Puts the game into the state it has just before its first menu frame, then checks what exists at
 * that moment and what makes the remainder appear. SetUp() fills the shared globals
 * (displayManager, soundManager, shaderManager, ui, gameState) and ends by raising startUpPending.
 * A test then draws a frame or feeds one event, and restMade() looks for the late forms, shaders
 * and bitmaps. Since those globals outlive a test, TearDown() must return them to a blank state,
 * and one test calls both by hand to run several cases. A real OpenGL display is needed.
 */
#include <gtest/gtest.h>

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <allegro5/allegro_video.h>

#include <filesystem>
#include <string>

#include "app/GameState.h"
#include "app/init.h"
#include "audio/SoundManager.h"
#include "gfx/ShaderManager.h"
#include "shell/DisplayManager.h"
#include "shell/MenuScreen.h"
#include "support/DrawingAddons.h"
#include "support/QueuedGameState.h"
#include "ui/MI_Button.h"
#include "ui/UI.h"

// The menu's first frame is drawn from what init() makes; the rest of
// start-up waits for that frame, or for whatever reaches the game first.
namespace {
class StartUpRest : public ::testing::Test, protected QueuedGameState {
  protected:
    // The order matters: the display flags are read when the display is created, and video bitmaps
    // and shaders need its OpenGL context. An ASSERT that fails here leaves the fixture half
    // built.
    void SetUp() override {
        ASSERT_TRUE(initDrawingAddons());
        ASSERT_TRUE(al_init_video_addon());
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE | ALLEGRO_WINDOWED);
        display = al_create_display(640, 360);
        ASSERT_NE(display, nullptr);
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        const std::string game = VELMOR_GAME_DIR;
        ResourcesPath = game;
        UIPath = game + "ui/";
        ShaderPath = game + "shaders/";
        std::filesystem::current_path(game);

        // What the display's set-up for the menu leaves.
        DisplayManager& dm = displayManager;
        dm.display = display;
        // Game size and final size are both 640 x 360, so the scene is shown at a scale of 1, and
        // the half sizes are its centre (320,180).
        dm.gameW = 640, dm.gameH = 360, dm.halfGameW = 320, dm.halfGameH = 180;
        dm.finalW = 640, dm.finalH = 360;
        dm.font = al_load_ttf_font((UIPath + "GRUDBLIT.TTF").c_str(), 12, ALLEGRO_TTF_MONOCHROME);
        dm.font_large = al_load_ttf_font((UIPath + "GRUDBLIT.TTF").c_str(), 22, ALLEGRO_TTF_MONOCHROME);
        ASSERT_NE(dm.font, nullptr);
        dm.b = al_create_bitmap(640, 360);
        dm.b_ui = al_create_bitmap(640, 360);
        dm.restPending = true;
        ASSERT_EQ(sqlite3_open_v2((UIPath + "ui.s3db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);

        openQueue();
        gameState.state = GS_MAIN_MENU;
        menuVideoEnabled = true;
        menuVideo = nullptr;

        // What init() makes of the rest.
        AudioPath = game + "audio/";
        // Both settings have to be in place before setup() runs. With the sample load deferred,
        // its log line can later show when the samples were read.
        soundManager.output = SoundEngine::Output::Silent;
        soundManager.deferSampleLoad = true;
        ASSERT_TRUE(soundManager.setup());
        gameState.buildMenuForms();
        loadMenuShaders();
        // Raised last, once the first frame's needs are met. From here on a drawn frame or an
        // input event is expected to finish start-up and lower it.
        startUpPending = true;
    }

    // Also called in the middle of a test, so it nulls what it frees: SetUp() can then run again
    // and a later TearDown() frees nothing twice. The display goes last because the video, shaders
    // and bitmaps depend on its context.
    void TearDown() override {
        if (menuVideo) al_close_video(menuVideo);
        menuVideo = nullptr;
        menuVideoEnabled = false;
        startUpPending = false;
        soundManager.cleanup();
        soundManager.deferSampleLoad = false;
        shaderManager.cleanup();
        shaderManager.ready = false;
        shaderManager.depthTexture_GL = 0; // the display's context goes with it
        // A fresh Form has to replace each old one, or restMade() would find the last case's forms
        // still marked as existing.
        for (Form& f : ui.forms) {
            if (f.exists) f.cleanup();
            f = Form();
        }
        ui.formStack.clear();
        delete gameState.reconnectButton;
        gameState.reconnectButton = nullptr;
        closeQueue();
        sqlite3_close(db);
        db = nullptr;
        if (ui.portraitBackground) al_destroy_bitmap(ui.portraitBackground);
        ui.portraitBackground = nullptr;
        DisplayManager& dm = displayManager;
        // Holding the addresses of the members lets one loop both destroy the bitmaps and null the
        // pointers in displayManager.
        for (ALLEGRO_BITMAP** b : {&dm.b, &dm.b_ui, &dm.b_ludus, &dm.b_battle, &dm.b_menu, &dm.b_battle_tally,
                                   &dm.b_blur, &dm.vig}) {
            if (*b) al_destroy_bitmap(*b);
            *b = nullptr;
        }
        al_destroy_font(dm.font);
        al_destroy_font(dm.font_large);
        dm.font = dm.font_large = nullptr;
        dm.restPending = false;
        dm.display = nullptr;
        al_destroy_display(display);
    }

    // Queues one made-up event. Only a key or button press needs details filled in; the other
    // fields stay zero. Allegro copies the event into the queue, so the local may go out of scope.
    void emit(unsigned type) {
        ALLEGRO_EVENT ev{};
        ev.type = type;
        if (type == ALLEGRO_EVENT_KEY_DOWN) ev.keyboard.keycode = ALLEGRO_KEY_LSHIFT;
        if (type == ALLEGRO_EVENT_MOUSE_BUTTON_DOWN) ev.mouse.button = 1;
        al_emit_user_event(&source, &ev, nullptr);
    }

    // True only when each listed piece exists. A false result therefore means that at least one is
    // missing, not that none has been made.
    static bool restMade() {
        const ShaderManager& s = shaderManager;
        return ui.forms[GS_OPTIONS_CONFIG].exists && ui.forms[GS_INVENTORY].exists &&
               ui.forms[GS_BATTLE_SETUP].exists && s.outlineShader && s.colourCorrectOneShader &&
               s.blurShader && s.blendShader && s.depthTexture_GL && displayManager.b_ludus &&
               displayManager.b_battle && displayManager.vig && ui.portraitBackground;
    }

    ALLEGRO_DISPLAY* display = nullptr;
};
} // namespace

TEST_F(StartUpRest, TheMenuFrameNeedsOnlyWhatInitMade) {
    EXPECT_TRUE(ui.forms[GS_MAIN_MENU].exists);
    EXPECT_TRUE(ui.forms[GS_LOAD_NEW_GAME].exists);
    EXPECT_TRUE(shaderManager.ready) << "the menu is graded from its first frame";
    EXPECT_NE(shaderManager.defaultShader, nullptr);
    EXPECT_NE(shaderManager.colourCorrectShader, nullptr);
    EXPECT_FALSE(restMade());
    ::testing::internal::CaptureStdout();
    // Called directly, without drawing a frame, so a video or music started by the menu's set-up
    // itself would show up in the checks below.
    setupMainMenu();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(menuVideo, nullptr) << "the video opens after the first frame\n" << log;
    EXPECT_FALSE(soundManager.isPlaying(soundManager.menuMusic.instance)) << "so does the music";
}

// Whatever comes first finishes start-up before it is acted on; the video
// opens only while the menu still shows.
TEST_F(StartUpRest, WhatComesFirstFindsTheRestMade) {
    struct Case {
        const char* first;
        int state;
        unsigned event;   // none: the first frame is drawn
        bool made, video; // the video and the music start with it
    };
    // An event of 0 takes the drawing path. The loading screen finishes start-up but opens no
    // video, so made and video differ there. A timer tick does neither: ticks arrive unasked, and
    // if they counted, the rest would not wait for the first frame.
    const Case cases[] = {
        {"the menu's first frame", GS_MAIN_MENU, 0, true, true},
        {"the loading screen's first frame", GS_LOAD_NEW_GAME, 0, true, false},
        {"a click", GS_MAIN_MENU, ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, true, true},
        {"a key", GS_MAIN_MENU, ALLEGRO_EVENT_KEY_DOWN, true, true},
        {"a timer tick", GS_MAIN_MENU, ALLEGRO_EVENT_TIMER, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // The framework has already run SetUp() once, so each case first tears that down and
        // builds anew. The last case is left standing for the framework's own TearDown().
        TearDown();
        SetUp();
        gameState.state = c.state;
        ::testing::internal::CaptureStdout();
        if (c.event) {
            emit(c.event);
            gameState.processEvent();
        } else {
            gameState.redraw = true;
            gameState.render();
        }
        // Capture began after SetUp(), so a sample-load line found in this log comes from the
        // event or frame and not from the preparation.
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(restMade(), c.made) << log;
        // The flag must agree with the outcome: lowered once the rest is made, still raised after
        // the timer tick so that a later event can finish the job.
        EXPECT_EQ(startUpPending, !c.made);
        EXPECT_EQ(menuVideo != nullptr, c.video) << log;
        EXPECT_EQ(soundManager.isPlaying(soundManager.menuMusic.instance), c.video)
            << "the music goes with it";
        EXPECT_EQ(log.find("loadSampleData...done") != std::string::npos, c.made)
            << "the samples are read then";
        // A second call must succeed without being needed, since more than one path may ask for
        // start-up to be finished.
        if (c.made) EXPECT_TRUE(finishStartUp()) << "asked again, it answers as before";
    }
}
