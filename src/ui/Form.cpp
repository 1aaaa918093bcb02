/*
 * Runs a form from its set-up to its cleanup: it places the window, fills it with widgets from the
 * interface database, shows and hides it with a state switch and a blur, and draws it. setup must
 * come before load, because load picks its rows by the form's state and needs the edges. Mouse and
 * key events arrive through the routing methods, which walk the item list in order and hand the
 * event on to widgets. The by-key operations walk the same list, and several of them act
 * differently by the widget's class. The form owns its widgets until cleanup deletes them.
 */
#include "ui/Form.h"

#include <algorithm>
#include <allegro5/allegro_primitives.h>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/Resources.h"
#include "shell/InputManager.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "gfx/ShaderManager.h"
#include "ui/HPBlinkerManager.h"
#include "ui/DragHandler.h"
#include "ui/MI_Button.h"
#include "ui/MI_ValueWidgets.h"
#include "ui/UI.h"
#include "ui/UIKey.h"
#include "ui/WidgetHooks.h"
#include "ui/WrappedText.h"

// Gives the flags their usual values, so a caller that wants a body text or a form that leaves the
// game state alone changes them after this call and before show.
void Form::setup(int nx1, int ny1, int nx2, int ny2, int st, const std::string& title) {
    InfoBox::setup(nx1, ny1, nx2, ny2, title);
    prevState = gameFlow.state;
    state = st;
    bodyText = false;
    closeOnOutsideClick = true;
    relativeCoords = false;
    switchesState = true;
    removeFromStack = false;
    exists = true;
}

// The window is 500 x 300 around the middle of the game screen: with a half width of 640 it runs
// from 390 to 890.
void Form::setupCentred(int st, const std::string& title) {
    const int hw = displayManager.halfGameW, hh = displayManager.halfGameH;
    setup(hw - 250, hh - 150, hw + 250, hh + 150, st, title);
}

void Form::cleanup() {
    if (exists)
        for (MenuItem* m : items)
            delete m;
    items.clear();
    // The selected widget was one of those just deleted, so the pointer must not outlive the list.
    selectedItem = nullptr;
    exists = visible = false;
}

void Form::show() {
    InfoBox::show();
    if (switchesState) {
        // The state to return to is read here again, not left as setup found it, because the form
        // may be opened much later and from another state. It has to be read before the next line
        // replaces it.
        prevState = gameFlow.state;
        gameFlow.state = state;
    }
    for (MenuItem* m : items)
        m->hover = false;
    // This ends the texts above the forms too, so a notice meant to be read with this form must be
    // added after show. Texts still queued by other threads are not touched and appear at the next
    // update.
    hpBlinkerManager.clear();
    // The blur starts from its present amount, not from 0, so opening a form while another's blur
    // is still fading out makes no jump.
    shaderManager.blurAni.startWithTarget(&shaderManager.blurAmount, shaderManager.blurAmount, 1, 250, false);
}

void Form::hide() {
    InfoBox::hide();
    if (switchesState) gameFlow.state = prevState;
    ui.tooltip.hide();
    shaderManager.blurAni.startWithTarget(&shaderManager.blurAmount, shaderManager.blurAmount, 0, 250, false);
}

// The edges themselves count as outside: with x1 = 100 a pointer at exactly 100 is not over the
// form.
bool Form::isMouseOver() {
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    return x1 < mx && mx < x2 && y1 < my && my < y2;
}

namespace {
bool usable(const MenuItem* m) {
    return m->enabled && m->clickable && m->visible;
}
} // namespace

// Focus is taken from every widget first, so at most one has it afterwards. Null, or a widget that
// is disabled, hidden or not clickable, just clears the selection.
void Form::selectItem(MenuItem* item) {
    for (MenuItem* m : items)
        m->focus = false;
    if (item && usable(item)) {
        selectedItem = item;
        item->focus = true;
    } else {
        selectedItem = nullptr;
    }
}

void Form::hoverItem(MenuItem* item) {
    // The sound is decided before the loop clears the hover flags; after it, every movement over
    // the same widget would look like a new hover and play the sound again.
    if (item && usable(item) && !item->hover) soundManager.ui(SND_BUTTON_HOVER);
    for (MenuItem* m : items)
        m->hover = false;
    if (item && usable(item)) item->hover = true;
}

