#!/usr/bin/env python3
"""Writes the massage scene's SVGs: the three skin-issue layers (also shown while plucking), the
eye gel, gel patches, help hand, time bar, four serums with their droppers and drops on the face.

Face layers are drawn in face pixels (316 x 381) from the bride's own geometry, so the dullness
follows the head outline, the bags sit under the eye openings and the freckles on nose and
cheeks of every figure. Run scripts/art after changing it."""
import math
import random

from bride import make_bride as mb
from kit.files import write
from kit.paint import GOLD_EVEN, PLUM, blur_filter, lin, lin_up, rad_up, shadow_filter
from kit.svg import f, path, picture

FOLDER = "MassageScene"
SERUMS = {1: ("#F27A9B", "#C23A63", "#FBC4D4"), 2: ("#F5A623", "#C7780E", "#FCD9A0"),
          3: ("#B18AD8", "#7E56A8", "#E2D2F2"), 4: ("#4FC3A1", "#2E8C72", "#BDEBDD")}
HEAD = path(mb.head_cmds("oval"))
EYES = path(mb.eye_cmds("L")) + " " + path(mb.eye_cmds("R"))
LIPS = "M 104,80 C 120,96 186,96 202,80 C 190,50 116,50 104,80 Z"


def face_canvas(defs, body):
    return picture(316, 381, defs, body)


def dullness():
    # an ashy, sallow veil over the skin, patchy, leaving eyes and lips clear
    rnd = random.Random(7)
    patches = "".join(
        f'<ellipse cx="{rnd.uniform(50, 266):.0f}" cy="{rnd.uniform(40, 330):.0f}" rx="{rnd.uniform(18, 40):.0f}" '
        f'ry="{rnd.uniform(12, 28):.0f}" fill="#6E604C" opacity="{rnd.uniform(0.08, 0.16):.2f}" filter="url(#b8)"/>'
        for _ in range(16))
    defs = (f'<clipPath id="head"><path d="{HEAD}"/></clipPath>'
            f'<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="316" height="381">'
            f'<path d="{HEAD}" fill="#FFFFFF" filter="url(#b4)"/>'
            f'<path d="{EYES}" fill="#000000" stroke="#000000" stroke-width="6"/><path d="{LIPS}" fill="#000000" filter="url(#b2)"/></mask>'
            + blur_filter("b8", 8) + blur_filter("b4", 4) + blur_filter("b2", 2))
    body = (f'<g mask="url(#m)"><path d="{HEAD}" fill="#A49C8E" opacity="0.30"/>'
            f'<path d="{HEAD}" fill="#C4B48A" opacity="0.10"/>{patches}</g>')
    return face_canvas(defs, body)


def eyebags():
    bags = ""
    for s in "LR":
        cx = 93 if s == "L" else 216
        sx = 1 if s == "L" else -1
        # a dark crescent under the lower lid and a puffy crease below it
        d = (f"M {f(cx - 44 * sx)},{f(195)} C {f(cx - 30 * sx)},{f(178)} {f(cx + 20 * sx)},{f(176)} {f(cx + 42 * sx)},{f(192)} "
             f"C {f(cx + 30 * sx)},{f(166)} {f(cx - 20 * sx)},{f(158)} {f(cx - 44 * sx)},{f(195)} Z")
        crease = (f"M {f(cx - 36 * sx)},{f(180)} C {f(cx - 20 * sx)},{f(163)} {f(cx + 16 * sx)},{f(162)} {f(cx + 34 * sx)},{f(176)}")
        bags += (f'<path d="{d}" fill="#4A2440" opacity="0.55" filter="url(#b3)"/>'
                 f'<path d="{crease}" fill="none" stroke="#3E1E36" stroke-width="3" stroke-linecap="round" opacity="0.55" filter="url(#b1)"/>'
                 f'<path d="M {f(cx - 30 * sx)},{f(160)} C {f(cx - 14 * sx)},{f(152)} {f(cx + 12 * sx)},{f(152)} {f(cx + 26 * sx)},{f(160)}" '
                 f'fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.18" filter="url(#b1)"/>')
    defs = blur_filter("b3", 3.5) + blur_filter("b1", 1.2) + f'<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="316" height="381"><rect width="316" height="381" fill="#FFFFFF"/><path d="{EYES}" fill="#000000" stroke="#000000" stroke-width="3"/></mask>'
    return face_canvas(defs, f'<g mask="url(#m)">{bags}</g>')


