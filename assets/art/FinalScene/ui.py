"""Finale bar, buttons and photo frame; dress-up bars and category buttons (SVG templates).

Buttons follow the game's look: a gold rim around a rose face with a white icon; the pressed
picture is the same button under a plum veil, 2 px lower, its shadow left on the ground.
"""
import math

from kit.ornaments import heart_path, leaf, rose
from kit.paint import gold_defs
from kit.svg import svg

# ------------------------------------------------------------------------------------------
# icons, drawn around (0, 0) in a 44 px box, y down (SVG's own), in {{fg}} with {{edge}} accents

FINAL_ICONS = {
    "picture": '''<rect x="-19" y="-15" width="38" height="30" rx="4" fill="none" stroke="{fg}" stroke-width="4"/>
      <path d="M -15,11 L -5,-1 L 2,6 L 8,0 L 15,11 Z" fill="{fg}"/><circle cx="8" cy="-7" r="4" fill="{fg}"/>''',
    "groom": '''<path d="M -15,-4 C -17,-16 -6,-22 2,-21 C 12,-20 17,-13 15,-4 C 8,-8 -8,-8 -15,-4 Z" fill="{fg}"/>
      <path d="M 4,-21 C 8,-28 12,-28 14,-25 C 10,-24 8,-22 6,-19 Z" fill="{fg}"/>
      <circle cx="0" cy="-14" r="3" fill="{edge}"/>
      <path d="M -11,-3 C -11,8 -6,12 0,12 C 6,12 11,8 11,-3 Z" fill="{fg}"/>
      <path d="M -20,22 C -18,14 -10,12 0,12 C 10,12 18,14 20,22 Z" fill="{fg}"/>''',
    "flower": '''<g fill="{fg}"><ellipse cx="0" cy="-10" rx="7" ry="10"/><ellipse cx="0" cy="-10" rx="7" ry="10" transform="rotate(72)"/>
      <ellipse cx="0" cy="-10" rx="7" ry="10" transform="rotate(144)"/><ellipse cx="0" cy="-10" rx="7" ry="10" transform="rotate(216)"/>
      <ellipse cx="0" cy="-10" rx="7" ry="10" transform="rotate(288)"/></g><circle r="6" fill="{edge}"/><circle r="3" fill="{fg}"/>''',
    "fireworks": '''<g stroke="{fg}" stroke-width="3.6" stroke-linecap="round">
      <path d="M 0,-6 L 0,-19 M 0,6 L 0,19 M -6,0 L -19,0 M 6,0 L 19,0 M -5,-5 L -13,-13 M 5,5 L 13,13 M 5,-5 L 13,-13 M -5,5 L -13,13"/></g>
      <circle r="3.5" fill="{fg}"/><circle cx="0" cy="-22" r="2.6" fill="{fg}"/><circle cx="22" cy="0" r="2.6" fill="{fg}"/>
      <circle cx="-16" cy="-16" r="2.2" fill="{fg}"/><circle cx="16" cy="16" r="2.2" fill="{fg}"/>''',
    "camera": '''<path fill-rule="evenodd" fill="{fg}" d="M -16,-8 L -8,-8 L -5,-14 L 5,-14 L 8,-8 L 16,-8 C 19,-8 20,-6 20,-3 L 20,12 C 20,15 19,16 16,16 L -16,16 C -19,16 -20,15 -20,12 L -20,-3 C -20,-6 -19,-8 -16,-8 Z M 9,4 A 9 9 0 1 0 -9,4 A 9 9 0 1 0 9,4 Z"/>
      <circle cx="0" cy="4" r="5" fill="{fg}"/><rect x="12" y="-5" width="4" height="3" rx="1" fill="{edge}"/>''',
    "star": '''<path d="M 0,-20 L 6,-7 L 20,-6 L 9,4 L 12,18 L 0,10 L -12,18 L -9,4 L -20,-6 L -6,-7 Z" fill="{fg}" stroke="{fg}" stroke-width="2.5" stroke-linejoin="round"/>''',
    "like": '''<rect x="-19" y="-3" width="8" height="20" rx="2" fill="{fg}"/>
      <path d="M -8,-2 L -1,-10 C 1,-13 1,-16 2,-19 C 6,-20 9,-16 8,-11 L 7,-5 L 15,-5 C 19,-5 20,-2 19,1 L 17,13 C 16,16 14,17 12,17 L -8,17 Z" fill="{fg}" stroke="{fg}" stroke-width="1.5" stroke-linejoin="round"/>''',
}

