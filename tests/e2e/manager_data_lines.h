// What the start of the point model prints on standard output, for the
// end-to-end tests: the load's lines with their time stamps blanked, the
// hot-water-supply manager's power-up line, and the lines of a start
// without ManagerData.mpd.
#pragma once

#include <string>

// The output with each "PntManager[<time>]" stamp written "PntManager[]".
inline std::string WithoutLoadTimes(const std::string& out) {
    std::string text = out;
    const std::string head = "PntManager[";
    for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at)) {
        at += head.size();
        const size_t end = text.find(']', at);
        if (end == std::string::npos) {
            break;
        }
        text.erase(at, end - at);
    }
    return text;
}

inline constexpr char kPowerUpLine[] = "->->->->->CPntManager::PowerUp Called\n";
inline constexpr char kStartLoadLine[] = "->->->->->Start Load PntManager[]\n";
inline constexpr char kEndLoadLine[] = "->->->->->End Load PntManager[]\n";

// The hot-water-supply manager's power-up, which follows the point model's
// load on every start; only a hot-water system prints more after it.
inline constexpr char kHwsPowerUpLine[] = "->->->->->CHwsPntManager::PowerUp Called\n";

// The point model's lines of a start whose controller files hold no
// ManagerData.mpd: the default model.
inline const std::string kNoManagerDataLines =
    std::string(kPowerUpLine) + kStartLoadLine + "There is no ManagerData-FILE\n";
// The whole start of a system other than a hot-water one without
// ManagerData.mpd.
inline const std::string kNoManagerDataOut = kNoManagerDataLines + kHwsPowerUpLine;
