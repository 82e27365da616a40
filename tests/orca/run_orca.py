#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Orca as its own launcher does, with two differences that a test
# needs: its debug log is written line by line, so that what Orca says can
# be read while it runs, and it runs beside any other Orca on the machine:
# the launcher refuses to start while one runs for the same user, and its
# --replace ends every process named orca, although each test has its own X
# server and buses (two clean roots share one process table). So the process
# keeps its own name and looks for no other.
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
launcher_globals = names["main"].__globals__
# The launcher's two helpers, as Orca 43 to 48 name them and as Orca 51
# renamed them. A launcher with neither would find the other tests' Orcas
# and refuse to start, or take their name: stop here and say so.
replaced = 0
for other_orcas, set_process_name in (("otherOrcas", "setProcessName"),
                                      ("other_orcas", "set_process_name")):
    if other_orcas in launcher_globals and set_process_name in launcher_globals:
        launcher_globals[other_orcas] = lambda: []
        launcher_globals[set_process_name] = lambda name: False
        replaced += 1
if not replaced:
    sys.exit(f"run_orca.py: {launcher} has neither otherOrcas/setProcessName nor "
             "other_orcas/set_process_name: teach run_orca.py this Orca's names")
sys.exit(names["main"]())
