#!/usr/bin/env python3
"""Writes the wedding car's SVG templates and prints their manifest lines.

The car is drawn once in car pixels (520 x 340, origin lower-left, y up); the base picture, the
paint layers, the decoration layers and the thumbnails all paint from the same Python shapes, so
they line up by construction. The scene puts the layers on the car at these points:
paint (260, 170) and decorations (265, 185) are centred there, the balloons stand with their
bottom centre at (120, 223) on the roof's rear corner, the lights at (367.5, 143).

    python3 -m CarScene.make_car              # (from assets/art) rewrite the SVGs
    python3 -m CarScene.make_car --manifest   # print the manifest lines
"""
import math
import os
import sys

from kit.files import dumps, entry, write
from kit.ornaments import bow, fairy_lights, garland, heart_path, leaf, marigold, palm, rose, sparkle, tile
from kit.paint import gold_defs
from kit.svg import f, flip_text, svg, yup

HERE = os.path.dirname(os.path.abspath(__file__))

CAR_W, CAR_H = 520, 340
DECO_AT = (265 - 260, 185 - 170)   # decoration canvas offset from the car canvas
LIGHTS_AT = (367.5 - 150, 143 - 55)  # lower-left of the 300 x 110 lights canvas in car pixels
BALLOON_W, BALLOON_H = 220, 400

# --------------------------------------------------------------------------------------------
# car geometry (car pixels, y up). A classic wedding saloon facing right: short boot, cabin set
# back with its roof from x 112 to 318 at y 223, long bonnet, chrome bumpers and white walls.

WHEELS = [(118, 60), (408, 60)]
TYRE_R, RIM_R = 44, 29

BODY = ("M 22,72 C 12,76 10,100 12,126 C 14,142 24,152 40,156 L 84,162 "
        "C 96,192 106,212 118,220 C 122,223 126,224 132,224 L 304,224 C 312,224 318,221 322,216 "
        "C 338,198 352,180 364,166 L 470,156 C 492,152 504,142 508,124 C 511,108 510,90 506,78 "
        "C 504,72 500,70 494,70 L 462,70 C 460,100 436,118 408,118 C 380,118 356,100 354,70 "
        "L 172,70 C 170,100 146,118 118,118 C 90,118 66,100 64,70 L 30,70 C 26,70 24,71 22,72 Z")
# side windows (glass), split by the centre pillar
WIN_REAR = "M 98,166 C 108,190 118,206 128,212 C 131,214 134,214 138,214 L 206,214 L 206,166 Z"
WIN_FRONT = "M 220,166 L 220,214 L 300,214 C 306,214 309,212 312,209 C 326,194 340,180 350,168 Z"
WIN_FRAME = ("M 92,162 C 104,192 116,212 128,218 C 131,219 134,219 138,219 L 302,219 "
             "C 309,219 313,217 317,212 C 332,196 346,180 358,164 Z")
DOOR_LINES = ("M 212,164 L 212,78 M 212,78 C 236,76 300,76 340,80 M 340,80 C 346,110 352,140 356,164 "
              "M 212,78 C 190,76 176,78 172,82")
BELT = "M 40,156 L 84,162 L 364,166 L 470,156"
SILL = "M 172,76 L 354,76"


def wheel(cx, cy):
    spokes = "".join(
        f'<path d="M {cx},{cy} L {f(cx + (RIM_R - 4) * c)},{f(cy + (RIM_R - 4) * s)}" />'
        for c, s in [(1, 0), (0.866, 0.5), (0.5, 0.866), (0, 1), (-0.5, 0.866), (-0.866, 0.5),
                     (-1, 0), (-0.866, -0.5), (-0.5, -0.866), (0, -1), (0.5, -0.866), (0.866, -0.5)])
    return f'''
  <circle cx="{cx}" cy="{cy}" r="{TYRE_R}" fill="url(#tyre)" stroke="#1C1420" stroke-width="2.5"/>
  <circle cx="{cx}" cy="{cy}" r="{TYRE_R - 9}" fill="none" stroke="#FFF7EE" stroke-width="8"/>
  <circle cx="{cx}" cy="{cy}" r="{RIM_R}" fill="url(#chrome)" stroke="#8C8A99" stroke-width="2"/>
  <g stroke="#9A98A8" stroke-width="2.2" stroke-linecap="round">{spokes}</g>
  <circle cx="{cx}" cy="{cy}" r="9" fill="url(#goldr)" stroke="#A87A24" stroke-width="1.5"/>
  <ellipse cx="{cx - 9}" cy="{cy + 11}" rx="8" ry="4" fill="#FFFFFF" opacity="0.6" transform="rotate(-35 {cx - 9} {cy + 11})"/>'''


def car_defs():
    return '''
  <linearGradient id="chromeh" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#F4F4FA"/><stop offset="0.5" stop-color="#B5B4C4"/><stop offset="1" stop-color="#FFFFFF"/></linearGradient>
  <radialGradient id="tyre" cx="0.4" cy="0.6" r="0.6"><stop offset="0" stop-color="#4A4050"/><stop offset="1" stop-color="#241C28"/></radialGradient>
  <linearGradient id="chrome" x1="0" y1="1" x2="0.3" y2="0"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.45" stop-color="#DCDCE6"/><stop offset="0.55" stop-color="#A9A8B8"/><stop offset="1" stop-color="#F4F4FA"/></linearGradient>
  <linearGradient id="glass" x1="0" y1="1" x2="0.25" y2="0"><stop offset="0" stop-color="#E8F2FA"/><stop offset="0.5" stop-color="#9EC3DC"/><stop offset="1" stop-color="#5E7F9E"/></linearGradient>
  <linearGradient id="paint" gradientUnits="userSpaceOnUse" x1="0" y1="228" x2="0" y2="66">
    <stop offset="0" stop-color="{{light}}"/><stop offset="0.42" stop-color="{{mid}}"/><stop offset="0.58" stop-color="{{mid}}"/><stop offset="1" stop-color="{{dark}}"/></linearGradient>
  <linearGradient id="sweep" gradientUnits="userSpaceOnUse" x1="0" y1="160" x2="0" y2="120">
    <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.55"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>
  <radialGradient id="lampglass" cx="0.4" cy="0.6" r="0.7"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.6" stop-color="#FFF4C8"/><stop offset="1" stop-color="#D8C68A"/></radialGradient>
  <filter id="shadow" x="-10%" y="-50%" width="120%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>
  <filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2"/></filter>
  <clipPath id="bodyclip"><path clip-rule="evenodd" d="''' + BODY + " " + WIN_REAR + " " + WIN_FRONT + '''"/></clipPath>'''


