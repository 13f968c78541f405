# shellcheck shell=bash
# Shared by the bench scripts (sourced): the build folder's check, runs of programs in rotated
# order, and the statistics of their figures. Nothing here builds or writes outside $work_dir.

# require_build DIR FILE...: fails with the missing files and how to build them when any of
# the files (relative to DIR) is missing; a name ending in "/" is a folder.
require_build() {
  local dir=$1 file
  local -a missing=()
  shift
  for file in "$@"; do
    if [[ $file == */ ]]; then [[ -d $dir/$file ]] || missing+=("$file")
    else [[ -e $dir/$file ]] || missing+=("$file"); fi
  done
  if ((${#missing[@]})); then
    echo "bench/${0##*/}: $dir lacks ${missing[*]}" >&2
    echo "Build the benchmarks first, for example:" >&2
    echo "  cmake --preset release -B $dir && cmake --build $dir --target bench_probes" >&2
    exit 1
  fi
}

# require_pictures DIR: the run folder's twelve coats of arms, built from their sources.
require_pictures() {
  local -a pictures=()
  local picture
  for picture in "$1"/Wopen/*.jpg; do
    [[ -f $picture ]] && pictures+=("$picture")
  done
  if ((${#pictures[@]} != 12)); then
    echo "bench/${0##*/}: $1/Wopen holds ${#pictures[@]} pictures, not the twelve built ones" >&2
    exit 1
  fi
}

# pick "name=value ..." NAME...: the named figures of one run as "name value" lines.
pick() {
  local line=$1 pair name
  shift
  for pair in $line; do
    for name in "$@"; do
      [[ ${pair%%=*} == "$name" ]] && echo "$name ${pair#*=}"
    done
  done
  return 0
}

# rotated_runs FILE PAIRS NAMES SIDE...: runs the command in the array named by each side
# once unmeasured, then PAIRS times each, the order of the sides rotated by one at each pair,
# and appends "<pair> <side> <name> <value>" for the figures NAMES (words) to FILE. Each command
# runs through run_one, which the script defines and which prints the figures.
rotated_runs() {
  local file=$1 pairs=$2 names=$3 pair turn count
  shift 3
  local -a sides=("$@")
  count=${#sides[@]}
  for ((pair = 0; pair <= pairs; pair++)); do
    for ((turn = 0; turn < count; turn++)); do
      local side=${sides[(pair + turn) % count]}
      local -n command=$side
      local figures
      figures=$(run_one "${command[@]}")
      if ((pair > 0)); then
        # shellcheck disable=SC2086 # the names are words
        pick "$figures" $names | sed "s/^/$pair $side /" >>"$file"
      fi
    done
  done
}

# The awk functions of the statistics: sorted copies, quantiles and medians.
stats_awk='
  function sort_copy(values, count, sorted,   i, j, swap) {
    for (i = 1; i <= count; i++) sorted[i] = values[i]
    for (i = 2; i <= count; i++)
      for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
        swap = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = swap
      }
  }
  # The q-quantile by linear interpolation between the order statistics.
  function quantile(values, count, q,   sorted, position, low) {
    sort_copy(values, count, sorted)
    position = 1 + (count - 1) * q; low = int(position)
    return low >= count ? sorted[count] : sorted[low] + (position - low) * (sorted[low + 1] - sorted[low])
  }
  function median(values, count) { return quantile(values, count, 0.5) }
'

# ratio_row FILE NAME LABEL TARGET DIVISOR OURS BASE: min / median / max of both sides (values
# divided by DIVISOR), then the median of the within-pair ratios OURS/BASE and their spread
# (quartiles), against TARGET ("-" for none).
ratio_row() {
  local file=$1 name=$2 label=$3 target=$4 divisor=$5 ours=$6 base=$7
  awk -v name="$name" -v label="$label" -v target="$target" -v divisor="$divisor" \
    -v ours="$ours" -v base="$base" "$stats_awk"'
    $3 == name { value[$2, $1] = $4; pairs[$1] = 1 }
    END {
      n = 0
      for (p in pairs) {
        if (!((ours, p) in value) || !((base, p) in value)) continue
        n++; o[n] = value[ours, p] / divisor; b[n] = value[base, p] / divisor; r[n] = o[n] / b[n]
      }
      if (n == 0) { print "no figures for " name > "/dev/stderr"; exit 1 }
      ratio = median(r, n)
      printf "%-36s %8.2f %8.2f %8.2f | %8.2f %8.2f %8.2f | %6.3f (%5.3f-%5.3f) %7s  %s\n", label,
        quantile(o, n, 0), median(o, n), quantile(o, n, 1), quantile(b, n, 0), median(b, n),
        quantile(b, n, 1), ratio, quantile(r, n, 0.25), quantile(r, n, 0.75),
        (target == "-" ? "" : "<= " target), (target == "-" ? "" : (ratio <= target ? "pass" : "miss")) }' "$file"
}

ratio_header() {
  printf '%-36s %8s %8s %8s | %8s %8s %8s | %-20s %s\n' "" "min" "median" "max" "min" "median" \
    "max" "ratio (quartiles)" "target"
  printf '%-36s %26s | %26s | %s\n' "" "$1" "$2" "median of within-pair ratios"
}
