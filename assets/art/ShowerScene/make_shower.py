#!/usr/bin/env python3
"""Writes the shower scene's SVGs: the hair of each of the four hair colours before the wash,
blow-dried and finished; the wet-hair layer, the dye paste, the two foams; bottles with their
shadows, the lathering hand, bubbles and the dryer.

Hair layers are drawn in face pixels with the bride's hair window and her bare shoulders' line
(they take the place of her hair in this scene, on the towel body), so they fit every figure. The
wet layer is one picture for all colours: it darkens and glosses whatever hair is under it. The dye
paste is one a colour, in that colour's shades, and opaque: the hair colour scene paints it on
(over the old hair) and the shower starts with it, so the hair looks the same from the brush
through to the wash.
Run scripts/art after changing it."""
import math
import random

from bride import make_bride as mb
from kit.files import write
from kit.paint import GOLD_EVEN, PLUM, blur_filter, lin, lin_up, rad_up, shadow_filter
from kit.svg import f, path, picture, svg, yup

FOLDER = "ShowerScene"
# hair colours 1..4 of the hair colour scene: natural black-brown, burgundy, chestnut, honey
HAIR_COLOURS = {
    1: dict(hair="#2E1C15", hairdark="#150C08", hairlight="#6A4636"),
    2: dict(hair="#6A1E2C", hairdark="#360A14", hairlight="#B04A5E"),
    3: dict(hair="#7A4424", hairdark="#42200C", hairlight="#C27C4A"),
    4: dict(hair="#B47C3C", hairdark="#6A4216", hairlight="#EBC07E"),
}
GOLD = lin("gold", GOLD_EVEN)
sym, strands, shine = mb.sym, mb.strands, mb.shine

# hairline (style A) and the three silhouettes, face pixels
LINE = path(sym([("M", (156.5, 341)), ("C", (140, 346), (92, 346), (62, 322)),
                 ("C", (40, 304), (30, 280), (26, 250)), ("C", (23, 232), (22, 212), (20, 190)),
                 ("L", (20, -260)), ("L", (156.5, -260))]))
START = sym([("M", (156.5, 418)), ("C", (90, 420), (22, 392), (6, 318)),
             ("C", (-4, 284), (-10, 246), (-8, 206)), ("C", (-6, 168), (-14, 120), (-24, 70)),
             ("C", (-30, 30), (-40, -14), (-46, -70)), ("L", (156.5, -70))])
DRY = sym([("M", (156.5, 421)), ("C", (76, 423), (0, 396), (-16, 322)),
           ("C", (-30, 280), (-34, 240), (-32, 200)), ("C", (-30, 158), (-40, 110), (-52, 60)),
           ("C", (-60, 20), (-66, -20), (-70, -80)), ("L", (156.5, -80))])
FINAL = sym([("M", (156.5, 419)), ("C", (84, 421), (10, 396), (-4, 324)),
             ("C", (-16, 290), (-12, 262), (-20, 232)), ("C", (-30, 200), (-16, 170), (-28, 140)),
             ("C", (-40, 108), (-22, 80), (-34, 48)), ("C", (-46, 14), (-28, -20), (-44, -64)), ("L", (156.5, -64))])


def hair_defs(p="h"):
    return (f'<linearGradient id="{p}base" gradientUnits="userSpaceOnUse" x1="60" y1="430" x2="250" y2="-20">'
            '<stop offset="0" stop-color="{{hairlight}}"/><stop offset="0.35" stop-color="{{hair}}"/><stop offset="1" stop-color="{{hairdark}}"/></linearGradient>'
            + blur_filter(f"{p}blur", 5, 20) + blur_filter(f"{p}blur2", 2.5, 20) +
            f'<clipPath id="{p}shoulders"><path d="{mb.bare_shoulder_clip()}"/></clipPath>')


def hair_picture(w, h, ox, oy, defs, body):
    return svg(w, h, f"<defs>{defs}</defs>\n<g transform=\"{yup(h, ox, oy)}\">{body}</g>")


