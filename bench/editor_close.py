#!/usr/bin/env python3
"""Times the editor's "Zamknij" on a job from outside the process.

    bench/editor_close.py [--runs n] [--changed] <editor_close program> <job>

Each run copies the job's folder, starts `editor_close` on the copy
offscreen with the benchmark's settings file (filled by a first run that
is not counted, as a user's file holds the editor's values after a first
session) and takes the time from the click on "Zamknij" (printed by the
program on the steady clock, the clock of time.monotonic on Linux) until
the process has ended. The minimum, median and maximum are printed, with
the part from the click to the end of the editor's run (its event loop
and its window, before the process exits) and the processor time (user +
system) of the whole process.
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def one_run(program, job, changed, settings):
    folder = os.path.dirname(os.path.abspath(job))
    name = os.path.basename(job)
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, "job")
        shutil.copytree(folder, copy)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TARVO_SETTINGS=settings, XDG_CONFIG_HOME=scratch)
        arguments = [program] + (["--changed"] if changed else []) + [os.path.join(copy, name)]
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        process = subprocess.Popen(arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        out, err = process.communicate()
        ended = time.monotonic_ns()
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        if process.returncode != 0:
            sys.exit(f"editor_close ended with {process.returncode}: {err.decode(errors='replace')}")
        stamps = dict(line.split() for line in out.decode().splitlines() if line.count(" ") == 1)
        click = int(stamps["click"])
        loop = int(stamps["run-ended"])
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        return (ended - click) / 1e6, (loop - click) / 1e6, cpu


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--changed", action="store_true")
    parser.add_argument("program")
    parser.add_argument("job")
    a = parser.parse_args()
    with tempfile.TemporaryDirectory() as home:
        settings = os.path.join(home, "setup.ini")
        one_run(a.program, a.job, a.changed, settings)
        runs = [one_run(a.program, a.job, a.changed, settings) for _ in range(a.runs)]
    for title, values, unit in (("click to process end", [r[0] for r in runs], "ms"),
                                ("click to end of the editor's run", [r[1] for r in runs], "ms"),
                                ("processor time of the whole run", [r[2] for r in runs], "s")):
        print(f"{title}: min {min(values):.2f} median {statistics.median(values):.2f} "
              f"max {max(values):.2f} {unit}")
    print(f"load average: {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
