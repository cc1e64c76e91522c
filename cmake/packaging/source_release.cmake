# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
# Makes the source release: tambrix-VERSION.tar.gz, with the top folder
# tambrix-VERSION/ and exactly the files committed at HEAD, and SHA256SUMS
# beside it.  Only the commit tagged vVERSION makes the release: any other
# makes a snapshot, named as git describe names it, tambrix-VERSION-N-gHASH
# (N commits after the newest release tag, or after the first commit).  Entries are sorted, owned by 0:0, and dated by the last
# commit (or SOURCE_DATE_EPOCH), so every clone of a commit makes the same
# bytes.  Uncommitted changes are left out, and it says so.
#   cmake -DSOURCE=... -DOUT=... -DVERSION=... -P source_release.cmake
find_package(Git QUIET)
find_program(TAR tar)
find_program(GZIP gzip)
if(NOT GIT_FOUND OR NOT TAR OR NOT GZIP)
  message(FATAL_ERROR "The source release needs git, GNU tar and gzip "
    "(Debian: git tar gzip)")
endif()
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE result
    OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGV}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(${GIT_EXECUTABLE} -C ${SOURCE} rev-parse --is-inside-work-tree)
run(${GIT_EXECUTABLE} -C ${SOURCE} status --porcelain --untracked-files=no)
if(out)
  message(WARNING "The work tree has uncommitted changes: the tarball "
    "holds only what is committed at HEAD")
endif()
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch)
  run(${GIT_EXECUTABLE} -C ${SOURCE} log -1 --format=%ct)
  set(epoch ${out})
endif()

run(${GIT_EXECUTABLE} -C ${SOURCE} rev-parse --short=12 HEAD)
set(hash ${out})
execute_process(
  COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} describe --tags --exact-match
          --match v${VERSION} HEAD
  RESULT_VARIABLE tagged OUTPUT_QUIET ERROR_QUIET)
execute_process(
  COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} describe --tags --long --abbrev=12
          --match "v[0-9]*" HEAD
  RESULT_VARIABLE described OUTPUT_VARIABLE description ERROR_QUIET
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(tagged EQUAL 0)
  set(name tambrix-${VERSION})
elseif(described EQUAL 0 AND description MATCHES "-([0-9]+)-g[0-9a-f]+$")
  set(name tambrix-${VERSION}-${CMAKE_MATCH_1}-g${hash})
else()
  run(${GIT_EXECUTABLE} -C ${SOURCE} rev-list --count HEAD)
  math(EXPR after "${out} - 1")
  set(name tambrix-${VERSION}-${after}-g${hash})
endif()
set(work ${OUT}/dist-work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
run(${GIT_EXECUTABLE} -C ${SOURCE} archive --format=tar --prefix=${name}/
    -o ${work}/committed.tar HEAD)
run(${TAR} -xf ${work}/committed.tar -C ${work})
run(${TAR} --sort=name --format=gnu --mtime=@${epoch} --owner=0 --group=0
    --mode=u+rw,go+r,go-w,a+X
    --numeric-owner -C ${work} -cf ${work}/${name}.tar ${name})
run(${GZIP} -9nf ${work}/${name}.tar)
file(GLOB earlier ${OUT}/tambrix-*.tar.gz)
if(earlier)
  file(REMOVE ${earlier})
endif()
file(RENAME ${work}/${name}.tar.gz ${OUT}/${name}.tar.gz)
file(REMOVE_RECURSE ${work})
file(SHA256 ${OUT}/${name}.tar.gz sum)
file(WRITE ${OUT}/SHA256SUMS "${sum}  ${name}.tar.gz\n")
message(STATUS "Made ${OUT}/${name}.tar.gz (sha256 ${sum})")
