"""Writes the release's SPDX 2.3 document: each shipped exe with its checksums and every
third-party file that the linker's map shows going into it, with the Debian package and version
that installed the file and the licence of its THIRD-PARTY-NOTICES.txt section.

The x64 and x86 builds share one document, as they share the checksums file: a build replaces the
elements of its own exe (their ids start with "SPDXRef-<arch>-") and keeps the other's, as long as
the document is of the same commit; a document of another commit is started afresh. The creation
time and the namespace come from the commit, and the elements are kept in id order, so two builds
of one commit write the same bytes. The caller holds the release folder's lock.

    make_spdx.py <document> <arch> <linker map> <stripped exe> <exe name in the zip>
                 <THIRD-PARTY-NOTICES.txt> <LICENSE> <commit.h> <source-date-epoch file>
                 <version> <namespace base> <source dir> <binary dir>
"""
import hashlib
import json
import os
import re
import subprocess
import sys
import time
import urllib.parse

UNSIGNED_NOTE = ("The checksums are those of the unsigned exe, the one a rebuild of the commit gives; "
                 "a signed exe differs by its signature, which osslsigncode remove-signature takes off.")


def third_party_inputs(map_path, source_dir, binary_dir):
    """Archives that a member was taken from and objects loaded whole, outside the project's folders
    (the rules the notices test applies), each once however the map spells its path, in the order
    the map first names them."""
    inputs, in_members = [], False
    own = (source_dir.rstrip("/") + "/", binary_dir.rstrip("/") + "/")
    with open(map_path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if line.startswith("Archive member included"):
                in_members = True
            elif re.match(r"(Discarded input sections|Memory Configuration|Allocating common symbols)", line):
                in_members = False
            found = None
            if in_members:
                member = re.match(r"(/[^(]+\.a)\(", line)
                found = member and member.group(1)
            whole = re.fullmatch(r"LOAD (/.+\.o)", line)
            if whole:
                found = whole.group(1)
            if found and not found.startswith(own) and os.path.normpath(found) not in inputs:
                inputs.append(os.path.normpath(found))
    if not inputs:
        sys.exit(f"{map_path} shows no third-party input: not a linker map of a static exe?")
    return inputs


def notice_sections(path):
    """For each file name on a "Files:" line: its section's title, copyright and licence lines."""
    sections, current, field, previous = {}, None, None, ""
    with open(path, encoding="utf-8") as lines:
        for raw in lines:
            line = raw.rstrip("\r\n")
            files = re.match(r"Files: (.+)$", line)
            if files:
                current = {"title": previous.strip(), "Copyright": "", "License": ""}
                for name in files.group(1).split():
                    sections[name] = current
                field = None
            elif current is not None and re.match(r"(Copyright|License): ", line):
                field, text = line.split(": ", 1)
                current[field] = text.strip()
            elif current is not None and field and line[:1] in (" ", "\t") and line.strip():
                current[field] += " " + line.strip()  # a continuation line of the field above
            else:
                field = None
            previous = line
    return sections


def debian_packages(paths):
    """The installed Debian package, its version and architecture, of each file dpkg knows."""
    owner = {}
    result = subprocess.run(["dpkg-query", "-S"] + paths, capture_output=True, text=True)
    for line in result.stdout.splitlines():
        package, _, path = line.partition(": ")
        # "a, b: path" is a folder of several packages, "diversion by a from: path" no owner
        if "," not in package and not package.startswith("diversion by") and path in paths:
            owner[path] = package.split(":")[0]
    origin = {}
    for path, package in owner.items():
        shown = subprocess.run(["dpkg-query", "-W", "-f=${Version} ${Architecture}", package],
                               capture_output=True, text=True).stdout.split()
        if len(shown) == 2:
            origin[path] = (package, shown[0], shown[1])
    return origin


def digests(path):
    with open(path, "rb") as data:
        content = data.read()
    return {"SHA1": hashlib.sha1(content).hexdigest(), "SHA256": hashlib.sha256(content).hexdigest()}


def checksum_list(path, algorithms):
    values = digests(path)
    return [{"algorithm": name, "checksumValue": values[name]} for name in algorithms]


def spdx_id(arch, name):
    return f"SPDXRef-{arch}-" + re.sub(r"[^A-Za-z0-9.-]", lambda m: "x" if m.group(0) == "+" else "-", name)


def leading_expression(licence):
    """The SPDX expression that a notices' License: line starts with, before any ", with ..." remark."""
    return licence.split(",", 1)[0].strip() or "NOASSERTION"


def arch_elements(arch, map_path, exe, exe_name, notices_path, licence_path, commit, source_dir, binary_dir):
    with open(licence_path, encoding="utf-8") as text:
        own_copyright = next((line.strip() for line in text if line.startswith("Copyright")), "NOASSERTION")
    exe_id = spdx_id(arch, "quelvane.exe")
    files = [{
        "SPDXID": exe_id,
        "fileName": "./" + exe_name,
        "fileTypes": ["BINARY"],
        "checksums": checksum_list(exe, ["SHA1", "SHA256"]),
        "licenseConcluded": "MIT",
        "copyrightText": own_copyright,
        "comment": f"Built from commit {commit}. " + UNSIGNED_NOTE,
    }]
    relationships = [{"spdxElementId": "SPDXRef-DOCUMENT", "relationshipType": "DESCRIBES",
                      "relatedSpdxElement": exe_id}]

    sections = notice_sections(notices_path)
    inputs = third_party_inputs(map_path, source_dir, binary_dir)
    origin = debian_packages(inputs)
    packages = []
    for path in inputs:
        name = os.path.basename(path)
        package = {
            "SPDXID": spdx_id(arch, name),
            "name": name,
            "packageFileName": path,
            "supplier": "NOASSERTION",
            "downloadLocation": "NOASSERTION",
            "filesAnalyzed": False,
            "checksums": checksum_list(path, ["SHA256"]),
            "sourceInfo": "no installed Debian package holds the file",
            "licenseConcluded": "NOASSERTION",
            "licenseDeclared": "NOASSERTION",
            "licenseComments": "no section of THIRD-PARTY-NOTICES.txt names the file",
            "copyrightText": "NOASSERTION",
            "primaryPackagePurpose": "LIBRARY",
        }
        # What is not known is said so, and the release tests fail on it; the build goes on.
        if path in origin:
            deb, version, deb_arch = origin[path]
            purl = f"pkg:deb/debian/{deb}@{urllib.parse.quote(version, safe='')}?arch={deb_arch}"
            package.update(versionInfo=version, supplier="Organization: Debian",
                           sourceInfo=f"Debian package {deb} {version} ({deb_arch})",
                           externalRefs=[{"referenceCategory": "PACKAGE-MANAGER", "referenceType": "purl",
                                          "referenceLocator": purl}])
        else:
            print(f"make_spdx.py: no installed Debian package holds {path}", file=sys.stderr)
        if name in sections:
            section = sections[name]
            package.update(licenseDeclared=leading_expression(section["License"]),
                           licenseComments=f"{section['License']}; the notices are in THIRD-PARTY-NOTICES.txt, "
                                           f"section \"{section['title']}\".")
            if section["Copyright"]:
                package["copyrightText"] = "Copyright " + section["Copyright"]
        else:
            print(f"make_spdx.py: no section of THIRD-PARTY-NOTICES.txt names {name}", file=sys.stderr)
        packages.append(package)
        relationships.append({"spdxElementId": exe_id, "relationshipType": "STATIC_LINK",
                              "relatedSpdxElement": spdx_id(arch, name)})
    ids = [element["SPDXID"] for element in files + packages]
    if len(ids) != len(set(ids)):
        sys.exit("two linked files give the same SPDX id: " + " ".join(ids))
    return files, packages, relationships


def main(document, arch, map_path, exe, exe_name, notices, licence, commit_header, epoch_file, version,
         namespace_base, source_dir, binary_dir):
    with open(commit_header, encoding="utf-8") as header:
        commit = re.search(r'#define QUELVANE_COMMIT "([^"]*)"', header.read()).group(1)
    with open(epoch_file, encoding="utf-8") as epoch:
        created = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(int(epoch.read().split()[0])))
    namespace = f"{namespace_base}/quelvane-{version}-{commit}"

    files, packages, relationships = [], [], []
    try:
        with open(document, encoding="utf-8") as old:
            previous = json.load(old)
    except (OSError, ValueError):
        previous = None
    if previous and previous.get("documentNamespace") == namespace:
        own = f"SPDXRef-{arch}-"
        files = [item for item in previous.get("files", []) if not item["SPDXID"].startswith(own)]
        packages = [item for item in previous.get("packages", []) if not item["SPDXID"].startswith(own)]
        relationships = [item for item in previous.get("relationships", [])
                         if not item["relatedSpdxElement"].startswith(own)]
    new_files, new_packages, new_relationships = arch_elements(
        arch, map_path, exe, exe_name, notices, licence, commit, source_dir, binary_dir)

    content = json.dumps({
        "spdxVersion": "SPDX-2.3",
        "dataLicense": "CC0-1.0",
        "SPDXID": "SPDXRef-DOCUMENT",
        "name": f"quelvane-{version}",
        "documentNamespace": namespace,
        "creationInfo": {
            "created": created,
            "creators": ["Organization: The Quelvane developers", "Tool: make_spdx.py"],
            "comment": f"The exes of the release of commit {commit} and what the linker put into them. "
                       + UNSIGNED_NOTE,
        },
        "files": sorted(files + new_files, key=lambda item: item["SPDXID"]),
        "packages": sorted(packages + new_packages, key=lambda item: item["SPDXID"]),
        "relationships": sorted(relationships + new_relationships,
                                key=lambda item: (item["spdxElementId"], item["relatedSpdxElement"])),
    }, indent=2, ensure_ascii=False) + "\n"
    try:
        with open(document, encoding="utf-8") as old:
            if old.read() == content:
                return
    except OSError:
        pass
    with open(document + ".partial", "w", encoding="utf-8", newline="\n") as out:
        out.write(content)
    os.replace(document + ".partial", document)


if __name__ == "__main__":
    if len(sys.argv) != 14:
        sys.exit(__doc__)
    main(*sys.argv[1:])
