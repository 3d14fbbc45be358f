#!/usr/bin/env bash
# Where a build's time went: the sum of the steps' times by kind (objects of each library and test
# program, precompiled headers, links and archives, moc, the rest) and the costliest steps.
# The times are the processor times that scripts/measure-build.sh recorded (BUILD_DIR/steps-cpu.log)
# or, for another build, each step's wall time from BUILD_DIR/.ninja_log (compare such builds only
# when made the same way: same -j, same cores, compiler cache off, a like load).
#
#   scripts/build-times.sh BUILD_DIR [COUNT]     COUNT: how many of the costliest steps (default 10)
set -euo pipefail

BUILD_DIR=${1:?usage: scripts/build-times.sh BUILD_DIR [COUNT]}
COUNT=${2:-10}

# One "milliseconds output" line per step.
if [ -s "$BUILD_DIR/steps-cpu.log" ]; then
  echo "processor time (user + system) of each step, from $BUILD_DIR/steps-cpu.log"
  steps() {
    awk '$1 ~ /^[0-9.]+$/ && $2 ~ /^[0-9.]+$/ {
      o = $3; for (i = 4; i <= NF; i++) o = o " " $i
      sub("^" dir "/", "", o)
      printf "%d %s\n", ($1 + $2) * 1000, o }' dir="$BUILD_DIR" "$BUILD_DIR/steps-cpu.log"
  }
elif [ -f "$BUILD_DIR/.ninja_log" ]; then
  echo "wall time of each step, from $BUILD_DIR/.ninja_log"
  # A step with several outputs has a line per output, all with the same command hash: one counts.
  steps() {
    awk 'NR > 1 && !/^#/ { if (!($5 in ms)) order[++n] = $5; ms[$5] = $2 - $1; out[$5] = $4 }
      END { for (i = 1; i <= n; i++) printf "%d %s\n", ms[order[i]], out[order[i]] }' "$BUILD_DIR/.ninja_log"
  }
else
  echo "neither $BUILD_DIR/steps-cpu.log nor $BUILD_DIR/.ninja_log" >&2
  exit 1
fi

steps | awk '
  function kind(o) {
    if (o ~ /cmake_pch\.hxx\.(gch|pch)$/) return "precompiled headers"
    if (o ~ /_autogen/ || o ~ /(^|[ \/])(moc|rcc)( |$)/ || o ~ /cmake_autogen/) return "moc and rcc"
    if (o ~ /\.o$/) {
      if (match(o, /CMakeFiles\/[^\/]+\.dir\//)) return "objects " substr(o, RSTART + 11, RLENGTH - 16)
      return "objects"
    }
    if (o ~ /(^|\/)(bin|lib)\// || o ~ /\.(so|a)$/ || o ~ /_tests$/ || o ~ /(^| )(ar|ranlib) /) return "links and archives"
    if (o !~ /^custom: / && o !~ /\.[A-Za-z0-9]+$/) return "links and archives"
    return "other steps"
  }
  { t = $1; o = $0; sub(/^[0-9]+ /, "", o); k = kind(o); total += t; bykind[k] += t; steps[k]++; n++ }
  END {
    printf "%9.1f s  all %d steps\n", total / 1000, n
    cmd = "sort -rn"
    for (k in bykind) printf "%9.1f s  %4d  %s\n", bykind[k] / 1000, steps[k], k | cmd
    close(cmd)
  }'
echo
echo "costliest steps:"
steps | sort -rn | head -n "$COUNT" | awk '{ t = $1; sub(/^[0-9]+ /, ""); printf "%9.1f s  %s\n", t / 1000, $0 }'
