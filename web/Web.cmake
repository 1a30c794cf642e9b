# The browser build's settings, included by the top CMakeLists.txt under emcc. The
# dependencies come from the sysroot tools/web.sh builds (TWOFOLD_WEB_SYSROOT).
set(TWOFOLD_WEB_SYSROOT "" CACHE PATH "The sysroot of the dependencies built with emcc")
if(NOT IS_DIRECTORY "${TWOFOLD_WEB_SYSROOT}/include")
  message(FATAL_ERROR "TWOFOLD_WEB_SYSROOT must name the sysroot tools/web.sh builds")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${TWOFOLD_WEB_SYSROOT}")
list(APPEND CMAKE_PREFIX_PATH "${TWOFOLD_WEB_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${TWOFOLD_WEB_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# emcc's own sysroot has an SDL2 package that would fetch its port: ours is the one.
set(SDL2_DIR "${TWOFOLD_WEB_SYSROOT}/lib/cmake/SDL2" CACHE PATH "" FORCE)

# emcc puts its old SDL 1 headers on the system search path, ahead of any -isystem: SDL2's
# go first, as a plain -I. The header-only libraries (nlohmann-json) live in the sysroot too.
find_package(SDL2 REQUIRED)
set_property(TARGET SDL2::SDL2-static PROPERTY INTERFACE_INCLUDE_DIRECTORIES "")
target_include_directories(twofold_options BEFORE INTERFACE "${TWOFOLD_WEB_SYSROOT}/include/SDL2")
target_include_directories(twofold_options SYSTEM INTERFACE "${TWOFOLD_WEB_SYSROOT}/include")
# The game and its JSON reader catch exceptions; emcc turns them off by default.
target_compile_options(twofold_options INTERFACE -fexceptions)
target_compile_options(twofold_options INTERFACE
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/LibraryCompat.h>")
# EM_ASM blocks name their arguments $0, $1...
target_compile_options(twofold_options INTERFACE -Wno-dollar-in-identifier-extension
  -Wno-gnu-zero-variadic-macro-arguments)
# Its C++ library has coroutines only as std::experimental (engine/core/Coroutine.h), which
# clang 14 calls deprecated at every coroutine.
target_compile_options(twofold_options INTERFACE -Wno-deprecated-experimental-coroutine)
target_link_options(twofold_options INTERFACE -fexceptions)

# The page's program: WebGL 2 for the OpenGL ES 3.0 path, a growing heap, the file system
# with IndexedDB, and the frame loop on the browser's animation frames (main never returns).
function(twofold_web_program target)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=2097152
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','UTF8ToString']"
    # SDL2's audio (built from its own sources, not emcc's port) calls these helpers.
    # (in a file: the build tool would read their '$' as its own)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json"
    -sERROR_ON_UNDEFINED_SYMBOLS=1)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
