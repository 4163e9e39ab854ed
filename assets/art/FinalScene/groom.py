"""The groom (300 x 820, y up): sherwani with a safa, drawn at the bride's scale.

His face is drawn in the bride's face-canvas pixels (316 x 381) at her scale (0.27), so the two
heads are the same size and read as one style: her head outline, ears, nose and big eyes (iris,
highlights, a bold lid line without her lashes), soft brows of her shape, a smile and an optional
neat moustache. The face centre sits at (150, 690): on the finale screen that is about 60 px above
the bride's face, so she reaches his chin, as couples stand. His hands come out of the sleeves
with the bride's hand drawing (four fingers and a thumb).
"""
import math

from bride.make_bride import BROW_L, BROW_R, EAR_L, FACE_AXIS, FB_SCALE, eye_cmds, hand, head_cmds, upper_edge
from kit.paint import gold_defs
from kit.svg import f, mirror, path, svg, yup

W, H = 300, 820
HEAD = (150, 690)
S = FB_SCALE  # the bride's head scale on the full figure
FACE_TF = f"matrix({S} 0 0 {S} {f(HEAD[0] - S * 156.5)} {f(HEAD[1] - S * 190.5)})"


def face():
    p = "g"
    ear_r = mirror(EAR_L, FACE_AXIS)

    def ear(c, left):
        inner = [("M", (25, 222)), ("C", (14, 222), (12, 200), (14, 184)), ("C", (15, 170), (19, 160), (25, 152))]
        if not left:
            inner = mirror(inner, FACE_AXIS)
        return (f'<path d="{path(c)}" fill="url(#{p}skin)" stroke="{{{{shadow}}}}" stroke-width="3"/>'
                f'<path d="{path(inner)}" fill="none" stroke="{{{{shadow}}}}" stroke-width="3.5" stroke-linecap="round" opacity="0.7"/>')

    eyes = ""
    for s, ex in (("L", 93), ("R", 216)):  # the bride's eye: white, iris, pupil, two highlights
        opening = path(eye_cmds(s))
        eyes += f'''
    <clipPath id="{p}eye{s}"><path d="{opening}"/></clipPath>
    <path d="{opening}" fill="#FFFFFF"/>
    <g clip-path="url(#{p}eye{s})">
      <circle cx="{ex}" cy="201" r="22.5" fill="url(#{p}iris)"/>
      <circle cx="{ex}" cy="201" r="22.5" fill="none" stroke="#26140A" stroke-width="2.5"/>
      <circle cx="{ex}" cy="201" r="9.5" fill="#1C100B"/>
      <rect x="20" y="200" width="280" height="30" fill="#4A2A20" opacity="0.3"/>
      <circle cx="{ex - 8}" cy="209" r="6.5" fill="#FFFFFF"/>
      <circle cx="{ex + 8}" cy="193.5" r="2.8" fill="#FFFFFF" opacity="0.9"/>
    </g>
    <path d="{path(upper_edge(s))}" fill="none" stroke="#2A1812" stroke-width="6.5" stroke-linecap="round"/>'''
    lids = (f'<path d="M 56,214 C 66,227 82,231 97,231 C 112,231 123,226 129,217 M {f(309 - 56)},214 C {f(309 - 66)},227 {f(309 - 82)},231 {f(309 - 97)},231 '
            f'C {f(309 - 112)},231 {f(309 - 123)},226 {f(309 - 129)},217" fill="none" stroke="#6B3A2A" stroke-width="2.2" stroke-linecap="round" opacity="0.35"/>')
    # the bride's brow shapes, a little heavier
    brows = (f'<g transform="translate(0 -4)"><path d="{path(BROW_L)} {path(BROW_R)}" fill="{{{{hair}}}}" stroke="{{{{hair}}}}" '
             f'stroke-width="3" stroke-linejoin="round"/></g>')
    nose = f'''
    <path d="M 166,196 C 168,172 170,152 174,138" fill="none" stroke="{{{{shadow}}}}" stroke-width="6" stroke-linecap="round" opacity="0.35" filter="url(#{p}blur2)"/>
    <path d="M 140,128 C 146,120 166,120 172,128" fill="none" stroke="{{{{shadow}}}}" stroke-width="4.5" stroke-linecap="round" opacity="0.6" filter="url(#{p}blur2)"/>
    <path d="M 139,132 C 141,126 146,123.5 150,124.5 M 173,132 C 171,126 166,123.5 162,124.5" fill="none" stroke="{{{{shadow}}}}" stroke-width="3" stroke-linecap="round"/>
    <ellipse cx="154" cy="136" rx="7" ry="4" fill="#FFFFFF" opacity="0.3" filter="url(#{p}blur2)"/>'''
    mouth = f'''
    <path d="M 116,80 C 132,60 176,60 192,80 C 176,72 132,72 116,80 Z" fill="{{{{lip}}}}" stroke="{{{{shadow}}}}" stroke-width="2"/>
    <path d="M 112,82 C 128,68 180,68 196,82" fill="none" stroke="#7A3E30" stroke-width="3.6" stroke-linecap="round"/>
    <path d="M 106,86 C 108,84 110,83 112,82 M 202,86 C 200,84 198,83 196,82" fill="none" stroke="{{{{shadow}}}}" stroke-width="2.4" stroke-linecap="round"/>
    <ellipse cx="150" cy="64" rx="12" ry="3" fill="#FFFFFF" opacity="0.3"/>'''
    moustache = (f'<path display="{{{{moustache}}}}" transform="translate(0 4)" d="M 155,97 C 146,91 130,89 121,94 C 117,97 114,100 111,105 C 121,101 133,100 143,102 '
                 f'C 149,103 153,102 155,100 C 157,102 161,103 167,102 C 177,100 189,101 199,105 C 196,100 193,97 189,94 '
                 f'C 180,89 164,91 155,97 Z" fill="{{{{hair}}}}" stroke="{{{{hair}}}}" stroke-width="2" stroke-linejoin="round"/>')
    sideburns = (f'<path d="M 21,330 C 20,290 21,250 24,222 C 27,216 31,218 33,226 C 35,260 40,300 48,330 Z '
                 f'M 292,330 C 293,290 292,250 289,222 C 286,216 282,218 280,226 C 278,260 273,300 265,330 Z" fill="{{{{hair}}}}"/>')
    head = path(head_cmds("round"))
    return f'''
  <g transform="{FACE_TF}">
    {ear(EAR_L, True)}{ear(ear_r, False)}
    <path d="{head}" fill="url(#{p}skin)"/>
    <g clip-path="url(#{p}head)"><path d="{head}" fill="none" stroke="{{{{shadow}}}}" stroke-width="24" stroke-opacity="0.7" filter="url(#{p}soft)"/></g>
    <ellipse cx="88" cy="118" rx="40" ry="24" fill="url(#{p}blush)"/><ellipse cx="225" cy="118" rx="40" ry="24" fill="url(#{p}blush)"/>
    <ellipse cx="112" cy="300" rx="60" ry="36" fill="#FFFFFF" opacity="0.12" filter="url(#{p}soft)"/>
    {sideburns}
    {eyes}{lids}{brows}{nose}{mouth}{moustache}
    <path d="{head}" fill="none" stroke="{{{{shadow}}}}" stroke-width="3"/>
  </g>'''


