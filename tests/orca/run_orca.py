#!/usr/bin/python3
# Starts Orca as its own launcher does, with two differences that a test
# needs: its debug log is written line by line, so that what Orca says can
# be read while it runs, and it runs beside any other Orca on the machine:
# the launcher refuses to start while one runs for the same user, and its
# --replace ends every process named orca, although each test has its own X
# server and buses. So the process keeps its own name and looks for no other.
#   run_orca.py <launcher> <debug log> [<Orca options>]
import builtins
import runpy
import sys

launcher, log = sys.argv[1], sys.argv[2]

real_open = builtins.open


def open_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv = [launcher, "--debug-file", log] + sys.argv[3:]
names = runpy.run_path(launcher, run_name="orca_launcher")
names["main"].__globals__["otherOrcas"] = lambda: []
names["main"].__globals__["setProcessName"] = lambda name: False
sys.exit(names["main"]())
