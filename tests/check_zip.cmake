# SPDX-License-Identifier: MIT
# The Windows .zip as a user takes it: made by CPack from this build,
# unpacked, holding the README and NEWS beside LICENSE, and serving a
# consumer built with the project's toolchain file, which finds tambrix
# through CMAKE_PREFIX_PATH alone, copies the DLL beside its programs and
# runs them under Wine.
#   cmake -DBINARY=... -DWORK=... -DCONSUMER=... -DCPACK=... -DCTEST=...
#         -DGENERATOR=... -DINITIAL_CACHE=... -P check_zip.cmake
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGV}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unzipped)
run(${CPACK} --config ${BINARY}/CPackConfig.cmake -B ${WORK}/package)
file(GLOB zip ${WORK}/package/tambrix-*-win64.zip)
if(NOT zip)
  message(FATAL_ERROR "CPack made no .zip in ${WORK}/package")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip}
  WORKING_DIRECTORY ${WORK}/unzipped RESULT_VARIABLE result)
get_filename_component(top ${zip} NAME_WLE)
set(prefix ${WORK}/unzipped/${top})
foreach(file IN ITEMS share/doc/tambrix/README.md share/doc/tambrix/NEWS
                      share/doc/tambrix/LICENSE bin/libtambrix-0.dll)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the .zip holds no ${file}")
  endif()
endforeach()
run(${CTEST} --build-and-test ${CONSUMER} ${WORK}/consumer
    --build-generator ${GENERATOR}
    --build-options -C ${INITIAL_CACHE} -DCMAKE_PREFIX_PATH=${prefix}
      -DTAMBRIX_EXPECT_STATIC=ON
    --test-command ${CTEST} --output-on-failure)
