// The example sites of the format pages: tools/examples/make_example_sites
// builds them from the pages' shell blocks, the committed sites of
// examples/ are what it builds, and the program saves on each the file whose
// first lines the page shows.  A change of a format that the pages do not
// follow fails here.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/e2e_site.h"
#include "tests/support/manager_data_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = TABULON_SOURCE_DIR;

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file below a folder by its relative path, with its content (a gzip
// file's inflated).
std::map<std::string, std::string> Tree(const fs::path& dir) {
    std::map<std::string, std::string> tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            const std::string name = fs::relative(entry.path(), dir).string();
            tree[name] = entry.path().extension() == ".gz" ? ReadGzipFile(entry.path())
                                                           : ReadWhole(entry.path());
        }
    }
    return tree;
}

// A page's "example output" block: the site, the file and its first lines.
struct ExampleOutput {
    std::string site;
    std::string file;
    std::string start;  // the block's lines, each ended by CR LF
};

std::vector<ExampleOutput> OutputsOf(const std::string& page) {
    std::vector<ExampleOutput> outputs;
    const std::string marker = "<!-- example output: ";
    for (size_t at = page.find(marker); at != std::string::npos; at = page.find(marker, at)) {
        at += marker.size();
        const size_t blank = page.find(' ', at);
        const size_t close = page.find(" -->\n```text\n", blank);
        if (blank == std::string::npos || close == std::string::npos) {
            ADD_FAILURE() << "a malformed example output marker";
            break;
        }
        ExampleOutput output{page.substr(at, blank - at), page.substr(blank + 1, close - blank - 1),
                             ""};
        size_t line = close + std::string(" -->\n```text\n").size();
        for (size_t end; (end = page.find('\n', line)) != std::string::npos; line = end + 1) {
            const std::string text = page.substr(line, end - line);
            if (text == "```") {
                break;
            }
            output.start += text + "\r\n";
        }
        outputs.push_back(output);
        at = line;
    }
    return outputs;
}

class DocExamplesE2e : public ::testing::Test {
protected:
    ScratchDir built_;
};

TEST_F(DocExamplesE2e, ThePagesBuildTheCommittedSitesAndTheirExportsBeginAsShown) {
    const std::string command =
        "bash '" + (kSource / "tools/examples/make_example_sites").string() + "' '" +
        built_.path().string() + "' > '" + (built_.path() / "log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << built_.Read("log");

    std::vector<ExampleOutput> outputs;
    for (const char* page : {"history_dump.md", "energy_dump.md"}) {
        for (const ExampleOutput& output : OutputsOf(ReadWhole(kSource / "docs/formats" / page))) {
            outputs.push_back(output);
        }
    }
    ASSERT_EQ(outputs.size(), 2u);
    for (const ExampleOutput& output : outputs) {
        SCOPED_TRACE(output.site);
        const fs::path site = built_.path() / output.site;
        ASSERT_TRUE(fs::is_directory(site));
        EXPECT_EQ(Tree(site), Tree(kSource / "examples" / output.site))
            << "run tools/examples/make_example_sites examples";

        const ProgramRun run = RunProgram(TABULON_BINARY, site);
        EXPECT_EQ(run.exit_status, 0) << run.out;
        EXPECT_EQ(run.err, SavedMessage(output.file));
        const std::string saved = ReadWhole(site / output.file);
        EXPECT_EQ(saved.substr(0, output.start.size()), output.start);
    }
}

TEST_F(DocExamplesE2e, TheCopySiteCopiesItsFile) {
    fs::copy(kSource / "examples/site", built_.path(), fs::copy_options::recursive);
    const ProgramRun run = RunProgram(TABULON_BINARY, built_.path());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, SavedMessage("sample.dat"));
    EXPECT_EQ(built_.Read("sample.dat"), built_.Read("DBdata/sample.dat"));
    EXPECT_FALSE(built_.Read("sample.dat").empty());
}

}  // namespace