DRESS_ICONS = {
    "dress": '''<path d="M -7,-22 L 7,-22 L 9,-10 L 6,-6 L 22,20 C 8,25 -8,25 -22,20 L -6,-6 L -9,-10 Z" fill="{fg}" stroke="{edge}" stroke-width="2" stroke-linejoin="round"/>
      <path d="M -8,-7 L 8,-7" stroke="{edge}" stroke-width="3"/><path d="M -19,16 C -6,20 6,20 19,16" fill="none" stroke="{edge}" stroke-width="2.5" stroke-dasharray="3 3"/>
      <path d="M 9,-10 C 16,-4 20,8 18,18" fill="none" stroke="{edge}" stroke-width="2" opacity="0.7"/>''',
    "hair": '''<path d="M -13,-6 C -15,-18 -8,-24 0,-24 C 8,-24 15,-18 13,-6 C 10,-12 -10,-12 -13,-6 Z" fill="{fg}" stroke="{edge}" stroke-width="1.8"/>
      <g fill="{fg}" stroke="{edge}" stroke-width="1.6"><ellipse cx="-2" cy="-4" rx="6" ry="5" transform="rotate(-25 -2 -4)"/><ellipse cx="2" cy="3" rx="6" ry="5" transform="rotate(25 2 3)"/>
      <ellipse cx="-2" cy="10" rx="5.5" ry="4.6" transform="rotate(-25 -2 10)"/><ellipse cx="2" cy="16" rx="5" ry="4.2" transform="rotate(25 2 16)"/></g>
      <path d="M 0,20 L -3,27 L 3,27 Z" fill="{fg}" stroke="{edge}" stroke-width="1.4"/>
      <g fill="{edge}"><circle cx="11" cy="-14" r="3"/><circle cx="15" cy="-10" r="2.4"/><circle cx="15" cy="-17" r="2.4"/></g>''',
    "veil": '''<path d="M 0,-24 C -20,-24 -26,-4 -24,24 L -14,24 C -15,8 -12,-4 0,-6 C 12,-4 15,8 14,24 L 24,24 C 26,-4 20,-24 0,-24 Z" fill="{fg}" stroke="{edge}" stroke-width="2"/>
      <path d="M -21,20 C -22,0 -16,-18 0,-20 C 16,-18 22,0 21,20" fill="none" stroke="{edge}" stroke-width="2" stroke-dasharray="2 3"/>
      <ellipse cx="0" cy="8" rx="10" ry="12" fill="{edge}" opacity="0.35"/>
      <path d="M 0,-20 L 0,-10" stroke="{edge}" stroke-width="2"/><path d="M 0,-11 L -4,-5 L 0,1 L 4,-5 Z" fill="{edge}"/>''',
    "necklace": '''<path d="M -18,-18 C -18,2 -10,14 0,14 C 10,14 18,2 18,-18" fill="none" stroke="{fg}" stroke-width="4.5" stroke-dasharray="0.1 6" stroke-linecap="round"/>
      <path d="M -14,-18 C -14,-4 -8,6 0,6 C 8,6 14,-4 14,-18" fill="none" stroke="{fg}" stroke-width="3.5" stroke-dasharray="0.1 5" stroke-linecap="round"/>
      <path d="M 0,12 C -7,14 -8,22 0,26 C 8,22 7,14 0,12 Z" fill="{fg}" stroke="{edge}" stroke-width="1.5"/><circle cx="0" cy="19" r="3" fill="{edge}"/>''',
    "bangles": '''<ellipse cx="-6" cy="4" rx="15" ry="15" fill="none" stroke="{fg}" stroke-width="5"/>
      <ellipse cx="6" cy="-4" rx="15" ry="15" fill="none" stroke="{edge}" stroke-width="5"/>
      <ellipse cx="6" cy="-4" rx="15" ry="15" fill="none" stroke="{fg}" stroke-width="2" stroke-dasharray="2 3"/>
      <circle cx="-6" cy="-11" r="2.8" fill="{edge}"/><circle cx="21" cy="-4" r="2.8" fill="{fg}"/>''',
}


def icon_group(icons):
    return "".join(f'<g display="{{{{{k}}}}}">{v.format(fg="{{fg}}", edge="{{edge}}")}</g>' for k, v in icons.items())


