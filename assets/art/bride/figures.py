#!/usr/bin/env python3
"""Colours and style choices of the three bride figures and the manifest lines built from them.

Run as a module from assets/art: it rewrites the bride's block of assets/manifest/shared.jsonl
(the lines whose source is art/bride/), or prints those lines with --manifest."""
import sys

from kit.files import dumps, entry, splice_manifest

ON, OFF = "inline", "none"

SKIN = {
    1: dict(skin="#D9A07A", shadow="#B97F5B", light="#EDC2A0", blush="#E27D7D", lip="#CF6B6E", lipdark="#9A4048"),
    2: dict(skin="#F0C9A5", shadow="#D7A67F", light="#FBE3CD", blush="#F29090", lip="#E07C84", lipdark="#B4505C"),
    3: dict(skin="#9C6644", shadow="#7A4E33", light="#B9825C", blush="#C0605A", lip="#9A4A48", lipdark="#6A2E30"),
}
CHIN = {1: "oval", 2: "heart", 3: "round"}
IRIS = {
    1: dict(iris="#7A4A28", irisdark="#3A200F", irislight="#B07A48"),
    2: dict(iris="#8C6A36", irisdark="#4A3216", irislight="#C9A060"),
    3: dict(iris="#5A3420", irisdark="#26140A", irislight="#8A5A3A"),
}
BROW = {
    1: dict(brow="#3A2418", browdark="#22140C", browlight="#6A4A38"),
    2: dict(brow="#6A3622", browdark="#40200F", browlight="#9A5A40"),
    3: dict(brow="#241610", browdark="#120A06", browlight="#4E3628"),
}
# hair pictures: figure n's own hair, and hair 5 (the set-up hair of every figure but the first)
HAIR = {
    1: dict(hair="#2E1C15", hairdark="#150C08", hairlight="#6A4636", style="A"),
    2: dict(hair="#6E2E1E", hairdark="#3C150C", hairlight="#B0583C", style="B"),
    3: dict(hair="#21150F", hairdark="#0C0705", hairlight="#54382A", style="C"),
    5: dict(hair="#3B2519", hairdark="#1C100A", hairlight="#7A5038", style="D"),
}
HAIR_VIEWBOX = "0 0 480 680"
# Dress-up hair 5 (item 125, full-body pixels): the same drawing at the face's 0.27 on a 200 x 300
# canvas whose centre lies on the face centre, i.e. placed at full body (135, 708.5).
_s = 0.27
_cx, _cy = 218.0, 241.5  # face centre (158, 190.5) in the hair canvas' SVG pixels
DRESSUP_VIEWBOX = f"{_cx - 100 / _s:.2f} {_cy - 150 / _s:.2f} {200 / _s:.2f} {300 / _s:.2f}"


def face_params(n):
    p = dict(SKIN[n])
    for k in ("oval", "heart", "round"):
        p[k] = ON if CHIN[n] == k else OFF
    return p


def eye_params(n, frame):
    # The blink frames sit on figure n's own face (the activity figures show the face of the stored
    # figure), so the shut lids take that figure's skin, like the iris its eye colour.
    p = {k: SKIN[n][k] for k in ("skin", "shadow", "light")}
    p.update(IRIS[n])
    p.update(open=ON if frame == 1 else OFF, half=ON if frame == 2 else OFF, closed=ON if frame == 3 else OFF)
    return p


def hair_params(h, viewbox=HAIR_VIEWBOX):
    d = HAIR[h]
    p = {k: d[k] for k in ("hair", "hairdark", "hairlight")}
    for s in "ABCD":
        p["style" + s] = ON if d["style"] == s else OFF
    p["tikka"] = ON
    p["viewbox"] = viewbox
    return p


def body_params(n):
    return {k: SKIN[n][k] for k in ("skin", "shadow", "light")}


def entries():
    """(out, src, size, params) of every bride picture."""
    e = []
    G = "MakeupScene/Girls/"
    for n in (1, 2, 3):
        e.append((f"{G}Body/half body{n}.png", "halfbody.svg", [640, 780], body_params(n)))
        e.append((f"{G}Body/full body{n}.png", "fullbody.svg", [270, 800], body_params(n)))
        e.append((f"{G}Body/face{n}.png", "face.svg", [316, 381], face_params(n)))
        e.append((f"{G}Eyebrows/{n}.png", "brows.svg", [210, 44], BROW[n]))
        e.append((f"MakeupScene/Eyebrows/{n}.png", "brows.svg", [210, 44], BROW[n]))
        for k in (1, 2, 3):
            e.append((f"{G}Eyes/{n}/eyes{k}.png", "eyes.svg", [299, 92], eye_params(n, k)))
        e.append((f"MakeupScene/Body/Hair/{n}.png", "hair.svg", [480, 680], hair_params(n)))
    e.append(("MakeupScene/Hair/Images/1.png", "hair.svg", [480, 680], hair_params(1)))
    e.append(("MakeupScene/Hair/Images/5.png", "hair.svg", [480, 680], hair_params(5)))
    e.append(("MakeupScene/Hair/Images/Dressup/5.png", "hair.svg", [200, 300], hair_params(5, DRESSUP_VIEWBOX)))
    e.append(("MakeupScene/sclera.png", "sclera.svg", [270, 60], None))
    e.append((f"{G}makeupdress.png", "dress.svg", [628, 332], None))
    return e


def manifest_lines():
    return [dumps(entry(o, "art/bride/" + src, size, params)) for o, src, size, params in entries()]


if __name__ == "__main__":
    if "--manifest" in sys.argv:
        print("\n".join(manifest_lines()))
    else:
        splice_manifest("shared.jsonl", manifest_lines(), "art/bride/")
