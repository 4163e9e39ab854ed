#!/usr/bin/env python3
"""Writes the plucking scene's SVGs: stray brow hairs per figure, the pimple and its pop frames,
tweezers, the pimple popper, the probe and the salon background.

Stray hairs and pimples are drawn in face pixels around their fixed spots (asset manifest 2.1),
so they stand on the brows and the cheeks of every figure. Run scripts/art after changing it."""
import math

from bride import figures
from kit.files import write
from kit.paint import GOLD_EVEN, blur_filter, lin, lin_up, rad_up, shadow_filter
from kit.svg import f, picture, tapered

FOLDER = "PluckingScene"
# left-brow spots (face pixels) of hairs 1..4; the right brow shows the same pictures flipped
HAIR_SPOTS = [(125, 234.5), (107, 244.5), (89, 248.5), (69, 248.5)]
# each hair in the 8 x 22 picture: root, two control points and tip of its curve; a brow hair
# grows out of the brow, bends over and thins to nothing, so each is a fine arc, no two alike
HAIR_CURVES = [((4.6, 6.2), (6.6, 11.5), (5.6, 17.0), (2.2, 20.6)),
               ((3.8, 6.0), (1.6, 11.0), (2.4, 16.6), (5.6, 20.4)),
               ((4.2, 5.6), (6.2, 10.4), (6.0, 15.6), (2.6, 20.4)),
               ((4.4, 6.0), (2.2, 10.6), (1.8, 16.2), (4.8, 20.2))]


def stray_hair(k):
    """A fine curved hair: a dark root in the skin and a strand tapering from 1.6 px to a point,
    with a faint sheen on its lit side (it also is the hair that falls, spinning, when plucked)."""
    p0, p1, p2, p3 = HAIR_CURVES[k - 1]
    strand = tapered(p0, p1, p2, p3, 1.7, 0.35)
    sheen = tapered((p0[0] - 0.3, p0[1] + 2), (p1[0] - 0.4, p1[1]), (p2[0] - 0.4, p2[1]), (p3[0], p3[1] - 1.5), 0.5, 0.1)
    defs = lin_up("g", [(0, "{{browdark}}"), (0.6, "{{brow}}"), (1, "{{brow}}", 0.75)], 0, 1, 0, 0)
    body = (f'<ellipse cx="{f(p0[0])}" cy="{f(p0[1] - 0.4)}" rx="1.4" ry="0.9" fill="{{{{browdark}}}}" opacity="0.55"/>'
            f'<path d="{strand}" fill="url(#g)"/>'
            f'<path d="{sheen}" fill="{{{{browlight}}}}" opacity="0.6"/>')
    return picture(8, 22, defs, body)


PIMPLE = 24  # a little larger than the spot's 10 x 10 pop square, so it reads at half strength


def pimple():
    # shown at about half strength (opacity 130), so drawn strong: a raised red bump with a whitehead
    c = PIMPLE / 2
    defs = (rad_up("halo", [(0, "#C8282A", 1), (0.6, "#D2453F", 0.8), (1, "#D2453F", 0)]) +
            rad_up("bump", [(0, "#FF8A78"), (0.55, "#D8302A"), (1, "#A0201E")], 0.4, 0.6, 0.55) +
            rad_up("head", [(0, "#FFFFFF"), (0.6, "#FFF4C8"), (1, "#F0C870")], 0.4, 0.6, 0.6))
    body = (f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#halo)"/>'
            f'<circle cx="{c}" cy="{c}" r="9" fill="url(#bump)" stroke="#8A1A18" stroke-width="1.3"/>'
            f'<circle cx="{c - 0.8}" cy="{c + 1}" r="4.4" fill="url(#head)" stroke="#E0B060" stroke-width="0.6"/>'
            f'<circle cx="{c - 2.2}" cy="{c + 2.6}" r="1.5" fill="#FFFFFF"/>')
    return picture(PIMPLE, PIMPLE, defs, body)


