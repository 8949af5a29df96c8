#!/usr/bin/env bash
# The waits a user feels, in one markdown table: each wait's goal, what this
# machine measured and the reference it is measured against in the same run.
#
#   scripts/bench.sh [--build DIR] [--repetitions N] [--out FILE] [--readme] [--table-only]
#                    [--keep] [--machines DIR]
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
#                       1000, 0, 100 and 300 ms after the stroke's release,
#                       and again at 0 and 100 ms beside stress-ng on every
#                       core (a busy machine)
#   open_photo_bench    the same opening offscreen, and its stages alone
#   effects_page_bench  a look's whole preview at 12 MP
#   effect_bands_bench  every look's whole preview at 12 MP and on the 4 MP
#                       working copy, on one thread and over every core, the
#                       per-pixel looks beside the machine's copy rate (medians
#                       of 5 repetitions, or of N when N is fewer)
#   effects_bench       the six slow looks at 12 MP under each instruction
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
# again from them without running anything (with the run's load and
# repetitions). --readme puts the table into README.md in place of the one
# there (between its two bench-table marks), so that after a build
# `scripts/bench.sh --readme` makes the README's table today's.
#
# Figures differ between kinds of machine (an AVX-512 processor runs other
# forms, and its AVX2 level has other memory beside it), so the table holds
# every kind the project has measured: --keep (and --readme, for a run that
# says its machine) keeps the run's results, as medians, in
# bench/results/KIND/ (or --machines DIR) in place of the earlier run of that
# kind, KIND being the machine's highest instruction level (avx2,
# avx512-vbmi, ...). The table then gives each row's figure on every kind,
# this build's run first, and a goal reads "met" only where every kind that
# measured it meets it, else "not met on" the kinds that miss it.
set -euo pipefail

cd "$(dirname "$0")/.."
build=build
repetitions=9
out=
readme=
keep=0
machines=bench/results
run=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --repetitions) repetitions=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --table-only) run=0; shift ;;
    --readme) readme=README.md; [[ $keep == 1 ]] || keep=auto; shift ;;
    --keep) keep=1; shift ;;
    --machines) machines=$2; shift 2 ;;
    -h|--help) sed -n '2,52p' "$0"; exit 0 ;;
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
echo "bench.sh: the cut-out's click on screen beside stress-ng on every core, 5 runs at 0 and 100 ms" >&2
scripts/bench-cutout-click.sh --build "$build" --runs 5 --delays "0 100" --load 0 >>"$results/cutout_click.jsonl" \
  2>"$results/cutout_click_loaded.log" ||
  echo "bench.sh: the loaded cut-out's click failed (see $results/cutout_click_loaded.log)" >&2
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
# The run's load and repetitions stay with its results, for --table-only.
if [[ $run == 1 ]]; then
  printf '%s\n' "$load_before" "$load_after" "$repetitions" >"$results/run.txt"
elif [[ -f $results/run.txt ]]; then
  { read -r load_before; read -r load_after; read -r repetitions; } <"$results/run.txt"
fi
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
# Which machine ran the run stays with its results too, so that a table made
# elsewhere, or once its results are kept (--keep), still names it.
if [[ $run == 1 ]]; then
  printf '%s\n' "$machine" "$levels" "$cores" "$(date -u +%F)" >"$results/machine.txt"
fi

