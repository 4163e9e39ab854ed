#!/usr/bin/env python3
"""Writes the dress-up items' SVG templates (dresses, veils and head jewels, necklaces, bangles and
their thumbnails) and prints their manifest lines.

    python3 -m DressupScene.make_dressup              # (from assets/art) rewrite the SVGs
    python3 -m DressupScene.make_dressup --manifest   # print the manifest lines

Every item hangs on the full figure (270 x 800, the face on it at 0.27 around (135, 708.5)), so
each is drawn in the bride's own geometry from ../bride/make_bride.py:
- dresses cover exactly the blouse, skirt and drape of the figure's own lehenga (sub-item 1 is that
  lehenga itself, a transparent picture), so no red shows through a new colour;
- veils and head jewels (item 127, shown at 0.26) are drawn in face pixels scaled by 0.27 / 0.26 on
  a 600 x 1000 canvas centred on the face, so a veil can fall from above the hair to the shoulders;
- necklaces (120 x 90 around (135, 640)) lie in the blouse's neckline; bangles (220 x 80 around
  (135, 470)) sit on both wrists, as wide as the arms.
The studio's data file names them (MakeupScene/Dressup/...); its counts are the lists below.
"""
import os
import sys

from bride import make_bride as mb
from bride.make_bride import sym_at
from kit.files import dumps, entry, write
from kit.ornaments import shade
from kit.svg import f, path, svg, yup
from MakeupScene.make_studio import thumb

HERE = os.path.dirname(os.path.abspath(__file__))

SRC = "art/DressupScene/"
ON, OFF = "inline", "none"


def T(name):
    return "{{" + name + "}}"


# --------------------------------------------------------------------------------------------
# dresses (270 x 800)

# name, kind, blouse, skirt (light, mid, dark), drape (light, dark), motif
DRESSES = [
    ("red lehenga", "lehenga", None, None, None, None),  # the figure's own: sub-item 1, transparent
    ("rose lehenga", "lehenga", "#F27A9B", ("#FBC4D4", "#F27A9B", "#C23A63"), ("#FBC4D4", "#E8507A"), "#FFF1B8"),
    ("maroon lehenga", "lehenga", "#8E2426", ("#B8383A", "#8E2426", "#5A1216"), ("#E8C063", "#C9962E"), "#E8C063"),
    ("emerald saree", "saree", "#2E7D4F", ("#5BAA6B", "#2E7D4F", "#1B4D31"), ("#5BAA6B", "#1B4D31"), "#E8C063"),
    ("royal blue saree", "saree", "#2C4C9E", ("#6C8BD8", "#2C4C9E", "#1A2E66"), ("#8FA8E8", "#2C4C9E"), "#FFF1B8"),
    ("ivory gold lehenga", "lehenga", "#F6E6D3", ("#FFF7EE", "#F6E6D3", "#D8C0A0"), ("#FFF1B8", "#E8C063"), "#C9962E"),
    ("peach saree", "saree", "#F2A07A", ("#FBD3BE", "#F2A07A", "#C86A48"), ("#FBD3BE", "#E8507A"), "#FFFFFF"),
]


def dress_params(d):
    _, kind, blouse, skirt, drape, motif = d
    return {"lehenga": ON if kind == "lehenga" else OFF, "saree": ON if kind == "saree" else OFF,
            "b1": shade(blouse, 0.2), "b2": blouse, "b3": shade(blouse, -0.3),
            "s1": skirt[0], "s2": skirt[1], "s3": skirt[2], "s4": shade(skirt[2], -0.25),
            "d1": drape[0], "d2": drape[1], "m": motif, "edge": shade(skirt[2], -0.35)}


