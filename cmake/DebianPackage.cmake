# `cpack -G DEB` in a build folder makes tolvane_<version>_<arch>.deb of what `cmake --install`
# puts in place, under /usr: the stripped program, the map files, the desktop entry naming
# /usr/bin/tolvane, the icon, the AppStream metainfo and the manual page. The dependencies are
# those of the linked libraries (dpkg-shlibdeps) and the programs and plug-ins Tolvane loads or
# starts at run time, which no library names.
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR Tolvane)
set(CPACK_PACKAGE_CONTACT "Tolvane developers <tolvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dark heads-up dashboard of your projects, launcher and windows")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Dark heads-up dashboard of your projects, launcher and windows\n"
    "Every project folder is a point on a map with its live Git facts, beside an activity feed, a\n"
    "launcher of saved actions, a keyboard window switcher (Alt+Space) and the running applications.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# git and xdg-open are started; the web engine's helper process, Qt's X11 platform plug-in and the
# Chinese font are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "git, xdg-utils, libqt6webenginecore6-bin, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-wayland")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# The install step sees the final prefix (the desktop entry names the installed program by it) and
# writes below DESTDIR, the package's staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
