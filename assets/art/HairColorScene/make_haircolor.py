#!/usr/bin/env python3
"""Writes the hair colour scene's SVGs: the salon background, the progress bar, the tint bowl,
developer bottle and stream, colour tube, applier brush, and the per-colour thumbnails, paste
blobs and mixed colours (one template each, coloured by parameter).

Bowl pixels (494 x 280, y up): the paste floor is (247, 94) and every paste picture is drawn to
sit inside the bowl's opening when anchored there; the opening is the ellipse round (247, 170).
The colour painted on the hair is the shower's dye paste of the chosen colour
(ShowerScene/Hair/<n>/color.png, art/ShowerScene/make_shower.py), so the hair the brush leaves is
the hair the shower starts from.
Run scripts/art after changing a shape.
"""
import math
import os
import sys

from kit.files import dumps, rows_to_lines, write
from kit.paint import CREAM, GOLD, lin, rad, shadow_filter
from kit.svg import f, svg, text, yup

HERE = os.path.dirname(os.path.abspath(__file__))

# colour n: (name, light, mid, dark)
COLOURS = {  # the shower scene's hair folders 1..4 use the same three shades
    1: ("Espresso", "#6A4636", "#2E1C15", "#150C08"),
    2: ("Burgundy", "#B04A5E", "#6A1E2C", "#360A14"),
    3: ("Chestnut", "#C27C4A", "#7A4424", "#42200C"),
    4: ("Caramel", "#EBC07E", "#B47C3C", "#6A4216"),
}


def colour_params(n):
    name, light, mid, dark = COLOURS[n]
    return {"light": light, "mid": mid, "dark": dark}


# --------------------------------------------------------------------------------------------

