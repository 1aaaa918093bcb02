# The game's web addresses, set by its publisher (empty in this tree).
add_custom_command(
  OUTPUT ${GAME_DIR}/links.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${RES_SRC}/links.txt ${GAME_DIR}/links.txt
  DEPENDS ${RES_SRC}/links.txt
  COMMENT "Copying the game's web addresses"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${GAME_DIR}/links.txt)
