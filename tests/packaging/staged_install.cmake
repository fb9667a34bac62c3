# cmake -DBUILD_DIR=.. -DSTAGE=.. -DBINDIR=.. -DDATADIR=.. -DMANDIR=.. -DAPP_ID=.. -DVERSION=.. -DICON_SIZES=..
#       -P staged_install.cmake
# Installs the build into STAGE with DESTDIR, checks that every file a desktop needs is there
# and that the staged program runs and names its version.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD_DIR}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${STAGE} failed (${rc})")
endif()

set(expected
  ${BINDIR}/opencourt
  ${DATADIR}/applications/${APP_ID}.desktop
  ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
  ${DATADIR}/doc/opencourt/GUIDE.md)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/opencourt.png)
endforeach()
set(missing "")
foreach(f IN LISTS expected)
  if(NOT EXISTS ${STAGE}${f})
    list(APPEND missing ${f})
  endif()
endforeach()
file(GLOB manual ${STAGE}${MANDIR}/man6/opencourt.6*)
if(NOT manual)
  list(APPEND missing ${MANDIR}/man6/opencourt.6)
endif()
if(missing)
  message(FATAL_ERROR "Not installed: ${missing}")
endif()

# Nothing of the build tree leaks into the installed text files.
foreach(f ${DATADIR}/applications/${APP_ID}.desktop ${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
  file(READ ${STAGE}${f} text)
  if(text MATCHES "${BUILD_DIR}|@[A-Z_]+@")
    message(FATAL_ERROR "${f} names the build tree or an unfilled placeholder")
  endif()
endforeach()
file(READ ${STAGE}${DATADIR}/metainfo/${APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
  message(FATAL_ERROR "The metainfo's release is not ${VERSION}")
endif()

execute_process(COMMAND ${STAGE}${BINDIR}/opencourt --version OUTPUT_VARIABLE version RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT version STREQUAL "opencourt ${VERSION}\n")
  message(FATAL_ERROR "The staged program answers '${version}' (${rc}) to --version, not opencourt ${VERSION}")
endif()
execute_process(COMMAND ${STAGE}${BINDIR}/opencourt --headless --frames 60 --data-dir ${STAGE}/profile
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The staged program failed headless (${rc}):\n${out}")
endif()
message(STATUS "Staged install in ${STAGE} is complete")
