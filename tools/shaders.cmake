# The GLSL sources, copied beside the game, and the colour-grading lookup images drawn by code.
file(MAKE_DIRECTORY ${GAME_DIR}/shaders)
set(VELMOR_SHADER_SOURCES VERTEX.txt PIXEL.txt PIXEL_COLOUR_CORRECT.txt PIXEL_COLOUR_CORRECT_MULTI.txt
  pixel_blur.txt pixel_blend.txt)
foreach(src ${VELMOR_SHADER_SOURCES})
  add_custom_command(
    OUTPUT ${GAME_DIR}/shaders/${src}
    COMMAND ${CMAKE_COMMAND} -E copy ${RES_SRC}/shaders/${src} ${GAME_DIR}/shaders/${src}
    DEPENDS ${RES_SRC}/shaders/${src}
    VERBATIM)
  list(APPEND VELMOR_RESOURCE_OUTPUTS ${GAME_DIR}/shaders/${src})
endforeach()

velmor_tool(make_luts ${CMAKE_CURRENT_SOURCE_DIR}/make_luts.cpp)
set(VELMOR_LUT_IMAGES
  ${GAME_DIR}/shaders/LUT_arena01_day.png ${GAME_DIR}/shaders/LUT_arena01_dusk.png
  ${GAME_DIR}/shaders/LUT_ludus01_day.png ${GAME_DIR}/shaders/LUT_ludus01_evening.png
  ${GAME_DIR}/shaders/LUT_ludus01_rain.png ${GAME_DIR}/shaders/LUT_PIT01.png
  ${GAME_DIR}/shaders/LUT_UI.png)
add_custom_command(
  OUTPUT ${VELMOR_LUT_IMAGES}
  COMMAND make_luts ${GAME_DIR}/shaders
  DEPENDS make_luts
  COMMENT "Drawing the colour-grading lookup images"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${VELMOR_LUT_IMAGES})
