#!/usr/bin/env python3
"""Turns the raw figures of bench/run.sh into bench/RESULTS.md.

Usage: report.py RAW_FOLDER RESULTS_MD
Every figure comes from the files bench/run.sh wrote into RAW_FOLDER in one run.
"""
import datetime
import json
import math
import os
import platform
import re
import statistics
import subprocess
import sys

out, dest = sys.argv[1], sys.argv[2]


def path(name):
    return os.path.join(out, name)


def load(name):
    with open(path(name)) as f:
        return json.load(f)


def cpu():
    try:
        for line in subprocess.run(["lscpu"], capture_output=True, text=True).stdout.splitlines():
            if line.startswith("Model name:"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def env():
    values = {}
    with open(path("env.txt")) as f:
        for line in f:
            k, _, v = line.strip().partition("=")
            values[k] = v
    return values


def hyper(*names):
    """hyperfine results by command; several files (rounds) are merged: all
    their run times pooled, user and system times averaged over all runs."""
    merged = {}
    for name in names:
        for r in load(name)["results"]:
            m = merged.setdefault(r["command"], {"times": [], "user_sum": 0.0, "system_sum": 0.0})
            n = len(r["times"])
            m["times"] += r["times"]
            m["user_sum"] += r["user"] * n
            m["system_sum"] += r["system"] * n
    for m in merged.values():
        t = m["times"]
        m["median"] = statistics.median(t)
        m["mean"] = statistics.mean(t)
        m["stddev"] = statistics.stdev(t) if len(t) > 1 else 0.0
        m["user"] = m["user_sum"] / len(t)
        m["system"] = m["system_sum"] / len(t)
    return merged


def cpu_ms(r):
    """User plus system time of one run, mean over the runs, in ms."""
    return (r["user"] + r["system"]) * 1000


def max_rss_mib(text):
    m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", text)
    return int(m.group(1)) / 1024 if m else float("nan")


def verdict(ok):
    return "**met**" if ok else "**not met**"


lines = []
add = lines.append
goals = []  # (goal, measured, met)

e = env()
now = datetime.datetime.now().astimezone()
add("# Benchmark results")
add("")
add(f"Run on {now:%Y-%m-%d %H:%M %Z}, CPU: {cpu()}, {os.cpu_count()} logical cores, "
    f"kernel {platform.release()}, commit {e.get('commit', '?')}. "
    f"Produced by `bash bench/run.sh`; every figure below comes from that one run.")
add("")
add(f"Load average (1, 5, 15 min) at the start: {e.get('start_load', '?')}; at the end: {e.get('end_load', '?')}. "
    "Wall-clock times stretch when other work shares the processor; the ratios compare "
    "commands measured back to back in the same run, and the user + system CPU times "
    "are given beside them because they stretch much less.")
add("")

# --- 10,000 small files -------------------------------------------------------
rounds = sorted(f for f in os.listdir(out) if re.fullmatch(r"small-\d+\.json", f))
small = hyper(*rounds)
s, fl, rh = (small[k] for k in ("zelvani-scan", "floor", "rhash"))
sec_small = []
w = sec_small.append
runs_small = len(small["floor"]["times"])
w(f"## Scan of 10,000 files of 4 to 16 KiB (warm cache, hyperfine, {runs_small} runs each "
  f"in {len(rounds)} rounds of rotating order)")
w("")
w("`zelvani-scan --format tsv FOLDER/` against `bench/floor.c` (lists the folder, then opens, "
  "fstats, reads and closes every file, without checksumming) and `rhash --crc32 -r FOLDER`.")
w("")
w("| command | median wall time | mean ± sd | CPU time (user + system) |")
w("|---|---|---|---|")
for k in ("zelvani-scan", "floor", "rhash"):
    r = small[k]
    w(f"| {k} | {r['median']*1000:.1f} ms | {r['mean']*1000:.1f} ± {r['stddev']*1000:.1f} ms | {cpu_ms(r):.1f} ms |")
w("")
r_floor = s["median"] / fl["median"]
r_rhash = rh["median"] / s["median"]
c_floor = cpu_ms(s) / cpu_ms(fl)
c_rhash = cpu_ms(rh) / cpu_ms(s)
w(f"- zelvani-scan / floor: **{r_floor:.2f}×** wall (CPU time {c_floor:.2f}×); goal ≤ 1.5×: {verdict(r_floor <= 1.5)}")
w(f"- rhash / zelvani-scan: **{r_rhash:.2f}×** wall (CPU time {c_rhash:.2f}×); goal ≥ 2.5×: {verdict(r_rhash >= 2.5)}")
w(f"- rhash / floor: {rh['median'] / fl['median']:.2f}× wall")
try:
    faults = [int(open(path(f"small-{k}.faults")).read().split()[-1]) for k in ("scan", "floor")]
    w(f"- minor page faults in one run: zelvani-scan {faults[0]:,}, floor {faults[1]:,}")
except (OSError, ValueError, IndexError):
    pass
goals.append(("10,000 small files: zelvani-scan ≤ 1.5× the floor", f"{r_floor:.2f}× (CPU {c_floor:.2f}×)", r_floor <= 1.5))
goals.append(("10,000 small files: ≥ 2.5× faster than rhash", f"{r_rhash:.2f}× (CPU {c_rhash:.2f}×)", r_rhash >= 2.5))

# Same checksums as rhash for all files.
ours = {}
with open(path("small.tsv"), encoding="utf-8", errors="replace") as f:
    next(f)
    for line in f:
        cells = line.rstrip("\n").split("\t")
        ours[cells[3]] = cells[4].upper()
theirs = {}
with open(path("small.sfv"), encoding="utf-8", errors="replace") as f:
    for line in f:
        if line.startswith(";") or not line.strip():
            continue
        name, crc = line.rstrip("\n").rsplit(" ", 1)
        theirs[os.path.basename(name)] = crc.upper()
same = sum(1 for k, v in theirs.items() if ours.get(k) == v)
w(f"- checksums: {same:,} of {len(theirs):,} files have the same CRC-32 as rhash reports "
  f"({'all equal' if same == len(theirs) == len(ours) else 'DIFFERENCES'})")
w("")

# --- checksum throughput -------------------------------------------------------
crc = load("crc.json")["benchmarks"]
# Names carry options ("BM_CalcCRC32/min_time:1.000"); the first part is the routine.
med = {b["run_name"].split("/")[0]: b for b in crc if b.get("aggregate_name") == "median"}
sec_crc = []
w = sec_crc.append
w("## Checksum throughput on a 256 MiB buffer (Google Benchmark, median of 5 interleaved repetitions)")
w("")
w("Throughput is bytes over CPU time (Google Benchmark's `bytes_per_second`).")
w("")
w("| routine | CPU time per 256 MiB | wall time | throughput |")
w("|---|---|---|---|")
tp = {}
labels = (("BM_CalcCRC32", "CalcCRC32 (what the scan uses)"), ("BM_ZlibCrc32", "zlib crc32_z"),
          ("BM_Bytewise", "byte-wise table (the reference algorithm)"),
          ("BM_Slicing16", "slicing-by-16 path (processors without PCLMULQDQ)"),
          ("BM_Clmul", "PCLMULQDQ folding path"))
for name, label in labels:
    b = med.get(name)
    if not b:
        w(f"| {label} | not run | | |")
        continue
    tp[name] = b["bytes_per_second"]
    w(f"| {label} | {b['cpu_time']:.1f} {b['time_unit']} | {b['real_time']:.1f} {b['time_unit']} | "
      f"{b['bytes_per_second'] / 2**30:.2f} GiB/s |")
w("")
ratio = tp["BM_CalcCRC32"] / tp["BM_ZlibCrc32"]
w(f"- CalcCRC32 / zlib: **{ratio:.2f}×** the throughput; goal ≥ 1×: {verdict(ratio >= 1)}")
if "BM_Slicing16" in tp:
    w(f"- slicing-by-16 alone / zlib: {tp['BM_Slicing16'] / tp['BM_ZlibCrc32']:.2f}×; "
      f"byte-wise / zlib: {tp['BM_Bytewise'] / tp['BM_ZlibCrc32']:.2f}×")
w("")
goals.append(("CalcCRC32 at least zlib's speed", f"{ratio:.2f}× zlib", ratio >= 1))

# --- ordering --------------------------------------------------------------------
sort = load("sort.json")["benchmarks"]
sec_sort = []
w = sec_sort.append
w("## List order (SortRomRows on its own, Google Benchmark)")
w("")
w("Rows as a big unsorted folder gives them: 90 % unidentified, 10 % with one of 45 game names, "
  "file names of random digits.")
w("")
w("| rows | CPU time | CPU time / (n log₂ n) |")
w("|---|---|---|")
per = []
for b in sort:
    if b.get("run_type") == "iteration":
        n = int(b["run_name"].split("/")[-1])
        unit = {"ms": 1e6, "us": 1e3, "ns": 1.0}[b["time_unit"]]
        ns_per = b["cpu_time"] * unit / (n * math.log2(n))
        per.append((n, ns_per))
        w(f"| {n:,} | {b['cpu_time']:.3f} {b['time_unit']} | {ns_per:.2f} ns |")
big_o = [b for b in sort if b.get("aggregate_name") == "BigO"]
rms = [b for b in sort if b.get("aggregate_name") == "RMS"]
w("")
sort_ok = False
if big_o and rms:
    rms_pct = rms[0]["rms"] * 100
    w(f"- least-squares fit to n log n: coefficient {big_o[0].get('cpu_coefficient', 0):.3g} ns, "
      f"RMS error **{rms_pct:.0f} %**")
    # n log n holds when the normalised cost stays flat over two decades; a
    # quadratic order would grow it a hundredfold from 1,000 to 100,000 rows.
    growth = per[-1][1] / per[0][1]
    sort_ok = growth < 4
    w(f"- time per n log₂ n from {per[0][0]:,} to {per[-1][0]:,} rows grows {growth:.1f}× "
      f"(quadratic work would grow it about {per[-1][0] / per[0][0] * math.log2(per[0][0]) / math.log2(per[-1][0]):.0f}×); "
      f"goal O(n log n): {verdict(sort_ok)}")
w("")
goals.append(("Ordering grows as n log n up to 100,000 rows",
              f"RMS {rms_pct:.0f} % against n log n" if rms else "?", sort_ok))

# --- 100,000 files ------------------------------------------------------------
many = hyper("many.json")
sec_many = []
w = sec_many.append
w("## Scan of 100,000 files of 64 to 256 bytes (hyperfine, 5 runs each)")
w("")
w("| command | median wall time | CPU time (user + system) |")
w("|---|---|---|")
for k in ("zelvani-scan", "floor"):
    w(f"| {k} | {many[k]['median']*1000:.0f} ms | {cpu_ms(many[k]):.0f} ms |")
w("")
w(f"- zelvani-scan / floor: {many['zelvani-scan']['median'] / many['floor']['median']:.2f}× wall "
  f"(CPU time {cpu_ms(many['zelvani-scan']) / cpu_ms(many['floor']):.2f}×)")
w("")

# --- 4 GiB --------------------------------------------------------------------
with open(path("huge.rhash")) as f:
    rhash_crc = f.read().split()[0].upper()
with open(path("huge.tsv")) as f:
    rows = f.read().splitlines()
scan_crc = rows[1].split("\t")[-1].upper() if len(rows) > 1 else ""
with open(path("huge.time")) as f:
    huge_time = f.read()
rss = max_rss_mib(huge_time)


def elapsed(text):
    m = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)", text)
    return m.group(1) if m else "?"


