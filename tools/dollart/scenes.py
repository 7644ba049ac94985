"""Soft pastel scene backgrounds (1080 x 1920): the loading popup's four and four for the doll
maker and home. Flat shapes, gentle gradients, no text."""
import math

from svgkit import Svg, circle_d, ellipse_d, heart_d, line_of, mix, poly, smooth, sparkle_d, star_d, f

BW, BH = 1080, 1920


def _cloud(s, x, y, k, col="#FFFFFF", op=1.0):
    d = smooth([(x - 120 * k, y + 30 * k), (x - 110 * k, y - 20 * k), (x - 60 * k, y - 50 * k), (x - 10 * k, y - 80 * k),
                (x + 60 * k, y - 70 * k), (x + 100 * k, y - 30 * k), (x + 140 * k, y - 10 * k), (x + 140 * k, y + 30 * k)], True)
    s.path(d, col, op=op)


def _sparkles(s, pts, col="#FFFFFF", op=0.9):
    for (x, y, r) in pts:
        s.path(sparkle_d(x, y, r), col, op=op)


def bedroom(name, wall=("#FFE6F0", "#FFF6EC"), floor="#F7D9C4", accent="#FFB8D0"):
    s = Svg(name, BW, BH)
    s.add(f'<rect width="{BW}" height="{BH}" fill="{s.lin([(0, wall[0]), (1, wall[1])])}"/>')
    # wallpaper dots
    motif = ('<circle cx="20" cy="20" r="7" fill="#FFFFFF" opacity="0.7"/>'
             f'<path d="{heart_d(65, 68, 22)}" fill="{accent}" opacity="0.35"/>')
    s.add(f'<rect width="{BW}" height="1300" fill="{s.pattern(90, 90, motif)}"/>')
    # window with a sky and curtains
    s.piece(smooth([(300, 260, 1), (780, 260, 1), (780, 760, 1), (300, 760, 1)], True), s.lin([(0, "#CFE9FF"), (1, "#FFF3D6")]), "#E8BFD0", 14)
    _cloud(s, 460, 480, 0.8)
    _cloud(s, 660, 620, 0.6)
    s.line("M540,260 L540,760 M300,510 L780,510", "#FFFFFF", 16)
    for sx in (-1, 1):
        x = 540 + sx * 290
        s.piece(smooth([(x - 90 * sx, 220), (x + 30 * sx, 220), (x + 10 * sx, 500), (x + 40 * sx, 820), (x - 80 * sx, 820), (x - 120 * sx, 500)], True),
                accent, line_of(accent), 8)
    s.piece(smooth([(200, 200, 1), (880, 200, 1), (880, 240, 1), (200, 240, 1)], True), "#FFFFFF", "#E8BFD0", 8)
    # floor and rug
    s.add(f'<rect y="1300" width="{BW}" height="620" fill="{floor}"/>')
    s.line(f"M0,1300 L{BW},1300", mix(floor, "#B07A60", 0.3), 10)
    s.path(ellipse_d(540, 1640, 460, 150), "#FFFFFF", op=0.7)
    s.path(ellipse_d(540, 1640, 380, 110), accent, op=0.5)
    # bed on the left, shelf with plushies on the right
    s.piece(smooth([(-40, 1060), (280, 1060), (300, 1420, 1), (-40, 1420, 1)], True, 0.4), "#FFFFFF", "#E0C0D0", 10)
    s.piece(smooth([(-40, 1140), (300, 1140), (300, 1300, 1), (-40, 1300, 1)], True, 0.4), "#CDEBFF", "#9FC0E0", 10)
    s.piece(ellipse_d(150, 1080, 90, 44), "#FFF0F6", "#E0C0D0", 8)
    s.piece(smooth([(820, 1000, 1), (1120, 1000, 1), (1120, 1040, 1), (820, 1040, 1)], True), "#F2C9A8", "#C89878", 8)
    s.piece(circle_d(900, 940, 56), "#FFE0B8", "#D8A878", 8)
    for sx in (-1, 1):
        s.piece(circle_d(900 + sx * 44, 890, 20), "#FFE0B8", "#D8A878", 6)
    s.path(circle_d(882, 930, 6), "#6A4A50")
    s.path(circle_d(918, 930, 6), "#6A4A50")
    s.piece(heart_d(1000, 960, 90), "#FF9EC4", "#D0709A", 8)
    _sparkles(s, [(180, 420, 26), (900, 360, 30), (820, 160, 20)])
    return s


