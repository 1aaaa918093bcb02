# The main menu's background loop. The frames are drawn at the scene's size
# and doubled with nearest-neighbour scaling, because the menu draws the video
# at half its size to fill the 640 x 360 scene. No audio track. The bit-exact
# flags keep the file the same on every build (the stream serial number would
# otherwise be random).
velmor_tool(make_menu_video ${CMAKE_CURRENT_SOURCE_DIR}/make_menu_video.cpp)
find_program(VELMOR_FFMPEG ffmpeg REQUIRED)
file(MAKE_DIRECTORY ${GAME_DIR}/ui)
set(VELMOR_MENU_FRAMES ${CMAKE_BINARY_DIR}/menu_video_frames)
set(VELMOR_MENU_FPS 12)
add_custom_command(
  OUTPUT ${GAME_DIR}/ui/bg.ogv
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VELMOR_MENU_FRAMES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMOR_MENU_FRAMES}
  COMMAND make_menu_video ${VELMOR_MENU_FRAMES} ${VELMOR_MENU_FPS} 14
  COMMAND ${VELMOR_FFMPEG} -y -loglevel error
          -framerate ${VELMOR_MENU_FPS} -i ${VELMOR_MENU_FRAMES}/frame_%04d.png
          -vf scale=1280:720:flags=neighbor -pix_fmt yuv420p
          -c:v libtheora -q:v 6 -an -map_metadata -1 -flags:v +bitexact -fflags +bitexact
          ${GAME_DIR}/ui/bg.ogv
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${VELMOR_MENU_FRAMES}
  DEPENDS make_menu_video
  COMMENT "Making the menu background video"
  VERBATIM)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${GAME_DIR}/ui/bg.ogv)
