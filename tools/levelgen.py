#!/usr/bin/env python3
"""Level generator and level bench for Ink Shield.

Levels are written from the designs in tools/levels_catalogue.py, except the first lessons (HAND_WRITTEN), which are
hand-written files and are only read. A level's tuning lives in its own file only; the game builds its tuning list
from the level files.

  tools/levelgen.py write                    write every designed level's file
  tools/levelgen.py check [N ...] [--seeds K]
                                             play the hint and a no-defence stroke of each level over K seeds
                                             (simulate, in parallel) and print the win rates
  tools/levelgen.py shots [N ...] [--out DIR]
                                             screenshots at the start and 5 s into the hint's play
  tools/levelgen.py thumbs                   render data/thumbs/level_N.png and data/thumbs/index.json
  tools/levelgen.py sheets [--out DIR]       contact sheets of the thumbnails, ten a sheet (needs montage)

The binary is taken from $INKSHIELD (default /tmp/build-levels/inkshield); it reads its data from the source tree.
"""

import argparse
import concurrent.futures
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LEVELS_DIR = os.path.join(ROOT, "data", "levels")
THUMBS_DIR = os.path.join(ROOT, "data", "thumbs")
HAND_WRITTEN = {1, 2, 3, 4, 5, 6, 8, 9}  # the first lessons, written by hand; the catalogue designs the rest
LAST_LEVEL = 100

# What the game uses; see src/art and src/levels/LevelSceneBuilder.cpp.
DOG_SIZE = (1.3, 1.0)
HIVE_TRIGGER = (1.3 * 0.8, 1.5 * 0.8)
LINE_WIDTH = 0.22
POINT_SPACING = 0.17   # the hint's spacing; the game keeps points at least 0.15 apart
MIN_SPACING = 0.15
CLEARANCE = 0.14       # least gap between a hint point and anything a stroke may not touch
SCREEN_X = 4.6         # dogs, hives, props and hint points stay inside |x| <= SCREEN_X
TOP_Y = 3.2            # highest hive
END_LIFT = 0.16        # a stroke's ends are drawn this far above the ground they will rest on


# ---------------------------------------------------------------- geometry

