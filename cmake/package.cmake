# What `cmake --install` lays out besides the targets: the headers and the CMake package.

include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Tabulon)
write_basic_package_version_file(TabulonConfigVersion.cmake COMPATIBILITY SameMajorVersion)

install(DIRECTORY include/ TYPE INCLUDE)
install(EXPORT Tabulon NAMESPACE Tabulon:: FILE TabulonTargets.cmake DESTINATION ${package_folder})
install(FILES cmake/TabulonConfig.cmake ${PROJECT_BINARY_DIR}/TabulonConfigVersion.cmake
    DESTINATION ${package_folder})
