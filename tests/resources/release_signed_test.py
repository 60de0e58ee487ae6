"""scripts/sign-release.sh on this build's release zip, with a throwaway certificate made here: from a
PKCS#12 file and from a PKCS#11 token (softhsm2), with and without a timestamp from a local RFC
3161 server, the signature checked against its CA, removed to give back the unsigned exe, the signed zip packed as the unsigned one; a wrong password or a
missing file fails clearly and leaves no half-signed zip, and the password is never printed.
Leaves the signed exe in <work>/signed-exe/quelvane.exe for the test that starts it under Wine.

    release_signed_test.py <source folder> <release zip> <work folder>
"""
import hashlib
import http.server
import os
import pty
import secrets
import shutil
import signal
import subprocess
import sys
import threading
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import signing_keys  # noqa: E402

SOFTHSM_MODULE = "/usr/lib/softhsm/libsofthsm2.so"
SOURCE = ZIP = WORK = None
KEYS = {}
OUTPUTS = []  # everything the signing script printed, searched for the password


def zip_name():
    return os.path.basename(ZIP)


def sums_name():
    return zip_name().rsplit("-", 1)[0] + "-SHA256SUMS.txt"


def info_name():
    return zip_name().rsplit("-", 1)[0] + "-BUILDINFO.txt"


BUILD_INFO = b"# The Debian packages this release was built with (dpkg-query -W).\ncmake 3.25.1-1\n"


