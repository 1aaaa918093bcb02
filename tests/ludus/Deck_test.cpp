/*
 * Checks the card deck through its whole life: weighted draws, the opening deal, the sliding
 * panel, mounting on gladiators, dragging and dropping, and the drawing of card pictures. The
 * tests work on the game's global objects, so DeckTest deals a new deck before each one and cleans
 * up after it. Movement follows a fake clock, and a test that expects a final position or scale
 * calls settle() first. Waiting cards are placed relative to the panel, mounted cards relative to
 * their gladiator, and the mouse in screen points. Since the opening deal is random, tests that
 * count cards or name slots start with emptyDeck().
 */
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <set>

#include "../combat/CombatFixture.h"
#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "shell/InputManager.h"
#include "shell/Stats.h"
#include "ludus/Actor.h"
#include "ludus/Deck.h"
#include "support/FakeClock.h"
#include "ui/DragHandler.h"
#include "ui/HPBlinkerManager.h"

namespace {
// A dealt deck on a 640 x 360 screen, with a clock moved by hand.
class DeckTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        displayManager.gameW = 640;
        displayManager.gameH = 360;
        camera.x = camera.y = 0.0f;
        stats.initNewGame();
        gameState.state = GS_LUDUS;
        dragHandler.reset();
        ludus.selectedGladiator = nullptr;
        ludus.hoveredActor = nullptr;
        // Comes after the screen size, so the panel is placed for 640 x 360, and after the drag
        // and selection are cleared, so nothing from an earlier test reaches the new deck.
        deck.setup();
        settle();
    }
    void TearDown() override {
        deck.cleanup();
        // A button left held or a drag left running would otherwise carry over into the next test.
        inputManager.mouse = MouseState{};
        dragHandler.reset();
        CombatTest::TearDown();
    }
    // Lets every running tween reach its end.
    void settle() {
        // One jump of 500 outlasts the tweens used here. The second update runs at the same clock
        // time and gives the deck one more pass after they have ended.
        clock.advance(500);
        deck.update();
        deck.update();
    }
    // A waiting card is active and not applied. Slots below cardCount can also hold mounted or
    // freed cards, so both flags are tested.
    int waitingCount() {
        int n = 0;
        for (int i = 0; i < deck.cardCount; ++i)
            n += deck.cards[i].active && !deck.cards[i].applied ? 1 : 0;
        return n;
    }
    // Frees every slot, as if the deck had just been emptied.
    void emptyDeck() {
        // Resets only the flags and the count; whatever else the slots hold stays. The next
        // createCard() then takes slot 0, which several tests rely on.
        for (Card& c : deck.cards)
            c.active = c.applied = false;
        deck.cardCount = 0;
    }
    // A full-size card whose last drawing put it centred at (x, y) on the screen.
    Card* drawnCard(int type, float x, float y) {
        Card* c = createCard(type);
        EXPECT_NE(c, nullptr);
        c->frameWidth = 180.0f;
        c->frameHeight = 220.0f;
        // The pop-in tween has to end before scale and position are set by hand, or a later update
        // would overwrite them.
        settle();
        c->scale = 1.0f;
        // Turns the screen point into a panel place: with the panel open at 180, a screen y of 280
        // becomes 100.
        c->x = x - deck.panelX;
        c->y = y - deck.panelY;
        // A card with a picture (Allegro is up) is drawn onto a screen, as in the game.
        ALLEGRO_BITMAP* screen = c->bmp ? al_create_bitmap(640, 360) : nullptr;
        if (screen) al_set_target_bitmap(screen);
        c->drawAt(deck.panelX, deck.panelY);
        if (screen) {
            // The target is let go first, so Allegro is not left drawing on a destroyed bitmap.
            al_set_target_bitmap(nullptr);
            al_destroy_bitmap(screen);
        }
        return c;
    }
    Gladiator& recruit(float x, float y) {
        const int id = gladiatorManager.createGladiator(x, y, localPlayerID, STYLE_THRAEX, 0.2f, 0.2f, 0.2f);
        EXPECT_TRUE(isGladiatorId(id));
        Gladiator& g = *gladiators[id];
        // Written again after creation, so the tests can count on the exact place.
        g.x = x;
        g.y = y;
        g.active = g.setupDone = g.inPlay = true;
        return g;
    }
    // Mouse at the screen point, the camera at rest.
    void mouseAt(float x, float y, bool held) {
        // The window shows the 640 x 360 scene at twice its size, as players have it.
        inputManager.mouse.x = 2.0f * x;
        inputManager.mouse.y = 2.0f * y;
        // Window and scene points differ on purpose: scene (315, 280) is window (630, 560), so
        // code reading the wrong pair misses its card.
        inputManager.mouse.sceneX = x;
        inputManager.mouse.sceneY = y;
        inputManager.mouse.held[0] = held;
    }
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    void openPanel() {
        deck.show();
        settle();
        ASSERT_TRUE(deck.isOpen);
    }
    FakeClock clock;
};
} // namespace

