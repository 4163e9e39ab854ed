"""The seven wedding backgrounds (640 x 960, y up).

The couple stands in the middle (bride x 125..395, groom x 265..565, heads near y 700, feet under
the 105-tall bar), so every scene keeps its centre calm and puts its detail at the edges and the
top: a floor up to about y 300, the set piece behind the couple, frames and garlands at the sides.
Background 1 (the mandap) is also the dress-up backdrop, where the bars cover x 390..640.
"""
import math
import random

from kit.ornaments import diya, fairy_lights, garland, glow_defs, leaf, marigold, palm, rose, sparkle
from kit.paint import gold_defs, lin
from kit.svg import f, svg, yup

W, H = 640, 960


def defs(*extra):
    return "<defs>" + gold_defs() + glow_defs() + '''
  <filter id="blur4" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="4"/></filter>
  <filter id="blur12" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="12"/></filter>
  <radialGradient id="glowwhite"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>
  <filter id="dsh" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur in="SourceAlpha" stdDeviation="4"/><feOffset dx="3" dy="4" result="o"/>
    <feFlood flood-color="#5B2A4A" flood-opacity="0.3"/><feComposite in2="o" operator="in"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>''' + "".join(extra) + "</defs>"


def vgrad(id_, stops):
    """A vertical gradient, stops from the top (0) to the bottom (1) of the picture."""
    return lin(id_, stops)


def hgrad(id_, stops):
    return lin(id_, stops, 0, 0, 1, 0)


def petals(n, seed, y0, y1, colours=("#F27A9B", "#E8507A", "#FBC4D4")):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(y0, y1)
        out.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rnd.uniform(4, 7))}" ry="{f(rnd.uniform(2.5, 4))}" '
                   f'fill="{rnd.choice(colours)}" opacity="0.85" transform="rotate({rnd.randint(0, 180)} {f(x)} {f(y)})"/>')
    return "".join(out)


def sparkles(n, seed, y0, y1, c="#FFFFFF"):
    rnd = random.Random(seed)
    return "".join(sparkle(rnd.uniform(0, W), rnd.uniform(y0, y1), rnd.uniform(4, 9), c) for _ in range(n))


def bokeh(n, seed, y0, y1, colours):
    rnd = random.Random(seed)
    return "".join(f'<circle cx="{f(rnd.uniform(0, W))}" cy="{f(rnd.uniform(y0, y1))}" r="{f(rnd.uniform(8, 26))}" '
                   f'fill="{rnd.choice(colours)}" opacity="{f(rnd.uniform(0.12, 0.3))}"/>' for _ in range(n))


def drape(x_top0, x_top1, tie_x, tie_y, bottom, c, d, left=True):
    """A curtain hanging from the top edge, gathered at a tie-back."""
    folds = []
    for k in range(5):
        t = k / 4
        xt = x_top0 + (x_top1 - x_top0) * t
        folds.append(f'<path d="M {f(xt)},{H} C {f(xt)},{f(tie_y + 160)} {f(tie_x + (xt - tie_x) * 0.2)},{f(tie_y + 60)} {f(tie_x)},{f(tie_y)}" '
                     f'fill="none" stroke="{d}" stroke-width="3" opacity="0.45"/>')
    edge = x_top0 if left else x_top1
    outer = x_top1 if left else x_top0
    body = (f'M {f(x_top0)},{H} L {f(x_top1)},{H} C {f(outer + (tie_x - outer) * 0.2)},{f(tie_y + 180)} {f(tie_x + 6)},{f(tie_y + 60)} {f(tie_x)},{f(tie_y)} '
            f'C {f(tie_x - 4)},{f(tie_y - 60)} {f(edge + (tie_x - edge) * 0.5)},{f(bottom + 60)} {f(edge)},{f(bottom)} Z')
    return (f'<path d="{body}" fill="{c}" stroke="{d}" stroke-width="2"/>' + "".join(folds)
            + f'<ellipse cx="{f(tie_x)}" cy="{f(tie_y)}" rx="12" ry="8" fill="url(#goldr)" stroke="#A87A24" stroke-width="1.5"/>'
            + f'<path d="M {f(tie_x)},{f(tie_y - 6)} L {f(tie_x - 3)},{f(tie_y - 40)} L {f(tie_x + 5)},{f(tie_y - 40)} Z" fill="url(#goldv)"/>')


def pillar(x, y0, y1, w, body="#FFF7EE", line="#E8C063"):
    return (f'<rect x="{f(x - w / 2)}" y="{f(y0)}" width="{f(w)}" height="{f(y1 - y0)}" fill="url(#pillar)" stroke="{line}" stroke-width="2"/>'
            f'<rect x="{f(x - w / 2 - 6)}" y="{f(y0)}" width="{f(w + 12)}" height="18" rx="3" fill="url(#goldv)" stroke="#A87A24" stroke-width="1.5"/>'
            f'<rect x="{f(x - w / 2 - 6)}" y="{f(y1 - 18)}" width="{f(w + 12)}" height="18" rx="3" fill="url(#goldv)" stroke="#A87A24" stroke-width="1.5"/>'
            f'<path d="M {f(x)},{f(y0 + 24)} L {f(x)},{f(y1 - 24)}" stroke="{line}" stroke-width="2" stroke-dasharray="6 6" opacity="0.7"/>')


