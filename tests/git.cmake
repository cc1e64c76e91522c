# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# git(ARGS...) runs git in the repository REPO with the tests' own identity;
# its output is left in git_output.  GIT is git's path.
function(git)
  execute_process(COMMAND "${GIT}" -C "${REPO}" -c user.name=tambrix
                          -c user.email=tests@tambrix.invalid ${ARGV}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "git ${ARGV} failed (${result})")
  endif()
  set(git_output "${out}" PARENT_SCOPE)
endfunction()

# git_source_repository() makes REPO a repository of the source tree SOURCE
# as it stands (the files copy_source.cmake vendors), in one commit, whose
# hash it leaves in git_output.
function(git_source_repository)
  file(REMOVE_RECURSE "${REPO}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DSOURCE=${SOURCE} -DDEST=${REPO} -DGIT=${GIT}
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/copy_source.cmake"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot copy the source tree (${result})")
  endif()
  git(init -q)
  git(add -A)
  git(commit -q -m "tambrix as tested")
  git(rev-parse HEAD)
  set(git_output "${git_output}" PARENT_SCOPE)
endfunction()
