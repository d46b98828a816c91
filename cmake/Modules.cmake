# Compiles the sources as `name`_objects. Whatever links `name`, however indirectly, gets all of them: an archive would
# leave out the files that only register a window or an object.
function(add_objects name)
    add_library(${name}_objects OBJECT ${ARGN})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${name}_objects $<TARGET_OBJECTS:${name}_objects>)
endfunction()

# Makes the folder `path` a target. Its headers are included as "path/header.h", and only by targets that name it
# under USES, so an include against the direction of the layers fails to build.
function(add_module name path)
    cmake_parse_arguments(PARSE_ARGV 2 module "" "" "USES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${path}/*.cpp)
    add_objects(${name} ${sources})

    set(view ${PROJECT_BINARY_DIR}/headers/${name})
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY ${view}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${view}/${path} SYMBOLIC)
    target_include_directories(${name}_objects PUBLIC ${view})

    target_link_libraries(${name}_objects PUBLIC ${module_USES})
    use_precompiled_qt(${name}_objects)
endfunction()

function(use_precompiled_qt target)
    target_link_libraries(${target} PRIVATE precompiled_qt_libraries)
    target_precompile_headers(${target} REUSE_FROM precompiled_qt)
endfunction()

# Makes a target that compiles the .sql files below the given folders of database/ in, as :/folder/...
function(add_sql_resources name)
    list(TRANSFORM ARGN REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/database/\\1/*.sql" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/database ${patterns})
    list(TRANSFORM files REPLACE "(.+)" "<file alias=\"\\1\">${PROJECT_SOURCE_DIR}/database/\\1</file>")
    list(JOIN files "\n" entries)
    file(CONFIGURE OUTPUT ${name}.qrc CONTENT "<RCC><qresource>\n${entries}\n</qresource></RCC>\n")
    qt_add_resources(sources ${PROJECT_BINARY_DIR}/${name}.qrc OPTIONS --no-compress)
    add_objects(${name} ${sources})
endfunction()
