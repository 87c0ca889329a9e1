# A Debian package of the program: `cpack -G DEB` in a build directory after building it. Its library
# dependencies are read from the binary itself (dpkg-shlibdeps), so apt brings them along.
set(CPACK_PACKAGE_NAME plaudertor)
set(CPACK_PACKAGE_VENDOR "The Plaudertor developers")
set(CPACK_PACKAGE_CONTACT "The Plaudertor developers <plaudertor@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chat of three colleagues through one mediator")
set(CPACK_PACKAGE_DESCRIPTION "A small desktop program that shows the Mediator design pattern at
work: three colleagues in one window log in, send lines and log out, and every
line goes through the mediator, which keeps who is logged in and shows it in a
status panel.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
