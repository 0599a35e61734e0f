# The Debian package: cpack -G DEB in a Release build makes kavel_VERSION_ARCH.deb from what
# cmake --install installs, under /usr, with the dependencies read from the program's shared
# libraries. scripts/check-package.sh checks it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kavel developers")
set(CPACK_PACKAGE_CONTACT "${KAVEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen picture viewer and slide show")
set(CPACK_PACKAGE_DESCRIPTION
    "Kavel shows the pictures of one folder one at a time over the whole screen,
each scaled to fit or kept at its own size on a surround colour, and brings
each one in with one of twenty-five page-enter effects. The mouse buttons, the
wheel and the keyboard step through the folder; panels at the screen edges
choose the effects, the timing, the colours and the folder; a thumbnail index
shows sixteen pictures to a page and can turn JPEG photos for good.

It also runs as the desktop's screen saver under xscreensaver or xsecurelock.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KAVEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/kavel/kavel")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws on Wayland through a plugin of its own package; X11 comes with Qt's GUI library.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# TIFF is read through Qt's plug-in, which the libraries linked do not pull in; WebP, HEIC, AVIF
# and JPEG XL come with the libraries linked (libwebp, libheif, libavif, libjxl).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | xsecurelock")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
