#!/usr/bin/env python3
"""Cuts a font down to the characters the game can show, for the web page's download.

    subset-fonts.py FONT OUTPUT DATA_DIR [SOURCE_DIR...]

Keeps the Latin, punctuation, arrow, mathematical and shape blocks whole (numbers, key names
and everything a later text might want), and every other character that the files of DATA_DIR
and the SOURCE_DIRs hold (labels, card texts, the code's own strings). What the font lacks is
left out, as it would not show anyway. Kerning and the other layout tables are kept.
"""

import os
import sys

from fontTools import subset

KEPT_BLOCKS = "U+0020-007E,U+00A0-024F,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2200-22FF,U+2300-23FF,U+25A0-25FF"
TEXT_FILES = (".json", ".cpp", ".h")


def characters(folders):
    found = set()
    for folder in folders:
        for where, _, files in os.walk(folder):
            for name in files:
                if name.endswith(TEXT_FILES):
                    with open(os.path.join(where, name), encoding="utf-8") as f:
                        found.update(f.read())
    return "".join(sorted(c for c in found if ord(c) > 0x7E))


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    font, output, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    for folder in folders:
        if not os.path.isdir(folder):
            print(f"subset-fonts: {folder} is not a folder", file=sys.stderr)
            return 2
    subset.main([font, f"--output-file={output}", f"--unicodes={KEPT_BLOCKS}", f"--text={characters(folders)}",
                 "--layout-features=*", "--drop-tables+=FFTM", "--notdef-outline", "--name-IDs=*", "--name-languages=*"])
    return 0


if __name__ == "__main__":
    sys.exit(main())
