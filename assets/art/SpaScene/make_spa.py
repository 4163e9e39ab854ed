#!/usr/bin/env python3
"""Writes the spa scene's SVGs: the shower head (also used by the shower and mehndi wash scenes),
fruit slices for the eyes and their thumbnails, the bar's tools and their shadows, and the two
face items of SpaData.plist (the clay mask and the oily skin the shower washes off).

Face items are drawn in face pixels from the bride's geometry: the mask leaves the eyes (with the
lash zone the shut eye frames repaint), the brows and the lips free and stops below the hairline.
Run scripts/art after changing it."""
import math

from bride import make_bride as mb
from kit.files import write
from kit.paint import GOLD_EVEN, blur_filter, lin, lin_up, rad_up, shadow_filter
from kit.svg import f, mirror, path, picture

FOLDER = "SpaScene"
HEAD = path(mb.head_cmds("oval"))
EYES = path(mb.eye_cmds("L")) + " " + path(mb.eye_cmds("R"))
LASHES = path(mb.LASH_ZONE) + " " + path(mirror(mb.LASH_ZONE, mb.EYE_AXIS))
BROWS = path(mb.BROW_L) + " " + path(mb.BROW_R)
LIPS = "M 104,80 C 120,97 186,97 202,80 C 190,48 116,48 104,80 Z"
# the lowest of the hair styles' hairlines (style A), so the mask never lies on the hair
HAIRLINE = path(mb.sym([("M", (156.5, 341)), ("C", (140, 346), (92, 346), (62, 322)),
                        ("C", (40, 304), (30, 280), (26, 250)), ("C", (23, 232), (22, 212), (20, 190)),
                        ("L", (20, -260)), ("L", (156.5, -260))]))
GOLD = lin("gold", GOLD_EVEN)


# ---------------------------------------------------------------------------------------------
# shower head 170 x 210: the spray plate faces down and left around (45, 172); water at (60, 190)

def shower(in_use):
    return picture(170, 210, *shower_parts(in_use))


def shower_parts(in_use):
    defs = (lin_up("chrome", [(0, "#FFFFFF"), (0.4, "#E2E6EE"), (0.75, "#A8B0C0"), (1, "#7C8496")], 0, 0, 1, 1) +
            lin_up("rose", [(0, "#FBC4D4"), (0.5, "#F27A9B"), (1, "#C23A63")], 0, 0, 1, 0) +
            rad_up("plate", [(0, "#FFFFFF"), (0.7, "#D8E6F2"), (1, "#9FB4CA")] if not in_use else
                [(0, "#FFFFFF"), (0.5, "#BDE8FF"), (1, "#6CC0F0")], 0.4, 0.4, 0.7) +
            rad_up("glow", [(0, "#BDE8FF", 0.8), (1, "#BDE8FF", 0)]) + shadow_filter("sh", 3, 4, 3.5, 0.3))
    handle = ("M 72,170 C 96,140 122,92 140,40 C 144,26 150,14 158,8 C 166,4 172,14 166,24 "
              "C 158,40 150,60 142,84 C 130,118 112,156 92,182 Z")
    # the spray plate (holes) faces down and left; the chrome dome behind it rises to the upper right
    pc, prx, pry, rot = (50, 180), 40, 14, -25
    holes = ""
    for i in range(-1, 2):
        for j in range(-3, 4):
            x, y = pc[0] + j * 9.5, pc[1] + i * 6.5
            if (j / 3.6) ** 2 + (i / 1.6) ** 2 < 1:
                holes += f'<circle cx="{f(x)}" cy="{f(y)}" r="2" fill="{"#3A8AD0" if in_use else "#7C8496"}"/>'
    glow = '<ellipse cx="44" cy="166" rx="46" ry="24" fill="url(#glow)"/>' if in_use else ""
    drops = ("".join(f'<path d="M {x},{y} c -3,-5 -3,-8 0,-10 c 3,2 3,5 0,10 Z" fill="#6CC0F0" stroke="#3A8AD0" stroke-width="0.8"/>'
                     for x, y in ((18, 158), (34, 150), (52, 156))) if in_use else "")
    body = (f'<g filter="url(#sh)">'
            f'<path d="{handle}" fill="url(#rose)" stroke="#C23A63" stroke-width="2.5"/>'
            '<path d="M 92,166 C 114,136 132,92 146,44" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.5" stroke-linecap="round"/>'
            '<path d="M 13.7,196.9 C 24,214 92,214 86.3,163.1 Z" fill="url(#chrome)" stroke="#6C7486" stroke-width="2.5"/>'
            '<path d="M 30,204 C 48,210 70,206 80,190" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.8" stroke-linecap="round"/>'
            '<rect x="72" y="164" width="22" height="16" rx="5" transform="rotate(-40 83 172)" fill="url(#gold)" stroke="#A87A22" stroke-width="1.5"/>'
            f'<ellipse cx="{pc[0]}" cy="{pc[1]}" rx="{prx}" ry="{pry}" transform="rotate({rot} {pc[0]} {pc[1]})" fill="url(#plate)" stroke="#6C7486" stroke-width="2.5"/>'
            f'<g transform="rotate({rot} {pc[0]} {pc[1]})">{holes}</g>'
            f'</g>{glow}{drops}')
    return defs, body


