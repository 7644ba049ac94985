"""Studio stickers in themed sets, speech bubbles and the studio's icons.

Stickers are drawn on a 240 x 240 canvas (their native size in the picture), bubbles on
320 x 240 with room in the middle for the player's text. Flat shapes, soft outlines in each
shape's own colour family, one shade and one highlight; no text: the "words" set is made of
comic bursts, punctuation and symbols that read the same in every language."""
import math

from svgkit import (Svg, circle_d, ellipse_d, heart_d, light_of, line_of, mix, poly, shade_of, smooth, sparkle_d,
                    star_d, f)

S = 240
C = 120


def _new(name, w=S, h=S):
    return Svg(name, w, h)


def _gloss(s, x, y, rx, ry, rot=-25):
    s.path(ellipse_d(x, y, rx, ry, rot), "#FFFFFF", op=0.55)


# ----------------------------------------------------------------------------- hearts

def heart(name, col, kind):
    s = _new(name)
    d = heart_d(C, C + 12, 200)
    s.piece(d, col, line_of(col), 9, shades=[(heart_d(C + 20, C + 30, 190), shade_of(col), 0.5)])
    if kind == "gloss":
        _gloss(s, 78, 80, 22, 12)
    elif kind == "double":
        s.piece(heart_d(C + 8, C + 22, 110), mix(col, "#FFFFFF", 0.45), line_of(col), 6)
    elif kind == "wings":
        for sx in (-1, 1):
            w = smooth([(C + sx * 70, C - 10), (C + sx * 115, C - 50), (C + sx * 118, C - 5), (C + sx * 100, C + 30)], True)
            s.piece(w, "#FFFFFF", "#D8CCE0", 6)
        s.piece(heart_d(C, C + 16, 150), col, line_of(col), 8)
        _gloss(s, 92, 92, 16, 9)
    elif kind == "dots":
        for (x, y) in ((90, 95), (150, 95), (120, 140), (95, 160), (150, 160)):
            s.path(circle_d(x, y, 9), "#FFFFFF", op=0.8)
    elif kind == "stitch":
        s.line(heart_d(C, C + 12, 165), "#FFFFFF", 5, 0.9)
        _gloss(s, 80, 82, 16, 9)
    elif kind == "sparkle":
        _gloss(s, 80, 82, 20, 11)
        s.path(sparkle_d(175, 55, 26), "#FFF3B0")
        s.path(sparkle_d(60, 175, 16), "#FFFFFF")
    elif kind == "face":
        for sx in (-1, 1):
            s.path(ellipse_d(C + sx * 30, C + 8, 8, 11), "#5B3A5E")
            s.path(ellipse_d(C + sx * 50, C + 34, 13, 8), "#FF7AA8", op=0.6)
        s.line(f"M{C - 12},{C + 30} q12,12 24,0", "#5B3A5E", 6)
    elif kind == "arrow":
        s.line("M30,200 L210,40", "#C89A5A", 9)
        s.path(poly([(210, 40), (178, 46), (204, 72)]), "#FFC53D")
        s.piece(heart_d(C, C + 12, 170), col, line_of(col), 8)
        _gloss(s, 84, 88, 18, 10)
    else:
        _gloss(s, 80, 82, 20, 11)
    return s


# ----------------------------------------------------------------------------- stars

