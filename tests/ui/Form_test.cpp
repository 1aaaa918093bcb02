#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sqlite3.h>

#include "core/Utility.h"
#include <unistd.h>

#include "support/FakeClock.h"
#include "UiTestSupport.h"
#include "shell/Stats.h"
#include "app/init.h"
#include "ludus/Ludus.h"
#include "ui/MI_Button.h"
#include "ui/UI.h"
#include "ui/UIKey.h"
#include "ui/WrappedText.h"

namespace {

constexpr int STATE = 30; // a screen of the school
constexpr int STATE_NO_ROW = 31;

const char* schema = R"SQL(
CREATE TABLE forms (gamestate INTEGER, txt TEXT, x1 INTEGER, y1 INTEGER, x2 INTEGER, y2 INTEGER);
CREATE TABLE formitems (gamestate INTEGER, type TEXT, txt TEXT, x1 INTEGER, y1 INTEGER, x2 INTEGER, y2 INTEGER,
  key INTEGER, tooltipEnabled TEXT, tooltipDisabled TEXT, parentTreeKey INTEGER,
  costCoin INTEGER, costWine INTEGER, costFood INTEGER, costWater INTEGER, costTime INTEGER);
INSERT INTO forms VALUES (30, 'From the database', 100, 50, 500, 300);
INSERT INTO forms VALUES (31, NULL, -1, 10, 200, 200);
INSERT INTO forms VALUES (32, 'Huge ' || replace(hex(zeroblob(524288)), '0', 'x') || char(27, 10, 7), 10, 10, 600, 300);
INSERT INTO formitems VALUES (32, 'button', replace(hex(zeroblob(100000)), '0', 'b'), 20, 20, 60, 40, 267, char(27) || '[2J', NULL, NULL, 0, 0, 0, 0, 0);
INSERT INTO formitems VALUES (30, 'button', 'Buy', 120, 60, 220, 90, 262, 'Buy food', NULL, NULL, 10, 0, 0, 0, 0);
INSERT INTO formitems VALUES (30, '  button extra', 'Second', 150, 70, 250, 100, 263, NULL, 'Too poor', 262, 0, 2, 3, 4, 5);
INSERT INTO formitems VALUES (30, 'Button', 'Capital', 120, 200, 220, 230, 264, NULL, NULL, NULL, 0, 0, 0, 0, 0);
INSERT INTO formitems VALUES (30, 'label', 'A label', 120, 200, 220, 230, 265, NULL, NULL, NULL, 0, 0, 0, 0, 0);
INSERT INTO formitems VALUES (30, 'button', 'Keyless', 80, 120, 180, 140, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0);
INSERT INTO formitems VALUES (30, 'button', 'Low', 300, 320, 350, 340, 266, NULL, NULL, 265, 0, 0, 0, 0, 0);
INSERT INTO formitems VALUES (31, 'button', 'Only', 20, 20, 60, 40, 267, NULL, NULL, NULL, 0, 0, 0, 0, 0);
INSERT INTO forms VALUES (33, 'Title' || char(13) || 'second line', 10, 10, 600, 300);
INSERT INTO formitems VALUES (33, 'label', 'Coin:' || char(9) || '5' || char(13) || 'Wine:' || char(9) || '2', 20, 20, 300, 60, 268, 'Buy' || char(13) || 'or sell', NULL, NULL, 0, 0, 0, 0, 0);
)SQL";

class FormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uiTestFont();
        path = std::filesystem::temp_directory_path() / ("velmor_ui_" + std::to_string(getpid()) + ".s3db");
        sqlite3* w = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &w), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(w, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(w);
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        gameState.state = GS_LUDUS;
        gameState.gameTime = 1000;
        for (Stat& s : stats.slots)
            s.value = 0;
    }
    void TearDown() override {
        for (Form& f : ui.forms) {
            f.cleanup();
            f = Form();
        }
        ui.formStack.clear();
        ui.setupDone = false;
        sqlite3_close(db);
        db = nullptr;
        std::filesystem::remove(path);
    }
    Form& loaded(int state) {
        Form& f = ui.forms[state];
        f.setup(10, 10, 630, 350, state, "Code title");
        testing::internal::CaptureStdout();
        f.load();
        loadLog = testing::internal::GetCapturedStdout();
        return f;
    }
    MI_Button* button(Form& f, int key) { return dynamic_cast<MI_Button*>(f.getItemByKey(key)); }
    // Clicks at a point and tells whether the button handler ran.
    bool clickAt(Form& f, float x, float y) {
        pressAt(x, y);
        testing::internal::CaptureStdout();
        f.click();
        return testing::internal::GetCapturedStdout().find("button click - key:") != std::string::npos;
    }
    std::filesystem::path path;
    std::string loadLog;
};

} // namespace

