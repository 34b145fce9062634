#!/usr/bin/env python3
"""How hard each level is, measured by players who know nothing of it but where the dogs stand.

  tools/difficulty.py check [N ...]      the naive players and the fairness test on every level (or levels N);
                                         exit 1 when a level breaks a rule below (CI runs this)
  tools/difficulty.py report             the check, plus a few hundred sampled strokes per level; rewrites the
                                         table in data/levels/README.md and the chart data/levels/difficulty.png
  tools/difficulty.py level N            one level in detail

The naive players (each over a few seeds): arches of three sizes over each dog, drawn from the left and from the
right; one roof over all the dogs; a box around each dog; a wall between each dog and its nearest hive; and a few
random plausible strokes. A player with strokes to spare draws its shape again a little larger. A level "falls"
to a naive player when that player wins it on any seed.

Difficulty is log2((N + 1) / (W + 1)) for W wins among N sampled plausible strokes: 0 when every stroke wins, about
one more for each halving of the share that wins, log2(N + 1) when none does.

Fairness is the share of plays that still win when the hint is drawn a little off, as a hand would: shifted by
0.08 world units in each of eight directions, every point jittered a little, each over two seeds.

The rules (`check`): every level stays fair (fairness at least FAIR_SHARE); after level TEACHING_LEVELS, a level
that falls to a naive player must be marked `"breather": true`, and each ten levels (11-20, 21-30, ...) hold at
most one breather. verify-levels proves the hints over 20 seeds beside this.

The binary is $INKSHIELD or --binary (default build/release/inkshield); it reads the level files it was built
with.
"""

import argparse
import concurrent.futures
import json
import itertools
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import levelgen  # noqa: E402  the geometry the level designs are drawn with

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LEVELS_DIR = os.path.join(ROOT, "data", "levels")
README = os.path.join(LEVELS_DIR, "README.md")
CHART = os.path.join(LEVELS_DIR, "difficulty.png")
OFFLINE = os.path.join(ROOT, "tests", "data", "offline-settings.json")

TEACHING_LEVELS = 15
FAIR_SHARE = 0.75
NAIVE_SEEDS = 3
SAMPLES = 400
SHIFT = 0.08
JITTER = 0.025
DOG_HALF_HEIGHT = 0.5
LIFT = 0.16          # a stroke's feet a little above the ground, as a hand leaves them


# ---------------------------------------------------------------- shapes

def rounded(points):
    """A stroke as a strokes file holds it: millimetre points."""
    return [(round(x, 3), round(y, 3)) for x, y in points]


def arc(cx, cy, rx, ry, start=180.0, end=0.0):
    return rounded(levelgen.arc(cx, cy, rx, ry, start, end))


def polyline(*points):
    return rounded(levelgen.polyline(*points))


def feet(dog):
    return dog["y"] - DOG_HALF_HEIGHT


# ---------------------------------------------------------------- the naive players

def fill(count, shape):
    """`count` strokes from shape(i), i = 0, 1, ...: a player with strokes to spare draws again, a little larger."""
    return [shape(i) for i in range(count)]