// Lets the widgets under a resting pointer react when the form changes beneath it. The event's
// type is the program's own, so a widget can tell it from a real mouse movement.
void Form::refreshHover() {
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_GET_EVENT_TYPE('M', 'I', 'N', 'E');
    for (MenuItem* m : items)
        if (m->isMouseOverInForm(this) && m->visible && m->enabled && m->wantsMouseAxes) m->mouseAxes(ev);
}

bool Form::mouseAxes(ALLEGRO_EVENT ev) {
    if (!exists || !visible) return false;
    if (!isMouseOver()) return false;
    // While the left button is held, the selected widget gets the movement even when the pointer
    // has slipped off it, so a drag goes on as long as the pointer stays within the form.
    if (selectedItem && inputManager.mouse.held[0]) selectedItem->mouseAxes(ev);
    bool hovered = false;
    for (MenuItem* m : items) {
        if (!m->isMouseOverInForm(this)) continue;
        // A disabled widget takes part only if it has a text to explain itself. hoverItem then
        // gives it no hover flag, but its tooltip still comes up.
        if (m->visible && m->wantsMouseAxes && (m->enabled || !m->tooltipDisabled.empty())) {
            hoverItem(m);
            // Restarted only for a new widget; doing it on each movement would begin the 250 delay
            // again and the tooltip would not appear while the mouse moves.
            if (!ui.tooltip.isShowingFor(m)) ui.tooltip.restart(m, 250);
            m->mouseAxes(ev);
            hovered = true;
        }
        if (m->visible && m->instantTooltip && !ui.tooltip.isShowingFor(m)) ui.tooltip.restart(m, 0);
    }
    if (!hovered)
        for (MenuItem* m : items)
            m->hover = false;
    // Movement over the form counts as handled even when no widget is under the pointer.
    return true;
}

bool Form::mouseDown() {
    if (!isMouseOver()) return false;
    const bool anyHeld =
        inputManager.mouse.held[0] || inputManager.mouse.held[1] || inputManager.mouse.held[2];
    for (MenuItem* m : items) {
        // The first match in list order takes the press and the rest get nothing. The map
        // background is passed over, so it can't take a press from widgets that come after it. A
        // widget that isn't clickable still gets the press, though selectItem leaves it
        // unselected.
        if (m->visible && m->isMouseOverInForm(this) && m->enabled && m->key != BTN_MAP_BG && anyHeld) {
            selectItem(m);
            m->mouseDown();
            return true;
        }
    }
    selectedItem = nullptr;
    return true;
}

void Form::mouseUp(ALLEGRO_EVENT ev) {
    for (MenuItem* m : items)
        if (m->enabled && m->visible && m->isMouseOver()) m->mouseUp(ev);
    // The drag ends only after the widgets have had the release, so one that accepts the dragged
    // thing can still ask the handler about it.
    if (dragHandler.dragging) dragHandler.reset();
}

bool Form::click() {
    // Clicks are refused during both fades, so a form that is closing can't set off a button a
    // second time.
    if (!exists || !visible || fadingIn || fadingOut) return false;
    const MouseState& mouse = inputManager.mouse;
    // Press and release must lie less than 3 apart on each axis: 2 across and 2 down is a click, 3
    // across is a drag and is left alone.
    if (!(std::fabs(mouse.sceneX - mouse.pressX) < 3.0f && std::fabs(mouse.sceneY - mouse.pressY) < 3.0f))
        return false;
    // The battle set-up form stays open on a click beside it, whatever its flag says.
    if (!isMouseOver() && closeOnOutsideClick && state != GS_BATTLE_SETUP) {
        ui.hideForm(state);
        return true;
    }
    for (MenuItem* m : items) {
        if (m->visible && m->isMouseOverInForm(this) && m->enabled && m->clickable) {
            selectItem(m);
            m->click();
            return true;
        }
    }
    return false;
}

// Goes by the focus flag, which selectItem keeps on one widget at most. False tells the caller
// that no widget took the key.
bool Form::keyDown(ALLEGRO_EVENT ev) {
    for (MenuItem* m : items) {
        if (m->focus) {
            m->keyDown(ev);
            return true;
        }
    }
    return false;
}

