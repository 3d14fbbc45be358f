#!/usr/bin/env bash
# Where a build's time went, from its .ninja_log: the sum of the steps' times by kind (objects of
# the program's libraries, of each test program, precompiled headers, links, moc, the rest) and
# the costliest steps. The times are each step's wall time as ninja saw it, so compare builds made
# the same way (same -j, same cores, compiler cache off).
#
#   scripts/build-times.sh BUILD_DIR [COUNT]     COUNT: how many of the costliest steps (default 10)
set -euo pipefail

BUILD_DIR=${1:?usage: scripts/build-times.sh BUILD_DIR [COUNT]}
COUNT=${2:-10}
LOG="$BUILD_DIR/.ninja_log"
[ -f "$LOG" ] || { echo "no $LOG" >&2; exit 1; }

# A step with several outputs has a line per output, all with the same command hash: one counts.
# A step built again later replaces its earlier line.
awk -v count="$COUNT" '
  NR == 1 || /^#/ { next }
  {
    hash = $5; if (!(hash in seen)) order[++n] = hash
    seen[hash] = 1; ms[hash] = $2 - $1; out[hash] = $4
  }
  function kind(o,   m) {
    if (o ~ /cmake_pch\.hxx\.gch$/) return "precompiled headers"
    if (o ~ /_autogen\// || o ~ /_autogen$/) return "moc and rcc"
    if (o ~ /\.o$/) {
      if (match(o, /CMakeFiles\/[^\/]+\.dir\//)) {
        m = substr(o, RSTART + 11, RLENGTH - 16)
        return "objects " m
      }
      return "objects"
    }
    if (o ~ /(^|\/)(bin|lib)\// || o ~ /\.(so|a)$/ || o ~ /_tests$/) return "links and archives"
    return "other steps"
  }
  END {
    for (i = 1; i <= n; i++) {
      h = order[i]; k = kind(out[h])
      total += ms[h]; bykind[k] += ms[h]; steps[k]++
    }
    printf "%9.1f s  all %d steps\n", total / 1000, n
    cmd = "sort -rn"
    for (k in bykind) printf "%9.1f s  %4d  %s\n", bykind[k] / 1000, steps[k], k | cmd
    close(cmd)
    print ""
    print "costliest steps:"
    cmd = "sort -rn | head -n " count
    for (i = 1; i <= n; i++) printf "%9.1f s  %s\n", ms[order[i]] / 1000, out[order[i]] | cmd
    close(cmd)
  }' "$LOG"
