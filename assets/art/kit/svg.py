"""Numbers, paths and the SVG wrapper.

Points are (x, y) in a picture's own y-up pixels, origin at the lower left, as the game places
children; `yup` turns such a drawing into SVG's y-down frame. Numbers are written with at most two
decimals and no trailing zeros, so the committed SVGs stay small and stable.
"""
import math


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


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


def mapcmds(cmds, fn):
    return [(c[0],) + tuple(fn(p) for p in c[1:]) for c in cmds]


def mirror(cmds, axis):
    return mapcmds(cmds, lambda p: (2 * axis - p[0], p[1]))


def reverse(cmds):
    """Reverses an open path made of one M and C segments."""
    pts = [cmds[0][1]]
    segs = []
    for c in cmds[1:]:
        segs.append((pts[-1],) + c[1:])
        pts.append(c[-1])
    out = [("M", pts[-1])]
    for s in reversed(segs):
        out.append(("L", s[0]) if len(s) == 2 else ("C", s[2], s[1], s[0]))
    return out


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


def bez_d(p0, p1, p2, p3, t):
    u = 1 - t
    return (3 * u * u * (p1[0] - p0[0]) + 6 * u * t * (p2[0] - p1[0]) + 3 * t * t * (p3[0] - p2[0]),
            3 * u * u * (p1[1] - p0[1]) + 6 * u * t * (p2[1] - p1[1]) + 3 * t * t * (p3[1] - p2[1]))


def tapered(p0, p1, p2, p3, w0, w1, n=16):
    """A filled strand along the cubic p0..p3, w0 wide at p0 narrowing to w1 at p3 (hairs, lashes),
    with a round end at p3."""
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        x, y = bez(p0, p1, p2, p3, t)
        dx, dy = bez_d(p0, p1, p2, p3, t)
        ln = math.hypot(dx, dy) or 1.0
        hw = (w0 + (w1 - w0) * t) / 2
        left.append((x - dy / ln * hw, y + dx / ln * hw))
        right.append((x + dy / ln * hw, y - dx / ln * hw))
    r = max(w1 / 2, 0.01)
    return (smooth(left) + f" A{f(r)},{f(r)} 0 0 1 {pt(right[-1])} "
            + "L" + smooth(list(reversed(right)))[1:] + " Z")


def svg(w, h, body, viewbox=None, extra_attr=""):
    vb = viewbox or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="{vb}"{extra_attr}>\n{body}\n</svg>\n')


def yup(h, ox=0.0, oy=0.0):
    """Group transform from y-up coordinates whose point (ox, oy) is the canvas' lower-left."""
    return f"matrix(1 0 0 -1 {f(-ox)} {f(h + oy)})"


def picture(w, h, defs, body, ox=0.0, oy=0.0):
    """An SVG of w x h whose body is drawn y-up with (ox, oy) at the lower-left corner."""
    return svg(w, h, f"<defs>{defs}</defs>\n<g transform=\"{yup(h, ox, oy)}\">{body}</g>")


def text(x, y, s, size, fill, family="Quicksand", weight="bold", anchor="middle", extra=""):
    """Text in SVG's own y-down pixels."""
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{family}" font-weight="{weight}" '
            f'font-size="{f(size)}" text-anchor="{anchor}" fill="{fill}" {extra}>{s}</text>')


def flip_text(x, y, text, size, fill, family="Quicksand", weight="bold", anchor="middle", extra=""):
    """Text placed in a y-up group: its baseline at (x, y), upright."""
    return (f'<text transform="translate({f(x)} {f(y)}) scale(1 -1)" font-family="{family}" '
            f'font-weight="{weight}" font-size="{size}" fill="{fill}" text-anchor="{anchor}"{extra}>{text}</text>')
