#!/usr/bin/env python3
"""The command lines of the README, in its order, for readme_lines_test.sh: the lines of its sh
blocks that set a variable or call scripts/run, pcp-host or xvfb-run (continuations joined), and
the inline ones that call scripts/run. One per line: "set LINE", "run LINE" or "skip WHY: LINE"."""
import re
import sys

text = open(sys.argv[1], encoding="utf-8").read()
commands = ("scripts/run", "build/bin/pcp-host", "xvfb-run")


def kind(line):
    words = line.split()
    if "rm -rf" in line or "--stop" in words:
        return "skip the test stops its own cluster"
    if not any(w in words for w in ("--screenshot", "--help", "--post-integracao", "--post-ordem-producao",
                                    "--post-reclassificacao")):
        return "skip opens the live screen"
    return "run"


out = []
for block in re.findall(r"```sh\n(.*?)```", text, re.S):
    line = ""
    for raw in block.splitlines():
        line += raw.strip()
        if line.endswith("\\"):
            line = line[:-1].rstrip() + " "
            continue
        if re.match(r"^[a-z_]+=", line):
            out.append("set " + line)
        elif line.startswith(commands):
            k = kind(line)
            out.append(k + (": " if k.startswith("skip") else " ") + line)
        line = ""
# Inline lines, outside the sh blocks.
prose = re.sub(r"```.*?```", "", text, flags=re.S)
for span in re.findall(r"`(scripts/run[^`]*)`", prose):
    if span.strip() == "scripts/run":
        continue
    k = kind(span)
    out.append(k + (": " if k.startswith("skip") else " ") + span)
print("\n".join(out))
