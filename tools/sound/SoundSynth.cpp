// Makes every sound of the game from noise, tones and envelopes, and writes
// the two bank manifests that describe them. Output: the audio folder given
// as the one argument. The same input always gives the same files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "shell/SoundKind.h"

namespace {

// All sample counts, filter coefficients and the WAV header derive from this one rate, so changing
// it keeps pitch and timing but alters the files' size and the highest pitch they can hold (half
// the rate).
constexpr int SR = 22050;
constexpr double PI = 3.14159265358979323846;
using Buf = std::vector<float>;

// A small linear congruential generator. The sound functions take it by reference and advance it,
// so one extra or missing draw changes everything made later from the same instance.
struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 1) {}
    float next() { // -1..1
        // Unsigned overflow wraps modulo 2^32, which is well defined, so the sequence does not
        // depend on the platform.
        s = s * 1664525u + 1013904223u;
        // Takes bits 8 to 23, because the lowest bits of such a generator repeat after short
        // periods. The result spans 0..65535, so 0 maps to -1 and 65535 to exactly 1.
        return static_cast<float>((s >> 8) & 0xffff) / 32767.5f - 1.0f;
    }
    // Uses up one draw, just as next() does, and can return both 0 and 1.
    float uni() { return (next() + 1.0f) * 0.5f; }
};

