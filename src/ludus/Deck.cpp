/*
 * Deals cards from a fixed pool of slots and runs the panel where they wait. A card waits while it
 * is active and not applied, and that test decides what is laid out, drawn, counted and picked up.
 * show and hide start tweens, and update turns their end into the open or closed state. Drawing a
 * card records the hit box that the mouse handlers test, and onMouseUp mounts, bins or puts back
 * what onMouseDown picked up. Card positions are measured from the panel's corner, not the
 * scene's.
 */
#include "ludus/Deck.h"

#include <allegro5/allegro_primitives.h>
#include <cmath>
#include <iostream>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/InputManager.h"
#include "shell/Player.h"
#include "shell/Stats.h"
#include "shell/UserState.h"
#include "core/Utility.h"
#include "audio/SoundManager.h"
#include "combat/Gladiator.h"
#include "combat/GladiatorManager.h"
#include "ludus/Actor.h"
#include "ludus/Ludus.h"
#include "platform/Random.h"
#include "ui/DragHandler.h"
#include "ui/HPBlinkerManager.h"
#include "ui/UI.h"

Deck deck;

namespace {
constexpr int UISPR_DECK_BACKGROUND = 42;
constexpr int UISPR_DECK_ORGANIZE = 51;
constexpr int UISPR_DECK_GARBAGE = 52;
constexpr std::uint32_t CARD_TWEEN_MS = 100;
// Shared by the panel and the camera lift, so the yard and the panel arrive together.
constexpr std::uint32_t PANEL_TWEEN_MS = 150;
constexpr float OPEN_LIFT = -70.0f;
// Centre height of a card waiting in the deck, from the panel's top.
constexpr float DECK_ROW_Y = 100.0f;

// Falls back to 640 by 360 while the display has no size, so the layout never works with a zero
// width or height.
float screenW() {
    return displayManager.gameW > 0 ? static_cast<float>(displayManager.gameW) : 640.0f;
}
float screenH() {
    return displayManager.gameH > 0 ? static_cast<float>(displayManager.gameH) : 360.0f;
}
// A card waiting in the deck: in use and not on a gladiator.
bool waiting(const Card& c) {
    return c.active && !c.applied;
}
// Compares addresses without reading the card, so null or a pointer from outside the pool gives
// -1. Slots at or above cardCount are not found either.
int slotOf(const Card* card) {
    if (!card) return -1;
    for (int i = 0; i < deck.cardCount && i < MAX_CARDS; ++i)
        if (&deck.cards[i] == card) return i;
    return -1;
}
// The type's record decides, not the card; a card whose type has no record fits nobody.
bool targetsEntities(const Card& c) {
    if (!isCardType(c.cardID) || !deck.definitions[c.cardID]) return false;
    const int target = deck.definitions[c.cardID]->target;
    return target == CARD_TARGET_GLADIATOR || target == CARD_TARGET_ANY;
}
// Clears the shared drag state only. draggedCard belongs to the deck, and the caller resets it.
void endCardDrag() {
    dragHandler.dragging = false;
    dragHandler.kind = DRAG_NONE;
    dragHandler.offsetX = dragHandler.offsetY = 0;
    dragHandler.sourceKey = 0;
    dragHandler.bitmap = nullptr;
}
// Starts from the current value, so a tween cut short by another goes on from where it stands
// instead of jumping.
void tweenTo(Ani& ani, float* value, float to, std::uint32_t ms) {
    ani.startWithTarget(value, *value, to, ms, false);
}
void stop(Ani& ani) {
    ani.running = false;
}
} // namespace

// ------------------------------------------------------------------ set-up

