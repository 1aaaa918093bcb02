#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/Camera.h"
#include "support/DifferingPixels.h"
#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "app/init.h"
#include "battle/Battle.h"
#include "gfx/Atlas.h"
#include "gfx/ParticleManager.h"
#include "gfx/ShaderManager.h"
#include "gfx/WeatherManager.h"
#include "platform/Random.h"
#include "support/FakeClock.h"

namespace {

// Average colour of an area, each channel on the 0 to 255 scale.
struct Mean {
    double r = 0, g = 0, b = 0;
    // The weights add up to 1, so greys keep their value; pure red gives 0.299 * 255, about 76.
    double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// A negative width or height stands for the bitmap's full size, not for what remains after x0 and
// y0, so a caller that moves the start also passes a size. The area needs at least one pixel, as
// the sums are divided by its count.
Mean meanOf(ALLEGRO_BITMAP* bmp, int x0 = 0, int y0 = 0, int w = -1, int h = -1) {
    if (w < 0) w = al_get_bitmap_width(bmp);
    if (h < 0) h = al_get_bitmap_height(bmp);
    Mean m;
    // Locking once for the whole loop matters: reading single pixels from an unlocked video bitmap
    // is very slow.
    al_lock_bitmap(bmp, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(bmp, x, y), &r, &g, &b);
            m.r += r;
            m.g += g;
            m.b += b;
        }
    al_unlock_bitmap(bmp);
    const double n = static_cast<double>(w) * h;
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

// Pixels whose colour matches a predicate.
template <typename Pred> int countPixels(ALLEGRO_BITMAP* bmp, Pred pred) {
    // The predicate gets each channel from 0 to 255. Alpha is not passed on, so an untouched
    // transparent pixel reads as black.
    int n = 0;
    al_lock_bitmap(bmp, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < al_get_bitmap_height(bmp); ++y)
        for (int x = 0; x < al_get_bitmap_width(bmp); ++x) {
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(bmp, x, y), &r, &g, &b);
            if (pred(r, g, b)) ++n;
        }
    al_unlock_bitmap(bmp);
    return n;
}

// Does nothing when the folder is unset or empty. A failed save does not fail the test, since the
// pictures are only for looking at.
void screenshot(ALLEGRO_BITMAP* bmp, const std::string& name) {
    const char* dir = std::getenv("VELMOR_SCREENSHOT_DIR");
    if (dir && *dir) al_save_bitmap((std::string(dir) + "/" + name + ".png").c_str(), bmp);
}

// The bitmap is of whatever kind the current new-bitmap flags ask for, and it stays the drawing
// target. The caller owns it.
ALLEGRO_BITMAP* solid(int w, int h, ALLEGRO_COLOR c) {
    ALLEGRO_BITMAP* b = al_create_bitmap(w, h);
    al_set_target_bitmap(b);
    al_clear_to_color(c);
    return b;
}

} // namespace