def pillar_defs(light="#FFFFFF", mid="#FFF7EE", dark="#E6D2BA"):
    return hgrad("pillar", [(0, dark), (0.3, light), (0.6, mid), (1, dark)])


def toran(x0, x1, y, n, length, c1="#F2B705", c2="#F28C28"):
    """Marigold strings hanging straight down from a line at y, ending in a rose and a tassel."""
    out = []
    for i in range(n):
        x = x0 + (x1 - x0) * i / (n - 1)
        L = length * (0.75 + 0.25 * math.cos(i * 1.3))
        k = int(L // 13)
        out.append(f'<path d="M {f(x)},{y} L {f(x)},{f(y - L)}" stroke="#5BAA6B" stroke-width="1.5"/>')
        for j in range(k):
            out.append(marigold(x, y - 6 - j * 13, 7, c1 if (i + j) % 2 == 0 else c2))
        out.append(rose(x, y - L - 6, 6, "#E8507A"))
    return "".join(out)


def kalash(x, y, s=1.0):
    return (f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})">'
            f'<path d="M -26,0 C -36,20 -36,50 -18,62 L -12,70 L 12,70 L 18,62 C 36,50 36,20 26,0 Z" fill="url(#goldr)" stroke="#A87A24" stroke-width="2"/>'
            f'<path d="M -30,28 C -10,22 10,22 30,28" fill="none" stroke="#C0392B" stroke-width="4"/>'
            + "".join(leaf(0, 70, 30, a) for a in (-60, -30, 0, 30, 60))
            + f'<ellipse cx="0" cy="96" rx="16" ry="19" fill="#A0643A" stroke="#6E4424" stroke-width="2"/>'
            f'<path d="M -8,108 C -4,116 4,116 8,108" fill="none" stroke="#5A3A1A" stroke-width="3"/></g>')


def lantern(x, y, s, c):
    return (f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})">'
            f'<path d="M 0,60 L 0,30" stroke="#A87A24" stroke-width="2"/>'
            f'<circle cx="0" cy="0" r="34" fill="url(#bulbglow)"/>'
            f'<path d="M -12,26 L 12,26 L 16,20 C 18,6 18,-6 16,-20 L 12,-26 L -12,-26 L -16,-20 C -18,-6 -18,6 -16,20 Z" fill="{c}" stroke="#A87A24" stroke-width="2"/>'
            f'<path d="M -14,20 L 14,20 M -14,-20 L 14,-20 M 0,26 L 0,-26" stroke="url(#goldv)" stroke-width="2.5"/>'
            f'<ellipse cx="0" cy="0" rx="8" ry="12" fill="#FFF4C8" opacity="0.8"/>'
            f'<path d="M 0,-26 L 0,-40" stroke="#C0392B" stroke-width="3"/></g>')


def rose_bush(x, y, s, seed, cols=("#E8507A", "#FFF7EE", "#F27A9B", "#C0392B")):
    rnd = random.Random(seed)
    out = [f'<ellipse cx="{f(x)}" cy="{f(y + 30 * s)}" rx="{f(70 * s)}" ry="{f(40 * s)}" fill="#4F9A5E"/>']
    for _ in range(14):
        a = rnd.uniform(0, 2 * math.pi)
        out.append(leaf(x + 60 * s * math.cos(a), y + 30 * s + 30 * s * math.sin(a), 22 * s, rnd.uniform(-180, 180)))
    for _ in range(10):
        out.append(rose(x + rnd.uniform(-55, 55) * s, y + rnd.uniform(10, 60) * s, rnd.uniform(11, 15) * s, rnd.choice(cols)))
    return "".join(out)


# ------------------------------------------------------------------------------------------