def bg_svg():
    """A bright salon: blush walls, a lit mirror, shelves of bottles and a plant."""
    bulbs = "".join(f'<circle cx="{f(270 + 200 * math.cos(a))}" cy="{f(330 + 250 * math.sin(a))}" r="9" fill="url(#bulb)" stroke="#E8C063" stroke-width="2"/>'
                    for a in [math.pi * (1.0 + i / 13) for i in range(14)])
    shelf_items = []
    for x0, y in ((18, 470), (422, 470), (18, 640), (422, 640)):
        for i, (w, h, c) in enumerate(((22, 56, "#F27A9B"), (18, 40, "#FFF7EE"), (26, 66, "#E8C063"), (16, 46, "#5BAA6B"))):
            x = x0 + i * 26
            shelf_items.append(f'<rect x="{x}" y="{y - h}" width="{w}" height="{h}" rx="5" fill="{c}" stroke="#5B2A4A" stroke-opacity="0.35" stroke-width="1.5"/>')
            shelf_items.append(f'<rect x="{x + w * 0.25}" y="{y - h - 8}" width="{w * 0.5}" height="9" rx="2" fill="#FFFFFF" stroke="#5B2A4A" stroke-opacity="0.3"/>')
            shelf_items.append(f'<rect x="{x + 3}" y="{y - h + 6}" width="4" height="{h - 14}" rx="2" fill="#FFFFFF" opacity="0.5"/>')
        shelf_items.append(f'<rect x="{x0 - 8}" y="{y}" width="{120}" height="10" rx="3" fill="url(#wood)"/>')
    tiles = "".join(f'<path d="M 0,{y} L 540,{y}" stroke="#F6D4DE" stroke-width="2"/>' for y in range(780, 960, 36))
    tiles += "".join(f'<path d="M {x},{780} L {x + (x - 270) * 0.6},{960}" stroke="#F6D4DE" stroke-width="2"/>' for x in range(-60, 620, 60))
    body = f'''<!-- The salon: a blush wall, a mirror ringed with bulbs, shelves of colour bottles. -->
<defs>
  {lin("wall", [(0, "#FDE3EC"), (0.7, "#FCEFF3"), (1, "#FFF4E0")])}
  {lin("wood", [(0, "#E8C9A8"), (1, "#B98A60")])}
  {lin("floor", [(0, "#FBE7EE"), (1, "#F6D0DC")])}
  {rad("mirror", [(0, "#FFFFFF"), (0.7, "#EAF4F8"), (1, "#CFE3EC")], 0.4, 0.35, 0.8)}
  {rad("bulb", [(0, "#FFFFFF"), (0.5, "#FFF7D6"), (1, "#F9D548")], 0.4, 0.35, 0.7)}
  {rad("bulbglow", [(0, "#FFF1B8", 0.55), (1, "#FFF1B8", 0)])}
  {lin("gold", GOLD)}
  {shadow_filter("sh", 3, 4, 4, 0.25, pad=20)}
</defs>
<rect width="540" height="960" fill="url(#wall)"/>
{"".join(f'<path d="M {x},0 L {x},780" stroke="#FBD3DF" stroke-width="14" opacity="0.5"/>' for x in range(20, 540, 60))}
<g filter="url(#sh)">
  <ellipse cx="270" cy="330" rx="222" ry="272" fill="url(#gold)"/>
  <ellipse cx="270" cy="330" rx="206" ry="256" fill="url(#mirror)"/>
</g>
<path d="M 150,150 L 210,110 M 170,190 L 260,130" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round" opacity="0.6"/>
{"".join(f'<circle cx="{f(270 + 200 * math.cos(a))}" cy="{f(330 + 250 * math.sin(a))}" r="22" fill="url(#bulbglow)"/>' for a in [math.pi * (1.0 + i / 13) for i in range(14)])}
{bulbs}
<g filter="url(#sh)">{"".join(shelf_items)}</g>
<rect y="770" width="540" height="190" fill="url(#floor)"/>
{tiles}
<rect y="764" width="540" height="12" fill="url(#wood)"/>
<g transform="translate(478 764)" filter="url(#sh)">
  {"".join(f'<path d="M 0,-40 C {dx * 0.4},{-60 - abs(dx) * 0.3} {dx},{-90 + abs(dx) * 0.5} {dx * 1.2},{-120 + abs(dx) * 0.9} C {dx * 0.7},{-96 + abs(dx) * 0.4} {dx * 0.2},{-66} 0,-40 Z" fill="#5BAA6B" stroke="#3E8050" stroke-width="1.5"/>' for dx in (-40, -18, 4, 24, 44))}
  <path d="M -26,-44 L 26,-44 L 20,0 L -20,0 Z" fill="#E8507A" stroke="#B8325A" stroke-width="2"/>
  <rect x="-30" y="-50" width="60" height="10" rx="3" fill="#F27A9B" stroke="#B8325A" stroke-width="1.5"/>
</g>'''
    return svg(540, 960, body)


def bar_back_svg():
    body = f'''<!-- Progress track: cream in a gold rim. -->
<defs>{lin("g", GOLD)}{lin("c", [(0, "#F6E6D3"), (1, "#FFF7EE")])}{shadow_filter("s", 1.5, 2, 1.5, 0.3, pad=20)}</defs>
<g filter="url(#s)">
  <rect x="3" y="3" width="392" height="36" rx="18" fill="url(#g)"/>
  <rect x="8" y="8" width="382" height="26" rx="13" fill="url(#c)"/>
</g>'''
    return svg(400, 44, body)


def bar_fill_svg():
    body = f'''<!-- Progress fill: rose with a gloss, the track's inner shape. -->
<defs>{lin("r", [(0, "#F79AB4"), (0.5, "#E8507A"), (1, "#C23A63")])}{lin("gl", [(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)])}</defs>
<rect x="8" y="8" width="382" height="26" rx="13" fill="url(#r)"/>
<rect x="16" y="10" width="366" height="9" rx="4.5" fill="url(#gl)"/>'''
    return svg(400, 44, body)