with open(path("huge-floor.time")) as f:
    floor_time = f.read()
crc_ok = scan_crc == rhash_crc and scan_crc != ""
sec_huge = []
w = sec_huge.append
w("## One 4 GiB file (sparse, read in full, warm page cache)")
w("")
w(f"- zelvani-scan CRC-32: `{scan_crc}`, rhash: `{rhash_crc}`: {'equal' if crc_ok else 'DIFFERENT'}")
w(f"- peak memory (maximum resident set, `/usr/bin/time -v`): **{rss:.1f} MiB**; goal ≤ 64 MiB: {verdict(rss <= 64)}")
w(f"- elapsed: zelvani-scan {elapsed(huge_time)}, floor (reading the same file, no checksum) "
  f"{elapsed(floor_time)} with {max_rss_mib(floor_time):.1f} MiB")
w("")
goals.append(("4 GiB file: right CRC-32", f"{scan_crc} (rhash {rhash_crc})", crc_ok))
goals.append(("4 GiB file: peak memory ≤ 64 MiB", f"{rss:.1f} MiB", rss <= 64))

# --- start-up -----------------------------------------------------------------
def startup(label):
    """Kept runs of one series: (ms, peak RSS in MiB, window size) each."""
    try:
        with open(path(f"startup-{label}.txt")) as f:
            runs = [l.split() for l in f if l.strip()]
    except OSError:
        return [], 0
    ok = [(float(r[0]), int(r[1]) / 1024, r[2] if len(r) > 2 else "?") for r in runs if r[0] != "failed"]
    return ok, len(runs) - len(ok)