def bg_mandap():
    ex = (vgrad("sky", [(0, "#FBE0D0"), (0.55, "#FFF4E0"), (1, "#FDE3EC")]) + vgrad("carpet", [(0, "#C0392B"), (1, "#7A1E1E")])
          + vgrad("floor", [(0, "#F6E6D3"), (1, "#E8CDB0")]) + pillar_defs()
          + vgrad("canopy", [(0, "#E8507A"), (1, "#9E2A2B")]))
    back_pillars = pillar(150, 300, 720, 26) + pillar(490, 300, 720, 26)
    canopy = ('<path d="M 20,760 L 620,760 L 620,800 L 20,800 Z" fill="url(#canopy)" stroke="#C9962E" stroke-width="3"/>'
              '<path d="M 20,800 L 320,930 L 620,800 Z" fill="url(#canopy)" stroke="#C9962E" stroke-width="4"/>'
              '<path d="M 120,800 L 320,890 L 520,800" fill="none" stroke="url(#goldh)" stroke-width="6"/>'
              '<path d="M 220,800 L 320,850 L 420,800" fill="none" stroke="url(#goldh)" stroke-width="5"/>'
              '<path d="M 320,930 L 320,960" stroke="url(#goldv)" stroke-width="8"/><circle cx="320" cy="935" r="12" fill="url(#goldr)" stroke="#A87A24" stroke-width="2"/>'
              + "".join(f'<path d="M {x},760 C {x + 8},744 {x + 22},744 {x + 30},760 Z" fill="url(#goldv)" stroke="#A87A24" stroke-width="1.5"/>'
                        for x in range(20, 620, 30))
              + "".join(f'<circle cx="{x}" cy="780" r="4" fill="#FFF1B8"/>' for x in range(35, 620, 30)))
    front = pillar(40, 110, 760, 44) + pillar(600, 110, 760, 44)
    carpet = ('<path d="M 230,300 L 410,300 L 560,0 L 80,0 Z" fill="url(#carpet)"/>'
              '<path d="M 236,300 L 404,300 L 548,0 L 92,0 Z" fill="none" stroke="url(#goldh)" stroke-width="5"/>'
              '<path d="M 250,300 L 390,300 L 520,0 L 120,0 Z" fill="none" stroke="#E8C063" stroke-width="2" stroke-dasharray="4 6"/>')
    diyas = "".join(diya(x, y, 0.9) for x, y in [(80, 250), (140, 200), (500, 200), (560, 250), (120, 120), (520, 120)])
    body = f'''{defs(ex)}
<rect width="{W}" height="{H}" fill="url(#sky)"/>
<g transform="{yup(H)}">
  <circle cx="320" cy="600" r="260" fill="url(#glowwhite)" opacity="0.7"/>
  {bokeh(26, 11, 320, 760, ["#F2B705", "#F27A9B", "#FFFFFF"])}
  <path d="M 0,0 L 0,300 L 640,300 L 640,0 Z" fill="url(#floor)"/>
  <path d="M 0,300 L 640,300 L 640,310 L 0,310 Z" fill="url(#goldv)"/>
  {back_pillars}
  {toran(160, 480, 720, 9, 150, "#F2B705", "#F28C28")}
  {garland(150, 720, 490, 720, 30, 18, "#E8507A", "#FFF7EE", 8)}
  {carpet}
  {petals(40, 3, 0, 300)}
  {front}
  {drape(0, 120, 40, 520, 420, "#E8507A", "#C23A63", True)}
  {drape(520, 640, 600, 520, 420, "#E8507A", "#C23A63", False)}
  {canopy}
  {toran(40, 600, 756, 17, 110)}
  {kalash(40, 110, 0.9)}{kalash(600, 110, 0.9)}
  {diyas}
  {sparkles(14, 5, 300, 900)}
</g>'''
    return svg(W, H, body)


def bg_garden():
    ex = (vgrad("sky", [(0, "#CFE8FA"), (0.6, "#FDE3EC"), (1, "#FFF4E0")]) + vgrad("lawn", [(0, "#A8D890"), (1, "#5BAA6B")])
          + vgrad("hedge", [(0, "#6FB878"), (1, "#3F7E4C")]) + vgrad("path", [(0, "#FFF7EE"), (1, "#F6E6D3")]))
    rnd = random.Random(7)
    trees = "".join(
        f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{f(r * 0.9)}" fill="{c}"/>' for x, y, r, c in
        [(40, 520, 120, "#7CC084"), (600, 520, 120, "#7CC084"), (120, 470, 90, "#6FB878"), (520, 470, 90, "#6FB878"),
         (-20, 440, 100, "#5BAA6B"), (660, 440, 100, "#5BAA6B")])
    blossoms = "".join(f'<circle cx="{f(rnd.uniform(-20, 200) if i % 2 else rnd.uniform(440, 660))}" cy="{f(rnd.uniform(380, 620))}" r="{f(rnd.uniform(5, 9))}" fill="{rnd.choice(["#FBC4D4", "#FFFFFF", "#F27A9B"])}"/>' for i in range(70))
    arch_roses = []
    for k in range(44):
        t = k / 43
        a = math.pi * t
        x = 320 - 190 * math.cos(a)
        y = 560 + 250 * math.sin(a) ** 0.9
        arch_roses.append(leaf(x + 8 * math.cos(k), y + 6 * math.sin(k), 16, k * 37 % 360))
        arch_roses.append(rose(x, y, 14 if k % 3 else 17, ["#FFF7EE", "#F27A9B", "#E8507A", "#FBC4D4"][k % 4]))
    legs = ('<path d="M 124,300 L 124,560 M 516,300 L 516,560" stroke="#FFF7EE" stroke-width="16"/>'
            '<path d="M 124,300 L 124,560 M 516,300 L 516,560" stroke="#E8C063" stroke-width="3" stroke-dasharray="10 8"/>')
    for x in (124, 516):
        for y in range(320, 560, 26):
            arch_roses.append(rose(x + (6 if y % 52 else -6), y, 11, "#F27A9B" if y % 52 else "#FFF7EE"))
    body = f'''{defs(ex)}
<rect width="{W}" height="{H}" fill="url(#sky)"/>
<g transform="{yup(H)}">
  <g fill="#FFFFFF" opacity="0.85"><ellipse cx="120" cy="860" rx="70" ry="20"/><ellipse cx="160" cy="874" rx="44" ry="22"/><ellipse cx="500" cy="820" rx="60" ry="16"/></g>
  {trees}{blossoms}
  <path d="M 0,300 C 100,330 200,340 320,340 C 440,340 540,330 640,300 L 640,400 C 540,420 440,430 320,430 C 200,430 100,420 0,400 Z" fill="url(#hedge)"/>
  {"".join(f'<ellipse cx="{x}" cy="{405 + (x * 7) % 20}" rx="40" ry="22" fill="#6FB878"/>' for x in range(0, 660, 60))}
  <path d="M 0,0 L 0,330 C 200,350 440,350 640,330 L 640,0 Z" fill="url(#lawn)"/>
  <path d="M 250,340 L 390,340 L 520,0 L 120,0 Z" fill="url(#path)" opacity="0.9"/>
  {legs}
  {"".join(arch_roses)}
  {fairy_lights(0, 900, 200, 760, 12)}{fairy_lights(440, 760, 640, 900, 12)}{fairy_lights(160, 860, 480, 860, 16, sag=22)}
  {lantern(40, 660, 0.9, "#F27A9B")}{lantern(600, 660, 0.9, "#F27A9B")}
  {rose_bush(40, 190, 1.1, 1)}{rose_bush(600, 190, 1.1, 2)}{rose_bush(20, 40, 1.3, 3)}{rose_bush(620, 40, 1.3, 4)}
  {petals(30, 9, 0, 330)}
  {sparkles(10, 8, 500, 940)}
</g>'''
    return svg(W, H, body)