def bowl_svg():
    """The tint bowl: rose plastic, cream inside, a gold rim line and a rubber foot."""
    body = f'''<!-- Tint bowl, seen from above the front; opening round (247, 170) in y-up pixels. -->
<defs>
  {lin("out", [(0, "#F79AB4"), (0.5, "#E8507A"), (1, "#B03058")], 0, 0, 1, 0)}
  {rad("inn", [(0, "#FFFFFF"), (0.6, "#FFF1F4"), (1, "#F2C9D5")], 0.5, 0.6, 0.6)}
  {lin("rim", GOLD)}
  {lin("shine", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)], 0, 0, 1, 0)}
  {shadow_filter("sh", 3, 4, 4, 0.3, pad=20)}
</defs>
<g transform="{yup(280)}">
  <g filter="url(#sh)">
    <ellipse cx="247" cy="22" rx="120" ry="18" fill="#B03058"/>
    <path d="M 10,170 C 14,90 110,28 247,28 C 384,28 480,90 484,170 Z" fill="url(#out)"/>
    <ellipse cx="247" cy="170" rx="237" ry="96" fill="url(#rim)"/>
    <ellipse cx="247" cy="170" rx="228" ry="89" fill="url(#inn)"/>
  </g>
  <path d="M 26,166 C 40,120 120,70 200,60" fill="none" stroke="url(#shine)" stroke-width="12" stroke-linecap="round" opacity="0.8"/>
  <path d="M 60,196 C 120,240 200,252 247,252" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.6"/>
  <ellipse cx="247" cy="150" rx="180" ry="56" fill="#E8A0B4" opacity="0.18"/>
</g>'''
    return svg(494, 280, body)


def developer_svg():
    """White applicator bottle, nozzle at the top left where the stream leaves (20, 182)."""
    body = f'''<!-- Developer bottle: white, a rose label, the nozzle up at the top left. -->
<defs>
  {lin("b", [(0, "#FFFFFF"), (0.6, "#F4EEF0"), (1, "#D8CBD0")], 0, 0, 1, 0)}
  {lin("lab", [(0, "#F79AB4"), (1, "#E8507A")])}
  {lin("cap", GOLD)}
  {shadow_filter("sh", 2.5, 3, 3, 0.3, pad=20)}
</defs>
<g filter="url(#sh)">
  <path d="M 20,16 L 28,40 L 40,40 Z" fill="#F4EEF0" stroke="#B8A8B0" stroke-width="2" stroke-linejoin="round"/>
  <path d="M 18,44 L 52,44 L 56,64 L 14,64 Z" fill="url(#cap)" stroke="#A87A22" stroke-width="2"/>
  <path d="M 12,64 L 60,64 C 84,70 90,86 90,104 L 90,182 C 90,192 84,196 76,196 L 20,196 C 12,196 8,192 8,182 L 8,84 C 8,74 10,68 12,64 Z" fill="url(#b)" stroke="#B8A8B0" stroke-width="2.5"/>
  <rect x="14" y="104" width="70" height="60" rx="8" fill="url(#lab)"/>
</g>
{text(49, 129, "Developer", 11, "#FFFFFF")}
<path d="M 22,146 L 76,146" stroke="#FFF1B8" stroke-width="2"/>
{text(49, 158, "cream", 10, "#FFF1B8")}
<path d="M 18,80 L 18,180" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'''
    return svg(100, 200, body)


def developer_pour_svg():
    body = f'''<!-- The developer's stream, hanging from its top-left corner (the game's anchor). -->
<defs>{lin("s", [(0, "#FFFFFF"), (0.6, "#F6F1EE"), (1, "#E6DCD8")], 0, 0, 1, 0)}</defs>
<path d="M 2,0 L 24,0 C 22,40 20,90 22,140 C 23,170 24,196 22,214 C 20,220 8,220 6,214 C 4,196 6,170 6,140 C 6,90 4,40 2,0 Z" fill="url(#s)" stroke="#D8CBD0" stroke-width="1.5"/>
<path d="M 9,6 C 9,60 10,120 11,200" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.9"/>'''
    return svg(40, 220, body)


