# Build settings that the code reads as compile definitions (secrets moved
# out of the code, among them).  Each later module adds its cache variables
# here; the definitions reach the program's layers only.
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

# Built-in values of the user accounts: built-in user 0's name and login
# identifier, and the two service passwords.  Only the name has a built-in
# value; the others are deployment settings, empty unless set.  Their values
# are never printed (a value of the wrong form is refused without showing it).
set(TABULON_AUTH_REMOTE_NAME "remote" CACHE STRING
    "Name of built-in user 0: up to 31 ASCII letters, digits, blanks, '.', '_' or '-'")
set(TABULON_AUTH_REMOTE_LOGIN_ID "" CACHE STRING
    "Login identifier of built-in user 0: up to 15 ASCII letters or digits, or empty")
set(TABULON_AUTH_SERVICE_PASSWORD_1 "" CACHE STRING
    "First service password: 6 lower-case letters, or empty")
set(TABULON_AUTH_SERVICE_PASSWORD_2 "" CACHE STRING
    "Second service password: 12 lower-case letters, or empty")
macro(tabulon_auth_setting name characters max_length exact)
  string(LENGTH "${${name}}" tabulon_auth_length)
  if(NOT "${${name}}" MATCHES "^${characters}*$" OR tabulon_auth_length GREATER ${max_length}
     OR (${exact} AND NOT tabulon_auth_length EQUAL 0 AND NOT tabulon_auth_length EQUAL ${max_length}))
    message(FATAL_ERROR "${name} does not have the required form")
  endif()
  list(APPEND TABULON_SETTING_DEFINES "${name}=\"${${name}}\"")
endmacro()
tabulon_auth_setting(TABULON_AUTH_REMOTE_NAME "[A-Za-z0-9 ._-]" 31 FALSE)
tabulon_auth_setting(TABULON_AUTH_REMOTE_LOGIN_ID "[A-Za-z0-9]" 15 FALSE)
tabulon_auth_setting(TABULON_AUTH_SERVICE_PASSWORD_1 "[a-z]" 6 TRUE)
tabulon_auth_setting(TABULON_AUTH_SERVICE_PASSWORD_2 "[a-z]" 12 TRUE)

# Built-in entries of the network login list: the user names with their
# built-in values, and the passwords (17 and 6 lower-case letters), whose
# values are deployment settings, empty unless set; a login level each.
# Their values are never printed.
set(TABULON_LOGIN_USER0_NAME "kroadmin" CACHE STRING
    "Network login entry 0: user name, up to 63 ASCII letters, digits, blanks, '.', '_' or '-'")
set(TABULON_LOGIN_USER0_PASSWD "" CACHE STRING
    "Network login entry 0: password, 17 lower-case letters, or empty")
set(TABULON_LOGIN_USER0_LEVEL "5" CACHE STRING "Network login entry 0: login level")
set(TABULON_LOGIN_USER1_NAME "quelor" CACHE STRING
    "Network login entry 1: user name, up to 63 ASCII letters, digits, blanks, '.', '_' or '-'")
set(TABULON_LOGIN_USER1_PASSWD "" CACHE STRING
    "Network login entry 1: password, 6 lower-case letters, or empty")
set(TABULON_LOGIN_USER1_LEVEL "5" CACHE STRING "Network login entry 1: login level")
tabulon_auth_setting(TABULON_LOGIN_USER0_NAME "[A-Za-z0-9 ._-]" 63 FALSE)
tabulon_auth_setting(TABULON_LOGIN_USER0_PASSWD "[a-z]" 17 TRUE)
tabulon_auth_setting(TABULON_LOGIN_USER1_NAME "[A-Za-z0-9 ._-]" 63 FALSE)
tabulon_auth_setting(TABULON_LOGIN_USER1_PASSWD "[a-z]" 6 TRUE)
foreach(setting IN ITEMS TABULON_LOGIN_USER0_LEVEL TABULON_LOGIN_USER1_LEVEL)
  if(NOT "${${setting}}" MATCHES "^-?[0-9]+$")
    message(FATAL_ERROR "${setting} must be a whole number")
  endif()
  list(APPEND TABULON_SETTING_DEFINES "${setting}=${${setting}}")
endforeach()

function(tabulon_apply_settings target)
  target_compile_definitions(${target} PRIVATE ${TABULON_SETTING_DEFINES})
endfunction()
