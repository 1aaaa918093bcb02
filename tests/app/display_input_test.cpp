/*
 * Checks the texture size limits and how InputManager turns button events into held flags,
 * released flags and a press point. The tests use their own InputManager and hand-made events, so
 * they need neither a display nor an event queue.
 */
#include <gtest/gtest.h>

#include "shell/DisplayManager.h"
#include "shell/InputManager.h"

// The lower limit includes 2048, while the upper one starts only above 4096.
TEST(DisplayLimits, TextureSizeThresholds) {
    struct Case {
        int size;
        bool sufficient;
        bool big;
    } cases[] = {{1024, false, false}, {2047, false, false}, {2048, true, false},
                 {4096, true, false},  {4097, true, true},   {16384, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(textureSizeSufficient(c.size), c.sufficient) << c.size;
        EXPECT_EQ(bigTexturesSupported(c.size), c.big) << c.size;
    }
}

namespace {
ALLEGRO_EVENT mouseEvent(ALLEGRO_EVENT_TYPE type, unsigned button) {
    ALLEGRO_EVENT ev{};
    ev.type = type;
    ev.mouse.button = button;
    return ev;
}
} // namespace

TEST(InputManager, PressAndReleaseTrackHeldAndReleased) {
    InputManager in;
    // The event's own coordinates stay zero, so a press point of 100, 50 can only come from the
    // scene position set here.
    in.mouse.sceneX = 100;
    in.mouse.sceneY = 50;
    in.onMouseButton(mouseEvent(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 1));
    // Allegro counts buttons from 1 and the flags count from 0, so button 1 is held[0].
    EXPECT_TRUE(in.mouse.held[0]);
    EXPECT_FLOAT_EQ(in.mouse.pressX, 100);
    EXPECT_FLOAT_EQ(in.mouse.pressY, 50);
    in.onMouseButton(mouseEvent(ALLEGRO_EVENT_MOUSE_BUTTON_UP, 1));
    EXPECT_FALSE(in.mouse.held[0]);
    EXPECT_TRUE(in.mouse.released[0]);
    // A new press of any button clears every released flag.
    in.onMouseButton(mouseEvent(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 2));
    EXPECT_FALSE(in.mouse.released[0]);
    EXPECT_TRUE(in.mouse.held[1]);
}

TEST(InputManager, ExtraButtonsMovePressPointOnly) {
    InputManager in;
    // Set beforehand, so it shows that even a button without a flag of its own clears the released
    // ones.
    in.mouse.released[2] = true;
    in.mouse.sceneX = 7;
    in.mouse.sceneY = 9;
    in.onMouseButton(mouseEvent(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 4));
    EXPECT_FLOAT_EQ(in.mouse.pressX, 7);
    EXPECT_FLOAT_EQ(in.mouse.pressY, 9);
    EXPECT_FALSE(in.mouse.released[2]);
    for (bool h : in.mouse.held)
        EXPECT_FALSE(h);
    in.onMouseButton(mouseEvent(ALLEGRO_EVENT_MOUSE_BUTTON_UP, 5));
    for (bool r : in.mouse.released)
        EXPECT_FALSE(r);
}

TEST(InputManager, DefaultBindings) {
    InputManager in;
    in.setDefaultBindings();
    // These are Allegro key codes, in which the letters count from A = 1, so 23 is W.
    EXPECT_EQ(in.keyInput_Up, 23);
    EXPECT_EQ(in.keyInput_Left, 1);
    EXPECT_EQ(in.keyInput_Down, 19);
    EXPECT_EQ(in.keyInput_Right, 4);
    EXPECT_EQ(in.keyInput_Run, 215);
    EXPECT_EQ(in.keyInput_Roll, 75);
    EXPECT_EQ(in.keyInput_Surrender, 7);
    EXPECT_EQ(in.keyInput_Use, 5);
    EXPECT_EQ(in.keyInput_Throw, 6);
}