def pop_frame(n):
    c = PIMPLE / 2
    if n == 1:  # squeezed: flattened bump with a white burst
        defs = rad_up("halo", [(0, "#D2453F", 0.8), (1, "#D2453F", 0)]) + rad_up("b", [(0, "#FF9C8A"), (1, "#C23A35")])
        rays = "".join(
            f'<path d="M {f(c + 5 * math.cos(a))},{f(c + 5 * math.sin(a))} L {f(c + 11 * math.cos(a))},{f(c + 11 * math.sin(a))}" '
            f'stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>'
            for a in [math.radians(30 + 60 * i) for i in range(6)])
        body = (f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#halo)"/>'
                f'<ellipse cx="{c}" cy="{c - 1}" rx="7.5" ry="4.2" fill="url(#b)" stroke="#9A2622" stroke-width="0.8"/>'
                + rays + f'<circle cx="{c}" cy="{c + 0.5}" r="2.6" fill="#FFF6DA"/>')
    else:  # popped: only a soft pink mark and a glint of clean skin
        defs = rad_up("halo", [(0, "#E87A72", 0.55), (1, "#E87A72", 0)])
        body = (f'<circle cx="{c}" cy="{c}" r="8.5" fill="url(#halo)"/>'
                '<path d="M 18,18 L 19.2,21 L 20.4,18 L 23.4,16.8 L 20.4,15.6 L 19.2,12.6 L 18,15.6 L 15,16.8 Z" fill="#FFFFFF"/>')
    return picture(PIMPLE, PIMPLE, defs, body)


# ---------------------------------------------------------------------------------------------
# tweezers: 201 x 59, working tip at (15, 44), hinge at the right

def tweezers(state):
    spread = {"open": 16.0, "close": 0.0, "bar": 3.0}[state]
    tip = (15, 44)
    hinge_top, hinge_bot = (196, 34), (196, 22)

    def arm(upper):
        t = (tip[0], tip[1] + (spread if upper else -spread) * 0.5)
        h = hinge_top if upper else hinge_bot
        w0, w1 = 3.2, 7.5  # half widths at the tip and at the hinge
        side = 1 if upper else -1
        # outline of the arm as a tapered band from hinge to tip, bulging a little outwards
        mx, my = (t[0] + h[0]) / 2, (t[1] + h[1]) / 2 + side * 4
        return (f"M {f(h[0])},{f(h[1] + w1)} Q {f(mx)},{f(my + w1)} {f(t[0] + 4)},{f(t[1] + w0 * 0.6)} "
                f"L {f(t[0])},{f(t[1])} L {f(t[0] + 4)},{f(t[1] - w0 * 0.6)} "
                f"Q {f(mx)},{f(my - w1 * 0.6)} {f(h[0])},{f(h[1] - w1 * 0.4)} Z")

    defs = (lin_up("metal", [(0, "#FFFFFF"), (0.35, "#E4E4EE"), (0.7, "#B4B4C6"), (1, "#8C8CA2")], 0, 0, 0, 1) +
            lin_up("rose", [(0, "#FBC4D4"), (0.5, "#F27A9B"), (1, "#C23A63")], 0, 0, 0, 1) +
            shadow_filter("sh", 2, 3, 2.5, 0.3))
    arms = ""
    for upper in (False, True):
        d = arm(upper)
        arms += (f'<path d="{d}" fill="url(#metal)" stroke="#7A7A90" stroke-width="1.4"/>')
    grips = ('<path d="M 110,41 Q 140,43 168,41 L 168,36 Q 140,38 110,36 Z" fill="url(#rose)" opacity="0.95"/>'
             '<path d="M 110,22 Q 140,20 168,22 L 168,27 Q 140,25 110,27 Z" fill="url(#rose)" opacity="0.95"/>')
    hinge = ('<rect x="186" y="18" width="13" height="24" rx="5" fill="url(#metal)" stroke="#7A7A90" stroke-width="1.4"/>'
             '<circle cx="192.5" cy="30" r="3" fill="#E8507A" stroke="#C23A63" stroke-width="1"/>')
    shine = '<path d="M 60,41 Q 110,44 160,40" fill="none" stroke="#FFFFFF" stroke-width="1.6" opacity="0.8" stroke-linecap="round"/>'
    body = f'<g filter="url(#sh)">{arms}{grips}{hinge}</g>{shine}'
    return picture(201, 59, defs, body)


# ---------------------------------------------------------------------------------------------
# pimple popper: 200 x 60, loop tip at (9, 54), rose handle along the right

