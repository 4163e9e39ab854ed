#!/usr/bin/env python3
"""Writes assets/manifest/salon.jsonl from the four salon art scripts and the spa data files.
Run after changing any of them:  python3 assets/art/SpaScene/salon_manifest.py"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)
sys.path.insert(0, HERE)
from salon_common import line  # noqa: E402

SCRIPTS = [("PluckingScene", "make_plucking"), ("MassageScene", "make_massage"),
           ("SpaScene", "make_spa"), ("ShowerScene", "make_shower")]
DATA = ["SpaBarItems.plist", "SpaData.plist"]

lines = []
for folder, mod in SCRIPTS:
    if not os.path.exists(os.path.join(ART, folder, mod + ".py")):
        continue
    sys.path.insert(0, os.path.join(ART, folder))
    m = importlib.import_module(mod)
    for out, src, size, params in m.entries():
        lines.append(line(out, "art/" + src, size, params))
for name in [d for d in DATA if os.path.exists(os.path.join(os.path.dirname(ART), "data", d))]:
    lines.append(line(name, "data/" + name, None, kind="copy"))
with open(os.path.join(os.path.dirname(ART), "manifest", "salon.jsonl"), "w") as fh:
    fh.write("\n".join(lines) + "\n")
print(len(lines), "lines")