void Deck::setup() {
    // The order matters below: cardCount is zeroed before createCard raises it, and the
    // definitions and candidates are filled before the first draw of a card reads them. The slots'
    // bitmaps are left alone, as they outlive the card in the slot.
    draggedCard = hoveredCard = nullptr;
    opening = closing = isOpen = false;
    closed = true;
    cardCount = 0;
    std::cout << " Deck::setup()...\n";
    panelY = screenH() - 25.0f;
    cameraLift = 0.0f;
    stop(panelAni);
    stop(liftAni);
    // A second new game without a clean-up between would otherwise lose the old types.
    for (CardDefinition*& d : definitions) {
        delete d;
        d = nullptr;
    }
    for (int id = 0; id < MAX_CARD_TYPES; ++id)
        definitions[id] = newCardDefinition(id);
    for (Card& c : cards) {
        c.active = c.applied = false;
        c.hitBoxSet = false;
    }
    candidates.clear();
    for (int id = 0; id < MAX_CARD_TYPES; ++id)
        candidates.push_back(id);

    std::cout << "widthdrawRandomCard()...\n";
    widthdrawRandomCard();
    // Below a difficulty of 0.65 the player starts with a second card, always of this type.
    if (userState.difficulty < 0.65f) createCard(CID_RECOVER_CARDS);
    layoutCards();

    // Both boxes are fixed to the scene and do not slide with the panel. At a height of 360 the
    // bin spans 320 to 350 and the sort box 285 to 315.
    const int h = static_cast<int>(screenH());
    binBox.x1 = 5;
    binBox.y1 = h - 40;
    binBox.x2 = 35;
    binBox.y2 = h - 10;
    binBox.recalc();
    sortBox.x1 = 5;
    sortBox.y1 = h - 75;
    sortBox.x2 = 35;
    sortBox.y2 = h - 45;
    sortBox.recalc();
}

// Frees what setup and the cards allocated and leaves null behind, so calling it twice, or setup
// after it, deletes nothing a second time.
void Deck::cleanup() {
    // A game that ends with the deck open must not begin the next one open:
    // an open deck keeps the staff's screens shut and the yard lifted.
    forceClose();
    for (Card& c : cards) {
        if (c.bmp) al_destroy_bitmap(c.bmp);
        c.bmp = nullptr;
        c.bitmapCreated = false;
        c.active = c.applied = c.hitBoxSet = false;
    }
    for (CardDefinition*& d : definitions) {
        delete d;
        d = nullptr;
    }
    candidates.clear();
    cardCount = 0;
    draggedCard = hoveredCard = nullptr;
}

// ------------------------------------------------------------------- cards

int pickRandomCardType() {
    std::vector<int> order = deck.candidates;
    // Shuffles a copy, leaving deck.candidates in order. The order does not change a type's
    // chance, which depends on its weight alone.
    for (std::size_t i = order.size(); i > 1; --i) {
        const std::size_t j = static_cast<std::size_t>(gameRand()) % i;
        std::swap(order[i - 1], order[j]);
    }
    float sum = 0.0f;
    for (const CardDefinition* d : deck.definitions)
        if (d) sum += d->weight;
    // The 0.01 keeps r below the full sum, so the walk ends inside a weight instead of running off
    // the end.
    float r = static_cast<float>(gameRand()) / static_cast<float>(GAME_RAND_MAX) * (sum - 0.01f);
    for (int id : order) {
        if (!isCardType(id) || !deck.definitions[id]) continue;
        const float weight = deck.definitions[id]->weight;
        if (weight <= 0.0f) continue;
        if (r < weight) return id;
        r -= weight;
    }
    return -1;
}

// Takes the lowest inactive slot, so slots of destroyed cards are used again before cardCount
// grows. The pointer is to a pool slot: the caller must not delete it, and it may stand for
// another card once this one is destroyed.
Card* createCard(int cardType) {
    if (!isCardType(cardType) || !deck.definitions[cardType]) {
        std::cout << " error: createCard() - no card type " << cardType << " - cant create new card.\n";
        return nullptr;
    }
    int slot = -1;
    for (int i = 0; i < MAX_CARDS && slot < 0; ++i)
        if (!deck.cards[i].active) slot = i;
    if (slot < 0) {
        std::cout << " error: no inactive cards left to write - cant create new card.\n";
        return nullptr;
    }
    Card& card = deck.cards[slot];
    const CardDefinition& type = *deck.definitions[cardType];
    card.applied = false;
    card.setup(type.id, type.title, type.description);
    // Scatters the card around the middle, at 640 wide from x 220 to 419 and y 85 to 139, until
    // layoutCards gives it a place in the row.
    card.x = screenW() / 2.0f + static_cast<float>(gameRand() % 200) - 100.0f;
    card.y = static_cast<float>(gameRand() % 55) + 85.0f;
    deck.cardCount = std::max(deck.cardCount, slot + 1);
    return &card;
}