with open(path("title.txt")) as f:
    title = f.read().strip()

sec_start = []
w = sec_start.append
w("## Start-up to the main window shown (Xvfb)")
w("")
w("`bench/winwait.c` forks the program and waits for the X server to map the top-level window "
  f"titled \"{title}\". The time runs from just before fork to that MapNotify, "
  "so it covers exec, loading Qt, creating the five windows, reading Zelvani.ini and the scan of "
  "the ROM folder; the splash's 1.5 seconds come after the main window is shown and are not in it. "
  "The program is ended 0.3 s later; peak memory is its maximum resident set over the whole run. "
  "There are two floors, timed the same way, each shown as soon as the application object exists: "
  "the bare floor, `bench/window_floor.cpp`, a Qt 6 main window of the same title, flags and outer "
  "size with no text in it; and the fair floor, `bench/window_floor_widgets.cpp`, which also holds "
  "the kinds of widgets the main window has (a menu bar with three menus, a table with a heading "
  "and a row of text, labels, one picture) and so pays Qt's font set-up and first text layout as "
  "the program must. The goal is measured against the fair floor; the bare one stays beside it. "
  "The two floors, the empty folder and 1,000 files take turns, each round in another order; one "
  "untimed round before them (and one run before the 100,000-file series) warms the caches.")
