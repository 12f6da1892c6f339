# Checks that the folders of simulation/ include one another in one direction only:
#   state -> chemistry -> kinetics -> scene -> ui
# (a folder may include its own headers and those of the folders before it), and that startup/
# includes nothing of simulation/ but state/ and itself, while no other folder includes startup/.
# Run by ctest: cmake -DROOT=<source folder> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
set(layers state chemistry kinetics scene ui)
set(allowed_startup state startup)

set(broken "")
foreach(folder IN LISTS layers ITEMS startup)
    if(folder STREQUAL "startup")
        set(allowed ${allowed_startup})
    else()
        list(FIND layers ${folder} index)
        list(SUBLIST layers 0 ${index} allowed)
        list(APPEND allowed ${folder})
    endif()
    file(GLOB files ${ROOT}/simulation/${folder}/*.h ${ROOT}/simulation/${folder}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"simulation/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE ".*\"simulation/([^/\"]+)/.*" "\\1" target "${line}")
            if(NOT target IN_LIST allowed)
                file(RELATIVE_PATH shown ${ROOT} ${file})
                string(APPEND broken "\n  ${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(broken)
    message(FATAL_ERROR "includes against the layers of simulation/:${broken}")
endif()
message(STATUS "simulation/ layers: every include points downwards")
