"""Clothing pictures: inside shirts, trousers, skirts, dresses, outer coats, socks and shoes, and the
arm pictures that dresses and coats choose by name."""
import math

from svgkit import (Svg, circle_d, ellipse_d, heart_d, light_of, line_of, mirror, mirror_pts, mix,
                    shade_of, smooth, sparkle_d, star_d, sym, f, poly)
from body import (ARM_FILL, ARM_S, CROTCH_Y, CX, HIP_Y, SKIN_LINE_K, SKIN_SHADE_K, WAIST_Y, ANKLE_Y,
                  arm_at, arm_hw, arm_side, hand_pts, leg_in, leg_out, skin_arm, tw)
import fit
from fit import (leg_left, neckline, pants_shape, pattern, pleat_lines, shorts_shape, skirt_shape,
                 sleeve, top_shape)

WHITE = "#FFFFFF"


def side_shades(col, x_in=40, y0=990, y1=1400):
    """Soft shade down both sides of a torso piece."""
    sh = shade_of(col)
    out = []
    for m in (False, True):
        pts = [(300, y0), (CX - tw(1100) + x_in * 0.45, y0 + 60), (CX - tw(1200) + x_in * 0.6, 1200),
               (CX - tw(1300) + x_in * 0.5, y1), (300, y1)]
        out.append((smooth(mirror_pts(pts) if m else pts, True), sh, 0.55))
    return out


def bow(s, x, y, col, size=1.0, rot=0):
    lc = line_of(col)
    k = size
    for sx in (-1, 1):
        wing = [(x, y), (x + sx * 30 * k, y - 30 * k), (x + sx * 62 * k, y - 24 * k),
                (x + sx * 64 * k, y + 20 * k), (x + sx * 30 * k, y + 26 * k)]
        s.piece(smooth(wing, True, 0.8), col, lc, 6, shades=[(ellipse_d(x + sx * 44 * k, y + 12 * k, 22 * k, 10 * k), shade_of(col))])
        tail = [(x + sx * 6 * k, y + 6 * k), (x + sx * 34 * k, y + 70 * k, 1), (x + sx * 22 * k, y + 62 * k),
                (x + sx * 14 * k, y + 76 * k, 1)]
        s.piece(smooth(tail, True, 0.5), col, lc, 5)
    s.piece(ellipse_d(x, y, 16 * k, 18 * k), shade_of(col, 0.5), lc, 6)


def buttons(s, x, ys, col="#FFFFFF", r=10):
    for y in ys:
        s.piece(circle_d(x, y, r), col, line_of(col), 4,
                details=[(f"M{x - 3},{y}l0,1 M{x + 3},{y}l0,1", line_of(col), 3)])


def sailor_collar(s, col, trim="#FFFFFF", tie="#FF6F91", deep=1060):
    left = [(512, deep, 1), (474, 966), (462, 934), (430, 948), (400, 966), (386, 1000), (392, 1030),
            (440, 1024), (480, 1040)]
    for pts in (left, mirror_pts(left)):
        s.piece(smooth(pts, True, 0.6), col, line_of(col), 6,
                details=[(smooth([(p[0] + (8 if p[0] < 512 else -8), p[1] + 0) for p in pts[2:7]], False), trim, 5)])
    bow(s, 512, deep - 10, tie, 0.8)


def peter_pan_collar(s, col="#FFFFFF", y=944):
    for sx in (-1, 1):
        pts = [(512, y + 4, 1), (512 + sx * 60, y - 12), (512 + sx * 96, y + 10), (512 + sx * 84, y + 50),
               (512 + sx * 40, y + 56), (512 + sx * 6, y + 30)]
        s.piece(smooth(pts, True), col, line_of(col if col != WHITE else "#E6DCE8"), 6)


def ruffle_hem(s, pts_l, col, depth=20, n=8):
    """A frill along a hem line from x0 to x1 at height y."""
    pass


# ---------------------------------------------------------------------------- inside shirts
SHIRTS = [
    ("Cozy tee", dict(col="#FFC9DD", neck="crew", sleeve=0.32, cuff="#FFFFFF", motif="heart")),
    ("Sailor top", dict(col="#FFFFFF", neck="vneck", sleeve=0.32, sailor="#6F8FD8")),
    ("Striped long tee", dict(col="#FFFFFF", neck="crew", sleeve=0.94, pat=("stripes", "#9EE3C8"))),
    ("Frilly blouse", dict(col="#FFFFFF", neck="crew", sleeve=0.3, puff=26, collar="#FFFFFF",
                           line="#C9B8D8", ribbon="#FF8FB8")),
    ("Cosy knit", dict(col="#D9C7FF", neck="high", sleeve=0.94, cuff="#C8B2FA", rib=True)),
    ("Dotty tank", dict(col="#FFF0A8", neck="scoop", sleeve=0.0, pat=("dots", "#FFFFFF"), straps=True)),
    ("Star tee", dict(col="#BFE2FF", neck="crew", sleeve=0.32, motif="star")),
    ("Gingham blouse", dict(col="#FFFFFF", neck="square", sleeve=0.3, puff=24,
                            pat=("gingham", "#FF9BB5"), line="#D88098")),
    ("Heart crop top", dict(col="#FF9EC4", neck="scoop", sleeve=0.22, hem=1120, pat=("hearts", "#FFFFFF"))),
    ("Turtleneck", dict(col="#FFF3E0", neck="high", sleeve=0.94, rib=True, line="#D7B99A")),
    ("Collar blouse", dict(col="#C8F2E2", neck="crew", sleeve=0.32, collar="#FFFFFF")),
    ("Rainbow sweater", dict(col="#FFFFFF", neck="crew", sleeve=0.94, rainbow=True, cuff="#FFD3E6", rib=True)),
]

