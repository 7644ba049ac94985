"""Face pictures: eyes, eyebrows, lips and the extra face decorations (subface)."""
import math

from svgkit import (Svg, circle_d, ellipse_d, heart_d, light_of, line_of, mix, poly, shade_of,
                    smooth, sparkle_d, star_d, f)
from body import EYE_L, EYE_R, BROW_Y, MOUTH, CHEEK_L, NOSE

LASH = "#4B2A3C"


def _loc(c, side, pts):
    """Eye-local points (u outward from the nose, v down) to canvas points."""
    cx, cy = c
    s = -1 if side == "L" else 1
    return [(cx + s * p[0] * EK, cy + p[1] * EK) + tuple(p[2:]) for p in pts]


EK = 1.2  # eye scale: chibi eyes are big


# ---------------------------------------------------------------------------- eyes
EYES = [
    # name, iris, shape, pupil, extras
    ("Twinkle violet", "#8C6BE8", "round", "round", {"sparkle": True}),
    ("Chocolate", "#8A5636", "round", "round", {}),
    ("Sky blue", "#4FA8F0", "big", "round", {"sparkle": True}),
    ("Emerald", "#3DB48A", "almond", "round", {}),
    ("Rose star", "#F06CA8", "round", "round", {"starlight": True}),
    ("Honey", "#D99A2B", "droopy", "round", {}),
    ("Teal cat", "#2FB8B8", "cat", "slit", {"longlash": True}),
    ("Happy smile", None, "happy", None, {}),
    ("Wink", "#5A9BEA", "wink", "round", {}),
    ("Starry gold", "#F2B53A", "round", "star", {}),
    ("Heart pink", "#FF6FA5", "round", "heart", {}),
    ("Sleepy lavender", "#A58BE0", "sleepy", "round", {}),
    ("Mint drop", "#47C7A8", "big", "round", {"lowerlash": True}),
    ("Ruby", "#E0506A", "almond", "round", {"sparkle": True}),
    ("Misty blue", "#7D93C8", "round", "round", {"shadow": "#FFB3C8"}),
    ("Galaxy", "#7B5CF0", "big", "galaxy", {"sparkle": True}),
]

SHAPES = {
    # eye-white outline (local), lash top curve
    "round": dict(w=[(-50, -36), (-20, -56), (14, -58), (46, -46), (60, -24), (62, 10), (50, 42),
                     (24, 60), (-8, 62), (-36, 50), (-52, 24), (-56, -8)], lift=0, iris=(0, 8, 46, 55)),
    "big": dict(w=[(-52, -40), (-20, -62), (16, -64), (50, -50), (64, -26), (66, 12), (54, 46),
                   (26, 66), (-8, 68), (-38, 56), (-56, 26), (-60, -8)], lift=0, iris=(0, 8, 50, 60)),
    "almond": dict(w=[(-52, -28), (-20, -50), (16, -56), (50, -48), (68, -34), (64, 0), (48, 32),
                      (20, 48), (-12, 50), (-38, 40), (-54, 18), (-58, -8)], lift=0, iris=(2, 4, 44, 52)),
    "droopy": dict(w=[(-54, -46), (-20, -58), (16, -54), (46, -36), (60, -10), (60, 20), (46, 46),
                      (20, 60), (-12, 60), (-40, 46), (-56, 18), (-60, -18)], lift=0, iris=(0, 10, 46, 52)),
    "cat": dict(w=[(-50, -24), (-18, -46), (18, -58), (52, -58), (72, -46), (66, -10), (48, 28),
                   (20, 46), (-12, 48), (-38, 36), (-54, 14), (-58, -6)], lift=0, iris=(4, 0, 44, 52)),
    "sleepy": dict(w=[(-52, -12), (-20, -20), (16, -22), (48, -16), (62, -4), (62, 16), (48, 42),
                      (22, 56), (-8, 58), (-36, 46), (-52, 22), (-56, 4)], lift=0, iris=(0, 12, 46, 52)),
}


def _top_curve(wpts):
    # upper part of the eye-white outline: points with the smallest v up to the outer corner
    return wpts[:5]