TEST_F(DeckTest, RandomDrawsFollowTheWeightsAndNeverGiveTheUndrawableTypes) {
    float sum = 0.0f;
    for (const CardDefinition* d : deck.definitions)
        sum += d->weight;
    // The sum is the divisor for the expected shares below, so a changed weight shifts the share
    // of every other type too.
    EXPECT_NEAR(sum, 11.8f, 1e-4f);

    const std::set<int> never = {CID_RECOVER_CARDS,     CID_RESSURECTION_1,  CID_GOLDEN_SHIELD,
                                 CID_CAT_LIKE_REFLEXES, CID_RESOURCE_LEVITY, CID_DIRECTIONAL_LOAD};
    int counts[MAX_CARD_TYPES] = {};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const int id = pickRandomCardType();
        ASSERT_TRUE(isCardType(id));
        counts[id]++;
    }
    for (int id = 0; id < MAX_CARD_TYPES; ++id) {
        if (never.count(id)) {
            EXPECT_EQ(counts[id], 0) << id;
            continue;
        }
        // A type of weight 1 should get 1 / 11.8 of the draws, about 1695 of 20000. The standard
        // deviation of a share is at most 0.0036 here, so the margin of 0.012 is more than three
        // of them.
        const float expected = deck.definitions[id]->weight / sum;
        EXPECT_NEAR(static_cast<float>(counts[id]) / draws, expected, 0.012f) << deck.definitions[id]->title;
    }

    // An empty candidate list has nothing to give.
    deck.candidates.clear();
    // -1 is no card type, so the draw that would make a card from it returns null.
    EXPECT_EQ(pickRandomCardType(), -1);
    EXPECT_EQ(widthdrawRandomCard(), nullptr);
}

TEST_F(DeckTest, TheTypesCarryTheirTitlesAndTargets) {
    EXPECT_EQ(deck.definitions[CID_WEAPON_STEWARD]->title, "Weapon Steward");
    // The space at the end of this title and the next one is part of the expected text.
    EXPECT_EQ(deck.definitions[CID_GOLDEN_SHIELD]->title, "Golden Shield ");
    EXPECT_EQ(deck.definitions[CID_DIRECTIONAL_LOAD]->title, "Directional Load ");
    EXPECT_EQ(deck.definitions[CID_EQUIPMENT_STEWARD]->description,
              "Weapons/Armor/Shields all lose 50% less HP in battle.");
    for (const CardDefinition* d : deck.definitions)
        EXPECT_EQ(d->target, d->id == CID_RECOVER_CARDS ? CARD_TARGET_ANY : CARD_TARGET_GLADIATOR) << d->id;
}

