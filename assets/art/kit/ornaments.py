"""Small ornaments several scenes draw: flowers, garlands, lights, lamps, bows, cards, a pill label.

The flowers and lamps are drawn in y-up coordinates (origin lower-left), inside a group flipped
with `yup`; the pill label is in SVG's own y-down pixels.
"""
import math

from kit.paint import GOLD, lin, shadow_filter
from kit.svg import f, text


def tile(p, w=116, h=110):
    """A cream card with a gold rim and a soft plum shadow, as <g id="{p}card">, for thumbnails."""
    return f'''
  <linearGradient id="{p}cream" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#F6E6D3"/></linearGradient>
  <linearGradient id="{p}rim" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.4" stop-color="#E8C063"/><stop offset="1" stop-color="#C9962E"/></linearGradient>
  <filter id="{p}sh" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2.5"/></filter>
  <g id="{p}card">
    <rect x="6" y="7" width="{w - 9}" height="{h - 10}" rx="16" fill="#5B2A4A" opacity="0.28" filter="url(#{p}sh)"/>
    <rect x="3" y="3" width="{w - 9}" height="{h - 10}" rx="16" fill="url(#{p}rim)" stroke="#A87A24" stroke-width="1.5"/>
    <rect x="7" y="7" width="{w - 17}" height="{h - 18}" rx="12" fill="url(#{p}cream)" stroke="#E8C063" stroke-width="1"/>
  </g>'''


def heart_path(x, y, s):
    """A heart of width about 2 s centred at (x, y), y up (lobes on top)."""
    return (f"M {f(x)},{f(y - s)} C {f(x - 0.3 * s)},{f(y - 0.65 * s)} {f(x - s)},{f(y - 0.2 * s)} {f(x - s)},{f(y + 0.3 * s)} "
            f"C {f(x - s)},{f(y + 0.75 * s)} {f(x - 0.5 * s)},{f(y + 0.95 * s)} {f(x - 0.25 * s)},{f(y + 0.9 * s)} "
            f"C {f(x - 0.1 * s)},{f(y + 0.88 * s)} {f(x)},{f(y + 0.75 * s)} {f(x)},{f(y + 0.6 * s)} "
            f"C {f(x)},{f(y + 0.75 * s)} {f(x + 0.1 * s)},{f(y + 0.88 * s)} {f(x + 0.25 * s)},{f(y + 0.9 * s)} "
            f"C {f(x + 0.5 * s)},{f(y + 0.95 * s)} {f(x + s)},{f(y + 0.75 * s)} {f(x + s)},{f(y + 0.3 * s)} "
            f"C {f(x + s)},{f(y - 0.2 * s)} {f(x + 0.3 * s)},{f(y - 0.65 * s)} {f(x)},{f(y - s)} Z")


def shade(c, k):
    """c (#RRGGBB) mixed with black (k < 0) or white (k > 0) by |k|."""
    r, g, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
    t = 255 if k > 0 else 0
    k = abs(k)
    return "#%02X%02X%02X" % tuple(round(v + (t - v) * k) for v in (r, g, b))


def rose(x, y, r, c):
    """A round rose seen from above: petals in rings, darker heart, one highlight."""
    d = shade(c, -0.25) if c.upper() not in ("#FFF7EE", "#FFFFFF") else "#E8C9B0"
    return (f'<g transform="translate({f(x)} {f(y)})">'
            f'<circle r="{f(r)}" fill="{c}" stroke="{d}" stroke-width="{f(max(0.8, r * 0.12))}"/>'
            f'<path d="M {f(-0.55 * r)},{f(0.1 * r)} C {f(-0.5 * r)},{f(0.6 * r)} {f(0.4 * r)},{f(0.7 * r)} {f(0.55 * r)},{f(0.1 * r)} '
            f'M {f(-0.6 * r)},{f(-0.2 * r)} C {f(-0.3 * r)},{f(-0.75 * r)} {f(0.45 * r)},{f(-0.6 * r)} {f(0.6 * r)},{f(-0.15 * r)}" '
            f'fill="none" stroke="{d}" stroke-width="{f(max(0.7, r * 0.11))}" stroke-linecap="round"/>'
            f'<path d="M {f(-0.25 * r)},{f(0)} C {f(-0.2 * r)},{f(0.3 * r)} {f(0.25 * r)},{f(0.3 * r)} {f(0.25 * r)},{f(-0.05 * r)} '
            f'C {f(0.2 * r)},{f(-0.25 * r)} {f(-0.1 * r)},{f(-0.25 * r)} {f(-0.05 * r)},{f(0)}" fill="none" stroke="{d}" '
            f'stroke-width="{f(max(0.7, r * 0.1))}" stroke-linecap="round"/>'
            f'<ellipse cx="{f(-0.35 * r)}" cy="{f(0.4 * r)}" rx="{f(0.28 * r)}" ry="{f(0.16 * r)}" fill="#FFFFFF" opacity="0.5" '
            f'transform="rotate(30 {f(-0.35 * r)} {f(0.4 * r)})"/></g>')


