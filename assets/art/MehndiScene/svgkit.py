"""Small SVG helpers shared by the ceremony art generators (mehndi, haldi, hair colour).

Points are (x, y) in a picture's own y-up pixels, origin at the lower left, as the game places
children; `yup` turns such a drawing into SVG's y-down frame.

assets/manifest/ceremony.jsonl is the three generators' --manifest output, in this order:
    (python3 assets/art/MehndiScene/make_mehndi.py --manifest;
     python3 assets/art/HairColorScene/make_haircolor.py --manifest;
     python3 assets/art/HaldiMakingScene/make_haldi.py --manifest) > assets/manifest/ceremony.jsonl
"""
import json
import math
import os


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pt(p):
    return f"{f(p[0])},{f(p[1])}"


def path(cmds):
    """cmds: list of ('M', p) | ('L', p) | ('C', p1, p2, p3) | ('Q', p1, p2) | ('Z',)."""
    return " ".join(c[0] + " ".join(pt(p) for p in c[1:]) for c in cmds)


def poly(points, closed=True):
    d = "M" + " L".join(pt(p) for p in points)
    return d + (" Z" if closed else "")


def smooth(points, closed=False, tension=1.0):
    """A Catmull-Rom curve through the points, written as cubic Beziers."""
    n = len(points)
    if n < 2:
        return ""
    pts = list(points)
    out = [f"M{pt(pts[0])}"]
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        out.append(f"C{pt(c1)} {pt(c2)} {pt(p2)}")
    if closed:
        out.append("Z")
    return " ".join(out)


def svg(w, h, body, viewbox=None):
    vb = viewbox or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="{vb}">\n{body}\n</svg>\n')


def yup(h, ox=0.0, oy=0.0):
    """Group transform from y-up coordinates whose point (ox, oy) is the canvas' lower-left."""
    return f"matrix(1 0 0 -1 {f(-ox)} {f(h + oy)})"


def write(folder, name, text):
    full = os.path.join(folder, name)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as fh:
        fh.write(text)


def rot(p, a, c=(0.0, 0.0)):
    s, k = math.sin(a), math.cos(a)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * k - y * s, c[1] + x * s + y * k)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def bez(p0, p1, p2, p3, t):
    u = 1 - t
    return (u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0],
            u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1])


def drop_filter(fid, dx=3, dy=3.5, blur=2.5, opacity=0.3, colour="#5B2A4A"):
    """A soft drop shadow to the lower right (dy is in SVG's y-down pixels)."""
    return (f'<filter id="{fid}" x="-20%" y="-20%" width="140%" height="140%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
            f'<feOffset dx="{dx}" dy="{dy}" result="o"/>'
            f'<feFlood flood-color="{colour}" flood-opacity="{opacity}"/>'
            f'<feComposite in2="o" operator="in"/>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def blur_filter(fid, sd):
    return (f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{sd}"/></filter>')


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, a in ((st + (None,))[:3] for st in stops))
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, a in ((st + (None,))[:3] for st in stops))
    extra = ""
    if fx is not None:
        extra += f' fx="{fx}" fy="{fy}"'
    if units:
        extra += f' gradientUnits="{units}"'
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{extra}>{s}</radialGradient>'


GOLD = [(0, "#FFF1B8"), (0.45, "#E8C063"), (1, "#C9962E")]
ROSE = [(0, "#FBC4D4"), (0.5, "#F27A9B"), (1, "#E8507A")]
CREAM = [(0, "#FFFFFF"), (0.5, "#FFF7EE"), (1, "#F6E6D3")]
SKY = [(0, "#FDE3EC"), (1, "#FFF4E0")]


def text(x, y, s, size, fill, family="Quicksand", weight="bold", anchor="middle", extra=""):
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{family}" font-weight="{weight}" '
            f'font-size="{f(size)}" text-anchor="{anchor}" fill="{fill}" {extra}>{s}</text>')


def pill_label(w, h, label, size, fid="pl", light="#F79AB4", mid="#E8507A", dark="#C23A63", pad=6,
               text_fill="#FFFFFF", rx=None):
    """A rose pill with a gold rim and a white word (y-down SVG pixels, fills w x h)."""
    r = rx if rx is not None else (h - 2 * pad) / 2
    x0, y0, ww, hh = pad, pad, w - 2 * pad - 4, h - 2 * pad - 4
    return f'''<defs>
  {lin(fid + "face", [(0, light), (0.55, mid), (1, dark)])}
  {lin(fid + "rim", GOLD, 0.1, 0, 0.9, 1)}
  {lin(fid + "gloss", [(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)])}
  {drop_filter(fid + "sh", 2.5, 3, 2.2, 0.3)}
</defs>
<g filter="url(#{fid}sh)">
  <rect x="{x0}" y="{y0}" width="{ww}" height="{hh}" rx="{r}" fill="url(#{fid}rim)"/>
  <rect x="{x0 + 4}" y="{y0 + 4}" width="{ww - 8}" height="{hh - 8}" rx="{max(r - 4, 0)}" fill="url(#{fid}face)"/>
  <rect x="{x0 + 14}" y="{y0 + 7}" width="{ww - 28}" height="{(hh - 8) * 0.38}" rx="{max((hh - 8) * 0.19, 0)}" fill="url(#{fid}gloss)"/>
</g>
{text(x0 + ww / 2 + 1.5, y0 + hh / 2 + size * 0.36 + 2, label, size, dark, extra='opacity="0.55"')}
{text(x0 + ww / 2, y0 + hh / 2 + size * 0.36, label, size, text_fill)}'''


def manifest_lines(folder, rows):
    """One manifest line a (out, svg source in art/<folder>/, size, params) row."""
    out = []
    for o, src, size, params in rows:
        line = {"out": o, "kind": "svg", "src": f"art/{folder}/{src}", "size": size}
        if params:
            line["params"] = params
        out.append(json.dumps(line, ensure_ascii=False))
    return out
