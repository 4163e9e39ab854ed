/*
 * Manifest entries are turned into output files by a pool of threads, skipping those whose output
 * is still current. Workers take entries from two queues in build and hand each to buildEntry,
 * which digests the inputs, compares the result with the stamp of an earlier run and, if they
 * differ, has makeOutput write a temporary file that is then committed and stamped. Errors travel
 * as strings, empty meaning success, and end up in the report, so one failing entry does not stop
 * the others.
 */
#include "AssetBuilder.h"

#include "AtomicOutput.h"
#include "Digest.h"
#include "PropertyListCopy.h"
#include "SvgRasteriser.h"
#include "SvgTemplate.h"

#include <algorithm>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <sched.h>
#include <thread>
#include <tuple>

#if VELMORA_HAVE_AUDIO_TOOLS
#include "AudioBuild.h"
#endif

namespace velmora::tools {

namespace {

// Keeps lines from different workers whole. It is separate from the mutex in build, which is not
// held while an entry is being built.
std::mutex outputMutex;

// The suffix goes after the full output name, so outputs that differ only in extension have
// separate stamps.
std::filesystem::path stampPath(const PipelineFolders& folders, const std::string& out) {
    return folders.stamps / (out + ".stamp");
}

std::string readStamp(const std::filesystem::path& path) {
    std::string content;
    // An unreadable stamp counts as empty, which never matches, since the expected text has at
    // least a space in it.
    return readWholeFile(path, content) ? content : "";
}

// Size and modification time of a built file, kept in its stamp so that an output changed or
// replaced behind the pipeline's back is made again; empty when the file is not there.
std::string fingerprint(const std::filesystem::path& file) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    if (error) {
        return "";
    }
    auto time = std::filesystem::last_write_time(file, error);
    if (error) {
        return "";
    }
    // A file of 2048 bytes gives "2048:" followed by the clock's tick count.
    return std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
}

// Bigger and slower work first, so the last minutes of a build are not one long job alone.
int startOrder(const ManifestEntry& entry) {
    switch (entry.kind) {
    case AssetKind::Music:
        return 0;
    case AssetKind::Sound:
        return 1;
    case AssetKind::Svg:
        return 2;
    // Voices have their own queue in build and are not sorted, so they do not get here.
    default:
        return 3;
    }
}

} // namespace

unsigned availableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the processors this process may run on, which can be fewer than the machine has. The
    // fallback may report 0 when the number is unknown, hence the minimum of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

AssetBuilder::AssetBuilder(PipelineFolders folders, std::string toolDigest, unsigned jobs, bool verbose)
    : folders_(std::move(folders)), toolDigest_(std::move(toolDigest)), jobs_(std::max(1u, jobs)),
      verbose_(verbose) {}

void AssetBuilder::say(const std::string& line) {
    std::lock_guard lock(outputMutex);
    std::cout << line << std::endl;
}

// The queues hold pointers into `entries`, which must stay unchanged until the workers are joined
// at the end.
BuildReport AssetBuilder::build(const std::vector<ManifestEntry>& entries) {
    // Voices go one at a time (the speech synthesiser is not reentrant), so they have their own
    // queue that at most one worker draws from while the others carry on with everything else.
    std::vector<const ManifestEntry*> voices;
    std::vector<const ManifestEntry*> others;
    for (const auto& entry : entries) {
        (entry.kind == AssetKind::Voice ? voices : others).push_back(&entry);
    }
    std::stable_sort(others.begin(), others.end(), [](const ManifestEntry* a, const ManifestEntry* b) {
        if (startOrder(*a) != startOrder(*b)) {
            return startOrder(*a) < startOrder(*b);
        }
        // Larger pictures first: 512 x 512 (262144 pixels) goes before 1024 x 128 (131072). The
        // cast makes the product a long, and the stable sort keeps manifest order among equals.
        return static_cast<long>(a->width) * a->height > static_cast<long>(b->width) * b->height;
    });

    BuildReport report;
    // Guards the report, both queue positions and voiceRunning. Workers hold it except while
    // building an entry or waiting.
    std::mutex mutex;
    std::condition_variable voiceDone;
    size_t nextVoice = 0;
    size_t nextOther = 0;
    bool voiceRunning = false;

    auto work = [&] {
        std::unique_lock lock(mutex);
        while (true) {
            const ManifestEntry* entry = nullptr;
            bool isVoice = false;
            // A voice is taken first whenever none is running, because that queue cannot be shared
            // out among workers later.
            if (!voiceRunning && nextVoice < voices.size()) {
                entry = voices[nextVoice++];
                isVoice = voiceRunning = true;
            } else if (nextOther < others.size()) {
                entry = others[nextOther++];
            } else if (nextVoice < voices.size()) {
                // Only voices are left and one is being made. The wait releases the mutex, and
                // afterwards the loop checks everything afresh, so a wakeup that finds the next
                // voice already taken does no harm.
                voiceDone.wait(lock);
                continue;
            } else {
                return;
            }
            lock.unlock();
            Outcome outcome = buildEntry(*entry);
            lock.lock();
            // Comes before the error check, so that a failed voice also frees the queue for the
            // next one.
            if (isVoice) {
                voiceRunning = false;
                voiceDone.notify_all();
            }
            if (!outcome.error.empty()) {
                report.failures.push_back({entry->file, entry->line, entry->out + ": " + outcome.error});
                continue;
            }
            // Recorded for entries that were already current as well as for those just built.
            report.stamps[entry->out] = outcome.stamp;
            ++(outcome.built ? report.built : report.upToDate);
        }
    };

    std::vector<std::thread> workers;
    // No more workers than entries: 8 jobs and 3 entries start 3. With no entries a single worker
    // starts and returns at once.
    unsigned count = std::min<unsigned>(jobs_, static_cast<unsigned>(std::max<size_t>(1, entries.size())));
    for (unsigned i = 0; i < count; ++i) {
        workers.emplace_back(work);
    }
    for (auto& worker : workers) {
        worker.join();
    }
    // Failures arrive in the order the workers finish, which varies between runs; sorting by
    // manifest position makes the report repeatable.
    std::sort(report.failures.begin(), report.failures.end(),
              [](const BuildReport::Failure& a, const BuildReport::Failure& b) {
                  return std::tie(a.file, a.line) < std::tie(b.file, b.line);
              });
    return report;
}

