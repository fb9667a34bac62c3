# What `cmake --install` puts in place: the program, its data files, the desktop entry, the
# icon at the icon theme's sizes (drawn by tools/make_icons), the AppStream metainfo, the manual
# page and the player's guide. Every versioned file takes PROJECT_VERSION.
include(GNUInstallDirs)

# Bump the date with the project version: the metainfo, the manual page and the package's
# changelog name it.
set(OC_RELEASE_DATE 2026-12-25)
set(OC_APP_ID org.opencourt.OpenCourt)
set(OC_LICENSE LicenseRef-proprietary)
set(OC_MAINTAINER_NAME "The Open Court developers")
set(OC_MAINTAINER_EMAIL "maintainers@users.noreply.c-seed-41a4254a.example")
set(OC_MAINTAINER "${OC_MAINTAINER_NAME} <${OC_MAINTAINER_EMAIL}>")
set(OC_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/opencourt)
set(OC_DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})

option(OC_DATA_FROM_SOURCE "Let the program fall back to the source tree's assets/ (off for packages)" ON)

# The program finds its data from its own directory, so a staged or moved install still works.
file(RELATIVE_PATH OC_DATA_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${OC_DATA_DIR})
set(oc_data_defs "OC_DATA_FROM_BINDIR=\"${OC_DATA_FROM_BINDIR}\"")
if(OC_DATA_FROM_SOURCE)
  list(APPEND oc_data_defs "OC_SOURCE_ASSETS=\"${CMAKE_SOURCE_DIR}/assets\"")
endif()
set_property(SOURCE src/engine/platform/data_files.cpp APPEND PROPERTY COMPILE_DEFINITIONS ${oc_data_defs})

install(TARGETS opencourt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(EXISTS ${CMAKE_SOURCE_DIR}/assets)
  install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/opencourt)
endif()

