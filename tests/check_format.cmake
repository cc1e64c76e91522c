# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Every C and C++ file of the tree is formatted as .clang-format says: each
# that git lists, committed or not yet (but for what .gitignore ignores), in
# any folder, so that no list of folders can leave a new one out.
#   cmake -DSOURCE=... -DGIT=... -DCLANG_FORMAT=... -P check_format.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${GIT} ls-files --cached --others --exclude-standard
                        -- *.c *.h *.cc *.cpp *.cxx *.hh *.hpp *.hxx
  WORKING_DIRECTORY ${SOURCE} OUTPUT_VARIABLE files RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git ls-files failed in ${SOURCE}: the format check "
    "needs a git work tree")
endif()
string(REGEX REPLACE "\n$" "" files "${files}")
string(REPLACE "\n" ";" files "${files}")
# A file listed but removed from the work tree is not there to judge.
list(FILTER files EXCLUDE REGEX "^$")
set(present "")
foreach(file IN LISTS files)
  if(EXISTS ${SOURCE}/${file})
    list(APPEND present ${file})
  endif()
endforeach()
list(LENGTH present count)
if(count EQUAL 0)
  message(FATAL_ERROR "git lists no C or C++ file in ${SOURCE}: the format "
    "check judged nothing")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${present}
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "clang-format: files out of format (above)")
endif()
message(STATUS "ok: ${count} C and C++ files formatted")
