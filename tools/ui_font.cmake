# The interface font: a free pixel-style TrueType font from the system's
# font package, kept under the file name the display set-up loads.
set(VELMOR_UI_FONT_SOURCE /usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf
  CACHE FILEPATH "TrueType font copied as ui/GRUDBLIT.TTF")
if(NOT EXISTS ${VELMOR_UI_FONT_SOURCE})
  message(FATAL_ERROR "Interface font not found: ${VELMOR_UI_FONT_SOURCE} (install fonts-dotgothic16)")
endif()
file(MAKE_DIRECTORY ${GAME_DIR}/ui)
add_custom_command(
  OUTPUT ${GAME_DIR}/ui/GRUDBLIT.TTF
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMOR_UI_FONT_SOURCE} ${GAME_DIR}/ui/GRUDBLIT.TTF
  DEPENDS ${VELMOR_UI_FONT_SOURCE}
  COMMENT "Copying the interface font"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${GAME_DIR}/ui/GRUDBLIT.TTF)