def marigold(x, y, r, c):
    """A marigold (genda) bloom: a ruffled disc with a darker ring."""
    pts = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        rr = r if k % 2 == 0 else r * 0.82
        pts.append(f"{f(x + rr * math.cos(a))},{f(y + rr * math.sin(a))}")
    d = shade(c, -0.2)
    return (f'<polygon points="{" ".join(pts)}" fill="{c}" stroke="{d}" stroke-width="{f(max(0.8, r * 0.12))}" stroke-linejoin="round"/>'
            f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 0.55)}" fill="none" stroke="{d}" stroke-width="{f(max(0.7, r * 0.12))}"/>'
            f'<circle cx="{f(x - 0.3 * r)}" cy="{f(y + 0.3 * r)}" r="{f(r * 0.22)}" fill="#FFFFFF" opacity="0.45"/>')


def leaf(x, y, s, rot):
    return (f'<path d="M 0,0 C {f(0.35 * s)},{f(0.35 * s)} {f(0.3 * s)},{f(0.8 * s)} 0,{f(s)} '
            f'C {f(-0.3 * s)},{f(0.8 * s)} {f(-0.35 * s)},{f(0.35 * s)} 0,0 Z" fill="#5BAA6B" stroke="#3F7E4C" '
            f'stroke-width="1" transform="translate({f(x)} {f(y)}) rotate({f(rot)})"/>')


def bow(x, y, s, c, d):
    """A satin bow with two tails, centred at (x, y)."""
    return (f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})">'
            f'<path d="M -3,-2 L -14,-30 L -6,-27 L -2,-34 L 2,-4 Z M 3,-2 L 14,-30 L 6,-27 L 2,-34 L -2,-4 Z" fill="{c}" stroke="{d}" stroke-width="1.5" stroke-linejoin="round"/>'
            f'<path d="M 0,0 C -8,12 -26,18 -28,6 C -30,-6 -12,-8 0,0 Z M 0,0 C 8,12 26,18 28,6 C 30,-6 12,-8 0,0 Z" fill="{c}" stroke="{d}" stroke-width="1.8" stroke-linejoin="round"/>'
            f'<path d="M -6,2 C -12,8 -20,10 -22,6 M 6,2 C 12,8 20,10 22,6" fill="none" stroke="{d}" stroke-width="1.4" opacity="0.7"/>'
            f'<ellipse cx="0" cy="0" rx="5" ry="6" fill="{c}" stroke="{d}" stroke-width="1.8"/>'
            f'<ellipse cx="-18" cy="9" rx="4" ry="2" fill="#FFFFFF" opacity="0.6" transform="rotate(-20 -18 9)"/></g>')


def sparkle(x, y, r, c="#FFFFFF"):
    return (f'<path d="M {f(x)},{f(y + r)} Q {f(x + 0.15 * r)},{f(y + 0.15 * r)} {f(x + r)},{f(y)} '
            f'Q {f(x + 0.15 * r)},{f(y - 0.15 * r)} {f(x)},{f(y - r)} Q {f(x - 0.15 * r)},{f(y - 0.15 * r)} {f(x - r)},{f(y)} '
            f'Q {f(x - 0.15 * r)},{f(y + 0.15 * r)} {f(x)},{f(y + r)} Z" fill="{c}" opacity="0.9"/>')


def garland(x0, y0, x1, y1, sag, n, c1, c2, r=8):
    """A marigold garland hanging from (x0, y0) to (x1, y1), alternating two colours."""
    out = []
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2 - 2 * sag
    for i in range(n + 1):
        t = i / n
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y1
        out.append(marigold(x, y, r, c1 if i % 2 == 0 else c2))
    return "".join(out)


