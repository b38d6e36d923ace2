#!/usr/bin/env python3
"""Info-ZIP's unzip and python's zipfile must give back, byte for byte, what
Zip.Add packed (ZipInterop.lua): check-zip-interop.py ARCHIVES SOURCES"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

archives, sources = sys.argv[1], sys.argv[2]
failures = []

# archive: (password, method of every file entry, stored names keep folders)
expected = {
    "stored.zip": (None, zipfile.ZIP_STORED, False),
    "deflated.zip": (None, zipfile.ZIP_DEFLATED, False),
    "encrypted.zip": (b"pw", zipfile.ZIP_DEFLATED, False),
    "folders.zip": (None, zipfile.ZIP_DEFLATED, True),
}


by_name = {name: os.path.join(folder, name) for folder, _, names in os.walk(sources) for name in names}


def source_for(name, keeps_folders):
    if not keeps_folders:
        return by_name.get(name)
    marker = "/src/"
    if marker not in "/" + name:
        failures.append(f"{name}: folder names lost")
        return None
    return os.path.join(sources, ("/" + name).split(marker, 1)[1])


def same(path, data, what):
    if path is None:
        failures.append(f"{what}: no such source")
        return
    with open(path, "rb") as f:
        if f.read() != data:
            failures.append(f"{what}: differs from {path}")


for archive, (password, method, keeps_folders) in expected.items():
    path = os.path.join(archives, archive)
    with zipfile.ZipFile(path) as z:
        files = [i for i in z.infolist() if not i.is_dir()]
        if not files:
            failures.append(f"{archive}: no files")
        for info in files:
            if info.compress_type != method:
                failures.append(f"{archive}:{info.filename}: method {info.compress_type}")
            if bool(info.flag_bits & 1) != bool(password):
                failures.append(f"{archive}:{info.filename}: encryption flag")
            same(source_for(info.filename, keeps_folders), z.read(info, pwd=password), f"zipfile {archive}:{info.filename}")
        if keeps_folders and not any(i.is_dir() and i.filename.endswith("tree/sub/") for i in z.infolist()):
            failures.append(f"{archive}: no folder entry for tree/sub")
    out = tempfile.mkdtemp()
    try:
        command = ["unzip", "-q", "-o"] + (["-P", password.decode()] if password else []) + [path, "-d", out]
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            failures.append(f"unzip {archive}: {result.returncode} {result.stderr.strip()}")
            continue
        for info in files:
            with open(os.path.join(out, info.filename), "rb") as f:
                same(source_for(info.filename, keeps_folders), f.read(), f"unzip {archive}:{info.filename}")
    finally:
        shutil.rmtree(out)

print("\n".join(failures) if failures else "all archives read back equal")
sys.exit(1 if failures else 0)
