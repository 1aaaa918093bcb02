#pragma once

// Moves one number toward a target at a constant rate per game millisecond
// and writes it into an int or float its owner names.
class Chaser {
  public:
    virtual ~Chaser() = default;

    void start(float* output, float from, float to, float durationMs);
    void start(int* output, float from, float to, float durationMs);
    // One step; owners call it once per frame.
    void update();

    bool done = true;
    int kind = -1;
    float ratePerMs = 0.0f;
    unsigned lastTime = 0;
    float target = 0.0f;
    float value = 0.0f;
    float* floatOut = nullptr;
    int* intOut = nullptr;

  private:
    void begin(float from, float to, float durationMs);
};
