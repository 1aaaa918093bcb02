# The interface images, drawn by code, and the window icon at the sizes a
# desktop's menus and launchers ask for (installed by packaging/).
velmor_tool(make_ui_images ${CMAKE_CURRENT_SOURCE_DIR}/make_ui_images.cpp)
file(MAKE_DIRECTORY ${GAME_DIR}/ui)
file(MAKE_DIRECTORY ${VELMOR_ICON_DIR})
set(VELMOR_DESKTOP_ICONS "")
foreach(size ${VELMOR_ICON_SIZES})
  list(APPEND VELMOR_DESKTOP_ICONS ${VELMOR_ICON_DIR}/velmor-${size}.png)
endforeach()
set(VELMOR_UI_IMAGES
  ${GAME_DIR}/ui/vignette.png ${GAME_DIR}/ui/icon-32.png
  ${GAME_DIR}/ui/logo.png ${GAME_DIR}/ui/window_bg.png)
add_custom_command(
  OUTPUT ${VELMOR_UI_IMAGES} ${VELMOR_DESKTOP_ICONS}
  COMMAND make_ui_images ${GAME_DIR}/ui ${VELMOR_ICON_DIR}
  DEPENDS make_ui_images
  COMMENT "Drawing the interface images and the desktop icons"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${VELMOR_UI_IMAGES} ${VELMOR_DESKTOP_ICONS})
