#!/usr/bin/env bash
# Makes the pictures the installer carries, with ImageMagick: the example picture that goes into the user's
# "My Tintara Pictures" folder, and the advertisement program's picture. Run it again after changing them.
#   installer/payload/mkpictures.sh
set -euo pipefail
cd "$(dirname "$0")"
convert -seed 7 -size 640x480 plasma:fractal -blur 0x3 -quality 90 -strip EXAMPLE.JPG
convert -size 480x240 gradient:'#1d3f8a'-'#7a2f8f' \
  -fill '#ffffff' -font Liberation-Sans-Bold -pointsize 34 -gravity north -annotate +0+36 'Korvint Bresnolix' \
  -font Liberation-Sans -pointsize 18 -annotate +0+92 'Thank you for installing Tintara.' \
  -annotate +0+122 'More software for your pictures:' \
  -font Liberation-Sans-Bold -annotate +0+150 'www.korvintbresnolix.example' \
  -font Liberation-Sans -pointsize 13 -fill '#d8d8ff' -gravity south -annotate +0+16 'Click or press any key to close this window.' \
  -strip BMP3:VANZOL.BMP
