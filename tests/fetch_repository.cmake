# SPDX-License-Identifier: MIT
# Makes a git repository of the source tree as it stands, tagged as the
# release, for the FetchContent consumer to fetch.
#   cmake -DGIT=... -DSOURCE=... -DREPO=... -DTAG=... -P fetch_repository.cmake
function(git)
  execute_process(COMMAND "${GIT}" -C "${REPO}" -c user.name=tambrix
                          -c user.email=tests@tambrix.invalid ${ARGV}
                  RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "git ${ARGV} failed (${result})")
  endif()
endfunction()

file(REMOVE_RECURSE "${REPO}")
file(COPY "${SOURCE}/" DESTINATION "${REPO}"
  PATTERN .git EXCLUDE PATTERN build EXCLUDE)
git(init -q)
git(add -A)
git(commit -q -m "tambrix ${TAG}")
git(tag "${TAG}")