def start_hair():
    # a few flyaway curls over the crown and down the sides: unwashed, a little frizzy; they lie
    # inside the outline the hair colour paints (style A's), so the dye takes them too
    rnd = random.Random(5)
    fly = []
    for _ in range(9):
        a = rnd.uniform(0.16, 0.84) * math.pi
        x0, y0 = 156.5 + 120 * math.cos(a), 262 + 120 * math.sin(a)
        dx, dy = 14 * math.cos(a), 14 * math.sin(a)
        fly.append(f"M {f(x0)},{f(y0)} c {f(dx - dy * 0.8)},{f(dy + dx * 0.8)} {f(dx * 1.6 + dy * 0.6)},{f(dy * 1.6 - dx * 0.6)} {f(dx * 0.8)},{f(dy * 1.4)}")
    for side in (-1, 1):
        for i in range(4):
            x0, y0 = 156.5 + side * (122 + i * 4), 200 - i * 60
            fly.append(f"M {f(x0)},{f(y0)} c {f(side * 12)},{f(4)} {f(side * 14)},{f(-14)} {f(side * 6)},{f(-24)}")
    sweeps = strands([
        "M 150,412 C 110,404 60,368 40,298", "M 140,396 C 104,386 70,354 52,314",
        "M 163,412 C 203,404 253,368 273,298", "M 173,396 C 209,386 243,354 261,314",
        "M 12,280 C 4,200 0,120 -22,0", "M 301,280 C 309,200 313,120 335,0",
        "M 28,160 C 18,100 14,40 4,-20", "M 285,160 C 295,100 299,40 309,-20",
        "M 60,140 C 40,100 70,60 40,10", "M 253,140 C 273,100 243,60 273,10"],
        "{{hairlight}}", 3, 0.5) + strands([
        "M 156.5,424 L 156.5,342", "M 30,250 C 20,180 18,110 26,20", "M 283,250 C 293,180 295,110 287,20",
        "M 100,400 C 80,380 110,370 90,350", "M 220,396 C 240,378 210,368 232,348"],
        "{{hairdark}}", 2.5, 0.6) + shine(388)
    frizz = (f'<clipPath id="hdyed"><path d="{path(mb.HAIR_A_OUTER)}"/></clipPath>'
             f'<g clip-path="url(#hdyed)">{strands(fly, "{{hairlight}}", 2.4, 0.8)}</g>')
    return hair_picture(460, 680, -80, -256, hair_defs(),
                        mb.hair_style("h", "show", path(START), LINE, sweeps + frizz))


def dry_hair():
    sweeps = strands([
        "M 150,426 C 100,416 40,376 18,300", "M 140,408 C 96,396 56,360 36,316", "M 130,390 C 96,380 70,356 56,326",
        "M 163,426 C 213,416 273,376 295,300", "M 173,408 C 217,396 257,360 277,316", "M 183,390 C 217,380 243,356 257,326",
        "M -4,280 C -14,200 -20,120 -44,0", "M 317,280 C 327,200 333,120 357,0",
        "M 14,170 C 0,110 -6,50 -20,-30", "M 299,170 C 313,110 319,50 333,-30",
        "M 40,130 C 30,80 36,30 24,-30", "M 273,130 C 283,80 277,30 289,-30"],
        "{{hairlight}}", 3.5, 0.5) + strands([
        "M 156.5,438 L 156.5,342", "M 20,250 C 6,180 2,110 6,20", "M 293,250 C 307,180 311,110 307,20"],
        "{{hairdark}}", 2.5, 0.5) + shine(394)
    # soft, airy ends from the blow-dry
    ends = "".join(f'<path d="M {f(x)},-60 q {f(d * 8)},-16 {f(d * 2)},-26" fill="none" stroke="{{{{hair}}}}" stroke-width="7" stroke-linecap="round"/>'
                   for x, d in ((-64, -1), (-48, 1), (-30, -1), (343, 1), (361, -1), (377, 1)))
    return hair_picture(460, 680, -80, -256, hair_defs(),
                        mb.hair_style("h", "show", path(DRY), LINE, sweeps, under=ends))


