#!/usr/bin/env python3
"""Writes the browser game's site: only what a server needs, every name but the page's own
content-hashed, a precompressed .br and .gz beside each file.

The assets go into packages by when they are needed: "start" (the splash, the menus, the
section selection and the loading screen) before the first frame, then one package per
activity and the files several share, fetched in the background. Which scene reads which file
comes from the names in the game's own sources (a printf pattern stands for all its numbers);
a sprite sheet's picture goes with its property list. For the page, a PNG is palette-quantised
where the result stays within the quality floor (PSNR against the lossless picture), else it is
the lossless one recompressed; every picture changed is listed with its PSNR.

  website.py --assets DIR --game DIR --page DIR --build DIR --icons DIR --out DIR [--cache DIR]
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

from pngshrink import lossless as lossless_png, replace_atomically

# The activities, by the folder of the game holding each and the scene class it opens.
ACTIVITIES = {"makeover": "MakeOver", "makeup": "MakeUp", "dressup": "Dressup",
              "hairsalon": "hair_sallon"}
# What the first screens read: the shell, what every scene frame shares, the application.
START_FOLDERS = ("shell", "frame", ".")
# Fetched after the first frame, in this order (the likeliest first), the music before all:
# the main menu starts it and it joins its own clock when it arrives.
BACKGROUND_ORDER = ["music", "shared", "MakeOver", "MakeUp", "Dressup", "hair_sallon"]
# Fetched only when the scene is opened (no button leads to the hair salon in this edition).
ON_REQUEST = {"hair_sallon"}
# Files the sources do not name whole: the music, and the label font, which the hair salon's
# one label asks for as "Arial".
LATER_FILES = {"BG.mp3": "music", "Arial.ttf": "hair_sallon"}
# A palette picture is kept only when this close to the lossless one (dB).
PSNR_FLOOR = 42.0
HASHED = re.compile(r"\.[0-9a-f]{12}\.")

NAME_LITERAL = re.compile(r'"([^"\\]+\.(?:png|jpg|JPG|plist|mp3|ttf))"')
# A string or character literal (kept), or a comment (dropped: a name a comment gives as an
# example is read by no one).
TOKEN = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)
FORMAT = re.compile(r"%[0-9]*[di]")


def fail(text):
    sys.stderr.write("website.py: %s\n" % text)
    sys.exit(1)


def without_comments(code):
    return TOKEN.sub(lambda m: " " if m.group(0)[0] == "/" else m.group(0), code)


def names_in_sources(folder):
    """The file names a folder of the game's sources reads, as regular expressions."""
    found = set()
    for entry in sorted(os.listdir(folder)):
        if not entry.endswith((".cpp", ".h")):
            continue
        with open(os.path.join(folder, entry), encoding="utf-8") as f:
            code = without_comments(f.read())
            for literal in NAME_LITERAL.findall(code):
                parts = FORMAT.split(literal)
                found.add("".join(re.escape(p) if i == len(parts) - 1 else re.escape(p) + "[0-9]+"
                                  for i, p in enumerate(parts)))
    return [re.compile(p + r"\Z") for p in sorted(found)]


def sheet_pictures(assets, files):
    """Each property list's picture, which goes where the list goes."""
    pictures = {}
    for name in files:
        if not name.endswith(".plist"):
            continue
        with open(os.path.join(assets, name), encoding="utf-8", errors="replace") as f:
            m = re.search(r"<key>textureFileName</key>\s*<string>([^<]+)</string>", f.read())
        pictures[name] = m.group(1) if m else name[: -len(".plist")] + ".png"
    return pictures


def assign_packages(assets, game, files):
    """package name -> sorted file names; every file in exactly one package."""
    def claims(folder):
        patterns = names_in_sources(os.path.join(game, folder))
        return {f for f in files if any(p.match(f) for p in patterns)}

    start = set().union(*(claims(folder) for folder in START_FOLDERS))
    by_activity = {scene: claims(folder) for folder, scene in ACTIVITIES.items()}
    for plist, picture in sheet_pictures(assets, files).items():
        if picture not in files:
            continue
        if plist in start:
            start.add(picture)
        for claimed in by_activity.values():
            if plist in claimed:
                claimed.add(picture)
    packages = {name: set() for name in ["start"] + BACKGROUND_ORDER}
    for f in files:
        users = [scene for scene, claimed in by_activity.items() if f in claimed]
        if f in LATER_FILES:
            packages[LATER_FILES[f]].add(f)
        elif f in start:
            packages["start"].add(f)
        elif len(users) == 1:
            packages[users[0]].add(f)
        else:
            # Read by several activities, or named in a way the sources do not spell out
            # whole: every activity waits for these.
            packages["shared"].add(f)
    return {name: sorted(members) for name, members in packages.items()}


