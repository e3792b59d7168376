#include "app/history_export/job_history_output_csv.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "app/ordered_chunks.h"
#include "app/run_causes.h"
#include "foundation/base/run_notes.h"
#include "foundation/files/codepage.h"
#include "foundation/format/date_time_format.h"
#include "foundation/messages/current_user_prefs.h"
#include "foundation/messages/string_manager.h"
#include "history/account_queries.h"
#include "history/message_text.h"

namespace {

constexpr int32_t kRootKindExport = 0;

// The message numbers of the header.
constexpr int32_t kMessageControllerName = 999;
constexpr int32_t kMessageExportDate = 4262;
constexpr int32_t kMessageVersion = 4263;
// "No." and the column titles of the records, in column order.
constexpr int32_t kColumnTitles[] = {48, 4265, 733,  3269, 3270, 2045,
                                     87, 3271, 3272, 3376, 2882, 4062};
constexpr int32_t kColumnCount = sizeof(kColumnTitles) / sizeof(kColumnTitles[0]);
static_assert(kColumnCount == kHistoryCellCount + 1);

CBasicStr<char16_t> Text(const std::u16string& text) {
    return CBasicStr<char16_t>(text.c_str(), static_cast<int32_t>(text.size()));
}

}  // namespace

CJobHistoryOutputCsv::CJobHistoryOutputCsv() {
    Reset();
}

CJobHistoryOutputCsv::~CJobHistoryOutputCsv() {
    Reset();
}

int32_t CJobHistoryOutputCsv::Execute(int32_t export_time, int32_t period_start, int32_t period_end,
                                      const std::u16string& controller_name,
                                      const std::u16string& version_text, int32_t user_no,
                                      const CHistoryDumpLines* lines, std::u16string* file_name) {
    m_nExportTime = export_time;
    m_nPeriodStart = period_start;
    m_nPeriodEnd = period_end;
    m_ControllerName = controller_name;
    m_VersionText = version_text;
    m_nUserNo = user_no;
    m_pLines = lines;
    m_pFileName = file_name;
    if (m_pFileName != nullptr) {
        m_pFileName->clear();
    }
    const int32_t code = Run();
    m_pLines = nullptr;  // the lines live no longer than the call
    return code;
}

int32_t CJobHistoryOutputCsv::Run() {
    try {
        return RunSteps();
    } catch (const std::exception&) {
        // Memory ran out: an output failure like any other.
        NoteMemoryCause("the history export wrote its rows");
        Abort();
        return kHistoryExportFailed;
    }
}

int32_t CJobHistoryOutputCsv::RunSteps() {
    m_nRowNumber = 1;
    m_nRefused = -1;
    HistoryGetUserPrefs(m_nUserNo, &m_Prefs);
    HistoryUserInfo_t user;
    if (HistoryGetUserInfo(m_nUserNo, &user) != kAccountFound) {
        run_notes::NoteCause("user " + std::to_string(m_nUserNo) + " has no account");
        return kHistoryExportFailed;
    }

    m_pStream = std::make_unique<CUtlLFSExport>(kRootKindExport);
    CBasicStr<char16_t> wide_name(u"History_");
    wide_name += FormatDateCompactOf(m_nPeriodStart, m_Prefs);
    wide_name += CBasicStr<char16_t>(u"-");
    wide_name += FormatDateCompactOf(m_nPeriodEnd, m_Prefs);
    wide_name += CBasicStr<char16_t>(u".csv");
    const CBasicStr<char> name = WideToLatin1(wide_name);
    m_OutputPath.SetText(CUtlLFSExport::GetRootPath(kRootKindExport));
    m_OutputPath += name;

    const CBasicStr<char16_t> shown = Latin1ToWide(name);
    m_OutputName.assign(shown.GetString(), static_cast<size_t>(shown.GetLength()));
    if (m_pStream->Open(name.GetString(), "w") != 0) {
        NoteWriteFailure();
        Reset();
        return kHistoryExportFailed;
    }
    if (m_pFileName != nullptr) {
        *m_pFileName = m_OutputName;
    }
    m_bOpen = true;

    int32_t code = WriteHeader();
    if (code == kHistoryExportDone) {
        code = WriteRecords();
    }
    if (code != kHistoryExportDone) {
        // Nothing of a failed run reaches the target.
        Abort();
        return code;
    }
    if (m_pStream->Close() != 0) {
        NoteWriteFailure();
        Abort();
        return kHistoryExportFailed;
    }
    SetProgress(100);
    Reset();
    return kHistoryExportDone;
}

bool CJobHistoryOutputCsv::WriteRow() {
    if (m_pStream != nullptr && WriteCsvRow(*m_pStream, m_Row, m_Prefs)) {
        return true;
    }
    NoteWriteFailure();
    return false;
}

std::u16string CJobHistoryOutputCsv::OutputName() const {
    return m_OutputName;
}

void CJobHistoryOutputCsv::NoteWriteFailure() const {
    NoteOutputCause(m_OutputName,
                    m_pStream != nullptr ? m_pStream->LastError() : platform::HostError{});
}

void CJobHistoryOutputCsv::NoteNoWorker() {
    NoteMemoryCause("the history export started its workers");
}

int32_t CJobHistoryOutputCsv::WriteHeader() {
    auto message = [this](int32_t number) { return CStringManager::GetString(m_Prefs, number); };

    m_Row.SetSize(2);
    m_Row[0] = message(kMessageControllerName);
    m_Row[1] = Text(m_ControllerName);
    if (!WriteRow()) {
        return kHistoryExportFailed;
    }

    m_Row[0] = message(kMessageExportDate);
    m_Row[1] = FormatDateOf(m_nExportTime, m_Prefs);
    m_Row[1] += message(kMessagePlainBlank);
    m_Row[1] += FormatTimeOf(m_nExportTime, m_Prefs);
    if (!WriteRow()) {
        return kHistoryExportFailed;
    }

    m_Row[0] = message(kMessageVersion);
    m_Row[1] = Text(m_VersionText);
    if (!WriteRow()) {
        return kHistoryExportFailed;
    }

    m_Row.SetSize(kColumnCount);
    for (int32_t i = 0; i < kColumnCount; ++i) {
        m_Row[i] = message(kColumnTitles[i]);
    }
    return WriteRow() ? kHistoryExportDone : kHistoryExportFailed;
}

int32_t CJobHistoryOutputCsv::WriteRecords() {
    const int32_t n = m_pLines == nullptr ? 0 : m_pLines->Count();
    if (n == 0) {
        return kHistoryExportDone;
    }
    return WriteChunks(n);
}

void CJobHistoryOutputCsv::Abort() {
    if (m_pStream != nullptr && m_bOpen) {
        m_pStream->Discard();
    }
    Reset();
}

void CJobHistoryOutputCsv::Reset() {
    m_bOpen = false;
    m_OutputPath.Empty();
    GetCurrentUserPrefs(m_Prefs);
    m_pStream.reset();
}