def star(name, col, kind):
    s = _new(name)
    if kind == "shooting":
        for k, c in enumerate(("#FFB8D0", "#C8B4F0", "#9AD8F0")):
            s.line(f"M{40 + k * 14},{200 - k * 30} Q100,{150 - k * 20} 150,{110 - k * 8}", c, 14)
        d = star_d(160, 90, 70, 10, 0.5, 5, True)
    elif kind == "four":
        d = sparkle_d(C, C, 105, 0.32)
    elif kind == "six":
        d = star_d(C, C, 105, 0, 0.55, 6, True)
    elif kind == "burst":
        d = star_d(C, C, 110, 0, 0.72, 12)
    else:
        d = star_d(C, C + 6, 108, 0, 0.5, 5, True)
    s.piece(d, col, line_of(col), 9, lights=[(ellipse_d(90, 80, 30, 16, -30), "#FFFFFF", 0.5)])
    if kind == "face":
        for sx in (-1, 1):
            s.path(ellipse_d(C + sx * 24, C + 10, 7, 10), "#5B3A5E")
            s.path(ellipse_d(C + sx * 42, C + 32, 11, 7), "#FF7AA8", op=0.6)
        s.line(f"M{C - 10},{C + 30} q10,10 20,0", "#5B3A5E", 5)
    elif kind == "inner":
        s.piece(star_d(C, C + 6, 54, 0, 0.5, 5, True), mix(col, "#FFFFFF", 0.5), line_of(col), 5)
    elif kind == "trio":
        s.piece(star_d(200, 40, 30, 15, 0.5, 5, True), "#FFB8D0", line_of("#FFB8D0"), 5)
        s.piece(star_d(40, 205, 24, -10, 0.5, 5, True), "#9AD8F0", line_of("#9AD8F0"), 5)
    elif kind == "wand":
        s.line("M120,140 L40,225", "#C8B4F0", 14)
        s.line("M120,140 L40,225", "#FFFFFF", 4, 0.6)
    return s


# ----------------------------------------------------------------------------- sweets

def sweet(name, kind):
    s = _new(name)
    if kind == "cupcake":
        s.piece(poly([(60, 130), (180, 130), (162, 220), (78, 220)]), "#BFE2FF", "#8AB8E0", 8,
                details=[(f"M{x},135 L{x + (120 - x) * 0.15},215", "#8AB8E0", 5) for x in (90, 120, 150)])
        s.piece(smooth([(50, 135), (70, 90), (100, 70), (120, 40), (140, 70), (170, 90), (190, 135)], True), "#FFD3E6", "#E8A0C0", 8)
        s.piece(circle_d(120, 38, 18), "#FF6A8A", "#D04A6A", 6)
        for (x, y, c) in ((90, 105, "#FFE27A"), (150, 100, "#9EDDA6"), (120, 115, "#9AC8F0")):
            s.path(ellipse_d(x, y, 9, 4, 30), c)
    elif kind == "donut":
        s.piece(circle_d(C, C, 95), "#F0C890", "#C8965A", 8)
        s.piece(smooth([(35, 110), (60, 50), (120, 30), (185, 55), (205, 115), (190, 150), (160, 140), (120, 160), (80, 140), (45, 150)], True),
                "#FF9EC4", "#D870A0", 7)
        s.piece(circle_d(C, C, 30), "#FFF6EC", "#C8965A", 7)
        for k in range(8):
            a = k * 0.8
            s.path(ellipse_d(C + 62 * math.cos(a), C - 10 + 45 * math.sin(a), 9, 4, k * 40), ["#FFFFFF", "#FFE27A", "#9AC8F0"][k % 3])
    elif kind == "lollipop":
        s.line("M120,130 L120,228", "#FFFFFF", 16)
        s.line("M120,130 L120,228", "#D8CCE0", 4)
        s.piece(circle_d(C, 95, 80), "#FFB3C7", "#E07A9A", 8)
        for k in range(3):
            r = 60 - k * 20
            s.line(f"M{C - r},95 a{r},{r} 0 1,1 {r},{r}", "#FFFFFF", 12, 0.85)
    elif kind == "icecream":
        s.piece(poly([(72, 120), (168, 120), (120, 228)]), "#F0C890", "#C8965A", 8,
                details=[("M85,130 L140,200 M120,125 L150,165 M155,130 L100,200", "#C8965A", 4)])
        s.piece(circle_d(95, 100, 42), "#CDF3E4", "#7CC0A0", 7)
        s.piece(circle_d(145, 100, 42), "#FFD3E6", "#E8A0C0", 7)
        s.piece(circle_d(120, 62, 42), "#FFF0B8", "#E0C070", 7)
        s.piece(circle_d(120, 22, 13), "#FF6A8A", "#D04A6A", 5)
    elif kind == "macaron":
        for k, (y, c) in enumerate(((150, "#C8B4F0"), (95, "#FFD3E6"))):
            s.piece(ellipse_d(C, y, 90, 36), c, line_of(c), 7)
            s.piece(ellipse_d(C, y + 26, 84, 10), mix(c, "#FFFFFF", 0.5), line_of(c), 5)
        _gloss(s, 90, 85, 20, 8, -10)
    elif kind == "candy":
        for sx in (-1, 1):
            s.piece(poly([(C + sx * 50, C), (C + sx * 110, C - 40), (C + sx * 110, C + 40)]), "#FFF0B8", "#E0C070", 7)
        s.piece(ellipse_d(C, C, 62, 52), "#FF9EC4", "#D870A0", 8)
        s.line(f"M{C - 30},{C - 40} L{C + 10},{C + 45} M{C + 5},{C - 48} L{C + 40},{C + 30}", "#FFFFFF", 9, 0.8)
    elif kind == "cake":
        s.piece(poly([(40, 110), (200, 110), (200, 215), (40, 215)]), "#FFF6EC", "#E0C0A0", 8)
        s.piece(poly([(40, 150), (200, 150), (200, 170), (40, 170)]), "#FFB3C7", "#E07A9A", 5)
        s.piece(smooth([(36, 112), (200, 112), (204, 128), (180, 140), (150, 125), (120, 142), (90, 125), (60, 140), (34, 128)], True),
                "#FFD3E6", "#E8A0C0", 6)
        s.piece(poly([(112, 50), (128, 50), (128, 112), (112, 112)]), "#BFE2FF", "#8AB8E0", 5)
        s.piece(smooth([(120, 18), (132, 38), (120, 48), (108, 38)], True), "#FFC53D", "#E89A00", 4)
    elif kind == "strawberry":
        s.piece(smooth([(120, 220), (45, 120), (60, 70), (120, 60), (180, 70), (195, 120)], True), "#FF6A8A", "#D04A6A", 8)
        s.path(star_d(120, 62, 45, 0, 0.45, 6), "#7CC08A")
        for (x, y) in ((90, 110), (130, 100), (155, 135), (110, 150), (80, 140), (125, 185), (150, 170)):
            s.path(ellipse_d(x, y, 4, 7), "#FFF3B0")
        _gloss(s, 80, 95, 14, 8)
    else:  # cookie
        s.piece(circle_d(C, C, 95), "#E8B878", "#B88448", 8)
        for (x, y, r) in ((90, 90, 12), (150, 80, 10), (140, 140, 14), (80, 150, 10), (120, 175, 9), (175, 125, 8)):
            s.path(circle_d(x, y, r), "#7A4A38")
    return s