w("")
w("| program, ROM folder | runs | median time to window | min – max | median peak memory | window size |")
w("|---|---|---|---|---|---|")
series = (("floor", "bare Qt window (bare floor)"),
          ("widgets", "Qt window with the main window's kinds of widgets (fair floor)"),
          ("empty", "Zelvani, empty folder"),
          ("1k", "Zelvani, 1,000 files of 4–16 KiB"), ("100k", "Zelvani, 100,000 files of 64–256 bytes"))
medians = {}
for label, text in series:
    ok, failed = startup(label)
    if ok:
        ms = [r[0] for r in ok]
        medians[label] = statistics.median(ms)
        sizes = ", ".join(sorted({r[2] for r in ok}))
        w(f"| {text} | {len(ok)}{f' ({failed} failed)' if failed else ''} | **{medians[label]:.0f} ms** | "
          f"{min(ms):.0f} – {max(ms):.0f} ms | {statistics.median(r[1] for r in ok):.1f} MiB | {sizes} |")
    else:
        w(f"| {text} | 0 | window not shown | | | |")
w("")
def against(floor, floor_text, label, text, goal):
    """One line comparing a series with a floor; the ratio, or None."""
    if label not in medians or floor not in medians:
        return None
    floor_ok, _ = startup(floor)
    runs, _ = startup(label)
    ratio = medians[label] / medians[floor]
    same = {r[2] for r in runs} == {r[2] for r in floor_ok}
    # The turns make the k-th run of each series one round: its own ratio
    # to the floor of that round is less swayed by drift in the load.
    paired = ""
    if label != "100k" and len(runs) == len(floor_ok):
        per_round = statistics.median(r[0] / f[0] for r, f in zip(runs, floor_ok))
        paired = f", median of the per-round ratios {per_round:.2f}×"
    w(f"- {text}: **{ratio:.2f}×** the {floor_text} ({medians[label]:.0f} ms against "
      f"{medians[floor]:.0f} ms{paired}){'' if same else '; NOTE: the window sizes differ'}"
      + (f"; goal ≤ 1.3×: {verdict(ratio <= 1.3)}" if goal else ""))
    return ratio


for label, text in (("empty", "empty folder"), ("1k", "1,000 files"), ("100k", "100,000 files")):
    if label not in medians:
        goals.append((f"Start-up with an {text}: recorded", "window not shown", False))
        continue
    fair = against("widgets", "fair floor", label, text, label == "empty")
    bare = against("floor", "bare floor", label, text, False)
    if label == "empty":
        goals.append(("Start-up with an empty folder ≤ 1.3× a Qt window with the same kinds of widgets",
                      f"{fair:.2f}× ({medians[label]:.0f} ms / {medians['widgets']:.0f} ms); "
                      f"{bare:.2f}× the bare window" if fair and bare else "floor window not shown",
                      bool(fair) and fair <= 1.3))
    elif label == "1k":
        goals.append(("Start-up with 1,000 files: recorded against the floors",
                      f"{fair:.2f}× the fair floor ({medians[label]:.0f} ms)" if fair else "floor window not shown",
                      fair is not None))
    else:
        goals.append(("Start-up with 100,000 files: recorded",
                      f"{fair:.2f}× the fair floor ({medians[label]:.0f} ms)" if fair else "floor window not shown",
                      fair is not None))
w("")

# --- assemble -----------------------------------------------------------------
add("## Goals")
add("")
add("| goal | measured | |")
add("|---|---|---|")
for g, measured, ok in goals:
    add(f"| {g} | {measured} | {'met' if ok else 'NOT met'} |")
add("")
for sec in (sec_small, sec_crc, sec_sort, sec_many, sec_huge, sec_start):
    lines.extend(sec)

notes = os.path.join(os.path.dirname(os.path.abspath(__file__)), "NOTES.md")
if os.path.exists(notes):
    with open(notes) as f:
        lines.append(f.read().rstrip("\n"))
        lines.append("")

with open(dest, "w") as f:
    f.write("\n".join(lines).rstrip("\n") + "\n")
print("\n".join(lines))
