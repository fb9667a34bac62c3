# The Debian package, made by CPack from the install rules (scripts/package.sh builds it and
# tests it). Its version is the project's; its dependencies are read from the libraries the
# program links (dpkg-shlibdeps), plus what it finds at run time: fontconfig's fc-match and a
# font with Chinese glyphs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME opencourt)
set(CPACK_PACKAGE_VENDOR "${OC_MAINTAINER_NAME}")
set(CPACK_PACKAGE_CONTACT "${OC_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade basketball on an outdoor court")
set(CPACK_PACKAGE_DESCRIPTION [[
Open Court is a single-player 3D basketball game. Adopt a team and play
short matches of up to four rounds against a computer team on an outdoor
court: pass, shoot, dunk and block.
.
Play quick matches, a ten-team tournament, a knockout series, a world cup,
a world-map campaign and story mode. Earn coins, buy team upgrades and
manage a squad of ten with fatigue and substitutes. Plays by keyboard,
mouse, touch or game pad.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