# ----------------------------------------------------------------------------- animals

def animal(name, kind, col):
    s = _new(name)
    dark = line_of(col)
    ears = {
        "cat": lambda sx: poly([(C + sx * 35, 70), (C + sx * 85, 25), (C + sx * 90, 95)]),
        "bunny": lambda sx: ellipse_d(C + sx * 35, 45, 20, 50, sx * 10),
        "bear": lambda sx: circle_d(C + sx * 65, 65, 28),
        "pup": lambda sx: ellipse_d(C + sx * 78, 120, 24, 50, sx * -15),
        "fox": lambda sx: poly([(C + sx * 30, 75), (C + sx * 80, 20), (C + sx * 88, 100)]),
        "panda": lambda sx: circle_d(C + sx * 65, 65, 26),
        "mouse": lambda sx: circle_d(C + sx * 70, 65, 40),
        "chick": None,
        "frog": lambda sx: circle_d(C + sx * 45, 70, 30),
    }[kind]
    ear_col = "#3A3A4A" if kind == "panda" else col
    if ears:
        for sx in (-1, 1):
            s.piece(ears(sx), ear_col, line_of(ear_col), 7)
            if kind in ("bunny", "cat", "mouse", "fox"):
                inner = ellipse_d(C + sx * (35 if kind == "bunny" else 60), 50 if kind == "bunny" else 65, 9, 26 if kind == "bunny" else 14, sx * 10)
                s.path(inner, "#FFC4DA", op=0.9)
    head = ellipse_d(C, 135, 88, 78)
    s.piece(head, col, dark, 8, shades=[(ellipse_d(C + 20, 170, 80, 40), shade_of(col), 0.35)])
    if kind == "panda":
        for sx in (-1, 1):
            s.path(ellipse_d(C + sx * 32, 128, 20, 26, sx * -25), "#3A3A4A")
            s.path(circle_d(C + sx * 30, 126, 8), "#FFFFFF")
    else:
        for sx in (-1, 1):
            s.path(ellipse_d(C + sx * 30, 128, 9, 12), "#4A3050")
            s.path(circle_d(C + sx * 27, 123, 3.5), "#FFFFFF")
    for sx in (-1, 1):
        s.path(ellipse_d(C + sx * 52, 158, 14, 8), "#FF7AA8", op=0.55)
    if kind == "chick":
        s.path(poly([(C - 14, 150), (C + 14, 150), (C, 168)]), "#FFA040")
        s.line(f"M{C},60 q-10,-25 5,-35 M{C},60 q12,-20 24,-22", dark, 6)
    elif kind == "frog":
        s.line(f"M{C - 25},160 q25,18 50,0", "#4A3050", 5)
    else:
        s.path(ellipse_d(C, 152, 9, 6), "#4A3050")
        s.line(f"M{C - 14},166 q7,8 14,0 q7,8 14,0", "#4A3050", 4)
        if kind in ("cat", "fox"):
            for sx in (-1, 1):
                s.line(f"M{C + sx * 60},150 L{C + sx * 95},142 M{C + sx * 60},160 L{C + sx * 95},164", dark, 3)
    if kind == "fox":
        s.path(smooth([(C - 45, 170), (C, 200), (C + 45, 170), (C, 185)], True), "#FFFFFF", op=0.9)
    if kind in ("bunny", "cat", "mouse"):
        s.piece(heart_d(C + 60, 58, 50, 20), "#FF9EC4", "#D870A0", 4)
    return s


