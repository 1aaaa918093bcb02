/*
 * Puts single widgets on one test form, feeds them made-up key, wheel and mouse events, and checks
 * the value, text or selection that results. Values are also read and written through the form by
 * key, the route by which widgets are addressed without a pointer. The mouse, drag, stats, actor
 * and event state are globals, so the fixture resets much of it around every test. Widgets that
 * are hit by position need a draw or redraw before the mouse is placed, since that is what lays
 * out their rows and boxes.
 */
#include <gtest/gtest.h>

#include "../combat/CombatFixture.h"
#include "UiTestSupport.h"
#include "shell/Stats.h"
#include "events/mainEventClass.h"
#include "ludus/Actor.h"
#include "support/FakeClock.h"
#include "ui/DragHandler.h"
#include "ui/EventBox.h"
#include "ludus/MI_ActorContainer.h"
#include "ludus/MI_EquipmentViewer.h"
#include "ludus/MI_GladiatorContainer.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"

namespace {

ALLEGRO_EVENT charEvent(int keycode, int unichar) {
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_EVENT_KEY_CHAR;
    ev.keyboard.keycode = keycode;
    ev.keyboard.unichar = unichar;
    return ev;
}

ALLEGRO_EVENT wheel(int dz) {
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_EVENT_MOUSE_AXES;
    ev.mouse.dz = dz;
    return ev;
}

// Gives each test an empty form in the GS_BATTLE_SETUP slot. add() hands the raw pointer to that
// form and returns it with its own type; the tests never delete a widget themselves.
class WidgetTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        uiTestFont();
        al_set_target_bitmap(displayManager.b_ui);
        gameState.state = GS_LUDUS;
        // Coins are among these slots, so a test about prices starts with an empty purse and sets
        // the amount it needs.
        for (Stat& s : stats.slots)
            s.value = 0;
        inputManager.mouse = MouseState{};
        dragHandler.reset();
        form = &ui.forms[GS_BATTLE_SETUP];
        form->setup(0, 0, 640, 360, GS_BATTLE_SETUP, "");
        form->alpha = form->frameScale = 1.0f;
    }
    void TearDown() override {
        for (Form& f : ui.forms) {
            f.cleanup();
            f = Form();
        }
        // Tests put actors made with new straight into this global table and leave them there.
        // This loop frees them, and the null keeps the next test from meeting a dangling pointer.
        for (Actor*& a : actors) {
            delete a;
            a = nullptr;
        }
        CombatTest::TearDown();
    }
    template <class T> T* add(T* m) {
        form->items.push_back(m);
        return m;
    }
    Form* form = nullptr;
};

} // namespace

TEST_F(WidgetTest, NumberBoxStaysWithinItsLimits) {
    auto* box = add(new MI_NumberBox(100, 100, 200, 120, "", NUMBOX_AGENT_WAGER_AMOUNT, 9999));
    box->max = 10000;
    box->refresh();
    box->h = 20;
    // The box runs from y 100 to 120, so its halves meet at 110 and y 105 lies in the upper one.
    // The first click takes 9999 to 10000, the second must stay there.
    putMouse(195, 105); // upper spin half
    testing::internal::CaptureStdout();
    box->click();
    box->click();
    EXPECT_EQ(box->value, 10000);
    EXPECT_EQ(box->txt, "10000");
    const struct {
        int keycode, unichar;
        const char* text;
        float value;
    } keys[] = {
        {ALLEGRO_KEY_BACKSPACE, 8, "1000", 1000},
        {ALLEGRO_KEY_A, 'a', "1000", 1000},
        {ALLEGRO_KEY_PAD_5, '5', "10000", 10000},
        {ALLEGRO_KEY_9, '9', "10000", 10000}, // clamped
    };
    // Typing edits the text and the value follows. A letter is taken (keyDown returns true) but
    // changes nothing; a 5 after 1000 would make 10005, which is cut back to the maximum in both
    // text and value.
    for (const auto& k : keys) {
        EXPECT_TRUE(box->keyDown(charEvent(k.keycode, k.unichar)));
        EXPECT_EQ(box->txt, k.text);
        EXPECT_EQ(box->value, k.value);
    }
    // Only the text is changed here, the value is still 10000. Deleting the last digit leaves no
    // number to read, and that must count as 0.
    box->txt = "5";
    box->keyDown(charEvent(ALLEGRO_KEY_BACKSPACE, 8));
    EXPECT_EQ(box->value, 0);
    // A character beyond ASCII is not taken at all, unlike the plain letter above, which was
    // swallowed.
    EXPECT_FALSE(box->keyDown(charEvent(ALLEGRO_KEY_A, 0xE9)));
    testing::internal::GetCapturedStdout();
    // Raising the minimum also lifts a value already below it: the box stood at 0 and now reads
    // 20.
    form->setMinByKey(NUMBOX_AGENT_WAGER_AMOUNT, 20);
    EXPECT_EQ(form->getValByKey(NUMBOX_AGENT_WAGER_AMOUNT), 20);
}