def final_hair():
    sweeps = strands([
        "M 150,420 C 106,410 56,372 36,298", "M 138,402 C 100,390 68,358 50,316",
        "M 163,420 C 207,410 257,372 277,298", "M 175,402 C 213,390 245,358 263,316",
        "M 0,300 C -10,270 0,250 -10,220 C -18,196 -2,176 -12,150 C -20,126 -4,108 -14,84 C -22,60 -6,40 -14,10",
        "M 313,300 C 323,270 313,250 323,220 C 331,196 315,176 325,150 C 333,126 317,108 327,84 C 335,60 319,40 327,10",
        "M 26,130 C 14,100 36,80 24,50 C 16,30 30,10 22,-10", "M 287,130 C 299,100 277,80 289,50 C 297,30 283,10 291,-10"],
        "{{hairlight}}", 3.5, 0.6) + strands([
        "M 156.5,430 L 156.5,342", "M 14,240 C 4,200 16,170 6,130 C -2,90 14,60 8,10",
        "M 299,240 C 309,200 297,170 307,130 C 315,90 299,60 305,10"],
        "{{hairdark}}", 2.5, 0.6) + shine(396) + \
        '<path d="M 30,330 C 50,380 100,410 150,414" fill="none" stroke="#FFFFFF" stroke-width="7" opacity="0.35" stroke-linecap="round" filter="url(#hblur2)"/>'
    # curled ends and a small jasmine-and-gold clip above the bride's left ear
    curls = "".join(f'<path d="M {f(x)},-40 c {f(d * 16)},-6 {f(d * 18)},-30 {f(d * 2)},-34 c {f(-d * 10)},0 {f(-d * 10)},12 {f(-d * 2)},12" '
                    f'fill="none" stroke="{{{{hair}}}}" stroke-width="9" stroke-linecap="round"/>'
                    for x, d in ((-40, 1), (-20, -1), (333, -1), (353, 1)))
    clip = ('<g transform="translate(262 318) rotate(-30)">'
            + "".join(f'<g transform="translate({dx} 0)"><circle r="8" fill="#FFF7EE" stroke="#D8C8B0" stroke-width="1"/>'
                      f'<circle r="2.6" fill="#F2D56B"/></g>' for dx in (-18, 0, 18))
            + '<rect x="-30" y="-14" width="60" height="6" rx="3" fill="url(#gold)" stroke="#A87A22" stroke-width="1"/></g>')
    return hair_picture(460, 680, -80, -256, hair_defs() + GOLD,
                        mb.hair_style("h", "show", path(FINAL), LINE, sweeps, extra=clip, under=curls))


def wet_hair():
    # translucent dark gloss over whatever hair lies under it, clumped strands and drips
    rnd = random.Random(11)
    clumps = strands([f"M {f(x)},{f(300 - abs(x - 156) * 0.3)} C {f(x + rnd.uniform(-6, 6))},{f(150)} {f(x + rnd.uniform(-10, 10))},{f(20)} {f(x * 1.05 - 8 + rnd.uniform(-6, 6))},{f(-90)}"
                      for x in list(range(-36, 40, 12)) + list(range(275, 350, 12))], "#FFFFFF", 2.2, 0.35)
    drips = "".join(f'<path d="M {f(x)},{f(y)} c -4,-6 -4,-10 0,-13 c 4,3 4,7 0,13 Z" fill="#E4F4FF" stroke="#8AB8DA" stroke-width="0.8" opacity="0.9"/>'
                    for x, y in ((-40, -60), (-20, -30), (-6, 40), (-30, 120), (330, 100), (350, -40), (320, -10), (300, 200), (10, 220), (60, 380), (250, 386), (156, 420)))
    defs = (hair_defs() + lin_up("wet", [(0, "#1A1420", 0.5), (1, "#0A0810", 0.7)], 0, 0, 0, 1) +
            rad_up("gloss", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)]))
    body = (f'<g clip-path="url(#hshoulders)"><defs>{mb.hair_window("hw", LINE)}</defs><g mask="url(#hw)">'
            f'<path d="{path(START)}" fill="url(#wet)" stroke="#0A0810" stroke-width="3" stroke-opacity="0.5"/>'
            f'<clipPath id="wc"><path d="{path(START)}"/></clipPath><g clip-path="url(#wc)">{clumps}'
            f'<ellipse cx="100" cy="380" rx="60" ry="22" fill="url(#gloss)" transform="rotate(25 100 380)"/>'
            f'<ellipse cx="214" cy="380" rx="50" ry="18" fill="url(#gloss)" transform="rotate(-25 214 380)"/>'
            f'<path d="M 10,300 C 0,220 -4,140 -20,40 M 303,300 C 313,220 317,140 333,40" fill="none" stroke="#BFE4FF" stroke-width="5" opacity="0.35" stroke-linecap="round"/></g>'
            f'</g></g>{drips}')
    return hair_picture(470, 760, -80.5, -338, defs, body)


