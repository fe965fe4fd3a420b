# `make package`: a Debian package of the install rules (packaging/CMakeLists.txt), written to
# BUILD/packages/. Library dependencies come from dpkg-shlibdeps; the font is found at run
# time, so it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shardkeep)
set(CPACK_PACKAGE_VENDOR "Shardkeep developers")
set(CPACK_PACKAGE_CONTACT "Shardkeep developers <dev@shardkeep.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down survival shooter: defend the crystal")
set(CPACK_PACKAGE_DESCRIPTION "Pick a character and defend the crystal against enemies that stream in
from beyond the view. Fire fanned volleys with elemental effects, gather
experience orbs, pick one of three cards at each level-up, build turrets
and, after ten minutes, fight the boss. A run's score becomes gold that
persists and buys new characters.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# One package of the shared files and the executable in /usr/games.
set(CPACK_COMPONENTS_ALL Unspecified debian_executable)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
