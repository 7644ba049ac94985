"""Clothing shapes fitted to the doll's body: tops, sleeves, skirts, trousers, leg wear."""
import math

from svgkit import (Svg, circle_d, ellipse_d, heart_d, light_of, line_of, mirror, mirror_pts, mix,
                    shade_of, smooth, star_d, sym, f, poly)
from body import (ARM_S, CROTCH_Y, CX, HIP_Y, WAIST_Y, ANKLE_Y, SOLE_Y, arm_at, arm_hw, arm_side,
                  leg_in, leg_out, tw)


# ---------------------------------------------------------------------------- patterns
def pattern(s, kind, col, base=None, scale=1.0):
    """Returns a fill url for a repeating motif drawn in col (over the piece's base colour)."""
    k = scale
    if kind == "dots":
        c = (f'<circle cx="{14 * k}" cy="{14 * k}" r="{8 * k}" fill="{col}"/>'
             f'<circle cx="{42 * k}" cy="{42 * k}" r="{8 * k}" fill="{col}"/>')
        return s.pattern(56 * k, 56 * k, c)
    if kind == "bigdots":
        c = f'<circle cx="{30 * k}" cy="{30 * k}" r="{15 * k}" fill="{col}"/>'
        return s.pattern(70 * k, 70 * k, c)
    if kind == "stripes":
        return s.pattern(40 * k, 40 * k, f'<rect width="{40 * k}" height="{18 * k}" fill="{col}"/>')
    if kind == "vstripes":
        return s.pattern(40 * k, 40 * k, f'<rect width="{16 * k}" height="{40 * k}" fill="{col}"/>')
    if kind == "diag":
        return s.pattern(40 * k, 40 * k, f'<rect width="{16 * k}" height="{40 * k}" fill="{col}"/>', rot=35)
    if kind == "gingham":
        c = (f'<rect width="{24 * k}" height="{48 * k}" fill="{col}" opacity="0.5"/>'
             f'<rect width="{48 * k}" height="{24 * k}" fill="{col}" opacity="0.5"/>')
        return s.pattern(48 * k, 48 * k, c)
    if kind == "plaid":
        c = (f'<rect width="{20 * k}" height="{64 * k}" fill="{col}" opacity="0.45"/>'
             f'<rect width="{64 * k}" height="{20 * k}" fill="{col}" opacity="0.45"/>'
             f'<rect x="{40 * k}" width="{4 * k}" height="{64 * k}" fill="{col}" opacity="0.8"/>'
             f'<rect y="{40 * k}" width="{64 * k}" height="{4 * k}" fill="{col}" opacity="0.8"/>')
        return s.pattern(64 * k, 64 * k, c)
    if kind == "hearts":
        c = (f'<path d="{heart_d(22 * k, 24 * k, 22 * k)}" fill="{col}"/>'
             f'<path d="{heart_d(62 * k, 64 * k, 22 * k)}" fill="{col}"/>')
        return s.pattern(80 * k, 80 * k, c)
    if kind == "stars":
        c = (f'<path d="{star_d(22 * k, 22 * k, 12 * k)}" fill="{col}"/>'
             f'<path d="{star_d(62 * k, 62 * k, 9 * k, 20)}" fill="{col}"/>')
        return s.pattern(80 * k, 80 * k, c)
    if kind == "flowers":
        c = ""
        for (x, y) in ((24, 24), (68, 66)):
            for i in range(5):
                a = i * 2 * math.pi / 5
                c += f'<circle cx="{(x + 8 * math.cos(a)) * k:.1f}" cy="{(y + 8 * math.sin(a)) * k:.1f}" r="{6 * k}" fill="{col}"/>'
            c += f'<circle cx="{x * k}" cy="{y * k}" r="{4 * k}" fill="#FFE27A"/>'
        return s.pattern(88 * k, 88 * k, c)
    raise ValueError(kind)


# ---------------------------------------------------------------------------- tops
def neckline(style):
    """Left half of a front neckline from the centre to the shoulder seam start."""
    if style == "crew":
        return [(512, 950), (486, 946), (466, 934), (456, 924)]
    if style == "vneck":
        return [(512, 1040, 1), (484, 990), (462, 944), (454, 926)]
    if style == "square":
        return [(512, 1000), (446, 1000, 1), (440, 950)]
    if style == "high":
        return [(512, 914), (474, 906), (462, 912)]
    if style == "scoop":
        return [(512, 990), (474, 982), (450, 958), (440, 940)]
    if style == "boat":
        return [(512, 960), (460, 956), (420, 958)]
    if style == "sweetheart":
        return [(512, 1024, 1), (490, 1000), (466, 996), (440, 1010)]
    if style == "strapless":
        return [(512, 1030), (470, 1022), (420, 1020)]
    raise ValueError(style)


