# The interface layout and the scripted events, each built from its folder of
# SQL files (schema first, then one file per form or event family), applied in
# file-name order.
velmor_tool(make_database ${CMAKE_CURRENT_SOURCE_DIR}/make_database.cpp)

function(velmor_database output sql_dir)
  file(GLOB sql_files CONFIGURE_DEPENDS ${sql_dir}/*.sql)
  list(SORT sql_files)
  get_filename_component(out_dir ${output} DIRECTORY)
  file(MAKE_DIRECTORY ${out_dir})
  add_custom_command(
    OUTPUT ${output}
    COMMAND make_database ${output} ${sql_files}
    DEPENDS make_database ${sql_files}
    COMMENT "Building ${output}"
    VERBATIM)
endfunction()

velmor_database(${GAME_DIR}/ui/ui.s3db ${RES_SRC}/db/ui)
velmor_database(${GAME_DIR}/db/events.s3db ${RES_SRC}/db/events)
list(APPEND VELMOR_RESOURCE_OUTPUTS ${GAME_DIR}/ui/ui.s3db ${GAME_DIR}/db/events.s3db)
