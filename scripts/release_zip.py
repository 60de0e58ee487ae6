"""What sign-release.sh and verify-release.sh need to know of a release zip, in plain Python.

    release_zip.py commit ZIP                   prints the commit the zip's exe names
    release_zip.py unpack ZIP FOLDER            unpacks the zip into FOLDER
    release_zip.py compare PUBLISHED REBUILT    prints, per file, whether the two zips hold the same
                                                bytes (the published exe's signature removed
                                                first); exits 1 on any difference

A published zip comes from anywhere: its entry names are checked before anything is written, and
the exe is looked for only as the one entry "<folder>/quelvane.exe".
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import zipfile

EXE = "quelvane.exe"
# The version resource's comment, "Built from commit <40 hex digits>[-dirty]", in UTF-16LE.
COMMIT_TEXT = re.compile("Built from commit ".encode("utf-16-le") + rb"((?:[0-9a-f]\x00){40}(?:-\x00d\x00i\x00r\x00t\x00y\x00)?)")
SECURITY_DIRECTORY = 4  # the certificate table in the PE optional header's data directories


class Refused(Exception):
    pass


def entries(archive):
    """The zip's files by name, its one top folder checked: no absolute path, no "..", no other folder."""
    names = [info.filename for info in archive.infolist()]
    folders = {name.split("/", 1)[0] for name in names}
    if len(folders) != 1:
        raise Refused("holds more than one top folder: " + ", ".join(sorted(folders)))
    for name in names:
        parts = name.split("/")
        if name.startswith("/") or "\\" in name or ".." in parts or len(parts) > 2:
            raise Refused("holds an entry outside its folder: " + name)
    return {name: archive.read(name) for name in names if not name.endswith("/")}


def exe_name(files):
    names = [name for name in files if name.split("/")[-1] == EXE]
    if len(names) != 1:
        raise Refused("holds no " + EXE if not names else "holds more than one " + EXE)
    return names[0]


def commit_of(data):
    found = COMMIT_TEXT.search(data)
    if not found:
        raise Refused(EXE + " names no commit in its version resource")
    return found.group(1).decode("utf-16-le")


def signed(data):
    """Whether the PE file carries a certificate table (an Authenticode signature)."""
    try:
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        magic = struct.unpack_from("<H", data, pe + 24)[0]
        directories = pe + 24 + (96 if magic == 0x10B else 112)
        _, size = struct.unpack_from("<II", data, directories + 8 * SECURITY_DIRECTORY)
    except struct.error:
        return False
    return size != 0


def unsigned(data):
    """The exe with its signature removed by osslsigncode, as the unsigned build wrote it."""
    if not signed(data):
        return data
    with tempfile.TemporaryDirectory() as work:
        source, target = os.path.join(work, "signed.exe"), os.path.join(work, "unsigned.exe")
        with open(source, "wb") as out:
            out.write(data)
        removed = subprocess.run(["osslsigncode", "remove-signature", "-in", source, "-out", target],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if removed.returncode != 0:
            raise Refused("osslsigncode could not remove the signature of " + EXE + ": " + removed.stderr.strip())
        with open(target, "rb") as result:
            return result.read()


def first_difference(a, b):
    for offset, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return offset
    return min(len(a), len(b))


def compare(published_path, rebuilt_path):
    with zipfile.ZipFile(published_path) as published, zipfile.ZipFile(rebuilt_path) as rebuilt:
        theirs, ours = entries(published), entries(rebuilt)
    exe = exe_name(theirs)
    was_signed = signed(theirs[exe])
    theirs[exe] = unsigned(theirs[exe])
    differing = 0
    for name in sorted(set(theirs) | set(ours)):
        if name not in ours:
            print(f"  {name}: DIFFERS, not in the rebuild")
        elif name not in theirs:
            print(f"  {name}: DIFFERS, missing from the zip")
        elif theirs[name] != ours[name]:
            offset = first_difference(theirs[name], ours[name])
            print(f"  {name}: DIFFERS from the rebuild at byte {offset} ({len(theirs[name])} bytes against {len(ours[name])})")
        else:
            print(f"  {name}: matches" + (" (signature removed)" if name == exe and was_signed else ""))
            continue
        differing += 1
    return 1 if differing else 0


def main(args):
    try:
        if len(args) == 2 and args[0] == "commit":
            with zipfile.ZipFile(args[1]) as archive:
                files = entries(archive)
            print(commit_of(files[exe_name(files)]))
            return 0
        if len(args) == 3 and args[0] == "unpack":
            with zipfile.ZipFile(args[1]) as archive:
                files = entries(archive)
            for name, data in files.items():
                os.makedirs(os.path.join(args[2], os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(args[2], name), "wb") as out:
                    out.write(data)
            return 0
        if len(args) == 3 and args[0] == "compare":
            return compare(args[1], args[2])
    except (Refused, zipfile.BadZipFile, OSError) as error:
        print(f"{args[1]}: {error}", file=sys.stderr)
        return 2
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
