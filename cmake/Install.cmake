include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The library looks for its reports in its own folder, so the two get a folder of their own.
set(component_folder ${CMAKE_INSTALL_LIBDIR}/ostravel)
set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Ostravel)

install(TARGETS ostravel EXPORT Ostravel
    LIBRARY DESTINATION ${component_folder}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${report_files} DESTINATION ${component_folder})
install(DIRECTORY include/ostravel TYPE INCLUDE)

set_target_properties(ostravel-host PROPERTIES INSTALL_RPATH $ORIGIN/../${component_folder})
install(TARGETS ostravel-host)

install(EXPORT Ostravel NAMESPACE Ostravel:: FILE OstravelConfig.cmake DESTINATION ${package_folder})
write_basic_package_version_file(OstravelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OstravelConfigVersion.cmake DESTINATION ${package_folder})