def bg_palace():
    ex = (vgrad("sky", [(0, "#F7B89A"), (0.45, "#FBC4D4"), (1, "#FFF4E0")]) + vgrad("wall", [(0, "#FFF7EE"), (1, "#F3DCC4")])
          + vgrad("water", [(0, "#9ED4E8"), (1, "#5FA8C8")]) + vgrad("stone", [(0, "#F6E6D3"), (1, "#E2C6A8")]) + pillar_defs())

    def dome(x, y, r):
        return (f'<path d="M {x - r},{y} C {x - r},{y + r * 1.2} {x - r * 0.2},{y + r * 1.3} {x},{y + r * 1.7} '
                f'C {x + r * 0.2},{y + r * 1.3} {x + r},{y + r * 1.2} {x + r},{y} Z" fill="url(#wall)" stroke="#C9962E" stroke-width="2.5"/>'
                f'<path d="M {x},{y + r * 1.7} L {x},{y + r * 2.1}" stroke="url(#goldv)" stroke-width="4"/><circle cx="{x}" cy="{y + r * 1.75}" r="{r * 0.1}" fill="url(#goldr)"/>')

    def arch(x, y, w, h, fill="#E9A8B8"):
        return (f'<path d="M {x - w / 2},{y} L {x - w / 2},{y + h - w * 0.5} C {x - w / 2},{y + h - w * 0.1} {x - w * 0.15},{y + h - 6} {x},{y + h} '
                f'C {x + w * 0.15},{y + h - 6} {x + w / 2},{y + h - w * 0.1} {x + w / 2},{y + h - w * 0.5} L {x + w / 2},{y} Z" fill="{fill}" stroke="#C9962E" stroke-width="2.5"/>')
    upper = "".join(arch(x, 560, 40, 90, "#C9839A") for x in range(40, 640, 70))
    lower = "".join(arch(x, 340, 64, 170, "#B86E8A") for x in (40, 130, 510, 600))
    body = f'''{defs(ex)}
<rect width="{W}" height="{H}" fill="url(#sky)"/>
<g transform="{yup(H)}">
  <circle cx="320" cy="640" r="120" fill="#FFF1B8" opacity="0.6" filter="url(#blur12)"/>
  <circle cx="320" cy="640" r="60" fill="#FFF7EE" opacity="0.8"/>
  {dome(320, 700, 110)}
  <path d="M 0,340 L 640,340 L 640,700 L 0,700 Z" fill="url(#wall)" stroke="#E8C063" stroke-width="2"/>
  {dome(60, 700, 40)}{dome(580, 700, 40)}{dome(190, 700, 30)}{dome(450, 700, 30)}
  <path d="M 0,700 L 640,700 L 640,716 L 0,716 Z" fill="url(#goldv)"/>
  {"".join(f'<path d="M {x},716 L {x + 8},734 L {x + 16},716 Z" fill="#FFF7EE" stroke="#E8C063" stroke-width="1.2"/>' for x in range(0, 640, 16))}
  {upper}
  <path d="M 0,540 L 640,540 L 640,556 L 0,556 Z" fill="url(#goldv)"/>
  {lower}
  {arch(320, 340, 220, 330, "#9C5A7A")}
  <path d="M 220,340 L 220,560 C 220,620 270,650 320,670 C 370,650 420,620 420,560 L 420,340 Z" fill="#FBC4D4" opacity="0.35"/>
  {garland(210, 600, 430, 600, 30, 14, "#F2B705", "#E8507A")}
  {fairy_lights(0, 540, 320, 520, 18, 10)}{fairy_lights(320, 520, 640, 540, 18, 10)}
  <path d="M 0,0 L 0,340 L 640,340 L 640,0 Z" fill="url(#stone)"/>
  <path d="M 120,330 L 520,330 L 600,210 L 40,210 Z" fill="url(#water)" stroke="url(#goldh)" stroke-width="5"/>
  <path d="M 200,300 L 440,300 M 150,260 L 490,260 M 110,230 L 530,230" stroke="#FFFFFF" stroke-width="3" opacity="0.45" stroke-linecap="round"/>
  {"".join(f'<g transform="translate({x} {y})"><ellipse rx="18" ry="6" fill="#5BAA6B"/><path d="M -8,2 C -6,14 -2,18 0,22 C 2,18 6,14 8,2 Z" fill="#F27A9B" stroke="#C23A63" stroke-width="1"/><path d="M -14,2 C -12,10 -8,12 -4,14 L 0,4 Z M 14,2 C 12,10 8,12 4,14 L 0,4 Z" fill="#FBC4D4"/></g>' for x, y in [(140, 240), (500, 245), (230, 290), (420, 290)])}
  {"".join(diya(x, 330, 0.7) for x in range(130, 520, 40))}
  {pillar(20, 0, 520, 36)}{pillar(620, 0, 520, 36)}
  {lantern(80, 470, 0.9, "#E8507A")}{lantern(560, 470, 0.9, "#E8507A")}
  {"".join(f'<rect x="{x - 22}" y="{y}" width="44" height="30" rx="6" fill="url(#goldr)" stroke="#A87A24" stroke-width="1.5"/>' for x, y in [(90, 150), (550, 150)])}
  {rose_bush(90, 180, 0.8, 5)}{rose_bush(550, 180, 0.8, 6)}
  {petals(26, 12, 0, 200)}
  {sparkles(10, 13, 720, 950)}
</g>'''
    return svg(W, H, body)


