"""The doll's body: shared geometry every clothing piece is fitted to, the skin pictures and the
arm pictures (skin parts drawn in light neutrals so the game's skin tint multiplies into them)."""
import math

from svgkit import (CX, Svg, circle_d, ellipse_d, lerp, mirror, mirror_pts, mul, smooth, sym, f)

# ---------------------------------------------------------------------------- proportions
# Head ~40 % of the doll's height: skull 236..904, feet end at ~1922.
HEAD = [(512, 246), (410, 254), (330, 286), (276, 346), (248, 432), (238, 520), (236, 604),
        (241, 690), (260, 766), (300, 834), (364, 882), (440, 906), (512, 912)]
EYE_Y = 656
EYE_L = (398, EYE_Y)
EYE_R = (626, EYE_Y)
BROW_Y = 556
MOUTH = (512, 808)
NOSE = (512, 748)
CHEEK_L = (344, 782)

NECK_TOP = 850
SHOULDER_Y = 990
WAIST_Y = 1165
HIP_Y = 1272
CROTCH_Y = 1348
ANKLE_Y = 1830
SOLE_Y = 1912

# half widths of the torso by height (centre 512)
TORSO_W = [(930, 38), (950, 70), (968, 104), (985, 122), (1005, 128), (1040, 127), (1100, 120),
           (1165, 112), (1215, 118), (1272, 130), (1330, 134), (1348, 134)]

# left leg: outer and inner x by height
LEG_OUT = [(1272, 382), (1340, 378), (1440, 384), (1560, 396), (1680, 406), (1760, 412),
           (1830, 416)]
LEG_IN = [(1348, 510), (1420, 507), (1500, 502), (1600, 494), (1700, 488), (1760, 486),
          (1830, 484)]


def interp(table, y):
    if y <= table[0][0]:
        return table[0][1]
    for (y0, v0), (y1, v1) in zip(table, table[1:]):
        if y <= y1:
            return v0 + (v1 - v0) * (y - y0) / (y1 - y0)
    return table[-1][1]


def tw(y):
    return interp(TORSO_W, y)


def leg_out(y):
    return interp(LEG_OUT, y)


def leg_in(y):
    return interp(LEG_IN, y)


# ---------------------------------------------------------------------------- arm (left side)
ARM_S = (414, 1012)
ARM_E = (352, 1134)
ARM_W = (314, 1252)
ARM_HW = (33, 25)


def _arm_ctrl():
    return (2 * ARM_E[0] - (ARM_S[0] + ARM_W[0]) / 2, 2 * ARM_E[1] - (ARM_S[1] + ARM_W[1]) / 2)


def arm_at(t):
    """Point, unit direction and outward normal of the left arm's centre line at t (0 shoulder,
    1 wrist)."""
    c = _arm_ctrl()
    a, b = ARM_S, ARM_W
    x = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * c[0] + t * t * b[0]
    y = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * c[1] + t * t * b[1]
    dx = 2 * (1 - t) * (c[0] - a[0]) + 2 * t * (b[0] - c[0])
    dy = 2 * (1 - t) * (c[1] - a[1]) + 2 * t * (b[1] - c[1])
    L = math.hypot(dx, dy)
    d = (dx / L, dy / L)
    n = (d[1], -d[0])  # outward (away from the body) for the left arm
    if n[0] > 0:
        n = (-n[0], -n[1])
    return (x, y), d, n


def arm_hw(t):
    return ARM_HW[0] + (ARM_HW[1] - ARM_HW[0]) * t


def arm_side(t0, t1, extra=0.0, side="out", steps=6, bulge=None):
    """Points along one side of the left arm between t0 and t1, pushed out by extra (+ bulge(t))."""
    pts = []
    for i in range(steps + 1):
        t = t0 + (t1 - t0) * i / steps
        p, d, n = arm_at(t)
        w = arm_hw(t) + extra + (bulge(t) if bulge else 0)
        s = 1 if side == "out" else -1
        pts.append((p[0] + n[0] * w * s, p[1] + n[1] * w * s))
    return pts