def face_defs():
    p = "g"
    return f'''
  <radialGradient id="{p}skin" gradientUnits="userSpaceOnUse" cx="128" cy="250" r="250" fx="112" fy="272">
    <stop offset="0" stop-color="{{{{light}}}}"/><stop offset="0.55" stop-color="{{{{skin}}}}"/><stop offset="1" stop-color="{{{{shadow}}}}"/></radialGradient>
  <radialGradient id="{p}body" gradientUnits="userSpaceOnUse" cx="130" cy="620" r="90">
    <stop offset="0" stop-color="{{{{light}}}}"/><stop offset="0.5" stop-color="{{{{skin}}}}"/><stop offset="1" stop-color="{{{{shadow}}}}"/></radialGradient>
  <radialGradient id="{p}iris" cx="0.5" cy="0.5" r="0.5"><stop offset="0.35" stop-color="#3A200F"/><stop offset="0.6" stop-color="#7A4A28"/><stop offset="0.92" stop-color="#7A4A28"/><stop offset="1" stop-color="#3A200F"/></radialGradient>
  <linearGradient id="{p}limb" gradientUnits="userSpaceOnUse" x1="40" y1="0" x2="260" y2="0">
    <stop offset="0" stop-color="{{{{light}}}}"/><stop offset="0.5" stop-color="{{{{skin}}}}"/><stop offset="1" stop-color="{{{{skin}}}}"/></linearGradient>
  <radialGradient id="{p}blush" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#D9776A" stop-opacity="0.35"/><stop offset="1" stop-color="#D9776A" stop-opacity="0"/></radialGradient>
  <filter id="{p}blur2" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="2.5"/></filter>
  <filter id="{p}soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="6"/></filter>
  <clipPath id="{p}head"><path d="{path(head_cmds("round"))}"/></clipPath>'''


