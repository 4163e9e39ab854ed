#!/usr/bin/env python3
"""Writes the makeup studio's SVG templates, its manifest file and its composites.

The data files (assets/data/MakeupData.plist, MakeupEraserData.plist) are the one source of the
studio's counts, prefixes and places: this script reads them and makes every picture they name,
so a new sub-item in the data is a new colour in the tables below and nothing else.

    python3 -m MakeupScene.make_studio   # from assets/art; scripts/art runs it after the other manifests

writes the SVGs beside this file, assets/manifest/studio.jsonl and assets/contact/studio_*.json.
Commit all of them. Face make-up is drawn in face-canvas pixels (316 x 381, y up) with the
bride's own geometry (assets/art/bride/make_bride.py), so it lands on her lips, lids and cheeks.
"""
import json
import math
import os
import plistlib

from bride import figures
from bride import make_bride as mb
from kit.files import ASSETS, MANIFEST, dumps, write, write_manifest
from kit.files import entry as manifest_entry
from kit.svg import f, mirror, path, svg, yup

HERE = os.path.dirname(os.path.abspath(__file__))

SRC = "art/MakeupScene/"
ON, OFF = "inline", "none"


def T(name):
    """A template parameter, filled from the manifest entry."""
    return "{{" + name + "}}"


def shade(hexcol, k):
    """Darker (k < 1) or lighter (k > 1, towards white) version of a colour."""
    h = hexcol.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if k <= 1:
        r, g, b = (int(c * k) for c in (r, g, b))
    else:
        t = min(1.0, k - 1)
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


GOLD_DEFS = '''
  <linearGradient id="{p}gold" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#FFF1B8"/><stop offset="0.4" stop-color="#E8C063"/><stop offset="1" stop-color="#A87A22"/>
  </linearGradient>
  <radialGradient id="{p}goldb" cx="0.35" cy="0.3" r="0.75">
    <stop offset="0" stop-color="#FFF8D8"/><stop offset="0.45" stop-color="#E8C063"/><stop offset="1" stop-color="#A87A22"/>
  </radialGradient>
  <radialGradient id="{p}pearl" cx="0.35" cy="0.3" r="0.75">
    <stop offset="0" stop-color="#FFFFFF"/><stop offset="0.6" stop-color="#F6EEE6"/><stop offset="1" stop-color="#C8B8B0"/>
  </radialGradient>
  <radialGradient id="{p}silver" cx="0.35" cy="0.3" r="0.75">
    <stop offset="0" stop-color="#F4F4F6"/><stop offset="0.5" stop-color="#A8A8B0"/><stop offset="1" stop-color="#5E5E68"/>
  </radialGradient>
  <filter id="{p}drop" x="-30%" y="-30%" width="160%" height="160%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="1.2"/><feOffset dx="1" dy="1.5" result="o"/>
    <feFlood flood-color="#5B2A4A" flood-opacity="0.35"/><feComposite in2="o" operator="in"/>
    <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
  </filter>'''


def gold_defs(p):
    return GOLD_DEFS.replace("{p}", p)


