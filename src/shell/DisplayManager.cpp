// Allegro declares its loaded GL 3 entry points (framebuffer blits) only for unstable users.
#define ALLEGRO_UNSTABLE
#include "shell/DisplayManager.h"

#include <allegro5/allegro_image.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_ttf.h>
#include <algorithm>
#include <cstddef>
#include <iostream>
#include <sstream>
#include <utility>

#include "shell/UserState.h"
#include "core/Utility.h"
#include "shell/MenuScreen.h"
#include "shell/Resources.h"
#include "platform/MessageBox.h"

DisplayManager displayManager;
void (*framePassDone)(const char* pass) = nullptr;
bool frameShortcuts = true;
bool deferTargetRestore = false;

ALLEGRO_FONT* mainFont() {
    return displayManager.font;
}

bool bigTexturesSupported(int maxTextureSize) {
    return maxTextureSize > 4096;
}
bool textureSizeSufficient(int maxTextureSize) {
    return maxTextureSize >= 2048;
}

namespace {
ALLEGRO_BITMAP* makeSceneBitmap(int w, int h, const char* name) {
    ALLEGRO_BITMAP* bmp = al_create_bitmap(w, h);
    if (!bmp) std::cerr << "Failed to create bitmap: displayManager." << name << " !\n";
    return bmp;
}

void destroyBitmap(ALLEGRO_BITMAP*& bmp, const char* logLine) {
    if (logLine) std::cout << logLine;
    if (bmp) al_destroy_bitmap(bmp);
    bmp = nullptr;
}
} // namespace

void DisplayManager::adoptDisplaySize() {
    finalW = al_get_display_width(display);
    finalH = al_get_display_height(display);
    scaleX = static_cast<float>(finalW) / static_cast<float>(gameW);
    scaleY = static_cast<float>(finalH) / static_cast<float>(gameH);
}

void DisplayManager::scaleToWindow() {
    al_set_target_backbuffer(display);
    // The frame is opaque, so a blit from its framebuffer gives the window the
    // same pixels as drawing it scaled, without running a program over every
    // pixel of the window: on a software renderer, the frame's largest pass.
    // The renderer builds its blitter on the first blit, so the first frame
    // draws instead and shows that much sooner.
    const GLuint fbo = frameShortcuts && blitToWindow && b ? al_get_opengl_fbo(b) : 0;
    if (fbo) {
        int textureW = 0, textureH = 0;
        al_get_opengl_texture_size(b, &textureW, &textureH);
        const int w = al_get_bitmap_width(b), h = al_get_bitmap_height(b);
        // The bitmap's rows lie at the top of its texture, first row highest, as the window's.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, textureH - h, w, textureH, 0, 0, finalW, finalH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (!b) return;
    al_use_shader(nullptr);
    al_draw_scaled_bitmap(b, 0, 0, static_cast<float>(al_get_bitmap_width(b)),
                          static_cast<float>(al_get_bitmap_height(b)), 0, 0, static_cast<float>(finalW),
                          static_cast<float>(finalH), 0);
}

bool DisplayManager::setup() {
    return setupForMenu() && setupRest();
}

bool DisplayManager::setupForMenu() {
    finalW = 1280;
    finalH = 720;
    gameW = 640;
    gameH = 360;

    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    al_set_new_window_position(50, 50);
    // Vsync is only suggested: virtual displays and some drivers refuse to
    // promise it, and a refused requirement costs a whole failed display
    // before the retry. Where it is refused the timer paces the game.
    al_set_new_display_option(ALLEGRO_VSYNC, 1, ALLEGRO_SUGGEST);
    if (userState.fullscreen)
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE | ALLEGRO_FULLSCREEN_WINDOW);
    else
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE | ALLEGRO_RESIZABLE |
                                 ALLEGRO_WINDOWED);

    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);

    timer = al_create_timer(1.0 / 60.0);
    if (!timer) {
        std::cerr << "Failed to create timer!\n";
        return false;
    }
    std::cout << "timer created ok.\n";

    std::cout << "creating display: finalW=" << finalW << "  finalH=" << finalH << "...\n";
    display = al_create_display(finalW, finalH);
    if (!display) {
        std::cout << "Error: Failed to create display: " << finalW << " x " << finalH << "\n";
        al_destroy_timer(timer);
        timer = nullptr;
        return false;
    }
    std::cout << "display created ok.\n";
    al_hide_mouse_cursor(display);

    const int n = al_get_display_option(display, ALLEGRO_MAX_BITMAP_SIZE);
    if (!textureSizeSufficient(n)) {
        std::ostringstream msg;
        msg << "Error: Maximum Texture Size for your video hardware is:" << n << "x" << n
            << ".   2048x2048 is required.\n\n   Terribly sorry. :/";
        showErrorBox(nullptr, "Error", "Error", msg.str());
        return false;
    }
    std::cout << "Maximum Texture Size for your video hardware is:" << n << "x" << n << "\n";
    maxTextureSize = n;

    menuVideoEnabled = bigTexturesSupported(n);
    userState.replaysSupported = bigTexturesSupported(n);

    finalW = al_get_display_width(display);
    finalH = al_get_display_height(display);
    halfFinalW = finalW / 2;
    halfFinalH = finalH / 2;
    halfGameW = 320;
    halfGameH = 180;
    scaleX = static_cast<float>(finalW) / 640.0f;
    scaleY = static_cast<float>(finalH) / 360.0f;

    al_set_window_title(display, "Velmor: A Pageant of Blood and Coin");

    if (!al_init_image_addon()) {
        showErrorBox(display, "Error", "Error", "Failed to initialize al_init_image_addon!");
        return false;
    }
    al_init_font_addon();
    al_init_ttf_addon();
    al_start_timer(timer);

    changeDir(UIPath);
    auto fail = [](const char* line) {
        std::cout << line << "Current working directory is " << curDir() << "\n";
        return false;
    };
    // Pixel font: draw it without smoothing so the letters stay crisp when scaled.
    font = al_load_ttf_font("GRUDBLIT.TTF", 12, ALLEGRO_TTF_MONOCHROME);
    if (!font) return fail("failed to load font.\n");
    font_large = al_load_ttf_font("GRUDBLIT.TTF", 22, ALLEGRO_TTF_MONOCHROME);
    if (!font_large) return fail("failed to load font_large.\n");
    // The window's icon is read from memory: from a texture, its pixels
    // would wait for everything the renderer has queued.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    iconBitmap = al_load_bitmap("icon-32.png");
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    if (!iconBitmap) return fail("failed to load icon image.\n");
    al_set_display_icon(display, iconBitmap);

    for (auto [slot, name] : {std::pair{&b, "b"}, std::pair{&b_ui, "b_ui"}}) {
        *slot = makeSceneBitmap(640, 360, name);
        if (!*slot) {
            al_destroy_display(display);
            display = nullptr;
            return false;
        }
    }
    restPending = true;
    return true;
}