def paint_layer():
    """The car's paint: body, shading, seams, handles and the chrome that sits on the paint."""
    return f'''
  <path d="{BODY} {WIN_REAR} {WIN_FRONT}" fill="url(#paint)" fill-rule="evenodd"/>
  <g clip-path="url(#bodyclip)">
    <path d="M 10,150 C 150,150 360,156 512,146 L 512,132 C 360,140 150,134 10,134 Z" fill="url(#sweep)"/>
    <path d="M 10,92 L 512,92 L 512,60 L 10,60 Z" fill="{{{{dark}}}}" opacity="0.35"/>
    <path d="{BELT}" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.45" transform="translate(0 -5)"/>
    <ellipse cx="440" cy="150" rx="50" ry="5" fill="#FFFFFF" opacity="0.5" filter="url(#soft)"/>
  </g>
  <path d="{WIN_REAR} {WIN_FRONT}" fill="none" stroke="#2E2A3A" stroke-width="3" stroke-linejoin="round"/>
  <path d="{WIN_REAR} {WIN_FRONT}" fill="none" stroke="url(#chromeh)" stroke-width="1.5" stroke-linejoin="round" transform="translate(0 -1.5)" opacity="0.8"/>
  <path d="{DOOR_LINES}" fill="none" stroke="{{{{dark}}}}" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>
  <path d="{BELT}" fill="none" stroke="url(#chromeh)" stroke-width="4" stroke-linecap="round"/>
  <path d="{SILL}" fill="none" stroke="url(#chromeh)" stroke-width="5" stroke-linecap="round"/>
  <rect x="186" y="140" width="18" height="6" rx="3" fill="url(#chrome)" stroke="#8C8A99" stroke-width="1"/>
  <rect x="318" y="140" width="18" height="6" rx="3" fill="url(#chrome)" stroke="#8C8A99" stroke-width="1"/>
  <path d="M 356,172 C 356,184 364,190 374,188 L 376,176 Z" fill="url(#paint)" stroke="{{{{dark}}}}" stroke-width="2"/>
  <path d="{BODY}" fill="none" stroke="{{{{dark}}}}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M 470,156 C 492,152 504,142 508,124" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.6" stroke-linecap="round"/>
  <circle cx="492" cy="128" r="13" fill="url(#lampglass)" stroke="url(#chromeh)" stroke-width="4"/>
  <circle cx="488" cy="132" r="4" fill="#FFFFFF"/>
  <rect x="12" y="118" width="10" height="22" rx="4" fill="#D8363A" stroke="#8E2426" stroke-width="1.5"/>
  <rect x="14" y="128" width="4" height="8" rx="2" fill="#FFB0A8"/>
  <path d="M 500,92 C 508,92 514,88 514,80 C 514,74 510,70 504,70 L 462,72" fill="none" stroke="url(#chromeh)" stroke-width="8" stroke-linecap="round"/>
  <path d="M 24,92 C 12,92 8,86 8,80 C 8,74 12,70 20,70 L 62,72" fill="none" stroke="url(#chromeh)" stroke-width="8" stroke-linecap="round"/>
  <path d="M 484,160 L 498,176" stroke="url(#chromeh)" stroke-width="3" stroke-linecap="round"/>
  <circle cx="499" cy="178" r="4" fill="url(#goldr)" stroke="#A87A24" stroke-width="1"/>'''


def base_layer():
    """What the paint does not cover: shadow, wheels, glass, seats, chrome under the paint."""
    wheels = "".join(wheel(*w) for w in WHEELS)
    return f'''
  <ellipse cx="262" cy="20" rx="250" ry="13" fill="#5B2A4A" opacity="0.32" filter="url(#shadow)"/>
  <path d="M 64,70 C 66,100 90,118 118,118 C 146,118 170,100 172,70 Z M 354,70 C 356,100 380,118 408,118 C 436,118 460,100 462,70 Z" fill="#2A2030"/>
  {wheels}
  <path d="{WIN_FRAME}" fill="#2E2A3A"/>
  <path d="{WIN_REAR}" fill="url(#glass)"/>
  <path d="{WIN_FRONT}" fill="url(#glass)"/>
  <path d="M 128,170 C 128,186 132,196 142,198 L 160,198 C 166,198 168,194 168,188 L 168,170 Z M 262,170 C 262,186 266,196 276,198 L 292,198 C 298,198 300,194 300,188 L 300,170 Z" fill="#FBC4D4" opacity="0.55"/>
  <path d="M 120,172 L 170,214 L 186,214 L 136,172 Z M 232,172 L 276,214 L 300,214 L 256,172 Z" fill="#FFFFFF" opacity="0.45"/>
  <path d="M 206,166 L 206,214 L 220,214 L 220,166 Z" fill="#3A3448"/>'''


def car_svg():
    body = f'''<defs>{gold_defs()}{car_defs()}</defs>
<g transform="{yup(CAR_H)}" display="{{{{base}}}}">{base_layer()}</g>
<g transform="{yup(CAR_H)}" display="{{{{paint}}}}">{paint_layer()}</g>'''
    return svg(CAR_W, CAR_H, body)


# --------------------------------------------------------------------------------------------
# decorations (drawn in car pixels; the decoration canvas is the car canvas moved by DECO_AT)