def silhouette_shadow(parts, w, h):
    """A tool's resting mark: its silhouette as a soft plum shadow, a little lower right."""
    defs, body = parts
    return picture(w, h, defs + '<filter id="ss" x="-20%" y="-20%" width="140%" height="140%">'
                   '<feFlood flood-color="#5B2A4A" flood-opacity="0.3"/><feComposite in2="SourceAlpha" operator="in"/>'
                   '<feGaussianBlur stdDeviation="2.5"/><feOffset dx="3" dy="3"/></filter>',
                   f'<g filter="url(#ss)">{body}</g>')


# ---------------------------------------------------------------------------------------------
# fruit slices (eye frame 299 x 92, pupils at (88, 46) and (211, 46))

def slice_art(kind, cx, cy, r, uid):
    g = f"{uid}{kind}"
    if kind == "cucumber":
        seeds = "".join(
            f'<ellipse cx="{f(cx + r * 0.36 * math.cos(a))}" cy="{f(cy + r * 0.36 * math.sin(a))}" rx="{f(r * 0.08)}" ry="{f(r * 0.045)}" '
            f'transform="rotate({f(math.degrees(a))} {f(cx + r * 0.36 * math.cos(a))} {f(cy + r * 0.36 * math.sin(a))})" fill="#EEF8D8" stroke="#B8D890" stroke-width="0.8"/>'
            for a in [math.radians(i * 40 + 10) for i in range(9)])
        defs = rad_up(g, [(0, "#F4FBE4"), (0.6, "#D4EDB0"), (1, "#A8D47A")], user=False)
        return defs, (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#3E7A3A" stroke="#2A5A28" stroke-width="2"/>'
                      f'<circle cx="{cx}" cy="{cy}" r="{f(r * 0.9)}" fill="#8CC46A"/>'
                      f'<circle cx="{cx}" cy="{cy}" r="{f(r * 0.84)}" fill="url(#{g})"/>'
                      f'<circle cx="{cx}" cy="{cy}" r="{f(r * 0.5)}" fill="#E4F4C8" opacity="0.7"/>{seeds}')
    if kind in ("orange", "lemon"):
        rind, pith, seg, segd = (("#F28C1E", "#FFF1D8", "#FFB347", "#F58A1F") if kind == "orange" else
                                 ("#F2D230", "#FFFBE0", "#FFF07A", "#F0D43A"))
        defs = rad_up(g, [(0, "#FFFFFF"), (0.25, seg), (1, segd)])
        segs = ""
        n = 10 if kind == "orange" else 9
        for i in range(n):
            a0, a1 = 2 * math.pi * i / n + 0.06, 2 * math.pi * (i + 1) / n - 0.06
            rr = r * 0.8
            p0 = (cx + 3 * math.cos((a0 + a1) / 2), cy + 3 * math.sin((a0 + a1) / 2))
            segs += (f'<path d="M {f(p0[0])},{f(p0[1])} L {f(cx + rr * math.cos(a0))},{f(cy + rr * math.sin(a0))} '
                     f'A {f(rr)} {f(rr)} 0 0 1 {f(cx + rr * math.cos(a1))},{f(cy + rr * math.sin(a1))} Z" fill="url(#{g})"/>')
        return defs, (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{rind}" stroke="{segd}" stroke-width="2"/>'
                      f'<circle cx="{cx}" cy="{cy}" r="{f(r * 0.88)}" fill="{pith}"/>{segs}'
                      f'<circle cx="{cx}" cy="{cy}" r="{f(r * 0.1)}" fill="{pith}"/>')
    if kind == "kiwi":
        seeds = "".join(
            f'<ellipse cx="{f(cx + r * 0.42 * math.cos(a))}" cy="{f(cy + r * 0.42 * math.sin(a))}" rx="{f(r * 0.07)}" ry="{f(r * 0.035)}" '
            f'transform="rotate({f(math.degrees(a))} {f(cx + r * 0.42 * math.cos(a))} {f(cy + r * 0.42 * math.sin(a))})" fill="#1E1A12"/>'
            for a in [math.radians(i * 20 + (i % 2) * 6) for i in range(18)])
        rays = "".join(f'<path d="M {f(cx + r * 0.22 * math.cos(a))},{f(cy + r * 0.22 * math.sin(a))} L {f(cx + r * 0.7 * math.cos(a))},{f(cy + r * 0.7 * math.sin(a))}" '
                       f'stroke="#E8F8B0" stroke-width="1.5" opacity="0.7"/>' for a in [math.radians(i * 15) for i in range(24)])
        defs = rad_up(g, [(0, "#E8F4A0"), (0.45, "#9CCC3A"), (1, "#6AA428")])
        return defs, (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#8A6A3A" stroke="#5A4224" stroke-width="2"/>'
                      f'<circle cx="{cx}" cy="{cy}" r="{f(r * 0.9)}" fill="url(#{g})"/>{rays}{seeds}'
                      f'<ellipse cx="{cx}" cy="{cy}" rx="{f(r * 0.2)}" ry="{f(r * 0.14)}" fill="#FBFBE4"/>')
    # strawberry: a heart-shaped slice with its pale core and seeds at the rim
    k = r / 44.0
    heart = (f"M {f(cx)},{f(cy - 42 * k)} C {f(cx - 30 * k)},{f(cy - 20 * k)} {f(cx - 46 * k)},{f(cy + 6 * k)} {f(cx - 40 * k)},{f(cy + 26 * k)} "
             f"C {f(cx - 32 * k)},{f(cy + 46 * k)} {f(cx - 8 * k)},{f(cy + 46 * k)} {f(cx)},{f(cy + 32 * k)} "
             f"C {f(cx + 8 * k)},{f(cy + 46 * k)} {f(cx + 32 * k)},{f(cy + 46 * k)} {f(cx + 40 * k)},{f(cy + 26 * k)} "
             f"C {f(cx + 46 * k)},{f(cy + 6 * k)} {f(cx + 30 * k)},{f(cy - 20 * k)} {f(cx)},{f(cy - 42 * k)} Z")
    core = (f'<path d="M {f(cx)},{f(cy - 30 * k)} C {f(cx - 14 * k)},{f(cy - 10 * k)} {f(cx - 18 * k)},{f(cy + 14 * k)} {f(cx)},{f(cy + 26 * k)} '
            f'C {f(cx + 18 * k)},{f(cy + 14 * k)} {f(cx + 14 * k)},{f(cy - 10 * k)} {f(cx)},{f(cy - 30 * k)} Z" fill="#FFD8DC" opacity="0.9"/>')
    seeds = "".join(f'<ellipse cx="{f(cx + 31 * k * math.cos(a))}" cy="{f(cy + 4 * k + 30 * k * math.sin(a))}" rx="1.6" ry="2.6" fill="#FFF1B8"/>'
                    for a in [math.radians(i * 30 + 15) for i in range(12)])
    defs = rad_up(g, [(0, "#FF8A94"), (0.6, "#E8384C"), (1, "#B81E34")])
    return defs, (f'<path d="{heart}" fill="url(#{g})" stroke="#9A1628" stroke-width="2"/>{core}{seeds}'
                  f'<path d="M {f(cx - 20 * k)},{f(cy + 30 * k)} C {f(cx - 26 * k)},{f(cy + 20 * k)} {f(cx - 28 * k)},{f(cy + 10 * k)} {f(cx - 26 * k)},{f(cy)}" '
                  f'fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.5" stroke-linecap="round"/>')


