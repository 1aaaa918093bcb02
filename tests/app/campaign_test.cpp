// The end of the year through the game state's own code: the Grand
// Championship forced on the last day, the final battle it leads to, and the
// story page and end of game each outcome brings.
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <string>

#include "ludus/CreditsManager.h"
#include "app/GameState.h"
#include "shell/Stats.h"
#include "ludus/StoryEvents.h"
#include "audio/SoundManager.h"
#include "battle/Battle.h"
#include "combat/CombatFixture.h"
#include "ludus/Actor.h"
#include "ludus/buttonHandler.h"
#include "ui/MI_Button.h"
#include "ludus/MI_GladiatorContainer.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

// Counts the calls of the battleSetup link. It stands outside the fixture because the lambda that
// raises it captures nothing.
int battleSetups = 0;

// Puts the shared game objects at the eve of the last day, with just enough actors, forms and
// gladiators for the year's end to run without a real battle. The tests then move on through
// endOfDay and finish, and TearDown hands the globals back to the next test.
class Campaign : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        al_init();
        al_init_primitives_addon();
        al_init_font_addon();
        // Memory bitmaps need no display, so the tests can run without opening a window.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        stats.initNewGame();
        setupStoryEvents();
        storyEvents.tutorialActive = false;
        for (ActorSpot& s : ludus.actorSpots)
            s = ActorSpot{};
        createActors();
        for (int id : {ACTOR_LEGATE, ACTOR_MAGISTRATE, ACTOR_PLAYER, ACTOR_CITY})
            actors[id]->activate();
        buildForms();
        savedLinks = GameState::links;
        GameState::links.battleSetup = [] {
            ++battleSetups;
            return true;
        };
        GameState::links.battleCleanup = [] {};
        battleSetups = 0;
        gameState.gameOver = gameState.gameWon = false;
        gameState.state = GS_LUDUS;
        gameState.initBossBattles();
        ludus.daysInYear = 364;
        ludus.msPerDay = 5000;
        // The ledger at the eve of the last day: three champions beaten, the notices given.
        stats.slots[STAT_TOTAL_BOSSES_BEATEN].value = 3;
        storyEvents.events[13].launched = storyEvents.events[9].launched = true;
        // One day is left, so a single endOfDay call closes the year. This and the beaten
        // champions are set after initNewGame, which would otherwise be free to overwrite the
        // statistics.
        ludus.daysUntilEnd = 1;
        for (int i = 0; i < 2; ++i)
            gladiatorManager.createGladiator(300, 200, localPlayerID, STYLE_THRAEX, 0.2f, 0.2f, 0.2f);
        // Whether freed men fought decides between two of the ending pages, so each test starts
        // with none and adds its own.
        gladiatorManager.freeMen.clear();
    }
    void TearDown() override {
        GameState::links = savedLinks;
        for (int state : {GS_BATTLE_SETUP, GS_SELECT_GLADIATORS, GS_STORY_EVENT, GS_MAP}) {
            // The forms are shared by key across tests. Without a fresh Form, the next buildForms
            // would append its widgets to the old ones and a lookup by key could find a stale
            // item.
            ui.forms[state].cleanup();
            ui.forms[state] = Form();
        }
        ui.formStack.clear();
        deleteActors();
        creditsManager.running = creditsManager.shown = false;
        gameState.gameOver = gameState.gameWon = false;
        gameState.state = GS_MAIN_MENU;
        battle.gladiatorIDs.clear();
        battle.bossIndex = -1;
        CombatTest::TearDown();
    }
    // Builds only the widgets these tests and the set-up code look up by key. Their sizes and
    // texts are placeholders, since nothing is drawn.
    static void buildForms() {
        Form& setup = ui.forms[GS_BATTLE_SETUP];
        setup.setup(0, 0, 640, 360, GS_BATTLE_SETUP, "");
        for (int key : {BTN_BATTLE_SETUP_OK, BTN_BATTLE_SETUP_CANCEL, BTN_BAT_SET_PICK_GLAD})
            setup.items.push_back(new MI_Button(0, 0, 10, 10, "", key));
        for (int key :
             {LBL_BATTLE_SETUP_HOST, LBL_BATTLE_SETUP_SURRENDER_ALLOWED, LBL_BATTLE_SETUP_PLAYER_PICK_ALLOWED,
              LBL_BATTLE_SETUP_OBSTACLES, LBL_BATTLE_SETUP_GAME_TYPE, LBL_BATTLE_SETUP_GAME_TYPE_DESC,
              LBL_BATTLE_SETUP_REWARD_VICTORY, LBL_BATTLE_SETUP_PARTICIPATION_COST,
              LBL_BATTLE_SETUP_GLAD_SELECTED_TALLY})
            setup.items.push_back(new MI_Label(0, 0, 10, 10, "", key));
        setup.items.push_back(new MI_GladiatorContainer(0, 0, 300, 60, CON_BAT_SETUP_SEL_GLAD_LOCAL, ""));
        setup.items.push_back(new MI_GladiatorContainer(0, 0, 300, 60, CON_BAT_SETUP_SEL_GLAD_OPPONENT, ""));
        Form& story = ui.forms[GS_STORY_EVENT];
        story.setup(0, 0, 640, 360, GS_STORY_EVENT, "");
        story.items.push_back(new MI_Button(0, 0, 10, 10, "", BTN_STORY_RUN_TUTORIAL));
        ui.forms[GS_MAP].setup(0, 0, 640, 360, GS_MAP, "");
    }
    // The battle just fought ends: the tally is left and the clean-up runs.
    void finish(int bossIndex, bool won) {
        // The outcome is written straight into battle, 11 being the opponents' side. Both fields
        // and the tally state must be in place before cleanupBattle, which picks the next step
        // from them.
        battle.bossIndex = bossIndex;
        battle.winningTeam = won ? localPlayerID : 11;
        gameState.state = GS_BATTLE_TALLY;
        gameState.cleanupBattle();
    }
    // The last day ends and the Grand Championship is accepted.
    void reachGrandChampionship() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run afterwards.
        ludus.endOfDay();
        ASSERT_EQ(gameState.state, GS_BATTLE_SETUP);
        ASSERT_EQ(battle.bossIndex, GRAND_CHAMPIONSHIP_INDEX);
    }
    GameState::Links savedLinks{};
};

} // namespace

