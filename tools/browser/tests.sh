# The browser tests, for tools/browser.sh to source once the page and the replay tool for Node
# are built: the page's server, the naming of its service worker's cache, the page in headless
# Chromium, and the replay tool for Node
# against the Linux one (the release preset's, which the test command's release pass has built
# already). The replay comparison runs beside the page's tests, and its output follows theirs.

browser_test() {
  local status=0
  cmake --preset release >/dev/null
  cmake --build --preset release --target zentavo-replay
  local linux_replay=build/release/tools/replay/zentavo-replay
  local replay_log
  replay_log=$(mktemp)
  bash tests/browser/replay_test.sh "$linux_replay" build/browser/zentavo-replay.js \
    >"$replay_log" 2>&1 &
  local replay=$!
  node tests/browser/serve_test.mjs || status=1
  bash tests/browser/page_cache_test.sh || status=1
  node tests/browser/page_test.mjs build/browser/page "$linux_replay" ||
    status=1
  wait "$replay" || status=1
  cat "$replay_log"
  rm -f "$replay_log"
  ((status == 0)) && echo "browser: all tests passed"
  return $status
}