def hand_pts(scale=1.0):
    """The left mitten hand, starting at the outer wrist and ending at the inner wrist."""
    p, d, n = arm_at(1.0)
    loc = [(-6, 23), (14, 29), (36, 31), (58, 25), (72, 9), (73, -9), (62, -24), (46, -30),
           (34, -37), (20, -38), (8, -31), (-6, -22)]
    out = []
    for u, v in loc:
        u *= scale
        v *= scale
        out.append((p[0] + d[0] * u + n[0] * v, p[1] + d[1] * u + n[1] * v))
    return out


def skin_arm(svg, fill, line, shade, side="L", t_from=0.0, hand=True, sw=7):
    """Draws one bare arm (from t_from down) with its hand, hand first so the forearm hides the
    wrist seam. Only the sides and the hand get an outline; the shoulder end stays open."""
    mir = (lambda ps: ps) if side == "L" else mirror_pts
    if hand:
        hp = mir(hand_pts())
        hd = smooth(hp, True)
        hc = svg.clip(hd)
        svg.path(hd, fill)
        p, d, n = arm_at(1.0)
        sh = ellipse_d(p[0] + d[0] * 40 - n[0] * 14, p[1] + d[1] * 40 - n[1] * 14, 26, 30)
        if side != "L":
            sh = ellipse_d(1024 - (p[0] + d[0] * 40 - n[0] * 14), p[1] + d[1] * 40 - n[1] * 14, 26, 30)
        svg.add(f'<g clip-path="url(#{hc})"><path d="{sh}" fill="{shade}" opacity="0.7"/></g>')
        svg.line(hd, line, sw)
        # two little finger creases
        pc, dc, nc = arm_at(1.0)
        cre = []
        for v in (-4, 12):
            a = (pc[0] + dc[0] * 56 + nc[0] * v, pc[1] + dc[1] * 56 + nc[1] * v)
            b = (pc[0] + dc[0] * 70 + nc[0] * v, pc[1] + dc[1] * 70 + nc[1] * v)
            cre.append(mir([a, b]))
        for c in cre:
            svg.line(f"M{f(c[0][0])},{f(c[0][1])}L{f(c[1][0])},{f(c[1][1])}", line, 4, 0.55)
    outer = arm_side(t_from, 1.0, 0, "out", 8)
    inner = arm_side(t_from, 1.0, 0, "in", 8)
    top_extra = []
    if t_from == 0.0:
        top_extra = [(ARM_S[0] + 30, ARM_S[1] - 6)]
    shape = mir(outer + list(reversed(inner)) + top_extra)
    # the forearm runs a little past the wrist so it covers the hand's top edge
    p1, d1, n1 = arm_at(1.0)
    ext_o = (p1[0] + d1[0] * 10 + n1[0] * (arm_hw(1) + 1), p1[1] + d1[1] * 10 + n1[1] * (arm_hw(1) + 1))
    ext_i = (p1[0] + d1[0] * 10 - n1[0] * (arm_hw(1) + 1), p1[1] + d1[1] * 10 - n1[1] * (arm_hw(1) + 1))
    full = mir(outer + [ext_o, ext_i] + list(reversed(inner)) + top_extra)
    d = smooth(full, True)
    cid = svg.clip(d)
    svg.path(d, fill)
    # shading on the inner side of the arm
    shade_pts = mir(arm_side(t_from, 1.05, -6, "in", 6) + list(reversed(arm_side(t_from, 1.05, 4, "in", 6))))
    svg.add(f'<g clip-path="url(#{cid})"><path d="{smooth(shade_pts, True)}" fill="{shade}"/></g>')
    svg.line(smooth(mir(outer), False), line, sw)
    svg.line(smooth(mir(inner), False), line, sw)
    return shape


# ---------------------------------------------------------------------------- skin pictures
# Skin shading and outline are the fill multiplied by these neutrals; the arm pictures use the
# neutrals themselves, so after the game multiplies them by the skin colour they match exactly.
SKIN_SHADE_K = "#F3DCD6"
SKIN_DEEP_K = "#E6C3BC"
SKIN_LINE_K = "#C98E86"
ARM_FILL = "#FFFFFF"

SKINS = [
    ("Porcelain", "#FFEBE0"),
    ("Peach", "#FFDCC6"),
    ("Honey", "#F5C7A0"),
    ("Caramel", "#DDA178"),
    ("Cocoa", "#B57A55"),
    ("Espresso", "#8C5A40"),
    ("Fairy lilac", "#EDDDFB"),
    ("Mermaid mint", "#D7F3E6"),
]


