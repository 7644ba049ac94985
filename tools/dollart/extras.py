"""Socks, shoes, hats, neck bows, bags, wings and the hand items some coats carry."""
import math
import re

from svgkit import (Svg, circle_d, ellipse_d, heart_d, light_of, line_of, mirror, mirror_pts, mix,
                    shade_of, smooth, sparkle_d, star_d, sym, f, poly)
from body import ANKLE_Y, CX, CROTCH_Y, arm_at, leg_in, leg_out, tw
from fit import leg_left, pattern
from clothes import bow, buttons

WHITE = "#FFFFFF"


# ---------------------------------------------------------------------------- socks
SOCKS = [
    ("Frilly ankle socks", dict(col="#FFFFFF", top=1770, frill="#FFD3E6", line="#D8B8C8")),
    ("Striped knee socks", dict(col="#FFFFFF", top=1580, pat=("stripes", "#FFB3C8"), line="#D89AAE")),
    ("Bow thigh highs", dict(col="#D9C7FF", top=1440, bow="#FF9EC4")),
    ("Polka tights", dict(col="#FFE0EC", top=1150, pat=("dots", "#FFFFFF"), tights=True)),
    ("Heart knee socks", dict(col="#FFD3E6", top=1600, pat=("hearts", "#FF8FB8"))),
    ("Lacy mint socks", dict(col="#CDF3E4", top=1740, frill="#FFFFFF")),
    ("Rainbow over-knees", dict(col="#FFFFFF", top=1480, rainbow=True)),
    ("Fluffy leg warmers", dict(col="#FFF0B8", top=1620, warmers=True)),
]

RAINBOW = ["#FFB3C7", "#FFD2A8", "#FFF0A0", "#C5F0C0", "#B8E0FF", "#D8C8FF"]


