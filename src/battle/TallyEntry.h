#pragma once
#include <array>
#include <cstdint>

class Card;

// One timed pose of a tally picture.
struct TallyKey {
    float x = 0.0f, y = 0.0f, scale = 1.0f, alpha = 1.0f, rotation = 0.0f;
    std::uint64_t time = 0;
};

// A short scripted path of position, scale, opacity and tilt, sampled against
// game time with smootherstep easing. At most four keys, held inline, so
// entries copy by value and moving one allocates nothing.
class TallyTrack {
  public:
    static constexpr int MAX_KEYS = 4;

    void addKey(float x, float y, float scale, float alpha, float rotation, std::uint64_t time);
    void clear();
    void start();
    void update();

    std::array<TallyKey, MAX_KEYS> keys{};
    int keyCount = 0;
    float x = 0.0f, y = 0.0f, scale = 1.0f, alpha = 1.0f, rotation = 0.0f;
    std::uint64_t startTime = 0;
    std::int64_t elapsed = 0, previousElapsed = 0;
    bool playing = false;
};

enum TallyEntryMode { TALLY_SURVIVOR = 1, TALLY_SURRENDERED = 2, TALLY_DEAD = 3, TALLY_REWARD = 4 };

enum TallyEntryPhase {
    TALLY_WAITING = 0,
    TALLY_FLYING_IN = 1,
    TALLY_DEAD_PAUSE = 2,
    TALLY_FATE_WINDOW = 3,
    TALLY_IN_SLOT = 4,
    TALLY_VERDICT = 5
};

// One item of the battle tally: a gladiator of the local player or one reward.
// It zooms into the middle when revealed, waits there while something is
// decided or paid, then shrinks into its slot in the column.
class TallyEntry {
  public:
    TallyEntry();

    void start();
    void update();
    void draw();
    void moveTo(float x, float y, float alpha, float scale, std::int64_t durationMs);
    // Carries out a death verdict.
    void execute();

    std::int64_t executeTime = 0;
    int mode = 0;
    int phase = TALLY_WAITING;
    bool visible = false;
    int rewardType = -1;
    int amount = 0;
    float spotAlpha = 0.0f;
    // spotAlpha's tween: from, to, start and length in game ms.
    float spotFrom = 0.0f, spotTo = 0.0f;
    std::uint64_t spotStart = 0;
    int spotLength = 0;
    float chatMeter = 0.0f;
    float needle = 0.0f;
    float clickStep = 0.1f;
    float clickMeter = 0.0f;
    float clickDecay = 0.9f;
    std::int64_t nextJitter = 0;
    bool showX = false;
    std::int64_t deadline = 0;
    float slotX = 0.0f, slotY = 0.0f;
    int gladiatorID = -1;
    bool paid = false;
    bool final = false;
    int lost = 0;
    int scrollOffset = 0;
    Card* card = nullptr;
    TallyTrack track;

  private:
    void fadeSpot(float from, float to, int durationMs);
    void stepSpot();
    void settleFate();
    void train();
    void payReward();
};

// The vote window of a surrendered gladiator's fate, for a vote-delay setting.
int fateVoteWindowMs(float delay);
// The chat verdict for the counted votes: 0.5 undecided, 0 or 1 at ten votes' lead.
float chatVerdict(int live, int die);
// The needle for a verdict in 0..1 and a jitter: -0.8 (death) to 0.8 (life).
float needleFor(float meter, float jitter);
