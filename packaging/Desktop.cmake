# The desktop program: its binary, desktop entry, AppStream metadata and
# icon, all named after VOLTESSA_APP_ID.
install(TARGETS voltessa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
voltessa_man_page(${CMAKE_CURRENT_SOURCE_DIR}/voltessa.1)

# A build directory configured under an earlier id keeps that id's entry
# and metadata beside the new ones: they go, so that one entry stays.
file(GLOB stale ${CMAKE_CURRENT_BINARY_DIR}/*.desktop
                ${CMAKE_CURRENT_BINARY_DIR}/*.metainfo.xml)
list(REMOVE_ITEM stale ${CMAKE_CURRENT_BINARY_DIR}/${VOLTESSA_APP_ID}.desktop
                       ${CMAKE_CURRENT_BINARY_DIR}/${VOLTESSA_APP_ID}.metainfo.xml)
if(stale)
  file(REMOVE ${stale})
endif()
configure_file(voltessa.desktop.in ${VOLTESSA_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VOLTESSA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(voltessa.metainfo.xml.in ${VOLTESSA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VOLTESSA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG itself for every size a theme scales, and the square
# PNGs of Icons.cmake (rendered where app/ includes it).
include(${CMAKE_CURRENT_SOURCE_DIR}/Icons.cmake)
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${VOLTESSA_ICON_SVG} DESTINATION ${hicolor}/scalable/apps
        RENAME ${VOLTESSA_APP_ID}.svg)
foreach(size png IN ZIP_LISTS VOLTESSA_ICON_SIZES VOLTESSA_ICON_PNGS)
  install(FILES ${png} DESTINATION ${hicolor}/${size}x${size}/apps)
endforeach()