table=$(python3 - "$results" "$machines" "$keep" "$machine" "$levels" "$cores" "$load_before" "$load_after" "$repetitions" <<'PY'
import json, os, re, shutil, statistics, sys

(results, machines_dir, keep, here_machine, here_levels, here_cores, here_before, here_after,
 here_reps) = sys.argv[1:]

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


def ms(v):
    return "—" if v is None else f"{v:.0f} ms" if v >= 10 else f"{v:.1f} ms"
rows = []
def row(wait, goal, measured, reference, met=None):
    # met is True, False, or a sentence where the run cannot tell; the
    # verdict beside the figure is set when the table joins the machines.
    rows.append((wait, goal, measured, reference, met if goal else None))
def ratio(v):
    # A ratio as the table prints it, and as its goal is judged.
    return round(v, 2)
def get(table, name, field="ms"):
    b = table.get(key_of(name))
    return None if b is None else b.get(field)
def median_of(values):
    return statistics.median(values) if values else None

def rows_of():
    """The table's rows from the results folder in `results`."""
    # 1. opening a photo: on an X server (what the user sees), then offscreen
    screen = os.path.join(results, "open_screen.jsonl")
    if os.path.exists(screen):
        seen = [json.loads(line) for line in open(screen) if line.startswith("{")]
        for way, what, limit in (("upright", "a 12 MP JPEG (upright)", 400),
                                 ("turned", "a 12 MP JPEG (EXIF-turned)", 400),
                                 ("hand-over", "a 12 MP JPEG handed to a running copy", 200)):
            these = [r for r in seen if r["way"] == way and r["pixels"] >= 0]
            if not these:
                continue
            start = "hand-over" if way == "hand-over" else "start"
            pixels = median_of([r["pixels"] for r in these])
            drawn = median_of([r["drawn"] for r in these if r["drawn"] >= 0])
            window = median_of([r["window"] for r in these])
            row(f"open {what} on screen: {start} to its pixels on the X server", f"< {limit} ms",
                f"{ms(pixels)} (median of {len(these)}; {ms(min(r['pixels'] for r in these))}–"
                f"{ms(max(r['pixels'] for r in these))})",
                f"all drawn {ms(drawn)}; first change on screen {ms(window)}", pixels < limit)
    clicks = os.path.join(results, "cutout_click.jsonl")
    if os.path.exists(clicks):
        seen = [json.loads(line) for line in open(clicks) if line.startswith("{")]
        for load, at in sorted({(r.get("load", 0), r.get("at", 1000)) for r in seen},
                               key=lambda la: (la[0], la[1] != 1000, la[1])):
            these = [r for r in seen if r.get("at", 1000) == at and r.get("load", 0) == load]
            drawn = [r["drawn"] for r in these]
            came = median_of([r["delay"] for r in these if "delay" in r])
            beside = f", beside stress-ng on {load} cores" if load else ""
            row(f"cut-out click to drawn: \"Cut out\" pressed on screen {at} ms after the stroke's release{beside}, "
                "the press to the cut-out's pixels on the X server",
                "< 300 ms", f"{ms(median_of(drawn))} (median of {len(these)}; {ms(min(drawn))}–{ms(max(drawn))})",
                f"first change on screen {ms(median_of([r['first'] for r in these]))}"
                + (f"; the press came {ms(came)} after the release" if came is not None else ""),
                median_of(drawn) < 300)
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
                    f"first level drawn {ms(float(m.group(4)))}", float(m.group(5)) < 300)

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
                "over the goal: " + (", ".join(f"{n} {ms(v)}" for v, n in over) if over else "none"), not over)
            for name in ("Noise Reduction", "Cartoonizer", "Oil", "Radial Blur", "Pencil"):
                v = looks.get(name)
                ref = get(bands, f"{kind}/{name}/threads:1")
                if v is not None:
                    row(f"&nbsp;&nbsp;{name}", f"< {limit} ms", ms(v), f"one thread {ms(ref)}" if ref is not None else "",
                        v < limit)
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
                + ("; below 0.50: " + ", ".join(below) if below else ""), not below)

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
            met = v < 100 if goals else None
            if level == "1" and look in within_twice:
                goals.append("≤ 2× AVX-512")
                wide, plain = at.get("2"), at.get("0")
                if wide is not None:
                    reference = "; ".join(x for x in (reference, f"{v / wide:.2f}× AVX-512 ({ms(wide)})") if x)
                    met = (met is not False) and ratio(v / wide) <= 2
                else:
                    if plain is not None:
                        reference = "; ".join(
                            x for x in (reference, f"no AVX-512 here; {v / plain:.2f}× plain ({ms(plain)})") if x)
                    # Without AVX-512 the ratio cannot be taken here.
                    unknown = "≤ 2× AVX-512 not measurable here"
                    met = (f"< 100 ms met; {unknown}" if met else f"< 100 ms not met; {unknown}" if met is False
                           else f"{unknown} (no AVX-512)")
            row(f"{look[7:]} at 12 MP, {names[level]}", ", ".join(goals), ms(v), reference, met)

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
                f"{v / refv:.2f}× ({ms(v)})", f"{cvname} {ms(refv)}", ratio(v / refv) <= limit if limit else None)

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
                        f"{v / copy:.2f}× ({ms(v)})", f"memcpy {ms(copy)}", ratio(v / copy) <= limit if limit else None)

    # 5. cut-out
    cut = runs("cutout")
    if cut:
        parts = cut.get(key_of("BM_ApplyParts"))
        engine = (f"engine {parts['engine_ms']:.0f} ms at {int(parts['work_w'])} × {int(parts['work_h'])}; "
                  f"mask reduced {parts['reduce_ms']:.0f}, enlarged {parts['enlarge_ms']:.0f}, "
                  f"loaded and drawn {parts['texture_ms']:.0f} ms" if parts else "")
        for arg, what, limit in (("1", "12 MP", 400), ("0", "working size (4 MP)", 250)):
            v = get(cut, f"BM_ApplySelection/twelve_mp:{arg}")
            if v is not None:
                row(f"cut-out page: \"Cut out\" on {what} to result drawn", f"< {limit} ms", ms(v), engine, v < limit)

    # 6. collage
    col = runs("collage")
    if col:
        part = get(col, "BM_DoneOfFourTwelveMegapixelPhotos")
        whole = get(col, "BM_DoneToEditorShown")
        if whole is not None:
            row("collage Done, four 12 MP photos: click to the editor showing it", "< 300 ms", ms(whole),
                f"collage rendered and written {ms(part)}" if part is not None else "", whole < 300)
        elif part is not None:
            row("collage Done, four 12 MP photos (bench part)", "< 300 ms (whole)", ms(part), "")


