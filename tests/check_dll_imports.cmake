# Fails when a Windows executable imports a MinGW runtime DLL, which a
# Windows machine without MinGW does not have.
# Usage: cmake -DOBJDUMP=... -DEXECUTABLE=... -P check_dll_imports.cmake
execute_process(COMMAND "${OBJDUMP}" -p "${EXECUTABLE}" OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} could not read ${EXECUTABLE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
    message(FATAL_ERROR "no DLL imports found in ${EXECUTABLE}: is it a Windows executable?")
endif()
message(STATUS "${imports}")
foreach(import IN LISTS imports)
    if(import MATCHES "libstdc\\+\\+|libgcc|libwinpthread")
        message(FATAL_ERROR "${EXECUTABLE} needs a MinGW runtime DLL: ${import}")
    endif()
endforeach()
