#!/usr/bin/env python3
"""Writes the doll's layered SVG pictures, the scene backgrounds and the manifest.

Every doll picture shares one 1024 x 2048 canvas so the layers line up without offsets. Run from
anywhere:  python3 tools/dollart/make_doll_art.py [--preview OUTDIR]
The output is deterministic, so re-running it on unchanged code leaves git clean.
"""
import json
import os
import shutil
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import body  # noqa: E402
import clothes  # noqa: E402
import extras  # noqa: E402
import face  # noqa: E402
import hair  # noqa: E402
import scenes  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
ART = os.path.join(REPO, "assets", "art")
DOLL = os.path.join(ART, "doll")

CATEGORIES = ["skin", "fronthair", "backhair", "eye", "eyebrow", "lip", "subface", "insideshirt",
              "outcoat", "pant", "skirt", "dress", "sock", "shoe", "hat", "neckbow", "bag", "wing"]
NEVER_EMPTY = {0, 1, 3, 4, 5}

# Bottom to top. The arm holders and the hand holder sit between the clothes and the face.
LAYER_ORDER = ["wing (special wings)", "backhair", "wing", "skin", "armBottom", "sock", "shoe", "pant",
               "skirt", "insideshirt", "dress", "outcoat", "armTop", "hand", "neckbow", "bag", "eye",
               "eyebrow", "lip", "subface", "fronthair", "hat"]

# A sweet first doll: bob with its back layer, violet eyes, tee, frilly shorts, ankle socks and
# sneakers, and a bow headband.
DEFAULT_LOOK = [0, 0, 5, 0, 0, 0, -1, 0, -1, 0, -1, -1, 0, 0, 6, -1, -1, -1]

HAIR_COLOURS = ["#FFFFFF", "#FFE3A3", "#F2B56B", "#B9774A", "#7A4A34", "#4A3040", "#FFB3D1",
                "#FF8FA8", "#C8A8FF", "#9FC8FF", "#8FE3D0", "#FF9E7A"]


def build():
    """Returns {category: [(stem, Svg, display name)]}, arms, hand items, special wings."""
    cats = {c: [] for c in CATEGORIES}
    for i in range(len(body.SKINS)):
        cats["skin"].append((f"skin_{i:02d}", body.make_skin(i), body.SKINS[i][0]))
    for i in range(len(hair.FRONT)):
        s, n = hair.make_front(i)
        cats["fronthair"].append((s.name, s, n))
    for i in range(len(hair.BACK)):
        s, n = hair.make_back(i)
        cats["backhair"].append((s.name, s, n))
    for cat, maker, count in (("eye", face.make_eye, len(face.EYES)), ("eyebrow", face.make_brow, len(face.BROWS)),
                              ("lip", face.make_lip, len(face.LIPS)), ("subface", face.make_subface, len(face.SUBFACES)),
                              ("insideshirt", clothes.make_shirt, len(clothes.SHIRTS)),
                              ("outcoat", clothes.make_coat, len(clothes.COATS)),
                              ("pant", clothes.make_pant, len(clothes.PANTS)),
                              ("skirt", clothes.make_skirt, len(clothes.SKIRTS)),
                              ("dress", clothes.make_dress, len(clothes.DRESSES)),
                              ("sock", extras.make_sock, len(extras.SOCKS)),
                              ("shoe", extras.make_shoe, len(extras.SHOES)),
                              ("hat", extras.make_hat, len(extras.HATS)),
                              ("neckbow", extras.make_neckbow, len(extras.NECKBOWS)),
                              ("bag", extras.make_bag, len(extras.BAGS))):
        for i in range(count):
            s, n = maker(i)
            cats[cat].append((s.name, s, n))
    special = []
    for i in range(len(extras.WINGS)):
        s, n, sp = extras.make_wing(i)
        cats["wing"].append((s.name, s, n))
        if sp:
            special.append(s.name)

    arms = {"bottom": [("arm_default", [("arm_default", body.make_default_arm())])], "top": []}
    for i in range(len(clothes.COATS)):
        parts, holder = clothes.coat_arm(i)
        arms[holder].append((f"outcoat_{i:02d}", parts))
    for i in range(len(clothes.DRESSES)):
        parts, holder = clothes.dress_arm(i)
        arms[holder].append((f"dress_{i:02d}", parts))
    hands = [(coat, extras.make_hand_item(coat), disp) for coat, disp in sorted(extras.HAND_ITEMS.items())]
    return cats, arms, hands, special


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as fh:
        fh.write(text)


def main(argv):
    cats, arms, hands, special = build()
    # a clean slate so renamed pictures never linger
    for sub in CATEGORIES + ["arm"]:
        d = os.path.join(DOLL, sub)
        if os.path.isdir(d):
            shutil.rmtree(d)
    manifest = {
        "canvas": {"width": 1024, "height": 2048},
        "layerOrder": LAYER_ORDER,
        "categories": [],
    }
    for cid, cat in enumerate(CATEGORIES):
        items = []
        for stem, s, disp in cats[cat]:
            write(os.path.join(DOLL, cat, stem + ".svg"), s.text())
            items.append({"name": stem, "file": f"{cat}/{stem}.svg", "displayName": disp})
        manifest["categories"].append({"id": cid, "name": cat, "neverEmpty": cid in NEVER_EMPTY,
                                       "tintedByHairColour": cat in ("fronthair", "backhair"),
                                       "items": items})
    manifest["skinColors"] = [c for _, c in body.SKINS]
    manifest["frontHairBackHair"] = [f[4] for f in hair.FRONT]
    manifest["specialWings"] = special

    def arm_entries(lst):
        out = []
        for name, parts in lst:
            ps = []
            for stem, s in parts:
                write(os.path.join(DOLL, "arm", stem + ".svg"), s.text())
                not_arm = stem.endswith("_NotArm")
                ps.append({"file": f"arm/{stem}.svg", "imageName": "NotArm" if not_arm else "Arm",
                           "tintWithSkin": not not_arm})
            out.append({"name": name, "parts": ps})
        return out

    manifest["armsBottom"] = arm_entries(arms["bottom"])
    manifest["armsTop"] = arm_entries(arms["top"])
    manifest["handItems"] = []
    for coat, s, disp in hands:
        write(os.path.join(DOLL, "arm", s.name + ".svg"), s.text())
        manifest["handItems"].append({"name": coat, "file": f"arm/{s.name}.svg", "displayName": disp})
    manifest["defaultLook"] = DEFAULT_LOOK
    manifest["suggestedHairColors"] = HAIR_COLOURS
    write(os.path.join(DOLL, "manifest.json"), json.dumps(manifest, indent=2) + "\n")

    for stem, s in scenes.all_scenes():
        write(os.path.join(ART, "bg", stem + ".svg"), s.text())

    if "--preview" in argv:
        import sheets
        out = argv[argv.index("--preview") + 1]
        sheets.make_all(manifest, DOLL, os.path.join(ART, "bg"), out)
    counts = ", ".join(f"{c['name']} {len(c['items'])}" for c in manifest["categories"])
    print("doll art written:", counts)


if __name__ == "__main__":
    main(sys.argv[1:])
