// Allegro declares its loaded GL 2 and 3 entry points (shaders, framebuffers) only for unstable users.
#define ALLEGRO_UNSTABLE
#include "gfx/ShaderManager.h"

#include <allegro5/allegro_opengl.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "shell/DisplayManager.h"
#include "shell/GameFlow.h"
#include "shell/Resources.h"
#include "platform/Random.h"

// The single instance that the free functions below work on. Its ready flag guards most drawing
// calls: while it is false they return at once and leave the shader in use as it was.
ShaderManager shaderManager;

namespace {

// Entries along each side of a colour table. A table is a cube of 16 x 16 x 16 colours at 3 bytes
// each, so LUT_BYTES is 12288.
constexpr int LUT_SIZE = 16;
constexpr int LUT_BYTES = LUT_SIZE * LUT_SIZE * LUT_SIZE * 3;
// Index of the table that grades the interface layer. It is used without a range check, so
// MAX_LUTS must stay above it.
constexpr int LUT_UI = 6;

// Reads and logs the GL error flag after a call; true when there was none.
bool glOk(const char* logPrefix, const char* call = "") {
    // Reading the flag also clears it. An error left by an earlier unchecked call is therefore
    // reported under the name of the call checked here.
    GLenum err = glGetError();
    if (err == GL_NO_ERROR) return true;
    std::cout << logPrefix << call << err << "\n";
    return false;
}

// Binds a 3-D table to a texture unit and points a sampler of the current program at it.
// Logs the failure and returns false; `prefix` starts each log line.
bool bindLut(unsigned program, const char* uniform, int unit, unsigned texture, const char* prefix,
             const char* missingLine, bool missingEnds) {
    // The chosen unit is still the active one on return, so callers that go on to draw switch back
    // to unit 0 themselves.
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!glOk(prefix, " glActiveTexture(); ERROR: ")) return false;
    GLint loc = glGetUniformLocation(program, uniform);
    // The location is negative when the program has no such uniform in use. With missingEnds false
    // the table is still bound, and only the sampler is left unset.
    if (loc < 0) {
        std::cout << prefix << missingLine << loc << "\n";
        if (missingEnds) return false;
    }
    if (!glOk(prefix, " glGetUniformLocation(); ERROR: ")) return false;
    glBindTexture(GL_TEXTURE_3D, texture);
    if (!glOk(" glBindTexture(); ERROR: ")) return false;
    if (loc >= 0) {
        glUniform1i(loc, unit);
        if (!glOk(" glUniform1i(); ERROR: ")) return false;
    }
    return true;
}

} // namespace

// The image holds the cube as 16 square tiles side by side, one for each z. Entry x=3, y=2, z=5 is
// read from pixel (83, 2) and written from byte 3 * (5 * 256 + 2 * 16 + 3) = 3945. With x changing
// fastest, this is the order glTexImage3D expects. The caller provides LUT_BYTES bytes at out.
void readLUTTexels(ALLEGRO_BITMAP* bitmap, unsigned char* out) {
    // One lock around all 4096 reads spares al_get_pixel from locking the bitmap for each of them.
    al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    int i = 0;
    for (int z = 0; z < LUT_SIZE; ++z)
        for (int y = 0; y < LUT_SIZE; ++y)
            for (int x = 0; x < LUT_SIZE; ++x) {
                float r, g, b, a;
                al_unmap_rgba_f(al_get_pixel(bitmap, LUT_SIZE * z + x, y), &r, &g, &b, &a);
                // The cast drops the fraction, so 127.5 becomes 127; alpha is read but not kept.
                out[i++] = static_cast<unsigned char>(r * 255.0f);
                out[i++] = static_cast<unsigned char>(g * 255.0f);
                out[i++] = static_cast<unsigned char>(b * 255.0f);
            }
    al_unlock_bitmap(bitmap);
}

