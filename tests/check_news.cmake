# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# The configure-time check of NEWS, on NEWS files good and bad:
#   cmake -DSOURCE=... -DWORK=... [-DGENERATOR=... [-DGIT=...]] -P check_news.cmake
# Each case runs the check in a cmake of its own (a failed check stops it),
# and is told by words of its message, matched with CMake's line breaks in
# it (which fall where the folder's name puts them) taken as spaces.  With
# GENERATOR, a copy of the source whose NEWS names another release must
# fail to configure, as the check says; and in a build folder of the copy
# (the shared library built), a version bump in the header must have the
# next build configure again: it fails, NEWS naming the release before, and
# once NEWS has the new release's notes, it names the library by the new
# version.
if(DEFINED NEWS_FILE)
  include(${SOURCE}/cmake/news.cmake)
  tambrix_check_news(${NEWS_FILE} 1.2.3)
  return()
endif()

set(failures 0)
function(expect name text outcome)
  file(WRITE ${WORK}/${name} "Release notes.\n\n${text}\n  * Notes.\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DNEWS_FILE=${WORK}/${name}
            -P ${CMAKE_CURRENT_LIST_FILE}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\n]+" " " err "${err}")
  string(REGEX REPLACE "\n[^\n]*\n\n" " ... " text "${text}")
  if(outcome STREQUAL "passes" AND result EQUAL 0)
    message(STATUS "ok: '${text}' passes")
  elseif(NOT outcome STREQUAL "passes" AND NOT result EQUAL 0
         AND err MATCHES "${outcome}")
    message(STATUS "ok: '${text}' fails: ${outcome}")
  else()
    message(SEND_ERROR "'${text}': want ${outcome}, got ${result}: ${err}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${WORK})
expect(good "1.2.3 - 2026-12-24" passes)
expect(old_version "1.2.2 - 2026-12-24" "'1.2.2'")
expect(short_month "1.2.3 - 2026-1-24" "YYYY-MM-DD")
expect(month_13 "1.2.3 - 2026-13-01" "YYYY-MM-DD")
expect(day_32 "1.2.3 - 2026-12-32" "YYYY-MM-DD")
expect(words "1.2.3 - unreleased" "YYYY-MM-DD")
# The newest release is the first, whatever follows it.
expect(before_older "1.2.3 - 2026-12-24\n  * Notes.\n\n1.2.2 - 2026-01-02" passes)
expect(after_newer "1.2.4 - 2026-12-24\n  * Notes.\n\n1.2.3 - 2026-01-02" "'1.2.4'")
expect(undated_newest "1.2.3 - unreleased\n  * Notes.\n\n1.2.2 - 2026-01-02" "YYYY-MM-DD")
# Each line of a release is indented as an item or its text.
expect(items "1.2.3 - 2026-12-24\n  * Heading:\n    - An item,\n      its text." passes)
expect(one_space "1.2.3 - 2026-12-24\n * Heading:" "not indented")
expect(three_spaces "1.2.3 - 2026-12-24\n  * Notes.\n\n1.2.2 - 2026-01-02\n   * Notes." "not indented")
expect(no_star "1.2.3 - 2026-12-24\n  Notes." "not indented")

if(DEFINED GENERATOR)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DDEST=${WORK}/tree -DGIT=${GIT}
            -P ${CMAKE_CURRENT_LIST_DIR}/copy_source.cmake
    OUTPUT_QUIET RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot copy the source tree")
  endif()
  file(WRITE ${WORK}/tree/NEWS "Release notes.\n\n99.0.0 - 2026-12-24\n  * Notes.\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${WORK}/tree -B ${WORK}/tree-build -G ${GENERATOR}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT result EQUAL 0 AND err MATCHES "'99.0.0'")
    message(STATUS "ok: configure fails on a NEWS whose newest release is 99.0.0")
  else()
    message(SEND_ERROR "configure with the newest release 99.0.0 in NEWS: "
      "want a failure naming '99.0.0', got ${result}: ${err}")
  endif()

  # The version as the header in the copy states it.
  set(header ${WORK}/tree/include/tambrix/str.h)
  function(header_version out)
    file(STRINGS ${header} parts
      REGEX "^#define TAMBRIX_VERSION_(MAJOR|MINOR|PATCH) [0-9]+$")
    string(REGEX REPLACE "[^;]* ([0-9]+)(;|$)" "\\1." parts "${parts}")
    string(REGEX REPLACE "\\.$" "" parts "${parts}")
    set(${out} ${parts} PARENT_SCOPE)
  endfunction()
  set(build ${WORK}/bump-build)
  file(REMOVE_RECURSE ${build})
  file(COPY_FILE ${SOURCE}/NEWS ${WORK}/tree/NEWS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${WORK}/tree -B ${build} -G ${GENERATOR}
            -DBUILD_SHARED_LIBS=ON
    COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target tambrix
    COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
  header_version(old)
  file(READ ${header} text)
  string(REGEX MATCH "#define TAMBRIX_VERSION_PATCH ([0-9]+)" line "${text}")
  math(EXPR patch "${CMAKE_MATCH_1} + 1")
  string(REPLACE "${line}" "#define TAMBRIX_VERSION_PATCH ${patch}" text "${text}")
  file(WRITE ${header} "${text}")
  header_version(new)

  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target tambrix
    RESULT_VARIABLE result OUTPUT_VARIABLE err ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\n]+" " " err "${err}")
  if(NOT result EQUAL 0 AND err MATCHES "project's version is ${new}")
    message(STATUS "ok: the build after the version went to ${new} "
      "configures again and fails on NEWS")
  else()
    message(SEND_ERROR "the build after the header's version went from ${old} "
      "to ${new}: want it to configure again and fail on NEWS, got ${result}: ${err}")
  endif()
  file(READ ${WORK}/tree/NEWS news)
  string(REPLACE "\n${old} - " "\n${new} - 2026-12-31\n  * Notes.\n\n${old} - "
    news "${news}")
  file(WRITE ${WORK}/tree/NEWS "${news}")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target tambrix
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  file(GLOB named "${build}/*tambrix*${new}*")
  if(result EQUAL 0 AND named)
    message(STATUS "ok: with its notes, the build names the library by ${new}")
  else()
    file(GLOB built "${build}/*tambrix*")
    message(SEND_ERROR "the build after the version went to ${new}, with its "
      "notes: want a library named by it, got ${result}: ${built} ${err}")
  endif()
endif()