def final_button_svg():
    """82 x 82 round button; params: face colours, icon switches, dy and veil for the pressed picture."""
    body = f'''<defs>{gold_defs()}
  <radialGradient id="face" cx="0.38" cy="0.32" r="0.75"><stop offset="0" stop-color="{{{{light}}}}"/><stop offset="0.65" stop-color="{{{{mid}}}}"/><stop offset="1" stop-color="{{{{dark}}}}"/></radialGradient>
  <linearGradient id="rim" x1="0.15" y1="0" x2="0.85" y2="1"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.35" stop-color="#E8C063"/><stop offset="1" stop-color="#C9962E"/></linearGradient>
  <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.75"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>
  <filter id="shadow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>
  <filter id="iconShade" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur in="SourceAlpha" stdDeviation="1"/><feOffset dx="1" dy="1.5" result="o"/>
    <feFlood flood-color="{{{{dark}}}}" flood-opacity="0.8"/><feComposite in2="o" operator="in"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
</defs>
<circle cx="43" cy="43" r="35" fill="#5B2A4A" opacity="0.3" filter="url(#shadow)"/>
<g transform="translate(40 {{{{cy}}}})">
  <circle r="36" fill="url(#rim)" stroke="#A87A24" stroke-width="2"/>
  <circle r="36" fill="none" stroke="#FFF1B8" stroke-width="2" stroke-dasharray="1 5" opacity="0.9"/>
  <circle r="29.5" fill="url(#face)" stroke="{{{{dark}}}}" stroke-width="2"/>
  <g filter="url(#iconShade)" transform="scale(1.05)">{icon_group(FINAL_ICONS)}</g>
  <ellipse cx="-11" cy="-16" rx="12" ry="6.5" transform="rotate(-30 -11 -16)" fill="url(#gloss)" opacity="0.8"/>
  <circle r="36" fill="#5B2A4A" opacity="{{{{veil}}}}"/>
</g>'''
    return svg(82, 82, body)


def dress_button_svg():
    """92 x 84 category button: cream card with a rose icon, or (selected) a rose card with a gold glow."""
    body = f'''<defs>{gold_defs()}
  <linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{{{{light}}}}"/><stop offset="1" stop-color="{{{{dark}}}}"/></linearGradient>
  <linearGradient id="rim" x1="0.1" y1="0" x2="0.9" y2="1"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.4" stop-color="#E8C063"/><stop offset="1" stop-color="#C9962E"/></linearGradient>
  <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.7"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>
  <filter id="sh" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2.5"/></filter>
  <filter id="glow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3.5"/></filter>
</defs>
<rect x="3" y="3" width="84" height="76" rx="20" fill="#F9D548" opacity="{{{{glow}}}}" filter="url(#glow)"/>
<rect x="8" y="9" width="80" height="72" rx="18" fill="#5B2A4A" opacity="0.28" filter="url(#sh)"/>
<rect x="5" y="5" width="80" height="72" rx="18" fill="url(#rim)" stroke="#A87A24" stroke-width="1.5"/>
<rect x="10" y="10" width="70" height="62" rx="14" fill="url(#face)" stroke="{{{{edge}}}}" stroke-width="1.2"/>
<rect x="16" y="12" width="58" height="20" rx="10" fill="url(#gloss)" opacity="0.75"/>
<g transform="translate(45 41) scale(1.05)">{icon_group(DRESS_ICONS)}</g>
<g display="{{{{tick}}}}"><circle cx="76" cy="14" r="8" fill="#5BAA6B" stroke="#FFFFFF" stroke-width="2"/>
  <path d="M 72,14 L 75,17 L 80,11" fill="none" stroke="#FFFFFF" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/></g>'''
    return svg(92, 84, body)