// Returns null only when Allegro cannot create the shader object, and then leaves *program
// untouched. A failed attach or build is logged and the shader is still returned, so a non-null
// result does not prove that the program works. The caller owns the shader; cleanup destroys those
// kept in the manager's fields.
ALLEGRO_SHADER* ShaderManager::createShader(const char* pixelFile, const char* vertexFile, unsigned* program,
                                            const char* define) {
    ALLEGRO_SHADER* shader = al_create_shader(ALLEGRO_SHADER_GLSL);
    if (!shader) {
        std::cout << "Could not create shader.\n";
        return nullptr;
    }
    if (!al_attach_shader_source_file(shader, ALLEGRO_VERTEX_SHADER, vertexFile))
        std::cout << "al_attach_shader_source_file failed:" << al_get_shader_log(shader) << "\n";
    bool attached = false;
    // Builds a variant of one pixel file by putting a #define line for each name in front of its
    // text: "ONE_TABLE WITH_INTERFACE" gives two lines. GLSL wants #version ahead of all other
    // code, so a file used this way cannot begin with one.
    if (define) {
        std::ifstream in(pixelFile, std::ios::binary);
        std::ostringstream source;
        std::istringstream names(define);
        for (std::string name; names >> name;)
            source << "#define " << name << "\n";
        source << in.rdbuf();
        // Testing the stream first keeps a file that could not be opened from being attached as
        // nothing but #define lines.
        attached = in && al_attach_shader_source(shader, ALLEGRO_PIXEL_SHADER, source.str().c_str());
    } else {
        attached = al_attach_shader_source_file(shader, ALLEGRO_PIXEL_SHADER, pixelFile);
    }
    if (!attached) std::cout << "al_attach_shader_source_file failed: " << al_get_shader_log(shader) << "\n";
    if (!al_build_shader(shader)) std::cout << "al_build_shader failed:" << al_get_shader_log(shader) << "\n";
    *program = al_get_opengl_program_object(shader);
    return shader;
}

// Copies one colour table to the graphics card and returns its GL texture name. A null bitmap
// gives -1 and a failed glGenTextures leaves 0, so callers take anything below 1 as failure.
// Errors in the steps between are logged but do not stop the upload.
int ShaderManager::createLUTTexture(ALLEGRO_BITMAP* bitmap) {
    if (!bitmap) return -1;
    std::vector<unsigned char> texels(LUT_BYTES);
    readLUTTexels(bitmap, texels.data());

    glEnable(GL_TEXTURE_3D);
    glOk(" glEnable(); ERROR: ");
    // The upload goes through unit 1, and unit 0, which Allegro draws bitmaps with, is made active
    // again at the end.
    glActiveTexture(GL_TEXTURE1);
    glOk(" glActiveTexture(); ERROR: ");
    // The texels are packed without padding between rows. The setting outlasts this function and
    // applies to later uploads too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glOk(" glPixelStorei(); ERROR: ");
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glOk(" glGenTextures(); ERROR: ");
    glBindTexture(GL_TEXTURE_3D, tex);
    glOk(" glBindTexture(); ERROR: ");
    // Linear filtering blends neighbouring entries, so 16 steps a channel still grade smoothly. It
    // is also needed because only level 0 is uploaded: the default minifying filter expects
    // mipmaps and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glOk(" glTexParameteri(); ERROR: ");
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glOk(" glTexParameteri(); ERROR: ");
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGB8, LUT_SIZE, LUT_SIZE, LUT_SIZE, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 texels.data());
    glOk(" glTexImage3D(); ERROR: ");
    glDisable(GL_TEXTURE_3D);
    glOk(" glDisable(); ERROR: ");
    glActiveTexture(GL_TEXTURE0);
    glOk(" glActiveTexture(); ERROR: ");
    return static_cast<int>(tex);
}

// Makes the depth buffer that useDepth attaches to the drawing target, as large as the game
// picture, or 640 x 360 while no size is set. The old texture name is overwritten and not deleted,
// so cleanup has to run before this is called again.
void ShaderManager::createDepthTexture() {
    const int w = displayManager.gameW > 0 ? displayManager.gameW : 640;
    const int h = displayManager.gameH > 0 ? displayManager.gameH : 360;
    // One byte a pixel, matching GL_UNSIGNED_BYTE in the upload. Zero is the farthest depth under
    // the GL_GREATER test that useDepth sets.
    std::vector<unsigned char> zeros(static_cast<size_t>(w) * h, 0);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE,
                 zeros.data());
    glOk(" glTexImage2D(); ERROR: ");
    glBindTexture(GL_TEXTURE_2D, 0);
    depthTexture_GL = tex;
}

// The menu part goes first because it alone decides ready; the scene part adds its programs
// without touching that flag.
void loadShaders() {
    loadMenuShaders();
    loadSceneShaders();
}

