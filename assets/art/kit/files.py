"""Writing pictures and manifest lines.

Every output is written whole and in place, so running a generator twice changes nothing, and
scripts/art --check can regenerate into a copy and compare.
"""
import json
import os

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.dirname(ART)
MANIFEST = os.path.join(ASSETS, "manifest")


def write(folder, name, text):
    """Writes assets/art/<folder>/<name> (an absolute folder is taken as it is)."""
    full = os.path.join(ART, folder, name)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as fh:
        fh.write(text)


def entry(out, src, size=None, params=None, kind="svg"):
    """One manifest entry: out is the picture the game loads, src its file below assets/."""
    d = {"out": out, "kind": kind, "src": src}
    if kind == "svg":
        d["size"] = list(size)
    if params:
        d["params"] = {k: str(v) for k, v in params.items()}
    return d


def dumps(e, spaced=False):
    """One manifest line; each manifest file keeps the spacing it was started with."""
    return json.dumps(e, ensure_ascii=False, separators=(", ", ": ") if spaced else (",", ":"))


def rows_to_lines(folder, rows, spaced=False):
    """Lines of (out, svg source in art/<folder>/, size, params) rows."""
    return [dumps(entry(o, f"art/{folder}/{src}", size, params), spaced) for o, src, size, params in rows]


def read_manifest(name):
    with open(os.path.join(MANIFEST, name), encoding="utf-8") as fh:
        return [line.rstrip("\n") for line in fh if line.strip()]


def write_manifest(name, lines):
    with open(os.path.join(MANIFEST, name), "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")


def splice_manifest(name, lines, src_prefix):
    """Replaces the lines of manifest `name` whose source starts with src_prefix by `lines`, where
    the first of them stood (at the end if none did), for a file that several makers share."""
    old = read_manifest(name)
    mine = [i for i, line in enumerate(old) if json.loads(line).get("src", "").startswith(src_prefix)]
    at = mine[0] if mine else len(old)
    kept = [line for i, line in enumerate(old) if i not in set(mine)]
    write_manifest(name, kept[:at] + lines + kept[at:])