def make_sock(i):
    name, p = SOCKS[i]
    s = Svg(f"sock_{i:02d}")
    col = p["col"]
    ln = p.get("line") or line_of(col)
    pat = pattern(s, *p["pat"]) if p.get("pat") else None
    if p.get("rainbow"):
        c = "".join(f'<rect y="{k * 36}" width="60" height="36" fill="{cc}"/>' for k, cc in enumerate(RAINBOW))
        pat = s.pattern(60, 216, c)
    top = p["top"]
    if p.get("tights"):
        from fit import pants_shape
        left = leg_left(1272, ANKLE_Y, 3, foot=True)
        # tights: hips and both legs with feet
        hip = [(512, 1150), (CX - tw(1150) - 3, 1150), (CX - tw(1215) - 3, 1215)]
        k = next(j for j, q in enumerate(left) if q[1] >= 1900)
        outline = hip + left + [(512, CROTCH_Y + 4, 1)]
        d = smooth(outline + mirror_pts(list(reversed(outline[1:-1]))), True, 0.7)
        s.piece(d, col, ln, 6, pattern=pat, shades=[(ellipse_d(512, 1600, 30, 300), shade_of(col), 0.6)])
        return s, name
    if p.get("warmers"):
        for m in (False, True):
            pts = []
            for y in range(top, 1830, 30):
                pts.append((leg_out(y) - 16 - (6 if (y // 30) % 2 else 0), y))
            inner = [(leg_in(y) + 16 + (6 if (y // 30) % 2 else 0), y) for y in range(1800, top - 1, -30)]
            poly_pts = pts + [(leg_out(1830) - 14, 1832), (leg_in(1830) + 14, 1832)] + inner
            if m:
                poly_pts = mirror_pts(poly_pts)
            s.piece(smooth(poly_pts, True, 0.9), col, ln, 6,
                    details=[(f"M{x},{top + 10} L{x},1820", shade_of(col), 5) for x in ((436, 462) if not m else (562, 588))])
        return s, name
    for m in (False, True):
        pts = leg_left(top, ANKLE_Y, 4, foot=True, crotch=False)
        if m:
            pts = mirror_pts(pts)
        s.piece(smooth(pts, True, 0.7), col, ln, 6, pattern=pat,
                shades=[(ellipse_d(486 if not m else 538, 1760, 12, 200), shade_of(col), 0.5)])
        # top band
        xo, xi = leg_out(top) - 6, leg_in(top) + 6
        band = [(xo, top - 4), (xi, top - 4), (xi + 1, top + 24), (xo + 1, top + 24)]
        if m:
            band = mirror_pts(band)
        if p.get("frill"):
            fr = [(xo - 8, top + 4)] + [(xo + (xi - xo) * k / 6, top - 18 - (10 if k % 2 else 0)) for k in range(7)] + \
                [(xi + 8, top + 4), (xi, top + 20), (xo, top + 20)]
            if m:
                fr = mirror_pts(fr)
            s.piece(smooth(fr, True, 0.6), p["frill"], line_of(p["frill"] if p["frill"] != WHITE else "#D8CCE0"), 5)
        else:
            s.piece(smooth(band, True, 0.3), mix(col, "#FFFFFF", 0.3) if not p.get("rainbow") else "#FFFFFF", ln, 5)
        if p.get("bow"):
            bow(s, (xo + xi) / 2 if not m else 1024 - (xo + xi) / 2, top + 10, p["bow"], 0.5)
    return s, name


# ---------------------------------------------------------------------------- shoes
SHOES = [
    ("Pink sneakers", dict(col="#FFB8D0", kind="sneaker", sole="#FFFFFF", lace="#FFFFFF")),
    ("Mary janes", dict(col="#FF7F96", kind="maryjane", strap=True)),
    ("Ballet flats", dict(col="#E3D1FF", kind="flat", ribbon="#E3D1FF")),
    ("Rain boots", dict(col="#FFE07A", kind="boot", top=1640)),
    ("Ankle boots", dict(col="#C99A7A", kind="boot", top=1760, lace="#FFF0D8")),
    ("Knee-high boots", dict(col="#FFFFFF", kind="boot", top=1560, line="#C8B8D0", bow="#FF9EC4")),
    ("Mint sandals", dict(col="#9EE3C8", kind="sandal")),
    ("Bunny slippers", dict(col="#FFFFFF", kind="bunny", line="#D8B8C8")),
    ("Sky high-tops", dict(col="#9FD0FF", kind="hightop", sole="#FFFFFF", lace="#FFFFFF")),
    ("Crystal heels", dict(col="#CDEBFF", kind="heel", gem="#FFFFFF")),
    ("Navy loafers", dict(col="#7F8FD0", kind="loafer", coin="#FFE08A")),
    ("Fluffy snow boots", dict(col="#FFD2E2", kind="boot", top=1740, fluff="#FFFFFF")),
]


def _shoe_base(x, col, ln, kind, s, top_y=1836, extra=0, dets=()):
    """One shoe (left foot at x centre): a chunky rounded front view."""
    w = 47 + extra
    pts = [(x - w + 8, top_y), (x - w, 1872), (x - w - 2, 1902), (x - w + 12, 1926), (x, 1934), (x + w - 12, 1926),
           (x + w + 2, 1902), (x + w, 1872), (x + w - 8, top_y)]
    d = smooth(pts, True, 0.9)
    s.piece(d, col, ln, 7, shades=[(ellipse_d(x + 10, 1920, w, 14), shade_of(col))],
            lights=[(ellipse_d(x - 18, 1880, 14, 9, -20), "#FFFFFF", 0.6)], details=dets)
    return d


def make_shoe(i):
    name, p = SHOES[i]
    s = Svg(f"shoe_{i:02d}")
    col = p["col"]
    ln = p.get("line") or line_of(col)
    kind = p["kind"]
    for m in (False, True):
        x = 450 if not m else 574
        lx = (lambda xx: xx) if not m else (lambda xx: xx)
        if kind in ("boot",):
            top = p["top"]
            xo, xi = leg_out(top) - 14, leg_in(top) + 12
            if m:
                xo, xi = 1024 - xo, 1024 - xi
            shaft = [(xo, top), (xi, top), (xi + (8 if not m else -8), 1850), (xo + (-8 if not m else 8), 1850)]
            s.piece(poly(shaft), col, ln, 7, shades=[(ellipse_d((xo + xi) / 2 + 12, (top + 1850) / 2, 10, (1850 - top) / 2), shade_of(col), 0.7)],
                    details=([(f"M{(xo + xi) / 2},{top + 30} L{(xo + xi) / 2},1830", p["lace"], 5)] if p.get("lace") else []))
            _shoe_base(x, col, ln, kind, s, 1840, 4)
            s.piece(smooth([(xo - 4, top - 12), (xi + 4, top - 12), (xi + 4, top + 22), (xo - 4, top + 22)], True, 0.3),
                    p.get("fluff", shade_of(col, 0.5)), line_of(p.get("fluff", col)) if p.get("fluff") != WHITE else "#D8C0CC", 6)
            if p.get("bow"):
                bow(s, (xo + xi) / 2, top + 6, p["bow"], 0.45)
            s.piece(smooth([(x - 51, 1918), (x + 51, 1918), (x + 48, 1940), (x - 48, 1940)], True, 0.4), shade_of(col, 1.4), ln, 6)
        elif kind == "heel":
            _shoe_base(x, col, ln, kind, s, 1860, -6)
            s.piece(sparkle_d(x, 1880, 16), p["gem"], "#9FC8E8", 3)
            s.piece(poly([(x - 10, 1930), (x + 10, 1930), (x + 6, 1950), (x - 6, 1950)]), col, ln, 5)
        elif kind == "sandal":
            s.piece(smooth([(x - 50, 1912), (x + 50, 1912), (x + 48, 1934), (x - 48, 1934)], True, 0.4), "#FFF3D8", "#D8B890", 6)
            for yy in (1856, 1890):
                s.piece(smooth([(x - 44, yy - 12), (x + 44, yy - 12), (x + 46, yy + 8), (x - 46, yy + 8)], True, 0.4), col, ln, 6)
            s.piece(circle_d(x, 1870, 12), "#FFB8D0", "#D87A9A", 4)
        elif kind == "bunny":
            _shoe_base(x, col, ln, kind, s, 1836, 14)
            for ex in (-22, 22):
                s.piece(ellipse_d(x + ex, 1824, 14, 40, ex * 0.8), col, ln, 6, shades=[(ellipse_d(x + ex, 1828, 6, 26, ex * 0.8), "#FFC2D8")])
            for ex in (-16, 16):
                s.path(circle_d(x + ex, 1884, 5), "#5B3A5E")
            s.path(ellipse_d(x, 1900, 7, 5), "#FF9EC4")
        else:
            dets = []
            if kind in ("sneaker", "hightop"):
                dets = [(f"M{x - 22},{1862 + k * 14} L{x + 22},{1862 + k * 14}", p["lace"], 5) for k in range(3)]
            _shoe_base(x, col, ln, kind, s, 1800 if kind == "hightop" else 1840, 6, dets)
            if kind in ("sneaker", "hightop"):
                s.piece(smooth([(x - 54, 1912), (x + 54, 1912), (x + 50, 1942), (x - 50, 1942)], True, 0.4), p["sole"], "#D0C0CC", 6)
                s.piece(star_d(x + (-24 if not m else 24), 1890, 12), "#FFFFFF", ln, 3)
            if kind == "hightop":
                s.piece(circle_d(x + (-34 if not m else 34), 1820, 14), "#FFFFFF", ln, 4)
            if kind == "maryjane":
                s.line(f"M{x - 44},1858 L{x + 44},1858", mix(col, "#000000", 0.15), 12)
                buttons(s, x + (28 if not m else -28), [1858], "#FFE08A", 8)
            if kind == "flat":
                bow(s, x, 1852, p["ribbon"], 0.4)
                rc = line_of(p["ribbon"])
                for sx in (-1, 1):
                    s.line(f"M{x + sx * 16},1846 L{x - sx * 30},1790 L{x + sx * 30},1736", rc, 5)
            if kind == "loafer":
                s.piece(smooth([(x - 34, 1862), (x + 34, 1862), (x + 30, 1880), (x - 30, 1880)], True, 0.3), shade_of(col, 0.6), ln, 5)
                s.piece(circle_d(x, 1871, 7), p["coin"], line_of(p["coin"]), 3)
    return s, name


# hats drawn around a nominal head are lowered to sit snugly on the hair
HAT_DROP = {"beret": 36, "witch": 56, "sunhat": 44}


# ---------------------------------------------------------------------------- hats
HATS = [
    ("Beret", "beret", "#FF9EB8"), ("Golden crown", "crown", "#FFD36A"), ("Witch hat", "witch", "#A88BE8"),
    ("Cat ears", "cat", "#FFC8DC"), ("Bunny ears", "bunny", "#FFFFFF"), ("Flower crown", "flowers", "#FFB3C7"),
    ("Bow headband", "bowband", "#FF8FB8"), ("Sun hat", "sunhat", "#FFF0B8"), ("Pom beanie", "beanie", "#BFE2FF"),
    ("Star tiara", "tiara", "#DDEBFF"),
]


def make_hat(i):
    name, kind, col = HATS[i]
    s = Svg(f"hat_{i:02d}")
    ln = line_of(col if col != WHITE else "#D8CCE0")
    if kind == "beret":
        d = smooth([(250, 330), (300, 230), (420, 170), (560, 160), (700, 190), (800, 250), (820, 320), (760, 350),
                    (600, 330), (420, 330), (300, 360)], True)
        s.piece(d, col, ln, 7, shades=[(ellipse_d(560, 330, 260, 40), shade_of(col))],
                lights=[(ellipse_d(430, 220, 70, 26, -10), "#FFFFFF", 0.4)])
        s.piece(smooth([(530, 170), (540, 140), (556, 144), (552, 172)], True), shade_of(col, 0.6), ln, 6)
    elif kind == "crown":
        pts = [(380, 300), (370, 170, 1), (420, 230), (446, 140, 1), (480, 220), (512, 120, 1), (544, 220), (578, 140, 1),
               (604, 230), (654, 170, 1), (644, 300)]
        s.piece(smooth(pts, True, 0.4), col, line_of(col), 7, shades=[(ellipse_d(512, 300, 140, 26), shade_of(col))],
                lights=[(ellipse_d(450, 250, 16, 30), "#FFFFFF", 0.5)])
        for x, c in ((446, "#FF8FB8"), (512, "#9FD0FF"), (578, "#B8F0C8")):
            s.piece(ellipse_d(x, 266, 14, 18), c, line_of(c), 4)
        for x in (370, 446, 512, 578, 654):
            y = {370: 170, 446: 140, 512: 120, 578: 140, 654: 170}[x]
            s.piece(circle_d(x, y, 10), "#FFFFFF", line_of(col), 4)
    elif kind == "witch":
        brim = ellipse_d(512, 280, 360, 60, -4)
        s.piece(brim, col, ln, 7, shades=[(ellipse_d(512, 300, 330, 30, -4), shade_of(col))])
        cone = smooth([(370, 270), (430, 150), (500, 70), (610, 16, 1), (590, 70), (590, 130), (640, 270)], True, 0.7)
        s.piece(cone, col, ln, 7, shades=[(ellipse_d(600, 180, 40, 120), shade_of(col))])
        s.piece(smooth([(372, 230), (640, 230), (646, 276), (366, 276)], True, 0.3), "#FFB8D0", line_of("#FFB8D0"), 6)
        s.piece(star_d(560, 120, 26, 10), "#FFE27A", "#D8A830", 4)
        s.piece(star_d(470, 190, 16, -8), "#FFE27A", "#D8A830", 3)
    elif kind in ("cat", "bunny"):
        band = smooth([(246, 440), (300, 300), (400, 222), (512, 200), (624, 222), (724, 300), (778, 440), (760, 446),
                       (706, 310), (620, 240), (512, 220), (404, 240), (318, 310), (264, 446)], True, 0.9)
        s.piece(band, "#FF9EC4" if kind == "cat" else "#C8B4F0", line_of("#FF9EC4" if kind == "cat" else "#C8B4F0"), 5)
        for sx in (-1, 1):
            if kind == "cat":
                ear = [(512 + sx * 80, 220), (512 + sx * 200, 60, 1), (512 + sx * 230, 270)]
                inner = [(512 + sx * 110, 220), (512 + sx * 196, 100, 1), (512 + sx * 212, 250)]
                s.piece(smooth(ear, True, 0.5), col, ln, 7)
                s.piece(smooth(inner, True, 0.5), "#FF9EC4", "#E07AA8", 4)
            else:
                ear = ellipse_d(512 + sx * 104, 130, 44, 118, sx * 12)
                s.piece(ear, col, ln, 7, shades=[(ellipse_d(512 + sx * 104, 140, 20, 86, sx * 12), "#FFC2D8")])
        if kind == "bunny":
            bow(s, 640, 240, "#FF9EC4", 0.7)
    elif kind == "flowers":
        cols = ["#FFB3C7", "#FFF0A0", "#C8B4F0", "#BFE2FF", "#FFC9A8"]
        for k in range(11):
            a = math.radians(198 + k * 14.4)
            x, y = 512 + 300 * math.cos(a), 540 + 330 * math.sin(a)
            if k % 2:
                s.piece(ellipse_d(x, y, 20, 36, math.degrees(a) + 90), "#9EE3A8", "#5EAA6E", 4)
        for k in range(10):
            a = math.radians(202 + k * 15)
            x, y = 512 + 306 * math.cos(a), 540 + 336 * math.sin(a)
            c = cols[k % 5]
            for j in range(5):
                b = j * 2 * math.pi / 5 + k
                s.piece(circle_d(x + 17 * math.cos(b), y + 17 * math.sin(b), 15), c, line_of(c), 4)
            s.piece(circle_d(x, y, 11), "#FFE27A", "#D8A830", 3)
    elif kind == "bowband":
        band = smooth([(246, 440), (300, 300), (400, 222), (512, 200), (624, 222), (724, 300), (778, 440), (760, 446),
                       (706, 310), (620, 240), (512, 220), (404, 240), (318, 310), (264, 446)], True, 0.9)
        s.piece(band, col, ln, 5)
        bow(s, 640, 230, col, 1.6)
    elif kind == "sunhat":
        brim = ellipse_d(512, 300, 420, 80, -3)
        s.piece(brim, col, ln, 7, shades=[(ellipse_d(512, 330, 380, 40, -3), shade_of(col))])
        crown = smooth([(330, 300), (350, 180), (440, 130), (584, 130), (674, 180), (694, 300)], True)
        s.piece(crown, col, ln, 7, lights=[(ellipse_d(450, 180, 50, 24, -10), "#FFFFFF", 0.5)])
        s.piece(smooth([(334, 250), (690, 250), (694, 298), (330, 298)], True, 0.3), "#FF9EB8", line_of("#FF9EB8"), 6)
        for k, c in enumerate(("#FFFFFF", "#FFB3C7", "#FFFFFF")):
            cx = 640 + k * 26
            for j in range(5):
                b = j * 2 * math.pi / 5
                s.piece(circle_d(cx + 12 * math.cos(b), 270 + 12 * math.sin(b), 11), c, "#D88AA0", 3)
            s.piece(circle_d(cx, 270, 7), "#FFE27A", "#D8A830", 2)
    elif kind == "beanie":
        d = smooth([(240, 420), (260, 280), (360, 180), (512, 150), (664, 180), (764, 280), (784, 420)], True)
        s.piece(d, col, ln, 7, details=[(f"M{x},{200 + abs(x - 512) * 0.2} L{x + (x - 512) * 0.08},380", shade_of(col), 5) for x in range(320, 720, 40)])
        s.piece(smooth([(236, 360), (512, 340), (788, 360), (792, 440), (512, 420), (232, 440)], True, 0.4), shade_of(col, 0.7), ln, 7)
        s.piece(circle_d(512, 140, 56), "#FFFFFF", "#C8C8E0", 6, details=[("M480,130 q12,-12 24,0 M510,160 q12,-12 24,0", "#D8D8EE", 4)])
    elif kind == "tiara":  # noqa: E501
        pts = [(392, 300), (420, 250), (470, 226), (512, 150, 1), (554, 226), (604, 250), (632, 300), (600, 290), (512, 270), (424, 290)]
        s.piece(smooth(pts, True, 0.6), col, "#8FB0D8", 6, lights=[(ellipse_d(490, 230, 8, 20), "#FFFFFF", 0.8)])
        s.piece(star_d(512, 220, 30, 0, 0.48), "#FFF0A0", "#D8B040", 4)
        for x in (440, 584):
            s.piece(ellipse_d(x, 268, 10, 12), "#FFB8D0", "#D07AA0", 3)
    drop = HAT_DROP.get(kind)
    if drop:
        s.body = [f'<g transform="translate(0,{drop})">'] + s.body + ["</g>"]
    return s, name


# ---------------------------------------------------------------------------- neck bows
NECKBOWS = [
    ("Big ribbon", "ribbon", "#FF8FB8"), ("Bow tie", "bowtie", "#7F95D8"), ("Sailor scarf", "scarf", "#FF7F96"),
    ("Pearl necklace", "pearls", "#FFFFFF"), ("Heart locket", "locket", "#FFD36A"), ("Velvet choker", "choker", "#A88BE8"),
    ("Cosy scarf", "knit", "#BDEFDC"), ("Flower lei", "lei", "#FFB3C7"),
]


def make_neckbow(i):
    name, kind, col = NECKBOWS[i]
    s = Svg(f"neckbow_{i:02d}")
    ln = line_of(col if col != WHITE else "#D8CCE0")
    y = 952
    if kind == "ribbon":
        bow(s, 512, y + 6, col, 1.2)
    elif kind == "bowtie":
        for sx in (-1, 1):
            s.piece(smooth([(512, y), (512 + sx * 50, y - 26, 1), (512 + sx * 54, y + 30, 1)], True, 0.4), col, ln, 6)
        s.piece(ellipse_d(512, y + 2, 14, 16), shade_of(col, 0.5), ln, 5)
    elif kind == "scarf":
        s.piece(smooth([(470, 930), (512, 950), (554, 930), (560, 960), (512, 980), (464, 960)], True), col, ln, 6)
        s.piece(smooth([(500, 970), (470, 1060, 1), (500, 1050), (512, 1074, 1), (524, 1050), (554, 1060, 1), (524, 970)], True, 0.4), col, ln, 6)
        s.piece(ellipse_d(512, 972, 20, 16), shade_of(col, 0.5), ln, 5)
    elif kind == "pearls":
        for k in range(15):
            a = math.radians(20 + k * 10)
            x, yy = 512 + 66 * math.cos(a) * 1.05, 930 + 50 * math.sin(a)
            s.piece(circle_d(x, yy, 10), "#FFFFFF", "#D0C0D8", 4, lights=[(circle_d(x - 3, yy - 3, 3), "#FFFFFF")],
                    shades=[(circle_d(x + 3, yy + 4, 6), "#EDE4F2")])
    elif kind == "locket":
        s.line("M450,930 Q512,1010 574,930", "#E8B84A", 5)
        s.piece(heart_d(512, 1010, 58), col, line_of(col), 5, lights=[(ellipse_d(500, 994, 6, 4, -30), "#FFFFFF", 0.9)])
        s.piece(heart_d(512, 1012, 30), "#FF8FB8", "#D0607E", 3)
    elif kind == "choker":
        s.piece(smooth([(474, 906), (512, 916), (550, 906), (554, 930), (512, 940), (470, 930)], True, 0.6), col, ln, 5)
        s.piece(heart_d(512, 950, 34), "#FF9EC4", "#D0607E", 4)
    elif kind == "knit":
        s.piece(smooth([(444, 930), (512, 950), (580, 930), (594, 972), (512, 996), (430, 972)], True, 0.8), col, ln, 7,
                details=[(f"M{x},{950 + abs(x - 512) * -0.2} l0,30", shade_of(col), 5) for x in range(450, 590, 20)])
        tail = smooth([(540, 980), (590, 990), (596, 1140), (550, 1140)], True, 0.3)
        s.piece(tail, col, ln, 7, details=[(f"M{x},1146 l0,16", col, 7) for x in (558, 574, 590)] + [("M548,1030 L594,1030", shade_of(col), 5), ("M550,1080 L596,1080", shade_of(col), 5)])
    elif kind == "lei":
        cols = ["#FFB3C7", "#FFF0A0", "#C8B4F0", "#FFFFFF", "#FFC9A8"]
        for k in range(9):
            a = math.radians(10 + k * 20)
            x, yy = 512 + 96 * math.cos(a), 936 + 70 * math.sin(a)
            c = cols[k % 5]
            for j in range(5):
                b = j * 2 * math.pi / 5 + k
                s.piece(circle_d(x + 12 * math.cos(b), yy + 12 * math.sin(b), 11), c, line_of(c if c != WHITE else "#D8CCE0"), 3)
            s.piece(circle_d(x, yy, 7), "#FFE27A", "#D8A830", 2)
    return s, name


# ---------------------------------------------------------------------------- bags
BAGS = [
    ("Bunny backpack", "bunnypack", "#FFC8DC"), ("Heart purse", "heart", "#FF8FB8"), ("Star crossbody", "star", "#FFE07A"),
    ("Satchel", "satchel", "#C99A7A"), ("Picnic basket", "basket", "#E8C48A"), ("Teddy backpack", "teddy", "#D8A880"),
    ("Strawberry purse", "berry", "#FF7F96"), ("Kitty bag", "kitty", "#C8B4F0"),
]


def _strap(s, a, b, col, ln, w=12):
    s.line(f"M{f(a[0])},{f(a[1])} L{f(b[0])},{f(b[1])}", ln, w + 6)
    s.line(f"M{f(a[0])},{f(a[1])} L{f(b[0])},{f(b[1])}", col, w)


def make_bag(i):
    name, kind, col = BAGS[i]
    s = Svg(f"bag_{i:02d}")
    ln = line_of(col)
    if kind in ("bunnypack", "teddy"):
        # straps over the shoulders, the backpack's little ears sewn on the strap tops: on the
        # shoulders, clear of the jaw and of any hair that falls beside the face
        for sx in (-1, 1):
            strap = smooth([(512 + sx * 70, 946), (512 + sx * 98, 944), (512 + sx * 96, 1140), (512 + sx * 74, 1140)], True, 0.4)
            s.piece(strap, col, ln, 6)
            buttons(s, 512 + sx * 85, [1130], "#FFFFFF", 9)
        if kind == "bunnypack":
            for sx in (-1, 1):
                s.piece(ellipse_d(512 + sx * 100, 972, 17, 40, sx * 14), col, ln, 6,
                        shades=[(ellipse_d(512 + sx * 100, 978, 7, 27, sx * 14), "#FF9EC4")])
        else:
            for sx in (-1, 1):
                s.piece(circle_d(512 + sx * 94, 968, 24), col, ln, 6, shades=[(circle_d(512 + sx * 94, 968, 12), "#F0C8A8")])
    elif kind in ("heart", "star", "satchel", "berry", "kitty"):
        bx, by = 652, 1230
        _strap(s, (440, 946), (bx - 10, by - 50), mix(col, "#FFFFFF", 0.3), ln, 10)
        if kind == "heart":
            s.piece(heart_d(bx, by + 26, 140, 8), col, ln, 7, lights=[(ellipse_d(bx - 30, by - 14, 14, 9, -30), "#FFFFFF", 0.7)],
                    shades=[(ellipse_d(bx + 20, by + 40, 40, 20), shade_of(col))])
            s.piece(heart_d(bx, by + 20, 40, 8), "#FFFFFF", ln, 4)
        elif kind == "star":
            s.piece(star_d(bx, by, 76, 8, 0.52), col, ln, 7, lights=[(ellipse_d(bx - 20, by - 20, 12, 8, -30), "#FFFFFF", 0.7)])
            s.path(circle_d(bx - 16, by + 2, 5), "#5B3A5E")
            s.path(circle_d(bx + 16, by + 2, 5), "#5B3A5E")
            s.line(f"M{bx - 8},{by + 14} q8,8 16,0", "#5B3A5E", 4)
        elif kind == "satchel":
            d = smooth([(bx - 70, by - 50, 1), (bx + 70, by - 50, 1), (bx + 74, by + 50), (bx + 60, by + 64), (bx - 60, by + 64), (bx - 74, by + 50)], True, 0.4)
            s.piece(d, col, ln, 7, shades=[(ellipse_d(bx, by + 60, 80, 14), shade_of(col))])
            flap = smooth([(bx - 74, by - 50, 1), (bx + 74, by - 50, 1), (bx + 70, by + 4), (bx, by + 16), (bx - 70, by + 4)], True, 0.4)
            s.piece(flap, shade_of(col, 0.5), ln, 6)
            s.piece(heart_d(bx, by + 14, 30), "#FFE08A", line_of("#FFE08A"), 4)
        elif kind == "berry":
            d = smooth([(bx, by + 80), (bx - 66, by + 10), (bx - 60, by - 40), (bx, by - 54), (bx + 60, by - 40), (bx + 66, by + 10)], True)
            s.piece(d, col, ln, 7, details=[(f"M{bx + dx},{by + dy}l0,1", "#FFF3B0", 8) for dx, dy in ((-30, -10), (10, -20), (30, 10), (-10, 20), (-36, 30), (20, 44))])
            s.piece(star_d(bx, by - 50, 34, 0, 0.45), "#8EDB8E", "#4F9A5A", 5)
        else:
            d = smooth([(bx - 70, by - 30), (bx - 60, by - 90, 1), (bx - 24, by - 50), (bx + 24, by - 50), (bx + 60, by - 90, 1),
                        (bx + 70, by - 30), (bx + 66, by + 50), (bx, by + 66), (bx - 66, by + 50)], True, 0.6)
            s.piece(d, col, ln, 7, shades=[(ellipse_d(bx, by + 52, 60, 14), shade_of(col))])
            for sx in (-1, 1):
                s.path(ellipse_d(bx + sx * 24, by, 7, 10), "#5B3A5E")
                s.path(ellipse_d(bx + sx * 40, by + 24, 12, 7), "#FF9EC4", op=0.8)
            s.path(smooth([(bx - 6, by + 14), (bx + 6, by + 14), (bx, by + 20)], True), "#FF8FB8")
    elif kind == "basket":
        bx, by = 330, 1330
        s.line(f"M{bx - 60},{by - 20} Q{bx},{by - 140} {bx + 60},{by - 20}", "#C8A060", 10)
        d = smooth([(bx - 76, by - 24, 1), (bx + 76, by - 24, 1), (bx + 60, by + 60), (bx - 60, by + 60)], True, 0.3)
        s.piece(d, col, line_of(col), 7, pattern=pattern(s, "gingham", "#D8A860", 0.6))
        s.piece(smooth([(bx - 60, by - 30), (bx - 20, by - 60), (bx + 30, by - 50), (bx + 60, by - 30)], True), "#FFFFFF", "#E0A0B8", 5,
                pattern=pattern(s, "gingham", "#FF9EB8", 0.5))
    return s, name


# ---------------------------------------------------------------------------- wings
WINGS = [
    ("Butterfly wings", "butterfly", "#FFC2E0", False), ("Angel wings", "angel", "#FFFFFF", True),
    ("Fairy wings", "fairy", "#CDF3F0", False), ("Bat wings", "bat", "#B8A0E0", False),
    ("Dragon wings", "dragon", "#9EE3B8", True), ("Bee wings", "bee", "#E8F6FF", False),
    ("Heart wings", "heart", "#FFB3C8", False), ("Grand butterfly wings", "butterfly_big", "#C8B4F8", True),
]


def _wing_pair(s, pts_l, col, ln, shades=(), details=(), op=1.0, sw=7):
    for m in (False, True):
        pts = mirror_pts(pts_l) if m else pts_l
        d = smooth(pts, True, 0.9)
        sh = [(smooth(mirror_pts(p[0]) if m else p[0], True), p[1]) + tuple(p[2:]) for p in shades]
        de = [(smooth(mirror_pts(p[0]) if m else p[0], False), p[1]) + tuple(p[2:]) for p in details]
        s.piece(d, col, ln, sw, shades=sh, details=de, op=op)


def make_wing(i):
    name, kind, col, special = WINGS[i]
    s = Svg(f"wing_{i:02d}")
    ln = line_of(col if col != WHITE else "#D8CCE0")
    if kind in ("butterfly", "butterfly_big"):
        k = 1.0 if kind == "butterfly" else 1.5
        cx, cy = 500, 1040
        up = [(cx, cy), (cx - 120 * k, cy - 230 * k), (cx - 280 * k, cy - 290 * k), (cx - 350 * k, cy - 200 * k),
              (cx - 300 * k, cy - 40 * k), (cx - 160 * k, cy + 10)]
        lo = [(cx, cy + 10), (cx - 150 * k, cy + 40 * k), (cx - 250 * k, cy + 150 * k), (cx - 200 * k, cy + 250 * k),
              (cx - 90 * k, cy + 200 * k), (cx - 20, cy + 60)]
        c2 = mix(col, "#FFFFFF", 0.35)
        _wing_pair(s, lo, c2, ln, shades=[([(cx - 170 * k, cy + 120 * k), (cx - 200 * k, cy + 180 * k), (cx - 140 * k, cy + 170 * k)], "#FFFFFF", 0.6)])
        _wing_pair(s, up, col, ln, shades=[([(cx - 240 * k, cy - 220 * k), (cx - 300 * k, cy - 180 * k), (cx - 260 * k, cy - 110 * k), (cx - 200 * k, cy - 150 * k)], "#FFFFFF", 0.6),
                                            ([(cx - 40, cy), (cx - 150 * k, cy - 150 * k), (cx - 110 * k, cy - 40 * k)], shade_of(col), 0.8)],
                   details=[([(cx - 10, cy - 10), (cx - 180 * k, cy - 190 * k), (cx - 300 * k, cy - 190 * k)], ln, 5, 0.5)])
        for m in (1, -1):
            s.piece(circle_d(512 + m * 200 * k, cy - 130 * k, 18 * k), "#FFFFFF", ln, 4)
    elif kind == "angel":
        cx, cy = 490, 1000
        pts = [(cx, cy - 20), (cx - 100, cy - 180), (cx - 250, cy - 300), (cx - 420, cy - 330), (cx - 440, cy - 250),
               (cx - 470, cy - 190, 1), (cx - 430, cy - 160), (cx - 460, cy - 90, 1), (cx - 410, cy - 70), (cx - 430, cy, 1),
               (cx - 370, cy + 10), (cx - 380, cy + 90, 1), (cx - 300, cy + 80), (cx - 280, cy + 160, 1), (cx - 200, cy + 120),
               (cx - 150, cy + 190, 1), (cx - 100, cy + 110), (cx - 30, cy + 90)]
        _wing_pair(s, pts, col, "#C8B8D8", shades=[([(cx - 430, cy - 160), (cx - 300, cy - 120), (cx - 200, cy + 20), (cx - 380, cy + 20)], "#EFE8F4")],
                   details=[([(cx - 60, cy - 60), (cx - 200, cy - 160), (cx - 380, cy - 220)], "#C8B8D8", 5, 0.7),
                            ([(cx - 80, cy + 20), (cx - 220, cy - 40), (cx - 390, cy - 90)], "#C8B8D8", 5, 0.7)])
    elif kind == "fairy":
        cx, cy = 500, 1060
        up = [(cx, cy), (cx - 80, cy - 250), (cx - 160, cy - 330), (cx - 220, cy - 300), (cx - 170, cy - 120), (cx - 60, cy - 10)]
        lo = [(cx, cy + 10), (cx - 120, cy + 60), (cx - 200, cy + 170), (cx - 160, cy + 210), (cx - 60, cy + 110)]
        _wing_pair(s, lo, mix(col, "#FFFFFF", 0.3), "#8ACAC8", op=0.9)
        _wing_pair(s, up, col, "#8ACAC8", shades=[([(cx - 150, cy - 280), (cx - 190, cy - 260), (cx - 150, cy - 180)], "#FFFFFF", 0.7)],
                   details=[([(cx - 10, cy - 10), (cx - 120, cy - 200), (cx - 170, cy - 290)], "#8ACAC8", 4, 0.6)], op=0.92)
        for (x, y) in ((330, 800), (700, 780), (290, 1150), (730, 1180)):
            s.piece(sparkle_d(x, y, 22), "#FFFFFF", "#8ACAC8", 3)
    elif kind == "bat":
        cx, cy = 492, 1000
        pts = [(cx, cy - 20), (cx - 120, cy - 160), (cx - 300, cy - 230, 1), (cx - 320, cy - 120), (cx - 380, cy - 60, 1),
               (cx - 320, cy - 30), (cx - 320, cy + 60, 1), (cx - 250, cy + 20), (cx - 200, cy + 100, 1), (cx - 150, cy + 40),
               (cx - 60, cy + 80, 1)]
        _wing_pair(s, pts, col, ln, shades=[([(cx - 60, cy), (cx - 250, cy - 150), (cx - 200, cy + 60)], shade_of(col), 0.8)],
                   details=[([(cx - 40, cy - 10), (cx - 300, cy - 220)], ln, 5, 0.6), ([(cx - 40, cy), (cx - 370, cy - 60)], ln, 5, 0.6),
                            ([(cx - 40, cy + 10), (cx - 310, cy + 50)], ln, 5, 0.6)])
    elif kind == "dragon":
        cx, cy = 490, 980
        pts = [(cx, cy), (cx - 80, cy - 260), (cx - 220, cy - 420, 1), (cx - 260, cy - 330), (cx - 380, cy - 300, 1),
               (cx - 380, cy - 200), (cx - 470, cy - 120, 1), (cx - 420, cy - 40), (cx - 460, cy + 60, 1), (cx - 360, cy + 40),
               (cx - 330, cy + 150, 1), (cx - 240, cy + 90), (cx - 150, cy + 170, 1), (cx - 80, cy + 80)]
        _wing_pair(s, pts, col, ln, shades=[([(cx - 60, cy), (cx - 220, cy - 380), (cx - 450, cy - 100), (cx - 300, cy + 100)], shade_of(col), 0.55)],
                   details=[([(cx - 30, cy - 10), (cx - 220, cy - 410)], ln, 7), ([(cx - 40, cy), (cx - 370, cy - 290)], ln, 6, 0.8),
                            ([(cx - 40, cy + 10), (cx - 460, cy - 110)], ln, 6, 0.8), ([(cx - 40, cy + 20), (cx - 450, cy + 60)], ln, 6, 0.8),
                            ([(cx - 40, cy + 30), (cx - 330, cy + 140)], ln, 6, 0.8)])
        for sx in (-1, 1):
            s.piece(star_d(512 + sx * 260, 570, 20, 0, 0.5), "#FFE27A", "#D8A830", 4)
    elif kind == "bee":
        cx, cy = 500, 1040
        for (a, r1, r2, dy) in ((-40, 150, 80, -70), (20, 110, 60, 60)):
            for m in (-1, 1):
                d = ellipse_d(512 + m * (r1 + 10), cy + dy, r1, r2, a * -m)
                s.piece(d, col, "#9FC0D8", 6, lights=[(ellipse_d(512 + m * (r1 - 10), cy + dy - 20, r1 * 0.4, r2 * 0.3, a * -m), "#FFFFFF", 0.8)], op=0.9)
    elif kind == "heart":
        for m in (-1, 1):
            d = heart_d(512 + m * 250, 1010, 300, m * 58)
            s.piece(d, col, ln, 7, shades=[(heart_d(512 + m * 262, 1010, 190, m * 58), mix(col, "#FFFFFF", 0.4))],
                    lights=[(ellipse_d(512 + m * 300, 930, 26, 14, m * 30), "#FFFFFF", 0.8)])
    k, dy = WING_FIT[kind]
    if k != 1.0 or dy:
        # grow the wing about its root on the upper back and lift it to the shoulder blades,
        # keeping the outline as thick as everywhere else
        body = [re.sub(r'stroke-width="([0-9.]+)"', lambda m_: f'stroke-width="{float(m_.group(1)) / k:.1f}"', b) for b in s.body]
        s.body = [f'<g transform="translate(512,{1010 + dy}) scale({k}) translate(-512,-1010)">'] + body + ["</g>"]
    return s, name, special


WING_FIT = {"butterfly": (1.3, -50), "angel": (1.0, 10), "fairy": (1.6, -70), "bat": (1.2, -20),
            "dragon": (1.0, 20), "bee": (1.45, -50), "heart": (1.0, 0), "butterfly_big": (0.95, -50)}


# ---------------------------------------------------------------------------- hand items
HAND_ITEMS = {
    "outcoat_04": "Little umbrella",
    "outcoat_05": "Heart handbag",
    "outcoat_09": "Paper fan",
}


def make_hand_item(coat):
    s = Svg(f"hand_{coat}")
    p, d, n = arm_at(1.0)
    hx, hy = 1024 - p[0], p[1] + 34  # held in the doll's left hand (viewer's right)
    if coat == "outcoat_05":
        s.line(f"M{hx - 26},{hy - 4} Q{hx},{hy + 70} {hx + 26},{hy - 4}", "#D8507E", 8)
        s.piece(heart_d(hx + 2, hy + 150, 120), "#FF8FB8", "#D0607E", 7,
                lights=[(ellipse_d(hx - 22, hy + 80, 12, 8, -30), "#FFFFFF", 0.7)])
        s.piece(heart_d(hx + 2, hy + 140, 34), "#FFFFFF", "#D0607E", 4)
    elif coat == "outcoat_04":
        s.line(f"M{hx},{hy - 10} L{hx + 30},{hy + 330}", "#C8A060", 10)
        s.piece(smooth([(hx + 4, hy + 30), (hx + 50, hy + 120), (hx + 70, hy + 300, 1), (hx + 30, hy + 300), (hx - 8, hy + 140)], True, 0.7),
                "#FF9EB8", line_of("#FF9EB8"), 6, pattern=pattern(s, "dots", "#FFFFFF", 0.6))
        s.line(f"M{hx + 30},{hy + 330} q0,24 -22,22", "#C8A060", 10)
    else:
        cx, cy = hx + 10, hy - 40
        pts = [(cx, cy + 40)]
        for k in range(9):
            a = math.radians(-160 + k * 17.5)
            pts.append((cx + 150 * math.cos(a), cy + 150 * math.sin(a)))
        s.piece(smooth(pts, True, 0.3), "#FFD3E6", "#D07AA0", 6,
                details=[(f"M{cx},{cy + 40} L{cx + 150 * math.cos(math.radians(-160 + k * 17.5)):.1f},{cy + 150 * math.sin(math.radians(-160 + k * 17.5)):.1f}", "#E8A0C0", 4) for k in range(1, 8)])
        for k in range(3):
            a = math.radians(-120 + k * 30)
            s.piece(circle_d(cx + 100 * math.cos(a), cy + 100 * math.sin(a), 14), "#FF8FB8", "#D0607E", 3)
        s.piece(circle_d(cx, cy + 40, 8), "#C8A060", "#8A6A30", 3)
    return s
