// Checks the interface database against what the game's code looks up: every
// key a screen handler reads is on its form with the widget class the handler
// needs, widgets the code builds itself are not duplicated by rows, and every
// layout fits its window without widgets covering one another.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/GameStateId.h"
#include "ui/UIKey.h"

namespace {

// Corners in scene pixels, not a position and a size; the whole scene is 0, 0, 640, 360.
struct Rect {
    int x1, y1, x2, y2;
};

// One formitems record. The form it belongs to is not stored here, because it is the key of the
// rows map.
struct Row {
    std::string type;
    int x1, y1, x2, y2;
    int key;
    int parent;
};

// The database is read once for the suite into static maps, and the tests only read those maps, so
// they can run in any order.
class ScreenLayoutsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::string path = std::string(VELMOR_GAME_DIR) + "ui/ui.s3db";
        // Opening read-only makes a wrong path fail here; the default mode would create an empty
        // database and the error would only show up later.
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
        sqlite3_stmt* st = nullptr;
        // The order by id fixes each row's index within its form, so the row numbers in the
        // overlap messages can be traced back to the table. The column numbers read below follow
        // this SELECT list, so a column added in the middle shifts them.
        ASSERT_EQ(
            sqlite3_prepare_v2(db,
                               "SELECT gamestate, type, x1, y1, x2, y2, key, parentTreeKey FROM formitems "
                               "ORDER BY gamestate, id",
                               -1, &st, nullptr),
            SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row r;
            // SQLite owns this text and may release it at the next step, so it is copied into the
            // string at once.
            r.type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            r.x1 = sqlite3_column_int(st, 2);
            r.y1 = sqlite3_column_int(st, 3);
            r.x2 = sqlite3_column_int(st, 4);
            r.y2 = sqlite3_column_int(st, 5);
            r.key = sqlite3_column_int(st, 6);
            r.parent = sqlite3_column_int(st, 7);
            // The first row of a form creates its list, so a form without rows has no entry in the
            // map at all.
            rows[sqlite3_column_int(st, 0)].push_back(r);
        }
        // Both statements must be finalized before the suite closes the database, because
        // sqlite3_close refuses while a statement is still open. It also frees st for the second
        // query.
        sqlite3_finalize(st);
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT gamestate, x1, y1, x2, y2 FROM forms", -1, &st, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // A negative x1 means the database does not place this form. Such a form gets no
            // entry, and the layout test then keeps the rectangle from codeRects.
            if (sqlite3_column_int(st, 1) > -1)
                formRects[sqlite3_column_int(st, 0)] = {sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                                                        sqlite3_column_int(st, 3), sqlite3_column_int(st, 4)};
        }
        sqlite3_finalize(st);
    }
    static void TearDownTestSuite() {
        sqlite3_close(db);
        db = nullptr;
    }

    // Returns the first row with the key in id order, or null when the form has no rows or lacks
    // the key. The pointer leads into rows and stays good because nothing changes the lists after
    // set-up. Looking up with find instead of brackets avoids adding an empty form to the map.
    static const Row* find(int form, int key) {
        auto it = rows.find(form);
        if (it == rows.end()) return nullptr;
        for (const Row& r : it->second)
            if (r.key == key) return &r;
        return nullptr;
    }

    static sqlite3* db;
    // Rows by form number. Keys are unique within a form only: BTN_OPTIONS, for example, is
    // expected on both the main menu and the in-game options, so a lookup needs the form as well.
    static std::map<int, std::vector<Row>> rows;
    // Holds only the forms whose rectangle the database replaces.
    static std::map<int, Rect> formRects;
};
// Static members that are not inline need one definition outside the class.
sqlite3* ScreenLayoutsTest::db = nullptr;
std::map<int, std::vector<Row>> ScreenLayoutsTest::rows;
std::map<int, Rect> ScreenLayoutsTest::formRects;

