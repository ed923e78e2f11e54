#!/usr/bin/env bash
# The service worker's cache is named by the page's content: assembling the same files twice
# gives the same worker, byte for byte, and a change to any one file (the program's WebAssembly,
# or the page itself) gives a worker with a cache of another name, which a browser installs on
# the next visit in place of the old one.
set -euo pipefail
assemble=$(dirname "$0")/../../browser/assemble_page.cmake
worker=$(dirname "$0")/../../browser/sw.js.in
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

mkdir -p "$work/source" "$work/program"
printf '<!doctype html>\n' >"$work/source/index.html"
printf '{}\n' >"$work/source/manifest.webmanifest"
printf 'let loader;\n' >"$work/program/qtloader.js"
printf 'let program;\n' >"$work/program/zentavo.js"
printf '\0asm\1\0\0\0' >"$work/program/zentavo.wasm"

# Assembles the page into $work/page-$1 and prints its cache's name.
assemble_into() {
  cmake -DPAGE="$work/page-$1" -DPROGRAM="$work/program" \
    "-DSOURCES=$work/source/index.html;$work/source/manifest.webmanifest" \
    -DWORKER="$worker" -P "$assemble"
  sed -n 's/^const cacheName = .* + "\(.*\)";$/\1/p' "$work/page-$1/sw.js"
}

first=$(assemble_into first)
assemble_into again >/dev/null
if [[ ! $first =~ ^[0-9a-f]{16}$ ]]; then
  echo "FAIL (page cache): no cache name in the worker: '$first'"
  exit 1
fi
cmp -s "$work/page-first/sw.js" "$work/page-again/sw.js" ||
  { echo "FAIL (page cache): the same files give different workers"; status=1; }
grep -q '"./", "index.html", "manifest.webmanifest", "qtloader.js", "zentavo.js", "zentavo.wasm"' \
  "$work/page-first/sw.js" ||
  { echo "FAIL (page cache): the worker keeps other files: $(grep '^const files' "$work/page-first/sw.js")"; status=1; }

printf '\0asm\1\0\0\0\1' >"$work/program/zentavo.wasm"
program=$(assemble_into program)
printf '<!doctype html><title>new</title>\n' >"$work/source/index.html"
page=$(assemble_into page)
for changed in "program:$program" "page:$page"; do
  name=${changed#*:}
  if [[ $name == "$first" || ! $name =~ ^[0-9a-f]{16}$ ]]; then
    echo "FAIL (page cache): a new ${changed%%:*} keeps the cache name '$name' ($first before)"
    status=1
  fi
done
[[ $program != "$page" ]] ||
  { echo "FAIL (page cache): two different pages share the cache name $page"; status=1; }
((status)) || echo "page cache: named by the page's content"
exit $status
