# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Installs the library, static and shared, into staging prefixes inside the
# build tree and builds downstream projects against them in every way the
# README offers.  Every such build uses this build's compilers and flags.
find_program(TAMBRIX_MANDOC mandoc REQUIRED)
find_program(TAMBRIX_PKG_CONFIG pkg-config REQUIRED)
find_program(TAMBRIX_MAKE make REQUIRED)
find_package(Git REQUIRED)
find_program(TAMBRIX_MESON meson REQUIRED)
find_program(TAMBRIX_ABIDIFF abidiff REQUIRED)
find_program(TAMBRIX_ABIDW abidw REQUIRED)

set(stage ${CMAKE_CURRENT_BINARY_DIR}/stage)

# This build's compilers and flags, as an initial cache for the others.  A
# sanitizer build's flags go in as flags, so that the consumers are built
# with them too.
list(JOIN TAMBRIX_SANITIZE_FLAGS " " sanitize)
list(JOIN TAMBRIX_SANITIZE_LINK_FLAGS " " link_sanitize)
set(initial_CMAKE_C_FLAGS "${CMAKE_C_FLAGS} ${sanitize}")
set(initial_CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} ${sanitize}")
set(initial_CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} ${link_sanitize}")
set(initial_CMAKE_SHARED_LINKER_FLAGS
  "${CMAKE_SHARED_LINKER_FLAGS} ${link_sanitize}")
# How the consumers find the staged package: through its prefix, as the
# README shows.  A libdir such as lib64 is searched only where the
# platform's CMake knows it (Fedora's, not Debian's): the package's folder
# is named there too.
function(tambrix_find_args prefix out)
  set(args -DCMAKE_PREFIX_PATH=${prefix})
  if(staged_LIBDIR MATCHES "^lib(64|32|x32)$")
    list(APPEND args -Dtambrix_DIR=${prefix}/${staged_LIBDIR}/cmake/tambrix)
  endif()
  set(${out} ${args} PARENT_SCOPE)
endfunction()
set(initial_cache ${stage}/initial_cache.cmake)
tambrix_write_initial_cache(${initial_cache}
  CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_BUILD_TYPE
  CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS
  CMAKE_SHARED_LINKER_FLAGS CMAKE_INTERPROCEDURAL_OPTIMIZATION TAMBRIX_WERROR)
string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
set(make_env CC=${CMAKE_C_COMPILER} CXX=${CMAKE_CXX_COMPILER}
    "CFLAGS=${initial_CMAKE_C_FLAGS} ${CMAKE_C_FLAGS_${config}}"
    "CXXFLAGS=${initial_CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}"
    "LDFLAGS=${initial_CMAKE_EXE_LINKER_FLAGS}")

set(consumer ${CMAKE_CURRENT_SOURCE_DIR}/consumer)
# A downstream project built with make in WORK, which must exist, finding
# tambrix through pkg-config in LIBDIR/pkgconfig, with PKGFLAGS (--static,
# or ""); first, pkg-config must give the folders LIBDIR and INCLUDEDIR and
# nothing but what the library needs (see check_pkg_config.sh).
function(tambrix_pkg_config_test name work libdir includedir pkgflags)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env ${make_env}
            PKG_CONFIG=${TAMBRIX_PKG_CONFIG} PKG_CONFIG_PATH=${libdir}/pkgconfig
            sh ${CMAKE_CURRENT_SOURCE_DIR}/check_pkg_config.sh
            ${TAMBRIX_PKG_CONFIG} ${includedir} ${libdir}
            ${TAMBRIX_MAKE} -C ${work} -f ${consumer}/Makefile
            SRCDIR=${consumer} PKGFLAGS=${pkgflags})
endfunction()

