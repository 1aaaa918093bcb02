/*
 * Draws props from a hand-made animation onto a 200 by 200 bitmap and reads single pixels back to
 * see where they landed. fileFrame() cuts frames from a plain red sheet, setup() ties a prop to
 * the animation, and drawOnce() clears the target and draws. The prop keeps using the animation it
 * was given, so changing that afterwards, as the second test does, affects the next draw.
 */
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include "AtlasFixture.h"
#include "core/Camera.h"
#include "gfx/Scenery.h"

namespace {

// Relies on drawOnce() clearing the target to alpha 0: whatever has alpha was drawn by the prop.
bool painted(ALLEGRO_BITMAP* target, int x, int y) {
    unsigned char r, g, b, a;
    al_unmap_rgba(al_get_pixel(target, x, y), &r, &g, &b, &a);
    return a > 0;
}

} // namespace

class SceneryTest : public AtlasTest {
  protected:
    void SetUp() override {
        AtlasTest::SetUp();
        sheet = al_create_bitmap(64, 64);
        al_set_target_bitmap(sheet);
        al_clear_to_color(al_map_rgb(255, 0, 0));
        target = al_create_bitmap(200, 200);
        savedX = camera.x;
        savedY = camera.y;
        // With the camera at 0, world positions and target pixels are the same numbers.
        camera.x = camera.y = 0;
    }
    void TearDown() override {
        // Reset before the sheet is destroyed, because the frames are sub-bitmaps that share its
        // pixels.
        anim.reset();
        al_destroy_bitmap(sheet);
        al_destroy_bitmap(target);
        camera.x = savedX;
        camera.y = savedY;
        AtlasTest::TearDown();
    }
    void fileFrame(int i, int w, int h, int boxX1, int boxX2) {
        AnimFrame& f = anim.frames[i];
        f.bitmap = al_create_sub_bitmap(sheet, 0, 0, w, h);
        f.box.x1 = boxX1;
        f.box.x2 = boxX2;
        f.loaded = true;
        // The count only grows, so refilling a lower frame does not shorten the animation.
        anim.frameCount = std::max(anim.frameCount, i + 1);
        anim.durationMs = anim.frameCount * 100;
    }
    void drawOnce(Scenery& s) {
        al_set_target_bitmap(target);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        s.draw();
    }

    ALLEGRO_BITMAP* sheet = nullptr;
    ALLEGRO_BITMAP* target = nullptr;
    AnimationSingleLayer anim;
    float savedX = 0, savedY = 0;
};

TEST_F(SceneryTest, PlacementCentredAndFlipped) {
    fileFrame(0, 32, 48, 0, 32);
    Scenery s;
    // Centred on 100, 100, a picture of 32 by 48 covers 84 to 115 across and 76 to 123 down.
    s.setup(100, 100, 0, &anim, 1);
    EXPECT_TRUE(s.active);
    EXPECT_FALSE(s.ani.running); // one frame: nothing to animate
    drawOnce(s);
    EXPECT_TRUE(painted(target, 84, 76));
    EXPECT_FALSE(painted(target, 83, 76));
    EXPECT_FALSE(painted(target, 84, 75));
    EXPECT_TRUE(painted(target, 115, 123));
    EXPECT_FALSE(painted(target, 116, 123));

    anim.reset();
    fileFrame(0, 20, 10, 10, 30);
    s.setup(100, 100, 0, &anim, 0);
    // Flipping mirrors the box about the prop's position: 10 to 30 becomes 70 to 90, with 90
    // itself left out.
    s.flipped = true;
    drawOnce(s);
    EXPECT_TRUE(painted(target, 70, 100));
    EXPECT_FALSE(painted(target, 69, 100));
    EXPECT_FALSE(painted(target, 90, 100));
}

TEST_F(SceneryTest, EmptyAndOverrunAnimations) {
    Scenery s;
    s.setup(10, 10, 0, &anim, 0);
    EXPECT_FALSE(s.active);

    fileFrame(0, 4, 4, 0, 4);
    fileFrame(1, 4, 4, 0, 4);
    s.setup(10, 10, 0, &anim, 0);
    EXPECT_TRUE(s.active);
    EXPECT_TRUE(s.ani.running);
    EXPECT_TRUE(s.ani.loop);
    // The two frames last 200 ms by themselves; the prop's loop must take at least 1.1 times and
    // less than 11 times that.
    EXPECT_GE(s.ani.durationMs, 220u);
    EXPECT_LT(s.ani.durationMs, 2200u);

    // The animation was emptied under the prop: the frame index is past it, even at the table's end.
    for (float frame : {5.0f, 30.0f, 31.5f}) {
        s.currentFrame = frame;
        // Frame 0 is unloaded too, so even after the index falls back to 0 there is no picture,
        // and the message is written with the corrected index.
        anim.frames[0].loaded = false;
        anim.frameCount = 1;
        testing::internal::CaptureStdout();
        drawOnce(s);
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(s.currentFrame, 0.0f);
        EXPECT_FALSE(s.ani.running);
        EXPECT_NE(log.find("scenery frame not set: currentFrame=0  numFrameS: 1"), std::string::npos) << log;
        anim.frames[0].loaded = true;
    }

    // Just at its end the index is not past it: that frame finds no picture and nothing is drawn.
    s.currentFrame = 1.0f;
    anim.frameCount = 1;
    anim.frames[1].loaded = false;
    testing::internal::CaptureStdout();
    drawOnce(s);
    anim.frames[1].loaded = true;
    const std::string atEnd = testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.currentFrame, 1.0f);
    EXPECT_NE(atEnd.find("scenery frame not set: currentFrame=1  numFrameS: 1"), std::string::npos) << atEnd;

    anim.frameCount = 2;
    s.playReverse();
    // Starts just short of the count of 2, so that truncation gives frame 1, the last one.
    EXPECT_FLOAT_EQ(s.currentFrame, 1.99f);
    EXPECT_FALSE(s.ani.loop);
}
