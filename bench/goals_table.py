"""The goals table of bench/goals, from the files a goals run leaves in its work folder.

Every row of the table compares one measured figure (or several, each with its own) with a
threshold it states, and says "yes" only when each is within it. Figures that are not goals go
to a second table. Only the parts whose files are there are judged.

    python3 bench/goals_table.py WORK_DIR
"""
import json
import os
import re
import statistics
import sys

# bench/windowed-level's columns, in its order (some names hold spaces).
WINDOW_COLUMNS = ["fps", "interval p50", "interval p99", "late", "step p50", "step p99",
                  "draw p50", "draw p99", "draw over", "present p50", "present p99", "cpu/frame",
                  "loop cpu/frame", "peak MB", "shown", "steps", "bare p99", "bare late",
                  "bare ready", "busy p99", "busy late"]
# The hold nestward_bare_present is given past the game's ready time (windowed-level -H).
BARE_HOLD_MS = 2.6

# Thresholds, by goal.
MIN_FPS = 59.5
MOST_LATE_PERCENT = 1.0   # p99 interval <= 17.5 ms, counted exactly
MOST_CPU_MS = 8.0
MOST_PEAK_MB = 64.0
RENDER_OVER_FLOOR = 1.3
HELD_OVER_BARE_STEP = 2.0
COMMIT_OVER_PLAIN = 1.1
RELOAD_BUDGET_US = 1000.0  # a sixteenth of a frame
FIRST_FRAME = {"window": 1.1, "headless: first frame": 1.3}
TAP_MEAN_OVER_FLOOR = 1.15
TAP_MOST_P99_MS = 22.0
LATE_OVER_BARE_POINTS = 0.5


class Table:
    def __init__(self):
        self.goals = []
        self.figures = []

    def goal(self, what, checks):
        """`checks`: (measured text, value, limit, "<=" or ">=") for each figure of the row."""
        texts, met = [], True
        for text, value, limit, sense in checks:
            ok = value <= limit if sense == "<=" else value >= limit
            met = met and ok
            texts.append(f"{text} ({sense} {limit:g}{'' if ok else ': missed'})")
        self.goals.append((what, "; ".join(texts), "yes" if met else "**no**"))

    def figure(self, what, text):
        self.figures.append((what, text))

    def print(self):
        print("\n| goal | measured (threshold) | met |\n|---|---|---|")
        for row in self.goals:
            print(f"| {row[0]} | {row[1]} | {row[2]} |")
        if self.figures:
            print("\n| beside the goals (no threshold) | measured |\n|---|---|")
            for row in self.figures:
                print(f"| {row[0]} | {row[1]} |")


def window_rows(path):
    # One row a run, numbered; the header lines and the medians are left out.
    rows = [l.split() for l in open(path).read().splitlines()]
    return [dict(zip(WINDOW_COLUMNS, map(float, r[1:]))) for r in rows if r and r[0].isdigit()]


def median_of(rows, column):
    return statistics.median(r[column] for r in rows)


def judge_windows(work, table):
    for level in range(8):
        path = f"{work}/window{level}"
        if not os.path.exists(path):
            continue
        runs = window_rows(path)
        w = {c: median_of(runs, c) for c in WINDOW_COLUMNS}
        table.goal(f"window, level {level}: 60 fps, p99 interval <= 17.5 ms (late share), CPU a "
                   f"shown frame, peak memory", [
                       (f"{w['fps']:.2f} fps", w["fps"], MIN_FPS, ">="),
                       (f"{w['late']:.2f} % late (p99 {w['interval p99']:.2f} ms)", w["late"],
                        MOST_LATE_PERCENT, "<="),
                       (f"{w['cpu/frame']:.2f} ms CPU", w["cpu/frame"], MOST_CPU_MS, "<="),
                       (f"{w['peak MB']:.1f} MB", w["peak MB"], MOST_PEAK_MB, "<=")])
        table.figure(f"window, level {level}: bare present floor (work {w['bare ready']:.2f} ms, "
                     f"the game's ready time; held {BARE_HOLD_MS} ms past it)",
                     f"p99 {w['bare p99']:.2f} ms, {w['bare late']:.2f} % late")


def bench_times(work):
    to_us = {"ns": 0.001, "us": 1.0, "ms": 1000.0}
    return {b["run_name"].split("/repeats")[0]: b["real_time"] * to_us[b["time_unit"]]
            for b in json.load(open(f"{work}/bench.json"))["benchmarks"]
            if b.get("aggregate_name", "median") == "median"}


