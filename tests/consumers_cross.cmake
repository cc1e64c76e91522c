# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Installs a cross build into staging prefixes (Linux and Windows: the
# shared library and the static one, each alone; WebAssembly: the static
# library) and builds consumers against them with the project's toolchain
# file, finding tambrix through CMAKE_PREFIX_PATH alone, as users do: the
# CMake package (C and C++) and pkg-config, each run as the tests run
# (under qemu-user, Wine or Node); on Linux, also beside an install for
# the build machine, whose package they must not take.  On Windows,
# the .zip serves a consumer too, and an import library made from the .def
# file, as MSVC's lib /def: would make it, links a program with lld-link,
# if LLVM's tools are at hand.
find_program(TAMBRIX_PKG_CONFIG pkg-config REQUIRED)
find_program(TAMBRIX_MAKE make REQUIRED)

set(stage ${CMAKE_CURRENT_BINARY_DIR}/stage)
set(initial_cache ${stage}/initial_cache.cmake)
tambrix_write_initial_cache(${initial_cache}
  CMAKE_TOOLCHAIN_FILE CMAKE_BUILD_TYPE TAMBRIX_WERROR)
set(consumer ${CMAKE_CURRENT_SOURCE_DIR}/consumer)
# The compilers as make calls them, with the target where the toolchain
# names one (clang for wasm32-wasi).
set(cc ${CMAKE_C_COMPILER})
set(cxx ${CMAKE_CXX_COMPILER})
if(CMAKE_C_COMPILER_TARGET)
  string(APPEND cc " --target=${CMAKE_C_COMPILER_TARGET}")
  string(APPEND cxx " --target=${CMAKE_CXX_COMPILER_TARGET}")
endif()

set(kinds static shared)
set(run_env "")
# make finds a shared library on Linux through the rpath it gives the
# programs, from the .pc file's libdir.
set(rpath "")
if(WIN32)
  # One Wine prefix for every program run here.
  set(run_env WINEPREFIX=${PROJECT_BINARY_DIR}/wine)
  set(rpath RPATH=)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
  set(kinds static)
  set(rpath RPATH=)
endif()
# The emulator, as one word of make's (qemu-user's takes arguments).
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " run)
foreach(kind IN LISTS kinds)
  set(prefix ${stage}/${kind}/prefix)
  set(options "")
  if(kind STREQUAL "shared")
    set(shared ON)
    set(pkgflags "")
    set(ldflags "")
    if(WIN32)
      # The C++ runtime is linked in; the DLL is tambrix's own.
      set(ldflags "-static-libgcc -static-libstdc++")
    elseif(CMAKE_EXE_LINKER_FLAGS_INIT MATCHES "(^| )-static( |$)")
      # The toolchain links every program statically (i686's): a program
      # that uses the shared library is linked as a dynamic one.
      set(options -DCMAKE_EXE_LINKER_FLAGS=)
    endif()
  else()
    set(shared OFF)
    set(pkgflags --static)
    # As the toolchain links programs (-static for MinGW and i686).
    set(ldflags "${CMAKE_EXE_LINKER_FLAGS_INIT}")
  endif()
  tambrix_stage_install(install.${kind} ${stage}/${kind} ${shared}
    ${initial_cache} ${CMAKE_GENERATOR})
  set_tests_properties(install.${kind} PROPERTIES
    FIXTURES_SETUP installed.${kind} RESOURCE_LOCK stage.${kind})

  # Configured afresh on every run: a tambrix_DIR cached by an earlier one
  # would hide a package that is no longer found.
  tambrix_consumer_test(consumer.find_package.${kind} ${consumer}
    ${stage}/${kind}/find_package ${initial_cache} --fresh ${options}
    -DCMAKE_PREFIX_PATH=${prefix} -DTAMBRIX_EXPECT_STATIC=OFF)
  add_test(NAME consumer.pkg_config.${kind}
    COMMAND ${CMAKE_COMMAND} -E env "CC=${cc}" "CXX=${cxx}"
            "CXXFLAGS=${CMAKE_CXX_FLAGS_INIT}" "LDFLAGS=${ldflags}"
            PKG_CONFIG=${TAMBRIX_PKG_CONFIG}
            PKG_CONFIG_LIBDIR=${prefix}/${staged_LIBDIR}/pkgconfig
            ${TAMBRIX_MAKE} -C ${stage}/${kind} -f ${consumer}/Makefile
            SRCDIR=${consumer} PKGFLAGS=${pkgflags}
            EXE=${CMAKE_EXECUTABLE_SUFFIX} ${rpath} "RUN=${run}")
  # The CMake consumer copies the DLL beside its programs; the make one
  # finds it on WINEPATH, as PATH would serve it on Windows.
  set_tests_properties(consumer.find_package.${kind} PROPERTIES
    FIXTURES_REQUIRED installed.${kind} ENVIRONMENT "${run_env}")
  set_tests_properties(consumer.pkg_config.${kind} PROPERTIES
    FIXTURES_REQUIRED installed.${kind}
    ENVIRONMENT "${run_env};WINEPATH=${prefix}/${staged_BINDIR}")
