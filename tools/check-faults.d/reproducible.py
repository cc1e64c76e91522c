# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults for what tools/reproducible-packages varies in its second build:
each leaks one thing that a second builder changes into the packages, and
the last one leaves revision 1 behind in a package of revision 2."""
from faultlib import Fault

PACKAGES = "cmake/packaging/packages.cmake"
FINISH = "cmake/packaging/cpack_finish.cmake"
CHANGELOGS = ('  "${TAMBRIX_PACKAGE_CONTACT}")\n')


def leak(name, models, edits, says="the two builds differ"):
    return Fault(name, models, edits, check="tools/reproducible-packages", says=says)


def in_changelog(command):
    """The RPM changelog's last line, the output of a command run when
    configuring."""
    return [(PACKAGES, CHANGELOGS, CHANGELOGS +
             f"execute_process(COMMAND {command} OUTPUT_VARIABLE said)\n"
             'file(APPEND ${packaging}/changelog.rpm "- ${said}")\n')]


FAULTS = [
    Fault("varied: the user and the file order, in the Windows zip",
          "CPack's .zip kept as CPack makes it, with its maker's uid and gid "
          "and the file system's order",
          [("cmake/packaging/windows_zip.cmake",
            "set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packaging/cpack_finish.cmake)\n",
            "")],
          check="tools/reproducible-packages windows", says="the two builds differ"),
    Fault("varied: the user, in the Windows zip",
          "the .zip made again with its extra fields, which hold its "
          "maker's uid and gid",
          [(FINISH, "${TAMBRIX_ZIP} -X -q -@", "${TAMBRIX_ZIP} -q -@")],
          check="tools/reproducible-packages windows", says="the two builds differ"),
    leak("varied: the host name", "the Debian packages' lintian overrides "
         "naming the host that built them",
         [("cmake/packaging/cpack_debian_docs.cmake",
           '    string(REPLACE "PACKAGE" "${package}" text "${text}")\n',
           '    string(REPLACE "PACKAGE" "${package}" text "${text}")\n'
           "    cmake_host_system_information(RESULT host QUERY HOSTNAME)\n"
           '    string(APPEND text "# built on ${host}\\n")\n')]),
    leak("varied: the user", "the .tar.gz made again without "
         "--owner=0 --group=0, so that it names its builder",
         [(FINISH, "--owner=0 --group=0 --numeric-owner", "--numeric-owner")]),
    leak("varied: the umask", "the staged folders left with the "
         "builder's umask",
         [(PACKAGES, "  ${PROJECT_SOURCE_DIR}/cmake/packaging/cpack_folder_modes.cmake)",
           ")")]),
    leak("varied: the clock", "the RPM changelog dated by the day of the "
         "build, not SOURCE_DATE_EPOCH", in_changelog("date -u +%F")),
    leak("varied: the file order", "the .tar.gz made again without "
         "--sort=name", [(FINISH, "${TAMBRIX_TAR} --sort=name", "${TAMBRIX_TAR}")]),
    leak("varied: the time zone", "the RPM changelog naming the last "
         "commit's time in the local time zone",
         in_changelog("git log -1 --format=%cd --date=local")),
    leak("varied: the locale", "the RPM changelog naming the last commit's "
         "day in the builder's language",
         in_changelog("date -u -d @${CPACK_TAMBRIX_SOURCE_DATE_EPOCH} +%A")),
    leak("revision: 1 left in the devel RPM's requirement", "tambrix-devel "
         "requiring tambrix of revision 1 whatever TAMBRIX_PACKAGE_REVISION says",
         [(PACKAGES, '"tambrix = ${PROJECT_VERSION}-${TAMBRIX_PACKAGE_REVISION}"',
           '"tambrix = ${PROJECT_VERSION}-1"')],
         says="revision 1 .* is still in: tambrix-devel.header"),
]
