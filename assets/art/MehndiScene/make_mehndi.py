#!/usr/bin/env python3
"""Writes the mehndi scene's SVGs: the bride's hand, six henna designs (one template each, wet
paste or dried stain by parameter), their thumbnails, the drying text and timer, the hints, the
background, the bar and the cone.

The designs are drawn in the hand's own pixels (320 x 620, y up) and clipped to the hand's
silhouette, so a design can never spill between the fingers; the design canvas is the hand's
rectangle x 20..300, y 73..513, centred on the hand point (160, 293) where the game puts it.
Run scripts/art after changing a shape.
"""
import math
import os
import sys

from kit.files import rows_to_lines, write
from kit.ornaments import pill_label
from kit.paint import CREAM, GOLD, ROSE, blur_filter, lin, rad, shadow_filter
from kit.svg import f, lerp, path, poly, pt, rot, smooth, svg, text, yup

HERE = os.path.dirname(os.path.abspath(__file__))

HAND_W, HAND_H = 320, 620
DESIGN_W, DESIGN_H = 280, 440
DESIGN_X0, DESIGN_Y0 = 160 - DESIGN_W / 2, 293 - DESIGN_H / 2  # 20, 73

# --------------------------------------------------------------------------------------------
# the hand: palm facing us, fingers up, thumb on the left (the bride's left hand; the game
# mirrors it for her right hand)

FINGERS = {  # base centre, tip centre, base width, tip width (tips and nails stay under the design's top, y 513)
    "index": ((96, 290), (82, 452), 48, 33),
    "middle": ((142, 298), (140, 486), 50, 35),
    "ring": ((188, 295), (198, 466), 47, 33),
    "little": ((232, 284), (254, 410), 41, 28),
}
# the thumb grows from the mound at the palm's lower left and points up and out, its tip beside
# the index finger's lowest joint; it is treated as a fifth finger (frame, bands, cap, clip)
THUMB_AXIS = ((100, 148), (42, 302), 66, 40)
PALM = [("M", (112, 84)), ("C", (84, 106), (66, 140), (60, 184)), ("C", (56, 226), (60, 268), (70, 302)),
        ("L", (258, 296)), ("C", (268, 258), (272, 218), (266, 178)), ("C", (260, 138), (242, 106), (212, 84)),
        ("Z",)]
ARM = [("M", (102, -4)), ("C", (105, 28), (108, 60), (112, 92)), ("L", (212, 92)),
       ("C", (215, 60), (218, 28), (222, -4)), ("Z",)]
PARTS = {"arm": ARM, "palm": PALM}


def digit(name):
    return THUMB_AXIS if name == "thumb" else FINGERS[name]


def capsule(base, tip, wb, wt):
    """A finger: it narrows from its root to the last joint and ends in a full, slightly oval pad."""
    dx, dy = tip[0] - base[0], tip[1] - base[1]
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    nx, ny = -uy, ux

    def at(t, side, w):  # a point on one side of the finger at axis position t (from the root)
        c = (base[0] + dx * t - ux * 30 * (1 - t), base[1] + dy * t - uy * 30 * (1 - t))
        return (c[0] + side * nx * w / 2, c[1] + side * ny * w / 2)
    wm = (wb + wt) / 2 - 2  # a little waist between the joints
    r = wt / 2
    tip_out = (tip[0] + ux * r * 1.15, tip[1] + uy * r * 1.15)  # the pad is a little longer than round
    a0, a1, a2 = at(0, -1, wb), at(0.55, -1, wm), at(1, -1, wt)
    b0, b1, b2 = at(0, 1, wb), at(0.55, 1, wm), at(1, 1, wt)
    k = r * 0.62
    return (f"M{pt(a0)} Q{pt(a1)} {pt(a2)} "
            f"C{pt((a2[0] + ux * k, a2[1] + uy * k))} {pt((tip_out[0] - nx * k, tip_out[1] - ny * k))} {pt(tip_out)} "
            f"C{pt((tip_out[0] + nx * k, tip_out[1] + ny * k))} {pt((b2[0] + ux * k, b2[1] + uy * k))} {pt(b2)} "
            f"Q{pt(b1)} {pt(b0)} Z")


def finger_frame(name):
    """(point on the axis at t, unit axis, unit normal, half width at t) of a finger or the thumb."""
    base, tip, wb, wt = digit(name)
    dx, dy = tip[0] - base[0], tip[1] - base[1]
    ln = math.hypot(dx, dy)
    u = (dx / ln, dy / ln)
    n = (-u[1], u[0])

    def at(t):
        p = lerp(base, tip, t)
        return p, u, n, (wb + (wt - wb) * t) / 2
    return at, ln


DIGITS = list(FINGERS) + ["thumb"]


def hand_paths():
    return [path(ARM), path(PALM)] + [capsule(*digit(name)) for name in DIGITS]


def hand_clip(cid):
    """The hand's silhouette as a mask: a clip path of overlapping parts would let their windings
    cancel where palm and fingers overlap, cutting the design off at the finger roots."""
    return (f'<mask id="{cid}" maskUnits="userSpaceOnUse" x="-20" y="-20" width="360" height="660">'
            + "".join(f'<path d="{d}" fill="#FFFFFF"/>' for d in hand_paths()) + "</mask>")


def part_clips():
    """One clip a finger and one for the thumb, so a filled tip never spills onto its neighbour."""
    return "".join(f'<clipPath id="cl_{name}"><path d="{capsule(*digit(name))}"/></clipPath>' for name in DIGITS)


def palm_lines():
    return [
        "M 62,238 C 110,226 170,236 246,270",     # heart line
        "M 64,226 C 100,210 150,204 214,194",     # head line
        "M 122,120 C 100,156 96,196 104,236",     # life line round the thumb's mound
        "M 140,100 C 144,146 146,184 150,220",    # fate line, faint
    ]


def hand_body(p, with_shadow=True):
    """The hand drawing in y-up hand pixels (callers wrap it in yup)."""
    shapes = hand_paths()
    outline = "".join(f'<path d="{d}" fill="none" stroke="#A0694A" stroke-width="5" stroke-linejoin="round"/>' for d in shapes)
    fills = "".join(f'<path d="{d}" fill="url(#{p}skin)"/>' for d in shapes)
    creases = []
    nails = []
    for name in DIGITS:
        at, ln = finger_frame(name)
        joints = ((0.3, 0.8), (0.62, 0.7)) if name == "thumb" else ((0.14, 0.8), (0.47, 0.7), (0.73, 0.6))
        for t, w in joints:
            c, u, n, hw = at(t)
            a = (c[0] - n[0] * hw * w, c[1] - n[1] * hw * w)
            b = (c[0] + n[0] * hw * w, c[1] + n[1] * hw * w)
            m = (c[0] - u[0] * 3, c[1] - u[1] * 3)
            creases.append(f'<path d="M{pt(a)} Q{pt(m)} {pt(b)}" fill="none" stroke="#B37A58" stroke-width="1.8" stroke-linecap="round" opacity="0.55"/>')
        c, u, n, hw = at(0.95)
        creases.append(f'<circle cx="{f(c[0])}" cy="{f(c[1])}" r="{f(hw * 0.9)}" fill="url(#{p}tip)"/>')
        # seen from the palm, only the nail's free edge shows: a pale rim over the fingertip
        tip, wt = digit(name)[1], digit(name)[3]
        r = wt / 2
        e = (tip[0] + u[0] * r * 1.15, tip[1] + u[1] * r * 1.15)
        l = (tip[0] - n[0] * r * 0.62 + u[0] * r * 0.55, tip[1] - n[1] * r * 0.62 + u[1] * r * 0.55)
        rr = (tip[0] + n[0] * r * 0.62 + u[0] * r * 0.55, tip[1] + n[1] * r * 0.62 + u[1] * r * 0.55)
        top = (e[0] + u[0] * 6.5, e[1] + u[1] * 6.5)
        nails.append(f'<path d="M{pt(l)} Q{pt(top)} {pt(rr)} Q{pt(e)} {pt(l)} Z" fill="url(#{p}nail)" stroke="#B98470" stroke-width="1.4"/>')
    lines = "".join(f'<path d="{d}" fill="none" stroke="#B07554" stroke-width="{w}" stroke-linecap="round" opacity="{o}"/>'
                    for d, w, o in zip(palm_lines(), (2.4, 2.2, 2.4, 1.4), (0.5, 0.45, 0.5, 0.25)))
    # the mound of the thumb and the heel of the hand, softly lit from the top left
    mounds = (f'<ellipse cx="96" cy="158" rx="38" ry="50" fill="url(#{p}mound)"/>'
              f'<ellipse cx="216" cy="156" rx="40" ry="54" fill="url(#{p}mound)" opacity="0.7"/>')
    # the side away from the light, across palm and fingers alike
    shade = f'<rect x="200" y="0" width="120" height="620" fill="url(#{p}edge)"/>'
    bangles = bangle_stack(p)
    body = f'''<g filter="url(#{p}sh)">{outline}{fills}</g>
<g mask="url(#{p}hand)">{mounds}{shade}{lines}{"".join(creases)}</g>
{"".join(nails)}
{bangles}'''
    return body


