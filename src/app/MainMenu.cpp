#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_video.h>
#include <iostream>
#include <sstream>

#include "shell/DisplayManager.h"
#include "app/GameState.h"
#include "app/init.h"
#include "app/YearMenu.h"
#include "audio/SoundManager.h"
#include "gfx/SpriteNames.h"
#include "ui/UI.h"

namespace {
// The video plays on Allegro's default mixer. Allegro aborts when a mixer is
// asked of an audio add-on that never installed, so without a sound device
// the video plays silent on no mixer.
ALLEGRO_MIXER* videoMixer() {
    if (!al_is_audio_installed()) {
        if (!al_install_audio() || !al_reserve_samples(0)) {
            std::cout << "no audio device - the menu video plays silent.\n";
            return nullptr;
        }
    }
    return al_get_default_mixer();
}

int accoladesSprite() {
    static const int id = [] {
        for (int i = 0; i < MAX_UI_ELEMENTS; ++i)
            if (uiSpriteNames[i] == "ACCOLADES") return i;
        return -1;
    }();
    return id;
}

// Back to the video's first frame, playing. The video add-on seeks only back
// to the very start: a seek to 0.01 s is refused, and a video that ran to
// its end would stay ended.
void rewindMenuVideo() {
    al_seek_video(menuVideo, 0.0);
    al_set_video_playing(menuVideo, true);
}

std::string versionText() {
    std::ostringstream s;
    s << "v" << VERSION_NUMBER << versionTag;
    return s.str();
}
} // namespace

void setupMainMenu() {
    std::cout << " setupMainMenu()...\n";
    // At start-up the music, like the video below, starts once the menu's first frame shows.
    if (!startUpPending) soundManager.startMainMenuMusic();
    gameState.state = GS_MAIN_MENU;
    ui.showForm(GS_MAIN_MENU);
    showSavedYear();
    std::cout << " gameState.state=" << gameState.state << "...\n";

    if (accoladesSprite() >= 0) ui.sprites[accoladesSprite()].play();

    if (!menuVideoEnabled) {
        std::cout << " skipped video load...\n";
        return;
    }
    if (menuVideo) {
        std::cout << " there is video already, so starting it...\n";
        rewindMenuVideo();
        return;
    }
    // Its first picture would not be decoded by the first frame anyway.
    if (startUpPending) return;
    openMenuVideo();
}

void openMenuVideo() {
    if (!menuVideoEnabled || menuVideo) return;
    if (!al_init_video_addon()) std::cout << "error - cant init video addon\n";
    changeDir(UIPath);
    std::cout << "LOADING VIDEO al_open_video()...";
    menuVideo = al_open_video("bg.ogv");
    if (menuVideo) {
        al_register_event_source(gameState.eventQueue, al_get_video_event_source(menuVideo));
        al_start_video(menuVideo, videoMixer());
        al_seek_video(menuVideo, 0.01);
    } else {
        std::cout << "error - cant open video\n";
        std::cout << "Current working directory is " << curDir() << "   UIPath=" << UIPath << "\n";
    }
    std::cout << " done.\n";
}

void drawMenuBackground() {
    ALLEGRO_BITMAP* prev = al_get_target_bitmap();
    al_set_target_bitmap(displayManager.b);
    bool drewVideo = false;
    // Only the first 13 s loop, rewound by the frame drawn past them; a
    // frame late enough (a slow start, a busy machine) finds the video at
    // its end, stopped, and starts it over, so the loop never hangs on a
    // frame landing in that last second.
    if (menuVideoEnabled && menuVideo && !al_is_video_playing(menuVideo)) rewindMenuVideo();
    if (menuVideoEnabled && menuVideo && al_is_video_playing(menuVideo)) {
        ALLEGRO_BITMAP* frame = al_get_video_frame(menuVideo);
        if (al_get_video_position(menuVideo, ALLEGRO_VIDEO_POSITION_ACTUAL) >= 0 && frame) {
            al_draw_scaled_bitmap(frame, 0, 0, al_get_bitmap_width(frame), al_get_bitmap_height(frame), 0, 0,
                                  al_get_video_scaled_width(menuVideo) / 2,
                                  al_get_video_scaled_height(menuVideo) / 2, 0);
            drewVideo = true;
        }
        if (al_get_video_position(menuVideo, ALLEGRO_VIDEO_POSITION_ACTUAL) > 13.0)
            al_seek_video(menuVideo, 0);
    }
    if (!drewVideo && ui.b_window_bg) {
        // Without the video (small graphics cards, no decoder) the menu stands
        // on the window texture, dimmed, so the logo and buttons stay readable.
        al_draw_tinted_scaled_bitmap(ui.b_window_bg, al_map_rgba_f(0.45f, 0.4f, 0.4f, 1), 0, 0,
                                     al_get_bitmap_width(ui.b_window_bg),
                                     al_get_bitmap_height(ui.b_window_bg), 0, 0, 640, 360, 0);
    }
    static const std::string version = versionText();
    if (displayManager.font)
        al_draw_text(displayManager.font, al_map_rgb(255, 255, 255), 640 - 15, 360 - 25, ALLEGRO_ALIGN_RIGHT,
                     version.c_str());
    al_set_target_bitmap(prev);
}

void drawMenuLogo() {
    if (ui.b_logo) {
        const float w = al_get_bitmap_width(ui.b_logo) * 0.5f;
        const float h = al_get_bitmap_height(ui.b_logo) * 0.5f;
        al_draw_scaled_bitmap(ui.b_logo, 0, 0, w * 2, h * 2, 320 - w / 2, 110 - h / 2, w, h, 0);
    }
    const int accolades = accoladesSprite();
    if (accolades >= 0 && ui.sprites[accolades].frameCount > 0) {
        ui.drawElement(accolades, 320 - 255, 180 - 140, 1, false, false, true, 1, 0, -1);
        ui.drawElement(accolades, 320 + 145, 180 - 140, 1, false, false, false, 1, 0, -1);
    }
}