foreach(kind IN ITEMS static shared)
  if(kind STREQUAL "shared")
    set(shared ON)
    set(pkgflags "")
  else()
    set(shared OFF)
    set(pkgflags --static)
  endif()
  set(prefix ${stage}/${kind}/prefix)

  tambrix_stage_install(install.${kind} ${stage}/${kind} ${shared}
    ${initial_cache} ${CMAKE_GENERATOR})
  set_tests_properties(install.${kind} PROPERTIES
    FIXTURES_SETUP installed.${kind} RESOURCE_LOCK stage.${kind})

  tambrix_find_args(${prefix} find)
  tambrix_consumer_test(consumer.find_package.${kind} ${consumer}
    ${stage}/${kind}/find_package ${initial_cache} ${find}
    -DTAMBRIX_EXPECT_STATIC=OFF)
  # A C-only project, and the examples users copy from.
  tambrix_consumer_test(consumer.examples.${kind} ${PROJECT_SOURCE_DIR}/examples
    ${stage}/${kind}/examples ${initial_cache} ${find})
  tambrix_pkg_config_test(consumer.pkg_config.${kind} ${stage}/${kind}
    ${prefix}/${staged_LIBDIR} ${prefix}/${staged_INCLUDEDIR} "${pkgflags}")
  set_tests_properties(
    consumer.find_package.${kind} consumer.examples.${kind}
    consumer.pkg_config.${kind}
    PROPERTIES FIXTURES_REQUIRED installed.${kind})

  tambrix_consumer_test(consumer.add_subdirectory.${kind} ${consumer}
    ${stage}/${kind}/add_subdirectory ${initial_cache}
    -DTAMBRIX_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DTAMBRIX_EXAMPLES_DIR=${PROJECT_SOURCE_DIR}/examples
    -DBUILD_SHARED_LIBS=${shared})
endforeach()

# What find_package must refuse: another major version, a newer minor, the
# CMake package without its library, and the kind of library not installed.
add_test(NAME consumer.find_package.refused
  COMMAND ${TAMBRIX_CONSUMER_CMAKE}
          -DPACKAGE=${stage}/shared/prefix/${staged_LIBDIR}/cmake/tambrix
          -DSTATIC_PACKAGE=${stage}/static/prefix/${staged_LIBDIR}/cmake/tambrix
          -DWORK=${stage}/refused -P ${CMAKE_CURRENT_SOURCE_DIR}/check_find_package.cmake)
set_tests_properties(consumer.find_package.refused PROPERTIES
  FIXTURES_REQUIRED "installed.shared;installed.static")

# What else a program may ask of find_package: a version range, and the
# components, here both (TAMBRIX_FIND, see consumer/CMakeLists.txt).
tambrix_find_args(${stage}/shared/prefix find)
tambrix_consumer_test(consumer.find_package.range ${consumer}
  ${stage}/shared/range ${initial_cache} ${find} "-DTAMBRIX_FIND=0.1...<1"
  -DTAMBRIX_EXPECT_STATIC=OFF)
set_tests_properties(consumer.find_package.range PROPERTIES
  FIXTURES_REQUIRED installed.shared)
tambrix_find_args(${stage}/both/prefix find)
tambrix_consumer_test(consumer.find_package.components ${consumer}
  ${stage}/both/components ${initial_cache} ${find}
  "-DTAMBRIX_FIND=0.1 COMPONENTS shared static" -DTAMBRIX_EXPECT_STATIC=ON)
set_tests_properties(consumer.find_package.components PROPERTIES
  FIXTURES_REQUIRED installed.both RESOURCE_LOCK stage.both)

