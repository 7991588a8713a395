#!/usr/bin/env bash
# Makes the seed corpora of the fuzz targets from the bundled demonstration
# data: sections of the data file, the sample source files and settings
# files written by the program itself. Nothing of this is kept in the
# repository; only a few small hand-made seeds live in fuzz/seeds/.
#
#   fuzz/make_seeds.sh BUILD_DIR OUT_DIR
#
# BUILD_DIR holds skvdata, skivora-play and run/SKV701.dat (any build
# directory does); OUT_DIR receives one directory per seed kind, the kinds
# that fuzz/CMakeLists.txt names after SEEDS.
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
skvdata=$build/skvdata
play=$build/skivora-play
datafile=$build/run/SKV701.dat
for needed in "$skvdata" "$play" "$datafile"; do
  [ -e "$needed" ] || { echo "make_seeds: $needed is missing" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The tools of a sanitizer build must not stop at a leak in a library.
export ASAN_OPTIONS=detect_leaks=0

"$skvdata" sample "$scratch/src" >/dev/null

# extract KIND NAME [BYTES]: a section of the bundled file, whole or its first BYTES.
extract() {
  local kind=$1 name=$2 limit=${3:-}
  mkdir -p "$out/$kind"
  "$skvdata" extract "$datafile" "$name" -o "$scratch/section"
  if [ -n "$limit" ]; then
    head -c "$limit" "$scratch/section" >"$out/$kind/$name"
  else
    cp "$scratch/section" "$out/$kind/$name"
  fi
}

# Printing data: stored records, and the source lines without their comments.
mkdir -p "$out/printing_lines"
for name in A2sDAT A4sDAT C3cDAT P4sDAT I10aDAT V1øDAT; do
  extract printing_sections "$name" 4096
done
for file in "$scratch"/src/printing-data/*.txt; do
  grep -v '^#' "$file" >"$scratch/lines" || true
  head -c 16000 "$scratch/lines" >"$out/printing_lines/$(basename "$file")"
done

# Cliché-flaw records: a spare of A4s, a series of A4s, a plate-coded P4s
# number, an Iceland value with a repeat layout.
for name in A4s-01 A4s1-01 P4s1-35 I16a-08; do extract flaw_records "$name"; done

# The series of the clichés: series tables, series limits and the occurrence
# list of a record, each behind the byte that says which it is (0, 1, 2).
mkdir -p "$out/cliche_series"
for seed in 0:ACSERIER 0:ICSERIER 1:A4s0 1:P4s0 1:M4ø0 2:A4s1-01; do
  mode=${seed%%:*} name=${seed#*:}
  "$skvdata" extract "$datafile" "$name" -o "$scratch/section"
  { printf "\\00$mode"; cat "$scratch/section"; } >"$out/cliche_series/$mode-$name"
done

# Composite clichés: the first drawings of three sets (with their counts)
# and one further number.
for name in AF4s2-1 MF4ø1-1 VF10ø2-1 AQ2s1-2; do extract composite_drawings "$name" 32768; done

# Pictures: a stamp, a frame and the logo.
for name in A2s T2s THGR2 SKIVORA; do extract pictures "$name" 32768; done

# Type pages: a single-coloured section with notes, the Iceland one, the
# bicoloured one, and two type drawings.
for name in ATYPER ITYPER TTYPER A4sM1 TM2A; do extract types_sections "$name" 16384; done

# Glyph sets: a small one whole, a large one whole and one cut short.
extract glyph_sets 0a028
extract glyph_sets 0a042
extract glyph_sets 0a056 20000

# Texts of the information sections and a printing-information section.
for name in AINFOF1 TINFOF2 AINFOF0 AD2s1; do extract info_texts "$name" 16384; done

# Settings files as the program writes them: several issues, a value of the
# bicoloured Iceland group and a changed window size, plus the line-end forms.
mkdir -p "$out/settings" "$scratch/work"
cp "$datafile" "$scratch/work/"
run_keys() {
  (cd "$scratch/work" && "$play" --keys "$1" >/dev/null 2>&1) || true
}
run_keys "C Down V Down A F3 type:3s Tab Esc"
cp "$scratch/work/SKV701.CFG" "$out/settings/several-issues"
run_keys "I Up Up 1 M Down J T Down Down"
cp "$scratch/work/SKV701.CFG" "$out/settings/iceland-and-small-window"
tr -d '\r' <"$out/settings/several-issues" >"$out/settings/line-feeds"
tr -d '\n' <"$out/settings/several-issues" >"$out/settings/carriage-returns"

# Whole data files: small ones compiled from a few of the sample sections
# (the bundled file is too large to mutate), and the bundled file's index
# alone, which points beyond its end.
mkdir -p "$out/data_images"
small_manifest() {
  grep -E "^($1) " "$scratch/src/manifest.txt" >"$scratch/src/manifest-small.txt"
  mkdir -p "$scratch/small"
  rm -rf "$scratch/small/src"
  cp -r "$scratch/src" "$scratch/small/src"
  mv "$scratch/small/src/manifest-small.txt" "$scratch/small/src/manifest.txt"
  "$skvdata" build --partial "$scratch/small/src" -o "$out/data_images/$2" >/dev/null
}
small_manifest "AINFOF1|AINFOF0|ARFANTAL|AD2s1|ACSERIER|TRFANTAL" texts-and-tables
small_manifest "SKIVORA|ARFANTAL|AINFOF0" logo
small_manifest "AINFOF0|AD2s1|AD2s2|AD2s3|CINFOF0|C3cDAT|CRFANTAL|TRAMDAT" printing
head -c 12384 "$datafile" >"$out/data_images/bundled-index"

# Compiler sources: texts, record lines, printing texts and number tables.
mkdir -p "$out/compiler_texts" "$out/bitmaps"
for file in texts/AINFOF1.txt texts/AINFOF0.txt printing-data/A2s.txt printing-data/C3c.txt \
  printings/AD16s1.txt tables/ARFANTAL.txt tables/TRFANTAL.txt; do
  cp "$scratch/src/$file" "$out/compiler_texts/$(basename "$file")"
done

mkdir -p "$out/flaw_sources"
for file in "$scratch"/src/flaws/C3c-35.txt "$scratch"/src/flaws/C4c-01.txt; do
  cp "$file" "$out/flaw_sources/"
done

mkdir -p "$out/manifests"
cp "$scratch/src/manifest.txt" "$out/manifests/sample"
cp "$scratch/small/src/manifest.txt" "$out/manifests/small"

# Pictures in both formats the compiler reads: PNG from the sample, PBM made here.
for name in logo A2s T2s THGR2; do cp "$scratch/src/pictures/$name.png" "$out/bitmaps/"; done
printf 'P1\n# a ring\n6 5\n0 1 1 1 1 0\n1 0 0 0 0 1\n1 0 1 1 0 1\n1 0 0 0 0 1\n0 1 1 1 1 0\n' \
  >"$out/bitmaps/ring.pbm"
printf 'P4\n16 3\n\xff\x00\x0f\xf0\xaa\x55' >"$out/bitmaps/stripes.pbm"

# Key scripts: the hand-made ones in fuzz/seeds/key_script are enough.
mkdir -p "$out/key_scripts"
printf 'F3 type:12.5 Enter shot:list Esc\n' >"$out/key_scripts/search"

for kind in "$out"/*/; do
  echo "seeds: $(basename "$kind"): $(find "$kind" -type f | wc -l) files"
done
