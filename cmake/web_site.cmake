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
  -O2
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  # SDL's video finds the page's canvas as "#canvas", Module.canvas under this rule.
  -sDISABLE_DEPRECATED_FIND_EVENT_TARGET_BEHAVIOR=0
  -sEXPORTED_FUNCTIONS=_main
  "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,ccall,ENV"
  "--preload-file=${NESTWARD_ASSET_DIR}@/assets")
# The packed assets change when a level or font does.
file(GLOB_RECURSE NESTWARD_PACKED_ASSETS CONFIGURE_DEPENDS ${NESTWARD_ASSET_DIR}/*)
set_property(TARGET nestward APPEND PROPERTY LINK_DEPENDS ${NESTWARD_PACKED_ASSETS})

foreach(page_file index.html page.js page.css)
  configure_file(${CMAKE_SOURCE_DIR}/web/${page_file} ${NESTWARD_WEB_SITE}/${page_file} COPYONLY)
endforeach()

enable_testing()
add_test(NAME browser_plays_like_the_desktop
         COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/browser_test.mjs
                 --site ${NESTWARD_WEB_SITE} --desktop ${NESTWARD_DESKTOP_BINARY}
                 --levels ${CMAKE_SOURCE_DIR}/assets/levels)
set_tests_properties(browser_plays_like_the_desktop PROPERTIES TIMEOUT 600)