# Where the library is installed, beyond this build's layout, each staged
# once and served to the CMake consumer and to pkg-config:
# - absolute: CMAKE_INSTALL_LIBDIR, CMAKE_INSTALL_INCLUDEDIR, MANDIR and
#   DOCDIR absolute, as Nix and Guix give them, the library's, the manual
#   pages' and the documents' each in a folder of its own beside the prefix
#   (an output of its own; the library's name with a space, which the .pc
#   file must escape); the headers' lies within the prefix, as CMake
#   refuses to export an include folder in the source tree (where the stage
#   lies) unless it is within the prefix;
# - custom_include: the header in a folder of its own, include/tambrix-0;
# - moved: the prefix renamed once installed; where the platform has one,
#   with a libdir two folders deep, as Debian's multiarch lib/ARCH, so that
#   the .pc file finds the prefix from its place in it.
foreach(layout IN ITEMS absolute custom_include moved)
  set(dir ${stage}/${layout})
  set(prefix ${dir}/prefix)
  set(found_at ${prefix})
  set(libdir ${prefix}/${staged_LIBDIR})
  set(includedir ${prefix}/${staged_INCLUDEDIR})
  if(layout STREQUAL "absolute")
    set(shared ON)
    set(found_at "${dir}/lib output")
    set(libdir ${found_at}/lib)
    set(includedir ${prefix}/dev/include)
    set(options -DCMAKE_INSTALL_PREFIX=${prefix} -DCMAKE_INSTALL_LIBDIR=${libdir}
        -DCMAKE_INSTALL_INCLUDEDIR=${includedir}
        -DCMAKE_INSTALL_MANDIR=${dir}/man-output/share/man
        -DCMAKE_INSTALL_DOCDIR=${dir}/doc-output/share/doc/tambrix)
  elseif(layout STREQUAL "custom_include")
    set(shared OFF)
    set(includedir ${prefix}/include/tambrix-0)
    set(options -DCMAKE_INSTALL_INCLUDEDIR=include/tambrix-0)
  else()
    # Installed where it was configured for, then moved away.
    set(shared ON)
    set(found_at ${dir}/moved)
    set(moved_libdir ${staged_LIBDIR})
    if(CMAKE_LIBRARY_ARCHITECTURE)
      set(moved_libdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
    endif()
    set(libdir ${found_at}/${moved_libdir})
    set(includedir ${found_at}/${staged_INCLUDEDIR})
    set(options -DCMAKE_INSTALL_PREFIX=${prefix} -DCMAKE_INSTALL_LIBDIR=${moved_libdir}
        MOVE_TO ${found_at})
  endif()
  set(pkgflags "")
  if(NOT shared)
    set(pkgflags --static)
  endif()
  tambrix_stage_install(install.${layout} ${dir} ${shared} ${initial_cache}
    ${CMAKE_GENERATOR} ${options})
  set_tests_properties(install.${layout} PROPERTIES
    FIXTURES_SETUP installed.${layout} RESOURCE_LOCK stage.${layout})
  tambrix_find_args(${found_at} find)
  tambrix_consumer_test(consumer.find_package.${layout} ${consumer}
    ${dir}/find_package ${initial_cache} ${find} -DTAMBRIX_EXPECT_STATIC=OFF)
  tambrix_pkg_config_test(consumer.pkg_config.${layout} ${dir} ${libdir}
    ${includedir} "${pkgflags}")
  set_tests_properties(consumer.find_package.${layout}
    consumer.pkg_config.${layout} PROPERTIES FIXTURES_REQUIRED installed.${layout})
endforeach()

# A link-time optimised program of the other compiler (gcc for a clang
# build, clang for a gcc one) links the static library as this build makes
# it, which holds machine code whoever links it.  In builds with link-time
# optimisation only (tools/every-build-type).
if(CMAKE_INTERPROCEDURAL_OPTIMIZATION)
  if(CMAKE_C_COMPILER_ID STREQUAL "GNU")
    set(other clang clang++)
  else()
    set(other gcc g++)
  endif()
  list(GET other 0 other_name)
  list(GET other 1 other_cxx)
  set(name consumer.find_package.static_ipo_${other_name})
  tambrix_find_check_program(TAMBRIX_OTHER_CC ${name} ${other_name} ${other_name})
  tambrix_find_check_program(TAMBRIX_OTHER_CXX ${name} ${other_name} ${other_cxx})
  if(TAMBRIX_OTHER_CC AND TAMBRIX_OTHER_CXX)
    set(initial_CMAKE_C_COMPILER ${TAMBRIX_OTHER_CC})
    set(initial_CMAKE_CXX_COMPILER ${TAMBRIX_OTHER_CXX})
    tambrix_write_initial_cache(${stage}/other_compiler.cmake
      CMAKE_C_COMPILER CMAKE_CXX_COMPILER CMAKE_BUILD_TYPE
      CMAKE_INTERPROCEDURAL_OPTIMIZATION)
    tambrix_find_args(${stage}/static/prefix find)
    tambrix_consumer_test(${name} ${consumer} ${stage}/static/ipo_${other_name}
      ${stage}/other_compiler.cmake ${find} -DTAMBRIX_EXPECT_STATIC=OFF)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED installed.static)
  endif()