TEST_F(WidgetTest, TextBoxTakesOnlyItsCharactersUpToFifty) {
    auto* box = add(new MI_TextBox(100, 100, 300, 120, "", TXT_OPTIONS_TWITCH_CHANNEL_NAME, 50));
    // The keycode is the same for every character, so acceptance rests on unichar alone. The last
    // five, from the asterisk on, are refused, which leaves 21 characters.
    for (char c : std::string("Ab9 !%'()+,-./:<=>?\\_*;#\"@"))
        box->keyDown(charEvent(ALLEGRO_KEY_A, c));
    EXPECT_EQ(box->txt, "Ab9 !%'()+,-./:<=>?\\_");
    // With 21 characters in the box there is room for 29 more; the other 31 are dropped.
    for (int i = 0; i < 60; ++i)
        box->keyDown(charEvent(ALLEGRO_KEY_X, 'x'));
    EXPECT_EQ(box->txt.size(), 50u);
    box->keyDown(charEvent(ALLEGRO_KEY_BACKSPACE, 8));
    EXPECT_EQ(box->txt.size(), 49u);
    // Setting the text by key adds to what was typed, within the length (this
    // test once asserted a replacement; callers that replace empty the box first).
    box->replaceText("my");
    form->setTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, "channel");
    EXPECT_STREQ(al_cstr(box->text), "mychannel");
    EXPECT_EQ(form->getTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME), "mychannel");
    // The nine characters of "mychannel" leave room for 41 of these 70.
    form->setTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, std::string(70, 'z'));
    EXPECT_EQ(al_ustr_length(box->text), 50u);
    box->replaceText("");
    form->setTxtByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, "12");
    // On a text box a number set by key is appended as text too: "12" and 5 give "125", which is
    // then read back as the number 125.
    form->setValByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME, 5);
    EXPECT_EQ(form->getValByKey(TXT_OPTIONS_TWITCH_CHANNEL_NAME), 125);
}

