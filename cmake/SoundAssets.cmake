# Generated sounds: every description audio/<Folder>/<name>.json becomes
# ${MIPO_DATA_DIR}/<Folder>/<name>.mp3, rendered by mipo-soundgen (built by
# tools/soundgen). A sound is rendered again only when its description or the
# generator changes.

file(GLOB_RECURSE MIPO_SOUND_SOURCES CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR}/audio ${CMAKE_SOURCE_DIR}/audio/*.json)
list(SORT MIPO_SOUND_SOURCES)

foreach(src ${MIPO_SOUND_SOURCES})
  string(REGEX REPLACE "\\.json$" ".mp3" out ${src})
  add_custom_command(OUTPUT ${MIPO_DATA_DIR}/${out}
    COMMAND mipo-soundgen --quiet ${CMAKE_SOURCE_DIR}/audio/${src} ${MIPO_DATA_DIR}/${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/audio/${src} mipo-soundgen
    COMMENT "audio/${src}"
    VERBATIM)
  list(APPEND MIPO_SOUND_OUTPUTS ${MIPO_DATA_DIR}/${out})
endforeach()

# Only the sounds, for working on them without the art.
add_custom_target(mipo_sounds DEPENDS ${MIPO_SOUND_OUTPUTS})
