# Each public header, included first in a translation unit compiled as C++17, must stop with the
# library's own line as the first error, before anything inside a template goes wrong.
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/numerique/*.hpp)
foreach(header IN LISTS headers)
    file(WRITE ${WORK_DIR}/cxx17_${CMAKE_PROCESS_ID}.cpp "#include \"${header}\"\n")
    execute_process(
        COMMAND ${COMPILER} -std=c++17 -fsyntax-only -I${SOURCE_DIR} ${WORK_DIR}/cxx17_${CMAKE_PROCESS_ID}.cpp
        RESULT_VARIABLE status
        ERROR_VARIABLE errors)
    if(status EQUAL 0)
        message(FATAL_ERROR "${header} compiles as C++17")
    endif()
    string(REGEX MATCH "error: [^\n]*" first_error "${errors}")
    if(NOT first_error MATCHES "numerique needs C\\+\\+20")
        message(FATAL_ERROR "${header}: the first error is not the library's own:\n${first_error}")
    endif()
endforeach()
file(REMOVE ${WORK_DIR}/cxx17_${CMAKE_PROCESS_ID}.cpp)