// Loads what the menu needs: the default program, the interface grading program and all the colour
// tables. A missing or undersized table ends the function early with ready still false, which
// turns off the calls that test it.
void loadMenuShaders() {
    ShaderManager& s = shaderManager;
    std::cout << "\nloadShaders()\n";
    s.ready = false; // until the menu's programs and every table are made
    // The shader files are opened by bare name, so the working directory has to be the shader
    // folder first.
    changeDir(ShaderPath);

    std::cout << "PIXEL.txt ... VERTEX.txt\n";
    s.defaultShader = s.createShader("PIXEL.txt", "VERTEX.txt", &s.defaultProgram);
    // Scene drawing sets these per sprite; the names are looked up once here.
    s.depthLoc = glGetUniformLocation(s.defaultProgram, "depth");
    s.desaturateLoc = glGetUniformLocation(s.defaultProgram, "desaturate");
    s.maxBrightnessLoc = glGetUniformLocation(s.defaultProgram, "maxBrightness");
    glGetError(); // a program that failed to build leaves an error we have already logged
    std::cout << "PIXEL_COLOUR_CORRECT.txt\n";
    s.colourCorrectShader = s.createShader("PIXEL_COLOUR_CORRECT.txt", "VERTEX.txt", &s.colourCorrectProgram);
    std::cout << " loading / building LUTS...\n";
    // Read on the processor only, so in memory: on the card each would be
    // sent there and read back.
    const int flags = al_get_new_bitmap_flags();
    // The flags are global to Allegro's bitmap creation, so every way out of the loop puts the old
    // ones back; a new return here must do the same.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    for (int i = 0; i < MAX_LUTS; ++i) {
        s.lutBitmaps[i] = al_load_bitmap(lutFileNames[i].c_str());
        if (!s.lutBitmaps[i]) {
            std::cout << "image file open error: " << lutFileNames[i] << "\n";
            al_set_new_bitmap_flags(flags);
            return;
        }
        // A smaller image would be read past its edge as black: the whole
        // scene graded to black. Such a table is refused as a missing one is.
        const int w = al_get_bitmap_width(s.lutBitmaps[i]), h = al_get_bitmap_height(s.lutBitmaps[i]);
        // The 16 tiles of 16 pixels need 256 x 16. A larger image is accepted, and only its top
        // left 256 x 16 pixels are read.
        if (w < LUT_SIZE * LUT_SIZE || h < LUT_SIZE) {
            std::cout << "colour table too small: " << lutFileNames[i] << " is " << w << " x " << h
                      << " pixels, a table needs at least " << LUT_SIZE * LUT_SIZE << " x " << LUT_SIZE
                      << "; the game runs without colour grading.\n";
            al_destroy_bitmap(s.lutBitmaps[i]);
            s.lutBitmaps[i] = nullptr;
            al_set_new_bitmap_flags(flags);
            return;
        }
        int name = s.createLUTTexture(s.lutBitmaps[i]);
        if (name < 1)
            std::cout << "ERROR:  " << static_cast<void*>(s.lutBitmaps[i]) << " handle returned=" << name
                      << "\n";
        // A table that could not be uploaded is stored as 0 and the loop carries on, so this case
        // does not hold back ready.
        s.lutTextures[i] = name > 0 ? static_cast<unsigned>(name) : 0;
    }
    al_set_new_bitmap_flags(flags);
    std::cout << "\n\n\n";
    s.ready = true;
}