TEST_F(WidgetTest, CheckBoxSliderHealthAndTemperament) {
    auto* check = add(new MI_Checkbox(10, 10, 100, 30, "Fullscreen", CHECK_OPTIONS_FULLSCREEN, false));
    check->click();
    EXPECT_TRUE(check->isChecked);
    EXPECT_EQ(form->getValByKey(CHECK_OPTIONS_FULLSCREEN), 1);
    form->setValByKey(CHECK_OPTIONS_FULLSCREEN, 0);
    EXPECT_FALSE(check->isChecked);

    auto* slider = add(new MI_HScroll(10, 40, 210, 60, "Volume", 0.5f, HSCROLL_OPTIONS_MASTER_VOL));
    // A notch is worth 0.1, so five of the eight reach 1.0 from 0.5 and the rest must be held at
    // the maximum.
    for (int i = 0; i < 8; ++i)
        slider->mouseAxes(wheel(1));
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    // Equal limits of 0 mean no limits, not a range of zero width.
    slider->min = slider->max = 0;
    slider->mouseAxes(wheel(1));
    EXPECT_FLOAT_EQ(slider->value, 1.1f); // an open slider is not clamped
    slider->min = 0;
    slider->max = 1;
    slider->draw(form); // places the centre
    // A drag needs both the focus and the held button. The slider spans x 10 to 210 with its
    // centre at 110, so x 160 is halfway between centre and right end, giving 0.5.
    slider->focus = true;
    inputManager.mouse.held[0] = true;
    putMouse(160, 50); // half way along the right-hand track
    slider->mouseAxes(ALLEGRO_EVENT{ALLEGRO_EVENT_MOUSE_AXES});
    EXPECT_NEAR(slider->value, 0.5f, 0.01f);
    ALLEGRO_EVENT hover{};
    // The same dz under a user-defined event type must not count as a wheel turn; if it did, the
    // value would go to 0.6.
    hover.type = ALLEGRO_GET_EVENT_TYPE('M', 'I', 'N', 'E');
    hover.mouse.dz = 1;
    slider->mouseAxes(hover);
    EXPECT_NEAR(slider->value, 0.5f, 0.01f);

    auto* hp = add(new MI_HPBox(10, 70, 110, 80, "", BATTLE_CONFIG_HOST_TEMP));
    form->setValByKey(BATTLE_CONFIG_HOST_TEMP, 150);
    EXPECT_EQ(hp->value, 100);
    form->setMaxByKey(BATTLE_CONFIG_HOST_TEMP, 0);
    form->setMinByKey(BATTLE_CONFIG_HOST_TEMP, 0);
    EXPECT_EQ(hp->value, 100); // minimum and maximum both 0: left untouched

    // The bar starts at the centre 50 and ends at 50 + 50 * value, so 0.5 gives 75 and -1 gives 0.
    // A tiny value would be invisible, so it still gets 3 pixels on the side of its sign: 0.001
    // gives 53, -0.001 gives 47.
    const struct { float value, to; } bars[] = {{0.001f, 53}, {-0.001f, 47}, {0.5f, 75}, {-1.0f, 0}};
    for (const auto& b : bars) {
        float from = 0, to = 0;
        MI_Temperament::barEnds(50, 50, b.value, from, to);
        EXPECT_FLOAT_EQ(from, 50);
        EXPECT_FLOAT_EQ(to, b.to) << b.value;
    }
    auto* temp = add(new MI_Temperament(300, 10, 400, 20, "Legate", LBL_GLADIATOR_INFO_AI_AGGRO));
    form->setValByKey(LBL_GLADIATOR_INFO_AI_AGGRO, 3);
    EXPECT_EQ(temp->value, 1);
    al_set_target_bitmap(displayManager.b_ui);
    // Nothing is asserted about the picture; this only proves that each widget gets through a draw
    // with the values set above.
    for (MenuItem* m : form->items)
        m->draw(form);
}

TEST_F(WidgetTest, ContainerScrollsAndSelects) {
    ensureGear();
    auto* list = add(new MI_Container(100, 100, 300, 200, BOX_ACHIEVEMENTS, ""));
    MI_ContainerItem display(400, 100, 600, 200, "", 0);
    // The panel lives on the stack and the list merely points to it; a click on a row fills it in.
    list->selectionDisplay = &display;
    for (int i = 0; i < 6; ++i) {
        MI_ContainerItem row(0, 0, 0, 0, "", 0);
        row.name = "Piece " + std::to_string(i);
        row.equipmentId = 1;
        row.instance = 100 + i;
        row.enabled = i != 1;
        list->addItem(row, false);
    }
    testing::internal::CaptureStdout();
    list->redraw();
    testing::internal::GetCapturedStdout();
    // Six rows of 52 pixels are 312; less the 100 of the box and with 5 spare at the bottom, the
    // list can scroll by 217.
    EXPECT_EQ(list->maxScroll, 6 * 52 - 100 + 5);
    FakeClock clock;
    // A notch moves the target by 40, so ten would reach 400 and must stop at 217. The one back
    // then gives 177.
    for (int i = 0; i < 10; ++i)
        list->mouseAxes(wheel(-1));
    EXPECT_EQ(list->scrollTarget, list->maxScroll);
    list->mouseAxes(wheel(1));
    EXPECT_EQ(list->scrollTarget, list->maxScroll - 40);
    // Ends the running scroll and puts the view at the top at once. The redraw must follow, or the
    // rows would still be placed for the old scroll.
    list->scrollChaser.done = true;
    list->scroll = list->scrollTarget = 0;
    list->redraw();
    putMouse(150, 100 + 2 + 52 + 20); // the second row, disabled
    list->click();
    // The click on a disabled row is ignored, so the panel keeps -1, its mark for no piece. After
    // the next click selectedId is the row's instance, 100, and not its index.
    EXPECT_EQ(display.instance, -1);
    putMouse(150, 100 + 2 + 20);
    list->click();
    EXPECT_EQ(display.name, "Piece 0");
    EXPECT_EQ(list->selectedId, 100);
}

