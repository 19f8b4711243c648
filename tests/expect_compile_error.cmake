# Compiles case CASE of SNIPPET (-DCAS=CASE) with the users' warnings as errors. Case 0 holds the
# right spellings and must compile; every other case must fail with an error matching the
# regular expression of the snippet's line "// expect: …": the library's own message, not any
# error at all.
file(STRINGS ${SNIPPET} expect_line REGEX "^// expect: " LIMIT_COUNT 1)
string(REGEX REPLACE "^// expect: " "" expected "${expect_line}")
if(expected STREQUAL "")
    message(FATAL_ERROR "${SNIPPET} lacks its \"// expect:\" line")
endif()
execute_process(
    COMMAND ${COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror
        -DCAS=${CASE} -I${SOURCE_DIR} ${SNIPPET}
    RESULT_VARIABLE status
    ERROR_VARIABLE errors)
if(CASE EQUAL 0)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the right spellings of ${SNIPPET} do not compile:\n${errors}")
    endif()
elseif(status EQUAL 0)
    message(FATAL_ERROR "case ${CASE} of ${SNIPPET} compiles")
elseif(NOT errors MATCHES "${expected}")
    message(FATAL_ERROR "case ${CASE} of ${SNIPPET} fails without the expected message:\n${errors}")
endif()
