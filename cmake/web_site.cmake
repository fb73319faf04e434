# The browser build: nestward.js + nestward.wasm + nestward.data (the packed assets) and our own
# page, all written into NESTWARD_WEB_SITE, a static site that any web server can host.
set(NESTWARD_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the browser build's site goes")
set(NESTWARD_DESKTOP_BINARY "${CMAKE_SOURCE_DIR}/build/default/nestward" CACHE FILEPATH
    "The desktop game the browser test compares against")

file(GLOB NESTWARD_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
add_executable(nestward ${NESTWARD_WEB_SOURCES})
target_link_libraries(nestward PRIVATE nestward_app nestward_warnings)
set_target_properties(nestward PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${NESTWARD_WEB_SITE}"
                                          SUFFIX ".js")
target_link_options(nestward PRIVATE
  # The linked program is optimised once more for size (wasm-opt), and its script too. -Oz is 1 kB
  # smaller still, but drew level 7's frames slower on a phone's CPU.
  -Os
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  # SDL's video finds the page's canvas as "#canvas", Module.canvas under this rule.
  -sDISABLE_DEPRECATED_FIND_EVENT_TARGET_BEHAVIOR=0
  -sEXPORTED_FUNCTIONS=_main
  "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,ccall,ENV"
  "--preload-file=${NESTWARD_ASSET_DIR}/levels@/assets/levels"
  "--preload-file=${CMAKE_BINARY_DIR}/web-fonts@/assets/fonts")

# The page downloads the fonts cut down to the characters the game's texts are made of: a
# twentieth of their size, every kept glyph drawn as before. Remade when a text may have changed.
file(GLOB_RECURSE NESTWARD_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.[ch]pp
     ${CMAKE_SOURCE_DIR}/engine/*.[ch]pp ${CMAKE_SOURCE_DIR}/app/*.[ch]pp)
set(NESTWARD_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans.ttf)
set(NESTWARD_FULL_FONTS ${NESTWARD_ASSET_DIR}/fonts/DejaVuSans.ttf)
if(NESTWARD_FONT_BOLD)
  list(APPEND NESTWARD_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans-Bold.ttf)
  list(APPEND NESTWARD_FULL_FONTS ${NESTWARD_ASSET_DIR}/fonts/DejaVuSans-Bold.ttf)
endif()
add_custom_command(OUTPUT ${NESTWARD_WEB_FONTS} ${CMAKE_BINARY_DIR}/font-characters.txt
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/cut-fonts ${CMAKE_SOURCE_DIR}
          ${CMAKE_BINARY_DIR}/font-characters.txt ${CMAKE_BINARY_DIR}/web-fonts ${NESTWARD_FULL_FONTS}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web/cut-fonts ${CMAKE_SOURCE_DIR}/web/index.html
          ${NESTWARD_TEXT_SOURCES} ${NESTWARD_FULL_FONTS}
  COMMENT "Cutting the fonts down to the game's characters")
add_custom_target(nestward_web_fonts DEPENDS ${NESTWARD_WEB_FONTS})
add_dependencies(nestward nestward_web_fonts)
# The packed assets change when a level or font does.
file(GLOB NESTWARD_PACKED_LEVELS CONFIGURE_DEPENDS ${NESTWARD_ASSET_DIR}/levels/*)
set_property(TARGET nestward APPEND PROPERTY LINK_DEPENDS ${NESTWARD_PACKED_LEVELS}
                                                     ${NESTWARD_WEB_FONTS})

foreach(page_file index.html page.js page.css save_copy.js offline.js manifest.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/web/${page_file} ${NESTWARD_WEB_SITE}/${page_file} COPYONLY)
endforeach()

enable_testing()
add_test(NAME browser_plays_like_the_desktop
         COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/browser_test.mjs
                 --site ${NESTWARD_WEB_SITE} --desktop ${NESTWARD_DESKTOP_BINARY}
                 --levels ${CMAKE_SOURCE_DIR}/assets/levels)
set_tests_properties(browser_plays_like_the_desktop PROPERTIES TIMEOUT 600)
