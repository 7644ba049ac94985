#!/usr/bin/env python3
"""Writes the store's pictures as SVG sources into assets/art/ui/ (the UI atlas group):
coin piles of six sizes, the offer, bundle and no-ads icons, the sold-out mark, the tier card
and tag of the daily deal and the parental-gate badge. Flat shapes, soft outlines in each
shape's own darker colour, no text. Run it again after editing; --check tells whether the
committed files are up to date."""
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "ui")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dollart"))
from svgkit import write_files  # noqa: E402

GOLD, GOLD_RIM, GOLD_DEEP = "#FFC53D", "#E89A00", "#F2AE12"


def svg(w, h, body, border=None):
    extra = f' data-border="{border}"' if border else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"{extra}>\n' + body + "</svg>\n")


def coin(cx, cy, r):
    return (f'  <ellipse cx="{cx}" cy="{cy + r * 0.12:.1f}" rx="{r}" ry="{r * 0.98:.1f}" fill="{GOLD_RIM}"/>\n'
            f'  <circle cx="{cx}" cy="{cy}" r="{r * 0.88:.1f}" fill="{GOLD}"/>\n'
            f'  <circle cx="{cx}" cy="{cy}" r="{r * 0.6:.1f}" fill="none" stroke="{GOLD_DEEP}" stroke-width="{r * 0.1:.1f}"/>\n'
            f'  <path d="M{cx - r * 0.62:.1f} {cy - r * 0.2:.1f} A{r * 0.7:.1f} {r * 0.7:.1f} 0 0 1 {cx - r * 0.2:.1f} {cy - r * 0.62:.1f}" '
            f'fill="none" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="{r * 0.14:.1f}" stroke-linecap="round"/>\n')


def coin_pile(level):
    # Six piles, each fuller than the last; coins from the back to the front.
    spots = [(120, 150, 46), (72, 160, 40), (168, 160, 40), (96, 118, 38), (146, 116, 38),
             (120, 84, 36), (56, 122, 32), (186, 124, 32), (120, 178, 42), (80, 80, 30),
             (162, 76, 30), (120, 46, 28)]
    count = [1, 3, 5, 7, 9, 12][level]
    chosen = sorted(spots[:count], key=lambda s: s[1])
    body = f'  <ellipse cx="120" cy="214" rx="{60 + level * 10}" ry="14" fill="#5B3A5E" fill-opacity="0.12"/>\n'
    for cx, cy, r in chosen:
        body += coin(cx, cy, r)
    if level >= 4:
        body += ('  <path d="M200 40 l6 14 l14 6 l-14 6 l-6 14 l-6 -14 l-14 -6 l14 -6 Z" fill="#FFFFFF"/>\n')
    return svg(240, 240, body)


def gift():
    return svg(200, 200,
               '  <rect x="26" y="82" width="148" height="100" rx="16" fill="#FF8FB8" stroke="#E8488C" stroke-width="6"/>\n'
               '  <rect x="16" y="58" width="168" height="40" rx="14" fill="#FFB3CF" stroke="#E8488C" stroke-width="6"/>\n'
               '  <rect x="88" y="58" width="24" height="124" fill="#FFC53D" stroke="#E89A00" stroke-width="5"/>\n'
               '  <path d="M100 58 C70 20 40 30 56 52 C64 62 88 60 100 58 C112 60 136 62 144 52 C160 30 130 20 100 58 Z" '
               'fill="#FFC53D" stroke="#E89A00" stroke-width="5" stroke-linejoin="round"/>\n'
               '  <path d="M40 104 L40 150" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="8" stroke-linecap="round"/>\n')


def no_ads():
    return svg(200, 200,
               '  <rect x="30" y="48" width="140" height="104" rx="20" fill="#D3ECFF" stroke="#7FB5FF" stroke-width="6"/>\n'
               '  <path d="M86 78 V122 L124 100 Z" fill="#7FB5FF" stroke="#7FB5FF" stroke-width="6" stroke-linejoin="round"/>\n'
               '  <circle cx="100" cy="100" r="84" fill="none" stroke="#FF5FA2" stroke-width="14"/>\n'
               '  <path d="M42 42 L158 158" stroke="#FF5FA2" stroke-width="14" stroke-linecap="round"/>\n')