// FNV-1a over the bytes. main uses it to turn an event path into a seed, so renaming an event also
// changes its noise.
std::uint32_t hashOf(const std::string& t) {
    std::uint32_t h = 2166136261u;
    // The cast to unsigned char keeps bytes above 127 from being sign-extended, which would alter
    // the hash where char is signed.
    for (char c : t)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Seconds to a sample index, rounded down: 0.07 s is 1543.5 samples and gives 1543. Negative times
// become 0.
std::size_t at(double t) {
    return static_cast<std::size_t>(std::max(0.0, t) * SR);
}
// Grows the buffer with silence and leaves a longer one alone. Sounds are added into the buffer,
// so new samples have to start at zero.
void fit(Buf& b, double seconds) {
    if (b.size() < at(seconds)) b.resize(at(seconds), 0.0f);
}

// Attack then exponential decay to ~ -60 dB over the duration.
float env(double t, double dur, double attack) {
    if (t < 0 || t >= dur) return 0.0f;
    // An attack of 0 never gets here, since t is not below 0 by now, so the division cannot be by
    // zero.
    if (t < attack) return static_cast<float>(t / attack);
    // d runs from 0 at the end of the attack to 1 at the end of the sound. The lower bound avoids
    // dividing by zero when the attack fills the whole duration.
    double d = (t - attack) / std::max(1e-6, dur - attack);
    // The exponential alone would stop at about 0.001; the cubic factor takes it down to 0 so the
    // end does not click. Halfway, d = 0.5 gives about 0.032 * 0.875 = 0.028.
    return static_cast<float>(std::exp(-6.9 * d) * (1.0 - d * d * d));
}

enum Wave { SINE, SAW, SQUARE, TRI };
// ph counts cycles, not radians, and just its fractional part matters, so callers can let it grow
// without wrapping it.
float wave(Wave w, double ph) {
    double f = ph - std::floor(ph);
    switch (w) {
    case SINE:
        return static_cast<float>(std::sin(2 * PI * f));
    case SAW:
        return static_cast<float>(2 * f - 1);
    case SQUARE:
        return f < 0.5 ? 0.7f : -0.7f;
    case TRI:
        // Rises from -1 at f = 0 to 1 at f = 0.5, then falls back to -1, so the two halves meet
        // without a jump.
        return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
    }
    // The four cases above all return; this covers a value outside the enum.
    return 0;
}

// A tone sliding from f0 to f1, with vibrato, lowpassed.
void tone(Buf& b, double t0, double dur, double f0, double f1, float amp, Wave w = SINE,
          double attack = 0.005, double cutoff = 0, double vib = 0) {
    // Must come before the loop, which indexes b without a check. t0 should not be negative: at()
    // would clamp the start to 0 while the size was worked out from the shorter t0 + dur.
    fit(b, t0 + dur);
    double ph = 0, lp = 0;
    // Coefficient of a one-pole lowpass. A cutoff of 1500 Hz gives about 0.35; a cutoff of 0 gives
    // 1, which makes lp equal to the raw wave and so switches the filter off.
    double a = cutoff > 0 ? 1 - std::exp(-2 * PI * cutoff / SR) : 1.0;
    for (std::size_t i = 0; i < at(dur); ++i) {
        double t = static_cast<double>(i) / SR;
        // The slide is geometric, so it covers equal musical intervals in equal times: from 110 to
        // 45 Hz the midpoint is about 70 Hz, not 77.5. f0 and f1 must therefore be above zero. vib
        // is a fraction of the pitch, so 0.03 swings it 3% either way, 5.5 times a second.
        double f = f0 * std::pow(f1 / f0, t / dur) * (1 + vib * std::sin(2 * PI * 5.5 * t));
        // Summing the phase step by step keeps the wave continuous while the frequency moves;
        // computing it as f * t would bend the slide.
        ph += f / SR;
        lp += a * (wave(w, ph) - lp);
        // Adds rather than assigns, which is what lets calls on the same buffer layer and overlap.
        b[at(t0) + i] += amp * env(t, dur, attack) * static_cast<float>(lp);
    }
}

// Filtered noise: a band between hp and lp (Hz), with its own envelope.
void noise(Buf& b, Rng& r, double t0, double dur, float amp, double lpHz, double hpHz = 0,
           double attack = 0.002, double lpEndHz = 0) {
    fit(b, t0 + dur);
    double lo = 0, hi = 0;
    for (std::size_t i = 0; i < at(dur); ++i) {
        double t = static_cast<double>(i) / SR;
        // With an end cutoff given, the lowpass glides geometrically from lpHz to lpEndHz, so its
        // coefficient has to be worked out again for each sample.
        double cut = lpEndHz > 0 ? lpHz * std::pow(lpEndHz / lpHz, t / dur) : lpHz;
        double a = 1 - std::exp(-2 * PI * cut / SR);
        // One draw per sample, so changing the duration of a noise also shifts the random numbers
        // that later sounds get from the same generator.
        double x = r.next();
        lo += a * (x - lo);
        double y = lo;
        if (hpHz > 0) {
            // There is no separate highpass: a second lowpass follows the slow part of the signal,
            // and subtracting it leaves what lies above hpHz.
            double ah = 1 - std::exp(-2 * PI * hpHz / SR);
            hi += ah * (y - hi);
            y -= hi;
        }
        b[at(t0) + i] += amp * env(t, dur, attack) * static_cast<float>(y) * 2.0f;
    }
}

// A metal strike: inharmonic partials.
void clang(Buf& b, double t0, double dur, double f, float amp) {
    // Higher partials are quieter and also die sooner, as the duration is divided by 1 + 0.6k: a
    // strike of 1.5 s has partials of 1.5, 0.94, 0.68 and 0.54 s.
    const double ratios[] = {1.0, 2.76, 5.40, 8.93};
    const float amps[] = {1.0f, 0.6f, 0.4f, 0.25f};
    for (int k = 0; k < 4; ++k)
        tone(b, t0, dur / (1 + k * 0.6), f * ratios[k], f * ratios[k], amp * amps[k]);
}

// A plucked string.
void pluck(Buf& b, Rng& r, double t0, double dur, double f, float amp, double damp = 0.996) {
    fit(b, t0 + dur);
    // Karplus-Strong synthesis: a loop of noise whose length sets the pitch. The length is a whole
    // number of samples, so pitch is rounded: 440 Hz gives 50 samples, which sounds at 441 Hz. At
    // least two are needed to have a neighbour to average with.
    std::size_t n = std::max<std::size_t>(2, static_cast<std::size_t>(SR / f));
    std::vector<float> line(n);
    for (float& x : line)
        x = r.next();
    std::size_t p = 0;
    for (std::size_t i = 0; i < at(dur); ++i) {
        float y = line[p];
        std::size_t q = (p + 1) % n;
        // Averaging each sample with the next one wears away the high frequencies first, as on a
        // real string. damp, just below 1, sets how fast the rest fades; a value nearer 1 rings
        // longer.
        line[p] = static_cast<float>(damp * 0.5 * (line[p] + line[q]));
        p = q;
        double t = static_cast<double>(i) / SR;
        // The string may still be sounding when its time is up, so the last 50 ms are ramped down
        // to avoid a click.
        float fadeEnd = t > dur - 0.05 ? static_cast<float>((dur - t) / 0.05) : 1.0f;
        b[at(t0) + i] += amp * y * fadeEnd;
    }
}

// A vocal sound: a buzzy tone with a breath, lowpassed like a throat.
void voice(Buf& b, Rng& r, double t0, double dur, double f0, double f1, float amp, double breath,
           double bright) {
    // The buzz is a sawtooth plus a weaker one an octave up. Tones draw no random numbers; the
    // breath noise is the one part that advances r.
    tone(b, t0, dur, f0, f1, amp, SAW, 0.02, bright, 0.03);
    tone(b, t0, dur, f0 * 2, f1 * 2, amp * 0.3f, SAW, 0.02, bright * 1.5, 0.03);
    // breath is relative to amp, so a value above 1 makes the noise stronger than the buzz.
    noise(b, r, t0, dur, amp * static_cast<float>(breath), bright * 1.2, 300, 0.02);
}

void kick(Buf& b, double t, float amp) {
    tone(b, t, 0.3, 110, 45, amp, SINE, 0.002);
}
void tom(Buf& b, double t, double f, float amp) {
    tone(b, t, 0.35, f, f * 0.6, amp, SINE, 0.002);
}
// Noise gives the rattle and a short falling tone gives the body. tone() is left at its defaults
// here, a plain sine with no filter.
void snare(Buf& b, Rng& r, double t, float amp) {
    noise(b, r, t, 0.18, amp, 6000, 800);
    tone(b, t, 0.1, 200, 150, amp * 0.5f);
}
void hat(Buf& b, Rng& r, double t, float amp) {
    noise(b, r, t, 0.05, amp, 9000, 5000);
}

// Scales by the largest absolute sample, so the levels passed to the generators matter only
// relative to each other within one buffer.
void normalise(Buf& b, float peak) {
    float m = 0;
    for (float x : b)
        m = std::max(m, std::fabs(x));
    // A silent or empty buffer is left as it is, since dividing by its peak would be a division by
    // zero.
    if (m > 0)
        for (float& x : b)
            x *= peak / m;
}

// Makes [start, end) repeat without a click: what rings past the end is laid over the start.
void seam(Buf& b, double start, double end) {
    // end must not lie before start, because e - s below is unsigned.
    std::size_t s = at(start), e = at(end);
    // This has to happen before the resize, which throws the tail away. The second condition stops
    // a tail longer than the loop from being written past the loop's end.
    for (std::size_t i = e; i < b.size() && s + (i - e) < e; ++i)
        b[s + (i - e)] += b[i];
    // Also pads with silence if the buffer was shorter than end, so the fade below stays in range.
    b.resize(e);
    std::size_t xf = std::min<std::size_t>(at(0.01), e - s);
    // Fades the last 10 ms (220 samples) to zero, working back from the end: i = 0 silences the
    // last sample, i = 110 halves its sample.
    for (std::size_t i = 0; i < xf; ++i)
        b[e - 1 - i] *= static_cast<float>(i) / static_cast<float>(xf);
}

bool writeWav(const std::string& path, const Buf& b) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    // WAV numbers are little-endian; writing them byte by byte makes the file the same whatever
    // the host's byte order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        f.put(static_cast<char>(v & 0xff));
        f.put(static_cast<char>(v >> 8));
    };
    std::uint32_t data = static_cast<std::uint32_t>(b.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // sample data.
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    // The format block: 16 bytes long, PCM, one channel, the sample rate, bytes per second, bytes
    // per sample frame and bits per sample. Going to stereo or another depth means changing
    // several of these together, and the data size above.
    u32(16);
    u16(1);
    u16(1);
    u32(SR);
    u32(SR * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(data);
    for (float x : b) {
        // Clamping comes before the scaling, so too loud a sample flattens at the limit instead of
        // wrapping round. The range is symmetric, -32767 to 32767.
        int v = static_cast<int>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return static_cast<bool>(f);
}

// One entry of the manifests. file is relative to the audio folder and length is in seconds.
struct Event {
    std::string path, file;
    double length = 0;
    std::vector<std::string> extra; // manifest lines beyond sample and length
};

// Writes the WAV files as they come and remembers their events, in call order, for the manifests
// that main writes at the end.
struct Maker {
    std::string folder;
    std::vector<Event> events;
    // Goes to false on the first failed file and stays there, so main can finish the run and still
    // report failure.
    bool ok = true;

    // b is taken by value, so normalising it here leaves the caller's buffer unchanged.
    void add(const std::string& path, const std::string& file, Buf b, std::vector<std::string> extra = {},
             float peak = 0.85f, double length = 0) {
        if (peak > 0) normalise(b, peak);
        // A name that a sound function does not know leaves its buffer empty; it becomes a single
        // silent sample here rather than a file with no audio data.
        if (b.empty()) b.resize(1);
        std::filesystem::create_directories(std::filesystem::path(folder + "/" + file).parent_path());
        if (!writeWav(folder + "/" + file, b)) {
            std::cerr << "soundsynth: cannot write " << folder << "/" << file << "\n";
            ok = false;
        }
        // A caller can pass the length when it has an exact figure, such as 30 beats, instead of
        // one rounded down to whole samples.
        double len = length > 0 ? length : static_cast<double>(b.size()) / SR;
        // The event is listed even when its file could not be written; the ok flag carries the
        // failure.
        events.push_back({path, file, len, std::move(extra)});
    }
};

// "event:/UI/ButtonClick" becomes "sfx/UI_ButtonClick.wav". A path shorter than the 7-character
// prefix would make substr throw, and paths that differ only in "/" against "_" would share one
// file.
std::string fileName(const std::string& path) {
    std::string f = path.substr(7); // after "event:/"
    for (char& c : f)
        if (c == '/') c = '_';
    return "sfx/" + f + ".wav";
}

// Three decimals, so times in the manifest are rounded to the millisecond.
std::string num(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.3f", v);
    return s;
}

// ---- one-shots ----

Buf uiSound(const std::string& name, Rng& r) {
    Buf b;
    // The comma operators join several calls into one statement, which keeps the else-if chain
    // whole without braces.
    if (name == "ButtonClick")
        tone(b, 0, 0.07, 1400, 900, 1, TRI, 0.001), noise(b, r, 0, 0.02, 0.3f, 6000);
    else if (name == "ButtonHover")
        tone(b, 0, 0.045, 2200, 2000, 0.6f, SINE, 0.002);
    else if (name == "ButtonClickDenied")
        tone(b, 0, 0.12, 190, 180, 1, SQUARE, 0.002, 1200),
            tone(b, 0.12, 0.16, 150, 140, 1, SQUARE, 0.002, 1200);
    else if (name == "upgrade")
        for (int i = 0; i < 3; ++i)
            tone(b, i * 0.07, 0.25, 523.25 * std::pow(1.26, i), 523.25 * std::pow(1.26, i), 0.7f, TRI);
    else if (name == "downgrade")
        for (int i = 0; i < 3; ++i)
            tone(b, i * 0.08, 0.25, 659.0 / std::pow(1.19, i), 659.0 / std::pow(1.19, i), 0.7f, TRI);
    else if (name == "LowResource")
        for (int i = 0; i < 2; ++i)
            tone(b, i * 0.22, 0.18, 440, 415, 0.8f, SQUARE, 0.005, 2500);
    else if (name == "GameOver")
        for (int i = 0; i < 4; ++i)
            tone(b, i * 0.35, 0.8, 392 / std::pow(1.12, i), 392 / std::pow(1.12, i), 0.7f, SAW, 0.02, 1400,
                 0.01);
    else if (name == "ResCoinUp")
        clang(b, 0, 0.4, 1800, 0.6f), clang(b, 0.06, 0.4, 2400, 0.5f);
    else if (name == "ResCoinDown")
        clang(b, 0, 0.4, 1300, 0.6f), clang(b, 0.07, 0.35, 1000, 0.5f);
    else if (name == "ResFood")
        tone(b, 0, 0.12, 180, 90, 1), noise(b, r, 0.02, 0.15, 0.4f, 2500);
    else if (name == "ResWater")
        for (int i = 0; i < 3; ++i)
            tone(b, i * 0.06, 0.08, 500 + 150 * i, 1200 + 200 * i, 0.6f);
    else if (name == "ResWine")
        for (int i = 0; i < 3; ++i)
            tone(b, i * 0.11, 0.12, 260, 180, 0.8f, TRI);
    else if (name == "TimeUp")
        for (int i = 0; i < 3; ++i)
            tone(b, i * 0.25, 0.2, 880, 880, 0.7f, SQUARE, 0.003, 3000);
    else if (name == "CardSort")
        noise(b, r, 0, 0.14, 0.7f, 5000, 1500, 0.02, 2500);
    else if (name == "CardPlace")
        noise(b, r, 0, 0.09, 0.8f, 3000, 400), tone(b, 0, 0.06, 300, 200, 0.4f);
    else if (name == "CardPlaceDenied")
        tone(b, 0, 0.2, 120, 110, 0.8f, SQUARE, 0.003, 900), noise(b, r, 0, 0.08, 0.3f, 3000, 400);
    else if (name == "CardDiscard")
        noise(b, r, 0, 0.25, 0.7f, 7000, 1000, 0.01, 1500);
    else if (name == "CardPickup")
        noise(b, r, 0, 0.1, 0.6f, 3000, 1200, 0.02, 7000);
    else if (name == "Execution")
        tone(b, 0, 0.4, 90, 40, 1), noise(b, r, 0, 0.3, 0.6f, 1500), clang(b, 0.05, 1.5, 110, 0.5f);
    else if (name == "TrainingDone")
        for (int i = 0; i < 4; ++i)
            tone(b, i * 0.05, 0.8, 523.25 * std::pow(2, i * 4 / 12.0), 523.25 * std::pow(2, i * 4 / 12.0),
                 0.5f, TRI);
    return b;
}

// base and bright scale the same set of shapes, so the voices differ in pitch and brightness but
// not in gesture. With base 210, HurtSmall slides from 315 to 189 Hz.
Buf gladiatorVoice(const std::string& kind, double base, double bright, Rng& r) {
    Buf b;
    // rfind with position 0 tests for a prefix. Within the group, a size that is neither Small nor
    // Medium gets the longest duration.
    if (kind.rfind("Swing", 0) == 0) {
        double d = kind == "SwingSmall" ? 0.18 : kind == "SwingMedium" ? 0.24 : 0.32;
        voice(b, r, 0, d, base * 1.1, base * 0.95, 0.8f, 0.6, bright);
    } else if (kind.rfind("Hurt", 0) == 0) {
        double d = kind == "HurtSmall" ? 0.25 : kind == "HurtMedium" ? 0.35 : 0.45;
        voice(b, r, 0, d, base * 1.5, base * 0.9, 1.0f, 0.4, bright * 1.2);
    } else if (kind == "Die") {
        voice(b, r, 0, 1.0, base * 1.3, base * 0.55, 1.0f, 0.5, bright);
    } else if (kind == "Victory") {
        voice(b, r, 0, 0.7, base, base * 1.45, 1.0f, 0.3, bright * 1.3);
    } else { // AbsorbHit
        voice(b, r, 0, 0.15, base * 0.9, base * 0.8, 0.8f, 0.7, bright * 0.8);
    }
    return b;
}

Buf genericSound(const std::string& kind, Rng& r) {
    Buf b;
    if (kind == "FootFall")
        tone(b, 0, 0.1, 120, 60, 0.8f), noise(b, r, 0, 0.08, 0.5f, 900);
    else if (kind == "FootFallHeavy")
        tone(b, 0, 0.16, 90, 40, 1), noise(b, r, 0, 0.12, 0.6f, 700);
    else if (kind == "FootFallChained")
        tone(b, 0, 0.1, 120, 60, 0.7f), clang(b, 0.01, 0.2, 2100, 0.3f), clang(b, 0.05, 0.2, 2600, 0.25f);
    else if (kind == "Roll")
        noise(b, r, 0, 0.45, 0.8f, 600, 80, 0.1, 1800);
    else if (kind == "RollHeavy")
        noise(b, r, 0, 0.6, 0.9f, 400, 50, 0.12, 1200), tone(b, 0.3, 0.2, 80, 50, 0.5f);
    else if (kind == "HitSmall")
        noise(b, r, 0, 0.1, 0.8f, 3000, 200), tone(b, 0, 0.1, 200, 120, 0.6f);
    else if (kind == "HitMedium")
        noise(b, r, 0, 0.16, 0.9f, 2500, 150), tone(b, 0, 0.16, 160, 80, 0.8f);
    else if (kind == "HitLarge")
        noise(b, r, 0, 0.25, 1.0f, 2000, 100), tone(b, 0, 0.3, 120, 50, 1.0f);
    return b;
}

struct Material {
    // Ends with a slash, because main puts it straight between the path prefix and the action.
    const char* name;
    bool metal;
    double pitch; // strike pitch
    double size;  // 0 small .. 1 large
};

Buf equipSound(const Material& m, const std::string& action, Rng& r) {
    Buf b;
    if (action == "Swing") {
        double d = 0.18 + 0.2 * m.size;
        // The attack takes half the duration, so the swish peaks in the middle while its cutoff
        // climbs to 3500 Hz. A size of 0.1 gives 0.2 s starting at 1240 Hz; larger items are
        // longer and start duller.
        noise(b, r, 0, d, 0.8f, 700 + 600 * (1 - m.size), 200, d * 0.5, 3500);
    } else if (action == "Attack" || action == "Defend") {
        // Both actions share one strike. Defending lowers the ring of metal by a fifth of its
        // frequency and adds a thud below.
        bool def = action == "Defend";
        if (m.metal)
            clang(b, 0, 0.5 + 0.4 * m.size, m.pitch * (def ? 0.8 : 1.0), 0.8f);
        else
            tone(b, 0, 0.12, m.pitch, m.pitch * 0.7, 0.9f, TRI), noise(b, r, 0, 0.1, 0.5f, 2500, 300);
        noise(b, r, 0, 0.05, 0.6f, 6000, 1000);
        if (def) tone(b, 0, 0.15, 140, 80, 0.6f);
    } else { // Break
        noise(b, r, 0, 0.3, 1.0f, 5000, 300);
        if (m.metal) clang(b, 0, 0.3, m.pitch * 1.3, 0.6f);
        // Four bits of debris. Starts are 0.06 s apart, and 0.04 s of sound plus at most 0.02 s of
        // jitter fits that gap, so they do not overlap.
        for (int i = 0; i < 4; ++i)
            noise(b, r, 0.08 + 0.06 * i + 0.02 * r.uni(), 0.04, 0.4f, 4000, 800);
    }
    return b;
}

// A crowd: many voices, made of bands of noise that swell and ebb.
Buf crowd(double dur, double cheer, double boo, Rng& r, double swell = 0) {
    Buf b;
    fit(b, dur);
    for (int k = 0; k < 14; ++k) {
        // Voices enter during the first 30% and, since d is what remains, all end together at dur.
        double t0 = r.uni() * dur * 0.3;
        double d = dur - t0;
        // The centre of each band rises with cheer: at 0.2 it falls between 480 and 680 Hz, and
        // the band reaches from half to twice that.
        double lo = 300 + 900 * cheer + 200 * r.uni();
        noise(b, r, t0, d, 0.25f, lo * 2, lo * 0.5, d * 0.3);
    }
    // The count is cut to a whole number, so a boo of 0.9 gives 9 voices and anything below 0.1
    // gives none.
    for (int k = 0; k < static_cast<int>(boo * 10); ++k) {
        double f = 110 + 60 * r.uni();
        tone(b, r.uni() * 0.3, dur * 0.9, f, f * 0.93, 0.25f, SAW, 0.15, 500, 0.02);
    }
    for (int k = 0; k < static_cast<int>(cheer * 8); ++k) {
        double f = 600 + 500 * r.uni();
        tone(b, r.uni() * dur * 0.5, 0.4 + r.uni(), f, f * 1.2, 0.12f, SAW, 0.05, 2000, 0.03);
    }
    // Runs last and spans the actual buffer, which late voices may have stretched beyond dur. With
    // swell 0.8 the level goes from 0.2 at the edges to 1 in the middle.
    if (swell > 0)
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] *= static_cast<float>(1 - swell + swell * std::sin(PI * static_cast<double>(i) / b.size()));
    return b;
}

Buf crowdLoop(double dur, double cheer, double boo, Rng& r) {
    Buf b;
    // Renders one second more than the loop, so that seam() has a tail to lay over the start.
    fit(b, dur + 1);
    double lo = 0;
    double a = 1 - std::exp(-2 * PI * (500 + 800 * cheer) / SR);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / SR;
        lo += a * (r.next() - lo);
        // The two sines make 3 and 5 whole cycles in dur, so the level at the end of the loop
        // matches the level at its start. It stays between 0.5 and 1.
        double wob = 0.75 + 0.25 * std::sin(2 * PI * t / dur * 3) * std::sin(2 * PI * t / dur * 5 + 1);
        b[i] += static_cast<float>(lo * wob * 2);
    }
    for (int k = 0; k < static_cast<int>(boo * 8); ++k) {
        double f = 105 + 50 * r.uni();
        // Each drone lasts a quarter of the loop and they start an eighth apart, so neighbours
        // overlap. The last of eight runs past dur and is folded back by seam().
        tone(b, k * dur / 8, dur / 4, f, f * 0.95, 0.15f, SAW, 0.3, 500, 0.02);
    }
    for (int k = 0; k < static_cast<int>(cheer * 10); ++k) {
        double f = 700 + 400 * r.uni();
        tone(b, r.uni() * dur, 0.5, f, f * 1.15, 0.06f, SAW, 0.08, 2200, 0.03);
    }
    seam(b, 0, dur);
    return b;
}

