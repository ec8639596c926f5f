# Builds the game's data folder in ${MIPO_DATA_DIR}: packed art bundles,
# generated sounds and the hand-written tables and pages under data/.
set(MIPO_DATA_DIR ${CMAKE_BINARY_DIR}/data)

set(MIPO_ART_OUTPUTS "")
set(MIPO_SOUND_OUTPUTS "")
include(${CMAKE_CURRENT_LIST_DIR}/ArtAssets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/SoundAssets.cmake)

# Plain data files are copied as they are.
file(GLOB_RECURSE MIPO_PLAIN_DATA CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
set(MIPO_PLAIN_OUTPUTS "")
foreach(f ${MIPO_PLAIN_DATA})
  add_custom_command(OUTPUT ${MIPO_DATA_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/${f} ${MIPO_DATA_DIR}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${f}
    COMMENT "data/${f}" VERBATIM)
  list(APPEND MIPO_PLAIN_OUTPUTS ${MIPO_DATA_DIR}/${f})
endforeach()

add_custom_target(mipo_data ALL DEPENDS ${MIPO_ART_OUTPUTS} ${MIPO_SOUND_OUTPUTS} ${MIPO_PLAIN_OUTPUTS})