# ------------------------------------------------------------------------------------------
# body, in groom pixels (y up)

COAT = ("M 150,640 L 118,636 C 100,630 82,624 72,612 C 62,600 60,580 60,560 L 62,420 "
        "C 64,360 66,300 64,246 C 90,238 120,236 150,236 C 180,236 210,238 236,246 C 234,300 236,360 238,420 "
        "L 240,560 C 240,580 238,600 228,612 C 218,624 200,630 182,636 Z")
SLEEVE_L = "M 72,612 C 58,604 52,584 52,560 L 50,400 C 54,394 80,394 86,400 L 92,540 C 92,560 90,590 84,608 Z"
SLEEVE_R = "M 228,612 C 242,604 248,584 248,560 L 250,400 C 246,394 220,394 214,400 L 208,540 C 208,560 210,590 216,608 Z"
LEG_L = "M 112,250 L 110,60 C 110,46 114,40 122,40 L 138,40 C 144,40 146,46 146,60 L 150,250 Z"
LEG_R = "M 150,250 L 154,60 C 154,46 156,40 162,40 L 178,40 C 186,40 190,46 190,60 L 188,250 Z"


def body():
    buttons = "".join(f'<circle cx="150" cy="{y}" r="4.2" fill="url(#goldr)" stroke="#A87A24" stroke-width="1"/>'
                      for y in range(604, 420, -30))
    gathers = "".join(f'<path d="M {x0},{y} C {x0 + 8},{y + 4} {x0 + 26},{y + 4} {x0 + 34},{y}" fill="none" stroke="{{{{pantsdark}}}}" stroke-width="2" opacity="0.7"/>'
                      for x0 in (111, 155) for y in range(54, 120, 9))
    shoe = ('<path d="M 104,44 C 104,30 108,18 120,14 C 134,10 148,14 148,26 L 148,44 Z" fill="url(#shoe)" stroke="#A87A24" stroke-width="1.5"/>'
            '<path d="M 104,30 C 96,28 90,22 94,16 C 100,22 104,18 108,16 Z" fill="url(#shoe)" stroke="#A87A24" stroke-width="1.5"/>'
            '<path d="M 196,44 C 196,30 192,18 180,14 C 166,10 152,14 152,26 L 152,44 Z" fill="url(#shoe)" stroke="#A87A24" stroke-width="1.5"/>'
            '<path d="M 196,30 C 204,28 210,22 206,16 C 200,22 196,18 192,16 Z" fill="url(#shoe)" stroke="#A87A24" stroke-width="1.5"/>'
            '<path d="M 112,34 C 120,28 136,28 142,34 M 158,34 C 166,28 180,28 188,34" fill="none" stroke="#C0392B" stroke-width="2.5" stroke-dasharray="2 3"/>')
    # relaxed hands out of the sleeves, thumbs towards him, the bride's hand drawing at his size
    hands = "".join(hand(w, (0.1, -0.995), 0.34, mirror_x=m).replace("{skin}", "url(#glimb)").replace("{line}", "{{shadow}}")
                    for w, m in (((69, 402), None), ((69, 402), 150)))
    pearls = "".join(
        f'<path d="M {f(150 - w)},632 C {f(150 - w)},{f(632 - 0.8 * d)} {f(150 - 0.45 * w)},{f(632 - d)} 150,{f(632 - d)} '
        f'C {f(150 + 0.45 * w)},{f(632 - d)} {f(150 + w)},{f(632 - 0.8 * d)} {f(150 + w)},632" fill="none" '
        f'stroke="url(#pearlline)" stroke-width="{r}" stroke-linecap="round" stroke-dasharray="0 {f(r * 1.25)}"/>'
        for w, d, r in ((30, 100, 4.2), (38, 128, 4.6)))
    pendant = ('<path d="M 150,{y} C 142,{y1} 142,{y2} 150,{y3} C 158,{y2} 158,{y1} 150,{y} Z" fill="url(#goldr)" stroke="#A87A24" stroke-width="1.2"/>'
               '<circle cx="150" cy="{yc}" r="4.5" fill="#2E8B57" stroke="#1E5A3A" stroke-width="0.8"/>').format(
        y=496, y1=490, y2=480, y3=470, yc=484)
    return f'''
  <ellipse cx="150" cy="14" rx="78" ry="9" fill="#5B2A4A" opacity="0.25" filter="url(#sh)"/>
  <path d="{LEG_L}" fill="url(#pants)" stroke="{{{{pantsdark}}}}" stroke-width="2"/>
  <path d="{LEG_R}" fill="url(#pants)" stroke="{{{{pantsdark}}}}" stroke-width="2"/>
  {gathers}
  {shoe}
  <path d="M 60,720 C 48,680 44,640 48,610 C 40,640 36,700 44,760 Z" display="none"/>
  <path d="M 228,700 C 246,660 252,600 246,540 C 256,560 262,640 248,700 C 242,712 232,714 228,700 Z" fill="url(#safa)" stroke="{{{{safadark}}}}" stroke-width="1.5"/>
  <path d="M 134,660 L 134,616 C 140,610 160,610 166,616 L 166,660 Z" fill="url(#gbody)" stroke="{{{{shadow}}}}" stroke-width="1.5"/>
  <path d="M 136,640 C 144,634 156,634 164,640" fill="none" stroke="{{{{shadow}}}}" stroke-width="3" opacity="0.5"/>
  <path d="{COAT}" fill="url(#coat)" stroke="{{{{coatdark}}}}" stroke-width="2.5"/>
  <path d="{COAT}" fill="url(#buti)"/>
  <path d="M 88,612 C 82,520 80,400 78,246 M 212,612 C 218,520 220,400 222,246" fill="none" stroke="{{{{coatdark}}}}" stroke-width="3" opacity="0.35"/>
  <path d="M 150,236 L 150,632" stroke="{{{{coatdark}}}}" stroke-width="2"/>
  <path d="M 143,236 L 143,632 M 157,236 L 157,632" stroke="url(#goldh)" stroke-width="5" opacity="0.9"/>
  <path d="M 64,246 C 90,238 120,236 150,236 C 180,236 210,238 236,246 L 236,266 C 210,258 180,256 150,256 C 120,256 90,258 64,266 Z" fill="url(#goldv)" stroke="#A87A24" stroke-width="1.2"/>
  <path d="M 66,262 C 90,254 120,252 150,252 C 180,252 210,254 234,262" fill="none" stroke="{{{{trim}}}}" stroke-width="2.5" stroke-dasharray="3 4"/>
  {buttons}
  <path d="M 128,634 L 128,662 C 138,666 162,666 172,662 L 172,634 C 162,630 138,630 128,634 Z" fill="url(#coat)" stroke="{{{{coatdark}}}}" stroke-width="2"/>
  <path d="M 128,660 C 138,664 162,664 172,660" fill="none" stroke="url(#goldh)" stroke-width="4"/>
  <path d="M 150,632 L 150,664" stroke="url(#goldh)" stroke-width="4"/>
  {pearls}
  {pendant}
  <!-- the arms in front of the coat, the stole over the right one -->
  <path d="{SLEEVE_L}" fill="url(#coat)" stroke="{{{{coatdark}}}}" stroke-width="2"/>
  <path d="{SLEEVE_R}" fill="url(#coat)" stroke="{{{{coatdark}}}}" stroke-width="2"/>
  {hands}
  <path d="M 50,414 C 58,408 80,408 88,414 L 86,400 C 80,394 54,394 50,400 Z M 250,414 C 242,408 220,408 212,414 L 214,400 C 220,394 246,394 250,400 Z" fill="url(#goldv)" stroke="#A87A24" stroke-width="1"/>
  <path d="M 178,634 C 200,626 222,616 232,604 C 238,570 226,500 200,420 C 184,360 170,300 166,250 L 186,246 C 192,300 206,360 222,420 C 248,510 256,580 244,612 C 234,628 206,640 184,646 Z" fill="url(#stole)" stroke="{{{{stoledark}}}}" stroke-width="1.5"/>
  <path d="M 166,250 L 186,246 L 188,232 L 166,236 Z" fill="url(#goldv)" stroke="#A87A24" stroke-width="1"/>
  <path d="M 172,262 C 178,320 192,380 208,430 C 232,510 242,570 236,604" fill="none" stroke="url(#goldh)" stroke-width="4" opacity="0.9"/>
  <path d="M 168,234 L 166,222 M 174,233 L 173,220 M 180,232 L 180,219 M 186,231 L 187,219" stroke="#E8C063" stroke-width="2" stroke-linecap="round"/>
  <path d="M 96,590 C 100,584 108,584 112,590" fill="none" stroke="#FFFFFF" stroke-width="6" opacity="0.18" stroke-linecap="round"/>
  <rect x="104" y="560" width="22" height="4" rx="2" fill="url(#goldh)" display="none"/>
  <g transform="translate(110 578)"><circle r="7" fill="url(#goldr)" stroke="#A87A24" stroke-width="1.2"/><circle r="3.4" fill="{{{{trim}}}}"/><path d="M 0,-7 L 0,-14" stroke="#E8C063" stroke-width="1.5"/><circle cx="0" cy="-16" r="2.4" fill="url(#pearl)"/></g>'''


