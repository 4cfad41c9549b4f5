"""Joins the figures that several benchmark programs wrote into one file.

usage: join_benchmarks.py FORMAT OUT PART...

FORMAT is that of --benchmark_out_format. Of JSON, OUT keeps the context of the first part and the benchmarks of
all; of CSV, the heading of the first; the console's lines are put one after the other.
"""

import json
import os
import sys


def main(format_name, out, parts):
    # A program none of whose benchmarks matched the filter leaves its file empty.
    parts = [part for part in parts if os.path.getsize(part) > 0]
    if format_name == "json":
        joined = None
        for part in parts:
            with open(part, encoding="utf-8") as file:
                figures = json.load(file)
            if joined is None:
                joined = figures
            else:
                joined["benchmarks"].extend(figures.get("benchmarks", []))
        with open(out, "w", encoding="utf-8") as file:
            json.dump(joined or {"benchmarks": []}, file, indent=2)
            file.write("\n")
        return
    with open(out, "w", encoding="utf-8") as file:
        heading = None
        for part in parts:
            with open(part, encoding="utf-8") as source:
                lines = source.readlines()
            if format_name == "csv" and lines:
                # The heading is the first line that names the columns, after whatever the program said before it.
                start = next((i for i, line in enumerate(lines) if line.startswith("name,")), 0)
                if heading is None:
                    heading = lines[start]
                    file.writelines(lines[: start + 1])
                file.writelines(lines[start + 1 :])
            else:
                file.writelines(lines)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