FRUITS = {2: "cucumber", 3: "orange", 4: "kiwi", 5: "lemon", 6: "strawberry"}


def fruit_image(n):
    if n == 1:  # no slices: the bride's eyes stay free
        return picture(299, 92, "", "")
    defs, body = "", ""
    for i, (cx, tilt) in enumerate(((88, -8), (211, 8))):
        d, b = slice_art(FRUITS[n], cx, 46, 44, f"s{i}")
        defs += d
        body += (f'<g transform="rotate({tilt} {cx} 46)">{b}'
                 f'<ellipse cx="{cx - 14}" cy="62" rx="14" ry="6" fill="#FFFFFF" opacity="0.35"/></g>')
    return picture(299, 92, defs + shadow_filter("sh", 2, 3, 3, 0.3), f'<g filter="url(#sh)">{body}</g>')


def thumbnail(n):
    defs = (lin_up("tile", [(0, "#FFFFFF"), (1, "#F6E6D3")], 0, 0, 0, 1) + GOLD + shadow_filter("sh", 2, 3, 2.5, 0.25))
    tile = '<rect x="4" y="6" width="86" height="86" rx="18" fill="url(#tile)" stroke="url(#gold)" stroke-width="4"/>'
    if n == 1:
        inner = ('<circle cx="47" cy="49" r="24" fill="none" stroke="#E8507A" stroke-width="6"/>'
                 '<path d="M 30,32 L 64,66" stroke="#E8507A" stroke-width="6" stroke-linecap="round"/>')
    else:
        d, inner = slice_art(FRUITS[n], 47, 49, 32, "t")
        defs += d
    return picture(96, 96, defs, f'<g filter="url(#sh)">{tile}{inner}</g>')