// The rectangle the code gives each form before the database may replace it.
std::map<int, Rect> codeRects() {
    // The middle of the 640 by 360 scene. With it, centred becomes 70, 30, 570, 330 and small
    // becomes 170, 110, 470, 250. These figures must follow the game's own placement, or the
    // window check measures against the wrong frame.
    const int cx = 320, cy = 180;
    const Rect centred{cx - 250, cy - 150, cx + 250, cy + 150};
    const Rect small{cx - 150, cy - 70, cx + 150, cy + 70};
    const Rect whole{0, 0, 640, 360};
    std::map<int, Rect> r = {
        {GS_LEGATE, {cx - 105, cy - 130, cx + 75, cy + 120}},
        {GS_MAGISTRATE, {cx - 105, cy - 130, cx + 75, cy + 120}},
        {GS_GLADIATOR_APPEAL, small},
        {GS_PLAYER_INFO, centred},
        {GS_AGENT_INFO, small},
        {GS_ARCHITECT_INFO, small},
        {GS_DOCTORE_INFO, centred},
        {GS_MEDICUS_INFO, small},
        {GS_GLADIATOR_INFO, {cx - 280, cy - 150, cx + 220, cy + 160}},
        {GS_INVENTORY, centred},
        {GS_MAP, centred},
        {GS_CITY_MARKET, {cx - 110, cy - 150, cx + 110, cy + 130}},
        {GS_HIRE_EMPLOYEES, centred},
        {GS_FIRE_EMPLOYEE, centred},
        {GS_ARMORY, {cx - 260, cy - 160, cx + 260, cy + 160}},
        {GS_VENDOR_INVENTORY, centred},
        {GS_VENDOR_SLAVES, {cx - 220, cy - 150, cx + 210, cy + 150}},
        {GS_BATTLE_SETUP, {cx - 255, cy - 150, cx + 255, cy + 110}},
        {GS_SELECT_GLADIATORS, centred},
        {GS_MAIN_MENU, whole},
        {GS_LOAD_NEW_GAME, whole},
        {GS_OPTIONS_CONFIG, whole},
        {GS_IN_GAME_OPTIONS, whole},
        {GS_STORY_EVENT, whole},
    };
    // Forms given by number that share the centred window; 38 is not among them. A form missing
    // from this map stops the layout test as soon as the database has rows for it, so a new form
    // needs an entry here.
    for (int s : {30, 31, 32, 33, 34, 35, 36, 37, 39, 40, 41})
        r[s] = centred;
    return r;
}

struct Expect {
    // A form may appear in several entries, one for each widget class, because type applies to all
    // keys of the entry. It is compared as text with the type column, so the spelling must match
    // the database exactly.
    int form;
    std::vector<int> keys;
    const char* type;
};

