#pragma once

// Every object drawn in a scene derives from this: gladiators, item drops,
// particles, rope segments, scenery and spectators.
class Drawable {
  public:
    virtual void draw() {}
    virtual ~Drawable() = default;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool active = false;
};
