#!/usr/bin/env python3
"""Writes the loading scene's card template and its block of assets/manifest/shared.jsonl.

The card is the window onto the activity the loading scene leads to: an arched cream window in a
gold frame, a soft glow where the scene lays that activity's own pictures (the window's middle,
(230, 250) of the card, y up, about 380 x 270), and a rose ribbon with the activity's name. One
card a route, "LoadingScene/Next/<route id>.png"; the "Loading…" pill keeps its own picture.

    python3 -m LoadingScene.make_loading   # (from assets/art) rewrite card.svg and the block
"""
import os

from kit.files import dumps, entry, splice_manifest, write
from kit.ornaments import marigold, pill_label, sparkle
from kit.paint import CREAM, GOLD, lin, rad, shadow_filter
from kit.svg import f, svg

HERE = os.path.dirname(os.path.abspath(__file__))

CARD_W, CARD_H = 460, 440
# The window's arch: straight sides from y-down 150 to 360, a pointed arch above.
LEFT, RIGHT, TOP, SHOULDER, SILL = 30, 430, 26, 150, 372

# Route id -> the activity's name on the ribbon (hub words where the hub has one).
NAMES = {
    1: "Wedding",
    2: "Dress Up",
    3: "Makeup",
    4: "Spa",
    5: "Thaal",
    6: "Velmora Bride",
    7: "Mehndi",
    8: "Car Decoration",
    9: "Hair Color",
    10: "Hair Wash",
    11: "Massage",
    12: "Haldi",
}


def arch(inset):
    l, r, t, s, b = LEFT + inset, RIGHT - inset, TOP + inset * 1.4, SHOULDER, SILL - inset
    mid = (l + r) / 2
    return (f"M {f(l)},{f(b)} L {f(l)},{f(s)} C {f(l)},{f(s - 70)} {f(mid - 90)},{f(t + 30)} {f(mid)},{f(t)} "
            f"C {f(mid + 90)},{f(t + 30)} {f(r)},{f(s - 70)} {f(r)},{f(s)} L {f(r)},{f(b)} Z")


def card_svg():
    # marigolds at either end of the sill, beside the ribbon
    flowers = "".join(marigold(x, SILL + 3, 10, "#F2B705" if i % 2 else "#F28C28")
                      for i, x in enumerate((34, 54, 406, 426)))
    body = f'''<!-- The loading scene's window onto the next activity (see make_loading.py). -->
<defs>
  {lin("frame", GOLD, 0.1, 0, 0.9, 1)}
  {rad("sky", [(0, "#FFFFFF"), (0.55, "#FFF4E0"), (1, "#FBC4D4")], 0.5, 0.55, 0.65)}
  {lin("sill", CREAM)}
  {shadow_filter("cs", 3, 4, 5, 0.3, pad=20)}
</defs>
<g filter="url(#cs)">
  <path d="{arch(0)}" fill="url(#frame)" stroke="#A87A24" stroke-width="2.5"/>
</g>
<path d="{arch(12)}" fill="url(#sky)" stroke="#C9962E" stroke-width="2"/>
<path d="{arch(20)}" fill="none" stroke="#FFF1B8" stroke-width="1.5" stroke-dasharray="2 7" stroke-linecap="round" opacity="0.9"/>
<g opacity="0.55">{sparkle(86, 150, 9)}{sparkle(378, 176, 11)}{sparkle(110, 318, 7)}{sparkle(356, 322, 8)}</g>
<rect x="{LEFT - 8}" y="{SILL - 6}" width="{RIGHT - LEFT + 16}" height="18" rx="7" fill="url(#frame)" stroke="#A87A24" stroke-width="2"/>
{flowers}
<g transform="translate(60 {SILL - 6})">{pill_label(340, 74, "{{word}}", 32, fid="rb")}</g>'''
    return svg(CARD_W, CARD_H, body)


def manifest_lines():
    lines = [entry("LoadingScene/text.png", "art/LoadingScene/text.svg", (440, 110))]
    for route, name in NAMES.items():
        lines.append(entry(f"LoadingScene/Next/{route}.png", "art/LoadingScene/card.svg",
                           (CARD_W, CARD_H), {"word": name}))
    return [dumps(line) for line in lines]


if __name__ == "__main__":
    write(HERE, "card.svg", card_svg())
    splice_manifest("shared.jsonl", manifest_lines(), "art/LoadingScene/")
