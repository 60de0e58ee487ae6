"""A throwaway code-signing certificate for the signing tests, made with openssl: a CA, a leaf with
the code-signing usage that the CA signed, the leaf in a PKCS#12 file under a password kept in a
file, a timestamping certificate of the same CA, and a second CA that signed nothing. Every secret
goes through files, none on a command line."""
import os
import secrets
import subprocess

CONFIG = """[req]
distinguished_name = name
[name]
[ca]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
[leaf]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
[timestamper]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
[tsa]
default_tsa = tsa_config
[tsa_config]
serial = {serial}
crypto_device = builtin
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256
accuracy = secs:1
ess_cert_id_alg = sha256
"""


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_keys(folder):
    os.makedirs(folder, exist_ok=True)
    path = lambda name: os.path.join(folder, name)
    with open(path("openssl.cnf"), "w") as out:
        out.write(CONFIG.format(serial=path("tsa-serial")))
    with open(path("tsa-serial"), "w") as out:
        out.write("01\n")
    password = "pw-" + secrets.token_hex(8)
    with open(path("password"), "w") as out:
        out.write(password)
    for ca in ("ca", "other-ca"):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", path(ca + ".key"), "-out", path(ca + ".crt"),
                "-days", "2", "-subj", "/CN=Quelvane test " + ca, "-config", path("openssl.cnf"), "-extensions", "ca")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", path("leaf.key"), "-out", path("leaf.csr"),
            "-subj", "/CN=Quelvane test signer", "-config", path("openssl.cnf"))
    openssl("x509", "-req", "-in", path("leaf.csr"), "-CA", path("ca.crt"), "-CAkey", path("ca.key"),
            "-CAcreateserial", "-out", path("leaf.crt"), "-days", "2", "-extfile", path("openssl.cnf"), "-extensions", "leaf")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", path("tsa.key"), "-out", path("tsa.csr"),
            "-subj", "/CN=Quelvane test timestamper", "-config", path("openssl.cnf"))
    openssl("x509", "-req", "-in", path("tsa.csr"), "-CA", path("ca.crt"), "-CAkey", path("ca.key"),
            "-CAcreateserial", "-out", path("tsa.crt"), "-days", "2", "-extfile", path("openssl.cnf"), "-extensions", "timestamper")
    openssl("pkcs12", "-export", "-inkey", path("leaf.key"), "-in", path("leaf.crt"), "-certfile", path("ca.crt"),
            "-out", path("leaf.p12"), "-passout", "file:" + path("password"))
    openssl("pkcs8", "-topk8", "-nocrypt", "-in", path("leaf.key"), "-out", path("leaf.p8"))
    return {"folder": folder, "password": password, "password_file": path("password"), "pfx": path("leaf.p12"),
            "cert": path("leaf.crt"), "key": path("leaf.p8"), "ca": path("ca.crt"), "other_ca": path("other-ca.crt"),
            "config": path("openssl.cnf"), "tsa_cert": path("tsa.crt"), "tsa_key": path("tsa.key")}