def top_left(neck="crew", hem=1230, ease=10, flare=0.0, hem_sag=6, shoulder=True, curve_hem=None):
    """Left half of a top: neckline, shoulder, side seam to the hem, hem back to the centre."""
    pts = list(neckline(neck))
    if neck in ("strapless", "sweetheart"):
        pts.append((CX - tw(1030) - ease + 2, 1030))
    elif shoulder:
        pts += [(432, 948), (404, 964), (CX - tw(990) - ease, 990), (CX - tw(1010) - ease - 2, 1012)]
    for y in (1060, 1110, 1165, 1215, 1270, 1330, 1400, 1480):
        if y >= hem - 10:
            break
        fl = flare * max(0.0, (y - 1100) / max(1.0, hem - 1100))
        pts.append((CX - tw(y) - ease - fl, y))
    fl = flare
    xh = CX - tw(min(hem, 1348)) - ease - fl
    pts.append((xh, hem - 8))
    pts.append((xh + 16, hem + 2))
    pts.append((512, hem + hem_sag))
    return pts


def top_shape(**kw):
    return sym(top_left(**kw))


def sleeve_pts(t1=0.35, ease=10, puff=0.0, flare=0.0, side="L", over=False):
    """Outline of one sleeve. over=True is a sleeve drawn above the garment (an arm picture): its cap
    hugs the shoulder and its puff swells outwards only, so it never spills over the bodice."""
    def bulge_for(k):
        def bulge(t):
            b = puff * math.sin(math.pi * min(1.0, t / max(t1, 0.01))) if puff else 0.0
            return b * k + flare * (t / max(t1, 0.01)) ** 2
        return bulge

    outer = arm_side(0.0, t1, ease, "out", 8, bulge_for(1.0))
    inner = arm_side(0.0, t1, ease if not over else ease * 0.5, "in", 8, bulge_for(0.3 if over else 1.0))
    p0, d0, n0 = arm_at(0.0)
    if over:
        cap = [(p0[0] + 16, p0[1] - 14), (p0[0] - 8, p0[1] - 26)]
    else:
        cap = [(p0[0] + 24, p0[1] - 30), (p0[0] - 10, p0[1] - 34)]
    pts = cap + outer + list(reversed(inner))
    return pts if side == "L" else mirror_pts(pts)


def sleeve(s, col, t1=0.35, ease=10, puff=0.0, flare=0.0, cuff=None, pat=None, line=None, sw=7,
           open_top=True, over=False):
    """Draws both sleeves. cuff: (colour, width) band at the end."""
    line = line or line_of(col if col != "#FFFFFF" else "#D8CCE0")
    for side in ("L", "R"):
        pts = sleeve_pts(t1, ease, puff, flare, side, over)
        d = smooth(pts, True, 0.9)
        n_side = 9
        outer = pts[2:2 + n_side]
        inner = pts[2 + n_side:]
        stroke = smooth(outer, False) + smooth(inner, False) + poly([outer[-1], inner[0]], False)
        shades = [(smooth(inner[:4] + [(p[0] + (12 if side == "L" else -12), p[1]) for p in reversed(inner[:4])], True), shade_of(col), 0.9)]
        s.piece(d, col, line, sw, pattern=pat, shades=shades, stroke_d=stroke if open_top else None)
        # hem fold line near the end
        pe, de, ne = arm_at(t1)
        w = arm_hw(t1) + ease + (flare if flare else 0)
        if side == "R":
            pe = (1024 - pe[0], pe[1])
            ne = (-ne[0], ne[1])
        a = (pe[0] + ne[0] * w, pe[1] + ne[1] * w)
        b = (pe[0] - ne[0] * w, pe[1] - ne[1] * w)
        if cuff:
            cc, cw = cuff
            back = (de[0] * cw, de[1] * cw) if side == "L" else (-de[0] * cw, de[1] * cw)
            cd = poly([a, b, (b[0] - back[0], b[1] - back[1]), (a[0] - back[0], a[1] - back[1])])
            s.piece(cd, cc, line_of(cc), 6)


