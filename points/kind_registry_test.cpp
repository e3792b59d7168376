// What every kind of the registry does alike, over one row a kind: the tag
// makes its class of its type; the kind's sample record goes through the
// factory into that class on its unit (and on no other) and writes back
// line for line; a bad record prints the form's line (or none), then the
// factory's "LoadData Err" line with the class, and files nothing; a second
// point of the same identifier is refused with the registering check's line
// and the form's, unless the kind does not check identifiers.  The bad
// records: a version outside the form's (the one after its newest, a
// negative or a far one), a count of dated entries other than four, an
// entry index outside them, an end line that differs or is missing.  Each
// kind's own test file holds only what is the kind's own.
#include "points/kind_registry.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "points/core/add_rule.h"
#include "points/core/loader/point_kinds.h"
#include "points/core/point_test_support.h"
#include "points/every_section_test_support.h"
#include "points/io/nlight/nlight_task.h"
#include "points/kind/io_point_test_support.h"

namespace {

using namespace io_test;

// The unit that holds a kind's records (the zor-no).
constexpr int32_t kMainUnit = 0;
constexpr int32_t kSubUnit = 1;

// The port a sample record stands on; -1 keeps the new point's value.
struct SamplePort {
    int32_t port_type;
    int32_t port_no;
};
constexpr SamplePort kOwnPort{-1, -1};
// The network kinds are filed on a network port only.
constexpr SamplePort kNetworkPort{4, -1};
// The contact input's Remote form registers its contact on a digital port.
constexpr SamplePort kDigitalPort{1, -1};
// A lighting point stands on a lighting port, its circuit's address as the
// port number.
constexpr SamplePort kLightingPort{5, 1};

// The form prints no line of its own: only the factory's line follows.
constexpr const char* kNoLine = nullptr;
// The record holds four dated entries after their count and index.
constexpr bool kDated = true;
constexpr bool kUndated = false;
// The kind's registration does not check identifiers: a second point of one
// is filed too.
constexpr const char* kIdNotChecked = nullptr;

struct KindCase {
    const char* tag;
    const char* class_name;
    int32_t type;
    int32_t zor_no;
    SamplePort port;
    const char* version_line;  // the version lies outside the form's versions
    const char* end_line;      // the end line differs or is missing
    bool dated;
    const char* count_line;  // the count of dated entries is not 4
    const char* add_op;      // CPntManager's operation that refuses a second identifier
    const char* add_line;    // the form's line after the operation's
};

// In the factory's order.
constexpr KindCase kKindCases[] = {
    // clang-format off
    {"Ai", "CPntCoreAiLocal", 1, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of AiLocal", "Illegal End Name of AiLocal",
     kUndated, kNoLine, "AddCoreAi", "Could not Add to Manager AiLocal"},
    {"Ai-P", "CPntCoreAiProxy", 1, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of AiProxy", "Illegal End Name of AiProxy",
     kUndated, kNoLine, "AddCoreAi", "Could not Add to Manager Ai-P"},
    {"Ai-R", "CPntCoreAiRemote", 1, kSubUnit, kOwnPort,
     "Illegal Data Vaersion of AiRemote", "Illegal End Name of Ai-R",
     kUndated, kNoLine, "AddCoreAi", "Could not Add to Manager Ai-R"},
    {"Ao", "CPntCoreAoLocal", 11, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of AoLocal", "Illegal End Name of AoLocal",
     kUndated, kNoLine, "AddCoreAo", "Could not Add to Manager AoLocal"},
    {"Ao-P", "CPntCoreAoProxy", 11, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of AoProxy", "Illegal End Name of AoProxy",
     kUndated, kNoLine, "AddCoreAo", "Could not Add to Manager AoProxy"},
    {"Ao-R", "CPntCoreAoRemote", 11, kSubUnit, kOwnPort,
     "Illegal Data Vaersion of AoRemote", "Illegal End Name of AoRemote",
     kUndated, kNoLine, "AddCoreAo", "Could not Add to Manager AoRemote"},
    {"Di", "CPntCoreDiLocal", 4, kMainUnit, kOwnPort,
     "Illegal Data Version of Di", "Illegal End Name of Di",
     kDated, "Illegal DailyDataNum Di", "AddCoreDi", "Could Not Add to Manager Di"},
    {"Di-P", "CPntCoreDiProxy", 4, kMainUnit, kOwnPort,
     "Illegal Data Version of Di", "Illegal End Name of Di",
     kDated, "Illegal DailyDataNum Di-P", "AddCoreDi", "Could Not Add to Manager Di"},
    {"Di-R", "CPntCoreDiRemote", 4, kSubUnit, kDigitalPort,
     "Illegal Data Version of Di-R", "Illegal End Name of Di",
     kUndated, kNoLine, "AddCoreDi", "Could Not Add to Manager Di"},
    {"Do", "CPntCoreDoLocal", 3, kMainUnit, kOwnPort,
     "Illegal Data Version of Do", "Illegal End Name of Do",
     kDated, "Illegal DailyDataNum Do", "AddCoreDo", "Could not Add to Manager Do"},
    {"Do-P", "CPntCoreDoProxy", 3, kMainUnit, kOwnPort,
     "Illegal Data Version of Do-P", "Illegal End Name of Do-P",
     kDated, "Illegal DailyDataNum Do-P", "AddCoreDo", "Could not Add to Manager Do"},
    {"Do-R", "CPntCoreDoRemote", 3, kSubUnit, kOwnPort,
     "Illegal Data Version of Do-R", "Illegal End Name of Do-R",
     kUndated, kNoLine, "AddCoreDo", "Could not Add to Manager Do"},
    {"Pi", "CPntCorePiLocal", 5, kMainUnit, kOwnPort,
     "Illegal Version of Pi", "Illegal End Name of Pi",
     kDated, "PulseData Size Error Pi", "AddCorePi", "Could not Add to Manager Pi"},
    {"Pi-P", "CPntCorePiProxy", 5, kMainUnit, kOwnPort,
     "Illegal Version of Pi-P", "Illegal End Name of Pi-P",
     kDated, "PulseData Size Error Pi-P", "AddCorePi", "Could not Add to Manager Pi-P"},
    {"Pi-R", "CPntCorePiRemote", 5, kSubUnit, kOwnPort,
     "Illegal Version of Pi-R", "Illegal End Name of Pi-R",
     kUndated, kNoLine, "AddCorePi", "Could not Add to Manager Pi-R"},
    {"XrDi", "CPntXrDiLocal", 6, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrDi", "Illegal End Name of XrDi",
     kDated, "ReportData Size Error XrDi", "AddXrDi", "Could not Add to Manager XrDi"},
    {"XrDi-P", "CPntXrDiProxy", 6, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrDi-P", "Illegal End Name of XrDi-P",
     kDated, "ReportData Size Error XrDi-P", "AddXrDi", "Could not Add to Manager XrDi-P"},
    {"XrDi-R", "CPntXrDiRemote", 6, kSubUnit, kNetworkPort,
     "Illegal Data Version of XrDi-R", "Illegal End Name of XrDi-R",
     kUndated, kNoLine, "AddXrDi", "Could not Add to Manager XrDi-R"},
    {"XrDio", "CPntXrDioLocal", 7, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrDio", "Illegal End Name of XrDio",
     kDated, "ReportData Size Error XrDio", "AddXrDio", "Could not Add to Manager XrDio"},
    {"XrDio-P", "CPntXrDioProxy", 7, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrDio-P", "Illegal End Name of XrDio-P",
     kDated, "ReportData Size Error XrDio-P", "AddXrDio", "Could not Add to Manager XrDio-P"},
    {"XrDio-R", "CPntXrDioRemote", 7, kSubUnit, kNetworkPort,
     "Illegal Data Version of XrDio-R", "Illegal End Name of XrDio-R",
     kUndated, kNoLine, "AddXrDio", "Could not Add to Manager XrDio"},
    {"XrIn", "CPntXrInnerLocal", 9, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrInner", "Illegal End Name of XrInner",
     kDated, "ReportData Size Error XrInner", "AddXrInner", "Could not Add to Manager XrInner"},
    {"XrIn-P", "CPntXrInnerProxy", 9, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrInner-P", "Illegal End Name of XrInner-P",
     kDated, "ReportData Size Error XrInner-P", "AddXrInner", "Could not Add to Manager XrInner-P"},
    {"XrIn-R", "CPntXrInnerRemote", 9, kSubUnit, kNetworkPort,
     "Illegal Data Version of XrInner-R", "Illegal End Name of XrInner-R",
     kUndated, kNoLine, "AddXrInner", "Could not Add to Manager XrInner-R"},
    {"XrAir", "CPntXrAirhanLocal", 9, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrAirhan", "Illegal End Name of XrAirhan",
     kDated, "ReportData Size Error XrAirhan", "AddXrAirhan", "Could not Add to Manager XrAirhan"},
    {"XrAir-P", "CPntXrAirhanProxy", 9, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrAirhan-P", "Illegal End Name of XrAirhan-P",
     kDated, "ReportData Size Error XrAirhan-P",
     "AddXrAirhan", "Could not Add to Manager XrAirhan-P"},
    {"XrAir-R", "CPntXrAirhanRemote", 9, kSubUnit, kNetworkPort,
     "Illegal Data Version of XrAirhan-R", "Illegal End Name of XrAirhan-R",
     kUndated, kNoLine, "AddXrAirhan", "Could not Add to Manager XrAirhan-R"},
    {"XrChil", "CPntXrChillerLocal", 9, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrChiller-L", "Illegal End Name of XrChiller-L",
     kDated, "ReportData Size Error XrChiller-L",
     "AddXrChiller", "Could not Add to Manager XrChiller-L"},
    {"XrChil-P", "CPntXrChillerProxy", 9, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrChiller-P", "Illegal End Name of XrChiller-P",
     kDated, "ReportData Size Error XrChiller-P",
     "AddXrChiller", "Could not Add to Manager XrChiller-P"},
    {"XrChil-R", "CPntXrChillerRemote", 9, kSubUnit, kNetworkPort,
     "Illegal Data Version of XrChiller-R", "Illegal End Name of XrChiller-R",
     kUndated, kNoLine, "AddXrChiller", "Could not Add to Manager XrChiller-R"},
    {"XrVent", "CPntXrVentLocal", 9, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrVent", "Illegal End Name of XrVent",
     kDated, "ReportData Size Error XrVent", "AddXrVent", "Could not Add to Manager XrVent"},
    {"XrVent-P", "CPntXrVentProxy", 9, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrVent-P", "Illegal End Name of XrVent-P",
     kDated, "ReportData Size Error XrVent-P", "AddXrVent", "Could not Add to Manager XrVent-P"},
    {"XrVent-R", "CPntXrVentRemote", 9, kSubUnit, kNetworkPort,
     "Illegal Data Version of XrVent-R", "Illegal End Name of XrVent-R",
     kUndated, kNoLine, "AddXrVent", "Could not Add to Manager XrVent-R"},
    {"XrArvena", "CPntXrArvenaLocal", 9, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrArvenat", "Illegal End Name of XrArvena",
     kDated, kNoLine, "AddXrArvena", "Could not Add to Manager XrArvena"},
    {"XrOut", "CPntXrOuterLocal", 8, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrOuter", "Illegal End Name of XrOuter",
     kUndated, kNoLine, "AddXrOuter", "Could Not Add to Manager XrOuter"},
    {"XrOut-P", "CPntXrOuterProxy", 8, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrOuter-P", "Illegal End Name of XrOuter-P",
     kUndated, kNoLine, "AddXrOuter", "Could Not Add to Manager XrOuter-P"},
    {"XrOut-R", "CPntXrOuterRemote", 8, kSubUnit, kNetworkPort,
     "Illegal Data Version of XrOuter-R", "Illegal End Name of XrOuter-R",
     kUndated, kNoLine, "AddXrOuter", "Could Not Add to Manager XrOuter-R"},
    {"XrPi", "CPntXrPiLocal", 2, kMainUnit, kNetworkPort,
     "Illegal Version of XrPi", "Illegal End Name of XrPi",
     kDated, "PulseData Size Error XrPi", "AddXrPi", "Could not Add to Manager XrPi"},
    {"XrPi-P", "CPntXrPiProxy", 2, kMainUnit, kNetworkPort,
     "Illegal Version of XrPi", "Illegal End Name of XrPi-P",
     kDated, "PulseData Size Error XrPi-P", "AddXrPi", "Could not Add to Manager XrPi"},
    {"XrPi-R", "CPntXrPiRemote", 2, kSubUnit, kNetworkPort,
     "Illegal Version of XrPi-R", "Illegal End Name of XrPi-R",
     kUndated, kNoLine, "AddXrPi", "Could not Add to Manager XrPi-R"},
    {"XrAi", "CPntXrAiLocal", 15, kMainUnit, kNetworkPort,
     "Illegal Data Vaersion of XrAiLocal", "Illegal End Name of XrAiLocal",
     kUndated, kNoLine, "AddXrAi", "Could not Add to Manager XrAiLocal"},
    {"XrAi-P", "CPntXrAiProxy", 15, kMainUnit, kNetworkPort,
     "Illegal Data Vaersion of XrAiProxy", "Illegal End Name of XrAiProxy",
     kUndated, kNoLine, "AddXrAi", "Could not Add to Manager XrAi-P"},
    {"XrAi-R", "CPntXrAiRemote", 15, kSubUnit, kNetworkPort,
     "Illegal Data Vaersion of XrAiRemote", "Illegal End Name of XrAi-R",
     kUndated, kNoLine, "AddXrAi", "Could not Add to Manager XrAi-R"},
    {"XrAo", "CPntXrAoLocal", 17, kMainUnit, kNetworkPort,
     "Illegal Data Vaersion of XrAoLocal", "Illegal End Name of XrAoLocal",
     kUndated, kNoLine, "AddXrAo", "Could not Add to Manager XrAoLocal"},
    {"XrAo-P", "CPntXrAoProxy", 17, kMainUnit, kNetworkPort,
     "Illegal Data Vaersion of XrAoProxy", "Illegal End Name of XrAoProxy",
     kUndated, kNoLine, "AddXrAo", "Could not Add to Manager XrAoProxy"},
    {"XrAo-R", "CPntXrAoRemote", 17, kSubUnit, kNetworkPort,
     "Illegal Data Vaersion of XrAoRemote", "Illegal End Name of XrAoRemote",
     kUndated, kNoLine, "AddXrAo", "Could not Add to Manager XrAo-R"},
    {"NLight", "CPntNLightLocal", 10, kMainUnit, kLightingPort,
     "Illegal Data Version of NLight", "Illegal End Name of NLight",
     kDated, "ReportData Size Error NLight", "AddNLight", "Could not Add to Manager NLight"},
    {"NLight-P", "CPntNLightProxy", 10, kMainUnit, kLightingPort,
     "Illegal Data Version of NLight-P", "Illegal End Name of NLight-P",
     kDated, "ReportData Size Error NLight-P", "AddNLight", "Could not Add to Manager NLight-P"},
    {"NLight-R", "CPntNLightRemote", 10, kSubUnit, kLightingPort,
     "Illegal Data Version of NLight-R", "Illegal End Name of NLight-R",
     kUndated, kNoLine, "AddNLight", "Could not Add to Manager NLight"},
    {"RS485", "CPntRS485", 12, kMainUnit, kOwnPort,
     "Illegal Data Version of RS485", "Illegal End Name of RS485",
     kUndated, kNoLine, "AddRS485", "Could Not Add to Manager RS485"},
    {"PseudoAi", "CPntPseudoAiLocal", 16, kMainUnit, kOwnPort,
     "Illegal Data Version of PseudoAiLocal", "Illegal End Name of PseudoAiLocal",
     kUndated, kNoLine, "AddPAi", "Could not Add to Manager PseudoAiLocal"},
    {"PseudoAi-P", "CPntPseudoAiProxy", 16, kMainUnit, kOwnPort,
     "Illegal Data Version of PseudoAiProxy", "Illegal End Name of PseudoAiProxy",
     kUndated, kNoLine, "AddPAi", "Could not Add to Manager PseudoAi-P"},
    {"PseudoAi-R", "CPntPseudoAiRemote", 16, kSubUnit, kOwnPort,
     kNoLine, kNoLine,
     kUndated, kNoLine, "AddPAi", "Could not Add to Manager Pseudo Ai-R"},
    {"Showcase", "CPntShowcaseLocal", 18, kMainUnit, kOwnPort,
     "Illegal Data Version of ShowcaseLocal", "Illegal End Name of ShowcaseLocal",
     kUndated, kNoLine, "AddShowcase", "Could not Add to Manager Showcase"},
    {"XrDefrost", "CPntXrDefrostLocal", 19, kMainUnit, kNetworkPort,
     "Illegal Data Version of XrDefrost", "Illegal End Name of XrDefrost",
     kUndated, kNoLine, "AddXrDefrost", "Could not Add to Manager XrDefrost"},
    {"SeqAi", "CPntSeqAiLocal", 20, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of SeqAiLocal", "Illegal End Name of AiLocal",
     kUndated, kNoLine, kIdNotChecked, kNoLine},
    {"SeqAo", "CPntSeqAoLocal", 21, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of SeqAoLocal", "Illegal End Name of SeqAoLocal",
     kUndated, kNoLine, kIdNotChecked, kNoLine},
    {"SeqDi", "CPntSeqDiLocal", 22, kMainUnit, kOwnPort,
     "Illegal Data Version of SeqDi", "Illegal End Name of SeqDi",
     kDated, "ReportData Size Error SeqDi", kIdNotChecked, kNoLine},
    {"SeqDio", "CPntSeqDioLocal", 23, kMainUnit, kOwnPort,
     "Illegal Data Version of SeqDio", "Illegal End Name of SeqDio",
     kDated, "ReportData Size Error SeqDio", kIdNotChecked, kNoLine},
    {"VirtualPi", "CPntVirtualPiLocal", 24, kMainUnit, kOwnPort,
     "Illegal Version of VirtualPi", "Illegal End Name of VirtualPi",
     kDated, "PulseData Size Error VirtualPi",
     "AddVirtualPi", "Could not Add to Manager VirtualPi"},
    {"VirtualPi-P", "CPntVirtualPiProxy", 24, kMainUnit, kOwnPort,
     "Illegal Version of VirtualPi-P", "Illegal End Name of VirtualPi-P",
     kDated, "PulseData Size Error VirtualPi-P",
     "AddVirtualPi", "Could not Add to Manager VirtualPi-P"},
    {"VirtualPi-R", "CPntVirtualPiRemote", 24, kSubUnit, kOwnPort,
     "Illegal Version of VirtualPi-R", "Illegal End Name of VirtualPi-R",
     kUndated, kNoLine, "AddVirtualPi", "Could not Add to Manager VirtualPi-R"},
    {"PseudoDi", "CPntPseudoDiLocal", 25, kMainUnit, kOwnPort,
     "Illegal Data Version of Pseudo Di", "Illegal End Name of Pseudo Di",
     kDated, "Illegal DailyDataNum Pseudo Di", "AddPDi", "Could Not Add to Manager Pseudo Di"},
    {"PseudoDi-P", "CPntPseudoDiProxy", 25, kMainUnit, kOwnPort,
     "Illegal Data Version of PseudoDi-P", "Illegal End Name of PseudoDi-P",
     kDated, "Illegal DailyDataNum PseudoDi-P", "AddPDi", "Could Not Add to Manager Pseudo Di"},
    {"PseudoDi-R", "CPntPseudoDiRemote", 25, kSubUnit, kOwnPort,
     "Illegal Data Version of PseudoDi-R", "Illegal End Name of PseudoDi-R",
     kUndated, kNoLine, "AddPDi", "Could Not Add to Manager Pseudo Di"},
    {"WagoAi", "CPntWagoAiLocal", 29, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of WagoAiLocal", "Illegal End Name of AiLocal",
     kUndated, kNoLine, kIdNotChecked, kNoLine},
    {"WagoAo", "CPntWagoAoLocal", 28, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of WagoAoLocal", "Illegal End Name of WagoAoLocal",
     kUndated, kNoLine, kIdNotChecked, kNoLine},
    {"WagoDi", "CPntWagoDiLocal", 27, kMainUnit, kOwnPort,
     "Illegal Data Version of WagoDi", "Illegal End Name of WagoDi",
     kDated, "ReportData Size Error WagoDi", kIdNotChecked, kNoLine},
    {"WagoDio", "CPntWagoDioLocal", 26, kMainUnit, kOwnPort,
     "Illegal Data Version of WagoDio", "Illegal End Name of WagoDio",
     kDated, "ReportData Size Error WagoDio", kIdNotChecked, kNoLine},
    {"WagoPi", "CPntWagoPiLocal", 30, kMainUnit, kOwnPort,
     "Illegal Version of WagoPi", "Illegal End Name of WagoPi",
     kDated, "PulseData Size Error WagoPi", kIdNotChecked, kNoLine},
    {"BACnetAi", "CPntBACnetAiLocal", 33, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of BACnetAiLocal", "Illegal End Name of BACnetAiLocal",
     kUndated, kNoLine, "AddBACnetAi", "Could not Add to Manager BACnetAiLocal"},
    {"BACnetAo", "CPntBACnetAoLocal", 34, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of BACnetAoLocal", "Illegal End Name of BACnetAoLocal",
     kUndated, kNoLine, "AddBACnetAo", "Could not Add to Manager BACnetAoLocal"},
    {"BACnetDi", "CPntBACnetDiLocal", 31, kMainUnit, kOwnPort,
     "Illegal Data Version of BACnetDi", "Illegal End Name of BACnetDi",
     kDated, "ReportData Size Error BACnetDi", "AddBACnetDi", "Could not Add to Manager BACnetDi"},
    {"BACnetDio", "CPntBACnetDioLocal", 32, kMainUnit, kOwnPort,
     "Illegal Data Version of BACnetDio", "Illegal End Name of BACnetDio",
     kDated, "ReportData Size Error BACnetDio",
     "AddBACnetDio", "Could not Add to Manager BACnetDio"},
    {"BACnetMi", "CPntBACnetMiLocal", 38, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of BACnetMiLocal", "Illegal End Name of BACnetMiLocal",
     kUndated, kNoLine, "AddBACnetMi", "Could not Add to Manager BACnetMiLocal"},
    {"BACnetMo", "CPntBACnetMoLocal", 39, kMainUnit, kOwnPort,
     "Illegal Data Vaersion of BACnetMoLocal", "Illegal End Name of BACnetMoLocal",
     kUndated, kNoLine, "AddBACnetMo", "Could not Add to Manager BACnetMoLocal"},
    // clang-format on
};

// The identifier of every sample record.
constexpr int32_t kSampleId = 7;

// The lines of a record, each without its LF, and back.
std::vector<std::string> LinesOf(const std::string& record) {
    std::vector<std::string> lines;
    std::istringstream in(record);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string record;
    for (const std::string& line : lines) {
        record += line + "\n";
    }
    return record;
}

// The lines of a record: ":S", the tag, the version, the sections, ":" with
// the tag.  The "PCom" section comes first: ":S", "PCom", its version, then
// its fields.
constexpr size_t kVersionLine = 2;
constexpr size_t kPComVersionLine = 5;
enum PComField : size_t {
    kPComId = 1,
    kPComPortType = 8,
    kPComPortNo = 9,
};

void SetPCom(std::vector<std::string>& lines, PComField field, int64_t value) {
    lines.at(kPComVersionLine + field) = std::to_string(value);
}

// The line of the dated entries' count: two lines before the "D" or "P"
// series that the count and the index precede; 0 when there is none.
size_t CountLineOf(const std::vector<std::string>& lines) {
    for (size_t k = kPComVersionLine; k + 1 < lines.size(); ++k) {
        if (lines[k] == ":S" && (lines[k + 1] == "D" || lines[k + 1] == "P")) {
            return k - 2;
        }
    }
    return 0;
}

// What the factory prints for a record the form refused after its line.
std::string RefusalOf(const KindCase& row, const char* form_line) {
    std::string out = form_line != nullptr ? std::string(form_line) + "\n" : "";
    return out + "LoadData Err " + row.class_name + "\n";
}

class KindRegistryTest : public IoPointTest {
protected:
    // The points go, and with them the lighting circuits' addresses that
    // the lighting task holds.
    void ForgetPoints() {
        manager_->Clear();
        CNLightTask::ResetAddresses();
    }