bool DisplayManager::setupRest() {
    restPending = false;
    if (!display) return false;
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
    bool ok = true;
    if (!vig) {
        vig = al_load_bitmap((UIPath + "vignette.png").c_str());
        if (vig) {
            findVignetteMiddle();
        } else {
            std::cout << "displayManager::setup() image file open error: vignette\n";
            ok = false;
        }
    }
    struct {
        ALLEGRO_BITMAP** slot;
        int w, h;
        const char* name;
    } scenes[] = {{&b_ludus, 640, 360, "b_ludus"},
                  {&b_battle, 640, 360, "b_battle"},
                  {&b_menu, 640, 360, "b_menu"},
                  {&b_battle_tally, 640, 2048, "b_battle_tally"}};
    for (auto& sc : scenes)
        if (!*sc.slot && !(*sc.slot = makeSceneBitmap(sc.w, sc.h, sc.name))) ok = false;
    if (!b_blur) {
        al_add_new_bitmap_flag(ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
        if (!(b_blur = makeSceneBitmap(640, 360, "b_blur"))) ok = false;
    }
    al_set_new_bitmap_flags(flags);
    return ok;
}

void DisplayManager::cleanup() {
    std::cout << "al_destroy_font(font);...\n";
    if (font) al_destroy_font(font);
    if (font_large) al_destroy_font(font_large);
    font = font_large = nullptr;
    destroyBitmap(vig, "al_destroy_bitmap(vig);...\n");
    destroyBitmap(b_blur, "al_destroy_bitmap(b_blur);...\n");
    destroyBitmap(b, "al_destroy_bitmap(b);...\n");
    destroyBitmap(b_battle, "al_destroy_bitmap(b_battle);...\n");
    destroyBitmap(b_ludus, "al_destroy_bitmap(b_ludus);...\n");
    destroyBitmap(b_ui, "al_destroy_bitmap(b_ui);...\n");
    destroyBitmap(b_menu, "al_destroy_bitmap(b_menu);...\n");
    destroyBitmap(b_battle_tally, nullptr);
    std::cout << "al_destroy_display(display);...\n";
    if (display) al_destroy_display(display);
    display = nullptr;
    std::cout << "al_destroy_timer(timer);...\n";
    if (timer) al_destroy_timer(timer);
    timer = nullptr;
    std::cout << "displayManager::cleanup - done.\n";
}

// The largest box about the vignette's centre whose texels are all fully clear,
// found once at load so that each battle frame can leave it out.
void DisplayManager::findVignetteMiddle() {
    vigClearX1 = vigClearY1 = vigClearX2 = vigClearY2 = 0;
    const int w = al_get_bitmap_width(vig), h = al_get_bitmap_height(vig);
    ALLEGRO_LOCKED_REGION* r = al_lock_bitmap(vig, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    if (!r || w <= 0 || h <= 0) return;
    auto clear = [&](int x, int y) {
        const auto* row = static_cast<const unsigned char*>(r->data) + static_cast<std::ptrdiff_t>(y) * r->pitch;
        return row[x * 4 + 3] == 0;
    };
    const int cx = w / 2, cy = h / 2;
    int left = 0, right = w, best = 0;
    for (int k = 0; cy - k >= 0 && cy + k < h; ++k) {
        // The clear run through the centre column of the two new rows narrows the box.
        for (int y : {cy - k, cy + k}) {
            if (!clear(cx, y)) {
                left = right = cx;
                break;
            }
            int l = cx, rr = cx + 1;
            while (l > left && clear(l - 1, y))
                --l;
            while (rr < right && clear(rr, y))
                ++rr;
            left = std::max(left, l);
            right = std::min(right, rr);
        }
        if (right <= left) break;
        const int area = (right - left) * (2 * k + 1);
        if (area > best) {
            best = area;
            vigClearX1 = left, vigClearX2 = right, vigClearY1 = cy - k, vigClearY2 = cy + k + 1;
        }
    }
    al_unlock_bitmap(vig);
}
