"""Seamless pastel background tiles (360 x 360 canvas units) for the studio.

Ordinary tiles repeat at their own size (three across the screen); the big-motif "special" tiles
are drawn at 1 / 0.46 of their size, so their motifs come out large and soft. Every motif that
crosses an edge is drawn again on the other side, so the tiles meet without seams."""
import math

from svgkit import Svg, circle_d, ellipse_d, heart_d, line_of, mix, poly, smooth, sparkle_d, star_d, f

T = 360


def _wrap(s, draw, x, y):
    """Draws a motif at (x, y) and at its copies across the tile edges it is near."""
    for dx in (-T, 0, T):
        for dy in (-T, 0, T):
            draw(x + dx, y + dy)


def _base(name, top, bottom=None):
    s = Svg(name, T, T)
    if bottom:
        s.add(f'<rect width="{T}" height="{T}" fill="{s.lin([(0, top), (1, bottom)])}"/>')
    else:
        s.add(f'<rect width="{T}" height="{T}" fill="{top}"/>')
    return s


def dots(bg, dot, r=22, op=0.8):
    def make(name):
        s = _base(name, bg)
        for (x, y) in ((90, 90), (270, 270)):
            _wrap(s, lambda a, b: s.path(circle_d(a, b, r), dot, op=op), x, y)
        for (x, y) in ((270, 90), (90, 270)):
            _wrap(s, lambda a, b: s.path(circle_d(a, b, r * 0.45), "#FFFFFF", op=0.9), x, y)
        return s
    return make


def gingham(bg, band):
    def make(name):
        s = _base(name, bg)
        for k in range(4):
            s.add(f'<rect x="{k * 90}" width="45" height="{T}" fill="{band}" opacity="0.35"/>')
            s.add(f'<rect y="{k * 90}" width="{T}" height="45" fill="{band}" opacity="0.35"/>')
        return s
    return make