def gem(x, y, r, colour, p, rim=True):
    """A cabochon stone with a gold rim and a glint (y-up coordinates)."""
    out = ""
    if rim:
        out += f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r + 1.6)}" fill="url(#{p}gold)" stroke="#8A6418" stroke-width="0.6"/>'
    out += (f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{colour}" stroke="{shade(colour, 0.6)}" stroke-width="0.6"/>'
            f'<circle cx="{f(x - r * 0.35)}" cy="{f(y + r * 0.35)}" r="{f(max(0.7, r * 0.32))}" fill="#FFFFFF" opacity="0.8"/>')
    return out


def pearl(x, y, r, p):
    return (f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="url(#{p}pearl)" stroke="#B8A8A0" stroke-width="0.5"/>'
            f'<circle cx="{f(x - r * 0.35)}" cy="{f(y + r * 0.35)}" r="{f(max(0.6, r * 0.3))}" fill="#FFFFFF"/>')


# --------------------------------------------------------------------------------------------
# the data files

def load(name):
    with open(os.path.join(ASSETS, "data", name), "rb") as fh:
        return plistlib.load(fh)


ITEMS = load("MakeupData.plist")
ERASERS = load("MakeupEraserData.plist")
BY_CODE = {i["Item Code"]: i for i in ITEMS}


def point(s):
    a, b = s.strip("{}").split(",")
    return float(a), float(b)


ENTRIES = []  # manifest lines, in order
NAMED = set()


def entry(out, src, size, params=None, kind="svg"):
    if out in NAMED:
        return
    NAMED.add(out)
    ENTRIES.append(manifest_entry(out, src, size, params, kind))


def subitems(code):
    i = BY_CODE[code]
    return i["Subitems Name Prefix"], i["Subitems Count"]


def thumbs(code):
    i = BY_CODE[code]
    return i.get("Thumbnails Name Prefix", ""), i["Subitems Count"]


# --------------------------------------------------------------------------------------------
# colours of the painted items' sub-items (one per sub-item, in table order)

LIPSTICK = ["#C8102E", "#D8466E", "#F06A5A", "#8E1F4A", "#C98A78", "#7A1B2A", "#6E2350", "#F29A7E",
            "#D61F7A", "#A4402C"]
LIPLINER = ["#8E1020", "#B33A5A", "#6A1838", "#7A3E30", "#5A1A40", "#C9503E", "#A0685A", "#5E1420"]
GLOSS = [("#FFFFFF", 0), ("#F7A1C0", 1), ("#F9B48E", 0), ("#E0304E", 0), ("#E8C063", 1), ("#B0306A", 1),
         ("#E0A898", 0), ("#C89AD8", 1)]  # tint, glitter
EYESHADOW = [("#D4A23C", 1), ("#A8693A", 1), ("#E07A94", 0), ("#7E3A6E", 0), ("#2E8B62", 1), ("#2E4A8C", 0),
             ("#3A3036", 0), ("#C0622E", 1), ("#F0A070", 0), ("#A884C8", 1)]  # colour, shimmer
EYELINER = [("#141014", 0), ("#4A2A1A", 0), ("#1C2E6E", 0), ("#15604A", 0), ("#4E1A48", 0), ("#C9962E", 1),
            ("#16807E", 0), ("#6A1420", 0)]  # colour, glitter
BROWPENCIL = ["#3A2418", "#181010", "#6A4A38", "#7A3A22", "#6E5E52", "#2A1A12"]
BLUSH = ["#F07898", "#F59A7A", "#F0705A", "#D85A78", "#B03A62", "#B8724A", "#B07090", "#F5A05A"]
MASCARA = ["#101010", "#4A2A18", "#1C2A6A", "#4A1A4A", "#0E5A40", "#5A1020"]
LENSES = [figures.IRIS[1], figures.IRIS[2], figures.IRIS[3],
          dict(iris="#3A78C8", irisdark="#173A70", irislight="#8CC0F0"),
          dict(iris="#4E9A5A", irisdark="#1E4A26", irislight="#A0D8A0"),
          dict(iris="#8A98A6", irisdark="#3E4650", irislight="#D0DAE4"),
          dict(iris="#7A58B8", irisdark="#3A2266", irislight="#C0A8EC"),
          dict(iris="#C8902E", irisdark="#6A4410", irislight="#F0CC78")]
# studio hair: (hair colour key or colours, style); 1 and 5 are the bride's own pictures
HAIR = {2: (figures.HAIR[2], "B"), 3: (figures.HAIR[3], "C"),
        4: (dict(hair="#5A3220", hairdark="#2A140A", hairlight="#9A6040"), "A"),
        6: (dict(hair="#1A1210", hairdark="#080504", hairlight="#4A3A34"), "B"),
        7: (dict(hair="#7A4A2A", hairdark="#3A200E", hairlight="#C08A58"), "D"),
        8: (dict(hair="#4A1A1E", hairdark="#220A0C", hairlight="#8A3A40"), "C")}
# dress-up hair n is studio hair n on the full figure, so the bride keeps the hair she wore
DRESSUP_HAIR = {1: (figures.HAIR[1], "A"), 2: (figures.HAIR[2], "B"), 3: (figures.HAIR[3], "C"),
                4: (HAIR[4][0], "A"), 5: (figures.HAIR[5], "D"),
                6: (HAIR[6][0], "B"), 7: (HAIR[7][0], "D"), 8: (HAIR[8][0], "C")}


# --------------------------------------------------------------------------------------------
# painted make-up (face pixels, y up); each picture is revealed along the applier's path, so it is
# drawn exactly where that make-up belongs and is transparent everywhere else

LIPS_UPPER = f"{mb.LIP_UP} {mb.LIP_MOUTH} Z"
LIPS_LOWER = f"M 112,78 {mb.LIP_LOW} {mb.LIP_MOUTH} Z"
LIPS_AT = (95, 45, 105, 48)       # canvas size and lower-left in the face
EYES_AT = (300, 110, 4, 155)
BLUSH_AT = (285, 95, 14, 70)
BROWS_AT = (210, 44, 51, 210)


def canvas(at, defs, body):
    w, h, ox, oy = at
    return svg(w, h, f"<defs>{defs}</defs>\n<g transform=\"{yup(h, ox, oy)}\">{body}</g>")


def lipstick_svg():
    defs = f'''
  <linearGradient id="up" gradientUnits="userSpaceOnUse" x1="0" y1="70" x2="0" y2="87">
    <stop offset="0" stop-color="{T("d")}"/><stop offset="1" stop-color="{T("c")}"/></linearGradient>
  <linearGradient id="lo" gradientUnits="userSpaceOnUse" x1="0" y1="53" x2="0" y2="70">
    <stop offset="0" stop-color="{T("c")}"/><stop offset="0.7" stop-color="{T("c")}"/><stop offset="1" stop-color="{T("d")}"/></linearGradient>
  <filter id="soft" x="-10%" y="-20%" width="120%" height="140%"><feGaussianBlur stdDeviation="0.8"/></filter>
  <filter id="blur" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1.6"/></filter>'''
    body = f'''
  <g filter="url(#soft)" opacity="0.95">
    <path d="{LIPS_UPPER}" fill="url(#up)" stroke="{T("c")}" stroke-width="2.4" stroke-linejoin="round"/>
    <path d="{LIPS_LOWER}" fill="url(#lo)" stroke="{T("c")}" stroke-width="2.4" stroke-linejoin="round"/>
  </g>
  <path d="M 111,78.5 C 126,70 140,68 152.5,69 C 165,68 179,70 194,78.5" fill="none" stroke="{T("d")}" stroke-width="1.8" stroke-linecap="round" opacity="0.8"/>
  <ellipse cx="147" cy="61.5" rx="13" ry="3.4" fill="{T("l")}" opacity="0.55" filter="url(#blur)"/>
  <ellipse cx="146" cy="61" rx="6" ry="1.4" fill="#FFFFFF" opacity="0.45"/>
  <ellipse cx="136" cy="80.5" rx="6" ry="1.8" fill="#FFFFFF" opacity="0.22" filter="url(#blur)"/>
  <ellipse cx="169" cy="80.5" rx="6" ry="1.8" fill="#FFFFFF" opacity="0.18" filter="url(#blur)"/>'''
    return canvas(LIPS_AT, defs, body)


def lipliner_svg():
    defs = '''
  <filter id="soft" x="-10%" y="-20%" width="120%" height="140%"><feGaussianBlur stdDeviation="0.55"/></filter>
  <clipPath id="lips"><path d="''' + LIPS_UPPER + '''"/><path d="''' + LIPS_LOWER + '''"/></clipPath>'''
    body = f'''
  <g clip-path="url(#lips)" opacity="0.35">
    <path d="{mb.LIP_UP}" fill="none" stroke="{T("c")}" stroke-width="9" filter="url(#soft)"/>
    <path d="M 112,78 {mb.LIP_LOW}" fill="none" stroke="{T("c")}" stroke-width="9" filter="url(#soft)"/>
  </g>
  <g filter="url(#soft)" stroke="{T("c")}" stroke-width="2.8" stroke-linecap="round" fill="none" opacity="0.95">
    <path d="{mb.LIP_UP}"/><path d="M 112,78 {mb.LIP_LOW}"/>
  </g>'''
    return canvas(LIPS_AT, defs, body)


def gloss_svg():
    glitter = "".join(
        f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="#FFFFFF"/>'
        for x, y, r in [(128, 62, 0.9), (140, 58, 0.7), (158, 60, 1), (171, 63, 0.8), (183, 70, 0.7),
                        (120, 70, 0.7), (150, 65, 0.6), (164, 57, 0.7), (133, 79, 0.8), (172, 80, 0.7),
                        (146, 82, 0.6), (122, 76, 0.6), (186, 76, 0.6), (156, 79, 0.6)])
    defs = '''
  <filter id="blur" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1.4"/></filter>
  <filter id="soft" x="-10%" y="-20%" width="120%" height="140%"><feGaussianBlur stdDeviation="0.8"/></filter>
  <clipPath id="lips"><path d="''' + LIPS_UPPER + '''"/><path d="''' + LIPS_LOWER + '''"/></clipPath>'''
    body = f'''
  <g filter="url(#soft)" opacity="{T("tint")}">
    <path d="{LIPS_UPPER}" fill="{T("c")}"/><path d="{LIPS_LOWER}" fill="{T("c")}"/>
  </g>
  <g clip-path="url(#lips)">
    <ellipse cx="150" cy="62" rx="24" ry="5" fill="#FFFFFF" opacity="0.6" filter="url(#blur)"/>
    <ellipse cx="146" cy="61.5" rx="10" ry="2" fill="#FFFFFF" opacity="0.8"/>
    <ellipse cx="136" cy="81" rx="9" ry="2.2" fill="#FFFFFF" opacity="0.45" filter="url(#blur)"/>
    <ellipse cx="170" cy="81" rx="9" ry="2.2" fill="#FFFFFF" opacity="0.4" filter="url(#blur)"/>
    <g display="{T("glitter")}" opacity="0.9">{glitter}</g>
  </g>'''
    return canvas(LIPS_AT, defs, body)


def lid_region(side):
    """The lid from the lash line up towards the brow, with a small wing at the outer corner."""
    back = [("C", s[2], s[1], s[0]) for s in reversed(mb.EYE_UP)]
    cmds = ([("M", (33, 207)), ("C", (38, 229), (62, 242), (93, 243)),
             ("C", (120, 243), (136, 231), (141, 205)), ("L", mb.EYE_I)] + back +
            [("C", (46, 203), (40, 205), (33, 207)), ("Z",)])
    return cmds if side == "L" else mirror(cmds, mb.EYE_AXIS)


def eye_window():
    """Mask that keeps make-up off the eyes themselves (the sclera and the iris)."""
    eyes = "".join(f'<path d="{path(mb.eye_cmds(s))}" fill="#000000"/>' for s in "LR")
    return (f'<mask id="noeye" maskUnits="userSpaceOnUse" x="0" y="150" width="320" height="120">'
            f'<rect x="0" y="150" width="320" height="120" fill="#FFFFFF"/>{eyes}</mask>')


def eyeshadow_svg():
    specks = []
    for s in "LR":
        for x, y, r in [(60, 214, 1.1), (75, 220, 0.9), (92, 224, 1.2), (108, 222, 0.9), (122, 216, 1),
                        (68, 226, 0.8), (100, 230, 0.8), (84, 216, 0.7), (115, 228, 0.7), (52, 210, 0.8)]:
            xx = x if s == "L" else 2 * mb.EYE_AXIS - x
            specks.append(f'<circle cx="{f(xx)}" cy="{y}" r="{r}" fill="#FFFFFF"/>')
    regions = "".join(f'<path d="{path(lid_region(s))}"/>' for s in "LR")
    corners = "".join(
        f'<ellipse cx="{f(x)}" cy="211" rx="15" ry="9" fill="{T("d")}" opacity="0.55"/>'
        for x in (44, 2 * mb.EYE_AXIS - 44))
    defs = f'''
  <linearGradient id="fade" gradientUnits="userSpaceOnUse" x1="0" y1="200" x2="0" y2="244">
    <stop offset="0" stop-color="{T("c")}" stop-opacity="0.95"/><stop offset="0.45" stop-color="{T("c")}" stop-opacity="0.75"/>
    <stop offset="1" stop-color="{T("c")}" stop-opacity="0"/></linearGradient>
  <filter id="soft" x="-10%" y="-30%" width="120%" height="160%"><feGaussianBlur stdDeviation="2.2"/></filter>
  <filter id="blur4" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="4"/></filter>
  {eye_window()}
  <clipPath id="lids">{regions}</clipPath>'''
    body = f'''
  <g mask="url(#noeye)">
    <g filter="url(#soft)">
      <g fill="url(#fade)">{regions}</g>
      <g clip-path="url(#lids)" filter="url(#blur4)">{corners}</g>
    </g>
    <g clip-path="url(#lids)" display="{T("shimmer")}" opacity="0.8">{"".join(specks)}</g>
  </g>'''
    return canvas(EYES_AT, defs, body)


def liner_shape(side):
    """The liner along the upper lash line, thicker to the outside, ending in a short wing."""
    top, low = [], []
    for i in range(25):
        t = 2 * i / 24
        (x, y), (dx, dy) = mb.upper_point(t)
        n = math.hypot(dx, dy) or 1
        nx, ny = -dy / n, dx / n
        if ny < 0:
            nx, ny = -nx, -ny
        w = 1.0 + 3.2 * (1 - t / 2) ** 1.4
        top.append((x + nx * w, y + ny * w))
        low.append((x - nx * 0.9, y - ny * 0.9))
    cmds = [("M", (29, 214))] + [("L", q) for q in top] + [("L", q) for q in reversed(low)] + \
           [("L", (47, 201.5)), ("Z",)]
    return cmds if side == "L" else mirror(cmds, mb.EYE_AXIS)


def eyeliner_svg():
    shapes = "".join(f'<path d="{path(liner_shape(s))}"/>' for s in "LR")
    sparkle = []
    for s in "LR":
        for t in (0.1, 0.35, 0.6, 0.9, 1.2, 1.5):
            (x, y), _ = mb.upper_point(t)
            xx = x if s == "L" else 2 * mb.EYE_AXIS - x
            sparkle.append(f'<circle cx="{f(xx)}" cy="{f(y + 1.8)}" r="0.8" fill="#FFF8D8"/>')
    defs = f'''
  <linearGradient id="ink" gradientUnits="userSpaceOnUse" x1="0" y1="198" x2="0" y2="226">
    <stop offset="0" stop-color="{T("c")}"/><stop offset="1" stop-color="{T("l")}"/></linearGradient>
  <filter id="soft" x="-10%" y="-30%" width="120%" height="160%"><feGaussianBlur stdDeviation="0.4"/></filter>'''
    body = f'''
  <g fill="url(#ink)" filter="url(#soft)">{shapes}</g>
  <g display="{T("glitter")}">{"".join(sparkle)}</g>'''
    return canvas(EYES_AT, defs, body)


def lashes(side, count, lengths, width, bend, t0=0.02, t1=1.25, lower=False):
    """Lashes along the upper (or lower) lid of one eye, outer corner first (make_bride's lash)."""
    out = []
    for i in range(count):
        u = i / max(1, count - 1)
        t = t0 + (t1 - t0) * u
        (x, y), _ = mb.upper_point(min(t, 1.999))
        ang = math.radians(165 - 85 * u)
        length = lengths[0] + (lengths[1] - lengths[0]) * u
        if lower:
            seg = mb.EYE_LO[1] if u < 0.5 else mb.EYE_LO[0]
            tt = 1 - (u * 2 if u < 0.5 else (u - 0.5) * 2)
            x, y = mb.bez(*seg, tt)
            ang = math.radians(200 + 60 * u)
            out.append(mb.lash_shape((x, y - 0.5), (math.cos(ang), math.sin(ang)), length, width, 1.5))
        else:
            out.append(mb.lash_shape((x, y + 1), (math.cos(ang), math.sin(ang)), length, width, bend))
    d = " ".join(out)
    return f'<path d="{d}" transform="{mb.side_tf(side)}"/>'


MASCARA_STYLES = {
    # style: upper lashes (count, (outer, inner) lengths, width, bend), lower lashes or None
    1: ((13, (12, 8), 2.6, -3), None),
    2: ((20, (13, 9), 3.4, -3), None),
    3: ((14, (18, 11), 2.6, -6.5), None),
    4: ((18, (22, 9), 3.2, -5), (7, (6, 5), 2)),
}


def mascara_svg():
    """One colour coat on the lash line (item 109) or a lash style (item 110) in a colour."""
    coat = "".join(f'<path d="{path(mb.upper_edge(s))}" fill="none" stroke="{T("c")}" stroke-width="3.4" '
                   f'stroke-linecap="round"/>' + lashes(s, 11, (7, 5), 2.2, -2) for s in "LR")
    styles = []
    for k, (up, low) in MASCARA_STYLES.items():
        count, lengths, width, bend = up
        g = "".join(lashes(s, count, lengths, width, bend) for s in "LR")
        if low:
            g += "".join(lashes(s, low[0], low[1], low[2], 0, lower=True) for s in "LR")
        styles.append(f'<g display="{T("s" + str(k))}">{g}</g>')
    defs = '<filter id="soft" x="-10%" y="-30%" width="120%" height="160%"><feGaussianBlur stdDeviation="0.3"/></filter>'
    body = f'''
  <g fill="{T("c")}" filter="url(#soft)">
    <g display="{T("coat")}">{coat}</g>
    {"".join(styles)}
  </g>'''
    return canvas(EYES_AT, defs, body)


def browfill_svg():
    strokes = []
    for cmds in (mb.BROW_L, mb.BROW_R):
        left = cmds is mb.BROW_L
        for i in range(16):
            t = i / 15
            x0 = 127 - t * 70
            y0 = 226 + 13 * math.sin(min(1, t * 1.3) * math.pi / 2) - 1.5
            x1, y1 = x0 - 8, y0 + 5 - t * 4
            if not left:
                x0, x1 = mb._brow_x(x0), mb._brow_x(x1)
            strokes.append(f"M {f(x0)},{f(y0)} Q {f((x0 + x1) / 2)},{f(y1 + 1)} {f(x1)},{f(y1)}")
    shapes = f'<path d="{path(mb.BROW_L)}"/><path d="{path(mb.BROW_R)}"/>'
    defs = f'''
  <filter id="soft" x="-10%" y="-30%" width="120%" height="160%"><feGaussianBlur stdDeviation="0.6"/></filter>
  <clipPath id="brows">{shapes}</clipPath>'''
    body = f'''
  <g filter="url(#soft)">
    <g fill="{T("c")}" opacity="0.72" stroke="{T("c")}" stroke-width="1.6" stroke-linejoin="round">{shapes}</g>
    <g clip-path="url(#brows)"><path d="{" ".join(strokes)}" fill="none" stroke="{T("d")}" stroke-width="1.4" stroke-linecap="round" opacity="0.8"/></g>
  </g>'''
    return canvas(BROWS_AT, defs, body)


def blush_svg():
    cheeks = ""
    for x, a in ((88, 14), (225, -14)):
        cheeks += (f'<ellipse cx="{x}" cy="121" rx="47" ry="28" fill="url(#blush)" '
                   f'transform="rotate({a} {x} 121)"/>')
    defs = f'''
  <radialGradient id="blush" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="{T("c")}" stop-opacity="0.62"/><stop offset="0.5" stop-color="{T("c")}" stop-opacity="0.38"/>
    <stop offset="1" stop-color="{T("c")}" stop-opacity="0"/></radialGradient>
  <filter id="soft" x="-20%" y="-30%" width="140%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>'''
    body = f'''<g filter="url(#soft)">{cheeks}</g>
  <g opacity="0.25"><ellipse cx="96" cy="128" rx="18" ry="7" fill="#FFFFFF" filter="url(#soft)"/>
  <ellipse cx="217" cy="128" rx="18" ry="7" fill="#FFFFFF" filter="url(#soft)"/></g>'''
    return canvas(BLUSH_AT, defs, body)


# --------------------------------------------------------------------------------------------
# jewellery (face pixels, y up); sub-item 1 of each is "none" (every style hidden)

EARRINGS_AT = (360, 450, -22, -160)  # centred at face (158, 65); lobes at (28, 137) and (285, 137)
NECKLACE_AT = (260, 230, 26.5, -195)  # centred at face (156.5, -80), over the blouse
NOSERING_AT = (240, 250, 46, -1)  # centred on the ring at face (166, 124)
BINDI_AT = (70, 70, 121.5, 233)  # centred at face (156.5, 268)
LOBE = (28, 136)

RUBY, EMERALD, SAPPHIRE, DIAMOND = "#C0392B", "#1E8E5A", "#2E5AAC", "#EAF4FF"


def jhumka(p, metal, enamel):
    x, y = LOBE
    bell = (f'M {x - 15},{y - 44} C {x - 14},{y - 26} {x - 8},{y - 20} {x},{y - 19} '
            f'C {x + 8},{y - 20} {x + 14},{y - 26} {x + 15},{y - 44} Z')
    beads = "".join(pearl(x - 14 + 4 * i, y - 48 - (2 if i % 2 else 0), 1.9, p) for i in range(8))
    return f'''<g filter="url(#{p}drop)">
    <circle cx="{x}" cy="{y}" r="6.5" fill="url(#{p}{metal})" stroke="#7A5A18" stroke-width="0.8"/>
    {gem(x, y, 3, enamel, p, rim=False)}
    <path d="M {x},{y - 6} L {x},{y - 19}" stroke="url(#{p}{metal})" stroke-width="2.4"/>
    <circle cx="{x}" cy="{y - 14}" r="3" fill="url(#{p}{metal})"/>
    <path d="{bell}" fill="url(#{p}{metal})" stroke="#7A5A18" stroke-width="1"/>
    <path d="M {x - 12},{y - 34} C {x - 6},{y - 37} {x + 6},{y - 37} {x + 12},{y - 34}" fill="none" stroke="{enamel}" stroke-width="3"/>
    <path d="M {x - 9},{y - 26} L {x + 9},{y - 26}" stroke="#FFF1B8" stroke-width="1" opacity="0.7"/>
    {beads}</g>'''


def chandbali(p):
    x, y = LOBE
    moon = (f'M {x - 22},{y - 22} C {x - 22},{y - 52} {x + 22},{y - 52} {x + 22},{y - 22} '
            f'C {x + 12},{y - 34} {x - 12},{y - 34} {x - 22},{y - 22} Z')
    stones = "".join(gem(x + 19 * math.cos(a), y - 30 - 14 * math.sin(a), 2.2, c, p, rim=False)
                     for a, c in zip([math.radians(d) for d in (200, 235, 270, 305, 340)],
                                     [EMERALD, RUBY, DIAMOND, RUBY, EMERALD]))
    drops = "".join(pearl(x - 20 + 5 * i, y - 50 - 3 * math.sin(i / 8 * math.pi), 2, p) for i in range(9))
    return f'''<g filter="url(#{p}drop)">
    <circle cx="{x}" cy="{y}" r="5.5" fill="url(#{p}gold)" stroke="#7A5A18" stroke-width="0.8"/>
    {gem(x, y, 2.6, DIAMOND, p, rim=False)}
    <path d="M {x},{y - 5} L {x},{y - 16}" stroke="url(#{p}gold)" stroke-width="2"/>
    {gem(x, y - 18, 3.2, RUBY, p)}
    <path d="{moon}" fill="url(#{p}gold)" stroke="#7A5A18" stroke-width="1"/>
    {stones}{drops}</g>'''


def pearl_drops(p):
    x, y = LOBE
    return f'''<g filter="url(#{p}drop)">
    {pearl(x, y, 4.5, p)}
    <path d="M {x},{y - 4} L {x},{y - 40}" stroke="url(#{p}gold)" stroke-width="1.2"/>
    {pearl(x, y - 12, 3.2, p)}{pearl(x, y - 21, 3.4, p)}{pearl(x, y - 30, 3.6, p)}
    <path d="M {x},{y - 36} C {x - 7},{y - 40} {x - 7},{y - 50} {x},{y - 55} C {x + 7},{y - 50} {x + 7},{y - 40} {x},{y - 36} Z"
          fill="url(#{p}pearl)" stroke="#B8A8A0" stroke-width="0.6"/>
    <circle cx="{x - 2}" cy="{y - 43}" r="1.4" fill="#FFFFFF"/></g>'''


def drop_earring(p, stone):
    x, y = LOBE
    frame = (f'M {x},{y - 8} C {x - 12},{y - 22} {x - 13},{y - 36} {x},{y - 44} '
             f'C {x + 13},{y - 36} {x + 12},{y - 22} {x},{y - 8} Z')
    inner = (f'M {x},{y - 13} C {x - 8},{y - 23} {x - 9},{y - 34} {x},{y - 39} '
             f'C {x + 9},{y - 34} {x + 8},{y - 23} {x},{y - 13} Z')
    return f'''<g filter="url(#{p}drop)">
    {gem(x, y, 3.2, DIAMOND, p)}
    <path d="{frame}" fill="url(#{p}gold)" stroke="#7A5A18" stroke-width="1"/>
    <path d="{inner}" fill="{stone}" stroke="{shade(stone, 0.55)}" stroke-width="0.8"/>
    <ellipse cx="{x - 3}" cy="{y - 22}" rx="2" ry="4" fill="#FFFFFF" opacity="0.6"/>
    {pearl(x, y - 48, 2.6, p)}</g>'''


def hoops(p):
    x, y = LOBE
    dots = "".join(f'<circle cx="{f(x + 17 * math.cos(a))}" cy="{f(y - 17 + 17 * math.sin(a))}" r="1.6" fill="{DIAMOND}" stroke="#9AA8C0" stroke-width="0.4"/>'
                   for a in [math.radians(d) for d in range(-170, 10, 20)])
    return f'''<g filter="url(#{p}drop)">
    <circle cx="{x}" cy="{y - 17}" r="17" fill="none" stroke="url(#{p}gold)" stroke-width="3.6"/>
    {dots}</g>'''


def both_ears(g):
    return g + f'<g transform="translate({f(2 * mb.FACE_AXIS)} 0) scale(-1 1)">{g}</g>'


def earring_pieces(p):
    """One earring of each style, hanging from the left lobe."""
    return {2: jhumka(p, "gold", RUBY), 3: chandbali(p), 4: pearl_drops(p), 5: drop_earring(p, RUBY),
           6: jhumka(p, "gold", EMERALD), 7: jhumka(p, "silver", "#5E6A78"), 8: hoops(p)}


def earring_styles(p):
    return {k: both_ears(g) for k, g in earring_pieces(p).items()}


def jewel_svg(at, styles, key, p):
    w, h, ox, oy = at
    groups = "".join(f'<g display="{T(key + str(k))}">{g}</g>' for k, g in styles.items())
    body = f'<defs>{gold_defs(p)}</defs>\n<g transform="{yup(h, ox, oy)}">{groups}</g>'
    return svg(w, h, body, viewbox=T("viewbox"))


def u_curve(depth, half, top=-30, cx=156.5):
    """Points of a necklace line hanging from (cx -/+ half, top) down to depth below it."""
    return [(cx - half * math.cos(math.pi * i / 30), top - depth * math.sin(math.pi * i / 30)) for i in range(31)]


def pts_path(pts):
    return "M " + " L ".join(f"{f(x)},{f(y)}" for x, y in pts)


def necklace_styles(p):
    cx = mb.FACE_AXIS
    out = {}
    # gold choker on the neck with a row of drops
    out[2] = f'''<g filter="url(#{p}drop)">
    <path d="M 108,-6 C 130,-20 183,-20 205,-6 L 205,-18 C 183,-32 130,-32 108,-18 Z" fill="url(#{p}gold)" stroke="#7A5A18" stroke-width="1"/>
    {"".join(gem(112 + i * 11.2, -20 - 5 * math.sin(i / 8 * math.pi), 2.4, RUBY, p, rim=False) for i in range(9))}
    {"".join(pearl(112 + i * 11.2, -30 - 6 * math.sin(i / 8 * math.pi), 2, p) for i in range(9))}</g>'''
    # kundan collar with a pendant
    pts = u_curve(70, 70)
    stones = "".join(gem(x, y, 4.2 if i % 2 == 0 else 3, [RUBY, DIAMOND, EMERALD][i % 3], p)
                     for i, (x, y) in enumerate(pts[1:-1:3]))
    out[3] = f'''<g filter="url(#{p}drop)">
    <path d="{pts_path(pts)}" fill="none" stroke="url(#{p}gold)" stroke-width="11" stroke-linecap="round"/>
    {stones}
    <path d="M {cx - 14},-98 C {cx - 16},-112 {cx - 8},-124 {cx},-130 C {cx + 8},-124 {cx + 16},-112 {cx + 14},-98 Z" fill="url(#{p}gold)" stroke="#7A5A18" stroke-width="1"/>
    {gem(cx, -112, 6, RUBY, p, rim=False)}
    {"".join(pearl(cx - 10 + 5 * i, -134 - 2 * (i % 2), 2.2, p) for i in range(5))}</g>'''
    # pearl rani haar: three strands
    strands = ""
    for k, (depth, half) in enumerate([(60, 66), (82, 76), (104, 86)]):
        pts = u_curve(depth, half, top=-28 - 3 * k)
        strands += "".join(pearl(x, y, 2.6, p) for x, y in pts[::1])
    out[4] = f'''<g filter="url(#{p}drop)">{strands}
    {gem(cx, -140, 5, EMERALD, p)}{pearl(cx, -151, 3.4, p)}</g>'''
    # ruby pendant on a fine chain
    pts = u_curve(58, 62)
    out[5] = f'''<g filter="url(#{p}drop)">
    <path d="{pts_path(pts)}" fill="none" stroke="url(#{p}gold)" stroke-width="2"/>
    <path d="M {cx},-86 C {cx - 16},-98 {cx - 16},-118 {cx},-128 C {cx + 16},-118 {cx + 16},-98 {cx},-86 Z" fill="url(#{p}gold)" stroke="#7A5A18" stroke-width="1"/>
    <path d="M {cx},-92 C {cx - 11},-101 {cx - 11},-116 {cx},-122 C {cx + 11},-116 {cx + 11},-101 {cx},-92 Z" fill="{RUBY}" stroke="#7A1E1E" stroke-width="0.8"/>
    <ellipse cx="{cx - 4}" cy="-104" rx="2.4" ry="5" fill="#FFFFFF" opacity="0.55"/>
    {pearl(cx, -133, 3, p)}</g>'''
    # emerald choker with drops
    out[6] = f'''<g filter="url(#{p}drop)">
    <path d="M 106,-4 C 130,-18 183,-18 207,-4 L 207,-16 C 183,-30 130,-30 106,-16 Z" fill="url(#{p}gold)" stroke="#7A5A18" stroke-width="1"/>
    {"".join(gem(111 + i * 13, -17 - 5 * math.sin(i / 7 * math.pi), 3.4, EMERALD, p, rim=False) for i in range(8))}
    {"".join(f'<path d="M {f(111 + i * 13)},{f(-24 - 5 * math.sin(i / 7 * math.pi))} l 0,-8" stroke="url(#{p}gold)" stroke-width="1.4"/>' + gem(111 + i * 13, -36 - 5 * math.sin(i / 7 * math.pi), 2.6, EMERALD, p) for i in range(8))}</g>'''
    # temple coins
    pts = u_curve(80, 74)
    coins = "".join(f'<circle cx="{f(x)}" cy="{f(y - 7)}" r="7.2" fill="url(#{p}goldb)" stroke="#7A5A18" stroke-width="0.9"/>'
                    f'<circle cx="{f(x)}" cy="{f(y - 7)}" r="4.2" fill="none" stroke="#A87A22" stroke-width="0.8"/>'
                    for x, y in pts[2:-1:3])
    out[7] = f'''<g filter="url(#{p}drop)">
    <path d="{pts_path(pts)}" fill="none" stroke="url(#{p}gold)" stroke-width="3"/>{coins}
    {gem(cx, -126, 5.5, RUBY, p)}</g>'''
    # polki diamonds: a wide collar of white stones
    pts = u_curve(66, 72)
    inner = u_curve(52, 58, top=-32)
    out[8] = f'''<g filter="url(#{p}drop)">
    <path d="{pts_path(pts)}" fill="none" stroke="url(#{p}gold)" stroke-width="14" stroke-linecap="round"/>
    {"".join(gem(x, y, 4.4, DIAMOND, p, rim=False) for x, y in pts[1:-1:2])}
    {"".join(gem(x, y, 2.4, SAPPHIRE, p, rim=False) for x, y in inner[2:-1:4])}
    {"".join(f'<path d="M {f(x)},{f(y - 5)} l 0,-9" stroke="url(#{p}gold)" stroke-width="1.2"/>' + pearl(x, y - 16, 2.4, p) for x, y in pts[3:-2:3])}</g>'''
    return out


RING_AT = (170, 121)  # the nose ring's centre: it goes through the left nostril wing


def nose_styles(p):
    x, y = RING_AT
    # the chain runs across the cheek to the hair above the ear
    chain = (f'M {x + 11},{y + 3} C {x + 55},{y - 4} {x + 100},{y + 36} {x + 118},{y + 92}')
    chain_g = f'''<path d="{chain}" fill="none" stroke="url(#{p}gold)" stroke-width="1.6" stroke-dasharray="2.4 1.4"/>
    <circle cx="{x + 118}" cy="{y + 93}" r="3.4" fill="url(#{p}gold)" stroke="#7A5A18" stroke-width="0.7"/>'''
    pearl_chain = (f'<path d="{chain}" fill="none" stroke="url(#{p}pearl)" stroke-width="3.2" stroke-dasharray="0.1 4.2" '
                   f'stroke-linecap="round"/><circle cx="{x + 118}" cy="{y + 93}" r="3.4" fill="url(#{p}gold)"/>')
    pearls = "".join(pearl(x + 11 * math.cos(a), y + 11 * math.sin(a), 1.9, p)
                     for a in [math.radians(d) for d in range(200, 341, 28)])
    return {
        2: f'''<g filter="url(#{p}drop)">{chain_g}
    <circle cx="{x}" cy="{y}" r="11" fill="none" stroke="url(#{p}gold)" stroke-width="2.6"/>
    {gem(x + 3, y - 11, 2.2, RUBY, p, rim=False)}</g>''',
        3: f'<g filter="url(#{p}drop)">{gem(x - 2, y + 7, 2.4, DIAMOND, p)}</g>',
        4: f'''<g filter="url(#{p}drop)">{chain_g}
    <circle cx="{x}" cy="{y}" r="11" fill="none" stroke="url(#{p}gold)" stroke-width="1.8"/>{pearls}</g>''',
        5: f'''<g filter="url(#{p}drop)">{pearl_chain}
    <circle cx="{x}" cy="{y - 1}" r="15" fill="none" stroke="url(#{p}gold)" stroke-width="4"/>
    {"".join(gem(x + 15 * math.cos(a), y - 1 + 15 * math.sin(a), 2, [RUBY, EMERALD, DIAMOND][i % 3], p, rim=False) for i, a in enumerate([math.radians(d) for d in range(190, 351, 32)]))}
    {pearl(x, y - 18, 2.4, p)}</g>''',
        6: f'<g filter="url(#{p}drop)">{gem(x - 2, y + 7, 2.8, RUBY, p)}</g>',
        7: f'''<g filter="url(#{p}drop)">
    <circle cx="{x}" cy="{y}" r="10" fill="none" stroke="url(#{p}silver)" stroke-width="2.4"/>
    <circle cx="{x}" cy="{y - 10}" r="2" fill="url(#{p}silver)"/></g>''',
    }


def bindi_styles(p):
    x, y = 156.5, 268
    return {
        2: f'<circle cx="{x}" cy="{y}" r="6" fill="#C8102E" stroke="#8E0A1E" stroke-width="0.8"/><circle cx="{x - 2}" cy="{y + 2}" r="1.6" fill="#FFFFFF" opacity="0.6"/>',
        3: f'<path d="M {x},{y + 12} C {x - 6},{y + 2} {x - 6},{y - 6} {x},{y - 8} C {x + 6},{y - 6} {x + 6},{y + 2} {x},{y + 12} Z" fill="#7A1B2A" stroke="#4A0E18" stroke-width="0.8"/><ellipse cx="{x - 1.5}" cy="{y - 1}" rx="1.4" ry="3" fill="#FFFFFF" opacity="0.5"/>',
        4: f'<g filter="url(#{p}drop)">{gem(x, y, 5, DIAMOND, p)}{"".join(gem(x + 11 * math.cos(a), y + 11 * math.sin(a), 1.6, RUBY, p, rim=False) for a in [math.radians(d) for d in range(0, 360, 60)])}</g>',
        5: f'<g filter="url(#{p}drop)"><path d="M {x - 10},{y + 4} C {x - 6},{y - 6} {x + 6},{y - 6} {x + 10},{y + 4} C {x + 5},{y - 1} {x - 5},{y - 1} {x - 10},{y + 4} Z" fill="url(#{p}gold)" stroke="#7A5A18" stroke-width="0.7"/>{gem(x, y + 6, 2.6, RUBY, p)}</g>',
        6: "".join(f'<circle cx="{x}" cy="{y + d}" r="{r}" fill="#C8102E" stroke="#8E0A1E" stroke-width="0.6"/>' for d, r in ((10, 2.2), (2, 3.4), (-7, 2.2))),
        7: f'<circle cx="{x}" cy="{y}" r="5.4" fill="#D61F3A"/>' + "".join(
            f'<circle cx="{f(x + 11 * math.cos(a))}" cy="{f(y + 11 * math.sin(a))}" r="1.3" fill="#FFFFFF"/>'
            for a in [math.radians(d) for d in range(20, 161, 28)]),
        8: f'<g filter="url(#{p}drop)">{gem(x, y, 4.6, EMERALD, p)}{gem(x, y + 11, 1.8, DIAMOND, p, rim=False)}{gem(x, y - 10, 2.2, EMERALD, p, rim=False)}</g>',
    }


# --------------------------------------------------------------------------------------------
# tools on the bar pages (ordinary y-down SVG pixels); painting tools stand upright with their tip
# at the top, so the data's holding offset puts that tip under the finger

TOOL_DEFS = '''
  <linearGradient id="rose" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#FBC4D4"/><stop offset="0.35" stop-color="#F27A9B"/><stop offset="1" stop-color="#C23A63"/></linearGradient>
  <linearGradient id="plum" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#9A5A86"/><stop offset="0.4" stop-color="#5B2A4A"/><stop offset="1" stop-color="#2E1024"/></linearGradient>
  <linearGradient id="metal" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#FFF1B8"/><stop offset="0.35" stop-color="#E8C063"/><stop offset="1" stop-color="#A87A22"/></linearGradient>
  <linearGradient id="steel" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#FFFFFF"/><stop offset="0.4" stop-color="#C8C8D0"/><stop offset="1" stop-color="#7A7A88"/></linearGradient>
  <linearGradient id="bristle" x1="0" y1="1" x2="0" y2="0">
    <stop offset="0" stop-color="#5A3A2A"/><stop offset="0.5" stop-color="#C8A07A"/><stop offset="1" stop-color="#F0DCC0"/></linearGradient>
  <linearGradient id="glass" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.85"/><stop offset="0.3" stop-color="#FFFFFF" stop-opacity="0.25"/>
    <stop offset="1" stop-color="#D8D0E0" stop-opacity="0.5"/></linearGradient>
  <linearGradient id="mirror" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#FFFFFF"/><stop offset="0.5" stop-color="#DDE8F4"/><stop offset="1" stop-color="#B8C8DC"/></linearGradient>
  <radialGradient id="velvet" cx="0.5" cy="0.4" r="0.7">
    <stop offset="0" stop-color="#B8324A"/><stop offset="1" stop-color="#6A1424"/></radialGradient>
  <filter id="drop" x="-30%" y="-20%" width="160%" height="140%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="2"/><feOffset dx="2" dy="2.5" result="o"/>
    <feFlood flood-color="#5B2A4A" flood-opacity="0.3"/><feComposite in2="o" operator="in"/>
    <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
  <filter id="b1" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="1"/></filter>'''


# the sub-item's colour (c, with its dark d and light l) and a pencil's body colour (b, bd, bl)
COLOUR_DEFS = '''
  <linearGradient id="tip" x1="0" y1="1" x2="0" y2="0">
    <stop offset="0" stop-color="{{c}}" stop-opacity="0"/><stop offset="0.5" stop-color="{{c}}" stop-opacity="0.9"/><stop offset="1" stop-color="{{c}}"/></linearGradient>
  <linearGradient id="colour" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="{{l}}"/><stop offset="0.4" stop-color="{{c}}"/><stop offset="1" stop-color="{{d}}"/></linearGradient>'''
BODY_DEFS = '''
  <linearGradient id="body" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="{{bl}}"/><stop offset="0.4" stop-color="{{b}}"/><stop offset="1" stop-color="{{bd}}"/></linearGradient>'''


def tool(w, h, body, defs=""):
    """A tool picture; the colour gradients are only declared where the drawing uses them."""
    if "url(#tip)" in body or "url(#colour)" in body:
        defs += COLOUR_DEFS
    if "url(#body)" in body:
        defs += BODY_DEFS
    return svg(w, h, f"<defs>{TOOL_DEFS}{defs}</defs>\n{body}")


# outlines of the painting tools (for their shadows as well)
BRUSH_HANDLE = "M 11,54 L 23,54 L 20.5,116 C 20.5,121 13.5,121 13.5,116 Z"
BRUSH_HAIRS = "M 10,38 C 8,24 12,8 17,3 C 22,8 26,24 24,38 Z"
LINER_HANDLE = "M 9.5,46 L 16.5,46 L 15,117 C 15,121 11,121 11,117 Z"
LINER_HAIRS = "M 10,32 C 10,20 12,8 13,1 C 14,8 16,20 16,32 Z"
PENCIL_BODY = "M 5,26 L 19,26 L 19,118 C 19,121 5,121 5,118 Z"
KABUKI_HANDLE = "M 19,70 L 39,70 L 37,116 C 37,122 21,122 21,116 Z"
KABUKI_HAIRS = "M 6,60 C 2,30 14,5 29,5 C 44,5 56,30 52,60 Z"
LIPSTICK_TUBE = "M 6,62 L 34,62 L 34,112 C 34,118 6,118 6,112 Z"
LIPSTICK_BULLET = "M 11,44 L 11,17 C 11,11 19,4 29,5 L 29,44 Z"
WAND_CAP = "M 7,48 L 21,48 L 21,116 C 21,121 7,121 7,116 Z"
WAND_FOOT = "M 9,22 C 9,10 12,2 14,2 C 16,2 19,10 19,22 Z"


def brush_svg():
    body = f'''<g filter="url(#drop)">
  <path d="{BRUSH_HANDLE}" fill="url(#rose)" stroke="#A8325A" stroke-width="1"/>
  <path d="M 14,60 L 15.5,112" stroke="#FFFFFF" stroke-width="1.6" opacity="0.6" stroke-linecap="round"/>
  <path d="{BRUSH_HAIRS}" fill="url(#bristle)" stroke="#6A4A38" stroke-width="0.8"/>
  <clipPath id="hc"><path d="{BRUSH_HAIRS}"/></clipPath>
  <rect x="6" y="0" width="22" height="28" fill="url(#tip)" clip-path="url(#hc)"/>
  <path d="M 14,10 C 13,18 13,26 13.5,34" stroke="#FFFFFF" stroke-width="1.2" opacity="0.45" fill="none"/>
  <rect x="10" y="36" width="14" height="19" rx="2" fill="url(#metal)" stroke="#8A6418" stroke-width="0.8"/>
  <path d="M 10,41 L 24,41 M 10,50 L 24,50" stroke="#A87A22" stroke-width="1"/>
</g>'''
    return tool(34, 124, body)


def liner_brush_svg():
    body = f'''<g filter="url(#drop)">
  <path d="{LINER_HANDLE}" fill="url(#plum)" stroke="#2E1024" stroke-width="0.8"/>
  <path d="M 11.5,52 L 12.5,112" stroke="#E8C063" stroke-width="1" opacity="0.8"/>
  <path d="{LINER_HAIRS}" fill="url(#bristle)" stroke="#4A2A1A" stroke-width="0.6"/>
  <clipPath id="hc"><path d="{LINER_HAIRS}"/></clipPath>
  <rect x="8" y="0" width="10" height="24" fill="url(#tip)" clip-path="url(#hc)"/>
  <rect x="9" y="30" width="8" height="17" rx="1.5" fill="url(#metal)" stroke="#8A6418" stroke-width="0.7"/>
  <path d="M 9,35 L 17,35 M 9,42 L 17,42" stroke="#A87A22" stroke-width="0.8"/>
</g>'''
    return tool(26, 124, body)


def pencil_svg():
    body = f'''<g filter="url(#drop)">
  <path d="{PENCIL_BODY}" fill="url(#body)" stroke="{T("bd")}" stroke-width="0.8"/>
  <path d="M 9.5,28 L 9.5,116 M 14.5,28 L 14.5,116" stroke="#FFFFFF" stroke-width="0.8" opacity="0.25"/>
  <rect x="5" y="104" width="14" height="7" fill="url(#metal)"/>
  <path d="M 5,26 L 12,3 L 19,26 Z" fill="#EACFA4" stroke="#B89060" stroke-width="0.7"/>
  <path d="M 9.3,12 L 12,3 L 14.7,12 Z" fill="{T("c")}"/>
  <path d="M 5,26 C 7,23 9,27 12,24 C 15,27 17,23 19,26" fill="none" stroke="{T("bd")}" stroke-width="1"/>
</g>'''
    return tool(24, 124, body)


def kabuki_svg():
    body = f'''<g filter="url(#drop)">
  <path d="{KABUKI_HANDLE}" fill="url(#rose)" stroke="#A8325A" stroke-width="1"/>
  <path d="M 24,76 L 25,114" stroke="#FFFFFF" stroke-width="2" opacity="0.5" stroke-linecap="round"/>
  <path d="{KABUKI_HAIRS}" fill="url(#bristle)" stroke="#6A4A38" stroke-width="0.8"/>
  <clipPath id="hc"><path d="{KABUKI_HAIRS}"/></clipPath>
  <rect x="0" y="0" width="58" height="44" fill="url(#tip)" clip-path="url(#hc)"/>
  <path d="M 18,16 C 14,28 14,42 16,56 M 29,8 L 29,56 M 40,16 C 44,28 44,42 42,56" stroke="#FFFFFF" stroke-width="1" opacity="0.3" fill="none"/>
  <path d="M 14,56 L 44,56 L 41,72 L 17,72 Z" fill="url(#metal)" stroke="#8A6418" stroke-width="0.8"/>
  <path d="M 15,62 L 43,62" stroke="#A87A22" stroke-width="1"/>
</g>'''
    return tool(58, 124, body)


def lipstick_svg_tool():
    body = f'''<g filter="url(#drop)">
  <path d="{LIPSTICK_TUBE}" fill="url(#metal)" stroke="#8A6418" stroke-width="1"/>
  <rect x="6" y="84" width="28" height="14" fill="url(#rose)"/>
  <path d="M 6,84 L 34,84 M 6,98 L 34,98" stroke="#8A6418" stroke-width="1"/>
  <rect x="9" y="42" width="22" height="22" rx="1" fill="url(#metal)" stroke="#8A6418" stroke-width="0.8"/>
  <path d="{LIPSTICK_BULLET}" fill="url(#colour)" stroke="{T("d")}" stroke-width="0.8"/>
  <path d="M 14,40 L 14,18 C 14,14 17,11 20,9" stroke="#FFFFFF" stroke-width="2" opacity="0.45" fill="none" stroke-linecap="round"/>
</g>'''
    return tool(40, 120, body)


def wand_svg():
    body = f'''<g filter="url(#drop)">
  <path d="{WAND_CAP}" fill="url(#rose)" stroke="#A8325A" stroke-width="1"/>
  <rect x="7" y="48" width="14" height="10" fill="url(#metal)"/>
  <path d="M 10.5,62 L 11,112" stroke="#FFFFFF" stroke-width="1.6" opacity="0.5" stroke-linecap="round"/>
  <rect x="12.5" y="18" width="3" height="31" fill="url(#steel)"/>
  <path d="{WAND_FOOT}" fill="url(#colour)" stroke="{T("d")}" stroke-width="0.7"/>
  <ellipse cx="12.5" cy="11" rx="1.4" ry="5" fill="#FFFFFF" opacity="0.7"/>
</g>'''
    return tool(28, 124, body)


def mascara_tube_svg():
    body = f'''<g filter="url(#drop)">
  <rect x="8" y="44" width="24" height="74" rx="10" fill="url(#rose)" stroke="#A8325A" stroke-width="1"/>
  <rect x="8" y="70" width="24" height="20" fill="url(#colour)"/>
  <path d="M 8,70 L 32,70 M 8,90 L 32,90" stroke="#8A6418" stroke-width="1.2"/>
  <rect x="11" y="6" width="18" height="40" rx="5" fill="url(#metal)" stroke="#8A6418" stroke-width="0.9"/>
  <path d="M 15,10 L 15,42" stroke="#FFFFFF" stroke-width="2" opacity="0.55" stroke-linecap="round"/>
  <path d="M 13,52 L 13,112" stroke="#FFFFFF" stroke-width="2" opacity="0.4" stroke-linecap="round"/>
</g>'''
    return tool(40, 124, body)


def shadow_svg(w, h, shapes):
    d = "".join(f'<path d="{s}"/>' for s in shapes)
    return svg(w, h, f'<defs><filter id="s" x="-30%" y="-20%" width="160%" height="140%"><feGaussianBlur stdDeviation="2.5"/></filter></defs>'
                     f'<g fill="#5B2A4A" opacity="0.28" filter="url(#s)">{d}</g>')


SHADOWS = {
    "brush shadow": (34, 124, [BRUSH_HANDLE, BRUSH_HAIRS, "M 10,36 L 24,36 L 24,55 L 10,55 Z"]),
    "pencil shadow": (26, 124, [LINER_HANDLE, LINER_HAIRS, PENCIL_BODY, "M 5,26 L 12,3 L 19,26 Z", "M 9,30 L 17,30 L 17,47 L 9,47 Z"]),
    "kabuki shadow": (58, 124, [KABUKI_HANDLE, KABUKI_HAIRS, "M 14,56 L 44,56 L 41,72 L 17,72 Z"]),
    "lipstick shadow": (40, 120, [LIPSTICK_TUBE, LIPSTICK_BULLET, "M 9,42 L 31,42 L 31,64 L 9,64 Z"]),
    "wand shadow": (28, 124, [WAND_CAP, WAND_FOOT, "M 12.5,18 L 15.5,18 L 15.5,49 L 12.5,49 Z"]),
}


def palette_svg():
    pans = "".join(
        f'<circle cx="{x}" cy="68" r="12.5" fill="url(#metal)"/><circle cx="{x}" cy="68" r="10.5" fill="{c}"/>'
        f'<ellipse cx="{x - 3}" cy="64" rx="4" ry="2.6" fill="#FFFFFF" opacity="0.45"/>'
        + (f'<circle cx="{x + 3}" cy="71" r="1" fill="#FFFFFF"/><circle cx="{x - 2}" cy="72" r="0.8" fill="#FFFFFF"/>' if s else "")
        for x, (c, s) in zip((32, 59, 86, 113, 140), EYESHADOW[:5]))
    body = f'''<g filter="url(#drop)">
  <rect x="10" y="6" width="150" height="38" rx="9" fill="url(#rose)" stroke="#A8325A" stroke-width="1.2"/>
  <rect x="17" y="11" width="136" height="28" rx="6" fill="url(#mirror)"/>
  <path d="M 30,36 L 52,14 M 44,36 L 62,18" stroke="#FFFFFF" stroke-width="3" opacity="0.7"/>
  <rect x="6" y="44" width="158" height="48" rx="10" fill="url(#rose)" stroke="#A8325A" stroke-width="1.2"/>
  <rect x="12" y="50" width="146" height="36" rx="7" fill="#FFF7EE"/>
  {pans}
  <rect x="6" y="42" width="158" height="4" fill="url(#metal)"/>
</g>'''
    return tool(170, 100, body)


def liner_pot_svg():
    body = '''<g filter="url(#drop)">
  <g transform="rotate(18 72 28)"><rect x="50" y="18" width="40" height="16" rx="4" fill="url(#metal)" stroke="#8A6418" stroke-width="0.9"/>
  <path d="M 56,22 L 84,22" stroke="#FFFFFF" stroke-width="2" opacity="0.6"/></g>
  <rect x="14" y="38" width="54" height="36" rx="7" fill="url(#glass)" stroke="#B0A0B8" stroke-width="1"/>
  <rect x="18" y="44" width="46" height="26" rx="5" fill="#1A1216"/>
  <ellipse cx="41" cy="45" rx="22" ry="4" fill="#3A2A32"/>
  <path d="M 20,48 L 20,66" stroke="#FFFFFF" stroke-width="3" opacity="0.5" stroke-linecap="round"/>
  <rect x="12" y="34" width="58" height="6" rx="2" fill="url(#metal)"/>
</g>'''
    return tool(96, 80, body)


def blush_compact_svg():
    body = f'''<g filter="url(#drop)">
  <ellipse cx="60" cy="30" rx="46" ry="25" fill="url(#rose)" stroke="#A8325A" stroke-width="1.2"/>
  <ellipse cx="60" cy="30" rx="38" ry="19" fill="url(#mirror)"/>
  <path d="M 36,36 L 56,16 M 48,40 L 66,20" stroke="#FFFFFF" stroke-width="3" opacity="0.7"/>
  <ellipse cx="60" cy="74" rx="52" ry="30" fill="url(#rose)" stroke="#A8325A" stroke-width="1.2"/>
  <ellipse cx="60" cy="72" rx="42" ry="22" fill="url(#metal)"/>
  <ellipse cx="60" cy="72" rx="38" ry="19" fill="{BLUSH[0]}"/>
  <path d="M 60,84 C 46,74 48,62 56,63 C 58,63 60,66 60,67 C 60,66 62,63 64,63 C 72,62 74,74 60,84 Z" fill="#FFFFFF" opacity="0.3"/>
  <ellipse cx="48" cy="66" rx="10" ry="4" fill="#FFFFFF" opacity="0.35"/>
</g>'''
    return tool(120, 110, body)


def lipstick_case_svg():
    sticks = ""
    for x, c, top in ((20, LIPSTICK[0], 22), (45, LIPSTICK[1], 14), (70, LIPSTICK[2], 24)):
        sticks += (f'<path d="M {x - 8},{top + 26} L {x - 8},{top + 8} C {x - 8},{top + 3} {x - 2},{top - 2} {x + 8},{top} '
                   f'L {x + 8},{top + 26} Z" fill="{c}" stroke="{shade(c, 0.6)}" stroke-width="0.8"/>'
                   f'<path d="M {x - 4},{top + 24} L {x - 4},{top + 8}" stroke="#FFFFFF" stroke-width="1.6" opacity="0.45"/>'
                   f'<rect x="{x - 10}" y="{top + 26}" width="20" height="{74 - top}" rx="2" fill="url(#metal)" stroke="#8A6418" stroke-width="0.8"/>')
    body = f'''<g filter="url(#drop)">{sticks}
  <rect x="4" y="74" width="82" height="30" rx="6" fill="url(#rose)" stroke="#A8325A" stroke-width="1.2"/>
  <path d="M 8,80 L 82,80" stroke="#FFFFFF" stroke-width="2" opacity="0.5"/>
  <rect x="4" y="72" width="82" height="5" fill="url(#metal)"/>
</g>'''
    return tool(90, 110, body)


def gloss_tube_svg():
    body = '''<g filter="url(#drop)">
  <rect x="12" y="36" width="32" height="74" rx="12" fill="#F7A1C0" stroke="#C86A8A" stroke-width="1"/>
  <rect x="12" y="36" width="32" height="74" rx="12" fill="url(#glass)"/>
  <path d="M 19,44 L 19,100" stroke="#FFFFFF" stroke-width="3.5" opacity="0.7" stroke-linecap="round"/>
  <circle cx="33" cy="60" r="1.2" fill="#FFFFFF"/><circle cx="36" cy="78" r="1" fill="#FFFFFF"/><circle cx="30" cy="92" r="1.1" fill="#FFFFFF"/>
  <rect x="14" y="6" width="28" height="32" rx="6" fill="url(#metal)" stroke="#8A6418" stroke-width="0.9"/>
  <path d="M 19,10 L 19,34" stroke="#FFFFFF" stroke-width="2" opacity="0.6" stroke-linecap="round"/>
</g>'''
    return tool(56, 116, body)


def lens_case_svg():
    body = '''<g filter="url(#drop)">
  <rect x="26" y="44" width="68" height="16" fill="#E8E0EC" stroke="#B0A0B8" stroke-width="1"/>
  <circle cx="34" cy="54" r="26" fill="#8FD3C0" stroke="#4E9A86" stroke-width="1.4"/>
  <circle cx="34" cy="54" r="19" fill="#C8F0E4"/>
  <text x="34" y="62" font-family="Quicksand" font-weight="bold" font-size="22" text-anchor="middle" fill="#3E8A76">L</text>
  <circle cx="86" cy="54" r="26" fill="#F7A1C0" stroke="#C86A8A" stroke-width="1.4"/>
  <circle cx="86" cy="54" r="19" fill="#FFF7EE"/>
  <circle cx="86" cy="54" r="13" fill="#3A78C8" opacity="0.85"/><circle cx="86" cy="54" r="5" fill="#173A70"/>
  <ellipse cx="81" cy="48" rx="5" ry="3" fill="#FFFFFF" opacity="0.8"/>
  <ellipse cx="26" cy="44" rx="10" ry="5" fill="#FFFFFF" opacity="0.45"/>
</g>'''
    return tool(120, 90, body)


def hair_brush_svg():
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="1.8" fill="#5B2A4A"/>'
                   for x in range(22, 60, 7) for y in range(16, 66, 7)
                   if ((x - 40) / 26) ** 2 + ((y - 40) / 30) ** 2 < 1)
    body = f'''<g filter="url(#drop)">
  <rect x="32" y="68" width="16" height="52" rx="7" fill="url(#rose)" stroke="#A8325A" stroke-width="1"/>
  <rect x="31" y="66" width="18" height="8" rx="2" fill="url(#metal)"/>
  <ellipse cx="40" cy="38" rx="34" ry="36" fill="url(#rose)" stroke="#A8325A" stroke-width="1.2"/>
  <ellipse cx="40" cy="40" rx="28" ry="31" fill="#FBE3EC"/>
  {dots}
  <path d="M 14,22 C 18,12 26,6 34,4" stroke="#FFFFFF" stroke-width="3" opacity="0.55" fill="none" stroke-linecap="round"/>
</g>'''
    return tool(80, 124, body)


