#!/bin/sh
# Writes the image fixtures of the image tests into $1 with ImageMagick,
# each with the pixels ImageMagick decodes from it (.rgb or .rgba) beside it.
# TGA files are written with a top-left origin: without one ImageMagick
# stores rows top-down under a bottom-up header.
set -eu
out=$1
mkdir -p "$out"
cd "$out"
base="-size 37x23 gradient:red-blue -seed 5 ( -size 37x23 plasma:fractal ) -compose blend -define compose:args=50 -composite -depth 8"

reference() {  # reference NAME rgb|rgba
  convert "$1[0]" -depth 8 "$2:$1.$2"
}

convert $base BMP3:rgb.bmp;                                    reference rgb.bmp rgb
convert $base -colors 64 -type Palette BMP3:pal8.bmp;          reference pal8.bmp rgb
convert $base -colors 16 -type Palette -compress RLE BMP3:rle8.bmp; reference rle8.bmp rgb
convert $base -monochrome BMP3:mono.bmp;                       reference mono.bmp rgb
convert $base rgb.pcx;                                         reference rgb.pcx rgb
convert $base -colors 200 -type Palette pal.pcx;               reference pal.pcx rgb
convert $base -orient TopLeft rgb.tga;                                         reference rgb.tga rgb
convert $base -compress RLE -orient TopLeft rle.tga;                           reference rle.tga rgb
convert $base -colors 32 -type Palette -orient TopLeft pal.tga;                reference pal.tga rgb
convert $base -colorspace Gray -orient TopLeft grey.tga;                       reference grey.tga rgb
convert $base rgb.psd;                                         reference rgb.psd rgb
convert $base -colorspace Gray grey.psd;                       reference grey.psd rgb
convert $base -quality 92 -density 72 -units PixelsPerInch colour.jpg;                          reference colour.jpg rgb
convert $base -colorspace Gray -quality 92 grey.jpg;           reference grey.jpg rgb
convert $base -colors 32 a.gif;                                reference a.gif rgb
convert $base -colors 32 -interlace GIF interlaced.gif;        reference interlaced.gif rgb
convert $base -fill white -draw "rectangle 5,5 12,12" -colors 32 -transparent white trans.gif
reference trans.gif rgba
convert $base -compress LZW rgb.tif;                           reference rgb.tif rgb
convert $base -alpha set -channel A -evaluate set 50% +channel rgba.tif; reference rgba.tif rgba
convert $base -colorspace Gray -depth 8 grey.tif;              reference grey.tif rgb
convert $base -colors 16 -type Palette pal.tif;                reference pal.tif rgb
convert $base -alpha set -channel A -fx "i/w" +channel rgba.png; reference rgba.png rgba
# Resolutions in the file: 72 dpi, which PNG and BMP store per metre.
dpi="-density 72 -units PixelsPerInch"
convert $base -alpha set -channel A -fx "i/w" +channel $dpi rgba-dpi.png
convert $base -alpha set -channel A -evaluate set 50% +channel $dpi rgba-dpi.tif
convert $base -monochrome $dpi BMP3:mono-dpi.bmp
convert $base a.wbmp
reference a.wbmp rgb
# A WBMP with bytes after its rows is not recognised by content, only by name.
cp a.wbmp trailing.wbmp && printf 'xyz' >> trailing.wbmp
cp colour.jpg jpeg-named.png
cp colour.jpg.rgb jpeg-named.png.rgb
# Fax pages: 204 x 98 dpi, bilevel and the same page in 8-bit grey.
convert -size 1728x1100 xc:white -fill black -draw "rectangle 100,100 900,500" -density 204x98 -units PixelsPerInch \
  -monochrome -compress Group4 fax.tif
convert fax.tif -type Grayscale -depth 8 -compress None -density 204x98 -units PixelsPerInch faxgrey.tif
# Two pages of different sizes.
convert -size 20x10 xc:red -size 8x6 xc:blue -compress None pages.tif
convert -size 768x512 gradient:yellow-navy photo.pcd