# ---------------------------------------------------------------------------- skirts
def skirt_left(top=1150, hem=1400, flare=90, ease=8, hem_kind="plain", n=6):
    xw = CX - tw(top) - ease
    xh = CX - tw(min(hem, 1340)) - ease - flare
    pts = [(512, top), (xw, top, 1)]
    for k in (0.25, 0.5, 0.75):
        y = top + (hem - top) * k
        base = CX - tw(min(y, 1340)) - ease
        pts.append((base - flare * k ** 0.9, y))
    if hem_kind == "scallop":
        pts.append((xh, hem, 1))
        for i in range(n):
            xa = xh + (512 - xh) * i / n
            xb = xh + (512 - xh) * (i + 1) / n
            pts.append(((xa + xb) / 2, hem + 22))
            pts.append((xb, hem + 4, 1) if i < n - 1 else (xb, hem + 4))
    elif hem_kind == "zigzag":
        pts.append((xh, hem, 1))
        for i in range(n):
            xa = xh + (512 - xh) * i / n
            xb = xh + (512 - xh) * (i + 1) / n
            pts.append(((xa + xb) / 2, hem + 26, 1))
            pts.append((xb, hem + 6, 1))
    elif hem_kind == "wave":
        pts.append((xh, hem, 1))
        for i in range(n):
            xa = xh + (512 - xh) * i / n
            xb = xh + (512 - xh) * (i + 1) / n
            pts.append(((xa * 0.7 + xb * 0.3), hem + 20))
            pts.append(((xa * 0.3 + xb * 0.7), hem + 4))
        pts.append((512, hem + 12))
    else:
        pts.append((xh, hem - 10))
        pts.append((xh + 26, hem + 8))
        pts.append((512, hem + 18))
    return pts


def skirt_shape(**kw):
    return sym(skirt_left(**kw))


def pleat_lines(top, hem, flare, ease=8, n=5, col="#000", w=5, op=0.5):
    out = []
    xw = CX - tw(top) - ease
    xh = CX - tw(min(hem, 1340)) - ease - flare
    for i in range(1, 2 * n):
        t = i / (2 * n)
        a = (xw + (1024 - 2 * xw) * t, top + 10)
        b = (xh + (1024 - 2 * xh) * t, hem + 8)
        out.append((f"M{f(a[0])},{f(a[1])}L{f(b[0])},{f(b[1])}", col, w, op))
    return out


# ---------------------------------------------------------------------------- legs
def leg_left(top, bottom, ease=6, flare=0.0, foot=False, crotch=True):
    """Left trouser/sock leg from height top to bottom, as a closed left-leg outline."""
    outer = []
    ys = [y for y in (1272, 1340, 1400, 1480, 1560, 1650, 1740, 1790, ANKLE_Y) if top < y < bottom]
    ys = [top] + ys + [bottom]
    for y in ys:
        fl = flare * max(0.0, (y - 1500) / max(1.0, bottom - 1500)) if flare else 0
        xo = (CX - tw(y) if y < 1290 else leg_out(y)) - ease - fl
        outer.append((xo, y))
    inner = []
    for y in reversed(ys):
        fl = flare * max(0.0, (y - 1500) / max(1.0, bottom - 1500)) if flare else 0
        yi = max(y, CROTCH_Y + 6) if crotch else y
        inner.append((leg_in(yi) + ease + fl * 0.4, yi))
    if foot:
        fp = [(410 - ease, 1852), (402 - ease, 1880), (412 - ease, 1906 + ease), (442, 1916 + ease),
              (476, 1914 + ease), (497 + ease, 1900), (497 + ease, 1872), (488 + ease, 1848)]
        return outer[:-1] + fp + inner[1:]
    return outer + [(outer[-1][0] + 6, bottom + 4)] + [(inner[0][0] - 6, bottom + 4)] + inner


def pants_shape(waist=1155, bottom=1800, ease=8, flare=0.0):
    """Both legs joined at the hips: a closed outline."""
    lft = leg_left(HIP_Y, bottom, ease, flare)
    outer_l = [(512, waist), (CX - tw(waist) - ease, waist), (CX - tw(1215) - ease, 1215)]
    # walk: waist centre -> left side down -> left hem -> left inner up to crotch -> mirror
    n = len(lft)
    half = [p for p in lft]
    # split left leg at its bottom: the first part is outer, the rest inner
    k = next(i for i, p in enumerate(half) if p[1] >= bottom)
    outer = half[:k + 2]
    inner = half[k + 2:]
    crotch = (512, CROTCH_Y + 10, 1)
    left = outer_l + outer + inner + [crotch]
    right = mirror_pts(list(reversed(left[1:-1])))
    return left + right


def shorts_shape(waist=1155, bottom=1400, ease=10, flare=20):
    xw = CX - tw(waist) - ease
    left = [(512, waist), (xw, waist), (CX - tw(1215) - ease, 1215), (CX - tw(1272) - ease - 4, 1272),
            (leg_out(bottom) - ease - flare, bottom, 1), (leg_in(bottom) + 2, bottom + 6, 1),
            (512, CROTCH_Y + 14, 1)]
    return sym(left)