    // The kind's sample record: that of a new point of the kind, with the
    // sample identifier and the kind's port.
    std::vector<std::string> SampleLines(const KindCase& row) {
        const PointKind* kind = FindPointKind((std::string(row.tag) + "\n").c_str());
        if (kind == nullptr || kind->make == nullptr) {
            ADD_FAILURE() << row.tag << ": no maker";
            return {};
        }
        std::unique_ptr<CMiraPoint> made(kind->make());
        std::vector<std::string> lines = LinesOf(SavedRecord(*made));
        if (lines.size() <= kPComVersionLine + kPComPortNo ||
            lines[kPComVersionLine - 1] != "PCom") {
            ADD_FAILURE() << row.tag << ": no PCom section first";
            return {};
        }
        SetPCom(lines, kPComId, kSampleId);
        if (row.port.port_type >= 0) {
            SetPCom(lines, kPComPortType, row.port.port_type);
        }
        if (row.port.port_no >= 0) {
            SetPCom(lines, kPComPortNo, row.port.port_no);
        }
        return lines;
    }

    // The record goes through the factory on the kind's unit and is refused
    // with the form's line, then the factory's; nothing is filed.
    void ExpectRefused(const KindCase& row, const std::string& what,
                       const std::vector<std::string>& lines, const char* form_line) {
        SCOPED_TRACE(std::string(row.tag) + ": " + what);
        fatal_calls_ = 0;
        const FactoryLoad loaded = ThroughFactory(Joined(lines), row.zor_no);
        EXPECT_EQ(loaded.code, 8);
        EXPECT_EQ(loaded.out, RefusalOf(row, form_line));
        EXPECT_EQ(manager_->FindPointById(kSampleId), nullptr);
        // The refusal is the loader's, not a fatal error of a section.
        EXPECT_EQ(fatal_calls_, 0);
        ForgetPoints();
    }
};

TEST_F(KindRegistryTest, EveryKindHasOneRowWithItsClassTypeAndUnit) {
    ASSERT_EQ(std::size(kKindCases), static_cast<size_t>(GetPointKindCount()));
    const PointKind* kinds = GetPointKinds();
    std::set<std::string> tags;
    for (int32_t i = 0; i < GetPointKindCount(); ++i) {
        const KindCase& row = kKindCases[i];
        SCOPED_TRACE(row.tag);
        EXPECT_TRUE(tags.insert(row.tag).second);
        EXPECT_STREQ(kinds[i].tag, row.tag);
        const PointKind* kind = FindPointKind((std::string(row.tag) + "\n").c_str());
        ASSERT_NE(kind, nullptr);
        EXPECT_STREQ(kind->class_name, row.class_name);
        EXPECT_EQ(kind->add->type, row.type);
        EXPECT_EQ(kind->role, row.zor_no == kMainUnit ? UnitRole::kMain : UnitRole::kSub);
    }
}

// The class name as the Itanium mangling spells a class of the global
// namespace: its length, then the name.
std::string MangledClass(const char* name) {
    return std::to_string(std::char_traits<char>::length(name)) + name;
}

// Every framed section that a new point of a kind writes is one of the
// text-block format's own or one the registry lists, so the frame rules and
// the fuzz target reach it.
TEST_F(KindRegistryTest, EverySectionAKindWritesIsListed) {
    std::set<std::string> listed;
    for (const textblock_testing::FrameCase& c : textblock_testing::EverySection()) {
        listed.insert(c.name);
    }
    const PointKind* kinds = GetPointKinds();
    for (int32_t i = 0; i < GetPointKindCount(); ++i) {
        SCOPED_TRACE(kinds[i].tag);
        std::unique_ptr<CMiraPoint> made(kinds[i].make());
        const std::vector<std::string> lines = LinesOf(SavedRecord(*made));
        // The record's own frame (":S" and the tag) first, then its sections.
        for (size_t k = 2; k + 1 < lines.size(); ++k) {
            if (lines[k] == ":S") {
                EXPECT_TRUE(listed.count(lines[k + 1]) == 1) << lines[k + 1];
            }
        }
    }
}

TEST_F(KindRegistryTest, EveryTagMakesItsClassOfItsType) {
    for (const KindCase& row : kKindCases) {
        SCOPED_TRACE(row.tag);
        const PointKind* kind = FindPointKind((std::string(row.tag) + "\n").c_str());
        ASSERT_NE(kind, nullptr);
        // The factory calls the maker of every tag it finds.
        ASSERT_NE(kind->make, nullptr);
        std::unique_ptr<CMiraPoint> made(kind->make());
        ASSERT_NE(made, nullptr);
        const CMiraPoint& point = *made;
        EXPECT_EQ(std::string(typeid(point).name()), MangledClass(row.class_name));
        EXPECT_EQ(made->GetType(), row.type);
    }
}

TEST_F(KindRegistryTest, EverySampleGoesThroughTheFactoryOnItsUnitAndWritesBackLineForLine) {
    for (const KindCase& row : kKindCases) {
        SCOPED_TRACE(row.tag);
        const std::string sample = Joined(SampleLines(row));
        ASSERT_FALSE(sample.empty());
        // Once through the factory, the sample is what a stored point of the
        // kind writes (the loader sets what a new point leaves open, as the
        // analog inputs' trend buffer).
        const FactoryLoad first = ThroughFactory(sample, row.zor_no);
        ASSERT_EQ(first.code, 0) << first.out;
        EXPECT_EQ(first.out, "");
        CMiraPoint* filed = manager_->FindPointById(kSampleId);
        ASSERT_NE(filed, nullptr);
        const std::string stored = SavedRecord(*filed);
        ForgetPoints();
        const FactoryLoad again = ThroughFactory(stored, row.zor_no);
        ASSERT_EQ(again.code, 0) << again.out;
        EXPECT_EQ(again.out, "");
        filed = manager_->FindPointById(kSampleId);
        ASSERT_NE(filed, nullptr);
        EXPECT_EQ(std::string(typeid(*filed).name()), MangledClass(row.class_name));
        EXPECT_EQ(SavedRecord(*filed), stored);
        ForgetPoints();
        // Any sub unit holds the Remote forms, not only the first.
        if (row.zor_no == kSubUnit) {
            EXPECT_EQ(ThroughFactory(stored, kSubUnit + 1).code, 0);
            EXPECT_NE(manager_->FindPointById(kSampleId), nullptr);
            ForgetPoints();
        }
        // A unit of the other role makes nothing of the tag and says nothing.
        const int32_t other = row.zor_no == kMainUnit ? kSubUnit : kMainUnit;
        const FactoryLoad refused = ThroughFactory(stored, other);
        EXPECT_EQ(refused.code, 6);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(manager_->FindPointById(kSampleId), nullptr);
        ForgetPoints();
    }
}

// The Remote forms, and only they, keep the run state they have: each runs
// from its load on.
TEST_F(KindRegistryTest, TheRemoteFormsRunFromTheirLoad) {
    for (const KindCase& row : kKindCases) {
        SCOPED_TRACE(row.tag);
        ASSERT_EQ(ThroughFactory(Joined(SampleLines(row)), row.zor_no).code, 0);
        CMiraPoint* filed = manager_->FindPointById(kSampleId);
        ASSERT_NE(filed, nullptr);
        const bool remote = row.zor_no == kSubUnit;
        EXPECT_EQ(filed->GetRunStart() == RunStart::kNone, remote);
        if (remote) {
            EXPECT_EQ(filed->GetRunState(), RunState::kRunning);
        }
        ForgetPoints();
    }
}

// A form registers by the rule of the registry line of its tag; a tag that
// no line has files nothing and asks the manager nothing.
TEST_F(KindRegistryTest, AFormRegistersByTheRuleOfItsTagsLine) {
    auto point = std::make_unique<TestPoint>(kTypeCoreDi, kSampleId);
    point->At(0, 1, 0, 1);
    FormTexts texts{"NoSuchKind", nullptr, nullptr, nullptr, nullptr};
    testing::internal::CaptureStdout();
    EXPECT_EQ(AddPointByKindRule(point.get(), texts), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(manager_->FindPointById(kSampleId), nullptr);
    // Under the tag of another type's line the point is refused by that
    // line's rule.
    texts.tag = "Do";
    testing::internal::CaptureStdout();
    EXPECT_EQ(AddPointByKindRule(point.get(), texts), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ILLEGAL Type CPntManager::AddCoreDo\n");
    texts.tag = "Di-P";
    EXPECT_EQ(AddPointByKindRule(point.get(), texts), 1);
    EXPECT_EQ(manager_->FindPointById(kSampleId), point.release());
    ForgetPoints();
}

TEST_F(KindRegistryTest, EveryBadRecordPrintsTheFormsLineThenTheFactorysAndFilesNothing) {
    for (const KindCase& row : kKindCases) {
        const std::vector<std::string> sample = SampleLines(row);
        ASSERT_FALSE(sample.empty()) << row.tag;
        // The sample is written in the form's newest version: the next is
        // refused, and so are a negative and a far one.
        const std::string next = std::to_string(std::stoi(sample[kVersionLine]) + 1);
        for (const std::string& version : {next, std::string("-1"), std::string("99")}) {
            std::vector<std::string> lines = sample;
            lines[kVersionLine] = version;
            ExpectRefused(row, "version " + version, lines, row.version_line);
        }
        std::vector<std::string> lines = sample;
        lines.back() = ":" + std::string(row.tag) + "X";
        ExpectRefused(row, "another end line", lines, row.end_line);
        lines.pop_back();
        ExpectRefused(row, "no end line", lines, row.end_line);

        const size_t count_line = CountLineOf(sample);
        EXPECT_EQ(count_line != 0, row.dated) << row.tag;
        if (count_line == 0) {
            continue;
        }
        ASSERT_EQ(sample[count_line], "4") << row.tag;
        for (const char* count : {"3", "5"}) {
            lines = sample;
            lines[count_line] = count;
            ExpectRefused(row, std::string("count ") + count, lines, row.count_line);
        }
        // An entry index outside the four entries is refused without a line.
        for (const char* index : {"-1", "4"}) {
            lines = sample;
            lines[count_line + 1] = index;
            ExpectRefused(row, std::string("index ") + index, lines, kNoLine);
        }
    }
}

TEST_F(KindRegistryTest, ASecondPointOfAnIdentifierIsRefusedByTheRegistration) {
    for (const KindCase& row : kKindCases) {
        SCOPED_TRACE(row.tag);
        const std::string sample = Joined(SampleLines(row));
        ASSERT_EQ(ThroughFactory(sample, row.zor_no).code, 0);
        CMiraPoint* first = manager_->FindPointById(kSampleId);
        const FactoryLoad twin = ThroughFactory(sample, row.zor_no);
        // The registry's add rule is the one the kind registers by, of the
        // kind's type.
        const AddRule& rule = *FindPointKind((std::string(row.tag) + "\n").c_str())->add;
        EXPECT_EQ(rule.type, row.type);
        EXPECT_EQ((rule.checks & kAddCheckId) != 0, row.add_op != kIdNotChecked);
        if (row.add_op != kIdNotChecked) {
            EXPECT_EQ(std::string(rule.op), std::string("CPntManager::") + row.add_op);
        }
        if (row.add_op == kIdNotChecked) {
            EXPECT_EQ(twin.code, 0);
            EXPECT_EQ(twin.out, "");
            EXPECT_EQ(manager_->GetAllPoints().GetSize(), 2);
        } else {
            EXPECT_EQ(twin.code, 8);
            EXPECT_EQ(twin.out, std::string("Dup ID CPntManager::") + row.add_op + "\n" +
                                    RefusalOf(row, row.add_line));
            EXPECT_EQ(manager_->GetAllPoints().GetSize(), 1);
        }
        EXPECT_EQ(manager_->FindPointById(kSampleId), first);
        ForgetPoints();
    }
}

}  // namespace
