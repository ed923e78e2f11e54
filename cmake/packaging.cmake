# A Debian package of the installed program: `cpack -G DEB` in a release build folder.
set(CPACK_PACKAGE_NAME zentavo)
set(CPACK_PACKAGE_VENDOR "The Zentavo developers")
set(CPACK_PACKAGE_CONTACT "The Zentavo developers <zentavo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Roulette predictions in a small always-on-top window")
set(CPACK_PACKAGE_DESCRIPTION
    "Zentavo shows a roulette board of the numbers 0 to 36 in a window that stays on top. A click\
 on an unlit number lights 18 numbers one after another, six of each dozen; a click on a lit\
 number records a hit and starts a new prediction.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Library dependencies are computed from the binaries; the X11 platform plugin is loaded at run
# time, so no library scan finds it. The form's labels are measured in Liberation Sans, which no
# library names either.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
# Qt's Wayland platform plugin: without it the window opens only where an X display answers, so
# a Wayland session without Xwayland could not show it. Everywhere else (X11, and Wayland with
# Xwayland, where the window keeps its place and stays on top) it is not loaded.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-wayland")
include(CPack)
