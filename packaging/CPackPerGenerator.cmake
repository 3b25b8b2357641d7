# cpack reads this once for each generator it runs. One build installs two
# layouts, each from its own install component:
#   folder  the program folder as `make run` uses it: the program with cg/ and
#           dat/ beside it. The tarball carries it, to run where it is unpacked.
#   games   Debian's games layout (the default `cmake --install`): the program in
#           games/, its data in share/games/dorobera/, with the desktop entry,
#           icons, AppStream data, manual page and copyright. The .deb carries it
#           under /usr.
# Components keep both in one build and one CPack configuration; only the list of
# what to install differs per generator.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_DOROBERA_BUILD_DIR};dorobera;games;/")
    # Debian ships stripped programs; the tarball keeps the build's own binary.
    set(CPACK_STRIP_FILES ON)
else()
    set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_DOROBERA_BUILD_DIR};dorobera;folder;/")
endif()
