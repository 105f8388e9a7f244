#!/usr/bin/env bash
# A friendly "uh-oh" for a wrong answer: two soft, round tones a minor third apart,
# the second one sagging a little. Gentle attacks so nothing startles.
# Only sine tones and fixed envelopes, no dither, so every build writes the same file.
set -euo pipefail
out=${1:?usage: fout.wav.sh OUTPUT.wav}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

n=0
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
# tone START FREQ LENGTH LEVEL [FREQ_AT_END]: a sine with a soft rise and a rounded fall
tone() {
  local start=$1 freq=$2 len=$3 level=$4 to=${5:-$2}
  n=$((n + 1))
  sox -D -n -r 44100 -c 1 -e floating-point -b 32 "$tmp/t$n.wav" \
    synth "$len" sine "$freq:$to" vol "$level" fade h 0.03 "$len" "$(calc "$len * 0.8")" pad "$start" 0
}

# "uh": G4, with a quiet octave for some body
tone 0.00 392.00 0.24 1.0
tone 0.00 784.00 0.20 0.18
# "oh": E4, sliding down a touch as it fades
tone 0.30 329.63 0.45 1.0 311.13
tone 0.30 659.26 0.36 0.18 622.25

sox -D -m "$tmp"/t*.wav -r 44100 -c 1 -e floating-point -b 32 "$tmp/mix.wav"
# peak at -3 dBFS, written as plain 16-bit PCM
sox -D "$tmp/mix.wav" -r 44100 -c 1 -e signed-integer -b 16 -t wav "$out" gain -n -3