def sidebar_svg():
    """Dress-up bars: a cream panel with a gold rim, a rose crest on top and a soft tray for the table.
    Params: w, h, the panel box (x, y, pw, ph in picture pixels from the top-left), its corner radius
    and the tray (tx, ty, tw, th); the category bar sits on the screen's right edge (square right side)."""
    body = f'''<defs>{gold_defs()}
  <linearGradient id="cream" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFF7EE"/><stop offset="0.6" stop-color="#FFFFFF"/><stop offset="1" stop-color="#F6E6D3"/></linearGradient>
  <linearGradient id="rim" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.4" stop-color="#E8C063"/><stop offset="1" stop-color="#C9962E"/></linearGradient>
  <linearGradient id="tray" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FBE3EC"/><stop offset="1" stop-color="#FDEFF3"/></linearGradient>
  <linearGradient id="crest" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F27A9B"/><stop offset="1" stop-color="#C23A63"/></linearGradient>
  <filter id="sh" x="-20%" y="-10%" width="140%" height="120%"><feGaussianBlur stdDeviation="4"/></filter>
  <pattern id="dots" patternUnits="userSpaceOnUse" width="18" height="18"><circle cx="9" cy="9" r="1.4" fill="#F27A9B" opacity="0.35"/></pattern>
</defs>
<rect x="{{{{sx}}}}" y="{{{{sy}}}}" width="{{{{pw}}}}" height="{{{{ph}}}}" rx="{{{{r}}}}" fill="#5B2A4A" opacity="0.3" filter="url(#sh)"/>
<rect x="{{{{x}}}}" y="{{{{y}}}}" width="{{{{pw}}}}" height="{{{{ph}}}}" rx="{{{{r}}}}" fill="url(#rim)" stroke="#A87A24" stroke-width="2"/>
<rect x="{{{{ix}}}}" y="{{{{iy}}}}" width="{{{{iw}}}}" height="{{{{ih}}}}" rx="{{{{ir}}}}" fill="url(#cream)" stroke="#E8C063" stroke-width="1.5"/>
<rect x="{{{{ix}}}}" y="{{{{iy}}}}" width="{{{{iw}}}}" height="{{{{ih}}}}" rx="{{{{ir}}}}" fill="url(#dots)"/>
<rect x="{{{{tx}}}}" y="{{{{ty}}}}" width="{{{{tw}}}}" height="{{{{th}}}}" rx="12" fill="url(#tray)" stroke="#F27A9B" stroke-width="1.5" stroke-opacity="0.5"/>
<g transform="translate({{{{cx}}}} {{{{cyt}}}})">
  <path d="M -30,0 C -24,-14 -10,-18 0,-26 C 10,-18 24,-14 30,0 C 20,8 -20,8 -30,0 Z" fill="url(#crest)" stroke="#A8264F" stroke-width="1.5"/>
  <path d="M -22,-2 C -14,-10 -6,-12 0,-18 C 6,-12 14,-10 22,-2" fill="none" stroke="#FBC4D4" stroke-width="1.5"/>
  <circle cx="0" cy="-8" r="5" fill="url(#goldr)" stroke="#A87A24" stroke-width="1"/>
</g>
<g transform="translate({{{{cx}}}} {{{{cyb}}}}) scale(1 -1)">
  <path d="M -30,0 C -24,-14 -10,-18 0,-26 C 10,-18 24,-14 30,0 C 20,8 -20,8 -30,0 Z" fill="url(#crest)" stroke="#A8264F" stroke-width="1.5"/>
  <circle cx="0" cy="-8" r="5" fill="url(#goldr)" stroke="#A87A24" stroke-width="1"/>
</g>'''
    return svg("{{w}}", "{{h}}", body)


# ------------------------------------------------------------------------------------------

def bar_svg():
    """Finale bottom bar, 640 x 105: a cream shelf with a gold top rail and a rose trim."""
    scallops = "".join(f'<path d="M {x},18 C {x + 6},8 {x + 14},8 {x + 20},18" fill="none" stroke="url(#goldv)" stroke-width="3"/>'
                       for x in range(0, 640, 20))
    body = f'''<defs>{gold_defs()}
  <linearGradient id="shelf" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFF7EE"/><stop offset="1" stop-color="#F6E6D3"/></linearGradient>
  <linearGradient id="rose" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F27A9B"/><stop offset="1" stop-color="#C23A63"/></linearGradient>
  <filter id="sh" x="-5%" y="-50%" width="110%" height="200%"><feGaussianBlur stdDeviation="3"/></filter>
  <pattern id="dots" patternUnits="userSpaceOnUse" width="24" height="24"><circle cx="12" cy="12" r="1.6" fill="#E8C063" opacity="0.45"/></pattern>
</defs>
<rect x="0" y="14" width="640" height="8" fill="#5B2A4A" opacity="0.25" filter="url(#sh)"/>
<rect x="0" y="20" width="640" height="85" fill="url(#shelf)"/>
<rect x="0" y="20" width="640" height="85" fill="url(#dots)"/>
<rect x="0" y="14" width="640" height="10" fill="url(#rose)"/>
<rect x="0" y="11" width="640" height="5" fill="url(#goldv)"/>
<rect x="0" y="23" width="640" height="3" fill="url(#goldv)"/>
{scallops}
<rect x="0" y="99" width="640" height="6" fill="url(#rose)" opacity="0.8"/>'''
    return svg(640, 105, body)