def judge_benchmarks(work, table):
    if not os.path.exists(f"{work}/bench.json"):
        return
    us = bench_times(work)
    for level in range(8):
        r, f = us[f"BM_RenderLevel/{level}"], us[f"BM_RenderLevelFloor/{level}"]
        table.goal(f"BM_RenderLevel/{level} against its floor", [
            (f"{r/1000:.2f} ms / {f/1000:.2f} ms = {r/f:.2f}x", r / f, RENDER_OVER_FLOOR, "<=")])
    for level in range(8):
        h, f = us[f"BM_SimFrameRecordHeld/{level}"], us[f"BM_BarePlayStep/{level}"]
        table.goal(f"BM_SimFrameRecordHeld/{level} against BM_BarePlayStep/{level}", [
            (f"{h:.2f} us / {f:.2f} us = {h/f:.2f}x", h / f, HELD_OVER_BARE_STEP, "<=")])
    # What a commit adds to a frame: in the game, a first flight's frame against the same frame
    # with the record held; in the floor, the bare step followed by plain SQLite's commit against
    # the bare step alone. Each is a difference of two medians, a few microseconds out of ten and
    # more, and moves by half a microsecond and more from run to run; the commit is the same one
    # row on every level, so the goal takes the mean over the eight levels.
    added, plain = [], []
    for level in range(8):
        s, h = us[f"BM_SimFrame/{level}"], us[f"BM_SimFrameRecordHeld/{level}"]
        f, fc = us[f"BM_BarePlayStep/{level}"], us[f"BM_BarePlayStepCommit/{level}"]
        added.append(s - h)
        plain.append(fc - f)
        table.figure(f"level {level}: what the commit adds to a frame",
                     f"{s:.2f} - {h:.2f} = {s-h:.2f} us; plain SQLite between bare steps "
                     f"{fc:.2f} - {f:.2f} = {fc-f:.2f} us")
    a, p = sum(added) / 8, sum(plain) / 8
    c = us["BM_SimFrameCommitFloor"]
    table.goal("a frame that commits against a held frame + plain SQLite's commit (mean of the 8 "
               "levels)", [(f"the commit adds {a:.2f} us; plain SQLite's adds {p:.2f} us between "
                            f"bare steps ({c:.2f} us alone); {a/p:.2f}x", a / p,
                            COMMIT_OVER_PLAIN, "<=")])
    m = us["BM_SimFrameCommit"]
    table.goal("BM_SimFrameCommit against plain SQLite (in memory)", [
        (f"{m:.2f} us / {c:.2f} us = {m/c:.2f}x", m / c, COMMIT_OVER_PLAIN, "<=")])
    s, f = us["BM_StoreCommit"], us["BM_StoreCommitFloor"]
    table.goal("BM_StoreCommit against plain SQLite (file)", [
        (f"{s:.1f} us / {f:.1f} us = {s/f:.2f}x", s / f, COMMIT_OVER_PLAIN, "<=")])
    r, f = us["BM_SceneReload"], us["BM_ReloadBodiesFloor"]
    table.goal("BM_SceneReload within its budget", [
        (f"{r:.0f} us (its bodies' floor {f:.0f} us, {r/f:.1f}x)", r, RELOAD_BUDGET_US, "<=")])


def judge_first_frame(work, table):
    if not os.path.exists(f"{work}/first"):
        return
    first = open(f"{work}/first").read().splitlines()
    for name, limit in FIRST_FRAME.items():
        line = next(l for l in first if l.startswith(name))
        ratio = float(re.search(r"ratio\s+([\d.]+)", line)[1])
        table.goal(f"first frame, {name}, against its yardstick", [
            (f"{' '.join(line.split('[')[0].split('ratio')[0].split())}: {ratio:.3f}x", ratio,
             limit, "<=")])
    line = next(l for l in first if l.startswith("headless: whole process"))
    table.figure("headless, whole process", " ".join(line.split("[")[0].split()))


def taps(path):
    return [float(x) for x in open(path).read().split() if x != "miss"]


def percentile(values, share):
    s = sorted(values)
    return s[min(len(s) - 1, int(share * len(s)))]