# ---------------------------------------------------------------------------------------------
# bar tools

def brush_parts():
    # a fan mask brush lying flat, bristles (loaded with clay) 40 px left of its centre (65, 28)
    defs = (lin_up("handle", [(0, "#FBC4D4"), (0.45, "#F27A9B"), (1, "#C23A63")], 0, 0, 0, 1) + GOLD +
            lin_up("bristle", [(0, "#FFF7EE"), (1, "#E9D8C0")], 1, 0, 0, 0) +
            rad_up("clay", [(0, "#D8F0C8"), (0.6, "#9CCB8A"), (1, "#6FA86A")]))
    fan = "M 46,16 C 30,6 12,2 6,10 C 2,20 2,36 6,46 C 12,54 30,50 46,40 Z"
    body = (f'<path d="{fan}" fill="url(#bristle)" stroke="#B8A488" stroke-width="1.5"/>'
            + "".join(f'<path d="M 44,28 L {f(8 + 2 * abs(i))},{f(28 + i * 5.5)}" stroke="#C8B498" stroke-width="1" opacity="0.7"/>' for i in range(-4, 5))
            + '<path d="M 4,14 C 10,10 18,12 22,20 C 24,28 22,36 18,42 C 12,48 6,46 4,42 C 1,32 1,22 4,14 Z" fill="url(#clay)" stroke="#5E9A5A" stroke-width="1.5"/>'
            '<circle cx="10" cy="32" r="2.2" fill="#FFFFFF" opacity="0.6"/>'
            '<path d="M 44,15 L 60,19 L 60,37 L 44,41 Z" fill="url(#gold)" stroke="#A87A22" stroke-width="1.5"/>'
            '<path d="M 60,20 C 80,22 110,24 124,25 C 130,26 130,31 124,32 C 110,33 80,35 60,36 Z" fill="url(#handle)" stroke="#C23A63" stroke-width="2"/>'
            '<path d="M 66,32 C 86,31 106,30 120,29" stroke="#FFFFFF" stroke-width="2" opacity="0.6" stroke-linecap="round"/>')
    return defs, body


def brush():
    defs, body = brush_parts()
    return picture(130, 56, defs + shadow_filter("sh", 2, 3, 2.5, 0.3), f'<g filter="url(#sh)">{body}</g>')


