#!/usr/bin/env bash
# Checks published release zips against a build made here of the commit their exe names:
#
#   scripts/verify-release.sh quelvane-0.31-win64.zip quelvane-0.31-win32.zip
#
# The commit is built in a clean clone of this repository, in a scratch folder, with that
# commit's own set-up and presets; nothing is fetched, so clone the project first (the commit
# must be in it). A signed exe is compared with its signature removed. Prints for each file of
# each zip whether it matches; on a difference, also the toolchain packages whose versions here
# differ from those in the build-information file published beside the zip. Exits 0 when every
# file matches, 1 on any difference, 2 when a zip is refused (no commit in its exe, a build of
# uncommitted changes, a commit this repository does not hold) or the build fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
helper=$root/scripts/release_zip.py

refuse() { echo "verify-release.sh: $*" >&2; exit 2; }
[ $# -gt 0 ] || refuse "usage: scripts/verify-release.sh ZIP..."

work=$(mktemp -d "${TMPDIR:-/tmp}/quelvane-verify.XXXXXX")
trap 'rm -rf "$work"' EXIT
git clone --quiet --no-checkout "$root" "$work/clone" || refuse "cannot clone $root"

# Every zip is checked before anything is built.
given=() zips=() commits=() presets=()
for zip in "$@"; do
    [ -f "$zip" ] || refuse "$zip: no such file"
    case "$(basename "$zip")" in
        quelvane-*-win64.zip) preset=win64 ;;
        quelvane-*-win32.zip) preset=win32 ;;
        *) refuse "$zip: not a release zip (quelvane-<version>-win64.zip or -win32.zip)" ;;
    esac
    commit=$(python3 "$helper" commit "$zip") || refuse "$zip: no commit id can be read from its exe"
    [[ $commit == *-dirty ]] && refuse "$zip: built from uncommitted changes (commit $commit); no release is, and no rebuild can match it"
    git -C "$work/clone" cat-file -e "$commit^{commit}" 2>/dev/null \
        || refuse "$zip: built from commit $commit, which this repository ($root) does not hold: fetch or clone the project's history first"
    given+=("$zip") zips+=("$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")") commits+=("$commit") presets+=("$preset")
done

# The toolchain packages whose versions here differ from those the release lists.
toolchain_differences() {  # zip
    local info package version here
    info=$(dirname "$1")/$(basename "$1" | sed 's/-win\(32\|64\)\.zip$/-BUILDINFO.txt/')
    if [ ! -f "$info" ]; then
        echo "  no build-information file beside $(basename "$1"): the toolchain it was built with is not known"
        return
    fi
    local differing=0
    while read -r package version; do
        [ -z "$package" ] || [[ $package == \#* ]] && continue
        here=$(dpkg-query -W -f='${Version}\n' "$package" 2>/dev/null | sort -u | paste -sd ' ')
        if [ "$here" != "$version" ]; then
            echo "  toolchain: $package ${here:-not installed} here, $version in the release ($(basename "$info"))"
            differing=1
        fi
    done <"$info"
    [ $differing -eq 1 ] || echo "  toolchain: every package of $(basename "$info") has the release's version here"
}

parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
failed=0
built=""
for i in "${!zips[@]}"; do
    zip=${zips[$i]} commit=${commits[$i]} preset=${presets[$i]}
    clone=$work/clone
    if [ "$built" != "$commit" ]; then
        git -C "$clone" checkout --quiet --force --detach "$commit" && git -C "$clone" clean -qfdx \
            || refuse "cannot check out $commit"
        "$clone/scripts/setup.sh" || refuse "the set-up of commit $commit failed (run scripts/setup.sh as root once)"
        built=$commit
    fi
    if [ ! -d "$clone/build/$preset" ]; then
        echo "building $preset from commit $commit ..."
        log=$work/build-$preset.log
        if ! (cd "$clone" && cmake --preset "$preset" && cmake --build --preset "$preset" --target release_package -j "$parallel") \
                >"$log" 2>&1; then
            tail -n 30 "$log" >&2
            refuse "the build of $preset from commit $commit failed"
        fi
    fi
    rebuilt=$(find "$clone/build/release" -maxdepth 1 -name "quelvane-*-$preset.zip" | head -n 1)
    [ -n "$rebuilt" ] || refuse "the build of $preset from commit $commit made no zip"
    echo "${given[$i]} (commit $commit) against the rebuild:"
    python3 "$helper" compare "$zip" "$rebuilt"
    case $? in
        0) echo "  all files match" ;;
        1) failed=1
           toolchain_differences "$zip" ;;
        *) exit 2 ;;
    esac
done
exit $failed