def dye_paste():
    # hair-dye cream of the colour laid over the hair, with brush streaks (455 x 760, lower-left
    # face (-60, -340))
    rnd = random.Random(9)
    streaks = strands([f"M {f(x)},{f(380 - abs(x - 156) * 0.5)} C {f(x - 4)},{f(200)} {f(x + 6)},{f(60)} {f(x * 1.04 - 6)},{f(-60)}"
                       for x in range(-30, 350, 40)], "{{hairlight}}", 4, 0.45)
    streaks += "".join(f'<ellipse cx="{f(rnd.uniform(-50, 360))}" cy="{f(rnd.uniform(-60, 420))}" rx="{f(rnd.uniform(8, 18))}" ry="{f(rnd.uniform(5, 10))}" '
                       f'fill="{{{{hairlight}}}}" opacity="0.35"/>' for _ in range(24))
    defs = (hair_defs() + lin_up("paste", [(0, "{{hairlight}}"), (0.5, "{{hair}}"), (1, "{{hairdark}}")], 0, 0, 0, 1))
    body = (f'<g clip-path="url(#hshoulders)"><defs>{mb.hair_window("hw", LINE)}</defs><g mask="url(#hw)">'
            f'<path d="{path(START)}" fill="url(#paste)" stroke="{{{{hairdark}}}}" stroke-width="3"/>'
            f'<clipPath id="pc"><path d="{path(START)}"/></clipPath><g clip-path="url(#pc)">{streaks}'
            f'<path d="M 40,320 C 60,380 110,408 150,412" fill="none" stroke="#FFFFFF" stroke-width="10" opacity="0.3" stroke-linecap="round" filter="url(#hblur2)"/></g>'
            f'</g></g>')
    return hair_picture(455, 760, -60, -340, defs, body)


def foam(kind):
    # lather over the crown and down the lengths (470 x 760 at face (154.5, 42))
    rnd = random.Random(21 if kind == "shampoo" else 22)
    light, mid, dark = (("#FFFFFF", "#EEF4FF", "#B8C8E8") if kind == "shampoo" else ("#FFFFFF", "#FFEAE0", "#E8B8A8"))
    blobs = []
    # a full cloud over the crown and clusters down the lengths (the face window hides the rest)
    for _ in range(110):
        a = rnd.uniform(0.02, 0.98) * math.pi
        r0 = rnd.uniform(100, 162)
        blobs.append((156.5 + r0 * math.cos(a) * 1.08, 250 + r0 * math.sin(a), rnd.uniform(14, 26)))
    for side in (-1, 1):
        for _ in range(40):
            x = 156.5 + side * rnd.uniform(136, 192)
            blobs.append((x, rnd.uniform(-70, 250), rnd.uniform(12, 22)))
    blobs.sort(key=lambda b: -b[1])
    circles = "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="url(#fo)" stroke="{dark}" stroke-width="1" stroke-opacity="0.6"/>'
                      f'<circle cx="{f(x - r * 0.35)}" cy="{f(y + r * 0.35)}" r="{f(r * 0.22)}" fill="#FFFFFF"/>' for x, y, r in blobs)
    small = "".join(f'<circle cx="{f(x + rnd.uniform(-r, r))}" cy="{f(y + rnd.uniform(-r, r))}" r="{f(rnd.uniform(3, 6))}" fill="none" stroke="{dark}" stroke-width="1.2" opacity="0.8"/>'
                    for x, y, r in blobs[::2])
    defs = hair_defs() + rad_up("fo", [(0, light), (0.7, mid), (1, dark)], 0.4, 0.35, 0.7)
    body = (f'<g clip-path="url(#hshoulders)"><defs>{mb.hair_window("hw", LINE)}</defs><g mask="url(#hw)">{circles}{small}</g></g>')
    return hair_picture(470, 760, -80.5, -338, defs, body)