# ----------------------------------------------------------------------------- flowers

def flower(name, kind, col):
    s = _new(name)
    centre = "#FFE27A"
    if kind == "daisy":
        for k in range(10):
            a = k * 36
            s.piece(ellipse_d(C + 60 * math.cos(math.radians(a)), C + 60 * math.sin(math.radians(a)), 42, 18, a), col, line_of(col), 5)
        s.piece(circle_d(C, C, 34), centre, "#D8A830", 6)
    elif kind == "tulip":
        s.line("M120,140 Q118,190 120,232", "#7CC08A", 10)
        s.piece(ellipse_d(90, 190, 30, 12, -40), "#9EDDA6", "#6AA878", 5)
        s.piece(smooth([(70, 60, 1), (95, 85), (120, 45, 1), (145, 85), (170, 60, 1), (172, 120), (120, 155), (68, 120)], True), col, line_of(col), 8)
    elif kind == "rose":
        s.piece(circle_d(C, C, 92), col, line_of(col), 8)
        for k, r in enumerate((70, 48, 26)):
            s.line(f"M{C - r},{C + 5} a{r},{r * 0.9} 0 1,1 {r * 1.6},{-r * 0.6}", line_of(col), 6, 0.8)
        _gloss(s, 85, 80, 18, 9)
    elif kind == "sakura":
        for k in range(5):
            a = -90 + k * 72
            x, y = C + 52 * math.cos(math.radians(a)), C + 52 * math.sin(math.radians(a))
            s.piece(heart_d(x, y, 95, a + 90 + 180), col, line_of(col), 5)
        s.path(circle_d(C, C, 16), "#FF9EC4")
    elif kind == "sunflower":
        for k in range(14):
            a = k * 360 / 14
            s.piece(ellipse_d(C + 70 * math.cos(math.radians(a)), C + 70 * math.sin(math.radians(a)), 34, 15, a), "#FFD040", "#E0A020", 4)
        s.piece(circle_d(C, C, 48), "#9A6A48", "#6A4A30", 6)
    elif kind == "bouquet":
        s.piece(poly([(80, 130), (160, 130), (130, 230), (110, 230)]), "#BFE2FF", "#8AB8E0", 7)
        for (x, y, c) in ((85, 95, "#FFB3C7"), (155, 95, "#C8B4F0"), (120, 65, "#FFF0A0"), (120, 120, "#FFC9A8")):
            for k in range(5):
                a = k * 72
                s.piece(circle_d(x + 18 * math.cos(math.radians(a)), y + 18 * math.sin(math.radians(a)), 15), c, line_of(c), 3)
            s.path(circle_d(x, y, 9), centre)
        s.piece(heart_d(120, 175, 50), "#FF5FA2", "#D04A80", 4)
    elif kind == "leaf":
        for k, a in enumerate((-40, 0, 40)):
            s.piece(ellipse_d(C + 55 * math.sin(math.radians(a)), C - 40 * math.cos(math.radians(a)) + 20, 26, 62, a), "#9EDDA6", "#6AA878", 6)
        s.piece(circle_d(C, 170, 30), col, line_of(col), 6)
    elif kind == "clover":
        for a in (0, 90, 180, 270):
            x, y = C + 40 * math.cos(math.radians(a)), C + 40 * math.sin(math.radians(a))
            s.piece(heart_d(x, y, 100, a + 90 + 180), "#9EDDA6", "#6AA878", 6)
        s.line("M130,140 Q160,190 150,225", "#6AA878", 8)
    else:  # forget-me-not cluster
        for (x, y, r) in ((85, 90, 45), (160, 100, 40), (115, 165, 48)):
            for k in range(5):
                a = k * 72
                s.piece(circle_d(x + r * 0.45 * math.cos(math.radians(a)), y + r * 0.45 * math.sin(math.radians(a)), r * 0.38), col, line_of(col), 4)
            s.path(circle_d(x, y, r * 0.22), centre)
    return s