// A real display with the game's shaders loaded from the build's folder.
class EffectsDisplay : public ::testing::Test {
  protected:
    // Runs once for this suite and once more for ParticleScene, which inherits it. The display
    // comes before the bitmaps and shaders because video bitmaps and shaders need a current
    // display.
    static void SetUpTestSuite() {
        al_init();
        al_init_image_addon();
        al_init_primitives_addon();
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        // Custom shaders need the programmable pipeline; the display has to be created with this
        // flag.
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE | ALLEGRO_WINDOWED);
        display = al_create_display(640, 360);
        ASSERT_NE(display, nullptr);
        // The game code reaches the display and its size through this global. The 640 x 360 here
        // is repeated by the bitmaps and loops below, so they change together.
        displayManager.display = display;
        displayManager.gameW = 640;
        displayManager.gameH = 360;
        displayManager.maxTextureSize = al_get_display_option(display, ALLEGRO_MAX_BITMAP_SIZE);
        displayManager.b = al_create_bitmap(640, 360);
        displayManager.b_blur = al_create_bitmap(640, 360);
        // The folder is set before loadShaders runs. File names are added directly to it, hence
        // the closing slash.
        ShaderPath = std::string(VELMOR_GAME_DIR) + "shaders/";
        loadShaders();
        ASSERT_TRUE(shaderManager.ready);
        // Stand-in particle sprites in recognisable colours.
        auto set = [](int from, int to, int w, int h, ALLEGRO_COLOR c) {
            // Both ends of the range are included.
            for (int i = from; i <= to; ++i)
                atlas.particles[i] = solid(w, h, c);
        };
        set(0, MAX_PARTICLE_TYPES - 1, 4, 4, al_map_rgb(120, 90, 60));
        for (int i = 0; i < MAX_PARTICLE_TYPES; ++i)
            al_destroy_bitmap(atlas.particles[i]);
        set(0, MAX_PARTICLE_TYPES - 1, 4, 4, al_map_rgb(120, 90, 60));
        // Destroys the sprite already in the slot before putting the new one in, so none leaks.
        auto replace = [](int id, ALLEGRO_BITMAP* b) {
            al_destroy_bitmap(atlas.particles[id]);
            atlas.particles[id] = b;
        };
        // These colours are matched to the predicates in the burst test. Blood at 190, 0, 0 passes
        // "r > 150, g < 40, b < 40"; a spark at 255, 240, 80 passes "r > 220, g > 200, b < 150";
        // dust at 230, 230, 230 fails both, the second because its blue is too high. Change a
        // colour and its predicate together.
        for (int i = 30; i <= 36; ++i)
            replace(i, solid(4, 4, al_map_rgb(190, 0, 0)));  // blood
        replace(111, solid(8, 2, al_map_rgb(255, 240, 80))); // spark
        for (int i = 4; i <= 9; ++i)
            replace(i, solid(10, 8, al_map_rgb(230, 230, 230))); // dust
        replace(129, solid(1, 8, al_map_rgb(200, 220, 255)));    // rain
        replace(127, solid(3, 2, al_map_rgb(200, 220, 255)));
        replace(128, solid(3, 2, al_map_rgb(200, 220, 255)));
        particleManager.setup();
    }

    // Particles, sprites, shaders and scratch bitmaps go first and the display last, since they
    // were made on it.
    static void TearDownTestSuite() {
        particleManager.clear();
        particleManager.finalCleanup();
        // Taken by reference, so the null lands in the atlas slot itself and not in a copy.
        for (ALLEGRO_BITMAP*& b : atlas.particles) {
            if (b) al_destroy_bitmap(b);
            b = nullptr;
        }
        shaderManager.cleanup();
        al_destroy_bitmap(displayManager.b);
        al_destroy_bitmap(displayManager.b_blur);
        displayManager.b = displayManager.b_blur = nullptr;
        al_destroy_display(display);
        displayManager.display = nullptr;
    }

    // A sky gradient over sand with coloured props: enough colour for every grade to show.
    static void drawScene(ALLEGRO_BITMAP* target) {
        // The target is chosen before the shader because Allegro keeps the shader with the target
        // bitmap. Going back to the default shader keeps an effect left on this bitmap from
        // colouring the scene.
        al_set_target_bitmap(target);
        al_use_shader(nullptr);
        for (int y = 0; y < 360; ++y) {
            // Runs from 0 on the top row to 1 on the bottom one. The first sand row, y = 150, has
            // t of about 0.42 and a colour of about 0.77, 0.64, 0.42.
            float t = y / 359.0f;
            ALLEGRO_COLOR c = y < 150 ? al_map_rgb_f(0.45f + 0.3f * t, 0.65f + 0.2f * t, 0.95f)
                                      : al_map_rgb_f(0.85f - 0.2f * t, 0.72f - 0.2f * t, 0.5f - 0.2f * t);
            // The half pixel puts the one-pixel line on the middle of its row, so each row is
            // covered fully and once.
            al_draw_line(0, y + 0.5f, 640, y + 0.5f, c, 1);
        }
        // Tests depend on where these props lie: the blur test reads beside this box's left edge
        // at x = 60, and the rain check reads 280 to 320 by 200 to 240 inside the green box.
        al_draw_filled_rectangle(60, 180, 180, 300, al_map_rgb(170, 40, 40));
        al_draw_filled_rectangle(260, 170, 380, 320, al_map_rgb(40, 140, 60));
        al_draw_filled_circle(520, 240, 60, al_map_rgb(220, 220, 210));
        al_draw_filled_rectangle(0, 330, 640, 360, al_map_rgb(30, 25, 20));
    }

    // The scene graded through two tables mixed (or the interface table when lutA < 0).
    static ALLEGRO_BITMAP* graded(float mix, int lutA, int lutB) {
        // The caller destroys the result. It is made the target before a table is chosen, as a
        // shader applies to the bitmap that is the target at that moment.
        ALLEGRO_BITMAP* out = al_create_bitmap(640, 360);
        al_set_target_bitmap(out);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        if (lutA < 0)
            shaderManager.LUTDrawing();
        else
            mixLUTs(mix, lutA, lutB);
        al_draw_bitmap(displayManager.b, 0, 0, 0);
        al_use_shader(nullptr);
        return out;
    }

    // The blur, depth, uniform and outline tests draw into displayManager.b itself, so the scene
    // is painted afresh each time. Noise is off because grain would upset the pixel comparisons.
    void SetUp() override {
        drawScene(displayManager.b);
        shaderManager.noiseEnabled = false;
    }

    // Static, so that all tests of a suite share one display.
    static ALLEGRO_DISPLAY* display;
};
ALLEGRO_DISPLAY* EffectsDisplay::display = nullptr;

