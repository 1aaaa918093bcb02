# The interface images, drawn by code.
velmor_tool(make_ui_images ${CMAKE_CURRENT_SOURCE_DIR}/make_ui_images.cpp)
file(MAKE_DIRECTORY ${GAME_DIR}/ui)
set(VELMOR_UI_IMAGES
  ${GAME_DIR}/ui/vignette.png ${GAME_DIR}/ui/icon-32.png
  ${GAME_DIR}/ui/logo.png ${GAME_DIR}/ui/window_bg.png)
add_custom_command(
  OUTPUT ${VELMOR_UI_IMAGES}
  COMMAND make_ui_images ${GAME_DIR}/ui
  DEPENDS make_ui_images
  COMMENT "Drawing the interface images"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${VELMOR_UI_IMAGES})