def bg_beach():
    ex = (vgrad("sky", [(0, "#8E7CC3"), (0.35, "#F27A9B"), (0.7, "#F7B89A"), (1, "#FFF1B8")])
          + vgrad("sea", [(0, "#F2A0A8"), (0.3, "#6FB8D8"), (1, "#3F88B0")])
          + vgrad("sand", [(0, "#FBE7C6"), (1, "#EBC99A")])
          + vgrad("cloth", [(0, "#FFFFFF"), (1, "#FBC4D4")]))
    arch = ('<path d="M 110,300 L 110,720 M 530,300 L 530,720" stroke="#F6E6D3" stroke-width="14"/>'
            '<path d="M 96,720 L 544,720 L 544,740 L 96,740 Z" fill="#F6E6D3" stroke="#C9962E" stroke-width="2"/>'
            '<path d="M 110,720 C 140,600 100,480 80,320 C 110,330 130,330 140,320 C 150,480 180,600 200,720 Z" fill="url(#cloth)" opacity="0.92"/>'
            '<path d="M 530,720 C 500,600 540,480 560,320 C 530,330 510,330 500,320 C 490,480 460,600 440,720 Z" fill="url(#cloth)" opacity="0.92"/>'
            '<path d="M 110,720 C 220,660 420,660 530,720" fill="none" stroke="#FFFFFF" stroke-width="22" opacity="0.9"/>'
            '<path d="M 110,720 C 220,660 420,660 530,720" fill="none" stroke="#FBC4D4" stroke-width="8"/>')
    flowers = []
    for k in range(13):
        x = 96 + k * 37
        flowers.append(leaf(x - 6, 742, 16, 40) + leaf(x + 6, 742, 16, -40) + rose(x, 742, 13 if k % 2 else 16, ["#E8507A", "#FFF7EE", "#F27A9B"][k % 3]))
    for x in (110, 530):
        for y in (440, 560, 660):
            flowers.append(rose(x, y, 12, "#E8507A") + rose(x + 10, y - 14, 9, "#FFF7EE"))
    shells = "".join(f'<path d="M {x - 8},{y} C {x - 8},{y + 10} {x + 8},{y + 10} {x + 8},{y} Z" fill="#FFF7EE" stroke="#E8C9B0" stroke-width="1.5"/>'
                     for x, y in [(60, 60), (590, 90), (200, 40), (470, 30)])
    body = f'''{defs(ex)}
<rect width="{W}" height="{H}" fill="url(#sky)"/>
<g transform="{yup(H)}">
  <circle cx="320" cy="370" r="150" fill="#FFF1B8" opacity="0.6" filter="url(#blur12)"/>
  <circle cx="320" cy="360" r="70" fill="#FFE08A"/>
  <g fill="#FFFFFF" opacity="0.55"><ellipse cx="140" cy="800" rx="90" ry="16"/><ellipse cx="500" cy="860" rx="110" ry="18"/><ellipse cx="460" cy="700" rx="70" ry="12"/></g>
  <path d="M 0,0 L 0,360 L 640,360 L 640,0 Z" fill="url(#sea)"/>
  <path d="M 250,350 L 390,350 M 210,330 L 430,330 M 260,310 L 380,310" stroke="#FFF1B8" stroke-width="5" stroke-linecap="round" opacity="0.8"/>
  <path d="M 0,0 L 0,230 C 120,250 220,240 320,250 C 420,260 520,240 640,230 L 640,0 Z" fill="url(#sand)"/>
  <path d="M 0,230 C 120,250 220,240 320,250 C 420,260 520,240 640,230" fill="none" stroke="#FFFFFF" stroke-width="8" opacity="0.8"/>
  {palm(10, 180, 2.0, False)}<g transform="translate(640 0) scale(-1 1)">{palm(10, 180, 2.0, False)}</g>
  {arch}{"".join(flowers)}
  {"".join(rose(x0 + (x1 - x0) * t, 236 * t, 11 - 6 * t, ["#E8507A", "#FFF7EE", "#F27A9B"][k % 3]) for x0, x1 in ((120, 250), (520, 390)) for k, t in enumerate([i / 12 for i in range(13)]))}
  {"".join(lantern(x, y, 0.8, "#F6E6D3") for x, y in [(60, 120), (580, 120)])}
  {shells}
  {petals(24, 21, 0, 230, ("#FFFFFF", "#F27A9B", "#FBC4D4"))}
  {sparkles(16, 22, 600, 950)}
</g>'''
    return svg(W, H, body)