def fairy_lights(x0, y0, x1, y1, n, sag=14, warm="#FFF1B8"):
    """A wire of glowing bulbs; needs <radialGradient id="bulbglow"> from glow_defs()."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2 - 2 * sag
    out = [f'<path d="M {f(x0)},{f(y0)} Q {f(cx)},{f(cy)} {f(x1)},{f(y1)}" fill="none" stroke="#8C6A50" stroke-width="1.2" opacity="0.7"/>']
    for i in range(1, n):
        t = i / n
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y1
        out.append(f'<circle cx="{f(x)}" cy="{f(y - 3)}" r="9" fill="url(#bulbglow)"/>'
                   f'<circle cx="{f(x)}" cy="{f(y - 3)}" r="2.6" fill="{warm}"/>')
    return "".join(out)


def glow_defs():
    return '''
  <radialGradient id="bulbglow"><stop offset="0" stop-color="#FFF4C8" stop-opacity="0.95"/><stop offset="1" stop-color="#FFF4C8" stop-opacity="0"/></radialGradient>'''


def palm(x, y, s, pot=True):
    """A palm standing on (x, y): a ringed, leaning trunk and drooping fronds; potted if pot."""
    top = (14, 160)
    rings = "".join(f'<ellipse cx="{f(top[0] * t * t)}" cy="{f(top[1] * t + (40 if pot else 0) * (1 - t))}" rx="{f(9 - 3 * t)}" ry="5" '
                    f'fill="#A87A54" stroke="#7A5638" stroke-width="1.2"/>' for t in [k / 14 for k in range(15)])
    fronds = []
    for deg, length in ((200, 80), (165, 95), (135, 85), (100, 70), (65, 85), (35, 95), (0, 80), (250, 50), (290, 50)):
        a = math.radians(deg)
        tip = (top[0] + length * math.cos(a), top[1] + length * math.sin(a) * 0.7 - 0.35 * length)
        mid = ((top[0] + tip[0]) / 2, (top[1] + tip[1]) / 2 + 0.25 * length)
        dx, dy = tip[0] - top[0], tip[1] - top[1]
        n = math.hypot(dx, dy) or 1
        nx, ny = -dy / n * 11, dx / n * 11
        fronds.append(f'<path d="M {f(top[0])},{f(top[1])} Q {f(mid[0] + nx)},{f(mid[1] + ny)} {f(tip[0])},{f(tip[1])} '
                      f'Q {f(mid[0] - nx * 0.3)},{f(mid[1] - ny * 0.3)} {f(top[0])},{f(top[1])} Z" fill="#5BAA6B" stroke="#3F7E4C" stroke-width="1.5"/>'
                      f'<path d="M {f(top[0])},{f(top[1])} Q {f(mid[0] + nx * 0.3)},{f(mid[1] + ny * 0.3)} {f(tip[0])},{f(tip[1])}" '
                      f'fill="none" stroke="#8ACB8E" stroke-width="1.5"/>')
    pot_svg = (f'<path d="M -24,0 L 24,0 L 30,40 L -30,40 Z" fill="url(#goldv)" stroke="#A87A24" stroke-width="2"/>'
               f'<path d="M -30,34 L 30,34" stroke="#C0392B" stroke-width="3"/>') if pot else ""
    return (f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})">{rings}{"".join(fronds)}'
            f'<circle cx="{top[0]}" cy="{top[1]}" r="6" fill="#7A5638"/>{pot_svg}</g>')


def diya(x, y, s=1.0):
    """A clay lamp with its flame; needs bulbglow."""
    return (f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})">'
            f'<circle cx="0" cy="18" r="22" fill="url(#bulbglow)"/>'
            f'<path d="M -16,4 C -12,-6 12,-6 16,4 C 8,8 -8,8 -16,4 Z" fill="#C0392B" stroke="#7A1E1E" stroke-width="1.2"/>'
            f'<path d="M -16,4 C -8,8 8,8 16,4" fill="none" stroke="#E8C063" stroke-width="1.5"/>'
            f'<path d="M 0,6 C -4,12 -3,18 0,24 C 3,18 4,12 0,6 Z" fill="#F9D548"/>'
            f'<path d="M 0,8 C -2,12 -1,15 0,18 C 1,15 2,12 0,8 Z" fill="#FFFFFF"/></g>')


def pill_label(w, h, label, size, fid="pl", light="#F79AB4", mid="#E8507A", dark="#C23A63", pad=6,
               text_fill="#FFFFFF", rx=None):
    """A rose pill with a gold rim and a white word (y-down SVG pixels, fills w x h)."""
    r = rx if rx is not None else (h - 2 * pad) / 2
    x0, y0, ww, hh = pad, pad, w - 2 * pad - 4, h - 2 * pad - 4
    return f'''<defs>
  {lin(fid + "face", [(0, light), (0.55, mid), (1, dark)])}
  {lin(fid + "rim", GOLD, 0.1, 0, 0.9, 1)}
  {lin(fid + "gloss", [(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)])}
  {shadow_filter(fid + "sh", 2.5, 3, 2.2, 0.3, pad=20)}
</defs>
<g filter="url(#{fid}sh)">
  <rect x="{x0}" y="{y0}" width="{ww}" height="{hh}" rx="{r}" fill="url(#{fid}rim)"/>
  <rect x="{x0 + 4}" y="{y0 + 4}" width="{ww - 8}" height="{hh - 8}" rx="{max(r - 4, 0)}" fill="url(#{fid}face)"/>
  <rect x="{x0 + 14}" y="{y0 + 7}" width="{ww - 28}" height="{(hh - 8) * 0.38}" rx="{max((hh - 8) * 0.19, 0)}" fill="url(#{fid}gloss)"/>
</g>
{text(x0 + ww / 2 + 1.5, y0 + hh / 2 + size * 0.36 + 2, label, size, dark, extra='opacity="0.55"')}
{text(x0 + ww / 2, y0 + hh / 2 + size * 0.36, label, size, text_fill)}'''