TEST_F(WidgetTest, GladiatorListsFillSortRefuseAndDrag) {
    localPlayerID = 0;
    // The form sits in the GS_BATTLE_SETUP slot while the fixture leaves the game in GS_LUDUS.
    // They have to agree here, because a drop finds the list it came from by state and key.
    gameState.state = GS_BATTLE_SETUP;
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        const int id = gladiatorManager.createGladiator(0, 0, 0, STYLE_THRAEX, i * 0.3f, i * 0.3f, i * 0.3f);
        ASSERT_GE(id, 0);
        ids.push_back(id);
    }
    auto* school = add(new MI_GladiatorContainer(10, 10, 310, 300, CON_BAT_SETUP_SEL_GLAD_LOCAL, ""));
    auto* team = add(new MI_GladiatorContainer(320, 10, 630, 300, CON_BAT_SETUP_SEL_GLAD_OPPONENT, ""));
    MI_ContainerItemGladiator panel(0, 0, 100, 100, "", 0);
    school->gladiatorDisplay = &panel;
    school->ownerFilter = 0;
    testing::internal::CaptureStdout();
    // Filling also sorts the rows by falling price, selects the first and shows it in the panel,
    // which is what the checks below rely on.
    school->fillWithOwner();
    ASSERT_EQ(school->gladiatorItems.size(), 4u);
    int last = INT_MAX;
    for (const auto& row : school->gladiatorItems) {
        EXPECT_LE(row.price, last);
        last = row.price;
    }
    EXPECT_EQ(panel.gladiatorId, school->gladiatorItems.front().gladiatorId);
    EXPECT_TRUE(school->gladiatorItems.front().selected);
    EXPECT_NE(school->gladiatorItems.front().tooltipEnabled.find(" Victories: 0 \r"), std::string::npos);

    // Adding to a full list is refused with false and a message, and the list stays as it was.
    team->maxItems = 1;
    EXPECT_TRUE(team->addGladiator(ids[0], false));
    EXPECT_FALSE(team->addGladiator(ids[1], false));
    EXPECT_NE(testing::internal::GetCapturedStdout().find(" disallow - maxitems:1 alread reached.\n"),
              std::string::npos);

    // Drag the second row of the school into a team with room.
    team->maxItems = 3;
    school->redraw();
    team->redraw();
    const auto second = std::next(school->gladiatorItems.begin());
    // Copied now, because the drop takes this row out of the school and the iterator is no good
    // afterwards.
    const int dragged = second->gladiatorId;
    putMouse(100, second->rowBox.cy);
    inputManager.mouse.held[0] = true;
    school->mouseAxes(ALLEGRO_EVENT{ALLEGRO_EVENT_MOUSE_AXES});
    ASSERT_TRUE(dragHandler.dragging);
    EXPECT_EQ(dragHandler.id, dragged);
    EXPECT_EQ(dragHandler.sourceKey, CON_BAT_SETUP_SEL_GLAD_LOCAL);
    putMouse(400, 20);
    testing::internal::CaptureStdout();
    // The release goes through the form, as in the game, so that the list under the mouse gets it.
    // One gladiator changes lists: the team grows from 1 to 2, the school shrinks from 4 to 3.
    form->mouseUp(ALLEGRO_EVENT{});
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(dragHandler.dragging);
    EXPECT_EQ(team->gladiatorItems.size(), 2u);
    EXPECT_EQ(school->gladiatorItems.size(), 3u);
    EXPECT_EQ(team->gladiatorItems.front().gladiatorId, dragged); // dropped in front of the hovered row

    // A drop onto the list it came from reorders it.
    const int firstId = school->gladiatorItems.front().gladiatorId;
    // The drag is set up by hand, without the picking up, so only the drop is tested. Of rows A,
    // B, C, A is let go just above the middle of C, which gives B, A, C.
    dragHandler.dragging = true;
    dragHandler.kind = DRAG_GLADIATOR;
    dragHandler.id = firstId;
    dragHandler.sourceKey = CON_BAT_SETUP_SEL_GLAD_LOCAL;
    dragHandler.sourceState = GS_BATTLE_SETUP;
    school->redraw();
    putMouse(100, std::prev(school->gladiatorItems.end())->rowBox.cy - 10);
    school->mouseUp(ALLEGRO_EVENT{});
    EXPECT_EQ(school->gladiatorItems.size(), 3u);
    EXPECT_EQ(std::next(school->gladiatorItems.begin())->gladiatorId, firstId); // in front of the last row
    EXPECT_FALSE(dragHandler.dragging);

    // A drop whose source state names no form moves nothing out of any list.
    dragHandler.dragging = true;
    dragHandler.kind = DRAG_GLADIATOR;
    // Picks a gladiator still in the school: just the dragged one has left it, so ids[2] stands in
    // if that was ids[3].
    dragHandler.id = ids[3] == dragged ? ids[2] : ids[3];
    dragHandler.sourceKey = 9999;
    dragHandler.sourceState = 500;
    putMouse(400, 40);
    testing::internal::CaptureStdout();
    team->mouseUp(ALLEGRO_EVENT{});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(school->gladiatorItems.size(), 3u);

    auto* preview = add(new MI_GladiatorPreview(10, 310, 100, 350));
    form->setValByKey(PREVIEW_GLADIATOR, static_cast<float>(ids[2]));
    EXPECT_EQ(preview->gladiatorId, ids[2]);
    inputManager.mouse.held[0] = false;
}