def garden(name):
    s = Svg(name, BW, BH)
    s.add(f'<rect width="{BW}" height="{BH}" fill="{s.lin([(0, "#CDEBFF"), (0.6, "#FFF3E6"), (1, "#E6F8D8")])}"/>')
    s.path(circle_d(860, 280, 110), "#FFF0A0", op=0.9)
    _cloud(s, 260, 330, 1.2)
    _cloud(s, 780, 520, 0.8)
    for k, (y, c) in enumerate(((1180, "#C8F0C0"), (1300, "#B0E6B0"), (1440, "#9EDDA6"))):
        pts = [(-20, y + 60)] + [(x, y + 40 * math.sin(x / 180 + k)) for x in range(0, 1121, 80)] + [(1100, BH), (-20, BH)]
        s.path(smooth(pts, True, 0.8), c)
    # a white picket fence
    for x in range(-20, 1100, 80):
        s.piece(poly([(x, 1320), (x + 24, 1290), (x + 48, 1320), (x + 48, 1460), (x, 1460)]), "#FFFFFF", "#D8C8C8", 6)
    s.piece(poly([(-20, 1360), (1100, 1360), (1100, 1384), (-20, 1384)]), "#FFFFFF", "#D8C8C8", 6)
    # flowers
    cols = ["#FFB3C7", "#FFF0A0", "#C8B4F0", "#FFC9A8", "#FFFFFF"]
    for k in range(16):
        x = 40 + (k * 137) % 1020
        y = 1540 + (k * 97) % 330
        c = cols[k % 5]
        s.line(f"M{x},{y + 20} L{x},{y + 80}", "#7CC08A", 8)
        for j in range(5):
            a = j * 2 * math.pi / 5
            s.piece(circle_d(x + 20 * math.cos(a), y + 20 * math.sin(a), 17), c, line_of(c if c != "#FFFFFF" else "#D8CCE0"), 4)
        s.piece(circle_d(x, y, 12), "#FFE27A", "#D8A830", 3)
    # butterflies
    for (x, y, c) in ((200, 760, "#FFB8D8"), (880, 900, "#C8B4F0")):
        for sx in (-1, 1):
            s.piece(ellipse_d(x + sx * 26, y - 10, 26, 34, sx * 30), c, line_of(c), 5)
            s.piece(ellipse_d(x + sx * 20, y + 24, 18, 20, sx * 20), c, line_of(c), 5)
        s.line(f"M{x},{y - 30} L{x},{y + 40}", "#8A6A80", 7)
    return s


def boutique(name):
    s = Svg(name, BW, BH)
    s.add(f'<rect width="{BW}" height="{BH}" fill="{s.lin([(0, "#F3E8FF"), (1, "#FFEAF3")])}"/>')
    stripes = '<rect width="60" height="120" fill="#FFFFFF" opacity="0.45"/>'
    s.add(f'<rect width="{BW}" height="1350" fill="{s.pattern(120, 120, stripes)}"/>')
    # awning with scallops
    pts = [(-20, 0), (1100, 0), (1100, 200)]
    for k in range(12, -1, -1):
        x = k * 90
        pts += [(x + 45, 240), (x, 200, 1)]
    s.path(smooth(pts, True, 0.6), "#FF9EC4")
    awn = '<rect width="90" height="300" fill="#FFFFFF"/>'
    s.add(f'<path d="{smooth(pts, True, 0.6)}" fill="{s.pattern(180, 40, awn)}" opacity="0.9"/>')
    # clothes rail with dresses
    s.line("M120,480 L960,480", "#C8A8D8", 14)
    cols = ["#FFB8D0", "#BFE2FF", "#FFF0A0", "#C8F0D8", "#D8C8FF", "#FFC9A8"]
    for k in range(6):
        x = 190 + k * 140
        c = cols[k]
        s.line(f"M{x},480 q0,-30 20,-30", "#B090C0", 6)
        s.piece(smooth([(x - 34, 520), (x + 34, 520), (x + 40, 620), (x + 80, 800, 1), (x - 80, 800, 1), (x - 40, 620)], True, 0.6), c, line_of(c), 7)
        s.piece(ellipse_d(x, 625, 44, 12), mix(c, "#FFFFFF", 0.4), line_of(c), 5)
    # mirror and a pouf
    s.piece(ellipse_d(880, 1080, 150, 230), s.lin([(0, "#E8F4FF"), (1, "#FFFFFF")]), "#E0B860", 16)
    s.path(smooth([(800, 940), (840, 900), (820, 1040)], True), "#FFFFFF", op=0.7)
    s.add(f'<rect y="1350" width="{BW}" height="570" fill="#F5D6E4"/>')
    checks = ('<rect width="80" height="80" fill="#FFFFFF" opacity="0.35"/>'
              '<rect x="80" y="80" width="80" height="80" fill="#FFFFFF" opacity="0.35"/>')
    s.add(f'<rect y="1350" width="{BW}" height="570" fill="{s.pattern(160, 160, checks)}"/>')
    s.piece(ellipse_d(180, 1440, 130, 60), "#FFB8D0", "#D88AA8", 8)
    s.piece(smooth([(60, 1440), (300, 1440), (290, 1560, 1), (70, 1560, 1)], True, 0.3), "#FFB8D0", "#D88AA8", 8)
    # hat boxes
    for (x, y, c) in ((820, 1500, "#BFE2FF"), (900, 1420, "#FFF0A0")):
        s.piece(smooth([(x - 80, y - 40, 1), (x + 80, y - 40, 1), (x + 80, y + 60, 1), (x - 80, y + 60, 1)], True), c, line_of(c), 7)
        s.piece(ellipse_d(x, y - 40, 86, 22), mix(c, "#FFFFFF", 0.4), line_of(c), 6)
    _sparkles(s, [(120, 1000, 28), (560, 300, 22), (700, 1200, 24)])
    return s