endforeach()

# An install for the build machine, as a native build of tambrix leaves
# it.  A cross consumer must not take its package, though its prefix is on
# the environment's CMAKE_PREFIX_PATH: the toolchain file has find_package
# look there only under the target's roots.  On i686, whose other word
# size this is, an i686 consumer finds it first on CMAKE_PREFIX_PATH, and
# a native one second: it must be refused for its pointer size, and the
# search go on.  Were the other machine's package taken, its static
# library would fail the link.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(native ${stage}/native/prefix)
  set(native_cache ${stage}/native_cache.cmake)
  tambrix_write_initial_cache(${native_cache} CMAKE_BUILD_TYPE TAMBRIX_WERROR)
  tambrix_stage_install(install.native ${stage}/native OFF ${native_cache}
    ${CMAKE_GENERATOR})
  set_tests_properties(install.native PROPERTIES
    FIXTURES_SETUP installed.native RESOURCE_LOCK stage.native)
  string(REPLACE " " "[\n ]+" not_found
    "Could not find a package configuration file provided by \"tambrix\"")
  add_test(NAME consumer.find_package.ignores_host_package
    COMMAND sh -c "\"$@\" && echo 'find_package took the package for the build machine'"
            - ${CMAKE_COMMAND} -E env CMAKE_PREFIX_PATH=${native}
            ${CMAKE_COMMAND} --fresh -C ${initial_cache} -S ${consumer}
            -B ${stage}/native/cross_consumer -G ${CMAKE_GENERATOR}
            -DTAMBRIX_EXPECT_STATIC=OFF)
  set_tests_properties(consumer.find_package.ignores_host_package PROPERTIES
    FIXTURES_REQUIRED installed.native PASS_REGULAR_EXPRESSION "${not_found}"
    FAIL_REGULAR_EXPRESSION "find_package took the package for the build machine")

  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686"
     AND CMAKE_HOST_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(target ${stage}/static/prefix)
    tambrix_consumer_test(consumer.find_package.skips_other_word_size
      ${consumer} ${stage}/static/skips_other_word_size ${initial_cache}
      --fresh -DCMAKE_PREFIX_PATH=${native}$<SEMICOLON>${target}
      -DTAMBRIX_EXPECT_STATIC=OFF)
    tambrix_consumer_test(consumer.find_package.native_skips_other_word_size
      ${consumer} ${stage}/native/skips_other_word_size ${native_cache}
      --fresh -DCMAKE_PREFIX_PATH=${target}$<SEMICOLON>${native}
      -DTAMBRIX_EXPECT_STATIC=OFF)
    set_tests_properties(consumer.find_package.skips_other_word_size
      consumer.find_package.native_skips_other_word_size PROPERTIES
      FIXTURES_REQUIRED "installed.static;installed.native")
  endif()
endif()
if(NOT WIN32)
  return()
endif()

# The .zip of a packaging build (the windows preset's).
if(TAMBRIX_PACKAGE)
  add_test(NAME consumer.zip
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
            -DBINARY=${PROJECT_BINARY_DIR} -DWORK=${stage}/zip
            -DCONSUMER=${consumer} -DCPACK=${CMAKE_CPACK_COMMAND}
            -DCTEST=${CMAKE_CTEST_COMMAND} -DGENERATOR=${CMAKE_GENERATOR}
            -DINITIAL_CACHE=${initial_cache}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check_zip.cmake)
  set_tests_properties(consumer.zip PROPERTIES ENVIRONMENT "${run_env}")
endif()

set(check consumer.msvc_import_library)
tambrix_find_check_program(TAMBRIX_LLD_LINK ${check} lld-14 lld-link lld-link-14)
tambrix_find_check_program(TAMBRIX_LLVM_DLLTOOL ${check} llvm-14
  llvm-dlltool llvm-dlltool-14)
tambrix_find_check_program(TAMBRIX_CLANG ${check} clang clang)
if(TAMBRIX_LLD_LINK AND TAMBRIX_LLVM_DLLTOOL AND TAMBRIX_CLANG)
  add_test(NAME consumer.msvc_import_library
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check_def_file.sh
            ${TAMBRIX_LLVM_DLLTOOL} ${TAMBRIX_CLANG} ${TAMBRIX_LLD_LINK}
            ${stage}/shared/prefix ${stage}/msvc
            ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(consumer.msvc_import_library PROPERTIES
    FIXTURES_REQUIRED installed.shared ENVIRONMENT "${run_env}")
endif()
