# SPDX-License-Identifier: MIT
# The newest release in NEWS must be this version: a version bump without
# its release notes would ship packages whose changelog names the old one.
function(tambrix_check_news news version)
  file(STRINGS ${news} newest LIMIT_COUNT 1
    REGEX "^[0-9]+\\.[0-9]+\\.[0-9]+ - [0-9-]+$")
  string(REGEX REPLACE " - .*" "" newest "${newest}")
  if(NOT newest STREQUAL version)
    message(FATAL_ERROR "The newest release in ${news} is '${newest}', but "
      "the project's version is ${version}: add its release notes first")
  endif()
endfunction()
