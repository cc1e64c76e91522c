# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Installs a Windows or WebAssembly build into staging prefixes (Windows:
# the DLL and the static library; WebAssembly: the static library) and
# builds consumers against them with the project's toolchain file, finding
# tambrix through CMAKE_PREFIX_PATH alone, as users do: the CMake package
# (C and C++) and pkg-config, each run as the tests run (under Wine or
# Node).  On Windows, the .zip serves a consumer too, and an import library
# made from the .def file, as MSVC's lib /def: would make it, links a
# program with lld-link, if LLVM's tools are at hand.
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

if(WIN32)
  set(kinds static shared)
  # One Wine prefix for every program run here.
  set(run_env WINEPREFIX=${PROJECT_BINARY_DIR}/wine)
else()
  set(kinds static)
  set(run_env "")
endif()
foreach(kind IN LISTS kinds)
  set(prefix ${stage}/${kind}/prefix)
  if(kind STREQUAL "shared")
    set(shared ON)
    set(pkgflags "")
    # The C++ runtime is linked in; the DLL is tambrix's own.
    set(ldflags "-static-libgcc -static-libstdc++")
  else()
    set(shared OFF)
    set(pkgflags --static)
    set(ldflags "")
    if(WIN32)
      set(ldflags -static)
    endif()
  endif()
  tambrix_stage_install(install.${kind} ${stage}/${kind} ${shared}
    ${initial_cache} ${CMAKE_GENERATOR})
  set_tests_properties(install.${kind} PROPERTIES
    FIXTURES_SETUP installed.${kind} RESOURCE_LOCK stage.${kind})

  tambrix_consumer_test(consumer.find_package.${kind} ${consumer}
    ${stage}/${kind}/find_package ${initial_cache}
    -DCMAKE_PREFIX_PATH=${prefix} -DTAMBRIX_EXPECT_STATIC=OFF)
  add_test(NAME consumer.pkg_config.${kind}
    COMMAND ${CMAKE_COMMAND} -E env "CC=${cc}" "CXX=${cxx}"
            "CXXFLAGS=${CMAKE_CXX_FLAGS_INIT}" "LDFLAGS=${ldflags}"
            PKG_CONFIG=${TAMBRIX_PKG_CONFIG}
            PKG_CONFIG_LIBDIR=${prefix}/${staged_LIBDIR}/pkgconfig
            ${TAMBRIX_MAKE} -C ${stage}/${kind} -f ${consumer}/Makefile
            SRCDIR=${consumer} PKGFLAGS=${pkgflags}
            EXE=${CMAKE_EXECUTABLE_SUFFIX} RPATH=
            RUN=${CMAKE_CROSSCOMPILING_EMULATOR})
  # The CMake consumer copies the DLL beside its programs; the make one
  # finds it on WINEPATH, as PATH would serve it on Windows.
  set_tests_properties(consumer.find_package.${kind} PROPERTIES
    FIXTURES_REQUIRED installed.${kind} ENVIRONMENT "${run_env}")
  set_tests_properties(consumer.pkg_config.${kind} PROPERTIES
    FIXTURES_REQUIRED installed.${kind}
    ENVIRONMENT "${run_env};WINEPATH=${prefix}/${staged_BINDIR}")
endforeach()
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

find_program(TAMBRIX_LLD_LINK NAMES lld-link lld-link-14)
find_program(TAMBRIX_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14)
find_program(TAMBRIX_CLANG clang)
if(TAMBRIX_LLD_LINK AND TAMBRIX_LLVM_DLLTOOL AND TAMBRIX_CLANG)
  add_test(NAME consumer.msvc_import_library
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check_def_file.sh
            ${TAMBRIX_LLVM_DLLTOOL} ${TAMBRIX_CLANG} ${TAMBRIX_LLD_LINK}
            ${stage}/shared/prefix ${stage}/msvc
            ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(consumer.msvc_import_library PROPERTIES
    FIXTURES_REQUIRED installed.shared ENVIRONMENT "${run_env}")
else()
  message(STATUS "No clang, lld-link or llvm-dlltool: the .def file's "
    "import library is not tested (Debian: clang lld-14 llvm-14)")
endif()