TEST_F(DeckTest, SetUpDealsARandomCardAndOnEasierGamesTheRecoverCard) {
    // The rows sit on both sides of the limit: 0.64 still gets the recover card, 0.65 itself does
    // not.
    const struct {
        float difficulty;
        int cards;
        bool recover;
    } cases[] = {{0.0f, 2, true}, {0.64f, 2, true}, {0.65f, 1, false}, {1.0f, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        userState.difficulty = c.difficulty;
        // The deck is already dealt here, so setup() must start over: the counts below are totals,
        // not additions.
        deck.setup();
        EXPECT_EQ(deck.cardCount, c.cards);
        EXPECT_EQ(waitingCount(), c.cards);
        EXPECT_NE(deck.cards[0].cardID, CID_RECOVER_CARDS);
        // With one card dealt, the && stops before slot 1 is read, where a card from an earlier
        // deal may remain. With two, slot 1 must hold the recover card.
        EXPECT_EQ(c.recover, c.cards == 2 && deck.cards[1].cardID == CID_RECOVER_CARDS);
        EXPECT_TRUE(deck.closed);
        EXPECT_FALSE(deck.isOpen);
        // No settle() comes before these checks, so setup() has to put the closed panel and its
        // boxes in place at once.
        EXPECT_EQ(deck.panelY, 335.0f);
        EXPECT_EQ(deck.binBox.y1, 320);
        EXPECT_EQ(deck.sortBox.y2, 315);
    }
}

TEST_F(DeckTest, TheDeckIsFullWithSevenWaitingCardsAndMountedOnesDoNotCount) {
    emptyDeck();
    for (int i = 0; i < 6; ++i)
        createCard(CID_BALANCE);
    EXPECT_FALSE(isDeckFull());
    Card* seventh = createCard(CID_BALANCE);
    EXPECT_TRUE(isDeckFull());
    // Mounting the seventh leaves six waiting, which is below the limit again although seven slots
    // are still in use.
    seventh->applied = true;
    EXPECT_FALSE(isDeckFull());
}

TEST_F(DeckTest, AFullPoolRefusesNewCardsAndABinnedSlotIsReused) {
    emptyDeck();
    for (int i = 0; i < MAX_CARDS; ++i)
        ASSERT_NE(createCard(CID_RIPOSTE), nullptr);
    // The refusal is also printed, so stdout is captured to check the message.
    testing::internal::CaptureStdout();
    EXPECT_EQ(createCard(CID_RIPOSTE), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  " error: no inactive cards left to write - cant create new card.\n"),
              std::string::npos);

    // A slot freed while mounted comes back visible in the deck.
    deck.cards[40].applied = true;
    deck.destroyCard(&deck.cards[40]);
    // Slot 40 is the only free one in a full pool, so createCard() has to search for it and cannot
    // just append. A stale applied flag would make the new card count as mounted.
    Card* again = createCard(CID_BALANCE);
    EXPECT_EQ(again, &deck.cards[40]);
    EXPECT_FALSE(again->applied);
    EXPECT_EQ(again->title, "Balance");
    EXPECT_EQ(deck.cardCount, MAX_CARDS);

    EXPECT_EQ(createCard(-1), nullptr);
    EXPECT_EQ(createCard(MAX_CARD_TYPES), nullptr);
}

TEST_F(DeckTest, NewCardsLandInTheUpperMiddleOfThePanel) {
    for (int i = 0; i < 50; ++i) {
        Card* c = createCard(CID_HOLD_GROUND);
        ASSERT_NE(c, nullptr);
        // x lies within 100 of the middle, 320, with the upper end excluded. The place is set at
        // once; the running tween here is the scale.
        EXPECT_GE(c->x, 220.0f);
        EXPECT_LT(c->x, 420.0f);
        EXPECT_GE(c->y, 85.0f);
        EXPECT_LT(c->y, 140.0f);
        EXPECT_TRUE(c->scaleAni.running) << "pops in from four times its size";
        EXPECT_EQ(c->scaleAni.from, 4.0f);
        // Handing the slot back each round keeps the cards from piling up in the pool.
        deck.destroyCard(c);
    }
}