def _iris(s, c, side, colour, pupil, ishape, clip_id, extras):
    ux, vy, rx, ry = (v * EK for v in ishape)
    sx = -1 if side == "L" else 1
    cx, cy = c[0] + sx * ux, c[1] + vy
    deep = mix(colour, "#2A1640", 0.55)
    light = mix(colour, "#FFFFFF", 0.55)
    g = s.lin([(0, deep), (0.45, colour), (1, light)], 0, 0, 0, 1)
    parts = [f'<path d="{ellipse_d(cx, cy, rx, ry)}" fill="{g}"/>']
    # a darker ring and a glow crescent at the bottom
    parts.append(f'<path d="{ellipse_d(cx, cy, rx, ry)}" fill="none" stroke="{deep}" stroke-width="5"/>')
    parts.append(f'<path d="{ellipse_d(cx, cy + ry * 0.5, rx * 0.62, ry * 0.34)}" fill="{light}" opacity="0.75"/>')
    pcol = mix(colour, "#1E0F2A", 0.72)
    if pupil == "round":
        parts.append(f'<path d="{ellipse_d(cx, cy - 2, rx * 0.46, ry * 0.48)}" fill="{pcol}"/>')
    elif pupil == "slit":
        parts.append(f'<path d="{ellipse_d(cx, cy - 2, rx * 0.18, ry * 0.62)}" fill="{pcol}"/>')
    elif pupil == "star":
        parts.append(f'<path d="{star_d(cx, cy, rx * 0.62, 0, 0.46)}" fill="#FFF6C8" stroke="{deep}" stroke-width="4" stroke-linejoin="round"/>')
    elif pupil == "heart":
        parts.append(f'<path d="{heart_d(cx, cy + 6, rx * 1.3)}" fill="#FFE1EE" stroke="{deep}" stroke-width="4"/>')
    elif pupil == "galaxy":
        parts.append(f'<path d="{ellipse_d(cx, cy - 2, rx * 0.44, ry * 0.46)}" fill="{pcol}"/>')
        for (dx, dy, r) in ((-20, 22, 7), (18, 30, 5), (24, -6, 4), (-8, 40, 4)):
            parts.append(f'<path d="{sparkle_d(cx + dx * sx, cy + dy, r * 1.6)}" fill="#FFFFFF" opacity="0.9"/>')
    # highlights: a big one up-and-toward-the-nose... always up-left on the canvas for one light
    hx = cx - 18
    parts.append(f'<path d="{ellipse_d(hx, cy - ry * 0.42, rx * 0.36, ry * 0.32, -20)}" fill="#FFFFFF"/>')
    parts.append(f'<path d="{circle_d(cx + 20, cy + ry * 0.34, rx * 0.14)}" fill="#FFFFFF"/>')
    if extras.get("sparkle"):
        parts.append(f'<path d="{sparkle_d(cx + 22, cy - ry * 0.5, 13)}" fill="#FFFFFF"/>')
    if extras.get("starlight"):
        parts.append(f'<path d="{star_d(cx + 16, cy - ry * 0.36, 15, 0, 0.5)}" fill="#FFFFFF"/>')
    s.add(f'<g clip-path="url(#{clip_id})">' + "".join(parts) + "</g>")


def _lash(s, c, side, wpts, style, extras):
    """The thick upper lash line with a flick at the outer corner."""
    top = wpts[:6]  # inner corner over the top to the outer corner
    upper = [(p[0] + (4 if i > 2 else 0), p[1] - 8 - (4 if 1 <= i <= 3 else 0)) for i, p in enumerate(top)]
    lower = [(p[0], p[1] + 5) for p in top]
    tip = (top[4][0] + 26, top[4][1] - 18)
    if extras.get("longlash"):
        tip = (top[4][0] + 34, top[4][1] - 26)
    pts = [(top[0][0] - 6, top[0][1] + 2)] + upper[1:5] + [tip, (top[4][0] + 8, top[4][1] + 4)] + \
        list(reversed(lower[1:5])) + [(top[0][0] + 2, top[0][1] + 6)]
    d = smooth(_loc(c, side, pts), True, 0.9)
    s.path(d, LASH)
    # two small lashes over the outer corner
    l1 = _loc(c, side, [(top[3][0], top[3][1] - 8), (top[3][0] + 10, top[3][1] - 24)])
    l2 = _loc(c, side, [(top[4][0] + 2, top[4][1] - 2), (top[4][0] + 22, top[4][1] - 4)])
    for a, b in (l1, l2):
        s.line(f"M{f(a[0])},{f(a[1])}L{f(b[0])},{f(b[1])}", LASH, 6)
    if extras.get("longlash"):
        l3 = _loc(c, side, [(top[2][0], top[2][1] - 10), (top[2][0] + 4, top[2][1] - 26)])
        s.line(f"M{f(l3[0][0])},{f(l3[0][1])}L{f(l3[1][0])},{f(l3[1][1])}", LASH, 6)


