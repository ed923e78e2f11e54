# The browser tests, for tools/browser.sh to source once the page and the replay tool for Node
# are built: the page in headless Chromium, and the replay tool for Node against the Linux one
# (the release preset's, which the test command's release pass has built already).

browser_test() {
  local status=0
  cmake --preset release >/dev/null
  cmake --build --preset release --target zentavo-replay
  local linux_replay=build/release/tools/replay/zentavo-replay
  node --experimental-websocket tests/browser/page_test.mjs build/browser/page "$linux_replay" ||
    status=1
  bash tests/browser/replay_test.sh "$linux_replay" build/browser/zentavo-replay.js || status=1
  ((status == 0)) && echo "browser: all tests passed"
  return $status
}