TEST_F(FormTest, LoadAppliesTheDatabaseRules) {
    Form& f = loaded(STATE);
    EXPECT_EQ(f.text, "From the database");
    EXPECT_EQ(f.x1, 100);
    EXPECT_EQ(f.y2, 300);
    // The row's rectangle replaces the code's, whose size stays.
    EXPECT_EQ(f.w, 620);
    EXPECT_EQ(f.h, 340);
    // "Button" matches no type and is logged and skipped; the label loads.
    EXPECT_NE(loadLog.find("could not figure out type of menu item to load: Button\n"), std::string::npos);
    EXPECT_EQ(loadLog.find("could not figure out type of menu item to load: label\n"), std::string::npos);
    ASSERT_EQ(f.items.size(), 5u);

    MI_Button* buy = button(f, BTN_MARKET_BUY_FOOD);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->costCoin, 10);
    EXPECT_EQ(buy->tooltipEnabled, "Buy food");
    EXPECT_EQ(buy->tooltipDisabled, "Buy food"); // falls back to the enabled text

    // Only the first token of the type counts; the parent resolves to the first button.
    MI_Button* second = button(f, BTN_MARKET_BUY_WINE);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parent, buy);
    EXPECT_EQ(second->tooltipDisabled, "Too poor");
    EXPECT_EQ(second->costWine, 2);
    EXPECT_EQ(second->costFood, 3);
    EXPECT_EQ(second->costWater, 4);
    EXPECT_EQ(second->costTime, 5);

    // A NULL key becomes 0 and is logged; a widget left of the form moves in with its width kept.
    EXPECT_NE(loadLog.find(" ERROR: NULL??? key / sqlite3_column_int(statement, 6) = [0]\n"),
              std::string::npos);
    MenuItem* keyless = f.getItemByKey(NONE_CHANGE_ME);
    ASSERT_NE(keyless, nullptr);
    EXPECT_EQ(keyless->x1, 100);
    EXPECT_EQ(keyless->x2, 200);

    // A top below the form's bottom moves up to end on it; a parent that is no button is dropped.
    MI_Button* low = button(f, BTN_MARKET_SELL_WINE);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->y2, 300);
    EXPECT_EQ(low->y1, 280);
    EXPECT_EQ(low->parent, nullptr);
    EXPECT_EQ(low->parentTreeKey, -1);
    EXPECT_NE(loadLog.find("failed getting pointer to parent!  m->parentTreeKey=265 \n"), std::string::npos);
}

// Without a database the query cannot be made; the log names it with the form's state.
TEST_F(FormTest, AnUnreadableFormsQueryIsLoggedWithItsState) {
    sqlite3* open = db;
    db = nullptr;
    Form& f = loaded(STATE);
    db = open;
    EXPECT_NE(loadLog.find("Form::load() ERROR: just.. i dunno  -- SQL:SELECT txt,x1,y1,x2,y2 FROM forms "
                           "WHERE gamestate=30 ;\n"),
              std::string::npos)
        << loadLog;
    EXPECT_EQ(f.text, "Code title");
    EXPECT_EQ(f.x1, 10);
    EXPECT_TRUE(f.items.empty());
}

TEST_F(FormTest, IncompleteRowKeepsCodeRectangleAndTitle) {
    Form& f = loaded(STATE_NO_ROW);
    EXPECT_EQ(f.text, "Code title");
    EXPECT_EQ(f.x1, 10);
    EXPECT_EQ(f.y1, 10);
    EXPECT_EQ(f.x2, 630);
    EXPECT_EQ(f.y2, 350);
    // Loading twice duplicates the widgets.
    f.load();
    EXPECT_EQ(f.items.size(), 2u);
}