void loadSceneShaders() {
    ShaderManager& s = shaderManager;
    // Only the school and the arena test depth: the menu draws without.
    s.createDepthTexture();
    // Set again because the working directory may have changed since the menu programs were
    // loaded.
    changeDir(ShaderPath);
    std::cout << "PIXEL.txt with OUTLINE\n";
    s.outlineShader = s.createShader("PIXEL.txt", "VERTEX.txt", &s.outlineProgram, "OUTLINE");
    // Uniform locations belong to one program, so the outline variant needs its own set even
    // though it comes from the same pixel file.
    s.outlineDepthLoc = glGetUniformLocation(s.outlineProgram, "depth");
    s.outlineDesaturateLoc = glGetUniformLocation(s.outlineProgram, "desaturate");
    s.outlineMaxBrightnessLoc = glGetUniformLocation(s.outlineProgram, "maxBrightness");
    // Clears any error the three lookups left, which setDrawDepth would otherwise find and take as
    // a reason to skip its value.
    glGetError();
    std::cout << "PIXEL_COLOUR_CORRECT_MULTI.txt\n";
    s.colourCorrectMultiShader =
        s.createShader("PIXEL_COLOUR_CORRECT_MULTI.txt", "VERTEX.txt", &s.colourCorrectMultiProgram);
    std::cout << "PIXEL_COLOUR_CORRECT_MULTI.txt with ONE_TABLE\n";
    s.colourCorrectOneShader =
        s.createShader("PIXEL_COLOUR_CORRECT_MULTI.txt", "VERTEX.txt", &s.colourCorrectOneProgram, "ONE_TABLE");
    // The arena and the interface layer graded and laid together in one pass.
    std::cout << "PIXEL_COLOUR_CORRECT_MULTI.txt with ONE_TABLE WITH_INTERFACE\n";
    s.colourCorrectOneUiShader = s.createShader("PIXEL_COLOUR_CORRECT_MULTI.txt", "VERTEX.txt",
                                                &s.colourCorrectOneUiProgram, "ONE_TABLE WITH_INTERFACE");
    // A program file that knows nothing of the layer builds without its
    // uniforms: the arena and the interface are then graded one after the other.
    if (s.colourCorrectOneUiShader)
        for (const char* name : {"ColorGradingLUT", "interfaceLUT", "interfaceLayer"})
            if (glGetUniformLocation(s.colourCorrectOneUiProgram, name) < 0) {
                std::cout << "PIXEL_COLOUR_CORRECT_MULTI.txt has no " << name
                          << ": the interface layer is graded in a pass of its own\n";
                // A null shader is the signal mixLUTsUnderInterface tests before it declines. The
                // loop must stop here, since the program it was querying is gone.
                al_destroy_shader(s.colourCorrectOneUiShader);
                s.colourCorrectOneUiShader = nullptr;
                s.colourCorrectOneUiProgram = 0;
                break;
            }
    std::cout << "pixel_blur.txt\n";
    s.blurShader = s.createShader("pixel_blur.txt", "VERTEX.txt", &s.blurProgram);
    std::cout << "pixel_blend.txt\n";
    s.blendShader = s.createShader("pixel_blend.txt", "VERTEX.txt", &s.blendProgram);
}

// Works on the shader in use, so the grading shader must be selected first. Given seeds are passed
// on and draw no random numbers, which lets a pass repeat the grain of another. Without seeds,
// noiseReseed draws two new ones; when that is off too, the program keeps the seeds it last had.
void ShaderManager::setNoiseUniforms(const float* seeds) {
    if (!noiseEnabled) return;
    if (seeds) {
        al_set_shader_float("randSeed", seeds[0]);
        al_set_shader_float("randSeed2", seeds[1]);
    } else if (noiseReseed) {
        al_set_shader_float("randSeed", gameRand() / 32767.0f);
        al_set_shader_float("randSeed2", gameRand() / 32767.0f + 1.0f);
    }
    al_set_shader_float("noiseamount", noiseAmount);
}

// Prepares one pass that grades the picture and the interface layer together. On false no shader,
// texture unit or random number has been touched, so the caller can still fall back on separate
// passes. On true the shader is in use, ready for the picture to be drawn, and seeds holds the
// pair given to the picture's noise.
bool mixLUTsUnderInterface(float mix, int lutA, int lutB, ALLEGRO_BITMAP* picture, ALLEGRO_BITMAP* interfaceLayer,
                           float seeds[2], ALLEGRO_BITMAP* vignette) {
    ShaderManager& s = shaderManager;
    ALLEGRO_SHADER* shader = vignette ? s.colourCorrectOneUiVigShader : s.colourCorrectOneUiShader;
    if (!s.ready || !picture || !interfaceLayer || !shader) return false;
    if (lutA < 0 || lutA >= MAX_LUTS || lutB < 0 || lutB >= MAX_LUTS) return false;
    // During a change of light the two tables' blend may round otherwise in a
    // program of other length: the two passes draw it.
    if (mix > 0.0f && mix < 1.0f) return false;
    // Noise settings kept from an earlier pass live in each program apart: only
    // fresh ones are the same in both.
    if (!s.noiseEnabled || !s.noiseReseed) return false;
    const unsigned program = vignette ? s.colourCorrectOneUiVigProgram : s.colourCorrectOneUiProgram;
    // The layer is read where the picture is: their textures must match.
    int pw = 0, ph = 0, lw = 0, lh = 0;
    // A texture can be larger than its bitmap: in one 1024 wide, pixel 320 lies at 0.3125, but in
    // one 640 wide it lies at 0.5. One coordinate fits both layers only if texture and bitmap
    // sizes agree. A width of 0 means the picture has no GL texture.
    al_get_opengl_texture_size(picture, &pw, &ph);
    al_get_opengl_texture_size(interfaceLayer, &lw, &lh);
    if (pw != lw || ph != lh || pw == 0 || al_get_bitmap_width(picture) != al_get_bitmap_width(interfaceLayer) ||
        al_get_bitmap_height(picture) != al_get_bitmap_height(interfaceLayer))
        return false;

    al_use_shader(shader);
    // Takes four random numbers, two for the picture and then two for the interface, as mixLUTs
    // followed by LUTDrawing would with fresh noise. The random sequence therefore runs on the
    // same either way.
    seeds[0] = gameRand() / 32767.0f;
    seeds[1] = gameRand() / 32767.0f + 1.0f;
    al_set_shader_float("randSeed", seeds[0]);
    al_set_shader_float("randSeed2", seeds[1]);
    al_set_shader_float("interfaceSeed", gameRand() / 32767.0f);
    al_set_shader_float("interfaceSeed2", gameRand() / 32767.0f + 1.0f);
    al_set_shader_float("noiseamount", s.noiseAmount);
    // Values between 0 and 1 were turned away above, so one table is enough: lutB from 1 up,
    // otherwise lutA. Units 1, 3, 4 and 5 are used here, and mixLUTs puts its second table on unit
    // 2; a new sampler needs a unit of its own.
    bindLut(program, "ColorGradingLUT", 1, s.lutTextures[mix >= 1.0f ? lutB : lutA], "", "", false);
    bindLut(program, "interfaceLUT", 3, s.lutTextures[LUT_UI], "", "", false);
    al_set_shader_sampler("interfaceLayer", interfaceLayer, 4);
    if (vignette) al_set_shader_sampler("vignetteLayer", vignette, 5);
    // Binding the samplers moved the active unit, and the picture itself is drawn through unit 0.
    glActiveTexture(GL_TEXTURE0);
    // The random numbers are taken: from here on the pass is drawn this way.
    return true;
}

