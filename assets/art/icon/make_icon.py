#!/usr/bin/env python3
"""Writes the game's application icon: a rose tile with a gold frame and the splash's gold lotus
over a henna dot, on a 512 x 512 canvas. The launcher installs it as the scalable icon and the
pipeline renders it at each hicolor size (its manifest lines come from --manifest); the window
uses one of those sizes as its own icon. Small sizes keep to the big shapes, so the tile still
reads at 16 pixels.
"""
import math
import os
import sys

from kit.files import dumps, entry, write
from kit.paint import GOLD, PLUM, ROSE, lin, rad, shadow_filter, stops
from kit.svg import path, rot

HERE = os.path.dirname(os.path.abspath(__file__))
APP_ID = "org.velmora.Bride"  # the launcher's, the metainfo's and the window's id
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]


def petal(length, width, angle):
    """A petal from the lotus' foot (0, 0) pointing `angle` degrees from straight up (y down)."""
    a = math.radians(angle)
    tip = rot((0, -length), a)
    left = rot((-width, -length * 0.45), a)
    right = rot((width, -length * 0.45), a)
    return path([("M", (0, 0)), ("C", left, rot((-width * 0.6, -length * 0.9), a), tip),
                 ("C", rot((width * 0.6, -length * 0.9), a), right, (0, 0)), ("Z",)])


def lotus():
    # Back petals first, the upright one last, as the splash's lotus stacks them.
    petals = [(150, 44, -62), (150, 44, 62), (170, 52, -32), (170, 52, 32), (190, 58, 0)]
    return "".join(f'<path d="{petal(l, w, a)}"/>' for l, w, a in petals)


def icon_svg():
    defs = (lin("tile", ROSE[::-1], 0, 1, 0, 0) + lin("gold", GOLD) +
            rad("glow", [(0, "#FFF7EE", 0.9), (1, "#FFF7EE", 0)], 0.5, 0.42, 0.5) +
            f'<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">'
            f'{stops([(0, "#FFFFFF", 0.4), (0.5, "#FFFFFF", 0.05), (0.51, "#FFFFFF", 0)])}</linearGradient>' +
            shadow_filter("shade", dx=0, dy=6, blur=8, opacity=0.35, colour=PLUM))
    body = (
        '<rect x="24" y="24" width="464" height="464" rx="104" fill="url(#tile)" stroke="url(#gold)" '
        'stroke-width="20"/>\n'
        '<circle cx="256" cy="236" r="190" fill="url(#glow)"/>\n'
        '<circle cx="256" cy="368" r="30" fill="#9E2A2B"/>\n'
        f'<g transform="translate(256 368)" fill="url(#gold)" stroke="#9E6B1E" stroke-width="6" '
        f'stroke-linejoin="round" filter="url(#shade)">{lotus()}</g>\n'
        '<path d="M 150 400 Q 256 440 362 400" fill="none" stroke="url(#gold)" stroke-width="16" '
        'stroke-linecap="round"/>\n'
        '<rect x="44" y="44" width="424" height="212" rx="88" fill="url(#gloss)"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def manifest_lines():
    return [dumps(entry(f"icons/hicolor/{n}x{n}/apps/{APP_ID}.png", "art/icon/icon.svg", [n, n]))
            for n in SIZES]


if __name__ == "__main__":
    if "--manifest" in sys.argv:
        print("\n".join(manifest_lines()))
        sys.exit(0)
    write(HERE, "icon.svg", icon_svg())
