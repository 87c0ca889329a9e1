# A Debian package of the program: `cpack -G DEB` in a build directory after building it. Its library
# dependencies are read from the binary itself (dpkg-shlibdeps), so apt brings them along. The Windows
# build makes an installer and a zip instead (below).
set(CPACK_PACKAGE_NAME plaudertor)
set(CPACK_PACKAGE_VENDOR "The Plaudertor developers")
set(CPACK_PACKAGE_CONTACT "The Plaudertor developers <plaudertor@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chat of three colleagues through one mediator")
set(CPACK_PACKAGE_DESCRIPTION "A small desktop program that shows the Mediator design pattern at
work: three colleagues in one window log in, send lines and log out, and every
line goes through the mediator, which keeps who is logged in and shows it in a
status panel.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  # On Windows: `cpack -G NSIS`, a 64-bit installer (Debian's nsis has the amd64 stubs) that installs into
  # Program Files, also silently with /S, with a Start menu entry, an uninstaller and an entry in Apps &
  # features; and `cpack -G ZIP`, the program alone to copy anywhere and start.
  set(CPACK_GENERATOR "NSIS;ZIP")
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Plaudertor)
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Plaudertor)
  set(CPACK_PACKAGE_EXECUTABLES plaudertor Plaudertor)
  set(CPACK_NSIS_PACKAGE_NAME Plaudertor)
  set(CPACK_NSIS_DISPLAY_NAME Plaudertor)
  set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
  set(CPACK_NSIS_INSTALLED_ICON_NAME plaudertor.exe)
  set(CPACK_NSIS_MUI_ICON ${PLAUDERTOR_ICON})
  set(CPACK_NSIS_MUI_UNIICON ${PLAUDERTOR_ICON})
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  # Every string of the installer Unicode, and the installer a 64-bit program: a 32-bit one cannot run
  # where Windows has no WOW64.
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  # The uninstaller removes the program's key and, once empty, the vendor's key above it, which CPack's
  # own uninstaller leaves behind.
  set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
  DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'")
else()
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package's revision: 0 and a name of its own, as for a package made by a program's own developers and
# not by Debian, then their first packaging of this version. The newest entry of packaging/changelog.Debian
# names it too.
set(CPACK_DEBIAN_PACKAGE_RELEASE 0plaudertor1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