// Selects the grading program with the interface table and leaves it in use, so whatever the
// caller draws next is graded.
void ShaderManager::LUTDrawing() {
    if (!ready) return;
    al_use_shader(colourCorrectShader);
    setNoiseUniforms();
    bindLut(colourCorrectProgram, "ColorGradingLUT", 1, lutTextures[LUT_UI], "ShaderManager::LUTDrawing()",
            " No uniform variable found -- handle: ", true);
}

// Selects a grading program for the arena and leaves it in use for the caller's draw. At mix 0 or
// below lutA applies alone, at 1 or above lutB alone, and between them both are bound. An index
// out of range changes nothing.
void mixLUTs(float mix, int lutA, int lutB, const float* seeds, ALLEGRO_BITMAP* vignette) {
    ShaderManager& s = shaderManager;
    if (!s.ready) return;
    if (lutA < 0 || lutA >= MAX_LUTS || lutB < 0 || lutB >= MAX_LUTS) return;
    // Outside a change of light only one table shows: the one-table program
    // grades with it, at less than half the two-table program's cost a pixel.
    if ((mix <= 0.0f || mix >= 1.0f) && s.colourCorrectOneShader) {
        // The vignette is laid on only here, and only once canGradeWithVignette has built the
        // program for it. In every other case the argument is ignored and the caller has to draw
        // the vignette itself.
        const bool laid = vignette && s.colourCorrectOneVigShader;
        al_use_shader(laid ? s.colourCorrectOneVigShader : s.colourCorrectOneShader);
        s.setNoiseUniforms(seeds);
        if (laid) al_set_shader_sampler("vignetteLayer", vignette, 5);
        if (bindLut(laid ? s.colourCorrectOneVigProgram : s.colourCorrectOneProgram, "ColorGradingLUT", 1,
                    s.lutTextures[mix >= 1.0f ? lutB : lutA], "", " No uniform variable found ColorGradingLUT -- handle: ",
                    true))
            glActiveTexture(GL_TEXTURE0);
        return;
    }
    // Reached when mix lies between 0 and 1, or when there is no one-table program.
    al_use_shader(s.colourCorrectMultiShader);
    s.setNoiseUniforms(seeds);
    if (!bindLut(s.colourCorrectMultiProgram, "ColorGradingLUT", 1, s.lutTextures[lutA], "",
                 " No uniform variable found ColorGradingLUT -- handle: ", true))
        return;
    if (!bindLut(s.colourCorrectMultiProgram, "ColorGradingLUT2", 2, s.lutTextures[lutB], "",
                 " No uniform variable found ColorGradingLUT2 -- handle: ", false))
        return;
    glActiveTexture(GL_TEXTURE0);
    al_set_shader_float("LUTMix", mix);
}

