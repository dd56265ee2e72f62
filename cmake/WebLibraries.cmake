# Libraries and link settings of the browser build. tools/web/deps.sh builds SDL2, Bullet and
# Recast/Detour with emscripten into UF_WEB_DEPS; header-only libraries come from the system's
# include folders through a folder of links, so no other system header leaks in.
if(NOT UF_WEB_DEPS OR NOT EXISTS "${UF_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "UF_WEB_DEPS must name the libraries tools/web/deps.sh built; use tools/web/build.sh")
endif()
set(UF_WEB_HEADERS "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${UF_WEB_HEADERS}")
foreach(dir nlohmann glm stb)
  if(NOT EXISTS "${UF_WEB_HEADERS}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${UF_WEB_HEADERS}/${dir}" SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS "${UF_WEB_HEADERS}/tiny_gltf.h")
  file(CREATE_LINK "/usr/include/tiny_gltf.h" "${UF_WEB_HEADERS}/tiny_gltf.h" SYMBOLIC)
endif()
set(STB_INCLUDE_DIR "${UF_WEB_HEADERS}/stb")
set(TINYGLTF_INCLUDE_DIR "${UF_WEB_HEADERS}")
set(RECAST_INCLUDE_DIR "${UF_WEB_DEPS}/include/recastnavigation")

function(uf_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

uf_web_library(nlohmann_json::nlohmann_json "${UF_WEB_HEADERS}")
uf_web_library(SDL2::SDL2 "${UF_WEB_DEPS}/include")
target_link_libraries(SDL2::SDL2 INTERFACE "${UF_WEB_DEPS}/lib/libSDL2.a")
uf_web_library(PkgConfig::BULLET "${UF_WEB_DEPS}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${UF_WEB_DEPS}/lib/libBulletDynamics.a"
  "${UF_WEB_DEPS}/lib/libBulletCollision.a" "${UF_WEB_DEPS}/lib/libLinearMath.a")
set(RECAST_LIB "${UF_WEB_DEPS}/lib/libRecast.a")
set(DETOUR_LIB "${UF_WEB_DEPS}/lib/libDetour.a")
set(DETOUR_CROWD_LIB "${UF_WEB_DEPS}/lib/libDetourCrowd.a")
add_library(Threads::Threads INTERFACE IMPORTED)  # one thread in the page: work runs inline

include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-compat")

# Exceptions are caught in the engine (bad files), so they are on, as WebAssembly exceptions.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The data folder inside the page's file system: scenes, fonts and art packed in one download.
set(UF_DATA_DIR /game)

function(uf_web_executable target)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    -sEXPORTED_RUNTIME_METHODS=[callMain,FS,ccall,UTF8ToString] -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    -sENVIRONMENT=web
    # SDL's sound code calls page helpers that emscripten adds only when asked (a file, since
    # their names start with a dollar sign).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-compat/sdl-page-helpers.json"
    "--preload-file=${CMAKE_SOURCE_DIR}/scenes@${UF_DATA_DIR}/scenes"
    "--preload-file=${font}@${UF_DATA_DIR}/assets/fonts/DejaVuSans.ttf")
  if(EXISTS "${CMAKE_SOURCE_DIR}/assets")
    target_link_options(${target} PRIVATE "--preload-file=${CMAKE_SOURCE_DIR}/assets@${UF_DATA_DIR}/assets"
      "--exclude-file=*.md")
  endif()
endfunction()

# The layers are linked whole (see CMakeLists.txt); wasm-ld knows the same switches as ld.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