TEST_F(FormTest, ClicksUseStrictHitTestsInWidgetOrder) {
    Form& f = loaded(STATE);
    ui.setupDone = true;
    stats.slots[STAT_RES_COIN].value = 100;
    stats.slots[STAT_RES_WINE].value = 100;
    stats.slots[STAT_RES_FOOD].value = 100;
    stats.slots[STAT_RES_WATER].value = 100;
    ui.showForm(STATE);
    f.fadingIn = false; // as once the fade has ended
    MI_Button* buy = button(f, BTN_MARKET_BUY_FOOD);
    MI_Button* second = button(f, BTN_MARKET_BUY_WINE);

    // Where the two buttons overlap, the first in the list takes the click.
    EXPECT_TRUE(clickAt(f, 160, 80));
    EXPECT_EQ(f.selectedItem, buy);
    EXPECT_TRUE(buy->focus);
    EXPECT_FALSE(second->focus);
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, 90);

    // On the left edge of the first button only the second one... is not there either.
    EXPECT_FALSE(clickAt(f, 120, 75));
    EXPECT_TRUE(clickAt(f, 240, 95));
    EXPECT_EQ(f.selectedItem, second);

    // A release 3 pixels from the press is no click.
    putMouse(160, 80);
    inputManager.mouse.pressX = 163;
    inputManager.mouse.pressY = 80;
    EXPECT_FALSE(f.click());

    // A click outside closes the form; the battle set-up never closes this way.
    pressAt(5, 5);
    EXPECT_TRUE(f.click());
    EXPECT_TRUE(f.fadingOut);
    Form& setup = ui.forms[GS_BATTLE_SETUP];
    setup.setup(100, 100, 200, 200, GS_BATTLE_SETUP, "");
    setup.show();
    setup.fadingIn = false;
    pressAt(5, 5);
    EXPECT_FALSE(setup.click());
    EXPECT_FALSE(setup.fadingOut);
}

TEST_F(FormTest, ButtonChargesOrRefusesItsCosts) {
    uiTestFont();
    struct Case {
        const char* name;
        int coin, water, days;
        bool useDays;
        float coinHeld;
        int daysLeft;
        bool accepted;
        float coinAfter;
        int daysAfter;
    } cases[] = {
        {"coin short by half", 10, 0, 0, false, 9.5f, 100, false, 9.5f, 100},
        {"coin exactly", 10, 0, 0, false, 10, 100, true, 0, 100},
        {"days not counted", 0, 0, 5, false, 0, 2, true, 0, 2},
        {"days exactly", 0, 0, 5, true, 0, 5, true, 0, 0},
        {"days short", 0, 0, 5, true, 0, 4, false, 0, 4},
    };
    for (const Case& c : cases) {
        stats.slots[STAT_RES_COIN].value = c.coinHeld;
        ludus.daysUntilEnd = c.daysLeft;
        MI_Button b(10, 10, 50, 30, "Go", BTN_MARKET_BUY_FOOD);
        b.costCoin = c.coin;
        b.costTime = c.days;
        b.useDays = c.useDays;
        testing::internal::CaptureStdout();
        b.click();
        const bool handled =
            testing::internal::GetCapturedStdout().find("button click - key:") != std::string::npos;
        EXPECT_EQ(handled, c.accepted) << c.name;
        EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, c.coinAfter) << c.name;
        EXPECT_EQ(ludus.daysUntilEnd, c.daysAfter) << c.name;
    }

    // A market trade: the cost is taken, then the gain credited.
    stats.slots[STAT_RES_COIN].value = 50;
    stats.slots[STAT_RES_FOOD].value = 0;
    MI_Button trade(10, 10, 50, 30, "Buy", BTN_MARKET_BUY_FOOD);
    trade.costCoin = 20;
    trade.gainFood = 7;
    testing::internal::CaptureStdout();
    trade.click();
    testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, 30);
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_FOOD].value, 7);

    // Without cost checks nothing is refused, taken or credited; unclickable buttons do nothing.
    trade.checkCosts = false;
    stats.slots[STAT_RES_COIN].value = 0;
    testing::internal::CaptureStdout();
    trade.click();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("button click - key:"), std::string::npos);
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_FOOD].value, 7);
    trade.clickable = false;
    testing::internal::CaptureStdout();
    trade.click();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(FormTest, FadesInAndOutAndLeavesTheStack) {
    FakeClock clock;
    Form& f = loaded(STATE);
    ui.setupDone = true;
    ui.showForm(STATE);
    EXPECT_EQ(gameState.state, STATE);
    EXPECT_EQ(ui.formStack.size(), 1u);
    clock.advance(85);
    ui.update();
    EXPECT_NEAR(f.alpha, 0.5f, 0.02f);
    EXPECT_TRUE(f.fadingIn);
    EXPECT_FLOAT_EQ(f.textAlpha, 0);
    clock.advance(90);
    ui.update();
    EXPECT_FLOAT_EQ(f.alpha, 1);
    EXPECT_FALSE(f.fadingIn);
    clock.advance(171);
    ui.update();
    EXPECT_FLOAT_EQ(f.textAlpha, 1);

    ui.hideForm(STATE);
    EXPECT_EQ(gameState.state, GS_LUDUS);
    // While it fades out the form refuses clicks but stays the input target.
    pressAt(160, 80);
    EXPECT_FALSE(f.click());
    clock.advance(150);
    ui.update();
    EXPECT_EQ(ui.formStack.size(), 1u);
    clock.advance(151);
    ui.update();
    EXPECT_FALSE(f.visible);
    EXPECT_TRUE(ui.formStack.empty());

    // A form shown over another drops the tooltip the covered form raised.
    MenuItem hovered;
    ui.tooltip.restart(&hovered, 0);
    ui.showForm(STATE);
    EXPECT_EQ(ui.tooltip.item, nullptr);
    EXPECT_FALSE(ui.tooltip.visible);
    ui.hideForm(STATE);
    clock.advance(301);
    ui.update();

    // Shown twice it stands twice on the stack; one hide removes both entries.
    Form& dialog = ui.forms[STATE_NO_ROW];
    dialog.setup(10, 10, 100, 100, STATE_NO_ROW, "");
    dialog.switchesState = false;
    ui.showForm(STATE_NO_ROW);
    ui.showForm(STATE_NO_ROW);
    EXPECT_EQ(ui.formStack.size(), 2u);
    clock.advance(200);
    ui.update();
    ui.hideForm(STATE_NO_ROW);
    clock.advance(301);
    ui.update();
    EXPECT_TRUE(ui.formStack.empty());
}