def swag(x0, y0, x1, y1, sag, n, flower):
    """Flowers strung along a hanging curve from (x0, y0) to (x1, y1)."""
    out = [f'<path d="M {x0},{y0} Q {f((x0 + x1) / 2)},{f((y0 + y1) / 2 - 2 * sag)} {x1},{y1}" '
           f'fill="none" stroke="#5BAA6B" stroke-width="2.5"/>']
    for i in range(n + 1):
        t = i / n
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * (x0 + x1) / 2 + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * ((y0 + y1) / 2 - 2 * sag) + t * t * y1
        out.append(flower(x, y, i))
    return "".join(out)


def deco_roses_garland():
    fl = lambda x, y, i: rose(x, y, 9, ["#E8507A", "#FFF7EE", "#C23A63"][i % 3])
    return (swag(96, 170, 212, 170, 16, 8, fl) + swag(212, 170, 352, 172, 16, 9, fl)
            + swag(352, 172, 470, 158, 14, 8, fl)
            + bow(475, 150, 1.1, "#F27A9B", "#C23A63") + bow(40, 154, 0.9, "#F27A9B", "#C23A63"))


def deco_heart_bonnet():
    roses = []
    for k in range(26):
        t = 2 * math.pi * k / 26
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        roses.append(rose(420 + 2.6 * x, 122 + 2.6 * y, 8, "#E8507A" if k % 2 else "#C0392B"))
    inner = "".join(rose(420 + dx, 124 + dy, 7, "#FBC4D4") for dx, dy in
                    [(-18, 8), (0, 10), (18, 8), (-10, -8), (10, -8), (0, -22), (-26, 22), (26, 22)])
    ribbons = ('<path d="M 132,224 C 200,200 300,170 404,150 M 318,220 C 360,190 390,168 410,150" '
               'fill="none" stroke="#FFF7EE" stroke-width="7" stroke-linecap="round"/>'
               '<path d="M 132,224 C 200,200 300,170 404,150 M 318,220 C 360,190 390,168 410,150" '
               'fill="none" stroke="#F27A9B" stroke-width="3" stroke-linecap="round"/>')
    return ribbons + f'<path d="{heart_path(420, 118, 40)}" fill="#FBC4D4" opacity="0.8"/>' + inner + "".join(roses)


def deco_just_married():
    plate = ('<g transform="rotate(-4 70 110)"><rect x="16" y="88" width="112" height="44" rx="10" '
             'fill="#FFF7EE" stroke="url(#goldv)" stroke-width="4"/>'
             f'{flip_text(72, 116, "Just", 17, "#E8507A", family="Dancing Script")}'
             f'{flip_text(72, 98, "Married", 17, "#E8507A", family="Dancing Script")}</g>')
    cans = ""
    for i, (x, y) in enumerate([(-2, 40), (10, 24), (26, 36)]):
        cans += (f'<path d="M 24,88 Q {x + 8},{y + 30} {x + 4},{y + 14}" fill="none" stroke="#C9962E" stroke-width="1.5"/>'
                 f'<rect x="{x}" y="{y}" width="12" height="16" rx="2" fill="url(#chromeh2)" stroke="#8C8A99" stroke-width="1"/>')
    hearts = "".join(f'<path d="{heart_path(x, y, s)}" fill="{c}" stroke="#C23A63" stroke-width="1"/>'
                     for x, y, s, c in [(150, 236, 12, "#E8507A"), (182, 250, 9, "#F27A9B"),
                                        (230, 240, 11, "#E8507A"), (280, 252, 8, "#FBC4D4")])
    return ('<path d="M 130,222 C 170,240 260,240 310,222" fill="none" stroke="#F27A9B" stroke-width="3"/>'
            + hearts + plate + cans + bow(440, 158, 0.9, "#F27A9B", "#C23A63"))


def deco_marigolds():
    fl = lambda x, y, i: marigold(x, y, 8, "#F2B705" if i % 2 else "#F28C28")
    hang = ""
    for x in range(120, 480, 40):
        top = 166 if x < 360 else 164 - (x - 360) * 0.08
        hang += swag(x, top, x + 40, top if x + 40 < 360 else 164 - (x + 40 - 360) * 0.08, 10, 4, fl)
    roof = swag(132, 226, 304, 226, -2, 10, fl)
    drops = "".join(f'<path d="M {x},{y} L {x},{y - 26}" stroke="#5BAA6B" stroke-width="2"/>'
                    f'{marigold(x, y - 14, 6, "#F2B705")}{marigold(x, y - 28, 7, "#F28C28")}'
                    f'{rose(x, y - 40, 5, "#C0392B")}' for x, y in [(160, 164), (240, 166), (320, 166), (420, 160)])
    return hang + roof + drops


def deco_roof_bouquet():
    out = ['<path d="M 150,224 C 170,236 270,236 290,224 Z" fill="#5BAA6B"/>']
    for k in range(9):
        a = math.radians(200 - k * 25)
        out.append(leaf(220 + 60 * math.cos(a), 234 + 30 * math.sin(a) * 0.6 + 6, 18, -math.degrees(a) + 90))
    pts = [(165, 236), (190, 244), (220, 248), (250, 244), (275, 236), (178, 262), (205, 270), (235, 270),
           (262, 262), (192, 290), (220, 296), (248, 290), (220, 320)]
    cols = ["#E8507A", "#FFF7EE", "#C0392B", "#FBC4D4", "#E8507A", "#FFF7EE", "#E8507A", "#C0392B",
            "#FFF7EE", "#F27A9B", "#E8507A", "#FBC4D4", "#C0392B"]
    for (x, y), c in zip(pts, cols):
        out.append(rose(x, y, 13, c))
    for x, y in [(170, 300), (270, 300), (150, 270), (290, 272), (220, 344)]:
        out.append(f'<circle cx="{x}" cy="{y}" r="4" fill="#FFF7EE" stroke="#E8C063" stroke-width="1.5"/>')
    out.append(bow(220, 226, 0.9, "#F27A9B", "#C23A63"))
    return "".join(out)