TEST_F(EffectsDisplay, EveryGradingImageGradesTheScene) {
    const Mean source = meanOf(displayManager.b);
    screenshot(displayManager.b, "scene_ungraded");
    Mean m[MAX_LUTS];
    for (int i = 0; i < MAX_LUTS; ++i) {
        // Table 6 is the interface table and goes through its own drawing call. The others fill
        // both places with a mix of 0, so one table alone does the grading.
        ALLEGRO_BITMAP* out = i == 6 ? graded(0, -1, -1) : graded(0, i, i);
        m[i] = meanOf(out);
        std::string name = lutFileNames[i];
        // Drops the last four characters, the extension: "LUT_PIT01.png" is saved as
        // "grade_LUT_PIT01".
        screenshot(out, "grade_" + name.substr(0, name.size() - 4));
        al_destroy_bitmap(out);
    }
    // The interface table is neutral: the scene comes through unchanged.
    EXPECT_NEAR(m[6].r, source.r, 2.0);
    EXPECT_NEAR(m[6].g, source.g, 2.0);
    EXPECT_NEAR(m[6].b, source.b, 2.0);
    // Night is darker and bluer than day.
    EXPECT_LT(m[3].luma(), m[2].luma() * 0.7);
    // Blue divided by red compares the tint regardless of how dark the picture is; night must
    // exceed day by 30 per cent.
    EXPECT_GT(m[3].b / m[3].r, m[2].b / m[2].r * 1.3);
    // Dusk is warmer than noon, the pit redder and darker than the open arena.
    EXPECT_GT(m[1].r / m[1].b, m[0].r / m[0].b);
    // The pit's redness is measured against the ungraded scene, its darkness against table 0.
    EXPECT_GT(m[5].r / m[5].b, source.r / source.b);
    EXPECT_LT(m[5].luma(), m[0].luma());
    // Rain greys the colours: the green prop loses most of its colour.
    auto spread = [](const Mean& x) { return std::max({x.r, x.g, x.b}) - std::min({x.r, x.g, x.b}); };
    // The spread is the gap between the strongest and weakest channel. The green prop is 40, 140,
    // 60, a spread of 100, so the rained-on patch must come out below 70.
    ALLEGRO_BITMAP* rain = graded(0, 4, 4);
    EXPECT_LT(spread(meanOf(rain, 280, 200, 40, 40)),
              spread(meanOf(displayManager.b, 280, 200, 40, 40)) * 0.7);
    al_destroy_bitmap(rain);
}

TEST_F(EffectsDisplay, AShortOrDamagedGradingImageIsNamedAndTheSceneStaysInColour) {
    namespace fs = std::filesystem;
    const std::string shipped = std::string(VELMOR_GAME_DIR) + "shaders/";
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path folder = fs::temp_directory_path() / ("velmor_shaders_" + std::to_string(getpid()));
    const std::string bad = "LUT_PIT01.png";
    struct Case {
        const char* what;
        // Spoils the one table at the given path; the rest of the copied folder stays as shipped.
        std::function<void(const fs::path&)> spoil;
        std::string logged;
    } cases[] = {
        {"a table of 16 x 16 pixels",
         [](const fs::path& to) {
             ALLEGRO_BITMAP* small = solid(16, 16, al_map_rgb(200, 100, 50));
             // A failed ASSERT here leaves only this lambda; the test itself goes on with the
             // load.
             ASSERT_TRUE(al_save_bitmap(to.c_str(), small));
             al_destroy_bitmap(small);
         },
         "colour table too small: " + bad + " is 16 x 16 pixels, a table needs at least 256 x 16; the game "
                                            "runs without colour grading.\n"},
        {"a file cut short",
         [&](const fs::path& to) {
             std::ifstream in(shipped + bad, std::ios::binary);
             std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             // Writes back the first third of the bytes, so 3000 become 1000. The stream is a
             // temporary and closes at the end of the statement, so the file is complete on disk
             // before it is loaded.
             std::ofstream(to, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
         },
         "image file open error: " + bad + "\n"},
    };
    const Mean source = meanOf(displayManager.b);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain fs::copy throws when a file already exists, so the folder left by the previous
        // case, or by a run that was broken off, goes first.
        fs::remove_all(folder);
        fs::copy(shipped, folder);
        c.spoil(folder / bad);
        // The start-up's load, from a shaders folder holding the spoilt table.
        shaderManager.cleanup();
        // The path has no closing slash of its own, and the loader is given one in every other
        // call.
        ShaderPath = folder.string() + "/";
        // Standard output is captured around the load alone, so the text searched below is just
        // what loading printed.
        testing::internal::CaptureStdout();
        loadShaders();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_FALSE(shaderManager.ready);
        // The game goes on ungraded: the arena keeps its colours instead of going black.
        ALLEGRO_BITMAP* out = graded(0, 5, 5);
        const Mean m = meanOf(out);
        al_destroy_bitmap(out);
        EXPECT_NEAR(m.luma(), source.luma(), 2.0);
    }
    // Later tests share these shaders, so the shipped set is loaded again. The capture only keeps
    // its messages out of the test output, and the folder is removed before the last check, so a
    // failure there leaves nothing behind.
    shaderManager.cleanup();
    ShaderPath = shipped;
    testing::internal::CaptureStdout();
    loadShaders();
    testing::internal::GetCapturedStdout();
    fs::remove_all(folder);
    ASSERT_TRUE(shaderManager.ready);
}

// Table 2 is day and table 3 night; the mix is the share of the second.
TEST_F(EffectsDisplay, DayToNightMixRunsFromTheFirstTableToTheSecond) {
    ALLEGRO_BITMAP* day = graded(0.0f, 2, 3);
    ALLEGRO_BITMAP* half = graded(0.5f, 2, 3);
    ALLEGRO_BITMAP* night = graded(1.0f, 2, 3);
    screenshot(half, "mix_day_night_half");
    const Mean d = meanOf(day), h = meanOf(half), n = meanOf(night);
    // At either end of the mix that end's table grades alone, pixel for pixel.
    ALLEGRO_BITMAP* dayOnly = graded(0, 2, 2);
    ALLEGRO_BITMAP* nightOnly = graded(0, 3, 3);
    EXPECT_EQ(differingPixels(day, dayOnly), 0);
    EXPECT_EQ(differingPixels(night, nightOnly), 0);
    // At least half of the 230400 pixels must differ. Without this, a mix that ignored its amount
    // could still pass the two equalities above.
    EXPECT_GT(differingPixels(day, night), 640 * 360 / 2);
    al_destroy_bitmap(dayOnly);
    al_destroy_bitmap(nightOnly);
    EXPECT_LT(n.luma(), h.luma());
    EXPECT_LT(h.luma(), d.luma());
    // The mix is expected to be linear: with day at 120 and night at 60, the half-way picture must
    // average 90, give or take 3.
    EXPECT_NEAR(h.luma(), (d.luma() + n.luma()) / 2, 3.0);
    for (ALLEGRO_BITMAP* b : {day, half, night})
        al_destroy_bitmap(b);
}