# The icon, drawn by the game's own painting code at build time.
add_executable(oc_make_icons tools/make_icons.cpp)
target_link_libraries(oc_make_icons PRIVATE oc_game)
set(OC_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(OC_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(oc_icon_files "")
foreach(size IN LISTS OC_ICON_SIZES)
  list(APPEND oc_icon_files ${OC_ICON_DIR}/${size}x${size}/opencourt.png)
  install(FILES ${OC_ICON_DIR}/${size}x${size}/opencourt.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${oc_icon_files}
  COMMAND oc_make_icons ${OC_ICON_DIR} ${OC_ICON_SIZES}
  DEPENDS oc_make_icons
  COMMENT "Drawing the icon")

# Text files with the version and the install paths filled in.
set(OC_DIST ${CMAKE_BINARY_DIR}/dist)
# The changelog's date in the form Debian wants ("Fri, 25 Dec 2026 00:00:00 +0000").
string(REPLACE "-" ";" oc_ymd ${OC_RELEASE_DATE})
list(GET oc_ymd 0 oc_y)
list(GET oc_ymd 1 oc_m)
list(GET oc_ymd 2 oc_d)
math(EXPR oc_mi "${oc_m} - 1")
math(EXPR oc_di "${oc_d}")
set(oc_yz ${oc_y})
set(oc_mz ${oc_m})
if(oc_m LESS 3)  # Zeller: January and February count as months 13 and 14 of the year before
  math(EXPR oc_yz "${oc_y} - 1")
  math(EXPR oc_mz "${oc_m} + 12")
endif()
math(EXPR oc_wd "(${oc_di} + (13 * (${oc_mz} + 1)) / 5 + ${oc_yz} + ${oc_yz} / 4 - ${oc_yz} / 100 + ${oc_yz} / 400) % 7")
set(oc_days Sat Sun Mon Tue Wed Thu Fri)
set(oc_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET oc_days ${oc_wd} oc_day)
list(GET oc_months ${oc_mi} oc_month)
set(OC_RELEASE_DATE_RFC2822 "${oc_day}, ${oc_di} ${oc_month} ${oc_y} 00:00:00 +0000")
set(OC_COPYRIGHT_YEARS ${oc_y})

configure_file(packaging/opencourt.metainfo.xml.in ${OC_DIST}/${OC_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/opencourt.6.in ${OC_DIST}/opencourt.6 @ONLY)
configure_file(packaging/changelog.in ${OC_DIST}/changelog @ONLY)
configure_file(packaging/copyright.in ${OC_DIST}/copyright @ONLY)

# Manual pages and changelogs are kept compressed, without a time stamp so builds match.
find_program(OC_GZIP gzip)
set(oc_man ${OC_DIST}/opencourt.6)
set(oc_changelog ${OC_DIST}/changelog)
if(OC_GZIP)
  foreach(f opencourt.6 changelog)
    add_custom_command(OUTPUT ${OC_DIST}/${f}.gz
      COMMAND ${OC_GZIP} -9 -n -c ${OC_DIST}/${f} > ${OC_DIST}/${f}.gz
      DEPENDS ${OC_DIST}/${f} VERBATIM)
  endforeach()
  set(oc_man ${OC_DIST}/opencourt.6.gz)
  set(oc_changelog ${OC_DIST}/changelog.gz)
endif()
add_custom_target(oc_dist_files ALL DEPENDS ${oc_icon_files} ${oc_man} ${oc_changelog})

# The menu entry names the program by its full path (/usr/games is not on every session's
# PATH), so it is written at install time, when the prefix is final (`--prefix`, CPack).
install(CODE "
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(OC_EXEC \"${CMAKE_INSTALL_BINDIR}/opencourt\")
  else()
    set(OC_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/opencourt\")
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/packaging/opencourt.desktop.in ${OC_DIST}/${OC_APP_ID}.desktop @ONLY)")
install(FILES ${OC_DIST}/${OC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${OC_DIST}/${OC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${oc_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${oc_changelog} ${OC_DIST}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/GUIDE.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY docs/images DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(OC_BUILD_TESTS)
  set(OC_PACKAGING_TESTS ${CMAKE_SOURCE_DIR}/tests/packaging)
  # Every option the program's help names is explained in the manual page.
  add_test(NAME install.manual_lists_every_option
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:opencourt> -DMANUAL=${OC_DIST}/opencourt.6
            -DVERSION=${PROJECT_VERSION} -P ${OC_PACKAGING_TESTS}/manual_options.cmake)
  # A staged install (DESTDIR) holds every file a desktop needs and a program that runs from
  # there; the desktop tools then check the entry and the metainfo (skipped where they are not
  # installed: scripts/package.sh installs them and checks the package the same way).
  set(oc_stage ${CMAKE_BINARY_DIR}/install-stage)
  set(oc_staged_share ${oc_stage}${CMAKE_INSTALL_FULL_DATADIR})
  add_test(NAME install.staged
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSTAGE=${oc_stage}
            -DBINDIR=${CMAKE_INSTALL_FULL_BINDIR} -DDATADIR=${CMAKE_INSTALL_FULL_DATADIR}
            -DMANDIR=${CMAKE_INSTALL_FULL_MANDIR} -DAPP_ID=${OC_APP_ID} -DVERSION=${PROJECT_VERSION}
            "-DICON_SIZES=${OC_ICON_SIZES}"
            -P ${OC_PACKAGING_TESTS}/staged_install.cmake)
  set_tests_properties(install.staged PROPERTIES FIXTURES_SETUP oc_staged
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  add_test(NAME install.desktop_entry_valid
    COMMAND ${CMAKE_COMMAND} -DTOOL=desktop-file-validate
            -DFILE=${oc_staged_share}/applications/${OC_APP_ID}.desktop -P ${OC_PACKAGING_TESTS}/validate.cmake)
  add_test(NAME install.metainfo_valid
    COMMAND ${CMAKE_COMMAND} "-DTOOL=appstreamcli;validate;--no-net"
            -DFILE=${oc_staged_share}/metainfo/${OC_APP_ID}.metainfo.xml -P ${OC_PACKAGING_TESTS}/validate.cmake)
  set_tests_properties(install.desktop_entry_valid install.metainfo_valid PROPERTIES
    FIXTURES_REQUIRED oc_staged SKIP_REGULAR_EXPRESSION "SKIPPED:")
endif()
