"""Fails when a file includes a header of a module that its own module does not use, directly or through others.

usage: check_tiers.py CHECKOUT MODULES_FILE    (CMake writes that file: target, folder and used modules on each line)
"""
import graphlib
import re
import sys
from collections import defaultdict
from pathlib import Path

INCLUDE = re.compile(r'^#include "([^"]+)"', re.MULTILINE)


def read_modules(path):
    """Returns each module's folder and the folders that it may include from."""
    rows = [line.split() for line in path.read_text().splitlines() if line]
    folder_of = {target: Path(folder) for target, folder, *_ in rows}
    uses = defaultdict(set)
    for target, _, *used in rows:
        uses[folder_of[target]] |= {folder_of[name] for name in used} - {folder_of[target]}

    reach = {}
    for folder in graphlib.TopologicalSorter(uses).static_order():
        reach[folder] = {folder}.union(*(reach[used] for used in uses[folder]))
    return reach


def violations(root, reach):
    def module_of(file):
        return next((folder for folder in file.parents if folder in reach), None)

    for top in ("src", "tools", "tests", "bench"):
        for path in sorted((root / top).rglob("*")):
            file = path.relative_to(root)
            if path.suffix not in (".cpp", ".h") or not (module := module_of(file)):
                continue
            for include in INCLUDE.findall(path.read_text()):
                header = Path(include) if (root / include).exists() else Path("src", include)
                if (owner := module_of(header)) and owner not in reach[module]:
                    yield f'{file}: includes "{include}", but {module} does not use {owner}'


if __name__ == "__main__":
    found = list(violations(Path(sys.argv[1]), read_modules(Path(sys.argv[2]))))
    sys.exit("\n".join(found) or None)