def stickers():
    return svg(200, 200,
               '  <rect x="34" y="40" width="120" height="130" rx="22" fill="#E5D6FF" stroke="#9B7BFF" stroke-width="6" transform="rotate(-10 94 105)"/>\n'
               '  <rect x="56" y="34" width="120" height="130" rx="22" fill="#FFFFFF" stroke="#9B7BFF" stroke-width="6" transform="rotate(8 116 99)"/>\n'
               '  <path d="M116 62 l11 22 l24 3 l-18 16 l5 24 l-22 -12 l-22 12 l5 -24 l-18 -16 l24 -3 Z" fill="#FFC53D" stroke="#E89A00" stroke-width="5" stroke-linejoin="round"/>\n'
               '  <circle cx="72" cy="150" r="14" fill="#FF8FB8" stroke="#E8488C" stroke-width="4"/>\n')


def wardrobe():
    return svg(200, 200,
               '  <path d="M100 40 C100 24 124 26 118 42 L100 58" fill="none" stroke="#9B7BFF" stroke-width="7" stroke-linecap="round"/>\n'
               '  <path d="M100 58 L28 100 Q20 106 30 108 H170 Q180 106 172 100 Z" fill="none" stroke="#9B7BFF" stroke-width="7" stroke-linejoin="round"/>\n'
               '  <path d="M66 104 L52 180 H148 L134 104 Q120 118 100 118 Q80 118 66 104 Z" fill="#FF8FB8" stroke="#E8488C" stroke-width="6" stroke-linejoin="round"/>\n'
               '  <path d="M70 150 Q100 162 130 150" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="6" stroke-linecap="round"/>\n')


def sold_out():
    return svg(160, 160,
               '  <circle cx="80" cy="80" r="72" fill="#CDF3E4" stroke="#5CC79B" stroke-width="8"/>\n'
               '  <path d="M46 82 L70 106 L116 56" fill="none" stroke="#2FA874" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>\n')


def deal_card():
    # A white card whose inner field is tinted per tier by the image colour (nine-sliced).
    return svg(160, 160,
               '  <rect x="0" y="8" width="160" height="152" rx="36" fill="#000000" fill-opacity="0.10"/>\n'
               '  <rect x="0" y="0" width="160" height="152" rx="36" fill="#FFFFFF"/>\n'
               '  <rect x="3" y="3" width="154" height="146" rx="33" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="6"/>\n',
               border="48 48 48 48")


def tag():
    return svg(120, 56,
               '  <rect x="0" y="0" width="120" height="56" rx="28" fill="#FFFFFF"/>\n',
               border="28 28 28 28")


def shield():
    return svg(200, 200,
               '  <path d="M100 18 L168 42 V96 C168 142 136 170 100 184 C64 170 32 142 32 96 V42 Z" fill="#E5D6FF" stroke="#9B7BFF" stroke-width="8" stroke-linejoin="round"/>\n'
               '  <rect x="72" y="92" width="56" height="46" rx="10" fill="#9B7BFF"/>\n'
               '  <path d="M82 92 V78 A18 18 0 0 1 118 78 V92" fill="none" stroke="#9B7BFF" stroke-width="9"/>\n'
               '  <circle cx="100" cy="114" r="7" fill="#FFFFFF"/>\n')


def files():
    out = {f"store_coins_{i + 1}.svg": coin_pile(i) for i in range(6)}
    out.update({
        "store_gift.svg": gift(),
        "store_noads.svg": no_ads(),
        "store_stickers.svg": stickers(),
        "store_wardrobe.svg": wardrobe(),
        "store_soldout.svg": sold_out(),
        "store_deal_card.svg": deal_card(),
        "store_tag.svg": tag(),
        "store_shield.svg": shield(),
    })
    return out


def main():
    return write_files(OUT, files(), "--check" in sys.argv)


if __name__ == "__main__":
    sys.exit(main())
