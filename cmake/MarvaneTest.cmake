# marvane_add_test(tests/output/style_sheet_test.cpp [LIBS ...]): one GoogleTest executable per
# test file, named after it, registered with CTest case by case.
find_package(GTest REQUIRED)
include(GoogleTest)

# A unit or host test that runs longer than this has hung (a modal window nobody closes, say):
# it fails with its name instead of stalling the run. They take seconds; the sanitizers slow
# them several times over.
if(MARVANE_SANITIZE OR MARVANE_FUZZ)
    set(MARVANE_TEST_TIMEOUT 180)
else()
    set(MARVANE_TEST_TIMEOUT 60)
endif()

function(marvane_add_test source)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    get_filename_component(name ${source} NAME_WE)
    get_filename_component(folder ${source} DIRECTORY)
    get_filename_component(folder ${folder} NAME)
    set(target ${folder}_${name})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE marvane_test_support GTest::gtest_main ${ARG_LIBS})
    # No test declares a Qt object of its own (Q_OBJECT); one that does sets AUTOMOC on it.
    gtest_discover_tests(${target}
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        PROPERTIES ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;MARVANE_BUILD_DIR=${PROJECT_BINARY_DIR};MARVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            TIMEOUT ${MARVANE_TEST_TIMEOUT}
        DISCOVERY_TIMEOUT 60)
endfunction()
