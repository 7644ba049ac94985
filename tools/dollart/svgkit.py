"""Tiny SVG writing kit shared by the doll art generator.

Everything here is deterministic: numbers are rounded to one decimal and ids are
prefixed with the picture name so that pictures can be inlined side by side.
"""
import colorsys
import math
import os

W, H = 1024, 2048
CX = 512


def f(v):
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def pt(p):
    return f"{f(p[0])},{f(p[1])}"


# ----------------------------------------------------------------------------- colour

def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#" + "".join(f"{max(0, min(255, int(round(v)))):02X}" for v in t)


def mul(c, k):
    """Multiplies a colour channel-wise by k (a colour or a number)."""
    a = rgb(c)
    if isinstance(k, str):
        b = rgb(k)
        return hexc(tuple(x * y / 255.0 for x, y in zip(a, b)))
    return hexc(tuple(x * k for x in a))


def mix(a, b, t):
    x, y = rgb(a), rgb(b)
    return hexc(tuple(p + (q - p) * t for p, q in zip(x, y)))


def hls_adjust(c, dl=0.0, ds=0.0, dh=0.0):
    r, g, b = (v / 255.0 for v in rgb(c))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    h = (h + dh) % 1.0
    l = max(0.0, min(1.0, l + dl))
    s = max(0.0, min(1.0, s + ds))
    return hexc(tuple(v * 255 for v in colorsys.hls_to_rgb(h, l, s)))


def line_of(c):
    """The soft darker outline colour of a fill: same family, never black."""
    r, g, b = (v / 255.0 for v in rgb(c))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    l2 = max(0.3, l * 0.72 - 0.06)
    s2 = min(0.75, s * 0.7 + 0.08) if s > 0.05 else s
    h2 = h
    return hexc(tuple(v * 255 for v in colorsys.hls_to_rgb(h2, l2, s2)))


def shade_of(c, k=1.0):
    r, g, b = (v / 255.0 for v in rgb(c))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    l2 = max(0.0, l - 0.085 * k)
    s2 = min(1.0, s + 0.04 * k) if s > 0.05 else s
    return hexc(tuple(v * 255 for v in colorsys.hls_to_rgb(h, l2, s2)))


def light_of(c, k=1.0):
    return mix(c, "#FFFFFF", 0.45 * k)


# ----------------------------------------------------------------------------- geometry

def mirror(p):
    return (W - p[0], p[1]) + tuple(p[2:])


def mirror_pts(pts):
    return [mirror(p) for p in pts]


def sym(left):
    """Closes a left-half outline (top centre -> down the left -> bottom centre) with its mirror."""
    right = [mirror(p) for p in reversed(left[1:-1])]
    return list(left) + right


def smooth(pts, closed=True, t=1.0):
    """Catmull-Rom spline through the points as cubic Beziers. A point (x, y, 1) is a corner."""
    n = len(pts)
    if n < 2:
        return ""
    P = [(p[0], p[1]) for p in pts]
    corner = [len(p) > 2 and p[2] for p in pts]

    def tangent(i):
        if corner[i]:
            return (0.0, 0.0)
        if closed:
            a, b = P[(i - 1) % n], P[(i + 1) % n]
        else:
            a = P[max(i - 1, 0)]
            b = P[min(i + 1, n - 1)]
        return ((b[0] - a[0]) / 6.0 * t, (b[1] - a[1]) / 6.0 * t)

    out = [f"M{pt(P[0])}"]
    segs = n if closed else n - 1
    for i in range(segs):
        j = (i + 1) % n
        ti, tj = tangent(i), tangent(j)
        c1 = (P[i][0] + ti[0], P[i][1] + ti[1])
        c2 = (P[j][0] - tj[0], P[j][1] - tj[1])
        out.append(f"C{pt(c1)} {pt(c2)} {pt(P[j])}")
    if closed:
        out.append("Z")
    return "".join(out)