// What the screen handlers, the information forms, the option handlers and
// the battle offers read, by form and by the widget class they cast to.
const std::vector<Expect>& expectations() {
    // Built on the first call and shared afterwards. The caller takes a copy before adding the
    // entries that come from key ranges.
    static const std::vector<Expect> table = {
        {GS_MAIN_MENU,
         {BTN_CONTINUE_YEAR, BTN_PLAY_NEW_GAME, BTN_OPTIONS, BTN_CREDITS, BTN_SOUNDTRACK, BTN_FEEDBACK, BTN_QUIT},
         "button"},
        {GS_OPTIONS_CONFIG,
         {BTN_OPTIONS_ACCEPT, BTN_CANCEL_OPTIONS, BTN_OPTIONS_FACEBOOK_LOGO, BTN_OPTIONS_TWITTER_LOGO,
          BTN_OPTIONS_TWITCH_LOGO, BTN_KEYBOARD_CONFIG_MOVE_UP, BTN_KEYBOARD_CONFIG_MOVE_DOWN,
          BTN_KEYBOARD_CONFIG_MOVE_LEFT, BTN_KEYBOARD_CONFIG_MOVE_RIGHT, BTN_KEYBOARD_CONFIG_RUN,
          BTN_KEYBOARD_CONFIG_THROW, BTN_KEYBOARD_CONFIG_PICKUP, BTN_KEYBOARD_CONFIG_SURRENDER,
          BTN_KEYBOARD_CONFIG_ROLL},
         "button"},
        {GS_OPTIONS_CONFIG,
         {HSCROLL_MUSIC_VOL, HSCROLL_EFFECTS_VOL, HSCROLL_CROWD_VOL, HSCROLL_WEAPONS_VOL,
          HSCROLL_OPTIONS_MASTER_VOL, HSCROLL_OPTIONS_DIFFICULTY, HSCROLL_OPTIONS_TWITCH_DELAY},
         "hscroll"},
        {GS_OPTIONS_CONFIG,
         {CHECK_OPTIONS_FULLSCREEN, CHECK_OPTIONS_TWITCH_ENABLED, CHECK_OPTIONS_TWITCH_CHAT_NAMES,
          CHECK_OPTIONS_TWITCH_CHAT_SUBS_ONLY, CHECK_OPTIONS_TWITCH_CHAT_EVENTS,
          CHECK_OPTIONS_TWITCH_CHAT_CHEERING, CHECK_OPTIONS_SHARING_WIDGET_ENABLED, CHECK_OPTIONS_AIM_HELPER,
          CHECK_OPTIONS_TEAM_HELPER},
         "checkbox"},
        {GS_OPTIONS_CONFIG, {LBL_OPTIONS_TWICH_DELAY, LBL_OPTIONS_DIFFICULTY}, "label"},
        {GS_OPTIONS_CONFIG, {TXT_OPTIONS_TWITCH_CHANNEL_NAME}, "textbox"},
        {GS_IN_GAME_OPTIONS, {BTN_RETURN_TO_GAME, BTN_OPTIONS, BTN_QUIT_TO_MAIN_MENU}, "button"},
        {GS_STORY_EVENT, {BTN_STORY_OK, BTN_STORY_RUN_TUTORIAL}, "button"},
        // Officials.
        {GS_LEGATE,
         {BTN_LEGATE_BRIBE_COIN, BTN_LEGATE_BRIBE_WINE, BTN_LEGATE_EXHIBITION, BTN_LEGATE_ARRANGE_MARRIAGE,
          BTN_LEGATE_PATRONAGE, BTN_LEGATE_SELL_SECRET, BTN_LEGATE_BLACKMAIL_SECRET, BTN_LEGATE_CLOSE,
          BTN_LEGATE_WEAPONS, BTN_LEGATE_ARMOUR, BTN_LEGATE_SHIELD, BTN_LEGATE_SLAVES},
         "button"},
        {GS_LEGATE, {NUMBOX_LEGATE_BRIBE_COIN, NUMBOX_LEGATE_BRIBE_WINE}, "numberbox"},
        {GS_LEGATE, {FVR_LEGATE}, "temperament"},
        {GS_LEGATE, {LABEL_LEGATE_NAME}, "label"},
        {GS_MAGISTRATE,
         {BTN_MAGISTRATE_BRIBE_COIN, BTN_MAGISTRATE_BRIBE_WINE, BTN_MAGISTRATE_EXHIBITION,
          BTN_MAGISTRATE_ARRANGE_MARRIAGE, BTN_MAGISTRATE_PATRONAGE, BTN_MAGISTRATE_SELL_SECRET,
          BTN_MAGISTRATE_BLACKMAIL_SECRET, BTN_MAGISTRATE_CLOSE, BTN_MAGISTRATE_SLAVES},
         "button"},
        {GS_MAGISTRATE, {NUMBOX_MAGISTRATE_BRIBE_COIN, NUMBOX_MAGISTRATE_BRIBE_WINE}, "numberbox"},
        {GS_MAGISTRATE, {FVR_MAGISTRATE}, "temperament"},
        {GS_MAGISTRATE, {LBL_MAGISTRATE_NAME}, "label"},
        // Gladiator screen, appeal and armory.
        {GS_GLADIATOR_INFO,
         {BTN_GLADIATOR_TRAIN_STAMINA, BTN_GLADIATOR_HEAL, BTN_GLADIATOR_CLOSE, BTN_GLADIATOR_REWARD_COIN,
          BTN_GLADIATOR_REWARD_WINE, BTN_GLADIATOR_PUT_TO_DEATH, BTN_GLADIATOR_AWARD_PRIVATE_ROOM,
          BTN_GLADIATOR_GRANT_FREEDOM, BTN_GLAD_SELECT_RETIARIUS, BTN_GLAD_SELECT_THRAXE,
          BTN_GLAD_SELECT_MURMILLO, BTN_GLAD_SELECT_CLASS, BTN_GLADIATOR_SELL, BTN_NEXT_GLADIATOR,
          BTN_PREV_GLADIATOR, BTN_GLADIATOR_WEAPON_SKILL_LIST, BTN_GLADIATOR_DEFENSE_SKILL_LIST},
         "button"},
        {GS_GLADIATOR_INFO,
         {TXT_GLADIATOR_NAME, LBL_GLADIATOR_WEIGHT, LBL_GLADIATOR_HEAL_COST,
          LBL_GLADIATOR_CURRENT_AGILITY_LVL, LBL_GLADIATOR_TOTAL_AGILITY_POINTS,
          LBL_GLADIATOR_CURRENT_STRENGTH_LVL, LBL_GLADIATOR_TOTAL_STRENGTH_POINTS,
          LBL_GLADIATOR_CURRENT_DEFENSE_LVL, LBL_GLADIATOR_TOTAL_DEFENSE_POINTS,
          LBL_GLADIATOR_CURRENT_WEAPON_LVL, LBL_GLADIATOR_TOTAL_WEAPON_POINTS,
          LBL_GLADIATOR_INFO_TOTAL_WEIGHT, LBL_GLADIATOR_INFO_MAX_STAMINA, LBL_GLADIATOR_NOTES,
          LBL_GLADIATOR_INFO_AI_DIFFICULTY, LBL_GLADIATOR_INFO_AI_AGGRO, LBL_GLADIATOR_INFO_AI_TURTLE,
          LBL_GLADIATOR_INFO_AI_EVASIVE},
         "label"},
        {GS_GLADIATOR_INFO, {NUMBOX_GLADITOR_REWARD_COIN, NUMBOX_GLADITOR_REWARD_WINE}, "numberbox"},
        {GS_GLADIATOR_INFO,
         {HSCROLL_DOCTORE_STRENGTH, HSCROLL_DOCTORE_AGILITY, HSCROLL_DOCTORE_ATTACK, HSCROLL_DOCTORE_DEFENSE,
          HSCROLL_DOCTORE_REST},
         "hscroll"},
        {GS_GLADIATOR_INFO, {TEMPERAMENT_GLADIATOR}, "temperament"},
        {GS_GLADIATOR_INFO, {HPBOX_GLADIATOR}, "hpbox"},
        {GS_GLADIATOR_INFO, {PREVIEW_GLADIATOR}, "gladiatorpreview"},
        {GS_GLADIATOR_INFO,
         {EQUIP_VIEWER_PRI, EQUIP_VIEWER_ALT, EQUIP_VIEWER_SHIELD_HAND_WEAPON},
         "equipmentviewer"},
        {GS_GLADIATOR_INFO, {EQUIP_VIEWER_UPGRADE}, "equipmentviewercontainer"},
        {GS_GLADIATOR_APPEAL, {BTN_GLAD_APPEAL_APPROVE, BTN_GLAD_APPEAL_DENY}, "button"},
        {GS_GLADIATOR_APPEAL, {LBL_GLAD_APPEAL_NAME}, "label"},
        {GS_ARMORY,
         {BTN_ARMOURY_CLOSE, TAB_ARMORY_WEAPONS, TAB_ARMORY_SHIELDS, TAB_ARMORY_HELMETS, TAB_ARMORY_ARMOUR,
          TAB_ARMORY_GREAVES, TAB_ARMORY_ARMS, BTN_ARMORY_SELL_ITEM},
         "button"},
        // City, hiring, vendors, map.
        {GS_CITY_MARKET,
         {BTN_CITY_PIT_FIGHT, BTN_CITY_HIRE_EMPLOYEES, BTN_CITY_CLOSE, BTN_MARKET_BUY_FOOD,
          BTN_MARKET_BUY_WINE, BTN_MARKET_BUY_WATER, BTN_MARKET_SELL_FOOD, BTN_MARKET_SELL_WINE,
          BTN_MARKET_SELL_WATER},
         "button"},
        {GS_HIRE_EMPLOYEES, {BTN_HIRE_EMPLOYEE, BTN_CANCEL_HIRE_EMPLOYEE}, "button"},
        {GS_FIRE_EMPLOYEE, {BTN_FIRE_EMPLOYEE, BTN_CANCEL_FIRE_EMPLOYEE}, "button"},
        {GS_VENDOR_INVENTORY, {BTN_VENDOR_PURCHASE, BTN_VENDOR_CANCEL}, "button"},
        {GS_VENDOR_SLAVES, {BTN_VENDOR_GLADIATOR_PURCHASE, BTN_VENDOR_GLADIATOR_CANCEL}, "button"},
        {GS_MAP,
         {BTN_MAP_BG, BTN_MAP_CLOSE, BTN_MAP_POS_1, BTN_MAP_POS_2, BTN_MAP_POS_3, BTN_MAP_POS_4,
          BTN_MAP_POS_5, BTN_MAP_POS_6, BTN_MAP_POS_7, BTN_MAP_POS_8, BTN_MAP_POS_9, BTN_MAP_POS_10,
          BTN_MAP_POS_11, BTN_MAP_POS_12, BTN_MAP_POS_13, BTN_MAP_POS_14, BTN_MAP_POS_15},
         "button"},
        {GS_MAP, {LBL_MAP_STATS}, "label"},
        // Battle offer.
        {GS_BATTLE_SETUP, {BTN_BATTLE_SETUP_OK, BTN_BATTLE_SETUP_CANCEL, BTN_BAT_SET_PICK_GLAD}, "button"},
        {GS_BATTLE_SETUP,
         {LBL_BATTLE_SETUP_HOST, LBL_BATTLE_SETUP_SURRENDER_ALLOWED, LBL_BATTLE_SETUP_OBSTACLES,
          LBL_BATTLE_SETUP_GAME_TYPE, LBL_BATTLE_SETUP_GAME_TYPE_DESC, LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY,
          LBL_BATTLE_SETUP_REWARD_VICTORY, LBL_BATTLE_SETUP_PARTICIPATION_COST,
          LBL_BATTLE_SETUP_PLAYER_PICK_ALLOWED, LBL_BATTLE_CONFIG_PICK_DUDES},
         "label"},
        {GS_BATTLE_SETUP, {BATTLE_CONFIG_HOST_TEMP}, "temperament"},
        {GS_SELECT_GLADIATORS, {BTN_BAT_SET_PICK_GLAD_ACCEPT}, "button"},
        {GS_SELECT_GLADIATORS, {LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY}, "label"},
        // Staff.
        {GS_DOCTORE_INFO,
         {BTN_DOCTORE_CLOSE, BTN_DOCTORE_FIRE, BTN_DOCTORE_TRAIN_ATTACK_SHUFFLE, BTN_DOCTORE_TRAIN_HUMILITY,
          BTN_DOCTORE_TRAIN_MINDFULNESS, BTN_DOCTORE_TRAIN_MIND_CONTROL, BTN_DOCTORE_TRAIN_CRIT,
          BTN_DOCTORE_TRAIN_ENDURANCE, BTN_DOCTORE_TRAIN_WIND_SPRINT, BTN_DOCTORE_TRAIN_NIMBLE,
          BTN_DOCTORE_TRAIN_MURMILLO, BTN_DOCTORE_TRAIN_RETIARIUS},
         "button"},
        {GS_DOCTORE_INFO, {CHECK_DOCTORE_AUTOTRAINING}, "checkbox"},
        {GS_MEDICUS_INFO,
         {BTN_MEDICUS_CLOSE, BTN_MEDICUS_FIRE, BTN_MEDICUS_ANTIBIOTICS, BTN_MEDICUS_ANESTHESIA,
          BTN_MEDICUS_ANTISEPTICS, BTN_MEDICUS_PAINKILLERS, BTN_MEDICUS_HANDWASHING},
         "button"},
        {GS_MEDICUS_INFO, {CHECK_MEDICUS_AUTOHEAL}, "checkbox"},
        {GS_AGENT_INFO,
         {BTN_AGENT_CLOSE, BTN_AGENT_FIRE, BTN_AGENT_SPY_MAGISTRATE, BTN_AGENT_SPY_LEGATE, BTN_AGENT_WOMEN,
          BTN_AGENT_STEAL_ARMOUR, BTN_AGENT_STEAL_WEAPON, BTN_AGENT_PIT},
         "button"},
        {GS_AGENT_INFO, {NUMBOX_AGENT_WAGER_AMOUNT}, "numberbox"},
        {GS_AGENT_INFO, {TEMPERAMENT_AGENT}, "temperament"},
        {GS_FABER_INFO, {CHECK_FABER_AUTO_REPAIR, CHECK_FABER_AUTO_UPGRADE}, "checkbox"},
    };
    return table;
}