def dress_body(p):
    """The dress as layers of the figure's own shapes, in full-body pixels (y up inside)."""
    blouse = path(sym_at(mb.BLOUSE_FULL_L, mb.BODY_AXIS))
    neckline = [("M", (194, 321)), ("C", (206, 268), (226, 246), (253.5, 244))]
    neck_line = path(neckline + mb.reverse(mb.mirror(neckline, mb.BODY_AXIS))[1:])
    hems = f"M 20,160 L 94,170 M {2 * mb.BODY_AXIS - 20},160 L {2 * mb.BODY_AXIS - 94},170"
    stones, pendant = mb.necklace(p)
    skirt_l = [("M", (134.5, 486)), ("L", (104, 486)), ("C", (88, 400), (40, 200), (2, 30)),
               ("C", (30, 16), (80, 8), (134.5, 8))]
    skirt = path(sym_at(skirt_l, 134.5))
    hem = "M 2,30 C 30,16 80,8 134.5,8 C 189,8 239,16 267,30"
    pleats = "".join(
        f'<path d="M {f(134.5 + k * 5)},486 C {f(134.5 + k * 9)},300 {f(134.5 + k * 14)},150 {f(134.5 + k * 17)},8" '
        f'fill="none" stroke="{T("s4") if k % 2 else T("s1")}" stroke-width="{6 if k % 2 else 4}" opacity="{0.35 if k % 2 else 0.3}"/>'
        for k in range(-7, 8))
    # a saree's pleats fan from the tuck at the waist's left; its border runs across the skirt
    saree_pleats = "".join(
        f'<path d="M 120,480 C {f(110 + k * 6)},330 {f(90 + k * 12)},160 {f(30 + k * 17)},10" fill="none" '
        f'stroke="{T("s4") if k % 2 else T("s1")}" stroke-width="{5 if k % 2 else 3}" opacity="{0.4 if k % 2 else 0.35}"/>'
        for k in range(0, 12))
    sash = "M 170,486 C 150,400 100,300 2,230"
    dupatta, dup_inner, dup_outer = mb.DUPATTA_FULL, mb.DUP_INNER_FULL, mb.DUP_OUTER_FULL
    stripes = "".join(f'<path d="M 380,{y} L 700,{y - 40}" stroke="{T("m")}" stroke-width="5" opacity="0.45"/>'
                      for y in range(300, -1900, -90))
    defs = f"""{mb.gold_defs(p)}
  <linearGradient id="{p}skirt" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="{T("s3")}"/><stop offset="0.35" stop-color="{T("s1")}"/><stop offset="0.65" stop-color="{T("s2")}"/><stop offset="1" stop-color="{T("s4")}"/></linearGradient>
  <linearGradient id="{p}top" gradientUnits="userSpaceOnUse" x1="40" y1="330" x2="460" y2="-300">
    <stop offset="0" stop-color="{T("b1")}"/><stop offset="0.5" stop-color="{T("b2")}"/><stop offset="1" stop-color="{T("b3")}"/></linearGradient>
  <linearGradient id="{p}sheer" gradientUnits="userSpaceOnUse" x1="380" y1="300" x2="700" y2="-1900">
    <stop offset="0" stop-color="{T("d1")}"/><stop offset="1" stop-color="{T("d2")}"/></linearGradient>
  <pattern id="{p}motif" patternUnits="userSpaceOnUse" width="16" height="18">
    <g fill="{T("m")}" opacity="0.8"><circle cx="4" cy="4" r="1.3"/><circle cx="12" cy="13" r="0.9"/></g></pattern>
  <pattern id="{p}motif2" patternUnits="userSpaceOnUse" width="34" height="34">
    <g fill="{T("m")}" opacity="0.75"><circle cx="8" cy="8" r="2.4"/><circle cx="8" cy="3.5" r="1.4"/><circle cx="8" cy="12.5" r="1.4"/>
    <circle cx="3.5" cy="8" r="1.4"/><circle cx="12.5" cy="8" r="1.4"/><circle cx="25" cy="25" r="1.6"/></g></pattern>
  <filter id="{p}blur" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="5"/></filter>
  <filter id="{p}blur1" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="1.5"/></filter>
  <linearGradient id="{p}goldhem" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="34">
    <stop offset="0" stop-color="#C9962E"/><stop offset="0.5" stop-color="#E8C063"/><stop offset="0.8" stop-color="#FFF1B8"/><stop offset="1" stop-color="#C9962E"/></linearGradient>
  <clipPath id="{p}blouse"><path d="{blouse}"/></clipPath>
  <clipPath id="{p}skirtc"><path d="{skirt}"/></clipPath>
  <clipPath id="{p}dupc"><path d="{dupatta}"/></clipPath>"""
    body = f"""<g transform="{yup(mb.FB_H)}">
  <g transform="{mb.FB_TF}">
    <path d="{blouse}" fill="url(#{p}top)"/>
    <g clip-path="url(#{p}blouse)">
      <path d="{blouse}" fill="url(#{p}motif2)"/>
      <path d="{blouse}" fill="none" stroke="{T("s4")}" stroke-width="30" opacity="0.5" filter="url(#{p}blur)"/>
      <path d="M 60,290 C 90,306 140,312 180,314" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round" opacity="0.16" filter="url(#{p}blur)"/>
    </g>
    <path d="{blouse}" fill="none" stroke="{T("edge")}" stroke-width="7"/>
    <path d="{neck_line}" fill="none" stroke="url(#{p}gold)" stroke-width="14" stroke-linecap="round"/>
    <path d="{hems}" fill="none" stroke="url(#{p}gold)" stroke-width="16" stroke-linecap="round"/>
    {"".join(stones)}
    {pendant}
  </g>
  <path d="{skirt}" fill="url(#{p}skirt)"/>
  <g clip-path="url(#{p}skirtc)">
    <g display="{T("lehenga")}">
      {pleats}
      <path d="{skirt}" fill="url(#{p}motif)"/>
      <path d="{hem}" fill="none" stroke="url(#{p}goldhem)" stroke-width="46"/>
      <path d="{hem}" fill="none" stroke="{T("s3")}" stroke-width="2" transform="translate(0 24)"/>
      <path d="{hem}" fill="none" stroke="#C9962E" stroke-width="3" stroke-dasharray="2 3" transform="translate(0 14)"/>
      <path d="M 20,196 C 60,186 100,182 134.5,182 C 169,182 209,186 249,196" fill="none" stroke="url(#{p}gold)" stroke-width="7"/>
    </g>
    <g display="{T("saree")}">
      {saree_pleats}
      <path d="{skirt}" fill="url(#{p}motif)" opacity="0.7"/>
      <path d="{hem}" fill="none" stroke="url(#{p}goldhem)" stroke-width="30"/>
      <path d="{sash}" fill="none" stroke="{T("d2")}" stroke-width="44" opacity="0.9"/>
      <path d="{sash}" fill="none" stroke="url(#{p}gold)" stroke-width="8" transform="translate(-6 20)"/>
      <path d="{sash}" fill="none" stroke="url(#{p}gold)" stroke-width="8" transform="translate(6 -20)"/>
    </g>
    <path d="M 70,420 C 90,300 120,160 134.5,8" fill="none" stroke="#FFFFFF" stroke-width="14" opacity="0.1" filter="url(#{p}blur1)"/>
  </g>
  <path d="{skirt}" fill="none" stroke="{T("edge")}" stroke-width="1.6"/>
  <path d="M 104,486 C 120,482 149,482 165,486 L 165,476 C 149,472 120,472 104,476 Z" fill="url(#{p}gold)" stroke="#A87A22" stroke-width="1"/>
  <g transform="{mb.FB_TF}">
    <path d="{dupatta}" fill="url(#{p}sheer)" opacity="0.95"/>
    <g clip-path="url(#{p}dupc)">
      <path d="{dupatta}" fill="url(#{p}motif2)" display="{T("lehenga")}"/>
      <g display="{T("saree")}">{stripes}</g>
    </g>
    <path d="{dup_inner}" fill="none" stroke="url(#{p}gold)" stroke-width="30" stroke-linecap="round"/>
    <path d="{dup_inner}" fill="none" stroke="{T("s3")}" stroke-width="6" stroke-dasharray="8 12"/>
    <path d="{dup_outer}" fill="none" stroke="url(#{p}gold)" stroke-width="22" stroke-linecap="round"/>
    <path d="{mb.DUP_HEM_FULL}" fill="none" stroke="url(#{p}gold)" stroke-width="40"/>
    <path d="{dupatta}" fill="none" stroke="{T("edge")}" stroke-width="5" opacity="0.7"/>
  </g>
</g>"""
    return defs, body


