# Every sound of the game is synthesised here, with the two bank manifests
# that describe them.
velmor_tool(soundsynth ${CMAKE_CURRENT_SOURCE_DIR}/sound/SoundSynth.cpp)
set(SOUND_BANK "${GAME_DIR}/audio/Master Bank.bank")
set(SOUND_STRINGS "${GAME_DIR}/audio/Master Bank.strings.bank")
add_custom_command(OUTPUT ${SOUND_BANK} ${SOUND_STRINGS}
  COMMAND soundsynth ${GAME_DIR}/audio
  DEPENDS soundsynth
  COMMENT "Synthesising the sounds and their banks"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${SOUND_BANK} ${SOUND_STRINGS})

# The soundtrack: the music tracks as ordinary audio files in soundtrack/ of the
# game folder, which the main menu's Soundtrack button opens.
set(SOUNDTRACK_MARK "${GAME_DIR}/soundtrack/MainMenuMusic.wav")
add_custom_command(OUTPUT ${SOUNDTRACK_MARK}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${GAME_DIR}/soundtrack
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${GAME_DIR}/audio/music ${GAME_DIR}/soundtrack
  DEPENDS ${SOUND_BANK}
  COMMENT "Writing the soundtrack folder"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${SOUNDTRACK_MARK})