# ----------------------------------------------------------------------------- frames

def frame(name, kind, col):
    s = _new(name)
    if kind == "round":
        s.add(f'<path d="{circle_d(C, C, 108)} {circle_d(C, C, 84)}" fill="{col}" fill-rule="evenodd" stroke="{line_of(col)}" stroke-width="6"/>')
        for k in range(12):
            a = math.radians(k * 30)
            s.path(circle_d(C + 96 * math.cos(a), C + 96 * math.sin(a), 7), "#FFFFFF", op=0.85)
    elif kind == "heart":
        outer, inner = heart_d(C, C + 12, 220), heart_d(C, C + 8, 165)
        s.add(f'<path d="{outer} {inner}" fill="{col}" fill-rule="evenodd" stroke="{line_of(col)}" stroke-width="6"/>')
    elif kind == "scallop":
        pts = []
        for k in range(24):
            a = math.radians(k * 15)
            r = 112 if k % 2 else 98
            pts.append((C + r * math.cos(a), C + r * math.sin(a)))
        outer = smooth(pts, True)
        s.add(f'<path d="{outer} {circle_d(C, C, 80)}" fill="{col}" fill-rule="evenodd" stroke="{line_of(col)}" stroke-width="6"/>')
    elif kind == "polaroid":
        s.piece(poly([(30, 20), (210, 20), (210, 225), (30, 225)]), "#FFFFFF", "#D8CCE0", 7)
        s.add(f'<rect x="48" y="38" width="144" height="140" fill="{col}" opacity="0.35"/>')
        s.piece(poly([(90, 8), (150, 8), (150, 34), (90, 34)]), "#FFF0B8", "#E0C070", 4, op=0.9)
    elif kind == "ribbon":
        s.add(f'<rect x="24" y="24" width="192" height="192" rx="30" fill="none" stroke="{col}" stroke-width="20"/>')
        s.add(f'<rect x="24" y="24" width="192" height="192" rx="30" fill="none" stroke="{line_of(col)}" stroke-width="4" stroke-dasharray="10 12"/>')
        for sx in (-1, 1):
            s.piece(smooth([(C, 30), (C + sx * 45, 0), (C + sx * 55, 45)], True), "#FF5FA2", "#D04A80", 5)
        s.piece(circle_d(C, 30, 12), "#FF5FA2", "#D04A80", 5)
    elif kind == "stars":
        for k in range(10):
            a = math.radians(k * 36)
            s.piece(star_d(C + 95 * math.cos(a), C + 95 * math.sin(a), 24, k * 20, 0.5, 5, True), col if k % 2 else "#FFE27A",
                    line_of(col if k % 2 else "#FFE27A"), 4)
    elif kind == "flowers":
        for k in range(12):
            a = math.radians(k * 30)
            x, y = C + 96 * math.cos(a), C + 96 * math.sin(a)
            if k % 2:
                s.piece(ellipse_d(x, y, 20, 10, k * 30 + 90), "#9EDDA6", "#6AA878", 4)
            else:
                for j in range(5):
                    b = math.radians(j * 72)
                    s.piece(circle_d(x + 10 * math.cos(b), y + 10 * math.sin(b), 9), col, line_of(col), 3)
                s.path(circle_d(x, y, 5), "#FFE27A")
    else:  # lace oval
        pts = []
        for k in range(36):
            a = math.radians(k * 10)
            r = 1.0 if k % 2 else 0.93
            pts.append((C + 100 * r * math.cos(a), C + 116 * r * math.sin(a)))
        s.add(f'<path d="{smooth(pts, True)} {ellipse_d(C, C, 80, 96)}" fill="{col}" fill-rule="evenodd" stroke="{line_of(col)}" stroke-width="5"/>')
    return s


