#!/usr/bin/env python3
"""Writes the haldi making scene's SVGs: the haldi backdrop, the recipe panel and card, the OK
button, the help hints, the brass mixing bowl with its drop zone and spoons, the three
ingredients (yogurt bowl, turmeric bowl and spoon, honey jar and dipper) with their layers in
the mixing bowl, the honey pour frames, the four mixture stages and the bride's jewellery.

Mixing-bowl pixels (296 x 230, y up): the opening is the ellipse round (148, 165), 142 x 50;
every layer placed in the bowl (yogurt (148, 152), turmeric (129, 154), honey (185, 156),
mixture (148, 151)) draws its surface inside that opening.
Run scripts/art after changing a shape.
"""
import math
import os
import random
import sys

from kit.files import rows_to_lines, write
from kit.ornaments import pill_label
from kit.paint import CREAM, GOLD, ROSE, lin, rad, shadow_filter
from kit.svg import f, smooth, svg, text, yup

HERE = os.path.dirname(os.path.abspath(__file__))

BRASS = [(0, "#FFF1B8"), (0.3, "#E8C063"), (0.75, "#C9962E"), (1, "#8E6416")]
YOGURT = ("#FFFFFF", "#FBF6EC", "#E6DCCB")
TURMERIC = ("#FFD54A", "#F2B705", "#C98A00")
HONEY = ("#FFD27A", "#E8A317", "#A86A08")
HALDI = ("#FFD84D", "#F5B20A", "#D08A00")