def paste_surface(gid, light, mid, dark, swirl=True):
    """A creamy surface in the bowl's opening: an ellipse with a soft rim shade and swirls;
    drawn y-up in a 300 x 110 picture whose bottom centre is the bowl's paste floor."""
    sw = ""
    if swirl:
        sw = (f'<path d="M 80,66 C 110,84 170,86 210,70 C 236,60 220,46 190,50 C 160,54 130,62 112,56" fill="none" stroke="{light}" stroke-width="7" stroke-linecap="round" opacity="0.7"/>'
              f'<path d="M 120,40 C 150,48 190,46 214,36" fill="none" stroke="{dark}" stroke-width="4" stroke-linecap="round" opacity="0.25"/>')
    return f'''<defs>{rad(gid, [(0, light), (0.55, mid), (1, dark)], 0.45, 0.4, 0.7)}</defs>
<g transform="{yup(110)}">
  <ellipse cx="150" cy="58" rx="148" ry="46" fill="{dark}" opacity="0.5"/>
  <ellipse cx="150" cy="60" rx="144" ry="42" fill="url(#{gid})"/>
  {sw}
  <ellipse cx="104" cy="76" rx="40" ry="9" fill="#FFFFFF" opacity="0.45" transform="rotate(-8 104 76)"/>
</g>'''


def developer_paste_svg():
    return svg(300, 110, "<!-- Developer cream in the bowl. -->\n" + paste_surface("p", "#FFFFFF", "#F8F2EE", "#DCCFC8"))


def mixed_svg():
    return svg(300, 110, "<!-- Mixed colour {{mid}} in the bowl. -->\n" + paste_surface("p", "{{light}}", "{{mid}}", "{{dark}}"))


def blob_svg():
    """A ribbon of colour falling from the tube's nozzle (the anchor, near the top left) and
    folding over itself on the cream below."""
    ribbon = "M 36,104 C 36,90 38,76 40,64 C 42,52 30,50 26,44 C 20,34 40,30 62,32 C 84,34 100,30 96,22 C 92,12 60,14 40,16 C 26,17 18,14 22,10"
    body = f'''<!-- Paste ribbon of the colour, squeezed from the tube. -->
<defs>{lin("c", [(0, "{{light}}"), (0.5, "{{mid}}"), (1, "{{dark}}")])}{shadow_filter("sh", 1.5, 2, 1.5, 0.3, pad=20)}</defs>
<g transform="{yup(110)}" fill="none" stroke-linecap="round" stroke-linejoin="round">
  <g filter="url(#sh)">
    <path d="{ribbon}" stroke="{{{{dark}}}}" stroke-width="20"/>
    <path d="{ribbon}" stroke="url(#c)" stroke-width="16"/>
  </g>
  <path d="{ribbon}" stroke="{{{{light}}}}" stroke-width="4" opacity="0.8" transform="translate(-2 2)"/>
  <path d="M 34,100 C 34,90 35,80 37,70" stroke="#FFFFFF" stroke-width="3" opacity="0.6"/>
  <path d="M 44,36 C 60,36 74,36 84,33" stroke="#FFFFFF" stroke-width="3" opacity="0.55"/>
</g>'''
    return svg(120, 110, body)


def thumb_svg():
    """A round swatch: a glossy lock of hair in the colour on a cream disc in a gold ring."""
    body = f'''<!-- Colour swatch for the table: a lock of hair coloured {{{{mid}}}}. -->
<defs>
  {lin("rim", GOLD, 0.1, 0, 0.9, 1)}
  {rad("disc", CREAM, 0.4, 0.35, 0.7)}
  {lin("lock", [(0, "{{light}}"), (0.5, "{{mid}}"), (1, "{{dark}}")], 0, 0, 1, 1)}
  {shadow_filter("sh", 2, 2.5, 2, 0.3, pad=20)}
</defs>
<g filter="url(#sh)">
  <circle cx="47" cy="47" r="44" fill="url(#rim)"/>
  <circle cx="47" cy="47" r="39" fill="url(#disc)"/>
</g>
<path d="M 34,14 C 18,30 22,52 36,64 C 48,74 52,82 46,90 C 66,84 72,66 62,52 C 52,38 50,26 58,12 C 50,10 40,10 34,14 Z" fill="url(#lock)" stroke="{{{{dark}}}}" stroke-width="1.5"/>
<path d="M 38,20 C 30,34 34,48 44,58 M 48,16 C 44,30 48,42 56,52" fill="none" stroke="{{{{light}}}}" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>
<path d="M 36,28 C 34,36 36,44 40,50" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.55" fill="none"/>'''
    return svg(96, 96, body)