def dress_svg():
    # the figure's forearms and hands lie in front of any dress: the dress leaves them uncovered
    defs, body = dress_body("d")
    mask = (f'<mask id="darms" maskUnits="userSpaceOnUse" x="0" y="0" width="{mb.FB_W}" height="{mb.FB_H}">'
            f'<rect width="{mb.FB_W}" height="{mb.FB_H}" fill="#FFFFFF"/>'
            f'<g transform="{yup(mb.FB_H)}"><g transform="{mb.FB_TF}">{mb.arm_and_hand("d", mask=True)}</g></g></mask>')
    return svg(mb.FB_W, mb.FB_H, f'<defs>{defs}{mask}</defs>\n<g mask="url(#darms)">{body}</g>')


def dress_thumb_svg():
    # The dress from the bodice to below the knee, standing in the card.
    defs, body = dress_body("d")
    inner = (f'<svg x="14" y="10" width="80" height="94" viewBox="18 140 234 600" preserveAspectRatio="xMidYMin meet">'
             f"{body}</svg>")
    return thumb(inner, defs)


# --------------------------------------------------------------------------------------------
# veils and head jewels (600 x 1000 at 0.26, centred on the face)

VEIL_W, VEIL_H = 600, 1000
K = 0.27 / 0.26
VEIL_TF = f"matrix({f(K)} 0 0 {f(-K)} {f(VEIL_W / 2 - 158 * K)} {f(VEIL_H / 2 + 190.5 * K)})"

