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

# Built-in secrets of the controller's logins.  Each is a deployment setting
# whose default is the built-in value where one exists; where only the form
# is known (the passwords, the account identifier and the service passwords)
# the default is empty.  Texts are printable ASCII without quote or backslash,
# so that they can stand in a C string; none is ever printed by the program.
#   network login list, entries 0 and 1: name, password (at most 63
#   characters each) and login level;
#   accounts: user 0's login identifier (at most 15 letters or digits) and
#   the two service passwords (6 and 12 lower-case letters).
set(TABULON_LOGIN_USER0_NAME "kroadmin" CACHE STRING "Network login entry 0: user name")
set(TABULON_LOGIN_USER0_PASSWD "" CACHE STRING "Network login entry 0: password (17 lower-case letters)")
set(TABULON_LOGIN_USER0_LEVEL "5" CACHE STRING "Network login entry 0: login level")
set(TABULON_LOGIN_USER1_NAME "quelor" CACHE STRING "Network login entry 1: user name")
set(TABULON_LOGIN_USER1_PASSWD "" CACHE STRING "Network login entry 1: password (6 lower-case letters)")
set(TABULON_LOGIN_USER1_LEVEL "5" CACHE STRING "Network login entry 1: login level")
set(TABULON_AUTH_LOGIN_ID "" CACHE STRING "Built-in login identifier of user 0 (at most 15 letters or digits)")
set(TABULON_AUTH_SERVICE_PASSWD1 "" CACHE STRING "First built-in service password (6 lower-case letters)")
set(TABULON_AUTH_SERVICE_PASSWD2 "" CACHE STRING "Second built-in service password (12 lower-case letters)")
foreach(setting IN ITEMS TABULON_LOGIN_USER0_NAME TABULON_LOGIN_USER0_PASSWD
                         TABULON_LOGIN_USER1_NAME TABULON_LOGIN_USER1_PASSWD
                         TABULON_AUTH_LOGIN_ID TABULON_AUTH_SERVICE_PASSWD1
                         TABULON_AUTH_SERVICE_PASSWD2)
  string(LENGTH "${${setting}}" tabulon_setting_length)
  if(tabulon_setting_length GREATER 63 OR NOT "${${setting}}" MATCHES "^[]-~ !#-[]*$")
    message(FATAL_ERROR "${setting} must be at most 63 printable ASCII characters without quote or backslash")
  endif()
  list(APPEND TABULON_SETTING_DEFINES "${setting}=\"${${setting}}\"")
endforeach()
foreach(setting IN ITEMS TABULON_LOGIN_USER0_LEVEL TABULON_LOGIN_USER1_LEVEL)
  if(NOT "${${setting}}" MATCHES "^-?[0-9]+$")
    message(FATAL_ERROR "${setting} must be a whole number")
  endif()
  list(APPEND TABULON_SETTING_DEFINES "${setting}=${${setting}}")
endforeach()

function(tabulon_apply_settings target)
  target_compile_definitions(${target} PRIVATE ${TABULON_SETTING_DEFINES})
endfunction()