void Form::draw() {
    if (!exists || !visible) return;
    computeGeometry();
    if (drawFrame) {
        // The whole game screen is darkened along with the fade, by up to 0.7: at half alpha the
        // black has 0.35.
        al_draw_filled_rectangle(0, 0, displayManager.gameW, displayManager.gameH,
                                 al_map_rgba_f(0, 0, 0, 0.7f * alpha));
        drawWindowFrame(cx - halfW, cy - halfH, cx + halfW, cy + halfH, alpha);
    }
    if (gameFlow.state == GS_GLADIATOR_INFO && state == GS_GLADIATOR_INFO && !fadingIn && !fadingOut) {
        // The target is noted before the hook draws and set again after it, so the widgets below
        // land on the bitmap the form was being drawn to.
        ALLEGRO_BITMAP* target = al_get_target_bitmap();
        if (widgetHooks.drawChosenGladiatorCards()) {
            shaderManager.useDepth(false, true);
            al_set_target_bitmap(target);
        }
    }
    for (MenuItem* m : items)
        if (m->visible) m->draw(this);
    if (bodyText) {
        if (!text.empty()) drawBodyText();
    } else {
        // All four components carry the alpha because Allegro's default blending expects colours
        // already multiplied by it; white with only its alpha lowered would not fade properly.
        util.drawOutlinedText(text, static_cast<float>(cx - halfW + 15), static_cast<float>(cy - halfH + 15),
                              0, al_map_rgba_f(alpha, alpha, alpha, alpha));
    }
    if (!fadingIn && !fadingOut) {
        // Costs get a pass of their own after all widgets are drawn, so that no later widget in
        // the list covers them.
        for (MenuItem* m : items) {
            if (!m->isMouseOver()) continue;
            if (auto* b = dynamic_cast<MI_Button*>(m); b && !b->researched) b->drawCosts();
        }
    }
}

// By-key operations. Widgets of other classes than the button are matched
// by their base fields only.

MenuItem* Form::getItemByKey(int key) {
    if (items.empty()) return nullptr;
    for (MenuItem* m : items)
        if (m->key == key) return m;
    return nullptr;
}

std::string Form::getTxtByKey(int key) {
    MenuItem* m = getItemByKey(key);
    return m ? m->txt : std::string();
}

// Unlike the operations that go through getItemByKey, this changes every widget that has the key.
void Form::setTxtByKey(int key, const std::string& t) {
    for (MenuItem* m : items) {
        if (m->key != key) continue;
        m->txt = t;
        // A text box adds the text to what was typed (within its length) and
        // shows the whole; callers that replace its text empty it first.
        if (auto* box = dynamic_cast<MI_TextBox*>(m)) box->appendText(t);
    }
}

// What a value means depends on the widget's class: a text box appends it as text, a checkbox is
// ticked by anything above 0, and the ranged widgets pass it through clampUnlessOpen with the
// bounds they have at that moment. Bounds should therefore be set before the value.
void Form::setValByKey(int key, float value) {
    MenuItem* m = getItemByKey(key);
    if (!m) {
        std::cout << "Form::setValByKey - coulndt find object for key: " << key << "\n";
        return;
    }
    if (auto* box = dynamic_cast<MI_TextBox*>(m)) {
        box->appendText(formatNumber(value));
    } else if (auto* num = dynamic_cast<MI_NumberBox*>(m)) {
        num->value = value;
        num->refresh();
    } else if (auto* s = dynamic_cast<MI_HScroll*>(m)) {
        s->value = clampUnlessOpen(value, s->min, s->max);
    } else if (auto* t = dynamic_cast<MI_Temperament*>(m)) {
        t->value = clampUnlessOpen(value, t->min, t->max);
    } else if (auto* hp = dynamic_cast<MI_HPBox*>(m)) {
        hp->value = clampUnlessOpen(value, hp->min, hp->max);
    } else if (auto* c = dynamic_cast<MI_Checkbox*>(m)) {
        c->isChecked = value > 0.0f;
    } else {
        // Kinds added through the hooks are tried in table order until one accepts the widget.
        for (int i = 0; i < widgetHooks.kindCount; ++i)
            if (widgetHooks.kinds[i].setValue(m, value)) break;
    }
}