def bubble(kind):
    edge, tint = ("#7FA8E0", "#DCEBFF") if kind == "shampoo" else ("#E0907A", "#FFE4D8")
    defs = rad_up("b", [(0, "#FFFFFF", 0.1), (0.75, tint, 0.55), (1, edge, 0.9)], 0.45, 0.45, 0.5) + \
        lin_up("iri", [(0, "#FFB8E0", 0.6), (0.5, "#B8F0FF", 0.6), (1, "#FFF0A8", 0.6)], 0, 0, 1, 1)
    body = ('<circle cx="22" cy="20" r="15" fill="url(#b)" stroke="url(#iri)" stroke-width="2"/>'
            '<circle cx="9" cy="30" r="7" fill="url(#b)" stroke="url(#iri)" stroke-width="1.5"/>'
            '<circle cx="33" cy="33" r="5" fill="url(#b)" stroke="url(#iri)" stroke-width="1.2"/>'
            '<path d="M 13,26 C 14,31 18,33 21,33" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round"/>'
            '<circle cx="7" cy="32" r="1.6" fill="#FFFFFF"/>')
    return picture(40, 40, defs, body)


def bottle_parts(kind):
    if kind == "shampoo":
        body_c, dark, light, cap, label = "#F27A9B", "#C23A63", "#FBC4D4", "#FFF7EE", "Shampoo"
    else:
        body_c, dark, light, cap, label = "#8ED6C4", "#3E9C8C", "#D6F4EC", "#F27A9B", "Conditioner"
    defs = (lin_up("bt", [(0, light), (0.45, body_c), (1, dark)], 0, 0, 1, 0) +
            lin_up("cap", [(0, "#FFFFFF"), (1, cap)], 0, 0, 1, 0) + GOLD)
    size = 12 if kind == "shampoo" else 8.6
    body = (f'<path d="M 22,34 C 20,24 28,20 36,20 L 72,20 C 80,20 88,24 86,34 L 86,150 C 86,170 74,178 66,182 L 42,182 C 34,178 22,170 22,150 Z" '
            f'fill="url(#bt)" stroke="{dark}" stroke-width="2.5"/>'
            f'<rect x="40" y="182" width="28" height="12" rx="2" fill="url(#gold)" stroke="#A87A22" stroke-width="1.4"/>'
            f'<path d="M 36,194 L 72,194 L 70,214 C 70,218 38,218 38,214 Z" fill="url(#cap)" stroke="{dark}" stroke-width="2"/>'
            f'<rect x="30" y="70" width="48" height="64" rx="10" fill="#FFF7EE" stroke="#E8C063" stroke-width="2"/>'
            f'<text x="54" y="-98" transform="scale(1 -1)" text-anchor="middle" font-family="Quicksand" font-weight="bold" font-size="{size}" fill="{PLUM}">{label}</text>'
            f'<path d="M 54,112 C 48,120 42,124 46,130 C 49,133 52,132 54,128 C 56,132 59,133 62,130 C 66,124 60,120 54,112 Z" fill="{body_c}"/>'
            f'<path d="M 30,40 L 30,150" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.45"/>')
    return defs, body


def bottle(kind):
    return picture(110, 220, *bottle_parts(kind))


