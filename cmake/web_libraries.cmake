# The browser build links libraries that scripts/build-web compiled with Emscripten from Debian
# source packages into NESTWARD_WEB_DEPS. They are named here with the same targets the desktop
# build gets from the system's CMake packages, so the rest of the build does not care which.
# scripts/build-web names the prefix, one for each way the libraries are built.
set(NESTWARD_WEB_DEPS "" CACHE PATH
    "Prefix holding the browser build's libraries (made by scripts/build-web)")
if(NOT EXISTS "${NESTWARD_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${NESTWARD_WEB_DEPS}: run scripts/build-web")
endif()

function(nestward_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${NESTWARD_WEB_DEPS}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${NESTWARD_WEB_DEPS}/include;${ARGN}")
endfunction()

set(web_include "${NESTWARD_WEB_DEPS}/include")
nestward_web_library(SDL2::SDL2 libSDL2.a "${web_include}/SDL2")
nestward_web_library(ZLIB::ZLIB libz.a)
nestward_web_library(nestward_web_freetype libfreetype.a "${web_include}/freetype2")
set_target_properties(nestward_web_freetype PROPERTIES INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
nestward_web_library(nestward_web_harfbuzz libharfbuzz.a "${web_include}/harfbuzz")
nestward_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${web_include}/SDL2")
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES
  INTERFACE_LINK_LIBRARIES "nestward_web_harfbuzz;nestward_web_freetype;SDL2::SDL2")
nestward_web_library(PNG::PNG libpng16.a)
set_target_properties(PNG::PNG PROPERTIES INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
nestward_web_library(box2d::box2d libbox2d.a)
nestward_web_library(SQLite::SQLite3 libsqlite3.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
# Emscripten's own OpenAL speaks Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