TEST_F(WidgetTest, StaffListsShowPricesAndSelect) {
    for (int id : {ACTOR_FABER, ACTOR_EMPTOR, ACTOR_MEDICUS}) {
        actors[id] = new Actor();
        actors[id]->name = "Staff " + std::to_string(id);
        actors[id]->hireable = true;
        actors[id]->hirePrice = 12.9f;
    }
    // An active actor is already on the staff, so three are hireable but only two are candidates.
    actors[ACTOR_MEDICUS]->activate();
    auto* list = add(new MI_ActorContainer(10, 10, 300, 300, BOX_ACHIEVEMENTS, ""));
    MI_ContainerItemActor panel(310, 10, 600, 300, "", 0);
    list->actorDisplay = &panel;
    list->fillWithCandidates();
    ASSERT_EQ(list->actorItems.size(), 2u);
    EXPECT_EQ(list->selectedActor, ACTOR_FABER);
    // The price is cut to whole coins, not rounded: 12.9 shows as 12.
    EXPECT_EQ(panel.price, 12);
    // Removing the selected actor passes the selection to the next one; removing the last one
    // clears the panel, so it can't show somebody who is gone.
    list->removeActor(ACTOR_FABER);
    EXPECT_EQ(list->selectedActor, ACTOR_EMPTOR);
    list->removeActor(ACTOR_EMPTOR);
    EXPECT_TRUE(list->actorItems.empty());
    EXPECT_TRUE(panel.name.empty());
}

