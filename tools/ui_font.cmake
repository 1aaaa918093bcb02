# The interface font: our own pixel lettering, kept as a text pixel map under
# resources/font/ and turned into a TrueType file under the name the display
# set-up loads.
velmor_tool(make_ui_font ${CMAKE_CURRENT_SOURCE_DIR}/make_ui_font.cpp)
file(MAKE_DIRECTORY ${GAME_DIR}/ui)
add_custom_command(
  OUTPUT ${GAME_DIR}/ui/GRUDBLIT.TTF
  COMMAND make_ui_font ${RES_SRC}/font/interface_glyphs.txt ${GAME_DIR}/ui/GRUDBLIT.TTF
  DEPENDS make_ui_font ${RES_SRC}/font/interface_glyphs.txt
  COMMENT "Drawing the interface font"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${GAME_DIR}/ui/GRUDBLIT.TTF)