# ----------------------------------------------------------------------------- words (symbols)

def word(name, kind, col):
    s = _new(name)
    burst = star_d(C, C, 112, 8, 0.78, 14)
    if kind in ("wow", "exclaim", "question", "heart", "note", "plus"):
        s.piece(burst, col, line_of(col), 8)
    fg = "#FFFFFF"
    ink = line_of(col)
    if kind == "exclaim" or kind == "wow":
        xs = (C,) if kind == "exclaim" else (C - 36, C + 36)
        for x in xs:
            s.piece(smooth([(x - 16, 55, 1), (x + 16, 55, 1), (x + 9, 140, 1), (x - 9, 140, 1)], True), fg, ink, 6)
            s.piece(circle_d(x, 172, 15), fg, ink, 6)
    elif kind == "question":
        s.line(f"M{C - 35},85 C{C - 35},40 {C + 40},40 {C + 40},85 C{C + 40},115 {C},115 {C},145", fg, 26)
        s.piece(circle_d(C, 180, 15), fg, ink, 6)
    elif kind == "heart":
        s.piece(heart_d(C, C + 14, 130), fg, ink, 6)
    elif kind == "note":
        s.path(ellipse_d(C - 30, 165, 28, 20, -20), fg)
        s.path(ellipse_d(C + 40, 150, 28, 20, -20), fg)
        s.path(poly([(C - 6, 165), (C - 6, 60), (C + 64, 45), (C + 64, 150), (C + 52, 150), (C + 52, 70), (C + 6, 80), (C + 6, 165)]), fg)
    elif kind == "plus":
        s.piece(poly([(C - 18, 55), (C + 18, 55), (C + 18, C - 18), (185, C - 18), (185, C + 18), (C + 18, C + 18), (C + 18, 185),
                      (C - 18, 185), (C - 18, C + 18), (55, C + 18), (55, C - 18), (C - 18, C - 18)]), fg, ink, 6)
    elif kind == "zzz":
        for k, (x, y, r) in enumerate(((80, 170, 36), (135, 110, 28), (180, 60, 20))):
            s.piece(poly([(x - r, y - r), (x + r, y - r), (x - r * 0.4, y + r * 0.7), (x + r, y + r * 0.7), (x + r, y + r),
                          (x - r, y + r), (x + r * 0.4, y - r * 0.7), (x - r, y - r * 0.7)]), col, line_of(col), 5)
    elif kind == "sparkles":
        s.path(sparkle_d(100, 120, 80), col)
        s.path(sparkle_d(185, 60, 38), mix(col, "#FFFFFF", 0.3))
        s.path(sparkle_d(185, 190, 28), mix(col, "#FFFFFF", 0.5))
        s.line(sparkle_d(100, 120, 80), line_of(col), 5)
    return s


# ----------------------------------------------------------------------------- bubbles

BW, BH = 320, 240


