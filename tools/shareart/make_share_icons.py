#!/usr/bin/env python3
"""Writes the glyphs of the desktop share sheet's targets (messages, mail, notes, files, copy) as
SVG sources into assets/art/ui/share/.

They stand for the phone's own share targets, so they are plain white line glyphs that the sheet
draws on rounded squares in the system's colours; no text in any picture.

    tools/shareart/make_share_icons.py            write the files
    tools/shareart/make_share_icons.py --check    exit 1 when a committed file is out of date
"""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "art", "ui", "share")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dollart"))
from svgkit import write_files  # noqa: E402

HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">\n'
        '  <g fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" '
        'stroke-linejoin="round">\n')
TAIL = "  </g>\n</svg>\n"

GLYPHS = {
    # A speech bubble with a tail at the lower left.
    "messages": ['<path d="M48 18 C28 18 14 30 14 45 C14 54 19 61 27 66 L23 80 L40 70 '
                 'C43 71 45 71 48 71 C68 71 82 59 82 45 C82 30 68 18 48 18 Z" '
                 'fill="#FFFFFF" fill-opacity="0.25"/>'],
    # An envelope.
    "mail": ['<rect x="14" y="24" width="68" height="48" rx="8"/>',
             '<path d="M17 28 L48 52 L79 28"/>'],
    # A notepad with lines.
    "notes": ['<rect x="22" y="14" width="52" height="68" rx="8"/>',
              '<path d="M33 34 H63 M33 48 H63 M33 62 H52"/>'],
    # A folder.
    "files": ['<path d="M14 30 Q14 22 22 22 H38 L46 30 H74 Q82 30 82 38 V68 Q82 76 74 76 '
              'H22 Q14 76 14 68 Z" fill="#FFFFFF" fill-opacity="0.25"/>',
              '<path d="M14 40 H82"/>'],
    # Two sheets, one over the other.
    "copy": ['<rect x="30" y="28" width="46" height="54" rx="8" fill="#FFFFFF" '
             'fill-opacity="0.25"/>',
             '<path d="M22 66 Q18 66 18 60 V22 Q18 14 26 14 H56 Q62 14 62 18"/>'],
}


def svg(parts):
    return HEAD + "".join("    " + p + "\n" for p in parts) + TAIL


def main():
    return write_files(OUT, {name + ".svg": svg(parts) for name, parts in GLYPHS.items()},
                       "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