def _lower(s, c, side, wpts, extras):
    """A soft lower lash: a short thin arc along the outer bottom of the eye."""
    lo = wpts[5:9]
    pts = _loc(c, side, [(lo[0][0] + 2, lo[0][1] + 4), (lo[1][0] + 4, lo[1][1] + 6), (lo[2][0] + 2, lo[2][1] + 6)])
    s.line(smooth(pts, False), LASH, 4, 0.55)
    if extras.get("lowerlash"):
        for i in (1, 2):
            a = _loc(c, side, [(lo[i][0] + 4, lo[i][1] + 6), (lo[i][0] + 12, lo[i][1] + 16)])
            s.line(f"M{f(a[0][0])},{f(a[0][1])}L{f(a[1][0])},{f(a[1][1])}", LASH, 4, 0.8)


def _open_eye(s, c, side, colour, shape, pupil, extras):
    sh = SHAPES[shape]
    wpts = sh["w"]
    d = smooth(_loc(c, side, wpts), True)
    if extras.get("shadow"):
        s.path(ellipse_d(c[0] + (-8 if side == "L" else 8), c[1] - 48, 96, 50), extras["shadow"], op=0.45)
    s.path(d, "#FFFFFF")
    cid = s.clip(d)
    _iris(s, c, side, colour, pupil, sh["iris"], cid, extras)
    # shadow of the lid on the eye ball
    s.add(f'<g clip-path="url(#{cid})"><path d="{ellipse_d(c[0], c[1] - 76, 110, 34)}" '
          f'fill="{mix(colour, "#3A2350", 0.6)}" opacity="0.28"/></g>')
    s.line(d, mix(LASH, "#FFFFFF", 0.55), 3, 0.6)
    if shape == "sleepy":
        lid = _loc(c, side, [(-60, -16), (-20, -26), (20, -28), (52, -22), (66, -6)])
        s.line(smooth(lid, False), LASH, 12)
        s.line(smooth(_loc(c, side, [(-40, -46), (0, -54), (40, -46)]), False), LASH, 5, 0.5)
        _lower(s, c, side, wpts, extras)
        return
    _lash(s, c, side, wpts, shape, extras)
    _lower(s, c, side, wpts, extras)


def _closed_eye(s, c, side, kind="happy"):
    if kind == "happy":
        pts = _loc(c, side, [(-50, 14), (-24, -16), (8, -24), (38, -12), (58, 14)])
    else:  # wink: a soft ">" shape for the closed eye
        pts = _loc(c, side, [(-48, 6), (-16, -6), (18, -2), (52, 18)])
    s.line(smooth(pts, False), LASH, 13)
    tip = _loc(c, side, [(58, 14), (76, 2)]) if kind == "happy" else _loc(c, side, [(52, 18), (70, 10)])
    s.line(f"M{f(tip[0][0])},{f(tip[0][1])}L{f(tip[1][0])},{f(tip[1][1])}", LASH, 6)


def make_eye(i):
    name, colour, shape, pupil, extras = EYES[i]
    s = Svg(f"eye_{i:02d}")
    if shape == "happy":
        _closed_eye(s, EYE_L, "L")
        _closed_eye(s, EYE_R, "R")
    elif shape == "wink":
        _open_eye(s, EYE_L, "L", colour, "round", pupil, extras)
        _closed_eye(s, EYE_R, "R", "wink")
    else:
        _open_eye(s, EYE_L, "L", colour, shape, pupil, extras)
        _open_eye(s, EYE_R, "R", colour, shape, pupil, extras)
    return s, name


# ---------------------------------------------------------------------------- eyebrows
BROWS = [
    ("Soft arch", "#8A5A44", "arch"),
    ("Gentle straight", "#7A4E3A", "straight"),
    ("Little dots", "#8A5A44", "dots"),
    ("Worried", "#6E4636", "worried"),
    ("Determined", "#5E3A30", "cross"),
    ("High arch", "#A86E50", "high"),
    ("Fluffy", "#C48A5C", "thick"),
    ("Rosy", "#D07A8C", "arch"),
]