def tube_svg():
    body = f'''<!-- The colour tube lying on its side: crimped end left, cap right. -->
<defs>
  {lin("t", [(0, "#FFFFFF"), (0.55, "#F4EEF0"), (1, "#CFC2C8")])}
  {lin("band", [(0, "#F79AB4"), (1, "#C23A63")])}
  {lin("cap", GOLD)}
  {shadow_filter("sh", 2.5, 3, 3, 0.3, pad=20)}
</defs>
<g filter="url(#sh)">
  <path d="M 8,14 L 20,14 L 24,18 L 24,62 L 20,66 L 8,66 Z" fill="#D8CBD0" stroke="#A898A0" stroke-width="1.5"/>
  <path d="M 24,18 L 150,22 C 158,22 162,28 162,40 C 162,52 158,58 150,58 L 24,62 Z" fill="url(#t)" stroke="#B8A8B0" stroke-width="2"/>
  <rect x="162" y="28" width="30" height="24" rx="5" fill="url(#cap)" stroke="#A87A22" stroke-width="1.5"/>
  <path d="M 40,20 L 120,22 L 120,58 L 40,60 Z" fill="url(#band)"/>
</g>
<circle cx="56" cy="40" r="10" fill="#FFFFFF" opacity="0.9"/>
<path d="M 52,46 C 50,38 54,32 60,30 C 58,36 60,40 62,44 C 60,48 55,48 52,46 Z" fill="#E8507A"/>
{text(92, 45, "Color", 14, "#FFFFFF")}
<path d="M 30,26 L 148,28" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.7"/>'''
    return svg(200, 80, body)


def tube_open_svg():
    body = f'''<!-- The tube squeezed upside down over the bowl, nozzle at the lower left. -->
<defs>
  {lin("t", [(0, "#FFFFFF"), (0.55, "#F4EEF0"), (1, "#CFC2C8")])}
  {lin("band", [(0, "#F79AB4"), (1, "#C23A63")])}
  {shadow_filter("sh", 2.5, 3, 3, 0.3, pad=20)}
</defs>
<g filter="url(#sh)" transform="rotate(-28 60 40)">
  <path d="M 100,18 L 112,18 L 112,62 L 100,62 Z" fill="#D8CBD0" stroke="#A898A0" stroke-width="1.5"/>
  <path d="M 100,22 L 30,26 C 22,28 20,34 20,40 C 20,46 22,52 30,54 L 100,58 Z" fill="url(#t)" stroke="#B8A8B0" stroke-width="2"/>
  <path d="M 46,25 L 90,23 L 90,57 L 46,55 Z" fill="url(#band)"/>
  <path d="M 20,34 L 8,36 L 8,44 L 20,46 Z" fill="#E8E0E4" stroke="#A898A0" stroke-width="1.5"/>
  <path d="M 40,30 C 60,34 80,30 96,28" stroke="#FFFFFF" stroke-width="3" fill="none" opacity="0.6"/>
</g>'''
    return svg(120, 80, body)