def safa():
    """The turban: folded bands over the forehead, a gold band, a jewelled kalgi with a plume, and a tail."""
    folds = "".join(
        f'<path d="M {f(98 + 2 * k)},{f(748 + 9 * k)} C 120,{f(732 + 13 * k)} 182,{f(734 + 12 * k)} {f(204 - 2 * k)},{f(756 + 8 * k)}" '
        f'fill="none" stroke="{{{{safadark}}}}" stroke-width="3" opacity="0.55" stroke-linecap="round"/>'
        for k in range(6))
    diagonal = "".join(
        f'<path d="M {f(100 + 14 * k)},{f(744 + 2 * k)} C {f(112 + 14 * k)},770 {f(130 + 12 * k)},790 {f(150 + 10 * k)},806" '
        f'fill="none" stroke="{{{{safalight}}}}" stroke-width="2.5" opacity="0.5"/>' for k in range(7))
    dots = "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="1.8" fill="{{{{safadot}}}}" opacity="0.9"/>'
                   for x in range(106, 200, 12) for y in range(758, 806, 12) if (x + y) % 24 == 6 or True)
    return f'''<g transform="translate(150 718) scale(1.14 1.1) translate(-150 -738)">
  <path d="M 198,770 C 214,760 222,740 224,712 C 226,690 232,676 244,670 C 236,690 238,720 232,746 C 228,762 216,776 204,782 Z" fill="url(#safa)" stroke="{{{{safadark}}}}" stroke-width="1.5"/>
  <path d="M 96,752 C 92,776 100,800 120,810 C 140,820 174,820 192,810 C 210,798 214,776 206,752 C 186,736 116,736 96,752 Z" fill="url(#safa)" stroke="{{{{safadark}}}}" stroke-width="2.5"/>
  <g clip-path="url(#safaclip)">{diagonal}{dots}{folds}</g>
  <path d="M 96,752 C 116,736 186,736 206,752 L 204,742 C 184,727 118,727 98,742 Z" fill="url(#safa)" stroke="{{{{safadark}}}}" stroke-width="2"/>
  <path d="M 98,746 C 118,732 184,732 204,746" fill="none" stroke="url(#goldh)" stroke-width="6" stroke-linecap="round"/>
  <path d="M 98,746 C 118,732 184,732 204,746" fill="none" stroke="{{{{safaband}}}}" stroke-width="2" stroke-dasharray="2 4"/>
  <path d="M 158,754 C 168,770 180,796 174,824" fill="none" stroke="#FFFFFF" stroke-width="0"/>
  <path d="M 160,770 C 168,784 176,800 174,818 C 182,806 186,790 182,776 C 178,768 168,764 160,770 Z" fill="#FFF7EE" stroke="#D8D2C0" stroke-width="1.5"/>
  <path d="M 164,772 C 170,784 174,798 174,812" fill="none" stroke="#D8D2C0" stroke-width="1.2"/>
  <path d="M 150,748 C 140,750 136,760 140,768 C 144,776 156,776 160,768 C 164,760 160,750 150,748 Z" fill="url(#goldr)" stroke="#A87A24" stroke-width="1.5"/>
  <circle cx="150" cy="761" r="5.5" fill="#C0392B" stroke="#7A1E1E" stroke-width="1"/>
  <circle cx="148.5" cy="762.5" r="1.6" fill="#FFFFFF" opacity="0.8"/>
  {"".join(f'<circle cx="{f(150 + 9 * math.cos(a))}" cy="{f(761 + 9 * math.sin(a))}" r="1.8" fill="url(#pearl)"/>' for a in [math.radians(d) for d in range(0, 360, 30)])}
  <path d="M 144,748 L 144,738 M 150,747 L 150,734 M 156,748 L 156,738" stroke="#FFF7EE" stroke-width="2.4" stroke-linecap="round"/>
  <circle cx="144" cy="736" r="2.4" fill="url(#pearl)"/><circle cx="150" cy="732" r="2.6" fill="url(#pearl)"/><circle cx="156" cy="736" r="2.4" fill="url(#pearl)"/>
  <ellipse cx="118" cy="794" rx="14" ry="6" fill="#FFFFFF" opacity="0.3" transform="rotate(-20 118 794)"/></g>'''


