# Shared build helpers for every folder of the tree.

# Adds a folder of the tree once: one that a parent adds ahead of the others
# is passed over where its folder adds all of its own.
function(qz_add_subdirectory_once dir)
  cmake_path(ABSOLUTE_PATH dir NORMALIZE)
  get_property(added GLOBAL PROPERTY QZ_ADDED_DIRECTORIES)
  if(NOT dir IN_LIST added)
    set_property(GLOBAL APPEND PROPERTY QZ_ADDED_DIRECTORIES ${dir})
    add_subdirectory(${dir})
  endif()
endfunction()

# Adds each immediate subfolder that has a CMakeLists.txt, in name order, so a
# new component only needs its own folder.
function(qz_add_all_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      qz_add_subdirectory_once(${child})
    endif()
  endforeach()
endfunction()

# Warnings for our own code only; third-party code keeps its own flags.
function(qz_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QZ_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Precompiled headers: the standard library, the class library and (for the
# tests) GoogleTest, parsed once per kind of target instead of in every
# source. Every program of a kind takes the one
# header compiled by its kind's host target (REUSE_FROM), so the host is
# compiled with the flags every user shares and nothing more: a definition
# of a single program (a test's data folder) stays out of it. Headers are
# named as they are included, relative to the tree, so that the compiler
# cache finds the header compiled by another clone. A source still includes
# what it uses: -DQZ_PCH=OFF builds without them, which shows one that
# does not.
option(QZ_PCH "Precompile the common headers once per kind of target" ON)

# qz_test_code(target): a Windows test program's own sources (and their
# precompiled header, which must match them) are compiled without
# optimisation. They are compiled on every clean build and run a few times,
# and nearly all their run time is spent in the engine code they call, which
# keeps its optimisation; unoptimised, they compile in about a quarter less
# time. The native builds keep one level for all code, as the sanitizers'
# reports and speed depend on it.
function(qz_test_code target)
  if(WIN32)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

function(qz_add_pch_hosts)
  if(NOT QZ_PCH)
    return()
  endif()
  # CMake marks the precompiled header a system header, which would silence
  # the warnings of the class library's own headers: they are ours, and
  # compiled once in the header they are checked once.
  set(CMAKE_PCH_PROLOGUE "" PARENT_SCOPE)
  set(launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # This overrides CMake's internals: the two option lists below are what
    # CMake's own Clang module sets (checked against CMake 3.25), not an
    # interface it documents; a CMake that renames them silently brings back
    # its own, which name both files where the cache cannot see past them.
    # CMake hands clang both paths behind -Xclang, where the compiler cache
    # cannot make them relative to the clone: the header is named as it is
    # found on its host's quote path, and the precompiled file by the
    # driver's own option. Clang's precompiled header names the headers it
    # was made of by their full paths and reads them again when used, so it
    # is never taken from the cache, where another clone, perhaps since
    # removed, may have left its own: each clone compiles its own, and the
    # sources that take it find in the cache only what a clone in the same
    # folder compiled. Without the headers' times in it, a clone there
    # compiles the very bytes of the last one, which those sources are keyed
    # by. Clang checks a precompiled header's options against the source's
    # and refuses the library kind's in the fuzzer build ("AST file was
    # compiled with the target feature '-fsanitize=fuzzer-no-link' but the
    # current translation unit is not") for the tools that take it without
    # the fuzzers' coverage: an option of the code each source generates,
    # not of the headers parsed, so the check is off. A changed header still
    # compiles the precompiled one again first.
    set(launcher "")
    set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -fno-pch-timestamp -Xclang -emit-pch
        -Xclang -include -Xclang cmake_pch.hxx -x c++-header PARENT_SCOPE)
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -fno-pch-timestamp -Xclang -fno-validate-pch
        -include-pch <PCH_FILE> PARENT_SCOPE)
  endif()
  # Not the window classes, which most sources do not use (and whose
  # headers must not instantiate the handle maps: an instantiation that a
  # header's inline code asks for is made again at the end of every source,
  # precompiled or not); and not GoogleTest's mocks, which few tests use.
  set(common <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map>
      <memory> <string> <vector> <platform/afx/Afx.h>)
  set(source ${PROJECT_BINARY_DIR}/pch/Host.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers' host: compiles nothing of its own.\n")
  foreach(kind IN ITEMS library test)
    set(host qz_pch_${kind})
    add_library(${host} OBJECT ${source})
    set_target_properties(${host} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
    target_include_directories(${host} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${host} PRIVATE -iquote ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${host}.dir)
    qz_warnings(${host})
    set(headers ${common})
    if(kind STREQUAL "test")
      qz_test_code(${host})
      target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
      list(APPEND headers <gtest/gtest.h>)
    elseif(QZ_NATIVE AND QZ_FUZZERS)
      target_compile_options(${host} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
  endforeach()
endfunction()

# qz_use_pch(target kind): the target's C++ sources take the precompiled
# header of `kind` (library or test).
function(qz_use_pch target kind)
  if(QZ_PCH)
    target_precompile_headers(${target} REUSE_FROM qz_pch_${kind})
  endif()
endfunction()

# qz_use_pch_below(dir kind): every program of `dir` and its subfolders that
# has no precompiled header yet takes that of `kind`.
function(qz_use_pch_below dir kind)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(type STREQUAL "EXECUTABLE" AND NOT reused)
      qz_use_pch(${target} ${kind})
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    qz_use_pch_below(${child} ${kind})
  endforeach()
endfunction()

# qz_library(name [PORTABLE] SOURCES ... [LIBS ...] [INCLUDES ...])
# A static library of our own. PORTABLE ones are also built natively; the
# others exist only in the Windows builds.
function(qz_library name)
  cmake_parse_arguments(arg "PORTABLE" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(QZ_NATIVE AND NOT arg_PORTABLE)
    return()
  endif()
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${arg_INCLUDES})
  target_link_libraries(${name} PUBLIC ${arg_LIBS})
  qz_warnings(${name})
  qz_use_pch(${name} library)
  if(QZ_NATIVE AND QZ_FUZZERS)
    # Coverage feedback for the fuzzers comes from the library code they call.
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# The engine's pictures that tools/resources draws at build time, and a
# program whose resource script `rcfile` includes core/app/ObjectCursors.rc or
# ui/placeholder/PlaceholderIcons.rc: windres finds them on the include path,
# and the script is compiled again when they change.
set(QZ_ENGINE_RESOURCE_DIR ${PROJECT_BINARY_DIR}/resources)
set(QZ_ENGINE_ICON_STRIP ${QZ_ENGINE_RESOURCE_DIR}/placeholder_icons.bmp)
set(QZ_ENGINE_CURSORS "")
foreach(number IN ITEMS 148 150 151 156 159 162 163 164 165 166)
  list(APPEND QZ_ENGINE_CURSORS ${QZ_ENGINE_RESOURCE_DIR}/cursor${number}.cur)
endforeach()
function(qz_engine_resources target rcfile)
  add_dependencies(${target} qz_engine_resources)
  target_include_directories(${target} PRIVATE ${QZ_ENGINE_RESOURCE_DIR})
  set_source_files_properties(${rcfile} PROPERTIES OBJECT_DEPENDS "${QZ_ENGINE_CURSORS};${QZ_ENGINE_ICON_STRIP}")
endfunction()

# Tests find the tree at run time from this file at the top of the build
# folder (tests/testpaths/TestPaths.h). Under Wine the host's file system is
# drive Z:.
if(WIN32)
  set(QZ_HOST_DRIVE "Z:")
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/source-root.txt CONTENT "${QZ_HOST_DRIVE}${PROJECT_SOURCE_DIR}\n")

# qz_test_paths(target [PUBLIC] NAME what [NAME what ...])
# Defines each NAME in `target` as the path of `what` (the full path of a file
# or folder, or a target whose file it names) relative to the source tree,
# for TestPath() to complete at run time: a full path on the compile line
# would differ from clone to clone and keep the compiler cache from serving
# another clone's build.
function(qz_test_paths target)
  set(args ${ARGN})
  set(scope PRIVATE)
  if(ARGV1 STREQUAL "PUBLIC")
    list(POP_FRONT args scope)
  endif()
  while(args)
    list(POP_FRONT args name what)
    if(IS_ABSOLUTE ${what})
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${what})
    else()
      set(path "$<PATH:RELATIVE_PATH,$<TARGET_FILE:${what}>,${PROJECT_SOURCE_DIR}>")
    endif()
    target_compile_definitions(${target} ${scope} ${name}="${path}")
  endwhile()
endfunction()

# qz_test(name [PORTABLE] [GUI] [ISOLATED] [MAIN library] [TIMEOUT seconds] SOURCES ... [LIBS ...] [LABELS ...])
# A GoogleTest program. In the x86_64 build CTest runs it through the Wine
# harness (the cross-compiling emulator), the whole program as one test:
# starting a Windows process costs far more than most cases, and GoogleTest
# names every failing case in the output. ISOLATED programs, whose cases each
# start an engine or change what the process keeps, and every native program
# get one CTest test per case. The i686 build only compiles it. GUI tests
# show windows and capture the screen, so they take the one display in turn.
# MAIN names a library with the program's own main() in place of
# GoogleTest's. TIMEOUT gives a program (each case of an ISOLATED one) more
# than the usual limit, for cases that are long by nature.
function(qz_test name)
  cmake_parse_arguments(arg "PORTABLE;GUI;ISOLATED" "MAIN;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(QZ_NATIVE AND NOT arg_PORTABLE)
    return()
  endif()
  if(NOT arg_MAIN)
    set(arg_MAIN GTest::gtest_main)
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # qz_startmark: the mark by which the Wine harness tells a start Wine failed.
  target_link_libraries(${name} PRIVATE ${arg_LIBS} ${arg_MAIN} GTest::gmock qz_testpaths qz_startmark)
  qz_test_paths(${name} QZ_TEST_DATA_DIR ${CMAKE_CURRENT_SOURCE_DIR} QZ_BUILD_DIR ${PROJECT_BINARY_DIR})
  qz_warnings(${name})
  qz_test_code(${name})
  qz_use_pch(${name} test)
  if(NOT QZ_RUN_TESTS)
    return()
  endif()
  set(properties TIMEOUT ${QZ_TEST_TIMEOUT})
  if(arg_TIMEOUT)
    set(properties TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_GUI)
    list(APPEND properties RESOURCE_LOCK display)
  endif()
  if(arg_LABELS)
    list(APPEND properties LABELS "${arg_LABELS}")
  endif()
  if(QZ_NATIVE OR arg_ISOLATED)
    # Listing the tests needs Wine, so it happens when CTest runs (inside the
    # harness's session), not at build time.
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ${properties}
      DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ${properties})
endfunction()

# qz_engine_test(name [TIMEOUT seconds] SOURCES ... [LIBS ...])
# A test of the running engine: it writes its own project with the project
# writer, starts runtime.exe beside it and works it through the GUI driver;
# the engine stage brings the engine and its path (QZ_ENGINE_EXE). TIMEOUT
# as for qz_test.
function(qz_engine_test name)
  cmake_parse_arguments(arg "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  set(timeout)
  if(arg_TIMEOUT)
    set(timeout TIMEOUT ${arg_TIMEOUT})
  endif()
  qz_test(${name} GUI ISOLATED ${timeout} SOURCES ${arg_SOURCES} LIBS qz_enginestage ${arg_LIBS})
endfunction()

# A program that loads plug-ins: it exports the Lua functions, and Lua's
# forwarding lua5.1.dll is built beside the engine (tests that load plug-ins
# copy it beside themselves).
function(qz_hosts_plugins target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/core/app/LuaApiExports.cpp)
  add_dependencies(${target} qz_lua_forwarder)
endfunction()

# The page objects' picture fixtures (made in tests/objects) for a test
# program, at QZ_OBJECT_FIXTURES.
function(qz_uses_object_fixtures target)
  add_dependencies(${target} qz_object_fixtures)
  qz_test_paths(${target} QZ_OBJECT_FIXTURES ${PROJECT_BINARY_DIR}/tests/objects/fixtures)
endfunction()

# qz_fuzzer(name SOURCES ... [LIBS ...] [CORPUS dir])
# A libFuzzer target (native build with QZ_FUZZERS). CTest replays the seed
# corpus and every kept crash input once, as a regression test.
function(qz_fuzzer name)
  cmake_parse_arguments(arg "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT QZ_NATIVE OR NOT QZ_FUZZERS)
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  qz_warnings(${name})
  if(arg_CORPUS)
    set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${arg_CORPUS})
    add_test(NAME ${name}.corpus
             COMMAND ${name} -runs=0 -rss_limit_mb=2048 ${corpus})
    set_tests_properties(${name}.corpus PROPERTIES LABELS fuzz TIMEOUT 600)
  endif()
endfunction()

# GoogleTest from Debian's source package, built with our compiler for each
# triple (its binary packages are for the build machine only).
macro(qz_setup_googletest)
  # The longest honest test (a whole program of cases under Wine) ends well
  # within it; one that hangs costs no more than this.
  set(QZ_TEST_TIMEOUT 120 CACHE STRING "Seconds a test may run")
  set(QZ_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${QZ_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  include(GoogleTest)
  if(QZ_NATIVE OR CMAKE_CROSSCOMPILING_EMULATOR)
    set(QZ_RUN_TESTS ON)
  else()
    set(QZ_RUN_TESTS OFF)
  endif()
endmacro()

# The native build's Lua: the recipe of the cross builds, compiled here from
# the newest Lua 5.1 source in the dependency cache.
function(qz_add_native_lua)
  if(DEFINED ENV{QZ_DEPS_CACHE})
    set(cache $ENV{QZ_DEPS_CACHE})
  else()
    set(cache /var/cache/qz-deps)
  endif()
  file(GLOB found LIST_DIRECTORIES true ${cache}/src/lua5.1-[0-9]*)
  list(SORT found COMPARE NATURAL)
  if(NOT found)
    message(FATAL_ERROR "No Lua 5.1 source in ${cache}/src: run tools/setup.sh")
  endif()
  list(POP_BACK found LUA_SOURCE_DIR)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools/deps/lua ${PROJECT_BINARY_DIR}/lua EXCLUDE_FROM_ALL)
  # clang++ takes .c files for C++ only when told, and third-party warnings
  # are not ours to fix; Debian's luaconf.h names the multiarch folder of C
  # modules outside Windows. Lua turns a number into an int by a plain cast
  # and then checks whether it came back equal (a table key, a constant of
  # the compiler): a number beyond an int's range is its ordinary input
  # there, not a fault to stop a script on.
  target_compile_options(lua5.1 PRIVATE -xc++ -w -fno-sanitize=float-cast-overflow)
  target_compile_definitions(lua5.1 PRIVATE LUA_USE_POSIX)
  set(multiarch ${PROJECT_BINARY_DIR}/lua/include/lua5.1-deb-multiarch.h)
  file(WRITE ${multiarch} "#define DEB_HOST_MULTIARCH \"${CMAKE_LIBRARY_ARCHITECTURE}\"\n")
  add_library(qz_lua ALIAS lua5.1)
endfunction()

# qz_delay_load(target lib...)
# The target loads each named system library (by its import library's name:
# wininet, dsound ...) at the first call of one of its functions instead of
# at start, and ends with a message naming the library when it is missing.
# Delay import libraries are made once per build from the toolchain's own
# import libraries; the target finds them before the plain ones, so the
# libraries its dependencies name link through them too.
function(qz_delay_load target)
  set(dir ${PROJECT_BINARY_DIR}/delayload)
  file(MAKE_DIRECTORY ${dir})
  find_program(QZ_DLLTOOL ${QZ_TRIPLE}-dlltool REQUIRED)
  # 32-bit C names carry a leading underscore that the library's names lack.
  set(decoration "")
  if(QZ_ARCH STREQUAL "i686")
    set(decoration "_")
  endif()
  foreach(name IN LISTS ARGN)
    set(delayed ${dir}/lib${name}.a)
    if(EXISTS ${delayed})
      continue()
    endif()
    set(plain /usr/${QZ_TRIPLE}/lib/lib${name}.a)
    execute_process(COMMAND ${QZ_DLLTOOL} --identify ${plain}
                    OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${plain}
                    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "__imp_${decoration}[^\r\n]+" imports "${symbols}")
    list(REMOVE_DUPLICATES imports)
    list(TRANSFORM imports REPLACE "^__imp_${decoration}" "")
    list(JOIN imports "\n" exports)
    file(WRITE ${dir}/${name}.def "LIBRARY \"${dll}\"\nEXPORTS\n${exports}\n")
    execute_process(COMMAND ${QZ_DLLTOOL} --kill-at --def ${dir}/${name}.def --dllname ${dll}
                            --output-delaylib ${delayed}
                    WORKING_DIRECTORY ${dir} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  target_link_directories(${target} BEFORE PRIVATE ${dir})
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/core/app/DelayLoadFailure.cpp)
endfunction()