def bottle_shadow(kind):
    # drawn over its bottle (it is the bottle's child): only the floor shadow outside the bottle
    defs, body = bottle_parts(kind)
    defs += (blur_filter("sb", 4) + '<mask id="out" maskUnits="userSpaceOnUse" x="0" y="0" width="110" height="220">'
             f'<rect width="110" height="220" fill="#FFFFFF"/><g>{body}</g></mask>')
    # the mask turns the bottle's pixels grey-white: paint them black instead
    defs = defs.replace('<g>' + body + '</g></mask>', f'<g filter="url(#blk)">{body}</g></mask>')
    defs += ('<filter id="blk"><feColorMatrix type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 1 0"/></filter>')
    shadow = (f'<g mask="url(#out)"><ellipse cx="62" cy="16" rx="44" ry="10" fill="{PLUM}" opacity="0.32" filter="url(#sb)"/>'
              f'<path d="M 86,40 L 96,44 L 96,150 C 96,170 84,182 76,186 L 66,182 C 74,178 86,170 86,150 Z" fill="{PLUM}" opacity="0.18" filter="url(#sb)"/></g>')
    return picture(110, 220, defs, shadow)


def hand():
    # a lilac salon glove, fingers spread, lathering
    defs = (lin_up("glove", [(0, "#F2E4FA"), (0.5, "#D2B4E6"), (1, "#A884C4")], 0, 0, 1, 1) +
            lin_up("cuff", [(0, "#FBC4D4"), (1, "#E8507A")], 0, 0, 0, 1) + shadow_filter("sh"))
    fingers = ""
    for ang, length in ((-52, 66), (-18, 84), (8, 90), (32, 82), (58, 64)):
        fingers += (f'<g transform="rotate({-ang} 100 96)"><rect x="88" y="96" width="24" height="{length}" rx="12" '
                    f'fill="url(#glove)" stroke="#7E5A9C" stroke-width="2.5"/>'
                    f'<path d="M 94,{96 + length - 16} L 94,{96 + length * 0.45:.0f}" stroke="#FFFFFF" stroke-width="3" opacity="0.6" stroke-linecap="round"/></g>')
    foam = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" stroke="#B8C8E8" stroke-width="1.2"/>'
                   for x, y, r in ((66, 196, 9), (80, 204, 7), (104, 210, 10), (124, 204, 8), (144, 190, 9), (160, 170, 7), (40, 168, 7)))
    body = (f'<g filter="url(#sh)">{fingers}'
            '<path d="M 56,100 C 56,60 70,40 100,40 C 130,40 146,60 146,100 C 146,130 128,140 100,140 C 72,140 56,130 56,100 Z" '
            'fill="url(#glove)" stroke="#7E5A9C" stroke-width="2.5"/>'
            '<rect x="68" y="4" width="64" height="44" rx="10" fill="url(#cuff)" stroke="#C23A63" stroke-width="2.5"/>'
            '<path d="M 72,20 L 128,20" stroke="#FFFFFF" stroke-width="3" opacity="0.6"/>'
            f'{foam}</g>')
    return picture(200, 220, defs, body)


def dryer():
    defs = (lin_up("body", [(0, "#FBC4D4"), (0.45, "#F27A9B"), (1, "#C23A63")], 0, 0, 0, 1) +
            lin_up("nozzle", [(0, "#FFFFFF"), (0.5, "#E2E6EE"), (1, "#8C94A6")], 0, 0, 0, 1) + GOLD + shadow_filter("sh"))
    vents = "".join(f'<path d="M {x},124 L {x},160" stroke="#C23A63" stroke-width="3" stroke-linecap="round"/>' for x in (176, 186, 196))
    body = ('<g filter="url(#sh)">'
            '<path d="M 150,112 L 178,110 C 182,80 186,40 186,16 C 186,6 160,4 156,14 C 150,40 150,80 150,112 Z" fill="url(#body)" stroke="#C23A63" stroke-width="2.5"/>'
            '<rect x="156" y="36" width="26" height="8" rx="3" fill="#FFF7EE" opacity="0.8"/>'
            '<path d="M 168,8 C 170,0 190,-4 212,2" fill="none" stroke="#5B2A4A" stroke-width="4" opacity="0.7"/>'
            '<path d="M 36,118 L 150,108 C 176,108 196,118 196,142 C 196,166 176,176 150,176 L 36,166 Z" fill="url(#body)" stroke="#C23A63" stroke-width="2.5"/>'
            '<path d="M 4,124 L 40,118 L 40,166 L 4,160 Z" fill="url(#nozzle)" stroke="#6C7486" stroke-width="2.5"/>'
            '<rect x="34" y="114" width="12" height="56" rx="4" fill="url(#gold)" stroke="#A87A22" stroke-width="1.5"/>'
            '<ellipse cx="196" cy="142" rx="14" ry="30" fill="#FBC4D4" stroke="#C23A63" stroke-width="2.5"/>'
            + vents +
            '<path d="M 60,162 C 100,166 140,168 170,166" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.55" stroke-linecap="round"/>'
            '<circle cx="120" cy="140" r="9" fill="url(#gold)" stroke="#A87A22" stroke-width="1.5"/>'
            '</g>'
            '<path d="M 0,150 C -2,146 -2,138 0,134" fill="none" stroke="#BDE8FF" stroke-width="3" opacity="0.8"/>')
    return picture(220, 200, defs, body)