def deco_ribbon_bow():
    return ('<path d="M 364,166 C 380,140 430,110 508,104" fill="none" stroke="#FFF7EE" stroke-width="12"/>'
            '<path d="M 364,166 C 380,140 430,110 508,104" fill="none" stroke="#F27A9B" stroke-width="7"/>'
            '<path d="M 84,162 C 110,130 150,110 172,100" fill="none" stroke="#F27A9B" stroke-width="7" opacity="0.95"/>'
            '<path d="M 212,164 C 220,140 230,110 240,80" fill="none" stroke="#FFF7EE" stroke-width="10"/>'
            '<path d="M 212,164 C 220,140 230,110 240,80" fill="none" stroke="#F27A9B" stroke-width="6"/>'
            + bow(232, 122, 1.9, "#F27A9B", "#C23A63") + bow(440, 126, 1.2, "#F27A9B", "#C23A63")
            + sparkle(200, 200, 8) + sparkle(470, 176, 6) + sparkle(280, 96, 6))


def deco_bells():
    out = ['<path d="M 98,170 Q 155,150 212,170 Q 281,150 350,172 Q 410,150 470,158" fill="none" stroke="url(#goldv)" stroke-width="3"/>']
    for x, y in [(126, 162), (155, 156), (184, 162), (246, 160), (281, 156), (316, 162), (380, 158), (410, 153), (440, 156)]:
        out.append(f'<path d="M {x},{y} L {x},{y - 12}" stroke="#C9962E" stroke-width="2"/>'
                   f'<path d="M {x - 8},{y - 28} C {x - 8},{y - 14} {x - 5},{y - 10} {x},{y - 10} C {x + 5},{y - 10} {x + 8},{y - 14} {x + 8},{y - 28} Z" '
                   f'fill="url(#goldr)" stroke="#A87A24" stroke-width="1.4"/>'
                   f'<circle cx="{x}" cy="{y - 30}" r="2.8" fill="#C9962E"/>'
                   f'<path d="M {x - 3},{y - 16} C {x - 3},{y - 22} {x - 2},{y - 24} {x},{y - 24}" stroke="#FFF1B8" stroke-width="1.5" fill="none"/>')
    for x, y, s in [(160, 110, 14), (270, 112, 16), (380, 110, 12)]:
        out.append(f'<path d="{heart_path(x, y, s)}" fill="#E8507A" stroke="#FFF7EE" stroke-width="2"/>')
    return "".join(out)


def deco_jasmine_strings():
    out = []
    for x, top, length in [(110, 176, 60), (140, 210, 96), (170, 214, 102), (200, 214, 104), (232, 214, 104),
                           (262, 214, 100), (292, 214, 96), (322, 196, 84), (346, 170, 64)]:
        for k in range(int(length / 9)):
            y = top - 4 - k * 9
            c = "#FFFFFF" if k % 5 else "#C0392B"
            out.append(f'<circle cx="{x}" cy="{f(y)}" r="4.2" fill="{c}" stroke="#D8D2C0" stroke-width="1"/>')
        out.append(rose(x, top - 8 - length, 6, "#E8507A"))
    out.append(swag(92, 166, 358, 168, 0, 24, lambda x, y, i: rose(x, y, 6, "#E8507A" if i % 2 else "#FFF7EE")))
    return "".join(out)


def deco_paisley():
    def paisley(x, y, s, rot):
        return (f'<g transform="translate({x} {y}) rotate({rot}) scale({s})">'
                '<path d="M 0,-10 C 14,-10 18,6 8,14 C 2,19 -6,20 -10,26 C -14,14 -16,-10 0,-10 Z" '
                'fill="url(#goldr)" stroke="#A87A24" stroke-width="1.2"/>'
                '<circle cx="1" cy="2" r="4.5" fill="#C0392B"/><circle cx="1" cy="2" r="1.8" fill="#FFF1B8"/></g>')
    out = ['<path d="M 40,118 C 150,124 360,128 500,116" fill="none" stroke="url(#goldv)" stroke-width="4"/>',
           '<path d="M 40,110 C 150,116 360,120 500,108" fill="none" stroke="#C0392B" stroke-width="2" stroke-dasharray="3 5"/>']
    for i, x in enumerate(range(60, 500, 34)):
        out.append(paisley(x, 132, 1.0, -20 if i % 2 else 200))
    out.append(paisley(276, 100, 2.2, -30))
    out.append(paisley(130, 98, 1.6, 210))
    out.append(f'<circle cx="276" cy="196" r="0" fill="none"/>')
    return "".join(out)


def deco_rose_door():
    out = [f'<path d="{heart_path(276, 112, 30)}" fill="#FFF7EE" stroke="#E8C063" stroke-width="3"/>']
    for k in range(18):
        t = 2 * math.pi * k / 18
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        out.append(rose(276 + 1.9 * x, 116 + 1.9 * y, 7, "#C0392B" if k % 2 else "#E8507A"))
    out.append(rose(276, 116, 10, "#E8507A"))
    for x, y in [(124, 226), (312, 226), (474, 160), (40, 158)]:
        out.append(leaf(x - 10, y + 4, 12, 60) + leaf(x + 10, y + 4, 12, -60) + rose(x, y + 4, 11, "#E8507A"))
    for x, y, r in [(170, 150, 35), (380, 140, -20), (440, 100, 50), (100, 110, 10), (330, 96, 80), (210, 190, 30)]:
        out.append(f'<ellipse cx="{x}" cy="{y}" rx="6" ry="3.5" fill="#F27A9B" transform="rotate({r} {x} {y})"/>')
    return "".join(out)


DECORATIONS = [deco_roses_garland, deco_heart_bonnet, deco_just_married, deco_marigolds, deco_roof_bouquet,
               deco_ribbon_bow, deco_bells, deco_jasmine_strings, deco_paisley, deco_rose_door]


def deco_group(show):
    return "".join(f'<g display="{{{{d{i + 1}}}}}">{fn()}</g>' for i, fn in enumerate(DECORATIONS))