def make_brow(i):
    name, col, kind = BROWS[i]
    s = Svg(f"eyebrow_{i:02d}")
    for side, c in (("L", EYE_L), ("R", EYE_R)):
        cx = c[0]
        if kind == "dots":
            s.piece(ellipse_d(cx + (18 if side == "L" else -18), BROW_Y + 4, 22, 14, 0), col,
                    line_of(col), 4)
            continue
        shapes = {
            "arch": [(-46, 16), (-20, -2), (14, -4), (44, 6)],
            "straight": [(-44, 8), (-10, 2), (22, 2), (46, 8)],
            "worried": [(-44, 0), (-14, 2), (16, 6), (40, 18)],
            "cross": [(-44, 18), (-12, 10), (18, 2), (44, -6)],
            "high": [(-46, 20), (-24, -8), (10, -16), (44, -2)],
            "thick": [(-42, 12), (-14, 0), (16, 0), (42, 10)],
            "wave": [(-44, 10), (-16, 0), (12, 8), (42, 0)],
        }[kind]
        # local: x outward from the nose
        sx = -1 if side == "L" else 1
        pts = [(cx - sx * p[0] * -1 if False else cx + sx * p[0] * -1, BROW_Y + p[1]) for p in shapes]
        # pts run from the outer end (p[0] negative means outward) ... flip so x outward is positive
        pts = [(cx - sx * p[0], BROW_Y + p[1]) for p in shapes]
        w = 14 if kind == "thick" else 10
        s.line(smooth(pts, False), line_of(col), w + 5)
        s.line(smooth(pts, False), col, w)
    return s, name


# ---------------------------------------------------------------------------- lips
LIPS = [
    ("Sweet smile", "smile"), ("Happy open", "open"), ("Kitty", "cat"), ("Little oh", "oh"),
    ("Kiss", "kiss"), ("Big grin", "grin"), ("Tiny fang", "fang"), ("Tongue out", "bleh"),
    ("Rosy lips", "rosy"), ("Shy", "shy"),
]
MOUTH_LINE = "#B0546A"


def make_lip(i):
    name, kind = LIPS[i]
    s = Svg(f"lip_{i:02d}")
    x, y = MOUTH
    ml = MOUTH_LINE
    inside = "#C4506A"
    tongue = "#FF8FA3"
    if kind == "smile":
        s.line(f"M{x - 26},{y - 6} Q{x},{y + 18} {x + 26},{y - 6}", ml, 7)
    elif kind == "open":
        d = f"M{x - 34},{y - 10} Q{x},{y - 4} {x + 34},{y - 10} Q{x + 28},{y + 38} {x},{y + 40} Q{x - 28},{y + 38} {x - 34},{y - 10}Z"
        s.piece(d, inside, ml, 6, shades=[(ellipse_d(x, y + 36, 24, 14), tongue)])
    elif kind == "cat":
        s.line(f"M{x - 34},{y - 8} Q{x - 17},{y + 16} {x},{y - 4} Q{x + 17},{y + 16} {x + 34},{y - 8}", ml, 7)
    elif kind == "oh":
        s.piece(ellipse_d(x, y + 8, 15, 18), inside, ml, 6, shades=[(ellipse_d(x, y + 22, 10, 7), tongue)])
    elif kind == "kiss":
        s.piece(heart_d(x, y + 10, 50), "#FF7FA6", "#C84E78", 5,
                lights=[(ellipse_d(x - 8, y, 6, 4), "#FFFFFF", 0.8)])
    elif kind == "grin":
        d = f"M{x - 42},{y - 14} Q{x},{y - 6} {x + 42},{y - 14} Q{x + 34},{y + 34} {x},{y + 36} Q{x - 34},{y + 34} {x - 42},{y - 14}Z"
        s.piece(d, inside, ml, 6, shades=[(f"M{x - 44},{y - 20}H{x + 44}V{y + 2}H{x - 44}Z", "#FFFFFF"),
                                         (ellipse_d(x, y + 34, 22, 12), tongue)])
    elif kind == "fang":
        s.line(f"M{x - 30},{y - 6} Q{x},{y + 20} {x + 30},{y - 6}", ml, 7)
        s.piece(f"M{x + 8},{y + 6} L{x + 20},{y + 4} L{x + 15},{y + 20}Z", "#FFFFFF", ml, 3)
    elif kind == "bleh":
        s.line(f"M{x - 30},{y - 6} Q{x},{y + 12} {x + 30},{y - 6}", ml, 7)
        s.piece(f"M{x - 14},{y + 2} Q{x - 16},{y + 30} {x},{y + 32} Q{x + 16},{y + 30} {x + 14},{y + 2}Z",
                tongue, "#D45E78", 5, details=[(f"M{x},{y + 6} L{x},{y + 20}", "#D45E78", 3)])
    elif kind == "rosy":
        up = f"M{x - 34},{y} Q{x - 16},{y - 14} {x},{y - 6} Q{x + 16},{y - 14} {x + 34},{y} Q{x},{y + 4} {x - 34},{y}Z"
        lo = f"M{x - 34},{y} Q{x},{y + 4} {x + 34},{y} Q{x + 20},{y + 26} {x},{y + 26} Q{x - 20},{y + 26} {x - 34},{y}Z"
        s.piece(lo, "#FF8FB0", "#D45C84", 5, lights=[(ellipse_d(x + 8, y + 14, 10, 5), "#FFFFFF", 0.8)])
        s.piece(up, "#F2729A", "#D45C84", 5)
    elif kind == "shy":
        s.line(f"M{x - 16},{y} Q{x - 8},{y + 8} {x},{y} Q{x + 8},{y + 8} {x + 16},{y}", ml, 6)
    return s, name


