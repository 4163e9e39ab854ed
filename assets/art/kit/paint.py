"""Gradients, filters and the game's shared colours."""

PLUM = "#5B2A4A"  # the soft shadow colour under every piece of the game's look
GOLD = [(0, "#FFF1B8"), (0.45, "#E8C063"), (1, "#C9962E")]
GOLD_EVEN = [(0, "#FFF1B8"), (0.5, "#E8C063"), (1, "#C9962E")]  # the salon's tools
ROSE = [(0, "#FBC4D4"), (0.5, "#F27A9B"), (1, "#E8507A")]
CREAM = [(0, "#FFFFFF"), (0.5, "#FFF7EE"), (1, "#F6E6D3")]
SKY = [(0, "#FDE3EC"), (1, "#FFF4E0")]


def stops(items):
    """<stop> elements from (offset, colour) or (offset, colour, opacity) tuples."""
    return "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                   for o, c, a in ((st + (None,))[:3] for st in items))


def lin(gid, items, x1=0, y1=0, x2=0, y2=1, user=False):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    return f'<linearGradient id="{gid}"{units} x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{stops(items)}</linearGradient>'


def rad(gid, items, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
    extra = ""
    if fx is not None:
        extra += f' fx="{fx}" fy="{fy}"'
    if user:
        extra += ' gradientUnits="userSpaceOnUse"'
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{extra}>{stops(items)}</radialGradient>'


# A y-up drawing flips its bounding box too, so these take bounding-box points as seen on screen
# (y down) and flip them; user-space points are the drawing's own and pass unchanged.

def lin_up(gid, items, x1=0, y1=0, x2=0, y2=1, user=False):
    if not user:
        y1, y2 = 1 - y1, 1 - y2
    return lin(gid, items, x1, y1, x2, y2, user)


def rad_up(gid, items, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
    if not user:
        cy = 1 - cy
        fy = None if fy is None else 1 - fy
    return rad(gid, items, cx, cy, r, fx, fy, user)


def region(pad):
    """The filter region grown by pad percent on every side, so a blur is not cut off."""
    return f'x="-{pad}%" y="-{pad}%" width="{100 + 2 * pad}%" height="{100 + 2 * pad}%"'


def shadow_filter(fid, dx=3, dy=4, blur=4, opacity=0.3, colour=PLUM, pad=30):
    """A soft drop shadow to the lower right (dy is in SVG's y-down pixels: positive is down)."""
    return (f'<filter id="{fid}" {region(pad)}>'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
            f'<feOffset dx="{dx}" dy="{dy}" result="o"/>'
            f'<feFlood flood-color="{colour}" flood-opacity="{opacity}"/>'
            f'<feComposite in2="o" operator="in"/>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')


def blur_filter(fid, sd, pad=30):
    return f'<filter id="{fid}" {region(pad)}><feGaussianBlur stdDeviation="{sd}"/></filter>'


def gold_defs():
    """goldv (vertical gold), goldr (round gold), goldh (horizontal gold)."""
    return f'''
  <linearGradient id="goldv" x1="0" y1="0" x2="0" y2="1">{stops(GOLD)}</linearGradient>
  <radialGradient id="goldr" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.5" stop-color="#E8C063"/><stop offset="1" stop-color="#B8862A"/></radialGradient>
  <linearGradient id="goldh" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#C9962E"/><stop offset="0.5" stop-color="#FFF1B8"/><stop offset="1" stop-color="#C9962E"/></linearGradient>'''