def clay_bowl():
    defs = (lin_up("bowl", [(0, "#FFFFFF"), (0.5, "#FBC4D4"), (1, "#E8507A")], 0, 0, 0, 1) + GOLD +
            rad_up("clay", [(0, "#E4F6D8"), (0.6, "#A6D494"), (1, "#6FA86A")], 0.4, 0.3, 0.7) + shadow_filter("sh"))
    body = ('<g filter="url(#sh)">'
            '<path d="M 8,44 C 10,14 34,4 55,4 C 76,4 100,14 102,44 Z" fill="url(#bowl)" stroke="#C23A63" stroke-width="2.5"/>'
            '<ellipse cx="55" cy="46" rx="48" ry="12" fill="url(#clay)" stroke="#C23A63" stroke-width="2.5"/>'
            '<path d="M 30,46 C 40,54 66,54 78,46 C 70,42 50,40 40,44" fill="none" stroke="#E4F6D8" stroke-width="3" stroke-linecap="round"/>'
            '<path d="M 20,36 C 24,22 34,14 44,11" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.6" stroke-linecap="round"/>'
            '<rect x="38" y="14" width="34" height="5" rx="2.5" fill="url(#gold)"/>'
            '</g>')
    return picture(110, 70, defs, body)


def fruit_bowl():
    defs = (lin_up("bowl", [(0, "#FFFFFF"), (0.5, "#F6E6D3"), (1, "#D9B896")], 0, 0, 0, 1) + GOLD + shadow_filter("sh"))
    fruit = ""
    for kind, cx, cy, r, rot in (("orange", 40, 56, 20, -20), ("kiwi", 90, 58, 19, 15), ("cucumber", 64, 64, 21, 0)):
        d, b = slice_art(kind, cx, cy, r, "b")
        defs += d
        fruit += f'<g transform="rotate({rot} {cx} {cy})">{b}</g>'
    body = (f'<g filter="url(#sh)">{fruit}'
            '<path d="M 8,50 C 12,16 40,6 65,6 C 90,6 118,16 122,50 Z" fill="url(#bowl)" stroke="#B08A5E" stroke-width="2.5"/>'
            '<path d="M 6,50 L 124,50" stroke="url(#gold)" stroke-width="6" stroke-linecap="round"/>'
            '<path d="M 22,40 C 26,26 36,18 48,14" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.7" stroke-linecap="round"/>'
            '<path d="M 40,28 L 90,28" stroke="#E8507A" stroke-width="3" stroke-dasharray="4 6" stroke-linecap="round" opacity="0.8"/>'
            '</g>')
    return picture(130, 90, defs, body)


# ---------------------------------------------------------------------------------------------
# face items (face pixels)

def skin_mask(mid, holes_extra=""):
    """Mask: the face below the hairline, without eyes, lash zones, brows and lips."""
    return (f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="-20" y="-20" width="360" height="420">'
            f'<clipPath id="{mid}hl"><path d="{HAIRLINE}"/></clipPath>'
            f'<g clip-path="url(#{mid}hl)"><path d="{HEAD}" fill="#FFFFFF" stroke="#000000" stroke-width="10" filter="url(#mb2)"/></g>'
            f'<g filter="url(#mb2)"><path d="{EYES}" fill="#000000" stroke="#000000" stroke-width="9"/>'
            f'<path d="{LASHES}" fill="#000000" stroke="#000000" stroke-width="5"/>'
            f'<path d="{BROWS}" fill="#000000" stroke="#000000" stroke-width="7"/>'
            f'<path d="{LIPS}" fill="#000000" stroke="#000000" stroke-width="5"/>'
            # the maang tikka hangs onto the forehead from the hair (drawn under the face items)
            f'<ellipse cx="156.5" cy="322" rx="15" ry="25" fill="#000000"/>{holes_extra}</g></mask>' + blur_filter("mb2", 1.6))


def clay_mask():
    # mint clay over the skin; 280 x 330 canvas centred at face (158, 180): lower-left (18, 15)
    speck = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#F0FAE8" opacity="0.55"/>'
                    for x, y, r in ((70, 280, 3), (110, 300, 2), (200, 296, 3), (240, 270, 2), (60, 130, 2.5), (250, 130, 3),
                                    (150, 170, 2), (120, 60, 2), (190, 60, 2.5), (90, 100, 2), (230, 96, 2), (160, 310, 2.5)))
    defs = (skin_mask("m") + rad_up("clay", [(0, "#D6F0C6"), (0.55, "#A8D596"), (1, "#7DB576")], 0.42, 0.3, 0.75) + blur_filter("b4", 4))
    body = (f'<g mask="url(#m)"><rect x="0" y="0" width="316" height="381" fill="url(#clay)"/>'
            f'<path d="M 50,300 C 90,340 220,340 262,300" fill="none" stroke="#FFFFFF" stroke-width="16" opacity="0.3" filter="url(#b4)"/>'
            f'<path d="M 46,170 C 40,130 54,96 80,76" fill="none" stroke="#FFFFFF" stroke-width="10" opacity="0.22" filter="url(#b4)"/>'
            f'<path d="{HEAD}" fill="none" stroke="#5E9A5A" stroke-width="8" opacity="0.5" filter="url(#b4)"/>{speck}</g>')
    return picture(280, 330, defs, body, 18, 15)


