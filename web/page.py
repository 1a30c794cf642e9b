#!/usr/bin/python3
"""Puts the page's version together in DIST, which holds the program and the bundles under
their plain names (twofold.wasm.gz, game.pack.gz...), the icons and the manifest:

    page.py DIST WEB_DIR

The program and the bundles are renamed after their contents (twofold.wasm.gz becomes
twofold.<hash>.wasm.gz), so a page and a file of two versions never meet, even through an
HTTP cache. The loader learns their names and sizes (its BUILD), index.html the loader's
hash, and the service worker the hash of every file and the version, the hash of them all.
"""
import hashlib
import json
import os
import sys

RENAMED = ("twofold.js.gz", "twofold.wasm.gz", "game.pack.gz", "shop.pack.gz")


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    dist, web = sys.argv[1:3]
    files = {}
    for name in RENAMED:
        h = digest(os.path.join(dist, name))
        stem, ext = name.split(".", 1)
        url = f"{stem}.{h[:12]}.{ext}"
        os.replace(os.path.join(dist, name), os.path.join(dist, url))
        files[name] = {"url": url, "bytes": os.path.getsize(os.path.join(dist, url))}

    hashes = {}
    for folder, dirs, names in os.walk(dist):
        dirs.sort()
        for n in sorted(names):
            rel = os.path.relpath(os.path.join(folder, n), dist).replace(os.sep, "/")
            hashes[rel] = digest(os.path.join(folder, n))
    # The templates count too: a change to the loader alone is a new version.
    templates = {n: digest(os.path.join(web, n)) for n in ("loader.js", "index.html", "sw.js")}
    version = hashlib.sha256(json.dumps([hashes, templates], sort_keys=True).encode()).hexdigest()[:16]

    with open(os.path.join(web, "loader.js"), encoding="utf-8") as f:
        loader = f.read()
    build = json.dumps({"version": version, "files": files}, sort_keys=True)
    loader = loader.replace("/*@BUILD@*/ null", build)
    with open(os.path.join(dist, "loader.js"), "w", encoding="utf-8") as f:
        f.write(loader)
    hashes["loader.js"] = hashlib.sha256(loader.encode()).hexdigest()

    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        html = f.read().replace("@LOADER@", "loader.js?v=" + hashes["loader.js"][:12])
    with open(os.path.join(dist, "index.html"), "w", encoding="utf-8") as f:
        f.write(html)
    hashes["index.html"] = hashlib.sha256(html.encode()).hexdigest()

    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    sw = sw.replace("@VERSION@", version).replace("/*@FILES@*/ {}", json.dumps(hashes, sort_keys=True, indent=1))
    with open(os.path.join(dist, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)
    print("web: version " + version)


if __name__ == "__main__":
    main()
