#pragma once
#include <allegro5/allegro.h>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/BBox.h"
#include "core/Ani.h"

// A small panel at the left edge reporting background work: an icon, a line
// of text and a progress bar. It collapses to a 34-pixel tab while nothing is
// in progress and the mouse is elsewhere.
class StatusWidget {
  public:
    StatusWidget();

    void setup(int top, int right, int bottom, int sprite, const std::string& text, ALLEGRO_COLOR colour);
    void show();
    void hide();
    void setText(const std::string& text);
    void finish(const std::string& text);
    bool isMouseOver();
    void update();
    void draw();

    // For other threads (the replay worker): each report is queued and
    // applied at the next update on the main thread.
    void postText(const std::string& text);
    void postStep();
    void postFinish(const std::string& text);
    void postHide();

    int sprite = 49;
    ALLEGRO_COLOR colour{};
    bool collapsed = false;
    int tabWidth = 34;
    bool timerRunning = false;
    std::uint64_t timerStart = 0;
    bool exists = false;
    bool visible = false;
    BBox box;
    Ani boxFade;
    float boxAlpha = 0.0f;
    std::uint64_t hideAt = 0;
    Ani textFade;
    float textAlpha = 0.0f;
    float expand = 1.0f;
    Ani spareAni;
    int progressMax = 0, progress = 0;
    std::string text;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int height = 0;
    int halfWidth = 0, halfHeight = 0, centreX = 0, centreY = 0;
    bool fadingOut = false, fadingIn = false;

  private:
    // The open panel's half sizes and centre, from its rectangle and `expand`.
    void layoutOpenPanel();
    // The text as drawn: one line, or two when it is wider than the panel
    // (the second cut to fit). Laid out again only when the text changes.
    void layoutText(int width);
    std::string laidOut;
    int laidOutWidth = -1;
    std::string lines[2];
    int lineCount = 0;

    enum class ReportKind { Text, Step, Finish, Hide };
    struct Report {
        ReportKind kind;
        std::string text;
    };
    std::mutex reportMutex;
    std::vector<Report> reports;
    std::vector<Report> draining;
    void post(ReportKind kind, const std::string& text);
};

extern StatusWidget twitterWidget;
extern StatusWidget facebookWidget;
extern StatusWidget twitchWidget;
