#!/usr/bin/env python3
"""Writes the bride's SVG templates (face, eyes, sclera, brows, hair, half body, dress, full body).

Every face layer is drawn in face-canvas coordinates (316 x 381, origin lower-left, y up) and
only the outer transform differs per canvas, so the layers meet by construction: the eye frame,
the sclera, the brows and the hair all share the one eye opening, brow line and hairline below.
Colours and the per-figure style variants are template parameters ({{name}}) filled in from the
asset manifest. Run scripts/art after changing a shape.
"""
import math
import os

from kit.files import write
from kit.paint import GOLD, stops
from kit.svg import bez, bez_d, f, mapcmds, mirror, path, poly, pt, reverse, smooth, svg, tapered, yup

HERE = os.path.dirname(os.path.abspath(__file__))

# --------------------------------------------------------------------------------------------
# shared face geometry (face canvas pixels, y up)

FACE_W, FACE_H = 316, 381
FACE_AXIS = 156.5
EYE_AXIS = 154.5  # pupils (93, 201) and (216, 201)

# Left half of the head outline, from the crown down to the chin. Up to the jaw under the ear it is
# the same for every figure (the hair and the neck fit against it); the chin varies.
HEAD_TOP = [("M", (156.5, 379)),
            ("C", (104, 379), (52, 368), (34, 322)),
            ("C", (24, 296), (22, 250), (22, 205)),
            ("C", (22, 178), (25, 152), (31, 130)),
            ("C", (40, 98), (62, 62), (92, 38))]
CHINS = {
    "oval": [("C", (110, 24), (132, 12), (156.5, 12))],
    "heart": [("C", (114, 21), (136, 9), (156.5, 9))],
    "round": [("C", (112, 22), (130, 15), (156.5, 15))],
}


def head_cmds(chin):
    left = HEAD_TOP + CHINS[chin]
    right = reverse(mirror(left, FACE_AXIS))
    return left + right[1:] + [("Z",)]


# the eye opening: transparent in the frames, white in the sclera (left eye; the right one is the
# mirror image about the pupils' middle)
EYE_O = (50, 201)   # outer corner
EYE_I = (136, 199)  # inner corner
EYE_UP = [(EYE_O, (55, 214), (71, 223), (92, 223)), ((92, 223), (112, 223), (128, 212), EYE_I)]
EYE_LO = [(EYE_I, (128, 186), (111, 181), (93, 181)), ((93, 181), (73, 181), (57, 189), EYE_O)]


def eye_cmds(side):
    c = [("M", EYE_O)] + [("C",) + s[1:] for s in EYE_UP] + [("C",) + s[1:] for s in EYE_LO] + [("Z",)]
    return c if side == "L" else mirror(c, EYE_AXIS)


def upper_edge(side):
    c = [("M", EYE_O)] + [("C",) + s[1:] for s in EYE_UP]
    return c if side == "L" else mirror(c, EYE_AXIS)


def upper_point(t):
    """Point and direction on the left upper lid, t 0 (outer corner) .. 2 (inner corner)."""
    seg = EYE_UP[0] if t < 1 else EYE_UP[1]
    tt = t if t < 1 else t - 1
    return bez(*seg, tt), bez_d(*seg, tt)


# a region above the upper lid that holds every open lash; the shut frames paint skin over it so
# the open eyes underneath (the figure keeps still open eyes below the blinking ones) vanish
LASH_ZONE = [("M", (29, 205)), ("C", (35, 231), (68, 242), (96, 241)),
             ("C", (118, 240), (139, 228), (143, 201)), ("L", EYE_I)] + \
            [("C",) + (s[2], s[1], s[0]) for s in reversed(EYE_UP)] + [("Z",)]


def side_cmds(cmds, side):
    return cmds if side == "L" else mirror(cmds, EYE_AXIS)


# brows: left brow drawn through the plucking spots' feet; the right one is mapped through the
# right spots (the two brows are not exact mirror images, the spots are not either)
BROW_L = [("M", (128, 227.5)),
          ("C", (122, 228), (114, 231), (106, 235)),
          ("C", (98, 239), (90, 241), (82, 241)),
          ("C", (72, 241), (62, 238), (52, 232)),
          ("C", (57, 239), (63, 244.5), (71, 246.5)),
          ("C", (79, 248), (86, 247.5), (93, 245.5)),
          ("C", (101, 243.5), (108, 240.5), (115, 237)),
          ("C", (120, 234.5), (125, 232.5), (128.5, 231.5)),
          ("C", (130, 231), (130, 228), (128, 227.5)), ("Z",)]
_BROW_MAP = [(131, 190), (125, 196), (107, 213), (89, 230), (69, 245), (50, 259)]


def _brow_x(x):
    pts = _BROW_MAP
    if x >= pts[0][0]:
        return pts[0][1] - (x - pts[0][0])
    for (a, ra), (b, rb) in zip(pts, pts[1:]):
        if b <= x <= a:
            return ra + (rb - ra) * (a - x) / (a - b)
    return pts[-1][1] + (pts[-1][0] - x) * 0.74


BROW_R = mapcmds(BROW_L, lambda p: (_brow_x(p[0]), p[1]))

# ear (left), attached under the outline at x 22..32; lobe at (28, 140)
EAR_L = [("M", (28, 232)), ("C", (14, 238), (4, 222), (5, 196)),
         ("C", (6, 170), (12, 150), (20, 139)), ("C", (24, 133), (32, 134), (33, 142)),
         ("L", (33, 230)), ("Z",)]

NECK_FACE_X = (109, 202)  # the neck's edges on the half body, in face pixels

# the lips (face pixels): the upper lip's top edge from corner to corner, the mouth line back from
# the right corner to the left, and the lower lip's edge from the left corner to the right; the
# studio's lip make-up is drawn on the same outline
LIP_UP = "M 112,78 C 122,80 134,86 143,86 C 148,86 150,84 152.5,82.5 C 155,84 157,86 162,86 C 171,86 183,80 193,78"
LIP_MOUTH = "C 179,70 165,68 152.5,69 C 140,68 126,70 112,78"
LIP_LOW = "C 120,62 136,54 152.5,54 C 169,54 185,62 193,78"


# --------------------------------------------------------------------------------------------
# skin painting shared by the face and the eyelids of the shut eye frames (face coordinates)

def skin_defs(p):
    return f'''
  <radialGradient id="{p}skin" gradientUnits="userSpaceOnUse" cx="128" cy="250" r="250" fx="112" fy="272">
    <stop offset="0" stop-color="{{{{light}}}}"/>
    <stop offset="0.55" stop-color="{{{{skin}}}}"/>
    <stop offset="1" stop-color="{{{{shadow}}}}"/>
  </radialGradient>
  <radialGradient id="{p}socket" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1">
    <stop offset="0" stop-color="{{{{shadow}}}}" stop-opacity="0.55"/>
    <stop offset="1" stop-color="{{{{shadow}}}}" stop-opacity="0"/>
  </radialGradient>
  <filter id="{p}soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="6"/></filter>
  <clipPath id="{p}headclip"><path d="{path(head_cmds('oval'))}"/></clipPath>'''


def socket(p, cx, cy, rx, ry):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="1" ry="1" fill="url(#{p}socket)" '
            f'transform="translate({f(cx)} {f(cy)}) scale({f(rx)} {f(ry)}) translate({f(-cx)} {f(-cy)})"/>')


def skin_paint(p):
    """The skin around the eyes exactly as the face shows it (base gradient and lid shading)."""
    return (f'<rect x="-10" y="-10" width="340" height="400" fill="url(#{p}skin)"/>'
            + socket(p, 92, 212, 62, 34) + socket(p, 217, 212, 62, 34)
            + f'<g clip-path="url(#{p}headclip)"><path d="{path(head_cmds("oval"))}" fill="none" '
              f'stroke="{{{{shadow}}}}" stroke-width="22" stroke-opacity="0.75" filter="url(#{p}soft)"/></g>')


# --------------------------------------------------------------------------------------------
# face

