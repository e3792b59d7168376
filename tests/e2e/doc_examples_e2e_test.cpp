// The example sites of the format pages: tools/examples/make_example_sites
// builds them from the pages' shell blocks (every shell block of every page
// belongs to a site, and every page with one is among the script's pages),
// the committed sites of examples/ are what it builds, and the program saves
// on each site the file whose lines the page shows: its first lines
// ("example output") or all of them ("example file").  A change of a format
// that the pages do not follow fails here.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/e2e_site.h"
#include "tests/support/manager_data_fixture.h"
#include "tools/examples/english_csv_text.h"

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

// The pages of docs/formats/, by name.
std::map<std::string, std::string> Pages() {
    std::map<std::string, std::string> pages;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource / "docs/formats")) {
        if (entry.path().extension() == ".md") {
            pages[entry.path().stem().string()] = ReadWhole(entry.path());
        }
    }
    return pages;
}

// The sites the shell blocks of a page name, and how many shell blocks the
// page has without a marker.
std::set<std::string> SitesOf(const std::string& page, int* unmarked) {
    std::set<std::string> sites;
    const std::string marker = "<!-- example: ";
    std::string previous;
    size_t start = 0;
    for (size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = page.substr(start, end - start);
        if (line == "```sh") {
            if (previous.rfind(marker, 0) != 0) {
                ++*unmarked;
            } else {
                const std::string names =
                    previous.substr(marker.size(), previous.size() - marker.size() - 4);
                for (size_t at = 0; at < names.size();) {
                    const size_t blank = names.find(' ', at);
                    sites.insert(names.substr(at, blank - at));
                    at = blank == std::string::npos ? names.size() : blank + 1;
                }
            }
        }
        previous = line;
    }
    return sites;
}

// A page's "example output" or "example file" block: the site, the file
// and its first lines or all of them.
struct ExampleOutput {
    std::string site;
    std::string file;
    std::string start;  // the block's lines, each ended by CR LF
    bool whole = false;
};

std::vector<ExampleOutput> OutputsOf(const std::string& page, const std::string& kind) {
    std::vector<ExampleOutput> outputs;
    const std::string marker = "<!-- example " + kind + ": ";
    for (size_t at = page.find(marker); at != std::string::npos; at = page.find(marker, at)) {
        at += marker.size();
        const size_t blank = page.find(' ', at);
        const size_t close = page.find(" -->\n```text\n", blank);
        if (blank == std::string::npos || close == std::string::npos) {
            ADD_FAILURE() << "a malformed example output marker";
            break;
        }
        ExampleOutput output{page.substr(at, blank - at), page.substr(blank + 1, close - blank - 1),
                             "", kind == "file"};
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

// The pages' "example notes" blocks: the lines a site's saved run writes on
// standard error before its closing message, by site.
std::map<std::string, std::string> NotesOf(const std::map<std::string, std::string>& pages) {
    std::map<std::string, std::string> notes;
    const std::string marker = "<!-- example notes: ";
    const std::string open = " -->\n```text\n";
    for (const auto& [name, page] : pages) {
        for (size_t at = page.find(marker); at != std::string::npos; at = page.find(marker, at)) {
            at += marker.size();
            const size_t close = page.find(open, at);
            const size_t end = page.find("\n```\n", close);
            if (close == std::string::npos || end == std::string::npos) {
                ADD_FAILURE() << name << ": a malformed example notes marker";
                break;
            }
            const size_t text = close + open.size();
            notes[page.substr(at, close - at)] += page.substr(text, end + 1 - text);
            at = end;
        }
    }
    return notes;
}

class DocExamplesE2e : public ::testing::Test {
protected:
    ScratchDir built_;
};

TEST_F(DocExamplesE2e, ThePagesBuildTheCommittedSitesAndTheirExportsBeginAsShown) {
    // Every shell block of every page belongs to a site, and every page
    // with one is among the script's pages.
    const std::string script = ReadWhole(kSource / "tools/examples/make_example_sites");
    const size_t list = script.find("\npages=(");
    ASSERT_NE(list, std::string::npos);
    const std::string script_pages =
        " " + script.substr(list + 8, script.find(')', list) - list - 8) + " ";
    std::set<std::string> sites;
    for (const auto& [name, page] : Pages()) {
        int unmarked = 0;
        const std::set<std::string> of_page = SitesOf(page, &unmarked);
        EXPECT_EQ(unmarked, 0) << name << ": a shell block without an example marker";
        if (!of_page.empty()) {
            EXPECT_NE(script_pages.find(" " + name + " "), std::string::npos) << name;
        }
        sites.insert(of_page.begin(), of_page.end());
    }
    EXPECT_EQ(sites, (std::set<std::string>{"history", "energy", "history-clock", "history-period",
                                            "energy-dst"}));
    std::string command = "bash '" + (kSource / "tools/examples/make_example_sites").string() +
                          "' '" + built_.path().string() + "'";
    for (const std::string& site : sites) {
        command += " " + site;
    }
    command += " > '" + (built_.path() / "log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << built_.Read("log");

    std::vector<ExampleOutput> outputs;
    for (const auto& [name, page] : Pages()) {
        for (const char* kind : {"output", "file"}) {
            for (const ExampleOutput& output : OutputsOf(page, kind)) {
                outputs.push_back(output);
            }
        }
    }
    ASSERT_EQ(outputs.size(), 5u);
    const std::map<std::string, std::string> notes = NotesOf(Pages());
    EXPECT_EQ(notes.size(), 2u);
    std::set<std::string> shown;
    for (const ExampleOutput& output : outputs) {
        SCOPED_TRACE(output.site);
        shown.insert(output.site);
        const fs::path site = built_.path() / output.site;
        ASSERT_TRUE(fs::is_directory(site));
        // The sites the demo runs are committed; the pages' other sites are
        // built here only.
        if (output.site == "history" || output.site == "energy") {
            EXPECT_EQ(Tree(site), Tree(kSource / "examples" / output.site))
                << "run tools/examples/make_example_sites examples";
        } else {
            EXPECT_FALSE(fs::exists(kSource / "examples" / output.site));
        }

        const ProgramRun run = RunProgram(TABULON_BINARY, site);
        EXPECT_EQ(run.exit_status, 0) << run.out;
        const auto said = notes.find(output.site);
        EXPECT_EQ(run.err, (said != notes.end() ? said->second : "") + SavedMessage(output.file));
        const std::string saved = Utf8OfEnglishCsv(ReadWhole(site / output.file));
        if (output.whole) {
            EXPECT_EQ(saved, output.start);
        } else {
            EXPECT_EQ(saved.substr(0, output.start.size()), output.start);
        }
    }
    EXPECT_EQ(shown, sites) << "a site whose file no page shows";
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
