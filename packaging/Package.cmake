# The Debian package, built with `cpack -G DEB` in the build directory:
# everything the install rules put under /usr. The libraries the programs
# link come from dpkg-shlibdeps; what they load or read at run time, which
# no linker sees, is listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voltessa)
set(CPACK_PACKAGE_VERSION ${VOLTESSA_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR "The Voltessa developers")
set(CPACK_PACKAGE_CONTACT ${VOLTESSA_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# One paragraph, wrapped as Debian shows it; CPack indents each line.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Voltessa works out what household appliances cost in electricity: from"
  "their total power in watts, their hours of use per day and the price of"
  "one kilowatt-hour in yuan it shows the cost per day, per 31-day month and"
  "per 365-day year. Its interface is in Chinese (Simplified). The package"
  "also holds voltessa-calc, the same calculation from the command line.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${VOLTESSA_WEB_HOST}/")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window is laid out for a font with 宋体's metrics: AR PL UMing CN
# first, Noto Sans CJK after it. Qt's Chinese texts come from the
# translations package. The X11 platform plugin ships in libqt6gui6, which
# shlibdeps already names; qt6-qpa-plugins holds only VNC and touch
# plugins, which the program does not use. On a Wayland desktop the Wayland
# plugin is better than XWayland, so it is recommended.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-arphic-uming, fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
