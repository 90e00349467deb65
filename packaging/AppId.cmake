# The application id: one reverse-DNS name for the desktop entry, the
# AppStream component, the icon and QGuiApplication::desktopFileName, so
# that desktop shells can match the running window to its entry and icon.
# Included by app/ (compile definition) and by packaging/ (file names).
# Lower case throughout, as AppStream asks of component ids.
set(VOLTESSA_APP_ID "io.github.voltessa.voltessa")