def gel_patch(s):
    """The outline of the gel patch under eye s ("L" or "R"), in face pixels."""
    cx = 93 if s == "L" else 216
    sx = 1 if s == "L" else -1
    return (f"M {f(cx - 50 * sx)},{f(186)} C {f(cx - 30 * sx)},{f(176)} {f(cx + 24 * sx)},{f(174)} {f(cx + 46 * sx)},{f(184)} "
            f"C {f(cx + 40 * sx)},{f(150)} {f(cx - 30 * sx)},{f(134)} {f(cx - 50 * sx)},{f(186)} Z")


def freckles():
    # none under the gel patches: the patches fade while the freckles stay, and a freckle seen
    # through a fading patch looks as if it lay on top of it
    rnd = random.Random(3)
    dots = []
    # nose bridge and both cheeks, denser over the nose
    areas = [((156, 152), 22, 16, 12), ((96, 138), 36, 26, 17), ((217, 138), 36, 26, 17)]
    for (cx, cy), rx, ry, count in areas:
        for _ in range(count):
            a, r = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.random())
            x, y = cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)
            dots.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rnd.uniform(1.3, 2.6):.1f}" fill="#5A2E16" '
                        f'opacity="{rnd.uniform(0.4, 0.8):.2f}"/>')
    clear = "".join(f'<path d="{gel_patch(side)}" fill="#000000" stroke="#000000" stroke-width="8" stroke-linejoin="round"/>'
                    for side in "LR")
    defs = (blur_filter("b", 0.5) + '<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="316" height="381">'
            f'<rect width="316" height="381" fill="#FFFFFF"/>{clear}</mask>')
    return face_canvas(defs, f'<g mask="url(#m)"><g filter="url(#b)">{"".join(dots)}</g></g>')


def gel_on_eyes():
    # two hydrogel patches under the eyes (canvas 290 x 70 whose lower-left is face (13, 125))
    patches = ""
    for s in "LR":
        cx = 93 if s == "L" else 216
        sx = 1 if s == "L" else -1
        d = gel_patch(s)
        patches += (f'<path d="{d}" fill="url(#gel)" stroke="#5CBFB0" stroke-width="2" opacity="0.88"/>'
                    f'<path d="M {f(cx - 34 * sx)},{f(172)} C {f(cx - 18 * sx)},{f(160)} {f(cx + 6 * sx)},{f(156)} {f(cx + 24 * sx)},{f(162)}" '
                    f'fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
                    + "".join(f'<circle cx="{f(cx + dx * sx)}" cy="{dy}" r="{r}" fill="#FFFFFF" opacity="0.6"/>'
                              for dx, dy, r in ((-14, 164, 2), (4, 168, 1.5), (18, 158, 1.8))))
    defs = rad_up("gel", [(0, "#E4FFF8"), (0.6, "#A8EADF"), (1, "#78D4C4")], 0.4, 0.3, 0.7)
    return picture(290, 70, defs, patches, 13, 125)