RAINBOW = ["#FFB3C7", "#FFD2A8", "#FFF0A0", "#C5F0C0", "#B8E0FF", "#D8C8FF"]


def _rainbow_pat(s):
    c = "".join(f'<rect y="{i * 30}" width="60" height="30" fill="{col}"/>' for i, col in enumerate(RAINBOW))
    return s.pattern(60, 180, c)


def make_shirt(i):
    name, p = SHIRTS[i]
    s = Svg(f"insideshirt_{i:02d}")
    col = p["col"]
    ln = p.get("line") or line_of(col if col != WHITE else "#D8CCE0")
    pat = None
    if p.get("pat"):
        pat = pattern(s, *p["pat"])
    if p.get("rainbow"):
        pat = _rainbow_pat(s)
    hem = p.get("hem", 1236)
    if p["sleeve"] > 0:
        sleeve(s, col, p["sleeve"], 10, p.get("puff", 0), 0, (p["cuff"], 26) if p.get("cuff") else None,
               pat=pat, line=ln)
    body = smooth(top_shape(neck=p["neck"], hem=hem, ease=10, flare=8), True)
    dets = []
    if p.get("rib"):
        dets += [(f"M{x},{hem - 26} L{x},{hem}", ln, 4, 0.5) for x in range(400, 630, 22)]
        dets.append((f"M380,{hem - 30} Q512,{hem - 24} 644,{hem - 30}", ln, 4, 0.6))
    s.piece(body, col, ln, 7, pattern=pat, shades=side_shades(col), details=dets)
    if p.get("straps"):
        for sx in (-1, 1):
            s.piece(poly([(512 + sx * 60, 936), (512 + sx * 90, 936), (512 + sx * 96, 1000), (512 + sx * 66, 990)]),
                    col, ln, 5)
    if p["neck"] == "high":
        s.piece(smooth([(472, 904), (512, 914), (552, 904), (560, 934), (536, 950), (488, 950), (464, 934)], True), col, ln, 6,
                pattern=pat, details=[(f"M{x},914 L{x},944", ln, 4, 0.5) for x in range(482, 550, 14)])
    if p.get("sailor"):
        sailor_collar(s, p["sailor"])
    if p.get("collar"):
        peter_pan_collar(s, p["collar"])
    if p.get("ribbon"):
        bow(s, 512, 990, p["ribbon"], 0.6)
    if p.get("motif") == "heart":
        s.piece(heart_d(512, 1086, 92), "#FF7FAA", "#D8507E", 6, lights=[(ellipse_d(494, 1064, 9, 6, -30), "#FFFFFF", 0.8)])
    if p.get("motif") == "star":
        s.piece(star_d(512, 1090, 58, 0, 0.5), "#FFE27A", "#E0A93A", 6)
    return s, name


# ---------------------------------------------------------------------------- trousers
PANTS = [
    ("Frilly shorts", dict(col="#FFD3E6", kind="shorts", bottom=1352, frill=True)),
    ("Blue jeans", dict(col="#8FB4E8", kind="long", bottom=1836, jeans=True)),
    ("Denim shorts", dict(col="#9CC0F0", kind="shorts", bottom=1420, cuff=True, jeans=True)),
    ("Lilac leggings", dict(col="#D8C8FF", kind="long", bottom=1830, ease=2)),
    ("Mint flares", dict(col="#BDEFDC", kind="long", bottom=1846, flare=40)),
    ("Sunny capris", dict(col="#FFE89A", kind="long", bottom=1680, cuff=True)),
    ("Star joggers", dict(col="#9AA8E0", kind="long", bottom=1830, pat=("stars", "#FFF3B0"), band=True)),
    ("Polka shorts", dict(col="#FFB3C8", kind="shorts", bottom=1410, pat=("dots", "#FFFFFF"), bowb=True)),
    ("Plaid trousers", dict(col="#F7B2B0", kind="long", bottom=1836, pat=("plaid", "#D86B78"))),
    ("Heart pyjamas", dict(col="#E5D6FF", kind="long", bottom=1836, pat=("hearts", "#FF9EC4"), band=True)),
]


