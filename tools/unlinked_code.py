#!/usr/bin/env python3
"""Lists the program's code that is compiled but never linked.

Builds the program in a folder of its own, without optimisation (so that no
call is inlined away) and with every function and datum in a section of its
own, links it with unused sections dropped, and prints:

  1. the object files of the layers' archives that the link never takes in;
  2. per source file, the functions of its own (not inline, not copies of
     library templates or lambdas) that the link drops from the object files
     it does take.

Run by hand from the top folder:  tools/unlinked_code.py [build-folder]
(default build/unlinked).  Needs cmake, ninja, g++, nm and c++filt.

  tools/unlinked_code.py --check LIST [build-folder]

compares the first part with LIST (tools/unlinked_sources.txt: a source a
line, "#" comments) and fails when they differ: a source that the program
no longer links, or one that it now links, which leaves the list to be
updated.  scripts/test runs it so in its gcc stage.
"""
import os
import re
import shutil
import subprocess
import sys
from collections import defaultdict

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
args = sys.argv[1:]
check_list = None
if args[:1] == ["--check"]:
    if len(args) < 2:
        sys.exit("usage: tools/unlinked_code.py [--check LIST] [build-folder]")
    check_list = os.path.abspath(args[1])
    args = args[2:]
build = os.path.abspath(args[0] if args else os.path.join(top, "build", "unlinked"))


def run(args, **kw):
    return subprocess.run(args, check=True, text=True, capture_output=True, **kw).stdout


# A compiler cache, where there is one, makes the repeated builds cheap.
launcher = ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"] \
    if shutil.which("ccache") else []
run(["cmake", "-S", top, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=", *launcher,
     "-DBUILD_TESTING=OFF", "-DCMAKE_CXX_FLAGS=-O0 -ffunction-sections -fdata-sections",
     "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections,--print-gc-sections,-Map=tabulon.map"])
jobs = ["-j", os.environ["JOBS"]] if os.environ.get("JOBS") else []
run(["cmake", "--build", build, "--target", "tabulon_app"] + jobs)
# The program's link alone, so that its report is whole on every run.
tabulon = os.path.join(build, "tabulon")
if os.path.exists(tabulon):
    os.remove(tabulon)
link = subprocess.run(["cmake", "--build", build, "--target", "tabulon"], text=True,
                      capture_output=True)
if link.returncode != 0:
    sys.exit(link.stdout + link.stderr)
report = link.stdout + link.stderr

# One archive a layer (libtabulon_<layer>.a); a member is named with its layer.
archive_pattern = r"libtabulon_(\w+)\.a\(([^)]+)\)"
members = set()
for name in os.listdir(build):
    m = re.fullmatch(r"libtabulon_(\w+)\.a", name)
    if m:
        for member in run(["ar", "t", os.path.join(build, name)]).split():
            members.add((m.group(1), member))

# The map's first part names every archive member the link took in.
taken = set()
with open(os.path.join(build, "tabulon.map"), errors="replace") as f:
    for line in f:
        if line.startswith("Memory Configuration") or line.startswith("Discarded input"):
            break
        for m in re.finditer(archive_pattern, line):
            taken.add((m.group(1), m.group(2)))

# Where each object's source is.
sources = {}
for root, dirs, files in os.walk(top):
    dirs[:] = [d for d in dirs if d not in ("build", ".git")]
    for name in files:
        if name.endswith((".cpp", ".c")):
            sources.setdefault(name + ".o", []).append(os.path.relpath(os.path.join(root, name), top))


def compiled_sources(layer, member):
    """The sources of a layer's member that this build compiled (one, unless
    two folders of the layer hold a source of that name)."""
    found = [path for path in sources.get(member, [])
             if os.path.exists(os.path.join(build, "CMakeFiles", "tabulon_%s.dir" % layer, path + ".o"))]
    return found or [member]


unlinked = sorted(", ".join(compiled_sources(layer, member)) for layer, member in members - taken)

if check_list is not None:
    with open(check_list) as f:
        listed = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    newly = sorted(set(unlinked) - set(listed))
    now_linked = sorted(set(listed) - set(unlinked))
    name = os.path.relpath(check_list, top)
    if not newly and not now_linked:
        print("unlinked code: the %d sources compiled and never linked into tabulon are those of %s"
              % (len(unlinked), name))
        sys.exit(0)
    for path in newly:
        print("unlinked code: %s is compiled but no longer linked into tabulon (not in %s)" % (path, name))
    for path in now_linked:
        print("unlinked code: %s is now linked into tabulon: remove its line from %s" % (path, name))
    sys.exit(1)

print("Object files compiled and never linked (%d of %d):" % (len(members - taken), len(members)))
for name in unlinked:
    print("  " + name)

# The strong function symbols of each object file taken in.
objects = {}
for layer, member in taken:
    found = sources.get(member, [])
    if len(found) == 1:
        objects[member] = os.path.join(build, "CMakeFiles", "tabulon_%s.dir" % layer, found[0] + ".o")
strong = defaultdict(set)
for member, path in objects.items():
    if not os.path.exists(path):
        continue
    for line in run(["nm", "--defined-only", path]).splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "Tt":
            strong[member].add(parts[2])

dropped = defaultdict(list)
for m in re.finditer(r"removing unused section '\.text\.([^']+)' in file '[^']*" + archive_pattern + "'",
                     report):
    symbol, member = m.group(1), m.group(3)
    if symbol in strong.get(member, ()):
        dropped[member].append(symbol)

print()
print("Functions of linked object files that the program never calls:")
for member in sorted(dropped, key=lambda k: sources.get(k, [k])[0]):
    names = run(["c++filt"], input="\n".join(sorted(dropped[member])) + "\n").split("\n")
    # Copies of library templates and of lambdas are not the file's own (a
    # function of the file's own may still take or give library types).
    own = sorted(n for n in names
                 if n and not re.match(r"(std::|__gnu_cxx::|__)", n) and "{lambda" not in n)
    if own:
        print("  " + sources.get(member, [member])[0])
        for name in own:
            print("    " + name)