def eye_gel():
    defs = (lin_up("jar", [(0, "#D6FFF6"), (0.5, "#8EE0D2"), (1, "#4FB8A6")], 0, 0, 1, 0) +
            lin_up("lid", [(0, "#FBC4D4"), (0.5, "#F27A9B"), (1, "#C23A63")], 0, 0, 0, 1) +
            lin("gold", GOLD_EVEN) +
            shadow_filter("sh"))
    body = ('<g filter="url(#sh)">'
            '<path d="M 18,14 C 18,6 122,6 122,14 L 126,62 L 14,62 Z" fill="url(#jar)" stroke="#3E9C8C" stroke-width="2.5"/>'
            '<rect x="10" y="60" width="120" height="12" rx="4" fill="url(#gold)" stroke="#A87A22" stroke-width="1.5"/>'
            '<path d="M 16,72 L 124,72 L 120,98 C 120,106 20,106 20,98 Z" fill="url(#lid)" stroke="#C23A63" stroke-width="2.5"/>'
            '<rect x="30" y="24" width="80" height="28" rx="8" fill="#FFF7EE" stroke="#E8C063" stroke-width="2"/>'
            f'<text x="70" y="-32" transform="scale(1 -1)" text-anchor="middle" font-family="Quicksand" font-weight="bold" font-size="15" fill="{PLUM}">Eye Gel</text>'
            '<path d="M 26,20 L 24,56" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.6"/>'
            '<path d="M 30,96 C 50,100 80,100 100,97" stroke="#FFFFFF" stroke-width="3" fill="none" opacity="0.5" stroke-linecap="round"/>'
            '</g>')
    return picture(140, 110, defs, body)


def help_hand():
    # a white glove pointing up and to the left, the fingertip near the top-left corner
    defs = lin_up("glove", [(0, "#FFFFFF"), (1, "#E6DCE6")], 0, 0, 1, 1) + lin_up("cuff", [(0, "#F27A9B"), (1, "#C23A63")], 0, 0, 0, 1) + shadow_filter("sh")
    body = ('<g filter="url(#sh)" transform="translate(4 14) scale(0.82) rotate(28 60 60)">'
            '<rect x="46" y="58" width="20" height="66" rx="10" fill="url(#glove)" stroke="#8A6A88" stroke-width="2.5"/>'
            '<path d="M 30,22 C 30,10 92,8 94,24 L 96,62 C 96,76 30,78 30,62 Z" fill="url(#glove)" stroke="#8A6A88" stroke-width="2.5"/>'
            '<path d="M 66,62 C 78,68 90,66 96,56 M 66,48 C 80,54 92,52 96,42 M 66,34 C 80,40 92,38 95,28" fill="none" stroke="#8A6A88" stroke-width="2" opacity="0.7"/>'
            '<path d="M 30,56 C 18,60 14,48 22,40 L 32,36" fill="url(#glove)" stroke="#8A6A88" stroke-width="2.5"/>'
            '<rect x="32" y="0" width="62" height="22" rx="6" fill="url(#cuff)" stroke="#C23A63" stroke-width="2"/>'
            '<path d="M 52,70 L 52,116" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
            '</g>')
    return picture(110, 130, defs, body)


def time_bar():
    defs = (lin_up("cream", [(0, "#FFFFFF"), (1, "#F6E6D3")], 0, 0, 0, 1) +
            lin("gold", GOLD_EVEN) +
            rad_up("rose", [(0, "#F27A9B"), (1, "#C23A63")], 0.35, 0.35, 0.7) + shadow_filter("sh"))
    ticks = "".join(f'<path d="M {f(52 + 22 * math.cos(a))},{f(47 + 22 * math.sin(a))} L {f(52 + 26 * math.cos(a))},{f(47 + 26 * math.sin(a))}" '
                    f'stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round"/>' for a in [i * math.pi / 6 for i in range(12)])
    body = ('<g filter="url(#sh)">'
            '<rect x="8" y="10" width="318" height="74" rx="37" fill="url(#cream)" stroke="url(#gold)" stroke-width="6"/>'
            '<circle cx="52" cy="47" r="32" fill="url(#rose)" stroke="#E8C063" stroke-width="4"/>' + ticks +
            '<path d="M 52,47 L 52,66 M 52,47 L 64,40" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
            '<rect x="110" y="20" width="116" height="54" rx="18" fill="#FFFFFF" stroke="#FBC4D4" stroke-width="3"/>'
            f'<text x="270" y="-37" transform="scale(1 -1)" text-anchor="middle" font-family="Quicksand" font-weight="bold" font-size="26" fill="{PLUM}">sec</text>'
            '<path d="M 40,74 C 100,80 220,80 300,74" stroke="#FFFFFF" stroke-width="4" fill="none" opacity="0.7" stroke-linecap="round"/>'
            '</g>')
    return picture(336, 94, defs, body)