def deco_defs():
    return '''
  <linearGradient id="chromeh2" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#F4F4FA"/><stop offset="0.5" stop-color="#B5B4C4"/><stop offset="1" stop-color="#FFFFFF"/></linearGradient>
  <filter id="dshadow" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur in="SourceAlpha" stdDeviation="1.5"/><feOffset dx="1.5" dy="2" result="o"/>
    <feFlood flood-color="#5B2A4A" flood-opacity="0.3"/><feComposite in2="o" operator="in"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'''


def decoration_svg():
    body = f'''<defs>{gold_defs()}{deco_defs()}</defs>
<g transform="{yup(CAR_H, DECO_AT[0], DECO_AT[1])}" filter="url(#dshadow)">{deco_group(True)}</g>'''
    return svg(CAR_W, CAR_H, body)


# --------------------------------------------------------------------------------------------
# balloons (220 x 400, strings tied at the bottom centre (110, 0))

BALLOONS = [(62, 262, 1.0), (150, 276, 1.0), (106, 328, 1.05), (40, 180, 0.85), (178, 196, 0.85),
            (110, 222, 0.95), (112, 140, 0.75)]


def balloon(i, x, y, s):
    c = f"{{{{c{i + 1}}}}}"
    knot_y = y - 46 * s
    string = (f'<path d="M 110,4 C {f(110 + (x - 110) * 0.3)},{f(knot_y * 0.4)} {f(x + (110 - x) * 0.1)},{f(knot_y - 40)} '
              f'{f(x)},{f(knot_y)}" fill="none" stroke="{{{{string}}}}" stroke-width="1.6"/>')
    round_ = (f'<g display="{{{{round}}}}" transform="translate({x} {y}) scale({s})">'
              f'<path d="M 0,-46 L -5,-54 L 5,-54 Z" fill="{c}" stroke="#5B2A4A" stroke-opacity="0.35" stroke-width="1"/>'
              f'<ellipse cx="0" cy="0" rx="34" ry="42" fill="{c}"/><ellipse cx="0" cy="0" rx="34" ry="42" fill="url(#bshade)" stroke="#5B2A4A" stroke-opacity="0.35" stroke-width="2"/>'
              f'<ellipse cx="-12" cy="16" rx="8" ry="13" fill="#FFFFFF" opacity="0.55" transform="rotate(-25 -12 16)"/></g>')
    heart = (f'<g display="{{{{heart}}}}" transform="translate({x} {y}) scale({s})">'
             f'<path d="M 0,-46 L -5,-54 L 5,-54 Z" fill="{c}"/>'
             f'<path d="{heart_path(0, -4, 42)}" fill="{c}"/><path d="{heart_path(0, -4, 42)}" fill="url(#bshade)" stroke="#5B2A4A" stroke-opacity="0.35" stroke-width="2"/>'
             f'<ellipse cx="-16" cy="14" rx="7" ry="11" fill="#FFFFFF" opacity="0.55" transform="rotate(-35 -16 14)"/></g>')
    return string, round_ + heart


def balloon_defs():
    return '''
  <radialGradient id="bshade" cx="0.36" cy="0.3" r="0.75"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.75"/>
    <stop offset="0.3" stop-color="#FFFFFF" stop-opacity="0"/><stop offset="0.75" stop-color="#5B2A4A" stop-opacity="0.08"/><stop offset="1" stop-color="#5B2A4A" stop-opacity="0.35"/></radialGradient>
  <filter id="bshadow" x="-20%" y="-10%" width="140%" height="120%"><feGaussianBlur in="SourceAlpha" stdDeviation="2.5"/><feOffset dx="3" dy="4" result="o"/>
    <feFlood flood-color="#5B2A4A" flood-opacity="0.28"/><feComposite in2="o" operator="in"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'''


def balloons_body():
    strings, shapes = zip(*(balloon(i, *b) for i, b in enumerate(BALLOONS)))
    order = [6, 3, 4, 5, 0, 1, 2]
    return ("".join(strings) + "".join(shapes[k] for k in order)
            + f'<g display="{{{{bow}}}}">{bow(110, 10, 0.8, "#F27A9B", "#C23A63")}</g>')


def balloons_svg():
    body = f'''<defs>{balloon_defs()}{gold_defs()}</defs>
<g transform="{yup(BALLOON_H)}" filter="url(#bshadow)">{balloons_body()}</g>'''
    return svg(BALLOON_W, BALLOON_H, body)


# --------------------------------------------------------------------------------------------
# lights (300 x 110 at car (367.5, 143)): the lit headlamp and a string of fairy bulbs along the
# window line and the bonnet; hidden until the car drives, then blinking

def lights_svg():
    bulbs = []
    pts = [(226, 168), (246, 168), (266, 168.5), (286, 168.5), (306, 169), (326, 169), (346, 169),
           (366, 168), (386, 166), (406, 164), (426, 162), (446, 160), (466, 158)]
    for k, (x, y) in enumerate(pts):
        c = ["#FFF1B8", "#FBC4D4", "#F9D548"][k % 3]
        bulbs.append(f'<circle cx="{x}" cy="{y - 8}" r="11" fill="url(#halo)"/>'
                     f'<ellipse cx="{x}" cy="{y - 8}" rx="3.6" ry="4.6" fill="{c}" stroke="#E8C063" stroke-width="1"/>'
                     f'<circle cx="{x - 1}" cy="{y - 7}" r="1.3" fill="#FFFFFF"/>')
    body = f'''<defs>
  <radialGradient id="halo"><stop offset="0" stop-color="#FFF4C8" stop-opacity="0.9"/><stop offset="1" stop-color="#FFF4C8" stop-opacity="0"/></radialGradient>
  <radialGradient id="lamp"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.25" stop-color="#FFF8D8" stop-opacity="0.95"/><stop offset="1" stop-color="#FFF1B8" stop-opacity="0"/></radialGradient>
  <linearGradient id="beam" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFF8D8" stop-opacity="0.85"/><stop offset="1" stop-color="#FFF8D8" stop-opacity="0"/></linearGradient>
  <radialGradient id="amber"><stop offset="0" stop-color="#FFE08A"/><stop offset="1" stop-color="#F2B705" stop-opacity="0"/></radialGradient>
</defs>
<g transform="{yup(110, LIGHTS_AT[0], LIGHTS_AT[1])}">
  <path d="M 226,160 Q 346,157 466,150" fill="none" stroke="#7A5A2A" stroke-width="1.2" opacity="0.6"/>
  {"".join(bulbs)}
  <path d="M 494,140 L 517.5,150 L 517.5,100 L 494,116 Z" fill="url(#beam)"/>
  <circle cx="492" cy="128" r="34" fill="url(#lamp)"/>
  <circle cx="492" cy="128" r="11" fill="#FFFFFF"/>
  <circle cx="470" cy="104" r="14" fill="url(#amber)"/>
  <circle cx="470" cy="104" r="4" fill="#FFE08A"/>
</g>'''
    return svg(300, 110, body)