def lash_box_svg():
    lash = " ".join(mb.lash_shape((x, 44), (math.cos(math.radians(a)), -math.sin(math.radians(a))), 14, 2.2, 3)
                    for x, a in zip(range(22, 92, 6), range(150, 30, -10)))
    body = f'''<g filter="url(#drop)">
  <rect x="6" y="14" width="98" height="60" rx="8" fill="url(#rose)" stroke="#A8325A" stroke-width="1.2"/>
  <rect x="12" y="20" width="86" height="48" rx="5" fill="#FFF7EE"/>
  <path d="M 20,46 C 40,36 70,36 90,46" fill="none" stroke="#1A1014" stroke-width="3" stroke-linecap="round"/>
  <path d="{lash}" fill="#1A1014"/>
  <text x="55" y="63" font-family="Quicksand" font-weight="bold" font-size="11" text-anchor="middle" fill="#C23A63">LASHES</text>
  <rect x="6" y="14" width="98" height="60" rx="8" fill="url(#glass)" opacity="0.6"/>
</g>'''
    return tool(110, 80, body)


def jewel_box_svg(w, h, inner):
    body = f'''<g filter="url(#drop)">
  <path d="M 8,{h * 0.55} L 8,14 C 8,8 12,4 18,4 L {w - 18},4 C {w - 12},4 {w - 8},8 {w - 8},14 L {w - 8},{h * 0.55} Z" fill="url(#rose)" stroke="#A8325A" stroke-width="1.2"/>
  <path d="M 14,{h * 0.55} L 14,16 C 14,12 16,10 20,10 L {w - 20},10 C {w - 16},10 {w - 14},12 {w - 14},16 L {w - 14},{h * 0.55} Z" fill="url(#velvet)"/>
  <rect x="4" y="{h * 0.52}" width="{w - 8}" height="{h * 0.44}" rx="8" fill="url(#rose)" stroke="#A8325A" stroke-width="1.2"/>
  <rect x="10" y="{h * 0.55}" width="{w - 20}" height="{h * 0.16}" rx="4" fill="url(#velvet)"/>
  <rect x="4" y="{h * 0.52}" width="{w - 8}" height="4" fill="url(#metal)"/>
  <circle cx="{w / 2}" cy="{h * 0.84}" r="4" fill="url(#metal)" stroke="#8A6418" stroke-width="0.7"/>
  {inner}
</g>'''
    return tool(w, h, body, gold_defs("j"))


