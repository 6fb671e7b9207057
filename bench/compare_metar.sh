#!/usr/bin/env bash
# Side-by-side: the program's report decoder and the npm package metar-taf-parser on the same
# file of METAR lines. Installs the package into a temporary folder (nothing is kept) and prints
# both times per report and their ratio.
#   bash bench/compare_metar.sh [build folder]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
bench=$build/bin/airports_report_decoder_bench
[ -x "$bench" ] || { echo "build $bench first (cmake --build $build)" >&2; exit 1; }
command -v node >/dev/null && command -v npm >/dev/null || { echo "node and npm are needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write-reports "$work/reports.txt"
(cd "$work" && npm init -y >/dev/null && npm install --no-audit --no-fund --silent metar-taf-parser >/dev/null)

cat > "$work/parse.mjs" <<'JS'
import { readFileSync } from "node:fs";
import { parseMetar } from "metar-taf-parser";
const lines = readFileSync(process.argv[2], "latin1").split("\r\n").filter((l) => l.length > 0);
let failed = 0;
const pass = () => {
  for (const line of lines) {
    try { parseMetar(line); } catch { failed++; }
  }
};
for (let i = 0; i < 3; ++i) pass();  // warm-up
failed = 0;
const passes = 10;
const start = process.hrtime.bigint();
for (let i = 0; i < passes; ++i) pass();
const ns = Number(process.hrtime.bigint() - start) / (passes * lines.length);
console.log(JSON.stringify({ ns_per_report: ns, reports: lines.length, failed: failed / passes }));
JS

node_result=$(cd "$work" && node parse.mjs "$work/reports.txt")
ours=$("$bench" --benchmark_filter=BM_DecodeReportFile --benchmark_format=json --benchmark_min_time=1s 2>/dev/null)
ours_ns=$(printf '%s' "$ours" | node -e '
  let s = ""; process.stdin.on("data", (d) => (s += d)).on("end", () => {
    const b = JSON.parse(s).benchmarks[0]; console.log(b.ns_per_report * 1e9); });')
node_ns=$(printf '%s' "$node_result" | node -e '
  let s = ""; process.stdin.on("data", (d) => (s += d)).on("end", () => console.log(JSON.parse(s).ns_per_report));')
node -e "
  const ours = $ours_ns, theirs = $node_ns;
  console.log('reports:                 ' + JSON.parse('$node_result').reports);
  console.log('report decoder:          ' + ours.toFixed(0) + ' ns per report');
  console.log('metar-taf-parser (node): ' + theirs.toFixed(0) + ' ns per report (' + JSON.parse('$node_result').failed + ' refused)');
  console.log('ratio:                   ' + (theirs / ours).toFixed(1) + ' times faster');
"