# --------------------------------------------------------------------------------------------
# thumbnails (116 x 110 cards) and category buttons (130 x 80)

# The card's face (inside its rim) is centred at (56.5, 53); the car's drawing spans x 8-514 and
# y 16-224 of its pixels, so its middle (261, 120) goes there, small enough to leave a margin.
CARD_MID = (56.5, 53)
THUMB_CAR = 0.17


def thumb_svg():
    """One card for all three categories: the scene's car painted and decorated, or a balloon
    bunch, centred on the card's face."""
    s = THUMB_CAR
    cx, cy = CARD_MID
    body = f'''<defs>{tile("t")}{gold_defs()}{car_defs()}{deco_defs()}{balloon_defs()}</defs>
<use href="#tcard"/>
<g display="{{{{car}}}}" transform="translate({f(cx - 261 * s)} {f(cy + 120 * s)}) scale({s} {-s})">
  {base_layer()}{paint_layer()}
  <g display="{{{{decor}}}}" filter="url(#dshadow)">{deco_group(True)}</g>
</g>
<g display="{{{{balloons}}}}" transform="translate({f(cx - 110 * 0.21)} 93) scale(0.21 -0.21)">
  {balloons_body()}
</g>'''
    return svg(116, 110, body)


ICONS = {
    "palette": '''<path d="M 0,-22 C 14,-22 24,-12 24,-1 C 24,8 16,10 10,8 C 4,6 0,10 3,15 C 6,20 2,23 -4,22 C -16,20 -24,10 -24,-1 C -24,-13 -13,-22 0,-22 Z" fill="{fg}" stroke="{edge}" stroke-width="2"/>
      <circle cx="-12" cy="-2" r="4.6" fill="#E8507A"/><circle cx="-6" cy="-13" r="4.6" fill="#F2B705"/>
      <circle cx="7" cy="-13" r="4.6" fill="#5BAA6B"/><circle cx="15" cy="-3" r="4.6" fill="#5FA8E0"/>''',
    "flower": '''<g fill="{fg}" stroke="{edge}" stroke-width="1.8">
      <ellipse cx="0" cy="-11" rx="8" ry="11"/><ellipse cx="0" cy="-11" rx="8" ry="11" transform="rotate(72)"/>
      <ellipse cx="0" cy="-11" rx="8" ry="11" transform="rotate(144)"/><ellipse cx="0" cy="-11" rx="8" ry="11" transform="rotate(216)"/>
      <ellipse cx="0" cy="-11" rx="8" ry="11" transform="rotate(288)"/></g>
      <circle r="7" fill="#F2B705" stroke="#C9962E" stroke-width="1.5"/>''',
    "balloon": '''<path d="M 2,12 C 0,16 4,20 0,25" fill="none" stroke="{edge}" stroke-width="2"/>
      <path d="M -12,17 C -12,22 -16,24 -14,28" fill="none" stroke="{edge}" stroke-width="2"/>
      <ellipse cx="-12" cy="-2" rx="11" ry="14" fill="#F27A9B" stroke="{edge}" stroke-width="1.6"/>
      <ellipse cx="6" cy="-8" rx="13" ry="16" fill="{fg}" stroke="{edge}" stroke-width="1.8"/>
      <ellipse cx="1" cy="-14" rx="3.5" ry="5.5" fill="#FFFFFF" opacity="0.7" transform="rotate(25 1 -14)"/>''',
}


def catbtn_svg():
    icons = "".join(f'<g id="{k}" display="{{{{{k}}}}}">{v.format(fg="{{fg}}", edge="{{edge}}")}</g>'
                    for k, v in ICONS.items())
    body = f'''<defs>{gold_defs()}
  <linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{{{{light}}}}"/><stop offset="1" stop-color="{{{{dark}}}}"/></linearGradient>
  <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.7"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>
  <filter id="sh" x="-20%" y="-20%" width="140%" height="160%"><feGaussianBlur stdDeviation="2.5"/></filter>
  <filter id="glow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>
</defs>
<rect x="6" y="8" width="118" height="66" rx="22" fill="#F9D548" opacity="{{{{glow}}}}" filter="url(#glow)"/>
<rect x="9" y="10" width="116" height="64" rx="20" fill="#5B2A4A" opacity="0.3" filter="url(#sh)"/>
<rect x="5" y="5" width="118" height="64" rx="20" fill="url(#goldv)" stroke="#A87A24" stroke-width="2"/>
<rect x="10" y="10" width="108" height="54" rx="16" fill="url(#face)" stroke="{{{{edge}}}}" stroke-width="1.5"/>
<rect x="16" y="12" width="96" height="20" rx="10" fill="url(#gloss)" opacity="0.8"/>
<g transform="translate(34 38) scale(0.78)">{icons}</g>
<text x="87" y="43" font-family="Quicksand" font-weight="bold" font-size="13.5" fill="{{{{text}}}}" text-anchor="middle">{{{{label}}}}</text>'''
    return svg(130, 80, body)


# --------------------------------------------------------------------------------------------
# background (540 x 960): a palace forecourt with a gate, garlands and a drive for the car