// Blurs in two passes, vertically into a scratch bitmap and then horizontally back, because a
// texture cannot reliably be read while it is being drawn to. The bitmap is left as the target
// with the blur shader in use.
void ShaderManager::blur(ALLEGRO_BITMAP* bitmap) {
    if (!ready || !bitmap || blurAmount <= 0.0f || !displayManager.b_blur) return;
    ALLEGRO_BITMAP* scratch = displayManager.b_blur;
    al_set_target_bitmap(scratch);
    // Wipes the previous blur, which would otherwise show through wherever the new picture is
    // transparent.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_use_shader(blurShader);
    al_set_shader_bool("vertical", true);
    al_draw_bitmap(bitmap, 0, 0, 0);

    al_set_target_bitmap(bitmap);
    // Allegro keeps the shader with the target bitmap, so after a change of target it has to be
    // chosen again.
    al_use_shader(blurShader);
    al_set_shader_bool("vertical", false);
    // The blurred copy goes over the sharp picture still in the bitmap. Under Allegro's default
    // blender, a blurAmount of 0.25 on opaque pixels gives a quarter blurred and three quarters
    // sharp.
    al_draw_tinted_bitmap(scratch, al_map_rgba_f(blurAmount, blurAmount, blurAmount, blurAmount), 0, 0, 0);
}

// Sends the depth straight to a stored location, which avoids a lookup by name for every sprite.
// glUniform1f writes to the program in use, so that must be the outline program while
// outlineActive is set and the default one otherwise. A pending GL error, even from an earlier
// call, means the value is not sent.
void ShaderManager::setDrawDepth(float depth) {
    if (!ready) return;
    const GLint loc = outlineActive ? outlineDepthLoc : depthLoc;
    GLenum err = glGetError();
    if (err != GL_NO_ERROR || loc < 0) {
        ++depthErrorCount;
        // Only the first 14 failures are logged, since this can run for every sprite in every
        // frame.
        if (depthErrorCount >= 15) return;
        if (err != GL_NO_ERROR)
            std::cout << "ShaderManager::setDrawDepth() al_set_shader_float(); ERROR: " << err
                      << " y=" << depth << " \n";
        else
            std::cout << "ShaderManager::setDrawDepth() al_set_shader_float(); ERROR: texUnitLoc=" << loc
                      << "  y=" << depth << " \n";
        return;
    }
    glUniform1f(loc, depth);
    // Remembered so that applySceneState can repeat it after a change of program.
    currentDepth = depth;
}

void ShaderManager::setSaturation(bool saturated) {
    if (!ready) return;
    const GLint loc = outlineActive ? outlineDesaturateLoc : desaturateLoc;
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        std::cout << "ShaderManager::setSaturation() glGetUniformLocation(); ERROR: " << err << "\n";
        return;
    }
    if (loc < 0) {
        std::cout << "ShaderManager::setSaturation()  glGetUniformLocation(); ERROR: texUnitLoc=" << loc
                  << "\n";
        return;
    }
    // The uniform counts the other way round: true sends 0 for full colour, false sends 1.
    currentDesaturate = saturated ? 0.0f : 1.0f;
    glUniform1f(loc, currentDesaturate);
}

// Needs the same program in use as setDrawDepth does. The value is remembered only once both
// checks have passed, so currentMaxBrightness matches what was sent.
void ShaderManager::setMaxBrightness(float bright) {
    if (!ready) return;
    const GLint loc = outlineActive ? outlineMaxBrightnessLoc : maxBrightnessLoc;
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        std::cout << " ShaderManager::setMaxBrightness() glGetUniformLocation ERROR: " << err
                  << "  gameState: " << gameFlow.state << "   bright=" << bright << "\n";
        return;
    }
    if (loc < 0) {
        std::cout << " ShaderManager::setMaxBrightness() glGetUniformLocation(); ERROR: texUnitLoc=" << loc
                  << "\n";
        return;
    }
    currentMaxBrightness = bright;
    glUniform1f(loc, bright);
}

void ShaderManager::setFill(float amount) {
    if (!ready) return;
    // Kept for applySceneState; the uniform itself is found by name in whichever shader is in use.
    currentFill = amount;
    al_set_shader_float("fill", amount);
}

