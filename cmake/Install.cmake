# Install rules (freedesktop layout) and the Debian package.
#
#   cmake --install build --prefix P
#   cpack --config build/CPackConfig.cmake     # zelvani-ui_<version>_<arch>.deb
include(GNUInstallDirs)

set(ZELVANI_PACKAGE zelvani-ui)
set(ZELVANI_APP_ID org.zelvani_ui.Zelvani)
set(ZELVANI_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/${ZELVANI_PACKAGE}")
set(ZELVANI_SUMMARY "Front-end for the FunnyMu CreatiVision emulator")

# The program finds its installed guide, and tells an installed copy from a
# portable one, through these paths relative to its own folder.
cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_DATAROOTDIR BASE_DIRECTORY "${CMAKE_INSTALL_FULL_BINDIR}"
  OUTPUT_VARIABLE _zelvani_data_from_bin)
target_compile_definitions(zelvani_core PUBLIC
  ZELVANI_DOC_FROM_BIN="${_zelvani_data_from_bin}/doc/${ZELVANI_PACKAGE}"
  ZELVANI_DESKTOP_ENTRY_FROM_BIN="${_zelvani_data_from_bin}/applications/${ZELVANI_APP_ID}.desktop")

foreach(page zelvani zelvani-scan)
  configure_file(packaging/${page}.1.in ${ZELVANI_GENERATED}/${page}.1 @ONLY)
endforeach()

install(TARGETS zelvani-scan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ZELVANI_GENERATED}/zelvani-scan.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(ZELVANI_BUILD_UI)
  install(TARGETS zelvani RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${ZELVANI_GENERATED}/zelvani.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${ZELVANI_GENERATED}/zelvani.txt DESTINATION ${ZELVANI_DOCDIR})
  install(FILES packaging/${ZELVANI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  # The screenshot is published at the web address; the file is docs/screenshot-main.png.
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
set(CPACK_PACKAGE_DESCRIPTION "Lists the VTech CreatiVision cartridge images of a folder, identifies \
each one by its CRC-32 against a catalogue of 45 known images, shows the game's details and a \
screenshot, and starts the FunnyMu emulator on it. Includes zelvani-scan, the same scan on the \
command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${ZELVANI_CONTACT_EMAIL}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELVANI_CREDIT} <${ZELVANI_CONTACT_EMAIL}>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZELVANI_WEB_URL}")
# Qt and the C++ runtime, as dpkg-shlibdeps finds them in the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Arial's metrics for the fixed layout, and Wine for a Windows FunnyMu.exe:
# the program runs without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, wine")
include(CPack)
