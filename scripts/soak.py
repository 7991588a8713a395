#!/usr/bin/env python3
"""Random-key soak: Skivora under the sanitizer build, driven by skivora-play.

Streams of random keys go over every screen: every kind of key, Danish
letters, the characters the search criteria turn into markers, window sizes.
When the program ends (Esc on the start screen) it is started again with the
keys that are left, in the same working directory. After every run:

  - skivora-play ended normally, without a sanitizer report, within its time;
  - SKV701.CFG exists and is a sound settings file (checked here, by a reader
    of our own, not by the program's), with at least as many records as
    before the run;
  - no scratch file (SKV701.XXX, BMPFILE.TMP, a page's .TMP, or any of them
    with the unique part a scratch name gets when its plain name is taken)
    was left behind.

A broken check prints the stream's seed and the run, and keeps the key script
and the settings files before and after it under WORK/findings/, so the run
can be replayed:

  build-asan/skivora-play --dir DIR WORK/findings/<seed>-<run>/keys.txt

  scripts/soak.py                       20,000 keys in 2 streams, seed from the clock
  scripts/soak.py --keys 5000000 --jobs 12
  scripts/soak.py --seed 1234 --jobs 1 --keys 20000   the same keys again
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Keys and how often they come, by kind. Esc is rare enough that a run
# reaches the search screen and works there before the program ends.
NAVIGATION = ["Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del"]
EDITING = ["Tab", "Backspace", "Enter", "Space"]
FUNCTION = [f"F{n}" for n in range(1, 13)]
ISSUES = list("CPATVMIJRL") + list("cpatvmijrl")
DIGITS = list("0123456789")
LETTERS = [chr(c) for c in range(ord("a"), ord("z") + 1)] + [chr(c) for c in range(ord("A"), ord("Z") + 1)]
DANISH = list("æøåÆØÅ") + list("éüäöÉÜ")
# What the search screen turns into "·", "÷" and "*"; "#" starts a comment
# in a key script, so it is typed through type:.
CRITERIA = list(".:,;<>÷-_+?/*'\\|()\"&·#")
# Texts the user types whole: values, printings, positions, cliché numbers.
TYPED = ["2s", "4s", "3c", "16a", "5ø", "12.5", "2a", "100ø", "9b-10", "A12", "B37", "10", "1ø"]
# Short paths a user takes on the search screen, so that a stream does more
# there than press keys at random: search, clear, set the strip and a
# criterion, page and tone down.
MOVES = [
    "F3 Enter", "Tab Enter", "Home 4s Enter", "Home 2s Right Enter", "F1 Enter", "F3 Enter PgDn Del",
    "End 3 Down 2 Enter", "End Down Down 12.5 Enter", "Home Down 1 Right 9 Enter",
    "# Enter End Up Del Ins", "& Enter", "F2 End 0 Enter", "Esc F3 Enter Esc",
]
KINDS = [  # (weight, texts); every text is typed key by key
    (22, NAVIGATION), (10, EDITING), (14, FUNCTION), (10, ISSUES), (10, DIGITS),
    (8, LETTERS), (6, DANISH), (12, CRITERIA), (6, TYPED), (6, MOVES),
]
ESC_WEIGHT = 1.2  # per cent of the keys
NAMED = set(NAVIGATION + EDITING + FUNCTION + ["Esc"])


def key_tokens(text):
    """The one-key tokens of a text: named keys as they are, other words
    character by character; "#" (which would start a comment) and the blank
    have tokens of their own."""
    tokens = []
    for word in text.split(" "):
        if word in NAMED or word == "type:#":
            tokens.append(word)
            continue
        for c in word:
            tokens.append("type:#" if c == "#" else c)
    return tokens

RUN_CHUNK = 3000  # keys per invocation of skivora-play at most
SETTINGS = "SKV701.CFG"
# The scratch files of a run: the settings file's, the print canvas, a page's;
# each may have six unique characters before its extension.
SCRATCH_FILE = re.compile(r"(SKV701|BMPFILE|[#%][A-Z][0-9][A-Za-z0-9#%-]*)(\.[A-Za-z0-9]{6})?\.(XXX|TMP)")
SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:|SUMMARY: ")


def random_keys(rng, count):
    """count keys, one token each."""
    weights = [w for w, _ in KINDS]
    keys = []
    while len(keys) < count:
        if rng.random() * 100 < ESC_WEIGHT:
            keys.append("Esc")
        else:
            keys.extend(key_tokens(rng.choice(rng.choices(KINDS, weights)[0][1])))
    return keys[:count]


def check_settings(content):
    """The records of a settings file as the format defines it, or a reason
    why it is not one: CR LF line ends, line 1 a blank and a scale of 2-4,
    then per issue a key line of one quoted letter and a data line of 28
    fields (texts quoted, numbers plain), at most one record per key."""
    if not content.endswith(b"\r\n"):
        return None, "does not end with CR LF"
    lines = content[:-2].split(b"\r\n")
    if any(b"\r" in line or b"\n" in line for line in lines):
        return None, "a bare CR or LF"
    if not re.fullmatch(rb" [234]", lines[0]):
        return None, f"line 1 is {lines[0]!r}"
    if len(lines) % 2 != 1:
        return None, "a key line without its data line"
    numbers = {5, 21, 24, 25, 26, 27}  # 0-based places of the number fields
    text = rb'"[^"\x00-\x1f]*"'
    number = rb"-?[0-9]+"
    data = rb",".join(number if i in numbers else text for i in range(28))
    keys = []
    for i in range(1, len(lines), 2):
        match = re.fullmatch(rb'"([A-Z])"', lines[i])
        if not match:
            return None, f"key line {lines[i]!r}"
        if match.group(1) in keys:
            return None, f"a second record for {match.group(1)!r}"
        keys.append(match.group(1))
        if not re.fullmatch(data, lines[i + 1]):
            return None, f"data line {lines[i + 1]!r}"
    return keys, None


def soak_stream(play, data_file, seed, keys_wanted, work, timeout_per_key):
    """One stream of keys in a working directory of its own; returns
    (keys, runs, findings)."""
    rng = random.Random(seed)
    base = Path(tempfile.mkdtemp(prefix=f"soak-{seed}-", dir=work))
    shutil.copy(data_file, base / "SKV701.dat")
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    env.setdefault("LSAN_OPTIONS", f"suppressions={ROOT / '.ci' / 'lsan-suppressions.txt'}")
    findings = []
    keys_done = runs = 0
    pending = []
    records_before = []
    while keys_done < keys_wanted and len(findings) < 3:
        if not pending:
            pending = random_keys(rng, min(RUN_CHUNK, keys_wanted - keys_done))
        script = " ".join(pending) + "\n"
        settings_path = base / SETTINGS
        before = settings_path.read_bytes() if settings_path.exists() else None
        (base / "keys.txt").write_text(script, encoding="utf-8")
        runs += 1
        started = time.monotonic()
        problem = None
        try:
            result = subprocess.run([str(play), "--dir", str(base), str(base / "keys.txt")],
                                    capture_output=True, env=env,
                                    timeout=30 + timeout_per_key * len(pending))
            output = result.stdout.decode("utf-8", "replace")
            errors = result.stderr.decode("utf-8", "replace")
            if result.returncode != 0:
                problem = f"skivora-play ended with status {result.returncode}"
            elif SANITIZER_REPORT.search(errors):
                problem = "a sanitizer report"
            match = re.search(r"keys (\d+) beeps \d+", output)
            used = int(match.group(1)) if match else len(pending)
        except subprocess.TimeoutExpired:
            problem = f"no end after {time.monotonic() - started:.0f} s (a hang)"
            errors, used = "", len(pending)
        if problem is None:
            if not settings_path.exists():
                problem = "no settings file after the run"
            else:
                keys, why = check_settings(settings_path.read_bytes())
                if keys is None:
                    problem = f"the settings file is damaged: {why}"
                elif len(keys) < len(records_before):
                    problem = f"records lost: {records_before} before, {keys} after"
                else:
                    records_before = keys
        if problem is None:
            left = sorted(p.name for p in base.iterdir() if SCRATCH_FILE.fullmatch(p.name))
            if left:
                problem = f"scratch files left behind: {left}"
        if problem is not None:
            kept = work / "findings" / f"{seed}-{runs}"
            kept.mkdir(parents=True, exist_ok=True)
            (kept / "keys.txt").write_text(script, encoding="utf-8")
            if before is not None:
                (kept / "SKV701.CFG.before").write_bytes(before)
            if settings_path.exists():
                shutil.copy(settings_path, kept / "SKV701.CFG.after")
            (kept / "stderr.txt").write_text(errors, encoding="utf-8")
            findings.append(f"seed {seed} run {runs}: {problem} (kept in {kept}; the stream "
                            f"again: scripts/soak.py --build {play.parent} --seed {seed} "
                            f"--jobs 1 --keys {keys_wanted})")
        used = max(1, min(used, len(pending)))
        keys_done += used
        if runs % 500 == 0:
            print(f"soak: seed {seed}: {keys_done} keys, {runs} runs, {len(findings)} findings",
                  flush=True)
        # The program ended before its keys did: it starts again with the rest.
        pending = pending[used:]
    shutil.rmtree(base, ignore_errors=True)
    return keys_done, runs, findings


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=str(ROOT / "build-asan"),
                        help="build directory with skivora-play and run/SKV701.dat (default build-asan)")
    parser.add_argument("--keys", type=int, default=20000, help="keys in all (default 20000)")
    parser.add_argument("--jobs", type=int, default=2, help="streams at the same time (default 2)")
    parser.add_argument("--seed", type=int, default=None, help="seed of the first stream (default: the clock)")
    parser.add_argument("--work", default=None, help="scratch and findings (default: a directory in /dev/shm or /tmp)")
    args = parser.parse_args()

    build = Path(args.build)
    play = build / "skivora-play"
    data_file = build / "run" / "SKV701.dat"
    for needed in (play, data_file):
        if not needed.exists():
            sys.exit(f"soak: {needed} is missing; build {build} first")
    seed = args.seed if args.seed is not None else int(time.time()) % 1_000_000
    shm = Path("/dev/shm")
    work = Path(args.work) if args.work else Path(tempfile.mkdtemp(
        prefix="skivora-soak-", dir=shm if shm.is_dir() and os.access(shm, os.W_OK) else None))
    work.mkdir(parents=True, exist_ok=True)
    # A sanitizer build runs several times slower than a plain one.
    timeout_per_key = 0.2

    jobs = max(1, args.jobs)
    shares = [args.keys // jobs + (1 if i < args.keys % jobs else 0) for i in range(jobs)]
    print(f"soak: {args.keys} keys in {jobs} streams, seeds {seed}..{seed + jobs - 1}, in {work}",
          flush=True)
    started = time.monotonic()
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(soak_stream, [play] * jobs, [data_file] * jobs,
                                [seed + i for i in range(jobs)], shares, [work] * jobs,
                                [timeout_per_key] * jobs))
    keys = sum(r[0] for r in results)
    runs = sum(r[1] for r in results)
    findings = [f for r in results for f in r[2]]
    print(f"soak: {keys} keys, {runs} runs, {len(findings)} findings, "
          f"{time.monotonic() - started:.0f} s")
    for finding in findings:
        print(f"soak: FAILED {finding}")
    if findings:
        sys.exit(1)
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