TEST_F(Campaign, TheGrandChampionshipIsForcedOnTheLastDay) {
    reachGrandChampionship();
    Form& setup = ui.forms[GS_BATTLE_SETUP];
    EXPECT_FALSE(setup.getItemByKey(BTN_BATTLE_SETUP_CANCEL)->enabled) << "it cannot be declined";
    auto* ok = dynamic_cast<MI_Button*>(setup.getItemByKey(BTN_BATTLE_SETUP_OK));
    EXPECT_EQ(ok->costCoin + ok->costFood + ok->costWater + ok->costTime, 0) << "and costs nothing";
    EXPECT_EQ(setup.getTxtByKey(LBL_BATTLE_SETUP_GAME_TYPE_DESC),
              "A battle to the death against " +
                  gameState.bossBattleSetup[GRAND_CHAMPIONSHIP_INDEX].champion + ".");
    // Each opponent raises exactly one of the two counters, and empty table slots are skipped. The
    // side is eight strong: one boss and seven escorts.
    int boss = 0, escorts = 0;
    for (Gladiator* g : gladiators)
        if (g && g->owner == 11) (g->creatureType == CREATURE_BOSS ? boss : escorts)++;
    EXPECT_EQ(boss, 1);
    EXPECT_EQ(escorts, 7);
}

