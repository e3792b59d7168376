/*
 * Turns four build settings into the texts the accounts start from, and checks the form of a login
 * identifier. Each getter returns a string literal, which lasts as long as the program and must
 * not be freed.
 */
#include "stores/accounts/auth_builtin.h"

// The build passes these as quoted texts; a build without the settings gets
// the built-in name and no secrets.
#ifndef TABULON_AUTH_REMOTE_NAME
#define TABULON_AUTH_REMOTE_NAME "remote"
#endif
#ifndef TABULON_AUTH_REMOTE_LOGIN_ID
#define TABULON_AUTH_REMOTE_LOGIN_ID ""
#endif
#ifndef TABULON_AUTH_SERVICE_PASSWORD_1
#define TABULON_AUTH_SERVICE_PASSWORD_1 ""
#endif
#ifndef TABULON_AUTH_SERVICE_PASSWORD_2
#define TABULON_AUTH_SERVICE_PASSWORD_2 ""
#endif

namespace {

constexpr int32_t kLoginIdMax = 15;

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

const char16_t* AuthBuiltinRemoteName() {
    // Adjacent literals are joined and the u prefix applies to the whole, so the setting has to be
    // a plain quoted text without a prefix.
    return u"" TABULON_AUTH_REMOTE_NAME;
}

const char* AuthBuiltinLoginId() {
    return TABULON_AUTH_REMOTE_LOGIN_ID;
}

const char* AuthBuiltinServicePassword1() {
    return TABULON_AUTH_SERVICE_PASSWORD_1;
}

const char* AuthBuiltinServicePassword2() {
    return TABULON_AUTH_SERVICE_PASSWORD_2;
}

// The length is tested first, so a long text is refused before its characters are looked at. An
// empty text passes; "abc1" passes and "a-b" does not.
bool IsAuthLoginIdentifier(const char* text) {
    const int32_t length = CBasicStr<char>::TextLength(text);
    if (length > kLoginIdMax) {
        return false;
    }
    for (int32_t i = 0; i < length; ++i) {
        if (!IsAsciiLetterOrDigit(text[i])) {
            return false;
        }
    }
    return true;
}