def body_outline():
    left = [(512, NECK_TOP - 20), (478, NECK_TOP - 20), (476, 905), (474, 930), (446, 950),
            (414, 964), (392, 982), (383, 1008)]
    for y in (1050, 1100, 1150, 1185, 1230, 1272, 1330):
        left.append((CX - tw(y), y))
    for y in (1400, 1480, 1560, 1650, 1740, 1790):
        left.append((leg_out(y), y))
    left.append((leg_out(ANKLE_Y), ANKLE_Y))
    foot = [(410, 1852), (402, 1880), (412, 1904), (442, 1914), (476, 1912), (496, 1898),
            (496, 1872), (486, 1848)]
    inner = [(484, ANKLE_Y - 8), (485, 1760), (488, 1680), (494, 1600), (501, 1500), (507, 1420),
             (510, 1372), (512, CROTCH_Y, 1)]
    return sym(left + foot + inner)


def make_skin(idx):
    name, col = SKINS[idx]
    s = Svg(f"skin_{idx:02d}")
    shade = mul(col, SKIN_SHADE_K)
    deep = mul(col, SKIN_DEEP_K)
    line = mul(col, SKIN_LINE_K)
    # ears sit behind the head
    for ex in (250, 774):
        ed = ellipse_d(ex, 660, 34, 48)
        s.piece(ed, col, line, 7, shades=[(ellipse_d(ex + (6 if ex < 512 else -6), 664, 16, 28), shade)])
    bd = smooth(body_outline(), True)
    shades = [
        # under the chin and the collarbone dip
        (ellipse_d(512, 902, 70, 54), deep),
        # the side of the torso and the inner legs
        (smooth([(380, 1020), (404, 1080), (412, 1160), (404, 1260), (390, 1340), (370, 1340),
                 (370, 1020)], True), shade),
        (smooth(mirror_pts([(380, 1020), (404, 1080), (412, 1160), (404, 1260), (390, 1340),
                            (370, 1340), (370, 1020)]), True), shade),
        (smooth([(512, 1340), (500, 1480), (486, 1700), (478, 1850), (500, 1850), (520, 1340)],
                True), shade),
        (smooth(mirror_pts([(512, 1340), (500, 1480), (486, 1700), (478, 1850), (500, 1850),
                            (520, 1340)]), True), shade),
    ]
    lights = [(ellipse_d(450, 1560, 14, 26), "#FFFFFF", 0.35), (ellipse_d(574, 1560, 14, 26), "#FFFFFF", 0.35)]
    s.piece(bd, col, line, 7, shades=shades, lights=lights)
    # knees: two tiny soft marks
    for kx in (452, 572):
        s.line(f"M{kx - 12},1596 q12,8 24,0", line, 4, 0.35)
    # little collarbone hints and belly button
    s.line("M468,975 q-18,8 -34,6", line, 4, 0.35)
    s.line("M556,975 q18,8 34,6", line, 4, 0.35)
    s.path(ellipse_d(512, 1190, 4, 6), line, op=0.4)
    # toes
    for x in (462, 476):
        s.line(f"M{x},1902 l0,-10 M{1024 - x},1902 l0,-10", line, 4, 0.45)
    # head last so the chin sits on the neck
    hd = smooth(sym(HEAD), True)
    head_sh = []
    blush = [(ellipse_d(CHEEK_L[0], CHEEK_L[1], 46, 26), "#FF8FA8", 0.22),
             (ellipse_d(1024 - CHEEK_L[0], CHEEK_L[1], 46, 26), "#FF8FA8", 0.22)]
    s.piece(hd, col, line, 7, shades=head_sh, lights=blush)
    # nose
    s.path(ellipse_d(NOSE[0], NOSE[1], 7, 5), line, op=0.55)
    return s


def make_default_arm(name="arm_default", with_hands=True):
    s = Svg(name)
    line = SKIN_LINE_K
    shade = SKIN_SHADE_K
    for side in ("L", "R"):
        skin_arm(s, ARM_FILL, line, shade, side)
    return s