def groom_svg():
    coat_stops = ('<stop offset="0" stop-color="{{coatdark}}"/><stop offset="0.18" stop-color="{{coat}}"/>'
                  '<stop offset="0.42" stop-color="{{coatlight}}"/><stop offset="0.7" stop-color="{{coat}}"/>'
                  '<stop offset="1" stop-color="{{coatdark}}"/>')
    body_ = f'''<defs>{gold_defs()}{face_defs()}
  <linearGradient id="coat" gradientUnits="userSpaceOnUse" x1="50" y1="0" x2="250" y2="0">{coat_stops}</linearGradient>
  <linearGradient id="pants" gradientUnits="userSpaceOnUse" x1="110" y1="0" x2="190" y2="0">
    <stop offset="0" stop-color="{{{{pantsdark}}}}"/><stop offset="0.35" stop-color="{{{{pants}}}}"/><stop offset="0.65" stop-color="{{{{pants}}}}"/><stop offset="1" stop-color="{{{{pantsdark}}}}"/></linearGradient>
  <linearGradient id="stole" gradientUnits="userSpaceOnUse" x1="170" y1="0" x2="250" y2="0">
    <stop offset="0" stop-color="{{{{stole}}}}"/><stop offset="1" stop-color="{{{{stoledark}}}}"/></linearGradient>
  <linearGradient id="safa" gradientUnits="userSpaceOnUse" x1="96" y1="820" x2="210" y2="730">
    <stop offset="0" stop-color="{{{{safalight}}}}"/><stop offset="0.45" stop-color="{{{{safa}}}}"/><stop offset="1" stop-color="{{{{safadark}}}}"/></linearGradient>
  <linearGradient id="shoe" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFF1B8"/><stop offset="1" stop-color="#C9962E"/></linearGradient>
  <radialGradient id="pearl" cx="0.35" cy="0.35" r="0.7"><stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#E6DCCB"/></radialGradient>
  <linearGradient id="pearlline" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#F4ECDC"/><stop offset="0.5" stop-color="#FFFFFF"/><stop offset="1" stop-color="#E6DCCB"/></linearGradient>
  <pattern id="buti" patternUnits="userSpaceOnUse" width="22" height="26">
    <g fill="{{{{buti}}}}" opacity="0.8"><path d="M 6,4 C 3,7 3,10 6,12 C 9,10 9,7 6,4 Z"/><circle cx="17" cy="18" r="1.4"/></g></pattern>
  <filter id="sh" x="-20%" y="-100%" width="140%" height="300%"><feGaussianBlur stdDeviation="4"/></filter>
  <clipPath id="safaclip"><path d="M 96,752 C 92,776 100,800 120,810 C 140,820 174,820 192,810 C 210,798 214,776 206,752 C 186,736 116,736 96,752 Z"/></clipPath>
</defs>
<g transform="{yup(H)}">{body()}{face()}{safa()}</g>'''
    return svg(W, H, body_)


