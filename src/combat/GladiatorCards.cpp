// Upgrade cards mounted on a gladiator: taking them, giving them back, laying
// them out around him and drawing them.
#include "core/Camera.h"
#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "combat/Gladiator.h"
#include "gfx/ShaderManager.h"
#include "ludus/Deck.h"
#include "platform/Random.h"
#include "ui/UI.h"

namespace {
constexpr int UISPR_JUPITER_SLOT = 53;
constexpr std::uint32_t CARD_TWEEN_MS = 100;
constexpr float ROW_START_X = -40.0f, ROW_Y = -90.0f, ROW_STEP = 54.0f;
constexpr float ROW_RESTART_X = 40.0f;
// A row starting left of this screen x would leave the screen.
constexpr float ROW_LEFT_LIMIT = 50.0f;
constexpr float COLUMN_X = 40.0f, COLUMN_Y = 40.0f;
constexpr float EMPTY_PLACE_FIRST_X = 14.0f;

// Starts from the current value, so a card redirected in mid-flight goes on from where it is
// instead of jumping.
void tweenTo(Ani& ani, float* value, float to) {
    ani.startWithTarget(value, *value, to, CARD_TWEEN_MS, false);
}
} // namespace

// The gladiator's place on the screen: mounted cards hang from it, so they
// rise with the yard when the deck lifts the camera.
static float screenX(const Gladiator& g) {
    return g.x - camera.x;
}
static float screenY(const Gladiator& g) {
    return g.y - camera.y;
}

// Applies the same tests as mountCard() without changing anything, so the two must be kept in
// step. The recovery card is accepted even by a lion or with all places taken, since it takes no
// place itself.
bool Gladiator::canMountCard(const Card* card) const {
    if (!card) return false;
    if (card->cardID == CID_RECOVER_CARDS) return true;
    return creatureType != CREATURE_LION && static_cast<int>(cards.size()) < cardCapacity;
}

// False does not always mean nothing happened: the recovery card empties the gladiator and still
// returns false, because it is not mounted itself.
bool Gladiator::mountCard(Card* card) {
    if (!card) return false;
    if (card->cardID == CID_RECOVER_CARDS) {
        unmountAllCards();
        return false;
    }
    if (creatureType == CREATURE_LION || static_cast<int>(cards.size()) >= cardCapacity) return false;
    cards.push_back(card);
    // Changes the position from panel-relative to gladiator-relative, so the card stays put on the
    // screen before it glides to its place. A card at 20 in a panel at 300, with him at 250,
    // becomes 70.
    card->x = card->x + deck.panelX - screenX(*this);
    card->y = card->y + deck.panelY - screenY(*this);
    organizeCards(false);
    return true;
}

// Turns positions back into screen coordinates before the cards glide to the centre, spread up to
// 50 to either side. The list drops its pointers but does not delete the cards.
void Gladiator::unmountAllCards() {
    const float centreX = displayManager.gameW > 0 ? displayManager.gameW / 2.0f : 320.0f;
    for (Card* c : cards) {
        if (!c) continue;
        c->applied = false;
        c->x += screenX(*this);
        c->y += screenY(*this);
        const float offset =
            static_cast<float>(gameRand()) / static_cast<float>(GAME_RAND_MAX) * 100.0f - 50.0f;
        tweenTo(c->xAni, &c->x, centreX + offset);
        tweenTo(c->yAni, &c->y, 100.0f);
        tweenTo(c->scaleAni, &c->scale, 1.0f);
        tweenTo(c->alphaAni, &c->alpha, 1.0f);
    }
    cards.clear();
}

// A row runs left from -40 in steps of 54 until it would pass the screen limit, then goes on to
// the right from 40. With him at screen x 160, the cards land at -40, -94, 40 and 94.
void Gladiator::organizeCards(bool column) {
    if (cards.empty()) return;
    float px = column ? COLUMN_X : ROW_START_X;
    float py = column ? COLUMN_Y : ROW_Y;
    float stepX = column ? 0.0f : -ROW_STEP;
    const float stepY = column ? (cardCapacity >= 4 ? 60.0f : 82.0f) : 0.0f;
    int placed[MAX_CARD_TYPES] = {};
    float firstX[MAX_CARD_TYPES] = {}, firstY[MAX_CARD_TYPES] = {};
    for (Card* c : cards) {
        if (!c || !isCardType(c->cardID)) continue;
        const int id = c->cardID;
        const int k = placed[id]++;
        // Duplicates take no new place: the second sits 2 up and left of the first, the third 4.
        if (k >= 1) {
            // Duplicates pile up on the first card of their kind, at the
            // mounted size too (a given card arrives at full size).
            c->moveTo(firstX[id] - 2.0f * k, firstY[id] - 2.0f * k);
            tweenTo(c->scaleAni, &c->scale, 0.5f);
            continue;
        }
        // Once turned to run rightward the row never restarts again.
        if (!column && stepX < 0.0f && screenX(*this) + px < ROW_LEFT_LIMIT) {
            px = ROW_RESTART_X;
            py = ROW_Y;
            stepX = ROW_STEP;
        }
        firstX[id] = px;
        firstY[id] = py;
        c->moveTo(px, py);
        tweenTo(c->scaleAni, &c->scale, 0.5f);
        px += stepX;
        py += stepY;
    }
}

// Continues left from the last card in the list. With none mounted, the first place is 14 - 54 =
// -40, where organizeCards() starts its row. At most max places are written.
int emptyCardPlaces(const Gladiator& g, float* xs, float* ys, int max) {
    const int mounted = static_cast<int>(g.cards.size());
    const Card* last = mounted > 0 ? g.cards.back() : nullptr;
    float placeX = last ? last->x : EMPTY_PLACE_FIRST_X;
    const float placeY = last ? last->y : ROW_Y;
    int n = 0;
    for (int i = mounted; i < g.cardCapacity && n < max; ++i) {
        placeX -= ROW_STEP;
        xs[n] = placeX;
        ys[n] = placeY;
        ++n;
    }
    return n;
}

void Gladiator::drawCards() {
    const bool infoForm = gameFlow.state == GS_GLADIATOR_INFO;
    float ox = screenX(*this), oy = screenY(*this);
    if (infoForm) {
        const Form& form = ui.forms[GS_GLADIATOR_INFO];
        ox = static_cast<float>(form.previewX + 10);
        oy = static_cast<float>(form.previewY + 10);
    }
    float depth = 0.9f;
    for (Card* c : cards) {
        // Later cards get a slightly greater depth, giving overlapping duplicates a fixed order.
        depth += 0.001f;
        shaderManager.setDrawDepth(depth);
        if (c) c->drawAt(ox, oy);
    }
    if (infoForm) return;
    constexpr int MAX_PLACES = 16;
    float xs[MAX_PLACES], ys[MAX_PLACES];
    const int n = emptyCardPlaces(*this, xs, ys, MAX_PLACES);
    for (int i = 0; i < n; ++i)
        ui.drawElementCentred(UISPR_JUPITER_SLOT, static_cast<int>(ox + xs[i]), static_cast<int>(oy + ys[i]),
                              1.0f, true);
}
