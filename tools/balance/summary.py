#!/usr/bin/env python3
"""Sums up autoplay reports of several bot skills, one row each, in Markdown.

    python3 tools/balance/summary.py build/balance/skill-*.json
A report's skill is read from its file name (skill-0.7.json).
"""
import json
import os
import sys


def where(level):
    if level["mode"] == "environment":
        return "E%d L%d" % (level["environment"] + 1, level["level"])
    return ("C%d" if level["mode"] == "checkpoint" else "B%d") % level["level"]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    print("| skill | levels played | cleared | lost (where) | damage taken | play time s | coins earned | guns bought (before level #) |")
    print("|---|---|---|---|---|---|---|---|")
    def skill_of(path):
        name = os.path.basename(path)
        try:
            return float(name[len("skill-"):-len(".json")])
        except ValueError:
            return float("inf")

    for path in sorted(sys.argv[1:], key=skill_of):
        name = os.path.basename(path)
        skill = name[len("skill-"):-len(".json")] if name.startswith("skill-") else name
        with open(path) as f:
            report = json.load(f)
        levels = report["levels"]
        lost = [where(lv) for lv in levels if lv["result"] != "cleared"]
        bought = ", ".join("%s %d (#%d)" % (p["item"], p["price"], p["beforeLevel"]) for p in report.get("purchases", []))
        print("| %s | %d | %d | %s | %d | %.0f | %d | %s |" % (
            skill, len(levels), len(levels) - len(lost), ", ".join(lost) or "none",
            sum(lv["damageTaken"] for lv in levels), sum(lv["time"] for lv in levels),
            sum(lv["coinsEarned"] for lv in levels), bought or "none"))


if __name__ == "__main__":
    main()
