#!/usr/bin/env python3
"""Packs files into one gzip-compressed bundle the page's loader unpacks into the game's file
system: a 4-byte little-endian length, a JSON list of [path, size], then the files' bytes.

    pack.py OUT.pack.gz DEST=SOURCE...   (SOURCE a file or a folder, DEST its path in the game)
"""
import gzip
import json
import os
import struct
import sys


def entries(dest, source):
    if os.path.isfile(source):
        yield dest, source
        return
    for folder, dirs, files in os.walk(source):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            yield dest + "/" + os.path.relpath(path, source).replace(os.sep, "/"), path


def main():
    out, specs = sys.argv[1], sys.argv[2:]
    files = []
    for spec in specs:
        dest, source = spec.split("=", 1)
        files.extend(entries(dest, source))
    index = json.dumps([[d, os.path.getsize(s)] for d, s in files]).encode()
    # mtime 0: the same inputs give the same bytes.
    with open(out, "wb") as raw, gzip.GzipFile(fileobj=raw, mode="wb", mtime=0,
                                               compresslevel=9) as z:
        z.write(struct.pack("<I", len(index)))
        z.write(index)
        for _, source in files:
            with open(source, "rb") as f:
                z.write(f.read())


if __name__ == "__main__":
    main()
