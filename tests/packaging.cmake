# Installs the library, static and shared, into staging prefixes inside the
# build tree and builds downstream projects against them in every way the
# README offers.
find_program(TAMBRIX_MANDOC mandoc REQUIRED)
find_program(TAMBRIX_PKG_CONFIG pkg-config REQUIRED)
find_program(TAMBRIX_MAKE make REQUIRED)

set(stage ${CMAKE_CURRENT_BINARY_DIR}/stage)
set(build_and_test ${CMAKE_CTEST_COMMAND} --build-and-test)
set(consumer ${CMAKE_CURRENT_SOURCE_DIR}/consumer)
set(generator --build-generator ${CMAKE_GENERATOR})
set(run_ctest --test-command ${CMAKE_CTEST_COMMAND} --output-on-failure)

foreach(kind IN ITEMS static shared)
  if(kind STREQUAL "shared")
    set(shared ON)
    set(pkgflags "")
  else()
    set(shared OFF)
    set(pkgflags --static)
  endif()
  set(prefix ${stage}/${kind}/prefix)

  add_test(NAME install.${kind}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
            -DBINARY=${stage}/${kind}/build -DPREFIX=${prefix}
            -DSHARED=${shared} -DGENERATOR=${CMAKE_GENERATOR}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/stage_install.cmake)
  set_tests_properties(install.${kind} PROPERTIES
    FIXTURES_SETUP installed.${kind} RESOURCE_LOCK stage.${kind})

  add_test(NAME consumer.find_package.${kind}
    COMMAND ${build_and_test} ${consumer} ${stage}/${kind}/find_package
            ${generator} --build-options -DCMAKE_PREFIX_PATH=${prefix}
            ${run_ctest})
  # A C-only project, and the examples users copy from.
  add_test(NAME consumer.examples.${kind}
    COMMAND ${build_and_test} ${PROJECT_SOURCE_DIR}/examples
            ${stage}/${kind}/examples
            ${generator} --build-options -DCMAKE_PREFIX_PATH=${prefix}
            ${run_ctest})
  add_test(NAME consumer.pkg_config.${kind}
    COMMAND ${CMAKE_COMMAND} -E env
            PKG_CONFIG=${TAMBRIX_PKG_CONFIG}
            PKG_CONFIG_PATH=${prefix}/${CMAKE_INSTALL_LIBDIR}/pkgconfig
            ${TAMBRIX_MAKE} -C ${stage}/${kind} -f ${consumer}/Makefile
            SRCDIR=${consumer} PKGFLAGS=${pkgflags})
  set_tests_properties(
    consumer.find_package.${kind} consumer.examples.${kind}
    consumer.pkg_config.${kind}
    PROPERTIES FIXTURES_REQUIRED installed.${kind})

  add_test(NAME consumer.add_subdirectory.${kind}
    COMMAND ${build_and_test} ${consumer} ${stage}/${kind}/add_subdirectory
            ${generator} --build-options -DTAMBRIX_SOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DTAMBRIX_EXAMPLES_DIR=${PROJECT_SOURCE_DIR}/examples
            -DBUILD_SHARED_LIBS=${shared}
            ${run_ctest})
endforeach()

# The shared library as installed keeps the export contract too.
add_test(NAME exports.installed_shared
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check_exports.sh
          ${CMAKE_NM} ${CMAKE_READELF}
          ${stage}/shared/prefix/${CMAKE_INSTALL_LIBDIR}/libtambrix.so.${PROJECT_VERSION}
          ${stage}/shared/build/CMakeFiles/tambrix.dir/src/str.cpp.o)
add_test(NAME man.lint
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/lint_man.sh ${TAMBRIX_MANDOC}
          ${stage}/shared/prefix/${CMAKE_INSTALL_MANDIR}/man3/TAMBRIX_memcmp.3
          ${stage}/shared/prefix/${CMAKE_INSTALL_MANDIR}/man3/TAMBRIX_strcasecmp.3
          ${stage}/shared/prefix/${CMAKE_INSTALL_MANDIR}/man3/TAMBRIX_strncasecmp.3)
set_tests_properties(exports.installed_shared man.lint
  PROPERTIES FIXTURES_REQUIRED installed.shared)