def release_folder(name):
    """A release folder as the build leaves it: this build's zip, a build-information file and the
    checksums file that lists both."""
    folder = os.path.join(WORK, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(ZIP, folder)
    with open(os.path.join(folder, info_name()), "wb") as out:
        out.write(BUILD_INFO)
    with open(os.path.join(folder, sums_name()), "w") as out:
        for listed in (info_name(), zip_name()):
            with open(os.path.join(folder, listed), "rb") as source:
                out.write(f"{hashlib.sha256(source.read()).hexdigest()}  {listed}\n")
    return folder


def sign(folder, **settings):
    environment = {key: value for key, value in os.environ.items() if not key.startswith("QUELVANE_SIGN_")}
    environment.update({"QUELVANE_SIGN_" + key: value for key, value in settings.items()})
    run = subprocess.run([os.path.join(SOURCE, "scripts", "sign-release.sh"), folder], env=environment,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    OUTPUTS.append(run.stdout + run.stderr)
    return run


def pfx_settings():
    return {"PFX": KEYS["pfx"], "PASSWORD_FILE": KEYS["password_file"]}


def member(path, suffix):
    with zipfile.ZipFile(path) as archive:
        (name,) = [n for n in archive.namelist() if n.endswith(suffix)]
        return archive.read(name)


def exe_file(data, name):
    path = os.path.join(WORK, name)
    with open(path, "wb") as out:
        out.write(data)
    return path


def osslsigncode(*args):
    return subprocess.run(["osslsigncode", *args], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def unsigned_of(signed_exe):
    target = signed_exe + ".unsigned"
    if os.path.exists(target):
        os.remove(target)
    removed = osslsigncode("remove-signature", "-in", signed_exe, "-out", target)
    assert removed.returncode == 0, removed.stdout
    with open(target, "rb") as result:
        return result.read()


def leftovers(folder):
    return sorted(name for name in os.listdir(folder) if name not in (zip_name(), sums_name(), info_name()))


class SignedFromPkcs12(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = release_folder("pkcs12")
        cls.signing = sign(cls.folder, **pfx_settings())
        cls.signed_zip = os.path.join(cls.folder, "signed", zip_name())

    def setUp(self):
        self.assertEqual(self.signing.returncode, 0, self.signing.stderr)

    def test_the_signature_verifies_against_its_ca_and_not_another(self):
        exe = exe_file(member(self.signed_zip, "/quelvane.exe"), "pkcs12.exe")
        accepted = osslsigncode("verify", "-CAfile", KEYS["ca"], "-in", exe)
        self.assertEqual(accepted.returncode, 0, accepted.stdout)
        self.assertIn("Signature verification: ok", accepted.stdout)
        self.assertRegex(accepted.stdout, r"Message digest algorithm\s*:\s*SHA256")
        self.assertNotEqual(osslsigncode("verify", "-CAfile", KEYS["other_ca"], "-in", exe).returncode, 0)

    def test_the_signature_names_the_product_and_its_address(self):
        exe = exe_file(member(self.signed_zip, "/quelvane.exe"), "pkcs12-names.exe")
        shown = osslsigncode("verify", "-CAfile", KEYS["ca"], "-in", exe).stdout
        self.assertRegex(shown, r"Text description\s*:\s*Quelvane\b")
        self.assertRegex(shown, r"URL description\s*:\s*https://quelvane\.example/")

    def test_the_signing_time_is_the_commits(self):
        commit = subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "release_zip.py"), "commit", ZIP],
                                stdout=subprocess.PIPE, text=True, check=True).stdout.strip()
        epoch = subprocess.run(["git", "-C", SOURCE, "log", "-1", "--format=%ct", commit.removesuffix("-dirty")],
                               stdout=subprocess.PIPE, text=True, check=True).stdout.strip()
        shown = subprocess.run(["date", "-u", "-d", "@" + epoch, "+%b %e %H:%M:%S %Y"], stdout=subprocess.PIPE,
                               text=True, check=True).stdout.strip()
        exe = exe_file(member(self.signed_zip, "/quelvane.exe"), "pkcs12-time.exe")
        self.assertIn("Signing time: " + shown, osslsigncode("verify", "-CAfile", KEYS["ca"], "-in", exe).stdout)

    def test_its_signature_removed_the_exe_is_the_unsigned_one(self):
        exe = exe_file(member(self.signed_zip, "/quelvane.exe"), "pkcs12-removed.exe")
        unsigned = member(ZIP, "/quelvane.exe")
        self.assertNotEqual(member(self.signed_zip, "/quelvane.exe"), unsigned)
        self.assertEqual(unsigned_of(exe), unsigned)

    def test_the_signed_zip_is_packed_as_the_unsigned_one(self):
        with zipfile.ZipFile(ZIP) as unsigned, zipfile.ZipFile(self.signed_zip) as signed:
            shape = lambda archive: [(i.filename, i.date_time, i.create_system, i.external_attr, i.compress_type,
                                      i.extra, i.comment) for i in archive.infolist()]
            self.assertEqual(shape(signed), shape(unsigned))
            for name in unsigned.namelist():
                if not name.endswith(".exe"):
                    self.assertEqual(signed.read(name), unsigned.read(name), name)
        self.assertEqual(leftovers(self.folder), ["signed"])
        self.assertEqual(sorted(os.listdir(os.path.join(self.folder, "signed"))), sorted([zip_name(), sums_name(), info_name()]))
        with open(os.path.join(self.folder, "signed", info_name()), "rb") as copied:
            self.assertEqual(copied.read(), BUILD_INFO)

    def test_the_signed_checksums_file_checks(self):
        checked = subprocess.run(["sha256sum", "--check", "--strict", sums_name()], cwd=os.path.join(self.folder, "signed"),
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertEqual(checked.returncode, 0, checked.stdout)
        self.assertEqual(checked.stdout, f"{info_name()}: OK\n{zip_name()}: OK\n")

    def test_a_second_signing_gives_the_same_bytes(self):
        again = release_folder("pkcs12-again")
        self.assertEqual(sign(again, **pfx_settings()).returncode, 0)
        with open(self.signed_zip, "rb") as first, open(os.path.join(again, "signed", zip_name()), "rb") as second:
            self.assertEqual(first.read(), second.read())


def softhsm_util(args, *pins):
    """softhsm2-util with its PINs typed at its prompts (each asked for twice, to confirm), on a
    terminal of its own: a PIN given as an argument would be on the command line."""
    pid, terminal = pty.fork()
    if pid == 0:
        os.execvp("softhsm2-util", ["softhsm2-util", *args])
    answers = [pin for pin in pins for _ in range(2)]
    seen, answered = b"", 0
    while True:
        try:
            chunk = os.read(terminal, 1024)
        except OSError:  # the program has ended and closed its terminal
            break
        if not chunk:
            break
        seen += chunk
        while seen.count(b"PIN:") > answered:
            if not answers:  # a prompt this helper has no answer for
                os.kill(pid, signal.SIGKILL)
                break
            os.write(terminal, answers.pop(0).encode() + b"\n")
            answered += 1
    os.close(terminal)
    _, status = os.waitpid(pid, 0)
    assert os.waitstatus_to_exitcode(status) == 0, "softhsm2-util " + args[0] + " failed: " + seen.decode(errors="replace")


class SignedFromPkcs11Token(unittest.TestCase):
    def test_a_softhsm_token_signs_and_the_signature_verifies(self):
        tokens = os.path.join(KEYS["folder"], "tokens")
        os.makedirs(tokens, exist_ok=True)
        conf = os.path.join(KEYS["folder"], "softhsm2.conf")
        with open(conf, "w") as out:
            out.write(f"directories.tokendir = {tokens}\nobjectstore.backend = file\nlog.level = ERROR\n")
        os.environ["SOFTHSM2_CONF"] = conf
        pin = secrets.token_hex(4)
        with open(os.path.join(KEYS["folder"], "pin"), "w") as out:
            out.write(pin)
        softhsm_util(["--init-token", "--free", "--label", "quelvane-test"], secrets.token_hex(4), pin)
        softhsm_util(["--import", KEYS["key"], "--token", "quelvane-test", "--label", "signer", "--id", "01"], pin)

        folder = release_folder("pkcs11")
        run = sign(folder, PKCS11_MODULE=SOFTHSM_MODULE, CERT=KEYS["cert"],
                   KEY="pkcs11:token=quelvane-test;object=signer;type=private",
                   PASSWORD_FILE=os.path.join(KEYS["folder"], "pin"))
        self.assertEqual(run.returncode, 0, run.stderr)
        signed = member(os.path.join(folder, "signed", zip_name()), "/quelvane.exe")
        exe = exe_file(signed, "pkcs11.exe")
        verified = osslsigncode("verify", "-CAfile", KEYS["ca"], "-in", exe)
        self.assertEqual(verified.returncode, 0, verified.stdout)
        self.assertEqual(unsigned_of(exe), member(ZIP, "/quelvane.exe"))

        wrong_pin = os.path.join(KEYS["folder"], "wrong-pin")
        with open(wrong_pin, "w") as out:
            out.write("0000")
        fresh = release_folder("pkcs11-wrong-pin")
        refused = sign(fresh, PKCS11_MODULE=SOFTHSM_MODULE, CERT=KEYS["cert"],
                       KEY="pkcs11:token=quelvane-test;object=signer;type=private", PASSWORD_FILE=wrong_pin)
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn("could not sign", refused.stderr)
        self.assertEqual(leftovers(fresh), [])


class TimestampServer(http.server.BaseHTTPRequestHandler):
    """An RFC 3161 server on this machine: openssl answers each request with the test's timestamper."""

    def do_POST(self):
        query = self.rfile.read(int(self.headers["Content-Length"]))
        answered = subprocess.run(["openssl", "ts", "-reply", "-config", KEYS["config"], "-queryfile", "/dev/stdin",
                                   "-signer", KEYS["tsa_cert"], "-inkey", KEYS["tsa_key"], "-chain", KEYS["ca"],
                                   "-out", "/dev/stdout"], input=query, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.send_response(200 if answered.returncode == 0 else 500)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(answered.stdout)))
        self.end_headers()
        self.wfile.write(answered.stdout)

    def log_message(self, *args):
        pass


class Timestamped(unittest.TestCase):
    def test_a_timestamp_server_countersigns_and_the_signature_still_comes_off(self):
        server = http.server.HTTPServer(("127.0.0.1", 0), TimestampServer)
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            folder = release_folder("timestamped")
            os.environ["no_proxy"] = os.environ["NO_PROXY"] = "127.0.0.1"
            run = sign(folder, TIMESTAMP_URL=f"http://127.0.0.1:{server.server_address[1]}/", **pfx_settings())
        finally:
            server.shutdown()
            server.server_close()
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        exe = exe_file(member(os.path.join(folder, "signed", zip_name()), "/quelvane.exe"), "timestamped.exe")
        verified = osslsigncode("verify", "-CAfile", KEYS["ca"], "-TSA-CAfile", KEYS["ca"], "-in", exe)
        self.assertEqual(verified.returncode, 0, verified.stdout)
        self.assertIn("Timestamp Server Signature verification: ok", verified.stdout)
        self.assertEqual(unsigned_of(exe), member(ZIP, "/quelvane.exe"))


class Refused(unittest.TestCase):
    def check_refused(self, settings, message):
        folder = release_folder("refused")
        # A signed release of an earlier run stays as it was.
        self.assertEqual(sign(folder, **pfx_settings()).returncode, 0)
        signed_zip = os.path.join(folder, "signed", zip_name())
        with open(signed_zip, "rb") as before:
            earlier = before.read()
        run = sign(folder, **settings)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn(message, run.stderr)
        self.assertEqual(leftovers(folder), ["signed"])
        with open(signed_zip, "rb") as after:
            self.assertEqual(after.read(), earlier)

        fresh = release_folder("refused-fresh")
        self.assertNotEqual(sign(fresh, **settings).returncode, 0)
        self.assertEqual(leftovers(fresh), [])

    def test_failures_are_named_and_leave_no_half_signed_zip(self):
        wrong = os.path.join(KEYS["folder"], "wrong-password")
        with open(wrong, "w") as out:
            out.write("not the password")
        missing = os.path.join(KEYS["folder"], "no-such-file")
        cases = [
            ({"PFX": KEYS["pfx"], "PASSWORD_FILE": wrong}, "could not sign"),
            ({"PFX": missing, "PASSWORD_FILE": KEYS["password_file"]}, "no PKCS#12 file " + missing),
            ({"PFX": KEYS["pfx"], "PASSWORD_FILE": missing}, "no readable password file " + missing),
            ({"PFX": KEYS["pfx"]}, "QUELVANE_SIGN_PASSWORD_FILE names no password file"),
            ({"PASSWORD_FILE": KEYS["password_file"]}, "no key"),
            ({"PKCS11_MODULE": missing, "CERT": KEYS["cert"], "KEY": "pkcs11:object=signer",
              "PASSWORD_FILE": KEYS["password_file"]}, "no PKCS#11 module " + missing),
            ({"PKCS11_MODULE": SOFTHSM_MODULE, "CERT": missing, "KEY": "pkcs11:object=signer",
              "PASSWORD_FILE": KEYS["password_file"]}, "no certificate file " + missing),
        ]
        for settings, message in cases:
            with self.subTest(settings=sorted(settings), message=message):
                self.check_refused(settings, message)

    def test_a_zip_that_does_not_match_its_checksums_file_is_not_signed(self):
        folder = release_folder("tampered")
        with open(os.path.join(folder, zip_name()), "r+b") as archive:
            archive.seek(-30, os.SEEK_END)
            byte = archive.read(1)
            archive.seek(-30, os.SEEK_END)
            archive.write(bytes([byte[0] ^ 1]))
        run = sign(folder, **pfx_settings())
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("do not match " + sums_name(), run.stderr)
        self.assertEqual(leftovers(folder), [])


def tearDownModule():
    for output in OUTPUTS:
        assert KEYS["password"] not in output, "the signing script printed the password"
    os.makedirs(os.path.join(WORK, "signed-exe"))
    with open(os.path.join(WORK, "signed-exe", "quelvane.exe"), "wb") as out:
        out.write(member(os.path.join(WORK, "pkcs12", "signed", zip_name()), "/quelvane.exe"))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    SOURCE, ZIP, WORK = (os.path.abspath(arg) for arg in sys.argv[1:])
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    KEYS.update(signing_keys.make_keys(os.path.join(WORK, "keys")))
    print(subprocess.run(["osslsigncode", "--version"], stdout=subprocess.PIPE, text=True).stdout.splitlines()[0])
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