// ---- music ----

double midi(double n) {
    // Note 69 is 440 Hz and 12 steps double the frequency. Fractions are allowed, which pad() uses
    // for its detuning.
    return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

void pad(Buf& b, double t, double dur, double note, float amp) {
    // Three copies, 0.08 semitone apart, drift in and out of phase and sound wider than one.
    for (double d : {-0.08, 0.0, 0.08})
        tone(b, t, dur, midi(note + d), midi(note + d), amp, SAW, dur * 0.4, 900);
}

// Lays the track out in beats: waiting groove 0 to 8, count-down to 18, fight 18 to 30. beat is an
// output: main needs it to place loops and markers at these same beats, so the two must be changed
// together.
Buf battleTrack(int n, double bpm, double& beat, Rng& r) {
    beat = 60.0 / bpm;
    const int roots[] = {45, 47, 43, 50, 48, 46, 44, 42};
    // n counts from 1; beyond 8 the roots repeat.
    double root = roots[(n - 1) % 8];
    Buf b;
    auto T = [&](double beats) { return beats * beat; };
    // Waiting groove: beats 0..8.
    for (int i = 0; i < 8; ++i) {
        // The fourth drum of each group is a fifth higher. At the tempos main uses, all of the
        // groove dies out by beat 8, so this part can repeat without seam().
        tom(b, T(i), midi(root - 12 + (i % 4 == 3 ? 7 : 0)), 0.8f);
        if (i % 2 == 1) hat(b, r, T(i + 0.5), 0.3f);
    }
    pad(b, 0, T(8), root + 12, 0.12f);
    // Count-down: four big drums and the heavy hit.
    for (int k = 0; k < 4; ++k) {
        // Beats 10, 12, 14 and 16, which main marks as CNT1 to CNT4. Each step is three semitones
        // higher, and its tone lasts until the next one.
        double t = T(10 + 2 * k);
        kick(b, t, 1.0f);
        tom(b, t, midi(root + 3 * k), 0.9f);
        noise(b, r, t, 0.5, 0.3f, 3000, 200);
        tone(b, t, T(2), midi(root + 12 + 3 * k), midi(root + 12 + 3 * k), 0.3f, SAW, 0.01, 1500);
    }
    for (int i = 8; i < 18; ++i)
        hat(b, r, T(i), 0.15f);
    double heavy = T(18);
    kick(b, heavy, 1.0f);
    noise(b, r, heavy, 1.0, 0.6f, 4000, 100);
    clang(b, heavy, 1.5, midi(root + 24), 0.4f);
    // The fight: beats 18..30, repeated.
    const int scale[] = {0, 3, 5, 7, 10, 12, 7, 5};
    // Two beats more than the loop holds. They and the ringing notes, up to beat 34 for the last
    // pad, are what seam() folds over the start of the fight.
    for (int i = 0; i < 12 + 2; ++i) {
        double t = T(18 + i);
        if (i % 2 == 0)
            kick(b, t, 0.9f);
        else
            snare(b, r, t, 0.6f);
        hat(b, r, t + T(0.5), 0.25f);
        tone(b, t, T(0.9), midi(root - 12 + (i % 4 == 2 ? 5 : 0)), midi(root - 12 + (i % 4 == 2 ? 5 : 0)),
             0.5f, SAW, 0.005, 400);
        // Steps of 3 through 8 entries visit each entry once in 8 beats, and n shifts the starting
        // point: for track 1 the notes begin 3, 10, 5.
        pluck(b, r, t, T(1.0), midi(root + 12 + scale[(i * 3 + n) % 8]), 0.35f);
        if (i % 4 == 0) pad(b, t, T(4), root + 12 + (i % 8 == 4 ? 5 : 0), 0.08f);
    }
    // Folds the tail onto beat 18, not beat 0, as the intro plays once. The cut at beat 30 matches
    // the length main passes for the event.
    seam(b, T(18), T(30));
    return b;
}

Buf plucked(double bpm, const std::vector<int>& chords, int perChord, double root, Rng& r, float amp,
            bool drums, double damp = 0.996) {
    double beat = 60.0 / bpm;
    Buf b;
    const int tri[] = {0, 7, 12, 16, 12, 7};
    for (std::size_t c = 0; c < chords.size(); ++c) {
        for (int i = 0; i < perChord; ++i) {
            // Steps are half beats, so perChord = 6 means three beats per chord. Each note lasts
            // two beats and rings on over the next ones, past the end of the last chord too.
            double t = (c * perChord + i) * beat * 0.5;
            pluck(b, r, t, beat * 2, midi(root + chords[c] + tri[i % 6]), amp, damp);
        }
        pad(b, c * perChord * beat * 0.5, perChord * beat * 0.5, root + chords[c], 0.05f);
        // One drum per beat, as it moves two half-beat steps at a time.
        if (drums)
            for (int i = 0; i < perChord / 2; ++i)
                tom(b, (c * perChord + 2 * i) * beat * 0.5, midi(root - 12 + chords[c]), 0.4f);
    }
    return b;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundsynth <audio folder>\n";
        return 2;
    }
    Maker mk;
    mk.folder = argv[1];
    std::filesystem::create_directories(mk.folder);
    // Seeding from the event's own path keeps sounds independent: adding or removing one leaves
    // the noise of the others unchanged. The crowd, battle and music blocks below share one
    // generator each instead.
    auto rng = [](const std::string& p) { return Rng(hashOf(p)); };

    // Interface and staff.
    for (int k = 0; k < SOUND_KIND_COUNT; ++k) {
        std::string u = soundKindPart(SoundFamily::Ui, k);
        if (!u.empty()) {
            std::string p = "event:/UI/" + u;
            Rng r = rng(p);
            mk.add(p, fileName(p), uiSound(u, r));
        }
        std::string n = soundKindPart(SoundFamily::Npc, k);
        if (!n.empty()) {
            std::string p = "event:/NPC/" + n;
            Rng r = rng(p);
            Buf b;
            if (n == "Hail")
                voice(b, r, 0, 0.35, 180, 260, 1, 0.3, 1500);
            else
                voice(b, r, 0, 0.18, 200, 170, 1, 0.3, 1400), voice(b, r, 0.2, 0.25, 190, 150, 1, 0.3, 1400);
            mk.add(p, fileName(p), b);
        }
    }
    // Gladiator voices, one set per voice folder.
    const double voiceBase[] = {210, 150, 105, 300};
    const double voiceBright[] = {1800, 1400, 1000, 2400};
    for (int v = 0; v < 4; ++v) {
        for (int k = 0; k < SOUND_KIND_COUNT; ++k) {
            std::string g = soundKindPart(SoundFamily::Glad, k);
            if (g.empty()) continue;
            std::string p = std::string("event:/Gladiator/") + GLADIATOR_VOICES[v] + g;
            Rng r = rng(p);
            mk.add(p, fileName(p), gladiatorVoice(g, voiceBase[v], voiceBright[v], r), {"gain 0.9"});
        }
    }
    for (int k = 0; k < SOUND_KIND_COUNT; ++k) {
        std::string g = soundKindPart(SoundFamily::GladGeneric, k);
        if (g.empty()) continue;
        std::string p = "event:/Gladiator/Generic/" + g;
        Rng r = rng(p);
        mk.add(p, fileName(p), genericSound(g, r));
    }
    // Boss and lion.
    for (std::string s : {"Swing", "HurtSmall", "HurtLarge", "Taunt"}) {
        std::string p = "event:/Boss/" + s;
        Rng r = rng(p);
        Buf b;
        if (s == "Swing")
            voice(b, r, 0, 0.35, 80, 70, 1, 1.0, 700);
        else if (s == "HurtSmall")
            voice(b, r, 0, 0.35, 110, 75, 1, 0.6, 800);
        else if (s == "HurtLarge")
            voice(b, r, 0, 0.7, 120, 55, 1, 0.7, 800);
        else
            voice(b, r, 0, 1.2, 70, 95, 1, 0.8, 900), noise(b, r, 0, 1.2, 0.4f, 400, 60, 0.2);
        mk.add(p, fileName(p), b);
    }
    for (std::string s : {"Attack", "Hurt", "Chew"}) {
        std::string p = "event:/Lion/" + s;
        Rng r = rng(p);
        Buf b;
        if (s == "Attack")
            voice(b, r, 0, 0.8, 140, 90, 1, 1.2, 1100), noise(b, r, 0, 0.8, 0.5f, 800, 100, 0.1);
        else if (s == "Hurt")
            voice(b, r, 0, 0.35, 500, 300, 1, 0.5, 2500);
        else
            for (int i = 0; i < 5; ++i)
                noise(b, r, i * 0.15, 0.1, 0.8f, 2500, 300), tone(b, i * 0.15, 0.08, 150, 90, 0.4f);
        mk.add(p, fileName(p), b);
    }
    // Equipment: each material with each action.
    const Material materials[] = {{"BladeSmall/", true, 2400, 0.1}, {"BladeMedium/", true, 1800, 0.4},
                                  {"BladeLarge/", true, 1300, 0.8}, {"ShieldMetal/", true, 700, 0.7},
                                  {"ShieldWood/", false, 220, 0.6}, {"Polearm/", false, 300, 0.7},
                                  {"WoodWeapon/", false, 350, 0.3}, {"Sledge/", true, 450, 1.0}};
    // Eight materials with four actions make 32 events, each with its own seed.
    for (const Material& m : materials) {
        for (std::string a : {"Attack", "Defend", "Swing", "Break"}) {
            std::string p = std::string("event:/Equip/") + m.name + a;
            Rng r = rng(p);
            mk.add(p, fileName(p), equipSound(m, a, r));
        }
    }
    {
        std::string p = "event:/Equip/ChainBreak";
        Rng r = rng(p);
        Buf b;
        for (int i = 0; i < 6; ++i)
            clang(b, i * 0.05 + 0.02 * r.uni(), 0.3, 1800 + 500 * r.uni(), 0.4f);
        noise(b, r, 0, 0.15, 0.6f, 6000, 1000);
        mk.add(p, fileName(p), b);
    }
    // Crowd.
    {
        // One generator serves the whole block, so reordering these calls, or changing how much
        // one of them draws, changes the sounds after it.
        Rng r = rng("crowd");
        mk.add("event:/Crowd/taunt", "sfx/Crowd_taunt.wav", crowd(1.3, 0.2, 0.9, r, 0.8), {}, 0.7f);
        mk.add("event:/Crowd/reaction", "sfx/Crowd_reaction.wav", crowd(1.1, 0.9, 0.0, r, 0.8), {}, 0.7f);
        mk.add("event:/Crowd/HugeFinishCheer", "sfx/Crowd_HugeFinishCheer.wav", crowd(3.0, 1.0, 0.0, r, 0.9),
               {}, 0.85f);
        mk.add("event:/Crowd/HugeFinishBoo", "sfx/Crowd_HugeFinishBoo.wav", crowd(3.0, 0.0, 1.0, r, 0.9), {},
               0.85f);
        // The loop end is written out as text and must agree with the duration given to crowdLoop,
        // here 8.0.
        mk.add("event:/Crowd/HugeIdle", "loops/Crowd_HugeIdle.wav", crowdLoop(8.0, 0.2, 0.0, r),
               {"loop 0 8.000", "fade 2.0"}, 0.5f);
        mk.add("event:/Crowd/HugeVote", "loops/Crowd_HugeVote.wav", crowdLoop(6.0, 0.8, 0.1, r),
               {"param Vote 0 1 0.5 gain 0.2 1.0", "loop 0 6.000", "fade 1.5"}, 0.7f);
        mk.add("event:/Crowd/HugeBoo", "loops/Crowd_HugeBoo.wav", crowdLoop(6.0, 0.1, 1.0, r),
               {"param Vote 0 1 0 gain 0.2 1.0", "loop 0 6.000", "fade 1.5"}, 0.7f);
    }
    // Officials.
    for (std::string who : {"Mag", "Leg"}) {
        for (std::string how : {"Good", "Bad"}) {
            std::string p = "event:/" + who + "/" + how;
            Buf b;
            // Good climbs a major third and adds the fifth, making a major chord; Bad drops a
            // minor third. The second note starts at 0.22 s, before the first has ended.
            double root = who == "Mag" ? 60 : 55;
            int step = how == "Good" ? 4 : -3;
            Wave w = who == "Mag" ? SAW : SQUARE;
            tone(b, 0, 0.3, midi(root), midi(root), 0.7f, w, 0.02, 1500);
            tone(b, 0.22, 0.6, midi(root + step), midi(root + step), 0.7f, w, 0.02, 1500, 0.01);
            if (how == "Good") tone(b, 0.22, 0.6, midi(root + 7), midi(root + 7), 0.4f, w, 0.02, 1500);
            mk.add(p, fileName(p), b);
        }
    }
    // Battle: tally, stings, roll, tracks.
    {
        Rng r = rng("battle");
        Buf hit;
        kick(hit, 0, 1);
        noise(hit, r, 0, 0.25, 0.6f, 3000, 150);
        clang(hit, 0, 0.6, 220, 0.3f);
        mk.add("event:/Battle/TallyBoxHit", "sfx/Battle_TallyBoxHit.wav", hit);

        Buf win;
        const int fan[] = {0, 4, 7, 12, 7, 12, 16};
        for (int i = 0; i < 7; ++i)
            tone(win, i * 0.18, i == 6 ? 1.6 : 0.3, midi(60 + fan[i]), midi(60 + fan[i]), 0.6f, SAW, 0.01,
                 2200, 0.01);
        for (int i = 0; i < 7; ++i)
            snare(win, r, i * 0.18, 0.3f);
        // 1.08 s is 6 * 0.18, the start of the last and longest fanfare note.
        pad(win, 1.08, 1.8, 60, 0.2f);
        mk.add("event:/Battle/Victory", "music/Battle_Victory.wav", win, {"fade 1.0"});

        Buf lose;
        const int fall[] = {7, 3, 0, -2, -5};
        for (int i = 0; i < 5; ++i)
            tone(lose, i * 0.4, i == 4 ? 1.8 : 0.6, midi(57 + fall[i]), midi(57 + fall[i]), 0.6f, SAW, 0.03,
                 1000, 0.01);
        tom(lose, 1.6, 70, 0.8f);
        mk.add("event:/Battle/Defeat", "music/Battle_Defeat.wav", lose, {"fade 1.0"});

        Buf roll;
        // Forty strokes 0.06 s apart fill 2.4 s, getting louder as they go. The final hit, and the
        // Start marker in the manifest, sit on that moment and must move with it.
        for (int i = 0; i < 40; ++i)
            snare(roll, r, i * 0.06, 0.2f + 0.6f * i / 40.0f);
        kick(roll, 2.4, 1.0f);
        clang(roll, 2.4, 0.8, 330, 0.4f);
        mk.add("event:/Battle/ConfigRoll", "music/Battle_ConfigRoll.wav", roll,
               {"marker Start 2.400", "fade 0.5"});

        for (int n = 1; n <= 8; ++n) {
            std::string p = "event:/Battle/Music" + std::to_string(n);
            Rng tr = rng(p);
            double beat = 0;
            // Fills in beat, so it has to run before the lines below use it. Track 1 is at 116
            // bpm, one beat being about 0.517 s, which puts its first loop at 0 to 4.138 and CNT1
            // at 5.172.
            Buf b = battleTrack(n, 112 + 4 * n, beat, tr);
            std::vector<std::string> extra = {"param RunIntro 0 1 0",
                                              "loop 0 " + num(8 * beat) + " RunIntro 1",
                                              "loop " + num(18 * beat) + " " + num(30 * beat)};
            for (int k = 0; k < 4; ++k)
                extra.push_back("marker CNT" + std::to_string(k + 1) + " " + num((10 + 2 * k) * beat));
            // Just before the fight's loop, so it is heard once and not on every pass.
            extra.push_back("marker HEAVY " + num(18 * beat - 0.02));
            extra.push_back("fade 2.0");
            mk.add(p, "music/Battle_Music" + std::to_string(n) + ".wav", b, extra, 0.85f, 30 * beat);
        }
    }
    // Menu, credits, ludus music and ambiences.
    {
        Rng r = rng("music");
        Buf menu = plucked(84, {0, 5, 3, 7, 0, 5, 8, 7}, 6, 50, r, 0.4f, true);
        // Repeats the arithmetic inside plucked(): 8 chords of 6 half beats at 84 bpm, about
        // 17.143 s. A change to the chord list or tempo above has to be made here too, or the loop
        // will cut the music wrongly.
        double menuLen = 8 * 6 * (60.0 / 84) * 0.5;
        seam(menu, 0, menuLen);
        mk.add("event:/MainMenuMusic", "music/MainMenuMusic.wav", menu,
               {"loop 0 " + num(menuLen), "fade 2.0"}, 0.8f, menuLen);
        Buf credits = plucked(96, {0, 7, 9, 5, 0, 7, 5, 7, 0, 9, 5, 7}, 6, 55, r, 0.4f, true);
        // 12 chords this time, which comes to 22.5 s.
        double credLen = 12 * 6 * (60.0 / 96) * 0.5;
        seam(credits, 0, credLen);
        mk.add("event:/CreditsMusic", "music/CreditsMusic.wav", credits,
               {"loop 0 " + num(credLen), "fade 2.0"}, 0.8f, credLen);
        // The ludus pieces end rather than loop, so the rotation moves on.
        Buf drone;
        for (double n : {38.0, 45.0, 50.0})
            tone(drone, 0, 12, midi(n), midi(n), 0.3f, SAW, 4.0, 500, 0.004);
        noise(drone, r, 0, 12, 0.1f, 300, 40, 5.0);
        mk.add("event:/Ludus/Drone", "music/Ludus_Drone.wav", drone, {"fade 2.0"}, 0.7f);
        // Not passed through seam(), so the last notes ring out. The higher damp makes the strings
        // last longer.
        Buf light = plucked(100, {0, 5, 7, 5, 0, 3, 5, 7}, 6, 62, r, 0.35f, false, 0.998);
        mk.add("event:/Ludus/LightMusic", "music/Ludus_LightMusic.wav", light, {"fade 2.0"}, 0.7f);

        Buf night;
        // One second more than the 8 s loop. Chirps that start after 8 s are folded back to the
        // beginning instead of being lost.
        fit(night, 9);
        noise(night, r, 0, 9, 0.15f, 300, 50, 2.0);
        for (int i = 0; i < 28; ++i) {
            double t = i * 0.3 + 0.05 * r.uni();
            for (int k = 0; k < 3; ++k)
                tone(night, t + k * 0.035, 0.025, 4200, 4300, 0.25f);
        }
        seam(night, 0, 8);
        mk.add("event:/Ludus/EnvironmentNight", "loops/Ludus_EnvironmentNight.wav", night,
               {"loop 0 8.000", "fade 2.0"}, 0.5f);
        Buf morning;
        fit(morning, 9);
        noise(morning, r, 0, 9, 0.1f, 500, 80, 2.0);
        for (int i = 0; i < 14; ++i) {
            double t = r.uni() * 8;
            double f = 2500 + 1500 * r.uni();
            for (int k = 0; k < 3; ++k)
                tone(morning, t + k * 0.09, 0.07, f, f * 1.4, 0.25f);
        }
        seam(morning, 0, 8);
        mk.add("event:/Ludus/EnvironmentMorning", "loops/Ludus_EnvironmentMorning.wav", morning,
               {"loop 0 8.000", "fade 2.0"}, 0.5f);
        Buf day = crowdLoop(8.0, 0.1, 0.0, r);
        noise(day, r, 0, 8, 0.3f, 250, 30, 3.0);
        // crowdLoop already closed this loop and the added noise ends exactly at 8 s, so there is
        // no tail to fold; this just fades the last 10 ms of the mix.
        seam(day, 0, 8);
        mk.add("event:/Ludus/EnvironmentDay", "loops/Ludus_EnvironmentDay.wav", day,
               {"loop 0 8.000", "fade 2.0"}, 0.45f);
        Buf rain;
        fit(rain, 9);
        noise(rain, r, 0, 9, 0.5f, 6000, 1500, 0.5);
        for (int i = 0; i < 60; ++i)
            noise(rain, r, r.uni() * 8.8, 0.03, 0.3f, 3000, 800);
        seam(rain, 0, 8);
        mk.add("event:/Ludus/EnvironmentRain", "loops/Ludus_EnvironmentRain.wav", rain,
               {"loop 0 8.000", "fade 2.0"}, 0.5f);
    }

    std::ofstream bank(mk.folder + "/Master Bank.bank");
    std::ofstream strings(mk.folder + "/Master Bank.strings.bank");
    bank << "velmor-sound-bank 1\n# Made by soundsynth; every sample is synthesised.\n";
    strings << "velmor-sound-strings 1\n";
    // Written last, once all lengths are known. Both files list the events in the same order, the
    // second with paths alone.
    for (const Event& e : mk.events) {
        bank << "event " << e.path << "\n  sample " << e.file << "\n  length " << num(e.length) << "\n";
        for (const std::string& x : e.extra)
            bank << "  " << x << "\n";
        strings << e.path << "\n";
    }
    // Also catches a WAV that failed earlier, so a non-zero exit can mean that the banks exist but
    // a sample does not.
    if (!bank || !strings || !mk.ok) {
        std::cerr << "soundsynth: could not write the banks\n";
        return 1;
    }
    std::cout << "soundsynth: " << mk.events.size() << " events\n";
    return 0;
}
