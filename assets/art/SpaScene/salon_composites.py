#!/usr/bin/env python3
"""Writes assets/contact/salon_*.json: each salon scene's bride at its start and when done, for
figures 1 and 3, stacked in the scene's drawing order, so the layers can be checked together.
Run after changing a salon scene's layers (scripts/art does)."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FACE_AT = (98, 355.5)  # the face canvas' lower-left corner in body pixels
PLUCK_HAIRS = [(223, 590), (205, 600), (187, 604), (167, 604), (294, 590), (311, 600), (328, 604), (343, 604)]
PIMPLES = [(320, 504), (312, 485), (324, 444), (277, 403), (184, 462), (204, 503), (161, 500)]


class Figure:
    def __init__(self, ox):
        self.ox, self.layers = ox, []

    def body(self, pic, x, y, **kw):
        d = {"picture": pic, "center": [self.ox + x, y], "scale": kw.pop("scale", 1.0)}
        d.update(kw)
        self.layers.append(d)

    def face(self, pic, x, y, **kw):
        self.body(pic, FACE_AT[0] + x, FACE_AT[1] + y, **kw)


def common(fg, n, face_extra=(), after_brows=(), hair=True, closed=False, eyes=1):
    fg.body(f"MakeupScene/Girls/Body/half body{n}.png", 320, 390)
    fg.face(f"MakeupScene/Girls/Body/face{n}.png", 158, 190.5)
    for pic, x, y, kw in face_extra:  # face children below the sclera (z 0 / 1)
        fg.face(pic, x, y, **kw)
    fg.face("MakeupScene/sclera.png", 154, 210)
    fg.face(f"MakeupScene/Girls/Eyes/{n}/eyes{eyes}.png", 154.5, 201)
    fg.face(f"MakeupScene/Girls/Eyebrows/{n}.png", 156, 232)
    for pic, x, y, kw in after_brows:
        fg.face(pic, x, y, **kw)
    if hair:
        fg.face("MakeupScene/Hair/Images/1.png", 180, 92)


SKIN = [("MassageScene/SkinIssues/dullness.png", 158, 190.5, {}),
        ("MassageScene/SkinIssues/eyebags.png", 158, 190.5, {}),
        ("MassageScene/SkinIssues/freckles.png", 158, 190.5, {})]


def plucking(fg, n, done):
    common(fg, n, SKIN)
    fg.body("MakeupScene/Girls/makeupdress.png", 314, 166)
    if not done:
        for x, y in (PIMPLES[0], PIMPLES[4], PIMPLES[6]):
            fg.body("PluckingScene/pimple.png", x, y, opacity=130 / 255)
        for i, (x, y) in enumerate(PLUCK_HAIRS):
            fg.body(f"PluckingScene/Eyebrows/{n}/{i % 4 + 1}.png", x, y, scale=[-1, 1] if i >= 4 else 1.0)


def massage(fg, n, done):
    if done:
        common(fg, n)
    else:
        common(fg, n, SKIN + [("MassageScene/geloneye.png", 158, 160, {})])
    fg.body("MakeupScene/Girls/makeupdress.png", 314, 166)
    if not done:
        fg.face("MassageScene/Serums/OnFace/2.png", 150, 300 - 145)


def spa(fg, n, done, fruit=2):
    common(fg, n, closed=not done)
    fg.face("HaldiMakingScene/jewelry.png", 158, 225.5)
    fg.body("MakeupScene/Girls/makeupdress.png", 314, 166)
    if not done:
        fg.face("SpaScene/Face/oily skin.png", 158, 190.5)
        fg.face("SpaScene/Face/mask.png", 158, 180)
        fg.face(f"MakeupScene/Girls/Eyes/{n}/eyes3.png", 154.5, 201)
        fg.face(f"SpaScene/Fruits/Images/{fruit}.png", 154.5, 201)


def shower(fg, n, done, colour):
    if done:
        common(fg, n, after_brows=[(f"ShowerScene/Hair/{colour}/final.png", 150, 84, {})], hair=False)
    else:
        common(fg, n, after_brows=[(f"ShowerScene/Hair/{colour}/start.png", 150, 84, {}),
                                   (f"ShowerScene/Hair/{colour}/color.png", 167.5, 40, {})], hair=False)


def shower_steps(fg, n, step, colour):
    start = (f"ShowerScene/Hair/{colour}/start.png", 150, 84, {})
    wet = ("ShowerScene/wet hair.png", 154.5, 42, {})
    hair = {"wet": [start, wet],
            "shampoo": [start, wet, ("ShowerScene/hair shampoo.png", 154.5, 42, {})],
            "cond": [start, wet, ("ShowerScene/hair cond.png", 154.5, 42, {})],
            "dry": [(f"ShowerScene/Hair/{colour}/dry.png", 150, 84, {})]}[step]
    common(fg, n, after_brows=hair, hair=False)


def sheet(name, builders, width=640, zoom=None):
    """zoom: (scale, focus) shows each panel magnified about the body point focus."""
    layers = []
    for i, b in enumerate(builders):
        fg = Figure(0)
        b(fg)
        for l in fg.layers:
            if zoom:
                s, (fx, fy) = zoom
                l["center"] = [(l["center"][0] - fx) * s + width / 2, (l["center"][1] - fy) * s + 480]
                sc = l["scale"]
                l["scale"] = [sc[0] * s, sc[1] * s] if isinstance(sc, list) else sc * s
            l["center"][0] += i * width
        layers += fg.layers
    d = {"out": f"{name}.png", "size": [width * len(builders), 960], "layers": layers}
    with open(os.path.join(ROOT, "contact", f"{name}.json"), "w") as fh:
        fh.write('{"out":"%s","size":%s,"layers":[\n' % (d["out"], json.dumps(d["size"])))
        fh.write(",\n".join(json.dumps(l, separators=(",", ":")) for l in layers))
        fh.write("\n]}\n")


if __name__ == "__main__":
    for scene, fn in (("plucking", plucking), ("massage", massage), ("spa", spa)):
        sheet(f"salon_{scene}", [lambda fg, n=n, d=d: fn(fg, n, d) for n in (1, 3) for d in (False, True)])
    sheet("salon_plucking_zoom", [lambda fg, n=n: plucking(fg, n, False) for n in (1, 3)], zoom=(2.4, (254, 520)))
    sheet("salon_massage_zoom", [lambda fg, n=n: massage(fg, n, False) for n in (1, 3)], zoom=(2.0, (254, 520)))
    sheet("salon_spa_zoom", [lambda fg, n=n, k=k: spa(fg, n, False, k) for n in (1, 3) for k in (1, 4)], zoom=(1.6, (254, 540)))
    sheet("salon_shower", [lambda fg, n=n, d=d, c=c: shower(fg, n, d, c) for n, c in ((1, 1), (3, 3)) for d in (False, True)])
    sheet("salon_shower_steps", [lambda fg, s=s: shower_steps(fg, 1, s, 2) for s in ("wet", "shampoo", "cond", "dry")])
    sheet("salon_shower_colours", [lambda fg, c=c: shower(fg, 2, True, c) for c in (1, 2, 3, 4)])
