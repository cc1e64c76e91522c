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
