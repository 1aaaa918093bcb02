# The default settings file, copied into a new player's folder on the first run.
add_custom_command(
  OUTPUT ${GAME_DIR}/_userstate
  COMMAND ${CMAKE_COMMAND} -E copy ${RES_SRC}/_userstate ${GAME_DIR}/_userstate
  DEPENDS ${RES_SRC}/_userstate
  COMMENT "Copying the default settings file"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${GAME_DIR}/_userstate)