def poly(pts, closed=True):
    s = "M" + " L".join(pt(p) for p in pts)
    return s + ("Z" if closed else "")


def ellipse_d(cx, cy, rx, ry, rot=0.0):
    """An ellipse as a path (so it can be combined and clipped like any shape)."""
    pts = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        x, y = rx * math.cos(a), ry * math.sin(a)
        if rot:
            ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
            x, y = x * ca - y * sa, x * sa + y * ca
        pts.append((cx + x, cy + y))
    return smooth(pts, True, 1.0)


def circle_d(cx, cy, r):
    return (f"M{f(cx - r)},{f(cy)}a{f(r)},{f(r)} 0 1,0 {f(2 * r)},0"
            f"a{f(r)},{f(r)} 0 1,0 {f(-2 * r)},0Z")


def heart_d(cx, cy, s, rot=0.0):
    base = [(0, 0.32, 1), (-0.26, 0.06), (-0.5, -0.22), (-0.44, -0.5), (-0.22, -0.58),
            (0, -0.36, 1), (0.22, -0.58), (0.44, -0.5), (0.5, -0.22), (0.26, 0.06)]
    return smooth(_xf(base, cx, cy, s, rot), True, 1.0)


def star_d(cx, cy, r, rot=0.0, inner=0.48, n=5, round_=False):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot - 90) + math.pi * i / n
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    if round_:
        return smooth([(p[0], p[1]) if i % 2 else (p[0], p[1]) for i, p in enumerate(pts)], True, 0.35)
    return poly(pts)


def sparkle_d(cx, cy, r, thin=0.22):
    pts = []
    for i in range(8):
        a = math.pi * i / 4 - math.pi / 2
        rr = r if i % 2 == 0 else r * thin
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth(pts, True, 0.5)


def _xf(pts, cx, cy, s, rot):
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for p in pts:
        x, y = p[0] * s, p[1] * s
        q = (cx + x * ca - y * sa, cy + x * sa + y * ca)
        out.append(q + tuple(p[2:]))
    return out


def xf(pts, cx, cy, s=1.0, rot=0.0):
    return _xf(pts, cx, cy, s, rot)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def interp(table, y):
    """Piecewise-linear lookup in a sorted [(key, value)] table."""
    if y <= table[0][0]:
        return table[0][1]
    for (y0, v0), (y1, v1) in zip(table, table[1:]):
        if y <= y1:
            return v0 + (v1 - v0) * (y - y0) / (y1 - y0)
    return table[-1][1]


# ----------------------------------------------------------------------------- document

