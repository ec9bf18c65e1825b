# The browser build (emcmake, Debian's emscripten): what the native build finds installed comes
# from elsewhere here. SQLite is the amalgamation scripts/setup_web.sh fetched and checked; the
# JSON and stb headers are the machine's, reached through a folder that holds only them.
enable_language(C)
set(XP_SQLITE_DIR "" CACHE PATH "Folder with sqlite3.c and sqlite3.h")
if(NOT EXISTS "${XP_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "XP_SQLITE_DIR (${XP_SQLITE_DIR}) has no sqlite3.c: run scripts/setup_web.sh")
endif()

set(headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${headers})
foreach(dir nlohmann stb)
  if(NOT EXISTS ${headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${headers}/${dir} SYMBOLIC)
  endif()
endforeach()

# C++ exceptions are caught (bad scenario lines, profiles, patterns end in one line, not an abort),
# by WebAssembly's own exception handling: no JavaScript wrapper around every call that may throw,
# a smaller and faster program (browsers have it since 2021-22).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fwasm-exceptions>)
# Its compiler takes the routines' coroutines through the experimental traits (engine/time/Coroutine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
# Clang counts a capture used only in a discarded if-constexpr branch as unused.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-unused-lambda-capture>)
add_link_options(-fwasm-exceptions)

add_library(xp_sqlite STATIC ${XP_SQLITE_DIR}/sqlite3.c)
set_target_properties(xp_sqlite PROPERTIES LINKER_LANGUAGE C)
target_include_directories(xp_sqlite SYSTEM PUBLIC ${XP_SQLITE_DIR})
# One thread, no extensions to load, no shared memory: the browser offers neither. Nor what the
# store's few statements never use (JSON, UTF-16, tracing, progress calls, the deprecated and
# shared-cache calls): the page's download is smaller by it.
target_compile_definitions(xp_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_OMIT_WAL SQLITE_DEFAULT_MMAP_SIZE=0 SQLITE_OMIT_JSON SQLITE_OMIT_UTF16
  SQLITE_OMIT_TRACE SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_DEPRECATED SQLITE_OMIT_SHARED_CACHE
  SQLITE_OMIT_DECLTYPE SQLITE_OMIT_COMPLETE SQLITE_OMIT_GET_TABLE SQLITE_OMIT_TCL_VARIABLE
  SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_MAX_EXPR_DEPTH=0)
# Its own warnings are not ours; -Os keeps the page small and builds in a quarter of -O3's time,
# and a store of a few keys never waits on SQLite's speed.
target_compile_options(xp_sqlite PRIVATE -w -Os)
add_library(SQLite::SQLite3 ALIAS xp_sqlite)

add_library(xp_json INTERFACE)
target_include_directories(xp_json SYSTEM INTERFACE ${headers})
add_library(nlohmann_json::nlohmann_json ALIAS xp_json)

add_library(xp_stb INTERFACE)
target_include_directories(xp_stb SYSTEM INTERFACE ${headers}/stb)

add_library(xp_no_threads INTERFACE)  # the page's one thread
add_library(Threads::Threads ALIAS xp_no_threads)

# The sound: emscripten's OpenAL on the page's Web Audio, for the window's speaker as it is.
add_library(xp_openal INTERFACE)
target_include_directories(xp_openal SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/engine/backend/web/openal)
target_link_libraries(xp_openal INTERFACE -lopenal)
add_library(OpenAL::OpenAL ALIAS xp_openal)
