# The desktop program: its binary, desktop entry, AppStream metadata and
# icon, all named after VOLTESSA_APP_ID.
install(TARGETS voltessa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
voltessa_gzip(${CMAKE_CURRENT_SOURCE_DIR}/voltessa.1 voltessa.1
              ${CMAKE_INSTALL_MANDIR}/man1)

configure_file(voltessa.desktop.in ${VOLTESSA_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VOLTESSA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(voltessa.metainfo.xml.in ${VOLTESSA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VOLTESSA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the SVG itself for every size a theme scales, and square PNGs
# rendered from it at build time, so that they can never drift from it.
# The 128 x 116 drawing spans the width of each canvas, centred vertically.
set(VOLTESSA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_svg ${PROJECT_SOURCE_DIR}/app/resources/icon.svg)
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${hicolor}/scalable/apps
        RENAME ${VOLTESSA_APP_ID}.svg)

find_program(VOLTESSA_RSVG_CONVERT rsvg-convert REQUIRED)  # librsvg2-bin
set(icon_pngs)
foreach(size IN LISTS VOLTESSA_ICON_SIZES)
  # Top margin (size - size * 116 / 128) / 2 = size * 3 / 64, in pixels
  # with three decimals, as rsvg-convert takes fractional lengths.
  math(EXPR milli "${size} * 3000 / 64")
  math(EXPR whole "${milli} / 1000")
  math(EXPR frac "${milli} % 1000 + 1000")
  string(SUBSTRING ${frac} 1 3 frac)
  set(png_dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  file(MAKE_DIRECTORY ${png_dir})
  set(png ${png_dir}/${VOLTESSA_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${VOLTESSA_RSVG_CONVERT} --width ${size}
            --page-width ${size} --page-height ${size} --top ${whole}.${frac}
            --format png --output ${png} ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  install(FILES ${png} DESTINATION ${hicolor}/${size}x${size}/apps)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_target(voltessa_icons ALL DEPENDS ${icon_pngs})
