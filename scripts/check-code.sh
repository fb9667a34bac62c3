#!/usr/bin/env bash
# The code checks CI runs besides the tests: formatting drift (clang-format, .clang-format) and
# clang-tidy findings (.clang-tidy) over every tracked C++ file. Needs a configured build for the
# compile commands: `check-code.sh [BUILD_DIR]` (default build/test). Exits 1 on any finding.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/test}
jobs=$(nproc)
status=0

mapfile -t sources < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp')
if ! printf '%s\0' "${sources[@]}" | xargs -0 -r -P "$jobs" -n 20 clang-format --dry-run -Werror 2>/tmp/oc-format.$$; then
    echo "check-code: these files drift from .clang-format (fix with: clang-format -i FILE):" >&2
    grep -oE '^[^:]+\.(cpp|h)' /tmp/oc-format.$$ | sort -u >&2
    status=1
fi
rm -f /tmp/oc-format.$$

if [ ! -f "$BUILD/compile_commands.json" ]; then
    echo "check-code: no $BUILD/compile_commands.json; configure the build first" >&2
    exit 1
fi
mapfile -t units < <(git ls-files -- 'src/*.cpp')
if ! printf '%s\0' "${units[@]}" | xargs -0 -r -P "$jobs" -n 8 clang-tidy -p "$BUILD" --quiet >/tmp/oc-tidy.$$ 2>&1; then
    echo "check-code: clang-tidy findings:" >&2
    grep -E 'warning:|error:' /tmp/oc-tidy.$$ | sort -u >&2
    status=1
fi
rm -f /tmp/oc-tidy.$$
[ $status = 0 ] && echo "check-code: formatting and clang-tidy clean"
exit $status