def entries():
    e = []
    for c in (1, 2, 3, 4):
        for kind in ("start", "dry", "final"):
            e.append((f"ShowerScene/Hair/{c}/{kind}.png", f"hair {kind}.svg", [460, 680], HAIR_COLOURS[c]))
        e.append((f"ShowerScene/Hair/{c}/color.png", "color.svg", [455, 760], HAIR_COLOURS[c]))
    e += [("ShowerScene/wet hair.png", "wet hair.svg", [470, 760], HAIR_COLOURS[1]),
          ("ShowerScene/hair shampoo.png", "hair shampoo.svg", [470, 760], HAIR_COLOURS[1]),
          ("ShowerScene/hair cond.png", "hair cond.svg", [470, 760], HAIR_COLOURS[1]),
          ("ShowerScene/shampoo bottle.png", "shampoo bottle.svg", [110, 220], None),
          ("ShowerScene/conditoner bottle.png", "conditioner bottle.svg", [110, 220], None),
          ("ShowerScene/shampoo bottle shadow.png", "shampoo bottle shadow.svg", [110, 220], None),
          ("ShowerScene/conditioner shadow.png", "conditioner shadow.svg", [110, 220], None),
          ("ShowerScene/hand.png", "hand.svg", [200, 220], None),
          ("ShowerScene/shampoo bubble.png", "shampoo bubble.svg", [40, 40], None),
          ("ShowerScene/conditioner bubble.png", "conditioner bubble.svg", [40, 40], None),
          ("ShowerScene/dryer.png", "dryer.svg", [220, 200], None)]
    out = []
    for o, s, size, p in e:
        if p is not None:
            p = dict(p, show="inline")
        out.append((o, FOLDER + "/" + s, size, p))
    # the step's words on the bar, in the haldi's help pill
    out += [(f"ShowerScene/Help/{name}.png", "HaldiMakingScene/help.svg", [420, 110], {"words": words})
            for name, words in STEP_WORDS]
    return out


STEP_WORDS = [("wet", "Wet the hair"), ("shampoo", "Pour the shampoo"), ("lather", "Rub in the lather"),
              ("rinse", "Rinse it off"), ("conditioner", "Add conditioner"), ("dry", "Dry the hair")]


if __name__ == "__main__":
    write(FOLDER, "hair start.svg", start_hair())
    write(FOLDER, "hair dry.svg", dry_hair())
    write(FOLDER, "hair final.svg", final_hair())
    write(FOLDER, "wet hair.svg", wet_hair())
    write(FOLDER, "color.svg", dye_paste())
    write(FOLDER, "hair shampoo.svg", foam("shampoo"))
    write(FOLDER, "hair cond.svg", foam("cond"))
    for k in ("shampoo", "conditioner"):
        write(FOLDER, f"{k} bottle.svg", bottle(k))
        write(FOLDER, f"{k} {'bottle shadow' if k == 'shampoo' else 'shadow'}.svg", bottle_shadow(k))
        write(FOLDER, f"{k} bubble.svg", bubble(k))
    write(FOLDER, "hand.svg", hand())
    write(FOLDER, "dryer.svg", dryer())
