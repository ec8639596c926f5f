# The game for a web browser (WebAssembly), built by ./web with emcmake.
#
# The engine, the game and the levels are the desktop's sources; the platform
# they call (window, renderer, input, pictures, text, sound, XML) comes from
# src/web, whose headers stand in for the desktop's libraries. The page
# (index.html and its script) comes from src/web/page; the data is packaged from a
# data folder built on the host (MIPO_WEB_DATA_DIR, the desktop build's).

set(MIPO_WEB_DATA_DIR "" CACHE PATH "The game's data folder, built on the host")
if(NOT MIPO_WEB_DATA_DIR)
  message(FATAL_ERROR "MIPO_WEB_DATA_DIR must name a built data folder (./web sets it)")
endif()

# Only the header libraries the web build uses are put on its include path:
# the host's /usr/include as a whole would bring its C library.
set(MIPO_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${MIPO_WEB_HOST_INCLUDE})
foreach(lib nlohmann stb)
  if(NOT EXISTS ${MIPO_WEB_HOST_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${MIPO_WEB_HOST_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()

file(GLOB_RECURSE MIPO_WEB_ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
# The desktop's fast PNG path needs libdeflate; the web decodes in its picture part.
list(FILTER MIPO_WEB_ENGINE_SOURCES EXCLUDE REGEX ".*/src/engine/assets/PngDecode\\.cpp$")
# The page has its own answer to whether a level's data has arrived.
list(FILTER MIPO_WEB_ENGINE_SOURCES EXCLUDE REGEX ".*/src/engine/platform/DataFolders\\.cpp$")
file(GLOB MIPO_WEB_TOP_SOURCES CONFIGURE_DEPENDS src/*.cpp)
file(GLOB_RECURSE MIPO_WEB_GAME_SOURCES CONFIGURE_DEPENDS
  src/game/*.cpp src/com/*.cpp src/debug/*.cpp src/native/*.cpp src/automation/*.cpp src/app/*.cpp)
list(FILTER MIPO_WEB_GAME_SOURCES EXCLUDE REGEX ".*/src/app/main\\.cpp$")
file(GLOB_RECURSE MIPO_WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS src/web/*.cpp)

set(MIPO_WEB_COMPILE -fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/src/web/include/web_compat.h")
set(MIPO_WEB_LINK
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=5242880
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,UTF8ToString,addRunDependency,removeRunDependency]
  -lidbfs.js)

add_library(mipo_web_core STATIC ${MIPO_WEB_ENGINE_SOURCES} ${MIPO_WEB_TOP_SOURCES} ${MIPO_WEB_GAME_SOURCES}
  ${MIPO_WEB_PLATFORM_SOURCES})
target_include_directories(mipo_web_core BEFORE PUBLIC src/web/include)
target_include_directories(mipo_web_core PUBLIC src ${MIPO_WEB_HOST_INCLUDE})
target_compile_options(mipo_web_core PUBLIC ${MIPO_WEB_COMPILE})
# Third-party single-file libraries are not held to the game's warnings.
set_source_files_properties(src/web/platform/WebImage.cpp src/web/platform/WebFont.cpp
  PROPERTIES COMPILE_OPTIONS "-Wno-error;-w")

add_executable(mipo_web src/web/app/WebMain.cpp)
target_link_libraries(mipo_web PRIVATE mipo_web_core)
target_link_options(mipo_web PRIVATE ${MIPO_WEB_LINK})
set_target_properties(mipo_web PROPERTIES OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)

# Checks of the web platform's own code, run under node (./web --check).
add_executable(mipo_web_tests src/web/tests/WebPlatformTest.cpp src/web/platform/XmlReader.cpp)
target_include_directories(mipo_web_tests BEFORE PRIVATE src/web/include)
target_compile_options(mipo_web_tests PRIVATE ${MIPO_WEB_COMPILE})
target_link_options(mipo_web_tests PRIVATE -fexceptions -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sWASM_ASYNC_COMPILATION=0)
set_target_properties(mipo_web_tests PROPERTIES SUFFIX ".js")

# The page, and the data beside it: packaged for the game's file system, and
# the walkthrough pages as plain files the browser opens in a tab.
set(MIPO_WEB_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB MIPO_WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/page/*)
add_custom_target(mipo_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MIPO_WEB_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${MIPO_WEB_PAGE_FILES} ${MIPO_WEB_SITE}
  DEPENDS ${MIPO_WEB_PAGE_FILES}
  COMMENT "the page" VERBATIM)
add_custom_target(mipo_web_data ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-package ${MIPO_WEB_DATA_DIR} ${CMAKE_SOURCE_DIR} ${MIPO_WEB_SITE}
  COMMENT "the page's data" VERBATIM)
# Its size report counts the code too.
add_dependencies(mipo_web_data mipo_web mipo_web_page)
