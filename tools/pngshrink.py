#!/usr/bin/env python3
"""Recompresses the drawn PNGs of an asset folder losslessly (optipng), in place: the same
pixels in fewer bytes, for every host. A picture is replaced only when ImageMagick finds not one
pixel changed. Results are kept by the source's hash, so a redraw costs only what changed.

  pngshrink.py ASSET_DIR CACHE_DIR [--jobs N]
"""
import argparse
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile


def identical(a, b):
    r = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True)
    return r.returncode == 0 and r.stderr.strip().split()[:1] == ["0"]


def lossless(source, cache):
    """The bytes of the smallest lossless form of the PNG at source (kept in cache)."""
    with open(source, "rb") as f:
        data = f.read()
    kept = os.path.join(cache, hashlib.sha256(data).hexdigest()[:24] + ".lossless.png")
    if os.path.exists(kept):
        with open(kept, "rb") as f:
            return f.read()
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.png")
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", "-out", out, source],
                       check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        best = data
        if os.path.getsize(out) < len(data) and identical(source, out):
            with open(out, "rb") as f:
                best = f.read()
    replace_atomically(kept, best)
    return best


def replace_atomically(path, data):
    """Writes data to path through a temporary file of its own, so two pictures with the same
    pixels (one cache entry) can be written at once without either losing its file."""
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), suffix=".tmp")
    os.chmod(tmp, 0o644)
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def shrink(path, cache):
    best = lossless(path, cache)
    if os.path.getsize(path) != len(best):
        replace_atomically(path, best)
    return len(best)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("assets")
    ap.add_argument("cache")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    a = ap.parse_args()
    for tool in ("optipng", "compare"):
        if not shutil.which(tool):
            sys.exit("pngshrink.py: %s is missing; run bash tools/install-deps.sh" % tool)
    os.makedirs(a.cache, exist_ok=True)
    pngs = sorted(os.path.join(a.assets, f) for f in os.listdir(a.assets) if f.endswith(".png"))
    before = sum(os.path.getsize(p) for p in pngs)
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        after = sum(pool.map(lambda p: shrink(p, a.cache), pngs))
    print("pngshrink.py: %d pictures, %d bytes -> %d bytes" % (len(pngs), before, after))


if __name__ == "__main__":
    main()
