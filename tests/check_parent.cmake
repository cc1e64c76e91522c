# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Builds the parent project of tests/consumer/parent, which takes tambrix
# from its source, and installs it:
#   cmake -DWAY=add_subdirectory|fetch_content -DSHARED=ON|OFF
#         -DINSTALL=ON|OFF|"" -DEXPORT=ON|OFF -DSOURCE=... -DPARENT=...
#         -DWORK=... -DGENERATOR=... -DINITIAL_CACHE=... -DCTEST=... -DGIT=...
#         -P check_parent.cmake
# add_subdirectory takes CTest's BUILD_TESTING (on) first; fetch_content,
# from a git repository of the source pinned to its commit, enable_testing()
# alone.  SHARED is the parent's option, which must make tambrix shared;
# INSTALL, what the parent names TAMBRIX_INSTALL ("": nothing); EXPORT, the
# parent's option that installs a package of its own, whose library links
# tambrix.  The parent's cache must hold none of tambrix's options but
# those of building the library; its tests must be its own, tambrix adding
# none and leaving its BUILD_TESTING as it was; and its installed program
# must run from the install alone, the build removed, with tambrix's files
# out of the parent's documentation folder, and none at all installed for
# a static library not asked to.  With EXPORT, a user of the installed
# package (consumer/parent/downstream) must build and run; but a static
# tambrix not asked to install fails the configure, naming the option.
include(${CMAKE_CURRENT_LIST_DIR}/git.cmake)
function(run)
  execute_process(COMMAND ${ARGV} COMMAND_ECHO STDOUT RESULT_VARIABLE result
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${out}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result})")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(build ${WORK}/build)
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE "${build}" "${prefix}")
if(WAY STREQUAL "fetch_content")
  set(REPO ${WORK}/tambrix.git)
  git_source_repository()
  set(way -DPARENT_CTEST=OFF "-DTAMBRIX_GIT_REPOSITORY=file://${REPO}"
      -DTAMBRIX_GIT_TAG=${git_output})
else()
  set(way -DPARENT_CTEST=ON -DTAMBRIX_SOURCE_DIR=${SOURCE})
endif()
if(NOT INSTALL STREQUAL "")
  list(APPEND way -DTAMBRIX_INSTALL=${INSTALL})
endif()
set(configure ${CMAKE_COMMAND} -C ${INITIAL_CACHE} -S ${PARENT} -B ${build}
    -G ${GENERATOR} -DCMAKE_INSTALL_PREFIX=${prefix} -DPARENT_SHARED=${SHARED}
    -DPARENT_EXPORT=${EXPORT} ${way})
# A static tambrix not asked to install cannot be in the parent's export
# set: the configure must fail, naming the option that mends it.
if(EXPORT AND NOT SHARED AND INSTALL STREQUAL "")
  execute_process(COMMAND ${configure} RESULT_VARIABLE result
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${out}")
  if(result EQUAL 0)
    message(FATAL_ERROR "the parent's export set was accepted without tambrix's")
  elseif(NOT out MATCHES "holds parent_lib, which links tambrix, set -DTAMBRIX_INSTALL=ON")
    message(FATAL_ERROR "the configure failed without naming TAMBRIX_INSTALL")
  endif()
  return()
endif()
run(${configure})

run(${CMAKE_COMMAND} --build ${build})
file(GLOB_RECURSE shared ${build}/libtambrix.so.*)
if(SHARED AND NOT shared)
  message(FATAL_ERROR "no shared library of tambrix was built: the parent's "
    "BUILD_SHARED_LIBS did not reach tambrix")
endif()

run(${CTEST} --test-dir ${build} -N)
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${out}")
if(NOT tests MATCHES "^Test +#1: parent_app$")
  message(FATAL_ERROR "the parent's tests are not its own: ${tests}")
endif()
run(${CTEST} --test-dir ${build} --output-on-failure)

# Of tambrix's options, only those of building the library may be in the
# parent's cache (the packages' are not).  Those that tambrix defines have
# a type; those given on the command line (the parent's own, and
# TAMBRIX_INSTALL where named) have none.
set(parent_may_see TAMBRIX_ALSO_STATIC TAMBRIX_INSTALL_DOCS TAMBRIX_WERROR
    TAMBRIX_SANITIZE)
file(STRINGS ${build}/CMakeCache.txt defined
  REGEX "^TAMBRIX_[A-Z_]+:(BOOL|STRING|PATH|FILEPATH)=")
list(TRANSFORM defined REPLACE ":.*" "")
list(REMOVE_ITEM defined ${parent_may_see})
if(defined)
  message(FATAL_ERROR "the parent's cache holds tambrix's options ${defined}: "
    "only ${parent_may_see} belong there")
endif()

run(${CMAKE_COMMAND} --install ${build})
file(REMOVE_RECURSE ${build})
run(${prefix}/bin/parent_app)

if(EXISTS ${prefix}/share/doc/tambrix_parent)
  message(FATAL_ERROR "tambrix installed its documents in the parent's "
    "folder, share/doc/tambrix_parent")
endif()
if(NOT SHARED AND INSTALL STREQUAL "")
  file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
  list(REMOVE_ITEM installed bin/parent_app)
  if(installed)
    message(FATAL_ERROR "a static tambrix, not asked to, installed ${installed}")
  endif()
endif()

if(EXPORT)
  set(downstream ${WORK}/downstream)
  file(REMOVE_RECURSE ${downstream})
  run(${CMAKE_COMMAND} -C ${INITIAL_CACHE} -S ${PARENT}/downstream
      -B ${downstream} -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix})
  run(${CMAKE_COMMAND} --build ${downstream})
  run(${CTEST} --test-dir ${downstream} --output-on-failure)
endif()