void ShaderManager::setFillColour(const ALLEGRO_COLOR& colour) {
    if (!ready) return;
    float* v = currentFillColour;
    // Stored as r, g, b, a and sent as one vector of four.
    v[0] = colour.r, v[1] = colour.g, v[2] = colour.b, v[3] = colour.a;
    al_set_shader_float_vector("fillCol", 4, v, 1);
}

namespace {
// Gives the program now in use what the scene program was last given.
void applySceneState(const ShaderManager& s) {
    // Each program holds its own uniform values, and the setters reach only the one in use. After
    // a switch all five must be sent again; a new scene setting has to be added here as well.
    al_set_shader_float("depth", s.currentDepth);
    al_set_shader_float("desaturate", s.currentDesaturate);
    al_set_shader_float("maxBrightness", s.currentMaxBrightness);
    al_set_shader_float("fill", s.currentFill);
    al_set_shader_float_vector("fillCol", 4, s.currentFillColour, 1);
}
} // namespace

// Switches scene drawing to the outline program, carrying over the current depth, saturation,
// brightness and fill. If it returns early, outlineActive stays false and the matching outlineOff
// does nothing.
void ShaderManager::outlineOn(float pixelSizeX, float pixelSizeY, const ALLEGRO_COLOR& colour) {
    if (!ready || !outlineShader) return;
    al_use_shader(outlineShader);
    // From here the depth, saturation and brightness setters use the outline program's locations,
    // so this must change together with the shader.
    outlineActive = true;
    applySceneState(*this);
    al_set_shader_float("pixelSizeX", pixelSizeX);
    al_set_shader_float("pixelSizeY", pixelSizeY);
    al_set_shader_float("outline", 1.0f);
    float v[4] = {colour.r, colour.g, colour.b, colour.a};
    al_set_shader_float_vector("outlineCol", 4, v, 1);
}

// Call it with the same target as outlineOn, because Allegro selects shaders per target bitmap.
// Values set while the outline was on are copied to the default program, which would otherwise go
// on with those from before it.
void ShaderManager::outlineOff() {
    if (!outlineActive) return;
    outlineActive = false;
    if (!ready) return;
    al_use_shader(defaultShader);
    applySceneState(*this);
}

