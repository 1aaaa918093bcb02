// The seven colour-grading lookup images. Each is 256 x 16 pixels: 16 slices
// of 16 x 16 side by side; the pixel at column 16*b + r, row g holds the graded
// colour of the input (r, g, b) / 15.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "PixelCanvas.h"

namespace {

struct Col {
    float r, g, b;
};

float luma(Col c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

Col saturate(Col c, float s) {
    float l = luma(c);
    return {l + (c.r - l) * s, l + (c.g - l) * s, l + (c.b - l) * s};
}

Col contrast(Col c, float k, float pivot = 0.5f) {
    return {pivot + (c.r - pivot) * k, pivot + (c.g - pivot) * k, pivot + (c.b - pivot) * k};
}

Col mul(Col c, float r, float g, float b) {
    return {c.r * r, c.g * g, c.b * b};
}

Col add(Col c, float r, float g, float b) {
    return {c.r + r, c.g + g, c.b + b};
}

// Tints the shadows and the highlights separately (split toning).
Col splitTone(Col c, Col shadow, Col highlight, float amount) {
    float l = luma(c);
    float hs = 1.0f - l, hh = l;
    return {c.r + ((shadow.r - 0.5f) * hs + (highlight.r - 0.5f) * hh) * amount,
            c.g + ((shadow.g - 0.5f) * hs + (highlight.g - 0.5f) * hh) * amount,
            c.b + ((shadow.b - 0.5f) * hs + (highlight.b - 0.5f) * hh) * amount};
}

using Grade = Col (*)(Col);

Col neutral(Col c) {
    return c;
}

// Bright noon on the sand: warm, a touch more colour and contrast.
Col arenaDay(Col c) {
    c = saturate(c, 1.12f);
    c = contrast(c, 1.06f);
    return mul(c, 1.05f, 1.01f, 0.93f);
}

// Low sun for sunrise and sunset: orange highlights, purple shadows, a little darker.
Col arenaDusk(Col c) {
    c = splitTone(c, {0.42f, 0.36f, 0.62f}, {0.85f, 0.52f, 0.3f}, 0.45f);
    c = mul(c, 1.0f, 0.86f, 0.74f);
    return contrast(c, 1.05f, 0.45f);
}

// The school by day: soft, warm and a little lifted.
Col ludusDay(Col c) {
    c = saturate(c, 1.05f);
    c = add(mul(c, 1.02f, 1.0f, 0.95f), 0.02f, 0.02f, 0.01f);
    return c;
}

// Night: dark, cold, most of the colour gone.
Col ludusEvening(Col c) {
    c = saturate(c, 0.55f);
    c = mul(c, 0.42f, 0.5f, 0.78f);
    return add(c, 0.01f, 0.02f, 0.06f);
}

// Overcast and wet: grey, slightly cool, flatter.
Col ludusRain(Col c) {
    c = saturate(c, 0.5f);
    c = contrast(c, 0.88f);
    return mul(c, 0.8f, 0.84f, 0.9f);
}

// The pit by torchlight: dim, hard contrast, red-brown.
Col pit(Col c) {
    c = saturate(c, 0.85f);
    c = contrast(c, 1.18f, 0.4f);
    return mul(c, 0.92f, 0.72f, 0.58f);
}

uint8_t toByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

PixelCanvas makeLut(Grade grade) {
    PixelCanvas img(256, 16);
    for (int b = 0; b < 16; ++b)
        for (int g = 0; g < 16; ++g)
            for (int r = 0; r < 16; ++r) {
                Col c = grade({r / 15.0f, g / 15.0f, b / 15.0f});
                img.set(16 * b + r, g, Rgba{toByte(c.r), toByte(c.g), toByte(c.b), 255});
            }
    return img;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_luts <output folder>\n");
        return 2;
    }
    if (!al_init() || !al_init_image_addon()) {
        std::fprintf(stderr, "make_luts: cannot start Allegro and its image add-on\n");
        return 1;
    }
    const std::string dir = std::string(argv[1]) + "/";
    struct Out {
        const char* name;
        Grade grade;
    };
    // The names the shader manager loads, in the order of its table.
    const Out outs[] = {{"LUT_arena01_day.png", arenaDay},
                        {"LUT_arena01_dusk.png", arenaDusk},
                        {"LUT_ludus01_day.png", ludusDay},
                        {"LUT_ludus01_evening.png", ludusEvening},
                        {"LUT_ludus01_rain.png", ludusRain},
                        {"LUT_PIT01.png", pit},
                        {"LUT_UI.png", neutral}};
    for (const Out& o : outs)
        if (!makeLut(o.grade).save(dir + o.name)) {
            std::fprintf(stderr, "make_luts: cannot write %s%s\n", dir.c_str(), o.name);
            return 1;
        }
    return 0;
}
