#!/usr/bin/env python3
"""Writes assets/manifest/salon.jsonl from the four salon art scripts and the spa data files.
Run after changing any of them (scripts/art does)."""
import importlib
import os

from kit.files import ART, ASSETS, dumps, entry, write_manifest

SCRIPTS = [("PluckingScene", "make_plucking"), ("MassageScene", "make_massage"),
           ("SpaScene", "make_spa"), ("ShowerScene", "make_shower")]
DATA = ["SpaBarItems.plist", "SpaData.plist"]

lines = []
for folder, mod in SCRIPTS:
    if not os.path.exists(os.path.join(ART, folder, mod + ".py")):
        continue
    m = importlib.import_module(f"{folder}.{mod}")
    for out, src, size, params in m.entries():
        lines.append(dumps(entry(out, "art/" + src, size, params)))
for name in [d for d in DATA if os.path.exists(os.path.join(ASSETS, "data", d))]:
    lines.append(dumps(entry(name, "data/" + name, kind="copy")))
write_manifest("salon.jsonl", lines)
print(len(lines), "lines")