# name, kind, cloth (light, dark), border
VEILS = [
    ("none", None, None, None),
    ("red chunri", "veil", ("#D8483A", "#8E2426"), "#E8C063"),
    ("rose net", "veil", ("#FBC4D4", "#E8507A"), "#FFF1B8"),
    ("ivory lace", "veil", ("#FFFFFF", "#F6E6D3"), "#C9962E"),
    ("jasmine crown", "crown", None, None),
    ("gold jhoomar", "jhoomar", None, None),
]


def veil_params(v):
    _, kind, cloth, border = v
    p = {k: (ON if kind == k else OFF) for k in ("veil", "crown", "jhoomar")}
    c1, c2 = cloth or ("#FFFFFF", "#FFFFFF")
    p.update(c1=c1, c2=c2, border=border or "#E8C063", edge=shade(c2, -0.3))
    # what the thumbnail shows of the canvas: the whole veil, or the jewel close up
    p["vb"] = {"veil": "60 170 480 480", "crown": "170 200 260 260", "jhoomar": "60 260 220 220"}[kind or "veil"]
    return p


def veil_body(p):
    """In face pixels, y up: the head outline runs from the crown (156.5, 379) round to the chin."""
    # the cloth: from above the hair over the crown, down both sides of the face to behind the
    # shoulders; its front edge frames the face just outside the head outline
    # (the canvas ends at face y -290: the hems curve up well above it)
    cloth = ("M 158,470 C 300,470 400,380 420,200 C 436,60 466,-100 506,-236 C 470,-262 420,-268 376,-256 "
             "C 340,-160 320,-60 300,60 C 306,200 300,330 158,362 C 16,330 10,200 16,60 "
             "C -4,-60 -24,-160 -60,-256 C -104,-268 -154,-262 -190,-236 C -150,-100 -120,60 -104,200 "
             "C -84,380 16,470 158,470 Z")
    front = "M -60,-256 C -24,-160 -4,-60 16,60 C 10,200 16,330 158,362 C 300,330 306,200 300,60 C 320,-60 340,-160 376,-256"
    outer = ("M -60,-256 C -104,-268 -154,-262 -190,-236 C -150,-100 -120,60 -104,200 C -84,380 16,470 158,470 "
             "C 300,470 400,380 420,200 C 436,60 466,-100 506,-236 C 470,-262 420,-268 376,-256")
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{T("border")}" opacity="0.8"/>'
                   for x, y in [(60, 420), (158, 440), (256, 420), (-40, 300), (356, 300), (-70, 120), (386, 120),
                                (-90, -60), (406, -60), (-110, -200), (426, -200), (10, 360), (306, 360)])
    flowers = "".join(
        f'<g transform="translate({x} {y})"><circle r="15" fill="#FFFFFF" stroke="#C9A86A" stroke-width="3"/>'
        f'<circle r="6" fill="#FFF1B8"/></g>'
        for x, y in [(40, 336), (70, 366), (104, 386), (140, 396), (176, 396), (212, 386), (246, 366), (276, 336)])
    roses = "".join(f'<g transform="translate({x} {y})"><circle r="17" fill="#E8507A" stroke="#C23A63" stroke-width="2"/>'
                    f'<path d="M -8,0 C -6,-8 6,-8 8,0 C 6,8 -6,8 -6,0" fill="none" stroke="#FBC4D4" stroke-width="3"/></g>'
                    for x, y in [(22, 300), (294, 300), (158, 402)])
    leaves = "".join(f'<ellipse cx="{x}" cy="{y}" rx="13" ry="6" fill="#5BAA6B" transform="rotate({r} {x} {y})"/>'
                     for x, y, r in [(6, 280, 60), (310, 280, -60), (130, 410, 10), (186, 410, -10)])
    chains = "".join(f'<path d="M {x0},{y0} C {x0 - 30},{y0 - 40} {x0 - 40},{y0 - 90} {x0 - 30},{y0 - 140}" fill="none" '
                     f'stroke="#E8C063" stroke-width="4" stroke-dasharray="5 3"/>'
                     for x0, y0 in [(70, 380), (50, 370), (30, 350)])
    jhoomar = f"""<g>
      {chains}
      <path d="M 72,382 C 110,400 140,404 158,404" fill="none" stroke="#E8C063" stroke-width="4" stroke-dasharray="5 3"/>
      <path d="M -44,290 C -44,236 44,236 44,290 Z" fill="url(#{p}goldr)" stroke="#A87A22" stroke-width="3"/>
      <path d="M -30,286 C -30,250 30,250 30,286" fill="none" stroke="#C9962E" stroke-width="3" stroke-dasharray="4 4"/>
      <circle cx="0" cy="276" r="11" fill="#C0392B" stroke="#7A1E1E" stroke-width="2"/>
      <circle cx="-3" cy="279" r="3.5" fill="#FFFFFF" opacity="0.8"/>
      {"".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#FFF7EE" stroke="#D8C8B0" stroke-width="1"/>' for x, y in [(-40, 252), (-26, 238), (-10, 231), (10, 231), (26, 238), (40, 252)])}
    </g>"""
    defs = f"""{mb.gold_defs(p)}
  <linearGradient id="{p}cloth" gradientUnits="userSpaceOnUse" x1="0" y1="470" x2="0" y2="-330">
    <stop offset="0" stop-color="{T("c1")}"/><stop offset="1" stop-color="{T("c2")}"/></linearGradient>
  <filter id="{p}soft" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="1.2"/></filter>"""
    body = f"""<g transform="{VEIL_TF}">
  <g display="{T("veil")}">
    <path d="{cloth}" fill="url(#{p}cloth)" opacity="0.82" stroke="{T("edge")}" stroke-width="3"/>
    <path d="M 158,460 C 60,456 -40,380 -70,200" fill="none" stroke="#FFFFFF" stroke-width="14" opacity="0.25" filter="url(#{p}soft)"/>
    {dots}
    <path d="{front}" fill="none" stroke="{T("border")}" stroke-width="16" stroke-linecap="round"/>
    <path d="{front}" fill="none" stroke="{T("edge")}" stroke-width="3" stroke-dasharray="6 8"/>
    <path d="{outer}" fill="none" stroke="{T("border")}" stroke-width="10" stroke-linecap="round"/>
  </g>
  <g display="{T("crown")}">{leaves}{flowers}{roses}</g>
  <g display="{T("jhoomar")}">{jhoomar}</g>
</g>"""
    return defs, body


