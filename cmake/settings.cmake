# Build settings that the code reads as compile definitions (secrets moved
# out of the code, among them).  Each later module adds its cache variables
# here; the definitions reach tabulon_core only.
set(TABULON_SETTING_DEFINES)

# Key material of the counter-mode cipher provider: 32 bytes as 64 hex
# digits.  A deployment setting without a built-in value: empty leaves the
# cipher without a key.  Its value is never printed.
set(TABULON_AES_KEY_MATERIAL "" CACHE STRING
    "Cipher provider key material: 64 hex digits (32 bytes), or empty")
string(LENGTH "${TABULON_AES_KEY_MATERIAL}" tabulon_key_length)
if(NOT tabulon_key_length EQUAL 0 AND
   (NOT tabulon_key_length EQUAL 64 OR NOT TABULON_AES_KEY_MATERIAL MATCHES "^[0-9A-Fa-f]+$"))
  message(FATAL_ERROR "TABULON_AES_KEY_MATERIAL must be 64 hex digits or empty")
endif()
list(APPEND TABULON_SETTING_DEFINES "TABULON_AES_KEY_MATERIAL=\"${TABULON_AES_KEY_MATERIAL}\"")

function(tabulon_apply_settings target)
  target_compile_definitions(${target} PRIVATE ${TABULON_SETTING_DEFINES})
endfunction()