def starry(name, top="#6E6AC8", mid="#B49AE6", low="#FFC8E0"):
    s = Svg(name, BW, BH)
    s.add(f'<rect width="{BW}" height="{BH}" fill="{s.lin([(0, top), (0.55, mid), (1, low)])}"/>')
    s.path(circle_d(820, 300, 120), "#FFF6C8")
    s.path(circle_d(870, 270, 110), mix(top, mid, 0.2))
    for k in range(40):
        x = (k * 211) % 1060 + 10
        y = (k * 137) % 1200 + 40
        r = 8 + (k * 7) % 16
        if k % 3 == 0:
            s.path(star_d(x, y, r, k * 11, 0.5), "#FFF3B0", op=0.9)
        else:
            s.path(sparkle_d(x, y, r), "#FFFFFF", op=0.85)
    for k, (y, c) in enumerate(((1450, "#F3B8E0"), (1560, "#E8A8D8"), (1700, "#D898CC"))):
        pts = [(-20, y + 60)] + [(x, y + 50 * math.sin(x / 220 + k * 1.7)) for x in range(0, 1121, 80)] + [(1100, BH), (-20, BH)]
        s.path(smooth(pts, True, 0.8), c)
    _cloud(s, 220, 1180, 1.3, "#FFFFFF", 0.6)
    _cloud(s, 860, 1300, 1.0, "#FFFFFF", 0.5)
    return s


def candy(name):
    s = Svg(name, BW, BH)
    s.add(f'<rect width="{BW}" height="{BH}" fill="{s.lin([(0, "#FFE0EE"), (1, "#E6F6FF")])}"/>')
    diag = '<path d="M0,160 L160,0" stroke="#FFFFFF" stroke-width="30" opacity="0.5"/>'
    s.add(f'<rect width="{BW}" height="{BH}" fill="{s.pattern(160, 160, diag)}"/>')
    for k in range(9):
        x, y, r = (k * 233) % 1000 + 40, (k * 389) % 1800 + 60, 40 + (k * 13) % 40
        c = ["#FFB3C7", "#FFF0A0", "#C8B4F0", "#BFE2FF", "#C8F0D8"][k % 5]
        s.path(heart_d(x, y, r * 2, k * 20 - 40) if k % 2 else circle_d(x, y, r * 0.7), c, op=0.55)
    s.path(ellipse_d(540, 1780, 520, 140), "#FFFFFF", op=0.7)
    return s


def stage(name):
    s = Svg(name, BW, BH)
    s.add(f'<rect width="{BW}" height="{BH}" fill="{s.lin([(0, "#FFD6E8"), (1, "#FFF0F6")])}"/>')
    s.path(ellipse_d(540, 1200, 420, 900), "#FFFFFF", op=0.45)
    for sx in (-1, 1):
        x = 540 + sx * 540
        s.piece(smooth([(x, -20), (x - sx * 260, -20), (x - sx * 200, 600), (x - sx * 260, 1500), (x, 1500)], True), "#FF9EC4", "#D8709E", 10,
                details=[(f"M{x - sx * 60},0 Q{x - sx * 120},800 {x - sx * 90},1500", "#E884B2", 8)])
    pts = [(-20, -20), (1100, -20), (1100, 120)]
    for k in range(12, -1, -1):
        pts += [(k * 90 + 45, 170), (k * 90, 120, 1)]
    s.piece(smooth(pts, True, 0.6), "#E884B2", "#C8608E", 8)
    s.piece(ellipse_d(540, 1760, 560, 170), "#F7D9E8", "#E0B0C8", 10)
    _sparkles(s, [(300, 400, 30), (780, 360, 26), (540, 240, 22), (200, 900, 20), (880, 980, 24)])
    return s


def all_scenes():
    return [
        ("loading_01", bedroom("loading_01")),
        ("loading_02", garden("loading_02")),
        ("loading_03", boutique("loading_03")),
        ("loading_04", starry("loading_04")),
        ("scene_01", bedroom("scene_01", ("#E6F3FF", "#FFF6EC"), "#E8DCCF", "#BFD8FF")),
        ("scene_02", candy("scene_02")),
        ("scene_03", stage("scene_03")),
        ("scene_04", starry("scene_04", "#BFD8FF", "#E5D6FF", "#FFF0F6")),
    ]