def run(args, **kw):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


def psnr(a, b):
    r = subprocess.run(["compare", "-metric", "PSNR", a, b, "null:"], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True)
    text = r.stderr.strip().split()[0] if r.stderr.strip() else ""
    if text == "inf":
        return float("inf")
    try:
        return float(text)
    except ValueError:
        fail("compare could not measure %s against %s: %s" % (a, b, r.stderr.strip()))


def web_picture(source, cache):
    """(bytes, form, psnr) of the page's form of a PNG; kept in cache by the source's hash."""
    with open(source, "rb") as f:
        data = f.read()
    key = hashlib.sha256(data).hexdigest()[:24]
    kept = os.path.join(cache, key + ".json")
    if os.path.exists(kept):
        with open(kept) as f:
            meta = json.load(f)
        with open(os.path.join(cache, key + ".png"), "rb") as f:
            return f.read(), meta["form"], meta["psnr"]
    with tempfile.TemporaryDirectory() as tmp:
        lossless = os.path.join(tmp, "lossless.png")
        with open(lossless, "wb") as f:
            f.write(lossless_png(source, cache))
        best, form, quality = lossless, "lossless", float("inf")
        # Dithered and not: the smaller that keeps within the floor (smooth shading often
        # comes out both smaller and closer without dithering's noise).
        for n, extra in enumerate(([], ["--nofs"])):
            palette = os.path.join(tmp, "palette%d.png" % n)
            # pngquant gives up (status 99) when it cannot reach the quality asked for.
            q = subprocess.run(["pngquant", "--quality=70-100", "--speed", "1", "--strip",
                                "--force", *extra, "--output", palette, source],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            if q.returncode != 0:
                continue
            run(["optipng", "-quiet", "-o2", palette])
            measured = psnr(source, palette)
            if measured >= PSNR_FLOOR and os.path.getsize(palette) < os.path.getsize(best):
                best, form, quality = palette, "palette", measured
        with open(best, "rb") as f:
            out = f.read()
    # Pictures with the same pixels share one entry and may be finished at once: each write goes
    # through a file of its own, the picture before the record that says it is there.
    measured = None if quality == float("inf") else quality
    replace_atomically(os.path.join(cache, key + ".png"), out)
    replace_atomically(kept, json.dumps({"form": form, "psnr": measured}).encode())
    return out, form, measured


def write_pack(files):
    """A package: "PLDP", the index's length (u32, little-endian), the index as JSON
    ([[name, offset, size], ...], offsets from the end of the index), then the files."""
    index, offset = [], 0
    for name, data in files:
        index.append([name, offset, len(data)])
        offset += len(data)
    head = json.dumps(index, separators=(",", ":")).encode()
    return b"PLDP" + struct.pack("<I", len(head)) + head + b"".join(d for _, d in files)


def hashed_name(stem, ext, data):
    return "%s.%s.%s" % (stem, hashlib.sha256(data).hexdigest()[:12], ext)


def compress_beside(path):
    with open(path, "rb") as f:
        data = f.read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))
    run(["brotli", "--force", "--quality=11", "--output=" + path + ".br", path])