// Texts are read with atof, so "12 days" gives 12 and a text without a leading number gives 0. A
// missing key gives 0 as well, so the result alone can't tell the two apart.
float Form::getValByKey(int key) {
    for (MenuItem* m : items) {
        if (m->key != key) continue;
        if (auto* box = dynamic_cast<MI_TextBox*>(m))
            return static_cast<float>(std::atof(al_cstr(box->text)));
        if (auto* label = dynamic_cast<MI_Label*>(m))
            return static_cast<float>(std::atof(label->txt.c_str()));
        if (auto* num = dynamic_cast<MI_NumberBox*>(m)) return num->value;
        if (auto* s = dynamic_cast<MI_HScroll*>(m)) return s->value;
        if (auto* c = dynamic_cast<MI_Checkbox*>(m)) return c->isChecked ? 1.0f : 0.0f;
    }
    std::cout << "coulndt find object for key: " << key << "\n";
    return 0.0f;
}

// A button whose parent isn't researched stays disabled even when on is true. Mark the parent with
// setResearchedByKey first and then enable the child; researching alone enables nothing.
void Form::setEnabledByKey(int key, bool on) {
    MenuItem* m = getItemByKey(key);
    if (!m) return;
    auto* b = dynamic_cast<MI_Button*>(m);
    if (b && b->parent && !b->parent->researched)
        m->enabled = false;
    else
        m->enabled = on;
}

void Form::setResearchedByKey(int key, bool on) {
    // A cast of null gives null, so an unknown key is ignored just like a widget that isn't a
    // button.
    if (auto* b = dynamic_cast<MI_Button*>(getItemByKey(key))) b->researched = on;
}

void Form::setVisibleByKey(int key, bool on) {
    MenuItem* m = getItemByKey(key);
    if (!m) return;
    m->visible = on;
    if (on) return;
    // A control that goes from under the pointer takes its hover and tooltip with it.
    m->hover = false;
    if (ui.tooltip.item == m) ui.tooltip.hide();
}

std::int64_t Form::getTimeCostByKey(int key) {
    if (auto* b = dynamic_cast<MI_Button*>(getItemByKey(key))) return static_cast<std::int64_t>(b->costTime);
    return 0;
}

// The order here is coin, water, food, wine, while the database query in load lists coin, wine,
// food, water. All are ints, so the compiler won't notice a mix-up.
void Form::setCostsByKey(int key, int coin, int water, int food, int wine, int days) {
    MenuItem* m = getItemByKey(key);
    if (!m) return;
    auto* b = dynamic_cast<MI_Button*>(m);
    if (!b) {
        std::cout << "ERROR: setCostsByKey() was not MI_Button?\n";
        return;
    }
    b->costCoin = coin;
    b->costWater = water;
    b->costFood = food;
    b->costWine = wine;
    b->costTime = days;
}

// The HP box's value is fitted to the new bound at once, so it doesn't wait for the next
// setValByKey. Unknown keys and other classes are ignored.
void Form::setMaxByKey(int key, float max) {
    MenuItem* m = getItemByKey(key);
    if (auto* num = dynamic_cast<MI_NumberBox*>(m)) {
        num->max = max;
        num->refresh();
    } else if (auto* hp = dynamic_cast<MI_HPBox*>(m)) {
        hp->max = max;
        hp->value = clampUnlessOpen(hp->value, hp->min, hp->max);
    }
}

void Form::setMinByKey(int key, float min) {
    MenuItem* m = getItemByKey(key);
    if (auto* num = dynamic_cast<MI_NumberBox*>(m)) {
        num->min = min;
        num->refresh();
    } else if (auto* hp = dynamic_cast<MI_HPBox*>(m)) {
        hp->min = min;
        hp->value = clampUnlessOpen(hp->value, hp->min, hp->max);
    }
}

// Interface database.

