# The WebAssembly build (emcmake cmake ... -B build-web): the same targets as natively, compiled by emscripten.
# Included by the top CMakeLists instead of the native find_package calls.

# emcc runs node scripts that need Debian's JavaScript modules (acorn); setting the path here, through the
# launchers, means a plain `cmake --build build-web` works from any shell.
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
# emcmake's emulator for running output under node; fetch in node 18+ breaks emscripten 3.1.6's loader.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)

# The site is built as Release at -O2 (web/build_site.sh): start-up, which makes all the art, runs about a third
# faster than at -Os (MinSizeRel) on a slow phone, for 44 KB more gzipped; -O3 is larger and no faster.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")

# Header-only Debian libraries: adding /usr/include itself would pull the host's C library headers in front of
# emscripten's, so link just these folders into one folder of the build tree and use that.
set(RINGFIRE_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web_include)
file(MAKE_DIRECTORY ${RINGFIRE_WEB_INCLUDE})
foreach(library boost glm stb nlohmann CLI)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "web build: /usr/include/${library} is missing; run scripts/setup")
  endif()
  if(NOT EXISTS ${RINGFIRE_WEB_INCLUDE}/${library})
    file(CREATE_LINK /usr/include/${library} ${RINGFIRE_WEB_INCLUDE}/${library} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${RINGFIRE_WEB_INCLUDE} ${RINGFIRE_WEB_INCLUDE}/stb)

# The targets that the folders link natively, standing for the same libraries here.
foreach(target Boost::boost glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${RINGFIRE_WEB_INCLUDE})
endforeach()

# Turns an executable target into the site: build-web/site/index.html with ringfire.js and ringfire.wasm.
function(ringfire_web_site target)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ringfire SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
  # WebGL2 and OpenAL are emscripten's own libraries; the page makes its context through html5.h.
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal
    -lidbfs.js -sFORCE_FILESYSTEM=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    --pre-js ${web}/ringfire_pre.js --js-library ${web}/ringfire_library.js)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/ringfire_pre.js ${web}/ringfire_library.js)
  # The page files next to the program; a change to any of them rebuilds the site.
  set(page_files index.html ringfire_page.js manifest.json)
  set(outputs "")
  foreach(file ${page_files})
    add_custom_command(OUTPUT ${site}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${web}/${file} ${site}/${file}
      DEPENDS ${web}/${file} VERBATIM)
    list(APPEND outputs ${site}/${file})
  endforeach()
  # The home-screen icons, drawn by the game's art code (app/icons) run under node.
  set(icon_files icon-192.png icon-512.png apple-touch-icon.png)
  list(TRANSFORM icon_files PREPEND ${site}/ OUTPUT_VARIABLE icon_outputs)
  add_custom_command(OUTPUT ${icon_outputs}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:ringfire_icons> ${site}
    DEPENDS ringfire_icons VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${outputs} ${icon_outputs})
  add_dependencies(${target} ${target}_page)
  # The service worker last: it names the build by a hash over every other file of the site.
  set(cached_files index.html ringfire_page.js ringfire.js ringfire.wasm ${page_files} ${icon_files})
  list(REMOVE_DUPLICATES cached_files)
  add_custom_command(OUTPUT ${site}/service-worker.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${web}/service_worker.js -DOUTPUT=${site}/service-worker.js
            "-DFILES=${cached_files}" -P ${PROJECT_SOURCE_DIR}/cmake/web_service_worker.cmake
    DEPENDS ${target} ${outputs} ${icon_outputs} ${web}/service_worker.js
            ${PROJECT_SOURCE_DIR}/cmake/web_service_worker.cmake
    VERBATIM)
  add_custom_target(${target}_site ALL DEPENDS ${site}/service-worker.js)
endfunction()
