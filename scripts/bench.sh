#!/usr/bin/env bash
# The waits a user feels, in one markdown table: each wait's goal, what this
# machine measured and the reference it is measured against in the same run.
#
#   scripts/bench.sh [--build DIR] [--repetitions N] [--out FILE] [--table-only]
#
# Runs, from the build folder (build/ unless told):
#   scripts/bench-open-screen.sh
#                       a 12 MP JPEG (upright, EXIF-turned, handed to a running
#                       copy) to its pixels on a virtual X screen, five runs
#                       each way
#   scripts/bench-cutout-click.sh
#                       "Cut out" on the editor's copy of a 12 MP photo, from
#                       the press of a click on a virtual X screen to the
#                       cut-out's pixels on it, five runs each pressed at
#                       1000, 0, 100 and 300 ms after the stroke's release
#   open_photo_bench    the same opening offscreen, and its stages alone
#   effects_page_bench  a look's whole preview at 12 MP
#   effect_bands_bench  every look's whole preview at 12 MP and on the 4 MP
#                       working copy, on one thread and over every core, the
#                       per-pixel looks beside the machine's copy rate (medians
#                       of 5 repetitions, or of N when N is fewer)
#   effects_bench       the four slow looks at 12 MP under each instruction
#                       level, the engine's public calls and call frames beside
#                       OpenCV and a memcpy, in one process
#   cutout_page_bench   "Cut out" on a 12 MP photo and on the editor's
#                       working size of one
#   collage_bench       a collage's Done from four 12 MP photos, to the PNG
#                       and to the editor showing it
# Wall-clock figures on a shared machine are noisy: every Google Benchmark
# figure is the median of N repetitions (9 unless told; the cut-out and the
# collage too), and the table's head says the machine, its instruction levels,
# its cores and its load. Benches that are not built are left out with a line
# that says so. The table goes to standard output (and FILE); the raw results
# stay in the build folder's bench-results/; --table-only makes the table
# again from them without running anything.
set -euo pipefail

cd "$(dirname "$0")/.."
build=build
repetitions=9
out=
run=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --repetitions) repetitions=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --table-only) run=0; shift ;;
    -h|--help) sed -n '2,36p' "$0"; exit 0 ;;
    *) echo "bench.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

results="$build/bench-results"
mkdir -p "$results"
find_bench() { find "$build/bench" -type f -name "$1" -perm -u+x 2>/dev/null | head -n 1; }

# Runs a Google Benchmark program with a filter; the JSON goes to results/NAME.json.
run_gbench() {
  local name=$1 program=$2 filter=$3 reps=${4:-$repetitions}
  local path
  path=$(find_bench "$program")
  if [[ -z "$path" ]]; then
    echo "bench.sh: $program is not built; its rows are left out" >&2
    return 0
  fi
  echo "bench.sh: $program ($filter), $reps repetitions" >&2
  "$path" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
    --benchmark_display_aggregates_only=true --benchmark_out="$results/$name.json" \
    --benchmark_out_format=json >/dev/null 2>"$results/$name.log" ||
    echo "bench.sh: $program failed (see $results/$name.log)" >&2
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)

if [[ $run == 1 ]]; then
echo "bench.sh: the on-screen opening, 5 runs each way" >&2
scripts/bench-open-screen.sh --build "$build" --runs 5 >"$results/open_screen.jsonl" 2>"$results/open_screen.log" ||
  echo "bench.sh: the on-screen opening failed (see $results/open_screen.log)" >&2
echo "bench.sh: the cut-out's click on screen, 5 runs at each delay after the stroke" >&2
scripts/bench-cutout-click.sh --build "$build" --runs 5 >"$results/cutout_click.jsonl" 2>"$results/cutout_click.log" ||
  echo "bench.sh: the cut-out's click on screen failed (see $results/cutout_click.log)" >&2
run_gbench open open_photo_bench 'BM_Open' 5
run_gbench effects effects_bench \
  '^(Statics/effect_(retro|vibrant12|crisp4|Warming_Amber|sepia|sharpen_dodger|cinerama)/size:0|Engine2/OrtonLook/size:0|EngineResizeHalf/size:0|CvResizeHalf/0|Cv(Crisp4|Vibrant12Blurs|AmberBlurs|Sepia)/0|Engine2/Sharpen/size:0|Engine2Cv/filter2D_3x3/0|Public/|Frame/(Usual|Unwritten|SourceInDestination|CallerOrder)|Box199/|Ref/)'
