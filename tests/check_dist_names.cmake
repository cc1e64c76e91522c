# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# The source release's names, in a repository made of the source tree:
# before any release tag, its first commit makes the snapshot
# tambrix-VERSION-0-gHASH.tar.gz (no commits after the first); the commit
# tagged vVERSION makes tambrix-VERSION.tar.gz; and the commit after it,
# tagged too but not as a release, the snapshot
# tambrix-VERSION-1-gHASH.tar.gz, which leaves out a change not committed,
# and says so.  Then the release files that README.md and PACKAGING.md name
# carry the header's version (a tarball, a .zip, a tag) or major version (a
# library file, a Debian package), and their source releases are those made
# here (tools/check-packages and the zip test judge the binary packages'
# names against the packages made).
#   cmake -DSOURCE=... -DWORK=... -DGIT=... -DVERSION=... -P check_dist_names.cmake
set(REPO ${WORK}/repo)
include(${CMAKE_CURRENT_LIST_DIR}/git.cmake)
function(dist_name out)
  file(REMOVE_RECURSE ${WORK}/out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${REPO} -DOUT=${WORK}/out
            -DVERSION=${VERSION}
            -P ${SOURCE}/cmake/packaging/source_release.cmake
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
  file(GLOB made RELATIVE ${WORK}/out ${WORK}/out/*.tar.gz)
  if(NOT result EQUAL 0 OR NOT made)
    message(FATAL_ERROR "the source release failed (${result}): ${err}")
  endif()
  set(${out} ${made} PARENT_SCOPE)
  set(said "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DDEST=${REPO} -DGIT=${GIT}
          -P ${CMAKE_CURRENT_LIST_DIR}/copy_source.cmake
  OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot copy the source tree")
endif()
git(init -q)
git(add -A)
git(commit -q -m release)
git(rev-parse --short=12 HEAD)
set(first ${git_output})
dist_name(untagged)
git(tag -a v${VERSION} -m "tambrix ${VERSION}")
dist_name(release)
file(APPEND ${REPO}/NEWS "\n")
git(commit -q -a -m "after the release")
git(tag nightly)
git(rev-parse --short=12 HEAD)
file(APPEND ${REPO}/NEWS "not committed\n")
dist_name(snapshot)
file(REMOVE_RECURSE ${WORK}/unpacked)
file(ARCHIVE_EXTRACT INPUT ${WORK}/out/${snapshot} DESTINATION ${WORK}/unpacked)
file(GLOB news ${WORK}/unpacked/*/NEWS)
file(READ "${news}" packed)
if(packed MATCHES "not committed")
  message(FATAL_ERROR "${snapshot} holds a change that is not committed")
endif()
if(NOT said MATCHES "uncommitted changes")
  message(FATAL_ERROR "the release of a tree with a change not committed "
    "does not say so: ${said}")
endif()
if(NOT untagged STREQUAL "tambrix-${VERSION}-0-g${first}.tar.gz")
  message(FATAL_ERROR "the first commit, untagged, made ${untagged}")
endif()
if(NOT release STREQUAL "tambrix-${VERSION}.tar.gz")
  message(FATAL_ERROR "the tagged commit made ${release}")
endif()
if(NOT snapshot STREQUAL "tambrix-${VERSION}-1-g${git_output}.tar.gz")
  message(FATAL_ERROR "the commit after the tag made ${snapshot}")
endif()
message(STATUS "${untagged}, then ${release}, then ${snapshot}")

# The documents' release names: each with its version, and each source
# release as made above, its count and hash named N and HASH.
string(REGEX MATCH "^[0-9]+" major ${VERSION})
string(REGEX REPLACE "\\.tar\\.gz$" "" top ${release})
string(REGEX REPLACE "-1-g[0-9a-f]+\\.tar\\.gz$" "-N-gHASH.tar.gz" any_snapshot ${snapshot})
set(wrong "")
foreach(doc IN ITEMS README.md PACKAGING.md)
  file(READ ${SOURCE}/${doc} text)
  string(REGEX MATCHALL "tambrix-[0-9]+\\.[0-9]+\\.[0-9]+[-A-Za-z0-9._/]*|[` ]v[0-9]+\\.[0-9]+\\.[0-9]+"
    versioned "${text}")
  string(REGEX MATCHALL "libtambrix(\\.so\\.|-)?[0-9]+(\\.dll)?" majored "${text}")
  foreach(name IN LISTS versioned)
    string(REGEX REPLACE "^[` ]|[.]$" "" name "${name}")
    string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" named_version "${name}")
    string(REGEX REPLACE "-[0-9]+\\.[0-9]+\\.[0-9]+" "-${VERSION}" as_made "${name}")
    if(NOT named_version STREQUAL VERSION)
      list(APPEND wrong "${doc} names ${name}, of version ${named_version}, not ${VERSION}")
    elseif(NOT name MATCHES "^v|-(Linux\\.tar\\.gz|win64\\.zip)$"
           AND NOT name MATCHES "^(${release}|${top}/?|${any_snapshot})$")
      list(APPEND wrong "${doc} names ${name}, which is neither a source release "
        "made here (${release}, ${top}/, ${any_snapshot}) nor a package's "
        "(-Linux.tar.gz, -win64.zip)")
    endif()
  endforeach()
  foreach(name IN LISTS majored)
    string(REGEX MATCH "[0-9]+" named_major "${name}")
    if(NOT named_major STREQUAL major)
      list(APPEND wrong "${doc} names ${name}, of major version ${named_major}, not ${major}")
    endif()
  endforeach()
endforeach()
if(wrong)
  list(JOIN wrong "\n  " wrong)
  message(FATAL_ERROR "release names in the documents:\n  ${wrong}")
endif()
message(STATUS "the documents name the release files of ${VERSION}")
