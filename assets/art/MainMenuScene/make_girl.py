#!/usr/bin/env python3
"""Writes the title screen's bride (girl.svg) and her closed eyes (blinking.svg) from the bride's
own pictures: figure 1's full figure, face, eyes, brows and hair, filled with her colours and
stacked as the dress-up stage stacks them, so the player meets the bride she will dress.

The face is drawn at SCALE with its pupils' midpoint on the picture point (309, 442) where the
menu centres the blink; the picture (520 x 720) crops her at the waist.
Run scripts/art after changing the bride (it rewrites both).
"""
import os
import re

from bride import figures
from bride import make_bride as mb
from kit.files import write
from kit.svg import f, svg

HERE = os.path.dirname(os.path.abspath(__file__))
BRIDE = os.path.join(os.path.dirname(HERE), "bride")

W, H = 520, 720
EYES_AT = (309, 442)          # picture pixels, y up: the blink's centre
SCALE = 0.58                  # face pixels -> picture pixels
BLINK_W, BLINK_H = 152, 48  # wide enough for both shut lids whole, lash zones included


def to_picture(x, y):
    """Face pixels (y up) -> picture pixels (y up)."""
    return (EYES_AT[0] + SCALE * (x - mb.EYE_AXIS), EYES_AT[1] + SCALE * (y - 201))


def filled(name, params, prefix):
    """The template's drawing with its parameters filled and its ids made unique by prefix."""
    with open(os.path.join(BRIDE, name), encoding="utf-8") as fh:
        text = fh.read()
    for k, v in (params or {}).items():
        text = text.replace("{{" + k + "}}", v)
    text = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', text)
    text = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', text)
    head = re.match(r'<svg[^>]*viewBox="([^"]*)"[^>]*>', text)
    inner = text[head.end():text.rindex("</svg>")]
    return head.group(1), inner


def nested(name, params, prefix, lower_left, size, per_face, picture_h, ox=0.0, oy=0.0):
    """Template `name` (size in its own pixels, per_face of its pixels a face pixel) placed with
    its lower-left corner on face point lower_left, in a picture picture_h tall shifted by (ox, oy)."""
    vb, inner = filled(name, params, prefix)
    x, y = to_picture(*lower_left)
    w, h = size[0] / per_face * SCALE, size[1] / per_face * SCALE
    return (f'<svg x="{f(x - ox)}" y="{f(picture_h - (y - oy) - h)}" width="{f(w)}" height="{f(h)}" '
            f'viewBox="{vb}" preserveAspectRatio="none" overflow="visible">{inner}</svg>')


# the full figure's canvas: the face (158, 190.5) sits at full body (135, 708.5) at 0.27
FULL_LL = (158 - 135 / mb.FB_SCALE, 190.5 - 708.5 / mb.FB_SCALE)


def layers(picture_h, ox=0.0, oy=0.0, eyes=1):
    n = 1
    eye = figures.eye_params(n, eyes)
    return [
        nested("fullbody.svg", figures.body_params(n), "u", FULL_LL, (mb.FB_W, mb.FB_H), mb.FB_SCALE, picture_h, ox, oy),
        nested("face.svg", figures.face_params(n), "f", (0, 0), (mb.FACE_W, mb.FACE_H), 1, picture_h, ox, oy),
        nested("sclera.svg", None, "s", (19, 180), (270, 60), 1, picture_h, ox, oy),
        nested("eyes.svg", eye, "e", (mb.EYES_OX, mb.EYES_OY), (mb.EYES_W, mb.EYES_H), 1, picture_h, ox, oy),
        nested("brows.svg", figures.BROW[n], "b", (51, 210), (210, 44), 1, picture_h, ox, oy),
        nested("hair.svg", figures.hair_params(n), "h", (mb.HAIR_OX, mb.HAIR_OY), (mb.HAIR_W, mb.HAIR_H), 1,
               picture_h, ox, oy),
    ]


def girl_svg():
    return svg(W, H, "<!-- The title-screen bride: figure 1 as the studio draws her (written by make_girl.py). -->\n"
               + "\n".join(layers(H)))


def blinking_svg():
    # the shut eye frame, framed on the blink's canvas round the eyes' centre
    ox, oy = EYES_AT[0] - BLINK_W / 2, EYES_AT[1] - BLINK_H / 2
    eye = nested("eyes.svg", figures.eye_params(1, 3), "e", (mb.EYES_OX, mb.EYES_OY), (mb.EYES_W, mb.EYES_H), 1,
                 BLINK_H, ox, oy)
    # the brows again over the shut lids, whose skin reaches up under them
    brows = nested("brows.svg", figures.BROW[1], "b", (51, 210), (210, 44), 1, BLINK_H, ox, oy)
    return svg(BLINK_W, BLINK_H, "<!-- The title-screen bride's shut eyes (written by make_girl.py). -->\n" + eye + brows)


if __name__ == "__main__":
    write(HERE, "girl.svg", girl_svg())
    write(HERE, "blinking.svg", blinking_svg())
