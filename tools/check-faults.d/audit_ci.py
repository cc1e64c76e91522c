# SPDX-FileCopyrightText: 2026 The tambrix authors
# SPDX-License-Identifier: MIT
"""Faults in CI's script, for the ci_run test (tests/check_ci_run.sh), and
in what the Conan recipe's packages state and hold, for tools/check-conan."""
from faultlib import Fault

RUN = ".ci/run"
CI_RUN = "sh tests/check_ci_run.sh .ci/run"
RECIPE = "conanfile.py"


def ci(name, models, edits, says):
    return Fault(name, models, [(RUN, old, new) for old, new in edits],
                 check=CI_RUN, says=says)


def conan(name, models, edits, says):
    return Fault(name, models, [(RECIPE, old, new) for old, new in edits],
                 check="tools/check-conan", says=says)


FAULTS = [
    ci("ci: going on past a failure", "errexit dropped from .ci/run's "
       "options, so that every failing step is passed over and the run ends "
       '"all checks passed"',
       [("set -euo pipefail", "set -uo pipefail")],
       "'set -uo pipefail' lets 'false' pass"),
    ci("ci: a failing pipeline passed over", "pipefail dropped, so that a "
       "check piped into another command fails unseen",
       [("set -euo pipefail", "set -eu")],
       r"'set -eu' lets 'false \| cat' pass"),
    ci("ci: a step's failure swallowed", "|| true after a step's command",
       [("\ntools/check-conan\n", "\ntools/check-conan || true\n")],
       r"pass over a failure: tools/check-conan \|\| true"),
    ci("ci: a step in an && list", "a step's command followed by && echo, "
       "whose failure bash does not stop at",
       [("\ntools/distcheck\n", '\ntools/distcheck && echo "release checked"\n')],
       "pass over a failure: tools/distcheck &&"),
    conan("conan: the wrong licence", "the recipe's license BSD-2-Clause, "
          "which no file of the tree is under",
          [('    license = "MIT"', '    license = "BSD-2-Clause"')],
          "the recipe's license is 'BSD-2-Clause', the tree's 'MIT'"),
    conan("conan: one package for static and shared", "package_id "
          "dropping the shared option, so that the last package built "
          "serves both",
          [('        self.info.options.rm_safe("fPIC")',
            '        self.info.options.rm_safe("fPIC")\n'
            '        self.info.options.rm_safe("shared")')],
          "not one for shared=False and one for shared=True"),
    conan("conan: the static library in the shared package", "the recipe "
          "turning TAMBRIX_ALSO_STATIC on, so that libtambrix.a comes "
          "with libtambrix.so",
          [('        tc.cache_variables["TAMBRIX_INSTALL_DOCS"] = False\n',
            '        tc.cache_variables["TAMBRIX_INSTALL_DOCS"] = False\n'
            '        tc.cache_variables["TAMBRIX_ALSO_STATIC"] = True\n')],
          r"the package for shared=True \([0-9a-f]+\) holds libtambrix.a"),
]