def popper():
    defs = (lin_up("metal", [(0, "#FFFFFF"), (0.4, "#DADAE6"), (1, "#8C8CA2")], 0, 0, 0, 1) +
            lin_up("rose", [(0, "#FBC4D4"), (0.45, "#F27A9B"), (1, "#C23A63")], 0, 0, 0, 1) +
            shadow_filter("sh", 2, 3, 2.5, 0.3))
    shaft = ("M 14,50 C 30,42 46,33 70,30" )
    body = (f'<g filter="url(#sh)">'
            f'<path d="{shaft}" fill="none" stroke="#7A7A90" stroke-width="6.5" stroke-linecap="round"/>'
            f'<path d="{shaft}" fill="none" stroke="url(#metal)" stroke-width="4" stroke-linecap="round"/>'
            f'<circle cx="11" cy="52" r="6.2" fill="none" stroke="#7A7A90" stroke-width="4.6"/>'
            f'<circle cx="11" cy="52" r="6.2" fill="none" stroke="url(#metal)" stroke-width="2.6"/>'
            f'<rect x="66" y="24" width="14" height="13" rx="3" fill="url(#metal)" stroke="#7A7A90" stroke-width="1.2"/>'
            f'<path d="M 80,22 L 184,20 C 196,20 198,41 184,41 L 80,39 Z" fill="url(#rose)" stroke="#C23A63" stroke-width="1.8"/>'
            '<path d="M 96,22 L 96,39 M 110,21.8 L 110,39.4 M 124,21.5 L 124,39.6" stroke="#E8507A" stroke-width="2" opacity="0.6"/>'
            '<path d="M 140,36 L 180,35.5" stroke="#FFFFFF" stroke-width="2.4" stroke-linecap="round" opacity="0.6"/>'
            '<circle cx="186" cy="30.5" r="3.4" fill="#E8C063" stroke="#A87A22" stroke-width="1"/>'
            f'</g>')
    return picture(200, 60, defs, body)


def remover_rect():
    return picture(20, 20, "", '<rect x="0" y="0" width="20" height="20" fill="#FFFFFF"/>')


# ---------------------------------------------------------------------------------------------
# background 540 x 960 (stretched to the window's width): a bright beauty-salon corner

def background():
    W, H = 540, 960
    defs = (lin_up("wall", [(0, "#FFF4E0"), (0.55, "#FDE3EC"), (1, "#FBD0DE")], 0, 0, 0, 1) +
            lin_up("floor", [(0, "#F6E6D3"), (1, "#E9CFB8")], 0, 0, 0, 1) +
            lin_up("wood", [(0, "#F6E6D3"), (1, "#D9B896")], 0, 0, 0, 1) +
            lin_up("mirror", [(0, "#FFFFFF"), (0.5, "#E8F2F8"), (1, "#CFE0EC")], 0, 0, 1, 1) +
            rad_up("glow", [(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0)]) +
            lin("g", GOLD_EVEN) +
            shadow_filter("sh", 3, 4, 4, 0.25) + blur_filter("b6", 6))
    # soft vertical damask stripes
    stripes = "".join(f'<rect x="{x}" y="140" width="34" height="820" fill="#FFFFFF" opacity="0.22"/>'
                      for x in range(0, W, 68))
    dots = "".join(f'<circle cx="{x + 34}" cy="{y}" r="3" fill="#F27A9B" opacity="0.25"/>'
                   for x in range(0, W, 68) for y in range(180, 960, 60))
    # an oval vanity mirror framed in gold, with bulbs (behind the bride's head)
    bulbs = "".join(
        f'<circle cx="{f(270 + 232 * math.cos(a))}" cy="{f(560 + 330 * math.sin(a))}" r="11" fill="url(#glow)"/>'
        f'<circle cx="{f(270 + 232 * math.cos(a))}" cy="{f(560 + 330 * math.sin(a))}" r="6" fill="#FFF7D6" stroke="#E8C063" stroke-width="1.5"/>'
        for a in [math.radians(15 + i * 25) for i in range(7)] + [math.radians(165 - i * 25) for i in range(7)])
    mirror = ('<ellipse cx="270" cy="560" rx="214" ry="310" fill="url(#mirror)" stroke="url(#g)" stroke-width="14" filter="url(#sh)"/>'
              '<path d="M 140,760 C 170,820 220,850 260,856" fill="none" stroke="#FFFFFF" stroke-width="14" opacity="0.6" stroke-linecap="round"/>'
              '<path d="M 120,700 C 124,730 132,750 142,770" fill="none" stroke="#FFFFFF" stroke-width="8" opacity="0.5" stroke-linecap="round"/>' + bulbs)
    # shelves at the sides with bottles and a plant
    def bottle(x, y, w, h, col, cap):
        return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{w / 3:.1f}" fill="{col}" stroke="#5B2A4A" stroke-opacity="0.35" stroke-width="2"/>'
                f'<rect x="{x + w * 0.25:.1f}" y="{y + h}" width="{w * 0.5:.1f}" height="{h * 0.25:.1f}" rx="2" fill="{cap}"/>'
                f'<rect x="{x + 3}" y="{y + h * 0.3:.1f}" width="3" height="{h * 0.5:.1f}" rx="1.5" fill="#FFFFFF" opacity="0.55"/>')
    shelf = lambda x, y, w: (f'<rect x="{x}" y="{y}" width="{w}" height="10" rx="3" fill="url(#wood)" stroke="#C9962E" stroke-width="1.5" filter="url(#sh)"/>')
    left = (shelf(-6, 640, 70) + bottle(6, 650, 16, 40, "#F27A9B", "#C9962E") + bottle(28, 650, 20, 30, "#FFF7EE", "#E8507A") +
            shelf(-6, 460, 70) + bottle(8, 470, 22, 28, "#F9D548", "#C9962E") + bottle(36, 470, 14, 44, "#5BAA6B", "#FFF7EE"))
    right = (shelf(476, 700, 70) + bottle(486, 710, 18, 42, "#E8507A", "#E8C063") + bottle(510, 710, 20, 30, "#FBC4D4", "#C9962E") +
             shelf(476, 520, 70) + bottle(490, 530, 20, 26, "#FFF7EE", "#5BAA6B") + bottle(514, 530, 14, 40, "#F2B705", "#E8507A"))
    # a potted plant standing on its own little shelf; the leaves grow out of the pot's rim
    leaves = "".join(
        f'<ellipse cx="{f(520 + 19 * math.cos(a))}" cy="{f(294 + 19 * math.sin(a))}" rx="7" ry="17" '
        f'transform="rotate({f(math.degrees(a) - 90)} {f(520 + 19 * math.cos(a))} {f(294 + 19 * math.sin(a))})" '
        f'fill="#5BAA6B" stroke="#3E8A50" stroke-width="1.5"/>'
        for a in [math.radians(d) for d in (28, 62, 90, 118, 152)])
    plant = (shelf(476, 240, 70) + leaves +
             '<path d="M 505,300 L 535,300 L 528,250 L 512,250 Z" fill="#E8507A" stroke="#C23A63" stroke-width="2"/>'
             '<rect x="502" y="292" width="36" height="9" rx="3" fill="#F27A9B" stroke="#C23A63" stroke-width="2"/>')
    # a garland of small flowers across the top
    garland = ('<path d="M -10,910 Q 135,860 270,905 Q 405,950 550,900" fill="none" stroke="#5BAA6B" stroke-width="3"/>' +
               "".join(f'<circle cx="{x}" cy="{f(905 - 38 * math.sin(math.pi * (x + 10) / 280) if x < 270 else 905 + 30 * math.sin(math.pi * (x - 270) / 280))}" '
                       f'r="7" fill="{("#F27A9B", "#F9D548", "#FFF7EE")[i % 3]}" stroke="#C9962E" stroke-width="1"/>'
                       for i, x in enumerate(range(0, 541, 30))))
    body = (f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#wall)"/>{stripes}{dots}'
            f'<rect x="0" y="0" width="{W}" height="170" fill="url(#floor)"/>'
            f'<rect x="0" y="166" width="{W}" height="8" fill="#E8C063" opacity="0.8"/>'
            f'{mirror}{left}{right}{plant}{garland}')
    return picture(W, H, defs, body)


