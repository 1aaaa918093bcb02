// The main menu's link buttons say so when what they would open is not there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "shell/DisplayManager.h"
#include "shell/GameStateId.h"
#include "app/init.h"
#include "core/GameLinks.h"
#include "ludus/buttonHandler.h"
#include "ui/MI_Button.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace fs = std::filesystem;

TEST(MenuLinks, ButtonsWithoutTheirPageSaySoInTheirTooltips) {
    // The process id in the folder name keeps two test runs on one machine from sharing or
    // deleting each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("velmor_soundtrack_" + std::to_string(getpid()));
    fs::create_directories(folder);
    // Feedback depends on the makers' page alone, while Soundtrack is content with either an
    // existing folder or a store page. So with only the store page set, Feedback says the link is
    // missing and Soundtrack does not.
    const struct {
        const char* name;
        std::string makers, store, soundtrack;
        bool feedbackSays, soundtrackSays;
    } cases[] = {
        {"nothing set, no folder", "", "", "/nowhere/soundtrack/", true, true},
        {"the folder alone", "", "", folder.string() + "/", true, false},
        {"the store page alone", "", "https://shop.test/v", "/nowhere/soundtrack/", true, false},
        {"the makers' page", "https://makers.test/", "", "/nowhere/soundtrack/", false, true},
    };
    Form& menu = ui.forms[GS_MAIN_MENU];
    const std::string savedPath = SoundtrackPath;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* feedback = new MI_Button(250, 276, 390, 296, "Feedback", BTN_FEEDBACK);
        auto* soundtrack = new MI_Button(250, 250, 390, 270, "Soundtrack", BTN_SOUNDTRACK);
        // Both tooltips start with ordinary text, so one equal to kNoLinkText afterwards can only
        // have been put there by setMenuLinkTooltips.
        feedback->tooltipEnabled = "Tell us what you think.";
        soundtrack->tooltipEnabled = "Listen to the music of the game.";
        menu.items = {feedback, soundtrack};
        gameLinks.clear();
        gameLinks.makersPage = c.makers;
        gameLinks.storePage = c.store;
        SoundtrackPath = c.soundtrack;
        setMenuLinkTooltips();
        EXPECT_EQ(feedback->tooltipEnabled == kNoLinkText, c.feedbackSays);
        EXPECT_EQ(soundtrack->tooltipEnabled == kNoLinkText, c.soundtrackSays);
        // The form holds plain pointers to the buttons, so its list is emptied before they are
        // deleted.
        menu.items.clear();
        delete feedback;
        delete soundtrack;
    }
    SoundtrackPath = savedPath;
    gameLinks.clear();
    fs::remove_all(folder);
}

// The Soundtrack button when the desktop's opener cannot be started (none on
// the PATH): a notice tells the player where the folder is; with an opener
// that starts, none.
TEST(MenuLinks, AFolderTheDesktopCannotOpenIsShownWithItsPath) {
    const fs::path work = fs::temp_directory_path() / ("velmor_opener_" + std::to_string(getpid()));
    const fs::path folder = work / "soundtrack", bin = work / "bin";
    fs::create_directories(folder);
    fs::create_directories(bin);
    const fs::path opener = bin / "xdg-open";
    const std::string savedPath = SoundtrackPath;
    const char* envPath = std::getenv("PATH");
    // The value is copied because the pointer from getenv may no longer hold once setenv changes
    // the variable.
    const std::string savedEnv = envPath ? envPath : "";
    SoundtrackPath = folder.string() + "/";
    gameLinks.clear();
    // Without a font the path is never shortened to fit the line.
    ALLEGRO_FONT* savedFont = displayManager.font;
    displayManager.font = nullptr;
    // The order matters: the link made in the second pass stays in bin, so the pass without an
    // opener has to come first.
    for (bool openerRuns : {false, true}) {
        SCOPED_TRACE(openerRuns ? "an opener on the PATH" : "no opener");
        if (openerRuns) fs::create_symlink("/bin/true", opener);
        // PATH holds nothing but the test's own bin folder during the call, so an opener installed
        // on the machine is not found. It is put back before the checks.
        setenv("PATH", bin.c_str(), 1);
        ui.noticeText.clear();
        testing::internal::CaptureStdout();
        buttonHandler(BTN_SOUNDTRACK);
        const std::string log = testing::internal::GetCapturedStdout();
        setenv("PATH", savedEnv.c_str(), 1);
        EXPECT_EQ(ui.noticeShowing(), !openerRuns) << log;
        if (!openerRuns) {
            EXPECT_NE(ui.noticeText.find(folder.string()), std::string::npos) << ui.noticeText;
            EXPECT_NE(log.find("could not start xdg-open"), std::string::npos) << log;
        }
    }
    // The notice text and its end time are global, so both are reset to keep the notice from
    // showing in a later test.
    ui.noticeText.clear();
    ui.noticeUntil = 0;
    displayManager.font = savedFont;
    SoundtrackPath = savedPath;
    fs::remove_all(work);
}
