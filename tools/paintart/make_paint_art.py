#!/usr/bin/env python3
"""Dress-painting art: the colouring-page outlines of the dress designs, the paint textures and the
paint-screen tool icons, written as SVG under assets/art/. Deterministic; standard library only.

    python3 tools/paintart/make_paint_art.py

Outlines are drawn in the doll's own 1024 x 2048 coordinates (so each dress fits the doll's body)
and mapped onto the 1024 x 1024 page by the design's placement: the page centre sits at doll
height `yc`, and one page pixel is `k` doll units, k = 0.4296875 * scale (the painted page is
drawn 440 units wide and its holder is scaled by `scale`). The same numbers go into
assets/data/paint/PaintDesigns.json as the placement entry, so what is painted is what the doll
wears.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "dollart"))
from body import CX, tw  # noqa: E402
from fit import neckline  # noqa: E402
from svgkit import smooth  # noqa: E402

LINE = "#5B3A5E"
PAGE = 1024
PAINT_SCALE = 0.4296875
LINE_W = 9  # page pixels


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def mirror_x(pts):
    return [(2 * CX - p[0],) + tuple(p[1:]) for p in pts]


def sym(left):
    """Left half from the top centre down to the bottom centre → the closed whole outline."""
    right = mirror_x(list(reversed(left[1:-1])))
    return left + right


def hem_points(x_left, y, kind, n=8, depth=22):
    """Hem from the left side to the centre."""
    pts = []
    for i in range(1, n + 1):
        t = i / n
        x = x_left + (CX - x_left) * t
        if kind == "scallop":
            xm = x_left + (CX - x_left) * (i - 0.5) / n
            pts.append((xm, y + depth))
            pts.append((x, y, 1) if i < n else (x, y))
        elif kind == "wave":
            pts.append((x, y + (depth * 0.6 if i % 2 else -depth * 0.3)))
        else:
            pts.append((x, y + 6 * math.sin(t * math.pi / 2)))
    return pts


def bodice(neck, ease=10, shoulder=True, waist=1165):
    pts = list(neckline(neck))
    if neck in ("strapless", "sweetheart"):
        pts.append((CX - tw(1030) - ease + 2, 1030))
    elif shoulder:
        pts += [(432, 948), (404, 964), (CX - tw(990) - ease, 990), (CX - tw(1010) - ease - 2, 1012)]
    for y in (1060, 1110, waist):
        if y <= waist:
            pts.append((CX - tw(y) - ease, y))
    return pts


def skirt(waist, hem, flare, kind="plain", ease=10, mermaid=None):
    xw = CX - tw(waist) - ease
    pts = []
    if mermaid:
        knee, out = mermaid
        for y in (1272, 1350, knee):
            pts.append((CX - tw(min(y, 1348)) - ease + 6, y))
        pts.append((CX - tw(1348) - ease - out * 0.5, (knee + hem) / 2))
        xh = CX - tw(1348) - ease - out
    else:
        for k in (0.35, 0.7):
            y = waist + (hem - waist) * k
            pts.append((xw - flare * k ** 1.2, y))
        xh = xw - flare
    pts.append((xh, hem))
    return pts + hem_points(xh, hem, kind), xh


def line_across(y, ease=12, sag=8):
    x = CX - tw(y) - ease - 4
    return f"M{f(x)},{f(y)} Q{CX},{f(y + sag * 2)} {f(2 * CX - x)},{f(y)}"


def panel_lines(waist, hem, xh, n=2, sag=0):
    out = []
    for i in range(1, n + 1):
        t = i / (n + 1)
        xt = CX - tw(waist) * (1 - 2 * t)
        xb = xh + (2 * (CX - xh)) * t
        out.append(f"M{f(xt)},{f(waist + 4)} L{f(xb)},{f(hem + 12 + sag)}")
    return out


def cap_sleeve(side, puff=1.0):
    s = -1 if side == "L" else 1
    x0 = CX + s * 88
    pts = [(x0, 944), (CX + s * (tw(990) + 26 * puff), 962), (CX + s * (tw(990) + 44 * puff), 1010),
           (CX + s * (tw(990) + 30 * puff), 1046), (CX + s * (tw(1046) + 6), 1044)]
    return smooth(pts, True, 0.9)


def bow_d(x, y, k=1.0):
    out = []
    for s in (-1, 1):
        pts = [(x, y), (x + s * 30 * k, y - 28 * k), (x + s * 58 * k, y - 20 * k), (x + s * 58 * k, y + 18 * k),
               (x + s * 28 * k, y + 24 * k)]
        out.append(smooth(pts, True, 0.8))
    out.append(f"M{f(x - 12 * k)},{f(y)} a{f(12 * k)},{f(14 * k)} 0 1 0 {f(24 * k)},0 a{f(12 * k)},{f(14 * k)} 0 1 0 {f(-24 * k)},0Z")
    return out


def pocket_d(x, y):
    return f"M{f(x - 34)},{f(y)} L{f(x + 34)},{f(y)} L{f(x + 30)},{f(y + 52)} Q{f(x)},{f(y + 66)} {f(x - 30)},{f(y + 52)} Z"


def collar_d():
    out = []
    for s in (-1, 1):
        pts = [(CX, 952, 1), (CX + s * 30, 936), (CX + s * 74, 940), (CX + s * 84, 978), (CX + s * 40, 1000)]
        out.append(smooth(pts, True, 0.7))
    return out


# name, placement (scale, yc), silhouette builder, detail lines, arm template
def design(name, scale, yc, neck, waist, hem, flare, kind="plain", details=(), sleeves=0.0, mermaid=None,
           tiers=0, arm="arm_default"):
    top = bodice(neck, waist=waist)
    sk, xh = skirt(waist, hem, flare, kind, mermaid=mermaid)
    outline = smooth(sym(top + sk), True, 0.85)
    lines = [line_across(waist)]
    for d in details:
        if d == "panels":
            lines += panel_lines(waist, hem, xh)
        elif d == "panels3":
            lines += panel_lines(waist, hem, xh, n=3)
        elif d == "collar":
            lines += collar_d()
        elif d == "bow":
            lines += bow_d(CX, waist + 6, 0.9)
        elif d == "pockets":
            lines += [pocket_d(CX - 70, 1240), pocket_d(CX + 70, 1240)]
        elif d == "bust":
            lines.append(line_across(1060, sag=10))
        elif d == "hipband":
            lines.append(line_across(1215, sag=10))
        elif d == "buttons":
            lines += [f"M{CX - 9},{y} a9,9 0 1 0 18,0 a9,9 0 1 0 -18,0Z" for y in (1010, 1060, 1110)]
        elif d == "hearts":
            for (x, y) in ((CX - 60, hem - 90), (CX + 70, hem - 130), (CX, hem - 60)):
                lines.append(f"M{x},{y + 14} C{x - 30},{y - 8} {x - 12},{y - 30} {x},{y - 14} "
                             f"C{x + 12},{y - 30} {x + 30},{y - 8} {x},{y + 14}Z")
    for t in range(1, tiers + 1):
        y = waist + (hem - waist) * t / (tiers + 1)
        fl = flare * ((y - waist) / (hem - waist)) ** 1.2
        x = CX - tw(waist) - 10 - fl
        pts = [(x - 2, y)] + [(x + (CX - x) * i / 8, y + (18 if i % 2 else 4)) for i in range(1, 9)]
        pts += mirror_x(list(reversed(pts[:-1])))
        lines.append(smooth(pts, False))
    extra = []
    if sleeves:
        extra = [cap_sleeve("L", sleeves), cap_sleeve("R", sleeves)]
    return dict(name=name, scale=scale, yc=yc, outline=outline, lines=lines, extra=extra, arm=arm)


DESIGNS = [
    design("dress_a", 1.40, 1230, "crew", 1165, 1420, 70, details=("panels", "collar")),
    design("dress_b", 1.45, 1250, "sweetheart", 1165, 1460, 110, kind="scallop", tiers=2, details=("bow",)),
    design("dress_c", 1.40, 1230, "vneck", 1165, 1400, 60, details=("panels3", "buttons"), sleeves=1.0),
    design("dress_d", 1.95, 1370, "scoop", 1165, 1740, 150, kind="wave", details=("bust", "panels")),
    design("dress_e", 1.35, 1210, "high", 1060, 1360, 110, kind="scallop", details=("hearts",), sleeves=1.3),
    design("dress_f", 1.55, 1270, "boat", 1165, 1480, 170, details=("bow", "panels"), sleeves=1.6, tiers=1),
    design("dress_g", 1.35, 1200, "square", 1165, 1380, 30, details=("pockets", "hipband")),
    design("dress_h", 1.90, 1370, "strapless", 1165, 1730, 0, mermaid=(1470, 120), kind="wave",
           details=("bust", "hipband")),
]


def outline_svg(d):
    k = PAINT_SCALE * d["scale"]
    # page = doll / k + offset: the page centre (512, 512) is doll (512, yc)
    tx = PAGE / 2 - CX / k
    ty = PAGE / 2 - d["yc"] / k
    w = LINE_W * k
    parts = [f'<path d="{d["outline"]}"/>'] + [f'<path d="{p}"/>' for p in d["extra"] + d["lines"]]
    body = "\n    ".join(parts)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PAGE}" height="{PAGE}" viewBox="0 0 {PAGE} {PAGE}">\n'
            f'  <g transform="matrix({f(1 / k)},0,0,{f(1 / k)},{f(tx)},{f(ty)})" fill="none" stroke="{LINE}" '
            f'stroke-width="{f(w)}" stroke-linecap="round" stroke-linejoin="round">\n    {body}\n  </g>\n</svg>\n')


# ---- textures: 256 x 256, seamless ----------------------------------------------------------------

def tex(body, bg):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            f'  <rect width="256" height="256" fill="{bg}"/>\n{body}</svg>\n')


def star_path(cx, cy, r, r2=None, n=5):
    r2 = r2 or r * 0.45
    pts = []
    for i in range(n * 2):
        a = -math.pi / 2 + i * math.pi / n
        rr = r if i % 2 == 0 else r2
        pts.append(f"{f(cx + rr * math.cos(a))},{f(cy + rr * math.sin(a))}")
    return "M" + " L".join(pts) + "Z"


def heart_path(x, y, s):
    return (f"M{f(x)},{f(y + 10 * s)} C{f(x - 22 * s)},{f(y - 6 * s)} {f(x - 10 * s)},{f(y - 22 * s)} {f(x)},{f(y - 10 * s)} "
            f"C{f(x + 10 * s)},{f(y - 22 * s)} {f(x + 22 * s)},{f(y - 6 * s)} {f(x)},{f(y + 10 * s)}Z")


def tiled(fn, step):
    """Repeats fn(x, y) on a grid, wrapping shapes over the edges so the tile is seamless."""
    out = []
    for gy in range(-1, int(256 // step) + 1):
        for gx in range(-1, int(256 // step) + 1):
            out.append(fn(gx * step + step / 2 + (step / 2 if gy % 2 else 0), gy * step + step / 2))
    return "".join(out)


def textures():
    t = {}
    # glitter: sparkles of several sizes on lilac
    import random
    rnd = random.Random(11)
    sparks = []
    for _ in range(70):
        x, y, r = rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.choice((3, 4, 6, 9))
        col = rnd.choice(("#FFFFFF", "#FFE7F6", "#FFF3B0", "#D9CCFF"))
        for ox in (-256, 0, 256):
            for oy in (-256, 0, 256):
                sparks.append(f'  <path d="{star_path(x + ox, y + oy, r, r * 0.3, 4)}" fill="{col}"/>\n')
    t["glitter"] = tex("".join(sparks), "#C9A8FF")
    t["stripes"] = tex("".join(f'  <rect x="0" y="{y}" width="256" height="16" fill="#FFFFFF"/>\n'
                               for y in range(0, 256, 32)), "#FF8FB8")
    t["dots"] = tex(tiled(lambda x, y: f'  <circle cx="{f(x)}" cy="{f(y)}" r="9" fill="#FFFFFF"/>\n', 32), "#5CC8E8")
    denim = []
    for i in range(-256, 512, 8):
        denim.append(f'  <path d="M{i},0 L{i + 256},256" stroke="#6F8FC8" stroke-width="3"/>\n')
    for i in range(0, 256, 32):
        denim.append(f'  <path d="M0,{i + 16} L256,{i + 16}" stroke="#A9C2F0" stroke-width="2" stroke-dasharray="10 6" opacity="0.7"/>\n')
    t["denim"] = tex("".join(denim), "#4A6FB0")
    lace = []
    for y in range(0, 256, 64):
        for x in range(0, 256, 64):
            cx, cy = x + 32, y + 32
            lace.append(f'  <circle cx="{cx}" cy="{cy}" r="24" fill="none" stroke="#FFFFFF" stroke-width="4"/>\n')
            lace.append(f'  <circle cx="{cx}" cy="{cy}" r="10" fill="none" stroke="#FFFFFF" stroke-width="3"/>\n')
            for a in range(0, 360, 45):
                ax, ay = cx + 24 * math.cos(math.radians(a)), cy + 24 * math.sin(math.radians(a))
                lace.append(f'  <circle cx="{f(ax)}" cy="{f(ay)}" r="5" fill="#FFFFFF"/>\n')
            lace.append(f'  <circle cx="{x}" cy="{y}" r="4" fill="#FFFFFF"/>\n')
    t["lace"] = tex("".join(lace), "#F7C6D9")
    t["stars"] = tex(tiled(lambda x, y: f'  <path d="{star_path(x, y, 15)}" fill="#FFE066"/>\n', 64), "#3E4A9E")
    t["hearts"] = tex(tiled(lambda x, y: f'  <path d="{heart_path(x, y, 0.9)}" fill="#FF4F8B"/>\n', 64), "#FFE3EE")

    def flower(x, y):
        petals = "".join(f'  <circle cx="{f(x + 11 * math.cos(math.radians(a)))}" cy="{f(y + 11 * math.sin(math.radians(a)))}" r="8" fill="#FFFFFF"/>\n'
                         for a in range(0, 360, 72))
        return petals + f'  <circle cx="{f(x)}" cy="{f(y)}" r="6" fill="#FFC53D"/>\n'
    t["flowers"] = tex(tiled(flower, 64), "#7FD6A8")
    return t


# ---- tool icons (96 x 96, plum on transparent, like the other UI icons) ---------------------------

ICONS = {
    "brush": '<path d="M66 14 L82 30 L46 66 L30 50 Z" fill="#FFD3E6"/><path d="M66 14 L82 30 L46 66 L30 50 Z"/>'
             '<path d="M30 50 C18 52 16 66 12 82 C28 78 42 76 46 66"/>',
    "texture": '<rect x="14" y="14" width="68" height="68" rx="16" fill="#E5D6FF"/><rect x="14" y="14" width="68" height="68" rx="16"/>'
               '<path d="M48 28 L52 42 L66 46 L52 50 L48 64 L44 50 L30 46 L44 42 Z" fill="#5B3A5E" stroke-width="4"/>',
    "eraser": '<path d="M20 60 L52 28 L76 52 L52 76 L36 76 Z" fill="#FFFFFF"/><path d="M20 60 L52 28 L76 52 L52 76 L36 76 Z"/>'
              '<path d="M36 44 L60 68"/><path d="M50 82 H82"/>',
    "bucket": '<path d="M20 40 L52 16 L78 48 L46 72 Z" fill="#CDF3E4"/><path d="M20 40 L52 16 L78 48 L46 72 Z"/>'
              '<path d="M20 40 C14 48 16 58 26 56"/><path d="M80 62 C86 72 86 80 80 82 C74 80 74 72 80 62 Z" fill="#5B3A5E" stroke-width="4"/>',
    "zoom_reset": '<circle cx="42" cy="42" r="24"/><path d="M60 60 L80 80"/><path d="M32 42 H52 M42 32 V52"/>',
    "redo": '<path d="M68 40 H38 A19 19 0 0 0 38 78 H56"/><path d="M54 24 L70 40 L54 56"/>',
    "hanger": '<path d="M48 30 C48 22 58 20 58 28 C58 34 48 36 48 42 L14 66 C10 70 12 74 18 74 H78 C84 74 86 70 82 66 L48 42"/>',
    "page": '<rect x="22" y="12" width="52" height="72" rx="10"/><path d="M36 34 H60 M36 48 H60 M36 62 H52"/>',
}


def icon_svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">\n'
            f'  <g fill="none" stroke="#5B3A5E" stroke-width="8" stroke-linecap="round" stroke-linejoin="round">\n    {body}\n  </g>\n</svg>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(text)


def main():
    outlines = os.path.join(ROOT, "assets", "art", "paintpage", "PaintDressOutline")
    for d in DESIGNS:
        write(os.path.join(outlines, d["name"] + ".svg"), outline_svg(d))
    for name, svg in textures().items():
        write(os.path.join(ROOT, "assets", "art", "paintpage", "PaintTextures", name + ".svg"), svg)
    for name, body in ICONS.items():
        write(os.path.join(ROOT, "assets", "art", "ui", "paint", name + ".svg"), icon_svg(body))
    placements = [dict(uniqueId=d["name"], position=dict(x=0.0, y=round(1024.0 - d["yc"], 1)),
                       scale=dict(x=d["scale"], y=d["scale"]), handFilename=d["arm"]) for d in DESIGNS]
    data = {
        "designs": [dict(UniqueId=d["name"], outlinePath="PaintDressOutline/" + d["name"]) for d in DESIGNS],
        "dressUpData": placements,
        "textures": list(textures().keys()),
        "palette": PALETTE,
    }
    write(os.path.join(ROOT, "assets", "data", "paint", "PaintDesigns.json"), json.dumps(data, indent=2) + "\n")


PALETTE = ["#FF5FA2", "#FF8FB8", "#FFD3E6", "#E8488C", "#FF6F61", "#FF9E7A", "#FFC53D", "#FFF0B8",
           "#B5E86B", "#7FD6A8", "#CDF3E4", "#3CB8A0", "#5CC8E8", "#D3ECFF", "#6F8FF0", "#3E4A9E",
           "#9B7BFF", "#E5D6FF", "#C46BD8", "#8A5A44", "#D9B38C", "#FFFFFF", "#B8B0BE", "#5B3A5E"]

if __name__ == "__main__":
    main()
