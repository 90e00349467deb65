#!/bin/sh
# Re-renders icon.png, the 128 x 116 RGBA application icon, from icon.svg.
# Needs rsvg-convert (Debian librsvg2-bin).
set -eu
cd "$(dirname "$0")"
rsvg-convert --width 128 --height 116 --format png --output icon.png icon.svg
