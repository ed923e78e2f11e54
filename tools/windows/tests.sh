# The Windows tests, for tools/windows.sh to source: everything runs under Wine, in a prefix of
# its own that is removed afterwards.

# Runs every Windows test on the installed folder stage and the artifacts in build/windows/dist.
windows_test() {
  local stage=$1 start=$SECONDS
  # The Linux replay tool, which the Windows one must match byte for byte.
  local host=build/windows-host
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    "${launcher[@]}" >/dev/null
  cmake --build "$host" --target zentavo-replay

  # Every program and DLL shipped, the installer's and uninstaller's own included, keeps
  # Windows' exploit mitigations.
  bash tests/windows/pe_mitigations_test.sh build/windows/dist/zentavo-*-setup.exe \
    build/windows/dist/zentavo-*.zip

  # Global, not local: the exit trap runs after this function has returned.
  windows_wine_dir=$(mktemp -d)
  trap 'wineserver -k 2>/dev/null || true; rm -rf "$windows_wine_dir"' EXIT
  export WINEPREFIX=$windows_wine_dir/prefix WINEDEBUG=-all
  # Wine takes Windows' language from the locale: the tests expect the program's English texts,
  # whatever language the contributor's own session speaks.
  unset LANGUAGE LC_MESSAGES
  export LC_ALL=C.UTF-8 LANG=C.UTF-8
  # No menu entries in the user's own desktop, and no offer to install .NET or a web engine.
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
  # The test programs find the MinGW runtime where the compiler has it.
  local runtime
  runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
  export WINEPATH="$runtime;$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  echo "windows: Wine prefix ready after $((SECONDS - start)) s"

  ctest --preset windows --repeat until-pass:2
  bash tests/windows/replay_test.sh "$host/tools/replay/zentavo-replay" "$stage/zentavo-replay.exe"
  # The window test times the program under Wine, which a loaded machine can delay past its
  # bounds now and then: as with the Linux tests, a failure runs it once more.
  local window_test=(bash tests/windows/window_test.sh "$stage" assets
    build/windows/tests/window_place.exe build/windows/window-under-wine.png)
  "${window_test[@]}" || {
    echo "windows: the window test failed; running it once more"
    "${window_test[@]}"
  }
  # An earlier version of the same installer, to install over.
  local earlier=$windows_wine_dir/zentavo-1.4.0-windows-x64-setup.exe
  windows_installer "$PWD/$stage" "$earlier" 1.4.0
  bash tests/windows/speech_test.sh "$stage" build/windows/tests/uiautomationcore.dll \
    build/windows/tests/uia_client.exe
  bash tests/windows/installer_test.sh build/windows/dist/zentavo-*-setup.exe "$earlier"
  # A second build of the programs, the installer and the zip elsewhere gives the same bytes.
  bash tests/windows/reproducible_test.sh
  echo "windows: tests passed in $((SECONDS - start)) s"
}
