# The host's default font library, assembled from the npm fonts in the layout the extension
# expects: one sub-folder per icon font, and Font Awesome's file in a folder of its own.
set(npm ${PROJECT_SOURCE_DIR}/node_modules)
set(font_library ${PROJECT_BINARY_DIR}/fonts/library)
set(fontawesome_folder ${PROJECT_BINARY_DIR}/fonts/fontawesome)
set(font_files
    "${npm}/material-design-icons-iconfont/dist/fonts/MaterialIcons-Regular.ttf|${font_library}/Material Icons"
    "${npm}/material-design-icons-iconfont/dist/fonts/MaterialIcons-Regular.ijmap|${font_library}/Material Icons"
    "${npm}/bootstrap/fonts/glyphicons-halflings-regular.ttf|${font_library}/Glyphicons Halflings"
    "${npm}/font-awesome/fonts/fontawesome-webfont.ttf|${fontawesome_folder}")
set(font_outputs)
foreach(pair IN LISTS font_files)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 folder)
    get_filename_component(name "${source}" NAME)
    add_custom_command(OUTPUT "${folder}/${name}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
        COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${folder}/${name}"
        DEPENDS "${source}")
    list(APPEND font_outputs "${folder}/${name}")
endforeach()
add_custom_target(font_library ALL DEPENDS ${font_outputs})