Card* widthdrawRandomCard() {
    const int id = pickRandomCardType();
    if (id < 0) {
        std::cout << " ERROR: could not generate an instance of card.\n";
        return nullptr;
    }
    std::cout << "createCard(" << id << ")...\n";
    return createCard(id);
}

// Target and gladiator are checked before a slot is taken. If mountCard then refuses, the slot is
// made inactive again, so no stray card turns up in the deck.
bool giveCardToGladiator(int cardType, int gladiatorId) {
    if (!isGladiatorId(gladiatorId) || !gladiators[gladiatorId]) return false;
    if (!isCardType(cardType) || !deck.definitions[cardType]) return false;
    const int target = deck.definitions[cardType]->target;
    if (target != CARD_TARGET_GLADIATOR && target != CARD_TARGET_ANY) return false;
    Card* card = createCard(cardType);
    if (!card) return false;
    card->applied = gladiators[gladiatorId]->mountCard(card);
    if (!card->applied) {
        card->active = false;
        return false;
    }
    return true;
}

// Puts the card in the middle of the row at once and only grows it back to full size by tween.
// Others may already lie there; layoutCards is what spreads them.
void returnCardToDeck(Card* card) {
    if (slotOf(card) < 0) return;
    card->applied = false;
    // Tweens left from its time on a gladiator would carry it off again.
    stop(card->xAni);
    stop(card->yAni);
    stop(card->alphaAni);
    card->x = screenW() / 2.0f;
    card->y = DECK_ROW_Y;
    tweenTo(card->scaleAni, &card->scale, 1.0f, CARD_TWEEN_MS);
    card->alpha = 1.0f;
}

// Frees the slot but keeps its bitmap for the next card; cleanup destroys it. cardCount stays as
// it is, so loops up to it must test each slot. The dragged and hovered pointers are cleared so
// they cannot name a dead card.
void Deck::destroyCard(Card* card) {
    if (slotOf(card) < 0) return;
    card->active = false;
    // A reused slot must show in the deck again, not stay hidden as mounted.
    card->applied = false;
    if (draggedCard == card) draggedCard = nullptr;
    if (hoveredCard == card) hoveredCard = nullptr;
}

// Mounted cards do not count. Six waiting cards are still allowed; the seventh makes the deck
// full.
bool isDeckFull() {
    int n = 0;
    for (int i = 0; i < deck.cardCount && i < MAX_CARDS; ++i)
        if (waiting(deck.cards[i])) ++n;
    return n > DECK_FULL_COUNT;
}

void showDeckFull() {
    if (!isDeckFull()) return;
    const Actor* icon = actors[ACTOR_DECK];
    if (!icon || !icon->present) return;
    hpBlinkerManager.add("Deck Full!", al_map_rgba_f(0.8f, 0.2f, 0.2f, 1.0f), icon->x, icon->y - 35.0f);
}

void Deck::layoutCards() {
    int n = 0;
    for (int i = 0; i < cardCount && i < MAX_CARDS; ++i)
        if (waiting(cards[i])) ++n;
    // n + 1 leaves a gap at both edges: three cards at 640 wide get a step of 160 and stand at
    // 160, 320 and 480. It also avoids a division by zero in an empty deck.
    const int step = static_cast<int>(screenW()) / (n + 1);
    int k = 0;
    for (int i = 0; i < cardCount && i < MAX_CARDS; ++i) {
        Card& c = cards[i];
        if (!waiting(c)) continue;
        ++k;
        tweenTo(c.xAni, &c.x, static_cast<float>(k * step), CARD_TWEEN_MS);
        tweenTo(c.yAni, &c.y, DECK_ROW_Y, CARD_TWEEN_MS);
        tweenTo(c.scaleAni, &c.scale, 1.0f, CARD_TWEEN_MS);
        tweenTo(c.alphaAni, &c.alpha, 1.0f, CARD_TWEEN_MS);
    }
}

// ------------------------------------------------------------------- panel

