# What `make install` and `make deb` put on the system: owt3 on the PATH,
# its own files under share/orbwatch (found there beside the program), the
# man page and a desktop entry. Tests and tools stay in the build tree.

# Installing builds only what it installs, not every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(GNUInstallDirs)

set(owt_share ${CMAKE_INSTALL_DATADIR}/orbwatch)
install(PROGRAMS $<TARGET_FILE:OWT3> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME owt3)
# Installed stripped, as Debian strips programs; the build tree's OWT3 keeps
# its symbols.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/owt3\" COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${CMAKE_BINARY_DIR}/OWT3.HLP ${CMAKE_BINARY_DIR}/printers.dat DESTINATION ${owt_share})
install(DIRECTORY ${CMAKE_BINARY_DIR}/dist/maps DESTINATION ${owt_share})
# Every sample the first start copies and the import dialogs propose.
file(GLOB owt_sample_files ${CMAKE_SOURCE_DIR}/data/samples/*)
install(FILES ${owt_sample_files} DESTINATION ${owt_share}/samples)

# The man page: the template's @VARIABLES@ at configure time, then its option
# list from the table --help shows.
configure_file(${CMAKE_SOURCE_DIR}/data/linux/owt3.1.in ${CMAKE_BINARY_DIR}/owt3.1.tmpl @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/owt3.1
  COMMAND mkman ${CMAKE_BINARY_DIR}/owt3.1.tmpl ${CMAKE_BINARY_DIR}/owt3.1
  DEPENDS mkman ${CMAKE_BINARY_DIR}/owt3.1.tmpl
  COMMENT "Making the man page owt3.1")
install(FILES ${CMAKE_SOURCE_DIR}/data/linux/orbwatch.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Debian's rules for what lies in share/: the man page and the changelog
# compressed (without a time stamp, so equal builds give equal packages),
# the copyright file beside the changelog.
configure_file(${CMAKE_SOURCE_DIR}/data/linux/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
set(owt_gzipped)
foreach(page owt3.1 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page}.gz
    COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/${page} > ${CMAKE_BINARY_DIR}/${page}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/${page}
    COMMENT "Compressing ${page}")
  list(APPEND owt_gzipped ${CMAKE_BINARY_DIR}/${page}.gz)
endforeach()
add_custom_target(owt_docs DEPENDS ${owt_gzipped})
install(FILES ${CMAKE_BINARY_DIR}/owt3.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/data/linux/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbwatch)

# What the program needs to start, and nothing else: `make run` and the
# install and package steps build this.
add_custom_target(owt_run DEPENDS OWT3 owtseed owt_help owt_maps printers_dat owt_docs)

# The Debian package. Run-time dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbwatch)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "OrbWatch developers <orbwatch-devel@example.org>")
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
add_custom_command(OUTPUT ${OWT_DEB_FILE}
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -G DEB
  DEPENDS owt_run OWT3 ${CMAKE_BINARY_DIR}/OWT3.HLP ${CMAKE_BINARY_DIR}/printers.dat ${owt_gzipped}
          ${CMAKE_SOURCE_DIR}/data/linux/orbwatch.desktop ${CMAKE_SOURCE_DIR}/data/linux/copyright ${owt_sample_files}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing ${OWT_DEB_FILE}")
add_custom_target(deb DEPENDS ${OWT_DEB_FILE})