def in_box(drawing, at, scale, box):
    """A face-space jewel drawing shown inside a box picture: face point `at` lands on box point."""
    bx, by = box
    return (f'<g transform="translate({f(bx)} {f(by)}) scale({scale} {-scale}) translate({f(-at[0])} {f(-at[1])})">'
            f'{drawing}</g>')


def earring_box_svg():
    e = earring_pieces("j")[2]
    inner = (in_box(e, (28, 110), 0.95, (36, 34)) +
             in_box(f'<g transform="translate({f(2 * mb.FACE_AXIS)} 0) scale(-1 1)">{e}</g>', (285, 110), 0.95, (74, 34)))
    return jewel_box_svg(110, 100, inner)


def necklace_box_svg():
    n = necklace_styles("j")[3]
    return jewel_box_svg(130, 100, in_box(n, (156.5, -75), 0.5, (65, 34)))


def nose_box_svg():
    n = nose_styles("j")[5]
    return jewel_box_svg(100, 90, in_box(n, (180, 140), 0.9, (46, 32)))


def bindi_card_svg():
    colours = ["#C8102E", "#7A1B2A", "#1E8E5A", "#E8C063", "#D61F7A", "#2E5AAC", "#C8102E", "#6E2350", "#E8C063"]
    dots = "".join(f'<circle cx="{24 + 26 * (i % 3)}" cy="{26 + 24 * (i // 3)}" r="{7 - (i % 2) * 2}" fill="{c}" stroke="{shade(c, 0.6)}" stroke-width="0.8"/>'
                   f'<circle cx="{22 + 26 * (i % 3)}" cy="{24 + 24 * (i // 3)}" r="1.6" fill="#FFFFFF" opacity="0.7"/>'
                   for i, c in enumerate(colours))
    body = f'''<g filter="url(#drop)">
  <rect x="8" y="8" width="84" height="84" rx="10" fill="#FFF7EE" stroke="url(#metal)" stroke-width="3"/>
  <rect x="8" y="8" width="84" height="84" rx="10" fill="none" stroke="#C9962E" stroke-width="1"/>
  {dots}
</g>'''
    return tool(100, 100, body)


