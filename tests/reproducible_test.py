"""Two builds from two copies of the sources at different paths give the same
bytes, as Debian's reproducible builds ask of a package.

Usage: python3 reproducible_test.py SOURCE_DIR HOST_BUILD [SITE]
Copies the sources (the files git tracks, as the working tree has them) to
two folders whose paths differ in length, builds lukomorye.exe in each with
mingw-w64 from HOST_BUILD's pictures (the Windows preset's settings), and
compares the two byte for byte. With SITE, a web site built from SOURCE_DIR,
one copy builds the site too, and every file of the two must match.
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, failures  # noqa: E402

EMSCRIPTEN = "/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake"


def copy_sources(source, to):
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z"], capture_output=True)
    if listed.returncode != 0:  # not a clone: the tree without its builds
        shutil.copytree(source, to, ignore=shutil.ignore_patterns(
            ".git", "node_modules", "build", "build-*"))
        return
    for name in filter(None, listed.stdout.decode().split("\0")):
        if os.path.isfile(os.path.join(source, name)):
            os.makedirs(os.path.dirname(os.path.join(to, name)), exist_ok=True)
            shutil.copy2(os.path.join(source, name), os.path.join(to, name))


def build(copy, folder, toolchain, host, target):
    build_dir = os.path.join(copy, folder)
    settings = ["-DCMAKE_BUILD_TYPE=Release", "-DLUKOMORYE_TESTS=OFF",
                f"-DCMAKE_TOOLCHAIN_FILE={toolchain}", f"-DLUKOMORYE_HOST_BUILD={host}"]
    targets = ["--target", target] if target else []
    for command in (["cmake", "-S", os.path.join(copy, "src"), "-B", build_dir, *settings],
                    ["cmake", "--build", build_dir, "-j", os.environ.get("LUKOMORYE_JOBS", "2"),
                     *targets]):
        done = subprocess.run(command, capture_output=True, text=True, timeout=1800)
        if done.returncode != 0:
            print(done.stdout[-3000:], done.stderr[-3000:])
            return None
    return build_dir


def site_differences(one, other):
    differences = []
    compared = filecmp.dircmp(one, other)
    differences += compared.left_only + compared.right_only + compared.diff_files
    for name in compared.common_dirs:
        differences += [os.path.join(name, d) for d in site_differences(
            os.path.join(one, name), os.path.join(other, name))]
    return differences


def main():
    source, host = (os.path.abspath(a) for a in sys.argv[1:3])
    site = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    work = tempfile.mkdtemp(prefix="lukomorye-reproducible-")
    try:
        copies = [os.path.join(work, "a"), os.path.join(work, "a-longer-path", "b")]
        exes = []
        for copy in copies:
            copy_sources(source, os.path.join(copy, "src"))
            built = build(copy, "windows", os.path.join(copy, "src", "cmake", "mingw-w64.cmake"),
                          host, "lukomorye")
            check(built is not None, f"lukomorye.exe builds in {copy}")
            exes.append(built and os.path.join(built, "lukomorye.exe"))
        if all(exes):
            check(filecmp.cmp(*exes, shallow=False),
                  f"the two lukomorye.exe are the same bytes: {exes}")
        if site:
            built = build(copies[0], "web", EMSCRIPTEN, host, None)
            if check(built is not None, "the site builds in the first copy"):
                differences = site_differences(site, os.path.join(built, "site"))
                check(not differences, f"the two sites are the same bytes: {differences}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failed:\n  " + "\n  ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
