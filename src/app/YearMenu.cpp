/*
 * Offers a kept year on the main menu and handles the clicks that continue or end it.
 * showSavedYear looks the year up and stores it in offer, which continueYear and gameButton then
 * act on. A failed resume leaves its reason in failedResume, sets the file aside and goes back to
 * the menu.
 */
#include "app/YearMenu.h"

#include <iostream>
#include <string>

#include "app/GameState.h"
#include "ludus/SavePoints.h"
#include "ludus/buttonHandler.h"
#include "save/YearSaver.h"
#include "shell/MenuScreen.h"
#include "shell/Resources.h"
#include "ui/MI_Button.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// The year the menu last found; offer.any must be true before its snapshot or path is used.
YearOffer offer;
// New Game was clicked once while a year is kept: the next click ends that year.
bool newGameAsked = false;
// Why the last Continue failed, kept for the menu it returns to.
std::string failedResume;

void setText(int key, const std::string& text) {
    if (MenuItem* m = ui.forms[GS_MAIN_MENU].getItemByKey(key)) m->txt = text;
}

void setShown(int key, bool shown) {
    if (MenuItem* m = ui.forms[GS_MAIN_MENU].getItemByKey(key)) m->visible = shown;
}

// Gives a line such as "Day 12, 340 coin, 1 man"; every count but 1 takes "men".
std::string yearLine(const YearSummary& s) {
    return "Day " + std::to_string(s.day) + ", " + std::to_string(s.coin) + " coin, " + std::to_string(s.men) +
           (s.men == 1 ? " man" : " men");
}

} // namespace

void showSavedYear() {
    // Showing the menu again withdraws an unanswered question, so the next New Game click asks
    // afresh.
    newGameAsked = false;
    offer = USER_DATA_PATH.empty() ? YearOffer{} : findYearToContinue(USER_DATA_PATH);
    // The reason for a failed resume replaces whatever the search reported, and is cleared so that
    // it shows once.
    if (!failedResume.empty()) {
        offer.problem = failedResume;
        failedResume.clear();
    }
    setShown(BTN_CONTINUE_YEAR, offer.any);
    setShown(LBL_SAVED_YEAR, offer.any);
    setText(LBL_SAVED_YEAR, offer.any ? yearLine(offer.snapshot.summary) : "");
    setText(BTN_PLAY_NEW_GAME, "New Game");
    setShown(LBL_SAVED_YEAR_PROBLEM, !offer.problem.empty());
    setText(LBL_SAVED_YEAR_PROBLEM, offer.problem);
    if (!offer.problem.empty()) std::cout << "menu: " << offer.problem << "\n";
    if (offer.any)
        std::cout << "menu offers the saved year: " << yearLine(offer.snapshot.summary) << " (" << offer.path << ")\n";
}

void continueYear() {
    if (!offer.any) return;
    // Copies, so the year and its path stay the same whatever becomes of the shared offer while
    // the game starts.
    const YearSnapshot year = offer.snapshot;
    const std::string path = offer.path;
    // The kept year is laid over a freshly started game, so that start must succeed first.
    if (!startNewGame()) return;
    bool news = false;
    std::string error;
    if (!resumeYear(year, news, error)) {
        std::cout << "year cannot be resumed from " << path << ": " << error << "\n";
        // The saver is stopped and the game ended before the file is renamed.
        yearSaver.stop();
        gameState.endGame();
        // Set aside like any file that does not read, so the menu offers the next.
        std::rename(path.c_str(), asideName(path).c_str());
        failedResume = "The saved year cannot be continued: " + error + ".";
        setupMainMenu();
        return;
    }
    // initNewGame filled the map for a fresh game; it is filled again now that the year is
    // resumed.
    gameState.fillChampionshipMap();
    if (yearResumedObserver) yearResumedObserver(news);
    if (news) bringDaysNews();
}

void gameButton(int key) {
    if (gameState.state == GS_MAIN_MENU && key == BTN_CONTINUE_YEAR) {
        std::cout << "button click - key:" << key << "\n";
        continueYear();
        return;
    }
    // With a year on offer, the first click only asks and returns. The second removes the files,
    // empties offer and falls through to buttonHandler, which handles the key as an ordinary New
    // Game click.
    if (gameState.state == GS_MAIN_MENU && key == BTN_PLAY_NEW_GAME && offer.any) {
        if (!newGameAsked) {
            std::cout << "button click - key:" << key << " (a year is saved: asking first)\n";
            newGameAsked = true;
            setText(BTN_PLAY_NEW_GAME, "End Saved Year?");
            setShown(LBL_SAVED_YEAR_PROBLEM, true);
            setText(LBL_SAVED_YEAR_PROBLEM, "A new game ends the saved year for good. Click again to start anew.");
            return;
        }
        removeYearFiles(USER_DATA_PATH);
        offer = YearOffer{};
        std::cout << "the saved year is ended for a new game\n";
    }
    buttonHandler(key);
}