// Acts on the current target, so set the target first. With clear false, the depths already in the
// shared texture go on hiding what is drawn next.
void ShaderManager::useDepth(bool enable, bool clear) {
    if (!ready) return;
    if (!enable) {
        // The depth test itself stays enabled: with GL_ALWAYS and the mask off, every pixel passes
        // and no depth is written.
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_ALWAYS);
        return;
    }
    // Larger depths are in front: where 0.6 has been drawn, a later 0.4 is rejected, and so is
    // another 0.6.
    glDepthFunc(GL_GREATER);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    GLuint fbo = target ? al_get_opengl_fbo(target) : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_GL, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::cout << "useDepth(true) framebuffer error  al_get_opengl_fbo=" << fbo << "\n";
        std::cout << " depthTexture_GL=" << depthTexture_GL << " \n";
        if (status == GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT)
            std::cout << "Not all framebuffer attachment points are framebuffer attachment complete.\n";
        else if (status == GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT)
            std::cout << "No images are attached to the framebuffer.\n";
        else if (status == GL_FRAMEBUFFER_UNSUPPORTED)
            std::cout << "GL_FRAMEBUFFER_UNSUPPORTED\n";
        else
            std::cout << "i dunno, fuckit.\n";
        return;
    }
    if (clear) {
        // Zero is the farthest value under GL_GREATER. glClear obeys the depth mask, so the mask
        // has to be on, as set above, for this to have an effect.
        glClearDepth(0.0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Draws over everything yet still records depth, so later tested sprites are compared with it;
// useDepth(false) records none. GL writes depth only while the depth test is enabled, so
// useDepth(true) must have come before.
void ShaderManager::depthAlwaysPasses() {
    if (!ready) return;
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
}

// Tells the caller whether mixLUTs will lay the vignette on at this mix. The first call that gets
// past the check below also builds the programs for it, so ask before passing a vignette to either
// grading function.
bool ShaderManager::canGradeWithVignette(float mix) {
    if (!ready || !colourCorrectOneShader) return false;
    if (!vignetteProgramsTried) {
        // Set before building, so a failed build is not tried again on every call; cleanup resets
        // it.
        vignetteProgramsTried = true;
        // Full paths, because unlike the loaders this does not change the working directory first.
        const std::string pixel = ShaderPath + "PIXEL_COLOUR_CORRECT_MULTI.txt", vertex = ShaderPath + "VERTEX.txt";
        colourCorrectOneVigShader = createShader(pixel.c_str(), vertex.c_str(), &colourCorrectOneVigProgram,
                                                 "ONE_TABLE WITH_VIGNETTE");
        if (colourCorrectOneUiShader)
            colourCorrectOneUiVigShader = createShader(pixel.c_str(), vertex.c_str(), &colourCorrectOneUiVigProgram,
                                                       "ONE_TABLE WITH_INTERFACE WITH_VIGNETTE");
        // A program file that knows nothing of the vignette builds without it:
        // the vignette is then drawn over the picture as before.
        for (auto [shader, program] : {std::pair{&colourCorrectOneVigShader, &colourCorrectOneVigProgram},
                                       std::pair{&colourCorrectOneUiVigShader, &colourCorrectOneUiVigProgram}})
            if (*shader && glGetUniformLocation(*program, "vignetteLayer") < 0) {
                // With the pointer null, mixLUTs falls back to the plain one-table program and
                // mixLUTsUnderInterface declines.
                al_destroy_shader(*shader);
                *shader = nullptr;
                *program = 0;
            }
        // Drops any error left by the lookups, so the next setter does not mistake it for its own.
        glGetError();
        if (!colourCorrectOneVigShader)
            std::cout << "PIXEL_COLOUR_CORRECT_MULTI.txt grades no vignette: it is drawn over the arena\n";
    }
    // Film noise carried over from an earlier pass lives in each program
    // apart: only fresh noise is the same whichever program grades.
    return colourCorrectOneVigShader && (mix <= 0.0f || mix >= 1.0f) && noiseEnabled && noiseReseed;
}

bool ShaderManager::defaultProgramCurrent() const {
    // GL reports 0 when no program is in use, which would otherwise match a default program that
    // was never made.
    if (!ready || defaultProgram == 0) return false;
    GLint program = 0;
    // Asks GL itself, since the shader can be changed without going through this class. While an
    // outline is on, the answer is false.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return static_cast<unsigned>(program) == defaultProgram;
}

// Releases everything the loaders and canGradeWithVignette made and returns the fields to their
// starting values, so loadShaders can run again. The noise settings are cleared as well and have
// to be set anew afterwards.
void ShaderManager::cleanup() {
    noiseEnabled = false;
    noiseReseed = false;
    noiseAmount = 0.0f;
    for (ALLEGRO_BITMAP*& bmp : lutBitmaps) {
        if (bmp) al_destroy_bitmap(bmp);
        bmp = nullptr;
    }
    // Takes the shader out of use before the loop below destroys it.
    al_use_shader(nullptr);
    // -1 is GL's value for no such uniform, which the setters refuse to write to.
    depthLoc = desaturateLoc = maxBrightnessLoc = -1;
    outlineDepthLoc = outlineDesaturateLoc = outlineMaxBrightnessLoc = -1;
    outlineActive = false;
    // A new shader field has to be listed here, or it outlives the cleanup.
    for (ALLEGRO_SHADER** sh : {&defaultShader, &outlineShader, &colourCorrectShader, &colourCorrectMultiShader,
                                &colourCorrectOneShader, &colourCorrectOneUiShader, &colourCorrectOneVigShader,
                                &colourCorrectOneUiVigShader, &blurShader, &blendShader}) {
        if (*sh) al_destroy_shader(*sh);
        *sh = nullptr;
    }
    colourCorrectOneVigProgram = colourCorrectOneUiVigProgram = 0;
    vignetteProgramsTried = false;
    // The textures belong to the context they were made in; without it they are gone already.
    if (al_get_current_display()) {
        for (unsigned& tex : lutTextures)
            if (tex) glDeleteTextures(1, &tex);
        if (depthTexture_GL) glDeleteTextures(1, &depthTexture_GL);
    }
    // Zeroed even when nothing was deleted: a later context may hand out the same numbers for
    // other textures.
    for (unsigned& tex : lutTextures)
        tex = 0;
    depthTexture_GL = 0;
    colourCorrectProgram = colourCorrectMultiProgram = colourCorrectOneProgram = colourCorrectOneUiProgram = 0;
    defaultProgram = outlineProgram = blurProgram = blendProgram = 0;
    // The settings a fresh program starts with, so an outline's hand-back sets no stale ones.
    currentDepth = currentDesaturate = currentMaxBrightness = currentFill = 0.0f;
    for (float& c : currentFillColour)
        c = 0.0f;
    // Nothing is left to draw with until the programs are loaded again.
    ready = false;
}