# The kinds of machine: each is named by the highest instruction level its
# processor has, which is what sets most figures apart.
kind_names = {"avx512-vbmi": "AVX-512 with VBMI", "avx512": "AVX-512 without VBMI", "avx2": "AVX2",
              "plain": "plain"}
def kind_of(levels):
    if "AVX-512" in levels:
        return "avx512-vbmi" if re.search(r"\bvbmi\b", levels) else "avx512"
    return "avx2" if "AVX2" in levels else "plain"

def described(folder, fallback):
    """A results folder's machine (machine.txt, written by the run) and its
    load and repetitions (run.txt); fallback where the folder has no
    machine.txt (a run from before the file was written: this machine)."""
    info = dict(fallback)
    path = os.path.join(folder, "machine.txt")
    if os.path.exists(path):
        lines = open(path, encoding="utf-8").read().splitlines() + ["", "", "", ""]
        info.update(machine=lines[0], levels=lines[1], cores=lines[2], date=lines[3])
    path = os.path.join(folder, "run.txt")
    if os.path.exists(path):
        lines = open(path).read().splitlines() + ["", "", ""]
        info.update(before=lines[0], after=lines[1], reps=lines[2])
    info["kind"] = kind_of(info["levels"])
    info["folder"] = folder
    return info

def has_results(folder):
    return os.path.isdir(folder) and any(
        n.endswith((".json", ".jsonl")) or n == "effects_page.txt" for n in os.listdir(folder))

here = {"machine": here_machine, "levels": here_levels, "cores": here_cores, "date": "",
        "before": here_before, "after": here_after, "reps": here_reps}
runs_kept = []  # this build's run first, then every other kind kept in the repository
if has_results(results):
    runs_kept.append(described(results, here))
if os.path.isdir(machines_dir):
    for name in sorted(os.listdir(machines_dir)):
        folder = os.path.join(machines_dir, name)
        if has_results(folder):
            info = described(folder, dict(here, machine="an unnamed machine", before="?", after="?"))
            if info["kind"] not in (r["kind"] for r in runs_kept):
                runs_kept.append(info)

# --keep: this build's results go into the repository's folder for their
# kind of machine, in place of the earlier run of that kind, with each Google
# Benchmark figure as the median of its repetitions (the raw reports are
# megabytes), so that a run on another kind of machine still shows them.
if keep == "auto":
    # --readme keeps a run that says which machine ran it.
    keep = "1" if os.path.exists(os.path.join(results, "machine.txt")) else "0"
if keep == "1":
    if not runs_kept or runs_kept[0]["folder"] != results:
        sys.exit(f"bench.sh: no results in {results} to keep")
    if not os.path.exists(os.path.join(results, "machine.txt")):
        sys.exit(f"bench.sh: {results} does not say which machine ran it (no machine.txt); not kept")
    target = os.path.join(machines_dir, runs_kept[0]["kind"])
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(target)
    for name in sorted(os.listdir(results)):
        source = os.path.join(results, name)
        if name.endswith(".json"):
            medians = []
            for key, merged in runs(name[:-5]).items():
                figures = {f: v for f, v in merged.items() if f not in ("ms", "real_time", "cpu_time")}
                medians.append(dict(figures, name=key, run_name=key, run_type="iteration",
                                    real_time=merged["ms"], time_unit="ms"))
            with open(os.path.join(target, name), "w") as f:
                json.dump({"benchmarks": medians}, f, indent=0)
        elif name.endswith((".jsonl", ".txt")):
            shutil.copyfile(source, os.path.join(target, name))
    print(f"bench.sh: the results are kept in {target}", file=sys.stderr)

tables = []
for info in runs_kept:
    results = info["folder"]
    rows.clear()
    rows_of()
    tables.append(list(rows))

def verdict_of(met):
    return met if isinstance(met, str) else "met" if met else "not met" if met is not None else ""

