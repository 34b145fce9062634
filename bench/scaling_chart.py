#!/usr/bin/python3
"""Frame cost against bees, boxes and points of ink: runs the BM_Scaling* cases of inkshield_bench and prints
the table for bench/README.md; with --png, draws the chart (Debian's python3-matplotlib, hence /usr/bin/python3).

  bench/scaling_chart.py --bench build/release/inkshield_bench --repetitions 3 --png bench/scaling.png
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

SERIES = (("BM_ScalingBees", "bees", "bees"), ("BM_ScalingBoxes", "boxes", "boxes"),
          ("BM_ScalingInk", "points", "points of ink in the longest stroke"))


def Run(bench, repetitions):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    try:
        subprocess.run([bench, "--benchmark_filter=BM_Scaling", "--benchmark_repetitions=%d" % repetitions,
                        "--benchmark_enable_random_interleaving=true", "--benchmark_out=%s" % path,
                        "--benchmark_out_format=json"], check=True, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(path) as f:
            return json.load(f)["benchmarks"]
    finally:
        os.unlink(path)


def Arg(run_name, name):
    return int(re.search(r"/%s:(\d+)" % name, run_name).group(1))


def Collect(entries):
    """{series: [(x, median of medians, median of p99, bees, boxes, ink points)]}, x ascending."""
    table = {}
    for series, arg, _ in SERIES:
        by_x = {}
        for e in entries:
            if e.get("run_type") != "iteration" or not e["run_name"].startswith(series + "/"):
                continue
            by_x.setdefault(Arg(e["run_name"], arg), []).append(e)
        rows = []
        for x in sorted(by_x):
            runs = by_x[x]
            rows.append((x, statistics.median(r["median_us"] for r in runs), statistics.median(r["p99_us"] for r in runs),
                         min(r["bees"] for r in runs), runs[0]["boxes"], min(r["ink_points"] for r in runs)))
        table[series] = rows
    return table


def PerBeeRatio(rows):
    """The cost each bee adds at 200 bees over what it adds at 20, both measured from the level without bees."""
    f = {x: median for x, median, *_ in rows}
    if not all(k in f for k in (0, 20, 200)) or f[20] <= f[0]:
        return None
    return ((f[200] - f[0]) / 200.0) / ((f[20] - f[0]) / 20.0)


def LinearFit(rows, upto):
    points = [(x, m) for x, m, *_ in rows if x <= upto]
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(m for _, m in points) / n
    slope = sum((x - mx) * (m - my) for x, m in points) / sum((x - mx) ** 2 for x, _ in points)
    intercept = my - slope * mx
    worst = max(abs(m - (intercept + slope * x)) for x, m in points)
    return intercept, slope, worst


def PrintTable(table):
    print("| series | bees | boxes | ink points | median frame | 99th percentile |")
    print("|---|---|---|---|---|---|")
    for series, _, label in SERIES:
        for x, median, p99, bees, boxes, ink in table[series]:
            print("| %s | %d | %d | %d | %.0f µs | %.0f µs |" % (series[len("BM_Scaling"):].lower(), bees, boxes, ink,
                                                                median, p99))
    bees = table["BM_ScalingBees"]
    ratio = PerBeeRatio(bees)
    if ratio is not None:
        print()
        print("cost per bee at 200 over that at 20: %.2f" % ratio)
        intercept, slope, worst = LinearFit(bees, 200)
        at200 = next(m for x, m, *_ in bees if x == 200)
        print("linear fit, 0 to 200 bees: %.0f µs + %.2f µs a bee; largest residual %.0f µs (%.1f %% of the frame "
              "at 200 bees)" % (intercept, slope, worst, 100.0 * worst / at200))


def Chart(table, png):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    figure, axes = plt.subplots(1, 3, figsize=(12, 3.8))
    for ax, (series, _, label) in zip(axes, SERIES):
        rows = table[series]
        xs = [r[0] for r in rows]
        ax.plot(xs, [r[1] / 1000.0 for r in rows], "o-", label="median")
        ax.plot(xs, [r[2] / 1000.0 for r in rows], "s--", label="99th percentile")
        if series == "BM_ScalingBees" and len(rows) >= 2:
            intercept, slope, _ = LinearFit(rows, 200)
            ax.plot([0, xs[-1]], [intercept / 1000.0, (intercept + slope * xs[-1]) / 1000.0], ":", color="grey",
                    label="linear fit to 200")
        ax.set_xlabel(label)
        ax.set_ylabel("frame, ms")
        ax.set_ylim(bottom=0)
        ax.grid(alpha=0.3)
        ax.legend(fontsize=8)
    figure.suptitle("Frame cost (simulation) on a level built like the hardest one")
    figure.tight_layout()
    figure.savefig(png, dpi=100)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--bench", default=os.path.join(root, "build", "release", "inkshield_bench"))
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--png", help="where to write the chart")
    parser.add_argument("--json", help="read this benchmark report instead of running the benchmark")
    options = parser.parse_args()
    if options.json:
        with open(options.json) as f:
            entries = json.load(f)["benchmarks"]
    else:
        entries = Run(options.bench, max(1, options.repetitions))
    table = Collect(entries)
    PrintTable(table)
    if options.png:
        Chart(table, options.png)
    return 0


if __name__ == "__main__":
    sys.exit(main())