def bangle_stack(p):
    """Red and gold bridal bangles round the forearm, below where a design can reach."""
    out = []
    y = 2
    kinds = ["red", "gold", "red", "red", "gold", "red", "goldw"]
    hs = {"red": 10, "gold": 6, "goldw": 12}
    for k in kinds:
        h = hs[k]
        yc = y + h / 2
        x0, x1 = 88 + (y * 0.06), 234 - (y * 0.06)
        d = (f"M{f(x0)},{f(yc + h / 2)} C{f(x0 + 30)},{f(yc + h / 2 - 9)} {f(x1 - 30)},{f(yc + h / 2 - 9)} {f(x1)},{f(yc + h / 2)} "
             f"L{f(x1)},{f(yc - h / 2)} C{f(x1 - 30)},{f(yc - h / 2 - 9)} {f(x0 + 30)},{f(yc - h / 2 - 9)} {f(x0)},{f(yc - h / 2)} Z")
        fill = f"url(#{p}bred)" if k == "red" else f"url(#{p}bgold)"
        stroke = "#7A1E1E" if k == "red" else "#A87A22"
        out.append(f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="1.2"/>')
        if k == "red":
            for i in range(9):
                t = (i + 0.5) / 9
                xx = x0 + (x1 - x0) * t
                yy = yc - 9 * 0.75 * (1 - (2 * t - 1) ** 2)
                out.append(f'<circle cx="{f(xx)}" cy="{f(yy)}" r="1.6" fill="#FFF1B8" opacity="0.9"/>')
        if k == "goldw":
            for i in range(12):
                t = (i + 0.5) / 12
                xx = x0 + (x1 - x0) * t
                yy = yc - 9 * 0.75 * (1 - (2 * t - 1) ** 2)
                col = "#C0392B" if i % 2 else "#5BAA6B"
                out.append(f'<circle cx="{f(xx)}" cy="{f(yy)}" r="2.6" fill="{col}" stroke="#A87A22" stroke-width="0.8"/>')
        y += h + 1
    # the gloss on every bangle, light from the top left
    out.append(f'<path d="M 100,6 C 104,30 106,52 108,76" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.35" filter="url(#{p}b2)"/>')
    return "".join(out)


def hand_defs(p):
    return f'''{rad(p + "skin", [(0, "#F0C4A2"), (0.55, "#E2AD88"), (1, "#CE9670")], 140, 300, 330, user=True)}
{rad(p + "tip", [(0, "#E8988A", 0.45), (1, "#E8988A", 0)])}
{rad(p + "mound", [(0, "#FFFFFF", 0.3), (1, "#FFFFFF", 0)])}
{lin(p + "nail", [(0, "#FFF4EE"), (1, "#F4C9BC")])}
{lin(p + "edge", [(0, "#B07554", 0), (1, "#B07554", 0.3)], 0, 0, 1, 0)}
{lin(p + "bred", [(0, "#F27A6B"), (0.45, "#C0392B"), (1, "#7A1E1E")])}
{lin(p + "bgold", GOLD)}
{shadow_filter(p + "sh", 3, 4, 3, 0.28, pad=20)}
{blur_filter(p + "b2", 2, pad=50)}
{hand_clip(p + "hand")}'''


def hand_svg():
    p = "k"
    body = f'''<defs>{hand_defs(p)}</defs>
<g transform="{yup(HAND_H)}">{hand_body(p)}</g>'''
    return svg(HAND_W, HAND_H, body)


# --------------------------------------------------------------------------------------------
# henna motifs (y-up hand pixels; "ink" is currentColor so one drawing serves paste and stain)

def S(d, w=2.1, extra=""):
    return f'<path d="{d}" fill="none" stroke="currentColor" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"{extra}/>'


def F(d, extra=""):
    return f'<path d="{d}" fill="currentColor"{extra}/>'


def dot(c, r=1.8):
    return f'<circle cx="{f(c[0])}" cy="{f(c[1])}" r="{f(r)}" fill="currentColor"/>'


def ring(c, r, w=1.6):
    return f'<circle cx="{f(c[0])}" cy="{f(c[1])}" r="{f(r)}" fill="none" stroke="currentColor" stroke-width="{w}"/>'


def petal_path(c, a, r0, r1, width):
    """A teardrop petal from radius r0 to r1 along angle a."""
    base = rot((c[0] + r0, c[1]), a, c)
    tip = rot((c[0] + r1, c[1]), a, c)
    mid = (r0 + r1) / 2
    l1 = rot((c[0] + mid, c[1] + width), a, c)
    l2 = rot((c[0] + r1 - (r1 - r0) * 0.12, c[1] + width * 0.55), a, c)
    r2 = rot((c[0] + r1 - (r1 - r0) * 0.12, c[1] - width * 0.55), a, c)
    r1p = rot((c[0] + mid, c[1] - width), a, c)
    return f"M{pt(base)} C{pt(l1)} {pt(l2)} {pt(tip)} C{pt(r2)} {pt(r1p)} {pt(base)} Z"


def flower(c, r, n=8, a0=0.0, w=1.8, inner=True, filled_centre=True):
    out = []
    for i in range(n):
        a = a0 + 2 * math.pi * i / n
        out.append(S(petal_path(c, a, r * 0.3, r, r * 0.42 * 8 / n * 0.9), w))
        if inner:
            out.append(S(petal_path(c, a, r * 0.42, r * 0.78, r * 0.2 * 8 / n * 0.9), w * 0.7))
    out.append(ring(c, r * 0.3, w))
    if filled_centre:
        out.append(dot(c, r * 0.16))
    for i in range(n):
        a = a0 + 2 * math.pi * (i + 0.5) / n
        out.append(dot(rot((c[0] + r * 0.55, c[1]), a, c), max(1.1, r * 0.05)))
    return "".join(out)


def leaf(base, a, length, width, w=1.6, veins=True, filled=False):
    tip = (base[0] + math.cos(a) * length, base[1] + math.sin(a) * length)
    n = (-math.sin(a), math.cos(a))
    m1 = lerp(base, tip, 0.35)
    m2 = lerp(base, tip, 0.75)
    l1 = (m1[0] + n[0] * width, m1[1] + n[1] * width)
    l2 = (m2[0] + n[0] * width * 0.6, m2[1] + n[1] * width * 0.6)
    r1 = (m1[0] - n[0] * width, m1[1] - n[1] * width)
    r2 = (m2[0] - n[0] * width * 0.6, m2[1] - n[1] * width * 0.6)
    d = f"M{pt(base)} C{pt(l1)} {pt(l2)} {pt(tip)} C{pt(r2)} {pt(r1)} {pt(base)} Z"
    out = [F(d) if filled else S(d, w)]
    if veins and not filled:
        out.append(S(f"M{pt(base)} L{pt(lerp(base, tip, 0.85))}", w * 0.7))
        for t in (0.3, 0.5, 0.7):
            p = lerp(base, tip, t)
            q = lerp(base, tip, t + 0.12)
            ww = width * (0.75 if t < 0.6 else 0.45)
            out.append(S(f"M{pt(p)} L{pt((q[0] + n[0] * ww, q[1] + n[1] * ww))}", w * 0.55))
            out.append(S(f"M{pt(p)} L{pt((q[0] - n[0] * ww, q[1] - n[1] * ww))}", w * 0.55))
    return "".join(out)


def paisley_cmds(c, s, a, flip=False):
    """A paisley (keri): round belly at c of radius s, the tip curling up and over."""
    sx = -1 if flip else 1
    local = [("M", (-0.3, 2.05)),
             ("C", (-0.95, 1.65), (-1.08, 0.9), (-1.0, 0.2)),
             ("C", (-0.98, -0.6), (-0.55, -1.0), (0.0, -1.0)),
             ("C", (0.58, -1.0), (1.0, -0.6), (1.0, 0.2)),
             ("C", (1.0, 0.95), (0.35, 1.15), (-0.3, 2.05)), ("Z",)]

    def tf(p):
        q = (p[0] * s * sx, p[1] * s)
        return rot((c[0] + q[0], c[1] + q[1]), a, c)
    return [(k[0],) + tuple(tf(p) for p in k[1:]) for k in local], tf


def paisley(c, s, a, w=1.9, flip=False, fill_style="flower"):
    out = []
    cmds, tf = paisley_cmds(c, s, a, flip)
    out.append(S(path(cmds), w * 1.2))
    inner, _ = paisley_cmds(c, s * 0.78, a, flip)
    out.append(S(path(inner), w * 0.8))
    # scallops between the two outlines
    for i in range(22):
        t = i / 22
        ang = -math.pi / 2 + t * 2 * math.pi
        p = tf((math.cos(ang) * 0.89, math.sin(ang) * 0.89 * 1.0 + (0.25 if math.sin(ang) > 0 else 0) * math.sin(ang)))
        out.append(dot(p, 1.5))
    # dots outside, along the belly
    for i in range(16):
        ang = math.pi * 0.05 + i * (math.pi * 1.5 / 15) + math.pi * 0.45
        p = tf((math.cos(ang) * 1.17, math.sin(ang) * 1.12))
        out.append(dot(p, 1.7))
    core = tf((0.0, 0.05))
    if fill_style == "flower":
        out.append(flower(core, s * 0.5, 8, a, w * 0.85))
    else:
        # a net of fine lines inside the belly
        for i in range(-4, 5):
            p1 = tf((i * 0.14 - 0.5, -0.6))
            p2 = tf((i * 0.14 + 0.5, 0.6))
            out.append(S(f"M{pt(p1)} L{pt(p2)}", w * 0.5))
            p1 = tf((i * 0.14 + 0.5, -0.6))
            p2 = tf((i * 0.14 - 0.5, 0.6))
            out.append(S(f"M{pt(p1)} L{pt(p2)}", w * 0.5))
    # the curl of the tip
    tip = tf((-0.3, 2.05))
    curl = [tf(p) for p in ((-0.3, 2.05), (-0.55, 2.3), (-0.85, 2.25), (-0.9, 2.0), (-0.72, 1.88))]
    out.append(S(smooth(curl), w))
    out.append(dot(tip, 2.2))
    return "".join(out)


def mandala(c, r, w=1.8, petals=8):
    out = [dot(c, r * 0.1), ring(c, r * 0.17, w)]
    for i in range(petals):
        a = 2 * math.pi * i / petals
        out.append(S(petal_path(c, a, r * 0.18, r * 0.5, r * 0.16), w))
        out.append(S(petal_path(c, a, r * 0.24, r * 0.42, r * 0.06), w * 0.6))
    out.append(ring(c, r * 0.54, w))
    out.append(ring(c, r * 0.6, w * 0.7))
    for i in range(petals * 2):
        a = 2 * math.pi * (i + 0.5) / (petals * 2)
        out.append(S(petal_path(c, a, r * 0.6, r * 0.84, r * 0.1), w * 0.9))
        out.append(dot(rot((c[0] + r * 0.9, c[1]), a, c), max(1.3, r * 0.028)))
    # scalloped rim
    n = petals * 4
    for i in range(n):
        a1 = 2 * math.pi * i / n
        a2 = 2 * math.pi * (i + 1) / n
        p1 = rot((c[0] + r, c[1]), a1, c)
        p2 = rot((c[0] + r, c[1]), a2, c)
        m = rot((c[0] + r * 1.07, c[1]), (a1 + a2) / 2, c)
        out.append(S(f"M{pt(p1)} Q{pt(m)} {pt(p2)}", w * 0.8))
    return "".join(out)


def band_across(name, t, style, w=1.6):
    """A decorated ring round a finger at axis position t (0 base, 1 tip)."""
    at, ln = finger_frame(name)
    c, u, n, hw = at(t)
    hw += 4  # run past the edge; the hand clip trims it
    gap = 7 if style != "thin" else 3

    def line(off):
        a = (c[0] - n[0] * hw + u[0] * off, c[1] - n[1] * hw + u[1] * off)
        b = (c[0] + n[0] * hw + u[0] * off, c[1] + n[1] * hw + u[1] * off)
        m = (c[0] + u[0] * (off - 3), c[1] + u[1] * (off - 3))
        return S(f"M{pt(a)} Q{pt(m)} {pt(b)}", w)
    out = [line(-gap / 2), line(gap / 2)]
    if style == "zigzag":
        pts = []
        for i in range(9):
            s = -hw + 2 * hw * i / 8
            off = gap / 2 - 0.5 if i % 2 else -gap / 2 + 0.5
            pts.append((c[0] + n[0] * s + u[0] * off, c[1] + n[1] * s + u[1] * off))
        out.append(S(poly(pts, False), w * 0.7))
    elif style == "dots":
        for i in range(6):
            s = -hw + 4 + (2 * hw - 8) * (i + 0.5) / 6
            out.append(dot((c[0] + n[0] * s, c[1] + n[1] * s), 1.6))
    elif style == "scallop":
        for i in range(5):
            s0 = -hw + 2 * hw * i / 5
            s1 = -hw + 2 * hw * (i + 1) / 5
            a = (c[0] + n[0] * s0 + u[0] * gap / 2, c[1] + n[1] * s0 + u[1] * gap / 2)
            b = (c[0] + n[0] * s1 + u[0] * gap / 2, c[1] + n[1] * s1 + u[1] * gap / 2)
            m = (c[0] + n[0] * (s0 + s1) / 2 + u[0] * (gap / 2 + 8), c[1] + n[1] * (s0 + s1) / 2 + u[1] * (gap / 2 + 8))
            out.append(S(f"M{pt(a)} Q{pt(m)} {pt(b)}", w * 0.8))
    return "".join(out)


def finger_cap(name, t0=0.84, outline_only=False, w=1.6):
    """The classic filled fingertip: everything from t0 to the tip, edged by a scalloped line."""
    at, ln = finger_frame(name)
    c, u, n, hw = at(t0)
    base, tip, wb, wt = digit(name)
    far = (tip[0] + u[0] * 40, tip[1] + u[1] * 40)
    hw2 = hw + 6
    a = (c[0] - n[0] * hw2, c[1] - n[1] * hw2)
    b = (c[0] + n[0] * hw2, c[1] + n[1] * hw2)
    fa = (far[0] - n[0] * hw2, far[1] - n[1] * hw2)
    fb = (far[0] + n[0] * hw2, far[1] + n[1] * hw2)
    m = (c[0] - u[0] * 6, c[1] - u[1] * 6)
    d = f"M{pt(a)} Q{pt(m)} {pt(b)} L{pt(fb)} L{pt(fa)} Z"
    out = [f'<g clip-path="url(#cl_{name})">' + (S(d, w) if outline_only else F(d)) + "</g>"]
    # a row of dots under the cap
    for i in range(5):
        s = -hw + 3 + (2 * hw - 6) * (i + 0.5) / 5
        p = (c[0] + n[0] * s - u[0] * 7, c[1] + n[1] * s - u[1] * 7)
        out.append(dot(p, 1.4))
    return "".join(out)


def thumb_cap(outline_only=False):
    return finger_cap("thumb", 0.8, outline_only)


def thumb_band(t, style="zigzag"):
    """A ring round the thumb at axis position t, as on the fingers."""
    return band_across("thumb", t, style)


def finger_vine(name, t0, t1, w=1.5, leaves=3):
    at, ln = finger_frame(name)
    out = []
    pts = []
    for i in range(7):
        t = t0 + (t1 - t0) * i / 6
        c, u, n, hw = at(t)
        s = math.sin(i * 1.4) * hw * 0.35
        pts.append((c[0] + n[0] * s, c[1] + n[1] * s))
    out.append(S(smooth(pts), w))
    for i in range(leaves):
        t = t0 + (t1 - t0) * (i + 0.5) / leaves
        c, u, n, hw = at(t)
        side = 1 if i % 2 else -1
        a = math.atan2(u[1], u[0]) + side * 0.7
        out.append(leaf(c, a, hw * 0.9, hw * 0.28, w * 0.8, veins=False))
    return "".join(out)


def finger_flower(name, t, r=None, n=6):
    at, ln = finger_frame(name)
    c, u, nn, hw = at(t)
    return flower(c, r or hw * 0.82, n, math.atan2(u[1], u[0]), 1.4, inner=False)


def wrist_band(y, w=2.0, curve=8):
    x0, x1 = 92, 230
    out = []
    for off in (0, 8):
        out.append(S(f"M{x0},{f(y + off)} Q160,{f(y + off - curve)} {x1},{f(y + off)}", w))
    # scallops on top with a dot in each
    n = 11
    for i in range(n):
        t0, t1 = i / n, (i + 1) / n
        a = (x0 + (x1 - x0) * t0, y + 8 - curve * 2 * t0 * (1 - t0) * 2 + 0.5)
        b = (x0 + (x1 - x0) * t1, y + 8 - curve * 2 * t1 * (1 - t1) * 2 + 0.5)
        tm = (t0 + t1) / 2
        m = (x0 + (x1 - x0) * tm, y + 8 - curve * 4 * tm * (1 - tm) + 16)
        out.append(S(f"M{pt(a)} Q{pt(m)} {pt(b)}", w * 0.8))
        out.append(dot((m[0], m[1] - 7), 1.5))
    # a zigzag between the lines
    pts = []
    for i in range(25):
        t = i / 24
        yy = y + 4 - curve * 4 * t * (1 - t) + (2.5 if i % 2 else -2.5)
        pts.append((x0 + (x1 - x0) * t, yy))
    out.append(S(poly(pts, False), w * 0.6))
    return "".join(out)


def jaal(clip_id, box, step=16, w=1.1):
    """A diagonal lattice with a dot on every crossing, clipped to a region."""
    x0, y0, x1, y1 = box
    out = []
    span = (x1 - x0) + (y1 - y0)
    k = 0
    while k * step < span:
        a = (x0 + k * step, y0)
        b = (x0 + k * step - (y1 - y0), y1)
        out.append(S(f"M{pt(a)} L{pt(b)}", w))
        a = (x1 - k * step, y0)
        b = (x1 - k * step + (y1 - y0), y1)
        out.append(S(f"M{pt(a)} L{pt(b)}", w))
        k += 1
    yy = y0
    row = 0
    while yy < y1:
        xx = x0 + (step / 2 if row % 2 else 0)
        while xx < x1:
            out.append(dot((xx, yy), 1.5))
            xx += step
        yy += step / 2
        row += 1
    return f'<g clip-path="url(#{clip_id})">{"".join(out)}</g>'


def vine(points, w=1.7, leaf_every=2, leaf_len=20, start_side=1, shaded=False):
    out = [S(smooth(points), w)]
    side = start_side
    for i in range(1, len(points) - 1):
        if i % leaf_every:
            continue
        p0, p1 = points[i - 1], points[i + 1]
        a = math.atan2(p1[1] - p0[1], p1[0] - p0[0]) + side * 0.9
        out.append(leaf(points[i], a, leaf_len, leaf_len * 0.32, w * 0.8))
        if shaded:
            out.append(leaf(points[i], a, leaf_len * 0.7, leaf_len * 0.12, w * 0.8, veins=False, filled=True))
        side = -side
    return "".join(out)


def dots_line(a, b, n, r=1.5):
    return "".join(dot(lerp(a, b, (i + 0.5) / n), r) for i in range(n))


def swirl(c, r, a0, turns=1.2, w=1.5):
    pts = []
    for i in range(16):
        t = i / 15
        ang = a0 + t * turns * 2 * math.pi
        rr = r * (1 - 0.8 * t)
        pts.append((c[0] + math.cos(ang) * rr, c[1] + math.sin(ang) * rr))
    return S(smooth(pts), w)


# --------------------------------------------------------------------------------------------
# the six designs

def design_1():
    """Arabic trail: big flowers and leaves running from the wrist across the palm to the index
    finger, the other fingertips capped."""
    out = [wrist_band(94)]
    trail = [(234, 112), (204, 144), (166, 180), (128, 220), (102, 262), (92, 292)]
    out.append(S(smooth(trail), 1.8))
    out.append(flower((204, 146), 32, 9, 0.2))
    out.append(flower((126, 222), 26, 8, 0.5))
    out.append(paisley((164, 182), 14, -0.9, 1.8, fill_style="net"))
    for base, a, ln in (((222, 124), -0.6, 28), ((182, 166), 2.5, 26), ((232, 166), 0.9, 24),
                        ((100, 244), 2.8, 24), ((150, 236), 0.6, 24), ((112, 190), 3.6, 22),
                        ((242, 134), 0.2, 20), ((86, 270), 2.2, 18)):
        out.append(leaf(base, a, ln, ln * 0.34))
    for c, r in (((250, 104), 2.2), ((246, 190), 2), ((84, 206), 2), ((176, 252), 2), ((196, 110), 2)):
        out.append(dot(c, r))
    out.append(swirl((254, 158), 12, 0.5))
    out.append(swirl((80, 240), 11, 3.5))
    out.append(dots_line((226, 196), (246, 238), 4, 1.8))
    # index finger: filled with a vine and bands, the rest capped
    out.append(band_across("index", 0.1, "zigzag"))
    out.append(finger_flower("index", 0.32))
    out.append(band_across("index", 0.52, "dots"))
    out.append(finger_vine("index", 0.58, 0.8))
    for name in FINGERS:
        out.append(finger_cap(name))
    out.append(band_across("middle", 0.6, "thin"))
    out.append(band_across("ring", 0.6, "thin"))
    out.append(band_across("little", 0.55, "thin"))
    out.append(thumb_cap())
    return "".join(out)


def design_2():
    """Bridal mandala: a full mandala on the palm over a fine lattice, every finger banded."""
    cx, cy = 162, 196
    r = 74
    out = [f'<clipPath id="lat"><path d="M 40,104 L 290,104 L 290,320 L 40,320 Z M {cx + r + 8},{cy} A {r + 8},{r + 8} 0 1 0 {cx - r - 8},{cy} A {r + 8},{r + 8} 0 1 0 {cx + r + 8},{cy} Z" clip-rule="evenodd"/></clipPath>']
    out.append(jaal("lat", (30, 100, 300, 330), 14))
    out.append(mandala((cx, cy), r, 2.0, 10))
    out.append(flower((cx, cy), 22, 8, 0.2, 1.5))
    out.append(wrist_band(90))
    out.append(wrist_band(104, 1.6, 6))
    for name in FINGERS:
        out.append(band_across(name, 0.08, "scallop"))
        out.append(band_across(name, 0.2, "zigzag"))
        out.append(finger_flower(name, 0.44))
        out.append(band_across(name, 0.62, "dots"))
        out.append(finger_cap(name, 0.8))
    out.append(thumb_band(0.45))
    out.append(thumb_cap())
    return "".join(out)


def design_3():
    """Paisley (keri): one large mango motif across the palm, its tip curling to the thumb."""
    out = [paisley((170, 176), 52, 0.45, 2.2, fill_style="flower")]
    out.append(paisley((92, 268), 15, -0.3, 1.6, flip=True, fill_style="net"))
    out.append(vine([(236, 98), (254, 140), (258, 186), (248, 232), (232, 276)], 1.7, 1, 16))
    for c in ((112, 108), (124, 100), (100, 118)):
        out.append(dot(c, 2.2))
    out.append(wrist_band(92))
    out.append(flower((80, 142), 16, 7, 0.3, 1.6))
    for name in FINGERS:
        out.append(band_across(name, 0.1, "dots"))
        out.append(band_across(name, 0.3, "scallop"))
        at, ln = finger_frame(name)
        c, u, n, hw = at(0.52)
        out.append(paisley(c, hw * 0.34, math.atan2(u[1], u[0]) - math.pi / 2, 1.3))
        out.append(finger_cap(name, 0.78))
    out.append(thumb_band(0.55, "zigzag"))
    out.append(thumb_cap())
    return "".join(out)


def design_4():
    """Floral vines: fine vines climb from the wrist into every finger, flowers on the way."""
    out = [wrist_band(94, 1.7, 6)]
    roots = [(150, 110), (154, 110), (162, 110), (170, 110)]
    for i, name in enumerate(FINGERS):
        at, ln = finger_frame(name)
        base = FINGERS[name][0]
        start = roots[i]
        pts = [start, lerp(start, base, 0.35), lerp(start, base, 0.7), base]
        for t in (0.3, 0.6, 0.86):
            c, u, n, hw = at(t)
            sgn = -1 if (i + int(t * 10)) % 2 else 1
            pts.append((c[0] + n[0] * sgn * hw * 0.25, c[1] + n[1] * sgn * hw * 0.25))
        out.append(vine(pts, 1.6, 1, 15, 1 if i % 2 else -1, shaded=True))
        c, u, n, hw = at(0.5)
        out.append(flower(c, hw * 0.72, 6, 0.4, 1.5, inner=False))
        out.append(finger_cap(name, 0.9, outline_only=True))
    out.append(flower((162, 168), 36, 10, 0.15))
    out.append(flower((98, 230), 19, 7, 0.6, 1.7))
    out.append(flower((232, 226), 19, 7, 0.2, 1.7))
    for c in ((124, 136), (202, 136), (120, 196), (206, 198), (162, 222)):
        out.append(dot(c, 2.2))
    out.append(vine([(96, 140), (72, 186), (54, 240), (40, 292)], 1.6, 1, 14, shaded=True))
    out.append(vine([(228, 112), (250, 150), (256, 196)], 1.5, 1, 13, -1, shaded=True))
    for c in ((140, 262), (186, 262), (112, 166), (214, 170)):
        out.append(flower(c, 9, 5, 0.3, 1.2, inner=False))
    out.append(thumb_cap(outline_only=True))
    return "".join(out)


def design_5():
    """Lotus and lattice: a lotus blooming on the upper palm above an arched lattice."""
    out = []
    cx, top = 162, 178
    arch = f"M 62,102 L 262,102 L 262,{top} C 258,{top + 40} 214,{top + 56} {cx},{top + 56} C 110,{top + 56} 66,{top + 40} 62,{top} Z"
    out.append(f'<clipPath id="arch"><path d="{arch}"/></clipPath>')
    out.append(jaal("arch", (50, 96, 274, top + 60), 13))
    out.append(S(f"M 62,{top} C 66,{top + 40} 110,{top + 56} {cx},{top + 56} C 214,{top + 56} 258,{top + 40} 262,{top}", 2.2))
    # scallops along the arch, a dot over each
    n = 12
    for i in range(n):
        t0, t1 = i / n, (i + 1) / n
        a0, a1 = math.pi * (1 - t0), math.pi * (1 - t1)
        rx, ry = 100, 56
        p0 = (cx + rx * math.cos(a0), top + ry * math.sin(a0))
        p1 = (cx + rx * math.cos(a1), top + ry * math.sin(a1))
        am = (a0 + a1) / 2
        m = (cx + (rx + 14) * math.cos(am), top + (ry + 14) * math.sin(am))
        out.append(S(f"M{pt(p0)} Q{pt(m)} {pt(p1)}", 1.7))
        out.append(dot((cx + (rx + 20) * math.cos(am), top + (ry + 20) * math.sin(am)), 1.8))
    # the lotus: a fan of petals rising from a cup, set on the top of the arch
    c = (cx, top + 64)
    for i, (a, r) in enumerate(((90, 62), (64, 56), (116, 56), (40, 44), (140, 44))):
        ar = math.radians(a)
        out.append(S(petal_path(c, ar, 6, r, 15 if i else 17), 2.2))
        out.append(S(petal_path(c, ar, 14, r * 0.74, 6), 1.3))
        out.append(dot(rot((c[0] + r * 0.5, c[1]), ar, c), 1.8))
    out.append(S(f"M {cx - 46},{top + 60} C {cx - 30},{top + 44} {cx + 30},{top + 44} {cx + 46},{top + 60}", 2.2))
    out.append(wrist_band(90))
    for name in FINGERS:
        at, ln = finger_frame(name)
        for t in (0.1, 0.24, 0.38):
            c2, u, nn, hw = at(t)
            hw += 4
            pts = [(c2[0] - nn[0] * hw, c2[1] - nn[1] * hw), (c2[0] + u[0] * 10, c2[1] + u[1] * 10),
                   (c2[0] + nn[0] * hw, c2[1] + nn[1] * hw)]
            out.append(S(poly(pts, False), 1.8))
        out.append(finger_flower(name, 0.55, None, 6))
        out.append(finger_cap(name, 0.8))
    out.append(thumb_band(0.48))
    out.append(thumb_cap())
    return "".join(out)


def design_6():
    """Haath phool: a medallion on the palm, chains of dots to a ring on every finger and a
    bracelet at the wrist; light and modern."""
    c = (162, 192)
    out = [mandala(c, 48, 1.8, 8)]
    # bracelet: two strands of beads and a pendant
    for off, n in ((0, 15), (12, 14)):
        for i in range(n):
            t = (i + 0.5) / n
            x = 100 + 124 * t
            y = 96 + off - 10 * math.sin(math.pi * t)
            out.append(dot((x, y), 2.8 if off == 0 else 2.1))
    out.append(S("M 162,110 L 162,140", 1.6))
    out.append(F(petal_path((162, 134), -math.pi / 2, 0, 14, 6)))
    for name in FINGERS:
        base, tip, wb, wt = FINGERS[name]
        at, ln = finger_frame(name)
        ringc, u, n, hw = at(0.25)
        start = lerp(c, base, 0.4)
        out.append(dots_line(start, ringc, 8, 1.8))
        out.append(band_across(name, 0.25, "thin", 2.2))
        out.append(flower(ringc, 8, 6, 0, 1.4, inner=False))
        c2, u, n, hw = at(0.84)
        out.append(leaf((c2[0] - u[0] * 16, c2[1] - u[1] * 16), math.atan2(u[1], u[0]), 28, 7, 1.6))
    # to the thumb
    at, ln = finger_frame("thumb")
    ringc, u, n, hw = at(0.55)
    out.append(dots_line(lerp(c, digit("thumb")[0], 0.55), ringc, 6, 1.8))
    out.append(band_across("thumb", 0.55, "thin", 2.2))
    out.append(flower(ringc, 7, 6, 0, 1.3, inner=False))
    # sweeps of leaves round the medallion
    for a in (0.45, 2.7, -0.45, 3.6):
        p = rot((c[0] + 58, c[1]), a, c)
        out.append(leaf(p, a, 22, 7, 1.5))
    for a in (1.57, -1.57):
        out.append(dot(rot((c[0] + 60, c[1]), a, c), 2.4))
    # a ring of dots round the medallion and a scalloped halo
    for i in range(28):
        out.append(dot(rot((c[0] + 64, c[1]), 2 * math.pi * i / 28, c), 1.5))
    for name in FINGERS:
        at, ln = finger_frame(name)
        tipc, u, n, hw = at(0.7)
        out.append(flower(tipc, hw * 0.55, 5, math.atan2(u[1], u[0]), 1.2, inner=False))
        out.append(finger_cap(name, 0.9, outline_only=True, w=1.4))
    out.append(finger_cap("thumb", 0.9, outline_only=True, w=1.4))
    return "".join(out)


DESIGNS = [design_1, design_2, design_3, design_4, design_5, design_6]


def ink_defs():
    # wet paste: dark, raised and a little shiny; dried stain: flat henna red, soft at the edges
    return '''<filter id="paste" x="-5%" y="-5%" width="110%" height="110%">
  <feGaussianBlur in="SourceAlpha" stdDeviation="0.9" result="b"/>
  <feSpecularLighting in="b" surfaceScale="1.6" specularConstant="0.5" specularExponent="24" lighting-color="#7A4A32" result="s">
    <feDistantLight azimuth="225" elevation="50"/>
  </feSpecularLighting>
  <feComposite in="s" in2="SourceAlpha" operator="in" result="s2"/>
  <feOffset in="SourceAlpha" dx="0.8" dy="1" result="o"/>
  <feFlood flood-color="#2A1208" flood-opacity="0.45"/>
  <feComposite in2="o" operator="in" result="sh"/>
  <feMerge><feMergeNode in="sh"/><feMergeNode in="SourceGraphic"/><feMergeNode in="s2"/></feMerge>
</filter>
<filter id="stain" x="-5%" y="-5%" width="110%" height="110%">
  <feGaussianBlur stdDeviation="0.45"/>
</filter>'''


def design_svg(k):
    body = f'''<!-- Henna design {k}: a template; wet paste or dried stain by its ink and filter. -->
<defs>{ink_defs()}{hand_clip("hd")}{part_clips()}</defs>
<g filter="url(#{{{{filter}}}})" opacity="{{{{opacity}}}}">
  <g transform="{yup(DESIGN_H, DESIGN_X0, DESIGN_Y0)}" color="{{{{ink}}}}" mask="url(#hd)">
    {DESIGNS[k - 1]()}
  </g>
</g>'''
    return svg(DESIGN_W, DESIGN_H, body)


def blank_svg():
    return svg(DESIGN_W, DESIGN_H, "<!-- the bare hand: nothing painted yet -->")


def thumb_svg(k):
    """A card showing the design as the scene shows it: both hands upright, palms to us, the
    left one mirrored, from the wrist to the fingertips, the design in paste."""
    p = "t"
    sc, top, bottom = 0.2, 9, 520  # hand pixels y 60..520 fill the card's height

    def hand_at(cx, mirrored):
        a = -sc if mirrored else sc
        tf = f"matrix({f(a)} 0 0 {f(-sc)} {f(cx - a * 160)} {f(top + bottom * sc)})"
        return (f'<g transform="{tf}">{hand_body(p)}'
                f'<g color="#3A180B" mask="url(#{p}hand)" filter="url(#paste)">{DESIGNS[k - 1]()}</g></g>')
    body = f'''<defs>
  {lin(p + "card", CREAM)}
  {lin(p + "rim", GOLD, 0.1, 0, 0.9, 1)}
  {hand_defs(p)}
  {ink_defs()}
  {part_clips()}
  <clipPath id="{p}inner"><rect x="6.5" y="6.5" width="185" height="95" rx="13"/></clipPath>
</defs>
<rect x="3" y="3" width="192" height="102" rx="16" fill="url(#{p}rim)"/>
<rect x="6.5" y="6.5" width="185" height="95" rx="13" fill="url(#{p}card)"/>
<g clip-path="url(#{p}inner)">{hand_at(60, True)}{hand_at(138, False)}</g>'''
    return svg(200, 110, body)


# --------------------------------------------------------------------------------------------
# scene pictures

def drying_svg():
    body = f'''<!-- "Drying..." on a cream pill; the timer sits on its right end at (530, 0). -->
<defs>
  {lin("dc", CREAM)}
  {lin("dr", GOLD, 0.1, 0, 0.9, 1)}
  {shadow_filter("ds", 2.5, 3, 2.2, 0.3, pad=20)}
</defs>
<g filter="url(#ds)">
  <rect x="40" y="10" width="440" height="70" rx="35" fill="url(#dr)"/>
  <rect x="44" y="14" width="432" height="62" rx="31" fill="url(#dc)"/>
</g>
<g transform="translate(92 45)" fill="#7FBFD6" opacity="0.9">
  <path d="M -26,-10 C -8,-16 8,-4 26,-10" fill="none" stroke="#7FBFD6" stroke-width="5" stroke-linecap="round"/>
  <path d="M -30,2 C -10,-4 12,8 30,2" fill="none" stroke="#9FD3E4" stroke-width="5" stroke-linecap="round"/>
  <path d="M -22,14 C -6,8 8,20 22,14" fill="none" stroke="#7FBFD6" stroke-width="5" stroke-linecap="round"/>
</g>
{text(273, 60, "Drying…", 40, "#C23A63", extra='opacity="0.35" transform="translate(2 2)"')}
{text(273, 60, "Drying…", 40, "#5B2A4A")}'''
    return svg(560, 90, body)


def air_svg():
    strands = []
    for i, (x, bend, w, o) in enumerate(((110, 40, 14, 0.5), (170, -30, 10, 0.4), (210, 30, 16, 0.55),
                                          (250, -40, 11, 0.45), (300, 35, 14, 0.5), (340, -25, 9, 0.4))):
        d = (f"M {x},0 C {x + bend},110 {x - bend},220 {x + bend * 0.6},330 "
             f"C {x + bend * 0.9},390 {x - bend * 0.3},430 {x + bend * 0.2},470")
        strands.append(f'<path d="{d}" fill="none" stroke="url(#ag)" stroke-width="{w * 1.6}" stroke-linecap="round" opacity="{o + 0.3}" filter="url(#ab)"/>')
        strands.append(f'<path d="{d}" fill="none" stroke="url(#ac)" stroke-width="{w * 0.45}" stroke-linecap="round" opacity="0.95"/>')
    swirls = "".join(
        f'<path d="M {x},{y} c 18,-10 30,6 20,18 c -8,9 -22,2 -16,-8" fill="none" stroke="#7FBFD6" stroke-width="5" stroke-linecap="round" opacity="0.8"/>'
        for x, y in ((120, 380), (290, 300), (200, 430), (330, 420)))
    body = f'''<!-- Cool air blowing down from the top of the screen onto the hands. -->
<defs>
  {lin("ag", [(0, "#9FD3E4", 0.9), (0.6, "#7FBFD6", 0.7), (1, "#7FBFD6", 0)])}
  {lin("ac", [(0, "#FFFFFF"), (0.7, "#E6F6FB", 0.9), (1, "#E6F6FB", 0)])}
  {blur_filter("ab", 3, pad=50)}
  {rad("aglow", [(0, "#CDEBF5", 0.55), (1, "#CDEBF5", 0)], 0.5, 0.0, 0.75)}
</defs>
<rect width="420" height="480" fill="url(#aglow)"/>
{"".join(strands)}{swirls}'''
    return svg(420, 480, body)


def wash_text_svg():
    body = pill_label(440, 100, "Wash off the mehndi!", 34, "wt")
    return svg(440, 100, "<!-- The wash hint, pulsing over the hands. -->\n" + body)


def timer_svg():
    """One template for the four timer frames: a gold-rimmed dial whose rose sector grows."""
    body = f'''<!-- Drying timer frame: {{{{n}}}} of four quarters filled. -->
<defs>
  {lin("tr", GOLD, 0.1, 0, 0.9, 1)}
  {rad("tf", CREAM, 0.4, 0.35, 0.7)}
  {lin("ts", ROSE)}
  {shadow_filter("tsh", 2, 3, 2, 0.3, pad=20)}
</defs>
<g filter="url(#tsh)">
  <circle cx="60" cy="66" r="50" fill="url(#tr)"/>
  <rect x="50" y="6" width="20" height="12" rx="4" fill="url(#tr)" stroke="#A87A22" stroke-width="1"/>
  <rect x="96" y="16" width="12" height="10" rx="3" fill="url(#tr)" transform="rotate(45 102 21)"/>
  <circle cx="60" cy="66" r="43" fill="url(#tf)"/>
</g>
<path d="{{{{sector}}}}" fill="url(#ts)" opacity="0.9"/>
<g stroke="#C9962E" stroke-width="2.5" stroke-linecap="round">
  <path d="M 60,27 L 60,33"/><path d="M 99,66 L 93,66"/><path d="M 60,105 L 60,99"/><path d="M 21,66 L 27,66"/>
</g>
<path d="M 60,66 L {{{{hx}}}},{{{{hy}}}}" stroke="#5B2A4A" stroke-width="4" stroke-linecap="round"/>
<circle cx="60" cy="66" r="5" fill="#5B2A4A"/>
<ellipse cx="46" cy="46" rx="16" ry="8" fill="#FFFFFF" opacity="0.45" transform="rotate(-30 46 46)"/>'''
    return svg(125, 125, body)


def timer_params(n):
    cx, cy, r = 60, 66, 40
    a = n / 4 * 2 * math.pi
    ex, ey = cx + r * math.sin(a), cy - r * math.cos(a)
    if n == 4:
        sector = f"M {cx},{cy - r} A {r},{r} 0 1 1 {cx - 0.01},{cy - r} Z"
    else:
        large = 1 if n > 2 else 0
        sector = f"M {cx},{cy} L {cx},{cy - r} A {r},{r} 0 {large} 1 {f(ex)},{f(ey)} Z"
    hx, hy = cx + 30 * math.sin(a), cy - 30 * math.cos(a)
    return {"n": str(n), "sector": sector, "hx": f(hx), "hy": f(hy)}


def bg_svg():
    """A mehndi-night backdrop: a green and marigold canopy, hanging garlands and lanterns."""
    marigold = '''<g id="mg"><circle r="8" fill="url(#mari)" stroke="#D9961A" stroke-width="1.3"/>
<circle r="5" fill="none" stroke="#E0A21A" stroke-width="1"/><circle cx="-2" cy="-2.5" r="1.5" fill="#FFFFFF" opacity="0.7"/></g>'''
    strings = []
    for x in (30, 95, 165, 375, 445, 510):
        ln = 260 + (x * 37) % 120
        for i in range(int(ln / 15)):
            strings.append(f'<use href="#mg" x="{x + (3 if i % 2 else -3)}" y="{40 + i * 15}"/>')
        strings.append(f'<path d="M {x},{40 + ln} l -6,14 l 6,10 l 6,-10 z" fill="#5BAA6B"/>')
    swags = []
    for i in range(6):
        x0 = i * 90
        swags.append(f'<path d="M {x0},34 Q {x0 + 45},110 {x0 + 90},34" fill="none" stroke="url(#swag)" stroke-width="16" stroke-linecap="round"/>')
        for k in range(9):
            t = (k + 0.5) / 9
            x = x0 + 90 * t
            y = 34 + 2 * (1 - t) * t * 76 * 2
            swags.append(f'<use href="#mg" x="{f(x)}" y="{f(y)}" transform="scale(1)"/>')
    lanterns = []
    for x, y, s in ((70, 420, 1), (470, 380, 0.9), (270, 150, 0.8)):
        lanterns.append(f'''<g transform="translate({x} {y}) scale({s})">
  <path d="M 0,-90 L 0,-40" stroke="#C9962E" stroke-width="2"/>
  <path d="M -22,-40 L 22,-40 L 30,-20 C 34,10 28,34 0,44 C -28,34 -34,10 -30,-20 Z" fill="url(#lant)" stroke="#C9962E" stroke-width="2.5"/>
  <path d="M -14,-30 C -18,0 -14,26 0,38 M 14,-30 C 18,0 14,26 0,38 M 0,-38 L 0,40" stroke="#C9962E" stroke-width="1.5" fill="none" opacity="0.8"/>
  <circle cx="0" cy="2" r="34" fill="url(#lglow)"/>
  <path d="M -6,44 L 6,44 L 2,62 L -2,62 Z" fill="#E8507A"/>
</g>''')
    bokeh = "".join(f'<circle cx="{(i * 97) % 540}" cy="{(i * 151) % 900 + 40}" r="{6 + (i * 7) % 16}" fill="url(#bok)" opacity="0.55"/>'
                    for i in range(26))
    body = f'''<!-- Mehndi night: a canopy of marigold strings over a soft green-gold glow. -->
<defs>
  {lin("sky", [(0, "#FFF3D6"), (0.55, "#FDEBD0"), (1, "#F9E0C8")])}
  {rad("glow", [(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)], 0.5, 0.5, 0.5)}
  {rad("mari", [(0, "#FFF1B8"), (0.35, "#F9D548"), (1, "#F2B705")], 0.4, 0.35, 0.7)}
  {lin("swag", [(0, "#8CCB8F"), (1, "#5BAA6B")])}
  {lin("drape", [(0, "#F27A9B", 0.9), (1, "#E8507A", 0.0)], 0, 0, 0, 1)}
  {lin("lant", [(0, "#FFF1B8"), (0.6, "#F9D548"), (1, "#E8507A")])}
  {rad("lglow", [(0, "#FFF1B8", 0.6), (1, "#FFF1B8", 0)])}
  {rad("bok", [(0, "#FFFFFF", 0.8), (1, "#FBC4D4", 0.15)], 0.4, 0.4, 0.6)}
  {rad("mandala", [(0, "#F2B705", 0.12), (1, "#F2B705", 0)])}
  {marigold}
</defs>
<rect width="540" height="960" fill="url(#sky)"/>
<ellipse cx="270" cy="520" rx="330" ry="360" fill="url(#glow)"/>
<g transform="translate(270 470)" fill="none" stroke="#E8C063" stroke-width="2" opacity="0.35">
  {"".join(f'<ellipse rx="{r}" ry="{r}"/>' for r in (90, 150, 210))}
  {"".join(f'<path d="{petal_path((0, 0), math.radians(a), 100, 200, 34)}"/>' for a in range(0, 360, 30))}
</g>
{bokeh}
<path d="M 0,0 L 540,0 L 540,60 C 450,110 360,60 270,100 C 180,60 90,110 0,60 Z" fill="#F27A9B" opacity="0.85"/>
<path d="M 0,0 L 540,0 L 540,40 C 450,84 360,40 270,76 C 180,40 90,84 0,40 Z" fill="#E8507A"/>
<path d="M 0,40 C 90,84 180,40 270,76 C 360,40 450,84 540,40" fill="none" stroke="#E8C063" stroke-width="5"/>
{"".join(swags)}
{"".join(strings)}
{"".join(lanterns)}
<rect y="760" width="540" height="200" fill="#F6E6D3" opacity="0.5"/>'''
    return svg(540, 960, body)


def bar_svg():
    """A cream tray with a gold rim and a henna border, under the design table."""
    border = []
    for i in range(14):
        x = 20 + i * 38
        border.append(f'<path d="{petal_path((x + 19, 202), math.pi / 2, 0, 12, 6)}" fill="none" stroke="#9E2A2B" stroke-width="1.6" opacity="0.6"/>')
        border.append(f'<circle cx="{x}" cy="204" r="2" fill="#9E2A2B" opacity="0.6"/>')
    body = f'''<!-- The bar under the design table: a cream tray edged in gold. -->
<defs>
  {lin("bc", [(0, "#FFF7EE"), (1, "#F6E6D3")])}
  {lin("bg", GOLD)}
  {lin("bt", [(0, "#F27A9B"), (1, "#E8507A")])}
  {shadow_filter("bs", 0, -3, 3, 0.25, pad=20)}
</defs>
<g filter="url(#bs)">
  <path d="M 0,20 Q 0,8 14,8 L 526,8 Q 540,8 540,20 L 540,220 L 0,220 Z" fill="url(#bg)"/>
  <path d="M 0,28 Q 0,16 14,16 L 526,16 Q 540,16 540,28 L 540,220 L 0,220 Z" fill="url(#bc)"/>
</g>
<rect x="0" y="192" width="540" height="28" fill="url(#bt)"/>
<rect x="0" y="190" width="540" height="4" fill="url(#bg)"/>
<g transform="translate(0 -170)">{"".join(border)}</g>
{"".join(f'<circle cx="{16 + i * 36}" cy="206" r="3" fill="#FFF1B8" opacity="0.9"/>' for i in range(15))}'''
    return svg(540, 220, body)


def cone_svg():
    body = f'''<!-- A henna cone, tip down, with a gold band. -->
<defs>
  {lin("cp", [(0, "#8BC48F"), (0.5, "#5BAA6B"), (1, "#3E8050")], 0, 0, 1, 0)}
  {lin("cg", GOLD)}
  {shadow_filter("cs", 3, 4, 3, 0.3, pad=20)}
</defs>
<g filter="url(#cs)" transform="rotate(-18 55 75)">
  <path d="M 55,146 L 24,30 C 34,20 76,20 86,30 Z" fill="url(#cp)" stroke="#2F6A3E" stroke-width="2" stroke-linejoin="round"/>
  <path d="M 55,146 L 50,136 L 60,136 Z" fill="#3A1C10"/>
  <path d="M 30,52 C 44,58 66,58 80,52 L 77,64 C 64,70 46,70 33,64 Z" fill="url(#cg)" stroke="#A87A22" stroke-width="1"/>
  <path d="M 24,30 C 34,20 76,20 86,30 C 80,14 70,6 55,6 C 40,6 30,14 24,30 Z" fill="#E8507A" stroke="#B8325A" stroke-width="2"/>
  <path d="M 40,40 L 52,120" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.3"/>
  <path d="M 46,92 c 6,-4 10,4 4,8 c -6,4 -10,-4 -4,-8" fill="none" stroke="#FFF1B8" stroke-width="1.5"/>
</g>'''
    return svg(110, 150, body)


# --------------------------------------------------------------------------------------------

WET = {"ink": "#3A180B", "filter": "paste", "opacity": "1"}
DRY = {"ink": "#A63A22", "filter": "stain", "opacity": "0.92"}


def entries():
    e = [("MehndiScene/hand.png", "hand.svg", [320, 620], {}),
         ("MehndiScene/Mehndi/Images/0.png", "design0.svg", [280, 440], {}),
         ("MehndiScene/Mehndi/Images/0 dry.png", "design0.svg", [280, 440], {})]
    for k in range(1, 7):
        e.append((f"MehndiScene/Mehndi/Images/{k}.png", f"design{k}.svg", [280, 440], WET))
        e.append((f"MehndiScene/Mehndi/Images/{k} dry.png", f"design{k}.svg", [280, 440], DRY))
        e.append((f"MehndiScene/Mehndi/Thumbnails/{k}.png", f"thumb{k}.svg", [200, 110], {}))
    for n in range(1, 5):
        e.append((f"MehndiScene/{n}.png", "timer.svg", [125, 125], timer_params(n)))
    e += [("MehndiScene/bg.png", "bg.svg", [540, 960], {}),
          ("MehndiScene/bar.png", "bar.svg", [540, 220], {}),
          ("MehndiScene/cone.png", "cone.svg", [110, 150], {}),
          ("MehndiScene/drying.png", "drying.svg", [560, 90], {}),
          ("MehndiScene/air.png", "air.svg", [420, 480], {}),
          ("MehndiScene/wash text.png", "wash_text.svg", [440, 100], {})]
    return e


if __name__ == "__main__":
    if "--manifest" in sys.argv:
        print("\n".join(rows_to_lines("MehndiScene", entries(), spaced=True)))
        sys.exit(0)
    write(HERE, "hand.svg", hand_svg())
    write(HERE, "design0.svg", blank_svg())
    for k in range(1, 7):
        write(HERE, f"design{k}.svg", design_svg(k))
        write(HERE, f"thumb{k}.svg", thumb_svg(k))
    write(HERE, "timer.svg", timer_svg())
    write(HERE, "bg.svg", bg_svg())
    write(HERE, "bar.svg", bar_svg())
    write(HERE, "cone.svg", cone_svg())
    write(HERE, "drying.svg", drying_svg())
    write(HERE, "air.svg", air_svg())
    write(HERE, "wash_text.svg", wash_text_svg())
