# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# The workflow presets are those that CONTRIBUTING.md and the README
# document (`cmake --workflow --preset NAME`, and the README's table of
# platforms), no more and no fewer, and .ci/run runs each by name: a preset
# gone, or one that no document names, fails here, not silently in CI.
# Each configure preset whose name says it runs a sanitizer (its display
# name, as cmake --list-presets shows it) gives TAMBRIX_SANITIZE that
# sanitizer, through whatever it inherits: a preset that dropped it would
# run the suite uninstrumented and pass.
#   cmake -DSOURCE=... -P check_presets.cmake
cmake_minimum_required(VERSION 3.25)

function(words_matching out regex text)
  string(REGEX MATCHALL "${regex}" found "${text}")
  set(names "")
  foreach(match IN LISTS found)
    string(REGEX REPLACE "${regex}" "\\1" name "${match}")
    list(APPEND names ${name})
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --workflow --list-presets
  WORKING_DIRECTORY ${SOURCE} OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --workflow --list-presets failed in ${SOURCE}")
endif()
words_matching(workflows "\n  \"([^\"]+)\"" "${listed}")
file(READ ${SOURCE}/CONTRIBUTING.md contributing)
file(READ ${SOURCE}/README.md readme)
words_matching(documented "--workflow --preset ([a-z0-9-]+)" "${contributing}\n${readme}")
# The table of platforms: the README's section from its heading to the next.
string(FIND "${readme}" "\n## Platforms\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "README.md has no section \"## Platforms\"")
endif()
math(EXPR start "${start} + 1")
string(SUBSTRING "${readme}" ${start} -1 platforms)
string(FIND "${platforms}" "\n## " end)
string(SUBSTRING "${platforms}" 0 ${end} platforms)
words_matching(table "\n\\| [^|`]+ \\| `([a-z0-9-]+)`" "${platforms}")
list(APPEND documented ${table})
list(REMOVE_DUPLICATES documented)
file(READ ${SOURCE}/.ci/run ci)
string(REPLACE "\\\n" " " ci "${ci}")
words_matching(ci_runs "--preset ([a-z0-9-]+)" "${ci}")
string(REGEX MATCH "\nfor preset in ([^;\n]*);" loop "${ci}")
separate_arguments(loop UNIX_COMMAND "${CMAKE_MATCH_1}")
list(APPEND ci_runs ${loop})
foreach(name IN LISTS documented)
  if(NOT name IN_LIST workflows)
    message(SEND_ERROR "the workflow preset ${name}, which the documents "
      "name, is not in the presets files")
  endif()
  if(NOT name IN_LIST ci_runs)
    message(SEND_ERROR "the workflow preset ${name}, which the documents "
      "name, is not run by name in .ci/run")
  endif()
endforeach()
foreach(name IN LISTS workflows)
  if(NOT name IN_LIST documented)
    message(SEND_ERROR "the workflow preset ${name} is in the presets files, "
      "but neither CONTRIBUTING.md nor the README documents it")
  endif()
endforeach()
list(LENGTH documented count)
if(count LESS 2)
  message(FATAL_ERROR "the documents name ${count} workflow presets: the "
    "check judged nothing")
endif()
message(STATUS "ok: the ${count} workflow presets documented are those of "
  "the presets files, and .ci/run runs each: ${documented}")
set(sanitizers AddressSanitizer=address UndefinedBehaviorSanitizer=undefined
  ThreadSanitizer=thread)
execute_process(COMMAND ${CMAKE_COMMAND} --list-presets WORKING_DIRECTORY ${SOURCE}
  OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --list-presets failed in ${SOURCE}")
endif()
string(REPLACE "\n" ";" listed "${listed}")
set(checked 0)
foreach(line IN LISTS listed)
  if(NOT line MATCHES "^ *\"([^\"]+)\" +- (.*)$")
    continue()
  endif()
  set(preset ${CMAKE_MATCH_1})
  set(shown "${CMAKE_MATCH_2}")
  set(wanted "")
  foreach(pair IN LISTS sanitizers)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 word)
    list(GET pair 1 name)
    if(shown MATCHES "${word}")
      list(APPEND wanted ${name})
    endif()
  endforeach()
  if(NOT wanted)
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --preset ${preset} -N
    WORKING_DIRECTORY ${SOURCE} OUTPUT_VARIABLE vars)
  set(given "")
  if(vars MATCHES "TAMBRIX_SANITIZE=\"([^\"]*)\"")
    string(REPLACE "," ";" given "${CMAKE_MATCH_1}")
  endif()
  set(missing "")
  foreach(name IN LISTS wanted)
    if(NOT name IN_LIST given)
      list(APPEND missing ${name})
    endif()
  endforeach()
  if(missing)
    message(SEND_ERROR "preset ${preset} (${shown}): TAMBRIX_SANITIZE is "
      "'${given}', without ${missing}")
  else()
    message(STATUS "ok: ${preset}: TAMBRIX_SANITIZE has ${wanted}")
  endif()
  math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no preset names a sanitizer: the check judged nothing")
endif()
