#!/usr/bin/env python3
"""Kills the game at random moments and checks its saved preferences each time.

The bot plays headless with --ack-writes, so the game prints a `prefs-write` line
before each preferences write and a `prefs-ack` line once the write committed. At a
seeded random moment within the first seconds (start-up included) the game gets
SIGKILL. Then a copy of its store (the file and its journal, as the next start would
find them) must open, pass SQLite's integrity check and hold, for every key, the last
value the game acknowledged (or the value of the one write under way at the kill).
The next run goes on from the same data folder, as a player would after a crash;
now and then a run starts from a fresh folder so that creating the store is killed too.

    scripts/kill_test.py             50 kills (the short form, for CI)
    scripts/kill_test.py --long      1,000 kills

Prints the totals (kills, damaged stores, lost values) and exits 1 on any fault.
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

KINDS = {"int": 0, "float": 1, "string": 2}
ALL_KEYS = object()  # the key of a write that deleted every key


def parse_args():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--long", action="store_true", help="1,000 kills instead of 50")
    parser.add_argument("--kills", type=int, help="number of kills (overrides --long)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the kill moments and the bot's seeds")
    parser.add_argument("--game", default=os.path.join(here, "..", "build", "app", "sugarline"),
                        help="the game's program (default build/app/sugarline)")
    parser.add_argument("--max-delay", type=float, default=1.0,
                        help="latest kill, seconds after the start (default 1.0)")
    parser.add_argument("--fresh-every", type=int, default=10,
                        help="on average one run in N starts from an empty data folder (default 10)")
    parser.add_argument("--keep", action="store_true", help="keep the work folder and say where it is")
    args = parser.parse_args()
    if args.kills is None:
        args.kills = 1000 if args.long else 50
    if args.kills < 1 or args.max_delay <= 0 or args.fresh_every < 1:
        parser.error("--kills, --max-delay and --fresh-every must be positive")
    if not os.access(args.game, os.X_OK):
        parser.error(f"no game program at {args.game} (build it first)")
    return args


def read_writes(path):
    """The writes the game told of, in order: (stage, key, expected row or None)."""
    writes = []
    with open(path, "rb") as out:
        for raw in out:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            stage, _, body = line.partition(" ")
            if stage not in ("prefs-write", "prefs-ack"):
                continue
            try:
                write = json.loads(body)
            except json.JSONDecodeError:
                # Only the very last line can be cut short by the kill; a cut ack was never whole.
                continue
            if write.get("all"):
                writes.append((stage, ALL_KEYS, None))
            elif write.get("value") is None:
                writes.append((stage, write["key"], None))
            else:
                writes.append((stage, write["key"], (KINDS[write["kind"]], write["value"])))
    return writes


def apply_writes(expected, writes):
    """Folds the acknowledged writes into `expected`; returns the write under way at the kill."""
    under_way = None
    acks = 0
    for stage, key, row in writes:
        if stage == "prefs-write":
            under_way = (key, row)
            continue
        acks += 1
        under_way = None
        if key is ALL_KEYS:
            for k in expected:
                expected[k] = None
        else:
            expected[key] = row
    return under_way, acks


def check_store(data_dir, scratch, expected, under_way):
    """Returns (damaged problem or None, list of lost keys)."""
    for name in os.listdir(data_dir):
        if ".corrupt-" in name:
            return f"the game moved a damaged store aside ({name})", []
    source = os.path.join(data_dir, "prefs.sqlite")
    if not os.path.exists(source):
        lost = [k for k, row in expected.items() if row is not None]
        return None, lost
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    copy = os.path.join(scratch, "prefs.sqlite")
    for suffix in ("", "-wal"):
        if os.path.exists(source + suffix):
            shutil.copyfile(source + suffix, copy + suffix)
    try:
        db = sqlite3.connect(copy)
        try:
            verdict = [row[0] for row in db.execute("PRAGMA integrity_check")]
            if verdict != ["ok"]:
                return "integrity check: " + "; ".join(verdict[:3]), []
            tables = [row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
            # Killed before the store made its table: an empty store, as the next start will find it.
            query = "SELECT key, kind, value FROM prefs" if "prefs" in tables else None
            rows = {key: (kind, value) for key, kind, value in db.execute(query)} if query else {}
        finally:
            db.close()
    except sqlite3.Error as error:
        return f"cannot read the store: {error}", []
    lost = []
    for key, row in expected.items():
        stored = rows.get(key)
        if stored == row:
            continue
        if under_way is not None:
            way_key, way_row = under_way
            if way_key == key and stored == way_row:
                continue
            if way_key is ALL_KEYS and stored is None:
                continue
        lost.append(key)
    return None, lost


def main():
    args = parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="sugarline-kill-")
    scratch = os.path.join(work, "check")
    output = os.path.join(work, "stdout.txt")
    errors = os.path.join(work, "stderr.txt")
    folder_number = 0
    data_dir = None
    expected = {}
    damaged = lost_values = acks_total = ended_early = crashed = 0
    started = time.monotonic()
    for kill in range(1, args.kills + 1):
        if data_dir is None or rng.randrange(args.fresh_every) == 0:
            folder_number += 1
            data_dir = os.path.join(work, f"data{folder_number}")
            os.makedirs(data_dir)
            expected = {}
        seed = rng.randrange(1, 2**31)
        delay = rng.uniform(0, args.max_delay)
        command = [args.game, "--headless", "--autoplay", "--skip-splash", "--levels", "1000", "--quiet",
                   "--data-dir", data_dir, "--seed", str(seed), "--ack-writes"]
        with open(output, "wb") as out, open(errors, "wb") as err:
            game = subprocess.Popen(command, stdout=out, stderr=err, stdin=subprocess.DEVNULL)
            try:
                game.wait(timeout=delay)
            except subprocess.TimeoutExpired:
                game.send_signal(signal.SIGKILL)
                game.wait()
        where = f"kill {kill} (seed {seed}, {delay:.3f} s, {data_dir})"
        if game.returncode == 0:
            ended_early += 1
        elif game.returncode != -signal.SIGKILL:
            crashed += 1
            with open(errors, "rb") as err:
                tail = err.read().decode("utf-8", "replace")[-600:]
            print(f"kill_test: {where}: the game failed by itself (status {game.returncode}):\n{tail}")
        under_way, acks = apply_writes(expected, read_writes(output))
        acks_total += acks
        problem, lost = check_store(data_dir, scratch, expected, under_way)
        if problem:
            damaged += 1
            print(f"kill_test: {where}: damaged store: {problem}")
            data_dir = None  # go on from a fresh folder
        if lost:
            lost_values += len(lost)
            print(f"kill_test: {where}: lost {len(lost)} acknowledged value(s): {', '.join(sorted(lost)[:5])}")
            expected = {}  # the store is what it is now; later runs are checked against their own acks
            if data_dir is not None:
                shutil.rmtree(data_dir)
                data_dir = None
    seconds = time.monotonic() - started
    print(f"kill_test: {args.kills} kills, {damaged} damaged stores, {lost_values} lost values "
          f"({acks_total} acknowledged writes, {ended_early} runs ended before their kill, "
          f"{crashed} failed by themselves, {seconds:.1f} s)")
    if args.keep:
        print(f"kill_test: work folder kept at {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)
    if acks_total == 0:
        print("kill_test: the game acknowledged no write: is --ack-writes working?")
        return 1
    return 1 if damaged or lost_values or crashed else 0


if __name__ == "__main__":
    sys.exit(main())