def face_svg():
    p = "f"
    heads = "".join(
        f'<path d="{path(head_cmds(k))}" display="{{{{{k}}}}}" fill="url(#{p}skin)"/>' for k in CHINS)
    head_clips = "".join(
        f'<clipPath id="{p}clip_{k}"><path d="{path(head_cmds(k))}"/></clipPath>' for k in CHINS)
    edge_shade = "".join(
        f'<g display="{{{{{k}}}}}" clip-path="url(#{p}clip_{k})"><path d="{path(head_cmds(k))}" fill="none" '
        f'stroke="{{{{shadow}}}}" stroke-width="22" stroke-opacity="0.75" filter="url(#{p}soft)"/></g>'
        for k in CHINS)
    outlines = "".join(
        f'<path d="{path(head_cmds(k))}" display="{{{{{k}}}}}" fill="none" stroke="{{{{shadow}}}}" '
        f'stroke-width="2.5"/>' for k in CHINS)
    ear_r = mirror(EAR_L, FACE_AXIS)

    def ear(c):
        inner = [("M", (25, 222)), ("C", (14, 222), (12, 200), (14, 184)),
                 ("C", (15, 170), (19, 160), (25, 152))]
        if c is not EAR_L:
            inner = mirror(inner, FACE_AXIS)
        return (f'<path d="{path(c)}" fill="url(#{p}skin)" stroke="{{{{shadow}}}}" stroke-width="2.5"/>'
                f'<path d="{path(inner)}" fill="none" stroke="{{{{shadow}}}}" stroke-width="3" '
                f'stroke-linecap="round" opacity="0.7"/>')

    # gold studs at the lobes; the jewellery layers hang their own earrings from the same points
    def stud(x, y):
        return (f'<circle cx="{x}" cy="{y}" r="5" fill="url(#{p}gold)" stroke="#A87A22" stroke-width="1.2"/>'
                f'<circle cx="{x - 1.5}" cy="{y + 1.5}" r="1.6" fill="#FFF1B8"/>')

    eyes = "".join(f'<path d="{path(eye_cmds(s))}" fill="{{{{shadow}}}}"/>' for s in "LR")
    nose = f'''
    <path d="M 168,196 C 170,172 172,152 176,138" fill="none" stroke="{{{{shadow}}}}" stroke-width="5" stroke-linecap="round" opacity="0.35" filter="url(#{p}blur2)"/>
    <path d="M 144,127 C 148,122 164,122 168,127" fill="none" stroke="{{{{shadow}}}}" stroke-width="4" stroke-linecap="round" opacity="0.6" filter="url(#{p}blur2)"/>
    <path d="M 142,130 C 144,126 147,124.5 150,125.5 M 170,130 C 168,126 165,124.5 162,125.5" fill="none" stroke="{{{{shadow}}}}" stroke-width="2.6" stroke-linecap="round"/>
    <ellipse cx="153" cy="136" rx="6" ry="4" fill="#FFFFFF" opacity="0.35" filter="url(#{p}blur2)"/>'''
    up, mouth, low = LIP_UP, LIP_MOUTH, LIP_LOW
    lips = f'''
    <path d="{up} {mouth} Z" fill="url(#{p}lipup)" stroke="{{{{lipdark}}}}" stroke-width="2"/>
    <path d="M 112,78 {low} {mouth} Z" fill="url(#{p}liplo)" stroke="{{{{lipdark}}}}" stroke-width="2"/>
    <path d="M 111,78.5 C 126,70 140,68 152.5,69 C 165,68 179,70 194,78.5" fill="none" stroke="{{{{lipdark}}}}" stroke-width="2.8" stroke-linecap="round"/>
    <path d="M 106,82 C 108,80.5 109.5,79.5 111,78.5 M 199,82 C 197,80.5 195.5,79.5 194,78.5" fill="none" stroke="{{{{shadow}}}}" stroke-width="2.4" stroke-linecap="round"/>
    <ellipse cx="146" cy="61" rx="13" ry="3.6" fill="#FFFFFF" opacity="0.45"/>
    <ellipse cx="137" cy="80" rx="6" ry="2" fill="#FFFFFF" opacity="0.3"/>'''
    body = f'''<defs>{skin_defs(p)}{head_clips}
  <filter id="{p}blur2" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="2.5"/></filter>
  <radialGradient id="{p}blush" gradientUnits="objectBoundingBox" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="{{{{blush}}}}" stop-opacity="0.55"/>
    <stop offset="1" stop-color="{{{{blush}}}}" stop-opacity="0"/>
  </radialGradient>
  <radialGradient id="{p}gloss" gradientUnits="objectBoundingBox" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/>
    <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
  </radialGradient>
  <linearGradient id="{p}lipup" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="{{{{lipdark}}}}"/><stop offset="1" stop-color="{{{{lip}}}}"/></linearGradient>
  <linearGradient id="{p}liplo" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="{{{{lip}}}}"/><stop offset="1" stop-color="{{{{lipdark}}}}"/></linearGradient>
  <radialGradient id="{p}gold" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.5" stop-color="#E8C063"/><stop offset="1" stop-color="#C9962E"/></radialGradient>
</defs>
<g transform="{yup(FACE_H)}">
  {ear(EAR_L)}{ear(ear_r)}
  {heads}
  <g clip-path="url(#{p}headclip)">{socket(p, 92, 212, 62, 34)}{socket(p, 217, 212, 62, 34)}</g>
  {edge_shade}
  <ellipse cx="88" cy="118" rx="42" ry="27" fill="url(#{p}blush)"/>
  <ellipse cx="225" cy="118" rx="42" ry="27" fill="url(#{p}blush)"/>
  <ellipse cx="112" cy="300" rx="60" ry="38" fill="url(#{p}gloss)"/>
  <ellipse cx="150" cy="28" rx="20" ry="8" fill="url(#{p}gloss)"/>
  {eyes}
  {nose}
  {lips}
  {outlines}
  {stud(28, 137)}{stud(2 * FACE_AXIS - 28, 137)}
</g>'''
    return svg(FACE_W, FACE_H, body)


# --------------------------------------------------------------------------------------------
# eye frames (299 x 92 at face (154.5, 201): lower-left at face (5, 155))

EYES_W, EYES_H, EYES_OX, EYES_OY = 299, 92, 5, 155
LASH = "#2A1812"


def lash_shape(base, direction, length, width, bend):
    """A tapered, curved lash from base along direction (unit), bent sideways by bend."""
    dx, dy = direction
    nx, ny = -dy, dx
    tip = (base[0] + dx * length + nx * bend, base[1] + dy * length + ny * bend)
    ctrl = (base[0] + dx * length * 0.55, base[1] + dy * length * 0.55)
    a = (base[0] - nx * width / 2, base[1] - ny * width / 2)
    b = (base[0] + nx * width / 2, base[1] + ny * width / 2)
    return f'M {pt(a)} Q {pt(ctrl)} {pt(tip)} Q {pt(ctrl)} {pt(b)} Z'


def open_lashes(side):
    out = []
    for t, length, ang in [(0.02, 11, 160), (0.12, 11, 140), (0.24, 11, 124), (0.36, 10, 112),
                           (0.5, 9, 102), (0.66, 8, 94), (0.82, 7, 88), (1.0, 6, 84), (1.2, 5, 80)]:
        (x, y), _ = upper_point(t)
        a = math.radians(ang)
        d = (math.cos(a), math.sin(a))
        out.append(lash_shape((x, y + 1), d, length, 3.2, -2.5))
    wing = "M 52,203 C 48,205 45,206 41,208 C 45,208 49,208 54,207 Z"
    out.append(wing)
    d = " ".join(out)
    return f'<path d="{d}" fill="{LASH}" transform="{side_tf(side)}"/>'


def side_tf(side):
    return "" if side == "L" else f"translate({f(2 * EYE_AXIS)} 0) scale(-1 1)"


def lid_edge_cmds(kind):
    if kind == "half":
        return [("M", EYE_O), ("C", (62, 208), (78, 211), (94, 211)),
                ("C", (112, 211), (127, 206), EYE_I)]
    return [("M", EYE_O), ("C", (64, 195), (80, 191), (94, 191)), ("C", (112, 191), (127, 194), EYE_I)]


def shut_lashes(kind):
    edge = lid_edge_cmds(kind)
    segs = [(edge[0][1],) + edge[1][1:], (edge[1][3],) + edge[2][1:]]
    out = []
    for t, length, ang in [(0.04, 8, 200), (0.18, 8, 215), (0.34, 8, 228), (0.5, 7, 240),
                           (0.7, 6, 250), (0.9, 5, 258), (1.15, 4, 262)]:
        seg = segs[0] if t < 1 else segs[1]
        tt = t if t < 1 else t - 1
        x, y = bez(*seg, tt)
        a = math.radians(ang)
        out.append(lash_shape((x, y), (math.cos(a), math.sin(a)), length, 3, 2))
    return " ".join(out)