def bg_reception():
    ex = (vgrad("sky", [(0, "#3A2458"), (0.6, "#6B3A7A"), (1, "#9B4A80")]) + vgrad("stage", [(0, "#F27A9B"), (1, "#A8264F")])
          + vgrad("floor", [(0, "#5B2A4A"), (1, "#2E1830")]) + vgrad("panel", [(0, "#FFF7EE"), (1, "#F6E6D3")]))
    curtain = "".join(fairy_lights(x, 960, x + 2, 300, 16, sag=0) for x in range(10, 640, 34))
    wall_roses = []
    rnd = random.Random(31)
    row = 0
    for y in range(312, 820, 22):
        for x in range(100 + (row % 2) * 12, 545, 24):
            if y > 640 and ((x - 320) / 222) ** 2 + ((y - 640) / 180) ** 2 > 1:
                continue
            in_heart = ((x - 320) / 110) ** 2 + ((y - 560 - 0.55 * abs(x - 320)) / 80) ** 2 < 1
            col = rnd.choice(["#E8507A", "#C0392B", "#F27A9B"]) if in_heart else rnd.choice(["#FFF7EE", "#FFFFFF", "#FBC4D4", "#FFF7EE"])
            wall_roses.append(rose(x + rnd.uniform(-2, 2), y + rnd.uniform(-2, 2), 13.5, col))
        row += 1
    chand = ('<path d="M 320,960 L 320,880" stroke="url(#goldv)" stroke-width="3"/>'
             '<path d="M 260,880 C 270,850 370,850 380,880 Z" fill="url(#goldr)" stroke="#A87A24" stroke-width="2"/>'
             + "".join(f'<path d="M {x},{y} L {x},{y - 26}" stroke="#FFFFFF" stroke-width="1.5" opacity="0.8"/>'
                       f'<path d="M {x},{y - 26} L {x - 4},{y - 34} L {x},{y - 44} L {x + 4},{y - 34} Z" fill="#E2F0FA" stroke="#FFFFFF" stroke-width="1"/>'
                       for x, y in [(268, 874), (286, 866), (304, 862), (320, 860), (336, 862), (354, 866), (372, 874)])
             + '<circle cx="320" cy="850" r="60" fill="url(#bulbglow)"/>')
    body = f'''{defs(ex)}
<rect width="{W}" height="{H}" fill="url(#sky)"/>
<g transform="{yup(H)}">
  {bokeh(40, 41, 300, 960, ["#F27A9B", "#FFFFFF", "#C8A2E8"])}
  {curtain}
  <path d="M 90,300 L 90,640 C 90,780 200,820 320,830 C 440,820 550,780 550,640 L 550,300 Z" fill="url(#panel)" stroke="url(#goldh)" stroke-width="10"/>
  <path d="M 110,300 L 110,636 C 110,760 210,800 320,808 C 430,800 530,760 530,636 L 530,300 Z" fill="none" stroke="#E8C063" stroke-width="2" stroke-dasharray="5 6"/>
  {"".join(wall_roses)}
  {"".join(sparkle(320 + 150 * math.cos(a), 590 + 120 * math.sin(a), 6, "#FFF1B8") for a in [k * math.pi / 5 for k in range(10)])}
  <path d="M 0,0 L 0,300 L 640,300 L 640,0 Z" fill="url(#stage)"/>
  <path d="M 0,300 L 640,300 L 640,290 L 0,290 Z" fill="url(#goldv)"/>
  <path d="M 230,290 L 410,290 L 540,0 L 100,0 Z" fill="#FFF7EE" opacity="0.55"/>
  <path d="M 230,290 L 100,0 M 410,290 L 540,0" stroke="url(#goldh)" stroke-width="4"/>
  {rose_bush(60, 290, 1.0, 32, ("#FFF7EE", "#FBC4D4", "#F27A9B"))}{rose_bush(580, 290, 1.0, 33, ("#FFF7EE", "#FBC4D4", "#F27A9B"))}{rose_bush(30, 120, 1.2, 34)}{rose_bush(610, 120, 1.2, 35)}
  {petals(30, 44, 0, 290, ("#FFFFFF", "#E8507A", "#C0392B"))}
  {chand}
  {lantern(30, 520, 0.9, "#9B72CF")}{lantern(610, 520, 0.9, "#9B72CF")}
  {sparkles(20, 42, 200, 950, "#FFF1B8")}
</g>'''
    return svg(W, H, body)