def main():
    ap = argparse.ArgumentParser()
    for opt in ("assets", "game", "page", "build", "icons", "out"):
        ap.add_argument("--" + opt, required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--cache", help="where the page's pictures are kept between builds "
                    "(picture-cache beside --out unless given)")
    a = ap.parse_args()

    files = sorted(f for f in os.listdir(a.assets)
                   if f != "manifest.json" and os.path.isfile(os.path.join(a.assets, f)))
    packages = assign_packages(a.assets, a.game, files)

    cache = a.cache or os.path.join(os.path.dirname(os.path.abspath(a.out)), "picture-cache")
    os.makedirs(cache, exist_ok=True)
    pngs = [f for f in files if f.endswith(".png")]
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        webbed = dict(zip(pngs, pool.map(
            lambda f: web_picture(os.path.join(a.assets, f), cache), pngs)))

    staging = a.out + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)
    site = {"packages": []}
    precache = []

    def put(stem, ext, data):
        name = hashed_name(stem, ext, data)
        with open(os.path.join(staging, name), "wb") as f:
            f.write(data)
        precache.append(name)
        return name

    report = ["# file\tlossless bytes\tpage bytes\tform\tPSNR dB (against the lossless picture)"]
    for package, members in packages.items():
        contents = []
        for f in members:
            if f in webbed:
                data, form, quality = webbed[f]
                if form == "palette":
                    report.append("%s\t%d\t%d\t%s\t%s" % (
                        f, os.path.getsize(os.path.join(a.assets, f)), len(data), form,
                        "identical" if quality is None else "%.2f" % quality))
            else:
                with open(os.path.join(a.assets, f), "rb") as fh:
                    data = fh.read()
            contents.append((f, data))
        pack = write_pack(contents)
        scenes = ([] if package in ("start", "music") else
                  list(ACTIVITIES.values()) if package == "shared" else [package])
        site["packages"].append({"name": package, "file": put(package, "pack", pack),
                                 "bytes": len(pack), "names": members, "scenes": scenes,
                                 "onRequest": package in ON_REQUEST})

    with open(os.path.join(a.build, "pelindra.wasm"), "rb") as f:
        site["wasm"] = put("pelindra", "wasm", f.read())
    with open(os.path.join(a.build, "pelindra.js"), "rb") as f:
        site["js"] = put("pelindra", "js", f.read())
    icons = {}
    for size in (192, 512):
        with open(os.path.join(a.icons, "icon-%d.png" % size), "rb") as f:
            icons[size] = put("icon-%d" % size, "png", f.read())
    app = {
        "name": "Pelindra", "short_name": "Pelindra",
        "description": "A beauty salon for a winged princess: makeover, make-up and dress-up.",
        "start_url": "./", "scope": "./", "display": "standalone", "orientation": "portrait",
        "background_color": "#1b1021", "theme_color": "#1b1021",
        "icons": [{"src": icons[s], "sizes": "%dx%d" % (s, s), "type": "image/png",
                   "purpose": "any"} for s in (192, 512)] +
                 [{"src": icons[512], "sizes": "512x512", "type": "image/png",
                   "purpose": "maskable"}],
    }
    site["manifest"] = put("pelindra", "webmanifest", json.dumps(app, indent=1).encode())
    site["icon"] = icons[192]

    # The service worker keeps one cache per version of the site; its name is the hash of
    # everything it holds, so a new build is a new worker.
    version = hashlib.sha256("\n".join(sorted(precache)).encode()).hexdigest()[:12]
    with open(os.path.join(a.page, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    # What it keeps at once: what the first frame needs and installing asks for.
    core = [site["js"], site["wasm"], site["packages"][0]["file"], site["manifest"], *icons.values()]
    worker = worker.replace("/*PELINDRA_VERSION*/", json.dumps(version)).replace(
        "/*PELINDRA_CORE*/", json.dumps(core))
    with open(os.path.join(staging, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    site["version"] = version
    with open(os.path.join(a.page, "index.html"), encoding="utf-8") as f:
        page = f.read()
    if "/*PELINDRA_SITE*/" not in page:
        fail("the page has no /*PELINDRA_SITE*/ for the site's names")
    page = page.replace("/*PELINDRA_SITE*/", json.dumps(site, separators=(",", ":")))
    scripts = []
    for script in ("keep.js", "packages.js", "phone.js"):
        with open(os.path.join(a.page, script), encoding="utf-8") as f:
            scripts.append(f.read())
    page = page.replace("/*PELINDRA_SCRIPTS*/", "\n".join(scripts))
    page = page.replace("PELINDRA_MANIFEST", site["manifest"]).replace("PELINDRA_ICON", site["icon"])
    with open(os.path.join(staging, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)

    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        list(pool.map(compress_beside, [os.path.join(staging, n) for n in os.listdir(staging)]))
    shutil.rmtree(a.out, ignore_errors=True)
    os.rename(staging, a.out)

    with open(os.path.join(os.path.dirname(os.path.abspath(a.out)), "site-pictures.tsv"), "w") as f:
        f.write("\n".join(report) + "\n")
    summary = {p["name"]: "%d files, %d bytes" % (len(p["names"]), p["bytes"])
               for p in site["packages"]}
    print("website.py: %s; %d pictures in palette form" % (
        ", ".join("%s %s" % kv for kv in summary.items()), len(report) - 1))


if __name__ == "__main__":
    main()