def entries():
    e = [("PluckingScene/bg.png", "bg.svg", [540, 960], None),
         ("PluckingScene/tweezer_bar.png", "tweezer_bar.svg", [201, 59], None),
         ("PluckingScene/tweezer_open.png", "tweezer_open.svg", [201, 59], None),
         ("PluckingScene/tweezer_close.png", "tweezer_close.svg", [201, 59], None),
         ("PluckingScene/pimplepopper_bar.png", "pimplepopper.svg", [200, 60], None),
         ("PluckingScene/pimplepopper.png", "pimplepopper.svg", [200, 60], None),
         ("PluckingScene/removerrect.png", "removerrect.svg", [20, 20], None),
         ("PluckingScene/pimple.png", "pimple.svg", [PIMPLE, PIMPLE], None),
         ("PluckingScene/PimplePop/pimple1.png", "pimplepop1.svg", [PIMPLE, PIMPLE], None),
         ("PluckingScene/PimplePop/pimple2.png", "pimplepop2.svg", [PIMPLE, PIMPLE], None)]
    for n in (1, 2, 3):
        for k in (1, 2, 3, 4):
            e.append((f"PluckingScene/Eyebrows/{n}/{k}.png", f"hair{k}.svg", [8, 22], figures.BROW[n]))
    return [(o, FOLDER + "/" + s, size, p) for o, s, size, p in e]


if __name__ == "__main__":
    write(FOLDER, "bg.svg", background())
    for s in ("bar", "open", "close"):
        write(FOLDER, f"tweezer_{s}.svg", tweezers(s))
    write(FOLDER, "pimplepopper.svg", popper())
    write(FOLDER, "removerrect.svg", remover_rect())
    write(FOLDER, "pimple.svg", pimple())
    write(FOLDER, "pimplepop1.svg", pop_frame(1))
    write(FOLDER, "pimplepop2.svg", pop_frame(2))
    for k in (1, 2, 3, 4):
        write(FOLDER, f"hair{k}.svg", stray_hair(k))