def eyes_svg():
    p = "e"
    parts = []
    for s in "LR":
        clip = f"{p}open{s}"
        ex = 93 if s == "L" else 216
        # open: iris, lid shadow on the eyeball, lash line, crease, lower lid
        iris = f'''
    <g clip-path="url(#{clip})">
      <circle cx="{ex}" cy="201" r="22.5" fill="url(#{p}iris)"/>
      <circle cx="{ex}" cy="201" r="22.5" fill="none" stroke="{{{{irisdark}}}}" stroke-width="2.5"/>
      <circle cx="{ex}" cy="201" r="9.5" fill="#1C100B"/>
      <ellipse cx="{ex + 3}" cy="190" rx="13" ry="7" fill="{{{{irislight}}}}" opacity="0.7" filter="url(#{p}blur3)"/>
      <rect x="30" y="200" width="250" height="30" fill="url(#{p}lidshadow)"/>
      <circle cx="{ex - 8}" cy="209" r="6.5" fill="#FFFFFF"/>
      <circle cx="{ex + 8}" cy="193.5" r="2.8" fill="#FFFFFF" opacity="0.9"/>
    </g>'''
        lower = [("M", EYE_O)] + [("C",) + s2[1:] for s2 in reversed([(x[3], x[2], x[1], x[0]) for x in EYE_LO])]
        lower_d = path(side_cmds(lower, s))
        crease = side_cmds([("M", (56, 214)), ("C", (66, 227), (82, 231), (97, 231)),
                            ("C", (112, 231), (123, 226), (129, 217))], s)
        open_part = f'''
    {iris}
    <path d="{path(crease)}" fill="none" stroke="#6B3A2A" stroke-width="2.2" stroke-linecap="round" opacity="0.35"/>
    <path d="{lower_d}" fill="none" stroke="#7A4A3A" stroke-width="2.2" stroke-linecap="round" opacity="0.75"/>
    <path d="{path(upper_edge(s))}" fill="none" stroke="{LASH}" stroke-width="5" stroke-linecap="round"/>
    {open_lashes(s)}'''
        parts.append(("open", open_part))
        for kind in ("half", "closed"):
            edge = side_cmds(lid_edge_cmds(kind), s)
            if kind == "half":
                rev = reverse(upper_edge(s))
                lid_region = path(edge + [("L", rev[0][1])] + rev[1:] + [("Z",)])
                lid = f'''
    <g clip-path="url(#{clip})">
      <circle cx="{ex}" cy="201" r="22.5" fill="url(#{p}iris)"/>
      <circle cx="{ex}" cy="201" r="22.5" fill="none" stroke="{{{{irisdark}}}}" stroke-width="2.5"/>
      <circle cx="{ex}" cy="201" r="9.5" fill="#1C100B"/>
      <circle cx="{ex + 8}" cy="193.5" r="2.8" fill="#FFFFFF" opacity="0.9"/>
    </g>'''
            else:
                lid_region = path(eye_cmds(s))
                lid = ""
            zone = path(side_cmds(LASH_ZONE, s))
            lidpaint = f'''
    <clipPath id="{p}{kind}{s}"><path d="{zone}"/><path d="{lid_region}"/></clipPath>
    {lid}
    <g clip-path="url(#{p}{kind}{s})">{skin_paint(p)}
      <path d="{path(edge)}" fill="none" stroke="{{{{shadow}}}}" stroke-width="6" opacity="0.5" filter="url(#{p}blur3)"/>
    </g>
    <path d="{lid_region}" fill="none" stroke="url(#{p}skin)" stroke-width="4"/>
    <path d="{zone}" fill="none" stroke="url(#{p}skin)" stroke-width="1.2"/>
    <ellipse cx="{ex - 4}" cy="{214 if kind == 'half' else 206}" rx="20" ry="5" fill="#FFFFFF" opacity="0.08" filter="url(#{p}blur3)"/>
    <path d="{path(edge)}" fill="none" stroke="{LASH}" stroke-width="4" stroke-linecap="round"/>
    <path d="{shut_lashes(kind)}" fill="{LASH}" transform="{side_tf(s)}"/>'''
            parts.append((kind, lidpaint))
    groups = {"open": [], "half": [], "closed": []}
    for k, v in parts:
        groups[k].append(v)
    clips = "".join(f'<clipPath id="{p}open{s}"><path d="{path(eye_cmds(s))}"/></clipPath>' for s in "LR")
    body = f'''<defs>{skin_defs(p)}{clips}
  <filter id="{p}blur3" x="-30%" y="-60%" width="160%" height="220%"><feGaussianBlur stdDeviation="2.5"/></filter>
  <radialGradient id="{p}iris" gradientUnits="objectBoundingBox" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0.35" stop-color="{{{{irisdark}}}}"/>
    <stop offset="0.6" stop-color="{{{{iris}}}}"/>
    <stop offset="0.92" stop-color="{{{{iris}}}}"/>
    <stop offset="1" stop-color="{{{{irisdark}}}}"/>
  </radialGradient>
  <linearGradient id="{p}lidshadow" x1="0" y1="1" x2="0" y2="0">
    <stop offset="0" stop-color="#4A2A20" stop-opacity="0.45"/>
    <stop offset="0.7" stop-color="#4A2A20" stop-opacity="0"/>
  </linearGradient>
</defs>
<g transform="{yup(EYES_H, EYES_OX, EYES_OY)}">
  <g display="{{{{open}}}}">{"".join(groups["open"])}</g>
  <g display="{{{{half}}}}">{"".join(groups["half"])}</g>
  <g display="{{{{closed}}}}">{"".join(groups["closed"])}</g>
</g>'''
    return svg(EYES_W, EYES_H, body)


# --------------------------------------------------------------------------------------------
# sclera (270 x 60 at face (154, 210): lower-left at face (19, 180))

def sclera_svg():
    whites = ""
    for s in "LR":
        inner = EYE_I if s == "L" else (2 * EYE_AXIS - EYE_I[0], EYE_I[1])
        outer = EYE_O if s == "L" else (2 * EYE_AXIS - EYE_O[0], EYE_O[1])
        whites += (f'<path d="{path(eye_cmds(s))}" fill="url(#white)"/>'
                   f'<ellipse cx="{f(inner[0] + (-7 if s == "L" else 7))}" cy="{inner[1]}" rx="9" ry="7" fill="#F2B8B0" opacity="0.7" filter="url(#b)"/>'
                   f'<ellipse cx="{f(outer[0] + (6 if s == "L" else -6))}" cy="{outer[1]}" rx="9" ry="10" fill="#B8B4C8" opacity="0.45" filter="url(#b)"/>')
    body = f'''<defs>
  <linearGradient id="white" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#E6E2EE"/><stop offset="0.45" stop-color="#FFFFFF"/><stop offset="1" stop-color="#F4F1F6"/>
  </linearGradient>
  <filter id="b" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="3"/></filter>
  <clipPath id="c"><path d="{path(eye_cmds('L'))}"/><path d="{path(eye_cmds('R'))}"/></clipPath>
</defs>
<g transform="{yup(60, 19, 180)}"><g clip-path="url(#c)">{whites}</g></g>'''
    return svg(270, 60, body)


# --------------------------------------------------------------------------------------------
# brows (210 x 44 at face (156, 232): lower-left at face (51, 210))

def brows_svg():
    hairs = []
    for cmds in (BROW_L, BROW_R):
        d = path(cmds)
        hairs.append(f'<path d="{d}" fill="url(#bg{"L" if cmds is BROW_L else "R"})" stroke="{{{{browdark}}}}" stroke-width="1" stroke-opacity="0.25"/>')
        strokes = []
        left = cmds is BROW_L
        for i in range(14):
            t = i / 13
            x0 = 126 - t * 66
            y0 = 225 + 13 * math.sin(min(1, t * 1.3) * math.pi / 2) - 2
            x1, y1 = x0 - 9, y0 + 6 - t * 4
            if not left:
                x0, x1 = _brow_x(x0), _brow_x(x1)
            strokes.append(f"M {f(x0)},{f(y0)} Q {f((x0 + x1) / 2)},{f(y1 + 1)} {f(x1)},{f(y1)}")
        hairs.append(f'<g clip-path="url(#c{"L" if left else "R"})"><path d="{" ".join(strokes)}" fill="none" '
                     f'stroke="{{{{browlight}}}}" stroke-width="1.3" stroke-linecap="round" opacity="0.6"/></g>')
    body = f'''<defs>
  <linearGradient id="bgL" gradientUnits="userSpaceOnUse" x1="130" y1="226" x2="56" y2="244">
    <stop offset="0" stop-color="{{{{brow}}}}" stop-opacity="0.2"/><stop offset="0.22" stop-color="{{{{brow}}}}" stop-opacity="0.75"/><stop offset="0.4" stop-color="{{{{brow}}}}"/><stop offset="1" stop-color="{{{{browdark}}}}"/>
  </linearGradient>
  <linearGradient id="bgR" gradientUnits="userSpaceOnUse" x1="{f(_brow_x(130))}" y1="226" x2="{f(_brow_x(56))}" y2="244">
    <stop offset="0" stop-color="{{{{brow}}}}" stop-opacity="0.2"/><stop offset="0.22" stop-color="{{{{brow}}}}" stop-opacity="0.75"/><stop offset="0.4" stop-color="{{{{brow}}}}"/><stop offset="1" stop-color="{{{{browdark}}}}"/>
  </linearGradient>
  <clipPath id="cL"><path d="{path(BROW_L)}"/></clipPath>
  <clipPath id="cR"><path d="{path(BROW_R)}"/></clipPath>
</defs>
<g transform="{yup(44, 51, 210)}">{"".join(hairs)}</g>'''
    return svg(210, 44, body)


# --------------------------------------------------------------------------------------------
# hair (480 x 680 at face (180, 92): lower-left at face (-60, -248)); four styles

HAIR_W, HAIR_H, HAIR_OX, HAIR_OY = 480, 680, -60, -248


def sym(left):
    """Closes a left-half outline by its mirror image about the face axis."""
    right = reverse(mirror(left, FACE_AXIS))
    return left + right[1:] + [("Z",)]


# the part of the (left) ear left uncovered: the hair passes over its top in a slant
EAR_SHOWN = [("M", (-80, -260)), ("L", (-80, 166)), ("L", (0, 168)), ("C", (12, 174), (24, 190), (36, 206)),
             ("L", (60, 206)), ("L", (60, -260)), ("Z",)]


def hair_window(p, hairline):
    """Mask that lets hair show everywhere except on the face below the hairline, the lower ears
    and the neck."""
    face = path(head_cmds("oval"))
    ears = path(EAR_L) + " " + path(mirror(EAR_L, FACE_AXIS))
    return f'''<mask id="{p}" maskUnits="userSpaceOnUse" x="-80" y="-260" width="520" height="720">
    <rect x="-80" y="-260" width="520" height="720" fill="#FFFFFF"/>
    <clipPath id="{p}hl"><path d="{hairline}"/></clipPath>
    <g clip-path="url(#{p}hl)"><path d="{face}" fill="#000000"/></g>
    <g clip-path="url(#{p}below)"><path d="{ears}" fill="#000000"/></g>
    <rect x="{NECK_FACE_X[0]}" y="-260" width="{NECK_FACE_X[1] - NECK_FACE_X[0]}" height="300" fill="#000000"/>
  </mask>
  <clipPath id="{p}below"><path d="{path(EAR_SHOWN)}"/><path d="{path(mirror(EAR_SHOWN, FACE_AXIS))}"/></clipPath>'''


def strands(cmds_list, colour, width, opacity):
    return "".join(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
                   f'stroke-linecap="round" opacity="{opacity}"/>' for d in cmds_list)


def tikka():
    return '''<g>
    <path d="M 156.5,424 C 156,400 156,372 156.5,344" fill="none" stroke="#C9962E" stroke-width="2.6" stroke-dasharray="3.5 2" />
    <path d="M 156.5,424 C 156,400 156,372 156.5,344" fill="none" stroke="#FFF1B8" stroke-width="1" stroke-dasharray="1.5 4" />
    <circle cx="156.5" cy="343" r="3" fill="#E8C063" stroke="#A87A22" stroke-width="1"/>
    <path d="M 156.5,340 C 146,338 143,327 146,322 C 149,316 154,314 156.5,310 C 159,314 164,316 167,322 C 170,327 167,338 156.5,340 Z" fill="url(#hgold)" stroke="#A87A22" stroke-width="1.4"/>
    <circle cx="156.5" cy="326" r="5.2" fill="#C0392B" stroke="#7A1E1E" stroke-width="1"/>
    <circle cx="155" cy="327.6" r="1.7" fill="#FFFFFF" opacity="0.8"/>
    <circle cx="156.5" cy="305" r="3.4" fill="#FFF7EE" stroke="#D8C8B0" stroke-width="0.8"/>
  </g>'''


