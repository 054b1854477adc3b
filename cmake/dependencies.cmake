# The outside libraries, as imported targets. scripts/packages.txt names their Debian packages.

find_package(PkgConfig REQUIRED)

find_package(fmt REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(Freetype REQUIRED)
find_package(GIF REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc)
find_package(JPEG REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(PNG REQUIRED)
find_package(TIFF REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(HarfBuzz REQUIRED IMPORTED_TARGET harfbuzz-subset)
pkg_check_modules(LittleCMS REQUIRED IMPORTED_TARGET lcms2)
pkg_check_modules(OpenJPEG REQUIRED IMPORTED_TARGET libopenjp2)