def bg_lake():
    ex = (vgrad("sky", [(0, "#1E2A5A"), (0.55, "#5A3A7A"), (1, "#E88A8A")]) + vgrad("lake", [(0, "#6A4A8A"), (1, "#1E2A5A")])
          + vgrad("bank", [(0, "#F6E6D3"), (1, "#D8BC9A")]) + vgrad("temple", [(0, "#F6D8B0"), (1, "#C98E5E")]) + pillar_defs())
    rnd = random.Random(51)
    stars = "".join(f'<circle cx="{f(rnd.uniform(0, 640))}" cy="{f(rnd.uniform(620, 960))}" r="{f(rnd.uniform(1, 2.4))}" fill="#FFFFFF" opacity="{f(rnd.uniform(0.5, 1))}"/>' for _ in range(60))
    sky_lanterns = "".join(
        f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})"><circle r="26" fill="url(#bulbglow)"/>'
        f'<path d="M -10,14 L 10,14 L 7,-14 L -7,-14 Z" fill="#F9A048" stroke="#C9662E" stroke-width="1.5"/>'
        f'<ellipse cx="0" cy="-12" rx="6" ry="2" fill="#FFF4C8"/></g>'
        for x, y, s in [(90, 760, 1.0), (160, 850, 0.7), (520, 800, 0.9), (580, 700, 0.6), (430, 900, 0.6), (250, 900, 0.5), (60, 640, 0.6)])
    temple = ('<path d="M 250,400 L 250,470 L 390,470 L 390,400 Z" fill="url(#temple)" stroke="#A8714F" stroke-width="2"/>'
              '<path d="M 270,470 C 270,520 300,560 320,600 C 340,560 370,520 370,470 Z" fill="url(#temple)" stroke="#A8714F" stroke-width="2"/>'
              '<path d="M 320,600 L 320,622" stroke="url(#goldv)" stroke-width="3"/><path d="M 320,622 L 334,616 L 320,610 Z" fill="#F28C28"/>'
              '<path d="M 200,400 L 200,440 L 250,440 L 250,400 Z M 390,400 L 390,440 L 440,440 L 440,400 Z" fill="url(#temple)" stroke="#A8714F" stroke-width="2"/>'
              '<path d="M 205,440 C 210,470 225,480 225,490 C 225,480 240,470 245,440 Z M 395,440 C 400,470 415,480 415,490 C 415,480 430,470 435,440 Z" fill="url(#temple)" stroke="#A8714F" stroke-width="2"/>'
              '<path d="M 300,400 L 300,440 C 300,452 340,452 340,440 L 340,400 Z" fill="#F9D548" opacity="0.8"/>'
              + "".join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#FFF1B8"/>' for x in range(256, 390, 12) for y in (465,)))
    floating = "".join(diya(x, y, s) for x, y, s in [(120, 330, 0.8), (200, 300, 0.7), (450, 320, 0.8), (530, 290, 0.7),
                                                     (80, 270, 0.9), (570, 340, 0.6), (300, 350, 0.5), (380, 340, 0.5)])
    lotus = "".join(f'<g transform="translate({x} {y})"><ellipse rx="22" ry="7" fill="#3F7E4C"/><path d="M -10,2 C -8,18 -2,22 0,28 C 2,22 8,18 10,2 Z" fill="#FBC4D4" stroke="#E8507A" stroke-width="1"/>'
                    f'<path d="M -18,2 C -14,12 -8,14 -4,16 L 0,4 Z M 18,2 C 14,12 8,14 4,16 L 0,4 Z" fill="#F27A9B"/></g>' for x, y in [(40, 330), (600, 300), (250, 280)])
    body = f'''{defs(ex)}
<rect width="{W}" height="{H}" fill="url(#sky)"/>
<g transform="{yup(H)}">
  {stars}
  <circle cx="500" cy="860" r="50" fill="#FFF7EE"/><circle cx="500" cy="860" r="90" fill="url(#glowwhite)" opacity="0.5"/>
  <circle cx="482" cy="870" r="8" fill="#F6E6D3"/><circle cx="512" cy="846" r="6" fill="#F6E6D3"/>
  {sky_lanterns}
  <path d="M 0,400 C 60,440 120,430 180,420 L 460,420 C 520,430 580,440 640,400 Z" fill="#3A2A5A"/>
  {temple}
  <path d="M 0,0 L 0,400 L 640,400 L 640,0 Z" fill="url(#lake)"/>
  <path d="M 300,400 L 340,400 L 360,200 L 280,200 Z" fill="#F9D548" opacity="0.18"/>
  {"".join(f'<path d="M {x},{y} L {x + 60},{y}" stroke="#FFF1B8" stroke-width="2.5" opacity="0.35" stroke-linecap="round"/>' for x, y in [(80, 380), (460, 370), (280, 250), (120, 220), (480, 240)])}
  {floating}{lotus}
  <path d="M 0,0 L 0,200 C 200,220 440,220 640,200 L 640,0 Z" fill="url(#bank)"/>
  <path d="M 0,200 C 200,220 440,220 640,200" fill="none" stroke="url(#goldh)" stroke-width="6"/>
  {"".join(diya(x, 206 + 6 * math.sin(x / 50), 0.8) for x in range(20, 640, 56))}
  {pillar(24, 0, 620, 40)}{pillar(616, 0, 620, 40)}
  {garland(24, 600, 170, 620, 30, 9, "#F2B705", "#F28C28")}{garland(470, 620, 616, 600, 30, 9, "#F2B705", "#F28C28")}
  {toran(24, 24, 600, 2, 120)}{toran(616, 616, 600, 2, 120)}
  {petals(16, 52, 0, 200)}
</g>'''
    return svg(W, H, body)


def bg_haldi():
    ex = (vgrad("sky", [(0, "#FFF4C8"), (1, "#FFE08A")]) + vgrad("floor", [(0, "#F9D548"), (1, "#E0A820")])
          + vgrad("umb", [(0, "#F28C28"), (1, "#C0392B")]) + vgrad("wall", [(0, "#FFF7EE"), (1, "#FBE7C6")]))
    strings = "".join(toran(x, x, 960, 2, 560 - 60 * math.cos(x / 37)) for x in range(16, 640, 30) if not 200 < x < 440)
    inner = "".join(toran(x, x, 960, 2, 150 + 40 * math.sin(x / 23)) for x in range(220, 440, 30))

    def umbrella(x, y, s):
        ribs = "".join(f'<path d="M 0,60 L {f(70 * math.cos(a))},{f(60 - 36 * math.sin(a) ** 0.5 - 10)}" stroke="#FFF1B8" stroke-width="2"/>'
                       for a in [math.radians(d) for d in (10, 45, 90, 135, 170)])
        scallop = "".join(f'<path d="M {x0},24 C {x0 + 4},12 {x0 + 16},12 {x0 + 20},24 Z" fill="url(#goldv)"/>' for x0 in range(-70, 70, 20))
        return (f'<g transform="translate({f(x)} {f(y)}) scale({f(s)})">'
                f'<path d="M 0,60 L 0,-160" stroke="#A87A24" stroke-width="5"/>'
                f'<path d="M -72,24 C -66,56 -30,74 0,76 C 30,74 66,56 72,24 Z" fill="url(#umb)" stroke="#9E2A2B" stroke-width="2"/>'
                f'{ribs}{scallop}<circle cx="0" cy="80" r="6" fill="url(#goldr)"/></g>')
    body = f'''{defs(ex)}
<rect width="{W}" height="{H}" fill="url(#sky)"/>
<g transform="{yup(H)}">
  <path d="M 0,300 L 640,300 L 640,960 L 0,960 Z" fill="url(#wall)"/>
  <circle cx="320" cy="560" r="200" fill="#FFFFFF" opacity="0.55" filter="url(#blur12)"/>
  {strings}{inner}
  <path d="M 0,952 L 640,952 L 640,960 L 0,960 Z" fill="url(#goldv)"/>
  {garland(0, 952, 320, 952, 40, 20, "#F2B705", "#F28C28")}{garland(320, 952, 640, 952, 40, 20, "#F2B705", "#F28C28")}
  <path d="M 0,0 L 0,300 L 640,300 L 640,0 Z" fill="url(#floor)"/>
  {"".join(f'<path d="M {x},300 L {x * 1.6 - 192},0" stroke="#E0A820" stroke-width="2" opacity="0.6"/>' for x in range(0, 660, 60))}
  {"".join(f'<path d="M {x},300 C {x + d * 30},{360} {x + d * 70},{420} {x + d * 40},{560} C {x + d * 10},{470} {x - d * 10},{380} {x},300 Z" fill="#5BAA6B" stroke="#3F7E4C" stroke-width="2"/><path d="M {x},300 C {x + d * 20},{380} {x + d * 40},{460} {x + d * 40},{560}" fill="none" stroke="#8ACB8E" stroke-width="2"/>' for x, d in [(10, 1), (40, 1), (630, -1), (600, -1)])}
  {umbrella(40, 620, 1.1)}{umbrella(600, 620, 1.1)}
  <path d="M 200,296 L 440,296 L 600,0 L 40,0 Z" fill="#C0392B" stroke="url(#goldh)" stroke-width="6"/>
  <path d="M 214,284 L 426,284 L 570,0 L 70,0 Z" fill="none" stroke="#F9D548" stroke-width="3" stroke-dasharray="8 6"/>
  <path d="M 232,266 L 408,266 L 530,0 L 110,0 Z" fill="#E8507A" opacity="0.55"/>
  {"".join(f'<path d="M {f(320 + (x - 320) * (1 - y / 420))},{f(y + 12)} L {f(320 + (x - 320) * (1 - y / 420) + 10)},{y} L {f(320 + (x - 320) * (1 - y / 420))},{f(y - 12)} L {f(320 + (x - 320) * (1 - y / 420) - 10)},{y} Z" fill="#F9D548" opacity="0.8"/>' for y in range(40, 260, 56) for x in range(200, 460, 60))}
  {"".join(f'<g transform="translate({x} 190)"><ellipse cx="0" cy="0" rx="36" ry="11" fill="#A87A24"/>'
           f'<path d="M -36,0 C -34,-26 34,-26 36,0 Z" fill="url(#goldr)" stroke="#A87A24" stroke-width="2"/>'
           f'<ellipse cx="0" cy="1" rx="31" ry="8" fill="#F2B705"/><ellipse cx="-8" cy="3" rx="10" ry="3" fill="#F9D548"/>'
           f'{marigold(12, 6, 7, "#F28C28")}{marigold(-14, 5, 6, "#F2B705")}</g>' for x in (80, 560))}
  {"".join(marigold(x, y, 9, c) for x, y, c in [(30, 120, "#F2B705"), (90, 90, "#F28C28"), (560, 110, "#F2B705"), (610, 80, "#F28C28"), (150, 40, "#F2B705"), (500, 50, "#F28C28")])}
  {petals(50, 61, 0, 300, ("#F2B705", "#F28C28", "#F9D548"))}
  {sparkles(12, 62, 400, 940)}
</g>'''
    return svg(W, H, body)


BACKGROUNDS = [bg_mandap, bg_garden, bg_palace, bg_beach, bg_reception, bg_lake, bg_haldi]