class Svg:
    def __init__(self, name, w=W, h=H):
        self.name = name
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, kind="i"):
        self.n += 1
        return f"{self.name}-{kind}{self.n}"

    def add(self, s):
        self.body.append(s)

    def clip(self, d):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return cid

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=None):
        gid = self.uid("g")
        st = "".join(_stop(o, c) for o, c in stops)
        if user:
            (ux1, uy1), (ux2, uy2) = user
            self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                             f'x1="{f(ux1)}" y1="{f(uy1)}" x2="{f(ux2)}" y2="{f(uy2)}">{st}</linearGradient>')
        else:
            self.defs.append(f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" '
                             f'y2="{f(y2)}">{st}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=None):
        gid = self.uid("g")
        st = "".join(_stop(o, c) for o, c in stops)
        if user:
            ux, uy, ur = user
            self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(ux)}" '
                             f'cy="{f(uy)}" r="{f(ur)}">{st}</radialGradient>')
        else:
            fx = cx if fx is None else fx
            fy = cy if fy is None else fy
            self.defs.append(f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" '
                             f'fx="{f(fx)}" fy="{f(fy)}">{st}</radialGradient>')
        return f"url(#{gid})"

    def pattern(self, w, h, content, rot=0):
        pid = self.uid("p")
        tr = f' patternTransform="rotate({f(rot)})"' if rot else ""
        self.defs.append(f'<pattern id="{pid}" patternUnits="userSpaceOnUse" width="{f(w)}" '
                         f'height="{f(h)}"{tr}>{content}</pattern>')
        return f"url(#{pid})"

    def path(self, d, fill="none", stroke=None, sw=None, op=None, extra=""):
        a = [f'<path d="{d}" fill="{fill}"']
        if stroke:
            a.append(f' stroke="{stroke}" stroke-width="{f(sw or 7)}" stroke-linejoin="round" '
                     f'stroke-linecap="round"')
        if op is not None and op < 1:
            a.append(f' opacity="{f(op) if op >= 0.1 else round(op, 2)}"')
        a.append(extra + "/>")
        self.add("".join(a))

    def line(self, d, color, sw=7, op=None):
        self.path(d, "none", color, sw, op)

    def piece(self, d, fill, line=None, sw=7, shades=(), lights=(), pattern=None, stroke_d=None,
              details=(), op=None):
        """One filled shape: base colour, optional pattern, shading and highlights clipped to it,
        detail lines inside, and the outline on top so the shading never eats into it."""
        line = line or line_of(fill if fill.startswith("#") else "#CCCCCC")
        self.path(d, fill, op=op)
        inner = []
        if pattern:
            inner.append(f'<path d="{d}" fill="{pattern}"/>')
        for s in shades:
            sd, sc = s[0], s[1]
            so = s[2] if len(s) > 2 else 1
            inner.append(f'<path d="{sd}" fill="{sc}"' + (f' opacity="{f(so) if so >= 0.1 else round(so, 2)}"' if so < 1 else "") + "/>")
        for s in lights:
            sd, sc = s[0], s[1]
            so = s[2] if len(s) > 2 else 1
            inner.append(f'<path d="{sd}" fill="{sc}"' + (f' opacity="{round(so, 2)}"' if so < 1 else "") + "/>")
        for s in details:
            dd, dc = s[0], s[1]
            dw = s[2] if len(s) > 2 else 5
            do = s[3] if len(s) > 3 else 1
            inner.append(f'<path d="{dd}" fill="none" stroke="{dc}" stroke-width="{f(dw)}" '
                         f'stroke-linecap="round" stroke-linejoin="round"'
                         + (f' opacity="{round(do, 2)}"' if do < 1 else "") + "/>")
        if inner:
            cid = self.clip(d)
            self.add(f'<g clip-path="url(#{cid})">' + "".join(inner) + "</g>")
        if sw:
            self.line(stroke_d or d, line, sw)

    def group(self, inner, extra=""):
        self.add(f"<g{extra}>" + "".join(inner) + "</g>")

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {self.w} {self.h}" '
                f'width="{self.w}" height="{self.h}">')
        defs = ("<defs>" + "".join(self.defs) + "</defs>") if self.defs else ""
        return head + "\n" + defs + ("\n" if defs else "") + "\n".join(self.body) + "\n</svg>\n"


def _stop(o, c):
    if isinstance(c, tuple):
        col, op = c
        return f'<stop offset="{f(o)}" stop-color="{col}" stop-opacity="{round(op, 2)}"/>'
    return f'<stop offset="{f(o)}" stop-color="{c}"/>'


def write_files(out_dir, files, check, hint=""):
    """Writes each named text into out_dir where it differs from what is there. With check, writes
    nothing and lists the files that are out of date instead; returns the tool's exit code."""
    os.makedirs(out_dir, exist_ok=True)
    stale = []
    for name in sorted(files):
        path = os.path.join(out_dir, name)
        old = open(path).read() if os.path.exists(path) else None
        if old == files[name]:
            continue
        if check:
            stale.append(name)
        else:
            with open(path, "w") as fh:
                fh.write(files[name])
    if stale:
        print("out of date: " + ", ".join(stale) + hint)
        return 1
    return 0
