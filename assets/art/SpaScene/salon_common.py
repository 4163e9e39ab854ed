"""Helpers shared by the salon scenes' art scripts (spa, plucking, massage, shower).

Every script draws in y-up coordinates of the picture (or of the face canvas for face layers) and
writes SVG files next to itself; `entries()` of each script gives the manifest lines that
`salon_manifest.py` collects into assets/manifest/salon.jsonl. The bride's own geometry (head
outline, eye openings, brows, hair window) comes from ../bride/make_bride.py."""
import json
import os
import sys

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ART, "bride"))

import make_bride as mb  # noqa: E402  (geometry of the figure)
import figures  # noqa: E402  (the figures' colours)

f, pt, path, mirror, reverse, yup, svg = mb.f, mb.pt, mb.path, mb.mirror, mb.reverse, mb.yup, mb.svg

PLUM = "#5B2A4A"
GOLD_STOPS = '<stop offset="0" stop-color="#FFF1B8"/><stop offset="0.5" stop-color="#E8C063"/><stop offset="1" stop-color="#C9962E"/>'


def write(folder, name, text):
    d = os.path.join(ART, folder)
    os.makedirs(os.path.dirname(os.path.join(d, name)), exist_ok=True)
    with open(os.path.join(d, name), "w") as fh:
        fh.write(text)


def shadow_filter(fid, dx=3, dy=4, blur=4, opacity=0.3):
    """Soft plum drop shadow to the lower right (SVG y down: dy positive is down)."""
    return (f'<filter id="{fid}" x="-30%" y="-30%" width="160%" height="160%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
            f'<feOffset dx="{dx}" dy="{dy}" result="o"/>'
            f'<feFlood flood-color="{PLUM}" flood-opacity="{opacity}"/><feComposite in2="o" operator="in"/>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def blur(fid, sd, pad=30):
    return (f'<filter id="{fid}" x="-{pad}%" y="-{pad}%" width="{100 + 2 * pad}%" height="{100 + 2 * pad}%">'
            f'<feGaussianBlur stdDeviation="{sd}"/></filter>')


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1, user=None):
    """Bounding-box gradients take their points as seen on screen (y down), although the
    drawing is y-up; user-space ones are given in the drawing's own coordinates."""
    units = f' gradientUnits="userSpaceOnUse"' if user else ""
    if not user:
        y1, y2 = 1 - y1, 1 - y2
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, a in [(t + (None,))[:3] for t in stops])
    return f'<linearGradient id="{gid}"{units} x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    if not user:
        cy = 1 - cy
        fy = None if fy is None else 1 - fy
    foc = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, a in [(t + (None,))[:3] for t in stops])
    return f'<radialGradient id="{gid}"{units} cx="{cx}" cy="{cy}" r="{r}"{foc}>{s}</radialGradient>'


def picture(w, h, defs, body, ox=0.0, oy=0.0):
    """An SVG of w x h whose body is drawn y-up with (ox, oy) at the lower-left corner."""
    return svg(w, h, f"<defs>{defs}</defs>\n<g transform=\"{yup(h, ox, oy)}\">{body}</g>")


def line(out, src, size, params=None, kind="svg"):
    d = {"out": out, "kind": kind, "src": src}
    if kind == "svg":
        d["size"] = size
    if params:
        d["params"] = params
    return json.dumps(d, separators=(",", ":"))
