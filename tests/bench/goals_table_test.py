"""bench/goals can fail: a work folder whose figures are all within their goals prints "yes" on
every row, and the same folder with one figure over one threshold prints "no" on that goal's row
and on no other. Runs `bench/goals -t` on folders written here in the formats its parts leave.

    python3 tests/bench/goals_table_test.py SOURCE_DIR
"""
import copy
import json
import os
import subprocess
import sys
import tempfile

SOURCE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../..")

# A run in which every goal is met.
GOOD = {
    "window": {"fps": 60.02, "late": 0.5, "cpu/frame": 3.0, "peak MB": 47.0},
    "latency": {"on late": 1.0, "bare late": 0.8, "on taps": 11.5, "floor taps": 11.0,
                "p99 tap": 20.0},
    "bench": {
        **{f"BM_RenderLevel/{n}": 3000.0 for n in range(8)},
        **{f"BM_RenderLevelFloor/{n}": 2800.0 for n in range(8)},
        **{f"BM_SimFrameRecordHeld/{n}": 8.0 for n in range(8)},
        **{f"BM_BarePlayStep/{n}": 7.0 for n in range(8)},
        **{f"BM_SimFrame/{n}": 11.0 for n in range(8)},
        **{f"BM_BarePlayStepCommit/{n}": 10.5 for n in range(8)},
        "BM_SimFrameCommit": 3.6, "BM_SimFrameCommitFloor": 3.5,
        "BM_StoreCommit": 20.0, "BM_StoreCommitFloor": 19.5,
        "BM_SceneReload": 384.0, "BM_ReloadBodiesFloor": 31.0,
    },
    "first": {"window": (60.0, 59.5), "headless: first frame": (11.0, 10.0)},
}

WINDOW_HEADER = ("fps,interval p50,interval p99,late,step p50,step p99,draw p50,draw p99,"
                 "draw over,present p50,present p99,cpu/frame,loop cpu/frame,peak MB,shown,steps,"
                 "bare p99,bare late,bare ready,busy p99,busy late").split(",")


def window_file(figures, runs=5):
    row = {c: 1.0 for c in WINDOW_HEADER}
    row.update({"interval p50": 16.67, "interval p99": 17.4, "shown": 1200, "steps": 1200})
    row.update(figures)
    lines = ["level N, 5 run(s); times in ms", " ".join(["run"] + WINDOW_HEADER)]
    for run in range(1, runs + 1):
        lines.append(" ".join([str(run)] + [f"{row[c]:.2f}" for c in WINDOW_HEADER]))
    return "\n".join(lines) + "\n"


def write(folder, figures):
    for level in range(8):
        with open(f"{folder}/window{level}", "w") as f:
            f.write(window_file(figures["window"] if level == 5 else GOOD["window"]))
    lat = figures["latency"]
    with open(f"{folder}/latency-on", "w") as f:
        f.write(window_file({"late": lat["on late"], "bare late": lat["bare late"]}))
    with open(f"{folder}/latency-off", "w") as f:
        f.write(window_file({"late": 3.0, "bare late": lat["bare late"]}))
    os.makedirs(f"{folder}/taps")
    # 300 taps a configuration: all at the figure but the slowest 2 %, which set the p99.
    for i, (typical, slow) in enumerate([(lat["on taps"], lat["p99 tap"]), (11.2, 19.0),
                                         (lat["floor taps"], 18.0)]):
        values = [typical] * 294 + [slow] * 6
        with open(f"{folder}/taps/taps.{i}", "w") as f:
            f.write("\n".join(f"{v:.3f}" for v in values) + "\nmiss\n")
    with open(f"{folder}/runs", "w") as f:
        f.write("5\n")
    benchmarks = []
    for name, us in figures["bench"].items():
        for aggregate in ("mean", "median"):
            benchmarks.append({"run_name": name, "aggregate_name": aggregate,
                               "real_time": us * 1000, "time_unit": "ns"})
    with open(f"{folder}/bench.json", "w") as f:
        json.dump({"benchmarks": benchmarks}, f)
    first = figures["first"]
    with open(f"{folder}/first", "w") as f:
        f.write("medians of 31 starts, ms (runs in brackets)\n")
        for name, yard in (("window: game's first frame", "window"),
                           ("headless: first frame", "headless: first frame")):
            a, b = first[yard]
            f.write(f"{name:28} {a:8.1f}   {'yardstick':16} {b:8.1f}   ratio {a / b:6.3f}   [1] [1]\n")
        f.write(f"{'headless: whole process':28} 14.0   --version 10.0   ratio  1.400   [1] [1]\n")


def table(figures):
    with tempfile.TemporaryDirectory() as folder:
        write(folder, figures)
        out = subprocess.run([f"{SOURCE}/bench/goals", "-t", folder], check=True,
                             capture_output=True, text=True).stdout
    goals = out.split("| goal |")[1].split("| beside the goals")[0]
    rows = [line.split(" | ") for line in goals.splitlines() if line.startswith("| ")]
    return {row[0][2:]: row[-1].rstrip(" |") for row in rows}


def over(path, value):
    figures = copy.deepcopy(GOOD)
    where = figures
    for key in path[:-1]:
        where = where[key]
    where[path[-1]] = value
    return figures


# Each threshold, a figure just over it, and the row that must then say "no".
CASES = [
    (("window", "fps"), 59.4, "window, level 5"),
    (("window", "late"), 1.1, "window, level 5"),
    (("window", "cpu/frame"), 8.1, "window, level 5"),
    (("window", "peak MB"), 64.5, "window, level 5"),
    (("bench", "BM_RenderLevel/2"), 2800 * 1.31, "BM_RenderLevel/2 "),
    (("bench", "BM_SimFrameRecordHeld/4"), 14.1, "BM_SimFrameRecordHeld/4 "),
    (("bench", "BM_SimFrame/6"), 18.0, "a frame that commits"),
    (("bench", "BM_SimFrameCommit"), 3.5 * 1.11, "BM_SimFrameCommit "),
    (("bench", "BM_StoreCommit"), 19.5 * 1.11, "BM_StoreCommit "),
    (("bench", "BM_SceneReload"), 1001.0, "BM_SceneReload"),
    (("first", "window"), (60.0 * 1.11, 60.0), "first frame, window"),
    (("first", "headless: first frame"), (13.1, 10.0), "first frame, headless"),
    (("latency", "on taps"), 11.0 * 1.16, "pacer on: mean"),
    (("latency", "p99 tap"), 22.1, "pacer on: p99"),
    (("latency", "on late"), 0.8 + 0.51, "level 7, pacer on: late share"),
]


def main():
    failures = []
    good = table(GOOD)
    if len(good) != 8 + 8 + 8 + 4 + 2 + 3:
        failures.append(f"expected 33 goal rows, got {len(good)}: {list(good)}")
    failures += [f"all within: '{what}' says {met}" for what, met in good.items() if met != "yes"]
    for path, value, row in CASES:
        result = table(over(path, value))
        hit = [what for what in result if row in what]
        if len(hit) != 1:
            failures.append(f"{path}: {len(hit)} rows hold '{row}'")
            continue
        if result[hit[0]] != "**no**":
            failures.append(f"{path} = {value}: '{hit[0]}' says {result[hit[0]]}, not no")
        failures += [f"{path} = {value}: '{what}' says no too" for what, met in result.items()
                     if what != hit[0] and met != "yes"]
    for failure in failures:
        print(failure)
    print(f"{len(CASES)} thresholds, each crossed once: {'ok' if not failures else 'FAILED'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