// The grading that lays a vignette over the picture itself gives the pixels of
// the vignette blended over the picture first and the picture graded after:
// for every 8-bit value under every alpha, in both one-table programs.
TEST_F(EffectsDisplay, GradingLaysAVignetteAsTheBlenderWould) {
    // These are assignments, not comparisons: both flags are switched on here, and the check only
    // sees the resulting true.
    ASSERT_TRUE(shaderManager.noiseEnabled = shaderManager.noiseReseed = true);
    shaderManager.noiseAmount = 0.03f;
    // The shader can lay the vignette itself only while a single table is in use; half-way between
    // two it must refuse.
    ASSERT_TRUE(shaderManager.canGradeWithVignette(0.0f));
    EXPECT_FALSE(shaderManager.canGradeWithVignette(0.5f)) << "between two lights";
    // Every value across (three ways, one per channel), every alpha down.
    ALLEGRO_BITMAP* under = al_create_bitmap(640, 360);
    ALLEGRO_BITMAP* vignette = al_create_bitmap(640, 360);
    ALLEGRO_BITMAP* clear = al_create_bitmap(640, 360);
    for (ALLEGRO_BITMAP* b : {under, vignette}) {
        al_set_target_bitmap(b);
        // A fixed 8-bit layout stores the test values exactly. With a write-only lock the old
        // contents are undefined, so the loop writes every pixel.
        al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_WRITEONLY);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) {
                // The picture is wider and taller than 256, so every value meets every alpha at
                // least once.
                const int v = x % 256, a = y % 256;
                // Multiplying by 7 modulo 256 still reaches every blue value, in another order: v
                // = 100 gives 100, 155, 188. The vignette's colours are premultiplied and never
                // exceed its alpha: at a = 200 and x = 4, red is 200 * 1 / 2 = 100 and green 200 *
                // 4 / 4 = 200.
                al_put_pixel(x, y, b == under ? al_map_rgba(v, 255 - v, (v * 7) % 256, 255)
                                              : al_map_rgba(a * (x % 3) / 2, a * (x % 5) / 4, 0, a));
            }
        al_unlock_bitmap(b);
    }
    // A fully transparent interface layer, so that the variant with an interface goes through its
    // own program without adding a picture of its own.
    al_set_target_bitmap(clear);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    const float seeds[2] = {0.25f, 1.75f};
    // Grades a picture, with the vignette laid by the shader when one is passed and without it
    // when null. The grain must be the same in every picture compared, so one path gets fixed
    // seeds and the other restarts the random sequence just before the call.
    auto grade = [&](ALLEGRO_BITMAP* picture, ALLEGRO_BITMAP* laid, bool withInterface) {
        ALLEGRO_BITMAP* out = al_create_bitmap(640, 360);
        al_set_target_bitmap(out);
        float taken[2] = {0, 0};
        if (withInterface) {
            gameSrand(3);
            EXPECT_TRUE(mixLUTsUnderInterface(0.0f, 1, 1, picture, clear, taken, laid));
        } else {
            mixLUTs(0.0f, 1, 1, seeds, laid);
        }
        al_draw_bitmap(picture, 0, 0, 0);
        al_use_shader(nullptr);
        return out;
    };
    // The blender's way: the vignette drawn over the picture as it stands.
    ALLEGRO_BITMAP* blended = al_clone_bitmap(under);
    al_set_target_bitmap(blended);
    al_use_shader(nullptr);
    // Premultiplied blending: the source is added to the target scaled by one minus alpha. A
    // vignette red of 64 at alpha 128 over 200 gives about 64 + 200 * 127 / 255 = 164. It is also
    // Allegro's default, so there is nothing to put back.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    al_draw_bitmap(vignette, 0, 0, 0);
    for (const bool withInterface : {false, true}) {
        SCOPED_TRACE(withInterface ? "with the interface layer" : "alone");
        // Three pictures: the vignette blended beforehand, the vignette laid by the shader, and
        // none at all. The first two must match exactly; the third shows that the vignette really
        // changes the picture, since two bare pictures would match as well.
        ALLEGRO_BITMAP* drawn = grade(blended, nullptr, withInterface);
        ALLEGRO_BITMAP* laid = grade(under, vignette, withInterface);
        ALLEGRO_BITMAP* bare = grade(under, nullptr, withInterface);
        EXPECT_EQ(differingPixels(drawn, laid), 0);
        EXPECT_GT(differingPixels(drawn, bare), 640 * 360 / 2) << "the vignette shows";
        for (ALLEGRO_BITMAP* b : {drawn, laid, bare})
            al_destroy_bitmap(b);
    }
    for (ALLEGRO_BITMAP* b : {under, vignette, clear, blended})
        al_destroy_bitmap(b);
    // SetUp turns only noiseEnabled off, so the reseeding flag and the amount are reset here for
    // the tests that follow.
    shaderManager.noiseEnabled = shaderManager.noiseReseed = false;
    shaderManager.noiseAmount = 0.0f;
}