# the blouse's top edge (dress pixels = body pixels) from the neck out over the shoulder and down
# the arm, in face pixels; the hair ends on it, so with the dress drawn over or under the hair it
# always looks as if the hair falls behind the shoulders
SHOULDER_FACE = [("M", (96, -34.5)), ("C", (62, -38.5), (14, -44.5), (10, -46.5)),
                 ("C", (-30, -50.5), (-60, -62.5), (-70, -98.5)), ("C", (-77, -127.5), (-79, -165.5), (-78, -195.5))]


def shoulder_clip():
    left = reverse(SHOULDER_FACE)
    # on the other shoulder the dupatta rises above the blouse: the hair ends on its top edge
    seg = ((215, -34.5), (249, -38.5), (297, -44.5), (301, -46.5))  # the blouse, mirrored
    blouse = [bez(*seg, i / 20) for i in range(21)]
    blouse = [q for q in blouse if q[0] <= 278] + [(278, -43)]
    right = [("L", q) for q in blouse] + [("L", (278, -31.5)), ("C", (320, -19.5), (372, -29.5), (394, -57.5)),
             ("C", (426, -105.5), (468, -205.5), (530, -315.5))]
    cmds = [("M", (-90, 470)), ("L", (-90, -195.5))] + [("L", left[0][1])] + left[1:] + \
           right + [("L", (530, 470)), ("Z",)]
    return path(cmds)


def bare_shoulder_clip(overlap=2.0):
    """The hair's lower edge for the bare (towel) body: the skin's own shoulder line on both sides,
    moved overlap pixels into the body so no seam of background shows between hair and skin."""
    ax = BODY_AXIS - FACE_AT[0]  # the body axis in face pixels
    left = reverse(mapcmds([("M", (204, 330))] + BODY_L[3:6],
                           lambda q: (q[0] - FACE_AT[0] + overlap, q[1] - FACE_AT[1] - overlap)))
    right = mirror(reverse(left), ax)
    cmds = [("M", (-90, 470)), ("L", (-90, left[0][1][1]))] + [("L", left[0][1])] + left[1:] + \
           [("L", right[0][1])] + right[1:] + [("L", (2 * ax + 90, right[-1][-1][1])), ("L", (2 * ax + 90, 470)), ("Z",)]
    return path(cmds)


def hair_style(p, key, outer, hairline, sweeps, extra="", under=""):
    """One hair style: the outer silhouette masked by the face window, shaded and combed."""
    return f'''<g display="{{{{{key}}}}}">
  <defs>{hair_window(p + key, hairline)}</defs>
  <g mask="url(#{p}{key})" clip-path="url(#{p}shoulders)">
    {under}
    <path d="{outer}" fill="url(#{p}base)" stroke="{{{{hairdark}}}}" stroke-width="3"/>
    <clipPath id="{p}{key}o"><path d="{outer}"/></clipPath>
    <g clip-path="url(#{p}{key}o)">
      <path d="{hairline}" fill="none" stroke="{{{{hairdark}}}}" stroke-width="16" opacity="0.55" filter="url(#{p}blur)"/>
      {sweeps}
    </g>
  </g>
  <path d="{hairline}" fill="none" stroke="{{{{hairdark}}}}" stroke-width="2" opacity="0.0"/>
  {extra}
</g>'''


def shine(top):
    """Two glossy bands following the crown, light from the top left."""
    k = top - 392
    left = f"M 44,{f(318 + k)} C 60,{f(368 + k)} 96,{f(398 + k)} 138,{f(406 + k)}"
    right = f"M 175,{f(406 + k)} C 217,{f(398 + k)} 253,{f(368 + k)} 269,{f(318 + k)}"
    return (f'<path d="{left}" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" opacity="0.2" filter="url(#hblur2)"/>'
            f'<path d="{right}" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.12" filter="url(#hblur2)"/>')


# style A's outline: also the painted colour's outline in hair colour, so what lies inside it is dyed
HAIR_A_OUTER = sym([("M", (156.5, 420)), ("C", (92, 420), (26, 392), (8, 320)),
                    ("C", (0, 290), (-4, 250), (-2, 210)), ("C", (0, 170), (-6, 120), (-14, 70)),
                    ("C", (-20, 30), (-28, -10), (-34, -60)), ("L", (112, -60)), ("L", (156.5, -60))])


