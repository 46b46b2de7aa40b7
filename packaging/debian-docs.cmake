# Run by CPack after it installs the package's files and before it packs them: Debian's own
# documents in place of the licence that an install puts in the documentation folder. A .deb
# carries its licence as the machine-readable copyright file and its history as changelog.gz, in
# Debian's changelog format; other installs (cmake --install, a distribution's own package) get
# the plain LICENSE.
set(doc "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/doc/${CPACK_PACKAGE_NAME}")
file(REMOVE "${doc}/LICENSE")
file(COPY "${CPACK_ROESSLER_SOURCE_DIR}/packaging/copyright" "${CPACK_ROESSLER_CHANGELOG}.gz"
     DESTINATION "${doc}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
