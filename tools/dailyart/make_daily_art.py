#!/usr/bin/env python3
"""Writes the art of the daily screens (quest icons, sign-in day slots, the spin wheel with its
segments, pointer and hub, gifts and coin piles) as SVG sources into assets/art/ui/daily/.

Flat vector shapes in the game's palette, soft outlines a darker shade of each shape's colour,
no text in any picture (amounts and labels are localised texts drawn by the game).

    tools/dailyart/make_daily_art.py            write the files
    tools/dailyart/make_daily_art.py --check    exit 1 when a committed file is out of date
"""
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "art", "ui", "daily")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dollart"))
from svgkit import write_files  # noqa: E402

PLUM = "#5B3A5E"
PINK, PINK_D = "#FFD3E6", "#F2A7C8"
HOT, HOT_D = "#FF5FA2", "#E8488C"
LAV, LAV_D = "#E5D6FF", "#B9A0F0"
LAV2, LAV2_D = "#9B7BFF", "#7A5BE0"
MINT, MINT_D = "#CDF3E4", "#8FD9BC"
MINT2, MINT2_D = "#5CCB9F", "#3DAE82"
SKY, SKY_D = "#D3ECFF", "#96C8F0"
BUTTER, BUTTER_D = "#FFF0B8", "#F0D070"
GOLD, GOLD_D = "#FFC53D", "#E89A00"
WHITE = "#FFFFFF"


def svg(w, h, body, border=None):
    extra = f' data-border="{border}"' if border else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"{extra}>\n{body}</svg>\n')


def f(x):
    return f"{x:.2f}".rstrip("0").rstrip(".")