def frame_svg():
    """Photo frame, 640 x 960, transparent inside: gold moulding, rose corners, a name plaque."""
    corners = []
    for cx, cy, sx, sy in [(0, 960, 1, -1), (640, 960, -1, -1), (0, 0, 1, 1), (640, 0, -1, 1)]:
        g = []
        g.append('<path d="M 24,24 C 60,30 96,50 110,88 C 92,70 64,62 40,64 C 52,80 56,100 50,118 C 40,90 30,60 24,24 Z" '
                 'fill="url(#goldr)" stroke="#A87A24" stroke-width="1.5"/>')
        g.append('<path d="M 30,30 C 80,40 120,70 140,110 M 30,30 C 40,80 70,120 110,140" fill="none" stroke="#E8C063" stroke-width="2.5" stroke-dasharray="1 5" stroke-linecap="round"/>')
        for (x, y, a) in [(62, 40, 20), (40, 62, 70), (84, 54, 30), (54, 84, 60)]:
            g.append(leaf(x, y, 18, a - 90))
        g.append(rose(44, 44, 20, "#E8507A") + rose(74, 34, 13, "#FFF7EE") + rose(34, 74, 13, "#F27A9B")
                 + rose(92, 52, 8, "#FBC4D4") + rose(52, 92, 8, "#FBC4D4"))
        corners.append(f'<g transform="translate({cx} {cy}) scale({sx} {sy})" filter="url(#dsh)">{"".join(g)}</g>')
    plaque = (f'<g transform="translate(320 938)">'
              f'<path d="M -110,-20 L 110,-20 C 122,-20 126,-10 136,-10 L 136,10 C 126,10 122,20 110,20 L -110,20 C -122,20 -126,10 -136,10 L -136,-10 C -126,-10 -122,-20 -110,-20 Z" '
              f'fill="#FFF7EE" stroke="url(#goldh)" stroke-width="4" filter="url(#dsh)"/>'
              f'<text x="0" y="9" font-family="Dancing Script" font-weight="bold" font-size="28" fill="#E8507A" stroke="#C9962E" stroke-width="0.6" text-anchor="middle">Velmora Bride</text>'
              f'<path d="{heart_path(-118, 0, 7)}" fill="#E8507A" transform="scale(1 -1)"/><path d="{heart_path(118, 0, 7)}" fill="#E8507A" transform="scale(1 -1)"/></g>')
    top = ('<g transform="translate(320 20)" filter="url(#dsh)">'
           '<path d="M -60,0 C -40,-2 -20,6 0,22 C 20,6 40,-2 60,0 C 40,6 20,12 0,30 C -20,12 -40,6 -60,0 Z" fill="url(#goldr)" stroke="#A87A24" stroke-width="1.5"/>'
           + rose(0, 14, 12, "#E8507A") + rose(-22, 8, 8, "#FFF7EE") + rose(22, 8, 8, "#FFF7EE") + '</g>')
    body = f'''<defs>{gold_defs()}
  <linearGradient id="mould" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.3" stop-color="#E8C063"/><stop offset="0.6" stop-color="#C9962E"/><stop offset="1" stop-color="#E8C063"/></linearGradient>
  <filter id="dsh" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur in="SourceAlpha" stdDeviation="2.5"/><feOffset dx="2" dy="3" result="o"/>
    <feFlood flood-color="#5B2A4A" flood-opacity="0.35"/><feComposite in2="o" operator="in"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>
  <filter id="inner" x="-5%" y="-5%" width="110%" height="110%"><feGaussianBlur stdDeviation="5"/></filter>
</defs>
<path fill-rule="evenodd" d="M 0,0 L 640,0 L 640,960 L 0,960 Z M 22,22 L 618,22 L 618,938 L 22,938 Z" fill="url(#mould)"/>
<path fill-rule="evenodd" d="M 0,0 L 640,0 L 640,960 L 0,960 Z M 22,22 L 618,22 L 618,938 L 22,938 Z" fill="none" stroke="#A87A24" stroke-width="2"/>
<rect x="8" y="8" width="624" height="944" fill="none" stroke="#FFF1B8" stroke-width="2" opacity="0.8"/>
<rect x="14" y="14" width="612" height="932" fill="none" stroke="#A87A24" stroke-width="1.5" stroke-dasharray="2 4"/>
<rect x="22" y="22" width="596" height="916" fill="none" stroke="#5B2A4A" stroke-width="8" opacity="0.25" filter="url(#inner)"/>
<rect x="24" y="24" width="592" height="912" fill="none" stroke="#FFF7EE" stroke-width="3"/>
{"".join(corners)}{top}{plaque}'''
    return svg(640, 960, body)
