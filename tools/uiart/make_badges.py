#!/usr/bin/env python3
"""Writes the badges that must read by their shape as well as their colour:

- ui/badge_new.svg: a pink sticker burst (a many-pointed star stretched into a tag) behind the
  "NEW" word, unlike the round play badge of a video unlock or the padlock of a locked item;
- ui/dot.svg: the notification dot, a red disc with a white exclamation mark in it.

Deterministic. Run from the repository root:  python3 tools/uiart/make_badges.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
UI = os.path.join(ROOT, "assets", "art", "ui")


def burst(cx, cy, rx, ry, points, inner):
    """A closed star path of `points` tips on an ellipse, dips at `inner` of the radius."""
    pts = []
    for k in range(points * 2):
        a = math.pi * k / points
        r = 1.0 if k % 2 == 0 else inner
        pts.append("%.2f %.2f" % (cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def badge_new():
    w, h = 120, 56
    cx, cy = w / 2, h / 2
    outer = burst(cx, cy, 59, 27, 16, 0.88)
    inner = burst(cx, cy, 53, 22.5, 16, 0.88)
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
        '  <path d="%s" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>\n'
        '  <path d="%s" fill="#FF5FA2" stroke="#E94A8C" stroke-width="1.5" stroke-linejoin="round"/>\n'
        "</svg>\n" % (w, h, w, h, outer, inner)
    )


def dot():
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">\n'
        '  <circle cx="20" cy="20" r="20" fill="#FFFFFF"/>\n'
        '  <circle cx="20" cy="20" r="16" fill="#FF3B5C"/>\n'
        '  <rect x="17.4" y="9" width="5.2" height="14" rx="2.6" fill="#FFFFFF"/>\n'
        '  <circle cx="20" cy="28.6" r="2.9" fill="#FFFFFF"/>\n'
        "</svg>\n"
    )


def main():
    for name, text in (("badge_new.svg", badge_new()), ("dot.svg", dot())):
        with open(os.path.join(UI, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("wrote badge_new.svg and dot.svg to", UI)


if __name__ == "__main__":
    main()
