"""scripts/verify-release.sh against zips made here.

    release_verify_test.py refusals <source folder> <preset> <work folder>
    release_verify_test.py rebuild <source folder> <preset> <work folder>

"refusals": zips whose exe names no commit, a build of uncommitted changes or a commit the
repository does not hold, or that hold an entry outside their folder, are refused before
anything is built. "rebuild": the sources as they are now, committed in a repository of their
own, built into a release; the script passes on that release's zip and on its signed copy, and
fails, naming the file, on copies with one byte of the exe or of the README changed, naming too
a toolchain package whose version the build-information file gives otherwise.
"""
import os
import shutil
import subprocess
import sys
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import signing_keys  # noqa: E402

SOURCE = PRESET = WORK = None


def verify(repository, *zips):
    environment = dict(os.environ, TMPDIR=WORK, CMAKE_BUILD_PARALLEL_LEVEL=os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4"))
    return subprocess.run([os.path.join(repository, "scripts", "verify-release.sh"), *zips], env=environment,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def git(repository, *args):
    return subprocess.run(["git", "-C", repository, *args], check=True, stdout=subprocess.PIPE, text=True).stdout.strip()


def pack(path, entries):
    """A zip of the release's shape from (name, bytes) pairs, the folder named after the zip."""
    folder = os.path.basename(path)[:-len(".zip")]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr(folder + "/", b"")
        for name, data in entries:
            archive.writestr(name if "/" in name else folder + "/" + name, data)
    return path


def fake_exe(comment):
    return b"MZ" + b"\0" * 200 + comment.encode("utf-16-le") + b"\0\0"


class Refusals(unittest.TestCase):
    def check(self, zip_path, message):
        run = verify(SOURCE, zip_path)
        self.assertEqual(run.returncode, 2, run.stdout + run.stderr)
        self.assertIn(message, run.stderr)
        self.assertNotIn("building", run.stdout)

    def test_zips_that_no_rebuild_can_match_are_refused(self):
        head = git(SOURCE, "rev-parse", "HEAD")
        zip_name = f"quelvane-0.31-{PRESET}.zip"
        cases = [
            ("no commit", [("quelvane.exe", b"MZ" + b"\0" * 200)], "quelvane.exe names no commit in its version resource"),
            ("dirty", [("quelvane.exe", fake_exe(f"Built from commit {head}-dirty"))], "built from uncommitted changes"),
            ("unknown commit", [("quelvane.exe", fake_exe("Built from commit " + "0123456789" * 4))],
             "which this repository (" + SOURCE + ") does not hold"),
            ("entry outside", [("quelvane.exe", fake_exe(f"Built from commit {head}")),
                               (f"quelvane-0.31-{PRESET}/../evil.txt", b"x")],
             f"holds an entry outside its folder: quelvane-0.31-{PRESET}/../evil.txt"),
        ]
        for case, entries, message in cases:
            with self.subTest(case):
                self.check(pack(os.path.join(WORK, case.replace(" ", "-"), zip_name), entries), message)
        with self.subTest("not a release zip"):
            self.check(pack(os.path.join(WORK, "renamed", "download.zip"), [("quelvane.exe", fake_exe(f"Built from commit {head}"))]),
                       "not a release zip")
        with self.subTest("no such file"):
            self.check(os.path.join(WORK, "absent", zip_name), "no such file")


def snapshot(source, repository):
    """The working tree as it is now (tracked and new files, not ignored ones) as the one commit of a new repository."""
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            check=True, stdout=subprocess.PIPE).stdout.split(b"\0")
    for name in filter(None, (entry.decode() for entry in listed)):
        origin = os.path.join(source, name)
        if os.path.isfile(origin):
            os.makedirs(os.path.dirname(os.path.join(repository, name)), exist_ok=True)
            shutil.copy2(origin, os.path.join(repository, name))
    git(repository, "init", "--quiet")
    git(repository, "add", "--all")
    git(repository, "-c", "user.name=Release test", "-c", "user.email=test@quelvane.example", "commit", "--quiet",
        "--date=2026-12-01T00:00:00Z", "-m", "The working tree as the release test found it")


def rewrite(zip_path, target, name_suffix, change):
    """A copy of the zip, packed as the build packs it, with change applied to the bytes of one file."""
    folder = os.path.basename(zip_path)[:-len(".zip")]
    with zipfile.ZipFile(zip_path) as archive:
        when = archive.infolist()[0].date_time
        entries = [(info, archive.read(info)) for info in archive.infolist()]
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with zipfile.ZipFile(target, "w") as copy:
        for info, data in entries:
            if info.filename == folder + "/" + name_suffix:
                data = change(data)
            info.date_time = when
            copy.writestr(info, data, compress_type=info.compress_type, compresslevel=9)
    return target


def flip_middle_byte(data):
    changed = bytearray(data)
    changed[len(changed) // 2] ^= 0x01
    return bytes(changed)


def flip_first_byte(data):
    return bytes([data[0] ^ 0x20]) + data[1:]


class Rebuild(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.repository = os.path.join(WORK, "repository")
        snapshot(SOURCE, cls.repository)
        built = subprocess.run(f"cmake --preset {PRESET} && cmake --build --preset {PRESET} --target release_package -j 4",
                               shell=True, cwd=cls.repository, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        assert built.returncode == 0, built.stdout
        cls.release = os.path.join(cls.repository, "build", "release")
        cls.zip_name = next(name for name in os.listdir(cls.release) if name.endswith(f"-{PRESET}.zip"))
        cls.zip = os.path.join(cls.release, cls.zip_name)
        cls.build_info = next(name for name in os.listdir(cls.release) if name.endswith("-BUILDINFO.txt"))
        keys = signing_keys.make_keys(os.path.join(WORK, "keys"))
        signed = subprocess.run([os.path.join(cls.repository, "scripts", "sign-release.sh"), cls.release],
                                env=dict(os.environ, QUELVANE_SIGN_PFX=keys["pfx"], QUELVANE_SIGN_PASSWORD_FILE=keys["password_file"]),
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        assert signed.returncode == 0, signed.stdout
        cls.signed_zip = os.path.join(cls.release, "signed", cls.zip_name)

    def test_the_release_and_its_signed_copy_pass(self):
        run = verify(self.repository, self.zip, self.signed_zip)
        print(run.stdout + run.stderr)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        unsigned_lines, signed_lines = run.stdout.split(self.zip_name + " (commit")[1:]
        for lines in (unsigned_lines, signed_lines):
            self.assertRegex(lines, r"/quelvane\.exe: matches")
            self.assertRegex(lines, r"/README\.md: matches")
            self.assertIn("all files match", lines)
            self.assertNotIn("DIFFERS", lines)
        self.assertIn("quelvane.exe: matches (signature removed)", signed_lines)
        self.assertNotIn("signature removed", unsigned_lines)

    def test_one_changed_byte_fails_naming_the_file(self):
        exe_changed = rewrite(self.zip, os.path.join(WORK, "exe-changed", self.zip_name), "quelvane.exe", flip_middle_byte)
        shutil.copy(os.path.join(self.release, self.build_info), os.path.dirname(exe_changed))
        text_changed = rewrite(self.signed_zip, os.path.join(WORK, "text-changed", self.zip_name), "README.md", flip_first_byte)
        with open(os.path.join(self.release, self.build_info)) as source:
            info = source.read()
        cmake_line = next(line for line in info.splitlines() if line.startswith("cmake "))
        with open(os.path.join(os.path.dirname(text_changed), self.build_info), "w") as out:
            out.write(info.replace(cmake_line, "cmake 3.0.0-test"))

        run = verify(self.repository, exe_changed, text_changed)
        print(run.stdout + run.stderr)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        first, second = run.stdout.split(self.zip_name + " (commit")[1:]
        self.assertRegex(first, r"/quelvane\.exe: DIFFERS from the rebuild at byte \d+")
        self.assertEqual(first.count("DIFFERS"), 1, first)
        self.assertIn("toolchain: every package of " + self.build_info + " has the release's version here", first)
        self.assertRegex(second, r"/README\.md: DIFFERS from the rebuild at byte 0\b")
        self.assertEqual(second.count("DIFFERS"), 1, second)
        self.assertIn("quelvane.exe: matches (signature removed)", second)
        self.assertIn(f"toolchain: {cmake_line} here, 3.0.0-test in the release", second)


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[1] not in ("refusals", "rebuild"):
        sys.exit(__doc__)
    SOURCE, PRESET, WORK = os.path.abspath(sys.argv[2]), sys.argv[3], os.path.abspath(sys.argv[4])
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    chosen = Refusals if sys.argv[1] == "refusals" else Rebuild
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(chosen)
    sys.exit(0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1)
