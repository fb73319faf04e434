"""How busy each CPU this process may run on was since the last call, from /proc/stat.

The load average counts the whole machine; a run pinned to a few CPUs is decided by those alone,
and by how much of their time went to anyone at all (the programs timed, the X server, a
synthetic load, or something else that should not be there).

    python3 bench/cpu_busy.py [--all] STATE_FILE

prints "cpu12 41% cpu13 38% cpu14 45%" (the share of each CPU's time spent busy since the time
STATE_FILE was written, or since boot on the first call) and writes the counters to STATE_FILE.
With --all it counts every CPU of the machine, not only those this process may run on: what the
other sessions did to the machine while the run's own CPUs were kept for it.
"""
import json
import os
import sys

# /proc/stat's columns after the name: user nice system idle iowait irq softirq steal ...
IDLE_COLUMNS = (3, 4)


def counters(every_cpu=False):
    wanted = os.sched_getaffinity(0)
    found = {}
    for line in open("/proc/stat"):
        name, *values = line.split()
        if not name.startswith("cpu") or name == "cpu":
            continue
        if not every_cpu and int(name[3:]) not in wanted:
            continue
        ticks = [int(v) for v in values[:8]]
        found[name] = (sum(ticks), sum(ticks[i] for i in IDLE_COLUMNS))
    return found


# Under a second of ticks (USER_HZ is 100) says nothing about a load.
FEWEST_TICKS = 100


def busy_shares(before, after):
    """Percent busy by CPU; None for a CPU whose interval was too short to tell."""
    shares = {}
    for name, (total, idle) in after.items():
        total0, idle0 = before.get(name, (0, 0))
        elapsed = total - total0
        shares[name] = (100.0 * (elapsed - (idle - idle0)) / elapsed
                        if elapsed >= FEWEST_TICKS else None)
    return shares


def main(state_file, every_cpu=False):
    before = {}
    if os.path.exists(state_file):
        before = {k: tuple(v) for k, v in json.load(open(state_file)).items()}
    now = counters(every_cpu)
    with open(state_file, "w") as out:
        json.dump(now, out)
    shares = busy_shares(before, now)
    print(" ".join(f"{name} {'-' if share is None else f'{share:.0f}%'}"
                   for name, share in sorted(shares.items(), key=lambda c: int(c[0][3:]))))


if __name__ == "__main__":
    args = sys.argv[1:]
    every_cpu = args[:1] == ["--all"]
    main(args[-1], every_cpu)
