#!/usr/bin/env bash
# Chime for a right answer: C-E-G-C rising, bell-like tones that ring out softly.
# Only sine tones and fixed envelopes, no dither, so every build writes the same file.
set -euo pipefail
out=${1:?usage: goed.wav.sh OUTPUT.wav}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

n=0
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
# partial START FREQ LENGTH LEVEL: one sine that starts at START seconds and dies away
partial() {
  local start=$1 freq=$2 len=$3 level=$4
  n=$((n + 1))
  sox -D -n -r 44100 -c 1 -e floating-point -b 32 "$tmp/p$n.wav" \
    synth "$len" sine "$freq" vol "$level" fade l 0.004 "$len" "$(calc "$len - 0.004")" pad "$start" 0
}
# bell START FREQ LENGTH: the fundamental with two overtones that fade sooner
bell() {
  local start=$1 freq=$2 len=$3
  partial "$start" "$freq" "$len" 1.0
  partial "$start" "$(calc "$freq * 2")" "$(calc "$len * 0.6")" 0.30
  partial "$start" "$(calc "$freq * 3")" "$(calc "$len * 0.35")" 0.10
}

bell 0.00 1046.50 0.42
bell 0.08 1318.51 0.42
bell 0.16 1567.98 0.46
bell 0.24 2093.00 0.62

sox -D -m "$tmp"/p*.wav -r 44100 -c 1 -e floating-point -b 32 "$tmp/mix.wav"
# peak at -3 dBFS, written as plain 16-bit PCM
sox -D "$tmp/mix.wav" -r 44100 -c 1 -e signed-integer -b 16 -t wav "$out" gain -n -3