def serum(n):
    c, dark, light = SERUMS[n]
    defs = (lin_up("glass", [(0, light), (0.45, c), (1, dark)], 0, 0, 1, 0) +
            lin_up("bulb", [(0, "#7A5A78"), (1, "#3E2A3E")], 0, 0, 1, 0) +
            lin("gold", GOLD_EVEN, 0, 0, 1, 0) + shadow_filter("sh", 2, 3, 3))
    body = ('<g filter="url(#sh)">'
            f'<rect x="10" y="4" width="55" height="74" rx="14" fill="url(#glass)" stroke="{dark}" stroke-width="2.5"/>'
            '<rect x="18" y="20" width="39" height="34" rx="6" fill="#FFF7EE" opacity="0.92"/>'
            f'<path d="M 37.5,30 C 33,36 27,40 30.5,45 C 33,48 36,47 37.5,44 C 39,47 42,48 44.5,45 C 48,40 42,36 37.5,30 Z" fill="{c}"/>'
            '<rect x="22" y="77" width="31" height="12" rx="3" fill="url(#gold)" stroke="#A87A22" stroke-width="1.5"/>'
            '<path d="M 26,88 L 49,88 L 47,100 C 47,118 28,118 28,100 Z" fill="url(#bulb)" stroke="#2A1A2A" stroke-width="2"/>'
            '<path d="M 16,14 L 15,66" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.55"/>'
            '<path d="M 33,100 C 33,108 35,112 38,112" stroke="#FFFFFF" stroke-width="2" fill="none" opacity="0.5"/>'
            '</g>')
    return picture(75, 120, defs, body)


def dropper(n):
    c, dark, light = SERUMS[n]
    # along a diagonal from the bulb (upper left) to the tip at (170, 40)
    ang = math.degrees(math.atan2(40 - 160, 170 - 50))
    defs = (lin_up("glass", [(0, "#FFFFFF"), (0.5, "#E8F2F8"), (1, "#B8CCD8")], 0, 0, 0, 1) +
            lin_up("bulb", [(0, "#FBC4D4"), (0.5, "#F27A9B"), (1, "#C23A63")], 0, 0, 0, 1) +
            lin("gold", GOLD_EVEN) + shadow_filter("sh", 3, 3, 3))
    L = math.hypot(120, 120)
    body = (f'<g filter="url(#sh)" transform="translate(170 40) rotate({f(ang + 180)})">'
            # local frame: tip at the origin, the dropper along +x
            f'<path d="M 0,0 L 10,-4 L 10,4 Z" fill="url(#glass)" stroke="#7A8C9A" stroke-width="1.2"/>'
            f'<rect x="8" y="-7" width="{f(L - 50)}" height="14" rx="5" fill="url(#glass)" stroke="#7A8C9A" stroke-width="1.8"/>'
            f'<rect x="12" y="-4.5" width="{f(L - 80)}" height="9" rx="4" fill="{c}" opacity="0.85"/>'
            f'<rect x="{f(L - 46)}" y="-10" width="16" height="20" rx="3" fill="url(#gold)" stroke="#A87A22" stroke-width="1.4"/>'
            f'<path d="M {f(L - 30)},-9 C {f(L - 8)},-16 {f(L + 14)},-14 {f(L + 14)},0 C {f(L + 14)},14 {f(L - 8)},16 {f(L - 30)},9 Z" '
            f'fill="url(#bulb)" stroke="#C23A63" stroke-width="2"/>'
            f'<path d="M {f(L - 20)},-8 C {f(L - 4)},-11 {f(L + 6)},-9 {f(L + 9)},-4" fill="none" stroke="#FFFFFF" stroke-width="2.5" opacity="0.6" stroke-linecap="round"/>'
            f'<path d="M 14,-4 L {f(L - 52)},-4" stroke="#FFFFFF" stroke-width="1.6" opacity="0.8"/>'
            '</g>'
            f'<path d="M 168,36 C 164,30 163,25 168,22 C 173,25 172,30 168,36 Z" fill="{c}" stroke="{dark}" stroke-width="1" transform="translate(0 -8)"/>')
    return picture(180, 200, defs, body)