run_gbench bands effect_bands_bench '^(Memcpy|Resample|PerPixel|Preview12MP|Working4MP)/' $((repetitions < 5 ? repetitions : 5))
run_gbench cutout cutout_page_bench 'BM_Apply'
run_gbench collage collage_bench 'BM_Done'

page=$(find_bench effects_page_bench)
if [[ -n "$page" ]]; then
  echo "bench.sh: effects_page_bench" >&2
  "$page" >"$results/effects_page.txt" 2>"$results/effects_page.log" ||
    echo "bench.sh: effects_page_bench failed" >&2
else
  echo "bench.sh: effects_page_bench is not built; its rows are left out" >&2
  : >"$results/effects_page.txt"
fi
fi

load_after=$(cut -d' ' -f1-3 /proc/loadavg)
machine=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
family=$(grep -m1 'cpu family' /proc/cpuinfo | cut -d: -f2 | tr -d ' ')
model=$(grep -m1 '^model[[:space:]]*:' /proc/cpuinfo | cut -d: -f2 | tr -d ' ')
machine="$machine (family $family, model $model)"
# The processor's own count (nproc may be capped for the shell).
cores=$(getconf _NPROCESSORS_ONLN)
flags=$(grep -m1 '^flags' /proc/cpuinfo)
levels="plain"
[[ " $flags " == *" avx2 "* ]] && levels+=", AVX2"
if [[ " $flags " == *" avx512bw "* ]]; then
  levels+=", AVX-512 ($( (grep -o 'avx512[a-z_0-9]*' <<<"$flags" || true) | sed 's/avx512_\?//' | sort -u | tr '\n' ' ' | sed 's/ $//'))"
fi