def make_pant(i):
    name, p = PANTS[i]
    s = Svg(f"pant_{i:02d}")
    col = p["col"]
    ln = line_of(col)
    pat = pattern(s, *p["pat"]) if p.get("pat") else None
    ease = p.get("ease", 10)
    if p["kind"] == "shorts":
        d = smooth(shorts_shape(bottom=p["bottom"], ease=ease + 2, flare=16 if p["bottom"] > 1360 else 6), True, 0.7)
    else:
        d = smooth(pants_shape(bottom=p["bottom"], ease=ease, flare=p.get("flare", 0)), True, 0.6)
    dets = [(f"M512,1175 L512,{CROTCH_Y}", ln, 4, 0.5)]
    if p.get("jeans"):
        dets += [(f"M400,1170 Q430,1230 470,1218", "#FFE08A", 4, 0.9), (f"M624,1170 Q594,1230 554,1218", "#FFE08A", 4, 0.9),
                 (f"M500,1160 L500,1270 Q500,1300 480,1310", ln, 4, 0.6)]
    shades = [(smooth([(512, 1300), (500, 1500), (486, 1840), (520, 1840), (524, 1300)], True), shade_of(col), 0.9),
              (smooth([(380, 1160), (396, 1300), (408, 1600), (414, 1840), (360, 1840), (360, 1160)], True), shade_of(col), 0.7)]
    s.piece(d, col, ln, 7, pattern=pat, shades=shades, details=dets)
    # waistband
    wb = smooth([(CX - tw(1150) - ease, 1146), (512, 1150), (CX + tw(1150) + ease, 1146),
                 (CX + tw(1180) + ease, 1182), (512, 1186), (CX - tw(1180) - ease, 1182)], True, 0.5)
    bc = shade_of(col, 0.6) if not p.get("band") else mix(col, "#FFFFFF", 0.5)
    s.piece(wb, bc, ln, 6, pattern=pat if not p.get("band") else None)
    if p.get("jeans"):
        buttons(s, 512, [1166], "#FFD36A", 8)
    if p.get("frill") or p.get("cuff"):
        b = p["bottom"]
        for m in (False, True):
            if p["kind"] == "shorts":
                xo = leg_out(b) - ease - 18
                xi = leg_in(b) + 4
                pts = [(xo - 8, b - 6), (xi + 4, b), (xi + 6, b + 26), (xo - 16, b + 22)]
            else:
                xo = leg_out(b) - ease - 4
                xi = leg_in(b) + ease + 2
                pts = [(xo, b - 30), (xi, b - 30), (xi + 2, b + 4), (xo - 2, b + 4)]
            if m:
                pts = mirror_pts(pts)
            if p.get("frill"):
                fr = [pts[0]] + [(pts[0][0] + (pts[1][0] - pts[0][0]) * k / 6, pts[0][1] + 22 + (8 if k % 2 else 0)) for k in range(7)] + [pts[1]]
                s.piece(smooth(fr, True, 0.6), "#FFFFFF", "#E3AFC8", 5)
            else:
                s.piece(smooth(pts, True, 0.3), shade_of(col, 0.5), ln, 6)
    if p.get("bowb"):
        bow(s, 512, 1170, "#FF7FA6", 0.5)
    if p.get("band"):
        for m in (False, True):
            b = p["bottom"]
            pts = [(leg_out(b) - 8, b - 30), (leg_in(b) + 8, b - 30), (leg_in(b) + 6, b + 4), (leg_out(b) - 6, b + 4)]
            if m:
                pts = mirror_pts(pts)
            s.piece(smooth(pts, True, 0.3), mix(col, "#FFFFFF", 0.5), ln, 6)
    return s, name


# ---------------------------------------------------------------------------- skirts
SKIRTS = [
    ("Pleated skirt", dict(col="#7F95D8", hem=1420, flare=70, pleats=True)),
    ("Tutu skirt", dict(col="#FFC2DC", hem=1390, flare=150, tutu=True)),
    ("Polka skirt", dict(col="#FF8FA3", hem=1430, flare=90, pat=("dots", "#FFFFFF"))),
    ("Denim skirt", dict(col="#94B8EC", hem=1400, flare=40, denim=True)),
    ("Tiered skirt", dict(col="#D9C7FF", hem=1480, flare=110, tiers=3)),
    ("Plaid skirt", dict(col="#FFC3D2", hem=1410, flare=80, pleats=True, pat=("plaid", "#E0708C"))),
    ("Long flowy skirt", dict(col="#BDEFDC", hem=1740, flare=150, hemk="wave", pat=("flowers", "#FFFFFF"))),
    ("Scallop skirt", dict(col="#FFE89A", hem=1420, flare=90, hemk="scallop")),
    ("Star skirt", dict(col="#B8DAFF", hem=1440, flare=110, pat=("stars", "#FFFFFF"), hemk="wave")),
    ("Bubble skirt", dict(col="#FFC9A8", hem=1380, flare=100, bubble=True)),
]


