# The application icon as square PNGs for the hicolor theme, rendered from
# app/resources/icon.svg at build time so that they can never drift from
# it. The 128 x 116 drawing spans the width of each canvas, centred
# vertically. Included by app/ (the window icon is built from these same
# files), which renders them, and again by packaging/, which installs them.
#   VOLTESSA_ICON_SIZES  the sizes, in pixels
#   VOLTESSA_ICON_PNGS   the files, one per size, in that order
#   voltessa_icons       the target that renders them
set(VOLTESSA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(VOLTESSA_ICON_SVG ${PROJECT_SOURCE_DIR}/app/resources/icon.svg)

find_program(VOLTESSA_RSVG_CONVERT rsvg-convert REQUIRED)  # librsvg2-bin
set(VOLTESSA_ICON_PNGS)
foreach(size IN LISTS VOLTESSA_ICON_SIZES)
  set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${VOLTESSA_APP_ID}.png)
  list(APPEND VOLTESSA_ICON_PNGS ${png})
  if(TARGET voltessa_icons)
    continue()  # rendered by the first includer
  endif()
  # Top margin (size - size * 116 / 128) / 2 = size * 3 / 64, in pixels
  # with three decimals, as rsvg-convert takes fractional lengths.
  math(EXPR milli "${size} * 3000 / 64")
  math(EXPR whole "${milli} / 1000")
  math(EXPR frac "${milli} % 1000 + 1000")
  string(SUBSTRING ${frac} 1 3 frac)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/icons/${size}x${size})
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${VOLTESSA_RSVG_CONVERT} --width ${size}
            --page-width ${size} --page-height ${size} --top ${whole}.${frac}
            --format png --output ${png} ${VOLTESSA_ICON_SVG}
    DEPENDS ${VOLTESSA_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
endforeach()
if(NOT TARGET voltessa_icons)
  add_custom_target(voltessa_icons ALL DEPENDS ${VOLTESSA_ICON_PNGS})
endif()
