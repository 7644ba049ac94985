"""Preview sheets: stacks the layer pictures the way the game's doll image does and renders PNGs
with rsvg-convert, so the art can be checked by eye (contact sheet, one sheet per category)."""
import os
import subprocess

from preview import nested

CATS = ["skin", "fronthair", "backhair", "eye", "eyebrow", "lip", "subface", "insideshirt", "outcoat",
        "pant", "skirt", "dress", "sock", "shoe", "hat", "neckbow", "bag", "wing"]


def _tint(hexc):
    h = hexc.lstrip("#")
    return [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]


class Doll:
    def __init__(self, manifest, doll_dir):
        self.m = manifest
        self.dir = doll_dir
        self.n = 0
        self.bottom = {a["name"]: a for a in manifest["armsBottom"]}
        self.top = {a["name"]: a for a in manifest["armsTop"]}
        self.hands = {h["name"]: h for h in manifest["handItems"]}

    def item(self, cat, idx):
        items = self.m["categories"][CATS.index(cat)]["items"]
        if idx < 0 or idx >= len(items):
            return None
        return items[idx]

    def layers(self, look, hair_col="#FFFFFF"):
        look = list(look)
        for c in (0, 1, 3, 4, 5):
            if look[c] < 0:
                look[c] = 0
        if look[8] >= 0:
            look[11] = -1
        skin = self.m["skinColors"][look[0]]
        get = lambda c: self.item(CATS[c], look[c]) if look[c] >= 0 else None  # noqa: E731
        arm_name = None
        if look[8] >= 0:
            arm_name = get(8)["name"]
        elif look[11] >= 0:
            arm_name = get(11)["name"]
        arm_b = arm_t = None
        if arm_name is None:
            arm_b = self.bottom["arm_default"]
        elif arm_name in self.bottom:
            arm_b = self.bottom[arm_name]
        elif arm_name in self.top:
            arm_t = self.top[arm_name]
        hand = self.hands.get(arm_name) if look[8] >= 0 else None
        wing = get(17)
        special = wing and wing["name"] in self.m["specialWings"]
        out = []
        add = lambda it, tint=None: it and out.append((it["file"], tint))  # noqa: E731
        if special:
            add(wing)
        add(get(2), hair_col)
        if wing and not special:
            add(wing)
        add(get(0))
        for a, holder in ((arm_b, "b"),):
            if a:
                for p in a["parts"]:
                    out.append((p["file"], skin if p["tintWithSkin"] else None))
        for c in (12, 13, 9, 10, 7, 11, 8):
            add(get(c))
        if arm_t:
            for p in arm_t["parts"]:
                out.append((p["file"], skin if p["tintWithSkin"] else None))
        if hand:
            out.append((hand["file"], None))
        for c in (15, 16, 3, 4, 5, 6):
            add(get(c))
        add(get(1), hair_col)
        add(get(14))
        return out

    def svg(self, look, hair_col="#FFFFFF"):
        parts = []
        for f, tint in self.layers(look, hair_col):
            self.n += 1
            parts.append(nested(os.path.join(self.dir, f), 0, 0, 1024, 2048,
                                tint=_tint(tint) if tint and tint.upper() != "#FFFFFF" else None,
                                uid=f"u{self.n}_"))
        return "".join(parts)


