# The version reaches the code one way: the header program_version.h made
# from the project's version, on the include path of every target.
configure_file(${CMAKE_CURRENT_LIST_DIR}/program_version.h.in
               ${PROJECT_BINARY_DIR}/generated/program_version.h @ONLY)
target_include_directories(kolvari_options INTERFACE ${PROJECT_BINARY_DIR}/generated)