void Deck::show() {
    opening = true;
    closing = false;
    const float h = screenH();
    // The panel starts from a fixed height, at 360 from 310 up to 180, whatever panelY was. hide
    // starts from the current height instead, so it can turn back a half-open panel.
    panelAni.startWithTarget(&panelY, h - 50.0f, h - 180.0f, PANEL_TWEEN_MS, false);
    tweenTo(liftAni, &cameraLift, OPEN_LIFT, PANEL_TWEEN_MS);
    std::cout << " Deck::show() - organizing all cards on gladiators...\n";
    for (int id : gladiatorManager.localPlayerGladiators) {
        Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
        // Dead and dying men keep their cards as they lie.
        if (!g || !g->active || g->currentState == GLAD_DYING || g->currentState == GLAD_DEAD) continue;
        std::cout << " " << g->name << "->organizeCards(false);\n";
        g->organizeCards(false);
    }
}

void Deck::hide() {
    closing = true;
    opening = false;
    tweenTo(panelAni, &panelY, screenH() - 50.0f, PANEL_TWEEN_MS);
    tweenTo(liftAni, &cameraLift, 0.0f, PANEL_TWEEN_MS);
}

// Skips the tweens and sets the closed state at once, for callers that cannot wait for update to
// finish a hide.
void Deck::forceClose() {
    opening = closing = isOpen = false;
    closed = true;
    stop(panelAni);
    stop(liftAni);
    cameraLift = 0.0f;
    panelX = 0.0f;
    panelY = screenH();
}

void Deck::update() {
    liftAni.update();
    // The state changes on the call after the one that finished the tween. Until then opening or
    // closing stays set, so the panel is still drawn and still takes mouse moves.
    if (panelAni.done) {
        if (opening) {
            opening = false;
            isOpen = true;
            closed = false;
        } else if (closing) {
            closing = false;
            isOpen = false;
            closed = true;
        }
    } else {
        panelAni.update();
    }
    // Runs with the deck closed too, and over mounted cards as well as waiting ones.
    for (int i = 0; i < cardCount && i < MAX_CARDS; ++i)
        cards[i].update();
}

void Deck::draw() {
    if (plainlyClosed()) return;
    ui.drawElementScaled(UISPR_DECK_BACKGROUND, 0, static_cast<int>(panelY), 1.0f, 6.0f, 1.0f);
    for (int i = 0; i < cardCount && i < MAX_CARDS; ++i)
        if (waiting(cards[i])) cards[i].drawAt(panelX, panelY);
    // Drawn a second time so that the hovered card lies over its neighbours.
    if (hoveredCard && waiting(*hoveredCard)) hoveredCard->drawAt(panelX, panelY);

    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    const bool overSort = util.pointInRect(mx, my, sortBox);
    al_draw_rectangle(static_cast<float>(sortBox.x1), static_cast<float>(sortBox.y1),
                      static_cast<float>(sortBox.x2), static_cast<float>(sortBox.y2),
                      overSort ? al_map_rgb(20, 200, 20) : al_map_rgb(100, 100, 100), overSort ? 2.0f : 1.0f);
    ui.drawElementAt(UISPR_DECK_ORGANIZE, sortBox.x1 + 4, sortBox.y1 + 7, 1.0f);
    // The bin lights up only while a card is held, as it does nothing otherwise.
    const bool overBin = draggedCard && util.pointInRect(mx, my, binBox);
    al_draw_rectangle(static_cast<float>(binBox.x1), static_cast<float>(binBox.y1),
                      static_cast<float>(binBox.x2), static_cast<float>(binBox.y2),
                      overBin ? al_map_rgb(20, 200, 20) : al_map_rgb(100, 100, 100), overBin ? 2.0f : 1.0f);
    ui.drawElementAt(UISPR_DECK_GARBAGE, binBox.x1 + 2, binBox.y1 + 7, 1.0f);
}

// ------------------------------------------------------------------- mouse