endif()

# A parent project with tests, an option and an install of its own, which
# builds tambrix from its source (see check_parent.cmake).  Each cell: its
# name, the way tambrix is taken, the parent's libraries shared, what it
# names TAMBRIX_INSTALL (- for nothing), and whether it installs a package
# of its own whose library links tambrix.
foreach(cell IN ITEMS
    "add_subdirectory add_subdirectory ON ON OFF"
    "fetch_content fetch_content ON ON OFF"
    "shared_by_default add_subdirectory ON - OFF"
    "shared_export add_subdirectory ON - ON"
    "static_by_default add_subdirectory OFF - OFF"
    "static_export fetch_content OFF ON ON"
    "static_export_unnamed add_subdirectory OFF - ON")
  string(REPLACE " " ";" cell "${cell}")
  list(GET cell 0 name)
  list(GET cell 1 way)
  list(GET cell 2 shared)
  list(GET cell 3 install)
  list(GET cell 4 export)
  string(REPLACE "-" "" install "${install}")
  add_test(NAME consumer.parent.${name}
    COMMAND ${TAMBRIX_CONSUMER_CMAKE} -DWAY=${way} -DSHARED=${shared}
            -DINSTALL=${install} -DEXPORT=${export} -DSOURCE=${PROJECT_SOURCE_DIR}
            -DPARENT=${consumer}/parent -DWORK=${stage}/parent_${name}
            -DGENERATOR=${CMAKE_GENERATOR} -DINITIAL_CACHE=${initial_cache}
            -DCTEST=${TAMBRIX_CONSUMER_CTEST} -DGIT=${GIT_EXECUTABLE}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check_parent.cmake)
endforeach()

# Both libraries, as distributions build them, and tambrix::tambrix_static
# must be there; then without the static one, as a distribution that ships
# none installs them: find_package still serves the shared library, and
# defines no static target.  The second works on a copy of the install, in a
# folder it makes anew, so that whatever order the two run in, the first has
# the static library.
set(prefix ${stage}/both/prefix)
set(without_static ${stage}/both/without_static)
tambrix_stage_install(install.both ${stage}/both ON ${initial_cache}
  ${CMAKE_GENERATOR} -DTAMBRIX_ALSO_STATIC=ON)
set_tests_properties(install.both PROPERTIES
  FIXTURES_SETUP installed.both RESOURCE_LOCK stage.both)
tambrix_find_args(${prefix} find)
tambrix_consumer_test(consumer.find_package.both ${consumer}
  ${stage}/both/find_package ${initial_cache} ${find}
  -DTAMBRIX_EXPECT_STATIC=ON)
tambrix_find_args(${without_static}/prefix find)
add_test(NAME consumer.find_package.without_static
  COMMAND sh -c "rm -rf \"$1\" && mkdir \"$1\" && cp -R \"$0\" \"$1/prefix\" && rm \"$1/prefix/$2\" && shift 2 && exec \"$@\""
          ${prefix} ${without_static} ${staged_LIBDIR}/libtambrix.a
          ${TAMBRIX_CONSUMER_CTEST} --build-and-test ${consumer}
          ${without_static}/build
          --build-generator ${CMAKE_GENERATOR}
          --build-options -C ${initial_cache} ${find}
          -DTAMBRIX_EXPECT_STATIC=OFF
          --test-command ${TAMBRIX_CONSUMER_CTEST} --output-on-failure)
set_tests_properties(consumer.find_package.both
  consumer.find_package.without_static PROPERTIES
  FIXTURES_REQUIRED installed.both RESOURCE_LOCK stage.both)

# A multi-config generator, built and installed with no configuration named.
tambrix_find_check_program(TAMBRIX_NINJA install.multi_config ninja-build ninja)
if(TAMBRIX_NINJA)
  tambrix_stage_install(install.multi_config ${stage}/multi_config OFF
    ${initial_cache} "Ninja Multi-Config")
endif()