def stripes(bg, band, width=60, diagonal=False):
    def make(name):
        s = _base(name, bg)
        if diagonal:
            for k in range(-4, 5):
                x = k * 90
                s.path(poly([(x, 0), (x + 45, 0), (x + 45 + T, T), (x + T, T)]), band, op=0.55)
        else:
            for k in range(T // (width * 2)):
                s.add(f'<rect x="{k * width * 2}" width="{width}" height="{T}" fill="{band}" opacity="0.6"/>')
                s.add(f'<rect x="{k * width * 2 + width - 6}" width="6" height="{T}" fill="#FFFFFF" opacity="0.6"/>')
        return s
    return make


def motifs(bg, kind, cols, count=6, size=70, bottom=None):
    """Scattered motifs (hearts, stars, sparkles, flowers, moons...) on a soft ground."""
    spots = [(60, 70), (250, 40), (170, 180), (320, 210), (70, 290), (250, 320), (120, 400 - T + 360)]

    def draw_one(s, kind, x, y, r, c, k):
        if kind == "heart":
            s.piece(heart_d(x, y, r * 1.5, (k * 23) % 40 - 20), c, line_of(c), 4)
        elif kind == "star":
            s.piece(star_d(x, y, r * 0.75, k * 17, 0.5, 5, True), c, line_of(c), 4)
        elif kind == "sparkle":
            s.path(sparkle_d(x, y, r * 0.7), c)
        elif kind == "flower":
            for j in range(5):
                a = j * 2 * math.pi / 5 + k
                s.piece(circle_d(x + r * 0.36 * math.cos(a), y + r * 0.36 * math.sin(a), r * 0.3), c, line_of(c), 3)
            s.piece(circle_d(x, y, r * 0.2), "#FFE27A", "#D8A830", 3)
        elif kind == "moon":
            s.path(circle_d(x, y, r * 0.55), c)
            s.path(circle_d(x + r * 0.25, y - r * 0.15, r * 0.47), bg if bg.startswith("#") else "#FFFFFF")
        elif kind == "cloud":
            d = smooth([(x - r, y + 0.3 * r), (x - 0.9 * r, y - 0.2 * r), (x - 0.4 * r, y - 0.45 * r), (x, y - 0.7 * r),
                        (x + 0.5 * r, y - 0.55 * r), (x + 0.9 * r, y - 0.2 * r), (x + r, y + 0.3 * r)], True)
            s.path(d, c)
        elif kind == "paw":
            s.path(ellipse_d(x, y + r * 0.15, r * 0.32, r * 0.27), c)
            for j, (ox, oy) in enumerate(((-0.38, -0.25), (-0.13, -0.45), (0.13, -0.45), (0.38, -0.25))):
                s.path(ellipse_d(x + ox * r, y + oy * r, r * 0.13, r * 0.16), c)
        elif kind == "strawberry":
            s.piece(smooth([(x, y + r * 0.5), (x - r * 0.42, y - r * 0.05), (x - r * 0.3, y - r * 0.35),
                            (x + r * 0.3, y - r * 0.35), (x + r * 0.42, y - r * 0.05)], True), c, line_of(c), 4)
            s.path(star_d(x, y - r * 0.38, r * 0.22, 0, 0.5, 5), "#7CC08A")
            for (ox, oy) in ((-0.15, -0.1), (0.15, -0.05), (0, 0.15), (-0.2, 0.15), (0.2, 0.2)):
                s.path(ellipse_d(x + ox * r, y + oy * r, r * 0.03, r * 0.05), "#FFF3B0")
        elif kind == "bubble":
            s.path(circle_d(x, y, r * 0.5), c, op=0.5)
            s.line(f"M{f(x - r * 0.25)},{f(y - r * 0.2)} q{f(r * 0.1)},{f(-r * 0.15)} {f(r * 0.25)},{f(-r * 0.15)}", "#FFFFFF", 5)
        elif kind == "note":
            s.path(ellipse_d(x - r * 0.2, y + r * 0.3, r * 0.2, r * 0.15, -20), c)
            s.line(f"M{f(x - r * 0.02)},{f(y + r * 0.3)} L{f(x - r * 0.02)},{f(y - r * 0.45)} L{f(x + r * 0.3)},{f(y - r * 0.3)}", c, 8)
        elif kind == "diamond":
            s.path(poly([(x, y - r * 0.6), (x + r * 0.4, y), (x, y + r * 0.6), (x - r * 0.4, y)]), c, op=0.6)

    def make(name):
        s = _base(name, bg, bottom)
        for k, (x, y) in enumerate(spots[:count]):
            c = cols[k % len(cols)]
            r = size * (0.8 + 0.25 * ((k * 7) % 3))
            _wrap(s, lambda a, b: draw_one(s, kind, a, b, r, c, k), x, y)
        return s
    return make


def checker(a, b):
    def make(name):
        s = _base(name, a)
        for i in range(4):
            for j in range(4):
                if (i + j) % 2:
                    s.add(f'<rect x="{i * 90}" y="{j * 90}" width="90" height="90" fill="{b}"/>')
        return s
    return make


def waves(bg, col):
    def make(name):
        s = _base(name, bg)
        for k in range(4):
            y = 45 + k * 90
            pts = [(x, y + 18 * math.sin(x / T * 4 * math.pi)) for x in range(0, T + 1, 30)]
            s.line(smooth(pts, False), col, 14, 0.7)
        return s
    return make


def scallops(bg, cols):
    def make(name):
        s = _base(name, bg)
        for row in range(4):
            c = cols[row % len(cols)]
            y = row * 90 + 90
            for k in range(-1, 5):
                x = k * 90 + (45 if row % 2 else 0)
                s.path(circle_d(x + 45, y - 45, 45), c)
                s.path(circle_d(x + 45, y - 45, 30), "#FFFFFF", op=0.35)
        return s
    return make


def argyle(bg, col):
    def make(name):
        s = _base(name, bg)
        for (x, y) in ((90, 90), (270, 270), (270, 90), (90, 270)):
            _wrap(s, lambda a, b: s.path(poly([(a, b - 90), (a + 90, b), (a, b + 90), (a - 90, b)]), col, op=0.45), x, y)
        s.line("M0,0 L360,360 M360,0 L0,360 M0,180 L180,0 L360,180 L180,360 Z", "#FFFFFF", 4, 0.7)
        return s
    return make


def zigzag(bg, col):
    def make(name):
        s = _base(name, bg)
        for k in range(4):
            y = 45 + k * 90
            pts = [(x * 45, y + (20 if x % 2 else -20)) for x in range(0, 9)]
            s.line(poly(pts, False), col, 16, 0.75)
        return s
    return make


def all_tiles():
    pink, lav, mint, sky, butter, peach = "#FFD3E6", "#E5D6FF", "#CDF3E4", "#D3ECFF", "#FFF0B8", "#FFDCC8"
    normal = [
        dots("#FFF0F6", "#FFB8D0"),                                   # 1
        gingham("#FFFFFF", "#FF9EC4"),                                # 2
        stripes("#FFF6EC", mint),                                     # 3
        motifs("#FFF0F6", "heart", ["#FF9EC4", "#FFC4DA"]),          # 4
        motifs("#EEF6FF", "star", ["#FFE27A", "#FFFFFF"]),           # 5
        motifs(sky, "cloud", ["#FFFFFF"], 5, 90),                     # 6
        motifs("#F4FFF8", "flower", ["#FFB3C7", "#C8B4F0", "#FFC9A8"]),  # 7
        checker("#FFF6EC", lav),                                      # 8
        waves("#E6F6FF", "#9AC8F0"),                                  # 9
        scallops("#FFF6EC", [pink, lav, mint, butter]),               # 10
        motifs("#FFF8E8", "sparkle", ["#FFC53D", "#FF9EC4", "#9B7BFF"], 7, 60),  # 11
        motifs("#FFF0F0", "strawberry", ["#FF7A9A"], 5, 90),          # 12
        motifs("#F3ECFF", "paw", ["#C8B4F0", "#E0D0FF"], 6, 80),      # 13
        stripes("#FFFFFF", pink, 45, True),                           # 14
        motifs("#2E3A7A", "moon", ["#FFF3B0"], 5, 80, "#5A5AB0"),     # 15
        motifs("#E8FBFF", "bubble", ["#9AD8F0", "#C8B4F0"], 7, 80),   # 16
        argyle("#FFF0F6", lav),                                       # 17
        zigzag("#FFFBEA", "#FFB8D0"),                                 # 18
        motifs("#FFFBEA", "note", ["#9B7BFF", "#FF5FA2"], 6, 70),     # 19
        dots(butter, "#FFFFFF", 28, 0.9),                             # 20
        gingham("#FFFFFF", "#9AC8F0"),                                # 39
        dots(lav, "#FFFFFF", 16, 1.0),                                # 40
    ]
    special = [
        motifs("#FFE6F0", "heart", ["#FFFFFF", "#FFB8D0"], 4, 110, "#FFF6EC"),   # 21
        motifs("#E5D6FF", "star", ["#FFFFFF", "#FFF0B8"], 4, 110, "#FFF0F6"),    # 22
        motifs("#D3ECFF", "cloud", ["#FFFFFF"], 4, 130, "#FFF6EC"),              # 23
        motifs(mint, "flower", ["#FFFFFF", "#FFD3E6"], 4, 130),                  # 24
        scallops("#FFFFFF", [peach, pink]),                                      # 25
        motifs("#FFF0B8", "sparkle", ["#FFFFFF", "#FFC53D"], 5, 120),            # 26
        checker("#FFFFFF", "#FFE0EE"),                                           # 27
        motifs("#3A3F8A", "star", ["#FFF3B0", "#FFFFFF"], 5, 90, "#9A7AD8"),     # 28
    ]
    return normal, special


def plain_icon():
    """The palette thumbnail of the plain background: a white square with a rainbow dot."""
    s = Svg("ic_bg0", 180, 180)
    s.add('<rect width="180" height="180" rx="28" fill="#FFFFFF"/>')
    cols = ["#FF9EC4", "#FFC9A8", "#FFE27A", "#9EDDA6", "#9AC8F0", "#C8B4F0"]
    for k, c in enumerate(cols):
        a0 = k * 60 - 90
        a1 = a0 + 60
        p0 = (90 + 56 * math.cos(math.radians(a0)), 90 + 56 * math.sin(math.radians(a0)))
        p1 = (90 + 56 * math.cos(math.radians(a1)), 90 + 56 * math.sin(math.radians(a1)))
        s.path(f"M90,90 L{f(p0[0])},{f(p0[1])} A56,56 0 0,1 {f(p1[0])},{f(p1[1])} Z", c)
    s.path(circle_d(90, 90, 22), "#FFFFFF")
    return s.text()
