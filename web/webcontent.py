#!/usr/bin/python3
"""Makes the browser's copy of content/ and its fonts, smaller than the native ones, in folders
that web/pack.py then packs:

    webcontent.py CONTENT_DIR FONTS_DIR OUT_DIR CACHE_DIR

OUT_DIR/first   what the first frame needs: content/ with the sounds as Ogg Vorbis (mono,
                24 kHz; sounds.json names them), the default background and floor quantised,
                every other shop picture a stand-in of its size in its mean colour (the shop's
                catalogue checks that its files exist), DejaVu Sans cut to the characters of
                the tables of Latin and Cyrillic script, the bold face to ASCII (cube numbers),
                Loma to the Thai table's, WenQuanYi Micro Hei (its first face, under the
                collection's name, which the game opens) to the Chinese, Japanese and Korean
                tables': so small that every language has its font from the start, also after
                a switch in the settings.
OUT_DIR/shop    the shop's real pictures, quantised to a palette (pngquant), fetched later.

The native game reads content/ as it is. Conversions are kept in CACHE_DIR by their input's
hash, so a rebuild redoes only what changed. Needs Debian's pngquant, vorbis-tools, fonttools
and python3-pil.
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

from PIL import Image

CJK = ("ZH-S", "ZH-T", "JA", "KO")
THAI = ("TH",)
# What any text may show besides the tables: ASCII, the Latin-1 letters, general punctuation.
EXTRA = "".join(chr(c) for c in range(0x20, 0x7F)) + "".join(chr(c) for c in range(0xA0, 0x100)) \
    + "".join(chr(c) for c in range(0x2010, 0x2050)) + "\u20ac\u2212\ufffd"


def cached(cache, key_parts, make, suffix):
    """The path of a conversion's output in the cache, made by make(out) when missing."""
    h = hashlib.sha256()
    for part in key_parts:
        h.update(part if isinstance(part, bytes) else str(part).encode())
        h.update(b"\0")
    out = os.path.join(cache, h.hexdigest()[:32] + suffix)
    if not os.path.exists(out):
        tmp = out + ".tmp" + suffix
        make(tmp)
        os.replace(tmp, out)
    return out


def read(path):
    with open(path, "rb") as f:
        return f.read()


def quantised(cache, src):
    def make(out):
        # Exit 98/99: no smaller or not good enough with a palette; the original stays.
        r = subprocess.run(["pngquant", "--quality=60-90", "--speed=1", "--strip", "--force",
                            "--output", out, "--", src])
        if r.returncode in (98, 99) or not os.path.exists(out):
            shutil.copyfile(src, out)
        elif r.returncode != 0:
            sys.exit("webcontent: pngquant failed on " + src)
    return cached(cache, ["pngquant 60-90", read(src)], make, ".png")


def stand_in(cache, src):
    def make(out):
        im = Image.open(src)
        im.load()
        rgba = im.convert("RGBA")
        # The mean colour weighed by coverage, the original's alpha kept (rounded corners).
        pixels = rgba.getdata()
        total = [0, 0, 0]
        weight = 0
        for r, g, b, a in pixels:
            total[0] += r * a
            total[1] += g * a
            total[2] += b * a
            weight += a
        mean = tuple(round(t / weight) for t in total) if weight else (128, 128, 128)
        if im.mode in ("RGBA", "LA", "P") and rgba.getextrema()[3][0] < 255:
            flat = Image.new("RGBA", rgba.size, mean + (255,))
            flat.putalpha(rgba.getchannel("A"))
        else:
            flat = Image.new("RGB", rgba.size, mean)
        flat.save(out, "PNG", optimize=True)
    return cached(cache, ["stand-in 1", read(src)], make, ".png")


def vorbis(cache, src):
    def make(out):
        subprocess.run(["oggenc", "-Q", "--resample", "24000", "-q", "2", "-o", out, src],
                       check=True)
    return cached(cache, ["oggenc 24000 q2", read(src)], make, ".ogg")


