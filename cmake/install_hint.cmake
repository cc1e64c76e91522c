# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# In a parent project that leaves tambrix without install rules (static,
# TAMBRIX_INSTALL not named; or named OFF), an export set that the parent
# installs cannot hold a library linking tambrix in its interface: CMake
# refuses it when generating, in words that do not name the option.  At
# the end of the parent's configure, after its every install(EXPORT), this
# names the option for each such library (CMake does not tell whether the
# parent exports it).
function(tambrix_install_hint dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(type MATCHES "_LIBRARY$" AND NOT target MATCHES "^tambrix(_static)?$"
       AND interface MATCHES "(^|[;:<])tambrix(::tambrix(_static)?)?([;>]|$)")
      message(STATUS "tambrix has no install rules: if an export set that "
        "is installed holds ${target}, which links tambrix, set "
        "-DTAMBRIX_INSTALL=ON")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tambrix_install_hint(${subdir})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR}
  CALL tambrix_install_hint ${CMAKE_SOURCE_DIR})
