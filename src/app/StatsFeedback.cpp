// The statistics ledger's feedback, wired to the parts of the game that give
// it: the interface's sounds, its floating texts and the school's calendar.
// The ledger stands below them and reaches them only through these calls.
#include "audio/SoundManager.h"
#include "ludus/Ludus.h"
#include "shell/Stats.h"
#include "ui/HPBlinkerManager.h"

namespace {
void defaultPlayUi(int kind) {
    soundManager.ui(static_cast<SoundKind>(kind));
}
void defaultFloatText(const std::string& text, ALLEGRO_COLOR colour, float x, float y) {
    hpBlinkerManager.add(text, colour, x, y);
}
int defaultDaysUntilEnd() {
    return ludus.daysUntilEnd;
}
} // namespace

Stats::Feedback Stats::feedback = {defaultPlayUi, defaultFloatText, defaultDaysUntilEnd};
