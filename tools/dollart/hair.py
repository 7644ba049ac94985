"""Hair pictures, drawn in light neutrals so the game's hair tint (a multiply) gives clean colours.

Front hair covers the scalp, frames the face and stops at the eyebrows; back hair sits behind the
body and gives the length and the darker inner layer seen beside the neck."""
import math

from svgkit import Svg, circle_d, ellipse_d, heart_d, mirror, mirror_pts, smooth, sym, f, W

BASE = "#EFE9E5"
BASE2 = "#E2DAD6"
SHADE = "#D3C8C4"
DEEP = "#B9ACA9"
LINE = "#94847F"
LIGHT = "#FFFFFF"
BACK_BASE = "#DDD4D0"
BACK_SHADE = "#C9BDB9"

CY = 560      # centre height of the hair cap
RX = 314      # cap half width
RY = 378      # cap top at CY - RY


def arc(a0, a1, n=14, rx=RX, ry=RY, cy=CY, bumps=0, bump=0.0):
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        r = 1.0
        if bumps:
            r += bump * abs(math.sin(bumps * (a - math.radians(a0)) / 2))
        pts.append((512 + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return pts


def scallop_arc(a0, a1, n, rx=RX, ry=RY, cy=CY, depth=22):
    """An outline made of round curls: alternating outer bulges and inner dips."""
    pts = []
    for i in range(2 * n + 1):
        a = math.radians(a0 + (a1 - a0) * i / (2 * n))
        r = 1.0 + (depth / rx if i % 2 else 0.0)
        pts.append((512 + rx * r * math.cos(a), cy + ry * r * math.sin(a)) + ((1,) if i % 2 == 0 else ()))
    return pts


# ---------------------------------------------------------------------------- fringes
def fringe_blunt(y=522, n=8, x0=270, x1=754, notch=26, sag=10):
    pts = [(x0, y - 60)]
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        yy = y + sag * math.sin(math.pi * i / n)
        if 0 < i < n:
            pts.append((x, yy - notch, 1))
        xt = x0 + (x1 - x0) * (i + 0.5) / n
        if i < n:
            pts.append((xt - 14, yy + 2))
            pts.append((xt + 14, yy + 2))
    pts.append((x1, y - 60))
    return pts


def fringe_choppy(lengths, x0=268, x1=756, valley=440, lean=0.0):
    n = len(lengths)
    pts = [(x0, valley + 20)]
    for i, L in enumerate(lengths):
        xv = x0 + (x1 - x0) * i / n
        xt = x0 + (x1 - x0) * (i + 0.5) / n + lean
        if i > 0:
            pts.append((xv, valley + (20 if i in (0, n) else 0), 1))
        pts.append((xt - 16, L - 34))
        pts.append((xt + lean * 0.3, L, 1))
        pts.append((xt + 16, L - 38))
    pts.append((x1, valley + 20))
    return pts


def fringe_curtain(part_x=512, y_end=560):
    return [(262, y_end - 40), (282, y_end + 4, 1), (300, 500), (350, 420), (420, 368), (480, 338),
            (part_x, 322, 1), (544, 338), (604, 368), (674, 420), (724, 500), (742, y_end + 4, 1),
            (762, y_end - 40)]


def fringe_swept(x0=266, x1=758):
    # long locks sweeping from the part on the viewer's right to the left temple
    return [(x0, 470), (276, 560, 1), (300, 520), (340, 540, 1), (366, 500), (412, 530, 1),
            (440, 482), (496, 512, 1), (520, 468), (580, 488, 1), (598, 440), (652, 448, 1),
            (672, 410), (716, 428, 1), (730, 380), (x1, 420)]


def fringe_curly(x0=262, x1=762, y=500, n=7):
    pts = [(x0, y - 30)]
    for i in range(n):
        xa = x0 + (x1 - x0) * i / n
        xb = x0 + (x1 - x0) * (i + 1) / n
        xm = (xa + xb) / 2
        yy = y + 14 * math.sin(math.pi * (i + 0.5) / n)
        if i:
            pts.append((xa, yy - 30, 1))
        pts.append((xa + (xb - xa) * 0.18, yy + 6))
        pts.append((xm, yy + 22))
        pts.append((xb - (xb - xa) * 0.18, yy + 6))
    pts.append((x1, y - 30))
    return pts


def fringe_wispy():
    return [(266, 480), (280, 560, 1), (300, 470), (352, 440, 1), (372, 540, 1), (392, 446),
            (452, 420, 1), (470, 530, 1), (492, 430), (540, 424, 1), (560, 528, 1), (580, 430),
            (640, 440, 1), (656, 536, 1), (676, 452), (730, 460, 1), (744, 560, 1), (758, 480)]


# ---------------------------------------------------------------------------- side locks (left)
SIDES = {
    # outer: from the cap's side (y 560) down to the tip; inner: from the tip up to the temple
    "short": dict(outer=[(200, 600), (212, 650), (232, 690, 1)],
                  inner=[(246, 660), (258, 560), (262, 480)]),
    "ear": dict(outer=[(198, 620), (204, 700), (222, 760), (246, 800, 1)],
                inner=[(258, 760), (256, 660), (262, 520)]),
    "bob": dict(outer=[(196, 640), (194, 740), (206, 830), (236, 894), (262, 912, 1)],
                inner=[(282, 880), (272, 820), (262, 730), (256, 630), (262, 520)]),
    "hime": dict(outer=[(196, 640), (198, 760), (204, 870, 1)],
                 inner=[(290, 874, 1), (284, 760), (274, 640), (270, 520)]),
    "long": dict(outer=[(196, 640), (196, 780), (206, 940), (230, 1080), (256, 1160), (282, 1196, 1)],
                 inner=[(292, 1140), (290, 1040), (284, 900), (274, 760), (266, 640), (264, 520)]),
    "wavylong": dict(outer=[(192, 640), (206, 760), (190, 880), (214, 1000), (200, 1100),
                            (238, 1190), (276, 1220, 1)],
                     inner=[(274, 1150), (300, 1060), (276, 960), (294, 860), (276, 760), (266, 640),
                            (264, 520)]),
    "cheek": dict(outer=[(198, 640), (206, 740), (230, 810), (262, 850, 1)],
                  inner=[(274, 800), (266, 720), (258, 620), (262, 520)]),
}


class Hair:
    def __init__(self, name):
        self.s = Svg(name)

    def mass(self, pts, base=BASE, grad=True, shades=(), lights=(), details=(), sw=7):
        d = smooth(pts, True, 0.95)
        fill = self.s.lin([(0, base), (0.55, base), (1, BASE2)], user=((0, 200), (0, 1100))) if grad else base
        self.s.piece(d, fill, LINE, sw, shades=shades, lights=lights, details=details)
        return d


def strand(a, b, bend=0.0):
    mx, my = (a[0] + b[0]) / 2 + bend, (a[1] + b[1]) / 2
    return f"M{f(a[0])},{f(a[1])} Q{f(mx)},{f(my)} {f(b[0])},{f(b[1])}"


def shine_band(y=350, x0=330, x1=694, h=26, teeth=7):
    """The glossy 'angel ring' across the crown, with a zigzag lower edge."""
    top = []
    for i in range(9):
        t = i / 8
        x = x0 + (x1 - x0) * t
        yy = y - 40 * math.sin(math.pi * t) * 0.9 + 30 * (1 - math.sin(math.pi * t))
        top.append((x, yy))
    bot = []
    for i in range(teeth * 2 + 1):
        t = 1 - i / (teeth * 2)
        x = x0 + (x1 - x0) * t
        yy = y - 40 * math.sin(math.pi * t) * 0.9 + 30 * (1 - math.sin(math.pi * t)) + h + (16 if i % 2 else 0)
        bot.append((x, yy) + ((1,) if i % 2 else ()))
    return smooth(top + bot, True, 0.6)


def cap_points(fringe, side_l, side_r=None, top=None):
    side_r = side_r or {"outer": mirror_pts(side_l["outer"]), "inner": mirror_pts(side_l["inner"])}
    outer_l = list(reversed(side_l["outer"]))
    top = top or arc(180, 360, 16)
    pts = outer_l + top + side_r["outer"] + side_r["inner"] + list(reversed(fringe)) + \
        list(reversed(side_l["inner"]))
    return pts


def front_strands(fringe, crown=(512, 236)):
    out = []
    tips = [p for p in fringe if len(p) > 2]
    for p in tips[::1]:
        a = (crown[0] + (p[0] - crown[0]) * 0.45, crown[1] + (p[1] - crown[1]) * 0.45)
        b = (crown[0] + (p[0] - crown[0]) * 0.92, crown[1] + (p[1] - crown[1]) * 0.92)
        out.append((strand(a, b, (p[0] - 512) * 0.06), SHADE, 6))
    return out


def side_strands(side_l, mirror_too=True):
    o = side_l["outer"]
    i = side_l["inner"]
    tip = o[-1]
    a = ((o[0][0] + i[-1][0]) / 2 + 6, 560)
    b = ((tip[0] + i[0][0]) / 2, tip[1] - 40)
    res = [(strand(a, b, -8), SHADE, 6)]
    if mirror_too:
        ma, mb = mirror(a), mirror(b)
        res.append((strand(ma, mb, 8), SHADE, 6))
    return res


def ahoge(s, kind="loop"):
    if kind == "loop":
        d = smooth([(508, 196), (520, 130), (566, 96), (590, 120), (560, 140), (532, 168), (522, 200)], True, 0.9)
    elif kind == "heart":
        d = heart_d(540, 140, 110, 18)
        s.piece(d, BASE, LINE, 7, lights=[(ellipse_d(520, 118, 10, 14, -20), LIGHT)])
        s.piece(smooth([(520, 200), (530, 176), (540, 172), (536, 196)], True), BASE, LINE, 6)
        return
    else:
        d = smooth([(494, 196), (470, 120), (440, 96, 1), (500, 130), (520, 90, 1), (536, 150), (528, 200)], True, 0.8)
    s.piece(d, BASE, LINE, 7)


def braid(s, x0, y0, x1, y1, w=54, n=6, tie_y=None):
    """A plait hanging from (x0, y0) to (x1, y1): overlapping oval segments and a tuft."""
    for i in range(n):
        t = i / n
        cx = x0 + (x1 - x0) * t
        cy = y0 + (y1 - y0) * t
        rot = 18 if i % 2 else -18
        off = 8 if i % 2 else -8
        d = ellipse_d(cx + off, cy + 30, w * 0.55 * (1 - 0.2 * t), (y1 - y0) / n * 0.68, rot)
        s.piece(d, BASE, LINE, 6, shades=[(ellipse_d(cx + off + 8, cy + 44, w * 0.3, 14, rot), SHADE)],
                lights=[(ellipse_d(cx + off - 8, cy + 20, 8, 12, rot), LIGHT, 0.8)])
    tx, ty = x1, y1 + 20
    tuft = smooth([(tx - 16, ty - 6), (tx - 26, ty + 40), (tx - 8, ty + 70, 1), (tx, ty + 46),
                   (tx + 10, ty + 72, 1), (tx + 26, ty + 38), (tx + 16, ty - 6)], True)
    s.piece(tuft, BASE, LINE, 6)
    s.piece(ellipse_d(tx, ty - 6, 24, 12), "#FFFFFF", LINE, 5)


# ---------------------------------------------------------------------------- front hair
FRONT = [
    # name, fringe, left side, extras, pairs with back hair
    ("Sweet bob", "blunt", "bob", {}, 5),
    ("Long straight", "choppy", "long", {}, 0),
    ("Curtain waves", "curtain", "wavylong", {}, 1),
    ("Pixie", "choppy_short", "short", {}, -1),
    ("Twin tails", "blunt", "cheek", {}, 2),
    ("High ponytail", "swept", "ear", {}, 3),
    ("Hime cut", "blunt_low", "hime", {}, 10),
    ("Fluffy curls", "curly", "curly", {}, 6),
    ("Space buns", "choppy", "cheek", {"buns": True}, 9),
    ("Side ponytail", "swept", "cheek", {}, 8),
    ("Twin braids", "blunt", "cheek", {"braids": True}, 5),
    ("Sprout", "choppy", "ear", {"ahoge": "loop"}, 7),
    ("Heart sprout bob", "blunt", "bob", {"ahoge": "heart"}, 5),
    ("Wispy long", "wispy", "long", {}, 11),
    ("Side part", "swept", "long", {}, 1),
    ("Princess waves", "curtain", "wavylong", {"ahoge": "flick"}, 10),
]


def make_front(i):
    name, fr, side, extras, _ = FRONT[i]
    h = Hair(f"fronthair_{i:02d}")
    s = h.s
    if fr == "blunt":
        fringe = fringe_blunt()
    elif fr == "blunt_low":
        fringe = fringe_blunt(y=534, n=9, notch=18, sag=4)
    elif fr == "choppy":
        fringe = fringe_choppy([536, 504, 522, 512, 524, 506, 536])
    elif fr == "choppy_short":
        fringe = fringe_choppy([512, 490, 506, 486, 504, 494], valley=420, lean=-6)
    elif fr == "curtain":
        fringe = fringe_curtain()
    elif fr == "swept":
        fringe = fringe_swept()
    elif fr == "curly":
        fringe = fringe_curly()
    else:
        fringe = fringe_wispy()
    top = None
    if side == "curly":
        sl = dict(outer=[(190, 640), (172, 720, 1), (196, 770), (180, 850, 1), (214, 900), (236, 940, 1)],
                  inner=[(262, 900), (258, 800), (254, 680), (262, 520)])
        top = scallop_arc(180, 360, 9, depth=26)
    else:
        sl = SIDES[side]
    if fr == "swept" and side in ("ear", "cheek"):
        # the swept fringe leaves the left side a touch longer: keep symmetric sides for simplicity
        pass
    pts = cap_points(fringe, sl, top=top)
    details = front_strands(fringe) + side_strands(sl)
    lights = [(shine_band(), LIGHT, 0.9)]
    shades = [(smooth([(200, 560), (240, 520), (262, 600), (258, 900), (200, 900)], True), SHADE, 0.6),
              (smooth(mirror_pts([(200, 560), (240, 520), (262, 600), (258, 900), (200, 900)]), True), SHADE, 0.6)]
    if extras.get("buns"):
        for bx in (300, 724):
            bd = ellipse_d(bx, 230, 92, 86)
            s.piece(bd, BASE, LINE, 7, shades=[(ellipse_d(bx + 10, 262, 70, 40), SHADE)],
                    lights=[(ellipse_d(bx - 24, 200, 26, 16, -25), LIGHT, 0.9)],
                    details=[(f"M{bx - 60},{230} Q{bx},{180} {bx + 58},{220}", SHADE, 6),
                             (f"M{bx - 50},{262} Q{bx},{222} {bx + 52},{256}", SHADE, 6)])
    h.mass(pts, shades=shades, lights=lights, details=details)
    if extras.get("ahoge"):
        ahoge(s, extras["ahoge"])
    if extras.get("braids"):
        braid(s, 250, 760, 274, 1160, 60, 6)
        braid(s, 774, 760, 750, 1160, 60, 6)
    return s, name


# ---------------------------------------------------------------------------- back hair
BACK = [
    "Long straight", "Long waves", "Twin tails", "High ponytail", "Low twin tails", "Short back",
    "Long curls", "Fluffy cloud", "Side ponytail", "Space buns", "Princess length", "Flipped ends",
]


def _back_mass(s, pts, details=(), shades=()):
    d = smooth(pts, True, 0.95)
    g = s.lin([(0, BACK_BASE), (1, BACK_SHADE)], user=((0, 400), (0, 1500)))
    s.piece(d, g, LINE, 7, details=details, shades=shades)
    return d


def _tail(s, top, tip, w0, w1, sway=0.0, waves=0, curl=False):
    """A hanging tail from top (x, y) to tip, width w0 at the tie and w1 at its widest."""
    (x0, y0), (x1, y1) = top, tip
    n = 10
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t + sway * math.sin(math.pi * t)
        y = y0 + (y1 - y0) * t
        if t < 0.35:
            w = w0 + (w1 - w0) * math.sin(t / 0.35 * math.pi / 2)
        else:
            w = w1 * (1 - 0.78 * ((t - 0.35) / 0.65) ** 1.6)
        wob = 14 * math.sin(t * math.pi * waves) if waves else 0
        left.append((x - w + wob, y))
        right.append((x + w + wob, y))
    pts = left[:-1] + [(left[-1][0] - 4, y1 + 34, 1), (x1 + 4, y1 - 6), (right[-1][0] + 8, y1 + 22, 1)] + \
        list(reversed(right[:-1]))
    d = smooth(pts, True, 0.95)
    g = s.lin([(0, BACK_BASE), (1, BACK_SHADE)], user=((0, y0), (0, y1)))
    dets = [(strand((x0, y0 + 40), (x1 - 10, y1 - 30), sway * 0.6 - 20), SHADE, 6),
            (strand((x0 + 10, y0 + 60), (x1 + 14, y1 - 60), sway * 0.6 + 20), SHADE, 6)]
    s.piece(d, g, LINE, 7, details=dets,
            lights=[(ellipse_d(x0 + sway * 0.3 - w0 * 0.3, y0 + (y1 - y0) * 0.22, 12, 60, -8), LIGHT, 0.6)])


def _tie(s, x, y, r=26):
    s.piece(ellipse_d(x, y, r + 6, r * 0.7), "#FFFFFF", LINE, 6,
            shades=[(ellipse_d(x + 6, y + 6, r, r * 0.4), SHADE)])


def make_back(i):
    name = BACK[i]
    s = Svg(f"backhair_{i:02d}")
    head_back = arc(150, 390, 16, rx=RX - 6, ry=RY - 8)
    if i in (0, 10, 13):
        bottom = 1300 if i == 0 else 1640
        left = [(512, 184), ] + [p for p in arc(270, 180, 8, rx=RX - 4, ry=RY - 6)][1:] + \
            [(196, 760), (192, 900), (190, 1060), (200, bottom - 100), (214, bottom, 1), (270, bottom - 26),
             (330, bottom + 4, 1), (380, bottom - 30), (430, bottom - 4, 1), (470, bottom - 40), (512, bottom - 30)]
        pts = sym(left)
        _back_mass(s, pts, details=[(strand((300, 700), (260, bottom - 60), -20), SHADE, 6),
                                    (strand((724, 700), (764, bottom - 60), 20), SHADE, 6)])
    elif i in (1, 6):
        bottom = 1330 if i == 1 else 1290
        wav = 30 if i == 1 else 44
        left = [(512, 184)] + arc(270, 180, 8, rx=RX + 2, ry=RY - 6)[1:]
        for k in range(7):
            y = 700 + k * (bottom - 700) / 6
            left.append((186 - (wav if k % 2 else 0) - (k * 6), y))
        left += [(230, bottom + 20, 1), (300, bottom - 20), (360, bottom + 30, 1), (420, bottom - 10),
                 (470, bottom + 20, 1), (512, bottom - 20)]
        if i == 6:
            left = [(512, 184)] + scallop_arc(270, 180, 5, rx=RX + 8, ry=RY - 2, depth=28)[1:]
            for k in range(8):
                y = 640 + k * (bottom - 640) / 7
                left.append((176 - (36 if k % 2 else 0) - k * 4, y) + ((1,) if k % 2 == 0 else ()))
            left += [(240, bottom + 30), (300, bottom, 1), (360, bottom + 40), (420, bottom + 6, 1),
                     (470, bottom + 36), (512, bottom)]
        pts = sym(left)
        _back_mass(s, pts, details=[(strand((300, 700), (250, bottom - 80), 30), SHADE, 6),
                                    (strand((724, 700), (774, bottom - 80), -30), SHADE, 6)])
    elif i in (2, 4):
        low = i == 4
        ty = 560 if low else 330
        for side in (-1, 1):
            x0 = 512 + side * (300 if low else 292)
            _tail(s, (x0, ty), (x0 + side * 60, 1420 if not low else 1330), 44, 110 if not low else 92,
                  sway=side * 30, waves=3)
        _back_mass(s, head_back + [(700, 880), (512, 900), (324, 880)])
        for side in (-1, 1):
            _tie(s, 512 + side * (300 if low else 292), ty - 6)
    elif i == 3:
        _tail(s, (600, 200), (760, 1240), 48, 130, sway=60, waves=2)
        _back_mass(s, head_back + [(700, 880), (512, 900), (324, 880)])
        _tie(s, 600, 196, 30)
    elif i == 5:
        left = [(512, 190)] + arc(270, 180, 8, rx=RX + 4, ry=RY - 4)[1:] + \
            [(196, 720), (200, 840), (226, 920), (270, 950, 1), (340, 930), (420, 950), (512, 940)]
        _back_mass(s, sym(left))
    elif i == 7:
        left = [(512, 176)] + scallop_arc(270, 180, 5, rx=RX + 24, ry=RY + 10, depth=30)[1:] + \
            [(150, 720), (118, 800, 1), (150, 880), (130, 960, 1), (180, 1030), (172, 1090, 1),
             (240, 1120), (300, 1100, 1), (360, 1130), (430, 1100, 1), (512, 1110)]
        _back_mass(s, sym(left), details=[(strand((250, 800), (200, 1060), 20), SHADE, 6),
                                          (strand((774, 800), (824, 1060), -20), SHADE, 6)])
    elif i == 8:
        _tail(s, (790, 470), (880, 1300), 46, 118, sway=40, waves=3)
        _back_mass(s, head_back + [(700, 880), (512, 900), (324, 880)])
        _tie(s, 792, 468, 30)
    elif i == 9:
        _back_mass(s, head_back + [(700, 880), (512, 900), (324, 880)])
        for bx in (268, 756):
            s.piece(ellipse_d(bx, 250, 104, 96), BACK_BASE, LINE, 7,
                    shades=[(ellipse_d(bx + 10, 290, 80, 40), BACK_SHADE)],
                    lights=[(ellipse_d(bx - 30, 210, 28, 16, -25), LIGHT, 0.8)],
                    details=[(f"M{bx - 70},250 Q{bx},190 {bx + 66},236", SHADE, 6)])
    elif i == 10:
        bottom = 1660
        left = [(512, 184)] + arc(270, 180, 8, rx=RX - 4, ry=RY - 6)[1:] + \
            [(194, 760), (182, 940), (176, 1140), (184, 1360), (204, 1540), (240, bottom, 1), (300, bottom - 40),
             (350, bottom + 10, 1), (400, bottom - 30), (450, bottom + 4, 1), (512, bottom - 30)]
        _back_mass(s, sym(left), details=[(strand((280, 700), (240, bottom - 80), -24), SHADE, 6),
                                          (strand((744, 700), (784, bottom - 80), 24), SHADE, 6),
                                          (strand((330, 900), (330, bottom - 100), 16), SHADE, 6),
                                          (strand((694, 900), (694, bottom - 100), -16), SHADE, 6)])
    elif i == 11:
        # shoulder length with the ends flipped outwards
        left = [(512, 188)] + arc(270, 180, 8, rx=RX - 2, ry=RY - 6)[1:] + \
            [(198, 760), (204, 880), (196, 960), (160, 1010, 1), (214, 1012), (260, 1030, 1), (300, 1000),
             (380, 1010), (512, 1000)]
        _back_mass(s, sym(left), details=[(strand((280, 700), (230, 980), -16), SHADE, 6),
                                          (strand((744, 700), (794, 980), 16), SHADE, 6)])
    return s, name