// A staff screen: its close and dismissal keys and the consecutive task keys.
struct Staff {
    // The range runs from first to last inclusive and relies on the numeric order of the keys. A
    // key inserted between the two is demanded on the form too, and a range whose last lies below
    // its first adds nothing.
    int form, close, fire, first, last;
};

} // namespace

TEST_F(ScreenLayoutsTest, EveryKeyTheCodeReadsIsOnItsFormWithItsWidgetType) {
    // A copy, since the training tree and staff entries are appended to it and the shared table is
    // constant.
    std::vector<Expect> all = expectations();
    // Training tree: the keys 50 to 70 in order.
    Expect tree{GS_DOCTORE_INFO, {}, "button"};
    // Both ends are included, so 50 to 70 gives 21 keys, all expected to be buttons.
    for (int k = BTN_DOCTORE_TRAIN_AIMED_DEFENSE; k <= BTN_DOCTORE_TRAIN_YEILD; ++k)
        tree.keys.push_back(k);
    all.push_back(tree);
    // Only buttons are listed here. The faber's check boxes have keys of their own in the table
    // above, so his form needs both BTN_FABER_AUTO_UPGRADE and CHECK_FABER_AUTO_UPGRADE.
    const Staff staff[] = {
        {GS_ARCHITECT_INFO, BTN_ARCHITECT_CLOSE, BTN_ARCHITECT_FIRE, BTN_ARCHITECT_PALUS,
         BTN_ARCHITECT_BATHS},
        {GS_VINTNER_INFO, BTN_VINTNER_CLOSE, BTN_VINTNER_FIRE, BTN_VINTNER_QUALITY_CASK,
         BTN_VINTNER_VITICULTURE},
        {GS_SACERDOS_INFO, BTN_SACERDOS_CLOSE, BTN_SACERDOS_FIRE, BTN_SACERDOS_MARS, BTN_SACERDOS_JUNO},
        {GS_EMPTOR_INFO, BTN_EMPTOR_CLOSE, BTN_EMPTOR_FIRE, BTN_EMPTOR_REDUCE_UPGRADE_COST,
         BTN_EMPTOR_MONETIZE_LEGATE_SLAVES},
        {GS_EDUCATOR_INFO, BTN_EDUCATOR_CLOSE, BTN_EDUCATOR_FIRE, BTN_EDUCATOR_PHILOSOPHY,
         BTN_EDUCATOR_PSYCHOLOGY},
        {GS_BARD_INFO, BTN_BARD_CLOSE, BTN_BARD_FIRE, BTN_BARD_SINGING_LESSONS, BTN_BARD_SONG_OF_CERES},
        {GS_HARUSPEX_INFO, BTN_HARUSPEX_CLOSE, BTN_HARUSPEX_FIRE, BTN_HARUSPEX_SACRIFICE_MAG_TEMP,
         BTN_HARUSPEX_OPPONENT_BLESSINGS},
        {GS_FABER_INFO, BTN_FABER_CLOSE, BTN_FABER_FIRE, BTN_FABER_WEAPON_CHEAPER, BTN_FABER_AUTO_UPGRADE},
        {GS_AGRICULTOR_INFO, BTN_AGRICULTOR_CLOSE, BTN_AGRICULTOR_FIRE, BTN_AGRICULTOR_IRRIGATION,
         BTN_AGRICULTOR_HYGENIC_STORAGE},
    };
    for (const Staff& s : staff) {
        // Starts with the close and dismissal keys, which need not be next to the task keys in
        // number; the loop then adds the range.
        Expect e{s.form, {s.close, s.fire}, "button"};
        for (int k = s.first; k <= s.last; ++k)
            e.keys.push_back(k);
        all.push_back(e);
    }
    int checked = 0;
    for (const Expect& e : all) {
        for (int key : e.keys) {
            const Row* r = find(e.form, key);
            // A missing key ends the test, because the next line reads through the pointer. A
            // wrong class is only recorded and the remaining keys are still checked.
            ASSERT_NE(r, nullptr) << "form " << e.form << " lacks " << uiKeyNames[key];
            EXPECT_EQ(r->type, e.type) << "form " << e.form << " key " << uiKeyNames[key];
            ++checked;
        }
    }
    // Guards against passing for lack of work: if entries were lost or a key range turned out
    // empty, the loops above would simply check less. It counts lookups, so a key expected on two
    // forms counts twice.
    EXPECT_GT(checked, 250);
}

