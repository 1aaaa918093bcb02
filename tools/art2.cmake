# Gladiators, their equipment, the boss, the lion and the crowd: posed
# figures drawn by code, with their frame files, draw orders and hit polygons.
velmor_tool(make_gladiator_sheets ${CMAKE_CURRENT_SOURCE_DIR}/make_gladiator_sheets.cpp)
velmor_tool(make_lion_crowd_sheets ${CMAKE_CURRENT_SOURCE_DIR}/make_lion_crowd_sheets.cpp)
file(MAKE_DIRECTORY ${GAME_DIR}/gladiators ${GAME_DIR}/crowd)
set(VELMOR_GLADIATOR_SHEETS
  ${GAME_DIR}/gladiators/gladiator_atlas.png ${GAME_DIR}/gladiators/gladiator_atlas.plist.bin
  ${GAME_DIR}/gladiators/gladiator_equipment.png ${GAME_DIR}/gladiators/gladiator_equipment.plist.bin
  ${GAME_DIR}/gladiators/gladiator_draworder.bin ${GAME_DIR}/gladiators/gladiator_poly.bin
  ${GAME_DIR}/gladiators/boss_atlas.png ${GAME_DIR}/gladiators/boss_atlas.plist.bin
  ${GAME_DIR}/gladiators/boss_draworder.bin ${GAME_DIR}/gladiators/boss_poly.bin)
set(VELMOR_LION_CROWD_SHEETS
  ${GAME_DIR}/gladiators/lion_atlas.png ${GAME_DIR}/gladiators/lion_atlas.plist.bin
  ${GAME_DIR}/gladiators/lion_poly.bin
  ${GAME_DIR}/crowd/crowd.png ${GAME_DIR}/crowd/crowd.plist.bin
  ${GAME_DIR}/crowd/crowd_pit.png ${GAME_DIR}/crowd/crowd_pit.plist.bin
  ${GAME_DIR}/crowd/crowd-male_draw-order.txt ${GAME_DIR}/crowd/crowd-female_draw-order.txt)
set(VELMOR_FIGURE_HEADERS
  ${CMAKE_CURRENT_SOURCE_DIR}/PixelCanvas.h ${CMAKE_CURRENT_SOURCE_DIR}/SheetWriter.h
  ${CMAKE_CURRENT_SOURCE_DIR}/FigureRig.h ${CMAKE_CURRENT_SOURCE_DIR}/GladiatorArt.h
  ${CMAKE_CURRENT_SOURCE_DIR}/GladiatorPoses.h)
add_custom_command(
  OUTPUT ${VELMOR_GLADIATOR_SHEETS}
  COMMAND make_gladiator_sheets ${GAME_DIR}/gladiators
  DEPENDS make_gladiator_sheets ${VELMOR_FIGURE_HEADERS}
  COMMENT "Drawing the gladiator and boss sheets"
  VERBATIM)
add_custom_command(
  OUTPUT ${VELMOR_LION_CROWD_SHEETS}
  COMMAND make_lion_crowd_sheets ${GAME_DIR}/gladiators ${GAME_DIR}/crowd
  DEPENDS make_lion_crowd_sheets ${VELMOR_FIGURE_HEADERS}
  COMMENT "Drawing the lion and crowd sheets"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${VELMOR_GLADIATOR_SHEETS} ${VELMOR_LION_CROWD_SHEETS})