GROOMS = [  # sherwani, trim, safa; skin tones follow the art direction's three plus two between
    dict(coat="#F6E6D3", coatlight="#FFF7EE", coatdark="#C9B08F", buti="#C9962E", trim="#C0392B",
         pants="#FFF7EE", pantsdark="#D8C8B0", stole="#C0392B", stoledark="#7A1E1E",
         safa="#C0392B", safalight="#E8604F", safadark="#7A1E1E", safadot="#F9D548", safaband="#9E2A2B",
         skin="#C98E68", shadow="#A8714F", light="#E2B08E", lip="#B8705E", hair="#1C100A",
         moustache="none"),
    dict(coat="#8E2426", coatlight="#B8383A", coatdark="#5A1216", buti="#E8C063", trim="#E8C063",
         pants="#F6E6D3", pantsdark="#C9B08F", stole="#E8C063", stoledark="#A87A24",
         safa="#E8C063", safalight="#FFF1B8", safadark="#A87A24", safadot="#C0392B", safaband="#8E2426",
         skin="#EBC29E", shadow="#CC9C76", light="#F8DCC2", lip="#C98276", hair="#2A1A10",
         moustache="none"),
    dict(coat="#E8C063", coatlight="#FFF1B8", coatdark="#A87A24", buti="#9E2A2B", trim="#8E2426",
         pants="#FFF7EE", pantsdark="#D8C8B0", stole="#8E2426", stoledark="#5A1216",
         safa="#9E2A2B", safalight="#C94A44", safadark="#5A1216", safadot="#E8C063", safaband="#E8C063",
         skin="#8E5C3C", shadow="#6E4430", light="#AE7A56", lip="#7A4636", hair="#140A06",
         moustache="inline"),
    dict(coat="#FFF7EE", coatlight="#FFFFFF", coatdark="#D8C8B0", buti="#E8507A", trim="#E8507A",
         pants="#F6E6D3", pantsdark="#C9B08F", stole="#F27A9B", stoledark="#C23A63",
         safa="#F27A9B", safalight="#FBC4D4", safadark="#C23A63", safadot="#FFF7EE", safaband="#E8C063",
         skin="#B07A56", shadow="#8E5C40", light="#CC9A76", lip="#9A5E4C", hair="#1C100A",
         moustache="inline"),
    dict(coat="#F2C9A0", coatlight="#FBE3CD", coatdark="#C08A5E", buti="#8E2426", trim="#C0392B",
         pants="#FFF7EE", pantsdark="#D8C8B0", stole="#5BAA6B", stoledark="#2F6E3E",
         safa="#F2B705", safalight="#F9D548", safadark="#B88404", safadot="#C0392B", safaband="#C0392B",
         skin="#D9A07A", shadow="#B97F5B", light="#EDC2A0", lip="#B8705E", hair="#24140C",
         moustache="inline"),
]
