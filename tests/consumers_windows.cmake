# SPDX-License-Identifier: MIT
# Installs the Windows build, DLL and static library, into staging prefixes
# and builds consumers against them with the MinGW-w64 compilers: the CMake
# package (C and C++) and pkg-config, each run under Wine.  Then an import
# library made from the .def file, as MSVC's lib /def: would make it, links
# a program with lld-link, if LLVM's tools are at hand.
find_program(TAMBRIX_PKG_CONFIG pkg-config REQUIRED)
find_program(TAMBRIX_MAKE make REQUIRED)

set(stage ${CMAKE_CURRENT_BINARY_DIR}/stage)
set(initial_cache ${stage}/initial_cache.cmake)
tambrix_write_initial_cache(${initial_cache}
  CMAKE_TOOLCHAIN_FILE CMAKE_BUILD_TYPE TAMBRIX_WERROR)
# One Wine prefix for every program run here.
set(wine_env WINEPREFIX=${PROJECT_BINARY_DIR}/wine)
set(consumer ${CMAKE_CURRENT_SOURCE_DIR}/consumer)

foreach(kind IN ITEMS static shared)
  set(prefix ${stage}/${kind}/prefix)
  if(kind STREQUAL "shared")
    set(shared ON)
    set(pkgflags "")
    # The C++ runtime is linked in; the DLL is tambrix's own.
    set(ldflags "-static-libgcc -static-libstdc++")
  else()
    set(shared OFF)
    set(pkgflags --static)
    set(ldflags -static)
  endif()
  tambrix_stage_install(install.${kind} ${stage}/${kind} ${shared}
    ${initial_cache} ${CMAKE_GENERATOR})
  set_tests_properties(install.${kind} PROPERTIES
    FIXTURES_SETUP installed.${kind} RESOURCE_LOCK stage.${kind})

  tambrix_consumer_test(consumer.find_package.${kind} ${consumer}
    ${stage}/${kind}/find_package ${initial_cache}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_ROOT_PATH=${prefix})
  add_test(NAME consumer.pkg_config.${kind}
    COMMAND ${CMAKE_COMMAND} -E env CC=${CMAKE_C_COMPILER}
            CXX=${CMAKE_CXX_COMPILER} "LDFLAGS=${ldflags}"
            PKG_CONFIG=${TAMBRIX_PKG_CONFIG}
            PKG_CONFIG_LIBDIR=${prefix}/${staged_LIBDIR}/pkgconfig
            ${TAMBRIX_MAKE} -C ${stage}/${kind} -f ${consumer}/Makefile
            SRCDIR=${consumer} PKGFLAGS=${pkgflags} EXE=.exe RPATH=
            RUN=${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(consumer.find_package.${kind}
    consumer.pkg_config.${kind} PROPERTIES
    FIXTURES_REQUIRED installed.${kind}
    ENVIRONMENT "${wine_env};WINEPATH=${prefix}/${staged_BINDIR}")
endforeach()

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
    FIXTURES_REQUIRED installed.shared ENVIRONMENT "${wine_env}")
else()
  message(STATUS "No clang, lld-link or llvm-dlltool: the .def file's "
    "import library is not tested (Debian: clang lld-14 llvm-14)")
endif()
