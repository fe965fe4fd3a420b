#!/usr/bin/env python3
"""Sums up a window's frame log (shardkeep --frame-log): pictures and fresh pictures a second,
the pictures that carried more than one step (a step shown late), and the median and 95th
percentile of the step, drawing, present and whole-frame milliseconds. The first SKIP seconds
(the scene's start, sprites still painting) are left out.
    frame_summary.py LOG [SKIP_SECONDS] [--brief]
--brief prints one line for scripts: frame 95th ms, live enemies' median, fresh pictures/s,
drawing 95th ms, step 95th ms."""
import csv
import sys


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))] if ordered else 0.0


def summary(path, skip):
    with open(path, newline="") as file:
        rows = [row for row in csv.DictReader(file) if float(row["seconds"]) >= skip]
    if len(rows) < 2:
        raise SystemExit(f"{path}: fewer than two pictures after {skip} s")
    span = float(rows[-1]["seconds"]) - float(rows[0]["seconds"])
    fresh = [r for r in rows if int(r["steps"]) > 0]
    step = [float(r["step_ms"]) for r in fresh]
    draw = [float(r["draw_ms"]) + float(r["present_ms"]) for r in rows]
    present = [float(r["present_ms"]) for r in rows]
    frame = [float(r["step_ms"]) + float(r["draw_ms"]) + float(r["present_ms"]) for r in fresh]
    crowd = [int(r["crowd"]) for r in rows]
    late = sum(1 for r in fresh if int(r["steps"]) > 1)
    return {
        "seconds": span,
        "fps": len(rows) / span,
        "fresh_fps": len(fresh) / span,
        "late_share": late / max(1, len(fresh)),
        "steps_per_s": sum(int(r["steps"]) for r in rows) / span,
        "step": (percentile(step, 0.5), percentile(step, 0.95)),
        "drawing": (percentile(draw, 0.5), percentile(draw, 0.95)),
        "present": (percentile(present, 0.5), percentile(present, 0.95)),
        "frame": (percentile(frame, 0.5), percentile(frame, 0.95)),
        "crowd": (min(crowd), sorted(crowd)[len(crowd) // 2], max(crowd)),
    }


def main():
    brief = "--brief" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--brief"]
    if not args:
        raise SystemExit(__doc__)
    s = summary(args[0], float(args[1]) if len(args) > 1 else 5.0)
    if brief:
        print(f"{s['frame'][1]:.2f} {s['crowd'][1]} {s['fresh_fps']:.1f} {s['drawing'][1]:.2f} {s['step'][1]:.2f}")
        return
    print(f"{s['seconds']:.0f} s: {s['fps']:.1f} pictures/s, {s['fresh_fps']:.1f} with new steps, "
          f"{s['steps_per_s']:.1f} steps/s, {100 * s['late_share']:.1f} % of them carrying 2+ steps")
    for name in ("step", "drawing", "present", "frame"):
        print(f"{name} ms: median {s[name][0]:.2f}, 95th {s[name][1]:.2f}")
    print(f"live enemies: min {s['crowd'][0]}, median {s['crowd'][1]}, max {s['crowd'][2]}")


if __name__ == "__main__":
    main()