def eraser_svg():
    quilt = "".join(f'<circle cx="35" cy="35" r="{r}" fill="none" stroke="#D8CCD8" stroke-width="1" stroke-dasharray="2 3"/>'
                    for r in (12, 21))
    body = f'''<g filter="url(#drop)">
  <circle cx="35" cy="35" r="30" fill="url(#pad)" stroke="#D0C4D2" stroke-width="1.2"/>
  {quilt}
  <ellipse cx="42" cy="41" rx="13" ry="9" fill="{T("c")}" opacity="0.75" filter="url(#b2)" transform="rotate(-25 42 41)"/>
  <ellipse cx="26" cy="24" rx="9" ry="5" fill="#FFFFFF" opacity="0.8"/>
</g>'''
    defs = '''<radialGradient id="pad" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.7" stop-color="#F6F0F6"/><stop offset="1" stop-color="#E2D6E2"/></radialGradient>
  <filter id="b2" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="2.2"/></filter>'''
    return tool(70, 70, body, defs)


# --------------------------------------------------------------------------------------------
# thumbnails of the side table (110 x 110; the table draws them with their lower-left 4 px in)

FRAME_DEFS = '''
  <radialGradient id="frface" cx="0.4" cy="0.3" r="0.8">
    <stop offset="0" stop-color="#FFFFFF"/><stop offset="0.6" stop-color="#FFF7EE"/><stop offset="1" stop-color="#F6E6D3"/></radialGradient>
  <linearGradient id="frrim" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#FFF1B8"/><stop offset="0.4" stop-color="#E8C063"/><stop offset="1" stop-color="#A87A22"/></linearGradient>
  <filter id="frdrop" x="-20%" y="-20%" width="140%" height="140%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="2"/><feOffset dx="2" dy="3" result="o"/>
    <feFlood flood-color="#5B2A4A" flood-opacity="0.3"/><feComposite in2="o" operator="in"/>
    <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
  <clipPath id="frclip"><rect x="7" y="7" width="94" height="94" rx="16"/></clipPath>'''


def thumb(content, defs=""):
    body = f'''<defs>{FRAME_DEFS}{defs}</defs>
<g filter="url(#frdrop)"><rect x="4" y="4" width="100" height="100" rx="19" fill="url(#frface)" stroke="url(#frrim)" stroke-width="4"/></g>
<g clip-path="url(#frclip)">{content}</g>
<rect x="4" y="4" width="100" height="100" rx="19" fill="none" stroke="#C9962E" stroke-width="1"/>
<path d="M 16,14 C 30,9 60,9 80,12" stroke="#FFFFFF" stroke-width="3" opacity="0.8" fill="none" stroke-linecap="round"/>'''
    return svg(110, 110, body)


def face_space(cx, cy, scale, at=(54, 54)):
    """Transform that shows face point (cx, cy) (y up) at `at` of a thumbnail, enlarged by scale."""
    return f"translate({at[0]} {at[1]}) scale({scale} {-scale}) translate({f(-cx)} {f(-cy)})"


def none_thumb_svg():
    return thumb('''<circle cx="54" cy="54" r="28" fill="none" stroke="#E8507A" stroke-width="7"/>
  <path d="M 34,74 L 74,34" stroke="#E8507A" stroke-width="7" stroke-linecap="round"/>''')


def lips_thumb_svg():
    defs = f'''<linearGradient id="lg" gradientUnits="userSpaceOnUse" x1="0" y1="54" x2="0" y2="87">
    <stop offset="0" stop-color="{T("c")}"/><stop offset="0.5" stop-color="{T("d")}"/><stop offset="1" stop-color="{T("c")}"/></linearGradient>'''
    content = f'''<g transform="{face_space(152.5, 70, 0.95)}">
    <path d="{LIPS_UPPER}" fill="url(#lg)" stroke="{T("d")}" stroke-width="2"/>
    <path d="{LIPS_LOWER}" fill="url(#lg)" stroke="{T("d")}" stroke-width="2"/>
    <ellipse cx="146" cy="61.5" rx="12" ry="3" fill="#FFFFFF" opacity="0.5"/>
  </g>'''
    return thumb(content, defs)


def liner_lips_thumb_svg():
    content = f'''<g transform="{face_space(152.5, 70, 0.95)}">
    <path d="{LIPS_UPPER}" fill="#F2C4C0" opacity="0.6"/><path d="{LIPS_LOWER}" fill="#F2C4C0" opacity="0.6"/>
    <path d="{mb.LIP_UP}" fill="none" stroke="{T("c")}" stroke-width="4" stroke-linecap="round"/>
    <path d="M 112,78 {mb.LIP_LOW}" fill="none" stroke="{T("c")}" stroke-width="4" stroke-linecap="round"/>
  </g>
'''
    return thumb(content)


def gloss_thumb_svg():
    glitter = "".join(f'<circle cx="{x}" cy="{y}" r="1.4" fill="#FFFFFF"/>'
                      for x, y in ((38, 60), (50, 66), (62, 58), (72, 64), (44, 48), (66, 47), (56, 52)))
    content = f'''<g transform="{face_space(152.5, 70, 0.95)}">
    <path d="{LIPS_UPPER}" fill="#E8A0A8"/><path d="{LIPS_LOWER}" fill="#E8A0A8"/>
    <path d="{LIPS_UPPER}" fill="{T("c")}" opacity="0.6"/><path d="{LIPS_LOWER}" fill="{T("c")}" opacity="0.6"/>
    <ellipse cx="150" cy="62" rx="22" ry="5" fill="#FFFFFF" opacity="0.75"/>
    <ellipse cx="137" cy="81" rx="8" ry="2" fill="#FFFFFF" opacity="0.6"/>
  </g><g display="{T("glitter")}">{glitter}</g>'''
    return thumb(content)


