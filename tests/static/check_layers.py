#!/usr/bin/env python3
"""Checks that includes run one way between the source folders.

text <- settings <- the feature folders (display, colour, companions, sysinfo) <- app, with
resources (the control ids) below them all. A file in a core/ folder is platform-free: it includes
only other core/ files and the standard library. Between feature folders only the declared edges
are allowed. Within one folder, too, modules (a header with its source) include each other one way:
a circle of them is a break. Prints every include that breaks a rule and fails if there is one.
"""
import pathlib
import re
import sys

LAYERS = {"resources": 0, "text": 1, "settings": 2,
          "display": 3, "colour": 3, "companions": 3, "sysinfo": 3, "app": 4}
# colour re-derives the 3D mode by the display folder's rule.
SIDEWAYS = {("colour", "display")}
STANDARD = set("""algorithm array atomic bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits
cmath cstdarg cstddef cstdint cstdio cstdlib cstring ctime cwchar cwctype deque functional initializer_list
iterator limits map memory numeric optional set string string_view tuple type_traits unordered_map utility
vector""".split())
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def folder_of(path):
    return path.parts[0]


def is_core(path):
    return len(path.parts) > 2 and path.parts[1] == "core"


def sources(root):
    return sorted(p for folder in LAYERS for p in (root / folder).rglob("*") if p.suffix in (".cpp", ".h"))


def module_of(path):
    return path.with_suffix("").as_posix()


def circles(root):
    """Each circle of modules of one folder once, as the include that closes it."""
    edges = {}
    for source in sources(root):
        relative = source.relative_to(root)
        here = module_of(relative)
        for kind, target in INCLUDE.findall(source.read_text(encoding="utf-8")):
            included = pathlib.PurePosixPath(target)
            there = module_of(included)
            if kind == '"' and there != here and included.parent == relative.parent:
                edges.setdefault(here, {}).setdefault(there, (relative, target))
    done, path = set(), []

    def visit(module):
        path.append(module)
        for there, include in sorted(edges.get(module, {}).items()):
            if there in path:
                loop = path[path.index(there):] + [there]
                yield include[0], include[1], "circle: " + " -> ".join(loop)
            elif there not in done:
                yield from visit(there)
        path.pop()
        done.add(module)

    for module in sorted(edges):
        if module not in done:
            yield from visit(module)


def violations(root):
    yield from circles(root)
    for source in sources(root):
        relative = source.relative_to(root)
        here = folder_of(relative)
        for kind, target in INCLUDE.findall(source.read_text(encoding="utf-8")):
            if kind == "<":
                if is_core(relative) and target not in STANDARD:
                    yield relative, target, "core: a core file includes only core files and the standard library"
                continue
            included = pathlib.PurePosixPath(target)
            there = folder_of(included)
            if there not in LAYERS:
                continue  # generated headers such as version.h
            if is_core(relative) and not is_core(included):
                yield relative, target, "core: a core file includes only core files and the standard library"
            elif there == here:
                continue
            elif LAYERS[there] > LAYERS[here]:
                yield relative, target, f"upward: {here} is below {there}"
            elif LAYERS[there] == LAYERS[here] and (here, there) not in SIDEWAYS:
                yield relative, target, f"sideways: {here} to {there} is not a declared edge"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    found = list(violations(root))
    for source, target, rule in found:
        print(f"{source}: includes {target}: {rule}")
    counts = {}
    for _, _, rule in found:
        key = rule.split(":")[0]
        counts[key] = counts.get(key, 0) + 1
    print(f"{len(found)} includes break the layer rule" + (f" ({counts})" if counts else ""))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
