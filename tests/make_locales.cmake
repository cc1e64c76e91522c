# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Compiles the locales the tests need into OUT with localedef.
#   cmake -DLOCALEDEF=... -DOUT=... -DBYTE_ORDER=BIG_ENDIAN|LITTLE_ENDIAN
#         -P make_locales.cmake
set(locales "tr_TR ISO-8859-9" "de_DE ISO-8859-1")
set(endian_flag "")
if(BYTE_ORDER STREQUAL "BIG_ENDIAN")
  set(endian_flag --big-endian)
endif()
foreach(entry IN LISTS locales)
  separate_arguments(entry)
  list(GET entry 0 source)
  list(GET entry 1 charmap)
  set(target "${OUT}/${source}.${charmap}")
  file(REMOVE_RECURSE "${target}")
  file(MAKE_DIRECTORY "${OUT}")
  # localedef exits 1 for mere warnings about the locale sources, so judge
  # it by what it wrote.
  execute_process(
    COMMAND "${LOCALEDEF}" --no-archive -c ${endian_flag}
            -i ${source} -f ${charmap} "${target}"
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
  if(NOT EXISTS "${target}/LC_CTYPE")
    message(FATAL_ERROR "localedef made no ${target} (${result}): ${errors}")
  endif()
endforeach()