// With the fade from day to evening complete, only the evening table should count; its brightness
// is compared with table 3 graded directly.
TEST_F(EffectsDisplay, WeatherGradesWithTheLightCycleFade) {
    weatherManager.setup();
    weatherManager.previousLightCycle = LIGHT_CYCLE_DAY;
    weatherManager.currentLightCycle = LIGHT_CYCLE_EVENING;
    weatherManager.lightCycleFadeAmount = 1.0f;
    ALLEGRO_BITMAP* out = al_create_bitmap(640, 360);
    // Chosen before applyLUT, so that the table's shader lands on this bitmap.
    al_set_target_bitmap(out);
    weatherManager.applyLUT(0);
    al_draw_bitmap(displayManager.b, 0, 0, 0);
    al_use_shader(nullptr);
    screenshot(out, "weather_evening_ludus");
    ALLEGRO_BITMAP* night = graded(0, 3, 3);
    EXPECT_NEAR(meanOf(out).luma(), meanOf(night).luma(), 1.0);
    al_destroy_bitmap(out);
    al_destroy_bitmap(night);
}

TEST_F(EffectsDisplay, BlurSoftensEdgesInProportionToItsAmount) {
    ALLEGRO_BITMAP* b = displayManager.b;
    // Edge of the red box at x = 60: sharp before the blur.
    const Mean before = meanOf(b, 54, 240, 3, 1);
    // A blur of zero has to leave the edge as it was; the same call at full strength follows.
    shaderManager.blurAmount = 0.0f;
    shaderManager.blur(b);
    al_use_shader(nullptr);
    EXPECT_NEAR(meanOf(b, 54, 240, 3, 1).r, before.r, 0.5);

    shaderManager.blurAmount = 1.0f;
    shaderManager.blur(b);
    // Makes b the target again whatever blur left selected, so that the shader is taken off b.
    al_set_target_bitmap(b);
    al_use_shader(nullptr);
    screenshot(b, "blur_full");
    // Red has bled out to the left of the box and the box's inside lost some.
    const Mean outside = meanOf(b, 54, 240, 3, 1);
    // Changes in red and green are added because red alone hardly moves: the sand on this row is
    // about 183, 149, 93 and the box 170, 40, 40, so nearly all the change is in green.
    EXPECT_GT(std::fabs(outside.r - before.r) + std::fabs(outside.g - before.g), 10.0);
    shaderManager.blurAmount = 0.0f;
}

// A larger depth value is nearer. The near red square is drawn first and the far blue one after
// it, so without the depth test blue would cover the overlap from 150 to 200.
TEST_F(EffectsDisplay, DepthKeepsTheNearerSpriteOnTop) {
    ALLEGRO_BITMAP* b = displayManager.b;
    al_set_target_bitmap(b);
    al_use_shader(shaderManager.defaultShader);
    shaderManager.useDepth(true, true);
    shaderManager.setDrawDepth(0.8f);
    al_draw_filled_rectangle(100, 100, 200, 200, al_map_rgb(255, 0, 0));
    shaderManager.setDrawDepth(0.2f);
    al_draw_filled_rectangle(150, 150, 250, 250, al_map_rgb(0, 0, 255));
    // Depth is switched off again, or later drawing would still be tested against it.
    shaderManager.useDepth(false, false);
    al_use_shader(nullptr);
    screenshot(b, "depth");
    const Mean overlap = meanOf(b, 160, 160, 20, 20);
    EXPECT_GT(overlap.r, 200);
    EXPECT_LT(overlap.b, 40);
    EXPECT_GT(meanOf(b, 220, 220, 10, 10).b, 200); // the far one shows where nothing covers it
}

// With saturation off, pure red must come out as the grey of its luma, about 76. A cap of 0.5 must
// turn white into about 128.
TEST_F(EffectsDisplay, SaturationAndBrightnessUniforms) {
    ALLEGRO_BITMAP* b = displayManager.b;
    al_set_target_bitmap(b);
    al_use_shader(shaderManager.defaultShader);
    shaderManager.setSaturation(false);
    al_draw_filled_rectangle(0, 0, 50, 50, al_map_rgb(255, 0, 0));
    // Colour is back on before the white box, so that box shows the effect of the cap alone.
    shaderManager.setSaturation(true);
    shaderManager.setMaxBrightness(0.5f);
    al_draw_filled_rectangle(50, 0, 100, 50, al_map_rgb(255, 255, 255));
    shaderManager.setMaxBrightness(0.0f);
    al_use_shader(nullptr);
    const Mean grey = meanOf(b, 10, 10, 10, 10), capped = meanOf(b, 60, 10, 10, 10);
    EXPECT_NEAR(grey.r, grey.g, 2.0);
    EXPECT_NEAR(grey.r, 76, 3.0);
    EXPECT_NEAR(capped.r, 128, 3.0);
}

