# Installs the game the way a desktop expects (GNU folders, freedesktop files) and packages it
# for Debian with CPack. The development settings in config/ never ship: a deployment supplies
# its own (see the README).
include(GNUInstallDirs)

set(GORSEFIELD_APP_ID "org.example.gorsefield" CACHE STRING
    "Reverse-DNS id of the game's AppStream component")
set(GORSEFIELD_HOMEPAGE "https://gorsefield.example.org" CACHE STRING
    "The game's home page; its screenshots/ folder holds the published screenshots")
set(GORSEFIELD_MAINTAINER "The Gorsefield developers <gorsefield@example.org>" CACHE STRING
    "Maintainer of the Debian package")

set(_pkg ${PROJECT_SOURCE_DIR}/packaging)
set(_out ${PROJECT_BINARY_DIR}/packaging)
configure_file(${_pkg}/gorsefield.metainfo.xml.in ${_out}/${GORSEFIELD_APP_ID}.metainfo.xml @ONLY)

# Debian wants manual pages and changelogs compressed without timestamps (gzip -n).
find_program(GORSEFIELD_GZIP gzip REQUIRED)
foreach(_pair "gorsefield.6|gorsefield.6.gz" "debian/changelog|changelog.gz")
    string(REPLACE "|" ";" _pair "${_pair}")
    list(GET _pair 0 _src)
    list(GET _pair 1 _dst)
    add_custom_command(OUTPUT ${_out}/${_dst}
        COMMAND ${GORSEFIELD_GZIP} -9n -c ${_pkg}/${_src} > ${_out}/${_dst}
        DEPENDS ${_pkg}/${_src} VERBATIM)
    list(APPEND _compressed ${_out}/${_dst})
endforeach()
add_custom_target(gorsefield_packaging_files ALL DEPENDS ${_compressed})

install(TARGETS gorsefield RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/gorsefield/content
        PATTERN "README.md" EXCLUDE)
install(FILES ${_pkg}/gorsefield.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_out}/${GORSEFIELD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_pkg}/icons/gorsefield.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(_size 16 22 24 32 48 64 128 256 512)
    install(FILES ${_pkg}/icons/gorsefield-${_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
            RENAME gorsefield.png)
endforeach()
install(FILES ${_out}/gorsefield.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_pkg}/debian/copyright ${_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gorsefield)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gorsefield)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${GORSEFIELD_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D golf long-drive game")
set(CPACK_PACKAGE_DESCRIPTION
    "One round is one drive: stop the multi-stage power meter, watch the golfer\n\
swing, then slam the ball down, bounce it off exploding carts and drop it\n\
into flag holes for coins. Spend them on clubs and upgrades, claim trophies\n\
and daily rewards. Plays with the mouse, the keyboard or a gamepad.")
set(CPACK_PACKAGE_FILE_NAME "gorsefield_${PROJECT_VERSION}_${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GORSEFIELD_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text is drawn in DejaVu Sans, found through fontconfig rather than linked. FFmpeg, curl,
# SDL2, SDL_image, SDL_ttf, fontconfig and librsvg with cairo and GLib are opened when first
# called (src/engine/platform/*OnFirstUse.cpp), so the binary does not name them and their
# packages are listed here, by the versions built against.
set(_ffmpeg_packages)
foreach(_lib avformat avcodec swscale swresample avutil)
    string(REGEX MATCH "^[0-9]+" _major "${FFMPEG_lib${_lib}_VERSION}")
    list(APPEND _ffmpeg_packages "lib${_lib}${_major}")
endforeach()
list(JOIN _ffmpeg_packages ", " _ffmpeg_packages)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libcurl4, libsdl2-2.0-0 (>= ${SDL2_VERSION}), libsdl2-image-2.0-0, \
libsdl2-ttf-2.0-0 (>= ${SDL2_TTF_VERSION}), libfontconfig1 (>= ${FONTCONFIG_VERSION}), \
librsvg2-2 (>= ${RSVG_VERSION}), libcairo2 (>= ${CAIRO_VERSION}), libglib2.0-0, ${_ffmpeg_packages}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
