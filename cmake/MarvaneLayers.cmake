# marvane_layer(NAME FOLDER folder [SHARED] [USES layer...] [SEES layer...] [OUTSIDE name...]
#               [SOURCES extra...] [EXCLUDE file...])
#
# One layer of the house: the library marvane_NAME, made of FOLDER/*.cpp (less EXCLUDE, plus
# SOURCES), linking the layers it USES and the outside libraries it names. Layers are declared
# from the ground up, and a layer may use or see only layers declared before it, so the layers
# can form no circle and nothing imports from above.
#
# Every file of the folder may include headers of its own folder, of the folders of the layers
# it USES or SEES (headers only, nothing linked), and, of the outside libraries, only those
# named in OUTSIDE (Qt, FreeType, fontconfig, POSIX; the standard library always). The build
# checks this before it compiles the layer; an include across the line fails with a message
# naming the file, the header and what the layer may use. The tests of a folder
# (tests/FOLDER/) may include what the folder may, and the test support.
#
# OUTSIDE names: Qt (headers Q..., Qt.../), FreeType (ft2build.h, freetype/, FT_... macros),
# fontconfig (fontconfig/), POSIX (unistd.h, fcntl.h, dlfcn.h, link.h, dirent.h, sys/...).
# Each maps to the libraries linked for it below.
set(marvane_outside_Qt Qt6::Gui Qt6::Widgets)
set(marvane_outside_FreeType Freetype::Freetype)
set(marvane_outside_fontconfig PkgConfig::Fontconfig)
set(marvane_outside_POSIX ${CMAKE_DL_LIBS})

set(marvane_check_includes_script ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)

# Writes the rule of one folder for the include check, and adds the check of `files` as a
# step that `target` waits for.
function(marvane_check_includes target name folders outside)
    set(files ${ARGN})
    set(rule ${PROJECT_BINARY_DIR}/layers/${name}.cmake)
    file(WRITE ${rule}.in "set(LAYER \"${name}\")\nset(FOLDERS \"${folders}\")\nset(OUTSIDE \"${outside}\")\n"
        "set(SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")\nset(FILES \"${files}\")\n")
    configure_file(${rule}.in ${rule} COPYONLY)
    set(stamp ${PROJECT_BINARY_DIR}/layers/${name}.checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DRULE=${rule} -DSTAMP=${stamp} -P ${marvane_check_includes_script}
        DEPENDS ${files} ${rule} ${marvane_check_includes_script}
        COMMENT "Checking the includes of ${name}" VERBATIM)
    add_custom_target(${target}_includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
endfunction()

function(marvane_layer name)
    cmake_parse_arguments(ARG "SHARED" "FOLDER" "USES;SEES;OUTSIDE;SOURCES;EXCLUDE" ${ARGN})
    set(folders ${ARG_FOLDER})
    set(links)
    foreach(used IN LISTS ARG_USES ARG_SEES)
        get_property(folder GLOBAL PROPERTY marvane_layer_${used})
        if(NOT folder)
            message(FATAL_ERROR "the layer ${name} uses ${used}, which is no layer below it")
        endif()
        list(APPEND folders ${folder})
    endforeach()
    foreach(used IN LISTS ARG_USES)
        list(APPEND links marvane_${used})
    endforeach()
    foreach(outside IN LISTS ARG_OUTSIDE)
        if(NOT DEFINED marvane_outside_${outside})
            message(FATAL_ERROR "the layer ${name} names ${outside}, which is no outside library")
        endif()
        list(APPEND links ${marvane_outside_${outside}})
    endforeach()
    set_property(GLOBAL PROPERTY marvane_layer_${name} ${ARG_FOLDER})
    set_property(GLOBAL PROPERTY marvane_layer_${name}_folders ${folders})

    set(base ${PROJECT_SOURCE_DIR}/${ARG_FOLDER})
    file(GLOB sources CONFIGURE_DEPENDS ${base}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${base}/*.h)
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${base}/${excluded})
    endforeach()
    if(ARG_SHARED)
        add_library(marvane_${name} SHARED ${sources} ${ARG_SOURCES})
        set_target_properties(marvane_${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
    else()
        add_library(marvane_${name} STATIC ${sources} ${ARG_SOURCES})
        set_target_properties(marvane_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON
            CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
    target_include_directories(marvane_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(marvane_${name} PUBLIC ${links})
    marvane_check_includes(marvane_${name} ${name} "${folders}" "${ARG_OUTSIDE}" ${sources} ${headers})
endfunction()