void Deck::onMouseMove() {
    if (plainlyClosed()) return;
    hoveredCard = nullptr;
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    if (Card* c = draggedCard) {
        // The offset was taken as mouse minus card position, so it includes the panel's own place.
        // With panelY 180 and a card at y 100, a grab at 285 gives 185; moving to 275 sets y to
        // 90, drawn at 270, ten pixels higher like the mouse.
        c->x = mx - static_cast<float>(dragHandler.offsetX);
        c->y = my - static_cast<float>(dragHandler.offsetY);
        // Over the yard it shrinks to the size it will have on a gladiator.
        const float size = my < panelY ? 0.5f : 1.0f;
        // Compares with the size the card is already heading for, so a stream of mouse moves does
        // not restart the tween each time.
        const float heading = c->scaleAni.running ? c->scaleAni.to : c->scale;
        if (heading != size) tweenTo(c->scaleAni, &c->scale, size, CARD_TWEEN_MS);
        if (Gladiator* g = ludus.selectedGladiator)
            g->outlineColour =
                targetsEntities(*c) && g->canMountCard(c) ? &ui.colourGreenShade : &ui.colourRedShade;
        // Cards cannot be given to actors, so the hovered one is marked as refusing.
        if (Actor* a = ludus.hoveredActor) a->outlineColour = &ui.colourRedShade;
        return;
    }
    for (int i = 0; i < cardCount && i < MAX_CARDS; ++i) {
        Card& c = cards[i];
        // No break: of overlapping cards the last one wins, which is the one drawn on top.
        if (waiting(c) && c.hitBoxSet && util.pointInRect(mx, my, c.hitBox)) hoveredCard = &c;
    }
}

void Deck::onMouseDown() {
    if (!inputManager.mouse.held[0]) return;
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    // Runs backwards so that the first hit is the topmost card, the same one onMouseMove picks.
    for (int i = std::min(cardCount, MAX_CARDS) - 1; i >= 0; --i) {
        Card& c = cards[i];
        if (!waiting(c) || !c.hitBoxSet || !util.pointInRect(mx, my, c.hitBox)) continue;
        soundManager.ui(SND_CARD_PICKUP);
        draggedCard = &c;
        tweenTo(c.alphaAni, &c.alpha, 0.25f, CARD_TWEEN_MS);
        c.render();
        dragHandler.dragging = true;
        dragHandler.kind = DRAG_CARD;
        dragHandler.offsetX = static_cast<int>(mx - c.x);
        dragHandler.offsetY = static_cast<int>(my - c.y);
        dragHandler.sourceKey = c.cardID;
        dragHandler.bitmap = nullptr;
        return;
    }
    draggedCard = nullptr;
}

void Deck::onMouseUp() {
    const float mx = inputManager.mouse.sceneX, my = inputManager.mouse.sceneY;
    if (dragHandler.dragging && dragHandler.kind == DRAG_CARD && draggedCard) {
        Card* c = draggedCard;
        const float wx = inputManager.mouse.sceneX, wy = inputManager.mouse.sceneY;
        Gladiator* target = nullptr;
        float best = 100000.0f;
        // Several men can stand under the mouse; the one whose position is nearest to it gets the
        // card.
        for (int id : gladiatorManager.localPlayerGladiators) {
            Gladiator* g = isGladiatorId(id) ? gladiators[id] : nullptr;
            if (!g || !g->active || !g->inPlay || g->owner != localPlayerID || !g->isMouseOver()) continue;
            const float d = std::hypot(g->x - wx, g->y - wy);
            if (d < best) {
                best = d;
                target = g;
            }
        }
        if (target && targetsEntities(*c)) {
            c->applied = target->mountCard(c);
            tweenTo(c->alphaAni, &c->alpha, 1.0f, CARD_TWEEN_MS);
            if (c->applied) {
                // An accepted card leaves here, before the steps that would grow it to full size
                // or test the bin.
                draggedCard = nullptr;
                endCardDrag();
                soundManager.ui(SND_CARD_PLACE);
                return;
            }
            soundManager.ui(SND_CARD_PLACE_DENIED);
        }
        // Negative y means above the panel's top edge, so the card glides back into the row at its
        // current x. One dropped inside the panel stays where it was let go.
        if (c->y < 0.0f) c->moveTo(c->x, DECK_ROW_Y);
        tweenTo(c->scaleAni, &c->scale, 1.0f, CARD_TWEEN_MS);
        tweenTo(c->alphaAni, &c->alpha, 1.0f, CARD_TWEEN_MS);
        endCardDrag();
        // A refused or untargeted card can still be binned, which pays 50 coin. The drag is ended
        // first, so nothing refers to the card when its slot is freed.
        if (util.pointInRect(mx, my, binBox)) {
            destroyCard(c);
            soundManager.ui(SND_CARD_DISCARD);
            stats.increment(50.0f, STAT_RES_COIN, true);
        }
    } else if (util.pointInRect(mx, my, sortBox)) {
        layoutCards();
        soundManager.ui(SND_CARD_SORT);
    }
    draggedCard = nullptr;
}