def bubble(name, kind, col):
    s = Svg(name, BW, BH)
    # White bubbles get a soft lavender line rather than a grey one.
    ink = "#C4AED6" if col == "#FFFFFF" else line_of(col)
    if kind == "round":
        d = smooth([(30, 100), (60, 30), (160, 14), (260, 30), (292, 100), (260, 165), (160, 180), (120, 178), (70, 225, 1), (80, 168), (45, 150)], True)
    elif kind == "cloud":
        pts = []
        for k in range(14):
            a = math.radians(k * 360 / 14)
            r = 1.0 if k % 2 else 0.88
            pts.append((160 + 138 * r * math.cos(a), 100 + 82 * r * math.sin(a)))
        d = smooth(pts, True)
        for (x, y, r) in ((70, 200, 14), (45, 225, 8)):
            s.piece(circle_d(x, y, r), col, ink, 5)
    elif kind == "rect":
        d = smooth([(24, 24, 1), (296, 24, 1), (296, 176, 1), (120, 176, 1), (90, 228, 1), (88, 176, 1), (24, 176, 1)], True, 0.3)
        s.add(f'<path d="M48,24 L272,24 Q296,24 296,48 L296,152 Q296,176 272,176 L122,176 L86,228 L90,176 L48,176 Q24,176 24,152 L24,48 Q24,24 48,24 Z" '
              f'fill="{col}" stroke="{ink}" stroke-width="8" stroke-linejoin="round"/>')
        s.add('<path d="M52,40 L150,40" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.6"/>')
        return s
    elif kind == "shout":
        d = star_d(160, 118, 116, 0, 0.8, 16)
    elif kind == "heart":
        d = heart_d(160, 142, 225)
    elif kind == "think":
        d = ellipse_d(165, 95, 140, 80)
        for (x, y, r) in ((60, 195, 18), (32, 222, 10)):
            s.piece(circle_d(x, y, r), col, ink, 5)
    else:  # oval with a tail to the right
        d = smooth([(30, 100), (60, 30), (160, 14), (260, 30), (292, 100), (260, 160), (250, 168), (262, 228, 1), (200, 176), (160, 180), (60, 170)], True)
    s.piece(d, col, ink, 8, lights=[(ellipse_d(90, 50, 40, 12, -8), "#FFFFFF", 0.55)])
    return s


# ----------------------------------------------------------------------------- lists

def all_stickers():
    pinks = ["#FF9EC4", "#FF6A8A", "#C8B4F0", "#FFB3C7", "#FF7AA8", "#FFC9A8", "#9AC8F0", "#FF5FA2", "#E5A0FF"]
    hearts = ["plain", "gloss", "double", "wings", "dots", "stitch", "sparkle", "face", "arrow"]
    stars = [("#FFE27A", "plain"), ("#FFD040", "face"), ("#FFB8D0", "inner"), ("#C8B4F0", "four"), ("#9AD8F0", "six"),
             ("#FFE27A", "shooting"), ("#FFC53D", "burst"), ("#FFF0A0", "trio"), ("#FFB3C7", "wand")]
    sweets = ["cupcake", "donut", "lollipop", "icecream", "macaron", "candy", "cake", "strawberry", "cookie"]
    animals = [("cat", "#FFD9B0"), ("bunny", "#FFFFFF"), ("bear", "#E0B890"), ("pup", "#F3E0C8"), ("fox", "#FFB070"),
               ("panda", "#FFFFFF"), ("mouse", "#E0DCE8"), ("chick", "#FFE680"), ("frog", "#A8E0A0")]
    flowers = [("daisy", "#FFFFFF"), ("tulip", "#FF9EC4"), ("rose", "#FF7AA8"), ("sakura", "#FFD3E6"), ("sunflower", "#FFD040"),
               ("bouquet", "#FFB3C7"), ("leaf", "#FFB3C7"), ("clover", "#9EDDA6"), ("forget", "#9AC8F0")]
    frames = [("round", "#FFB3C7"), ("heart", "#FF9EC4"), ("scallop", "#C8B4F0"), ("polaroid", "#9AC8F0"),
              ("ribbon", "#FFC9A8"), ("stars", "#C8B4F0"), ("flowers", "#FFB3C7"), ("lace", "#FFFFFF")]
    words = [("wow", "#FF5FA2"), ("exclaim", "#FFC53D"), ("question", "#9B7BFF"), ("heart", "#FF7AA8"),
             ("note", "#9AC8F0"), ("plus", "#9EDDA6"), ("zzz", "#9B7BFF"), ("sparkles", "#FFC53D")]
    # Every third sticker of a set (from the sixth on) waits behind a video; the rest are free.
    locked = lambda k: k >= 5 and k % 3 == 2  # noqa: E731
    return [
        ("heart", [(heart(f"heart_{k + 1:02d}", pinks[k], kind), locked(k)) for k, kind in enumerate(hearts)]),
        ("star", [(star(f"star_{k + 1:02d}", c, kind), locked(k)) for k, (c, kind) in enumerate(stars)]),
        ("sweet", [(sweet(f"sweet_{k + 1:02d}", kind), locked(k)) for k, kind in enumerate(sweets)]),
        ("animal", [(animal(f"animal_{k + 1:02d}", kind, c), locked(k)) for k, (kind, c) in enumerate(animals)]),
        ("flower", [(flower(f"flower_{k + 1:02d}", kind, c), locked(k)) for k, (kind, c) in enumerate(flowers)]),
        ("frame", [(frame(f"frame_{k + 1:02d}", kind, c), locked(k)) for k, (kind, c) in enumerate(frames)]),
        ("word", [(word(f"word_{k + 1:02d}", kind, c), locked(k)) for k, (kind, c) in enumerate(words)]),
    ]