TEST_F(FormTest, DrawsWidgetsIntoTheInterfaceLayer) {
    FakeClock clock;
    Form& f = loaded(STATE);
    f.show();
    clock.advance(400);
    f.update();
    f.update();
    al_set_target_bitmap(displayManager.b_ui);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    putMouse(0, 0);
    f.draw();
    // Outside the box only the dimming; inside the first button its background and outline.
    const ALLEGRO_COLOR outside = al_get_pixel(displayManager.b_ui, 50, 20);
    EXPECT_NEAR(outside.a, 0.7f, 0.01f);
    const ALLEGRO_COLOR inside = al_get_pixel(displayManager.b_ui, 200, 85);
    EXPECT_GT(inside.a, 0.8f); // two overlapping button backgrounds over the dimming
    // A disabled widget's text is 40 % grey.
    MI_Button* buy = button(f, BTN_MARKET_BUY_FOOD);
    buy->enabled = false;
    buy->draw(&f);
    EXPECT_NEAR(buy->colText.r, 0.4f, 0.001f);
    EXPECT_NEAR(buy->colHoverOutline.g, 0.54f, 0.001f);
    // At full scale every widget sits on its own rectangle.
    EXPECT_FLOAT_EQ(buy->cx, 170);
    EXPECT_EQ(buy->halfW, 50);
}

TEST_F(FormTest, OversizedAndControlTextsAreCappedAtLoad) {
    // A 1 MB title would be measured and wrapped on every frame.
    Form& f = ui.forms[32];
    f.setup(10, 10, 630, 350, 32, "Code title");
    f.load();
    EXPECT_EQ(f.text.size(), kDatabaseTextMax);
    EXPECT_EQ(f.text.rfind("Huge xx", 0), 0u);
    MI_Button* b = button(f, 267);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->txt.size(), kDatabaseTextMax);
    EXPECT_EQ(b->tooltipEnabled, "?[2J");
}

TEST_F(FormTest, TabsAndCarriageReturnsOfTheDatabaseStayAndBreakTheLine) {
    Form& f = loaded(33);
    EXPECT_EQ(f.text, "Title\rsecond line");
    MenuItem* label = f.getItemByKey(268);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->txt, "Coin:\t5\rWine:\t2");
    EXPECT_EQ(label->tooltipEnabled, "Buy\ror sell");
    // The carriage return ends a line where the text is wrapped, as a newline does.
    const std::vector<WrappedLine> lines =
        wrappedLines(WrapRule::Chars, uiTestFont(), 0, 0, 600, 300, label->txt);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Coin:\t5");
    EXPECT_EQ(lines[1].text, "Wine:\t2");
    EXPECT_GT(measureTextWrapped(uiTestFont(), label->tooltipEnabled).y2,
              measureTextWrapped(uiTestFont(), "Buy or sell").y2)
        << "the tooltip takes two lines";
}
