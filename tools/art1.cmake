# The named sprite sheets (interface, particles, actors), the school's yard and
# the three arenas with their crowd placements, all drawn by code.
file(GLOB VELMOR_ART1_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*.cpp)
velmor_tool(make_sprite_sheets ${CMAKE_CURRENT_SOURCE_DIR}/make_sprite_sheets.cpp ${VELMOR_ART1_SOURCES})
set(VELMOR_ART1_OUTPUTS
  ${GAME_DIR}/ui/ui.png ${GAME_DIR}/ui/ui.plist
  ${GAME_DIR}/particles/particles.png ${GAME_DIR}/particles/particles.plist
  ${GAME_DIR}/actors/actors.png ${GAME_DIR}/actors/actors.plist
  ${GAME_DIR}/maps/ludus1_background.png ${GAME_DIR}/maps/ludus1_foreground.png
  ${GAME_DIR}/maps/ludus_animations.png ${GAME_DIR}/maps/ludus_animations.plist
  ${GAME_DIR}/maps/arena_01.png ${GAME_DIR}/maps/arena_01.plist
  ${GAME_DIR}/maps/pit_01.png ${GAME_DIR}/maps/pit_01.plist
  ${GAME_DIR}/maps/auditorium.png ${GAME_DIR}/maps/auditorium.plist
  ${GAME_DIR}/maps/arena_01_crowd.txt ${GAME_DIR}/maps/pit_01_crowd.txt ${GAME_DIR}/maps/auditorium_crowd.txt)
add_custom_command(
  OUTPUT ${VELMOR_ART1_OUTPUTS}
  COMMAND make_sprite_sheets ${GAME_DIR}
  DEPENDS make_sprite_sheets
  COMMENT "Drawing the sprite sheets, the school and the arenas"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${VELMOR_ART1_OUTPUTS})