def polar(cx, cy, r, deg):
    """Point at `deg` degrees clockwise from the top."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def star_path(cx, cy, r_out, r_in, points=5, rot=0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        pts.append(polar(cx, cy, r, rot + i * 180 / points))
    return "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts) + " Z"


def disc_icon(fill, rim, inner):
    """A round pastel badge with an icon drawn in plum on top (96 x 96)."""
    return svg(96, 96, (f'  <circle cx="48" cy="51" r="44" fill="{rim}"/>\n'
                        f'  <circle cx="48" cy="48" r="44" fill="{fill}" stroke="{rim}" stroke-width="3"/>\n'
                        f'  <path d="M22 34 A30 30 0 0 1 40 18" fill="none" stroke="{WHITE}" stroke-opacity="0.7" '
                        f'stroke-width="5" stroke-linecap="round"/>\n'
                        f'  <g fill="none" stroke="{PLUM}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round">\n'
                        f'{inner}  </g>\n'))


# ---- quest icons, one per quest ------------------------------------------------------------

QUEST_ICONS = {
    "q_login": (BUTTER, BUTTER_D,
                '    <rect x="24" y="28" width="48" height="44" rx="9" fill="#5B3A5E" fill-opacity="0.15"/>\n'
                '    <path d="M24 40 H72 M36 22 V32 M60 22 V32"/>\n'
                f'    <path d="{star_path(48, 56, 10, 4.5)}" fill="{PLUM}" stroke-width="2"/>\n'),
    "q_photo": (SKY, SKY_D,
                '    <rect x="20" y="34" width="56" height="38" rx="9" fill="#5B3A5E" fill-opacity="0.15"/>\n'
                '    <path d="M37 34 L41 26 H55 L59 34"/>\n'
                '    <circle cx="48" cy="53" r="10"/>\n'),
    "q_addDoll": (PINK, PINK_D,
                  '    <circle cx="44" cy="38" r="13" fill="#5B3A5E" fill-opacity="0.15"/>\n'
                  '    <path d="M24 74 Q26 56 44 56 Q58 56 62 66"/>\n'
                  '    <path d="M70 50 V70 M60 60 H80"/>\n'),
    "q_spin": (LAV, LAV_D,
               '    <circle cx="48" cy="50" r="24" fill="#5B3A5E" fill-opacity="0.12"/>\n'
               '    <path d="M48 26 V74 M24 50 H72 M31 33 L65 67 M65 33 L31 67" stroke-width="4"/>\n'
               '    <path d="M41 18 H55 L48 28 Z" fill="#5B3A5E" stroke-width="3"/>\n'),
    "q_ads": (MINT, MINT_D,
              '    <rect x="18" y="28" width="60" height="42" rx="11" fill="#5B3A5E" fill-opacity="0.15"/>\n'
              '    <path d="M43 39 L58 49 L43 59 Z" fill="#5B3A5E" stroke-width="4"/>\n'),
    "q_share": (SKY, SKY_D,
                '    <circle cx="64" cy="30" r="7"/>\n    <circle cx="32" cy="50" r="7"/>\n'
                '    <circle cx="64" cy="70" r="7"/>\n    <path d="M38 46 L58 34 M38 54 L58 66"/>\n'),
    "q_hair": (PINK, PINK_D,
               '    <path d="M26 70 Q20 30 48 24 Q76 30 70 70" fill="#5B3A5E" fill-opacity="0.15"/>\n'
               '    <path d="M30 46 Q44 44 50 30 Q56 44 68 46"/>\n'),
    "q_dress": (LAV, LAV_D,
                '    <path d="M40 22 L56 22 L54 40 L70 74 H26 L42 40 Z" fill="#5B3A5E" fill-opacity="0.15"/>\n'
                '    <path d="M42 40 H54"/>\n'),
    "q_subface": (BUTTER, BUTTER_D,
                  '    <path d="M20 44 Q34 34 48 46 Q62 34 76 44 Q66 62 48 52 Q30 62 20 44 Z" '
                  'fill="#5B3A5E" fill-opacity="0.15"/>\n'
                  '    <circle cx="48" cy="48" r="5" fill="#5B3A5E"/>\n'),
    "q_wardrobe": (MINT, MINT_D,
                   '    <rect x="24" y="20" width="48" height="58" rx="8" fill="#5B3A5E" fill-opacity="0.15"/>\n'
                   '    <path d="M48 20 V78 M42 46 V52 M54 46 V52"/>\n'),
    "q_dailyDeal": (PINK, PINK_D,
                    '    <path d="M24 30 L46 26 L74 54 L54 74 L26 46 Z" fill="#5B3A5E" fill-opacity="0.15"/>\n'
                    '    <circle cx="38" cy="38" r="4" fill="#5B3A5E"/>\n'),
}


def gift(w=160):
    s = w / 160
    def r(x):
        return f(x * s)
    body = (f'  <ellipse cx="{r(80)}" cy="{r(150)}" rx="{r(60)}" ry="{r(8)}" fill="{PLUM}" fill-opacity="0.15"/>\n'
            f'  <rect x="{r(22)}" y="{r(70)}" width="{r(116)}" height="{r(76)}" rx="{r(12)}" fill="{HOT}" '
            f'stroke="{HOT_D}" stroke-width="{r(4)}"/>\n'
            f'  <rect x="{r(14)}" y="{r(50)}" width="{r(132)}" height="{r(30)}" rx="{r(10)}" fill="{PINK}" '
            f'stroke="{PINK_D}" stroke-width="{r(4)}"/>\n'
            f'  <rect x="{r(70)}" y="{r(50)}" width="{r(20)}" height="{r(96)}" fill="{GOLD}" stroke="{GOLD_D}" '
            f'stroke-width="{r(3)}"/>\n'
            f'  <path d="M80 50 Q52 14 40 30 Q34 46 80 50 Q126 46 120 30 Q108 14 80 50 Z" '
            f'transform="scale({f(s)})" fill="{GOLD}" stroke="{GOLD_D}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <rect x="{r(30)}" y="{r(84)}" width="{r(30)}" height="{r(8)}" rx="{r(4)}" fill="{WHITE}" fill-opacity="0.4"/>\n'
            f'  <path d="{star_path(134 * s, 22 * s, 12 * s, 5 * s)}" fill="{WHITE}" stroke="{GOLD}" stroke-width="{r(2.5)}" '
            f'stroke-linejoin="round"/>\n')
    return svg(w, w, body)


def coin(cx, cy, r):
    return (f'  <circle cx="{f(cx)}" cy="{f(cy + r * 0.12)}" r="{f(r)}" fill="{GOLD_D}"/>\n'
            f'  <circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 0.9)}" fill="{GOLD}"/>\n'
            f'  <circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 0.62)}" fill="none" stroke="#F2AE12" stroke-width="{f(r * 0.1)}"/>\n'
            f'  <path d="{star_path(cx, cy, r * 0.38, r * 0.17)}" fill="#F2AE12"/>\n')


def coin_pile():
    body = f'  <ellipse cx="80" cy="146" rx="62" ry="9" fill="{PLUM}" fill-opacity="0.15"/>\n'
    for (x, y) in [(50, 112), (110, 112), (80, 118), (64, 80), (98, 82), (80, 46)]:
        body += coin(x, y, 27)
    return svg(160, 160, body)


def slot(fill, rim, glow=False):
    body = ""
    if glow:
        body += f'  <rect x="2" y="2" width="196" height="236" rx="40" fill="none" stroke="{GOLD}" stroke-width="4" stroke-opacity="0.5"/>\n'
    body += (f'  <rect x="8" y="14" width="184" height="220" rx="34" fill="{rim}"/>\n'
             f'  <rect x="8" y="8" width="184" height="220" rx="34" fill="{fill}" stroke="{rim}" stroke-width="4"/>\n'
             f'  <rect x="24" y="20" width="70" height="10" rx="5" fill="{WHITE}" fill-opacity="0.55"/>\n')
    return svg(200, 240, body, border="48 48 48 48")


def claimed():
    return svg(96, 96, (f'  <circle cx="48" cy="51" r="42" fill="{MINT2_D}"/>\n'
                        f'  <circle cx="48" cy="48" r="42" fill="{MINT2}" stroke="{MINT2_D}" stroke-width="3"/>\n'
                        f'  <path d="M28 49 L42 63 L68 35" fill="none" stroke="{WHITE}" stroke-width="10" '
                        f'stroke-linecap="round" stroke-linejoin="round"/>\n'))


# ---- the wheel -----------------------------------------------------------------------------

SEGMENT_COLOURS = [  # index = segment id - 1 (id k sits 45k degrees clockwise from the top)
    (PINK, PINK_D), (BUTTER, BUTTER_D), (SKY, SKY_D), (MINT, MINT_D),
    (LAV, LAV_D), (BUTTER, BUTTER_D), (PINK, PINK_D), ("#FFE1C2", "#F0B888"),
]


def wheel():
    size, c = 880, 440
    r_rim, r_seg = 430, 384
    body = (f'  <circle cx="{c}" cy="{c + 10}" r="{r_rim}" fill="{GOLD_D}"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{r_rim}" fill="{GOLD}" stroke="{GOLD_D}" stroke-width="6"/>\n'
            f'  <circle cx="{c}" cy="{c}" r="{r_seg + 8}" fill="{GOLD_D}"/>\n')
    for k in range(1, 9):
        fill, rim = SEGMENT_COLOURS[k - 1]
        a0, a1 = 45 * k - 22.5, 45 * k + 22.5
        x0, y0 = polar(c, c, r_seg, a0)
        x1, y1 = polar(c, c, r_seg, a1)
        body += (f'  <path d="M{c} {c} L{f(x0)} {f(y0)} A{r_seg} {r_seg} 0 0 1 {f(x1)} {f(y1)} Z" '
                 f'fill="{fill}" stroke="{rim}" stroke-width="5" stroke-linejoin="round"/>\n')
        # a soft highlight band near the rim
        xa, ya = polar(c, c, r_seg - 26, a0 + 6)
        xb, yb = polar(c, c, r_seg - 26, a1 - 6)
        body += (f'  <path d="M{f(xa)} {f(ya)} A{r_seg - 26} {r_seg - 26} 0 0 1 {f(xb)} {f(yb)}" fill="none" '
                 f'stroke="{WHITE}" stroke-opacity="0.55" stroke-width="10" stroke-linecap="round"/>\n')
    # pegs on the boundaries and bulbs between them on the rim
    for i in range(8):
        a = 45 * i + 22.5
        x, y = polar(c, c, r_seg + 20, a)
        body += (f'  <circle cx="{f(x)}" cy="{f(y)}" r="13" fill="{WHITE}" stroke="{GOLD_D}" stroke-width="4"/>\n')
        x, y = polar(c, c, r_seg + 22, a + 22.5)
        body += f'  <circle cx="{f(x)}" cy="{f(y)}" r="8" fill="#FFF6EC" fill-opacity="0.95"/>\n'
    return svg(size, size, body)


def wheel_hub():
    body = (f'  <circle cx="80" cy="84" r="70" fill="{HOT_D}"/>\n'
            f'  <circle cx="80" cy="80" r="70" fill="{HOT}" stroke="{HOT_D}" stroke-width="5"/>\n'
            f'  <circle cx="80" cy="80" r="52" fill="none" stroke="{WHITE}" stroke-opacity="0.5" stroke-width="4"/>\n'
            f'  <path d="{star_path(80, 82, 30, 13)}" fill="{WHITE}" stroke="{WHITE}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M36 58 A48 48 0 0 1 58 34" fill="none" stroke="{WHITE}" stroke-opacity="0.7" '
            f'stroke-width="8" stroke-linecap="round"/>\n')
    return svg(160, 160, body)


def wheel_pointer():
    # a rounded drop pointing down, with a white heart
    d = "M70 150 Q22 86 22 58 A48 48 0 0 1 118 58 Q118 86 70 150 Z"
    body = (f'  <path d="{d}" fill="{HOT_D}" transform="translate(0 6)"/>\n'
            f'  <path d="{d}" fill="{HOT}" stroke="{HOT_D}" stroke-width="5" stroke-linejoin="round"/>\n'
            f'  <path d="M70 80 Q52 66 52 54 A9 9 0 0 1 70 50 A9 9 0 0 1 88 54 Q88 66 70 80 Z" fill="{WHITE}"/>\n'
            f'  <path d="M38 46 A34 34 0 0 1 56 22" fill="none" stroke="{WHITE}" stroke-opacity="0.7" '
            f'stroke-width="7" stroke-linecap="round"/>\n')
    return svg(140, 164, body)


def burst():
    c, body = 300, ""
    for i in range(16):
        a0, a1 = i * 22.5 - 6, i * 22.5 + 6
        x0, y0 = polar(c, c, 296, a0)
        x1, y1 = polar(c, c, 296, a1)
        colour = GOLD if i % 2 == 0 else "#FFF0B8"
        body += (f'  <path d="M{c} {c} L{f(x0)} {f(y0)} A296 296 0 0 1 {f(x1)} {f(y1)} Z" fill="{colour}" '
                 f'fill-opacity="0.55"/>\n')
    body += f'  <circle cx="{c}" cy="{c}" r="120" fill="#FFF6EC" fill-opacity="0.6"/>\n'
    return svg(600, 600, body)


def seg_wing():
    body = (f'  <path d="M60 66 Q30 20 10 34 Q2 60 34 78 Q14 92 26 104 Q44 110 60 76 Z" fill="{SKY}" '
            f'stroke="{SKY_D}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M60 66 Q90 20 110 34 Q118 60 86 78 Q106 92 94 104 Q76 110 60 76 Z" fill="{SKY}" '
            f'stroke="{SKY_D}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <ellipse cx="60" cy="72" rx="6" ry="12" fill="{LAV2}"/>\n'
            f'  <path d="M22 44 Q30 38 40 46" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>\n')
    return svg(120, 120, body)


def seg_shirt():
    body = (f'  <path d="M42 18 L24 26 L10 48 L26 56 L32 48 L32 102 H88 L88 48 L94 56 L110 48 L96 26 L78 18 '
            f'Q60 34 42 18 Z" fill="{MINT}" stroke="{MINT_D}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M32 78 H88" stroke="{MINT_D}" stroke-width="4"/>\n'
            f'  <path d="M40 34 Q44 40 48 42" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>\n')
    return svg(120, 120, body)


def seg_dress():
    body = (f'  <path d="M46 12 H74 L72 44 Q96 86 104 108 H16 Q24 86 48 44 Z" fill="{PINK}" stroke="{PINK_D}" '
            f'stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M48 44 H72" stroke="{HOT}" stroke-width="6" stroke-linecap="round"/>\n'
            f'  <path d="M40 64 Q34 80 30 96" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>\n')
    return svg(120, 120, body)


def seg_sticker():
    body = (f'  <path d="M20 18 H84 L102 36 V100 Q102 104 98 104 H20 Q16 104 16 100 V22 Q16 18 20 18 Z" '
            f'fill="{BUTTER}" stroke="{BUTTER_D}" stroke-width="4" stroke-linejoin="round"/>\n'
            f'  <path d="M84 18 V32 Q84 36 88 36 H102" fill="#FFE680" stroke="{BUTTER_D}" stroke-width="4" '
            f'stroke-linejoin="round"/>\n'
            f'  <path d="M58 86 Q34 70 34 56 A11 11 0 0 1 58 50 A11 11 0 0 1 82 56 Q82 70 58 86 Z" fill="{HOT}"/>\n')
    return svg(120, 120, body)


def files():
    out = {name + ".svg": disc_icon(*spec) for name, spec in QUEST_ICONS.items()}
    out.update({
        "gift.svg": gift(),
        "coin_pile.svg": coin_pile(),
        "slot.svg": slot(WHITE, LAV),
        "slot_current.svg": slot(BUTTER, GOLD, glow=True),
        "claimed.svg": claimed(),
        "wheel.svg": wheel(),
        "wheel_hub.svg": wheel_hub(),
        "wheel_pointer.svg": wheel_pointer(),
        "burst.svg": burst(),
        "seg_wing.svg": seg_wing(),
        "seg_shirt.svg": seg_shirt(),
        "seg_dress.svg": seg_dress(),
        "seg_sticker.svg": seg_sticker(),
    })
    return out


def main():
    return write_files(OUT, files(), "--check" in sys.argv[1:], " (run tools/dailyart/make_daily_art.py)")


if __name__ == "__main__":
    sys.exit(main())