def all_bubbles():
    kinds = [("round", "#FFFFFF"), ("cloud", "#FFFFFF"), ("rect", "#FFFFFF"), ("think", "#FFFFFF"), ("oval", "#FFF0F6"),
             ("round", "#FFD3E6"), ("cloud", "#D3ECFF"), ("rect", "#FFF0B8"), ("heart", "#FFD3E6"), ("shout", "#FFF0B8"),
             ("oval", "#E5D6FF"), ("heart", "#CDF3E4")]
    return [bubble(f"bubble_{k + 1:02d}", kind, c) for k, (kind, c) in enumerate(kinds)]


def icons():
    """Palette tab icons and the item handles, plum line icons on a 96 canvas like the UI set."""
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">\n'
    g = '<g fill="none" stroke="#5B3A5E" stroke-width="8" stroke-linecap="round" stroke-linejoin="round">'
    out = [
        ("tab_background", g + '<rect x="12" y="18" width="72" height="60" rx="10" fill="#5B3A5E" fill-opacity="0.18"/>'
                               '<path d="M16 70 L38 46 L54 60 L64 50 L82 68"/><circle cx="64" cy="34" r="6"/></g>'),
        ("tab_sticker", g + f'<path d="{heart_d(40, 44, 56)}" fill="#5B3A5E" fill-opacity="0.18"/>'
                            f'<path d="{star_d(68, 64, 20, 0, 0.5, 5)}"/></g>'),
        ("tab_bubble", g + '<path d="M14 42 C14 24 30 16 48 16 C66 16 82 24 82 42 C82 58 66 66 48 66 L42 66 L24 80 L28 62 C18 58 14 50 14 42 Z" '
                           'fill="#5B3A5E" fill-opacity="0.18"/><path d="M34 42 H62"/></g>'),
        ("tab_doll", g + '<circle cx="48" cy="32" r="16" fill="#5B3A5E" fill-opacity="0.18"/>'
                         '<path d="M30 84 L40 52 H56 L66 84 Z" fill="#5B3A5E" fill-opacity="0.18"/><path d="M32 22 Q48 6 64 22"/></g>'),
        ("handle_rotate", g + '<path d="M72 48 A24 24 0 1 1 62 28"/><path d="M60 14 L64 30 L48 32"/></g>'),
        ("handle_scale", g + '<path d="M24 72 L72 24 M48 24 H72 V48 M24 48 V72 H48"/></g>'),
        ("handle_flip", g + '<path d="M48 14 V82" stroke-dasharray="8 10"/><path d="M38 26 L14 70 H38 Z" fill="#5B3A5E" fill-opacity="0.35"/>'
                            '<path d="M58 26 L82 70 H58 Z"/></g>'),
        ("icon_text", g + '<path d="M22 26 H74 M48 26 V76 M36 76 H60"/></g>'),
    ]
    listed = [(n, head + body + "\n</svg>\n") for n, body in out]
    # The frame around a selected item: a white line with a hot-pink core, nine-sliced.
    listed.append(("select_frame",
                   '<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96" data-border="32 32 32 32">\n'
                   '<rect x="6" y="6" width="84" height="84" rx="22" fill="none" stroke="#FFFFFF" stroke-width="10"/>\n'
                   '<rect x="6" y="6" width="84" height="84" rx="22" fill="none" stroke="#FF5FA2" stroke-width="4"/>\n</svg>\n'))
    return listed