def veil_svg():
    defs, body = veil_body("v")
    return svg(VEIL_W, VEIL_H, f"<defs>{defs}</defs>\n{body}")


def veil_thumb_svg():
    defs, body = veil_body("v")
    inner = f'<svg x="7" y="7" width="94" height="94" viewBox="{T("vb")}">{body}</svg>'
    return thumb(inner, defs)


# --------------------------------------------------------------------------------------------
# necklaces (120 x 90 around full-body (135, 640)) and bangles (220 x 80 around (135, 470))

NECK_W, NECK_H = 120, 90
NECKLACES = [("none", None), ("kundan choker", "kundan"), ("pearl rani haar", "pearls"),
             ("emerald choker", "emerald"), ("temple gold", "temple"), ("ruby layers", "ruby")]


def necklace_body(p):
    """Neck pixels: the neckline's V runs from (43, 53) and (75, 53) down to (59, 32), y up."""
    def arc(y_top, sag, n):
        pts = []
        for i in range(n):
            t = i / (n - 1)
            x = 26 + 68 * t
            y = y_top - sag * 4 * t * (1 - t)
            pts.append((x, y))
        return pts
    kundan = "".join(
        f'<circle cx="{f(x)}" cy="{f(y)}" r="4.2" fill="url(#{p}goldr)" stroke="#A87A22" stroke-width="0.8"/>'
        f'<circle cx="{f(x)}" cy="{f(y)}" r="2" fill="{"#FFFFFF" if i % 2 else "#C0392B"}"/>'
        for i, (x, y) in enumerate(arc(62, 16, 11)))
    pearls = "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="{r}" fill="#FFF7EE" stroke="#D8C8B0" stroke-width="0.6"/>'
                     for y0, sag, n, r in [(64, 14, 14, 2.4), (62, 24, 16, 2.6), (60, 36, 18, 2.8)]
                     for x, y in arc(y0, sag, n))
    emerald = "".join(
        f'<rect x="{f(x - 3.5)}" y="{f(y - 4.5)}" width="7" height="9" rx="2" fill="#2E7D4F" stroke="#C9962E" stroke-width="1.4"/>'
        for x, y in arc(62, 14, 10))
    temple = "".join(
        f'<path d="M {f(x)},{f(y + 4)} L {f(x + 4)},{f(y - 3)} L {f(x)},{f(y - 8)} L {f(x - 4)},{f(y - 3)} Z" '
        f'fill="url(#{p}goldr)" stroke="#A87A22" stroke-width="0.8"/>'
        for x, y in arc(60, 26, 13))
    ruby = "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="{r}" fill="{c}" stroke="#A87A22" stroke-width="0.7"/>'
                   for y0, sag, n, r, c in [(63, 14, 12, 2.4, "#C0392B"), (61, 26, 14, 2.4, "#E8C063")]
                   for x, y in arc(y0, sag, n))
    defs = mb.gold_defs(p)
    body = f"""<g transform="{yup(NECK_H)}">
  <g display="{T("kundan")}">
    <path d="M 26,62 C 40,46 78,46 94,62" fill="none" stroke="url(#{p}gold)" stroke-width="5"/>{kundan}
    <path d="M 60,40 C 54,38 52,30 55,26 C 57,22 60,20 60,17 C 60,20 63,22 65,26 C 68,30 66,38 60,40 Z" fill="url(#{p}goldr)" stroke="#A87A22" stroke-width="1"/>
    <circle cx="60" cy="30" r="3.6" fill="#C0392B"/><circle cx="60" cy="14" r="2.4" fill="#FFF7EE"/>
  </g>
  <g display="{T("pearls")}">{pearls}
    <circle cx="60" cy="20" r="5.5" fill="url(#{p}goldr)" stroke="#A87A22" stroke-width="1"/><circle cx="60" cy="20" r="2.6" fill="#E8507A"/>
  </g>
  <g display="{T("emerald")}">
    <path d="M 26,62 C 40,48 78,48 94,62" fill="none" stroke="url(#{p}gold)" stroke-width="6"/>{emerald}
    <path d="M 60,44 L 66,34 L 60,22 L 54,34 Z" fill="#2E7D4F" stroke="#C9962E" stroke-width="1.6"/>
    {"".join(f'<circle cx="{x}" cy="{y}" r="1.8" fill="#FFF7EE"/>' for x, y in [(52, 40), (68, 40), (60, 18)])}
  </g>
  <g display="{T("temple")}">
    <path d="M 26,60 C 40,28 78,28 94,60" fill="none" stroke="url(#{p}gold)" stroke-width="3"/>{temple}
    <circle cx="60" cy="26" r="7" fill="url(#{p}goldr)" stroke="#A87A22" stroke-width="1.2"/>
    <circle cx="60" cy="26" r="3" fill="#C0392B"/>
    <path d="M 54,20 C 56,8 64,8 66,20" fill="url(#{p}goldr)" stroke="#A87A22" stroke-width="1"/>
  </g>
  <g display="{T("ruby")}">{ruby}
    <path d="M 60,34 C 55,32 54,26 56,23 C 58,20 60,18 60,16 C 60,18 62,20 64,23 C 66,26 65,32 60,34 Z" fill="#C0392B" stroke="#C9962E" stroke-width="1.4"/>
  </g>
</g>"""
    return defs, body