def hair_svg():
    p = "h"
    # --- style A: centre parting, smooth, falls behind to the shoulders (figure 1)
    a_outer = path(HAIR_A_OUTER)
    a_line = path(sym([("M", (156.5, 341)), ("C", (140, 346), (92, 346), (62, 322)),
                       ("C", (40, 304), (30, 280), (26, 250)), ("C", (23, 232), (22, 212), (20, 190)),
                       ("L", (20, -260)), ("L", (156.5, -260))]))
    a_sweeps = strands([
        "M 150,414 C 110,406 60,370 40,300", "M 140,398 C 104,388 70,356 52,316",
        "M 130,378 C 100,370 76,350 64,326", "M 163,414 C 203,406 253,370 273,300",
        "M 173,398 C 209,388 243,356 261,316", "M 183,378 C 213,370 237,350 249,326",
        "M 16,280 C 8,200 6,120 -16,0", "M 297,280 C 305,200 307,120 329,0",
        "M 30,160 C 22,100 20,40 14,-10", "M 283,160 C 291,100 293,40 299,-10",
        "M 50,120 C 46,70 52,20 60,-12", "M 263,120 C 267,70 261,20 253,-12"],
        "{{hairlight}}", 3, 0.55) + strands([
        "M 156.5,426 L 156.5,342", "M 30,250 C 20,180 18,110 26,20", "M 283,250 C 293,180 295,110 287,20"],
        "{{hairdark}}", 2.5, 0.6) + shine(392)
    # --- style B: side parting with a soft sweep over the forehead, waves (figure 2)
    b_outer = path([("M", (120, 424)), ("C", (60, 424), (10, 392), (0, 318)),
                    ("C", (-10, 250), (-14, 180), (-18, 120)), ("C", (-22, 70), (-6, 40), (-20, 0)),
                    ("C", (-26, -20), (-30, -40), (-34, -60)), ("L", (346, -60)),
                    ("C", (342, -40), (338, -20), (332, 0)), ("C", (318, 40), (334, 70), (330, 120)),
                    ("C", (326, 180), (326, 250), (316, 318)), ("C", (304, 392), (240, 426), (120, 424)), ("Z",)])
    b_line = path([("M", (120, 348)), ("C", (100, 346), (70, 338), (52, 318)),
                   ("C", (36, 300), (28, 276), (25, 250)), ("C", (23, 230), (22, 212), (20, 190)),
                   ("L", (20, -260)), ("L", (293, -260)), ("L", (293, 190)),
                   ("C", (292, 215), (290, 240), (284, 262)), ("C", (270, 300), (240, 318), (212, 326)),
                   ("C", (180, 334), (150, 346), (120, 348)), ("Z",)])
    b_sweeps = strands([
        "M 118,424 C 80,412 40,372 30,300", "M 112,404 C 86,394 60,366 48,326",
        "M 126,426 C 190,420 270,380 290,290", "M 130,406 C 180,398 240,370 268,300",
        "M 134,384 C 170,380 220,360 246,318",
        "M 14,260 C 0,200 -4,150 6,110 C 14,80 -2,40 10,0",
        "M 300,260 C 314,200 318,150 306,110 C 298,80 314,40 302,0",
        "M 40,140 C 30,110 48,70 36,40 C 30,20 44,0 60,-10",
        "M 274,140 C 284,110 266,70 278,40 C 284,20 270,0 254,-10"],
        "{{hairlight}}", 3, 0.55) + strands([
        "M 120,430 C 120,400 120,370 120,350", "M 28,250 C 16,190 18,130 24,80 C 28,50 18,30 24,4",
        "M 286,250 C 298,190 296,130 290,80 C 286,50 296,30 290,4"],
        "{{hairdark}}", 2.5, 0.6) + shine(380)
    # --- style C: centre parting, full and wavy with curled ends (figure 3)
    c_left = [("M", (156.5, 426)), ("C", (86, 426), (14, 400), (0, 330)),
              ("C", (-14, 300), (-8, 280), (-18, 250)), ("C", (-30, 220), (-14, 196), (-24, 168)),
              ("C", (-34, 140), (-16, 118), (-26, 90)), ("C", (-36, 60), (-18, 40), (-26, 14)),
              ("C", (-34, -10), (-22, -30), (-34, -60)), ("L", (156.5, -60))]
    c_outer = path(sym(c_left))
    c_line = path(sym([("M", (156.5, 339)), ("C", (136, 344), (94, 346), (64, 324)),
                       ("C", (42, 306), (30, 282), (26, 252)), ("C", (23, 232), (22, 212), (20, 190)),
                       ("L", (20, -260)), ("L", (156.5, -260))]))
    c_sweeps = strands([
        "M 150,426 C 106,416 56,376 36,300", "M 138,406 C 100,394 68,360 50,318",
        "M 163,426 C 207,416 257,376 277,300", "M 175,406 C 213,394 245,360 263,318",
        "M 4,300 C -6,270 4,250 -6,220 C -14,196 2,176 -8,150 C -16,126 0,108 -10,84 C -18,60 -2,44 -8,20",
        "M 309,300 C 319,270 309,250 319,220 C 327,196 311,176 321,150 C 329,126 313,108 323,84 C 331,60 315,44 321,20",
        "M 30,130 C 20,100 40,80 30,50 C 24,30 36,10 30,-6",
        "M 283,130 C 293,100 273,80 283,50 C 289,30 277,10 283,-6",
        "M 12,-10 C 4,-24 16,-34 8,-48", "M 301,-10 C 309,-24 297,-34 305,-48"],
        "{{hairlight}}", 3, 0.55) + strands([
        "M 156.5,432 L 156.5,340", "M 16,240 C 6,200 18,170 8,130 C 0,90 16,60 10,10",
        "M 297,240 C 307,200 295,170 305,130 C 313,90 297,60 303,10"],
        "{{hairdark}}", 2.5, 0.6) + shine(396)
    # --- style D: sleek bridal bun with a jasmine string and curled face-framing locks (hair 5)
    d_outer = path(sym([("M", (156.5, 418)), ("C", (96, 418), (30, 392), (14, 320)),
                        ("C", (6, 284), (6, 240), (8, 200)), ("C", (9, 180), (10, 168), (12, 160)),
                        ("L", (34, 160)), ("L", (156.5, 160))]))
    d_line = path(sym([("M", (156.5, 343)), ("C", (140, 347), (96, 346), (66, 326)),
                       ("C", (44, 310), (32, 286), (27, 256)), ("C", (24, 236), (23, 215), (21, 196)),
                       ("L", (20, -260)), ("L", (156.5, -260))]))
    d_sweeps = strands([
        "M 150,412 C 110,404 58,372 36,312", "M 140,396 C 106,386 72,356 54,322",
        "M 163,412 C 203,404 255,372 277,312", "M 173,396 C 207,386 241,356 259,322",
        "M 24,270 C 16,240 16,210 20,180", "M 289,270 C 297,240 297,210 293,180"],
        "{{hairlight}}", 3, 0.55) + strands(["M 156.5,416 L 156.5,344"], "{{hairdark}}", 2.5, 0.6) + shine(384)

    def locks(side):
        d = ("M 30,300 C 22,270 20,240 26,214 C 30,196 22,180 16,170 C 12,160 20,150 28,156 "
             "C 22,162 24,170 30,178 C 38,192 38,212 34,232 C 30,256 34,282 40,300 Z")
        tf = "" if side == "L" else f'transform="translate({2 * FACE_AXIS} 0) scale(-1 1)"'
        return (f'<path d="{d}" fill="url(#{p}base)" stroke="{{{{hairdark}}}}" stroke-width="2" {tf}/>'
                f'<path d="M 30,290 C 26,260 26,236 30,216" fill="none" stroke="{{{{hairlight}}}}" '
                f'stroke-width="2" opacity="0.6" {tf}/>')

    def bun():
        # a low bun behind the bride's left ear, wrapped in a string of jasmine buds
        ring = []
        for i in range(16):
            a = math.radians(100 + i * 15)
            ring.append((290 + 44 * math.cos(a), 36 + 40 * math.sin(a)))
        flowers = "".join(
            f'<g transform="translate({f(x)} {f(y)})"><circle r="6.5" fill="#FFF7EE" stroke="#D8C8B0" stroke-width="1"/>'
            f'<circle r="2.2" fill="#F2D56B"/></g>' for x, y in ring)
        return (f'<circle cx="290" cy="36" r="46" fill="url(#{p}base)" stroke="{{{{hairdark}}}}" stroke-width="2.5"/>'
                f'<path d="M 262,70 C 290,60 310,36 308,6 M 274,78 C 308,66 328,40 324,10 M 252,52 C 274,44 290,24 290,0" '
                f'fill="none" stroke="{{{{hairlight}}}}" stroke-width="3" stroke-linecap="round" opacity="0.55"/>'
                f'<path d="M 240,60 C 260,70 290,90 320,66" fill="none" stroke="{{{{hairdark}}}}" stroke-width="2.5" opacity="0.6"/>'
                + flowers)

    # hair swept from behind the ears to the bun, seen past the jaw (the face window hides the rest)
    nape = (f'<path d="M 262,200 C 300,190 334,130 330,40 L 200,-10 L 200,120 Z M 52,190 C 20,150 24,80 60,30 '
            f'L 112,10 L 112,150 Z" fill="url(#{p}base)" stroke="{{{{hairdark}}}}" stroke-width="2.5"/>'
            f'<path d="M 280,180 C 306,150 318,110 314,70 M 40,160 C 30,120 40,80 70,40" fill="none" '
            f'stroke="{{{{hairlight}}}}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>')

    body = f'''<defs>
  <linearGradient id="{p}base" gradientUnits="userSpaceOnUse" x1="60" y1="430" x2="250" y2="-20">
    <stop offset="0" stop-color="{{{{hairlight}}}}"/><stop offset="0.35" stop-color="{{{{hair}}}}"/><stop offset="1" stop-color="{{{{hairdark}}}}"/>
  </linearGradient>
  <radialGradient id="hgold" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.5" stop-color="#E8C063"/><stop offset="1" stop-color="#C9962E"/></radialGradient>
  <filter id="{p}blur" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="5"/></filter>
  <filter id="{p}blur2" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2.5"/></filter>
  <clipPath id="{p}shoulders"><path d="{shoulder_clip()}"/></clipPath>
</defs>
<g transform="{yup(HAIR_H, HAIR_OX, HAIR_OY)}">
  {hair_style(p, "styleA", a_outer, a_line, a_sweeps)}
  {hair_style(p, "styleB", b_outer, b_line, b_sweeps)}
  {hair_style(p, "styleC", c_outer, c_line, c_sweeps)}
  {hair_style(p, "styleD", d_outer, d_line, d_sweeps, locks("L") + locks("R"), nape + bun())}
  <g display="{{{{tikka}}}}">{tikka()}</g>
</g>'''
    return svg(HAIR_W, HAIR_H, body, viewbox="{{viewbox}}")


# --------------------------------------------------------------------------------------------
# half body (640 x 780; the face canvas' lower-left sits at body (98, 355.5))

BODY_W, BODY_H = 640, 780
BODY_AXIS = 253.5
FACE_AT = (98, 355.5)

BODY_L = [("M", (253.5, 440)), ("L", (207, 440)),
          ("C", (206.5, 390), (206, 350), (204, 330)),
          ("C", (196, 318), (160, 312), (110, 306)),
          ("C", (70, 302), (42, 290), (32, 256)),
          ("C", (24, 226), (22, 140), (26, 0)), ("L", (253.5, 0))]
ARM_L = [("M", (32, 256)), ("C", (24, 226), (22, 140), (26, 0)), ("L", (98, 0)),
         ("C", (94, 80), (90, 170), (92, 238)), ("C", (80, 262), (56, 268), (32, 256)), ("Z",)]


def sym_at(left, axis):
    right = reverse(mirror(left, axis))
    return left + right[1:] + [("Z",)]


def face_to_body(cmds, dy=0.0):
    return mapcmds(cmds, lambda p: (p[0] + FACE_AT[0], p[1] + FACE_AT[1] + dy))


def gold_defs(p):
    return f"""<linearGradient id="{p}gold" x1="0" y1="1" x2="0" y2="0">
    {stops(GOLD)}</linearGradient>
  <radialGradient id="{p}goldr" cx="0.35" cy="0.65" r="0.7"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.5" stop-color="#E8C063"/><stop offset="1" stop-color="#B8862A"/></radialGradient>
  <linearGradient id="{p}red" x1="0" y1="1" x2="1" y2="0">
    <stop offset="0" stop-color="#D8483A"/><stop offset="0.5" stop-color="#C0392B"/><stop offset="1" stop-color="#8E2426"/></linearGradient>
  <pattern id="{p}buti" patternUnits="userSpaceOnUse" width="34" height="34">
    <g fill="#E8C063" opacity="0.75"><circle cx="8" cy="8" r="2.4"/><circle cx="8" cy="3.5" r="1.4"/><circle cx="8" cy="12.5" r="1.4"/>
    <circle cx="3.5" cy="8" r="1.4"/><circle cx="12.5" cy="8" r="1.4"/><circle cx="25" cy="25" r="1.6"/></g></pattern>"""


