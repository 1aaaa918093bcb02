// A widget the game switches off tells the player why. The widgets that can
// be switched off are read from the game's own code: every key it disables by
// name, every task of a staff screen (greyed while a task runs and once it is
// done), and the few it disables through a variable, listed here. Each must
// have, in the interface data, a disabled tooltip of its own, and that is the
// text the tooltip shows while the widget is off.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/GameState.h"
#include "shell/GameStateId.h"
#include "shell/InputManager.h"
#include "support/FakeClock.h"
#include "ui/MI_Button.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

struct Tips {
    std::string type, enabled, disabled;
};

// (game state, key) -> the row's tooltips.
std::map<std::pair<int, int>, Tips> readRows() {
    std::map<std::pair<int, int>, Tips> rows;
    sqlite3* db = nullptr;
    const std::string path = std::string(VELMOR_GAME_DIR) + "ui/ui.s3db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT gamestate, key, type, tooltipEnabled, tooltipDisabled FROM formitems", -1, &st,
                       nullptr);
    auto text = [&](int col) {
        const unsigned char* t = sqlite3_column_text(st, col);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    while (st && sqlite3_step(st) == SQLITE_ROW)
        rows[{sqlite3_column_int(st, 0), sqlite3_column_int(st, 1)}] = {text(2), text(3), text(4)};
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

int keyNamed(const std::string& name) {
    for (int k = 0; k < UI_KEY_COUNT; ++k)
        if (name == uiKeyNames[k]) return k;
    return -1;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Keys the code disables by name: setEnabledByKey(KEY, anything but true),
// and the options' setCheck(form, KEY, anything but true, ...).
std::set<int> keysDisabledByName() {
    const std::regex call(R"((?:setEnabledByKey|setCheck)\((?:\s*\w+\s*,)?\s*([A-Z][A-Z0-9_]+)\s*,\s*([^,;)]+))");
    std::set<int> keys;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(VELMOR_SOURCE_DIR) + "src")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream all;
        all << in.rdbuf();
        const std::string code = all.str();
        for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
            if ((*m)[2].str() == "true") continue;
            const int key = keyNamed((*m)[1].str());
            if (key > 0) keys.insert(key);
        }
    }
    return keys;
}

const int staffScreens[] = {GS_DOCTORE_INFO,   GS_ARCHITECT_INFO, GS_MEDICUS_INFO,  GS_AGENT_INFO,
                            GS_AGRICULTOR_INFO, GS_BARD_INFO,      GS_EDUCATOR_INFO, GS_EMPTOR_INFO,
                            GS_FABER_INFO,      GS_HARUSPEX_INFO,  GS_SACERDOS_INFO, GS_VINTNER_INFO};

// Disabled through a variable: the market's buy buttons (by their stock) and
// the officials' dealings (one table for both desks).
const int disabledThroughAVariable[] = {
    BTN_MARKET_BUY_FOOD,          BTN_MARKET_BUY_WINE,           BTN_MARKET_BUY_WATER,
    BTN_LEGATE_BRIBE_COIN,        NUMBOX_LEGATE_BRIBE_COIN,      BTN_LEGATE_BRIBE_WINE,
    NUMBOX_LEGATE_BRIBE_WINE,     BTN_LEGATE_EXHIBITION,         BTN_LEGATE_ARRANGE_MARRIAGE,
    BTN_LEGATE_PATRONAGE,         BTN_LEGATE_SELL_SECRET,        BTN_LEGATE_BLACKMAIL_SECRET,
    BTN_LEGATE_SLAVES,            BTN_MAGISTRATE_BRIBE_COIN,     NUMBOX_MAGISTRATE_BRIBE_COIN,
    BTN_MAGISTRATE_BRIBE_WINE,    NUMBOX_MAGISTRATE_BRIBE_WINE,  BTN_MAGISTRATE_EXHIBITION,
    BTN_MAGISTRATE_ARRANGE_MARRIAGE, BTN_MAGISTRATE_PATRONAGE,   BTN_MAGISTRATE_SELL_SECRET,
    BTN_MAGISTRATE_BLACKMAIL_SECRET, BTN_MAGISTRATE_SLAVES};

} // namespace

TEST(DisabledTooltips, EveryWidgetTheGameSwitchesOffSaysWhy) {
    const auto rows = readRows();
    ASSERT_FALSE(rows.empty()) << "no interface data";
    std::set<int> keys = keysDisabledByName();
    // The scan found the calls it is meant to find.
    for (int k : {BTN_BATTLE_SETUP_OK, BTN_GLADIATOR_AWARD_PRIVATE_ROOM, BTN_CITY_HIRE_EMPLOYEES})
        EXPECT_TRUE(keys.count(k)) << uiKeyNames[k] << " not found among the code's disabling calls";
    keys.insert(std::begin(disabledThroughAVariable), std::end(disabledThroughAVariable));

    std::set<std::pair<int, int>> widgets;
    for (const auto& [at, tips] : rows) {
        const bool named = keys.count(at.second) > 0;
        const std::string name = at.second > 0 && at.second < UI_KEY_COUNT ? uiKeyNames[at.second] : "";
        const bool staffTask = tips.type == "button" &&
                               std::find(std::begin(staffScreens), std::end(staffScreens), at.first) !=
                                   std::end(staffScreens) &&
                               !endsWith(name, "_CLOSE") && !endsWith(name, "_FIRE");
        // The figure's preview takes no tooltips; it is hidden while off.
        if ((named || staffTask) && tips.type != "gladiatorpreview") widgets.insert(at);
    }
    EXPECT_GT(widgets.size(), 150u);
    for (const auto& at : widgets) {
        const Tips& tips = rows.at(at);
        const std::string where = "state " + std::to_string(at.first) + " " + uiKeyNames[at.second];
        EXPECT_FALSE(tips.disabled.empty()) << where << " has no disabled tooltip";
        EXPECT_NE(tips.disabled, tips.enabled) << where << " does not say why it is off";
    }
}

TEST(DisabledTooltips, TheTooltipOfAWidgetThatIsOffIsItsReason) {
    FakeClock clock;
    Form& f = ui.forms[GS_BATTLE_SETUP];
    f.setup(100, 50, 540, 310, GS_BATTLE_SETUP, "");
    auto* fight = new MI_Button(460, 264, 560, 282, "Fight!", BTN_BATTLE_SETUP_OK);
    fight->tooltipEnabled = "Takes a day.";
    fight->tooltipDisabled = "Takes a day.\r\rPick at least one man first.";
    f.items.push_back(fight);
    ui.setupDone = true;
    ui.showForm(GS_BATTLE_SETUP);
    clock.advance(400);
    ui.update();
    f.setEnabledByKey(BTN_BATTLE_SETUP_OK, false);
    inputManager.mouse.sceneX = 500;
    inputManager.mouse.sceneY = 272;
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_EVENT_MOUSE_AXES;
    f.mouseAxes(ev);
    gameState.gameTime += 251;
    ui.update();
    ASSERT_TRUE(ui.tooltip.isShowingFor(fight)) << "a disabled widget with a reason raises its tooltip";
    EXPECT_EQ(ui.tooltip.text(), &fight->tooltipDisabled);
    f.setEnabledByKey(BTN_BATTLE_SETUP_OK, true);
    EXPECT_EQ(ui.tooltip.text(), &fight->tooltipEnabled);

    ui.tooltip.hide();
    ui.formStack.clear();
    ui.setupDone = false;
    f.cleanup();
    f = Form();
}