def run_means(values, runs):
    size = max(1, len(values) // runs)
    return [statistics.mean(values[b * size:(b + 1) * size]) for b in range(runs)
            if values[b * size:(b + 1) * size]]


def judge_latency(work, table):
    """Level 7 under the run's load: the tap to its egg on screen (bench/tap-to-photon: taps.0
    with the pacer, taps.1 without, taps.2 the bare floor) and the late share with the pacer on
    and off (latency-on, latency-off: windowed-level rows, one per run)."""
    if not os.path.exists(f"{work}/taps/taps.0"):
        return
    runs = int(open(f"{work}/runs").read()) if os.path.exists(f"{work}/runs") else 5
    on, off, floor = (taps(f"{work}/taps/taps.{i}") for i in range(3))
    on_mean = statistics.median(run_means(on, runs))
    off_mean = statistics.median(run_means(off, runs))
    floor_mean = statistics.median(run_means(floor, runs))
    table.goal("tap to the egg on screen, pacer on: mean against the floor's (medians of the "
               f"{runs} runs' means)", [
                   (f"{on_mean:.2f} ms / {floor_mean:.2f} ms = {on_mean/floor_mean:.3f}x",
                    on_mean / floor_mean, TAP_MEAN_OVER_FLOOR, "<=")])
    missed = open(f"{work}/taps/taps.0").read().split().count("miss")
    table.goal(f"tap to the egg on screen, pacer on: p99 of all {len(on)} taps ({missed} missed)", [
        (f"{percentile(on, 0.99):.2f} ms (floor {percentile(floor, 0.99):.2f} ms)",
         percentile(on, 0.99), TAP_MOST_P99_MS, "<=")])
    table.figure("tap to the egg on screen, pacer off",
                 f"mean {off_mean:.2f} ms ({off_mean/floor_mean:.3f}x the floor), p50 "
                 f"{percentile(off, 0.5):.2f}, p99 {percentile(off, 0.99):.2f} ms")
    table.figure("tap to the egg on screen, floor (bare program)",
                 f"mean {floor_mean:.2f} ms, p50 {percentile(floor, 0.5):.2f}, p99 "
                 f"{percentile(floor, 0.99):.2f} ms")
    on_rows = window_rows(f"{work}/latency-on")
    off_rows = window_rows(f"{work}/latency-off")
    game_late = median_of(on_rows, "late")
    bare_late = median_of(on_rows + off_rows, "bare late")
    ready = median_of(on_rows + off_rows, "bare ready")
    table.goal(f"level 7, pacer on: late share against the bare present loop's (work {ready:.2f} "
               f"ms, the game's ready time; held {BARE_HOLD_MS} ms past it) + "
               f"{LATE_OVER_BARE_POINTS} points (medians of {len(on_rows)} runs)", [
                   (f"{game_late:.2f} % against {bare_late:.2f} % ({game_late - bare_late:+.2f})",
                    game_late - bare_late, LATE_OVER_BARE_POINTS, "<=")])
    table.figure("level 7, pacer off: late share (median)",
                 f"{median_of(off_rows, 'late'):.2f} %")
    table.figure("level 7: bare present loop set as it was (busy-write to 6.1 ms, shown at 8.7 ms)",
                 f"{median_of(on_rows, 'busy late'):.2f} % late, p99 "
                 f"{median_of(on_rows, 'busy p99'):.2f} ms")
    judge_extra_builds(work, runs, floor_mean, table)


def judge_extra_builds(work, runs, floor_mean, table):
    """The builds added with -x (pacer on), beside the game: taps.3 on, in the order of the
    "extras" file, and their late-share runs in latency-NAME."""
    names = open(f"{work}/extras").read().split() if os.path.exists(f"{work}/extras") else []
    for i, name in enumerate(names, start=3):
        if os.path.exists(f"{work}/taps/taps.{i}"):
            t = taps(f"{work}/taps/taps.{i}")
            mean = statistics.median(run_means(t, runs))
            table.figure(f"tap to the egg on screen, {name}",
                         f"mean {mean:.2f} ms ({mean/floor_mean:.3f}x the floor), p50 "
                         f"{percentile(t, 0.5):.2f}, p99 {percentile(t, 0.99):.2f} ms")
        if os.path.exists(f"{work}/latency-{name}"):
            rows = window_rows(f"{work}/latency-{name}")
            late, bare = median_of(rows, "late"), median_of(rows, "bare late")
            table.figure(f"level 7, {name}: late share against its runs' bare loop (median of "
                         f"{len(rows)})", f"{late:.2f} % against {bare:.2f} % ({late - bare:+.2f})")


def main(work):
    table = Table()
    judge_windows(work, table)
    judge_latency(work, table)
    judge_benchmarks(work, table)
    judge_first_frame(work, table)
    table.print()


if __name__ == "__main__":
    main(sys.argv[1])
