"""The bench's Gauss-rule medians as the table the picture and the README read.

Run once (Release build, shared machine: three repetitions, medians):
  build/bench/bench/bench --benchmark_filter='BM_gauss/' --benchmark_repetitions=3 \
      --benchmark_report_aggregates_only=true --benchmark_out=/tmp/gauss_bench.json --benchmark_out_format=json
  /usr/bin/python3 docs/scripts/gauss_timing_table.py /tmp/gauss_bench.json > docs/data/gauss_timing.txt
"""
import json
import sys

donnees = json.load(open(sys.argv[1]))
print("# family np seconds: median of 3 of bench BM_gauss/<family>/<np>, by docs/scripts/gauss_timing_table.py")

for b in donnees["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    _, famille, np = b["run_name"].split("/")
    facteur = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    print(f"{famille} {np} {b['real_time'] * facteur:.6e}")