def draw_skirt(s, col, top=1150, hem=1420, flare=90, pleats=False, pat=None, hemk="plain", tutu=False,
               tiers=0, bubble=False, denim=False, band=True, ln=None):
    ln = ln or line_of(col)
    sh = shade_of(col)
    if tutu:
        for layer, (hh, fl, c) in enumerate(((hem, flare, mix(col, "#FFFFFF", 0.35)),
                                             (hem - 26, flare - 30, col), (hem - 56, flare - 60, mix(col, "#FFFFFF", 0.2)))):
            d = smooth(skirt_shape(top=top, hem=hh, flare=fl, hem_kind="scallop", n=7), True, 0.8)
            s.piece(d, c, ln, 6, details=[(f"M{x},{top + 30} L{x + (x - 512) * 0.4},{hh}", sh, 4, 0.6) for x in range(420, 620, 30)])
    elif tiers:
        for k in range(tiers, 0, -1):
            hh = top + (hem - top) * k / tiers
            d = smooth(skirt_shape(top=top, hem=hh, flare=flare * k / tiers, hem_kind="wave", n=6), True, 0.8)
            c = col if k % 2 else mix(col, "#FFFFFF", 0.35)
            s.piece(d, c, ln, 6, pattern=pat, shades=[(ellipse_d(512, hh, 300, 24), sh, 0.7)])
    elif bubble:
        d = smooth([(512, top), (CX - tw(top) - 8, top, 1), (CX - tw(1250) - 50, 1260), (CX - tw(1300) - 60, hem - 40),
                    (CX - tw(1300) - 30, hem + 10), (420, hem - 4), (470, hem + 12), (512, hem)] +
                   mirror_pts([(470, hem + 12), (420, hem - 4), (CX - tw(1300) - 30, hem + 10), (CX - tw(1300) - 60, hem - 40),
                               (CX - tw(1250) - 50, 1260), (CX - tw(top) - 8, top, 1)]), True, 0.9)
        s.piece(d, col, ln, 7, pattern=pat, shades=[(ellipse_d(512, hem - 10, 230, 40), sh)],
                lights=[(ellipse_d(430, 1240, 30, 50, 20), "#FFFFFF", 0.4)],
                details=[(f"M{x},{top + 40} Q{x + (x - 512) * 0.5},{1290} {x + (x - 512) * 0.1},{hem - 10}", sh, 5) for x in (440, 512, 584)])
    else:
        d = smooth(skirt_shape(top=top, hem=hem, flare=flare, hem_kind=hemk, n=7), True, 0.8)
        dets = pleat_lines(top, hem, flare, 8, 5, ln, 5, 0.45) if pleats else []
        if denim:
            dets += [(f"M512,{top} L512,{hem + 14}", ln, 4, 0.6),
                     (f"M420,{top + 36} Q440,{top + 90} 478,{top + 80}", "#FFE08A", 4, 0.9),
                     (f"M604,{top + 36} Q584,{top + 90} 546,{top + 80}", "#FFE08A", 4, 0.9)]
        shades = [(ellipse_d(512, hem + 10, 320, 30), sh, 0.8)]
        for m in (1, -1):
            shades.append((smooth([(512 + m * 40, top), (512 + m * 120, hem), (512 + m * 70, hem), (512 + m * 20, top)], True), sh, 0.5))
        s.piece(d, col, ln, 7, pattern=pat, shades=shades, details=dets)
    if band:
        wb = smooth([(CX - tw(top) - 10, top - 14), (512, top - 10), (CX + tw(top) + 10, top - 14),
                     (CX + tw(top + 20) + 12, top + 22), (512, top + 26), (CX - tw(top + 20) - 12, top + 22)], True, 0.5)
        s.piece(wb, shade_of(col, 0.6), ln, 6)
    if denim:
        buttons(s, 512, [top + 6, top + 70, top + 130], "#FFD36A", 8)


def make_skirt(i):
    name, p = SKIRTS[i]
    s = Svg(f"skirt_{i:02d}")
    pat = pattern(s, *p["pat"]) if p.get("pat") else None
    draw_skirt(s, p["col"], hem=p["hem"], flare=p["flare"], pleats=p.get("pleats", False), pat=pat,
               hemk=p.get("hemk", "plain"), tutu=p.get("tutu", False), tiers=p.get("tiers", 0),
               bubble=p.get("bubble", False), denim=p.get("denim", False))
    return s, name


# ---------------------------------------------------------------------------- arms named like clothes
def arm_picture(name, kind, col=None, pat_kind=None, cuff=None, puff=0.0, t1=None):
    """The arm of a dress or coat: returns [(file stem, Svg)] — the skin part (tinted by the game) and,
    where there is a sleeve, the 'NotArm' part drawn in the garment's colours."""
    skin = Svg(name)
    out = [(name, skin)]
    if kind in ("bare", "puff", "short", "bolero"):
        for side in ("L", "R"):
            skin_arm(skin, ARM_FILL, SKIN_LINE_K, SKIN_SHADE_K, side)
    else:  # long, wide and cape sleeves leave only the hands and wrists showing
        for side in ("L", "R"):
            skin_arm(skin, ARM_FILL, SKIN_LINE_K, SKIN_SHADE_K, side, t_from=0.72)
    if kind in ("bare", "cape"):
        return out
    na = Svg(name + "_NotArm")
    pat = pattern(na, *pat_kind) if pat_kind else None
    if kind == "puff":
        sleeve(na, col, t1 or 0.3, 10, puff or 30, 0, cuff, pat=pat, over=True)
    elif kind in ("short", "bolero"):
        sleeve(na, col, t1 or 0.4, 12, puff, 0, cuff, pat=pat, over=True)
    elif kind == "long":
        sleeve(na, col, t1 or 0.93, 12, puff, 0, cuff, pat=pat, over=True)
    elif kind == "wide":
        sleeve(na, col, t1 or 0.86, 14, 0, 70, cuff, pat=pat, over=True)
    out.append((name + "_NotArm", na))
    return out