def surface(cx, cy, rx, ry, cols, gid, gloss=True):
    light, mid, dark = cols
    g = (f'<ellipse cx="{f(cx - rx * 0.3)}" cy="{f(cy + ry * 0.35)}" rx="{f(rx * 0.3)}" ry="{f(ry * 0.18)}" '
         f'fill="#FFFFFF" opacity="0.5"/>') if gloss else ""
    return (f'<defs>{rad(gid, [(0, light), (0.6, mid), (1, dark)], 0.42, 0.4, 0.7)}</defs>'
            f'<ellipse cx="{f(cx)}" cy="{f(cy - 1.5)}" rx="{f(rx + 2)}" ry="{f(ry + 2)}" fill="{dark}" opacity="0.55"/>'
            f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="url(#{gid})"/>{g}')


# --------------------------------------------------------------------------------------------

def bg_svg():
    """Haldi morning: a sunny yellow canopy, marigold torans and mango leaves."""
    marigold = '''<g id="mg"><circle r="9" fill="url(#mari)" stroke="#D08A12" stroke-width="1.3"/>
<circle r="5.5" fill="none" stroke="#E0A21A" stroke-width="1"/><circle cx="-2.4" cy="-2.8" r="1.6" fill="#FFFFFF" opacity="0.7"/></g>
<g id="lf"><path d="M 0,0 C -7,10 -6,24 0,34 C 6,24 7,10 0,0 Z" fill="url(#leaf)" stroke="#3E8050" stroke-width="1"/><path d="M 0,2 L 0,30" stroke="#3E8050" stroke-width="0.8"/></g>'''
    toran = []
    for i in range(19):
        x = 15 + i * 28
        toran.append(f'<use href="#mg" x="{x}" y="{40 + (6 if i % 2 else 0)}"/>')
        toran.append(f'<use href="#lf" transform="translate({x + 14} 48) rotate({-8 if i % 2 else 8})"/>')
    strings = []
    for x in (26, 92, 448, 514):
        n = 18 + (x % 5)
        for i in range(n):
            strings.append(f'<use href="#mg" x="{x + (2 if i % 2 else -2)}" y="{64 + i * 17}"/>')
        strings.append(f'<use href="#lf" transform="translate({x} {64 + n * 17})"/>')
    drapes = (f'<path d="M 0,0 L 150,0 C 120,160 60,320 0,420 Z" fill="url(#drape)"/>'
              f'<path d="M 540,0 L 390,0 C 420,160 480,320 540,420 Z" fill="url(#drape)"/>'
              f'<path d="M 0,0 L 110,0 C 86,140 44,260 0,330 Z" fill="#F2B705" opacity="0.5"/>'
              f'<path d="M 540,0 L 430,0 C 454,140 496,260 540,330 Z" fill="#F2B705" opacity="0.5"/>')
    bokeh = "".join(f'<circle cx="{(i * 113) % 540}" cy="{(i * 173) % 860 + 60}" r="{8 + (i * 5) % 14}" fill="url(#bok)" opacity="0.5"/>'
                    for i in range(22))
    body = f'''<!-- Haldi morning: yellow drapes, marigold strings and a toran of mango leaves. -->
<defs>
  {lin("sky", [(0, "#FFF6D8"), (0.6, "#FFEFC2"), (1, "#FBE2B0")])}
  {rad("sun", [(0, "#FFFFFF", 0.9), (1, "#FFF1B8", 0)])}
  {rad("mari", [(0, "#FFE28A"), (0.4, "#F9B233"), (1, "#E8861A")], 0.4, 0.35, 0.7)}
  {lin("leaf", [(0, "#8CCB8F"), (1, "#3E8050")])}
  {lin("drape", [(0, "#F9D548"), (1, "#F2B705", 0.6)], 0, 0, 1, 0)}
  {rad("bok", [(0, "#FFFFFF", 0.8), (1, "#F9D548", 0.2)], 0.4, 0.4, 0.6)}
  {marigold}
</defs>
<rect width="540" height="960" fill="url(#sky)"/>
<ellipse cx="270" cy="430" rx="320" ry="380" fill="url(#sun)"/>
<g transform="translate(270 430)" fill="none" stroke="#F2B705" stroke-width="2" opacity="0.25">
  {"".join(f'<circle r="{r}"/>' for r in (80, 140, 200, 260))}
  {"".join(f'<path d="M 0,-90 C 30,-130 30,-170 0,-200 C -30,-170 -30,-130 0,-90 Z" transform="rotate({a})"/>' for a in range(0, 360, 24))}
</g>
{bokeh}
{drapes}
<rect width="540" height="34" fill="#E8861A"/>
<rect y="30" width="540" height="6" fill="#C9962E"/>
{"".join(toran)}
{"".join(strings)}
<rect y="800" width="540" height="160" fill="#F6E6D3" opacity="0.6"/>'''
    return svg(540, 960, body)


def mixbg_svg():
    """A cream panel edged in gold and marigold: the recipe's backdrop and later the bowl's."""
    dots = "".join(f'<circle cx="{f(310 + 280 * math.cos(a))}" cy="{f(310 + 280 * math.sin(a))}" r="4" fill="#F2B705"/>'
                   for a in [i * math.pi / 24 for i in range(48)])
    corner = '<g id="cn" fill="none" stroke="#E8C063" stroke-width="3"><path d="M 0,60 C 0,24 24,0 60,0"/><path d="M 14,60 C 14,34 34,14 60,14"/><circle cx="30" cy="30" r="8" fill="#F2B705" stroke="none"/></g>'
    body = f'''<!-- Panel behind the recipe card and the mixing bowl. -->
<defs>
  {lin("rim", GOLD, 0.1, 0, 0.9, 1)}
  {rad("face", [(0, "#FFFFFF"), (0.7, "#FFF7EE"), (1, "#F6E6D3")], 0.5, 0.45, 0.7)}
  {shadow_filter("sh", 4, 5, 5, 0.3, pad=20)}
  {corner}
</defs>
<g filter="url(#sh)">
  <rect x="8" y="8" width="600" height="600" rx="44" fill="url(#rim)"/>
  <rect x="18" y="18" width="580" height="580" rx="36" fill="url(#face)"/>
</g>
<rect x="30" y="30" width="556" height="556" rx="28" fill="none" stroke="#E8C063" stroke-width="2" stroke-dasharray="2 6" stroke-linecap="round"/>
<g opacity="0.25">{dots}</g>
<use href="#cn" x="40" y="40"/>
<use href="#cn" transform="translate(576 40) scale(-1 1)"/>
<use href="#cn" transform="translate(40 576) scale(1 -1)"/>
<use href="#cn" transform="translate(576 576) scale(-1 -1)"/>'''
    return svg(620, 620, body)


def ingredient_icon(kind, x, y):
    if kind == "yogurt":
        return f'''<g transform="translate({x} {y})">
  <path d="M -30,-4 L 30,-4 C 28,18 16,30 0,30 C -16,30 -28,18 -30,-4 Z" fill="url(#clay)" stroke="#9A5A2E" stroke-width="2"/>
  <ellipse cx="0" cy="-4" rx="30" ry="9" fill="#FFFFFF" stroke="#E6DCCB" stroke-width="2"/>
  <path d="M -10,-8 C -4,-16 6,-14 10,-8" fill="#FFFFFF" stroke="#E6DCCB" stroke-width="1.5"/>
</g>'''
    if kind == "turmeric":
        return f'''<g transform="translate({x} {y})">
  <path d="M -30,0 L 30,0 C 28,18 16,28 0,28 C -16,28 -28,18 -30,0 Z" fill="url(#brass)" stroke="#8E6416" stroke-width="2"/>
  <path d="M -28,0 C -20,-20 20,-20 28,0 Z" fill="url(#tur)" stroke="#C98A00" stroke-width="1.5"/>
  <path d="M 18,-12 C 26,-16 34,-14 38,-8 C 32,-4 24,-4 18,-12 Z" fill="#C98A00"/>
</g>'''
    return f'''<g transform="translate({x} {y})">
  <rect x="-22" y="-18" width="44" height="48" rx="10" fill="url(#hon)" stroke="#A86A08" stroke-width="2"/>
  <rect x="-16" y="-26" width="32" height="10" rx="3" fill="#E8507A" stroke="#B8325A" stroke-width="1.5"/>
  <path d="M -12,0 L 0,-7 L 12,0 L 12,13 L 0,20 L -12,13 Z" fill="none" stroke="#FFF1B8" stroke-width="2"/>
  <path d="M -14,-10 L -14,20" stroke="#FFFFFF" stroke-width="3" opacity="0.5" stroke-linecap="round"/>
</g>'''


def recipe_svg():
    rows = ""
    for i, (kind, word) in enumerate((("yogurt", "yogurt,"), ("turmeric", "turmeric,"), ("honey", "honey"))):
        y = 250 + i * 84
        rows += ingredient_icon(kind, 150, y)
        rows += text(210, y + 14, word, 40, "#5B2A4A", anchor="start")
        rows += f'<circle cx="110" cy="{y + 2}" r="0" fill="none"/>'
    body = f'''<!-- The recipe card: "Haldi Paste: yogurt, turmeric, honey", one ingredient a line. -->
<defs>
  {lin("paper", [(0, "#FFFDF6"), (1, "#FFF1D6")])}
  {lin("rim", GOLD, 0.1, 0, 0.9, 1)}
  {lin("brass", BRASS)}
  {rad("tur", [(0, TURMERIC[0]), (0.6, TURMERIC[1]), (1, TURMERIC[2])], 0.4, 0.3, 0.8)}
  {lin("hon", [(0, HONEY[0]), (0.5, HONEY[1]), (1, HONEY[2])], 0, 0, 1, 0)}
  {lin("clay", [(0, "#E8A46A"), (1, "#B86E38")], 0, 0, 1, 0)}
  {shadow_filter("sh", 3, 4, 4, 0.28, pad=20)}
</defs>
<g filter="url(#sh)">
  <rect x="14" y="14" width="526" height="486" rx="26" fill="url(#rim)"/>
  <rect x="22" y="22" width="510" height="470" rx="20" fill="url(#paper)"/>
</g>
<path d="M 70,160 L 484,160" stroke="#E8C063" stroke-width="3" stroke-linecap="round"/>
<circle cx="277" cy="160" r="7" fill="#F2B705" stroke="#C9962E" stroke-width="2"/>
{text(279, 126, "Haldi Paste:", 66, "#C9962E", family="Dancing Script", extra='opacity="0.6"')}
{text(277, 122, "Haldi Paste:", 66, "#E8507A", family="Dancing Script")}
{rows}
<g fill="#F2B705" opacity="0.7">{"".join(f'<circle cx="{x}" cy="468" r="4"/>' for x in range(90, 480, 30))}</g>'''
    return svg(560, 520, body)


def done_svg(kind):
    """The place an ingredient leaves on the bar once it is in the bowl: a cream medallion with
    the ingredient's recipe icon and a green tick, so the bar keeps the recipe's progress."""
    body = f'''<!-- {kind} is in the bowl: its place on the bar, ticked. -->
<defs>
  {lin("rim", GOLD, 0.1, 0, 0.9, 1)}
  {rad("face", CREAM, 0.4, 0.35, 0.7)}
  {lin("brass", BRASS)}
  {rad("tur", [(0, TURMERIC[0]), (0.6, TURMERIC[1]), (1, TURMERIC[2])], 0.4, 0.3, 0.8)}
  {lin("hon", [(0, HONEY[0]), (0.5, HONEY[1]), (1, HONEY[2])], 0, 0, 1, 0)}
  {lin("clay", [(0, "#E8A46A"), (1, "#B86E38")], 0, 0, 1, 0)}
  {lin("leaf", [(0, "#7CC48A"), (1, "#3F8E50")])}
  {shadow_filter("sh", 3, 4, 4, 0.28, pad=20)}
</defs>
<g filter="url(#sh)">
  <circle cx="52" cy="52" r="44" fill="url(#rim)" stroke="#A87A24" stroke-width="2"/>
  <circle cx="52" cy="52" r="37" fill="url(#face)" stroke="#E8C063" stroke-width="1.5"/>
</g>
<g opacity="0.75">{ingredient_icon(kind, 52, 50)}</g>
<g filter="url(#sh)">
  <circle cx="82" cy="80" r="17" fill="url(#leaf)" stroke="#FFFFFF" stroke-width="3"/>
  <path d="M 74,80 L 80,86 L 91,73" fill="none" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>
</g>'''
    return svg(110, 106, body)


def ok_svg():
    inner = pill_label(160, 70, "OK", 34, "ok", light="{{light}}", mid="{{mid}}", dark="{{dark}}")
    body = f'<g transform="translate(0 {{{{dy}}}})">{inner}</g>'
    return svg(160, 70, "<!-- The recipe's OK button; the pressed picture is darker and 2 px lower. -->\n" + body)


def help_svg():
    body = f'''<!-- A help hint: a pointing hand and a few words. -->
<defs>
  {lin("c", CREAM)}
  {lin("r", GOLD, 0.1, 0, 0.9, 1)}
  {shadow_filter("sh", 2.5, 3, 2.5, 0.3, pad=20)}
</defs>
<g filter="url(#sh)">
  <rect x="6" y="8" width="404" height="92" rx="46" fill="url(#r)"/>
  <rect x="11" y="13" width="394" height="82" rx="41" fill="url(#c)"/>
</g>
<g transform="translate(62 56)">
  <circle r="32" fill="#E8507A"/>
  <path d="M -6,-18 C -6,-24 2,-24 2,-18 L 2,-2 L 12,0 C 18,1 20,5 19,10 L 16,22 C 15,25 12,27 9,27 L -4,27 C -7,27 -9,25 -10,23 L -16,8 C -17,4 -13,1 -9,4 L -6,7 Z" fill="#FFFFFF" stroke="#C23A63" stroke-width="1.5" stroke-linejoin="round"/>
</g>
{text(250, 67, "{{words}}", 30, "#5B2A4A")}'''
    return svg(420, 110, body)


def bowl_svg():
    """The brass mixing bowl; also the recipe button on the bottom bar."""
    body = f'''<!-- Brass bowl, opening round (148, 165) in y-up pixels. -->
<defs>
  {lin("out", BRASS, 0, 0, 1, 0)}
  {lin("rim", [(0, "#FFF1B8"), (0.5, "#E8C063"), (1, "#A87A22")])}
  {rad("inn", [(0, "#8E6416"), (0.6, "#B8862A"), (1, "#E8C063")], 0.5, 0.65, 0.65)}
  {shadow_filter("sh", 3, 4, 4, 0.3, pad=20)}
</defs>
<g transform="{yup(230)}">
  <g filter="url(#sh)">
    <ellipse cx="148" cy="16" rx="62" ry="12" fill="#A87A22"/>
    <path d="M 6,165 C 10,80 70,22 148,22 C 226,22 286,80 290,165 Z" fill="url(#out)" stroke="#8E6416" stroke-width="2"/>
    <ellipse cx="148" cy="165" rx="143" ry="51" fill="url(#rim)" stroke="#8E6416" stroke-width="2"/>
    <ellipse cx="148" cy="165" rx="134" ry="44" fill="url(#inn)"/>
  </g>
  <path d="M 30,130 C 60,90 120,70 180,68 C 230,68 262,92 270,120" fill="none" stroke="#8E6416" stroke-width="2" stroke-dasharray="6 5" opacity="0.6"/>
  {"".join(f'<circle cx="{f(148 + 118 * math.cos(a))}" cy="{f(92 + 40 * math.sin(a))}" r="3.5" fill="#FFF1B8" opacity="0.8"/>' for a in [math.pi * (1.1 + i * 0.8 / 9) for i in range(10)])}
  <path d="M 26,150 C 32,110 56,76 92,58" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.45"/>
</g>'''
    return svg(296, 230, body)


def collider_svg():
    return svg(200, 120, '<!-- Drop zone of the mixing bowl (drawn at opacity 0). -->\n'
                         '<ellipse cx="100" cy="60" rx="96" ry="56" fill="#F2B705" opacity="0.5"/>')


def spoon_svg(with_paste):
    """The wooden stirring spoon, 60 x 220, held at its centre. Arriving, its head ends 60 px
    above the picture's foot, so at the bowl's stirring point it lies on the paste; stirring,
    the head is under the paste and a ripple rings the handle where it goes in (y 80)."""
    if with_paste:
        spoon = (f'<path d="M 26,6 C 26,4 34,4 34,6 L 36,140 L 24,140 Z" fill="url(#wood)" stroke="#8A5426" stroke-width="2"/>'
                 f'<path d="M 24,118 L 36,118 L 36,140 L 24,140 Z" fill="url(#haldi)"/>'
                 f'<ellipse cx="30" cy="142" rx="26" ry="8" fill="url(#haldi)" stroke="#D08A00" stroke-width="1.5"/>'
                 f'<ellipse cx="30" cy="140" rx="14" ry="4" fill="#FFE27A" opacity="0.8"/>'
                 f'<path d="M 8,146 C 16,152 44,152 52,146" fill="none" stroke="#D08A00" stroke-width="1.5" opacity="0.6"/>')
    else:
        spoon = (f'<path d="M 26,6 C 26,4 34,4 34,6 L 36,96 L 24,96 Z" fill="url(#wood)" stroke="#8A5426" stroke-width="2"/>'
                 f'<path d="M 24,94 C 10,100 8,128 12,142 C 16,162 44,162 48,142 C 52,128 50,100 36,94 Z" fill="url(#wood)" stroke="#8A5426" stroke-width="2"/>'
                 f'<path d="M 20,110 C 18,124 20,136 24,144" stroke="#FFF1D6" stroke-width="3" fill="none" stroke-linecap="round" opacity="0.6"/>')
    body = f'''<!-- Wooden stirring spoon{", dipped in the haldi" if with_paste else ""}. -->
<defs>
  {lin("wood", [(0, "#F0C890"), (0.5, "#D09A5A"), (1, "#A06A32")], 0, 0, 1, 0)}
  {rad("haldi", [(0, HALDI[0]), (0.6, HALDI[1]), (1, HALDI[2])], 0.4, 0.3, 0.8)}
  {shadow_filter("sh", 2, 3, 2.5, 0.3, pad=20)}
</defs>
<g filter="url(#sh)">{spoon}</g>
<path d="M 28,14 L 29,90" stroke="#FFF1D6" stroke-width="2" opacity="0.7"/>
<circle cx="30" cy="14" r="3" fill="#8A5426"/>'''
    return svg(60, 220, body)


def jewelry_svg():
    """Gold jhumkas at the ear lobes, with ear chains up into the hair, and a pearl nath."""
    def jhumka(x, y, mirror):
        s = -1 if mirror else 1
        return f'''<g transform="translate({x} {y}) scale({s} 1)">
  <path d="M 0,0 C 8,6 10,18 2,26" fill="none" stroke="#C9962E" stroke-width="2" stroke-dasharray="2 1.5"/>
  <circle cx="0" cy="0" r="5" fill="url(#gold)" stroke="#A87A22" stroke-width="1"/>
  <circle cx="0" cy="0" r="2.2" fill="#C0392B"/>
  <path d="M 0,5 L 0,12" stroke="#C9962E" stroke-width="2"/>
  <path d="M -13,34 C -13,20 -7,12 0,12 C 7,12 13,20 13,34 Z" fill="url(#gold)" stroke="#A87A22" stroke-width="1.2"/>
  <path d="M -13,34 L 13,34" stroke="#A87A22" stroke-width="1.5"/>
  <path d="M -6,20 C -2,16 2,16 6,20" stroke="#FFF1B8" stroke-width="1.5" fill="none"/>
  {"".join(f'<circle cx="{-11 + i * 5.5}" cy="38" r="2.4" fill="#FFF7EE" stroke="#D8C8B0" stroke-width="0.6"/>' for i in range(5))}
  <circle cx="0" cy="26" r="2.6" fill="#5BAA6B"/>
</g>'''
    # y-down pixels of the 316 x 451 canvas: face y -> 451 - y (lobes at face y 137 -> 314)
    nath = '''<g transform="translate(-2 -21)">
  <path d="M 174,346 C 196,350 206,368 200,384 C 194,400 172,404 160,392" fill="none" stroke="url(#gold)" stroke-width="2.6"/>
  {beads}
  <circle cx="174" cy="346" r="3" fill="url(#gold)" stroke="#A87A22" stroke-width="0.8"/>
  <path d="M 200,368 C 230,350 262,330 288,300" fill="none" stroke="#C9962E" stroke-width="1.4" stroke-dasharray="2 2"/>
  <circle cx="203" cy="380" r="4" fill="#C0392B" stroke="#A87A22" stroke-width="1"/>
</g>'''
    beads = "".join(f'<circle cx="{f(182 + 18 * math.cos(a))}" cy="{f(374 + 20 * math.sin(a))}" r="1.9" fill="#FFF7EE" stroke="#D8C8B0" stroke-width="0.5"/>'
                    for a in [(-0.9 + i * 0.32) for i in range(9)])
    chains = ('<path d="M 28,316 C 16,280 12,240 20,200" fill="none" stroke="#C9962E" stroke-width="1.6" stroke-dasharray="2.5 2"/>'
              '<path d="M 285,316 C 297,280 301,240 293,200" fill="none" stroke="#C9962E" stroke-width="1.6" stroke-dasharray="2.5 2"/>'
              '<circle cx="20" cy="200" r="3.2" fill="url(#gold)"/><circle cx="293" cy="200" r="3.2" fill="url(#gold)"/>')
    body = f'''<!-- The bride's jewellery on the face canvas (face pixels, y flipped): jhumkas, ear chains, nath. -->
<defs>{lin("gold", GOLD)}{shadow_filter("sh", 1, 1.5, 1, 0.3, pad=20)}</defs>
<g filter="url(#sh)">
  {chains}
  {jhumka(28, 314, False)}
  {jhumka(285, 314, True)}
  {nath.replace("{beads}", beads)}
</g>'''
    return svg(316, 451, body)


def yogurt_bowl_svg():
    body = f'''<!-- A clay bowl of yogurt; its yogurt (91, 78) and shadow (91, -6) are separate pictures. -->
<defs>
  {lin("clay", [(0, "#F0B47A"), (0.5, "#D08A50"), (1, "#9A5A2E")], 0, 0, 1, 0)}
  {lin("lip", [(0, "#F6C898"), (1, "#B8733E")])}
  {rad("inn", [(0, "#8A4E26"), (1, "#C07A44")], 0.5, 0.7, 0.7)}
</defs>
<g transform="{yup(130)}">
  <path d="M 8,84 C 10,40 44,6 91,6 C 138,6 172,40 174,84 Z" fill="url(#clay)" stroke="#7A4420" stroke-width="2"/>
  <path d="M 40,40 C 70,30 112,30 142,40" fill="none" stroke="#FFF1D6" stroke-width="3" stroke-dasharray="7 6" opacity="0.8"/>
  <path d="M 30,60 C 66,50 116,50 152,60" fill="none" stroke="#E8507A" stroke-width="3" opacity="0.7"/>
  <ellipse cx="91" cy="84" rx="86" ry="26" fill="url(#lip)" stroke="#7A4420" stroke-width="2"/>
  <ellipse cx="91" cy="84" rx="77" ry="20" fill="url(#inn)"/>
  <path d="M 18,74 C 22,50 40,30 62,20" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.35"/>
</g>'''
    return svg(182, 130, body)


def yogurt_svg():
    body = f'''<!-- Yogurt in its bowl, a soft dome. -->
<g transform="{yup(50)}">{surface(75, 22, 72, 18, YOGURT, "y")}
<path d="M 52,30 C 62,42 84,42 96,32 C 90,26 60,26 52,30 Z" fill="#FFFFFF" stroke="#E6DCCB" stroke-width="1.2"/></g>'''
    return svg(150, 50, body)


def shadow_svg(w=180, h=30):
    body = f'''<defs>{rad("s", [(0, "#5B2A4A", 0.35), (1, "#5B2A4A", 0)])}</defs>
<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 2}" ry="{h / 2 - 2}" fill="url(#s)"/>'''
    return svg(w, h, "<!-- A soft shadow under a bowl. -->\n" + body)


def yogurt_pour_svg():
    body = f'''<!-- The yogurt stream, thick at the lip and thinning as it falls. -->
<defs>{lin("s", [(0, "#FFFFFF"), (0.6, "#FBF6EC"), (1, "#E6DCCB")], 0, 0, 1, 0)}</defs>
<path d="M 6,0 L 34,0 C 32,40 28,80 26,120 C 25,150 26,176 24,196 C 22,200 16,200 14,196 C 12,176 13,150 12,120 C 10,80 8,40 6,0 Z" fill="url(#s)" stroke="#E0D4C0" stroke-width="1.5"/>
<path d="M 14,6 C 15,60 16,120 18,190" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>'''
    return svg(40, 200, body)


def yogurt_in_bowl_svg():
    body = f'''<!-- Yogurt poured into the mixing bowl. -->
<g transform="{yup(80)}">{surface(115, 46, 108, 28, YOGURT, "y")}
<path d="M 80,52 C 100,62 140,62 160,52" fill="none" stroke="#E6DCCB" stroke-width="3" stroke-linecap="round"/></g>'''
    return svg(230, 80, body)


def turmeric_bowl_svg():
    body = f'''<!-- A little brass bowl heaped with turmeric; the spoon rests at its (130, 124). -->
<defs>
  {lin("out", BRASS, 0, 0, 1, 0)}
  {lin("rim", [(0, "#FFF1B8"), (1, "#A87A22")])}
  {rad("tur", [(0, TURMERIC[0]), (0.6, TURMERIC[1]), (1, TURMERIC[2])], 0.4, 0.3, 0.8)}
</defs>
<g transform="{yup(140)}">
  <ellipse cx="100" cy="10" rx="48" ry="8" fill="#A87A22"/>
  <path d="M 8,82 C 10,38 50,12 100,12 C 150,12 190,38 192,82 Z" fill="url(#out)" stroke="#8E6416" stroke-width="2"/>
  <ellipse cx="100" cy="82" rx="92" ry="24" fill="url(#rim)" stroke="#8E6416" stroke-width="2"/>
  <path d="M 16,84 C 30,132 170,132 184,84 C 150,72 50,72 16,84 Z" fill="url(#tur)" stroke="#C98A00" stroke-width="1.5"/>
  {"".join(f'<circle cx="{40 + (i * 37) % 120}" cy="{92 + (i * 13) % 24}" r="1.6" fill="#C98A00" opacity="0.7"/>' for i in range(14))}
  <path d="M 60,112 C 76,120 96,122 112,118" stroke="#FFF1B8" stroke-width="3" fill="none" opacity="0.7"/>
  <path d="M 18,74 C 24,50 44,30 70,22" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.4"/>
</g>'''
    return svg(200, 140, body)


def turmeric_spoon_svg():
    body = f'''<!-- Brass spoon: its bowl at the lower left (the turmeric sits at (25, 16)), handle up right. -->
<defs>{lin("b", BRASS)}</defs>
<g transform="{yup(50)}">
  <path d="M 40,16 L 150,40 C 156,42 156,48 150,47 L 38,24 Z" fill="url(#b)" stroke="#8E6416" stroke-width="1.5"/>
  <ellipse cx="24" cy="16" rx="22" ry="12" fill="url(#b)" stroke="#8E6416" stroke-width="1.5"/>
  <ellipse cx="24" cy="18" rx="16" ry="7" fill="#B8862A"/>
  <circle cx="150" cy="44" r="4" fill="#E8C063" stroke="#8E6416" stroke-width="1"/>
</g>'''
    return svg(160, 50, body)


def spoon_turmeric_svg():
    body = f'''<defs>{rad("t", [(0, TURMERIC[0]), (0.6, TURMERIC[1]), (1, TURMERIC[2])], 0.4, 0.3, 0.8)}</defs>
<path d="M 3,18 C 6,4 34,4 37,18 C 30,23 10,23 3,18 Z" fill="url(#t)" stroke="#C98A00" stroke-width="1.2"/>
<path d="M 12,11 C 16,8 22,8 26,10" stroke="#FFF1B8" stroke-width="1.5" fill="none"/>'''
    return svg(40, 26, "<!-- A heaped spoonful of turmeric. -->\n" + body)


def turmeric_in_bowl_svg():
    """A low, lumpy heap of dry powder: matte (no gloss), grainy, its edge crumbling into a dusting
    on the yogurt round it, in the deep ochre of ground turmeric."""
    rnd = random.Random(7)
    edge = []
    for i in range(25):  # the heap's outline, bumpy along its top, flat where it lies on the yogurt
        t = i / 24
        x = 22 + 156 * t
        top = 20 + 30 * math.sin(math.pi * t) ** 0.8
        edge.append((x, top + (rnd.uniform(-2.6, 2.6) if 0 < i < 24 else 0)))
    base = [(178, 20), (150, 13), (100, 11), (50, 13)]
    heap = smooth(edge) + " " + " ".join(f"L{f(x)},{f(y)}" for x, y in base) + " Z"
    grains = "".join(
        f'<circle cx="{f(rnd.uniform(26, 174))}" cy="{f(rnd.uniform(13, 50))}" r="{f(rnd.uniform(0.7, 1.6))}" '
        f'fill="{rnd.choice(("#B86E00", "#C98A00", "#FFD75E", "#F9C53A"))}" opacity="0.85"/>' for _ in range(110))
    dust = []
    for _ in range(46):  # powder that slid off the heap onto the yogurt
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(0.86, 1.12)
        dust.append(f'<circle cx="{f(100 + 92 * r * math.cos(a))}" cy="{f(18 + 12 * r * math.sin(a))}" '
                    f'r="{f(rnd.uniform(0.8, 1.8))}" fill="#E39A0C" opacity="{f(rnd.uniform(0.5, 0.9))}"/>')
    body = f'''<!-- Turmeric powder tipped onto the yogurt: a matte, grainy heap. -->
<defs>{lin("t", [(0, "#F7BE2E"), (0.55, "#E9A00E"), (1, "#C47A04")], 0.2, 0, 0.6, 1)}
  <clipPath id="hc"><path d="{heap}"/></clipPath></defs>
<g transform="{yup(70)}">
  <ellipse cx="100" cy="16" rx="88" ry="9" fill="#D9961A" opacity="0.35"/>
  {"".join(dust)}
  <path d="{heap}" fill="url(#t)"/>
  <g clip-path="url(#hc)">{grains}
    <path d="M 30,22 C 70,14 130,14 172,22" fill="none" stroke="#A86400" stroke-width="6" opacity="0.25"/></g>
  <path d="{heap}" fill="none" stroke="#B8780A" stroke-width="1.2" stroke-dasharray="3 2" opacity="0.7"/>
</g>'''
    return svg(200, 70, body)


def honey_jar_svg():
    body = f'''<!-- Glass honey jar with a rose cloth cap tied on; the dipper stands out of it at (70, 172). -->
<defs>
  {lin("hon", [(0, HONEY[0]), (0.5, HONEY[1]), (1, HONEY[2])], 0, 0, 1, 0)}
  {lin("glass", [(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0.1)], 0, 0, 1, 0)}
  {lin("cloth", ROSE)}
</defs>
<g transform="{yup(170)}">
  <path d="M 18,14 C 14,40 12,80 16,112 C 20,128 30,134 40,136 L 100,136 C 110,134 120,128 124,112 C 128,80 126,40 122,14 C 120,6 112,4 104,4 L 36,4 C 28,4 20,6 18,14 Z" fill="url(#hon)" stroke="#A86A08" stroke-width="2.5"/>
  <path d="M 32,104 L 70,82 L 108,104 L 108,60 L 70,38 L 32,60 Z" fill="none" stroke="#FFF1B8" stroke-width="3" opacity="0.7"/>
  <path d="M 51,93 L 70,82 L 89,93 L 89,71 L 70,60 L 51,71 Z" fill="#FFF1B8" opacity="0.35"/>
  <path d="M 26,20 C 22,50 22,90 28,118" fill="none" stroke="url(#glass)" stroke-width="9" stroke-linecap="round"/>
  <path d="M 34,136 L 106,136 L 110,150 L 30,150 Z" fill="#FBE8C8" stroke="#A86A08" stroke-width="2" opacity="0.9"/>
  <path d="M 24,150 C 40,160 100,160 116,150 L 112,142 C 96,150 44,150 28,142 Z" fill="url(#cloth)" stroke="#B8325A" stroke-width="1.5"/>
  <path d="M 28,144 C 50,138 90,138 112,144" stroke="#C9962E" stroke-width="3" fill="none"/>
</g>'''
    return svg(140, 170, body)


def dipper_svg():
    body = f'''<!-- Honey dipper: a wooden handle and a grooved head glistening with honey. -->
<defs>
  {lin("wood", [(0, "#F0C890"), (0.5, "#D09A5A"), (1, "#A06A32")], 0, 0, 1, 0)}
  {lin("hon", [(0, HONEY[0]), (0.5, HONEY[1]), (1, HONEY[2])], 0, 0, 1, 0)}
</defs>
<g transform="{yup(180)}">
  <path d="M 21,70 L 29,70 L 30,172 C 30,177 20,177 20,172 Z" fill="url(#wood)" stroke="#8A5426" stroke-width="1.5"/>
  <circle cx="25" cy="172" r="6" fill="url(#wood)" stroke="#8A5426" stroke-width="1.5"/>
  <rect x="8" y="10" width="34" height="62" rx="14" fill="url(#wood)" stroke="#8A5426" stroke-width="1.5"/>
  {"".join(f'<path d="M 8,{y} L 42,{y}" stroke="#8A5426" stroke-width="2"/>' for y in (22, 32, 42, 52, 62))}
  <path d="M 6,40 C 6,18 10,8 25,6 C 40,8 44,18 44,40 C 44,50 38,52 36,46 C 34,40 30,40 28,48 C 26,56 20,56 18,46 C 16,38 10,52 6,40 Z" fill="url(#hon)" opacity="0.85"/>
  <path d="M 25,6 C 24,2 26,0 27,2" stroke="#E8A317" stroke-width="3" stroke-linecap="round"/>
  <path d="M 14,36 C 14,24 16,16 20,12" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" fill="none" opacity="0.7"/>
</g>'''
    return svg(50, 180, body)


def honey_in_bowl_svg():
    body = f'''<!-- A pool of honey on the right of the bowl. -->
<g transform="{yup(60)}">{surface(55, 30, 50, 20, HONEY, "h")}
<path d="M 30,36 C 40,44 64,44 76,38" stroke="#FFE8A8" stroke-width="3" fill="none" stroke-linecap="round" opacity="0.8"/></g>'''
    return svg(110, 60, body)


def honey_pour_svg(frame):
    """The dipper held over the bowl, honey running from it: starting, flowing, the last drops."""
    stream = {
        1: '<path d="M 38,96 C 38,112 40,124 40,132 C 40,140 34,140 34,132 C 34,124 36,112 36,96 Z" fill="url(#hon)"/>'
           '<ellipse cx="37" cy="140" rx="5" ry="7" fill="url(#hon)"/>',
        2: '<path d="M 34,96 L 42,96 C 41,130 40,170 41,208 C 41,214 35,214 35,208 C 36,170 35,130 34,96 Z" fill="url(#hon)"/>'
           '<path d="M 37,100 L 37.5,204" stroke="#FFE8A8" stroke-width="1.5" opacity="0.9"/>'
           '<ellipse cx="38" cy="212" rx="14" ry="4" fill="url(#hon)"/>',
        3: '<path d="M 37,96 C 37,120 38,150 38,168 C 38,172 36,172 36,168 C 36,150 36,120 36,96 Z" fill="url(#hon)"/>'
           '<ellipse cx="37" cy="186" rx="4" ry="6" fill="url(#hon)"/><ellipse cx="37" cy="206" rx="3.5" ry="5" fill="url(#hon)"/>',
    }[frame]
    tilt = {1: -12, 2: -18, 3: -8}[frame]
    body = f'''<!-- Honey pour frame {frame}: the dipper over the bowl and its stream. -->
<defs>
  {lin("wood", [(0, "#F0C890"), (0.5, "#D09A5A"), (1, "#A06A32")], 0, 0, 1, 0)}
  {lin("hon", [(0, HONEY[0]), (0.5, HONEY[1]), (1, HONEY[2])], 0, 0, 1, 0)}
</defs>
{stream}
<g transform="rotate({tilt} 38 60)">
  <path d="M 34,0 L 42,0 L 42,40 L 34,40 Z" fill="url(#wood)" stroke="#8A5426" stroke-width="1.5"/>
  <rect x="22" y="36" width="32" height="56" rx="13" fill="url(#wood)" stroke="#8A5426" stroke-width="1.5"/>
  {"".join(f'<path d="M 22,{y} L 54,{y}" stroke="#8A5426" stroke-width="2"/>' for y in (46, 56, 66, 76, 86))}
  <path d="M 20,56 C 20,80 26,94 38,98 C 50,94 56,80 56,56 C 56,48 50,46 48,52 C 46,58 42,58 40,50 C 38,42 32,44 30,52 C 28,58 20,48 20,56 Z" fill="url(#hon)" opacity="0.88"/>
  <path d="M 28,62 C 28,74 30,82 34,88" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" fill="none" opacity="0.7"/>
</g>'''
    return svg(80, 220, body)


def mixture_svg(stage):
    """Mixture stage 1 lets the ingredients below show (only a wet sheen); 2 and 3 swirl them
    together; 4 is smooth, glossy haldi paste."""
    cx, cy, rx, ry = 115, 47, 110, 29
    if stage == 1:
        inner = (f'<ellipse cx="{cx - 30}" cy="{cy + 12}" rx="26" ry="5" fill="#FFFFFF" opacity="0.22"/>')
    elif stage == 4:
        inner = surface(cx, cy, rx, ry, HALDI, "m4") + \
            f'<path d="M 60,52 C 90,64 140,64 170,52" fill="none" stroke="#FFE27A" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
    else:
        base = ("#FFF4D0", "#F9DE86", "#E0B040") if stage == 2 else ("#FFE690", "#F7C93A", "#D89A10")
        inner = surface(cx, cy, rx, ry, base, f"m{stage}", gloss=True)
        swirls = []
        n = 5 if stage == 2 else 3
        for i in range(n):
            k = i / max(n - 1, 1)
            a = 0.6 + k * 4.2
            pts = []
            for j in range(12):
                t = j / 11
                ang = a + t * 3.4
                rr = 0.25 + 0.6 * t
                pts.append((cx + math.cos(ang) * rx * rr * 0.9, cy + math.sin(ang) * ry * rr * 0.9))
            col = ["#FFFFFF", "#F2B705", "#E8A317", "#FFFFFF", "#F2B705"][i]
            swirls.append(f'<path d="{smooth(pts)}" fill="none" stroke="{col}" stroke-width="{6 if stage == 2 else 4}" stroke-linecap="round" opacity="{0.85 if stage == 2 else 0.6}"/>')
        inner += "".join(swirls)
    body = f'''<!-- Mixture stage {stage}. -->
<g transform="{yup(80)}">{inner}</g>'''
    return svg(230, 80, body)


def entries():
    H = "HaldiMakingScene/"
    e = [(H + "bg.png", "bg.svg", [540, 960], {}),
         (H + "mixbg.png", "mixbg.svg", [620, 620], {}),
         (H + "recipe.png", "recipe.svg", [560, 520], {}),
         (H + "ok.png", "ok.svg", [160, 70], {"light": "#F79AB4", "mid": "#E8507A", "dark": "#C23A63", "dy": "0"}),
         (H + "oks.png", "ok.svg", [160, 70], {"light": "#E0809C", "mid": "#C8406A", "dark": "#9E2A50", "dy": "2"}),
         (H + "help1.png", "help.svg", [420, 110], {"words": "Drag into the bowl"}),
         (H + "help2.png", "help.svg", [420, 110], {"words": "Stir the paste"}),
         (H + "bowl.png", "bowl.svg", [296, 230], {}),
         (H + "bowl collider.png", "collider.svg", [200, 120], {}),
         (H + "spoon.png", "spoon.svg", [60, 220], {}),
         (H + "spoon2.png", "spoon2.svg", [60, 220], {}),
         (H + "jewelry.png", "jewelry.svg", [316, 451], {}),
         (H + "Yogurt/bowl.png", "yogurt_bowl.svg", [182, 130], {}),
         (H + "Yogurt/yogurt.png", "yogurt.svg", [150, 50], {}),
         (H + "Yogurt/shadow.png", "shadow.svg", [180, 30], {}),
         (H + "Yogurt/yougurt pouring.png", "yogurt_pour.svg", [40, 200], {}),
         (H + "Yogurt/yogurt in bowl.png", "yogurt_in_bowl.svg", [230, 80], {}),
         (H + "Turmeric/turmeric bowl.png", "turmeric_bowl.svg", [200, 140], {}),
         (H + "Turmeric/spoon.png", "turmeric_spoon.svg", [160, 50], {}),
         (H + "Turmeric/spoon turmeric.png", "spoon_turmeric.svg", [40, 26], {}),
         (H + "Turmeric/turmeric in bowl.png", "turmeric_in_bowl.svg", [200, 70], {}),
         (H + "Honey/honey jar.png", "honey_jar.svg", [140, 170], {}),
         (H + "Honey/honey comb.png", "dipper.svg", [50, 180], {}),
         (H + "Honey/honey in bowl.png", "honey_in_bowl.svg", [110, 60], {})]
    for kind in ("yogurt", "turmeric", "honey"):
        e.append((H + f"done {kind}.png", f"done_{kind}.svg", [110, 106], {}))
    for n in (1, 2, 3):
        e.append((H + f"Honey/Pouring/{n}.png", f"honey_pour{n}.svg", [80, 220], {}))
    for n in (1, 2, 3, 4):
        e.append((H + f"Mixture/{n}.png", f"mixture{n}.svg", [230, 80], {}))
    return e


def manifest_lines():
    return rows_to_lines("HaldiMakingScene", entries(), spaced=True)


if __name__ == "__main__":
    if "--manifest" in sys.argv:
        print("\n".join(manifest_lines()))
        sys.exit(0)
    files = {"bg.svg": bg_svg(), "mixbg.svg": mixbg_svg(), "recipe.svg": recipe_svg(), "ok.svg": ok_svg(),
             "help.svg": help_svg(), "bowl.svg": bowl_svg(), "collider.svg": collider_svg(),
             "spoon.svg": spoon_svg(False), "spoon2.svg": spoon_svg(True), "jewelry.svg": jewelry_svg(),
             "yogurt_bowl.svg": yogurt_bowl_svg(), "yogurt.svg": yogurt_svg(), "shadow.svg": shadow_svg(),
             "yogurt_pour.svg": yogurt_pour_svg(), "yogurt_in_bowl.svg": yogurt_in_bowl_svg(),
             "turmeric_bowl.svg": turmeric_bowl_svg(), "turmeric_spoon.svg": turmeric_spoon_svg(),
             "spoon_turmeric.svg": spoon_turmeric_svg(), "turmeric_in_bowl.svg": turmeric_in_bowl_svg(),
             "honey_jar.svg": honey_jar_svg(), "dipper.svg": dipper_svg(), "honey_in_bowl.svg": honey_in_bowl_svg()}
    for n in (1, 2, 3):
        files[f"honey_pour{n}.svg"] = honey_pour_svg(n)
    for kind in ("yogurt", "turmeric", "honey"):
        files[f"done_{kind}.svg"] = done_svg(kind)
    for n in (1, 2, 3, 4):
        files[f"mixture{n}.svg"] = mixture_svg(n)
    for name, content in files.items():
        write(HERE, name, content)
