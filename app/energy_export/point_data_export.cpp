#include "app/energy_export/point_data_export.h"

#include "app/abst_job.h"
#include "app/input_path.h"

namespace {

CBasicStr<char16_t> TextOf(const std::u16string& text) {
    return CBasicStr<char16_t>(text.c_str(), static_cast<int32_t>(text.size()));
}

}  // namespace

int32_t ExportEnergyPointData(const ConvConf_t& conf, const std::function<bool()>& cancel_requested,
                              CEnergyTableStore& store, CJobWatlyOutputCsvForPntData& csv_export,
                              std::u16string* text) {
    SetCurrentTableStore(&store);
    for (const std::u16string& name : conf.files) {
        if (cancel_requested()) {
            return kJobCancelled;
        }
        if (!IsAcceptedInputName(name) || !store.LoadFile(HostPath(InputFilePath(name)))) {
            return kJobInvalidData;
        }
    }
    CBasicStr<char16_t> file_name;
    const int32_t result = csv_export.Execute(conf.export_time, conf.period_start, conf.period_end,
                                              TextOf(conf.controller_name), TextOf(conf.version),
                                              conf.user_no, &file_name);
    if (text != nullptr) {
        *text = std::u16string(file_name.GetString() != nullptr ? file_name.GetString() : u"",
                               static_cast<size_t>(file_name.GetLength()));
    }
    switch (result) {
        case kWatlyCsvDone:
            return kJobDone;
        case kWatlyCsvCancelled:
            return kJobCancelled;
        default:
            return kJobOutputError;
    }
}