# ---------------------------------------------------------------------------- dresses
DRESSES = [
    ("Sailor dress", dict(col="#FFFFFF", skirt="#7F95D8", neck="vneck", hem=1440, flare=90, pleats=True,
                          sailor="#7F95D8", arm="puff", line="#9AA6CC")),
    ("Tutu dress", dict(col="#FFC2DC", neck="sweetheart", hem=1400, flare=160, tutu=True, straps=True,
                        arm="bare", sash="#FF8FB8")),
    ("Kimono dress", dict(col="#FF9EB8", neck="vneck", hem=1500, flare=60, pat=("flowers", "#FFFFFF"),
                          arm="wide", obi="#FFE08A", wrap=True)),
    ("Princess gown", dict(col="#E3D1FF", skirt="#F1B8E0", neck="sweetheart", hem=1860, flare=300, tiers=3,
                           arm="puff", sash="#FFE08A", sparkle=True)),
    ("Overall dress", dict(col="#94B8EC", neck="square", hem=1420, flare=60, overall=True, arm="bare")),
    ("Strawberry dress", dict(col="#FF8C9E", neck="crew", hem=1430, flare=110, pat=("dots", "#FFF3B0"),
                              collar="#FFFFFF", arm="puff", scallop=True)),
    ("Party dress", dict(col="#AFD8FF", neck="sweetheart", hem=1450, flare=140, straps=True, arm="bare",
                         bow="#FF9EC4", hemk="wave")),
    ("Picnic dress", dict(col="#FFFFFF", neck="square", hem=1460, flare=110, pat=("gingham", "#FFD36A"),
                          arm="puff", line="#D8B050", sash="#FFFFFF")),
    ("Starry night gown", dict(col="#8E9BE8", skirt="#A98BE8", neck="boat", hem=1840, flare=220,
                               pat=("stars", "#FFF3B0"), arm="long", sash="#FFE08A")),
    ("Mermaid dress", dict(col="#8FE3D6", neck="strapless", hem=1700, flare=30, mermaid=True, arm="bare",
                           pat=("dots", "#C8FFF4"))),
    ("Frilly lolita dress", dict(col="#FFB8D4", neck="square", hem=1450, flare=140, tiers=3, arm="puff",
                                 bow="#FFFFFF", collar="#FFFFFF")),
    ("Flower sundress", dict(col="#CDF3E4", neck="scoop", hem=1480, flare=120, pat=("flowers", "#FFB3C7"),
                             straps=True, arm="bare")),
    ("Sweater dress", dict(col="#FFD2A8", neck="high", hem=1400, flare=30, arm="long", rib=True,
                           cuff="#FFC08A")),
    ("Fairy petal dress", dict(col="#BDEFB0", neck="sweetheart", hem=1420, flare=120, hemk="zigzag",
                               straps=True, arm="bare", petals=True)),
    ("Heart dress", dict(col="#FFD3E6", neck="crew", hem=1440, flare=120, pat=("hearts", "#FF8FB8"),
                         arm="puff", sash="#FF7FAA", collar="#FFFFFF")),
    ("Snow queen gown", dict(col="#CDEBFF", skirt="#DDF2FF", neck="boat", hem=1880, flare=260,
                             pat=("stars", "#FFFFFF"), arm="long", sparkle=True, sash="#9FD0FF")),
]


