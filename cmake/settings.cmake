# Build settings that the code reads as compile definitions (secrets moved
# out of the code, among them).  Each later module adds its cache variables
# here; the definitions reach tabulon_core only.
set(TABULON_SETTING_DEFINES)

function(tabulon_apply_settings target)
  target_compile_definitions(${target} PRIVATE ${TABULON_SETTING_DEFINES})
endfunction()
