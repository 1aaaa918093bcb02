/*
 * Shows an event as a box of text with numbered options and turns a click on an option into its
 * number. setupEvent places the box and fills the list, draw lays out the rows and stores each
 * option's rectangle, and clickOption tests the mouse against those rectangles, so a row has to be
 * drawn before it can be clicked. Both loops skip the same options, which keeps the number shown
 * equal to the number reported.
 */
#include "ui/EventBox.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <iostream>
#include <string>

#include "shell/DisplayManager.h"
#include "shell/InputManager.h"
#include "shell/UserState.h"
#include "audio/SoundManager.h"
#include "online/IrcBot.h"
#include "ui/UI.h"
#include "ui/WidgetHooks.h"
#include "ui/WrappedText.h"

namespace {

bool optionBoxHasMouse(const BBox& b) {
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    // Strictly inside: a point on the edge shared by two rows belongs to neither.
    return b.overlap && b.x1 < mx && mx < b.x2 && b.y1 < my && my < b.y2;
}

} // namespace

// A null event empties the options but leaves the box's text and place as they were. Otherwise the
// box is 400 by 260, centred on the game area.
void EventBox::setupEvent(ShownEvent* event) {
    options.clear();
    hoveredOption = -1;
    if (!event) return;
    const int hw = displayManager.halfGameW, hh = displayManager.halfGameH;
    setup(hw - 200, hh - 130, hw + 200, hh + 130, event->desc);
    event->appendChoices(options);
    // A box from an earlier showing is no box of this one.
    for (EventChoice* option : options)
        option->box.clear();
    // Unmet options leave the list, so if none is met clickOption returns at once.
    options.remove_if([](const EventChoice* option) { return !option->met; });
}

void EventBox::clearOptions() {
    options.clear();
    hoveredOption = -1;
}

void EventBox::draw() {
    if (!exists || !visible) return;
    InfoBox::draw();
    // The frame once more over the first pass, hiding its hint: an event is
    // answered by an option, not by any key. Then the words again, wrapped
    // letter by letter.
    const float fl = static_cast<float>(cx) - static_cast<float>(halfW);
    const float ft = static_cast<float>(cy) - static_cast<float>(halfH);
    const float fr = static_cast<float>(cx) + static_cast<float>(halfW);
    const float fb = static_cast<float>(cy) + static_cast<float>(halfH);
    drawWindowFrame(static_cast<int>(fl), static_cast<int>(ft), static_cast<int>(fr), static_cast<int>(fb), alpha);
    drawTextWrappedWhite(static_cast<int>(fl + 45), static_cast<int>(ft + 40), static_cast<int>(fr - 40),
                         static_cast<int>(fb - 60), textAlpha, displayManager.font, text);
    const float left = cx - halfW, right = cx + halfW;

    // Kept for comparison, so the sound plays when the mouse enters, changes or leaves a row and
    // not on every frame.
    const int before = hoveredOption;
    hoveredOption = -1;
    const bool votes = userState.twitchEnabled && bot.connected && userState.use_twitch_chat_for_events;
    int n = 1;
    int y = cy;
    for (EventChoice* option : options) {
        if (!option || !option->met) continue;
        const std::string line = std::to_string(n) + ". " + option->desc + "\n";
        ALLEGRO_COLOR colour = al_map_rgba_f(1, 1, 1, 1);
        // Tests the rectangle from the previous draw, because the colour must be known before the
        // row is laid out again.
        if (optionBoxHasMouse(option->box)) {
            colour = al_map_rgba_f(1, 1, 0.5f, 1);
            hoveredOption = n;
        }
        option->box = drawTextWrappedBox(static_cast<int>(left + 45), y, static_cast<int>(right - 40), y + 12,
                                         textAlpha, displayManager.font, line, colour);
        option->box.overlap = true;
        if (votes) {
            // Votes for option 1 are counted under "!1". Each adds three pixels leftwards, so ten
            // give a 30 pixel bar.
            const int count = bot.countVotes("!" + std::to_string(n));
            if (count > 0) {
                al_draw_filled_rectangle(left + 40 - 3.0f * count, y + 1, left + 40, y + 12,
                                         al_map_rgba(113, 82, 229, 255));
                if (displayManager.font)
                    al_draw_text(displayManager.font, al_map_rgba_f(1, 1, 1, 1), left + 30, y,
                                 ALLEGRO_ALIGN_RIGHT, std::to_string(count).c_str());
            }
        }
        ++n;
        y += 25;
    }
    if (hoveredOption != before) soundManager.ui(SND_BUTTON_HOVER);
}

void EventBox::clickOption() {
    if (!exists || !visible || options.empty()) return;
    int n = 1;
    for (EventChoice* option : options) {
        if (!option || !option->met) continue;
        if (optionBoxHasMouse(option->box)) {
            std::cout << " event option " << n << " chosen\n";
            widgetHooks.eventOptionChosen(n);
            soundManager.ui(SND_BUTTON_CLICK);
            // Stops here so the list is not walked further once the hook has run, even if the hook
            // changed it.
            return;
        }
        ++n;
    }
}