def on_face(n):
    # serum put on for a massage: glossy dots on forehead, cheeks, nose and chin and a thin sheen,
    # in face pixels (the canvas' lower-left is face (0, 10))
    c, dark, light = SERUMS[n]
    drops = [(150, 272, 17), (108, 282, 10), (196, 280, 11), (84, 128, 18), (228, 128, 18),
             (60, 156, 9), (252, 156, 9), (156, 150, 11), (154, 30, 13), (120, 108, 8), (192, 108, 8)]
    dd = "".join(
        f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.8:.1f}" fill="url(#drop)" stroke="{dark}" stroke-width="1.5" stroke-opacity="0.6"/>'
        f'<ellipse cx="{x - r * 0.35:.1f}" cy="{y + r * 0.3:.1f}" rx="{r * 0.35:.1f}" ry="{r * 0.2:.1f}" fill="#FFFFFF" opacity="0.85"/>'
        for x, y, r in drops)
    defs = (rad_up("drop", [(0, light), (0.55, c), (1, dark)], 0.4, 0.35, 0.65) +
            f'<mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="316" height="381"><path d="{HEAD}" fill="url(#fade)" filter="url(#b3)"/>'
            f'<path d="{EYES}" fill="#000000" stroke="#000000" stroke-width="14"/><path d="{LIPS}" fill="#000000"/></mask>' + blur_filter("b3", 3) +
            lin_up("fade", [(0, "#FFFFFF"), (1, "#000000")], 0, 230, 0, 298, user=True))
    sheen = (f'<g mask="url(#m)"><path d="{HEAD}" fill="{c}" opacity="0.22"/>'
             f'<path d="M 60,300 C 100,330 210,330 250,300" fill="none" stroke="#FFFFFF" stroke-width="10" opacity="0.25" stroke-linecap="round"/>'
             f'<path d="M 50,150 C 60,110 90,90 110,86" fill="none" stroke="#FFFFFF" stroke-width="7" opacity="0.22" stroke-linecap="round"/></g>')
    return picture(300, 290, defs, sheen + dd, 0, 10)


def entries():
    e = [("MassageScene/SkinIssues/dullness.png", "dullness.svg", [316, 381], None),
         ("MassageScene/SkinIssues/eyebags.png", "eyebags.svg", [316, 381], None),
         ("MassageScene/SkinIssues/freckles.png", "freckles.svg", [316, 381], None),
         ("MassageScene/geloneye.png", "geloneye.svg", [290, 70], None),
         ("MassageScene/eyegel.png", "eyegel.svg", [140, 110], None),
         ("MassageScene/help hand.png", "help hand.svg", [110, 130], None),
         ("MassageScene/time bar.png", "time bar.svg", [336, 94], None)]
    for n in (1, 2, 3, 4):
        e += [(f"MassageScene/Serums/{n}.png", f"serum{n}.svg", [75, 120], None),
              (f"MassageScene/Serums/Droppers/{n}.png", f"dropper{n}.svg", [180, 200], None),
              (f"MassageScene/Serums/OnFace/{n}.png", f"onface{n}.svg", [300, 290], None)]
    return [(o, FOLDER + "/" + s, size, p) for o, s, size, p in e]


if __name__ == "__main__":
    write(FOLDER, "dullness.svg", dullness())
    write(FOLDER, "eyebags.svg", eyebags())
    write(FOLDER, "freckles.svg", freckles())
    write(FOLDER, "geloneye.svg", gel_on_eyes())
    write(FOLDER, "eyegel.svg", eye_gel())
    write(FOLDER, "help hand.svg", help_hand())
    write(FOLDER, "time bar.svg", time_bar())
    for n in (1, 2, 3, 4):
        write(FOLDER, f"serum{n}.svg", serum(n))
        write(FOLDER, f"dropper{n}.svg", dropper(n))
        write(FOLDER, f"onface{n}.svg", on_face(n))
