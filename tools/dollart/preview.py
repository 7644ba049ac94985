"""Composes layer pictures into preview sheets (nested <svg> elements) for rsvg-convert."""
import os
import re
import subprocess

ORDER = ["wing_special", "backhair", "wing", "skin", "arm_bottom", "sock", "shoe", "pant", "skirt",
         "insideshirt", "dress", "outcoat", "arm_top", "hand", "neckbow", "bag", "eye", "eyebrow",
         "lip", "subface", "fronthair", "hat"]


def load(path):
    with open(path) as fh:
        t = fh.read()
    t = re.sub(r"^<\?xml[^>]*>", "", t).strip()
    return t


def nested(path, x, y, w, h, tint=None, uid=""):
    t = load(path)
    # give every id a per-instance prefix so the same picture can be shown many times
    if uid:
        t = re.sub(r'id="([^"]+)"', lambda m: f'id="{uid}{m.group(1)}"', t)
        t = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{uid}{m.group(1)})', t)
    t = re.sub(r'^<svg ([^>]*?)width="\d+" height="\d+"', r"<svg \1", t, count=1)
    t = t.replace("<svg ", f'<svg x="{x}" y="{y}" width="{w}" height="{h}" ', 1)
    if tint:
        fid = f"{uid}tint"
        return (f'<filter id="{fid}" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">'
                f'<feColorMatrix type="matrix" values="{tint[0]} 0 0 0 0 0 {tint[1]} 0 0 0 0 0 {tint[2]} 0 0 0 0 0 1 0"/>'
                f'</filter><g filter="url(#{fid})">{t}</g>')
    return t


def render(svg_text, out_png, width=None):
    tmp = out_png[:-4] + ".svg"
    with open(tmp, "w") as fh:
        fh.write(svg_text)
    cmd = ["rsvg-convert", tmp, "-o", out_png]
    if width:
        cmd[1:1] = ["-w", str(width)]
    subprocess.run(cmd, check=True)
