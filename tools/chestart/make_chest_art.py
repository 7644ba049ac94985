#!/usr/bin/env python3
"""Writes the chest pictures as SVG sources into assets/art/chest/ (the chest atlas group):
three chest designs (berry pink, mint and lavender), each closed and open, the soft glow behind
an opening chest, the gold key, the empty and filled key slot, the flying coin, the sparkle and
the lavender title ribbon of a lost battle.
Flat shapes, soft outlines in each shape's own darker colour, no text. Run it again after
editing; --check tells whether the committed files are up to date."""
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "chest")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dollart"))
from svgkit import write_files  # noqa: E402

GOLD, GOLD_RIM, GOLD_DEEP = "#FFC53D", "#E89A00", "#F2AE12"
PLUM = "#5B3A5E"

# name: (body, body rim, lid, band)
DESIGNS = {
    "pink": ("#FF8FBF", "#D9578F", "#FFB3D4", "#FFC53D"),
    "mint": ("#6FD8B4", "#3AA886", "#A5EBD2", "#FFC53D"),
    "lavender": ("#B59BFF", "#7E62D9", "#D3C4FF", "#FFC53D"),
}


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n' + body + "</svg>\n")


def chest(design, opened):
    body, rim, lid, band = DESIGNS[design]
    s = f'  <ellipse cx="180" cy="332" rx="150" ry="18" fill="{PLUM}" fill-opacity="0.14"/>\n'
    if opened:
        # The lid tipped back, its inside showing; a gold heap and sparkles inside.
        s += (f'  <path d="M44 150 Q52 40 180 34 Q308 40 316 150 Z" fill="{rim}"/>\n'
              f'  <path d="M58 146 Q66 56 180 50 Q294 56 302 146 Z" fill="#7A4B6E"/>\n'
              f'  <path d="M70 176 Q120 118 180 126 Q240 118 290 176 Z" fill="{GOLD_RIM}"/>\n'
              f'  <circle cx="130" cy="150" r="26" fill="{GOLD}"/><circle cx="186" cy="138" r="30" fill="{GOLD}"/>\n'
              f'  <circle cx="238" cy="152" r="24" fill="{GOLD}"/>\n'
              f'  <circle cx="186" cy="138" r="18" fill="none" stroke="{GOLD_DEEP}" stroke-width="4"/>\n'
              f'  <path d="M300 40 l7 16 l16 7 l-16 7 l-7 16 l-7 -16 l-16 -7 l16 -7 Z" fill="#FFFFFF"/>\n'
              f'  <path d="M64 70 l5 11 l11 5 l-11 5 l-5 11 l-5 -11 l-11 -5 l11 -5 Z" fill="#FFFFFF"/>\n')
    else:
        s += (f'  <path d="M36 176 Q36 66 180 60 Q324 66 324 176 Z" fill="{rim}"/>\n'
              f'  <path d="M48 172 Q50 80 180 74 Q310 80 312 172 Z" fill="{lid}"/>\n'
              f'  <rect x="150" y="64" width="60" height="112" fill="{band}"/>\n'
              f'  <path d="M84 104 Q120 84 160 82" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="10" stroke-linecap="round"/>\n')
    # The box, its band and lock plate.
    s += (f'  <rect x="30" y="166" width="300" height="160" rx="34" fill="{rim}"/>\n'
          f'  <rect x="42" y="176" width="276" height="138" rx="26" fill="{body}"/>\n'
          f'  <rect x="150" y="166" width="60" height="160" fill="{band}"/>\n'
          f'  <rect x="150" y="166" width="60" height="160" fill="none" stroke="{GOLD_RIM}" stroke-width="5"/>\n'
          f'  <rect x="30" y="160" width="300" height="22" rx="11" fill="{GOLD}" stroke="{GOLD_RIM}" stroke-width="5"/>\n'
          f'  <path d="M62 200 Q70 190 92 188" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="9" stroke-linecap="round"/>\n')
    if not opened:
        s += (f'  <path d="M146 176 h68 v44 q0 32 -34 40 q-34 -8 -34 -40 Z" fill="{GOLD}" stroke="{GOLD_RIM}" stroke-width="6"/>\n'
              f'  <circle cx="180" cy="206" r="11" fill="{PLUM}"/>\n'
              f'  <path d="M174 210 h12 l-3 24 h-6 Z" fill="{PLUM}"/>\n')
    # Cute face on the box front.
    s += (f'  <circle cx="96" cy="256" r="9" fill="{PLUM}"/><circle cx="264" cy="256" r="9" fill="{PLUM}"/>\n'
          f'  <ellipse cx="80" cy="282" rx="16" ry="9" fill="#FF5FA2" fill-opacity="0.35"/>\n'
          f'  <ellipse cx="280" cy="282" rx="16" ry="9" fill="#FF5FA2" fill-opacity="0.35"/>\n')
    return svg(360, 360, s)