def arch_player(level, r, from_left):
    dogs = sorted(level["dogs"], key=lambda d: d["x"], reverse=not from_left)

    def shape(i):
        d = dogs[i % len(dogs)]
        rr = r + 0.5 * (i // len(dogs))
        return arc(d["x"], feet(d) + LIFT, rr, rr, 180 if from_left else 0, 0 if from_left else 180)
    return fill(level["tuning"]["countDrawLineMax"], shape)


def roof_player(level):
    dogs = level["dogs"]
    x0, x1 = min(d["x"] for d in dogs) - 1.4, max(d["x"] for d in dogs) + 1.4
    base = min(feet(d) for d in dogs) + LIFT
    top = max(feet(d) for d in dogs) + 1.0 + 0.9

    def shape(i):
        grow = 0.5 * i
        return arc((x0 + x1) / 2, base, (x1 - x0) / 2 + grow, top - base + grow)
    return fill(level["tuning"]["countDrawLineMax"], shape)


def box_player(level):
    dogs = sorted(level["dogs"], key=lambda d: d["x"])

    def shape(i):
        d = dogs[i % len(dogs)]
        m = 1.0 + 0.4 * (i // len(dogs))
        x0, x1, y0, y1 = d["x"] - m, d["x"] + m, feet(d) + 0.05, feet(d) + 1.0 + m - 0.4
        return polyline((x0, y0), (x0, y1), (x1, y1), (x1, y0), (x0, y0))
    return fill(level["tuning"]["countDrawLineMax"], shape)


def wall_player(level):
    dogs = sorted(level["dogs"], key=lambda d: d["x"])
    hives = level.get("hives", [])

    def side(d):
        if not hives:
            return 1
        h = min(hives, key=lambda h: math.dist((h["x"], h["y"]), (d["x"], d["y"])))
        return 1 if h["x"] >= d["x"] else -1

    def shape(i):
        d = dogs[i % len(dogs)]
        s = side(d) * (1 if (i // len(dogs)) % 2 == 0 else -1)
        x = d["x"] + s * 1.0
        return polyline((x, feet(d) + 0.05), (x, feet(d) + 2.2))
    return fill(level["tuning"]["countDrawLineMax"], shape)


def plausible_stroke(level, rng):
    """One stroke a player might try, knowing nothing of the level but where the dogs stand: most near a dog, some
    anywhere in the open, as a player who tries things does."""
    if rng.random() < 0.4:
        cx, cy = rng.uniform(-4.3, 4.3), rng.uniform(-5.0, 3.0)
        if rng.random() < 0.6:
            a, length = math.radians(rng.uniform(-30, 30)), rng.uniform(1.2, 5.0)
            dx, dy = math.cos(a) * length / 2, math.sin(a) * length / 2
            return polyline((cx - dx, cy - dy), (cx + dx, cy + dy))
        r = rng.uniform(0.8, 2.4)
        return arc(cx, cy, r, r * rng.uniform(0.5, 1.2), rng.uniform(160, 200), rng.uniform(-20, 20))
    d = rng.choice(level["dogs"])
    f = feet(d)
    kind = rng.random()
    if kind < 0.5:  # an arch of some size and shape, a little off centre, maybe not a full half
        r = rng.uniform(0.9, 2.6)
        start, end = rng.uniform(160, 200), rng.uniform(-20, 20)
        if rng.random() < 0.5:
            start, end = end, start
        return arc(d["x"] + rng.uniform(-0.6, 0.6), f + rng.uniform(0.0, 0.6), r, r * rng.uniform(0.6, 1.3), start, end)
    if kind < 0.8:  # a straight line somewhere above the dog
        cx, cy = d["x"] + rng.uniform(-1.0, 1.0), f + rng.uniform(1.3, 2.6)
        a, length = math.radians(rng.uniform(-40, 40)), rng.uniform(1.5, 4.5)
        dx, dy = math.cos(a) * length / 2, math.sin(a) * length / 2
        return polyline((cx - dx, cy - dy), (cx + dx, cy + dy))
    # a bent line: down one side of the dog and over it, or over it and down the far side
    s = rng.choice((-1, 1))
    side_x, far_x = d["x"] + s * rng.uniform(0.9, 1.6), d["x"] - s * rng.uniform(0.5, 1.6)
    top = f + rng.uniform(1.3, 2.2)
    pts = [(side_x, f + rng.uniform(0.0, 0.3)), (side_x, top), (far_x, top)]
    return polyline(*(pts if rng.random() < 0.5 else pts[::-1]))


def layout_seed(level):
    """A number drawn from where the dogs stand, so that a design meets the same random players in any slot."""
    return zlib.crc32(json.dumps([[round(d["x"], 2), round(d["y"], 2)] for d in level["dogs"]]).encode())


def random_player(level, seed):
    rng = random.Random(seed * 7919 + layout_seed(level))
    return [plausible_stroke(level, rng) for _ in range(level["tuning"]["countDrawLineMax"])]


def naive_players(level):
    players = {}
    for r in (1.2, 1.6, 2.1):
        players[f"arch{r}L"] = arch_player(level, r, True)
        players[f"arch{r}R"] = arch_player(level, r, False)
    players["roof"] = roof_player(level)
    players["box"] = box_player(level)
    players["wall"] = wall_player(level)
    for k in range(1, 5):
        players[f"random{k}"] = random_player(level, 1000 + k)
    return players


def unfair_variants(level):
    """The hint as a hand would draw it: shifted a little, each point jittered."""
    out = []
    rng = random.Random(layout_seed(level))
    for dx in (-SHIFT, 0.0, SHIFT):
        for dy in (-SHIFT, 0.0, SHIFT):
            if dx == 0.0 and dy == 0.0:
                continue
            out.append([[(round(x + dx + rng.gauss(0, JITTER), 3), round(y + dy + rng.gauss(0, JITTER), 3))
                         for x, y in stroke] for stroke in level["hint"]])
    return out


# ---------------------------------------------------------------- playing

class Player:
    def __init__(self, binary, workdir):
        self.binary = binary
        self.workdir = workdir
        self.names = itertools.count()  # next() on a count is atomic: every play has a file of its own

    def play(self, n, strokes, seed):
        """True when the strokes win level n on this seed."""
        path = os.path.join(self.workdir, f"s_{n}_{seed}_{next(self.names)}.json")
        with open(path, "w") as f:
            json.dump(strokes, f)
        out = subprocess.run([self.binary, "simulate", "--level", str(n), "--strokes", path, "--seed", str(seed),
                              "--settings", OFFLINE], capture_output=True, text=True)
        os.remove(path)
        if out.returncode != 0:
            raise SystemExit(f"difficulty: level {n}: simulate failed ({out.returncode}): {out.stderr.strip()[-400:]}")
        last = out.stdout.strip().splitlines()[-1] if out.stdout.strip() else ""
        return last.startswith("outcome=win")


def read_level(n):
    with open(os.path.join(LEVELS_DIR, f"level_{n}.json")) as f:
        return json.load(f)


def level_count():
    with open(os.path.join(LEVELS_DIR, "level_list.json")) as f:
        data = json.load(f)
    rows = data["rows"] if isinstance(data, dict) and "rows" in data else data
    return len(rows)


def measure(numbers, binary, samples=0, workers=None):
    """Per level: which naive players win (wins per seed), the fairness share, and the sampled difficulty."""
    workdir = tempfile.mkdtemp(prefix="difficulty_")
    player = Player(binary, workdir)
    levels = {n: read_level(n) for n in numbers}
    naive, fair, sampled = {}, {}, {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers or os.cpu_count()) as pool:
        for n, level in levels.items():
            naive[n] = {name: [pool.submit(player.play, n, strokes, seed) for seed in range(1, NAIVE_SEEDS + 1)]
                        for name, strokes in naive_players(level).items()}
            fair[n] = [pool.submit(player.play, n, strokes, seed) for strokes in unfair_variants(level) for seed in (1, 2)]
            rng = random.Random(layout_seed(level) * 104729)
            sampled[n] = [pool.submit(player.play, n, [plausible_stroke(level, rng)
                                                        for _ in range(level["tuning"]["countDrawLineMax"])], i + 1)
                          for i in range(samples)]
        results = {}
        for n, level in levels.items():
            beaten = [name for name, plays in naive[n].items() if any(play.result() for play in plays)]
            fair_share = sum(play.result() for play in fair[n]) / len(fair[n])
            wins = sum(play.result() for play in sampled[n])
            results[n] = {
                "level": n, "beatenBy": beaten, "fairness": fair_share,
                "breather": bool(level.get("breather", False)), "tip": level.get("tip", ""),
                "samples": samples, "sampleWins": wins,
                "difficulty": math.log2((samples + 1) / (wins + 1)) if samples else None,
                "strokes": level["tuning"]["countDrawLineMax"], "ink": level["tuning"]["countDrawPointsMax"],
                "bees": level["tuning"]["countEnemyEachHold"] * len(level.get("hives", [])),
            }
    os.rmdir(workdir)
    return results


def problems(results):
    out = []
    for n, r in sorted(results.items()):
        if r["fairness"] < FAIR_SHARE:
            out.append(f"level {n}: the hint drawn a little off wins only {r['fairness']:.0%} of plays "
                       f"(at least {FAIR_SHARE:.0%} wanted)")
        if n > TEACHING_LEVELS and r["beatenBy"] and not r["breather"]:
            out.append(f"level {n}: falls to naive play ({', '.join(r['beatenBy'])}) and is not marked a breather")
    first = min(results)
    for start in range(((first - 1) // 10) * 10 + 1, max(results) + 1, 10):
        block = [n for n in range(start, start + 10) if n in results and results[n]["breather"]]
        if len(block) > 1:
            out.append(f"levels {start} to {start + 9}: {len(block)} breathers ({', '.join(map(str, block))}); one at most")
    return out


# ---------------------------------------------------------------- output

def ideas():
    """Each designed level's idea, as its catalogue names it; the hand-written ones are the first lessons."""
    import levels_catalogue  # noqa: E402
    return {n: kind for n, kind, _, _ in levels_catalogue.PLAN}


def table(results):
    idea = ideas()
    lines = ["| level | idea | strokes | ink | bees | beaten by | fairness | sampled wins | difficulty | note |",
             "|---:|---|---:|---:|---:|---|---:|---:|---:|---|"]
    for n, r in sorted(results.items()):
        note = "breather" if r["breather"] else ""
        if r["tip"]:
            note = (note + "; " if note else "") + "tip: " + r["tip"]
        beaten = ", ".join(r["beatenBy"]) or "none"
        diff = f"{r['difficulty']:.2f}" if r["difficulty"] is not None else ""
        lines.append(f"| {n} | {idea.get(n, 'lesson')} | {r['strokes']} | {r['ink']} | {r['bees']} | {beaten} | {r['fairness']:.0%} | "
                     f"{r['sampleWins']}/{r['samples']} | {diff} | {note} |")
    return "\n".join(lines)


def chart(results, path):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        sys.exit("difficulty: the chart needs matplotlib (Debian: apt-get install python3-matplotlib, then run this "
                 "with /usr/bin/python3)")
    ns = sorted(results)
    ds = [results[n]["difficulty"] for n in ns]
    fig, ax = plt.subplots(figsize=(11, 4.2), dpi=110)
    ax.plot(ns, ds, color="#3b6fb6", linewidth=1.4, marker="o", markersize=3.2, label="difficulty")
    br = [n for n in ns if results[n]["breather"]]
    ax.scatter(br, [results[n]["difficulty"] for n in br], color="#e08a1e", zorder=3, s=30, label="breather")
    fallen = [n for n in ns if results[n]["beatenBy"] and not results[n]["breather"]]
    if fallen:
        ax.scatter(fallen, [results[n]["difficulty"] for n in fallen], color="#c0392b", marker="x", zorder=3,
                   label="falls to naive play")
    for x in range(10, max(ns), 10):
        ax.axvline(x + 0.5, color="#dddddd", linewidth=0.8, zorder=0)
    ax.set_xlim(0, max(ns) + 1)
    ax.set_ylim(0, math.log2(max(r["samples"] for r in results.values()) + 1) + 0.3)
    ax.set_xlabel("level")
    ax.set_ylabel("log2 (samples + 1) / (wins + 1)")
    ax.set_title("Difficulty: how rarely a plausible stroke, placed knowing only where the dogs stand, wins")
    ax.legend(loc="lower right")
    fig.tight_layout()
    fig.savefig(path)


def write_readme(results):
    begin, end = "<!-- difficulty table: tools/difficulty.py report -->", "<!-- end of difficulty table -->"
    with open(README) as f:
        text = f.read()
    block = f"{begin}\n{table(results)}\n{end}"
    if begin in text:
        text = re.sub(re.escape(begin) + ".*?" + re.escape(end), lambda _: block, text, flags=re.S)
    else:
        text = text.rstrip("\n") + "\n\n" + block + "\n"
    with open(README, "w") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.environ.get("INKSHIELD", os.path.join(ROOT, "build", "release", "inkshield")))
    parser.add_argument("--jobs", type=int, default=None)
    sub = parser.add_subparsers(dest="command", required=True)
    c = sub.add_parser("check")
    c.add_argument("levels", nargs="*", type=int)
    c.add_argument("--levels", dest="span", default=None, help="FIRST-LAST: only these levels")
    r = sub.add_parser("report")
    r.add_argument("--samples", type=int, default=SAMPLES)
    r.add_argument("--json", default=None, help="also write the results here")
    lv = sub.add_parser("level")
    lv.add_argument("level", type=int)
    lv.add_argument("--samples", type=int, default=SAMPLES)
    args = parser.parse_args()

    if args.command == "check":
        numbers = args.levels or list(range(1, level_count() + 1))
        if args.span:
            first, _, last = args.span.partition("-")
            numbers = list(range(int(first), min(int(last or first), level_count()) + 1))
        results = measure(numbers, args.binary, 0, args.jobs)
        for n, res in sorted(results.items()):
            print(f"{n:3d}  fairness {res['fairness']:4.0%}  beaten by {', '.join(res['beatenBy']) or 'none'}"
                  f"{'  (breather)' if res['breather'] else ''}", flush=True)
        found = problems(results)
        for p in found:
            print(p)
        print(f"{len(found)} problems" if found else "every level keeps the rules")
        sys.exit(1 if found else 0)
    if args.command == "level":
        res = measure([args.level], args.binary, args.samples, args.jobs)[args.level]
        print(json.dumps(res, indent=2))
        return
    numbers = list(range(1, level_count() + 1))
    results = measure(numbers, args.binary, args.samples, args.jobs)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)
    write_readme(results)
    chart(results, CHART)
    found = problems(results)
    for p in found:
        print(p)
    print(f"table in {README}, chart in {CHART}; {len(found)} problems")


if __name__ == "__main__":
    main()