TEST_F(WidgetTest, EquipmentViewerPricesUpgradesAndDowngrades) {
    const std::vector<int>& path = equipmentManager.upgradePaths[STYLE_THRAEX][SLOT_HELM];
    // The middle piece needs a neighbour on both sides, or the pop-up could not offer a downgrade
    // and an upgrade together.
    ASSERT_GE(path.size(), 3u);
    const int middle = path[1];
    const int inst = piece(middle);
    stats.slots[STAT_RES_COIN].value = 1e6f;
    MI_EquipmentViewerContainer popup(0, 0, 300, 100, EQUIP_VIEWER_UPGRADE, "");
    popup.fill(STYLE_THRAEX, SLOT_HELM, inst, SLOT_HELM);
    EXPECT_EQ(popup.count, 3);
    EXPECT_TRUE(popup.showDowngrade && popup.showUpgrade && popup.showCurrent);
    EXPECT_EQ(popup.downgradeViewer->equipmentId, path[0]);
    EXPECT_EQ(popup.upgradeViewer->equipmentId, path[2]);
    EXPECT_TRUE(popup.currentViewer->label.empty());
    bool ok = false;
    // Plus is what the player gets back, minus what he pays. Without staff a downgrade returns
    // half the price of the worn piece, in whole coins, while an upgrade costs the full price.
    EXPECT_EQ(popup.downgradeViewer->priceText(ok), "+" + std::to_string(equipment[middle].price / 2));
    EXPECT_EQ(popup.upgradeViewer->priceText(ok), "-" + std::to_string(equipment[path[2]].price));
    EXPECT_TRUE(ok);

    auto* faber = new ActorFaber();
    faber->activate();
    faber->researchHelms = true;
    actors[ACTOR_FABER] = faber;
    auto* emptor = new ActorEmptor();
    emptor->activate();
    emptor->researchPrices = emptor->researchPurchase = true;
    actors[ACTOR_EMPTOR] = emptor;
    stats.slots[STAT_RES_COIN].value = 0;
    popup.fill(STYLE_THRAEX, SLOT_HELM, inst, SLOT_HELM);
    const int p = equipment[path[2]].price;
    // The discounts are taken one after the other and cut to whole coins each time. A price of 10
    // becomes 7 and then 5; taking both in one step would give 6, so the order and the casts
    // matter.
    const int lowered =
        static_cast<int>(static_cast<int>(p - p * 0.25) - static_cast<int>(p - p * 0.25) * 0.15);
    EXPECT_EQ(popup.upgradeViewer->priceText(ok), "-" + std::to_string(lowered));
    // The purse is empty, so only an upgrade that costs nothing can be afforded.
    EXPECT_EQ(ok, lowered == 0);
    const int price = equipment[middle].price;
    // With this staff a downgrade loses a quarter instead of half: a piece worth 100 brings 75,
    // not 50.
    EXPECT_EQ(popup.downgradeViewer->priceText(ok),
              "+" + std::to_string(static_cast<int>(price - price * 0.25)));

    // The last piece offers no upgrade; an empty slot shows only its label.
    popup.fill(STYLE_THRAEX, SLOT_HELM, piece(path.back()), SLOT_HELM);
    EXPECT_FALSE(popup.showUpgrade);
    EXPECT_TRUE(popup.showDowngrade);
    popup.fill(STYLE_THRAEX, SLOT_HELM, -1, SLOT_HELM);
    EXPECT_EQ(popup.count, 0);
    EXPECT_EQ(popup.currentViewer->label, "EQUIPPED HELM");
    // A pop-up with no pieces draws nothing and does not divide by its count.
    al_set_target_bitmap(displayManager.b_ui);
    popup.draw(form);
}

TEST_F(WidgetTest, EventBoxListsMetOptionsAndMapsClicks) {
    FakeClock clock;
    mainEvent.cleanup();
    eventClass event;
    event.desc = "A merchant offers a strange amulet.";
    for (int i = 0; i < 3; ++i) {
        optionClass o;
        o.id = 10 + i;
        o.desc = "Option " + std::to_string(i);
        o.met = i != 1;
        event.options.push_back(o);
    }
    mainEvent.events.push_back(event);
    mainEvent.currentEvent = 0;
    mainEvent.loaded = true;
    EventBox& box = ui.eventBox;
    // The box is given the address of the copy inside the vector, so nothing may be added to
    // mainEvent.events while the box is in use.
    box.setupEvent(&mainEvent.events.front());
    ASSERT_EQ(box.options.size(), 2u);
    box.show();
    putMouse(0, 0);
    box.clickOption(); // before the first draw no option has a box
    EXPECT_EQ(mainEvent.chosenOption, -1);
    clock.advance(400);
    box.update();
    box.update();
    al_set_target_bitmap(displayManager.b_ui);
    box.draw();
    const BBox second = box.options.back()->box;
    // The hit test is strict: a point on the edge of an option's box is outside it.
    for (const auto& [x, y] : {std::pair{second.x1, second.y1 + 2}, std::pair{second.x1 + 2, second.y2}}) {
        putMouse(x, y);
        box.clickOption();
        EXPECT_EQ(mainEvent.chosenOption, -1) << x << "," << y;
    }
    putMouse(second.x1 + 2, second.y1 + 2);
    box.clickOption();
    // This is the id of the option, not its place in the list: the unmet option 11 was left out,
    // so the second line stands for 12.
    EXPECT_EQ(mainEvent.chosenOption, 12);
    box.draw();
    EXPECT_EQ(box.hoveredOption, 2);
    mainEvent.cleanup();
    EXPECT_TRUE(box.options.empty());
    // The event box is not one of the forms that TearDown resets, so it is put away by hand.
    box.exists = box.visible = false;
}