def halfbody_svg():
    p = "b"
    sil = path(sym_at(BODY_L, BODY_AXIS))
    arms = path(ARM_L) + " " + path(mirror(ARM_L, BODY_AXIS))
    jaw = path(face_to_body(head_cmds("oval"), -16))
    neck_clip = path(sym_at([("M", (253.5, 440)), ("L", (207, 440)), ("C", (206.5, 390), (206, 350), (204, 330)),
                             ("C", (196, 318), (160, 312), (110, 306)), ("L", (110, 250)), ("L", (253.5, 250))],
                            BODY_AXIS))
    towel_l = [("M", (253.5, 0)), ("L", (86, 0)), ("L", (86, 232)),
               ("C", (140, 250), (200, 256), (253.5, 256))]
    towel = path(sym_at(towel_l, BODY_AXIS))
    roll = path([("M", (84, 232)), ("C", (140, 250), (200, 256), (253.5, 256)),
                 ("C", (307, 256), (367, 250), (423, 232))])
    collar = [("M", (150, 292)), ("C", (176, 288), (206, 287), (236, 280))]
    body = f"""<defs>
  <radialGradient id="{p}skin" gradientUnits="userSpaceOnUse" cx="200" cy="360" r="330" fx="180" fy="380">
    <stop offset="0" stop-color="{{{{light}}}}"/><stop offset="0.5" stop-color="{{{{skin}}}}"/><stop offset="1" stop-color="{{{{shadow}}}}"/></radialGradient>
  <linearGradient id="{p}towel" x1="0" y1="1" x2="1" y2="0"><stop offset="0" stop-color="#FFF7EE"/><stop offset="0.6" stop-color="#FBC4D4"/><stop offset="1" stop-color="#F27A9B"/></linearGradient>
  <filter id="{p}blur" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="6"/></filter>
  <filter id="{p}blur2" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter>
  <clipPath id="{p}neck"><path d="{neck_clip}"/></clipPath>
  <clipPath id="{p}sil"><path d="{sil}"/></clipPath>
  <pattern id="{p}terry" patternUnits="userSpaceOnUse" width="12" height="12"><circle cx="3" cy="3" r="1.3" fill="#F27A9B" opacity="0.25"/><circle cx="9" cy="9" r="1.3" fill="#FFFFFF" opacity="0.35"/></pattern>
</defs>
<g transform="{yup(BODY_H)}">
  <path d="{sil}" fill="url(#{p}skin)"/>
  <g clip-path="url(#{p}sil)">
    <path d="{sil}" fill="none" stroke="{{{{shadow}}}}" stroke-width="26" opacity="0.6" filter="url(#{p}blur)"/>
    <g clip-path="url(#{p}neck)"><path d="{jaw}" fill="{{{{shadow}}}}" opacity="0.75" filter="url(#{p}blur)"/></g>
    <path d="M 222,430 C 224,380 226,350 240,318" fill="none" stroke="{{{{shadow}}}}" stroke-width="5" opacity="0.35" filter="url(#{p}blur2)"/>
    <path d="M 285,430 C 283,380 281,350 267,318" fill="none" stroke="{{{{shadow}}}}" stroke-width="5" opacity="0.35" filter="url(#{p}blur2)"/>
    <path d="{path(collar)} {path(mirror(collar, BODY_AXIS))}" fill="none" stroke="{{{{shadow}}}}" stroke-width="4" stroke-linecap="round" opacity="0.55" filter="url(#{p}blur2)"/>
    <path d="M 246,292 C 250,286 257,286 261,292" fill="none" stroke="{{{{shadow}}}}" stroke-width="3" stroke-linecap="round" opacity="0.6"/>
    <ellipse cx="120" cy="290" rx="50" ry="12" fill="#FFFFFF" opacity="0.18" filter="url(#{p}blur)"/>
  </g>
  <path d="{towel}" fill="url(#{p}towel)" stroke="#E8507A" stroke-width="2.5"/>
  <path d="{towel}" fill="url(#{p}terry)"/>
  <path d="{roll}" fill="none" stroke="#FFF7EE" stroke-width="12" stroke-linecap="round"/>
  <path d="{roll}" fill="none" stroke="#F27A9B" stroke-width="2.5" stroke-dasharray="2 6" stroke-linecap="round" opacity="0.6"/>
  <path d="M 300,0 C 304,80 300,160 318,250" fill="none" stroke="#F27A9B" stroke-width="3" opacity="0.5"/>
  <path d="{arms}" fill="url(#{p}skin)" stroke="{{{{shadow}}}}" stroke-width="2.5"/>
  <path d="M 92,238 C 90,170 94,80 98,0 M 415,238 C 417,170 413,80 409,0" fill="none" stroke="{{{{shadow}}}}" stroke-width="8" opacity="0.45" filter="url(#{p}blur2)"/>
  <path d="M 40,250 C 32,200 32,120 36,20" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.14" filter="url(#{p}blur2)"/>
  <path d="{sil}" fill="none" stroke="{{{{shadow}}}}" stroke-width="2.5"/>
</g>"""
    return svg(BODY_W, BODY_H, body)


# --------------------------------------------------------------------------------------------
# dress of the half body (628 x 332, lower-left at body (0, 0): same pixels as the body)

BLOUSE_L = [("M", (253.5, 244)),
            ("C", (226, 246), (206, 268), (194, 321)),
            ("C", (160, 317), (112, 311), (108, 309)),
            ("C", (68, 305), (38, 293), (28, 257)),
            ("C", (21, 228), (19, 190), (20, 160)),
            ("L", (94, 170)),
            ("C", (95, 100), (96, 50), (98, -2)), ("L", (253.5, -2))]


def necklace(p):
    """Gold collar of kundan stones and a pendant inside the neckline (body pixels)."""
    stones = []
    for strand, (y_mid, n, r) in enumerate([(292, 9, 4.2), (270, 11, 5.2)]):
        x0, y0 = (206, 326) if strand == 0 else (200, 318)
        seg = ((x0, y0), (x0 + 6, y_mid + 14), (BODY_AXIS - 26, y_mid), (BODY_AXIS, y_mid))
        pts = [bez(*seg, i / (n - 1)) for i in range(n)]
        pts += [(2 * BODY_AXIS - x, y) for x, y in reversed(pts[:-1])]
        d = "M " + " L ".join(pt(q) for q in pts)
        stones.append(f'<path d="{d}" fill="none" stroke="#C9962E" stroke-width="{4 if strand else 3}" stroke-linejoin="round"/>')
        for i, (x, y) in enumerate(pts):
            col = "#C0392B" if i % 2 == 0 else "#5BAA6B"
            stones.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{r}" fill="url(#{p}goldr)" stroke="#A87A22" stroke-width="1"/>'
                          f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 0.5)}" fill="{col}"/>')
            if strand == 1 and i % 2 == 0:
                stones.append(f'<circle cx="{f(x)}" cy="{f(y - r - 3)}" r="2.2" fill="#FFF7EE" stroke="#D8C8B0" stroke-width="0.6"/>')
    pendant = (f'<path d="M {BODY_AXIS},266 C 241,264 238,252 242,246 C 246,240 251,238 {BODY_AXIS},232 '
               f'C 256,238 261,240 265,246 C 269,252 266,264 {BODY_AXIS},266 Z" fill="url(#{p}goldr)" stroke="#A87A22" stroke-width="1.4"/>'
               f'<circle cx="{BODY_AXIS}" cy="252" r="6.5" fill="#C0392B" stroke="#7A1E1E" stroke-width="1"/>'
               f'<circle cx="{BODY_AXIS - 2}" cy="254" r="2" fill="#FFFFFF" opacity="0.8"/>'
               f'<circle cx="{BODY_AXIS}" cy="227" r="3.5" fill="#FFF7EE" stroke="#D8C8B0" stroke-width="0.8"/>')
    return stones, pendant


def dress_svg():
    p = "d"
    blouse = path(sym_at(BLOUSE_L, BODY_AXIS))
    neckline = [("M", (194, 321)), ("C", (206, 268), (226, 246), (253.5, 244))]
    neck_r = reverse(mirror(neckline, BODY_AXIS))
    neck_d = path(neckline) + " " + path(neck_r)[1:].replace("M", "L", 0)
    neck_line = path(neckline + neck_r[1:])
    hem_l = "M 20,160 L 94,170"
    hem_r = f"M {2 * BODY_AXIS - 20},160 L {2 * BODY_AXIS - 94},170"
    dupatta = ("M 376,324 C 418,336 470,326 492,298 C 524,250 566,150 628,40 L 628,-2 L 432,-2 "
               "C 430,100 414,220 376,324 Z")
    dup_inner = "M 376,324 C 414,220 430,100 432,-2"
    dup_outer = "M 492,298 C 524,250 566,150 628,40"
    stones, pendant = necklace(p)
    body = f"""<defs>{gold_defs(p)}
  <filter id="{p}blur" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="5"/></filter>
  <clipPath id="{p}blouse"><path d="{blouse}"/></clipPath>
  <clipPath id="{p}dup"><path d="{dupatta}"/></clipPath>
  <linearGradient id="{p}sheer" x1="0" y1="1" x2="1" y2="0">
    <stop offset="0" stop-color="#D8483A"/><stop offset="1" stop-color="#9E2A2B"/></linearGradient>
</defs>
<g transform="{yup(332)}">
  <path d="{blouse}" fill="url(#{p}red)"/>
  <g clip-path="url(#{p}blouse)">
    <path d="{blouse}" fill="url(#{p}buti)"/>
    <path d="{blouse}" fill="none" stroke="#7A1E1E" stroke-width="24" opacity="0.55" filter="url(#{p}blur)"/>
    <path d="M 92,238 C 90,170 94,80 98,0 M 415,238 C 417,170 413,80 409,0" fill="none" stroke="#7A1E1E" stroke-width="10" opacity="0.5" filter="url(#{p}blur)"/>
    <path d="M 60,290 C 90,306 140,312 180,314" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" opacity="0.16" filter="url(#{p}blur)"/>
    <path d="M 150,140 C 180,170 200,210 214,240" fill="none" stroke="#FFFFFF" stroke-width="22" stroke-linecap="round" opacity="0.1" filter="url(#{p}blur)"/>
  </g>
  <path d="{blouse}" fill="none" stroke="#7A1E1E" stroke-width="2.5"/>
  <path d="{neck_line}" fill="none" stroke="url(#{p}gold)" stroke-width="11" stroke-linecap="round"/>
  <path d="{neck_line}" fill="none" stroke="#C0392B" stroke-width="3" stroke-dasharray="3 5" stroke-linecap="round"/>
  <path d="{hem_l} {hem_r}" fill="none" stroke="url(#{p}gold)" stroke-width="13" stroke-linecap="round"/>
  <path d="{hem_l} {hem_r}" fill="none" stroke="#C0392B" stroke-width="3" stroke-dasharray="3 5"/>
  <path d="{dupatta}" fill="url(#{p}sheer)" opacity="0.93"/>
  <g clip-path="url(#{p}dup)">
    <path d="{dupatta}" fill="url(#{p}buti)"/>
    <path d="M 460,310 C 470,220 500,120 530,-2 M 410,300 C 440,200 470,110 480,-2" fill="none" stroke="#7A1E1E" stroke-width="14" opacity="0.35" filter="url(#{p}blur)"/>
    <path d="M 440,316 C 456,230 484,120 506,-2" fill="none" stroke="#FFFFFF" stroke-width="12" opacity="0.13" filter="url(#{p}blur)"/>
  </g>
  <path d="{dup_inner}" fill="none" stroke="url(#{p}gold)" stroke-width="16" stroke-linecap="round"/>
  <path d="{dup_inner}" fill="none" stroke="#9E2A2B" stroke-width="3" stroke-dasharray="4 6"/>
  <path d="{dup_outer}" fill="none" stroke="url(#{p}gold)" stroke-width="12" stroke-linecap="round"/>
  <path d="{dupatta}" fill="none" stroke="#7A1E1E" stroke-width="2" opacity="0.7"/>
  {"".join(stones)}
  {pendant}
</g>"""
    return svg(628, 332, body)