# FetchContent from a git repository, pinned to a commit as the README
# shows it.
add_test(NAME consumer.fetch_content
  COMMAND ${CMAKE_COMMAND} -DGIT=${GIT_EXECUTABLE}
          -DSOURCE=${PROJECT_SOURCE_DIR} -DREPO=${stage}/fetch/tambrix.git
          -DCTEST=${TAMBRIX_CONSUMER_CTEST} -DCONSUMER=${consumer}
          -DBINARY=${stage}/fetch/consumer -DGENERATOR=${CMAKE_GENERATOR}
          -DINITIAL_CACHE=${initial_cache}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/fetch_repository.cmake)

# Meson finds the installed shared library through pkg-config.
add_test(NAME consumer.meson.shared
  COMMAND ${CMAKE_COMMAND} -E env ${make_env}
          PKG_CONFIG=${TAMBRIX_PKG_CONFIG}
          PKG_CONFIG_PATH=${stage}/shared/prefix/${staged_LIBDIR}/pkgconfig
          LD_LIBRARY_PATH=${stage}/shared/prefix/${staged_LIBDIR}
          sh ${consumer}/meson-check.sh ${TAMBRIX_MESON} ${consumer}
             ${stage}/shared/meson)
set_tests_properties(consumer.meson.shared
  PROPERTIES FIXTURES_REQUIRED installed.shared)
# Meson with the source vendored in subprojects/, through its cmake module.
add_test(NAME consumer.meson.subproject
  COMMAND ${CMAKE_COMMAND} -E env ${make_env}
          sh ${consumer}/meson-subproject.sh ${TAMBRIX_MESON} ${consumer}
             ${PROJECT_SOURCE_DIR} ${stage}/meson_subproject ${TAMBRIX_CONSUMER_CMAKE}
             ${GIT_EXECUTABLE})

# The shared library as installed: the export contract, its hardening, and
# an ABI that only ever grows (see CONTRIBUTING.md, The ABI baseline).
set(installed_shared
  ${stage}/shared/prefix/${staged_LIBDIR}/libtambrix.so.${PROJECT_VERSION})
if(NOT TAMBRIX_SANITIZED)
  add_test(NAME exports.installed_shared
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check_exports.sh
            ${CMAKE_NM} ${CMAKE_READELF} ${installed_shared}
            $<TARGET_FILE:start_files>)
  # abidiff reads the signatures from the debug information, which a
  # library built without -g lacks: the shared library as this build's
  # flags make it, and -g besides, holds them (see check_abi.sh).
  tambrix_add_library(tambrix_abi SHARED)
  target_compile_options(tambrix_abi PRIVATE -g)
  set_target_properties(tambrix_abi PROPERTIES OUTPUT_NAME tambrix
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/abi)
  add_test(NAME abi.installed_shared
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check_abi.sh
            ${TAMBRIX_ABIDIFF} ${TAMBRIX_ABIDW}
            ${CMAKE_CURRENT_SOURCE_DIR}/abi/libtambrix.so.${PROJECT_VERSION_MAJOR}.abi
            ${installed_shared} $<TARGET_FILE:tambrix_abi>)
  set_tests_properties(exports.installed_shared abi.installed_shared
    PROPERTIES FIXTURES_REQUIRED installed.shared)
endif()
set(cet "")
if(TAMBRIX_CET AND NOT TAMBRIX_SANITIZED)
  set(cet cet)
endif()
add_test(NAME hardening.installed_shared
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check_hardening.sh ${CMAKE_READELF}
          ${installed_shared} ${cet})
set_tests_properties(hardening.installed_shared
  PROPERTIES FIXTURES_REQUIRED installed.shared)
add_test(NAME man.lint
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/lint_man.sh ${TAMBRIX_MANDOC}
          ${stage}/shared/prefix/${staged_MANDIR}/man3/TAMBRIX_memcmp.3
          ${stage}/shared/prefix/${staged_MANDIR}/man3/TAMBRIX_strcasecmp.3
          ${stage}/shared/prefix/${staged_MANDIR}/man3/TAMBRIX_strncasecmp.3)
set_tests_properties(man.lint PROPERTIES FIXTURES_REQUIRED installed.shared)
