# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Each configure preset whose name says it runs a sanitizer (its display
# name, as cmake --list-presets shows it) gives TAMBRIX_SANITIZE that
# sanitizer, through whatever it inherits: a preset that dropped it would
# run the suite uninstrumented and pass.
#   cmake -DSOURCE=... -P check_presets.cmake
cmake_minimum_required(VERSION 3.25)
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
