# Warnings and the floating-point mode every target of the project shares.
# The figures are computed in x87 extended precision: contraction into fused
# operations or fast-math reassociation would change results in the last bit.
add_library(kolvari_options INTERFACE)
target_compile_options(kolvari_options INTERFACE
  -Wall -Wextra -Wpedantic
  -ffp-contract=off -fno-fast-math)
# A target whose property KOLVARI_NO_MATH_ERRNO is ON is compiled without errno
# from math functions; the option must come after -fno-fast-math, which would
# switch errno back on.
target_compile_options(kolvari_options INTERFACE
  $<$<BOOL:$<TARGET_PROPERTY:KOLVARI_NO_MATH_ERRNO>>:-fno-math-errno>)

if(KOLVARI_SANITIZE)
  target_compile_options(kolvari_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_link_options(kolvari_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow)
endif()
