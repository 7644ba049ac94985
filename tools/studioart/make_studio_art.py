#!/usr/bin/env python3
"""Writes the photo studio's SVG pictures and its configuration list.

  assets/art/studiobg/    full-screen backgrounds drawn stretched (1080 x 1920, packed at 0.5)
  assets/art/studio/bg/   background tiles (tiled at 1.0, or at 0.46 for the big-motif ones),
                          the plain background 0 and the palette thumbnails "ic_<name>"
  assets/art/studio/sticker/, bubble/, icon/
  assets/data/studio/studio_config.json   the three sprite lists, lock conditions, draw lists

Run from anywhere:  python3 tools/studioart/make_studio_art.py
The output is deterministic, so re-running it on unchanged code leaves git clean.
"""
import json
import math
import os
import shutil
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "dollart"))

import scenes  # noqa: E402
import stickers  # noqa: E402
import tiles  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, "..", ".."))
ART = os.path.join(REPO, "assets", "art")
STUDIO = os.path.join(ART, "studio")
STUDIOBG = os.path.join(ART, "studiobg")
DATA = os.path.join(REPO, "assets", "data", "studio")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def thumbnail(svg_text, w, h):
    """The same picture with a smaller drawn size (the viewBox keeps the drawing)."""
    head, rest = svg_text.split("\n", 1)
    vb = head.split('viewBox="')[1].split('"')[0]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{vb}" width="{w}" height="{h}">'
            + "\n" + rest)


def stretched_scenes():
    """Ten full-screen scenes "bg29" .. "bg38", colour variants of the shared scene drawings."""
    b, g, bt, st, ca, sg = (scenes.bedroom, scenes.garden, scenes.boutique, scenes.starry,
                            scenes.candy, scenes.stage)
    return [
        ("bg29", lambda n: b(n, ("#FFE6F0", "#FFF6EC"), "#F7D9C4", "#FFB8D0")),
        ("bg30", lambda n: g(n)),
        ("bg31", lambda n: bt(n)),
        ("bg32", lambda n: st(n)),
        ("bg33", lambda n: ca(n)),
        ("bg34", lambda n: sg(n)),
        ("bg35", lambda n: b(n, ("#E8FFF4", "#FFFBEA"), "#E6D8C0", "#9FDDBE")),
        ("bg36", lambda n: st(n, "#4E7AC8", "#9AC4EE", "#FFE0C8")),
        ("bg37", lambda n: b(n, ("#EDE4FF", "#FFF2FA"), "#E3D2E8", "#C8B4F0")),
        ("bg38", lambda n: st(n, "#FF9EC4", "#FFC8A8", "#FFF3C0")),
    ]


def main():
    for d in (STUDIO, STUDIOBG):
        if os.path.isdir(d):
            shutil.rmtree(d)
    backgrounds = []  # (name, sprite name, drawn)

    # 0: the plain background that takes the picture's colour.
    write(os.path.join(STUDIO, "bg", "bg0.svg"),
          '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">\n'
          '<rect width="64" height="64" fill="#FFFFFF"/>\n</svg>\n')
    write(os.path.join(STUDIO, "bg", "ic_bg0.svg"), tiles.plain_icon())
    backgrounds.append(("bg0", "studio/bg/bg0", "stretched"))

    normal, special = tiles.all_tiles()
    index = 1
    for name_fn in normal[:20]:
        name = f"bg{index}"
        svg = name_fn(name)
        write(os.path.join(STUDIO, "bg", name + ".svg"), svg.text())
        backgrounds.append((name, "studio/bg/" + name, "tiled"))
        index += 1
    special_names = []
    for name_fn in special:
        name = f"bg{index}"
        svg = name_fn(name)
        write(os.path.join(STUDIO, "bg", name + ".svg"), svg.text())
        backgrounds.append((name, "studio/bg/" + name, "tiled special"))
        special_names.append(name)
        index += 1
    assert index == 29, index
    default_names = []
    for name, fn in stretched_scenes():
        svg = fn(name)
        text = svg.text()
        write(os.path.join(STUDIOBG, name + ".svg"), text)
        write(os.path.join(STUDIO, "bg", "ic_" + name + ".svg"), thumbnail(text, 135, 240))
        backgrounds.append((name, "studiobg/" + name, "stretched"))
        default_names.append(name)
    index = 39
    for name_fn in normal[20:]:
        name = f"bg{index}"
        svg = name_fn(name)
        write(os.path.join(STUDIO, "bg", name + ".svg"), svg.text())
        backgrounds.append((name, "studio/bg/" + name, "tiled"))
        index += 1

    sticker_list = []
    for set_name, items in stickers.all_stickers():
        for k, (svg, locked) in enumerate(items):
            name = f"{set_name}_{k + 1:02d}"
            write(os.path.join(STUDIO, "sticker", name + ".svg"), svg.text())
            sticker_list.append({"sprite": "studio/sticker/" + name, "set": set_name,
                                 "unlock": "AD" if locked else "NONE"})
    bubble_list = []
    for k, svg in enumerate(stickers.all_bubbles()):
        name = f"bubble_{k + 1:02d}"
        write(os.path.join(STUDIO, "bubble", name + ".svg"), svg.text())
        bubble_list.append({"sprite": "studio/bubble/" + name, "unlock": "AD" if k in (9, 11) else "NONE"})
    for name, text in stickers.icons():
        write(os.path.join(STUDIO, "icon", name + ".svg"), text)

    config = {
        "backgrounds": [{"sprite": s, "unlock": "AD" if i in (12, 24, 37) else "NONE"}
                        for i, (_, s, _) in enumerate(backgrounds)],
        "stickers": sticker_list,
        "bubbleChats": bubble_list,
        "listSpecialBackgroundName": special_names,
        "listDefaultBackgroundName": default_names,
        # Background ids a random pick may choose: every background but the plain one.
        "randomBackgrounds": list(range(1, len(backgrounds))),
    }
    write(os.path.join(DATA, "studio_config.json"), json.dumps(config, indent=1) + "\n")
    print(f"{len(backgrounds)} backgrounds, {len(sticker_list)} stickers, {len(bubble_list)} bubbles")


if __name__ == "__main__":
    main()
