"""Packs one folder into a zip that holds the same bytes whenever the files hold the same bytes.

Entries go in name order, the folder first; every entry carries the time given (the commit's), in
UTC, mode 0755 for the exe and 0644 otherwise, and no extra field (no owner, no extra times), so
neither the builder's account, clock, time zone, umask nor the order of the file system's
directory listing reaches the zip.

    make_zip.py <zip> <parent folder> <folder name> <seconds since 1970>
"""
import os
import sys
import time
import zipfile

DOS_EPOCH = 315532800  # 1980-01-01, the earliest time a zip entry can hold


def entry(name, mode, when):
    info = zipfile.ZipInfo(name, date_time=time.gmtime(max(when, DOS_EPOCH))[:6])
    info.create_system = 3  # Unix, so that the modes below are read as such
    info.external_attr = mode << 16
    info.compress_type = zipfile.ZIP_STORED if name.endswith("/") else zipfile.ZIP_DEFLATED
    return info


def main(zip_path, parent, folder, when):
    names = sorted(os.listdir(os.path.join(parent, folder)))
    with zipfile.ZipFile(zip_path + ".partial", "w", compresslevel=9) as archive:
        archive.writestr(entry(folder + "/", 0o40755, when), b"")
        for name in names:
            with open(os.path.join(parent, folder, name), "rb") as source:
                data = source.read()
            mode = 0o100755 if name.endswith(".exe") else 0o100644
            archive.writestr(entry(folder + "/" + name, mode, when), data)
    os.replace(zip_path + ".partial", zip_path)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]))
