# Install rules (freedesktop layout) and the Debian package.
#
#   cmake --install build --prefix P
#   cpack --config build/CPackConfig.cmake     # zelvani-ui_<version>_<arch>.deb
include(GNUInstallDirs)

set(ZELVANI_PACKAGE zelvani-ui)
set(ZELVANI_APP_ID org.zelvani_ui.Zelvani)
set(ZELVANI_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/${ZELVANI_PACKAGE}")
set(ZELVANI_SUMMARY "Front-end for the FunnyMu and MAME CreatiVision emulators")

# The program finds its installed guide, and tells an installed copy from a
# portable one, through these paths relative to its own folder.
cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_DATAROOTDIR BASE_DIRECTORY "${CMAKE_INSTALL_FULL_BINDIR}"
  OUTPUT_VARIABLE _zelvani_data_from_bin)
target_compile_definitions(zelvani_core PUBLIC
  ZELVANI_DOC_FROM_BIN="${_zelvani_data_from_bin}/doc/${ZELVANI_PACKAGE}"
  ZELVANI_DESKTOP_ENTRY_FROM_BIN="${_zelvani_data_from_bin}/applications/${ZELVANI_APP_ID}.desktop")

install(TARGETS zelvani-scan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and the changelog are installed compressed, as Debian wants
# them: gzip -9n, so the same text gives the same bytes. Windows packages
# carry neither (scripts/stage-windows.sh).
function(zelvani_gzip source output)
  find_program(ZELVANI_GZIP gzip REQUIRED)
  execute_process(COMMAND ${ZELVANI_GZIP} -9n -c ${source} OUTPUT_FILE ${output}.part
    COMMAND_ERROR_IS_FATAL ANY)
  file(COPY_FILE ${output}.part ${output} ONLY_IF_DIFFERENT)
  file(REMOVE ${output}.part)
endfunction()
if(NOT WIN32)
  foreach(page zelvani zelvani-scan)
    configure_file(packaging/${page}.1.in ${ZELVANI_GENERATED}/${page}.1 @ONLY)
    zelvani_gzip(${ZELVANI_GENERATED}/${page}.1 ${ZELVANI_GENERATED}/${page}.1.gz)
  endforeach()
  install(FILES ${ZELVANI_GENERATED}/zelvani-scan.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(ZELVANI_BUILD_UI)
    install(FILES ${ZELVANI_GENERATED}/zelvani.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
  # The licence and the history, in Debian's formats (machine-readable
  # copyright, Debian changelog).
  configure_file(packaging/debian/copyright.in ${ZELVANI_GENERATED}/copyright @ONLY)
  configure_file(packaging/debian/changelog.in ${ZELVANI_GENERATED}/changelog @ONLY)
  zelvani_gzip(${ZELVANI_GENERATED}/changelog ${ZELVANI_GENERATED}/changelog.gz)
  install(FILES ${ZELVANI_GENERATED}/copyright ${ZELVANI_GENERATED}/changelog.gz DESTINATION ${ZELVANI_DOCDIR})
endif()

if(ZELVANI_BUILD_UI)
  install(TARGETS zelvani RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${ZELVANI_GENERATED}/zelvani.txt DESTINATION ${ZELVANI_DOCDIR})
  install(FILES packaging/${ZELVANI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  # The screenshot is published at the web address; the file is docs/screenshot-main.png.
  include(cmake/WebAddress.cmake)
  zelvani_web_file_url("${ZELVANI_WEB_URL}" screenshot-main.png ZELVANI_SCREENSHOT_URL)
  configure_file(packaging/${ZELVANI_APP_ID}.metainfo.xml.in ${ZELVANI_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZELVANI_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  foreach(size 16 32 48 64 128 256)
    install(FILES assets/icons/zelvani-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${ZELVANI_APP_ID}.png)
  endforeach()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZELVANI_PACKAGE})
set(CPACK_PACKAGE_VENDOR "${ZELVANI_CREDIT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${ZELVANI_SUMMARY}")
# One line each, under 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Zelvani UI lists the VTech CreatiVision cartridge images of a folder,"
  "identifies each one by its CRC-32 against a catalogue of 45 known images,"
  "shows the game's details and a screenshot, and starts an emulator on it:"
  "FunnyMu (a Windows program, run through Wine) or MAME. It also edits"
  "FunnyMu's settings and the way MAME is run."
  "."
  "Includes zelvani-scan, the same scan on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${ZELVANI_CONTACT_EMAIL}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELVANI_CREDIT} <${ZELVANI_CONTACT_EMAIL}>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's section for emulators; games lies in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZELVANI_WEB_URL}")
# Qt and the C++ runtime, as dpkg-shlibdeps finds them in the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Arial's metrics, which the fixed layout is drawn for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# The emulators (Wine for a Windows FunnyMu.exe) and the desktop's opener for
# the guide and the web address: the program runs without any of them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mame, wine, xdg-utils")
include(CPack)