# --------------------------------------------------------------------------------------------
# full body (270 x 800): the face goes on at 0.27 with its centre at (135, 708.5); the upper body
# is the half body's drawing at that scale, so hair and jewellery made for one fit the other

FB_W, FB_H = 270, 800
FB_SCALE = 0.27
FB_TF = f"matrix({FB_SCALE} 0 0 {FB_SCALE} {f(135 - FB_SCALE * 256)} {f(708.5 - FB_SCALE * 546)})"

# The arms of the full figure (body pixels, y up), both drawn as a left arm of the picture (the
# bride's right) and the second mirrored. The upper arms hang inside the sleeves a little away from
# the body; her right arm hangs relaxed, elbow softly bent, the hand beside the skirt; her left
# bends more and its hand rests on the skirt at the hip. Only what lies below the sleeve's hem is
# drawn over the dress. Each: outer edge, inner edge, wrist (centre, unit axis up the forearm,
# width) and the hand's direction.
ARMS = {
    "hang": ([(30, 250), (20, 150), (16, 20), (20, -80), (40, -196), (62, -300)],
             [(104, -298), (86, -196), (74, -84), (84, 40), (94, 170), (92, 238)],
             ((83, -299), (-37 / 222.1, 219 / 222.1), 42), (0.14, -0.99)),
    "rest": ([(30, 250), (20, 150), (14, 20), (18, -72), (50, -168), (90, -257)],
             [(130, -243), (106, -160), (78, -70), (84, 40), (94, 170), (92, 238)],
             ((110, -250), (-0.335, 0.942), 42), (0.3, -0.954)),
}
HEM_CLIP_L = [(-40, 150), (100, 160), (180, 150), (180, -700), (-40, -700)]  # below the sleeve hem


def arm_path(kind, mirror_x=None):
    m = (lambda q: q) if mirror_x is None else (lambda q: (2 * mirror_x - q[0], q[1]))
    out, inner = [m(q) for q in ARMS[kind][0]], [m(q) for q in ARMS[kind][1]]
    return smooth(out) + " L" + pt(inner[0]) + " " + smooth(inner).split(" ", 1)[1] + " Z"


def limb_defs(p):
    """The skin of arms and hands: lit from the left, a little darker towards the right."""
    return (f'<linearGradient id="{p}limb" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="{2 * BODY_AXIS}" y2="-120">'
            f'<stop offset="0" stop-color="{{{{light}}}}"/><stop offset="0.45" stop-color="{{{{skin}}}}"/>'
            f'<stop offset="1" stop-color="{{{{skin}}}}"/></linearGradient>')


# One relaxed hand, drawn in its own frame: (u, v) with v running from the wrist (0) to the
# fingertips and u across the hand towards the thumb. Fingers: base centre, bend, tip, widths.
HAND_PALM = [(-21, 0), (-24, 20), (-27, 44), (-25, 62), (-10, 64), (8, 64), (22, 60), (24, 40), (23, 18), (21, 0)]
HAND_FINGERS = [((-19, 54), (-20, 80), (-19, 100), 12, 9.5),       # little
                ((-6.5, 58), (-6, 90), (-4, 117), 13, 10.5),       # ring
                ((6.5, 60), (8, 94), (11, 123), 13, 10.5),         # middle
                ((19, 55), (22, 86), (25, 111), 12.5, 10)]         # index
HAND_THUMB = ((17, 8), (31, 24), (37, 44), (35, 68), 16, 10.5)


def hand(wrist, down, size=1.0, mirror_x=None, outline=3.6, nails=True):
    """A hand with four fingers, a thumb and nails: the hand's frame put at wrist (v along the unit
    vector down, u across it, towards the thumb on the side of +x), scaled by size. mirror_x
    mirrors the result about that vertical line. Returns (fills, lines): shapes to fill with the
    skin (outlined as one) and the lines that part the fingers, as SVG elements taking fill
    and stroke from the caller's {skin} and {line}."""
    dx, dy = down
    ux, uy = -dy, dx  # across the hand, pointing to +x
    if ux < 0:
        ux, uy = -ux, -uy

    def P(q):
        u, v = q
        x = wrist[0] + (u * ux + v * dx) * size
        y = wrist[1] + (u * uy + v * dy) * size
        if mirror_x is not None:
            x = 2 * mirror_x - x
        return (x, y)

    palm = smooth([P(q) for q in HAND_PALM], closed=True)
    fingers = []
    for base, bend, tip, w0, w1 in HAND_FINGERS:
        b0 = P((base[0], base[1] - 14))  # the finger starts inside the palm
        fingers.append(tapered(b0, P(bend), P(bend), P(tip), w0 * size, w1 * size))
    t0, t1, t2, t3, tw0, tw1 = HAND_THUMB
    thumb = tapered(P(t0), P(t1), P(t2), P(t3), tw0 * size, tw1 * size)
    seps = []
    for (b1, _, tp1, _, _), (b2, _, tp2, _, _) in zip(HAND_FINGERS, HAND_FINGERS[1:]):
        m0 = ((b1[0] + b2[0]) / 2, (b1[1] + b2[1]) / 2 + 4)
        m1 = ((tp1[0] + tp2[0]) / 2, min(tp1[1], tp2[1]) - 8)
        seps.append(f"M{pt(P(m0))} L{pt(P(m1))}")
    nail_marks = []  # the nails, seen from the back of the hand: light ovals at the tips
    for base, bend, tip, w0, w1 in HAND_FINGERS + [(t0, t2, t3, tw0, tw1)]:
        a, b = P((bend[0] + (tip[0] - bend[0]) * 0.62, bend[1] + (tip[1] - bend[1]) * 0.62)), P((tip[0], tip[1] - w1 * 0.3))
        nail_marks.append(f'<path d="M{pt(a)} L{pt(b)}" stroke="#FBE6DC" stroke-width="{f(w1 * 0.5 * size)}" '
                     f'stroke-linecap="round" opacity="0.6"/>')
    ow = outline * size
    shapes = [palm] + fingers
    fills = ("".join(f'<path d="{d}" fill="none" stroke="{{line}}" stroke-width="{f(2 * ow)}" stroke-linejoin="round"/>'
                     for d in shapes + [thumb])
             + "".join(f'<path d="{d}" fill="{{skin}}"/>' for d in shapes)
             + f'<path d="{" ".join(seps)}" fill="none" stroke="{{line}}" stroke-width="{f(ow * 0.8)}" stroke-linecap="round"/>'
             + f'<path d="{thumb}" fill="{{skin}}" stroke="{{line}}" stroke-width="{f(ow * 0.8)}"/>'
             + ("".join(nail_marks) if nails else ""))
    return fills


def arm_and_hand(p, size=1.15, mask=False):
    """Both forearms below the sleeves and their hands, in body pixels, skin-filled; as a mask
    (black on the caller's white), what a dress must leave uncovered of them."""
    fill, line = ("#000000", "#000000") if mask else (f"url(#{p}limb)", "{{shadow}}")
    hands = "".join(hand(ARMS[k][2][0], ARMS[k][3], size, mirror_x=m, nails=not mask)
                    for k, m in (("hang", None), ("rest", BODY_AXIS)))
    k = "m" if mask else ""
    return (f'<clipPath id="{p}{k}hem"><path d="{poly(HEM_CLIP_L)}"/></clipPath>'
            f'<clipPath id="{p}{k}hemr"><path d="{poly(HEM_CLIP_L)}" transform="translate({2 * BODY_AXIS} 0) scale(-1 1)"/></clipPath>'
            f'<g clip-path="url(#{p}{k}hem)"><path d="{arm_path("hang")}" fill="{fill}" stroke="{line}" stroke-width="6"/></g>'
            f'<g clip-path="url(#{p}{k}hemr)"><path d="{arm_path("rest", BODY_AXIS)}" fill="{fill}" stroke="{line}" stroke-width="6"/></g>'
            + hands.replace("{skin}", fill).replace("{line}", line))


# the full figure's dupatta: over the bride's left shoulder (the right of the picture) and down
# behind her arm, so the arm, its bangles and hand stay in front of it
DUPATTA_FULL = ("M 376,324 C 418,336 470,326 492,298 C 524,250 566,150 600,40 C 630,-500 650,-1200 660,-1850 "
                "L 548,-1850 C 530,-1300 512,-600 506,-40 C 504,60 500,160 494,210 C 470,250 420,290 376,324 Z")
DUP_INNER_FULL = "M 376,324 C 420,290 470,250 494,210 C 500,160 504,60 506,-40 C 512,-600 530,-1300 548,-1850"
DUP_OUTER_FULL = "M 492,298 C 524,250 566,150 600,40 C 630,-500 650,-1200 660,-1850"
DUP_HEM_FULL = "M 548,-1850 L 660,-1850"


def wrist_bangles(p, colours, kind, width_scale=1.0):
    """Bangles stacked up the forearm from the wrist, each as wide as the arm where it sits
    (drawn as on a left arm of the picture, like the arms)."""
    (wx, wy), (ax, ay), w = ARMS[kind][2]
    nx, ny = ay, -ax  # across the forearm
    out = []
    for k, (c, sw) in enumerate(colours):
        t = 10 + k * 11
        cx, cy = wx + ax * t, wy + ay * t
        hw = (w / 2 + t * 0.05) * width_scale - sw / 2
        a = (cx - nx * hw, cy - ny * hw)
        b = (cx + nx * hw, cy + ny * hw)
        m = (cx - ax * 7, cy - ay * 7)  # the bangle's front curves down round the arm
        out.append(f'<path d="M{pt(a)} Q{pt(m)} {pt(b)}" fill="none" stroke="{c}" stroke-width="{sw}" stroke-linecap="round"/>')
    return "".join(out)

