#!/usr/bin/env python3
"""Turns the raw figures of bench/run.sh into bench/RESULTS.md."""
import datetime
import glob
import json
import os
import platform
import re
import statistics
import subprocess
import sys

out, dest = sys.argv[1], sys.argv[2]


def load(name):
    with open(os.path.join(out, name)) as f:
        return json.load(f)


def cpu():
    try:
        for line in subprocess.run(["lscpu"], capture_output=True, text=True).stdout.splitlines():
            if line.startswith("Model name:"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def hyper(name):
    return {r["command"]: r for r in load(name)["results"]}


def max_rss_mib(path):
    with open(path) as f:
        m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", f.read())
    return int(m.group(1)) / 1024 if m else float("nan")


lines = []
add = lines.append
add("# Benchmark results")
add("")
add(f"Run on {datetime.date.today().isoformat()}, CPU: {cpu()}, {os.cpu_count()} cores, "
    f"kernel {platform.release()}. Produced by `bash bench/run.sh`; all figures from one run.")
add("")

small = hyper("small.json")
s, fl, rh = (small[k]["median"] for k in ("zelvani-scan", "floor", "rhash"))
add("## Scan of 10,000 files of 4 to 16 KiB (warm cache, hyperfine, 20 runs)")
add("")
add("| command | median | mean ± sd |")
add("|---|---|---|")
for k in ("zelvani-scan", "floor", "rhash"):
    r = small[k]
    add(f"| {k} | {r['median']*1000:.1f} ms | {r['mean']*1000:.1f} ± {r['stddev']*1000:.1f} ms |")
add("")
ok1 = s / fl <= 1.5
ok2 = rh / s >= 2.5
add(f"- zelvani-scan / floor = **{s/fl:.2f}×** (goal ≤ 1.5×: {'met' if ok1 else 'NOT met'})")
add(f"- rhash / zelvani-scan = **{rh/s:.2f}×** (goal ≥ 2.5×: {'met' if ok2 else 'NOT met'})")
add(f"- rhash / floor = {rh/fl:.2f}×")
add("")

crc = load("crc.json")["benchmarks"]
med = {b["run_name"]: b for b in crc if b.get("aggregate_name") == "median"}
add("## Checksum throughput on a 256 MiB buffer (Google Benchmark, median of 5)")
add("")
add("| routine | time | throughput |")
add("|---|---|---|")
tp = {}
for name, label in (("BM_CalcCRC32", "CalcCRC32"), ("BM_ZlibCrc32", "zlib crc32"), ("BM_Bytewise", "byte-wise table")):
    b = med[name]
    tp[name] = b["bytes_per_second"]
    add(f"| {label} | {b['real_time']:.1f} {b['time_unit']} | {b['bytes_per_second']/2**30:.2f} GiB/s |")
add("")
ratio = tp["BM_CalcCRC32"] / tp["BM_ZlibCrc32"]
add(f"- CalcCRC32 / zlib = **{ratio:.2f}×** the speed (goal ≥ 1×: {'met' if ratio >= 1 else 'NOT met'})")
add("")

sort = load("sort.json")["benchmarks"]
add("## List order (SortRomRows)")
add("")
add("| rows | time |")
add("|---|---|")
for b in sort:
    if b.get("run_type") == "iteration":
        add(f"| {b['run_name'].split('/')[-1]} | {b['real_time']:.2f} {b['time_unit']} |")
big_o = [b for b in sort if b.get("aggregate_name") == "BigO"]
rms = [b for b in sort if b.get("aggregate_name") == "RMS"]
if big_o:
    add("")
    add(f"- fitted complexity: {big_o[0].get('big_o', '?')} (coefficient {big_o[0].get('cpu_coefficient', 0):.3g}), "
        f"RMS error {rms[0].get('rms', 0)*100 if rms else float('nan'):.0f}%")
add("")

many = hyper("many.json")
add("## Scan of 100,000 files of 64 to 256 bytes (hyperfine, 5 runs)")
add("")
add("| command | median |")
add("|---|---|")
for k in ("zelvani-scan", "floor"):
    add(f"| {k} | {many[k]['median']*1000:.0f} ms |")
add(f"\n- zelvani-scan / floor = {many['zelvani-scan']['median']/many['floor']['median']:.2f}×")
add("")

with open(os.path.join(out, "huge.rhash")) as f:
    rhash_crc = f.read().split()[0].upper()
with open(os.path.join(out, "huge.tsv")) as f:
    rows = f.read().splitlines()
scan_crc = rows[1].split("\t")[-1].upper() if len(rows) > 1 else ""
rss = max_rss_mib(os.path.join(out, "huge.time"))
add("## One 4 GiB file")
add("")
add(f"- zelvani-scan CRC-32: `{scan_crc}`, rhash: `{rhash_crc}` ({'equal' if scan_crc == rhash_crc else 'DIFFERENT'})")
add(f"- peak memory (maximum resident set): **{rss:.1f} MiB** (goal ≤ 64 MiB: {'met' if rss <= 64 else 'NOT met'})")
add("")

add("## Start-up to the main window shown (Xvfb; the splash's 1.5 s come after this point)")
add("")
add("| ROM folder | runs | median time to window | median peak memory |")
add("|---|---|---|---|")
for label, text in (("1k", "1,000 files of 4–16 KiB"), ("100k", "100,000 files of 64–256 bytes")):
    ms = [int(open(p).read()) for p in sorted(glob.glob(os.path.join(out, f"startup-{label}-*.ms")))]
    mem = [max_rss_mib(p) for p in sorted(glob.glob(os.path.join(out, f"startup-{label}-*.time")))]
    if ms:
        add(f"| {text} | {len(ms)} | {statistics.median(ms):.0f} ms | {statistics.median(mem):.1f} MiB |")
add("")
add("Time to window is measured from the launch of the process to the moment `xwininfo` first "
    "reports the main window as viewable (polled every 5 ms), so it includes the scan of the folder.")

with open(dest, "w") as f:
    f.write("\n".join(lines) + "\n")
print("\n".join(lines))