def bg_svg():
    arches = ""
    for x in (60, 180, 360, 480):
        arches += (f'<path d="M {x - 36},380 L {x - 36},520 C {x - 36},560 {x - 16},580 {x},592 C {x + 16},580 {x + 36},560 {x + 36},520 L {x + 36},380 Z" '
                   f'fill="#E9A8B8" stroke="#C9962E" stroke-width="3"/>'
                   f'<path d="M {x - 26},380 L {x - 26},516 C {x - 26},548 {x - 12},564 {x},574 C {x + 12},564 {x + 26},548 {x + 26},516 L {x + 26},380 Z" fill="#7A3A5A" opacity="0.35"/>')
    body = f'''<defs>{gold_defs()}
  <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FDE3EC"/><stop offset="1" stop-color="#FFF4E0"/></linearGradient>
  <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFF7EE"/><stop offset="1" stop-color="#F6E6D3"/></linearGradient>
  <linearGradient id="road" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#E9D3C0"/><stop offset="1" stop-color="#D4B79E"/></linearGradient>
  <linearGradient id="lawn" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9CCB84"/><stop offset="1" stop-color="#5BAA6B"/></linearGradient>
  <radialGradient id="sun" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>
</defs>
<rect width="540" height="960" fill="url(#sky)"/>
<circle cx="400" cy="170" r="140" fill="url(#sun)"/>
<g fill="#FFFFFF" opacity="0.8"><ellipse cx="90" cy="150" rx="60" ry="18"/><ellipse cx="130" cy="138" rx="40" ry="20"/><ellipse cx="430" cy="250" rx="55" ry="15"/></g>
<g transform="{yup(960)}">
  <path d="M 0,380 L 0,600 L 540,600 L 540,380 Z" fill="url(#wall)" stroke="#E8C063" stroke-width="2"/>
  <path d="M 170,600 L 170,700 C 170,760 220,800 270,820 C 320,800 370,760 370,700 L 370,600 Z" fill="url(#wall)" stroke="#C9962E" stroke-width="3"/>
  <path d="M 232,804 C 240,840 256,852 270,880 C 284,852 300,840 308,804 Z" fill="url(#goldr)" stroke="#A87A24" stroke-width="2"/>
  <circle cx="270" cy="890" r="7" fill="url(#goldr)"/>
  <path d="M 0,600 L 540,600 L 540,612 L 0,612 Z" fill="url(#goldv)"/>
  {"".join(f'<path d="M {x},612 L {x + 10},632 L {x + 20},612 Z" fill="#F6E6D3" stroke="#E8C063" stroke-width="1.5"/>' for x in range(0, 540, 20))}
  {arches}
  <path d="M 210,380 L 210,640 C 210,690 240,720 270,736 C 300,720 330,690 330,640 L 330,380 Z" fill="#C23A63" stroke="#C9962E" stroke-width="5"/>
  <path d="M 222,380 L 222,636 C 222,680 246,704 270,718 C 294,704 318,680 318,636 L 318,380 Z" fill="#E8507A"/>
  <path d="M 270,380 L 270,718" stroke="#C9962E" stroke-width="3"/>
  {"".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#E8C063"/>' for x in (246, 294) for y in range(400, 660, 24))}
  {garland(210, 660, 330, 660, 30, 9, "#F2B705", "#F28C28")}
  {garland(0, 596, 170, 596, 22, 10, "#F2B705", "#E8507A")}
  {garland(370, 596, 540, 596, 22, 10, "#F2B705", "#E8507A")}
  {fairy_lights(0, 720, 170, 640, 16)}{fairy_lights(370, 640, 540, 720, 16)}
  {palm(24, 380, 1.1)}{palm(516, 380, 1.1)}
  <path d="M 0,0 L 0,380 L 540,380 L 540,0 Z" fill="url(#lawn)"/>
  <path d="M 0,180 C 120,190 420,190 540,180 L 540,340 C 420,350 120,350 0,340 Z" fill="url(#road)"/>
  <path d="M 0,340 C 120,350 420,350 540,340 L 540,350 C 420,360 120,360 0,350 Z" fill="#FFF7EE" opacity="0.8"/>
  <path d="M 0,180 C 120,190 420,190 540,180 L 540,172 C 420,182 120,182 0,172 Z" fill="#FFF7EE" opacity="0.8"/>
  {"".join(f'<ellipse cx="{x}" cy="{y}" rx="5" ry="3" fill="#F27A9B" opacity="0.8" transform="rotate({x % 90} {x} {y})"/>' for x, y in [(40, 260), (120, 300), (200, 220), (310, 280), (420, 240), (500, 300), (80, 200), (460, 200)])}
  {"".join(rose(x, 372, 10, c) for x, c in [(20, "#E8507A"), (46, "#FFF7EE"), (494, "#FFF7EE"), (520, "#E8507A"), (160, "#E8507A"), (380, "#E8507A")])}
</g>'''
    return svg(540, 960, body)


def barup_svg():
    body = f'''<defs>{gold_defs()}</defs>
<rect x="4" y="6" width="532" height="150" rx="26" fill="#FFF7EE" opacity="0.9" stroke="url(#goldv)" stroke-width="4"/>'''
    return svg(540, 160, body)


# --------------------------------------------------------------------------------------------