def pan_thumb_svg():
    """A round make-up pan (eyeshadow, blush) in the sub-item's colour."""
    specks = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF"/>'
                     for x, y, r in ((44, 44, 1.6), (62, 50, 1.2), (52, 64, 1.4), (68, 66, 1), (40, 60, 1), (58, 38, 1.1)))
    defs = f'''<radialGradient id="pan" cx="0.38" cy="0.32" r="0.7">
    <stop offset="0" stop-color="{T("l")}"/><stop offset="0.55" stop-color="{T("c")}"/><stop offset="1" stop-color="{T("d")}"/></radialGradient>'''
    content = f'''<circle cx="54" cy="54" r="36" fill="url(#frrim)" stroke="#A87A22" stroke-width="1"/>
  <circle cx="54" cy="54" r="31" fill="url(#pan)"/>
  <g display="{T("pattern")}" fill="none" stroke="#FFFFFF" stroke-width="1.4" opacity="0.35">
    <path d="M 54,32 C 64,42 64,66 54,76 C 44,66 44,42 54,32 Z"/><path d="M 32,54 C 42,44 66,44 76,54 C 66,64 42,64 32,54 Z"/></g>
  <g display="{T("shimmer")}" opacity="0.9">{specks}</g>
  <ellipse cx="44" cy="40" rx="12" ry="6" fill="#FFFFFF" opacity="0.35" transform="rotate(-30 44 40)"/>'''
    return thumb(content, defs)


def eye_outline():
    return (f'<path d="{path(mb.eye_cmds("L"))}" fill="#FFFFFF" stroke="#7A4A3A" stroke-width="1.6"/>'
            f'<circle cx="93" cy="201" r="15" fill="#7A4A28"/><circle cx="93" cy="201" r="6.5" fill="#1C100B"/>'
            f'<circle cx="88" cy="206" r="3.6" fill="#FFFFFF"/>')


def eyeliner_thumb_svg():
    content = f'''<g transform="{face_space(88, 207, 0.88)}">
    <clipPath id="eo"><path d="{path(mb.eye_cmds("L"))}"/></clipPath>
    {eye_outline()}
    <path d="{path(liner_shape("L"))}" fill="{T("c")}"/>
  </g>'''
    return thumb(content)


def brow_thumb_svg():
    content = f'''<g transform="{face_space(91, 238, 1.05)}">
    <path d="{path(mb.BROW_L)}" fill="{T("c")}" stroke="{T("d")}" stroke-width="1.2"/>
  </g>
  <g transform="translate(58 78) rotate(-60)"><rect x="-3.5" y="-26" width="7" height="40" fill="{T("c")}" stroke="{T("d")}" stroke-width="0.6"/>
  <path d="M -3.5,-26 L 0,-35 L 3.5,-26 Z" fill="#EACFA4"/><path d="M -1.2,-32 L 0,-35 L 1.2,-32 Z" fill="{T("d")}"/></g>'''
    return thumb(content)


def mascara_colour_thumb_svg():
    content = f'''<path d="M 54,22 C 40,42 34,54 34,64 C 34,76 43,84 54,84 C 65,84 74,76 74,64 C 74,54 68,42 54,22 Z" fill="{T("c")}" stroke="{T("d")}" stroke-width="1.2"/>
  <ellipse cx="46" cy="62" rx="4" ry="8" fill="#FFFFFF" opacity="0.45"/>
  <g transform="translate(74 74) rotate(-35)"><rect x="-1.5" y="-30" width="3" height="26" fill="#C8C8D0"/>
  <rect x="-5" y="-44" width="10" height="16" rx="4" fill="{T("c")}" stroke="#FFFFFF" stroke-width="0.8" stroke-dasharray="1.2 1.6"/></g>'''
    return thumb(content)


def lash_thumb_svg():
    styles = []
    for k, (up, low) in MASCARA_STYLES.items():
        count, lengths, width, bend = up
        g = lashes("L", count, lengths, width, bend)
        if low:
            g += lashes("L", low[0], low[1], low[2], 0, lower=True)
        styles.append(f'<g display="{T("s" + str(k))}">{g}</g>')
    content = f'''<g transform="{face_space(88, 206, 0.8)}">
    {eye_outline()}
    <path d="{path(mb.upper_edge("L"))}" fill="none" stroke="#1A1014" stroke-width="3" stroke-linecap="round"/>
    <g fill="#1A1014">{"".join(styles)}</g>
  </g>'''
    return thumb(content)


def lens_thumb_svg():
    defs = f'''<radialGradient id="iris" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0.3" stop-color="{T("irisdark")}"/><stop offset="0.62" stop-color="{T("iris")}"/>
    <stop offset="0.9" stop-color="{T("irislight")}"/><stop offset="1" stop-color="{T("irisdark")}"/></radialGradient>'''
    spokes = "".join(f'<path d="M {f(54 + 12 * math.cos(a))},{f(54 + 12 * math.sin(a))} L {f(54 + 27 * math.cos(a))},{f(54 + 27 * math.sin(a))}" '
                     f'stroke="{T("irislight")}" stroke-width="1.4" opacity="0.6"/>'
                     for a in [math.radians(d) for d in range(0, 360, 20)])
    content = f'''<circle cx="54" cy="54" r="36" fill="#FFFFFF" stroke="#D8D0E0" stroke-width="1.5"/>
  <circle cx="54" cy="54" r="29" fill="url(#iris)"/>{spokes}
  <circle cx="54" cy="54" r="11" fill="#1C100B"/>
  <ellipse cx="45" cy="44" rx="8" ry="5" fill="#FFFFFF" opacity="0.85"/>
  <path d="M 26,40 C 32,26 46,19 60,19" stroke="#FFFFFF" stroke-width="3" opacity="0.7" fill="none" stroke-linecap="round"/>'''
    return thumb(content, defs)


def jewel_thumb_svg(at, styles, key, p):
    """A jewel drawn by its own template, seen through a viewBox onto the piece."""
    w, h, ox, oy = at
    groups = "".join(f'<g display="{T(key + str(k))}">{g}</g>' for k, g in styles.items())
    content = (f'<svg x="8" y="8" width="92" height="92" viewBox="{T("vb")}">'
               f'<defs>{gold_defs(p)}</defs><g transform="{yup(h, ox, oy)}">{groups}</g></svg>')
    return thumb(content)


def portrait_body(x=None, y=None, w=None, h=None, vb="-60 -55 436 436"):
    """The bride's head (face, eyes, brows, hair) from her own templates, as one nested picture."""
    def inner(text):
        start = text.index(">", text.index("<svg")) + 1
        return text[start:text.rindex("</svg>")]

    layers = [(mb.face_svg(), 0, 0, 316, 381, "0 0 316 381"),
              (mb.sclera_svg(), 19, 141, 270, 60, "0 0 270 60"),
              (mb.eyes_svg(), 5, 134, 299, 92, "0 0 299 92"),
              (mb.brows_svg(), 51, 127, 210, 44, "0 0 210 44"),
              (mb.hair_svg(), -60, -51, 480, 680, "0 0 480 680")]
    parts = "".join(f'<svg x="{lx}" y="{ly}" width="{lw}" height="{lh}" viewBox="{lvb}" overflow="visible">{inner(t)}</svg>'
                    for t, lx, ly, lw, lh, lvb in layers)
    geo = "" if x is None else f'x="{x}" y="{y}" width="{w}" height="{h}" '
    return f'<svg {geo}viewBox="{vb}">{parts}</svg>'


def portrait_thumb_svg():
    return thumb(f'<rect x="0" y="0" width="110" height="110" fill="#FDE3EC"/>'
                 f'{portrait_body(6, 8, 98, 98)}')


def figure_badge_svg():
    body = f'''<defs>{FRAME_DEFS}<clipPath id="round"><circle cx="52" cy="52" r="42"/></clipPath></defs>
<g filter="url(#frdrop)"><circle cx="52" cy="52" r="47" fill="url(#frrim)" stroke="#A87A22" stroke-width="1"/></g>
<circle cx="52" cy="52" r="42" fill="#FBC4D4"/>
<g clip-path="url(#round)">{portrait_body(6, 8, 92, 92)}</g>
<circle cx="52" cy="52" r="42" fill="none" stroke="#FFF1B8" stroke-width="1.5"/>
<path d="M 20,34 C 28,18 44,10 60,10" stroke="#FFFFFF" stroke-width="3" opacity="0.7" fill="none" stroke-linecap="round"/>'''
    return svg(104, 104, body)


DRESSUP_ICONS = {
    "dress": '<path d="M 44,22 L 64,22 L 62,36 L 76,86 L 32,86 L 46,36 Z" fill="#C0392B" stroke="#7A1E1E" stroke-width="1.5"/>'
             '<path d="M 36,78 L 72,78" stroke="#E8C063" stroke-width="4"/>',
    "veil": '<path d="M 54,20 C 30,30 26,60 24,86 L 84,86 C 82,60 78,30 54,20 Z" fill="#FBE3EC" stroke="#E8C063" stroke-width="2" opacity="0.9"/>',
    "necklace": '<path d="M 30,30 C 34,62 74,62 78,30" fill="none" stroke="#E8C063" stroke-width="6" stroke-linecap="round"/>'
                '<circle cx="54" cy="62" r="8" fill="#C0392B" stroke="#A87A22" stroke-width="2"/>',
    "bangles": '<ellipse cx="46" cy="54" rx="20" ry="26" fill="none" stroke="#E8C063" stroke-width="6"/>'
               '<ellipse cx="62" cy="54" rx="20" ry="26" fill="none" stroke="#C0392B" stroke-width="5"/>',
}


def dressup_thumb_svg():
    return thumb("".join(f'<g display="{T(k)}">{v}</g>' for k, v in DRESSUP_ICONS.items()))


# --------------------------------------------------------------------------------------------
# the studio itself: background, bars, page dots

