#pragma once
#include <allegro5/allegro.h>
#include <cstdint>

// What is being dragged, where it came from and the picture that follows the
// mouse. Whoever starts a drag fills it; whoever accepts the drop reads it.
class DragHandler {
  public:
    virtual ~DragHandler() = default;

    // Ends a drag; the dragged id and the source state keep their values.
    void reset();
    // A drag whose source form is a real entry of ui.forms.
    bool hasSourceForm() const;

    bool dragging = false;
    // 1 a gladiator; 3, 4 and 5 the yard's training objects (4 coal pit, 5 rock pile); 6 a card; 0 nothing.
    std::int32_t kind = 0;
    std::int32_t id = 0;
    std::int32_t sourceState = -1;
    std::int32_t offsetX = 0, offsetY = 0;
    std::int32_t sourceKey = 0;
    ALLEGRO_BITMAP* bitmap = nullptr;
};

constexpr int DRAG_NONE = 0;
constexpr int DRAG_GLADIATOR = 1;
constexpr int DRAG_TRAINING_OBJECT = 3;
constexpr int DRAG_COAL_PIT = 4;
constexpr int DRAG_ROCK_PILE = 5;
constexpr int DRAG_CARD = 6;

extern DragHandler dragHandler;
