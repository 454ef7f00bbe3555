# Fails when a ctest entry of the build has no label, and names it; a packager who runs
# `ctest -L unit` would silently skip it.
#
#   cmake -DCTEST=ctest -DBUILD_DIR=build/release -DWORK_DIR=scratch -P check_labels.cmake
#
# Reads the test list as JSON rather than through `ctest -N -LE .`, which lists the
# unlabelled tests too but would also pass when it lists nothing for any other reason.
# The listing runs from WORK_DIR, which takes in the build's tests, because every ctest
# run rewrites the Testing/Temporary/LastTest.log of its folder: in the build folder it
# would overwrite the log of the ctest run that started this check.
file(WRITE ${WORK_DIR}/CTestTestfile.cmake "subdirs(\"${BUILD_DIR}\")\n")
execute_process(COMMAND ${CTEST} --show-only=json-v1 --test-dir ${WORK_DIR}
                OUTPUT_VARIABLE json RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ctest --show-only=json-v1 failed: ${result}")
endif()

string(JSON count LENGTH "${json}" tests)
if(count EQUAL 0)
    message(FATAL_ERROR "ctest lists no test in ${BUILD_DIR}")
endif()

# A test's properties are a list of {"name": ..., "value": ...}; LABELS holds a list.
function(label_count out test)
    set(${out} 0 PARENT_SCOPE)
    string(JSON properties ERROR_VARIABLE none LENGTH "${json}" tests ${test} properties)
    if(none OR properties EQUAL 0)
        return()
    endif()
    math(EXPR last "${properties} - 1")
    foreach(property RANGE ${last})
        string(JSON key GET "${json}" tests ${test} properties ${property} name)
        if(key STREQUAL "LABELS")
            string(JSON labels LENGTH "${json}" tests ${test} properties ${property} value)
            set(${out} ${labels} PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

set(unlabelled)
math(EXPR last "${count} - 1")
foreach(test RANGE ${last})
    label_count(labels ${test})
    if(labels EQUAL 0)
        string(JSON name GET "${json}" tests ${test} name)
        list(APPEND unlabelled ${name})
    endif()
endforeach()

if(unlabelled)
    string(JOIN ", " unlabelled ${unlabelled})
    message(FATAL_ERROR "tests without a label: ${unlabelled}")
endif()
message(STATUS "all ${count} tests carry a label")