COLOURS = [  # (light, mid, dark): 0 is the pearl white the car is delivered in
    ("#FFFFFF", "#F6EFE6", "#C9B9A8"),
    ("#FBC4D4", "#F27A9B", "#C23A63"),
    ("#F07A6E", "#C0392B", "#7A1E1E"),
    ("#FFF1B8", "#E8C063", "#A87A24"),
    ("#CFE8FA", "#5FA8E0", "#2F6E9E"),
    ("#C8EBC4", "#5BAA6B", "#2F6E3E"),
    ("#E2D3F5", "#9B72CF", "#5E3E8E"),
    ("#8A7C9E", "#3A3550", "#1C1828"),
    ("#FFFFFF", "#C9CDD6", "#7C8290"),
]
BALLOON_SETS = [  # colours of the seven balloons, shape, string
    (["#F27A9B", "#E8507A", "#FBC4D4", "#FFF7EE", "#E8507A", "#F27A9B", "#FBC4D4"], "heart", "#C23A63"),
    (["#E8C063", "#FFF1B8", "#E8C063", "#F9D548", "#FFF7EE", "#E8C063", "#F9D548"], "round", "#A87A24"),
    (["#E8507A", "#F2B705", "#5FA8E0", "#5BAA6B", "#9B72CF", "#F28C28", "#F27A9B"], "round", "#8C6A80"),
    (["#FFFFFF", "#D8DCE6", "#FFFFFF", "#FBC4D4", "#D8DCE6", "#FFFFFF", "#E8C063"], "round", "#9A98A8"),
    (["#C0392B", "#E8507A", "#C0392B", "#F27A9B", "#C0392B", "#E8507A", "#9E2A2B"], "heart", "#7A1E1E"),
    (["#9B72CF", "#5FA8E0", "#E2D3F5", "#9B72CF", "#CFE8FA", "#5FA8E0", "#FBC4D4"], "round", "#5E3E8E"),
]
CATEGORIES = [("Colors", "palette", "Colours"), ("Decorations", "flower", "Decor"),
              ("Balloons", "balloon", "Balloons")]


def manifest():
    src = "art/CarScene/"
    lines = [entry("CarScene/bg.png", src + "bg.svg", (540, 960)),
             entry("CarScene/barup.png", src + "barup.svg", (540, 160)),
             entry("CarScene/car.png", src + "car.svg", (520, 340),
                   {"base": "inline", "paint": "inline", "light": COLOURS[0][0], "mid": COLOURS[0][1],
                    "dark": COLOURS[0][2]}),
             entry("CarScene/carlights.png", src + "lights.svg", (300, 110))]
    for i, (light, mid, dark) in enumerate(COLOURS):
        p = {"base": "none", "paint": "inline", "light": light, "mid": mid, "dark": dark}
        lines.append(entry(f"CarScene/Colors/Images/{i}.png", src + "car.svg", (520, 340), p))
    no_deco = {f"d{k + 1}": "none" for k in range(len(DECORATIONS))}
    lines.append(entry("CarScene/Decorations/Images/0.png", src + "decoration.svg", (520, 340), no_deco))
    for i in range(1, len(DECORATIONS) + 1):
        lines.append(entry(f"CarScene/Decorations/Images/{i}.png", src + "decoration.svg", (520, 340),
                           dict(no_deco, **{f"d{i}": "inline"})))
    empty = {f"c{k + 1}": "#FFFFFF" for k in range(len(BALLOONS))}
    empty.update({"round": "none", "heart": "none", "bow": "none", "string": "none"})
    lines.append(entry("CarScene/Balloons/Images/0.png", src + "balloons.svg", (220, 400), empty))

    def balloon_params(cols, shape, string):
        p = {f"c{k + 1}": c for k, c in enumerate(cols)}
        p.update({"round": "inline" if shape == "round" else "none",
                  "heart": "inline" if shape == "heart" else "none", "bow": "inline", "string": string})
        return p
    for i, b in enumerate(BALLOON_SETS, 1):
        lines.append(entry(f"CarScene/Balloons/Images/{i}.png", src + "balloons.svg", (220, 400),
                           balloon_params(*b)))
    # thumbnails: one card template, three kinds
    base_thumb = {"car": "none", "decor": "none", "balloons": "none", "base": "inline", "paint": "inline"}
    base_thumb.update(no_deco)
    base_thumb.update(balloon_params(*BALLOON_SETS[0]))
    for i in range(1, len(COLOURS)):
        light, mid, dark = COLOURS[i]
        lines.append(entry(f"CarScene/Colors/Thumbnails/{i}.png", src + "thumb.svg", (116, 110),
                           dict(base_thumb, car="inline", light=light, mid=mid, dark=dark)))
    for i in range(1, len(DECORATIONS) + 1):
        light, mid, dark = COLOURS[0]
        lines.append(entry(f"CarScene/Decorations/Thumbnails/{i}.png", src + "thumb.svg", (116, 110),
                           dict(base_thumb, car="inline", decor="inline", light=light, mid=mid,
                                dark=dark, **{f"d{i}": "inline"})))
    for i, b in enumerate(BALLOON_SETS, 1):
        light, mid, dark = COLOURS[0]
        lines.append(entry(f"CarScene/Balloons/Thumbnails/{i}.png", src + "thumb.svg", (116, 110),
                           dict(base_thumb, balloons="inline", light=light, mid=mid, dark=dark,
                                **balloon_params(*b))))
    for folder, icon, label in CATEGORIES:
        for n, selected in ((1, False), (2, True)):
            p = {k: ("inline" if k == icon else "none") for k in ICONS}
            p.update({"label": label, "glow": "0.9" if selected else "0",
                      "light": "#F27A9B" if selected else "#FFFFFF",
                      "dark": "#C23A63" if selected else "#F6E6D3",
                      "edge": "#A8264F" if selected else "#E8C063",
                      "fg": "#FFFFFF" if selected else "#E8507A",
                      "text": "#FFFFFF" if selected else "#5B2A4A"})
            lines.append(entry(f"CarScene/{folder}/btn{n}.png", src + "catbtn.svg", (130, 80), p))
    return lines


if __name__ == "__main__":
    if "--manifest" in sys.argv:
        print("\n".join(dumps(line, spaced=True) for line in manifest()))
    else:
        write(HERE, "car.svg", car_svg())
        write(HERE, "decoration.svg", decoration_svg())
        write(HERE, "balloons.svg", balloons_svg())
        write(HERE, "lights.svg", lights_svg())
        write(HERE, "thumb.svg", thumb_svg())
        write(HERE, "catbtn.svg", catbtn_svg())
        write(HERE, "bg.svg", bg_svg())
        write(HERE, "barup.svg", barup_svg())
