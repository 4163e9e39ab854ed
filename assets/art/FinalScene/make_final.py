#!/usr/bin/env python3
"""Writes the finale's SVG templates (grooms, backgrounds, frame, bar, buttons) and the dress-up
bars and buttons, and prints their manifest lines.

    python3 -m FinalScene.make_final              # (from assets/art) rewrite the SVGs
    python3 -m FinalScene.make_final --manifest   # print the manifest lines
"""
import os
import sys

from FinalScene import backgrounds, groom, ui
from kit.files import dumps, entry, write

HERE = os.path.dirname(os.path.abspath(__file__))

DRESSUP = os.path.join(HERE, "..", "DressupScene")


def manifest():
    src = "art/FinalScene/"
    lines = []
    for i, p in enumerate(groom.GROOMS, 1):
        lines.append(entry(f"FinalScene/grooms/{i}.png", src + "groom.svg", (groom.W, groom.H), p))
    for i in range(1, len(backgrounds.BACKGROUNDS) + 1):
        lines.append(entry(f"FinalScene/bgs/{i}.png", src + f"bg{i}.svg", (640, 960)))
    lines.append(entry("FinalScene/frame.png", src + "frame.svg", (640, 960)))
    lines.append(entry("FinalScene/bar.png", src + "bar.svg", (640, 105)))
    for name, icon in [("bgbtn", "picture"), ("groombtn", "groom"), ("flowers", "flower"), ("fireworks", "fireworks"),
                       ("camera", "camera"), ("rate", "star"), ("fblike", "like")]:
        for pressed in (False, True):
            p = {k: ("inline" if k == icon else "none") for k in ui.FINAL_ICONS}
            p.update({"light": "#F27A9B", "mid": "#E8507A", "dark": "#C23A63", "fg": "#FFFFFF", "edge": "#C23A63",
                      "cy": "42" if pressed else "40", "veil": "0.22" if pressed else "0"})
            lines.append(entry(f"FinalScene/{name}{'s' if pressed else ''}.png", src + "button.svg", (82, 82), p))
    dsrc = "art/DressupScene/"
    lines.append(entry("DressupScene/dressupsidebar.png", dsrc + "sidebar.svg", (130, 640), dict(
        w=130, h=640, x=6, y=20, sx=9, sy=24, pw=150, ph=600, r=26, ix=12, iy=26, iw=150, ih=588, ir=21,
        tx=14, ty=50, tw=108, th=510, cx=68, cyt=24, cyb=616)))
    lines.append(entry("DressupScene/dressupsidebar2.png", dsrc + "sidebar.svg", (140, 560), dict(
        w=140, h=560, x=2, y=28, sx=5, sy=32, pw=134, ph=506, r=24, ix=7, iy=33, iw=124, ih=496, ir=19,
        tx=6, ty=60, tw=114, th=446, cx=66, cyt=30, cyb=532)))
    for n, icon in enumerate(["dress", "hair", "veil", "necklace", "bangles"], 1):
        for selected in (False, True):
            p = {k: ("inline" if k == icon else "none") for k in ui.DRESS_ICONS}
            p.update({"light": "#F27A9B" if selected else "#FFFFFF", "dark": "#C23A63" if selected else "#F6E6D3",
                      "edge": "#E8C063" if selected else "#C23A63", "fg": "#FFFFFF" if selected else "#E8507A",
                      "glow": "0.95" if selected else "0", "tick": "inline" if selected else "none"})
            lines.append(entry(f"DressupScene/items btns/{n}{'s' if selected else ''}.png", dsrc + "catbtn.svg",
                               (92, 84), p))
    return lines


if __name__ == "__main__":
    if "--manifest" in sys.argv:
        print("\n".join(dumps(line, spaced=True) for line in manifest()))
    else:
        write(HERE, "groom.svg", groom.groom_svg())
        for i, fn in enumerate(backgrounds.BACKGROUNDS, 1):
            write(HERE, f"bg{i}.svg", fn())
        write(HERE, "frame.svg", ui.frame_svg())
        write(HERE, "bar.svg", ui.bar_svg())
        write(HERE, "button.svg", ui.final_button_svg())
        write(DRESSUP, "sidebar.svg", ui.sidebar_svg())
        write(DRESSUP, "catbtn.svg", ui.dress_button_svg())