// An outlined figure goes through the outline's own program: a ring of the
// outline's colour round its opaque pixels, with the scene program's greying
// and brightness cap carried over; after it the scene program is back and
// keeps what was set while the outline was on. Without the outline, no ring.
TEST_F(EffectsDisplay, OutlineRingsAFigureAndHandsTheSceneProgramBack) {
    // A white square from 5 to 15 with a transparent margin, which leaves the ring room inside the
    // bitmap.
    ALLEGRO_BITMAP* figure = al_create_bitmap(20, 20);
    al_set_target_bitmap(figure);
    al_use_shader(nullptr);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_filled_rectangle(5, 5, 15, 15, al_map_rgb(255, 255, 255));
    ALLEGRO_BITMAP* b = displayManager.b;
    al_set_target_bitmap(b);
    al_use_shader(nullptr);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_use_shader(shaderManager.defaultShader);
    shaderManager.setSaturation(true);
    shaderManager.setMaxBrightness(0.5f);
    al_draw_bitmap(figure, 0, 0, 0); // the scene program: no ring
    // The two steps are one texel of the 20-pixel figure. The ring lies in neighbouring
    // transparent texels, so another figure size needs other steps.
    shaderManager.outlineOn(1.0f / 20, 1.0f / 20, al_map_rgb(0, 0, 255));
    EXPECT_FALSE(shaderManager.defaultProgramCurrent());
    al_draw_bitmap(figure, 40, 0, 0);
    // The outline's program is current at this moment, yet the value has to reach the scene
    // program: the third figure is drawn after outlineOff and must be full white.
    shaderManager.setMaxBrightness(1.0f); // set while the outline is on
    shaderManager.outlineOff();
    EXPECT_TRUE(shaderManager.defaultProgramCurrent());
    al_draw_bitmap(figure, 80, 0, 0);
    al_use_shader(nullptr);
    // The figures stand at x = 0, 40 and 80 and their squares begin 5 pixels in, so a ring shows
    // in columns 4, 44 and 84. Column 43 is one further out and must stay black. The blue ring
    // reads 128 and not 255 because the cap of 0.5 holds for it too.
    EXPECT_NEAR(meanOf(b, 4, 9, 1, 2).b, 0, 1.0) << "no ring from the scene program";
    EXPECT_NEAR(meanOf(b, 8, 8, 4, 4).r, 128, 3.0) << "the cap";
    EXPECT_NEAR(meanOf(b, 44, 9, 1, 2).b, 128, 3.0) << "the ring, under the cap carried over";
    EXPECT_NEAR(meanOf(b, 48, 8, 4, 4).r, 128, 3.0) << "the figure under the cap";
    EXPECT_NEAR(meanOf(b, 43, 9, 1, 2).b, 0, 1.0) << "one pixel wide";
    EXPECT_NEAR(meanOf(b, 88, 8, 4, 4).r, 255, 3.0) << "the cap set meanwhile holds";
    EXPECT_NEAR(meanOf(b, 84, 9, 1, 2).b, 0, 1.0) << "no ring once the outline is off";
    al_destroy_bitmap(figure);
}

// Adds what particles need to the display fixture: a transparent ground layer for what settles,
// arena bounds and time moved by hand.
class ParticleScene : public EffectsDisplay {
  protected:
    void SetUp() override {
        EffectsDisplay::SetUp();
        ground = al_create_bitmap(640, 360);
        al_set_target_bitmap(ground);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        particleManager.groundBitmap = ground;
        particleManager.wallY = 0;
        camera.x = camera.y = 0;
        battle.arenaIsEllipse = false;
        // A reference, so the battle's own box is edited. The corners are set before recalc, and
        // arenaBox is copied after it, so both boxes agree.
        BBox& ob = battle.particleBounds;
        ob.x1 = 20;
        ob.y1 = 120;
        ob.x2 = 620;
        ob.y2 = 350;
        ob.recalc();
        battle.arenaBox = ob;
        // A fixed seed makes the particles' random choices, and so the pixel counts, the same on
        // each run.
        gameSrand(77);
        gameState.gameTime = 1000;
    }
    void TearDown() override {
        // Live particles are dropped before the ground bitmap they may be drawn into is destroyed.
        particleManager.clear();
        al_destroy_bitmap(ground);
    }
    // Clock, game time and frame time move together by 16 ms a frame, so 3 frames are 48 ms and
    // 240 frames 3.84 s.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.advance(16);
            gameState.gameTime += 16;
            gameState.frameTime = 0.016f;
            particleManager.update();
        }
    }
    // The ground layer under the scene and the particles on top, with depth as the battle draws.
    ALLEGRO_BITMAP* render() {
        // Scene and ground are drawn with depth off, so only particles are tested against each
        // other. The caller destroys the result.
        ALLEGRO_BITMAP* out = al_create_bitmap(640, 360);
        al_set_target_bitmap(out);
        al_use_shader(nullptr);
        al_draw_bitmap(displayManager.b, 0, 0, 0);
        al_draw_bitmap(ground, 0, 0, 0);
        al_use_shader(shaderManager.defaultShader);
        shaderManager.useDepth(true, true);
        // The same 120 and 350 as the top and bottom of the bounds set in SetUp.
        particleManager.draw(120, 350);
        shaderManager.useDepth(false, false);
        al_use_shader(nullptr);
        return out;
    }
    FakeClock clock;
    ALLEGRO_BITMAP* ground = nullptr;
};