def make_dress(i):
    name, p = DRESSES[i]
    s = Svg(f"dress_{i:02d}")
    col = p["col"]
    sk = p.get("skirt", col)
    ln = p.get("line") or line_of(col if col != WHITE else "#D8CCE0")
    skln = line_of(sk) if sk != WHITE else ln
    pat = pattern(s, *p["pat"]) if p.get("pat") else None
    waist = 1165
    if p.get("mermaid"):
        d = smooth(sym([(512, waist), (CX - tw(waist) - 10, waist), (CX - tw(1272) - 12, 1272), (CX - tw(1340) - 8, 1380),
                        (430, 1540), (420, 1600), (360, 1700, 1), (400, 1690), (440, 1720, 1), (480, 1692), (512, 1716)]), True, 0.8)
        s.piece(d, sk, skln, 7, pattern=pat, shades=[(ellipse_d(512, 1620, 60, 260), shade_of(sk), 0.6)],
                details=[(f"M420,1560 Q512,1590 604,1560", skln, 5, 0.7)])
    else:
        draw_skirt(s, sk, top=waist, hem=p["hem"], flare=p["flare"], pleats=p.get("pleats", False),
                   pat=pat if sk == col or p.get("skirtpat", True) else None, hemk=p.get("hemk", "scallop" if p.get("scallop") else "plain"),
                   tutu=p.get("tutu", False), tiers=p.get("tiers", 0), band=False, ln=skln)
    if p.get("petals"):
        for k in range(7):
            x = 330 + k * 61
            s.piece(smooth([(x - 30, 1180), (x, 1170), (x + 30, 1180), (x + 20, 1300), (x, 1330, 1), (x - 20, 1300)], True),
                    mix(col, "#FFFFFF", 0.3 if k % 2 else 0.0), line_of(col), 5)
    bod = smooth(top_shape(neck=p["neck"], hem=waist + 24, ease=8, flare=0, hem_sag=4,
                           shoulder=p["neck"] not in ("sweetheart", "strapless")), True)
    dets = []
    if p.get("wrap"):
        dets.append(("M462,936 Q500,1020 560,1130", ln, 6, 0.8))
    if p.get("rib"):
        dets += [(f"M{x},1200 L{x},{p['hem']}", ln, 4, 0.25) for x in range(420, 610, 30)]
    s.piece(bod, col, ln, 7, pattern=pat, shades=side_shades(col, 40, 960, 1190), details=dets)
    if p.get("straps"):
        for sx in (-1, 1):
            s.piece(smooth([(512 + sx * 58, 940), (512 + sx * 84, 936), (512 + sx * 92, 1010), (512 + sx * 70, 1010)], True, 0.3),
                    col, ln, 5)
    if p.get("overall"):
        # bib, straps and a front pocket over the shirt
        bib = smooth([(440, 1020, 1), (584, 1020, 1), (590, 1190), (434, 1190)], True, 0.3)
        s.piece(bib, col, ln, 6, details=[("M452,1036 L572,1036", "#FFE08A", 4, 0.9)])
        pk = smooth([(470, 1060, 1), (554, 1060, 1), (550, 1120), (512, 1130), (474, 1120)], True, 0.5)
        s.piece(pk, shade_of(col, 0.5), ln, 5)
        for sx in (-1, 1):
            s.piece(poly([(512 + sx * 68, 1024), (512 + sx * 100, 1024), (512 + sx * 108, 950), (512 + sx * 82, 946)]), col, ln, 5)
            buttons(s, 512 + sx * 70, [1034], "#FFD36A", 9)
    if p.get("sailor"):
        sailor_collar(s, p["sailor"])
    if p.get("collar"):
        peter_pan_collar(s, p["collar"])
    if p.get("neck") == "high":
        s.piece(smooth([(472, 904), (512, 914), (552, 904), (560, 934), (536, 950), (488, 950), (464, 934)], True), col, ln, 6)
    if p.get("sash"):
        sc = p["sash"]
        wb = smooth([(CX - tw(waist) - 12, waist - 14), (512, waist - 8), (CX + tw(waist) + 12, waist - 14),
                     (CX + tw(waist + 20) + 12, waist + 24), (512, waist + 28), (CX - tw(waist + 20) - 12, waist + 24)], True, 0.5)
        s.piece(wb, sc, line_of(sc if sc != WHITE else "#D8CCE0"), 6)
        bow(s, 512, waist + 8, sc if sc != WHITE else "#FF9EC4", 0.75)
    if p.get("obi"):
        ob = smooth([(CX - tw(1120) - 12, 1110), (CX + tw(1120) + 12, 1110), (CX + tw(1200) + 12, 1200),
                     (CX - tw(1200) - 12, 1200)], True, 0.3)
        s.piece(ob, p["obi"], line_of(p["obi"]), 6, details=[("M400,1150 L624,1150", "#FF7FA6", 8)])
        s.piece(ellipse_d(512, 1150, 26, 18), "#FF7FA6", line_of("#FF7FA6"), 5)
    if p.get("bow"):
        bow(s, 512, 1010 if p["neck"] == "sweetheart" else 980, p["bow"], 0.9)
    if p.get("sparkle"):
        for (x, y, r) in ((400, 1500, 18), (640, 1560, 22), (520, 1680, 16), (340, 1720, 14), (700, 1760, 16), (470, 1300, 12)):
            s.piece(sparkle_d(x, y, r * 1.5), "#FFFFFF", "#C8B8F0", 3)
    return s, name


def dress_arm(i):
    name, p = DRESSES[i]
    kind = p["arm"]
    col = p["col"]
    pk = p.get("pat") if p.get("pat") and kind != "long" else None
    if kind == "long":
        pk = p.get("pat")
    return arm_picture(f"dress_{i:02d}", kind, col, pk, (p["cuff"], 26) if p.get("cuff") else None), \
        ("bottom" if kind == "bare" else "top")