// A lost Grand Championship ends the game at once. A won one leads to the final battle, where a
// win gives page 18 and a loss gives page 14 or 15, depending on whether freed men fought.
TEST_F(Campaign, EachOutcomeOpensItsOwnPageAndEndsTheGame) {
    const struct {
        const char* name;
        bool grandWon;
        bool finalWon;
        bool freedMen;
        int page;
        bool gameWon;
    } cases[] = {
        {"the Grand Championship lost", false, false, false, 12, false},
        {"the final battle won", true, true, false, 18, true},
        {"the final battle lost, freed men fought", true, false, true, 14, false},
        {"the final battle lost alone", true, false, false, 15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp before the body, so each case tears that state
        // down and builds a new one. The last case is left for the framework's own TearDown.
        TearDown();
        SetUp();
        // Has to follow SetUp, which empties the list of freed men, and come before the final
        // battle that reads it.
        if (c.freedMen) gladiatorManager.addFreeMan(gladiatorManager.localPlayerGladiators.front());
        reachGrandChampionship();
        finish(GRAND_CHAMPIONSHIP_INDEX, c.grandWon);
        if (c.grandWon) {
            // The win leads straight into the final battle beside the player character.
            EXPECT_EQ(storyEvents.storyIndex, 10);
            EXPECT_EQ(battle.bossIndex, FINAL_BATTLE_INDEX);
            // The count is one, not two: finish jumps to the tally of the Grand Championship
            // without starting it, so only the final battle goes through the link.
            EXPECT_EQ(battleSetups, 1);
            EXPECT_FALSE(gameState.gameOver);
            ASSERT_FALSE(battle.gladiatorIDs.empty());
            Gladiator* first = gladiators[battle.gladiatorIDs.front()];
            ASSERT_NE(first, nullptr);
            EXPECT_TRUE(first->isPlayerCharacter);
            finish(FINAL_BATTLE_INDEX, c.finalWon);
        }
        EXPECT_EQ(storyEvents.storyIndex, c.page);
        EXPECT_TRUE(gameState.gameOver);
        EXPECT_EQ(gameState.gameWon, c.gameWon);
    }
}

// A freed man comes back to the final battle in the gear he wore when he was
// freed, made anew. A piece he cannot be given again (a pauldron worn on both
// arms is the common case) goes back to the pool instead of being held by nobody.
TEST_F(Campaign, AFreedMansGearComesBackWithHimAndNothingIsLeftHeldByNobody) {
    // Each man is freed while still dressed, so that his gear can be recorded, and only then
    // stripped and removed. Forty are freed but the list keeps 15, which the check after the loop
    // confirms.
    for (int man = 0; man < 40; ++man) {
        const int id = gladiatorManager.createOutfittedGladiator(300, 200, localPlayerID, 5);
        ASSERT_GE(id, 0);
        gladiatorManager.addFreeMan(id);
        gladiators[id]->unequipAll();
        gladiatorManager.endGladiator(id);
    }
    ASSERT_EQ(gladiatorManager.freeMen.size(), 15u);
    reachGrandChampionship();
    finish(GRAND_CHAMPIONSHIP_INDEX, true);
    ASSERT_EQ(battle.bossIndex, FINAL_BATTLE_INDEX);
    int orphans = 0, worn = 0;
    for (int i = 0; i < MAX_EQUIPMENT_INSTANCES; ++i) {
        const EquipmentInstance& e = equipmentInstance[i];
        if (!e.inUse || i == noneInstance) continue;
        const Gladiator* g = isGladiatorId(e.gladiatorID) ? gladiators[e.gladiatorID] : nullptr;
        // A piece counts as held only when both sides agree: it names a gladiator, and one of that
        // gladiator's slots names it back.
        bool held = false;
        for (int slot = 0; g && slot < MAX_SLOTS; ++slot)
            held = held || g->equipmentSlots[slot] == i;
        worn += held ? 1 : 0;
        // An unheld piece is still in order when it names no gladiator and has a valid player as
        // owner, which is how the pool keeps it. A piece naming a gladiator who does not wear it
        // counts as an orphan.
        orphans += held || (e.gladiatorID == -1 && e.owner >= 0 && e.owner < MAX_PLAYERS) ? 0 : 1;
    }
    // Guards the orphan check against passing merely because no gear was handed out.
    EXPECT_GT(worn, 15);
    EXPECT_EQ(orphans, 0);
}

TEST_F(Campaign, AWonGameEndsInTheCreditsWithItsStatistics) {
    reachGrandChampionship();
    finish(GRAND_CHAMPIONSHIP_INDEX, true);
    finish(FINAL_BATTLE_INDEX, true);
    ASSERT_EQ(storyEvents.storyIndex, 18);
    // The page's OK opens the credits; a won game adds the career statistics to them.
    buttonHandler(BTN_STORY_OK);
    EXPECT_TRUE(creditsManager.running);
    EXPECT_TRUE(gameState.gameOver && gameState.gameWon);
}

// Two champions are one short of the three that SetUp grants. The same endOfDay call then opens
// page 17 and ends the game instead of offering the battle.
TEST_F(Campaign, ShortOfChampionsTheYearEndsWithoutAChampionship) {
    stats.slots[STAT_TOTAL_BOSSES_BEATEN].value = 2;
    ludus.endOfDay();
    EXPECT_EQ(storyEvents.storyIndex, 17);
    EXPECT_TRUE(gameState.gameOver);
    EXPECT_NE(gameState.state, GS_BATTLE_SETUP);
}

// The difficulty setting changes the team size of the first three rows only where it crosses 0.3,
// and 0.3 itself already belongs to the smaller team. The fourth row is checked to admit two at
// the last setting tried.
TEST_F(Campaign, ChampionshipRowsAdmitTheirTeamsChainTheirEscortsAndListOnlyTheirPrizes) {
    const struct {
        float setting;
        int firstThree;
    } settings[] = {{0.29f, 3}, {0.3f, 1}};
    for (const auto& c : settings) {
        userState.difficulty = c.setting;
        gameState.initBossBattles();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(gameState.bossBattleSetup[i].localGladiators, c.firstThree) << c.setting;
        EXPECT_EQ(gameState.bossBattleSetup[3].localGladiators, 2);
        EXPECT_EQ(gameState.bossBattleSetup[8].champions, 2);
        EXPECT_NE(gameState.bossBattleSetup[8].champion, gameState.bossBattleSetup[8].champion2);
    }
    // Progress through the championships is divided by this figure. It is still 9 after repeated
    // initialisation, so the rows are not added up again.
    EXPECT_EQ(stats.slots[STAT_BOSS_BATTLES].value, 9);

    // Thunder & Lightning: the escorts come chained, the champion never.
    ASSERT_TRUE(gameState.setupChampionshipBattle(6, true));
    int chainedEscorts = 0, escorts = 0;
    for (Gladiator* g : gladiators) {
        if (!g || g->owner != 11) continue;
        // The mark the battle's set-up reads to put a man in chains.
        if (g->creatureType == CREATURE_BOSS) {
            EXPECT_EQ(g->startsChained, 0);
            EXPECT_FLOAT_EQ(g->maxHP, 700);
        } else {
            ++escorts;
            // The mark is summed as a number, so a total equal to the escort count shows that the
            // chains reached the whole escort.
            chainedEscorts += g->startsChained;
        }
    }
    EXPECT_EQ(escorts, 4);
    EXPECT_EQ(chainedEscorts, 4);

    // A prize of no food shows no food and no empty separator.
    BossBattle& row = gameState.bossBattleSetup[0];
    // The row is a reference into the table, so these prizes are what the next set-up reads. Food
    // and wine are both zero, which tests a gap in the middle of the list as well as one near its
    // start.
    row.rewardFood = 0;
    row.rewardCoin = 200, row.rewardWater = 3, row.rewardWine = 0, row.rewardSlaves = 1;
    ASSERT_TRUE(gameState.setupChampionshipBattle(0, true));
    EXPECT_EQ(ui.forms[GS_BATTLE_SETUP].getTxtByKey(LBL_BATTLE_SETUP_REWARD_VICTORY),
              "%COIN% 200, %WATER% 3, %SLAVE% 1 Slaves");
    EXPECT_EQ(battle.rewards[REWARD_COIN], 200);
    EXPECT_EQ(battle.rewards[REWARD_FOOD], 0);
    // An ordinary championship can be declined, unlike the Grand Championship, whose cancel button
    // is disabled.
    EXPECT_TRUE(ui.forms[GS_BATTLE_SETUP].getItemByKey(BTN_BATTLE_SETUP_CANCEL)->enabled);
}