def sheet(cells, cols, cell_w, cell_h, view=(0, 0, 1024, 2048), bg="#FFF6EC"):
    rows = (len(cells) + cols - 1) // cols
    W, H = cols * cell_w, rows * cell_h
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">',
           f'<rect width="{W}" height="{H}" fill="{bg}"/>']
    vx, vy, vw, vh = view
    for k, c in enumerate(cells):
        x, y = (k % cols) * cell_w, (k // cols) * cell_h
        tile = "#FFFFFF" if (k + k // cols) % 2 == 0 else "#FDF0F6"
        out.append(f'<rect x="{x + 4}" y="{y + 4}" width="{cell_w - 8}" height="{cell_h - 8}" rx="24" fill="{tile}"/>')
        out.append(f'<svg x="{x}" y="{y}" width="{cell_w}" height="{cell_h}" viewBox="{vx} {vy} {vw} {vh}">{c}</svg>')
    out.append("</svg>")
    return "".join(out)


def render(text, png, width=None):
    svgp = png[:-4] + ".svg"
    with open(svgp, "w") as fh:
        fh.write(text)
    cmd = ["rsvg-convert", svgp, "-o", png] + (["-w", str(width)] if width else [])
    subprocess.run(cmd, check=True)
    os.remove(svgp)


LOOKS = [
    # skin, front, back, eye, brow, lip, subface, shirt, coat, pant, skirt, dress, sock, shoe, hat, neck, bag, wing
    ([1, 4, 2, 2, 0, 1, 0, 1, -1, 0, 0, -1, 1, 1, -1, -1, -1, -1], "#9FC8FF"),
    ([2, 6, 10, 3, 1, 8, -1, 0, -1, 0, -1, 3, -1, 9, 1, 3, -1, 7], "#FFE3A3"),
    ([4, 1, 0, 12, 0, 0, 7, 2, 0, 1, -1, -1, -1, 0, 8, -1, 2, -1], "#4A3040"),
    ([0, 7, 6, 4, 6, 2, 4, 3, -1, 0, 1, -1, 0, 2, 5, -1, -1, 2], "#FFB3D1"),
    ([5, 5, 3, 9, 2, 5, 1, 6, 2, 3, -1, -1, -1, 8, -1, -1, 0, -1], "#C8A8FF"),
    ([3, 2, 1, 14, 7, 6, 5, 0, -1, 0, -1, 2, -1, 2, 7, -1, 3, -1], "#7A4A34"),
    ([6, 15, 10, 15, 0, 0, 10, 0, -1, 0, -1, 15, -1, 9, 9, -1, -1, 1], "#FFFFFF"),
    ([1, 8, 9, 10, 5, 4, 9, 5, -1, 0, 2, -1, 4, 1, -1, 0, 1, 0], "#FF8FA8"),
    ([2, 9, 8, 6, 4, 7, 8, 11, -1, 0, -1, -1, 6, 7, 3, 6, 7, 3], "#F2B56B"),
    ([0, 11, 7, 11, 3, 9, 2, 9, 5, 8, -1, -1, -1, 4, 0, 4, -1, -1], "#B9774A"),
]


FULL = (32, 40, 960, 1920)


def make_all(manifest, doll_dir, bg_dir, out):
    os.makedirs(out, exist_ok=True)
    doll = Doll(manifest, doll_dir)
    dl = manifest["defaultLook"]
    cells = [doll.svg(dl)] + [doll.svg(lk, hc) for lk, hc in LOOKS]
    render(sheet(cells, 6, 340, 680, FULL), os.path.join(out, "contact.png"))
    # one sheet per category: every item on the default doll
    face_view = (170, 120, 684, 860)
    for cid, cat in enumerate(CATS):
        n = len(manifest["categories"][cid]["items"])
        cells = []
        for i in range(n):
            lk = list(dl)
            lk[cid] = i
            if cid == 1:
                lk[2] = manifest["frontHairBackHair"][i]
            hc = "#FFFFFF" if cid not in (1, 2) else ["#FFE3A3", "#B9774A", "#FFB3D1", "#9FC8FF", "#C8A8FF", "#7A4A34"][i % 6]
            if cid == 8:
                lk[11] = -1
            cells.append(doll.svg(lk, hc))
        if cat in ("eye", "eyebrow", "lip", "subface", "fronthair"):
            render(sheet(cells, 8 if n > 8 else n, 240, 300, face_view), os.path.join(out, f"sheet_{cid:02d}_{cat}.png"))
        else:
            render(sheet(cells, 8 if n > 8 else n, 240, 480, FULL), os.path.join(out, f"sheet_{cid:02d}_{cat}.png"))
        if cat in ("sock", "shoe"):
            render(sheet(cells, 6, 300, 300, (262, 1450, 500, 500)), os.path.join(out, f"sheet_{cid:02d}_{cat}_close.png"))
    # backgrounds
    bgs = sorted(f for f in os.listdir(bg_dir) if f.endswith(".svg"))
    cells = [nested(os.path.join(bg_dir, f), 0, 0, 1080, 1920, uid=f"bg{k}_") for k, f in enumerate(bgs)]
    render(sheet(cells, 4, 270, 480, (0, 0, 1080, 1920)), os.path.join(out, "backgrounds.png"))
    # a doll on each scene, as the loading popup and the maker would show it
    cells = []
    for k, f in enumerate(bgs):
        lk, hc = LOOKS[k % len(LOOKS)]
        cells.append(nested(os.path.join(bg_dir, f), 0, 0, 1080, 1920, uid=f"sb{k}_") +
                     f'<svg x="140" y="260" width="800" height="1600" viewBox="0 0 1024 2048">{doll.svg(lk, hc)}</svg>')
    render(sheet(cells, 4, 270, 480, (0, 0, 1080, 1920)), os.path.join(out, "scenes_with_doll.png"))