# ---------------------------------------------------------------------------- outer coats
COATS = [
    ("Denim jacket", dict(col="#8FB4E8", kind="open", hem=1250, arm="long", collar=True, pockets=True,
                          cuff="#7FA2D8", stitch="#FFE08A")),
    ("Cosy cardigan", dict(col="#D9C7FF", kind="open", hem=1300, arm="long", buttons=True, rib=True, cuff="#C8B2FA")),
    ("Cosy hoodie", dict(col="#FFC2DA", kind="hoodie", hem=1290, arm="long", cuff="#FFB0CF")),
    ("Little cape", dict(col="#FF8FA3", kind="cape", hem=1250, arm="cape", bow="#FFFFFF")),
    ("Raincoat", dict(col="#FFE07A", kind="closed", hem=1340, arm="long", buttons=True, collar=True, hand=True)),
    ("Fancy coat", dict(col="#FFB8C8", kind="open", hem=1360, arm="long", fur="#FFFFFF", buttons=True,
                        cuff="#FFFFFF", hand=True)),
    ("Knit vest", dict(col="#BDEFDC", kind="vest", hem=1250, arm="bare", pat=("diag", "#A8E4CC"))),
    ("Puffer jacket", dict(col="#BFE2FF", kind="puffer", hem=1280, arm="long", puff=10, cuff="#A8D4F8")),
    ("Bolero", dict(col="#FFF0B8", kind="bolero", hem=1080, arm="bolero", puff=18)),
    ("Flower haori", dict(col="#C8B4F0", kind="open", hem=1380, arm="wide", pat=("flowers", "#FFFFFF"),
                          trim="#FF9EB8", hand=True)),
]


def _coat_panel_left(hem, ease=16, open_x=474, lapel=True, flare=14, collar_y=928):
    pts = [(open_x + 20, collar_y), (474, 926), (450, 940), (426, 950), (400, 964),
           (CX - tw(990) - ease, 990), (CX - tw(1012) - ease - 2, 1014)]
    for y in (1060, 1110, 1165, 1215, 1272, 1330):
        if y >= hem - 10:
            break
        fl = flare * max(0.0, (y - 1100) / max(1.0, hem - 1100))
        pts.append((CX - tw(y) - ease - fl, y))
    xh = CX - tw(min(hem, 1348)) - ease - flare
    pts += [(xh, hem - 6), (xh + 16, hem + 4), (open_x, hem + 8, 1)]
    if lapel:
        pts += [(open_x, 1080), (440, 1010, 1), (468, 990), (open_x + 10, 950)]
    else:
        pts += [(open_x, 1000)]
    return pts