BLOUSE_FULL_L = BLOUSE_L[:6] + [("C", (95, 120), (98, 60), (106, 0)), ("C", (118, -80), (160, -170), (168, -300)),
                                ("L", (253.5, -300))]


def fullbody_svg():
    p = "u"
    # the skin under the blouse: neck and shoulders; the arms are drawn over the dress below
    sil = path(sym_at(BODY_L[:5] + [("L", (24, 160)), ("L", (96, 160)), ("L", (104, 0)), ("L", (253.5, 0))], BODY_AXIS))
    blouse = path(sym_at(BLOUSE_FULL_L, BODY_AXIS))
    jaw = path(face_to_body(head_cmds("oval"), -16))
    neckline = [("M", (194, 321)), ("C", (206, 268), (226, 246), (253.5, 244))]
    neck_line = path(neckline + reverse(mirror(neckline, BODY_AXIS))[1:])
    hems = f"M 20,160 L 94,170 M {2 * BODY_AXIS - 20},160 L {2 * BODY_AXIS - 94},170"
    stack = [("#9E2A2B", 8), ("#E8C063", 9), ("#C0392B", 11), ("#E8C063", 7), ("#C0392B", 11), ("#E8C063", 9)]
    bangles = wrist_bangles(p, stack, "hang")
    bangles_r = f'<g transform="translate({2 * BODY_AXIS} 0) scale(-1 1)">{wrist_bangles(p, stack, "rest")}</g>'
    dupatta, dup_inner, dup_outer = DUPATTA_FULL, DUP_INNER_FULL, DUP_OUTER_FULL
    stones, pendant = necklace(p)
    skirt_l = [("M", (134.5, 486)), ("L", (104, 486)), ("C", (88, 400), (40, 200), (2, 30)),
               ("C", (30, 16), (80, 8), (134.5, 8))]
    skirt = path(sym_at(skirt_l, 134.5))
    hem = "M 2,30 C 30,16 80,8 134.5,8 C 189,8 239,16 267,30"
    pleats = "".join(
        f'<path d="M {f(134.5 + k * 5)},486 C {f(134.5 + k * 9)},300 {f(134.5 + k * 14)},150 {f(134.5 + k * 17)},8" '
        f'fill="none" stroke="{"#7A1E1E" if k % 2 else "#E85A4A"}" stroke-width="{6 if k % 2 else 4}" opacity="{0.35 if k % 2 else 0.3}"/>'
        for k in range(-7, 8))
    scallops = "".join(f'<circle cx="{x}" cy="{f(44 - 0.0006 * (x - 134.5) ** 2 * 10 + 0)}" r="3" fill="#C0392B"/>'
                       for x in range(12, 262, 14))
    body = f"""<defs>{gold_defs(p)}{limb_defs(p)}
  <radialGradient id="{p}skin" gradientUnits="userSpaceOnUse" cx="200" cy="360" r="330" fx="180" fy="380">
    <stop offset="0" stop-color="{{{{light}}}}"/><stop offset="0.5" stop-color="{{{{skin}}}}"/><stop offset="1" stop-color="{{{{shadow}}}}"/></radialGradient>
  <linearGradient id="{p}skirt" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#9E2A2B"/><stop offset="0.35" stop-color="#D8483A"/><stop offset="0.65" stop-color="#C0392B"/><stop offset="1" stop-color="#7A1E1E"/></linearGradient>
  <linearGradient id="{p}redu" gradientUnits="userSpaceOnUse" x1="40" y1="330" x2="460" y2="-300">
    <stop offset="0" stop-color="#D8483A"/><stop offset="0.5" stop-color="#C0392B"/><stop offset="1" stop-color="#8E2426"/></linearGradient>
  <linearGradient id="{p}sheer" gradientUnits="userSpaceOnUse" x1="380" y1="300" x2="700" y2="-1900">
    <stop offset="0" stop-color="#D8483A"/><stop offset="1" stop-color="#9E2A2B"/></linearGradient>
  <pattern id="{p}butis" patternUnits="userSpaceOnUse" width="16" height="18">
    <g fill="#E8C063" opacity="0.8"><circle cx="4" cy="4" r="1.3"/><circle cx="12" cy="13" r="0.9"/></g></pattern>
  <filter id="{p}blur" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="5"/></filter>
  <linearGradient id="{p}goldhem" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="34">
    <stop offset="0" stop-color="#C9962E"/><stop offset="0.5" stop-color="#E8C063"/><stop offset="0.8" stop-color="#FFF1B8"/><stop offset="1" stop-color="#C9962E"/></linearGradient>
  <filter id="{p}blur1" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="1.5"/></filter>
  <clipPath id="{p}sil"><path d="{sil}"/></clipPath>
  <clipPath id="{p}blouse"><path d="{blouse}"/></clipPath>
  <clipPath id="{p}skirtc"><path d="{skirt}"/></clipPath>
</defs>
<g transform="{yup(FB_H)}">
  <g fill="url(#{p}skin)" stroke="{{{{shadow}}}}" stroke-width="1">
    <path d="M 108,14 C 106,4 114,0 122,1 C 128,2 130,8 128,14 Z"/><path d="M 161,14 C 163,4 155,0 147,1 C 141,2 139,8 141,14 Z"/>
  </g>
  <path d="M 109,5 C 114,2 122,2 127,4 M 160,5 C 155,2 147,2 142,4" fill="none" stroke="#C0392B" stroke-width="1.6"/>
  <g transform="{FB_TF}">
    <path d="{sil}" fill="url(#{p}skin)" stroke="{{{{shadow}}}}" stroke-width="6"/>
    <g clip-path="url(#{p}sil)"><path d="{jaw}" fill="{{{{shadow}}}}" opacity="0.75" filter="url(#{p}blur)"/></g>
    <path d="{blouse}" fill="url(#{p}redu)"/>
    <g clip-path="url(#{p}blouse)">
      <path d="{blouse}" fill="url(#{p}buti)"/>
      <path d="{blouse}" fill="none" stroke="#7A1E1E" stroke-width="30" opacity="0.55" filter="url(#{p}blur)"/>
      <path d="M 60,290 C 90,306 140,312 180,314" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round" opacity="0.16" filter="url(#{p}blur)"/>
    </g>
    <path d="{blouse}" fill="none" stroke="#7A1E1E" stroke-width="7"/>
    <path d="{neck_line}" fill="none" stroke="url(#{p}gold)" stroke-width="14" stroke-linecap="round"/>
    <path d="{hems}" fill="none" stroke="url(#{p}gold)" stroke-width="16" stroke-linecap="round"/>
    {"".join(stones)}
    {pendant}
  </g>
  <path d="{skirt}" fill="url(#{p}skirt)"/>
  <g clip-path="url(#{p}skirtc)">
    {pleats}
    <path d="{skirt}" fill="url(#{p}butis)"/>
    <path d="{hem}" fill="none" stroke="url(#{p}goldhem)" stroke-width="46"/>
    <path d="{hem}" fill="none" stroke="#9E2A2B" stroke-width="2" transform="translate(0 24)"/>
    <path d="{hem}" fill="none" stroke="#C9962E" stroke-width="3" stroke-dasharray="2 3" transform="translate(0 14)"/>
    {scallops}
    <path d="M 20,196 C 60,186 100,182 134.5,182 C 169,182 209,186 249,196" fill="none" stroke="url(#{p}gold)" stroke-width="7"/>
    <path d="M 20,196 C 60,186 100,182 134.5,182 C 169,182 209,186 249,196" fill="none" stroke="#C0392B" stroke-width="2" stroke-dasharray="2 4"/>
    <path d="M 70,420 C 90,300 120,160 134.5,8" fill="none" stroke="#FFFFFF" stroke-width="14" opacity="0.1" filter="url(#{p}blur1)"/>
  </g>
  <path d="{skirt}" fill="none" stroke="#7A1E1E" stroke-width="1.6"/>
  <path d="M 104,486 C 120,482 149,482 165,486 L 165,476 C 149,472 120,472 104,476 Z" fill="url(#{p}gold)" stroke="#A87A22" stroke-width="1"/>
  <g transform="{FB_TF}">
    <path d="{dupatta}" fill="url(#{p}sheer)" opacity="0.93"/>
    <path d="{dupatta}" fill="url(#{p}buti)"/>
    <path d="{dup_inner}" fill="none" stroke="url(#{p}gold)" stroke-width="30" stroke-linecap="round"/>
    <path d="{dup_inner}" fill="none" stroke="#9E2A2B" stroke-width="6" stroke-dasharray="8 12"/>
    <path d="{dup_outer}" fill="none" stroke="url(#{p}gold)" stroke-width="22" stroke-linecap="round"/>
    <path d="{DUP_HEM_FULL}" fill="none" stroke="url(#{p}gold)" stroke-width="40"/>
    <path d="{dupatta}" fill="none" stroke="#7A1E1E" stroke-width="5" opacity="0.7"/>
  </g>
  <g transform="{FB_TF}">{arm_and_hand(p)}{bangles}{bangles_r}</g>
</g>"""
    return svg(FB_W, FB_H, body)


if __name__ == "__main__":
    write(HERE, "face.svg", face_svg())
    write(HERE, "eyes.svg", eyes_svg())
    write(HERE, "sclera.svg", sclera_svg())
    write(HERE, "brows.svg", brows_svg())
    write(HERE, "hair.svg", hair_svg())
    write(HERE, "halfbody.svg", halfbody_svg())
    write(HERE, "dress.svg", dress_svg())
    write(HERE, "fullbody.svg", fullbody_svg())