TEST_F(ScreenLayoutsTest, WidgetsTheCodeBuildsHaveNoRows) {
    // Pairs of form and key. A row for one of these would put a second widget with the same key on
    // the form, and a lookup by key could then return the wrong one.
    const std::pair<int, int> built[] = {
        {GS_INVENTORY, CONTAINER_INVENTORY},
        {GS_INVENTORY, CONTAINER_ITEM_INV_CURRENT},
        {GS_INVENTORY, CONTAINER_ITEM_INV_SELECTED},
        {GS_HIRE_EMPLOYEES, CONTAINER_HIRE_EMPLOYEES},
        {GS_HIRE_EMPLOYEES, CONTAINER_HIRE_EMPLOYEES_SELECTED},
        {GS_FIRE_EMPLOYEE, CONTAINER_CURRENT_EMPLOYEES},
        {GS_FIRE_EMPLOYEE, CONTAINER_CURRENT_EMPLOYEES_SELECTED},
        {GS_ARMORY, CONTAINER_ARMORY_INVENTORY},
        {GS_ARMORY, CONTAINER_ITEM_ARMORY_SELECTED},
        {GS_VENDOR_INVENTORY, CONTAINER_VENDOR_INVENTORY},
        {GS_VENDOR_INVENTORY, CONTAINER_VENDOR_ITEM_INV_SELECTED},
        {GS_VENDOR_SLAVES, CONTAINER_VENDOR_GLADIATOR_INVENTORY},
        {GS_VENDOR_SLAVES, CONTAINER_VENDOR_GLADIATOR_SELECTED},
        {GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_LOCAL},
        {GS_BATTLE_SETUP, CON_BAT_SETUP_SEL_GLAD_OPPONENT},
        {GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_AVAILABLE_GLADIATORS},
        {GS_SELECT_GLADIATORS, CONTAINER_BATTLE_SETUP_SELECTED_GLADIATORS},
        {GS_LOAD_NEW_GAME, LBL_LOADING_DETAILS},
        {GS_LOAD_NEW_GAME, HSCROLL_LOADING_PROGRESS},
    };
    for (const auto& [form, key] : built)
        EXPECT_EQ(find(form, key), nullptr) << form << " " << uiKeyNames[key];
    // A key stands once on its form (captions share key 0), so by-key lookups find the one meant.
    for (const auto& [form, list] : rows) {
        // Started afresh for each form, since the same key may stand on different forms. The
        // insert reports false for a key already seen, and every repeat is listed because the
        // check does not stop the test.
        std::set<int> seen;
        for (const Row& r : list)
            if (r.key != 0)
                EXPECT_TRUE(seen.insert(r.key).second) << "form " << form << " repeats " << uiKeyNames[r.key];
    }
}