def bg_svg():
    """The studio wall behind the bride (540 x 960, stretched to the window's width)."""
    bokeh = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" opacity="{o}" filter="url(#b6)"/>'
                    for x, y, r, c, o in [(60, 120, 26, "#FFF1B8", 0.5), (150, 70, 18, "#FFFFFF", 0.6), (470, 110, 30, "#FFF1B8", 0.45),
                                          (560, 220, 20, "#FFFFFF", 0.5), (40, 330, 22, "#FBC4D4", 0.6), (600, 420, 24, "#FFF1B8", 0.4),
                                          (90, 560, 16, "#FFFFFF", 0.4), (590, 640, 18, "#FBC4D4", 0.5), (520, 30, 14, "#FFFFFF", 0.6)])
    bulbs = "".join(f'<circle cx="{f(320 + 262 * math.cos(a))}" cy="{f(470 - 330 * math.sin(a))}" r="9" fill="url(#bulb)"/>'
                    for a in [math.radians(d) for d in range(4, 177, 12)])
    garland = ""
    for i in range(0, 641, 40):
        sag = 34 * math.sin((i % 160) / 160 * math.pi)
        garland += (f'<circle cx="{i}" cy="{f(20 + sag)}" r="12" fill="#F2B705" stroke="#C98A05" stroke-width="1"/>'
                    f'<circle cx="{i + 20}" cy="{f(22 + 34 * math.sin(((i + 20) % 160) / 160 * math.pi))}" r="10" fill="#F08A24" stroke="#C0641A" stroke-width="1"/>')
    drops = "".join(f'<path d="M {x},0 L {x},{l}" stroke="#5BAA6B" stroke-width="2"/>'
                    + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{"#F2B705" if (y // 20) % 2 else "#FFFFFF"}" stroke="#C98A05" stroke-width="0.8"/>'
                              for y in range(20, l, 20))
                    for x, l in ((20, 300), (620, 300), (75, 170), (565, 170)))
    body = f'''<defs>
  <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FDE3EC"/><stop offset="0.7" stop-color="#FBD0DE"/><stop offset="1" stop-color="#F6B8CC"/></linearGradient>
  <linearGradient id="arch" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFF7EE"/><stop offset="1" stop-color="#FBE3EC"/></linearGradient>
  <linearGradient id="rim" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.4" stop-color="#E8C063"/><stop offset="1" stop-color="#A87A22"/></linearGradient>
  <linearGradient id="drape" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#C23A63"/><stop offset="0.5" stop-color="#E8507A"/><stop offset="1" stop-color="#A82A50"/></linearGradient>
  <radialGradient id="bulb" cx="0.4" cy="0.4" r="0.6"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.5" stop-color="#FFF1B8"/><stop offset="1" stop-color="#E8C063" stop-opacity="0.6"/></radialGradient>
  <pattern id="damask" width="64" height="64" patternUnits="userSpaceOnUse">
    <path d="M 32,8 C 40,20 40,28 32,32 C 24,28 24,20 32,8 Z M 32,56 C 40,44 40,36 32,32 C 24,36 24,44 32,56 Z M 8,32 C 20,24 28,24 32,32 C 28,40 20,40 8,32 Z M 56,32 C 44,24 36,24 32,32 C 36,40 44,40 56,32 Z" fill="#FFFFFF" opacity="0.22"/>
  </pattern>
  <filter id="b6" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>
</defs>
<g transform="scale({540 / 640} 1)">
  <rect width="640" height="960" fill="url(#wall)"/>
  <rect width="640" height="960" fill="url(#damask)"/>
  <path d="M 58,960 L 58,470 C 58,290 176,140 320,140 C 464,140 582,290 582,470 L 582,960 Z" fill="url(#arch)" stroke="url(#rim)" stroke-width="12"/>
  <path d="M 84,960 L 84,470 C 84,310 192,166 320,166 C 448,166 556,310 556,470 L 556,960" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.7"/>
  {bulbs}
  {bokeh}
  <path d="M 0,0 L 120,0 C 100,180 60,420 80,960 L 0,960 Z" fill="url(#drape)"/>
  <path d="M 640,0 L 520,0 C 540,180 580,420 560,960 L 640,960 Z" fill="url(#drape)"/>
  <path d="M 40,0 C 30,240 24,520 30,960 M 600,0 C 610,240 616,520 610,960" stroke="#FFFFFF" stroke-width="5" opacity="0.2" fill="none"/>
  {drops}
  {garland}
</g>'''
    return svg(540, 960, body)


def bottombar_svg():
    pearls = "".join(f'<circle cx="{x}" cy="15" r="3.2" fill="#FFF7EE" stroke="#D8C8B0" stroke-width="0.6"/>'
                     for x in range(10, 640, 14))
    body = f'''<defs>
  <linearGradient id="top" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFF7EE"/><stop offset="1" stop-color="#F6E6D3"/></linearGradient>
  <linearGradient id="front" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F27A9B"/><stop offset="1" stop-color="#C23A63"/></linearGradient>
  <linearGradient id="rim" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.5" stop-color="#E8C063"/><stop offset="1" stop-color="#A87A22"/></linearGradient>
</defs>
<rect x="0" y="8" width="640" height="132" fill="url(#top)"/>
<rect x="0" y="0" width="640" height="10" fill="url(#rim)"/>
{pearls}
<path d="M 0,24 L 640,24" stroke="#E8C063" stroke-width="1.5" opacity="0.7"/>
<rect x="0" y="112" width="640" height="28" fill="url(#front)"/>
<rect x="0" y="108" width="640" height="6" fill="url(#rim)"/>
<path d="M 0,126 L 640,126" stroke="#FFFFFF" stroke-width="1" opacity="0.35" stroke-dasharray="6 6"/>
<rect x="0" y="26" width="640" height="60" fill="#FFFFFF" opacity="0.18"/>
{runner_pattern()}'''
    return svg(640, 140, body)


def runner_pattern():
    """Gold embroidery along the bar's cream top, as on a table runner: a rosette every 80 px with a
    little diamond between, over a scalloped hem, so a bar with no tool on it still reads as a
    dressed counter and not as a panel waiting for content. Faint, for the tools stand on it."""
    def rosette(x, y):
        petals = "".join(f'<ellipse cx="{x}" cy="{f(y - 9)}" rx="3.6" ry="8" transform="rotate({a} {x} {y})"/>'
                         for a in range(0, 360, 45))
        return f'{petals}<circle cx="{x}" cy="{y}" r="3.4"/>'
    rosettes = "".join(rosette(x, 64) for x in range(40, 640, 80))
    diamonds = "".join(f'<path d="M {x},58 L {x + 5},64 L {x},70 L {x - 5},64 Z"/>' for x in range(80, 640, 80))
    hem = "".join(f"Q {x + 10},106 {x + 20},98 " for x in range(0, 640, 20))
    return f'''<g fill="none" stroke="#C9962E" stroke-width="1.4" opacity="0.4">{rosettes}</g>
<g fill="#E8C063" opacity="0.45">{diamonds}</g>
<path d="M 0,98 {hem}" fill="none" stroke="#E8C063" stroke-width="1.5" opacity="0.55"/>
<path d="M 0,34 L 640,34" stroke="#E8C063" stroke-width="1" opacity="0.45" stroke-dasharray="2 5" stroke-linecap="round"/>'''


def sidebar_svg():
    body = '''<defs>
  <linearGradient id="panel" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFF7EE"/><stop offset="1" stop-color="#F6E6D3"/></linearGradient>
  <linearGradient id="rim" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.4" stop-color="#E8C063"/><stop offset="1" stop-color="#A87A22"/></linearGradient>
  <linearGradient id="rose" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F27A9B"/><stop offset="1" stop-color="#C23A63"/></linearGradient>
  <filter id="drop" x="-20%" y="-10%" width="140%" height="120%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="-3" dy="3" result="o"/>
    <feFlood flood-color="#5B2A4A" flood-opacity="0.35"/><feComposite in2="o" operator="in"/>
    <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
</defs>
<g filter="url(#drop)">
  <path d="M 170,6 L 36,6 C 16,6 6,16 6,36 L 6,604 C 6,624 16,634 36,634 L 170,634 Z" fill="url(#rose)"/>
  <path d="M 170,14 L 38,14 C 22,14 14,22 14,38 L 14,602 C 14,618 22,626 38,626 L 170,626 Z" fill="url(#panel)" stroke="url(#rim)" stroke-width="4"/>
</g>
<rect x="8" y="46" width="136" height="518" rx="16" fill="#F6E6D3" opacity="0.7"/>
<rect x="8" y="46" width="136" height="518" rx="16" fill="none" stroke="#E8C063" stroke-width="1.5" opacity="0.8"/>
<path d="M 46,30 C 60,16 80,16 92,28 C 104,16 124,16 138,30" fill="none" stroke="url(#rim)" stroke-width="3" stroke-linecap="round"/>
<circle cx="92" cy="30" r="6" fill="#E8507A" stroke="#C9962E" stroke-width="1.5"/>
<path d="M 46,610 C 60,624 80,624 92,612 C 104,624 124,624 138,610" fill="none" stroke="url(#rim)" stroke-width="3" stroke-linecap="round"/>
<circle cx="92" cy="610" r="6" fill="#E8507A" stroke="#C9962E" stroke-width="1.5"/>'''
    return svg(170, 640, body)


def circle_svg():
    return svg(18, 18, '<defs><radialGradient id="g" cx="0.4" cy="0.35" r="0.6"><stop offset="0" stop-color="#FFFFFF"/>'
                       '<stop offset="1" stop-color="#E8E8E8"/></radialGradient></defs>'
                       '<circle cx="9" cy="9" r="7.5" fill="url(#g)" stroke="#FFFFFF" stroke-width="1"/>')


def blackbg_svg():
    return svg(640, 960, '<rect width="640" height="960" fill="#000000"/>')


def empty_svg(w, h):
    return svg(w, h, "", extra_attr=' preserveAspectRatio="none"')


def overlay_svg():
    """The full figure's overlay (item 103): a soft sheen over the dress; the studio keeps it at
    opacity 0, so it only has to fit the figure."""
    body = f'''<defs><radialGradient id="sheen" cx="0.35" cy="0.3" r="0.7"><stop offset="0" stop-color="#FFFFFF" stop-opacity="{T("o")}"/>
  <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>
<ellipse cx="120" cy="470" rx="110" ry="300" fill="url(#sheen)"/>'''
    return svg(270, 800, body)


# --------------------------------------------------------------------------------------------
# what the data names → manifest entries

TEMPLATES = {
    "lipstick.svg": lipstick_svg, "lipliner.svg": lipliner_svg, "lipgloss.svg": gloss_svg,
    "eyeshadow.svg": eyeshadow_svg, "eyeliner.svg": eyeliner_svg, "mascara.svg": mascara_svg,
    "browfill.svg": browfill_svg, "blush.svg": blush_svg,
    "earrings.svg": lambda: jewel_svg(EARRINGS_AT, earring_styles("j"), "e", "j"),
    "necklace.svg": lambda: jewel_svg(NECKLACE_AT, necklace_styles("j"), "n", "j"),
    "nosering.svg": lambda: jewel_svg(NOSERING_AT, nose_styles("j"), "r", "j"),
    "bindi.svg": lambda: jewel_svg(BINDI_AT, bindi_styles("j"), "b", "j"),
    "thumb_earrings.svg": lambda: jewel_thumb_svg(EARRINGS_AT, earring_styles("j"), "e", "j"),
    "thumb_necklace.svg": lambda: jewel_thumb_svg(NECKLACE_AT, necklace_styles("j"), "n", "j"),
    "thumb_nosering.svg": lambda: jewel_thumb_svg(NOSERING_AT, nose_styles("j"), "r", "j"),
    "thumb_bindi.svg": lambda: jewel_thumb_svg(BINDI_AT, bindi_styles("j"), "b", "j"),
    "brush.svg": brush_svg, "linerbrush.svg": liner_brush_svg, "pencil.svg": pencil_svg, "kabuki.svg": kabuki_svg,
    "lipstick_tool.svg": lipstick_svg_tool, "wand.svg": wand_svg, "mascara_tube.svg": mascara_tube_svg,
    "palette.svg": palette_svg, "linerpot.svg": liner_pot_svg, "blushcompact.svg": blush_compact_svg,
    "lipstickcase.svg": lipstick_case_svg, "glosstube.svg": gloss_tube_svg, "lenscase.svg": lens_case_svg,
    "hairbrush.svg": hair_brush_svg, "lashbox.svg": lash_box_svg, "earringbox.svg": earring_box_svg,
    "necklacebox.svg": necklace_box_svg, "nosebox.svg": nose_box_svg, "bindicard.svg": bindi_card_svg,
    "eraser.svg": eraser_svg, "figurebadge.svg": figure_badge_svg,
    "thumb_none.svg": none_thumb_svg, "thumb_lips.svg": lips_thumb_svg, "thumb_liner.svg": liner_lips_thumb_svg,
    "thumb_gloss.svg": gloss_thumb_svg, "thumb_pan.svg": pan_thumb_svg, "thumb_eyeliner.svg": eyeliner_thumb_svg,
    "thumb_brow.svg": brow_thumb_svg, "thumb_mascara.svg": mascara_colour_thumb_svg, "thumb_lash.svg": lash_thumb_svg,
    "thumb_lens.svg": lens_thumb_svg, "thumb_portrait.svg": portrait_thumb_svg, "thumb_dressup.svg": dressup_thumb_svg,
    "bg.svg": bg_svg, "bottombar.svg": bottombar_svg, "sidebar.svg": sidebar_svg, "circle.svg": circle_svg,
    "blackbg.svg": blackbg_svg, "empty.svg": lambda: empty_svg(1, 1), "overlay.svg": overlay_svg,
}
for _name, (_w, _h, _shapes) in SHADOWS.items():
    TEMPLATES[_name.replace(" ", "_") + ".svg"] = (lambda w=_w, h=_h, s=_shapes: shadow_svg(w, h, s))


def cdl(c):
    return {"c": c, "d": shade(c, 0.62), "l": shade(c, 1.45)}


def onoff(keys, shown):
    return {k: (ON if k == shown else OFF) for k in keys}


def figure_portrait(n, hair=None, style=None):
    """Parameters of the portrait template: figure n's face, eyes and brows under a hair."""
    p = dict(figures.face_params(n))
    p.update({k: figures.IRIS[n][k] for k in ("iris", "irisdark", "irislight")})
    p.update(open=ON, half=OFF, closed=OFF)
    p.update(figures.BROW[n])
    h = dict(hair or {k: figures.HAIR[n][k] for k in ("hair", "hairdark", "hairlight")})
    st = style or figures.HAIR[n]["style"]
    p.update(h)
    p.update({"style" + s: (ON if s == st else OFF) for s in "ABCD"})
    p["tikka"] = ON
    return p


def hair_entry(out, colours, style, size=(480, 680), viewbox=figures.HAIR_VIEWBOX):
    p = {k: colours[k] for k in ("hair", "hairdark", "hairlight")}
    p.update({"style" + s: (ON if s == style else OFF) for s in "ABCD"})
    p["tikka"] = ON
    p["viewbox"] = viewbox
    entry(out, "art/bride/hair.svg", size, p)


PAINTED = {  # item code → (picture template, thumbnail template, applier template, applier size, params of sub-item n)
    108: ("lipstick.svg", "thumb_lips.svg", "lipstick_tool.svg", (40, 120), lambda n: cdl(LIPSTICK[n - 1])),
    112: ("lipliner.svg", "thumb_liner.svg", "pencil.svg", (24, 124), lambda n: cdl(LIPLINER[n - 1])),
    111: ("lipgloss.svg", "thumb_gloss.svg", "wand.svg", (28, 124),
          lambda n: dict(cdl(GLOSS[n - 1][0]), tint="0.32" if n > 1 else "0.12", glitter=ON if GLOSS[n - 1][1] else OFF)),
    105: ("eyeshadow.svg", "thumb_pan.svg", "brush.svg", (34, 124),
          lambda n: dict(cdl(EYESHADOW[n - 1][0]), shimmer=ON if EYESHADOW[n - 1][1] else OFF, pattern=OFF)),
    106: ("eyeliner.svg", "thumb_eyeliner.svg", "linerbrush.svg", (26, 124),
          lambda n: dict(cdl(EYELINER[n - 1][0]), glitter=ON if EYELINER[n - 1][1] else OFF)),
    113: ("browfill.svg", "thumb_brow.svg", "pencil.svg", (24, 124), lambda n: cdl(BROWPENCIL[n - 1])),
    107: ("blush.svg", "thumb_pan.svg", "kabuki.svg", (58, 124),
          lambda n: dict(cdl(BLUSH[n - 1]), shimmer=OFF, pattern=ON)),
}
SIZES = {"lipstick.svg": LIPS_AT[:2], "lipliner.svg": LIPS_AT[:2], "lipgloss.svg": LIPS_AT[:2],
         "eyeshadow.svg": EYES_AT[:2], "eyeliner.svg": EYES_AT[:2], "mascara.svg": EYES_AT[:2],
         "browfill.svg": BROWS_AT[:2], "blush.svg": BLUSH_AT[:2]}
# what a jewel's thumbnail shows of its picture (picture pixels, y down): a default and some styles
THUMB_VIEW = {118: ("14 136 72 76", {}), 119: ("40 26 180 180", {2: "66 20 128 128", 6: "66 20 128 128"}),
              114: ("92 78 90 90", {3: "102 98 40 40", 6: "102 98 40 40", 7: "99 92 50 50"}), 115: ("15 15 40 40", {})}
JEWELS = {118: ("earrings.svg", "thumb_earrings.svg", "e", EARRINGS_AT),
          119: ("necklace.svg", "thumb_necklace.svg", "n", NECKLACE_AT),
          114: ("nosering.svg", "thumb_nosering.svg", "r", NOSERING_AT),
          115: ("bindi.svg", "thumb_bindi.svg", "b", BINDI_AT)}
TOOLS = {  # fixed tool pictures named by the data
    "MakeupScene/Tools/placeholder.png": ("empty.svg", (1, 1), None),
    "MakeupScene/Tools/figures.png": ("figurebadge.svg", (104, 104), figure_portrait(1)),
    "MakeupScene/Tools/lens case.png": ("lenscase.svg", (120, 90), None),
    "MakeupScene/Tools/hair brush.png": ("hairbrush.svg", (80, 124), None),
    "MakeupScene/Tools/lash box.png": ("lashbox.svg", (110, 80), None),
    "MakeupScene/Tools/eyeshadow palette.png": ("palette.svg", (170, 100), None),
    "MakeupScene/Tools/liner pot.png": ("linerpot.svg", (96, 80), None),
    "MakeupScene/Tools/blush compact.png": ("blushcompact.svg", (120, 110), None),
    "MakeupScene/Tools/lipstick case.png": ("lipstickcase.svg", (90, 110), None),
    "MakeupScene/Tools/gloss tube.png": ("glosstube.svg", (56, 116), None),
    "MakeupScene/Tools/earring box.png": ("earringbox.svg", (110, 100), None),
    "MakeupScene/Tools/necklace box.png": ("necklacebox.svg", (130, 100), None),
    "MakeupScene/Tools/nose ring box.png": ("nosebox.svg", (100, 90), None),
    "MakeupScene/Tools/bindi card.png": ("bindicard.svg", (100, 100), None),
}
for _name, (_w, _h, _s) in SHADOWS.items():
    TOOLS[f"MakeupScene/Tools/{_name}.png"] = (_name.replace(" ", "_") + ".svg", (_w, _h), None)
ERASER_SMUDGE = {105: EYESHADOW[0][0], 106: "#141014", 113: BROWPENCIL[0], 107: BLUSH[0], 108: LIPSTICK[0],
                 112: LIPLINER[0], 111: "#F7A1C0"}
DRESSUP = {120: ("dress", (270, 800)), 127: ("veil", (300, 400)), 124: ("necklace", (120, 90)), 123: ("bangles", (220, 80))}


def tool_params(code, n):
    """Colours of a changeable applier for sub-item n."""
    p = PAINTED[code][4](n)
    if PAINTED[code][2] == "pencil.svg":
        body = p["c"] if code == 112 else shade(p["c"], 1.35)
        p.update(b=body, bd=shade(body, 0.6), bl=shade(body, 1.5))
    return {k: p[k] for k in ("c", "d", "l", "b", "bd", "bl") if k in p}


def build_entries():
    for item in ITEMS:
        code = item["Item Code"]
        prefix, count = item["Subitems Name Prefix"], item["Subitems Count"]
        tprefix = item.get("Thumbnails Name Prefix", "")
        applier = item["Applier Name"]
        for key in ("Applier Name", "Bottle Name", "Shadow Name"):
            name = item.get(key, "")
            if name in TOOLS:
                src, size, params = TOOLS[name]
                entry(name, SRC + src, size, params)
        if code in PAINTED:
            pic, th, tl, tsize, params = PAINTED[code]
            for n in range(1, count + 1):
                entry(f"{prefix}{n}.png", SRC + pic, SIZES[pic], params(n))
                tp = dict(params(n))
                tp.setdefault("pattern", OFF)
                tp.setdefault("shimmer", OFF)
                entry(f"{tprefix}{n}.png", SRC + th, (110, 110), tp)
                entry(f"{tprefix}Applier/{n}.png", SRC + tl, tsize, tool_params(code, n))
        elif code in JEWELS:
            pic, th, key, at = JEWELS[code]
            styles = range(2, count + 1)
            for n in range(1, count + 1):
                p = {f"{key}{k}": (ON if k == n else OFF) for k in styles}
                entry(f"{prefix}{n}.png", SRC + pic, at[:2], dict(p, viewbox=f"0 0 {at[0]} {at[1]}"))
                if n == 1:
                    entry(f"{tprefix}1.png", SRC + "thumb_none.svg", (110, 110))
                else:
                    vb, special = THUMB_VIEW[code]
                    entry(f"{tprefix}{n}.png", SRC + th, (110, 110), dict(p, vb=special.get(n, vb)))
        elif code == 101:
            for n in range(1, count + 1):
                entry(f"{tprefix}{n}.png", SRC + "thumb_portrait.svg", (110, 110), figure_portrait(n))
        elif code == 103:
            for n in range(1, count + 1):
                entry(f"{prefix}{n}.png", SRC + "overlay.svg", (270, 800), {"o": "0.35"})
        elif code == 104:
            for n in range(1, count + 1):
                iris = LENSES[n - 1]
                p = {k: figures.SKIN[1][k] for k in ("skin", "shadow", "light")}
                p.update(iris)
                p.update(open=ON, half=OFF, closed=OFF)
                entry(f"{prefix}{n}.png", "art/bride/eyes.svg", (299, 92), p)
                entry(f"{tprefix}{n}.png", SRC + "thumb_lens.svg", (110, 110), dict(iris))
        elif code == 117:
            for n in range(1, count + 1):
                if n in HAIR:
                    colours, style = HAIR[n]
                    hair_entry(f"{prefix}{n}.png", colours, style)
                elif n == 1:
                    colours, style = figures.HAIR[1], "A"
                else:
                    colours, style = figures.HAIR[5], "D"
                entry(f"{tprefix}{n}.png", SRC + "thumb_portrait.svg", (110, 110),
                      figure_portrait(1, {k: colours[k] for k in ("hair", "hairdark", "hairlight")}, style))
        elif code == 109:
            for n in range(1, count + 1):
                c = MASCARA[n - 1]
                p = dict(cdl(c), coat=ON, **{f"s{k}": OFF for k in MASCARA_STYLES})
                entry(f"{prefix}{n}.png", SRC + "mascara.svg", EYES_AT[:2], p)
                entry(f"{tprefix}{n}.png", SRC + "thumb_mascara.svg", (110, 110), cdl(c))
                entry(f"{tprefix}Applier/{n}.png", SRC + "mascara_tube.svg", (40, 124), cdl(c))
        elif code == 110:
            colours = BY_CODE[109]["Subitems Count"]
            entry(f"{prefix}1.png", SRC + "empty.svg", EYES_AT[:2])
            entry(f"{tprefix}1.png", SRC + "thumb_none.svg", (110, 110))
            for s in range(2, count + 1):
                shown = {f"s{k}": (ON if k == s - 1 else OFF) for k in MASCARA_STYLES}
                entry(f"{tprefix}{s}.png", SRC + "thumb_lash.svg", (110, 110), shown)
                for m in range(1, colours + 1):
                    entry(f"{prefix}{m}/{s - 1}.png", SRC + "mascara.svg", EYES_AT[:2],
                          dict(cdl(MASCARA[m - 1]), coat=OFF, **shown))
            # the finale's default mascara: natural lashes in black, a file outside the rule above
            entry("MakeupScene/Mascara/1/Images/1.png", SRC + "mascara.svg", EYES_AT[:2],
                  dict(cdl(MASCARA[0]), coat=ON, **{f"s{k}": (ON if k == 1 else OFF) for k in MASCARA_STYLES}))
        elif code == 125:
            for n in range(1, count + 1):
                colours, style = DRESSUP_HAIR[n]
                if n != 5:
                    hair_entry(f"{prefix}{n}.png", colours, style, (200, 300), figures.DRESSUP_VIEWBOX)
                entry(f"{tprefix}{n}.png", SRC + "thumb_portrait.svg", (110, 110),
                      figure_portrait(1, {k: colours[k] for k in ("hair", "hairdark", "hairlight")}, style))
        elif code in DRESSUP:
            icon, size = DRESSUP[code]
            for n in range(1, count + 1):
                entry(f"{prefix}{n}.png", SRC + "empty.svg", size)
                entry(f"{tprefix}{n}.png", SRC + "thumb_dressup.svg", (110, 110), onoff(DRESSUP_ICONS, icon))
        del applier
    for e in ERASERS:
        entry(e["Image Name"], SRC + "eraser.svg", (70, 70), {"c": ERASER_SMUDGE[e["Category Code"]]})
    # the studio itself
    entry("MakeupScene/bg.png", SRC + "bg.svg", (540, 960))
    entry("MakeupScene/blackbg.png", SRC + "blackbg.svg", (640, 960))
    entry("MakeupScene/bottombar.png", SRC + "bottombar.svg", (640, 140))
    entry("MakeupScene/sidebar.png", SRC + "sidebar.svg", (170, 640))
    entry("MakeupScene/circle.png", SRC + "circle.svg", (18, 18))
    for name in ("shimmer", "jewel"):
        entry(f"MakeupScene/{name}.plist", SRC + f"particles/{name}.plist", None, kind="copy")
    entry("MakeupData.plist", "data/MakeupData.plist", None, kind="copy")
    entry("MakeupEraserData.plist", "data/MakeupEraserData.plist", None, kind="copy")


# --------------------------------------------------------------------------------------------
# composites: the bride with a full set of make-up, and every page of the bar

def face_layer(code, n=None, picture=None):
    """A layer of the composite for a face item's picture (sub-item n), where the studio puts it."""
    item = BY_CODE[code]
    x, y = point(item["Position"])
    if picture is None:
        prefix = item["Subitems Name Prefix"]
        picture = f"{prefix}{n}.png"
    return {"picture": picture, "center": [98 + x, 355.5 + y], "scale": 1.0}


def bride_layers(figure, looks, hair):
    """Half body, dress and face of a figure with the given sub-items, in the studio's z order."""
    layers = [{"picture": "MakeupScene/bg.png", "center": [320, 480], "scale": [640 / 540, 1.0]},
              {"picture": f"MakeupScene/Girls/Body/half body{figure}.png", "center": [320, 390], "scale": 1.0},
              {"picture": "MakeupScene/Girls/makeupdress.png", "center": [314, 166], "scale": 1.0},
              {"picture": f"MakeupScene/Girls/Body/face{figure}.png", "center": [256, 546], "scale": 1.0}]
    children = [(2, face_layer(101, picture="MakeupScene/sclera.png") | {"center": [98 + 154, 355.5 + 210]}),
                (3, {"picture": f"MakeupScene/Girls/Eyebrows/{figure}.png", "center": [98 + 156, 355.5 + 232], "scale": 1.0})]
    for code, n in looks:
        item = BY_CODE[code]
        layer = face_layer(code, n)
        if code == 110:
            layer["picture"] = f"{item['Subitems Name Prefix']}{looks_colour(looks)}/{n - 1}.png"
        children.append((item["ZOrder"], layer))
    children.append((BY_CODE[117]["ZOrder"], face_layer(117, picture=hair)))
    children.sort(key=lambda c: c[0])  # stable: same z keeps the studio's order
    return layers + [c[1] for c in children]


def looks_colour(looks):
    return dict(looks).get(109, 1)


def page_layers(page, dy):
    layers = [{"picture": "MakeupScene/bottombar.png", "center": [320, 70 + dy], "scale": 1.0}]
    back, front = [], []
    for item in ITEMS:
        if item["Page Number"] != page:
            continue
        for key, pos, into in (("Bottle Name", "Bottle Position", back), ("Shadow Name", "Shadow Position", back),
                               ("Applier Name", "Applier Position", front)):
            if item.get(key) and (key == "Applier Name" or item.get("HasBottle" if key == "Bottle Name" else "HasShadow")):
                x, y = point(item[pos])
                into.append({"picture": item[key], "center": [x, y + dy], "scale": 1.0})
    for e in ERASERS:
        if e["Page Number"] == page:
            x, y = point(e["Position"])
            front.append({"picture": e["Image Name"], "center": [x, y + dy], "scale": 1.0})
    return layers + back + front


def sidebar_layers(code, first=1):
    item = BY_CODE[code]
    out = [{"picture": "MakeupScene/sidebar.png", "center": [555, 520], "scale": 1.0}]
    for i in range(4):
        n = first + i
        if n > item["Subitems Count"]:
            break
        out.append({"picture": f"{item['Thumbnails Name Prefix']}{n}.png",
                    "center": [480 + 4 + 55, 790 - 120 * (i + 1) + 55], "scale": 1.0})
    return out


def dots_layers(current):
    return [{"picture": "MakeupScene/circle.png", "center": [180 + 35 * k, 15], "scale": 1.0,
             "opacity": 1.0 if k == current - 1 else 0.45} for k in range(9)]


FULL_LOOK = [(104, 1), (105, 1), (106, 1), (109, 1), (110, 3), (113, 1), (107, 1), (108, 1), (112, 1), (111, 2),
             (118, 2), (119, 3), (114, 2), (115, 4)]
LOOK_3 = [(104, 3), (105, 4), (106, 5), (109, 4), (110, 5), (113, 2), (107, 5), (108, 4), (112, 5), (111, 6),
          (118, 3), (119, 4), (114, 5), (115, 2)]


def closeup(layers, at=(256, 470), zoom=2.0):
    """The same layers seen twice as large around a point of the face."""
    out = []
    for l in layers:
        sc = l["scale"] if isinstance(l["scale"], list) else [l["scale"], l["scale"]]
        out.append(dict(l, center=[(l["center"][0] - at[0]) * zoom + 320, (l["center"][1] - at[1]) * zoom + 320],
                        scale=[sc[0] * zoom, sc[1] * zoom]))
    return out


def table_layers(codes):
    """Every thumbnail of the given items, one item a row, as the side table shows them."""
    out = []
    rows = len(codes)
    for r, code in enumerate(codes):
        item = BY_CODE[code]
        for n in range(1, item["Subitems Count"] + 1):
            out.append({"picture": f"{item['Thumbnails Name Prefix']}{n}.png",
                        "center": [60 + 112 * (n - 1), 112 * (rows - r) - 56], "scale": 1.0})
    return out


TABLE_ROWS = [c for c in (101, 104, 117, 105, 106, 109, 110, 113, 107, 108, 112, 111, 118, 119, 114, 115, 125, 120)]


def composites():
    return {
        "studio_tables1.json": {"size": [1130, 112 * 9], "layers": table_layers(TABLE_ROWS[:9])},
        "studio_tables2.json": {"size": [1130, 112 * 9], "layers": table_layers(TABLE_ROWS[9:])},
        "studio_makeup.json": {"size": [640, 960], "layers": bride_layers(1, FULL_LOOK, "MakeupScene/Hair/Images/1.png")
                               + page_layers(6, 0) + dots_layers(6) + sidebar_layers(108)},
        "studio_figure3.json": {"size": [640, 960], "layers": bride_layers(3, LOOK_3, "MakeupScene/Body/Hair/3.png")
                                + page_layers(2, 0) + dots_layers(2) + sidebar_layers(105, 3)},
        "studio_bare.json": {"size": [640, 960], "layers": bride_layers(1, [(104, 1), (109, 1)], "MakeupScene/Hair/Images/1.png")
                             + page_layers(1, 0) + dots_layers(1)},
        "studio_closeup.json": {"size": [640, 640], "layers": closeup(bride_layers(1, FULL_LOOK, "MakeupScene/Hair/Images/1.png"))},
        "studio_pages.json": {"size": [640, 1120],
                              "layers": [l for p in range(1, 9) for l in page_layers(p, 140 * (8 - p))]},
    }


def main():
    for name, fn in TEMPLATES.items():
        write(HERE, name, fn())
    build_entries()
    shared = set()
    for fn in os.listdir(MANIFEST):
        if fn.endswith(".jsonl") and fn != "studio.jsonl":
            with open(os.path.join(MANIFEST, fn)) as fh:
                shared |= {json.loads(line)["out"] for line in fh if line.strip()}
    lines = [dumps(e) for e in ENTRIES if e["out"] not in shared]
    write_manifest("studio.jsonl", lines)
    for name, comp in composites().items():
        out = dict(out=name.replace(".json", ".png"), **comp)
        text = json.dumps(out, separators=(",", ":"))
        text = text.replace('"layers":[', '"layers":[\n').replace('},{"picture"', '},\n{"picture"').replace("}]}", "}\n]}")
        with open(os.path.join(ASSETS, "contact", name), "w") as fh:
            fh.write(text + "\n")
    print(f"{len(lines)} manifest lines, {len(TEMPLATES)} templates")


if __name__ == "__main__":
    main()