def applier_svg():
    """The tint brush: white bristles at the lower left, a rose handle ending in a comb tail."""
    body = f'''<!-- Tint brush: bristles at the lower-left corner (its painting square). -->
<defs>
  {lin("h", [(0, "#F79AB4"), (0.5, "#E8507A"), (1, "#A82E55")], 0, 0, 1, 1)}
  {lin("br", [(0, "#FFFFFF"), (1, "#D8CFD2")])}
  {lin("fer", GOLD)}
  {shadow_filter("sh", 2.5, 3, 3, 0.3, pad=20)}
</defs>
<g filter="url(#sh)" transform="rotate(-45 75 75)">
  <path d="M 58,4 L 92,4 L 96,24 L 54,24 Z" fill="#2E1C15" opacity="0"/>
  <path d="M 70,150 L 80,150 L 78,96 L 72,96 Z" fill="url(#h)" stroke="#7A1E3E" stroke-width="1.5"/>
  <path d="M 62,96 L 88,96 L 90,60 L 60,60 Z" fill="url(#h)" stroke="#7A1E3E" stroke-width="2"/>
  <rect x="58" y="48" width="34" height="14" rx="3" fill="url(#fer)" stroke="#A87A22" stroke-width="1.5"/>
  <path d="M 58,48 L 92,48 L 96,14 C 90,8 60,8 54,14 Z" fill="url(#br)" stroke="#A898A0" stroke-width="1.5"/>
  <path d="M 62,44 L 60,16 M 70,46 L 69,12 M 80,46 L 81,12 M 88,44 L 90,16" stroke="#C8BCC2" stroke-width="1.5"/>
  <path d="M 66,92 L 66,66" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.6"/>
</g>'''
    return svg(150, 150, body)


def entries():
    e = [("HairColorScene/bg.png", "bg.svg", [540, 960], {}),
         ("HairColorScene/bar back.png", "bar_back.svg", [400, 44], {}),
         ("HairColorScene/bar fill.png", "bar_fill.svg", [400, 44], {}),
         ("HairColorScene/bowl.png", "bowl.svg", [494, 280], {}),
         ("HairColorScene/color developer.png", "developer.svg", [100, 200], {}),
         ("HairColorScene/developer pour.png", "developer_pour.svg", [40, 220], {}),
         ("HairColorScene/developer paste.png", "developer_paste.svg", [300, 110], {}),
         ("HairColorScene/color tube.png", "tube.svg", [200, 80], {}),
         ("HairColorScene/tube open.png", "tube_open.svg", [120, 80], {}),
         ("HairColorScene/applier.png", "applier.svg", [150, 150], {})]
    for n in range(1, 5):
        p = colour_params(n)
        e.append((f"HairColorScene/Hair Colors/Thumbnails/{n}.png", "thumb.svg", [96, 96], p))
        e.append((f"HairColorScene/Color Tube/{n}.png", "blob.svg", [120, 110], p))
        e.append((f"HairColorScene/Hair Colors/Images/{n}.png", "mixed.svg", [300, 110], p))
    return e


# The first step's words on the empty bar, in the haldi's help pill.
HELP_LINE = {"out": "HairColorScene/help.png", "kind": "svg", "src": "art/HaldiMakingScene/help.svg",
             "size": [420, 110], "params": {"words": "Pick a hair color"}}


def manifest_lines():
    return rows_to_lines("HairColorScene", entries(), spaced=True) + [dumps(HELP_LINE, spaced=True)]


if __name__ == "__main__":
    if "--manifest" in sys.argv:
        print("\n".join(manifest_lines()))
        sys.exit(0)
    for name, fn in (("bg.svg", bg_svg), ("bar_back.svg", bar_back_svg), ("bar_fill.svg", bar_fill_svg),
                     ("bowl.svg", bowl_svg), ("developer.svg", developer_svg),
                     ("developer_pour.svg", developer_pour_svg), ("developer_paste.svg", developer_paste_svg),
                     ("tube.svg", tube_svg), ("tube_open.svg", tube_open_svg), ("applier.svg", applier_svg),
                     ("thumb.svg", thumb_svg), ("blob.svg", blob_svg), ("mixed.svg", mixed_svg)):
        write(HERE, name, fn())