TEST_F(ParticleScene, RainShowerFallsAndWetsTheGround) {
    weatherManager.setup();
    weatherManager.rainArea.x1 = 0;
    weatherManager.rainArea.y1 = 150;
    weatherManager.rainArea.x2 = 640;
    weatherManager.rainArea.y2 = 340;
    weatherManager.rainAllowed = true;
    // The largest 32-bit value puts the next scheduled rain and change of light out of reach, so
    // only the shower started below is running.
    weatherManager.nextRainAt = 0xFFFFFFFF;
    weatherManager.nextLightCycleAt = 0xFFFFFFFF;
    weatherManager.startRain(1.0f);
    // Not step(), because the weather has to be updated too, ahead of the particles in each frame.
    // Ninety frames are 1.44 s.
    for (int i = 0; i < 90; ++i) {
        clock.advance(16);
        gameState.gameTime += 16;
        gameState.frameTime = 0.016f;
        weatherManager.update();
        particleManager.update();
    }
    // The shower is still building up (it reaches full strength after 5 s).
    EXPECT_GT(particleManager.liveCount, 20);
    ALLEGRO_BITMAP* out = render();
    screenshot(out, "rain_shower");
    const int streaks =
        countPixels(out, [](int r, int g, int b) { return b > 200 && b > r + 20 && g > 180; });
    EXPECT_GT(streaks, 20);
    al_destroy_bitmap(out);
}

TEST_F(ParticleScene, BurstOfBloodSparksDustAndDebris) {
    particleManager.spawnBloodBurst(60, 200, 250, 40);
    particleManager.spawnSparks(40, 400, 250, 30);
    for (int i = 0; i < 8; ++i)
        particleManager.spawnDust(300 + i * 6, 300, 0, windX, 0, 0, 1);
    particleManager.spawnWoodChips(10, 450, 280, 0);
    particleManager.spawnLimb(320, 260, 40, 40, -10, 30, 45, -1, -1);
    step(3);
    ALLEGRO_BITMAP* mid = render();
    screenshot(mid, "burst_in_flight");
    // The scene itself must not count: its pale circle is 220, 220, 210 and fails on red and on
    // blue.
    const int sparks = countPixels(mid, [](int r, int g, int b) { return r > 220 && g > 200 && b < 150; });
    // Green has to be strictly below 40, which leaves out the scene's red box at 170, 40, 40.
    const int blood = countPixels(mid, [](int r, int g, int b) { return r > 150 && g < 40 && b < 40; });
    EXPECT_GT(sparks, 20);
    EXPECT_GT(blood, 40);
    step(240);
    ALLEGRO_BITMAP* after = render();
    screenshot(after, "burst_settled");
    // Sparks are long gone; the blood lies on the ground layer.
    EXPECT_EQ(countPixels(after, [](int r, int g, int b) { return r > 220 && g > 200 && b < 150; }), 0);
    // Only the ground layer is read here. It began transparent and reads as black, so any match
    // was left by a particle.
    EXPECT_GT(countPixels(ground, [](int r, int g, int b) { return r > 60 && g < 30; }), 20);
    al_destroy_bitmap(mid);
    al_destroy_bitmap(after);
}

