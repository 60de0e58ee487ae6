#!/usr/bin/env bash
# Signs the exes of the release zips in build/release (or the release folder given) with
# osslsigncode, SHA-256, and writes the signed zips, packed as the unsigned ones, the other files
# of the release (the build information) and their checksums file into <release folder>/signed.
# The unsigned zips stay as they are.
#
# The key, either
#   QUELVANE_SIGN_PFX              a PKCS#12 file with the certificate and its key, or
#   QUELVANE_SIGN_PKCS11_MODULE    a PKCS#11 module (a hardware token's, or softhsm2's), with
#   QUELVANE_SIGN_CERT             the certificate: a file, or a pkcs11: URI on the token
#   QUELVANE_SIGN_KEY              the key's pkcs11: URI
# and
#   QUELVANE_SIGN_PASSWORD_FILE    a file holding the PKCS#12 file's password or the token's PIN
#   QUELVANE_SIGN_TIMESTAMP_URL    an RFC 3161 timestamp server (optional)
#
# The signing time is the commit's, so two signings with one key give the same bytes (a
# timestamp server's answer differs each time). The password is read by osslsigncode from its
# file: it is never on a command line nor printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
release=$(cd "${1:-$root/build/release}" && pwd)

fail() { echo "sign-release.sh: $*" >&2; exit 1; }

if [ -n "${QUELVANE_SIGN_PKCS11_MODULE:-}" ]; then
    [ -f "$QUELVANE_SIGN_PKCS11_MODULE" ] || fail "no PKCS#11 module $QUELVANE_SIGN_PKCS11_MODULE"
    [ -n "${QUELVANE_SIGN_CERT:-}" ] || fail "QUELVANE_SIGN_CERT names no certificate (a file or a pkcs11: URI)"
    [ -n "${QUELVANE_SIGN_KEY:-}" ] || fail "QUELVANE_SIGN_KEY names no key (its pkcs11: URI)"
    key=(-pkcs11module "$QUELVANE_SIGN_PKCS11_MODULE" -key "$QUELVANE_SIGN_KEY")
    if [[ $QUELVANE_SIGN_CERT == pkcs11:* ]]; then
        key+=(-pkcs11cert "$QUELVANE_SIGN_CERT")
    else
        [ -f "$QUELVANE_SIGN_CERT" ] || fail "no certificate file $QUELVANE_SIGN_CERT"
        key+=(-certs "$QUELVANE_SIGN_CERT")
    fi
elif [ -n "${QUELVANE_SIGN_PFX:-}" ]; then
    [ -f "$QUELVANE_SIGN_PFX" ] || fail "no PKCS#12 file $QUELVANE_SIGN_PFX"
    key=(-pkcs12 "$QUELVANE_SIGN_PFX")
else
    fail "no key: set QUELVANE_SIGN_PFX, or QUELVANE_SIGN_PKCS11_MODULE with QUELVANE_SIGN_CERT and QUELVANE_SIGN_KEY"
fi
[ -n "${QUELVANE_SIGN_PASSWORD_FILE:-}" ] || fail "QUELVANE_SIGN_PASSWORD_FILE names no password file"
[ -f "$QUELVANE_SIGN_PASSWORD_FILE" ] && [ -r "$QUELVANE_SIGN_PASSWORD_FILE" ] \
    || fail "no readable password file $QUELVANE_SIGN_PASSWORD_FILE"
key+=(-readpass "$QUELVANE_SIGN_PASSWORD_FILE")
timestamp=()
[ -n "${QUELVANE_SIGN_TIMESTAMP_URL:-}" ] && timestamp=(-ts "$QUELVANE_SIGN_TIMESTAMP_URL")
command -v osslsigncode >/dev/null || fail "osslsigncode is not installed: run scripts/setup.sh"

# What is signed is what the checksums file lists.
sums=("$release"/quelvane-*-SHA256SUMS.txt)
[ ${#sums[@]} -eq 1 ] && [ -f "${sums[0]}" ] || fail "no single quelvane-<version>-SHA256SUMS.txt in $release"
sums_name=$(basename "${sums[0]}")
(cd "$release" && sha256sum --check --strict --quiet "$sums_name") \
    || fail "the files in $release do not match $sums_name"
mapfile -t listed < <(sed -n 's/^[0-9a-f]\{64\}  //p' "${sums[0]}")
zips=()
for name in "${listed[@]}"; do
    [[ $name =~ ^quelvane-.*-win(32|64)\.zip$ ]] && zips+=("$name")
done
[ ${#zips[@]} -gt 0 ] || fail "$sums_name lists no zip"

# Everything is made in a scratch folder beside the release and moved into place only once every
# exe is signed, so that a failure leaves no half-signed release.
work=$(mktemp -d "$release/.signing.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/signed"
for zip in "${zips[@]}"; do
    name=${zip%.zip}
    python3 "$root/scripts/release_zip.py" unpack "$release/$zip" "$work/$name" || fail "cannot unpack $zip"
    commit=$(python3 "$root/scripts/release_zip.py" commit "$release/$zip") || fail "cannot read the commit of $zip"
    epoch=$(git -C "$root" log -1 --format=%ct "${commit%-dirty}" 2>/dev/null) \
        || fail "$zip names commit $commit, which this repository does not hold: its time is the signing time"
    exe="$work/$name/$name/quelvane.exe"
    if ! osslsigncode sign "${key[@]}" -h sha256 -n Quelvane -i https://quelvane.example/ \
            ${timestamp[@]+"${timestamp[@]}"} -time "$epoch" -in "$exe" -out "$exe.signed" >"$work/log" 2>&1; then
        cat "$work/log" >&2
        fail "osslsigncode could not sign the exe of $zip (a wrong password or PIN, or a key that does not fit the certificate?)"
    fi
    # The signature must be all that changed: without it the exe is the unsigned build's.
    osslsigncode remove-signature -in "$exe.signed" -out "$exe.check" >/dev/null 2>&1 \
        && cmp -s "$exe" "$exe.check" || fail "the signed exe of $zip, its signature removed, is not the unsigned exe"
    mv "$exe.signed" "$exe"
    rm "$exe.check"
    python3 "$root/cmake/make_zip.py" "$work/signed/$zip" "$work/$name" "$name" "$epoch" || fail "cannot pack $zip"
    echo "signed $zip"
done
# The other files the checksums file lists (the build information) go beside the signed zips as
# they are, so that the signed folder is a release of its own.
for name in "${listed[@]}"; do
    [ -f "$work/signed/$name" ] || cp "$release/$name" "$work/signed/$name"
done
(cd "$work/signed" && sha256sum "${listed[@]}" >"$sums_name")

rm -rf "$release/signed.partial"
mv "$work/signed" "$release/signed.partial"
rm -rf "$release/signed"
mv "$release/signed.partial" "$release/signed"
cat "$release/signed/$sums_name"
