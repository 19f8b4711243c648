# The README's short tour must be the program examples/tour.cpp, which the build compiles: every
# line the README shows is code that compiles and runs.
file(READ ${README} readme)
file(READ ${TOUR} tour)
string(REGEX REPLACE "^(//[^\n]*\n)+" "" tour "${tour}")
string(FIND "${readme}" "```cpp\n${tour}```" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the README's tour differs from ${TOUR}")
endif()