table=$(python3 - "$results" "$machine" "$levels" "$load_before" "$load_after" "$repetitions" "$cores" <<'PY'
import json, os, re, statistics, sys

results, machine, levels_found, load_before, load_after, reps, cores = sys.argv[1:]

def key_of(name):
    # The run's name without the settings Google Benchmark appends to it.
    return re.sub(r"/(min_time:[0-9.]+|iterations:\d+|real_time|repeats:\d+)", "", name)

def runs(name):
    """The median of every figure over a benchmark's repetitions, by name."""
    path = os.path.join(results, name + ".json")
    if not os.path.exists(path):
        return {}
    try:
        with open(path) as f:
            data = json.load(f)
    except ValueError:
        return {}  # the program stopped before it finished its report
    seen = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        seen.setdefault(key_of(b.get("run_name", b["name"])), []).append(dict(b, ms=b["real_time"] * scale))
    medians = {}
    for key, all_runs in seen.items():
        merged = {"repetitions": len(all_runs)}
        for field, value in all_runs[0].items():
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                merged[field] = statistics.median(r[field] for r in all_runs if field in r)
        medians[key] = merged
    return medians

rows = []
def ms(v):
    return "—" if v is None else f"{v:.0f} ms" if v >= 10 else f"{v:.1f} ms"
def row(wait, goal, measured, reference):
    rows.append(f"| {wait} | {goal} | {measured} | {reference} |")
def get(table, name, field="ms"):
    b = table.get(key_of(name))
    return None if b is None else b.get(field)
def median_of(values):
    return statistics.median(values) if values else None

# 1. opening a photo: on an X server (what the user sees), then offscreen
screen = os.path.join(results, "open_screen.jsonl")
if os.path.exists(screen):
    seen = [json.loads(line) for line in open(screen) if line.startswith("{")]
    for way, what, goal in (("upright", "a 12 MP JPEG (upright)", "< 400 ms"),
                            ("turned", "a 12 MP JPEG (EXIF-turned)", "< 400 ms"),
                            ("hand-over", "a 12 MP JPEG handed to a running copy", "< 200 ms")):
        these = [r for r in seen if r["way"] == way and r["pixels"] >= 0]
        if not these:
            continue
        start = "hand-over" if way == "hand-over" else "start"
        pixels = median_of([r["pixels"] for r in these])
        drawn = median_of([r["drawn"] for r in these if r["drawn"] >= 0])
        window = median_of([r["window"] for r in these])
        row(f"open {what} on screen: {start} to its pixels on the X server", goal,
            f"{ms(pixels)} (median of {len(these)}; {ms(min(r['pixels'] for r in these))}–"
            f"{ms(max(r['pixels'] for r in these))})",
            f"all drawn {ms(drawn)}; first change on screen {ms(window)}")
clicks = os.path.join(results, "cutout_click.jsonl")
if os.path.exists(clicks):
    seen = [json.loads(line) for line in open(clicks) if line.startswith("{")]
    for at in sorted({r.get("at", 1000) for r in seen}, key=lambda a: (a != 1000, a)):
        these = [r for r in seen if r.get("at", 1000) == at]
        drawn = [r["drawn"] for r in these]
        came = median_of([r["delay"] for r in these if "delay" in r])
        row(f"cut-out click to drawn: \"Cut out\" pressed on screen {at} ms after the stroke's release, the "
            "press to the cut-out's pixels on the X server",
            "< 300 ms", f"{ms(median_of(drawn))} (median of {len(these)}; {ms(min(drawn))}–{ms(max(drawn))})",
            f"first change on screen {ms(median_of([r['first'] for r in these]))}"
            + (f"; the press came {ms(came)} after the release" if came is not None else ""))
op = runs("open")
if op:
    for arg, what in (("0", "upright"), ("1", "tagged to turn")):
        whole = get(op, f"BM_OpenTwelveMegapixelJpeg/turned:{arg}/iterations:2/real_time")
        first = get(op, f"BM_OpenTwelveMegapixelJpeg/turned:{arg}/iterations:2/real_time", "first_frame_ms")
        row(f"open a 12 MP JPEG ({what}) offscreen: start to picture painted", "", ms(whole),
            f"start to the window's first frame {ms(first)}")
    stages = [("BM_OpenStage_DecodeWhole/turned:0", "whole decode"),
              ("BM_OpenStage_DecodeWhole/turned:1", "whole decode, turned"),
              ("BM_OpenStage_DecodeScaled/turned:0", "decode to working size"),
              ("BM_OpenStage_DecodeScaled/turned:1", "decode to working size, turned after"),
              ("BM_OpenStage_Turn/reduced:0", "turn, whole"),
              ("BM_OpenStage_Turn/reduced:1", "turn, reduced"),
              ("BM_OpenStage_SmoothReduction", "smooth reduction to working size"),
              ("BM_OpenStage_EncodeWorkingCopy", "working copy PNG write"),
              ("BM_OpenStage_DecodeWorkingCopy", "working copy PNG read")]
    for name, what in stages:
        v = get(op, name)
        if v is not None:
            row(f"&nbsp;&nbsp;stage: {what}", "", ms(v), "")

# 2. whole previews (the page bench prints medians of five releases)
page = os.path.join(results, "effects_page.txt")
if os.path.exists(page):
    for line in open(page):
        m = re.match(r"^(Sepia|Old Paper|Orton)\s+(release|choice)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)", line)
        if m:
            row(f"whole preview at 12 MP: {m.group(1)}", "< 300 ms", ms(float(m.group(5))),
                f"first level drawn {ms(float(m.group(4)))}")

# 2b. every look over the cores: the slowest against the goals, the looks
# the goals were set by, and the per-pixel looks against the copy rate
bands = runs("bands")
if bands:
    counts = sorted({int(m.group(1)) for k in bands for m in [re.search(r"/threads:(\d+)$", k)] if m})
    most = counts[-1] if counts else None
    one = get(bands, "Memcpy/12MP/threads:1")
    banded = get(bands, f"Memcpy/12MP/threads:{most}")
    if one is not None and banded is not None:
        row("memcpy of a 12 MP picture (48 MB), one thread and on bands over every core", "",
            f"{ms(one)} ({48e6 / one / 1e6:.1f} GB/s)", f"on {most} threads {ms(banded)} ({48e6 / banded / 1e6:.1f} GB/s)")
    for up, what in (("0", "12 MP to the working copy's size"), ("1", "the working copy's size to 12 MP")):
        v = get(bands, f"Resample/12MP/threads:{most}/up:{up}")
        ref = get(bands, f"Resample/12MP/threads:1/up:{up}")
        if v is not None:
            row(f"the resampler, {what}, {most} threads", "", ms(v), f"one thread {ms(ref)}" if ref is not None else "")
    for kind, what, limit in (("Preview12MP", "every look's whole preview of a 12 MP photo", 300),
                              ("Working4MP", "every look on the 4 MP working copy, as the program applies it", 100)):
        looks = {}
        for k, b in bands.items():
            m = re.match(rf"^{kind}/(.+)/threads:{most}$", k)
            if m and m.group(1) != "None":
                looks[m.group(1)] = b["ms"]
        if not looks:
            continue
        over = sorted(((v, n) for n, v in looks.items() if v >= limit), reverse=True)
        slowest = max(looks.items(), key=lambda nv: nv[1])
        row(f"{what}, {most} threads", f"< {limit} ms",
            f"{len(looks) - len(over)} of {len(looks)} looks; slowest {slowest[0]} {ms(slowest[1])}",
            "over the goal: " + (", ".join(f"{n} {ms(v)}" for v, n in over) if over else "none"))
        for name in ("Noise Reduction", "Cartoonizer", "Oil", "Radial Blur", "Pencil"):
            v = looks.get(name)
            ref = get(bands, f"{kind}/{name}/threads:1")
            if v is not None:
                row(f"&nbsp;&nbsp;{name}", f"< {limit} ms", ms(v), f"one thread {ms(ref)}" if ref is not None else "")
    shares = {}
    for k, b in bands.items():
        m = re.match(rf"^PerPixel/(.+)/12MP/threads:{most}$", k)
        if m and "copy_share" in b:
            shares[m.group(1)] = (b["copy_share"], b.get("banded_copy_share"))
    if shares:
        low = sorted((s[0], n) for n, s in shares.items())
        below = [f"{n} {v:.2f}" for v, n in low if v < 0.5]
        row(f"per-pixel looks at 12 MP on {most} threads: share of the one-thread copy rate", "≥ 0.50",
            f"{low[0][0]:.2f} ({low[0][1]}) to {low[-1][0]:.2f} ({low[-1][1]}), median "
            f"{statistics.median(v for v, _ in low):.2f}, {len(low) - len(below)} of {len(low)} at 0.50 or above",
            f"of the copy on the same bands: median {statistics.median(s[1] for s in shares.values()):.2f}"
            + ("; below 0.50: " + ", ".join(below) if below else ""))

# 3. the slow looks under each level, and 4. their levels side by side
fx = runs("effects")
levels = sorted({m.group(1) for k in fx for m in [re.search(r"/isa:(\d)", k)] if m})
names = {"0": "plain", "1": "AVX2", "2": "AVX-512", "3": "AVX-512 without VBMI"}
refs = {"effect_crisp4": ("CvCrisp4/0", "OpenCV chain"),
        "effect_vibrant12": ("CvVibrant12Blurs/0", "OpenCV's blurs alone"),
        "effect_Warming_Amber": ("CvAmberBlurs/0", "OpenCV's blurs alone")}
# The looks whose AVX2 form is to stay within twice their AVX-512 one: on a
# machine without AVX-512 the AVX2 row says so and sets it beside the plain
# form instead.
within_twice = ("effect_retro", "effect_sharpen_dodger", "effect_cinerama")
for look in ("effect_retro", "effect_vibrant12", "effect_crisp4", "effect_Warming_Amber", "effect_sharpen_dodger",
             "effect_cinerama"):
    at = {level: get(fx, f"Statics/{look}/size:0/isa:{level}/min_time:0.300") for level in levels}
    for level in levels:
        v = at[level]
        if v is None:
            continue
        ref = refs.get(look)
        refv = get(fx, ref[0] + "/min_time:0.300") if ref else None
        goals = ["< 100 ms"] if level == "1" and look in ("effect_retro", "effect_vibrant12", "effect_crisp4",
                                                           "effect_Warming_Amber") else []
        reference = f"{ref[1]} {ms(refv)}" if ref and refv is not None else ""
        if level == "1" and look in within_twice:
            goals.append("≤ 2× AVX-512")
            wide, plain = at.get("2"), at.get("0")
            if wide is not None:
                reference = "; ".join(x for x in (reference, f"{v / wide:.2f}× AVX-512 ({ms(wide)})") if x)
            elif plain is not None:
                reference = "; ".join(x for x in (reference, f"no AVX-512 here; {v / plain:.2f}× plain ({ms(plain)})")
                                      if x)
        row(f"{look[7:]} at 12 MP, {names[level]}", ", ".join(goals), ms(v), reference)

# Orton's engine call as the effect page makes it, under each level
for level in levels:
    v = get(fx, f"Engine2/OrtonLook/size:0/isa:{level}/min_time:0.300")
    if v is not None:
        row(f"Orton's engine call at 12 MP, {names[level]}", "", ms(v), "part of Orton's whole preview")

# the engine beside OpenCV, one thread each, the same picture, one process:
# ratio engine / reference under each level
pairs = [("resize", "EngineResizeHalf/size:0/isa:{}", "CvResizeHalf/0", 0.23, "cv::resize cubic"),
         ("sepia", "Statics/effect_sepia/size:0/isa:{}", "CvSepia/0", 0.33, "cv::transform 4 x 4"),
         ("box 199 × 199", "Box199/Engine/isa:{}", "Box199/OpenCV", 0.48, "cv::blur 199 × 199"),
         ("sharpen's core", "Engine2/Sharpen/size:0/isa:{}", "Engine2Cv/filter2D_3x3/0", None, "cv::filter2D 3 × 3"),
         ("sharpen, public call", "Public/Sharpen/isa:{}", "Ref/Sharpen", 0.9, "cv::filter2D 3 × 3"),
         ("black and white, public call", "Public/BlackAndWhite/isa:{}", "Ref/Grey", 1.0,
          "cv::cvtColor BGRA to grey"),
         ("black and white, public call", "Public/BlackAndWhite/isa:{}", "Ref/GreyFourChannels", None,
          "cv::cvtColor to grey and back to BGRA")]
for what, engine, cv, limit, cvname in pairs:
    refv = get(fx, cv)
    for level in levels:
        v = get(fx, engine.format(level))
        if v is None or refv is None:
            continue
        row(f"engine {what} at 12 MP, {names[level]}: ratio to OpenCV", f"≤ {limit:.2f}×" if limit else "",
            f"{v / refv:.2f}× ({ms(v)})", f"{cvname} {ms(refv)}")

# the call frame around a core that does nothing, against a memcpy of the
# same bytes
copy = get(fx, "Ref/Memcpy")
if copy is not None:
    row("memcpy of a 12 MP picture (48 MB)", "", ms(copy), f"{48e6 / copy / 1e6:.1f} GB/s")
    for name, what, limit in (("Frame/Usual", "the usual call frame (the source's picture, both conversions)", 1.5),
                              ("Frame/Unwritten", "the frame of cores that write every pixel "
                               "(no copy into the destination)", None),
                              ("Frame/SourceInDestination", "the frame of cores that run in place "
                               "(sepia, invert, … without a fade)", 1.5),
                              ("Frame/CallerOrder", "the frame of statics in the caller's order "
                               "(sharpen, emboss, black and white, …) around a core that copies every row", 1.5)):
        for level in levels:
            v = get(fx, f"{name}/isa:{level}/min_time:0.300")
            if v is not None:
                row(f"{what} at 12 MP, {names[level]}: ratio to memcpy", f"≤ {limit:.1f}×" if limit else "",
                    f"{v / copy:.2f}× ({ms(v)})", f"memcpy {ms(copy)}")

# 5. cut-out
cut = runs("cutout")
if cut:
    parts = cut.get(key_of("BM_ApplyParts"))
    engine = (f"engine {parts['engine_ms']:.0f} ms at {int(parts['work_w'])} × {int(parts['work_h'])}; "
              f"mask reduced {parts['reduce_ms']:.0f}, enlarged {parts['enlarge_ms']:.0f}, "
              f"loaded and drawn {parts['texture_ms']:.0f} ms" if parts else "")
    for arg, what, goal in (("1", "12 MP", "< 400 ms"), ("0", "working size (4 MP)", "< 250 ms")):
        v = get(cut, f"BM_ApplySelection/twelve_mp:{arg}")
        if v is not None:
            row(f"cut-out page: \"Cut out\" on {what} to result drawn", goal, ms(v), engine)

# 6. collage
col = runs("collage")
if col:
    part = get(col, "BM_DoneOfFourTwelveMegapixelPhotos")
    whole = get(col, "BM_DoneToEditorShown")
    if whole is not None:
        row("collage Done, four 12 MP photos: click to the editor showing it", "< 300 ms", ms(whole),
            f"collage rendered and written {ms(part)}" if part is not None else "")
    elif part is not None:
        row("collage Done, four 12 MP photos (bench part)", "< 300 ms (whole)", ms(part), "")

print(f"Measured on {machine}, {cores} cores; instruction levels: {levels_found}; load {load_before} before and "
      f"{load_after} after. Medians of {reps} repetitions (the offscreen opening and the looks over the cores of 5, the on-screen opening of "
      f"5 runs each way, the cut-out's click on screen of 5 runs at each delay); the engine and OpenCV rows run on one thread each, in one process.")
print()
print("| wait | goal | measured | reference |")
print("|---|---|---|---|")
print("\n".join(rows))
PY
)
echo "$table"
if [[ -n "$out" ]]; then
  echo "$table" >"$out"
fi
