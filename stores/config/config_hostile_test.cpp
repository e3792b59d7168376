// Every reader on hostile documents: deep nesting, endless names, tags cut
// off, huge counts and numbers, and many small mutations of a good
// document.  Nothing may leave a buffer or a table (the sanitizer build
// checks), and the lookups stay inside their ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "stores/config/config_readers_test_probe.h"
#include "stores/config/config_test_fixture.h"

namespace {

std::string Repeat(const std::string& part, int times) {
    std::string out;
    // times must not be negative, as the cast would turn it into a huge size.
    out.reserve(part.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

// A good document of each reader, the start of the mutations.
const std::vector<std::string>& GoodDocuments() {
    static const std::vector<std::string> documents = {
        XmlDoc("<app><model-type>20</model-type><zor3><option-qdx>1</option-qdx></zor3>"
               "<periodic-save2>07:30</periodic-save2><contact-info-1>\\u0041</contact-info-1>"
               "<option-qdx>1</option-qdx><error-detect-level>2</error-detect-level></app>"),
        XmlDoc("<network><zor2><ip-addr>10.0.0.3</ip-addr></zor2><host-name>h</host-name>"
               "<do-dhcp>1</do-dhcp><controller-name>\\u004e</controller-name></network>"),
        XmlDoc("<login-user-name-passwd><login-user-passwd-data><login-user-name>a&amp;b"
               "</login-user-name><login-user-passwd>p&lt;</login-user-passwd><login-level>3"
               "</login-level></login-user-passwd-data></login-user-name-passwd>"),
        XmlDoc("<system><system-type>2</system-type><zor-no>3</zor-no></system>"),
        XmlDoc("<xr><force-stop-mode>0</force-stop-mode><zor1><port><address>10</address>"
               "<type>1</type></port></zor1><port><porttype>1</porttype></port></xr>"),
        XmlDoc("<time-zone><time-bias>-540</time-bias><has-dst>1</has-dst><week-dst>"
               "<start-month>3</start-month><end-hour>2</end-hour></week-dst></time-zone>"),
        XmlDoc("<calib><calib-param><param-a>1.5</param-a><param-f>2</param-f></calib-param>"
               "</calib>"),
        XmlDoc("<BACnet><Instance-Number>5</Instance-Number><Adjust-Time>01:00</Adjust-Time>"
               "</BACnet>"),
    };
    return documents;
}

std::vector<std::string> HostileDocuments() {
    std::vector<std::string> documents;
    for (const char* root : {"app", "network", "login-user-name-passwd", "system", "xr",
                             "time-zone", "calib", "BACnet"}) {
        const std::string open = std::string("<") + root + ">";
        documents.push_back(XmlDoc(open + Repeat("<zor1>", 5000)));
        documents.push_back(XmlDoc(open + "<" + std::string(1 << 20, 'n')));
        // Unlike the name before it, this one is closed, but by an end tag that does not match.
        documents.push_back(XmlDoc(open + "<" + std::string(1 << 16, 'n') + ">1</n>"));
        documents.push_back(XmlDoc(open + "<model-type>5"));
        documents.push_back(XmlDoc(open + "<zor2147483647><port><address>1</address>"));
        // The lowest 32-bit number: negating it or taking 1 from it would overflow.
        documents.push_back(XmlDoc(open + "<zor-2147483648><option-qdx>1</option-qdx>"
                                          "<ip-addr>1</ip-addr></zor-2147483648>"));
        // Twenty nines do not fit in 64 bits either, so a wider integer would not help the
        // conversion.
        documents.push_back(XmlDoc(open + "<zor99999999999999999999><port><type>1</type></port>"
                                          "</zor99999999999999999999>"));
        documents.push_back(XmlDoc(open +
                                   "<periodic-save2147483647>07:30</periodic-save2147483647>"
                                   "<periodic-save-2147483649>07:30</periodic-save-2147483649>"));
        // Well formed to the end, so the parser gets through all 40000 ports, half of them outside
        // a zor element and half inside zor5.
        documents.push_back(XmlDoc(open + Repeat("<port><address>1</address></port>", 20000) +
                                   "<zor5>" + Repeat("<port><type>2</type></port>", 20000) +
                                   "</zor5></" + root + ">"));
        documents.push_back(XmlDoc(open + "<host-name>" + std::string(100000, 'h') +
                                   "</host-name><login-user-name>" + std::string(100000, '&') +
                                   "</login-user-name><Adjust-Time>" + std::string(100000, 't') +
                                   "</Adjust-Time></" + root + ">"));
        // 1e999 is beyond the range of a double, and 99999999999 fits in 64 bits but not in 32.
        documents.push_back(XmlDoc(open +
                                   "<time-bias>-2147483648</time-bias><param-a>1e999"
                                   "</param-a><week-dst><start-month>99999999999"
                                   "</start-month></week-dst></" +
                                   root + ">"));
    }
    // The fixed seed makes a run repeatable, so a document that fails comes up again in the next
    // run of the same build.
    std::mt19937 random(12345);
    for (const std::string& good : GoodDocuments()) {
        for (int i = 0; i < 300; ++i) {
            std::string mutated = good;
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits; ++e) {
                // Needs a text that is not empty, or the modulo would divide by zero. erase and
                // substr cut their counts at the end of the string, so positions near the end need
                // no check.
                const size_t at = random() % mutated.size();
                switch (random() % 3) {
                    case 0:
                        mutated[at] = static_cast<char>(random());
                        break;
                    case 1:
                        mutated.erase(at, 1 + random() % 8);
                        break;
                    default:
                        mutated.insert(at, good.substr(random() % good.size(), random() % 24));
                        break;
                }
                // An erase can take the whole of a text that earlier edits left short; a single
                // byte keeps the next edit and the next modulo valid.
                if (mutated.empty()) {
                    mutated = "<";
                }
            }
            documents.push_back(mutated);
        }
    }
    return documents;
}

TEST_F(ConfigTest, EveryReaderTakesHostileDocuments) {
    // One object takes all the documents in turn, so whatever a broken one leaves behind meets the
    // next. Probing after each document ties a failure to its text.
    ConfigReaders readers;
    for (const std::string& document : HostileDocuments()) {
        readers.Read(CBasicStr<char>(document.data(), static_cast<int32_t>(document.size())));
        EXPECT_TRUE(ProbeConfigReaders(readers)) << document.substr(0, 200);
    }
}

TEST_F(ConfigTest, HostileFilesThroughTheLoadingRoutine) {
    const std::vector<std::string> documents = HostileDocuments();
    // There are 8 * 11 = 88 fixed documents and 8 * 300 mutations, 2488 in all. A step of 97 picks
    // 26 of them: the first fixed one, then mutations only, at least three from each good
    // document.
    for (size_t i = 0; i < documents.size(); i += 97) {
        for (const char* path : {"/appConfig.xml", "/netConfig.xml", "/xrConfig.xml"}) {
            Put(path, documents[i]);
        }
        Put("/FLASH/login.pas.gz", GzipText(documents[i]));
        // These constructors do the loading, so they must come after the files are put in place.
        // Being local to the loop, the readers start from their defaults for each document, and
        // the three plain files hold the same text whatever root it has.
        const CSysInitAppConfig app;
        const CSysInitNetConfig net;
        const CNetUserPasswd login;
        const CSysInitXrConfig xr;
        EXPECT_TRUE(ProbeConfigReaders(app, net, login, xr)) << documents[i].substr(0, 200);
    }
    // A file of NUL bytes, and one of a single byte, read as empty texts.
    Put("/appConfig.xml", std::string(64, '\0'));
    EXPECT_EQ(CSysInitAppConfig().GetValue(AppConfigKey::kModelType), 51);
    Put("/appConfig.xml", "<");
    // Load gives up the last byte of the file to the terminator: a size of 1 leaves a text of
    // length 0, so the parser never sees the bracket and the default 51 stays.
    EXPECT_EQ(CSysInitAppConfig().GetValue(AppConfigKey::kModelType), 51);
}

}  // namespace