# One line per wait: each kind of machine's figure, and a goal reads met only
# where every kind that measured it meets it.
order, seen = [], {}
for i, table in enumerate(tables):
    count = {}
    for wait, goal, measured, reference, met in table:
        n = count[wait] = count.get(wait, 0) + 1
        if (wait, n) not in seen:
            seen[(wait, n)] = {}
            order.append((wait, n, goal))
        seen[(wait, n)][i] = (measured, reference, met)
label = {i: f"{kind_names[info['kind']]} machine" for i, info in enumerate(runs_kept)}
lines = []
for wait, n, goal in order:
    cells = seen[(wait, n)]
    if len(runs_kept) == 1:
        measured, reference, met = cells[0]
        verdict = verdict_of(met)
        lines.append(f"| {wait} | {goal} | {measured}{f': **{verdict}**' if verdict else ''} | {reference} |")
        continue
    measured = "; ".join(f"{label[i]}: {m}" for i, (m, _, _) in sorted(cells.items()))
    # One reference where every kind has the same, else each kind's own.
    references = {r for _, r, _ in cells.values()}
    reference = ("; ".join(f"{label[i]}: {r}" for i, (_, r, _) in sorted(cells.items()) if r)
                 if len(references) > 1 else references.pop())
    verdict = ""
    if goal:
        missed = [label[i] for i, (_, _, met) in sorted(cells.items()) if met is False]
        unsure = [f"{label[i]}: {met}" for i, (_, _, met) in sorted(cells.items()) if isinstance(met, str)]
        met_on = [label[i] for i, (_, _, met) in sorted(cells.items()) if met is True]
        if missed:
            verdict = f"not met on the {' and the '.join(missed)}"
        elif len(met_on) == len(cells):
            verdict = "met" if len(cells) == len(runs_kept) else f"met (measured on the {label[min(cells)]} alone)"
        elif met_on:
            # the other kinds cannot tell (their sentences follow)
            verdict = f"met on the {' and the '.join(met_on)}"
        if unsure:
            verdict = "; ".join(x for x in (verdict, *unsure) if x)
    lines.append(f"| {wait} | {goal} | {measured}{f': **{verdict}**' if verdict else ''} | {reference} |")

def machine_said(info):
    on = f", on {info['date']}" if info["date"] else ""
    return (f"{info['machine']}, {info['cores']} cores{on}; instruction levels: {info['levels']}; load "
            f"{info['before']} before and {info['after']} after. Medians of {info['reps']} repetitions")
if not runs_kept:
    print("No results: run scripts/bench.sh without --table-only first.")
elif len(runs_kept) == 1:
    info = runs_kept[0]
    reps = info["reps"]
    print(f"Measured on {machine_said(info)} (the offscreen opening of 5 and the looks over the cores of "
          f"{min(int(reps), 5) if reps.isdigit() else 5}, the on-screen opening of "
          f"5 runs each way, the cut-out's click on screen of 5 runs at each delay and each load); the engine and OpenCV rows run on one thread each, in one process. "
          f"No other kind of machine has results kept, so the verdicts hold on the {kind_names[info['kind']]} "
          "machine alone.")
else:
    print(f"Measured on {len(runs_kept)} kinds of machine; each row gives every kind's figure, and a goal reads met "
          "only where it is met on every kind that measured it. "
          + " ".join(f"The {label[i]}: {machine_said(info)}." for i, info in enumerate(runs_kept))
          + " The offscreen opening takes 5 repetitions and the looks over the cores at most 5, the on-screen opening "
          "5 runs each way, the cut-out's click on screen 5 runs at each delay and each load; the engine and OpenCV "
          "rows run on one thread each, in one process.")
print()
print("| wait | goal | measured | reference |")
print("|---|---|---|---|")
print("\n".join(lines))
PY
)
echo "$table"
if [[ -n "$out" ]]; then
  echo "$table" >"$out"
fi
if [[ -n "$readme" ]]; then
  # Written to a new file and moved into place: a failure leaves the README
  # as it was.
  python3 - "$readme" "$table" <<'PY'
import os, sys
path, table = sys.argv[1:]
begin, end = "<!-- bench.sh table -->", "<!-- end of bench.sh table -->"
text = open(path, encoding="utf-8").read()
if text.count(begin) != 1 or text.count(end) != 1 or text.index(begin) > text.index(end):
    sys.exit(f"bench.sh: {path} has not one pair of the marks {begin} and {end}")
head, rest = text.split(begin)
tail = rest.split(end)[1]
with open(path + ".new", "w", encoding="utf-8") as f:
    f.write(f"{head}{begin}\n{table}\n{end}{tail}")
os.replace(path + ".new", path)
PY
  echo "bench.sh: the table is in $readme" >&2
fi