# ---------------------------------------------------------------------------- subface
SUBFACES = [
    ("Rosy blush", "blush"), ("Freckles", "freckles"), ("Round glasses", "glasses"),
    ("Heart shades", "heartshades"), ("Star stickers", "stars"), ("Heart paint", "hearts"),
    ("Bandage", "bandage"), ("Sparkles", "sparkles"), ("Kitty whiskers", "whiskers"),
    ("Strawberry stickers", "berries"), ("Tear drop gem", "gem"), ("Flower stickers", "flowers"),
]


def make_subface(i):
    name, kind = SUBFACES[i]
    s = Svg(f"subface_{i:02d}")
    cl, cr = CHEEK_L, (1024 - CHEEK_L[0], CHEEK_L[1])
    if kind == "blush":
        for c in (cl, cr):
            s.path(ellipse_d(c[0], c[1], 54, 30), "#FF7E9E", op=0.45)
            for k in (-18, 0, 18):
                s.line(f"M{c[0] + k - 6},{c[1] + 10} l12,-20", "#E8587C", 5, 0.7)
    elif kind == "freckles":
        for c in (cl, cr):
            for dx, dy in ((-22, -6), (0, -14), (22, -4), (-10, 10), (12, 8)):
                s.path(circle_d(c[0] + dx, c[1] + dy, 5), "#C8805E", op=0.8)
    elif kind in ("glasses", "heartshades"):
        frame = "#C0587A" if kind == "heartshades" else "#8A6AD8"
        for c in (EYE_L, EYE_R):
            if kind == "glasses":
                d = ellipse_d(c[0], c[1] + 4, 96, 90)
                s.path(d, "#E8F4FF", op=0.3)
                s.path(ellipse_d(c[0] - 30, c[1] - 30, 14, 24, 30), "#FFFFFF", op=0.55)
                s.line(d, frame, 10)
            else:
                d = heart_d(c[0], c[1] + 30, 190)
                s.path(d, "#FF6FA5", op=0.78)
                s.path(ellipse_d(c[0] - 30, c[1] - 18, 16, 10, -20), "#FFFFFF", op=0.6)
                s.line(d, frame, 9)
        s.line(f"M{EYE_L[0] + 92},{EYE_L[1] - 8} Q512,{EYE_L[1] - 30} {EYE_R[0] - 92},{EYE_R[1] - 8}", frame, 9)
        s.line(f"M{EYE_L[0] - 94},{EYE_L[1] - 10} L{EYE_L[0] - 150},{EYE_L[1] - 20}", frame, 9)
        s.line(f"M{EYE_R[0] + 94},{EYE_R[1] - 10} L{EYE_R[0] + 150},{EYE_R[1] - 20}", frame, 9)
    elif kind == "stars":
        s.piece(star_d(cl[0] - 10, cl[1] + 4, 30, -12, 0.5), "#FFD84A", "#E0A020", 5)
        s.piece(star_d(cl[0] + 30, cl[1] - 26, 16, 10, 0.5), "#9BD9FF", "#4E9BD0", 4)
        s.piece(star_d(cr[0] + 14, cr[1] - 4, 22, 14, 0.5), "#FF9CC8", "#D45C94", 4)
    elif kind == "hearts":
        s.piece(heart_d(cl[0] - 4, cl[1] + 6, 60, -12), "#FF6F9A", "#D0406C", 5)
        s.piece(heart_d(cr[0] + 4, cr[1] + 6, 60, 12), "#FF6F9A", "#D0406C", 5)
    elif kind == "bandage":
        d = smooth([(cr[0] - 50, cr[1] - 8), (cr[0] + 40, cr[1] - 30), (cr[0] + 48, cr[1] - 6),
                    (cr[0] - 42, cr[1] + 16)], True, 0.4)
        s.piece(d, "#FFD9B8", "#D6A07A", 5,
                shades=[(ellipse_d(cr[0] - 1, cr[1] - 7, 18, 13, -14), "#FFEEDD")],
                details=[(f"M{cr[0] - 30},{cr[1] - 2} l0,1 M{cr[0] + 26},{cr[1] - 16} l0,1", "#D6A07A", 5)])
        s.path(heart_d(cl[0], cl[1], 34, -10), "#FF8FB0", op=0.9)
    elif kind == "sparkles":
        for (x, y, r, c) in ((cl[0] - 40, cl[1] - 70, 22, "#FFC8E6"), (cl[0] - 10, cl[1] + 10, 16, "#FFE27A"),
                             (cr[0] + 44, cr[1] - 70, 22, "#C8B8FF"), (cr[0] + 10, cr[1] + 14, 16, "#BDE4FF")):
            s.piece(sparkle_d(x, y, r * 1.5), c, "#E3A6C8", 4)
    elif kind == "whiskers":
        s.piece(smooth([(NOSE[0] - 14, NOSE[1] - 6), (NOSE[0] + 14, NOSE[1] - 6), (NOSE[0], NOSE[1] + 10)], True, 0.6),
                "#FF9FBE", "#D0607E", 4)
        for c, sx in ((cl, -1), (cr, 1)):
            for k in (-14, 4, 22):
                s.line(f"M{c[0] - sx * 10},{c[1] + k - 8} l{sx * 60},{k * 0.6 - 4}", "#B27A8A", 5, 0.8)
    elif kind == "berries":
        for c, r in ((cl, -12), (cr, 12)):
            d = smooth([(c[0], c[1] + 28), (c[0] - 22, c[1] + 4), (c[0] - 20, c[1] - 14), (c[0], c[1] - 18),
                        (c[0] + 20, c[1] - 14), (c[0] + 22, c[1] + 4)], True)
            s.piece(d, "#FF5C7A", "#C8364F", 4,
                    details=[(f"M{c[0] - 8},{c[1] - 4}l0,1 M{c[0] + 8},{c[1] - 2}l0,1 M{c[0]},{c[1] + 10}l0,1", "#FFE38A", 5)])
            s.piece(star_d(c[0], c[1] - 18, 12, 0, 0.45), "#6CCB7A", "#3F9A52", 3)
    elif kind == "gem":
        x, y = EYE_R[0] + 44, EYE_R[1] + 86
        s.piece(smooth([(x, y - 22, 1), (x + 12, y), (x, y + 14), (x - 12, y)], True, 0.8), "#9FD8FF", "#4E8FC8", 4,
                lights=[(ellipse_d(x - 3, y - 3, 4, 6), "#FFFFFF")])
        s.path(circle_d(EYE_L[0] - 40, EYE_L[1] + 100, 5), "#8A5A50", op=0.7)
    elif kind == "flowers":
        for (c, col) in ((cl, "#FFB0CF"), (cr, "#BFD8FF")):
            for k in range(5):
                a = k * 2 * math.pi / 5
                s.piece(ellipse_d(c[0] + 14 * math.cos(a), c[1] + 14 * math.sin(a), 12, 12), col, line_of(col), 3)
            s.piece(circle_d(c[0], c[1], 8), "#FFE27A", "#D8A830", 3)
    return s, name
