// velmora-assets: builds the game's asset folder from the text sources in assets/, as the
// manifest lists them, then the contact sheets and composites for looking at the art.
#include "AssetBuilder.h"
#include "CompositePicture.h"
#include "ContactSheet.h"
#include "Digest.h"
#include "Manifest.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <set>
#include <tuple>

using namespace velmora::tools;

namespace {

// Turns a command line into one run of the asset pipeline. main makes the folders, reads the
// manifest, builds its entries with AssetBuilder and, if asked, draws contact sheets and
// composites. The order matters: scratch is cleared and made again before anything writes to it,
// and the contact step needs the stamps that the build returns. Problems of the stages are
// gathered in one list, printed near the end, which decides between exit code 0 and 1; refused
// options end with 2.
struct Options {
    std::filesystem::path manifest;
    std::filesystem::path source;
    std::filesystem::path out;
    std::filesystem::path contact;
    std::filesystem::path state;
    // 0 stands for not given, since --jobs accepts 1 to 256; main then takes the processor count.
    unsigned jobs = 0;
    bool verbose = false;
    bool twice = false;
};

void usage() {
    std::cerr << "usage: velmora-assets --manifest FILE --src DIR --out DIR [--contact DIR] [--state DIR]\n"
                 "                      [--jobs N] [--verbose] [--twice]\n"
                 "  --twice      also every picture at twice its size, under @2x/ in --out\n"
                 "  --state DIR  stamps and temporary files (default: beside --out, named .<out>-pipeline)\n";
}

// Stops at the first argument it refuses. --help returns false as well, so that main prints the
// usage. An option given twice keeps its last value.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i on to the value, so that the loop does not read it again as an option; at the
        // end of the list i stays put.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (arg == "--twice") {
            options.twice = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            return false;
        }
        // Switches without a value have to be handled above this line, because from here on the
        // next argument is consumed before the option's name is checked.
        if (!(v = value())) {
            std::cerr << "velmora-assets: " << arg << " needs a value\n";
            return false;
        }
        if (arg == "--manifest") {
            options.manifest = v;
        } else if (arg == "--src") {
            options.source = v;
        } else if (arg == "--out") {
            options.out = v;
        } else if (arg == "--contact") {
            options.contact = v;
        } else if (arg == "--state") {
            options.state = v;
        } else if (arg == "--jobs") {
            char* end = nullptr;
            long jobs = std::strtol(v, &end, 10);
            // end must reach the closing zero, so 4x is refused. An empty value parses as 0 and an
            // overflowing one as the largest or smallest long; the range check turns both away.
            if (*end != '\0' || jobs < 1 || jobs > 256) {
                std::cerr << "velmora-assets: --jobs takes a number from 1 to 256\n";
                return false;
            }
            options.jobs = static_cast<unsigned>(jobs);
        } else {
            std::cerr << "velmora-assets: unknown option " << arg << "\n";
            return false;
        }
    }
    if (options.manifest.empty() || options.source.empty() || options.out.empty()) {
        std::cerr << "velmora-assets: --manifest, --src and --out are required\n";
        return false;
    }
    return true;
}

// The tool's own bytes: a rebuilt tool (a new rasteriser, a new synthesiser) remakes every
// output, because what it makes may have changed.
std::string toolDigest() {
    Digest digest;
    // On Linux this path leads to the running executable. If it cannot be read, a fixed text goes
    // into the digest instead.
    if (!digest.addFile("/proc/self/exe")) {
        digest.add("unknown tool");
    }
    return digest.hex();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        usage();
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    std::error_code error;
    options.out = std::filesystem::absolute(options.out).lexically_normal();
    // A trailing slash leaves the file name empty: /g/assets/ becomes /g/assets here. Otherwise
    // the default state folder would be /g/assets/.-pipeline, inside the output, and not
    // /g/.assets-pipeline beside it.
    if (options.out.filename().empty()) {
        options.out = options.out.parent_path();
    }
    if (options.state.empty()) {
        options.state = options.out.parent_path() / ("." + options.out.filename().string() + "-pipeline");
    }
    const auto scratch = options.state / "tmp";
    // Whatever an interrupted run left half-written is thrown away before anything starts.
    std::filesystem::remove_all(scratch, error);
    for (const auto& folder : {options.out, options.state / "stamps", scratch}) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            std::cerr << "velmora-assets: cannot create " << folder.string() << ": " << error.message()
                      << "\n";
            return 1;
        }
    }

    Manifest manifest = readManifest(options.manifest);
    // Problems of manifest lines, bad or failing to build, are told in line order.
    std::vector<Manifest::Error> lineFailures = manifest.errors;
    const unsigned jobs = options.jobs ? options.jobs : availableProcessors();
    const std::string tool = toolDigest();

    AssetBuilder builder({options.source, options.out, options.state / "stamps" / "assets", scratch}, tool,
                         jobs, options.verbose);
    // A copy, so that manifest.entries stays without the twins: the contact sheets below are drawn
    // from the manifest's own entries.
    std::vector<ManifestEntry> toBuild = manifest.entries;
    if (options.twice) {
        auto twins = doubleSizeTwins(manifest.entries, "@2x/");
        toBuild.insert(toBuild.end(), twins.begin(), twins.end());
    }
    BuildReport build = builder.build(toBuild);
    for (const auto& problem : build.failures) {
        lineFailures.push_back({problem.file, problem.line, problem.text});
    }
    // Build failures were appended behind the manifest's errors, so both are merged by file, then
    // line. The stable sort keeps problems of one line in the order they were added.
    std::stable_sort(lineFailures.begin(), lineFailures.end(), [](const auto& a, const auto& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    std::vector<std::string> failures;
    for (const auto& [file, line, text] : lineFailures) {
        failures.push_back(file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + text);
    }

    std::string contactSummary;
    if (!options.contact.empty()) {
        std::filesystem::create_directories(options.contact, error);
        ContactFolders folders{options.out, options.contact, options.state / "stamps" / "contact", scratch};
        ContactReport sheets = writeContactSheets(manifest.entries, build.stamps, folders, tool, jobs);
        std::set<std::string> sheetNames;
        for (const auto& entry : manifest.entries) {
            sheetNames.insert(sheetNameFor(entry.out) + ".png");
        }
        ContactReport composites =
            writeComposites(options.source / "contact", build.stamps, folders, tool, sheetNames);
        // Contact failures make the run end with 1 just as build failures do; the warnings below
        // leave the exit code alone.
        failures.insert(failures.end(), sheets.failures.begin(), sheets.failures.end());
        failures.insert(failures.end(), composites.failures.begin(), composites.failures.end());
        for (const auto& warning : composites.warnings) {
            std::cerr << "velmora-assets: warning: " << warning << "\n";
        }
        contactSummary =
            ", " + std::to_string(sheets.written + composites.written) + " contact pictures written";
    }

    for (const auto& failure : failures) {
        std::cerr << "velmora-assets: error: " << failure << "\n";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", seconds);
    // The entry count includes the twins but not refused manifest lines, and failed counts
    // problems of all stages, so the figures need not add up.
    std::cout << "velmora-assets: " << toBuild.size() << " entries, " << build.built << " built, "
              << build.upToDate << " up to date, " << failures.size() << " failed" << contactSummary << " ("
              << time << " s on " << jobs << (jobs == 1 ? " thread)" : " threads)") << std::endl;
    return failures.empty() ? 0 : 1;
}