def make_coat(i):
    name, p = COATS[i]
    s = Svg(f"outcoat_{i:02d}")
    col = p["col"]
    ln = line_of(col)
    pat = pattern(s, *p["pat"]) if p.get("pat") else None
    kind = p["kind"]
    hem = p["hem"]
    if kind in ("open", "vest", "bolero"):
        openx = 470 if kind != "bolero" else 440
        for m in (False, True):
            pts = _coat_panel_left(hem, 16 if kind != "vest" else 12, openx, lapel=kind == "open" and not p.get("fur"),
                                   flare=14 if kind == "open" else 4)
            if kind == "vest":
                pts = [(openx + 10, 1000, 1), (462, 940), (440, 952), (420, 962), (404, 990), (CX - tw(1040) - 12, 1050),
                       (CX - tw(1110) - 12, 1110), (CX - tw(1165) - 12, 1165), (CX - tw(1215) - 12, 1215),
                       (CX - tw(hem) - 12, hem - 4), (openx, hem + 18, 1)]
            if kind == "bolero":
                pts = [(openx + 40, 930), (450, 940), (426, 950), (400, 964), (CX - tw(990) - 16, 990),
                       (CX - tw(1012) - 18, 1014), (CX - tw(1060) - 16, 1060), (CX - tw(hem) - 14, hem),
                       (420, hem + 10), (openx, hem - 14, 1), (openx + 14, 990)]
            if m:
                pts = mirror_pts(pts)
            dets = []
            if p.get("stitch"):
                dets.append((smooth([(q[0] + (10 if not m else -10), q[1]) for q in pts[5:9]], False), p["stitch"], 4, 0.9))
            if p.get("rib"):
                dets.append((f"M300,{hem - 22} L720,{hem - 22}", ln, 4, 0.6))
            if p.get("trim"):
                x = openx if not m else 1024 - openx
                dets.append((f"M{x},940 L{x},{hem + 10}", p["trim"], 22))
            s.piece(smooth(pts, True, 0.85), col, ln, 7, pattern=pat, shades=side_shades(col, 40, 990, hem + 20), details=dets)
        if p.get("collar"):
            for m in (False, True):
                c = [(490, 928), (458, 930), (428, 950), (446, 1004, 1), (474, 972), (494, 946)]
                s.piece(smooth(mirror_pts(c) if m else c, True, 0.6), shade_of(col, 0.5), ln, 6)
        if p.get("pockets"):
            for m in (False, True):
                pk = [(410, 1060, 1), (460, 1060, 1), (458, 1110), (434, 1118), (412, 1110)]
                s.piece(smooth(mirror_pts(pk) if m else pk, True, 0.4), col, ln, 5,
                        details=[("M404,1074 L466,1074" if not m else "M558,1074 L620,1074", p.get("stitch", ln), 4)])
        if p.get("buttons"):
            buttons(s, openx - 12, [1060, 1140, 1220] if hem > 1250 else [1060], "#FFFFFF" if col != WHITE else "#FFC8DC", 10)
        if p.get("fur"):
            fur = []
            for k in range(9):
                a = math.pi * (0.05 + 0.9 * k / 8)
                fur.append((512 - 120 * math.cos(a), 936 + 60 * math.sin(a) - 20))
            ring = smooth([(392, 980), (420, 930), (470, 916), (512, 930), (554, 916), (604, 930), (632, 980),
                           (590, 1010), (540, 980), (512, 1010, 1), (484, 980), (434, 1010)], True, 0.9)
            s.piece(ring, p["fur"], "#E3C8D4", 6, details=[("M430,970 q10,-10 20,0 M574,970 q10,-10 20,0 M500,950 q10,-8 20,0", "#E3C8D4", 4)])
    elif kind in ("closed", "hoodie", "puffer"):
        body = smooth(top_shape(neck="crew" if kind != "closed" else "high", hem=hem, ease=18, flare=24), True)
        dets = [("M512,950 L512,%d" % (hem + 4), ln, 5, 0.8)] if kind != "closed" else []
        if kind == "puffer":
            dets += [(f"M{CX - tw(y) - 18},{y} Q512,{y + 16} {CX + tw(y) + 18},{y}", ln, 5, 0.6) for y in (1040, 1110, 1180, 1250)]
        s.piece(body, col, ln, 7, pattern=pat, shades=side_shades(col, 44, 990, hem + 20), details=dets)
        if kind == "hoodie":
            hood = smooth([(404, 984), (420, 930), (470, 910), (512, 928), (554, 910), (604, 930), (620, 984),
                           (586, 992), (552, 958), (512, 960), (472, 958), (438, 992)], True, 0.9)
            s.piece(hood, shade_of(col, 0.4), ln, 6)
            for sx in (-1, 1):
                s.line(f"M{512 + sx * 30},960 L{512 + sx * 36},1050", "#FFFFFF", 6)
                s.piece(circle_d(512 + sx * 36, 1056, 8), "#FFFFFF", ln, 4)
            pocket = smooth([(440, 1180), (584, 1180), (604, 1260, 1), (420, 1260, 1)], True, 0.5)
            s.piece(pocket, shade_of(col, 0.4), ln, 5)
        if kind == "closed":
            buttons(s, 512, [1010, 1090, 1170, 1250, 1320][: 4 if hem < 1330 else 5], "#FFFFFF", 11)
            for m in (False, True):
                c = [(470, 914), (440, 930), (404, 964), (430, 1000, 1), (470, 970), (512, 950)]
                s.piece(smooth(mirror_pts(c) if m else c, True, 0.6), shade_of(col, 0.5), ln, 6)
            for m in (False, True):
                pk = [(404, 1200, 1), (456, 1200, 1), (456, 1250), (404, 1250)]
                s.piece(smooth(mirror_pts(pk) if m else pk, True, 0.2), shade_of(col, 0.4), ln, 5)
        if kind == "puffer":
            s.piece(smooth([(462, 912), (562, 912), (572, 960), (512, 972), (452, 960)], True), shade_of(col, 0.4), ln, 6)
    elif kind == "cape":
        cape = smooth(sym([(512, 950), (476, 930), (430, 946), (360, 990), (300, 1080), (262, 1180), (250, hem, 1),
                           (300, hem + 24), (360, hem + 8), (420, hem + 28), (470, hem + 12), (512, hem + 30)]), True, 0.9)
        s.piece(cape, col, ln, 7, shades=[(smooth([(262, 1100), (300, 1050), (320, 1260), (250, 1280)], True), shade_of(col)),
                                          (smooth(mirror_pts([(262, 1100), (300, 1050), (320, 1260), (250, 1280)]), True), shade_of(col))],
                details=[("M512,960 L512,1270", ln, 5, 0.6), ("M420,1000 Q380,1140 360,1260", ln, 5, 0.5),
                         ("M604,1000 Q644,1140 664,1260", ln, 5, 0.5)])
        s.piece(smooth([(440, 960), (470, 918), (512, 930), (554, 918), (584, 960), (512, 990)], True), "#FFFFFF", "#E3BFC8", 6)
        bow(s, 512, 960, "#FF6F91", 0.8)
    return s, name


def coat_arm(i):
    name, p = COATS[i]
    kind = p["arm"]
    pk = p.get("pat")
    cuff = (p["cuff"], 28) if p.get("cuff") else None
    parts = arm_picture(f"outcoat_{i:02d}", kind, p["col"], pk, cuff, p.get("puff", 0.0),
                        0.4 if kind == "bolero" else None)
    return parts, ("bottom" if kind == "bare" else "top")
