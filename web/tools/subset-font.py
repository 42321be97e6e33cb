#!/usr/bin/python3
"""Writes the game's font cut down to the characters it can show: Latin,
punctuation, arrows and symbols, and every other character found in the content
and the game's sources (the font is a third of the page's download otherwise).
Usage: subset-font.py FONT OUT_FONT SOURCE_DIR..."""
import os
import sys

from fontTools import subset

RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2190, 0x21FF), (0x2500, 0x26FF)]


def main():
    font, out, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    codes = {c for low, high in RANGES for c in range(low, high + 1)}
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if name.endswith((".json", ".cpp", ".h", ".md")):
                    with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                        codes.update(ord(c) for c in f.read() if ord(c) > 0x7E)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codes))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == "__main__":
    main()
