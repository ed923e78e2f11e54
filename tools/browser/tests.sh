# shellcheck shell=bash
# The browser tests, for tools/browser.sh to source once the page and the replay tool for Node
# are built: the CTest tests labelled "browser" in the release preset's build (the page in
# headless Chromium, and the replay tool for Node against the Linux one, which the test
# command's release pass has built already), run by the test preset "browser" side by side and
# with the test command's rule: a test that fails runs once more before the pass fails.

browser_test() {
  cmake --preset release >/dev/null
  cmake --build --preset release --target zentavo-replay
  ctest --preset browser --parallel "$(nproc)" --repeat until-pass:2
}
