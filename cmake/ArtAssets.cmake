# Packed art: mipo-packer (tools/packer) turns the SVG sources under art/ into
# the game's data (docs/art-sources.md describes the sources):
#   art/<Bundle>/bundle.json -> ${MIPO_DATA_DIR}/<Bundle>/<Bundle>.{xml,png,bytes}
#   art/<Folder>/images.json -> the loose pictures it lists, paths relative to ${MIPO_DATA_DIR}
# A folder holding library.json (art/kit/) is a shared library of pieces that
# bundles include; it is never packed on its own, and every bundle is packed
# again when it changes. Each output is rebuilt only when a file of its folder,
# a library or the packer changed.

set(MIPO_ART_DIR ${CMAKE_SOURCE_DIR}/art)

file(GLOB MIPO_ART_LIBRARY_FILES CONFIGURE_DEPENDS ${MIPO_ART_DIR}/*/library.json)
set(MIPO_ART_LIBRARY_SOURCES "")
foreach(lib ${MIPO_ART_LIBRARY_FILES})
  get_filename_component(dir ${lib} DIRECTORY)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.json ${dir}/*.svg)
  list(APPEND MIPO_ART_LIBRARY_SOURCES ${files})
endforeach()

file(GLOB MIPO_ART_BUNDLES CONFIGURE_DEPENDS ${MIPO_ART_DIR}/*/bundle.json)
list(SORT MIPO_ART_BUNDLES)
foreach(desc ${MIPO_ART_BUNDLES})
  get_filename_component(dir ${desc} DIRECTORY)
  get_filename_component(bundle ${dir} NAME)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.json ${dir}/*.svg)
  set(outs ${MIPO_DATA_DIR}/${bundle}/${bundle}.xml ${MIPO_DATA_DIR}/${bundle}/${bundle}.png
           ${MIPO_DATA_DIR}/${bundle}/${bundle}.bytes)
  add_custom_command(OUTPUT ${outs}
    COMMAND mipo-packer ${dir} ${MIPO_DATA_DIR}/${bundle}
    DEPENDS ${sources} ${MIPO_ART_LIBRARY_SOURCES} mipo-packer
    COMMENT "art/${bundle}"
    VERBATIM)
  list(APPEND MIPO_ART_OUTPUTS ${outs})
endforeach()

file(GLOB MIPO_ART_PICTURE_LISTS CONFIGURE_DEPENDS ${MIPO_ART_DIR}/*/images.json)
list(SORT MIPO_ART_PICTURE_LISTS)
foreach(list_file ${MIPO_ART_PICTURE_LISTS})
  get_filename_component(dir ${list_file} DIRECTORY)
  get_filename_component(folder ${dir} NAME)
  # The outputs are the keys of the list's "images" object; reading them here
  # makes a new entry reconfigure the build.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(READ ${list_file} text)
  string(JSON count ERROR_VARIABLE err LENGTH "${text}" images)
  if(err)
    message(FATAL_ERROR "art/${folder}/images.json: ${err}")
  endif()
  set(outs "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON out MEMBER "${text}" images ${i})
      list(APPEND outs ${MIPO_DATA_DIR}/${out})
    endforeach()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.json ${dir}/*.svg)
  add_custom_command(OUTPUT ${outs}
    COMMAND mipo-packer --images ${dir} ${MIPO_DATA_DIR}
    DEPENDS ${sources} mipo-packer
    COMMENT "art/${folder} pictures"
    VERBATIM)
  list(APPEND MIPO_ART_OUTPUTS ${outs})
endforeach()
