#!/usr/bin/env bash
# The platform under ROOT/winsys/ knows nothing of the system it hosts: no
# name of the system, its programs, libraries or folders, and no include of
# the system's code. Prints each offending line; exits 1 when there is one.
set -euo pipefail
root=${1:?usage: platform_names.sh ROOT}
[[ -d $root/winsys ]] || { echo "no winsys/ in $root" >&2; exit 2; }

names='\bordano|\bkest|\bki(setup|lang|parse|os2)\b|\b(ordos2|orddos|viewhost|tollan)\b'
folders='#include "(config|filing|resources|outside|host|shared|desktop|search|installer|viewhost|hooks|platform)/'
# The repo's build helpers (cmake/OrdanoTargets.cmake) are named after the repo.
helpers='ordano_(library|resources|add_folders|module_stub|test|fuzzer|benchmark)\('

found=$(cd "$root" &&
        grep -rniE --include='*.h' --include='*.cpp' --include='*.rc' --include='CMakeLists.txt' \
             "$names|$folders" winsys |
        sed -E "s/$helpers//Ig" | grep -iE "$names|$folders" || true)
if [[ -n $found ]]; then
    echo "the platform names the system:"
    echo "$found"
    exit 1
fi
echo "winsys/ names nothing of the system"
