# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Makes the Debian and RPM changelogs from NEWS: each release there is a
# line "VERSION - YYYY-MM-DD" followed by its indented "*" items.
#   tambrix_changelogs(NEWS DEBIAN_OUT RPM_OUT SOURCE REVISION CONTACT)
function(tambrix_changelogs news debian_out rpm_out source revision contact)
  file(STRINGS ${news} lines)
  set(days Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4) # Sakamoto's day-of-week table
  set(debian "")
  set(rpm "")
  set(version "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+) - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
      if(version)
        string(APPEND debian "\n -- ${contact}  ${stamp}\n\n")
      endif()
      set(version ${CMAKE_MATCH_1})
      set(year ${CMAKE_MATCH_2})
      math(EXPR month "${CMAKE_MATCH_3}")
      math(EXPR day "${CMAKE_MATCH_4}")
      math(EXPR m "${month} - 1")
      list(GET offsets ${m} offset)
      list(GET months ${m} month_name)
      set(y ${year})
      if(month LESS 3)
        math(EXPR y "${y} - 1")
      endif()
      math(EXPR weekday
        "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
      list(GET days ${weekday} day_name)
      set(stamp "${day_name}, ${CMAKE_MATCH_4} ${month_name} ${year} 00:00:00 +0000")
      string(APPEND debian
        "${source} (${version}-${revision}) unstable; urgency=medium\n\n")
      string(APPEND rpm
        "* ${day_name} ${month_name} ${CMAKE_MATCH_4} ${year} ${contact} - ${version}-${revision}\n")
    elseif(version AND line MATCHES "^  ")
      string(APPEND debian "${line}\n")
      # "  * " items become RPM's "- " entries; every other line keeps its
      # indentation under them, less NEWS's own two spaces.
      if(line MATCHES "^  \\* (.*)$")
        string(APPEND rpm "- ${CMAKE_MATCH_1}\n")
      else()
        string(SUBSTRING "${line}" 2 -1 text)
        string(APPEND rpm "${text}\n")
      endif()
    endif()
  endforeach()
  string(APPEND debian "\n -- ${contact}  ${stamp}\n")
  file(WRITE ${debian_out} "${debian}")
  file(WRITE ${rpm_out} "${rpm}")
endfunction()
