"""The game's speed, memory and size goals, measured in one run on this machine.

Run through bench/goals, which builds what this needs and starts it on a virtual display. Every
figure comes from this run: the game's windowed frames at its busiest moments against an empty
window of the same size measured between them, the longest frame after the loading bar in the
window and headless, the start-up to the first drawn frame and the peak memory against the empty
window's, the headless speed over 53 levels from a new store and the stripped binary's size. A
row that cannot be measured here says why instead of a figure.
"""

import argparse
import json
import os
import platform
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

FRAME_BUDGET_MS = 1000.0 / 60.0
GAME_WINDOW = (540, 960)  # the game's window when nothing resizes it
SIZES = [(540, 960), (1080, 1920)]
SHOWS = ["MultiShot", "Wheel"]  # frame_bench's busiest multi-shot and spinning wheel
# The goals are measured at the game's own quality, which follows the frame rate; the highest
# level at the game's window is measured too, for scale.
GOAL_QUALITY = "auto"
SCALE_QUALITY = "high"
LOADING_SCENE = 0
LEVELS = 53
SEED = "7"


class NotMeasured(Exception):
    """A measurement this machine cannot make; the message says why."""


@dataclass
class Row:
    metric: str
    measured: str
    goal: str
    met: bool | None  # None: no goal to meet, or not measured


def row(metric, goal, compute):
    """The row of `compute`, which returns the measured text and whether the goal is met (None
    when there is none), or raises NotMeasured."""
    try:
        measured, met = compute()
    except NotMeasured as why:
        return Row(metric, f"not measured: {why}", goal, None)
    return Row(metric, measured, goal, met)


def outcome(measure):
    """What `measure` returns, or the NotMeasured it raised, kept for the rows that need it."""
    try:
        return measure()
    except NotMeasured as why:
        return why


def result(value):
    if isinstance(value, NotMeasured):
        raise value
    return value


@dataclass
class Process:
    spawned: float  # time.monotonic() just before the start: the clock the frame lines use
    ended: float
    code: int
    peak_rss_kib: int
    stdout: str
    stderr: str