TEST_F(ScreenLayoutsTest, TreeParentsAreButtonsOfTheSameForm) {
    for (const auto& [form, list] : rows) {
        for (const Row& r : list) {
            // Only a negative number means no parent. Zero is looked up like any other key, and
            // SQLite reads NULL as 0, so a row outside a tree has to store a negative value.
            if (r.parent < 0) continue;
            // Searching only the row's own form means a parent key that exists solely on another
            // form counts as missing.
            const Row* p = find(form, r.parent);
            ASSERT_NE(p, nullptr) << uiKeyNames[r.key];
            EXPECT_EQ(p->type, "button");
            EXPECT_EQ(r.type, "button");
        }
    }
}

// What a widget paints: a temperament bar writes its ends' signs beside it
// and its mood word below, a current/maximum box its numbers below.
Rect drawn(const Row& r) {
    // A bar at 100, 50, 160, 60 is taken to cover 92, 50, 168, 74. These margins count only when
    // widgets are compared with one another; the window check uses the row's own corners.
    if (r.type == "temperament") return {r.x1 - 8, r.y1, r.x2 + 8, r.y2 + 14};
    if (r.type == "hpbox") return {r.x1, r.y1, r.x2, r.y2 + 14};
    return {r.x1, r.y1, r.x2, r.y2};
}

