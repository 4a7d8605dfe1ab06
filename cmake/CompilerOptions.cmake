# Warnings and the floating-point mode every target of the project shares.
# The figures are computed in x87 extended precision: contraction into fused
# operations or fast-math reassociation would change results in the last bit.
add_library(kolvari_options INTERFACE)
target_compile_options(kolvari_options INTERFACE
  -Wall -Wextra -Wpedantic
  -ffp-contract=off -fno-fast-math)

if(KOLVARI_SANITIZE)
  target_compile_options(kolvari_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_link_options(kolvari_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow)
endif()
