#!/usr/bin/env python3
"""Writes the doll content assets (assets/data/doll/*.json) from the art manifest.

The catalogue follows the pictures: every picture in assets/art/doll/manifest.json becomes an item
of its category, in manifest order, so adding art and re-running this keeps indices stable for
what was there. What is not in the art (which items are free, which cost a video, which come only
as rewards, the premium dolls and the reward pool) is decided in the tables below.

    python3 tools/dollart/make_catalogue.py          # writes assets/data/doll/*.json
    python3 tools/dollart/make_catalogue.py --check  # exits 1 when the files are out of date

Standard library only; the output is deterministic.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
MANIFEST = os.path.join(REPO, "assets", "art", "doll", "manifest.json")
BG_DIR = os.path.join(REPO, "assets", "art", "bg")
OUT = os.path.join(REPO, "assets", "data", "doll")

CATEGORIES = ["skin", "fronthair", "backhair", "eye", "eyebrow", "lip", "subface", "insideshirt",
              "outcoat", "pant", "skirt", "dress", "sock", "shoe", "hat", "neckbow", "bag", "wing"]
CAT = {name: i for i, name in enumerate(CATEGORIES)}

# The look of a new doll record; its items must be free.
DEFAULT_ITEMS = [0, 0, -1, 0, 0, 0, -1, 0, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1]

# Items that cost a rewarded video, and items that come only as rewards (wardrobe dolls, wishes,
# quests, the store). Everything else is free. Realistic skin tones are all free on purpose.
AD_ITEMS = {
    "skin": [6, 7],
    "fronthair": [8, 9, 10, 11, 13, 14],
    "backhair": [4, 7, 8, 9, 11],
    "eye": [8, 9, 10, 11, 12, 13, 14],
    "eyebrow": [5, 6, 7],
    "lip": [5, 6, 7, 8, 9],
    "subface": [3, 5, 6, 9, 11],
    "insideshirt": [4, 7, 8, 9, 10],
    "outcoat": [3, 4, 7, 9],
    "pant": [4, 5, 6, 8, 9],
    "skirt": [4, 6, 7, 9],
    "dress": [2, 9, 10, 13, 14],
    "sock": [2, 5, 6, 7],
    "shoe": [5, 6, 7, 8, 11],
    "hat": [2, 4, 5],
    "neckbow": [3, 4, 5, 7],
    "bag": [4, 5, 6, 7],
    "wing": [1, 4, 6],
}
BUY_ITEMS = {
    "fronthair": [12, 15],
    "backhair": [10],
    "eye": [15],
    "subface": [10],
    "insideshirt": [11],
    "outcoat": [5],
    "skirt": [8],
    "dress": [3, 8, 15],
    "shoe": [9],
    "hat": [1, 9],
    "wing": [7],
}

# Reward pool of the quest reward and the rewarded-interstitial offer: video items worth having.
LOCKED_POOL = [
    ("fronthair", 8), ("fronthair", 10), ("fronthair", 13), ("backhair", 7), ("backhair", 9),
    ("eye", 9), ("eye", 10), ("eye", 12), ("lip", 7), ("subface", 3), ("subface", 9),
    ("insideshirt", 8), ("insideshirt", 10), ("outcoat", 4), ("outcoat", 9), ("pant", 6),
    ("skirt", 6), ("skirt", 9), ("dress", 9), ("dress", 13), ("dress", 14), ("sock", 6),
    ("shoe", 7), ("shoe", 11), ("hat", 4), ("hat", 5), ("neckbow", 4), ("bag", 5), ("bag", 7),
    ("wing", 4), ("wing", 6), ("dress", 8), ("hat", 9),
]

# Premium dolls: (id, topic, in wardrobe, name, hair colour, look by category name, rewards).
# Categories left out of a look are empty; the never-empty ones default to item 0.
PREMIUM = [
    (0, 0, True, "Rosalie", "#FFE3A3",
     dict(skin=1, fronthair=15, backhair=10, eye=10, eyebrow=0, lip=8, subface=0, insideshirt=0,
          pant=0, dress=3, shoe=9, hat=1, neckbow=3),
     [("dress", 3), ("hat", 1), ("shoe", 9), ("fronthair", 15), ("backhair", 10)]),
    (1, 0, True, "Luna", "#C8A8FF",
     dict(skin=6, fronthair=13, backhair=0, eye=15, eyebrow=5, lip=9, subface=7, insideshirt=0,
          pant=0, dress=8, shoe=2, hat=9, wing=7),
     [("dress", 8), ("hat", 9), ("eye", 15), ("wing", 7), ("skin", 6)]),
    (2, 0, True, "Neve", "#FFFFFF",
     dict(skin=0, fronthair=1, backhair=0, eye=14, eyebrow=1, lip=3, subface=10, insideshirt=0,
          pant=0, dress=15, shoe=11, wing=1),
     [("dress", 15), ("subface", 10), ("wing", 1), ("shoe", 11)]),
    (3, 1, True, "Coral", "#8FE3D0",
     dict(skin=7, fronthair=2, backhair=1, eye=12, eyebrow=6, lip=0, subface=7, insideshirt=0,
          pant=0, dress=9, shoe=6, neckbow=3),
     [("dress", 9), ("skin", 7), ("eye", 12), ("shoe", 6)]),
    (4, 2, True, "Maple", "#B9774A",
     dict(skin=3, fronthair=14, backhair=1, eye=5, eyebrow=1, lip=8, subface=1, insideshirt=9,
          outcoat=5, pant=8, shoe=4, hat=0),
     [("outcoat", 5), ("pant", 8), ("insideshirt", 9), ("fronthair", 14)]),
    (5, 2, True, "Pip", "#FFB3D1",
     dict(skin=2, fronthair=4, backhair=2, eye=2, eyebrow=2, lip=1, subface=0, insideshirt=6,
          outcoat=4, pant=2, sock=1, shoe=3),
     [("outcoat", 4), ("lip", 7), ("eye", 13)]),
    (6, 1, True, "Sakura", "#4A3040",
     dict(skin=1, fronthair=6, backhair=10, eye=13, eyebrow=0, lip=8, subface=0, insideshirt=0,
          pant=0, dress=2, shoe=1, hat=5),
     [("dress", 2), ("hat", 5), ("eye", 13), ("lip", 8)]),
    (7, 3, True, "Bella", "#4A3040",
     dict(skin=0, fronthair=12, backhair=5, eye=6, eyebrow=3, lip=6, subface=5, insideshirt=0,
          pant=0, dress=10, sock=2, shoe=1, hat=2, wing=3),
     [("dress", 10), ("fronthair", 12), ("hat", 2), ("sock", 2), ("lip", 6)]),
    (8, 1, True, "Honey", "#F2B56B",
     dict(skin=4, fronthair=8, backhair=9, eye=9, eyebrow=6, lip=5, subface=4, insideshirt=5,
          pant=0, skirt=8, sock=3, shoe=8, bag=6, wing=5),
     [("skirt", 8), ("bag", 6), ("eye", 9), ("shoe", 8)]),
    (9, 3, True, "Kiki", "#FF9E7A",
     dict(skin=2, fronthair=9, backhair=8, eye=6, eyebrow=4, lip=2, subface=8, insideshirt=11,
          pant=0, sock=6, shoe=7, hat=3, bag=7),
     [("insideshirt", 11), ("sock", 6), ("shoe", 7), ("bag", 7)]),
    (10, 3, False, "Ember", "#FF8FA8",
     dict(skin=5, fronthair=7, backhair=6, eye=13, eyebrow=4, lip=0, subface=7, insideshirt=10,
          outcoat=8, pant=0, skirt=6, shoe=5, wing=4),
     [("wing", 4), ("shoe", 5), ("skirt", 6), ("insideshirt", 10)]),
    (11, 1, False, "Daisy", "#FFE3A3",
     dict(skin=3, fronthair=10, backhair=4, eye=3, eyebrow=2, lip=4, subface=11, insideshirt=0,
          pant=0, dress=7, sock=4, shoe=2, hat=7, bag=4),
     [("bag", 4), ("subface", 11), ("fronthair", 10), ("backhair", 4)]),
    (12, 0, False, "Fifi", "#9FC8FF",
     dict(skin=6, fronthair=11, backhair=7, eye=11, eyebrow=6, lip=3, subface=7, insideshirt=0,
          pant=0, dress=13, shoe=2, hat=5, wing=2),
     [("dress", 13), ("eye", 11), ("fronthair", 11), ("backhair", 7)]),
    (13, 2, False, "Stella", "#FFB3D1",
     dict(skin=4, fronthair=5, backhair=3, eye=4, eyebrow=5, lip=8, subface=4, insideshirt=0,
          pant=0, dress=14, shoe=9, neckbow=5, bag=1, wing=6),
     [("wing", 6), ("neckbow", 5), ("eyebrow", 5), ("dress", 14)]),
    # The holiday dolls (topic 4): the wardrobe's Christmas variant. Not obtainable in the
    # normal wardrobe; they show there once unlocked.
    (14, 4, False, "Holly", "#D8484E",
     dict(skin=1, fronthair=7, backhair=6, eye=13, eyebrow=0, lip=8, subface=7, insideshirt=4,
          skirt=5, sock=7, shoe=11, hat=8, neckbow=6),
     [("insideshirt", 4), ("sock", 7), ("shoe", 11), ("eye", 13)]),
    (15, 4, False, "Noelle", "#F2B56B",
     dict(skin=0, fronthair=10, backhair=4, eye=2, eyebrow=6, lip=0, subface=0, insideshirt=2,
          outcoat=7, pant=9, sock=2, shoe=7, hat=8),
     [("outcoat", 7), ("pant", 9), ("fronthair", 10), ("backhair", 4)]),
    (16, 4, False, "Aurora", "#E6F4FF",
     dict(skin=0, fronthair=13, backhair=0, eye=14, eyebrow=1, lip=8, subface=10, insideshirt=0,
          pant=0, dress=15, shoe=9, hat=9, wing=1),
     [("dress", 15), ("eye", 14), ("hat", 9), ("subface", 10)]),
    (17, 4, False, "Ginger", "#B9774A",
     dict(skin=3, fronthair=8, backhair=9, eye=5, eyebrow=2, lip=1, subface=9, insideshirt=7,
          skirt=9, sock=3, shoe=4, neckbow=0, bag=5),
     [("skirt", 9), ("bag", 5), ("insideshirt", 7), ("subface", 9)]),
]

# Where each category's pictures sit on the 1024 x 2048 doll canvas (centre relative to the canvas
# centre, y up, and size), measured from the art's opaque pixels. Used to frame item icons.
ITEM_REGIONS = {
    "skin": (212, 128, 812, 1806), "fronthair": (168, 792, 856, 1984),
    "backhair": (40, 400, 978, 1910), "eye": (270, 1290, 754, 1496),
    "eyebrow": (344, 1464, 680, 1516), "lip": (466, 1196, 558, 1262),
    "subface": (242, 1226, 782, 1484), "insideshirt": (278, 796, 746, 1148),
    "outcoat": (246, 656, 778, 1146), "pant": (330, 194, 694, 906), "skirt": (216, 284, 808, 916),
    "dress": (66, 146, 958, 1148), "sock": (370, 124, 654, 906), "shoe": (368, 94, 654, 506),
    "hat": (88, 1586, 936, 2038), "neckbow": (392, 898, 632, 1146), "bag": (250, 650, 748, 1224),
    "wing": (0, 684, 1024, 1566),
}


def colour(hexc):
    h = hexc.lstrip("#")
    r, g, b = (round(int(h[i:i + 2], 16) / 255, 4) for i in (0, 2, 4))
    return {"r": r, "g": g, "b": b, "a": 1}


def sprite(cat, name):
    return f"doll/{cat}/{name}"


def arm_sprite(path):
    # "arm/outcoat_00.svg" -> "doll/arm/outcoat_00"
    return "doll/" + path[:-4]


def build(manifest):
    cats = manifest["categories"]
    names = [[it["name"] for it in c["items"]] for c in cats]
    assert [c["name"] for c in cats] == CATEGORIES, "manifest categories out of order"
    out = {}

    out["KZ_DecoreConfigScriptable"] = {
        "listDecoreSprites": [{"sprites": [sprite(CATEGORIES[c], n) for n in names[c]]}
                              for c in range(len(CATEGORIES))]}

    conditions = []
    for c, cat in enumerate(CATEGORIES):
        row = ["NONE"] * len(names[c])
        for i in AD_ITEMS.get(cat, []):
            row[i] = "AD"
        for i in BUY_ITEMS.get(cat, []):
            assert row[i] == "NONE", f"{cat} {i} is both AD and BUY"
            row[i] = "BUY"
        conditions.append({"decoreId": c, "conditions": row})
    out["KZ_ItemConditionScriptable"] = {"listItemConditions": conditions}

    def cond(c, i):
        return conditions[c]["conditions"][i]

    for c, i in enumerate(DEFAULT_ITEMS):
        assert i < 0 or cond(c, i) == "NONE", f"default item {CATEGORIES[c]} {i} must be free"

    free = [{"listItemsInfo": [{"decoreId": c, "itemId": i} for i in range(len(names[c]))
                               if cond(c, i) == "NONE"]} for c in range(len(CATEGORIES))]
    for c, entry in enumerate(free):
        assert len(entry["listItemsInfo"]) >= 3, f"{CATEGORIES[c]} needs at least 3 free items"
    out["KZ_ListItemInfoScriptable"] = {"listItemsInfo": free}

    pool = []
    for cat, i in LOCKED_POOL:
        c = CAT[cat]
        assert cond(c, i) != "NONE", f"reward pool item {cat} {i} is free"
        pool.append({"itemInfo": {"decoreId": c, "itemId": i},
                     "itemSprite": sprite(cat, names[c][i])})
    out["KZ_LockedItemScriptable"] = {"lockedItems": pool}

    dolls = []
    rewarded = set()
    for pid, topic, wardrobe, name, hairc, look, rewards in PREMIUM:
        ids = [0 if c in (0, 1, 3, 4, 5) else -1 for c in range(len(CATEGORIES))]
        for cat, i in look.items():
            ids[CAT[cat]] = i
        assert not (ids[8] >= 0 and ids[11] >= 0), f"{name} wears a coat and a dress"
        items, pics = [], []
        for cat, i in rewards:
            c = CAT[cat]
            assert cond(c, i) != "NONE", f"{name} rewards free item {cat} {i}"
            items.append({"decoreId": c, "itemId": i})
            pics.append(sprite(cat, names[c][i]))
            rewarded.add((c, i))
        dolls.append({"characterId": pid, "characterTopicId": topic, "canGotInWardrobe": wardrobe,
                      "skinName": name, "hairColor": colour(hairc), "itemIds": ids,
                      "rewardItemsSprite": pics, "rewardItems": items})
    out["KZ_PremiumCharacterScriptable"] = {"characters": dolls}

    pool_set = {(CAT[cat], i) for cat, i in LOCKED_POOL}
    for cat, idx in BUY_ITEMS.items():
        for i in idx:
            assert (CAT[cat], i) in rewarded | pool_set, \
                f"reward-only {cat} {i} is never handed out"

    loading = sorted(f[:-4] for f in os.listdir(BG_DIR)
                     if f.startswith("loading_") and f.endswith(".svg"))
    out["KZ_PremiumSkinPreviewScriptable"] = {
        "listBackgroundLoading": [f"bg/{n}" for n in loading],
        "listSkinsRef": [d["skinName"] for d in dolls]}

    def arm_entry(a):
        return {"name": a["name"],
                "parts": [{"imageName": p["imageName"], "sprite": arm_sprite(p["file"])}
                          for p in a["parts"]]}

    out["KZ_ArmsUIConfigScriptable"] = {
        "listArmsBottom": [arm_entry(a) for a in manifest["armsBottom"]],
        "listArmsTop": [arm_entry(a) for a in manifest["armsTop"]],
        "listHandItems": [{"name": h["name"], "sprite": arm_sprite(h["file"])}
                          for h in manifest["handItems"]],
        "listSkinColors": [colour(c) for c in manifest["skinColors"]]}

    transforms = []
    for cat in CATEGORIES:
        x0, y0, x1, y1 = ITEM_REGIONS[cat]
        transforms.append({"itemName": cat, "posX": (x0 + x1) / 2 - 512,
                           "posY": (y0 + y1) / 2 - 1024, "width": x1 - x0, "height": y1 - y0})
    out["KZ_CharacterItemTypeTransformScriptable"] = {"itemTransforms": transforms}

    # The art's stacking order; the arm, hand and painted-dress holders sit between the layers.
    order = []
    for entry in manifest["layerOrder"]:
        if entry.startswith("wing (special"):
            continue  # special wings are moved to the back at run time
        order.append(entry)
    order.insert(order.index("armTop"), "paintDress")
    out["KZ_CharacterImageScriptable"] = {"layerOrder": order,
                                          "listSpecialWings": manifest["specialWings"]}

    out["KZ_LookHintsScriptable"] = {
        "frontHairBackHair": manifest["frontHairBackHair"],
        "suggestedHairColors": [colour(c) for c in manifest["suggestedHairColors"]]}
    return out


def render(data):
    text = json.dumps(data, indent=2, ensure_ascii=False)
    # Keep looks and other number lists on one line, so a doll reads as one row of 18 items.
    text = re.sub(r"\[\s*(-?\d+(?:,\s*-?\d+)*)\s*\]",
                  lambda m: "[" + ", ".join(s.strip() for s in m.group(1).split(",")) + "]", text)
    return text + "\n"


def main():
    check = "--check" in sys.argv[1:]
    with open(MANIFEST) as fh:
        manifest = json.load(fh)
    files = {f"{k}.json": render(v) for k, v in build(manifest).items()}
    stale = []
    os.makedirs(OUT, exist_ok=True)
    for name, text in sorted(files.items()):
        path = os.path.join(OUT, name)
        old = open(path).read() if os.path.exists(path) else None
        if old != text:
            stale.append(name)
            if not check:
                with open(path, "w") as fh:
                    fh.write(text)
    if check:
        if stale:
            print("out of date: " + ", ".join(stale))
            return 1
        return 0
    print(f"wrote {len(stale)} of {len(files)} files in {os.path.relpath(OUT, REPO)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