def glow():
    s = ('  <defs><radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
         '<stop offset="0" stop-color="#FFF6C2" stop-opacity="1"/>'
         '<stop offset="0.45" stop-color="#FFE27A" stop-opacity="0.7"/>'
         '<stop offset="1" stop-color="#FFC53D" stop-opacity="0"/></radialGradient></defs>\n'
         '  <circle cx="256" cy="256" r="256" fill="url(#g)"/>\n')
    for i in range(12):
        s += (f'  <path d="M256 256 L{256 - 26} 20 L{256 + 26} 20 Z" fill="#FFFFFF" fill-opacity="0.28" '
              f'transform="rotate({i * 30} 256 256)"/>\n')
    return svg(512, 512, s)


def key(color=GOLD, rim=GOLD_RIM):
    s = (f'  <circle cx="60" cy="60" r="46" fill="{rim}"/>\n'
         f'  <circle cx="60" cy="60" r="36" fill="{color}"/>\n'
         f'  <path d="M44 60 a16 16 0 0 1 16 -16" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="7" stroke-linecap="round"/>\n'
         f'  <path d="M60 50 q10 -12 20 0 q10 12 0 22 l-20 16 l-20 -16 q-10 -10 0 -22 q10 -12 20 0 Z" fill="#FF8FBF"/>\n'
         f'  <rect x="98" y="50" width="120" height="22" rx="11" fill="{rim}"/>\n'
         f'  <rect x="102" y="54" width="112" height="14" rx="7" fill="{color}"/>\n'
         f'  <rect x="170" y="62" width="18" height="40" rx="6" fill="{rim}"/>\n'
         f'  <rect x="198" y="62" width="18" height="30" rx="6" fill="{rim}"/>\n')
    return svg(230, 120, s)


def slot(filled):
    s = ('  <circle cx="70" cy="70" r="64" fill="#5B3A5E" fill-opacity="0.18"/>\n'
         '  <circle cx="70" cy="70" r="56" fill="#FFFFFF" stroke="#E5D6FF" stroke-width="8"/>\n')
    if not filled:
        s += ('  <g opacity="0.22" transform="translate(16 38) scale(0.47)">'
              '<circle cx="60" cy="60" r="46" fill="#9B7BFF"/>'
              '<rect x="98" y="50" width="120" height="22" rx="11" fill="#9B7BFF"/>'
              '<rect x="170" y="62" width="18" height="40" rx="6" fill="#9B7BFF"/></g>\n')
    return svg(140, 140, s)


def coin():
    r = 48
    s = (f'  <ellipse cx="60" cy="{60 + r * 0.12:.1f}" rx="{r}" ry="{r * 0.98:.1f}" fill="{GOLD_RIM}"/>\n'
         f'  <circle cx="60" cy="60" r="{r * 0.88:.1f}" fill="{GOLD}"/>\n'
         f'  <circle cx="60" cy="60" r="{r * 0.6:.1f}" fill="none" stroke="{GOLD_DEEP}" stroke-width="5"/>\n'
         f'  <path d="M30 50 A34 34 0 0 1 50 30" fill="none" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="7" stroke-linecap="round"/>\n')
    return svg(120, 120, s)


def sparkle():
    s = ('  <path d="M50 0 L60 40 L100 50 L60 60 L50 100 L40 60 L0 50 L40 40 Z" fill="#FFFFFF"/>\n'
         '  <circle cx="50" cy="50" r="10" fill="#FFF0B8"/>\n')
    return svg(100, 100, s)


def ribbon(face, fold, shade):
    # The lose title's ribbon: the same cut as the shared pink ribbon (its nine-slice border keeps
    # the folded tails whole), in its own colours so no tint muddies it.
    s = (f'  <path d="M0 40 H96 V136 H0 L26 88 Z" fill="{fold}"/>\n'
         f'  <path d="M640 40 H544 V136 H640 L614 88 Z" fill="{fold}"/>\n'
         f'  <path d="M56 112 L96 136 V112 Z" fill="{shade}"/>\n'
         f'  <path d="M584 112 L544 136 V112 Z" fill="{shade}"/>\n'
         f'  <rect x="56" y="8" width="528" height="104" rx="16" fill="{face}"/>\n'
         f'  <rect x="57.5" y="9.5" width="525" height="101" rx="14.5" fill="none" stroke="{fold}" stroke-width="3"/>\n'
         f'  <rect x="72" y="18" width="496" height="22" rx="11" fill="#FFFFFF" fill-opacity="0.25"/>\n'
         f'  <rect x="72" y="96" width="496" height="6" rx="3" fill="{fold}" fill-opacity="0.6"/>\n')
    return svg(640, 144, s).replace("<svg ", '<svg data-border="128 0 128 0" ', 1)


def files():
    out = {}
    for d in DESIGNS:
        out[f"chest_{d}_closed.svg"] = chest(d, False)
        out[f"chest_{d}_open.svg"] = chest(d, True)
    out["glow.svg"] = glow()
    out["key.svg"] = key()
    out["key_slot.svg"] = slot(False)
    out["key_slot_filled.svg"] = slot(True)
    out["coin.svg"] = coin()
    out["sparkle.svg"] = sparkle()
    out["ribbon_lavender.svg"] = ribbon("#A98BFF", "#8A6BE8", "#6A4FC4")
    return out


def main():
    return write_files(OUT, files(), "--check" in sys.argv)


if __name__ == "__main__":
    sys.exit(main())