// Batched drawing reorders sprites that cannot touch the same pixel; the
// picture must be the one drawn sprite by sprite. The sprites here are cut
// from one sheet as the atlas keeps them, with see-through and half-clear
// texels, plus a bitmap of its own (the shadow) and a memory bitmap (rain),
// and a figure already in the depth buffer that some particles fall behind.
TEST_F(ParticleScene, BatchedDrawGivesTheSamePictureAsOneByOne) {
    // The suite's own sprites are set aside here and put back at the end, because
    // TearDownTestSuite still has to destroy them.
    ALLEGRO_BITMAP* saved[MAX_PARTICLE_TYPES];
    std::copy(std::begin(atlas.particles), std::end(atlas.particles), saved);
    ALLEGRO_BITMAP* sheet = al_create_bitmap(256, 256);
    al_set_target_bitmap(sheet);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
    for (int i = 0; i < MAX_PARTICLE_TYPES; ++i) {
        // Sixteen cells of 16 x 16 per row: type 105 starts at x = 144, y = 96. The sheet holds
        // 256 types, so MAX_PARTICLE_TYPES may not exceed that.
        const int x0 = (i % 16) * 16, y0 = (i / 16) * 16;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                if ((x + y) % 5 == 0) continue; // clear: must not write depth
                // Of the texels left, those whose x + y divides by 3 are half clear: a sum of 3
                // gives 0.5, a sum of 4 gives 1. The colours are multiplied by this alpha, as
                // premultiplied blending expects.
                const float a = (x + y) % 3 == 0 ? 0.5f : 1.0f;
                // The colour depends on the type and on the place within the sprite, so a swapped
                // sprite or a shifted texel shows up in the comparison.
                al_put_pixel(x0 + x, y0 + y,
                             al_map_rgba_f(a * ((i * 37) % 256) / 255.0f,
                                           a * ((i * 91 + x * 20) % 256) / 255.0f,
                                           a * ((i * 53 + y * 30) % 256) / 255.0f, a));
            }
    }
    al_unlock_bitmap(sheet);
    // Sub-bitmaps share the sheet's texture, which is what lets many sprites go out in one draw
    // call.
    for (int i = 0; i < MAX_PARTICLE_TYPES; ++i)
        atlas.particles[i] = al_create_sub_bitmap(sheet, (i % 16) * 16, (i / 16) * 16, 9, 7);
    // Destroying a sub-bitmap leaves the sheet alone. The replacement has a texture of its own, so
    // it cannot join the sheet's batches.
    al_destroy_bitmap(atlas.particles[105]);
    atlas.particles[105] = solid(6, 3, al_map_rgba(0, 0, 0, 120)); // shadow
    al_destroy_bitmap(atlas.particles[129]);
    // The flags apply to every bitmap made afterwards, so they go back to video right after this
    // one sprite.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    atlas.particles[129] = solid(1, 8, al_map_rgb(200, 220, 255)); // rain
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);

    // A dense mix: depth-writing and see-through kinds overlapping, at many depths.
    particleManager.spawnBloodBurst(120, 200, 250, 40);
    particleManager.spawnSparks(80, 210, 255, 30);
    // x creeps along while y cycles through seven rows, so neighbours overlap at different depths:
    // i = 8 lands at 196, 256.
    for (int i = 0; i < 40; ++i)
        particleManager.spawnDust(180 + i * 2, 250 + (i % 7) * 6, 0, windX, 0, 0, 1);
    for (int i = 0; i < 20; ++i)
        particleManager.spawnSmoke(190 + i * 3, 240 + (i % 5) * 10, 5, 2, 0, 1, 1);
    for (int i = 0; i < 30; ++i)
        particleManager.spawnAsh(170 + i * 4, 230 + (i % 9) * 8, 30, 3, 1, 2, 0.8f);
    for (int i = 0; i < 30; ++i)
        particleManager.spawnRain(160 + i * 5, 200 + (i % 11) * 12, 60, 5, 0, -10);
    particleManager.spawnWoodChips(20, 220, 260, 0);
    particleManager.spawnLimb(230, 250, 40, 40, -10, 30, 45, -1, -1);
    for (int i = 0; i < 10; ++i)
        particleManager.spawnCrowdGarbage(200 + i * 6, 245, 50, 10, 5, 20);
    step(4);
    // Makes sure the mix is dense enough for a wrong drawing order to show.
    ASSERT_GT(particleManager.liveCount, 300);

    // Hides the fixture's render(): this one uses a flat background and a figure in the depth
    // buffer, and reseeds on each call, so batching is the only difference between two pictures of
    // the same kind.
    auto render = [&](bool batched, bool world) {
        ALLEGRO_BITMAP* out = al_create_bitmap(640, 360);
        al_set_target_bitmap(out);
        al_clear_to_color(al_map_rgb(40, 60, 40));
        al_use_shader(shaderManager.defaultShader);
        shaderManager.useDepth(true, true);
        shaderManager.setDrawDepth(0.5f); // a figure halfway back
        al_draw_filled_rectangle(205, 235, 235, 265, al_map_rgb(90, 90, 200));
        gameSrand(11); // ash jitters its size as it draws
        particleManager.batchDrawing = batched;
        if (world)
            particleManager.drawWorld();
        else
            particleManager.draw(120, 350);
        // The switch is global, so it goes back to batched for whatever draws next.
        particleManager.batchDrawing = true;
        shaderManager.useDepth(false, false);
        al_use_shader(nullptr);
        return out;
    };
    for (bool world : {false, true}) {
        SCOPED_TRACE(world ? "drawWorld" : "draw");
        ALLEGRO_BITMAP* one = render(false, world);
        // Read at once, because the next render overwrites it.
        const int oneCalls = particleManager.lastDrawCalls;
        ALLEGRO_BITMAP* batched = render(true, world);
        // Batching must need less than a quarter of the calls: against 400 single ones, at most
        // 99.
        EXPECT_LT(particleManager.lastDrawCalls * 4, oneCalls);
        screenshot(batched, world ? "particles_batched_world" : "particles_batched");

        int differing = 0, drawn = 0, worst = 0;
        al_lock_bitmap(one, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        al_lock_bitmap(batched, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) {
                unsigned char a[3], b[3];
                al_unmap_rgb(al_get_pixel(one, x, y), &a[0], &a[1], &a[2]);
                al_unmap_rgb(al_get_pixel(batched, x, y), &b[0], &b[1], &b[2]);
                // Counts pixels that no longer show the background of 40, 60, 40 set in render.
                // The figure alone covers up to 900, so passing 2000 below needs a good many
                // particles as well.
                if (a[0] != 40 || a[1] != 60 || a[2] != 40) ++drawn;
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d = std::max(d, std::abs(a[c] - b[c]));
                // Kept only for the failure message: it tells slight rounding from a wrong sprite.
                worst = std::max(worst, d);
                if (d > 2) ++differing;
            }
        al_unlock_bitmap(one);
        al_unlock_bitmap(batched);
        // This also gives the limit below a base: one pixel in a thousand may differ, rounded
        // down, so 5000 drawn pixels allow 5.
        EXPECT_GT(drawn, 2000);
        // Rounding may differ on a stray edge pixel, never on a region.
        EXPECT_LE(differing, drawn / 1000) << "worst difference " << worst;
        al_destroy_bitmap(one);
        al_destroy_bitmap(batched);
    }

    // Particles go first, then the sprites, then the sheet, since sub-bitmaps must not outlive
    // their parent.
    particleManager.clear();
    for (ALLEGRO_BITMAP*& b : atlas.particles)
        al_destroy_bitmap(b);
    al_destroy_bitmap(sheet);
    // The slots still hold pointers to destroyed bitmaps at this point; the suite's own sprites
    // take their place again.
    std::copy(std::begin(saved), std::end(saved), atlas.particles);
}