TEST_F(ScreenLayoutsTest, WidgetsFitTheirWindowAndDoNotCoverEachOther) {
    // Fetched once, then used for each form as the fallback window.
    const auto code = codeRects();
    // Pairs that are never shown together: the class choice stands where the
    // preview and gear of a gladiator with a class stand; the upgrade pop-up
    // is placed by the game next to the viewer that opened it; the map's
    // places stand on its background picture.
    auto exclusive = [](int form, int a, int b) {
        // The pair arrives in row order, so each rule below tests both ways round; otherwise the
        // result would depend on the ids in the database.
        const std::set<int> classChoice = {BTN_GLAD_SELECT_CLASS, BTN_GLAD_SELECT_MURMILLO,
                                           BTN_GLAD_SELECT_THRAXE, BTN_GLAD_SELECT_RETIARIUS};
        const std::set<int> classed = {PREVIEW_GLADIATOR, EQUIP_VIEWER_PRI, EQUIP_VIEWER_ALT,
                                       EQUIP_VIEWER_SHIELD_HAND_WEAPON};
        if (form == GS_GLADIATOR_INFO) {
            // Only pairs across the two groups are excused. Two pieces of gear, such as the
            // primary viewer and the preview, are still reported if they overlap.
            if ((classChoice.count(a) && classed.count(b)) || (classChoice.count(b) && classed.count(a)))
                return true;
            // The button that opens the choice may share its place with the class buttons, but the
            // class buttons may not cover one another.
            if (a == BTN_GLAD_SELECT_CLASS && classChoice.count(b)) return true;
            if (b == BTN_GLAD_SELECT_CLASS && classChoice.count(a)) return true;
            // Its stored position does not matter against other widgets, so it is excused from all
            // of them on this form. It must still lie inside the window.
            if (a == EQUIP_VIEWER_UPGRADE || b == EQUIP_VIEWER_UPGRADE) return true;
            // A murmillo's second weapon and a retiarius' net share the second tile.
            const std::set<int> secondTile = {EQUIP_VIEWER_SHIELD_HAND_WEAPON, EQUIP_VIEWER_ALT};
            // The test for different keys keeps two rows with one and the same key from being
            // excused.
            if (a != b && secondTile.count(a) && secondTile.count(b)) return true;
        }
        // Excuses the background against everything, while two map places that overlap each other
        // still fail.
        if (form == GS_MAP && (a == BTN_MAP_BG || b == BTN_MAP_BG)) return true;
        return false;
    };
    for (const auto& [form, list] : rows) {
        auto c = code.find(form);
        // This has to stop the test, because the entry is read on the next line.
        ASSERT_NE(c, code.end()) << "rows for a form the game never builds: " << form;
        Rect f = c->second;
        // A rectangle from the database takes precedence over the one in code, so moving a form
        // there also moves the limits its rows are held to.
        if (auto d = formRects.find(form); d != formRects.end()) f = d->second;
        for (size_t i = 0; i < list.size(); ++i) {
            const Row& a = list[i];
            // Touching the frame is allowed: in a window from x 70 to 570, a widget ending at 570
            // fits and one ending at 571 does not. A failure here does not stop the overlap checks
            // for the same row.
            EXPECT_TRUE(a.x1 >= f.x1 && a.y1 >= f.y1 && a.x2 <= f.x2 && a.y2 <= f.y2)
                << "form " << form << " row " << i << " (" << uiKeyNames[a.key] << ") leaves its window";
            // Starting after i compares each pair once and never a row with itself.
            for (size_t j = i + 1; j < list.size(); ++j) {
                const Rect ra = drawn(a), rb = drawn(list[j]);
                const Row& b = list[j];
                // Rectangles overlap when they cross on both axes. The strict comparisons let
                // neighbours share an edge: below a temperament bar whose row ends at y 60 and
                // which paints down to 74, a label may start at 74, but at 73 it overlaps if their
                // columns meet.
                const bool overlap = ra.x1 < rb.x2 && rb.x1 < ra.x2 && ra.y1 < rb.y2 && rb.y1 < ra.y2;
                // The exceptions are consulted only for pairs that do overlap. Each remaining pair
                // is recorded without stopping, so one run lists all the collisions of a layout.
                if (overlap && !exclusive(form, a.key, b.key))
                    ADD_FAILURE() << "form " << form << ": rows " << i << " (" << uiKeyNames[a.key]
                                  << ") and " << j << " (" << uiKeyNames[b.key] << ") overlap";
            }
        }
    }
}
