/*
 * Holds the keyword tables and maps one running index onto them. Keyword takes the four leading
 * texts first, then the header sections, the data sections and the columns, subtracting the size
 * of each group it passes. The tables are compile-time constants, so a lookup works even while
 * other static objects are being made.
 */
#include "points/core/mgmt_csv/mgmt_pt_csv_vocabulary.h"

namespace mgmt_pt_csv {

// The header's extern declaration gives these constants external linkage; without it a constexpr
// array would be private to this file. A missing entry would still compile and leave an empty text
// at the end.
constexpr std::u16string_view kHeaderSections[kSectionKinds] = {
    u"DI-H",           u"PI-H",           u"EXTERNALAI-H",  u"EXTERNALAO-H", u"XrDI-H",
    u"XrDIO-H",        u"EXTERNALDI-H",   u"EXTERNALDIO-H", u"EXTERNALPI-H", u"IN-H",
    u"OUT-H",          u"INTERNALAI-H",   u"HRV-H",         u"CHIL-H",       u"INTERNALPI-H",
    u"BACNETCLIENT-H", u"BACNETSERVER-H", u"BACNETDI-H",    u"BACNETDIO-H",  u"BACNETAI-H",
    u"BACNETAO-H",
};

// Must keep the order of kHeaderSections, because one index names the same kind in both.
constexpr std::u16string_view kDataSections[kSectionKinds] = {
    u"DI-D",           u"PI-D",           u"EXTERNALAI-D",  u"EXTERNALAO-D", u"XrDI-D",
    u"XrDIO-D",        u"EXTERNALDI-D",   u"EXTERNALDIO-D", u"EXTERNALPI-D", u"IN-D",
    u"OUT-D",          u"INTERNALAI-D",   u"HRV-D",         u"CHIL-D",       u"INTERNALPI-D",
    u"BACNETCLIENT-D", u"BACNETSERVER-D", u"BACNETDI-D",    u"BACNETDIO-D",  u"BACNETAI-D",
    u"BACNETAO-D",
};

// The position is the column's identity: UNITSTR stands at 32 and at 35, so a search by text
// cannot tell the two apart.
constexpr std::u16string_view kColumns[kColumnCount] = {
    u"POINTID",
    u"NAME",
    u"DETAILEDINFO",
    u"EQNAME",
    u"EQCODE",
    u"CAPCODE",
    u"PROHIBITOP",
    u"PORTNO",
    u"ADDRESS1",
    u"ADDRESS2",
    u"STARTSTOPMON",
    u"NORMALABNORMALMON",
    u"STARTSTOP",
    u"STARTSTOPADDR1",
    u"STARTSTOPADDR2",
    u"ICON",
    u"ANADDR",
    u"COMMONLV",
    u"DIMODE",
    u"CPTYPE",
    u"LATEROPE",
    u"ABNORMALOP",
    u"STARTFAIL",
    u"MONITORIN",
    u"FORCEDTERM",
    u"OUTPUTSWITCH",
    u"ABNORMAL INPUT",
    u"STARTSTOP FAILURE",
    u"OUTPUTSPECCONTACT",
    u"PVAL",
    u"PCONST",
    u"PRATIO",
    u"UNITSTR",
    u"CFA",
    u"CFB",
    u"UNITSTR",
    u"TARGETID",
    u"TARGETTYPE",
    u"ANALOGTYPE",
    u"UNIT TYPE",
    u"MARGIN",
    u"UPPERVAL",
    u"LOWERVAL",
    u"ULMMONLV",
    u"LLMMONLV",
    u"SENSOR",
    u"MINVAL",
    u"MAXVAL",
    u"TERMMINVAL",
    u"TERMMAXVAL",
    u"OPMINVAL",
    u"OPMAXVAL",
    u"OPUNIT",
    u"VMODE",
    u"FRESHENUP",
    u"AUTOVOL",
    u"PROTOCOL",
    u"CLIENTINST",
    u"APDU_TIMEOUT",
    u"APDU_RETRY",
    u"SEG_TIMEOUT",
    u"ADJUST_TIME",
    u"PRIORITY",
    u"SERVERINST",
    u"POLLCYC",
    u"RP_RPM",
    u"SCOV",
    u"STATOBJTYPE",
    u"STATOBJINST",
    u"OPOBJTYPE",
    u"OPOBJINST",
    u"ERROBJTYPE",
    u"ERROBJINST",
};

std::u16string_view Keyword(int32_t index) {
    constexpr std::u16string_view kLeading[] = {kValueOne, kValueZero, kFileTitle,
                                                kAvailablePointId};
    constexpr int32_t kLeadingCount = 4;
    // Both ends are checked here, so the steps below need no further range check.
    if (index < 0 || index >= kKeywordCount) {
        return {};
    }
    if (index < kLeadingCount) {
        return kLeading[index];
    }
    // From here the index counts within the remaining groups. Keyword 72 becomes 68, then 47 past
    // the headers, then 26 past the data sections, which is "ABNORMAL INPUT".
    index -= kLeadingCount;
    if (index < kSectionKinds) {
        return kHeaderSections[index];
    }
    index -= kSectionKinds;
    if (index < kSectionKinds) {
        return kDataSections[index];
    }
    return kColumns[index - kSectionKinds];
}

}  // namespace mgmt_pt_csv
