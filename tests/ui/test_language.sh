# shellcheck shell=bash
# The user's language for a test of the window: source this file and call test_language with
# en (English, as every test runs by default) or de (German, in the locale de_DE.UTF-8 that
# tools/setup.sh generates).
test_language() {
  unset LANGUAGE LC_MESSAGES LANG
  case $1 in
    en) export LC_ALL=C.UTF-8 ;;
    de)
      if ! locale -a | grep -qx 'de_DE.utf8'; then
        echo "FAIL: the locale de_DE.UTF-8 is missing: run tools/setup.sh" >&2
        exit 1
      fi
      export LC_ALL=de_DE.UTF-8
      ;;
    *)
      echo "FAIL: no test language $1" >&2
      exit 1
      ;;
  esac
}