// Brings one entry up to date. It runs on several workers at once, so it changes no member and
// shares only the folders and the output lock.
AssetBuilder::Outcome AssetBuilder::buildEntry(const ManifestEntry& entry) {
    Outcome outcome;
    const auto outPath = folders_.out / entry.out;
    const auto stampFile = stampPath(folders_, entry.out);

    // The stamp covers everything the output is made from; reading the sources here also tells
    // a missing source apart from a failing build.
    Digest digest;
    // A different tool digest changes every stamp, and so makes every output again.
    digest.add(toolDigest_);
    digest.add(entry.canonical);
    std::string svgText;
    // A voice is made from entry.text, so there is no source file to read.
    if (entry.kind != AssetKind::Voice) {
        const auto source = folders_.source / entry.src;
        std::string content;
        if (!readWholeFile(source, content)) {
            outcome.error = "cannot read its source " + entry.src;
        } else if (content.find('\0') != std::string::npos) {
            // Sources are text, written and reviewed by hand; nothing binary goes into assets/.
            outcome.error = entry.src + " is not a text file";
        } else if (entry.kind == AssetKind::Svg) {
            std::string problem;
            svgText = fillTemplate(content, entry.params, problem);
            if (!problem.empty()) {
                outcome.error = entry.src + " " + problem;
            }
            // Files the picture refers to count as inputs too, by path and by content, so editing
            // one of them makes the picture again.
            for (const auto& reference : svgReferences(svgText, source, problem)) {
                digest.add(reference.string());
                digest.addFile(reference);
            }
            // A template problem is already in outcome.error by now; this adds one found while
            // collecting references, without overwriting the earlier message.
            if (outcome.error.empty() && !problem.empty()) {
                outcome.error = problem;
            }
        }
        digest.add(content);
    }
    outcome.stamp = digest.hex();

    std::error_code ignored;
    // Current means that the inputs give the same digest and that the file on disk still has the
    // size and time noted when it was made. `built` is not set here, so build counts the entry as
    // up to date.
    if (outcome.error.empty() && std::filesystem::is_regular_file(outPath, ignored) &&
        readStamp(stampFile) == outcome.stamp + " " + fingerprint(outPath)) {
        return outcome;
    }
    if (outcome.error.empty()) {
        // The maker writes to the temporary path, and commit is called only if it reported no
        // error.
        AtomicOutput output(outPath, folders_.scratch);
        outcome.error = makeOutput(entry, svgText, output.tempPath());
        if (outcome.error.empty()) {
            outcome.error = output.commit();
        }
    }
    // The stamp has to follow the commit, because the fingerprint is taken from the file in its
    // final place.
    if (outcome.error.empty()) {
        outcome.error =
            writeFileAtomically(stampFile, outcome.stamp + " " + fingerprint(outPath), folders_.scratch);
    }
    // An unreadable source or a template problem leads here as well, so the output of an earlier,
    // successful run is removed too.
    if (!outcome.error.empty()) {
        // A failed entry leaves nothing behind that could pass for its output.
        std::filesystem::remove(outPath, ignored);
        std::filesystem::remove(stampFile, ignored);
        return outcome;
    }
    outcome.built = true;
    if (verbose_) {
        say("built " + entry.out);
    }
    return outcome;
}

// Writes the entry's output to `temp` and returns the error, empty on success.
std::string AssetBuilder::makeOutput(const ManifestEntry& entry, const std::string& svgText,
                                     const std::filesystem::path& temp) {
    const auto source = folders_.source / entry.src;
    switch (entry.kind) {
    case AssetKind::Svg: {
        RasterResult result = rasteriseSvg(svgText, source, entry.width, entry.height, temp);
        // Said once, for the 1x picture.
        if (result.error.empty() && result.blank && !entry.twin) {
            say("warning: " + entry.out + ": every pixel of the picture is transparent");
        }
        return result.error;
    }
    case AssetKind::Copy:
        return copyPropertyList(source, temp);
#if VELMORA_HAVE_AUDIO_TOOLS
    case AssetKind::Sound:
        return buildSound(source, temp);
    case AssetKind::Music:
        return buildMusic(source, temp);
    case AssetKind::Voice:
        return buildVoice(entry.text, temp);
#else
    // Without the audio tools each of these entries fails on its own, while pictures and copies
    // are still built.
    case AssetKind::Sound:
    case AssetKind::Music:
    case AssetKind::Voice:
        return "no audio builder in this tool (tools/audio/ is missing)";
#endif
    }
    return "unknown kind";
}

} // namespace velmora::tools