def necklace_svg():
    defs, body = necklace_body("n")
    return svg(NECK_W, NECK_H, f"<defs>{defs}</defs>\n{body}")


def necklace_thumb_svg():
    defs, body = necklace_body("n")
    return thumb(f'<svg x="4" y="14" width="100" height="75" viewBox="16 8 88 66">{body}</svg>', defs)


BANGLE_W, BANGLE_H = 220, 80
BANGLES = [("none", None), ("red chooda", ("#C0392B", "#FFF7EE", "#C0392B", "#E8C063")),
           ("gold kadas", ("#E8C063", "#C9962E", "#E8C063", "#FFF1B8")),
           ("green glass", ("#5BAA6B", "#E8C063", "#2E7D4F", "#5BAA6B")),
           ("rose pearl", ("#F27A9B", "#FFF7EE", "#E8507A", "#FFF7EE")),
           ("blue and silver", ("#2C4C9E", "#E6E6EE", "#6C8BD8", "#E6E6EE"))]


def bangle_params(b):
    p = {"on": ON if b[1] else OFF}
    for i, c in enumerate(b[1] or ("#FFFFFF",) * 4, 1):
        p[f"c{i}"] = c
        p[f"e{i}"] = shade(c, -0.35)
    return p


def bangles_body():
    """Canvas pixels (y up, lower-left at full body (25, 430)): a stack up each forearm from the
    wrist of the figure's own arms, every bangle as wide as the arm where it sits."""
    s = mb.FB_SCALE

    def at(x, y):  # body pixels -> canvas pixels
        return (135 + s * (x - 256) - 25, 708.5 + s * (y - 546) - 430)

    def stack(kind):  # drawn on a left arm of the picture, like the bride's arms
        (wx, wy), (ax, ay), w = mb.ARMS[kind][2]
        out = ""
        for k in range(8):
            t = 6 + k * 9.5
            c = at(wx + ax * t, wy + ay * t)
            hw = s * (w / 2 + t * 0.045) - 1.6
            a, b = (c[0] - ay * hw, c[1] + ax * hw), (c[0] + ay * hw, c[1] - ax * hw)
            m = (c[0] - ax * 2.2, c[1] - ay * 2.2)  # the front of the bangle curves down round the arm
            n = (k % 4) + 1
            d = f"M{mb.pt(a)} Q{mb.pt(m)} {mb.pt(b)}"
            out += (f'<path d="{d}" fill="none" stroke="{T(f"e{n}")}" stroke-width="3.2" stroke-linecap="round"/>'
                    f'<path d="{d}" fill="none" stroke="{T(f"c{n}")}" stroke-width="2" stroke-linecap="round"/>')
        return out
    body = f"""<g transform="{yup(BANGLE_H)}" display="{T("on")}">
  {stack("hang")}
  <g transform="translate({2 * 110} 0) scale(-1 1)">{stack("rest")}</g>
</g>"""
    return "", body


