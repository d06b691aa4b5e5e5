# What `make install` and `make deb` put on the system: owt3 on the PATH,
# its own files under share/orbwatch (found there beside the program), the
# man page and a desktop entry. Tests and tools stay in the build tree.

# Installing builds only what it installs, not every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(GNUInstallDirs)

set(owt_share ${CMAKE_INSTALL_DATADIR}/orbwatch)
install(PROGRAMS $<TARGET_FILE:OWT3> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME owt3)
install(FILES ${CMAKE_BINARY_DIR}/OWT3.HLP ${CMAKE_BINARY_DIR}/printers.dat DESTINATION ${owt_share})
install(DIRECTORY ${CMAKE_BINARY_DIR}/dist/maps DESTINATION ${owt_share})
install(FILES ${CMAKE_SOURCE_DIR}/data/samples/tle.txt ${CMAKE_SOURCE_DIR}/data/samples/sites.txt
              ${CMAKE_SOURCE_DIR}/data/samples/amsat.txt ${CMAKE_SOURCE_DIR}/data/samples/seed.prm
              ${CMAKE_SOURCE_DIR}/data/samples/transmitters.json
        DESTINATION ${owt_share}/samples)

configure_file(${CMAKE_SOURCE_DIR}/data/linux/owt3.1.in ${CMAKE_BINARY_DIR}/owt3.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/owt3.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/data/linux/orbwatch.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# What the program needs to start, and nothing else: `make run` and the
# install and package steps build this.
add_custom_target(owt_run DEPENDS OWT3 owtseed owt_help owt_maps printers_dat)

# The Debian package. Run-time dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbwatch)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "OrbWatch developers <orbwatch@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "satellite tracker for the terminal")
set(CPACK_PACKAGE_DESCRIPTION "OrbWatch keeps databases of satellites and observer sites, tracks satellites
in text and on a world map or globe, scans for mutually visible passes and
prints ephemerides. owt3 passes and owt3 ephemeris give the same values to
scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)

# build/package/orbwatch_<version>_<arch>.deb, made again only when what
# goes into it changed.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE owt_arch OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
set(OWT_DEB_FILE ${CMAKE_BINARY_DIR}/package/orbwatch_${PROJECT_VERSION}_${owt_arch}.deb)
file(GLOB owt_sample_files ${CMAKE_SOURCE_DIR}/data/samples/*)
add_custom_command(OUTPUT ${OWT_DEB_FILE}
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -G DEB
  DEPENDS owt_run OWT3 ${CMAKE_BINARY_DIR}/OWT3.HLP ${CMAKE_BINARY_DIR}/printers.dat ${CMAKE_BINARY_DIR}/owt3.1
          ${CMAKE_SOURCE_DIR}/data/linux/orbwatch.desktop ${owt_sample_files}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing ${OWT_DEB_FILE}")
add_custom_target(deb DEPENDS ${OWT_DEB_FILE})