TEST_F(DeckTest, LayoutSpreadsTheWaitingCardsEvenly) {
    emptyDeck();
    createCard(CID_BALANCE);
    Card* mounted = createCard(CID_BALANCE);
    createCard(CID_BALANCE);
    createCard(CID_BALANCE);
    mounted->applied = true;
    mounted->x = mounted->y = -5.0f;
    // Three cards wait, so the step is 640 / 4 = 160 and they go to 160, 320 and 480. The mounted
    // card in slot 1 takes no place in the row and keeps its own position.
    deck.layoutCards();
    settle();
    const float xs[] = {160.0f, -5.0f, 320.0f, 480.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(deck.cards[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(deck.cards[i].y, i == 1 ? -5.0f : 100.0f) << i;
    }
}

TEST_F(DeckTest, ThePanelSlidesThroughItsStatesAndLiftsTheCamera) {
    EXPECT_TRUE(deck.plainlyClosed());
    deck.show();
    EXPECT_TRUE(deck.opening);
    // closed stays true while the panel opens, and isOpen stays true while it closes; each changes
    // only when the slide has ended. Code that asks for a resting panel therefore has to look at
    // the moving flags too.
    EXPECT_TRUE(deck.closed);
    EXPECT_FALSE(deck.isOpen);
    EXPECT_EQ(deck.panelY, 310.0f);
    settle();
    EXPECT_TRUE(deck.isOpen);
    EXPECT_FALSE(deck.closed || deck.opening);
    // The slide runs from 310 up to 180, half the screen height, and the camera lift goes from 0
    // to -70 with it.
    EXPECT_EQ(deck.panelY, 180.0f);
    EXPECT_EQ(deck.cameraLift, -70.0f);

    deck.hide();
    EXPECT_TRUE(deck.closing && deck.isOpen);
    settle();
    EXPECT_TRUE(deck.plainlyClosed());
    EXPECT_EQ(deck.panelY, 310.0f);
    EXPECT_EQ(deck.cameraLift, 0.0f);

    deck.show();
    // Stops part way through the opening, so forceClose() meets a running tween. The settle()
    // after it would show the panel moving on if that tween were still alive.
    clock.advance(50);
    deck.update();
    deck.forceClose();
    settle();
    EXPECT_TRUE(deck.plainlyClosed());
    EXPECT_FALSE(deck.isOpen);
    EXPECT_EQ(deck.panelY, 360.0f) << "the stopped tween must not move it again";
    EXPECT_EQ(deck.cameraLift, 0.0f);

    // A game that ends with the deck open leaves it closed for the next one.
    deck.show();
    settle();
    ASSERT_TRUE(deck.isOpen);
    deck.cleanup();
    EXPECT_TRUE(deck.plainlyClosed());
    EXPECT_FALSE(deck.isOpen);
    EXPECT_EQ(deck.cameraLift, 0.0f);
}

TEST_F(DeckTest, ALionTakesNoCardAndTheRecoverCardSendsMountedCardsBack) {
    Gladiator& g = recruit(300, 200);
    g.cardCapacity = 2;
    Card* a = createCard(CID_WEAPON_MASTER);
    Card* b = createCard(CID_RIPOSTE);
    Card* c = createCard(CID_BALANCE);
    Card* recover = createCard(CID_RECOVER_CARDS);
    EXPECT_TRUE(g.canMountCard(a));
    EXPECT_TRUE(g.mountCard(a));
    EXPECT_TRUE(g.mountCard(b));
    // mountCard() is called directly here, so the test sets the flags itself; the recover card
    // must clear them again.
    a->applied = b->applied = true;
    EXPECT_FALSE(g.canMountCard(c)) << "no free place";
    EXPECT_FALSE(g.mountCard(c));
    EXPECT_TRUE(g.canMountCard(recover));
    g.cardCapacity = 3;
    EXPECT_TRUE(g.canMountCard(c)) << "a new place takes the next card";

    // The result says whether the card is now mounted, not whether it did anything: false comes
    // back although the recover card has just emptied the gladiator's places.
    EXPECT_FALSE(g.mountCard(recover)) << "the recover card itself stays in the deck";
    EXPECT_TRUE(g.cards.empty());
    EXPECT_FALSE(a->applied || b->applied);
    settle();
    // Returned cards come to rest near the middle, not on one exact point, hence the margin of 50
    // in x, while the height is exact.
    EXPECT_NEAR(a->x, 320.0f, 50.0f);
    EXPECT_FLOAT_EQ(a->y, 100.0f);
    EXPECT_FLOAT_EQ(a->scale, 1.0f);
    EXPECT_EQ(g.countCards(CID_WEAPON_MASTER), 0);

    g.creatureType = CREATURE_LION;
    EXPECT_FALSE(g.canMountCard(c));
    EXPECT_FALSE(g.mountCard(c));
    // A lion refuses ordinary cards even with free places, yet the recover card may be dropped on
    // him, and with nothing mounted it does no harm to the list.
    EXPECT_TRUE(g.canMountCard(recover));
    EXPECT_FALSE(g.mountCard(recover));
    EXPECT_TRUE(g.cards.empty());
}

// Offsets are from the gladiator. The first card hangs 40 to the left and 90 above, and each new
// type goes 54 further: -40, -94, -148. A card like one already there lies 2 left and 2 up from it
// and takes no new place in the row. At x 80 the whole row runs to the right from 40. At x 90 the
// first card stays left, but the next would be at 90 - 94 = -4, off the screen, so the rest run to
// the right.
TEST_F(DeckTest, MountedCardsLineUpAboveTheGladiatorAndDuplicatesPileUp) {
    const struct {
        const char* name;
        float gladiatorX;
        int types[4];
        float xs[4], ys[4];
    } cases[] = {
        {"a row leftward",
         300,
         {CID_RIPOSTE, CID_BALANCE, CID_HOLD_GROUND, CID_AUTO_HEAL},
         {-40, -94, -148, -202},
         {-90, -90, -90, -90}},
        {"three alike stack",
         300,
         {CID_RIPOSTE, CID_RIPOSTE, CID_RIPOSTE, CID_BALANCE},
         {-40, -42, -44, -94},
         {-90, -92, -94, -90}},
        {"near the left edge it runs rightward",
         80,
         {CID_RIPOSTE, CID_BALANCE, CID_HOLD_GROUND, CID_AUTO_HEAL},
         {40, 94, 148, 202},
         {-90, -90, -90, -90}},
        {"at 90 the first card still fits",
         90,
         {CID_RIPOSTE, CID_BALANCE, CID_HOLD_GROUND, CID_AUTO_HEAL},
         {-40, 40, 94, 148},
         {-90, -90, -90, -90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new gladiator, so cards mounted in earlier rows cannot shift this one.
        Gladiator& g = recruit(c.gladiatorX, 200);
        g.cardCapacity = 4;
        for (int type : c.types)
            ASSERT_TRUE(g.mountCard(createCard(type)));
        settle();
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(g.cards[i]->x, c.xs[i]) << i;
            EXPECT_FLOAT_EQ(g.cards[i]->y, c.ys[i]) << i;
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(g.cards[i]->scale, 0.5f) << i;
    }
}

TEST_F(DeckTest, TheInformationColumnStepsDownByCapacity) {
    for (int capacity : {3, 4}) {
        Gladiator& g = recruit(300, 200);
        g.cardCapacity = capacity;
        for (int type : {CID_RIPOSTE, CID_BALANCE, CID_HOLD_GROUND})
            ASSERT_TRUE(g.mountCard(createCard(type)));
        g.organizeCards(true);
        settle();
        // Three cards are mounted both times, so the capacity and not the number of cards picks
        // the step: 40, 122, 204 for three places and 40, 100, 160 for four.
        const float step = capacity >= 4 ? 60.0f : 82.0f;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(g.cards[i]->x, 40.0f);
            EXPECT_FLOAT_EQ(g.cards[i]->y, 40.0f + step * i);
        }
    }
}

TEST_F(DeckTest, EmptyPlacesContinueLeftOfTheLastCard) {
    Gladiator& g = recruit(300, 200);
    g.cardCapacity = 2;
    float xs[8], ys[8];
    ASSERT_EQ(emptyCardPlaces(g, xs, ys, 8), 2);
    EXPECT_EQ(xs[0], -40.0f);
    EXPECT_EQ(xs[1], -94.0f);
    EXPECT_EQ(ys[0], -90.0f);
    ASSERT_TRUE(g.mountCard(createCard(CID_RIPOSTE)));
    settle();
    // With one card mounted the list starts at the second place, -94, so the empty places follow
    // on from the cards.
    ASSERT_EQ(emptyCardPlaces(g, xs, ys, 8), 1);
    EXPECT_EQ(xs[0], -94.0f);
    g.cardCapacity = 100;
    // Capacity 100 with one card leaves 99 empty places, but the arrays hold 8, and the last
    // argument caps what is written.
    EXPECT_EQ(emptyCardPlaces(g, xs, ys, 8), 8) << "bounded by the caller's room";
}

TEST_F(DeckTest, GivingACardMountsItOrFreesTheSlotAgain) {
    Gladiator& g = recruit(300, 200);
    g.cardCapacity = 1;
    emptyDeck();
    EXPECT_FALSE(giveCardToGladiator(CID_RIPOSTE, MAX_GLADIATORS));
    EXPECT_FALSE(giveCardToGladiator(CID_RIPOSTE, -1));
    EXPECT_FALSE(giveCardToGladiator(-3, g.myID));
    // A bad gladiator or card type must be refused without using up a slot.
    EXPECT_EQ(deck.cardCount, 0);

    EXPECT_TRUE(giveCardToGladiator(CID_RIPOSTE, g.myID));
    EXPECT_EQ(g.countCards(CID_RIPOSTE), 1);
    EXPECT_TRUE(deck.cards[0].applied);
    EXPECT_EQ(waitingCount(), 0);

    EXPECT_FALSE(giveCardToGladiator(CID_BALANCE, g.myID)) << "no place left";
    // The card was made in slot 1 before it was refused, so the slot has to be free again and the
    // card must not turn up in the deck.
    EXPECT_FALSE(deck.cards[1].active);
    EXPECT_EQ(waitingCount(), 0);

    // Sent back, it waits in the deck again at the middle.
    Card* card = g.cards[0];
    // Cleared by hand first, so the gladiator does not keep a pointer to a card that is waiting in
    // the deck again.
    g.cards.clear();
    returnCardToDeck(card);
    EXPECT_FALSE(card->applied);
    settle();
    EXPECT_FLOAT_EQ(card->x, 320.0f);
    EXPECT_FLOAT_EQ(card->y, 100.0f);
    EXPECT_FLOAT_EQ(card->scale, 1.0f);
    EXPECT_EQ(waitingCount(), 1);
    Card stray;
    // Neither this card nor null belongs to the pool. Nothing is compared; the test only has to
    // get past both calls.
    returnCardToDeck(&stray);
    returnCardToDeck(nullptr);
}

TEST_F(DeckTest, PickingTakesTheHigherSlotWhereCardsOverlap) {
    emptyDeck();
    openPanel();
    drawnCard(CID_BALANCE, 300, 280);
    Card* upper = drawnCard(CID_RIPOSTE, 330, 280);
    // Both cards are 180 wide, covering 210 to 390 and 240 to 420, so x 315 lies on both and the
    // slot order decides.
    mouseAt(315, 280, false);
    deck.onMouseMove();
    EXPECT_EQ(deck.hoveredCard, upper);
    deck.onMouseDown();
    EXPECT_EQ(deck.draggedCard, nullptr) << "only the left button picks";
    mouseAt(315, 280, true);
    deck.onMouseDown();
    EXPECT_EQ(deck.draggedCard, upper);
    EXPECT_TRUE(dragHandler.dragging);
    EXPECT_EQ(dragHandler.kind, DRAG_CARD);
    // The offset is the mouse minus the card's own place: 315 - 330 = -15 across, and 280 - 100 =
    // 180 down, as the card is at 100 in a panel whose top is at 180.
    EXPECT_EQ(dragHandler.offsetX, -15);
    EXPECT_EQ(dragHandler.offsetY, 180) << "the card keeps its height from the panel top";

    // It follows the mouse and shrinks over the yard.
    mouseAt(215, 100, true);
    deck.onMouseMove();
    settle();
    // The mouse minus the offset gives the new place: 215 + 15 = 230 and 100 - 180 = -80, which is
    // above the panel top.
    EXPECT_FLOAT_EQ(upper->x, 230.0f);
    EXPECT_FLOAT_EQ(upper->y, -80.0f);
    EXPECT_FLOAT_EQ(upper->scale, 0.5f);
}

TEST_F(DeckTest, DropsGoToAGladiatorTheBinOrBackToTheDeck) {
    Gladiator& g = recruit(300, 120);
    g.cardCapacity = 1;
    g.box.fx1 = 280;
    g.box.fx2 = 320;
    g.box.fy1 = 60;
    g.box.fy2 = 125;
    g.box.overlap = true;
    emptyDeck();
    openPanel();
    const float coin = stats.slots[STAT_RES_COIN].value;
    // The rows run in order on one gladiator with a single place: the first fills it, so the
    // second, at the same point, is refused. A drop inside the panel stays where it was let go,
    // 300 - 180 = 120, while a failed drop in the yard goes back to the row at 100.
    struct Drop {
        const char* name;
        float x, y;
        bool mounted, destroyed;
        float restY;
    } drops[] = {
        {"onto the gladiator", 300, 100, true, false, -90},
        {"onto him again with no place left", 300, 100, false, false, 100},
        {"above the panel but beside him", 500, 100, false, false, 100},
        {"inside the panel", 500, 300, false, false, 120},
        {"into the bin", 20, 340, false, true, 0},
    };
    int binned = 0;
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.name);
        Card* c = drawnCard(CID_BALANCE, 400, 280);
        mouseAt(400, 280, true);
        deck.onMouseDown();
        ASSERT_EQ(deck.draggedCard, c);
        mouseAt(d.x, d.y, true);
        deck.onMouseMove();
        // The button is let go before onMouseUp(), at the point where the last move left the card.
        mouseAt(d.x, d.y, false);
        deck.onMouseUp();
        settle();
        EXPECT_EQ(deck.draggedCard, nullptr);
        EXPECT_FALSE(dragHandler.dragging);
        EXPECT_EQ(c->applied, d.mounted);
        EXPECT_EQ(c->active, !d.destroyed);
        binned += d.destroyed ? 1 : 0;
        // A binned card has no resting place, so its restY is not looked at.
        if (!d.destroyed) EXPECT_FLOAT_EQ(c->y, d.restY);
        EXPECT_FLOAT_EQ(c->alpha, 1.0f);
        EXPECT_FLOAT_EQ(c->scale, d.mounted ? 0.5f : 1.0f);
    }
    EXPECT_EQ(g.countCards(CID_BALANCE), 1);
    // Each binned card pays 50 coins; the refused and returned ones pay nothing.
    EXPECT_FLOAT_EQ(stats.slots[STAT_RES_COIN].value, coin + 50.0f * binned);
}

TEST_F(DeckTest, TheSortButtonLaysTheCardsOut) {
    emptyDeck();
    openPanel();
    Card* a = createCard(CID_BALANCE);
    Card* b = createCard(CID_RIPOSTE);
    settle();
    // With the panel open this point is on the sort button, and the release alone sets it off,
    // with no card being dragged.
    mouseAt(20, 300, false);
    deck.onMouseUp();
    settle();
    // The step is 640 / 3 cut to the whole number 213, so the second card is at 426 and not
    // 426.67.
    EXPECT_FLOAT_EQ(a->x, 213.0f);
    EXPECT_FLOAT_EQ(b->x, 426.0f);
}

TEST_F(DeckTest, TheDeckFullWarningShowsOnlyOverAPresentIcon) {
    emptyDeck();
    for (int i = 0; i < 7; ++i)
        createCard(CID_BALANCE);
    hpBlinkerManager.clear();
    auto shown = [] {
        int n = 0;
        for (const HPBlinker& b : hpBlinkerManager.blinkers)
            n += b.active && b.text == "Deck Full!" ? 1 : 0;
        return n;
    };
    showDeckFull();
    EXPECT_EQ(shown(), 0) << "no icon";
    ActorDeck icon;
    icon.present = true;
    actors[ACTOR_DECK] = &icon;
    showDeckFull();
    // The icon lives on this test's stack, so the table must let go of it before the test returns.
    actors[ACTOR_DECK] = nullptr;
    EXPECT_EQ(shown(), 1);
    hpBlinkerManager.clear();
}

// Drawing a card's picture happens on the card's own bitmap; after it, what was
// drawn on before is drawn on again, even when that was nothing, so a later
// drawing never lands on the card.
TEST_F(DeckTest, DrawingACardsPictureLeavesTheTargetItFound) {
    al_init();
    // No display is made here, and memory bitmaps do not need one.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* screen = al_create_bitmap(64, 64);
    // The null round matters as much as the other: a restore that skips a null target would leave
    // the card's bitmap as the target.
    for (ALLEGRO_BITMAP* before : {static_cast<ALLEGRO_BITMAP*>(nullptr), screen}) {
        al_set_target_bitmap(before);
        Card* card = createCard(CID_BALANCE); // a new card draws its picture at once
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->bmp, nullptr);
        EXPECT_EQ(al_get_target_bitmap(), before);
        // The check above covers the drawing done at creation; this one covers drawing an existing
        // card again.
        card->render();
        EXPECT_EQ(al_get_target_bitmap(), before);
    }
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(screen);
}