def run(command, env=None, stop_at_first_line_of=None):
    """Runs `command` to its end or, with `stop_at_first_line_of`, until that file holds a line,
    then asks it to quit. Its peak resident memory is the kernel's count for the child."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        spawned = time.monotonic()
        child = subprocess.Popen(command, env=env, stdout=out, stderr=err)
        if stop_at_first_line_of is not None:
            deadline = spawned + 60
            while time.monotonic() < deadline and child.poll() is None:
                if os.path.exists(stop_at_first_line_of):
                    with open(stop_at_first_line_of, "rb") as log:
                        if b"\n" in log.read():
                            break
                time.sleep(0.002)
        if stop_at_first_line_of is not None and child.returncode is None:
            child.send_signal(signal.SIGTERM)  # SDL turns it into a quit event
        if child.returncode is None:
            _, status, usage = os.wait4(child.pid, 0)
            child.returncode = os.waitstatus_to_exitcode(status)
            peak = usage.ru_maxrss
        else:
            peak = 0  # reaped by poll(): a child that died before its first frame
        ended = time.monotonic()
        out.seek(0)
        err.seek(0)
        return Process(spawned, ended, child.returncode, peak,
                       out.read().decode(errors="replace"), err.read().decode(errors="replace"))


def tail(text, lines=3):
    return " / ".join(text.strip().splitlines()[-lines:]) or "no output"


@dataclass
class Frame:
    end: float  # steady clock at the frame's end, seconds
    work: float  # the frame's own time, seconds
    game_time: float | None = None
    scene: int | None = None


def parse_frames(text):
    """The game's FS_FRAME_LOG lines (four fields) or the empty window's (two)."""
    frames = []
    for line in text.splitlines():
        fields = line.split()
        if len(fields) == 2:
            frames.append(Frame(float(fields[0]), float(fields[1])))
        elif len(fields) == 4:
            frames.append(Frame(float(fields[0]), float(fields[1]), float(fields[2]),
                                int(fields[3])))
    return frames


def loading_end(frames):
    """The index of the frame that ended the loading bar: the first after which another scene is
    active. It builds the game scene, so it counts as after the bar."""
    for i, frame in enumerate(frames):
        if frame.scene != LOADING_SCENE:
            return i
    raise NotMeasured("the loading bar never ended")


def median_ms(frames):
    if not frames:
        raise NotMeasured("no frames")
    return statistics.median(f.work for f in frames) * 1e3


class Bench:
    def __init__(self, build, rounds, empty_frames):
        self.rounds = rounds
        self.empty_frames = empty_frames
        self.firecracker = os.path.join(build, "firecracker")
        self.frame_bench = os.path.join(build, "bench", "frame_bench")
        self.empty_frame = os.path.join(build, "bench", "empty_frame")
        self.scratch = tempfile.mkdtemp(prefix="firecracker-goals-")
        self.empty_info = {}  # what the empty window reported, by size
        self.samples = {}  # samples per pixel of the game's window, by size
        self.notes = []

    def game(self, arguments, first_frame_only=False):
        """The game on a new store, with its frame log."""
        store = tempfile.mkdtemp(dir=self.scratch, prefix="store-")
        log = os.path.join(store, "frames.txt")
        command = [self.firecracker, *arguments, "--prefs", os.path.join(store, "prefs.sqlite3")]
        process = run(command, env=dict(os.environ, FS_FRAME_LOG=log),
                      stop_at_first_line_of=log if first_frame_only else None)
        frames = []
        if os.path.exists(log):
            with open(log) as lines:
                frames = parse_frames(lines.read())
        return process, frames

    def empty(self, size, frames):
        """The empty window at `size`, with the samples per pixel of the game's window there."""
        samples = self.samples.get(size, 1)
        process = run([self.empty_frame, str(size[0]), str(size[1]), str(frames), str(samples)])
        if process.code != 0:
            raise NotMeasured("the empty window did not open: " + tail(process.stderr))
        self.empty_info[size] = process.stderr.strip()
        return process, parse_frames(process.stdout)

    def show(self, show, size, quality=GOAL_QUALITY):
        """frame_bench's windowed case of `show` at `size`: its counters and label."""
        process = run([self.frame_bench,
                       f"--benchmark_filter=^Windowed/{show}/{size[0]}x{size[1]}/",
                       f"--quality={quality}", "--benchmark_format=json"])
        if process.code != 0:
            raise NotMeasured("frame_bench failed: " + tail(process.stderr))
        cases = json.loads(process.stdout)["benchmarks"]
        if not cases:
            raise NotMeasured("frame_bench ran no case")
        case = cases[0]
        if case.get("error_occurred"):
            raise NotMeasured("frame_bench: " + case.get("error_message", "failed"))
        samples = re.search(r"with (\d+) samples", case["label"])
        if samples:
            self.samples.setdefault(size, int(samples[1]))
        chosen = [line for line in process.stderr.splitlines() if line.startswith(show + ":")]
        if chosen and chosen[0] not in self.notes:
            self.notes.append(chosen[0])
        passes = round(case["iterations"] / case["window_frames"])
        self.notes.append(f"{show} at {size[0]} x {size[1]}: {case['label']}; "
                          f"{case['iterations']} frames measured in {passes} passes")
        return case

    def busiest(self):
        """Each show at each size, an empty window after each: the game's frames alternate with
        the empty window's, so both see the same machine. Returns the cases by (show, size), the
        empty frames by size and the cases at the highest level by show, at the game's window."""
        cases, empties, highest = {}, {}, {}
        for size in SIZES:
            empties[size] = []
            for show in SHOWS:
                cases[show, size] = outcome(lambda: self.show(show, size))
                frames = outcome(lambda: self.empty(size, self.empty_frames)[1])
                if not isinstance(frames, NotMeasured):
                    empties[size] += frames
                if size == GAME_WINDOW:
                    highest[show] = outcome(lambda: self.show(show, size, SCALE_QUALITY))
        return cases, empties, highest

    def level(self):
        """One whole level in the window from a new store."""
        process, frames = self.game(["--autoplay", "--levels", "1", "--seed", SEED])
        if process.code != 0 or not frames:
            raise NotMeasured(f"the windowed level failed ({process.code}): "
                              + tail(process.stderr))
        return process, frames

    def headless(self):
        """The median of `rounds` runs by wall time: a run is a fraction of a second, so one
        alone tells more of what else the machine was doing at that moment than of the game."""
        args = ["--headless", "--autoplay", "--levels", str(LEVELS), "--seed", SEED]
        runs = []
        for _ in range(self.rounds):
            process, frames = self.game(args)
            if process.code != 0 or not frames:
                raise NotMeasured(f"the headless run failed ({process.code}): "
                                  + tail(process.stderr))
            runs.append((process, frames))
        runs.sort(key=lambda run: run[0].ended - run[0].spawned)
        return runs[len(runs) // 2]

    def starts(self):
        """Seconds from the start of each program to the end of its first frame, alternating."""
        games, empties = [], []
        for _ in range(self.rounds):
            process, lines = self.empty(GAME_WINDOW, 1)
            empties.append(lines[0].end - process.spawned)
            process, frames = self.game(["--seed", SEED], first_frame_only=True)
            if not frames:
                raise NotMeasured("the game drew no frame: " + tail(process.stderr))
            games.append(frames[0].end - process.spawned)
        return statistics.median(games), statistics.median(empties)

    def stripped_size(self):
        if shutil.which("strip") is None:
            raise NotMeasured("no strip command (binutils)")
        stripped = os.path.join(self.scratch, "firecracker.stripped")
        subprocess.run(["strip", "--strip-all", "-o", stripped, self.firecracker], check=True)
        return os.path.getsize(stripped)

    def renderer(self):
        """The GL renderer and video driver the empty window reported."""
        found = re.search(r"video (\S+), GL (.*)$", self.empty_info.get(GAME_WINDOW, ""))
        return f"{found[2]} on {found[1]}" if found else "renderer unknown"


# The rows, in the order of the goals table.

def busiest_rows(cases, empties):
    ratios, p99s = [], []
    for size in SIZES:
        for show in SHOWS:
            where = f"{show}, {size[0]} x {size[1]}"

            def ratio(case=cases[show, size], empty=empties[size]):
                case = result(case)
                if not empty:
                    raise NotMeasured("no empty window at this size")
                floor = median_ms(empty)
                value = case["median_ms"] / floor
                return f"{value:.1f}x ({case['median_ms']:.1f} ms / {floor:.2f} ms)", value <= 3

            def p99(case=cases[show, size], size=size):
                value = result(case)["p99_ms"]
                return f"{value:.1f} ms", value <= FRAME_BUDGET_MS if size == GAME_WINDOW else None

            ratios.append(row(f"windowed frame / empty frame, {where}, median", "≤ 3x", ratio))
            goal = f"≤ {FRAME_BUDGET_MS:.1f} ms" if size == GAME_WINDOW else "none (for scale)"
            p99s.append(row(f"windowed p99 frame, {where}", goal, p99))
    return ratios + p99s


def highest_rows(highest):
    rows = []
    for show in SHOWS:
        def frames(case=highest[show]):
            case = result(case)
            return f"median {case['median_ms']:.1f} ms, p99 {case['p99_ms']:.1f} ms", None

        rows.append(row(f"windowed frame at quality {SCALE_QUALITY}, {show}, "
                        f"{GAME_WINDOW[0]} x {GAME_WINDOW[1]}", "none (for scale)", frames))
    return rows


def longest_row(where, run):
    def compute():
        _, frames = result(run)
        first = loading_end(frames)
        later = [f.work for f in frames[first:]]
        median = statistics.median(later)
        longest = max(later)
        at = first + later.index(longest) + 1
        return (f"{longest * 1e3:.1f} ms (frame {at}) = {longest / median:.0f}x the median "
                f"{median * 1e3:.3g} ms", longest <= 2 * median)

    return row(f"longest frame after the loading bar ends, {where}",
               "≤ 2x the median frame", compute)


def start_row(starts, rounds):
    def compute():
        game, empty = result(starts)
        extra = (game - empty) * 1e3
        return (f"+{extra:.0f} ms ({game * 1e3:.0f} ms against {empty * 1e3:.0f} ms, "
                f"medians of {rounds} starts each)"), extra <= 150

    return row("cold start to the first drawn frame, minus an empty program's", "≤ +150 ms",
               compute)


def memory_row(level, empty_window):
    def compute():
        game = result(level)[0].peak_rss_kib / 1024
        empty = result(empty_window)[0].peak_rss_kib / 1024
        extra = game - empty
        return f"+{extra:.0f} MiB ({game:.0f} MiB against {empty:.0f} MiB)", extra <= 40

    return row("peak RSS, window, minus an empty window's", "≤ +40 MiB", compute)


def factor_row(headless, rounds):
    def compute():
        process, frames = result(headless)
        wall = process.ended - process.spawned
        game_time = frames[-1].game_time
        factor = game_time / wall
        return (f"{factor:.0f}x ({game_time:.0f} s of game in {wall:.3f} s, the median of "
                f"{rounds} runs)"), factor >= 3000

    return row(f"headless real-time factor, {LEVELS} levels from a new store", "≥ 3000x",
               compute)


def size_row(size):
    def compute():
        value = result(size)
        return f"{value / 1e6:.2f} MB ({value} bytes)", value <= 1.6e6

    return row("stripped binary", "≤ 1.6 MB", compute)


def plot(frames, empty_ms, renderer, path):
    """The frame times of the windowed level, each drawn over its own span so that a freeze is
    as wide as it is high, on a log scale from the empty window's frame to the longest."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.ticker import FuncFormatter

    start = frames[0].end
    times = [f.end - start for f in frames]
    works = [f.work * 1e3 for f in frames]
    first = loading_end(frames)
    median = statistics.median(works[first:])
    longest = max(range(first, len(frames)), key=lambda i: works[i])

    figure, axes = plt.subplots(figsize=(12, 5.5), dpi=110)
    axes.axvspan(0, times[max(first - 1, 0)], color="#dde6f2", label="loading bar")
    axes.plot(times, works, color="#1f5fa8", linewidth=0.9, drawstyle="steps-pre",
              label="frame time (its work)")
    axes.axhline(FRAME_BUDGET_MS, color="#2a9d3a", linestyle="--", linewidth=1.2,
                 label=f"60 frames a second ({FRAME_BUDGET_MS:.1f} ms)")
    axes.axhline(2 * median, color="#d9822b", linestyle="--", linewidth=1.2,
                 label=f"2x the median frame after loading ({2 * median:.1f} ms)")
    axes.axhline(empty_ms, color="#777777", linestyle=":", linewidth=1.2,
                 label=f"empty window's median frame ({empty_ms:.2f} ms)")
    axes.plot([times[longest]], [works[longest]], "o", color="#b3261e", markersize=5)
    axes.annotate(f"longest after loading: {works[longest]:.0f} ms (frame {longest + 1})",
                  xy=(times[longest], works[longest]), xytext=(10, -2),
                  textcoords="offset points", color="#b3261e", fontsize=9, va="top")
    axes.set_yscale("log")
    axes.set_ylim(min(min(works), empty_ms) / 1.5, max(works) * 2)
    axes.yaxis.set_major_formatter(FuncFormatter(lambda value, _: f"{value:g}"))
    axes.set_xlim(0, times[-1])
    axes.set_xlabel("seconds since the first frame")
    axes.set_ylabel("frame time, ms (log scale)")
    axes.set_title(f"One level in the {GAME_WINDOW[0]} x {GAME_WINDOW[1]} window from a new "
                   f"store, {len(frames)} frames ({renderer})", fontsize=11)
    axes.grid(True, which="major", color="#e4e4e4", linewidth=0.6)
    axes.legend(loc="upper right", fontsize=8.5, framealpha=0.95)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


def load_text(load):
    return " ".join(f"{value:.2f}" for value in load)


def machine():
    model = "?"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return f"{os.cpu_count()} cores ({model}), {platform.system()} {platform.release()}"


def commit():
    def git(*args):
        return subprocess.run(["git", *args], capture_output=True, text=True,
                              check=True).stdout.strip()

    try:
        dirty = git("status", "--porcelain", "--untracked-files=no")
        return git("rev-parse", "--short", "HEAD") + (" with uncommitted changes" if dirty else "")
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release", help="the release build folder")
    parser.add_argument("--out", default="build/release/bench/goals",
                        help="where the table (goals.md) and the plot (frame-times.png) go")
    parser.add_argument("--rounds", type=int, default=5,
                        help="start-ups of each program for the cold-start row, and headless runs")
    parser.add_argument("--empty-frames", type=int, default=300,
                        help="frames of each empty-window run")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    bench = Bench(options.build, options.rounds, options.empty_frames)

    load_before = os.getloadavg()
    started = time.monotonic()
    print(f"load average before: {load_text(load_before)} on {os.cpu_count()} cores", flush=True)
    print("the busiest moments, alternating with the empty window ...", flush=True)
    cases, empties, highest = bench.busiest()
    print("one level in the window, then the empty window ...", flush=True)
    level = outcome(bench.level)
    empty_window = outcome(lambda: bench.empty(GAME_WINDOW, bench.empty_frames))
    print(f"{LEVELS} levels headless ...", flush=True)
    headless = outcome(bench.headless)
    print("start-ups ...", flush=True)
    starts = outcome(bench.starts)
    size = outcome(bench.stripped_size)
    load_after = os.getloadavg()

    rows = busiest_rows(cases, empties) + highest_rows(highest) + [
        longest_row("window", level),
        longest_row("headless", headless),
        start_row(starts, bench.rounds),
        memory_row(level, empty_window),
        factor_row(headless, bench.rounds),
        size_row(size),
    ]
    plot_path = os.path.join(options.out, "frame-times.png")
    try:
        plot(result(level)[1], median_ms(result(empty_window)[1]), bench.renderer(), plot_path)
        bench.notes.append(f"The frame times of the windowed level: {plot_path}")
    except NotMeasured as why:
        bench.notes.append(f"No plot of the windowed level: {why}")

    lines = [
        f"Measured {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} at commit {commit()}, "
        f"in {time.monotonic() - started:.0f} s on {machine()}.",
        f"Load average (1, 5, 15 min) before: {load_text(load_before)}; after: "
        f"{load_text(load_after)}.",
        *[f"{bench.empty_info[size]}." for size in SIZES if size in bench.empty_info],
        "",
        "| metric | measured | goal | met |",
        "|---|---|---|---|",
        *[f"| {r.metric} | {r.measured} | {r.goal} | "
          f"{'—' if r.met is None else ('yes' if r.met else 'no')} |" for r in rows],
        "",
        *bench.notes,
    ]
    text = "\n".join(lines)
    print()
    print(text)
    with open(os.path.join(options.out, "goals.md"), "w") as table:
        table.write(text + "\n")
    shutil.rmtree(bench.scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