namespace {

// The kind the game above adds under this name, if any.
const WidgetKind* schoolKind(const std::string& type) {
    // The name must match exactly, including case. The result points into the hooks' own table and
    // is not to be deleted.
    for (int i = 0; i < widgetHooks.kindCount; ++i)
        if (type == widgetHooks.kinds[i].type) return &widgetHooks.kinds[i];
    return nullptr;
}

std::string columnText(sqlite3_stmt* st, int col) {
    // The type is asked before the text is fetched, because SQLite leaves it undefined once a
    // value has been converted.
    if (sqlite3_column_type(st, col) == SQLITE_NULL) return "";
    // The text is fetched before its byte count, so that the count is that of the UTF-8 form.
    // SQLite owns the pointer only until the next step, hence the copy below.
    const unsigned char* t = sqlite3_column_text(st, col);
    if (!t) return "";
    // Capped at load: a huge title would be measured and wrapped every frame.
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(sqlite3_column_bytes(st, col)), kDatabaseTextMax + 4);
    return printableText(std::string(reinterpret_cast<const char*>(t), n), kDatabaseTextMax, true);
}

// SQLite reads NULL as 0, which is also a valid coordinate or key; nullValue lets the caller tell
// them apart, for instance with -1.
int columnInt(sqlite3_stmt* st, int col, int nullValue) {
    if (sqlite3_column_type(st, col) == SQLITE_NULL) return nullValue;
    return sqlite3_column_int(st, col);
}

} // namespace

