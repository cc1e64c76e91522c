# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# The newest release in NEWS must be this version, with a date of the form
# YYYY-MM-DD: a version bump without its release notes would ship packages
# whose changelog names the old one, and the changelogs are dated from it.
function(tambrix_check_news news version)
  file(STRINGS ${news} newest LIMIT_COUNT 1
    REGEX "^[0-9]+\\.[0-9]+\\.[0-9]+ - ")
  string(REGEX REPLACE " - .*" "" newest_version "${newest}")
  string(REGEX REPLACE "^[^ ]* - " "" date "${newest}")
  if(NOT newest_version STREQUAL version)
    message(FATAL_ERROR "The newest release in ${news} is '${newest_version}', "
      "but the project's version is ${version}: add its release notes first")
  endif()
  if(NOT date MATCHES "^2[0-9][0-9][0-9]-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$")
    message(FATAL_ERROR "The release ${version} in ${news} is dated '${date}': "
      "write the date as YYYY-MM-DD")
  endif()
  # Every line of the releases is a release's own, "VERSION - DATE", or
  # indented by two spaces and then a "*" item or two more spaces: the
  # changelogs take their entries from that indentation, and a line out of
  # it would land under the entry before it.
  file(READ ${news} text)
  string(REGEX MATCH "\n[0-9]+\\.[0-9]+\\.[0-9]+ - " first "${text}")
  string(FIND "${text}" "${first}" start)
  string(SUBSTRING "${text}" ${start} -1 releases)
  string(REGEX MATCH "\n([^ \n0-9]| [^ \n]|   [^ \n]|  [^ *\n]|  \\*[^ ])[^\n]*"
    bad "${releases}")
  if(bad)
    string(STRIP "${bad}" bad)
    message(FATAL_ERROR "A line of the releases in ${news} is not indented "
      "as a \"  * \" item or its text: '${bad}'")
  endif()
endfunction()
