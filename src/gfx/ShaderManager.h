#pragma once
#include <allegro5/allegro.h>

#include "core/Ani.h"
#include "gfx/SpriteNames.h"

// The game's GLSL programs, the colour-grading lookup textures, the depth
// texture for scene drawing, the background blur and film noise. Every
// operation but loading and cleanup does nothing until the menu's programs and
// the tables have loaded (`ready`). Main thread only: it owns the OpenGL context.
class ShaderManager {
  public:
    virtual ~ShaderManager() = default;

    void LUTDrawing();
    void blur(ALLEGRO_BITMAP* bitmap);
    void setDrawDepth(float depth);
    void setSaturation(bool saturated);
    void setMaxBrightness(float bright);
    // The scene program's fill: colour mixed over a figure's opaque pixels.
    void setFill(float amount);
    void setFillColour(const ALLEGRO_COLOR& colour);
    // Figures drawn with an outline go through a program of their own, which
    // takes over the scene program's depth, greying, brightness cap and fill;
    // outlineOff gives the target the scene program back, with what was set meanwhile.
    void outlineOn(float pixelSizeX, float pixelSizeY, const ALLEGRO_COLOR& colour);
    void outlineOff();
    void useDepth(bool enable, bool clear);
    // Depth writes stay on but every pixel passes: what is drawn now lies over all before it.
    void depthAlwaysPasses();
    void cleanup();
    // Whether the scene program (PIXEL.txt) is the one in use.
    bool defaultProgramCurrent() const;
    // Whether the one-table gradings at this mix can also lay a vignette over
    // the picture (mixLUTs and mixLUTsUnderInterface given one) and come out
    // as drawing it over the picture first would. Their programs are made on
    // the first call, as only a fight needs them.
    bool canGradeWithVignette(float mix);

    bool ready = false;
    float currentDepth = 0.0f;
    int depthErrorCount = 0;
    ALLEGRO_BITMAP* lutBitmaps[MAX_LUTS] = {};
    unsigned lutTextures[MAX_LUTS] = {};
    float blurAmount = 0.0f;
    Ani blurAni;
    ALLEGRO_SHADER* defaultShader = nullptr;
    ALLEGRO_SHADER* outlineShader = nullptr;
    bool outlineActive = false;
    ALLEGRO_SHADER* colourCorrectShader = nullptr;
    ALLEGRO_SHADER* colourCorrectMultiShader = nullptr;
    ALLEGRO_SHADER* colourCorrectOneShader = nullptr; // the two-table program built to read one
    // The one-table program grading the interface layer as well and laying it over.
    ALLEGRO_SHADER* colourCorrectOneUiShader = nullptr;
    // The two one-table programs that lay a vignette over the picture first.
    ALLEGRO_SHADER* colourCorrectOneVigShader = nullptr;
    ALLEGRO_SHADER* colourCorrectOneUiVigShader = nullptr;
    bool vignetteProgramsTried = false;
    ALLEGRO_SHADER* blurShader = nullptr;
    ALLEGRO_SHADER* blendShader = nullptr;
    unsigned colourCorrectProgram = 0;
    unsigned colourCorrectMultiProgram = 0;
    unsigned colourCorrectOneProgram = 0;
    unsigned colourCorrectOneUiProgram = 0;
    unsigned colourCorrectOneVigProgram = 0;
    unsigned colourCorrectOneUiVigProgram = 0;
    unsigned defaultProgram = 0;
    unsigned outlineProgram = 0;
    unsigned blurProgram = 0;
    unsigned blendProgram = 0;
    bool noiseEnabled = false;
    bool noiseReseed = false;
    float noiseAmount = 0.0f;
    unsigned depthTexture_GL = 0;
    // Where the scene and outline programs keep their depth, greying and
    // brightness cap, looked up once they have linked (-1: the program lacks it).
    int depthLoc = -1;
    int desaturateLoc = -1;
    int maxBrightnessLoc = -1;
    int outlineDepthLoc = -1, outlineDesaturateLoc = -1, outlineMaxBrightnessLoc = -1;
    // What the scene program was last given, for the outline's to take over.
    float currentDesaturate = 0.0f, currentMaxBrightness = 0.0f, currentFill = 0.0f;
    float currentFillColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    // Used by loadShaders; public so the image format can be checked on its own.
    // `define` (a preprocessor name) is set before the pixel program's source when given.
    ALLEGRO_SHADER* createShader(const char* pixelFile, const char* vertexFile, unsigned* program,
                                 const char* define = nullptr);
    // Texture name of the 3-D table made from a lookup image; -1 without a bitmap.
    int createLUTTexture(ALLEGRO_BITMAP* bitmap);
    void createDepthTexture();
    // Film noise of the grading program just made current: fresh seeds, or the
    // two given (what an earlier program of this frame's grading took).
    void setNoiseUniforms(const float* seeds = nullptr);
};

// Reads the 16 x 16 x 16 table of a lookup image into out (12288 bytes, slice
// outermost, then row, then column; R, G, B per texel). The bitmap is locked
// for reading while it runs.
void readLUTTexels(ALLEGRO_BITMAP* bitmap, unsigned char* out);

// Builds the programs and lookup textures; once, at start-up, after the display exists.
void loadShaders();
// The same in two steps: the programs and tables the main menu draws with (it
// is `ready` after this one), then the programs and the depth texture only the
// school and the arena use.
void loadMenuShaders();
void loadSceneShaders();
// Makes the two-table light-cycle grading current: lutA at mix 0, lutB at mix 1.
// With seeds, the film noise takes those two in place of fresh ones. With a
// vignette (canGradeWithVignette): a bitmap the size of the picture holding,
// in 8 bits, what drawing the vignette would blend over each pixel; the
// grading lays it over the picture first.
void mixLUTs(float mix, int lutA, int lutB, const float* seeds = nullptr, ALLEGRO_BITMAP* vignette = nullptr);
// Makes current the program that grades a picture as mixLUTs does and the
// interface layer as LUTDrawing does, and lays the layer over the picture, in
// one pass: drawing the picture (a bitmap the size of the layer, at its own
// place) then gives the pixels of the two draws, one after the other. It takes
// the same random numbers for the film noise, in the same order, and gives the
// picture's two in `seeds` (for mixLUTs to grade the rest alike). False, with
// nothing changed, when the program cannot stand in for the two (during a
// change of light, between the tables).
bool mixLUTsUnderInterface(float mix, int lutA, int lutB, ALLEGRO_BITMAP* picture, ALLEGRO_BITMAP* interfaceLayer,
                           float seeds[2], ALLEGRO_BITMAP* vignette = nullptr);

extern ShaderManager shaderManager;