// Reads the form's row, then its widgets, then fits the widgets into the form and links buttons to
// their parents. Widgets are appended, so loading twice without a cleanup would give each of them
// twice. If the database can't be read, the form keeps what setup gave it.
void Form::load() {
    // The state is bound, never pasted into the statement; the log line names
    // the form's query with its state all the same.
    const std::string formSql = "SELECT txt,x1,y1,x2,y2 FROM forms WHERE gamestate=? ;";
    sqlite3_stmt* st = nullptr;
    if (!db || sqlite3_prepare_v2(db, formSql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::cout << "Form::load() ERROR: just.. i dunno  -- SQL:"
                  << "SELECT txt,x1,y1,x2,y2 FROM forms WHERE gamestate=" << state << " ;\n";
        if (st) sqlite3_finalize(st);
        st = nullptr;
    }
    if (st) {
        sqlite3_bind_int(st, 1, state);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string t = columnText(st, 0);
            const int rx1 = columnInt(st, 1, -1), ry1 = columnInt(st, 2, -1);
            const int rx2 = columnInt(st, 3, -1), ry2 = columnInt(st, 4, -1);
            // An empty or NULL title leaves the one given to setup in place.
            if (!t.empty()) text = t;
            // The row's left edge says whether it gives a rectangle; the form's
            // own edges must all be set. The size stays the code-given one.
            if (static_cast<float>(rx1) > -1.0f && y1 > -1 && x2 > -1 && y2 > -1) {
                x1 = rx1;
                y1 = ry1;
                x2 = rx2;
                y2 = ry2;
            }
        }
        sqlite3_finalize(st);
        st = nullptr;
    }

    const std::string itemSql =
        "SELECT type,txt,x1,y1,x2,y2, key, tooltipEnabled, tooltipDisabled, parentTreeKey, "
        "costCoin, costWine, costFood, costWater, costTime FROM formitems WHERE gamestate=? ;";
    if (db && sqlite3_prepare_v2(db, itemSql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(st, 1, state);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string type = util.trim(columnText(st, 0));
            const std::string t = columnText(st, 1);
            // A missing coordinate becomes 0 and is brought inside the form by the shifts at the
            // end.
            const int ix1 = columnInt(st, 2, 0), iy1 = columnInt(st, 3, 0);
            const int ix2 = columnInt(st, 4, 0), iy2 = columnInt(st, 5, 0);
            int key = sqlite3_column_int(st, 6);
            if (sqlite3_column_type(st, 6) == SQLITE_NULL) {
                std::cout << " ERROR: NULL??? key / sqlite3_column_int(statement, 6) = [" << key << "]\n";
                key = 0;
            }
            const std::string tipOn = columnText(st, 7);
            const std::string tipOff = columnText(st, 8);
            const int parentKey = columnInt(st, 9, -1);

            MenuItem* m = nullptr;
            if (type == "button") {
                auto* b = new MI_Button(ix1, iy1, ix2, iy2, t, key);
                b->tooltipDisabled = tipOff;
                b->tooltipEnabled = tipOn;
                // A button with one tooltip shows it when disabled too. mouseAxes needs this text
                // to be non-empty before it lets a disabled widget show a tooltip.
                if (b->tooltipDisabled.empty() && !b->tooltipEnabled.empty())
                    b->tooltipDisabled = b->tooltipEnabled;
                if (parentKey > -1) b->parentTreeKey = parentKey;
                b->costCoin = columnInt(st, 10, 0);
                b->costWine = columnInt(st, 11, 0);
                b->costFood = columnInt(st, 12, 0);
                b->costWater = columnInt(st, 13, 0);
                b->costTime = columnInt(st, 14, 0);
                if (state == GS_LEGATE) std::cout << "added button - KEY: " << key << "  txt=" << t << "\n";
                m = b;
            } else if (const WidgetKind* kind = schoolKind(type)) {
                MenuItem* made = kind->make(ix1, iy1, ix2, iy2, key, t);
                // With tooltips the widget goes on through m, to get its texts and be listed
                // below. Without them it is listed here and m stays null, so it isn't added a
                // second time.
                if (kind->tooltips)
                    m = made;
                else
                    items.push_back(made);
            } else if (type == "label") {
                m = new MI_Label(ix1, iy1, ix2, iy2, t, key);
            } else if (type == "textbox") {
                m = new MI_TextBox(ix1, iy1, ix2, iy2, t, key, 50);
            } else if (type == "numberbox") {
                // The starting value comes from the text itself: "25" starts at 25, a text without
                // a number at 0.
                m = new MI_NumberBox(ix1, iy1, ix2, iy2, t, key, static_cast<float>(std::atof(t.c_str())));
            } else if (type == "hscroll") {
                m = new MI_HScroll(ix1, iy1, ix2, iy2, t, 0.5f, key);
            } else if (type == "checkbox") {
                m = new MI_Checkbox(ix1, iy1, ix2, iy2, t, key, false);
            } else if (type == "temperament") {
                m = new MI_Temperament(ix1, iy1, ix2, iy2, t, key);
            } else if (type == "hpbox") {
                m = new MI_HPBox(ix1, iy1, ix2, iy2, t, key);
            } else {
                std::cout << "could not figure out type of menu item to load: " << type << "\n";
            }
            // Buttons have their tooltips already; setting them again would undo the copy made for
            // the disabled state.
            if (m && type != "button") {
                m->tooltipDisabled = tipOff;
                m->tooltipEnabled = tipOn;
            }
            if (m) items.push_back(m);
        }
        sqlite3_finalize(st);
    }

    // Widgets are shifted, not resized. In a form from 100 to 600, one from 580 to 640 moves to
    // 540 to 600. The right edge is dealt with last and wins if the widget is too wide: in a form
    // from 100 to 200, one from 90 to 220 goes to 100 to 230 and then to 70 to 200.
    for (MenuItem* m : items) {
        if (m->x1 < x1) {
            const int d = x1 - m->x1;
            m->x1 += d;
            m->x2 += d;
        }
        if (m->x2 > x2) {
            const int d = m->x2 - x2;
            m->x1 -= d;
            m->x2 -= d;
        }
        if (m->y1 < y1) {
            const int d = y1 - m->y1;
            m->y1 += d;
            m->y2 += d;
        }
        if (m->y1 > y2) {
            const int d = m->y2 - y2;
            m->y1 -= d;
            m->y2 -= d;
        }
        auto* b = dynamic_cast<MI_Button*>(m);
        if (b && b->parentTreeKey > -1) {
            // Parents are looked up only now that all rows are read, since a child's row may come
            // before its parent's. A key that leads to no button leaves the child without a
            // parent, and setEnabledByKey then treats it as a free one.
            b->parent = dynamic_cast<MI_Button*>(getItemByKey(b->parentTreeKey));
            if (!b->parent) {
                std::cout << "MI_Button final refresh:  failed getting pointer to parent!  m->parentTreeKey="
                          << b->parentTreeKey << " \n";
                b->parentTreeKey = -1;
            }
        }
    }
}