def bangles_svg():
    _, body = bangles_body()
    return svg(BANGLE_W, BANGLE_H, body)


def bangles_thumb_svg():
    _, body = bangles_body()
    return thumb(f'<svg x="4" y="14" width="100" height="80" viewBox="45 3 34 34">{body}</svg>')


# --------------------------------------------------------------------------------------------

TEMPLATES = {"dress.svg": dress_svg, "dress_thumb.svg": dress_thumb_svg, "veil.svg": veil_svg,
             "veil_thumb.svg": veil_thumb_svg, "necklace.svg": necklace_svg, "necklace_thumb.svg": necklace_thumb_svg,
             "bangles.svg": bangles_svg, "bangles_thumb.svg": bangles_thumb_svg}

EMPTY = "art/MakeupScene/empty.svg"
NONE_THUMB = "art/MakeupScene/thumb_none.svg"


def manifest():
    lines = []
    prefix = "MakeupScene/Dressup/"
    for n, d in enumerate(DRESSES, 1):
        out = f"{prefix}Dresses/{n}.png"
        if d[2] is None:
            lines.append(entry(out, EMPTY, (mb.FB_W, mb.FB_H)))
            own = dress_params(("own", "lehenga", "#C0392B", ("#D8483A", "#C0392B", "#9E2A2B"), ("#D8483A", "#9E2A2B"),
                                "#E8C063"))
            lines.append(entry(f"{prefix}Dresses/Thumbnails/{n}.png", SRC + "dress_thumb.svg", (110, 110), own))
            continue
        lines.append(entry(out, SRC + "dress.svg", (mb.FB_W, mb.FB_H), dress_params(d)))
        lines.append(entry(f"{prefix}Dresses/Thumbnails/{n}.png", SRC + "dress_thumb.svg", (110, 110),
                           dress_params(d)))
    for folder, items, w, h, src, params in [
            ("Veils", VEILS, VEIL_W, VEIL_H, "veil", veil_params),
            ("Necklaces", NECKLACES, NECK_W, NECK_H, "necklace",
             lambda v: {k: (ON if v[1] == k else OFF) for k in ("kundan", "pearls", "emerald", "temple", "ruby")}),
            ("Bangles", BANGLES, BANGLE_W, BANGLE_H, "bangles", bangle_params)]:
        for n, item in enumerate(items, 1):
            out, thumb_out = f"{prefix}{folder}/{n}.png", f"{prefix}{folder}/Thumbnails/{n}.png"
            if item[1] is None:
                lines.append(entry(out, EMPTY, (w, h)))
                lines.append(entry(thumb_out, NONE_THUMB, (110, 110)))
                continue
            lines.append(entry(out, SRC + src + ".svg", (w, h), params(item)))
            lines.append(entry(thumb_out, SRC + src + "_thumb.svg", (110, 110), params(item)))
    return lines


if __name__ == "__main__":
    if "--manifest" in sys.argv:
        print("\n".join(dumps(line, spaced=True) for line in manifest()))
    else:
        for name, fn in TEMPLATES.items():
            write(HERE, name, fn())
