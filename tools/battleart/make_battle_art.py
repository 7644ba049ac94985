#!/usr/bin/env python3
"""Writes the battle's SVG pictures: avatar faces and their backgrounds, the versus emblem and
its rays, the judging effects (sparkles, confetti, crown), the winner ribbon, the comment
bubbles and the audience's reaction icons.

Run from anywhere:  python3 tools/battleart/make_battle_art.py
The output is deterministic, so re-running it on unchanged code leaves git clean.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(REPO, "assets", "art", "battle")

PLUM = "#5B3A5E"
PINK = "#FFD3E6"
LAVENDER = "#E5D6FF"
MINT = "#CDF3E4"
SKY = "#D3ECFF"
BUTTER = "#FFF0B8"
HOT = "#FF5FA2"
HOT_DARK = "#E8488C"
LILAC = "#9B7BFF"
GOLD = "#FFC53D"
GOLD_DARK = "#E89A00"


def shade(hex_colour, f):
    """The colour darkened (f < 1) or lightened (f > 1) toward black or white."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if f < 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        t = f - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return "#%02X%02X%02X" % (r, g, b)


def svg(w, h, body, extra=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"%s>\n'
            % (w, h, w, h, extra) + body + "</svg>\n")


def write(name, text):
    path = os.path.join(OUT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def star_path(cx, cy, outer, inner, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / points)
        pts.append("%.1f %.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def heart_path(cx, cy, s):
    return ("M{0:.1f} {1:.1f} C{2:.1f} {3:.1f} {4:.1f} {5:.1f} {4:.1f} {6:.1f} "
            "C{4:.1f} {7:.1f} {8:.1f} {9:.1f} {0:.1f} {10:.1f} "
            "C{11:.1f} {9:.1f} {12:.1f} {7:.1f} {12:.1f} {6:.1f} "
            "C{12:.1f} {5:.1f} {13:.1f} {3:.1f} {0:.1f} {1:.1f} Z").format(
        cx, cy + 0.9 * s, cx - 0.55 * s, cy + 0.55 * s, cx - s, cy + 0.1 * s, cy - 0.35 * s,
        cy - 0.8 * s, cx - 0.5 * s, cy - 0.95 * s, cy - 0.45 * s, cx + 0.5 * s, cx + s,
        cx + 0.55 * s)


# ---- avatars -------------------------------------------------------------------------------

SKINS = ["#FFE3D3", "#F6D0B5", "#E8B58F", "#C98E66"]
HAIRS = ["#8A5A44", "#F2C46D", "#5B3A5E", "#E8719B", "#9B7BFF", "#D9823B", "#3E2A2F", "#7FC8E8"]
STYLES = ["bob", "pigtails", "bun", "long", "short", "ponytail", "curly", "bangs"]
ACCESSORIES = ["bow", "flower", "ears", "crown", "none", "clip", "bow", "star"]


def avatar_face(i):
    skin = SKINS[i % len(SKINS)]
    hair = HAIRS[(i * 3) % len(HAIRS)]
    style = STYLES[i % len(STYLES)]
    acc = ACCESSORIES[(i * 5 + i // 8) % len(ACCESSORIES)]
    hd = shade(hair, 0.78)
    sd = shade(skin, 0.86)
    parts = []
    # Hair behind the head.
    if style in ("long", "curly"):
        parts.append('<path d="M46 118 C40 190 60 236 128 236 C196 236 216 190 210 118 Z" fill="%s" stroke="%s" stroke-width="5"/>' % (hair, hd))
    if style == "pigtails":
        for x in (40, 216):
            parts.append('<ellipse cx="%d" cy="168" rx="30" ry="46" fill="%s" stroke="%s" stroke-width="5"/>' % (x, hair, hd))
    if style == "bun":
        parts.append('<circle cx="128" cy="38" r="34" fill="%s" stroke="%s" stroke-width="5"/>' % (hair, hd))
    if style == "ponytail":
        parts.append('<path d="M190 80 C244 92 244 176 214 204 C212 160 204 120 186 104 Z" fill="%s" stroke="%s" stroke-width="5"/>' % (hair, hd))
    if acc == "ears":
        for sx in (1, -1):
            x0 = 128 + sx * 70
            parts.append('<path d="M%d 86 L%d 22 L%d 74 Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (x0 - sx * 24, x0 + sx * 8, x0 + sx * 30, hair, hd))
            parts.append('<path d="M%d 74 L%d 40 L%d 70 Z" fill="#FFB7CF"/>' % (x0 - sx * 10, x0 + sx * 6, x0 + sx * 20))
    # Head and ears.
    parts.append('<ellipse cx="52" cy="146" rx="14" ry="18" fill="%s" stroke="%s" stroke-width="4"/>' % (skin, sd))
    parts.append('<ellipse cx="204" cy="146" rx="14" ry="18" fill="%s" stroke="%s" stroke-width="4"/>' % (skin, sd))
    parts.append('<ellipse cx="128" cy="140" rx="78" ry="80" fill="%s" stroke="%s" stroke-width="5"/>' % (skin, sd))
    # Fringe.
    if style == "short":
        fringe = "M50 130 C46 60 96 44 128 46 C168 44 212 64 206 130 C190 98 168 86 150 92 C130 80 100 80 50 130 Z"
    elif style == "bangs":
        fringe = "M50 128 C44 56 100 40 128 42 C160 40 214 58 206 128 L184 104 L166 120 L148 100 L128 118 L108 100 L90 120 L72 104 Z"
    elif style == "curly":
        fringe = "M48 132 C30 90 62 42 100 48 C116 30 150 30 162 48 C200 42 228 92 208 132 C196 104 180 96 164 104 C150 88 108 88 94 104 C78 96 60 104 48 132 Z"
    else:
        fringe = "M50 132 C44 62 92 42 128 44 C170 42 214 62 206 132 C186 92 150 80 128 96 C108 80 72 92 50 132 Z"
    parts.append('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (fringe, hair, hd))
    parts.append('<path d="M88 70 C100 60 116 56 130 56" fill="none" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="7" stroke-linecap="round"/>')
    # Eyes, blush, mouth.
    eye = ["#5B3A5E", "#3D6FB6", "#2E8B6A", "#8A4FBF"][i % 4]
    for x in (98, 158):
        parts.append('<ellipse cx="%d" cy="150" rx="15" ry="19" fill="%s"/>' % (x, eye))
        parts.append('<circle cx="%d" cy="143" r="6" fill="#FFFFFF"/>' % (x + 4))
        parts.append('<circle cx="%d" cy="156" r="3" fill="#FFFFFF" fill-opacity="0.8"/>' % (x - 5))
    parts.append('<ellipse cx="78" cy="178" rx="14" ry="8" fill="#FF8FB5" fill-opacity="0.45"/>')
    parts.append('<ellipse cx="178" cy="178" rx="14" ry="8" fill="#FF8FB5" fill-opacity="0.45"/>')
    if i % 3 == 0:
        parts.append('<path d="M116 182 Q128 196 140 182" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % shade(skin, 0.55))
    elif i % 3 == 1:
        parts.append('<path d="M114 180 Q128 200 142 180 Z" fill="#E8607F" stroke="#C94D6B" stroke-width="3" stroke-linejoin="round"/>')
    else:
        parts.append('<ellipse cx="128" cy="186" rx="7" ry="6" fill="#E8607F"/>')
    # Accessory.
    if acc == "bow":
        c = [HOT, LILAC, "#4FC3A1"][i % 3]
        parts.append('<path d="M150 58 L186 40 L184 82 Z M150 58 L118 44 L122 82 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round" transform="translate(20 0)"/>' % (c, shade(c, 0.8)))
        parts.append('<circle cx="172" cy="60" r="10" fill="%s" stroke="%s" stroke-width="3"/>' % (shade(c, 1.2), shade(c, 0.8)))
    elif acc == "flower":
        for k in range(5):
            a = math.radians(k * 72 - 90)
            parts.append('<circle cx="%.1f" cy="%.1f" r="12" fill="#FFFFFF" stroke="#F2A7C3" stroke-width="3"/>' % (62 + 14 * math.cos(a), 88 + 14 * math.sin(a)))
        parts.append('<circle cx="62" cy="88" r="9" fill="%s"/>' % GOLD)
    elif acc == "crown":
        parts.append('<path d="M90 56 L96 20 L114 42 L128 14 L142 42 L160 20 L166 56 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (GOLD, GOLD_DARK))
        parts.append('<circle cx="128" cy="44" r="6" fill="%s"/>' % HOT)
    elif acc == "clip":
        parts.append('<rect x="160" y="74" width="36" height="14" rx="7" fill="%s" stroke="%s" stroke-width="3" transform="rotate(-20 178 81)"/>' % (MINT, "#7FC8A8"))
    elif acc == "star":
        parts.append('<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (star_path(176, 72, 22, 10), GOLD, GOLD_DARK))
    return svg(256, 256, "  " + "\n  ".join(parts) + "\n")


BG_COLOURS = [PINK, LAVENDER, MINT, SKY, BUTTER, "#FFE0CC", "#F3D6F5", "#D9F2F7"]
BG_PATTERNS = ["dots", "stars", "hearts", "stripes", "clouds", "dots", "hearts", "stars"]


def avatar_background(i):
    c = BG_COLOURS[i]
    d = shade(c, 0.9)
    light = shade(c, 1.45)
    parts = ['<circle cx="128" cy="128" r="126" fill="%s"/>' % c]
    pat = BG_PATTERNS[i]
    if pat == "dots":
        for y in range(20, 256, 44):
            for x in range(20 + (y // 44 % 2) * 22, 256, 44):
                parts.append('<circle cx="%d" cy="%d" r="7" fill="%s"/>' % (x, y, light))
    elif pat == "stars":
        for k, (x, y) in enumerate([(50, 60), (190, 50), (70, 190), (200, 180), (128, 120), (30, 130), (226, 120)]):
            parts.append('<path d="%s" fill="%s"/>' % (star_path(x, y, 14 if k % 2 else 10, 6 if k % 2 else 4), light))
    elif pat == "hearts":
        for x, y in [(56, 60), (196, 70), (70, 196), (190, 190), (128, 128)]:
            parts.append('<path d="%s" fill="%s"/>' % (heart_path(x, y, 16), light))
    elif pat == "stripes":
        for k in range(-4, 8):
            parts.append('<path d="M%d 0 L%d 0 L%d 256 L%d 256 Z" fill="%s" fill-opacity="0.7"/>' % (k * 40, k * 40 + 18, k * 40 - 80, k * 40 - 98, light))
    elif pat == "clouds":
        for x, y in [(64, 70), (180, 60), (120, 190)]:
            parts.append('<path d="M%d %d a18 18 0 0 1 30 -14 a22 22 0 0 1 40 8 a16 16 0 0 1 -4 30 h-62 a14 14 0 0 1 -4 -24 Z" fill="%s"/>' % (x - 40, y + 10, light))
    body = ('  <defs><clipPath id="c"><circle cx="128" cy="128" r="126"/></clipPath></defs>\n'
            '  <g clip-path="url(#c)">\n    ' + "\n    ".join(parts) + '\n  </g>\n'
            '  <circle cx="128" cy="128" r="123" fill="none" stroke="%s" stroke-width="6"/>\n' % d)
    return svg(256, 256, body)


# ---- the versus intro, effects and banners ---------------------------------------------------

def avatar_ring():
    """The mark around the chosen avatar: a pink ring with a soft white rim inside, see-through
    in the middle so the face stays in view."""
    return svg(200, 200,
               '  <circle cx="100" cy="102" r="91" fill="none" stroke="%s" stroke-width="14"/>\n'
               '  <circle cx="100" cy="100" r="91" fill="none" stroke="%s" stroke-width="14"/>\n'
               '  <circle cx="100" cy="100" r="82" fill="none" stroke="#FFFFFF" stroke-width="4"'
               ' opacity="0.9"/>\n' % (HOT_DARK, HOT))


def rays(colour, count=16):
    parts = []
    for k in range(count):
        a0 = math.radians(k * 360 / count)
        a1 = math.radians(k * 360 / count + 360 / count / 2)
        parts.append("M256 256 L%.1f %.1f L%.1f %.1f Z" % (256 + 260 * math.cos(a0), 256 + 260 * math.sin(a0),
                                                           256 + 260 * math.cos(a1), 256 + 260 * math.sin(a1)))
    return svg(512, 512, '  <path d="%s" fill="%s"/>\n' % (" ".join(parts), colour))


def emblem():
    # A round badge split in two halves (player pink, opponent lavender) with a spark between.
    body = ('  <circle cx="160" cy="166" r="148" fill="%s"/>\n' % shade(HOT, 0.75) +
            '  <path d="M160 12 A148 148 0 0 0 160 308 Z" fill="%s"/>\n' % HOT +
            '  <path d="M160 12 A148 148 0 0 1 160 308 Z" fill="%s"/>\n' % LILAC +
            '  <path d="M186 40 L128 170 L170 170 L134 290 L216 140 L170 140 Z" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>\n' % (GOLD, GOLD_DARK) +
            '  <circle cx="160" cy="160" r="142" fill="none" stroke="#FFFFFF" stroke-width="10"/>\n'
            '  <path d="M70 80 Q100 44 150 34" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="12" stroke-linecap="round"/>\n')
    return svg(320, 320, body)


def panel_half(colour):
    # A slanted banner behind each name in the intro, sliced so it stretches.
    d = shade(colour, 0.85)
    body = ('  <path d="M24 8 H296 Q312 8 308 24 L290 112 Q287 124 272 124 H12 Q-2 124 2 110 Z" fill="%s"/>\n' % d +
            '  <path d="M24 0 H296 Q312 0 308 16 L290 104 Q287 116 272 116 H12 Q-2 116 2 102 Z" fill="%s"/>\n' % colour)
    return svg(312, 128, body, ' data-border="60 40 60 40"')


def sparkle4(colour, rim):
    body = ('  <path d="M64 0 C70 44 84 58 128 64 C84 70 70 84 64 128 C58 84 44 70 0 64 C44 58 58 44 64 0 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % (colour, rim) +
            '  <circle cx="64" cy="64" r="12" fill="#FFFFFF" fill-opacity="0.85"/>\n')
    return svg(128, 128, body)


def glow(colour):
    body = ('  <defs><radialGradient id="g"><stop offset="0" stop-color="%s" stop-opacity="0.95"/>'
            '<stop offset="0.5" stop-color="%s" stop-opacity="0.45"/><stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>\n'
            % (colour, colour, colour) + '  <circle cx="128" cy="128" r="128" fill="url(#g)"/>\n')
    return svg(256, 256, body)


def confetti(k):
    colours = [HOT, LILAC, GOLD, "#4FC3A1"]
    c = colours[k % 4]
    shapes = [
        '<rect x="4" y="10" width="40" height="20" rx="6" fill="%s"/>',
        '<circle cx="24" cy="20" r="16" fill="%s"/>',
        '<path d="%s" fill="%%s"/>' % star_path(24, 22, 20, 9),
        '<path d="%s" fill="%%s"/>' % heart_path(24, 18, 18),
    ]
    return svg(48, 44, "  " + shapes[k % 4] % c + "\n")


def crown():
    body = ('  <path d="M20 150 L10 40 L70 96 L110 14 L150 96 L210 40 L200 150 Z" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round"/>\n' % (GOLD, GOLD_DARK) +
            '  <rect x="18" y="140" width="184" height="34" rx="12" fill="%s" stroke="%s" stroke-width="8"/>\n' % (GOLD, GOLD_DARK) +
            '  <circle cx="110" cy="157" r="11" fill="%s"/><circle cx="60" cy="157" r="8" fill="%s"/><circle cx="160" cy="157" r="8" fill="%s"/>\n' % (HOT, LILAC, "#4FC3A1") +
            '  <path d="M44 70 L56 120" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="10" stroke-linecap="round"/>\n')
    return svg(220, 184, body)


def ribbon():
    # The winner banner: a wide ribbon with folded tails (the label is a text on top).
    body = ('  <path d="M0 60 L80 44 L80 150 L0 166 L30 112 Z" fill="%s"/>\n' % HOT_DARK +
            '  <path d="M720 60 L640 44 L640 150 L720 166 L690 112 Z" fill="%s"/>\n' % HOT_DARK +
            '  <path d="M60 24 Q360 -6 660 24 L660 140 Q360 110 60 140 Z" fill="%s" transform="translate(0 8)"/>\n' % shade(HOT, 0.8) +
            '  <path d="M60 24 Q360 -6 660 24 L660 140 Q360 110 60 140 Z" fill="%s"/>\n' % HOT +
            '  <path d="M84 40 Q360 14 636 40" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="8" stroke-linecap="round"/>\n')
    return svg(720, 176, body)


def bubble(multi):
    h = 135 if multi else 100
    body = ('  <rect x="0" y="6" width="300" height="%d" rx="40" fill="#EADCEF"/>\n' % (h - 6) +
            '  <rect x="0" y="0" width="300" height="%d" rx="40" fill="#FFFFFF"/>\n' % (h - 6) +
            '  <rect x="2" y="2" width="296" height="%d" rx="38" fill="none" stroke="%s" stroke-width="4"/>\n' % (h - 10, PINK if not multi else LAVENDER))
    return svg(300, h, body, ' data-border="48 48 48 48"')


def reaction(kind):
    if kind == "heart":
        return svg(96, 96, '  <circle cx="48" cy="48" r="46" fill="%s"/>\n  <path d="%s" fill="#FFFFFF"/>\n' % (HOT, heart_path(48, 46, 24)))
    if kind == "star":
        return svg(96, 96, '  <circle cx="48" cy="48" r="46" fill="%s"/>\n  <path d="%s" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>\n' % (GOLD, star_path(48, 50, 26, 12)))
    if kind == "smile":
        return svg(96, 96, '  <circle cx="48" cy="48" r="46" fill="#FFB940"/>\n  <circle cx="34" cy="40" r="6" fill="%s"/><circle cx="62" cy="40" r="6" fill="%s"/>\n  <path d="M28 56 Q48 78 68 56 Z" fill="%s"/>\n  <circle cx="24" cy="58" r="7" fill="#FF8FB5" fill-opacity="0.6"/><circle cx="72" cy="58" r="7" fill="#FF8FB5" fill-opacity="0.6"/>\n' % (PLUM, PLUM, PLUM))
    if kind == "wow":
        return svg(96, 96, '  <circle cx="48" cy="48" r="46" fill="%s"/>\n  <circle cx="34" cy="38" r="7" fill="#FFFFFF"/><circle cx="62" cy="38" r="7" fill="#FFFFFF"/>\n  <ellipse cx="48" cy="64" rx="10" ry="13" fill="#FFFFFF"/>\n' % LILAC)
    if kind == "crown":
        return svg(96, 96, '  <circle cx="48" cy="48" r="46" fill="#4FC3A1"/>\n  <path d="M22 64 L18 32 L36 46 L48 24 L60 46 L78 32 L74 64 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>\n')
    if kind == "flower":
        petals = "".join('<circle cx="%.1f" cy="%.1f" r="13" fill="#FFFFFF"/>' % (48 + 17 * math.cos(math.radians(a)), 48 + 17 * math.sin(math.radians(a))) for a in range(0, 360, 72))
        return svg(96, 96, '  <circle cx="48" cy="48" r="46" fill="#7FC8E8"/>\n  %s<circle cx="48" cy="48" r="11" fill="%s"/>\n' % (petals, GOLD))
    raise ValueError(kind)


def score_panel(colour):
    d = shade(colour, 0.8)
    body = ('  <rect x="0" y="10" width="280" height="130" rx="52" fill="%s"/>\n' % d +
            '  <rect x="0" y="0" width="280" height="130" rx="52" fill="%s"/>\n' % colour +
            '  <rect x="16" y="12" width="248" height="30" rx="15" fill="#FFFFFF" fill-opacity="0.35"/>\n')
    return svg(280, 140, body, ' data-border="60 60 60 60"')


def clock():
    body = ('  <circle cx="64" cy="68" r="54" fill="%s"/>\n' % shade(LILAC, 0.8) +
            '  <circle cx="64" cy="64" r="54" fill="#FFFFFF" stroke="%s" stroke-width="8"/>\n' % LILAC +
            '  <rect x="52" y="0" width="24" height="14" rx="6" fill="%s"/>\n' % LILAC +
            '  <path d="M64 64 L64 32 M64 64 L86 76" stroke="%s" stroke-width="8" stroke-linecap="round"/>\n' % PLUM +
            '  <circle cx="64" cy="64" r="7" fill="%s"/>\n' % HOT)
    return svg(128, 128, body)


def spotlight():
    body = ('  <defs><linearGradient id="l" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.0"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0.55"/></linearGradient></defs>\n'
            '  <path d="M150 0 L250 0 L400 900 L0 900 Z" fill="url(#l)"/>\n')
    return svg(400, 900, body)


def stage():
    body = ('  <ellipse cx="400" cy="70" rx="400" ry="66" fill="%s"/>\n' % shade(LAVENDER, 0.8) +
            '  <ellipse cx="400" cy="60" rx="396" ry="58" fill="%s"/>\n' % LAVENDER +
            '  <ellipse cx="400" cy="54" rx="330" ry="40" fill="#FFFFFF" fill-opacity="0.45"/>\n')
    return svg(800, 140, body)


def main():
    for i in range(16):
        write("avatar/icon_%02d" % i, avatar_face(i))
    for i in range(8):
        write("avatar/bg_%02d" % i, avatar_background(i))
    write("avatar/ring", avatar_ring())
    write("vs/emblem", emblem())
    write("vs/rays", rays("#FFFFFF"))
    write("vs/panel_pink", panel_half(HOT))
    write("vs/panel_lavender", panel_half(LILAC))
    write("fx/sparkle_gold", sparkle4(GOLD, GOLD_DARK))
    write("fx/sparkle_pink", sparkle4("#FF9CC6", HOT_DARK))
    write("fx/sparkle_lilac", sparkle4("#C8B6FF", LILAC))
    write("fx/glow_gold", glow(GOLD))
    write("fx/glow_pink", glow(HOT))
    write("fx/glow_lilac", glow(LILAC))
    for k in range(4):
        write("fx/confetti_%d" % k, confetti(k))
    write("fx/crown", crown())
    write("ribbon_winner", ribbon())
    write("bubble_single", bubble(False))
    write("bubble_multi", bubble(True))
    for kind in ("heart", "star", "smile", "wow", "crown", "flower"):
        write("react/" + kind, reaction(kind))
    write("score_pink", score_panel(HOT))
    write("score_lavender", score_panel(LILAC))
    write("clock", clock())
    write("spotlight", spotlight())
    write("stage", stage())


if __name__ == "__main__":
    main()


# ---- rigs ------------------------------------------------------------------------------------
# The skeletal rigs of the battle (see src/platform/rig/RigData.h for the format), written next to
# the other data assets.
import json  # noqa: E402

RIGS = os.path.join(REPO, "assets", "data", "rigs")


def key(t, **kw):
    d = {"time": round(t, 3)}
    d.update(kw)
    return d


def write_rig(name, rig):
    os.makedirs(RIGS, exist_ok=True)
    with open(os.path.join(RIGS, name + ".json"), "w") as f:
        json.dump(rig, f, indent=1)
        f.write("\n")


def versus_rig():
    # The versus intro: a dim sheet, turning rays, the emblem popping in, the player's side
    # sliding in from the left (top) and the opponent's from the right (bottom). "end" sends
    # everything away again and fades the sheet, over the battle scene that has just loaded.
    bones = [
        {"name": "dim", "sprite": "ui/dim", "width": 1400, "height": 3000, "color": "#1E0F22", "alpha": 0.88},
        {"name": "rays", "sprite": "battle/vs/rays", "width": 1500, "height": 1500, "color": "#FFF0B8", "alpha": 0.2},
        {"name": "player", "x": -60, "y": 470},
        {"name": "enemy", "x": 60, "y": -470},
        {"name": "emblem", "sprite": "battle/vs/emblem", "width": 340, "height": 340},
    ]
    start = {"bones": {
        "dim": {"alpha": [key(0, value=0, ease="outQuad"), key(0.25, value=0.88)]},
        "rays": {"rotation": [key(0, value=0), key(2.4, value=90)],
                 "scale": [key(0, value=0.2, ease="outBack"), key(0.5, value=1)]},
        "player": {"position": [key(0, x=-1200, y=470, ease="outBack"), key(0.45, x=-60, y=470)]},
        "enemy": {"position": [key(0, x=1200, y=-470), key(0.15, x=1200, y=-470, ease="outBack"),
                               key(0.6, x=60, y=-470)]},
        "emblem": {"scale": [key(0, value=0), key(0.35, value=0, ease="outBack"), key(0.7, value=1.15, ease="inOutSine"),
                             key(0.9, value=1)],
                   "rotation": [key(0, value=-40), key(0.35, value=-40, ease="outBack"), key(0.8, value=0)]},
    }, "events": [{"time": 0.7, "name": "Thump"}], "duration": 2.4}
    end = {"bones": {
        "dim": {"alpha": [key(0, value=0.88), key(0.2, value=0.88, ease="inQuad"), key(0.5, value=0)]},
        "rays": {"scale": [key(0, value=1, ease="inBack"), key(0.4, value=0)]},
        "player": {"position": [key(0, x=-60, y=470, ease="inBack"), key(0.4, x=-1300, y=470)]},
        "enemy": {"position": [key(0, x=60, y=-470, ease="inBack"), key(0.4, x=1300, y=-470)]},
        "emblem": {"scale": [key(0, value=1, ease="inBack"), key(0.35, value=0)]},
    }}
    return {"bones": bones, "animations": {"start": start, "end": end}}


def burst_rig(name_prefix, sprites, count, radius, duration, loop_twinkle=False):
    # Sparkles flying out from the centre and fading, one bone each.
    bones = [{"name": "glow", "sprite": sprites[0], "width": 420, "height": 420, "alpha": 0}]
    anim = {"glow": {"scale": [key(0, value=0.2, ease="outQuad"), key(duration * 0.4, value=1.2)],
                     "alpha": [key(0, value=0.9), key(duration * 0.3, value=0.9, ease="inQuad"), key(duration, value=0)]}}
    for k in range(count):
        a = math.radians(k * 360 / count + 10)
        r = radius * (0.7 + 0.3 * ((k * 7) % 5) / 4)
        sprite = sprites[1 + k % (len(sprites) - 1)]
        n = "%s%d" % (name_prefix, k)
        size = 70 + (k * 13) % 50
        bones.append({"name": n, "sprite": sprite, "width": size, "height": size * (44 / 48 if "confetti" in sprite else 1), "alpha": 0})
        delay = (k % 4) * 0.05
        anim[n] = {
            "position": [key(0, x=0, y=0), key(delay, x=0, y=0, ease="outCubic"),
                         key(delay + duration * 0.6, x=round(r * math.cos(a), 1), y=round(r * math.sin(a), 1) - (60 if "confetti" in sprite else 0))],
            "rotation": [key(0, value=0), key(duration, value=(180 if k % 2 else -180))],
            "scale": [key(0, value=0.3, ease="outBack"), key(delay + 0.25, value=1)],
            "alpha": [key(0, value=0, ease="step"), key(delay, value=1), key(duration * 0.7, value=1, ease="inQuad"), key(duration, value=0)],
        }
    return {"bones": bones, "animations": {"play": {"bones": anim, "duration": duration}}}


def twinkle_rig(sprite):
    # One judged part's sparkle: pops in, then turns and breathes while it waits and flies.
    return {"bones": [{"name": "halo", "sprite": "battle/fx/glow_pink" if "pink" in sprite else "battle/fx/glow_lilac",
                       "width": 220, "height": 220, "alpha": 0.8},
                      {"name": "spark", "sprite": sprite, "width": 120, "height": 120}],
            "animations": {
                "pop": {"bones": {"spark": {"scale": [key(0, value=0, ease="outBack"), key(0.3, value=1)]},
                                  "halo": {"scale": [key(0, value=0, ease="outQuad"), key(0.3, value=1)]}}},
                "twinkle": {"bones": {
                    "spark": {"rotation": [key(0, value=0), key(1.2, value=180)],
                              "scale": [key(0, value=1, ease="inOutSine"), key(0.6, value=0.8, ease="inOutSine"), key(1.2, value=1)]},
                    "halo": {"alpha": [key(0, value=0.8, ease="inOutSine"), key(0.6, value=0.4, ease="inOutSine"), key(1.2, value=0.8)]}}}}}


def winner_rig():
    rig = burst_rig("c", ["battle/fx/glow_gold", "battle/fx/confetti_0", "battle/fx/confetti_1",
                          "battle/fx/confetti_2", "battle/fx/confetti_3", "battle/fx/sparkle_gold"], 18, 520, 1.8)
    rig["bones"].append({"name": "crown", "sprite": "battle/fx/crown", "width": 220, "height": 184, "y": 40})
    rig["animations"]["play"]["bones"]["crown"] = {
        "position": [key(0, x=0, y=-80, ease="outBack"), key(0.4, x=0, y=40)],
        "scale": [key(0, value=0, ease="outBack"), key(0.4, value=1.1), key(1.4, value=1.1, ease="inBack"), key(1.8, value=0)],
        "rotation": [key(0, value=-20, ease="outBack"), key(0.5, value=0)]}
    return rig


def write_rigs():
    write_rig("versus", versus_rig())
    write_rig("stars", burst_rig("s", ["battle/fx/glow_gold", "battle/fx/sparkle_gold", "battle/fx/sparkle_pink",
                                       "battle/fx/sparkle_lilac"], 12, 380, 2.0))
    write_rig("appear", burst_rig("s", ["battle/fx/glow_lilac", "battle/fx/sparkle_lilac", "battle/fx/sparkle_gold"], 8, 300, 1.0))
    write_rig("winner", winner_rig())
    write_rig("sparkle_pink", twinkle_rig("battle/fx/sparkle_pink"))
    write_rig("sparkle_lilac", twinkle_rig("battle/fx/sparkle_lilac"))


write_rigs()