def subset(cache, font, text, extra_args=()):
    text = "".join(sorted(set(text)))
    def make(out):
        subprocess.run(["pyftsubset", font, "--text=" + text, "--output-file=" + out,
                        "--layout-features=*", "--no-hinting", "--desubroutinize",
                        "--name-IDs=*", "--notdef-outline", *extra_args],
                       check=True, stderr=subprocess.DEVNULL)
    return cached(cache, ["pyftsubset 1", read(font), text, *extra_args], make, ".ttf")


def put(src, dest):
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    shutil.copyfile(src, dest)


def main():
    content, fonts, out, cache = sys.argv[1:5]
    os.makedirs(cache, exist_ok=True)
    shutil.rmtree(out, ignore_errors=True)
    first = os.path.join(out, "first")

    shop = json.load(open(os.path.join(content, "shop.json"), encoding="utf-8"))
    # The looks a new record starts with: the first frame shows them.
    at_start = {e["picture"] for e in shop.get("backgrounds", []) if e.get("id") == "background"}
    at_start |= {e["floorTexture"] for e in shop.get("boards", []) if e.get("id") == "board"}

    sounds_json = os.path.join("audio", "sounds.json")
    for folder, dirs, files in os.walk(content):
        dirs.sort()
        for name in sorted(files):
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, content).replace(os.sep, "/")
            dest = os.path.join(first, "content", rel)
            if rel.startswith("shop/") and name.endswith(".png"):
                small = quantised(cache, src)
                if rel in at_start:
                    put(small, dest)
                else:
                    put(stand_in(cache, src), dest)
                    put(small, os.path.join(out, "shop", "content", rel))
            elif rel.startswith("audio/") and name.endswith(".wav"):
                put(vorbis(cache, src), dest[:-4] + ".ogg")
            elif rel == sounds_json.replace(os.sep, "/"):
                table = json.load(open(src, encoding="utf-8"))
                for sound in table.get("sounds", []):
                    sound["clips"] = [c[:-4] + ".ogg" if c.endswith(".wav") else c
                                      for c in sound.get("clips", [])]
                os.makedirs(os.path.dirname(dest), exist_ok=True)
                with open(dest, "w", encoding="utf-8") as f:
                    json.dump(table, f, ensure_ascii=False, indent=1)
            else:
                put(src, dest)

    # The characters each script's font must draw: its tables' and the shop's names.
    texts = {}
    loc = os.path.join(content, "Localization")
    for name in os.listdir(loc):
        if name.startswith("text_") and name.endswith(".json"):
            code = name[5:-5]
            table = json.load(open(os.path.join(loc, name), encoding="utf-8"))
            texts[code] = "".join(e.get("text", "") for e in table)
    names = "".join(str(e.get("name", "")) for k in ("backgrounds", "boards", "sets")
                    for e in shop.get(k, []))
    latin = EXTRA + names + "".join(t for c, t in texts.items() if c not in CJK + THAI)
    thai = "".join(texts[c] for c in THAI if c in texts)
    cjk = "".join(texts[c] for c in CJK if c in texts)
    put(subset(cache, os.path.join(fonts, "dejavu/DejaVuSans.ttf"), latin),
        os.path.join(first, "fonts", "DejaVuSans.ttf"))
    put(subset(cache, os.path.join(fonts, "dejavu/DejaVuSans-Bold.ttf"), EXTRA[:0x5F]),
        os.path.join(first, "fonts", "DejaVuSans-Bold.ttf"))
    put(subset(cache, os.path.join(fonts, "tlwg/Loma.ttf"), thai),
        os.path.join(first, "fonts", "Loma.ttf"))
    put(subset(cache, os.path.join(fonts, "wqy/wqy-microhei.ttc"), cjk, ("--font-number=0",)),
        os.path.join(first, "fonts", "wqy-microhei.ttc"))


if __name__ == "__main__":
    main()