def oily_skin():
    # a shiny T-zone, blackheads on the nose and a little grime, on the whole face canvas
    heads = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#3A2A20" opacity="0.75"/>'
                    for x, y, r in ((146, 136, 1.6), (152, 130, 1.3), (160, 133, 1.5), (166, 139, 1.3), (142, 142, 1.2),
                                    (170, 145, 1.4), (156, 140, 1.1), (149, 148, 1.2), (163, 150, 1.1), (150, 124, 1.0)))
    defs = (skin_mask("m") + blur_filter("b6", 6) + blur_filter("b3", 3) +
            rad_up("shine", [(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)]))
    body = (f'<g mask="url(#m)">'
            f'<ellipse cx="156" cy="296" rx="70" ry="30" fill="url(#shine)"/>'
            f'<ellipse cx="156" cy="160" rx="16" ry="46" fill="url(#shine)"/>'
            f'<ellipse cx="156" cy="34" rx="30" ry="12" fill="url(#shine)"/>'
            f'<ellipse cx="80" cy="140" rx="26" ry="14" fill="url(#shine)" opacity="0.6"/>'
            f'<ellipse cx="232" cy="140" rx="26" ry="14" fill="url(#shine)" opacity="0.6"/>'
            f'<ellipse cx="70" cy="250" rx="30" ry="16" fill="#6E5E48" opacity="0.16" filter="url(#b6)"/>'
            f'<ellipse cx="240" cy="90" rx="26" ry="18" fill="#6E5E48" opacity="0.16" filter="url(#b6)"/>'
            f'<ellipse cx="110" cy="40" rx="24" ry="12" fill="#6E5E48" opacity="0.14" filter="url(#b6)"/>'
            f'{heads}</g>')
    return picture(316, 381, defs, body)


def entries():
    e = [("SpaScene/shower.png", "shower.svg", [170, 210], None),
         ("SpaScene/shower2.png", "shower2.svg", [170, 210], None),
         ("SpaScene/Tools/shower shadow.png", "shower shadow.svg", [170, 210], None),
         ("SpaScene/Tools/mask brush.png", "mask brush.svg", [130, 56], None),
         ("SpaScene/Tools/mask brush shadow.png", "mask brush shadow.svg", [130, 56], None),
         ("SpaScene/Tools/mask bowl.png", "mask bowl.svg", [110, 70], None),
         ("SpaScene/Tools/fruit bowl.png", "fruit bowl.svg", [130, 90], None),
         ("SpaScene/Face/mask.png", "mask.svg", [280, 330], None),
         ("SpaScene/Face/oily skin.png", "oily skin.svg", [316, 381], None)]
    for n in range(1, 7):
        e += [(f"SpaScene/Fruits/Images/{n}.png", f"fruit{n}.svg", [299, 92], None),
              (f"SpaScene/Fruits/Thumbnails/{n}.png", f"fruit thumb{n}.svg", [96, 96], None)]
    return [(o, FOLDER + "/" + s, size, p) for o, s, size, p in e]


if __name__ == "__main__":
    write(FOLDER, "shower.svg", shower(False))
    write(FOLDER, "shower2.svg", shower(True))
    write(FOLDER, "shower shadow.svg", silhouette_shadow(shower_parts(False), 170, 210))
    write(FOLDER, "mask brush.svg", brush())
    write(FOLDER, "mask brush shadow.svg", silhouette_shadow(brush_parts(), 130, 56))
    write(FOLDER, "mask bowl.svg", clay_bowl())
    write(FOLDER, "fruit bowl.svg", fruit_bowl())
    write(FOLDER, "mask.svg", clay_mask())
    write(FOLDER, "oily skin.svg", oily_skin())
    for n in range(1, 7):
        write(FOLDER, f"fruit{n}.svg", fruit_image(n))
        write(FOLDER, f"fruit thumb{n}.svg", thumbnail(n))