def resample(path, spacing=POINT_SPACING):
    """Points along a dense polyline, evenly spaced by arc length, first and last kept."""
    lengths = [0.0]
    for a, b in zip(path, path[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    total = lengths[-1]
    count = max(1, round(total / spacing))
    out = []
    j = 0
    for i in range(count + 1):
        s = total * i / count
        while j < len(path) - 2 and lengths[j + 1] < s:
            j += 1
        seg = lengths[j + 1] - lengths[j]
        t = 0.0 if seg <= 0 else (s - lengths[j]) / seg
        a, b = path[j], path[j + 1]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def dense(f, steps=400):
    return [f(i / steps) for i in range(steps + 1)]


def arc(cx, base, rx, ry=None, start=180.0, end=0.0):
    """Part of an ellipse around (cx, base), from angle `start` to `end` in degrees (180 to 0: a dome)."""
    ry = rx if ry is None else ry
    a0, a1 = math.radians(start), math.radians(end)
    return resample(dense(lambda t: (cx + rx * math.cos(a0 + (a1 - a0) * t), base + ry * math.sin(a0 + (a1 - a0) * t))))


def polyline(*points, spacing=POINT_SPACING):
    path = []
    for a, b in zip(points, points[1:]):
        for i in range(40):
            t = i / 40
            path.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    path.append(points[-1])
    return resample(path, spacing)


def rect_distance(p, centre, size, angle=0.0):
    """Distance from p to a rotated rectangle (0 inside)."""
    a = math.radians(-angle)
    dx, dy = p[0] - centre[0], p[1] - centre[1]
    lx = dx * math.cos(a) - dy * math.sin(a)
    ly = dx * math.sin(a) + dy * math.cos(a)
    ex = max(0.0, abs(lx) - size[0] / 2)
    ey = max(0.0, abs(ly) - size[1] / 2)
    return math.hypot(ex, ey)


# ---------------------------------------------------------------- levels

class Level:
    """One level as the designer states it; `data()` gives the file's content."""

    def __init__(self, number, theme, bees, family, note="", tip="", breather=False):
        self.number = number
        self.tip = tip
        self.breather = breather
        self.theme = theme
        self.bees = bees
        self.family = family
        self.note = note
        self.blocks, self.water, self.boxes, self.balls, self.dogs, self.hives, self.hint = [], [], [], [], [], [], []
        self.ink_factors = (1.45, 2.0, 2.6)
        self.tuning_override = None

    # -- scenery
    def block(self, x, y, w, h, look="grass", angle=0.0):
        self.blocks.append({"x": x, "y": y, "w": w, "h": h, "look": look, "angle": angle})
        return self

    def ground(self, x, top, w, h=1.0, look="grass"):
        """A level platform whose top is at `top`."""
        return self.block(x, top - h / 2, w, h, look)

    def slope(self, x0, y0, x1, y1, h=0.5, look="stone"):
        """A tilted plank whose top surface runs from (x0, y0) to (x1, y1)."""
        length = math.dist((x0, y0), (x1, y1))
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        nx, ny = -math.sin(math.radians(angle)), math.cos(math.radians(angle))
        cx, cy = (x0 + x1) / 2 - nx * h / 2, (y0 + y1) / 2 - ny * h / 2
        return self.block(round(cx, 3), round(cy, 3), round(length, 3), h, look, round(angle, 2))

    def pool(self, x, y, w, h):
        self.water.append({"x": x, "y": y, "w": w, "h": h})
        return self

    def sea(self, top=-4.0):
        """Water over the whole width, from `top` down to below the screen."""
        return self.pool(0, top - 1.6, 10, 3.2)

    def dog(self, x, top, look="beagle", left=False):
        self.dogs.append({"x": x, "y": round(top + 0.5, 3), "look": look, "facingLeft": left})
        return self

    def hive(self, x, y, spawn=None):
        h = {"x": x, "y": y}
        if spawn:
            h["spawnX"], h["spawnY"] = spawn
        else:
            h["spawnX"], h["spawnY"] = x, round(y - 0.9, 3)
        self.hives.append(h)
        return self

    def box(self, x, y, w=1.0, h=1.0, angle=0.0):
        self.boxes.append({"x": x, "y": y, "w": w, "h": h, "angle": angle})
        return self

    def ball(self, x, y, r=0.45):
        self.balls.append({"x": x, "y": y, "r": r})
        return self

    # -- strokes
    def stroke(self, points):
        self.hint.append([(round(x, 3), round(y, 3)) for x, y in points])
        return self

    def dome(self, cx, top, rx=1.45, ry=None):
        """A dome over a dog standing at cx on a platform whose top is `top`."""
        return self.stroke(arc(cx, top + END_LIFT, rx, ry if ry is not None else rx))

    def ink(self, f3, f2, fb):
        """Ink as multiples of the hint's longest stroke: the third star, the second star, the whole budget."""
        self.ink_factors = (f3, f2, fb)
        return self

    # -- derived
    def tuning(self):
        if self.tuning_override:
            return dict(self.tuning_override)
        n = max(len(s) for s in self.hint)
        f3, f2, fb = self.ink_factors
        keep3 = max(n + 3, math.ceil(n * f3))  # points that still earn three stars, plus one
        keep2 = max(keep3 + 4, math.ceil(n * f2))
        budget = max(keep2 + 2, math.ceil(n * fb))
        return {"countDrawLineMax": len(self.hint), "countDrawPointsMax": budget, "countEnemyEachHold": self.bees,
                "max3Star": budget - keep3, "max2Star": budget - keep2}

    def data(self):
        d = {"level": self.number, "theme": self.theme}
        if self.tip:
            d["tip"] = self.tip
        if self.breather:
            d["breather"] = True
        d["tuning"] = self.tuning()
        for key, items in (("blocks", self.blocks), ("water", self.water), ("boxes", self.boxes),
                           ("balls", self.balls), ("dogs", self.dogs), ("hives", self.hives)):
            if items:
                d[key] = items
        d["hint"] = self.hint
        return d

    # -- checks a designer would otherwise make by eye
    def problems(self):
        out = []
        t = self.tuning()
        solid = []  # (name, distance function) of what a stroke may not touch
        for b in self.blocks:
            solid.append(("block", lambda p, b=b: rect_distance(p, (b["x"], b["y"]), (b["w"], b["h"]), b["angle"])))
        for w in self.water:
            solid.append(("water", lambda p, w=w: rect_distance(p, (w["x"], w["y"]), (w["w"], w["h"]))))
        for b in self.boxes:
            solid.append(("box", lambda p, b=b: rect_distance(p, (b["x"], b["y"]), (b["w"], b["h"]), b["angle"])))
        for b in self.balls:
            solid.append(("ball", lambda p, b=b: max(0.0, math.dist(p, (b["x"], b["y"])) - b["r"])))
        for d in self.dogs:
            solid.append(("dog", lambda p, d=d: rect_distance(p, (d["x"], d["y"]), DOG_SIZE)))
        for h in self.hives:
            solid.append(("hive", lambda p, h=h: rect_distance(p, (h["x"], h["y"]), HIVE_TRIGGER)))
        for i, s in enumerate(self.hint):
            if len(s) > t["countDrawPointsMax"] - t["max3Star"] - 1:
                out.append(f"hint[{i}] has {len(s)} points: no third star")
            for k, (a, b) in enumerate(zip(s, s[1:])):
                if math.dist(a, b) < MIN_SPACING + 0.002:
                    out.append(f"hint[{i}][{k + 1}] is only {math.dist(a, b):.3f} from the point before")
            for k, p in enumerate(s):
                if abs(p[0]) > SCREEN_X + 0.2 or p[1] > 4.0 or p[1] < -6.3:
                    out.append(f"hint[{i}][{k}] {p} is off the play area")
                # The segment test of the game: sample the segment to the previous point too.
                probes = [p] + ([((p[0] + s[k - 1][0]) / 2, (p[1] + s[k - 1][1]) / 2)] if k else [])
                for q in probes:
                    for name, dist in solid:
                        if dist(q) < CLEARANCE:
                            out.append(f"hint[{i}][{k}] {p} touches a {name} ({dist(q):.2f})")
                            break
            for j in range(i):
                gap = min(math.dist(p, q) for p in s for q in self.hint[j])
                if gap < 0.45:
                    out.append(f"hint[{i}] comes within {gap:.2f} of hint[{j}]")
        for d in self.dogs:
            if abs(d["x"]) > SCREEN_X - 0.6:
                out.append(f"dog at x {d['x']} is too near the screen's edge")
        for h in self.hives:
            if abs(h["x"]) > SCREEN_X - 0.6 or h["y"] > TOP_Y:
                out.append(f"hive at {h['x']}, {h['y']} is outside the play area")
        for b in self.boxes + self.balls:
            if abs(b["x"]) > SCREEN_X:
                out.append(f"prop at x {b['x']} is outside the play area")
        if not 1 <= len(self.dogs) <= 3:
            out.append(f"{len(self.dogs)} dogs")
        if not 1 <= len(self.hives) <= 4:
            out.append(f"{len(self.hives)} hives")
        return out


# ---------------------------------------------------------------- files

def format_level(d):
    """The layout of the hand-written files: one line per object, one line per stroke."""
    def obj(o):
        parts = []
        for k, v in o.items():
            if k in ("angle",) and v == 0:
                continue
            if k == "facingLeft" and not v:
                continue
            parts.append(f"{json.dumps(k)}: {json.dumps(num(v))}")
        return "{" + ", ".join(parts) + "}"

    lines = ["{", f'  "level": {d["level"]},', f'  "theme": {json.dumps(d["theme"])},']
    if d.get("tip"):
        lines.append(f'  "tip": {json.dumps(d["tip"])},')
    if d.get("breather"):
        lines.append('  "breather": true,')
    tuning = d["tuning"]
    lines.append('  "tuning": {' + ", ".join(f'"{k}": {tuning[k]}' for k in
                 ("countDrawLineMax", "countDrawPointsMax", "countEnemyEachHold", "max3Star", "max2Star")) + "},")
    for key in ("blocks", "water", "boxes", "balls", "dogs", "hives"):
        if key in d:
            lines.append(f'  "{key}": [')
            lines.append(",\n".join("    " + obj(o) for o in d[key]))
            lines.append("  ],")
    lines.append('  "hint": [')
    lines.append(",\n".join("    [" + ", ".join(f"[{num(x)}, {num(y)}]" for x, y in s) + "]" for s in d["hint"]))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def num(v):
    if isinstance(v, float):
        v = round(v, 3)
        if v == int(v):
            return int(v) if abs(v) >= 1 or v == 0 else v
        return v
    return v


def level_path(n):
    return os.path.join(LEVELS_DIR, f"level_{n}.json")


def read_level(n):
    with open(level_path(n)) as f:
        return json.load(f)


def catalogue():
    sys.path.insert(0, HERE)
    sys.dont_write_bytecode = True  # no __pycache__ in the source tree
    import levels_catalogue  # noqa: E402
    return levels_catalogue.LEVELS


def cmd_write(args):
    levels = catalogue()
    numbers = [lv.number for lv in levels]
    if numbers != sorted(set(numbers)) or any(n in HAND_WRITTEN or not 1 <= n <= LAST_LEVEL for n in numbers):
        sys.exit(f"levelgen: the catalogue must list levels in order, each once, none of the hand-written "
                 f"{sorted(HAND_WRITTEN)}; got {numbers}")
    missing = [n for n in range(1, LAST_LEVEL + 1) if n not in numbers and n not in HAND_WRITTEN]
    if missing:
        sys.exit(f"levelgen: the catalogue has no design for levels {missing}")
    bad = False
    for lv in levels:
        for p in lv.problems():
            print(f"level {lv.number}: {p}")
            bad = True
    if bad and not args.force:
        sys.exit("levelgen: nothing written (use --force to write anyway)")
    for lv in levels:
        with open(level_path(lv.number), "w") as f:
            f.write(format_level(lv.data()))
    print(f"wrote {len(levels)} levels")


# ---------------------------------------------------------------- playing

def binary():
    return os.environ.get("INKSHIELD", "/tmp/build-levels/inkshield")


def no_defence(level):
    """The stroke verify-levels draws: src/levels/NoDefenceStrokes.cpp, restated."""
    def box_dist(p, c, s):
        dx = max(0.0, abs(p[0] - c[0]) - s[0] / 2)
        dy = max(0.0, abs(p[1] - c[1]) - s[1] / 2)
        return math.hypot(dx, dy)

    def clear(p, taken):
        for b in level.get("blocks", []):
            if box_dist(p, (b["x"], b["y"]), (b["w"], b["h"])) < 0.8 + 0.5 * abs(math.sin(math.radians(b.get("angle", 0)))) * b["w"]:
                return False
        for w in level.get("water", []):
            if box_dist(p, (w["x"], w["y"]), (w["w"], w["h"])) < 0.8:
                return False
        for b in level.get("boxes", []):
            if box_dist(p, (b["x"], b["y"]), (b.get("w", 1), b.get("h", 1))) < 0.8:
                return False
        for b in level.get("balls", []):
            if math.dist(p, (b["x"], b["y"])) < b.get("r", 0.45) + 0.8:
                return False
        for h in level.get("hives", []):
            if math.dist(p, (h["x"], h["y"])) < 1.4:
                return False
        return all(math.dist(p, t) >= 1.0 for t in taken)

    taken, strokes = [], []
    for _ in range(level["tuning"]["countDrawLineMax"]):
        best, score = (0.0, 2.0), -1.0
        for yi in range(19):
            for xi in range(17):
                p = (-4.0 + 0.5 * xi, -6.0 + 0.5 * yi)
                if not clear(p, taken):
                    continue
                near = min(math.dist(p, (d["x"], d["y"])) for d in level["dogs"])
                if near > score:
                    score, best = near, p
        taken.append(best)
        strokes.append([[best[0] - 0.3, best[1]], [best[0], best[1]], [best[0] + 0.3, best[1]]])
    return strokes


def simulate(n, strokes_file, seed):
    out = subprocess.run([binary(), "simulate", "--level", str(n), "--strokes", strokes_file, "--seed", str(seed)],
                         capture_output=True, text=True)
    last = out.stdout.strip().splitlines()[-1] if out.stdout.strip() else "error"
    if last.startswith("outcome=win"):
        return True, int(last.split("stars=")[1])
    return False, 0


def cmd_check(args):
    numbers = args.levels or list(range(1, LAST_LEVEL + 1))
    tmp = tempfile.mkdtemp(prefix="levelgen_")
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        for n in numbers:
            level = read_level(n)
            hint = os.path.join(tmp, f"hint_{n}.json")
            none = os.path.join(tmp, f"none_{n}.json")
            with open(hint, "w") as f:
                json.dump(level["hint"], f)
            with open(none, "w") as f:
                json.dump(no_defence(level), f)
            for seed in range(1, args.seeds + 1):
                jobs[(n, "hint", seed)] = pool.submit(simulate, n, hint, seed)
                jobs[(n, "none", seed)] = pool.submit(simulate, n, none, seed)
        failed = 0
        for n in numbers:
            hint = [jobs[(n, "hint", s)].result() for s in range(1, args.seeds + 1)]
            none = [jobs[(n, "none", s)].result() for s in range(1, args.seeds + 1)]
            hw = sum(w for w, _ in hint)
            nw = sum(w for w, _ in none)
            stars = min((st for w, st in hint if w), default=0)
            lost = [s + 1 for s, (w, _) in enumerate(hint) if not w]
            ok = hw == args.seeds and nw == 0 and stars == 3
            failed += not ok
            print(f"{n:3d}  hint {hw:3d}/{args.seeds}  none {nw:3d}/{args.seeds}  stars {stars}  "
                  f"{'ok' if ok else 'FAIL'}{'  lost seeds ' + str(lost[:8]) if lost else ''}", flush=True)
    print(f"{failed} failing")


def cmd_shots(args):
    os.makedirs(args.out, exist_ok=True)
    numbers = args.levels or list(range(1, LAST_LEVEL + 1))
    tmp = tempfile.mkdtemp(prefix="levelgen_")

    def shoot(n):
        hint = os.path.join(tmp, f"hint_{n}.json")
        with open(hint, "w") as f:
            json.dump(read_level(n)["hint"], f)
        subprocess.run([binary(), "screenshot", "--level", str(n), "--after", "0.2",
                        "--out", os.path.join(args.out, f"start_{n}.png")], capture_output=True)
        subprocess.run([binary(), "screenshot", "--level", str(n), "--strokes", hint, "--after", str(args.after),
                        "--out", os.path.join(args.out, f"play_{n}.png")], capture_output=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        list(pool.map(shoot, numbers))
    print(f"screenshots in {args.out}")


def fnv1a64(data):
    h = 0xcbf29ce484222325
    for byte in data:
        h ^= byte
        h = (h * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def cmd_thumbs(args):
    os.makedirs(THUMBS_DIR, exist_ok=True)
    numbers = args.levels or list(range(1, LAST_LEVEL + 1))

    def shoot(n):
        out = os.path.join(THUMBS_DIR, f"level_{n}.png")
        r = subprocess.run([binary(), "screenshot", "--level", str(n), "--thumbnail", "--out", out],
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise SystemExit(f"levelgen: thumbnail of level {n} failed: {r.stderr.strip()[-300:]}")

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        list(pool.map(shoot, numbers))
    index_path = os.path.join(THUMBS_DIR, "index.json")
    index = {}
    if os.path.exists(index_path):
        with open(index_path) as f:
            index = json.load(f)
    for n in numbers:
        with open(level_path(n), "rb") as f:
            index[f"level_{n}.png"] = fnv1a64(f.read())
    ordered = {f"level_{n}.png": index[f"level_{n}.png"] for n in range(1, LAST_LEVEL + 1) if f"level_{n}.png" in index}
    with open(index_path, "w") as f:
        f.write("{\n" + ",\n".join(f'  "{k}": "{v}"' for k, v in ordered.items()) + "\n}\n")
    print(f"wrote {len(numbers)} thumbnails to {THUMBS_DIR}")


def cmd_sheets(args):
    os.makedirs(args.out, exist_ok=True)
    for first in range(1, LAST_LEVEL + 1, 10):
        files = [os.path.join(args.src or THUMBS_DIR, f"{args.prefix}{n}.png") for n in range(first, first + 10)]
        labels = []
        for n, f in zip(range(first, first + 10), files):
            labels += ["-label", str(n), f]
        out = os.path.join(args.out, f"sheet_{first:03d}-{first + 9:03d}.png")
        subprocess.run(["montage", *labels, "-tile", "5x2", "-geometry", args.geometry, "-pointsize", "14", out],
                       check=True)
        print(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    w = sub.add_parser("write")
    w.add_argument("--force", action="store_true")
    c = sub.add_parser("check")
    c.add_argument("levels", nargs="*", type=int)
    c.add_argument("--seeds", type=int, default=20)
    s = sub.add_parser("shots")
    s.add_argument("levels", nargs="*", type=int)
    s.add_argument("--out", default="/tmp/levelshots")
    s.add_argument("--after", type=float, default=5.0)
    t = sub.add_parser("thumbs")
    t.add_argument("levels", nargs="*", type=int)
    h = sub.add_parser("sheets")
    h.add_argument("--out", default="/tmp/level-sheets")
    h.add_argument("--src", default=None)
    h.add_argument("--prefix", default="level_")
    h.add_argument("--geometry", default="+6+6")
    args = parser.parse_args()
    {"write": cmd_write, "check": cmd_check, "shots": cmd_shots, "thumbs": cmd_thumbs, "sheets": cmd_sheets}[args.command](args)


if __name__ == "__main__":
    main()
