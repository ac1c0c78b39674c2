#!/usr/bin/env bash
# The system's code sees the platform only through its public calls: of
# winsys/ it includes winsys/windows.h (with its types), the C runtime
# headers, the result type, and for a module's own definition the module
# headers the host binds it with. Checks FOLDER... under ROOT; prints each
# other include of winsys/ and exits 1 when there is one.
set -euo pipefail
root=${1:?usage: system_includes.sh ROOT FOLDER...}
shift
cd "$root"
for folder in "$@"; do [[ -d $folder ]] || { echo "no folder $folder in $root" >&2; exit 2; }; done

allowed='winsys/(windows|win16_types)\.h|winsys/dos/crt/[a-z_]+\.h|winsys/base/context/result\.h|winsys/kernel/modules/(module_definition|export_thunk)\.h'
found=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]winsys/' "$@" |
        grep -vE "[<\"]($allowed)[>\"]" || true)
if [[ -n $found ]]; then
    echo "the system reaches into the platform:"
    echo "$found"
    exit 1
fi
echo "$* include only the platform's public headers"
