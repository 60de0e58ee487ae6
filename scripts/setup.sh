#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the panel's demo need. Idempotent: with
# everything in place it only checks. As root it installs what is missing; as another user it
# prints the one command to run first and fails.
set -euo pipefail

packages=(
    cmake make g++ python3
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 mingw-w64-tools
    wine wine64 wine32:i386
    # An X server with the dummy video driver, for the tests that change or refuse a screen mode:
    # many modes, each resolution at rates of its own, and gamma ramps (Xvfb has one mode and no
    # ramps); xrandr to see what it shows.
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    xvfb imagemagick fonts-ipafont-gothic fonts-dejavu-core
    googletest libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev cppcheck zip unzip
    osslsigncode softhsm2 libengine-pkcs11-openssl
)

# Wine's display driver loads the X extension libraries itself (dlopen), so they are only the
# recommends of libwine, which --no-install-recommends leaves out: without the i386 ones the 32-bit
# driver has no RandR and refuses every screen mode. These are the ones each winex11.so loads
# (LD_DEBUG=libs of a 32-bit and a 64-bit program); its GL and Vulkan libraries are left out, as the
# panel draws with GDI. Named with their architecture: both are installed, and a name without one
# would stand for both.
x_libraries=(libxrandr2 libxxf86vm1 libxrender1 libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3)
native=$(dpkg --print-architecture)
packages+=("${x_libraries[@]/%/:$native}" "${x_libraries[@]/%/:i386}")

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done
i386_missing=0
dpkg --print-foreign-architectures | grep -qx i386 || i386_missing=1

[ ${#missing[@]} -eq 0 ] && [ $i386_missing -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this first, once: sudo $(cd "$(dirname "$0")" && pwd)/setup.sh" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# 32-bit Wine needs the i386 architecture before its packages can be found.
[ $i386_missing -eq 1 ] && dpkg --add-architecture i386
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
