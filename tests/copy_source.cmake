# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Copies the source tree as a user would vendor it: in a git work tree, the
# files git knows of or would add; elsewhere (an unpacked release), every
# file.  Build trees (any folder that holds a CMakeCache.txt, wherever it
# sits and whatever its name) and .git are left out, so a build folder inside
# the source is never copied into itself.
#   cmake -DSOURCE=... -DDEST=... [-DGIT=...] -P copy_source.cmake
# (Symbolic links are not followed: a Wine prefix in a build tree links to /.)
cmake_minimum_required(VERSION 3.21)
if(NOT IS_DIRECTORY "${SOURCE}" OR NOT DEST)
  message(FATAL_ERROR "usage: cmake -DSOURCE=DIR -DDEST=DIR -P copy_source.cmake")
endif()
set(files "")
if(GIT AND EXISTS "${SOURCE}/.git")
  execute_process(
    COMMAND "${GIT}" -C "${SOURCE}" ls-files --cached --others --exclude-standard
    RESULT_VARIABLE result OUTPUT_VARIABLE listed)
  if(result EQUAL 0)
    string(REPLACE "\n" ";" files "${listed}")
  endif()
endif()
if(NOT files)
  file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
endif()

file(GLOB_RECURSE caches RELATIVE "${SOURCE}" "${SOURCE}/*CMakeCache.txt")
set(skip "^\\.git/")
foreach(cache IN LISTS caches)
  get_filename_component(tree "${cache}" DIRECTORY)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" tree "${tree}")
  string(APPEND skip "|^${tree}/")
endforeach()

file(REMOVE_RECURSE "${DEST}")
set(copied 0)
foreach(file IN LISTS files)
  if(file MATCHES "${skip}" OR NOT EXISTS "${SOURCE}/${file}"
     OR IS_DIRECTORY "${SOURCE}/${file}")
    continue()
  endif()
  get_filename_component(folder "${DEST}/${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}/${file}" "${DEST}/${file}")
  math(EXPR copied "${copied} + 1")
endforeach()
if(NOT EXISTS "${DEST}/CMakeLists.txt")
  message(FATAL_ERROR "copy_source: no CMakeLists.txt was copied from ${SOURCE}")
endif()
message(STATUS "copied ${copied} files of ${SOURCE}")
