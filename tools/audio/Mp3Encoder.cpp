/*
 * Encodes a float buffer to MP3 in memory and then puts the bytes on disk. writeMp3 sets up an
 * encoder under a lock shared by all threads, feeds it blocks of samples, flushes what it still
 * holds, and writes the finished header over the start of the stream. Only then does
 * writeFileAtomically touch the disk, so an encoding error leaves an existing output alone. Both
 * return an empty string on success.
 */
#include "Mp3Encoder.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <lame/lame.h>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace velmora::tools {

namespace {

// libmp3lame fills shared tables the first time an encoder is set up; the set-up is serialised
// so that encoders on several threads never race over them. Encoding itself runs in parallel.
std::mutex setupMutex;

// Closes the encoder on writeMp3's early returns as well as at its end.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

} // namespace

std::string writeFileAtomically(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    static std::atomic<unsigned> counter{0};
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    auto temp = path;
    // Process id and counter keep two writers of the same path, in one process or several, off
    // each other's temporary. It sits in the target's folder because a rename does not work across
    // file systems.
    temp += ".part" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) {
            return "cannot create " + temp.string();
        }
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing comes before the test because buffered bytes may reach the disk only here, and a
        // full disk would otherwise go unseen.
        file.close();
        if (!file) {
            std::filesystem::remove(temp, error);
            return "cannot write " + temp.string() + " (disk full?)";
        }
    }
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return "cannot move the finished file to " + path.string() + ": " + error.message();
    }
    return "";
}

std::string writeMp3(const AudioBuffer& buffer, int kbps, const std::filesystem::path& out) {
    if (buffer.frames() == 0) {
        return "nothing to encode (the sound is empty)";
    }
    if (buffer.channels != 1 && buffer.channels != 2) {
        return "cannot encode " + std::to_string(buffer.channels) + " channels";
    }
    std::unique_ptr<lame_global_flags, LameDeleter> lame;
    {
        std::lock_guard lock(setupMutex);
        lame.reset(lame_init());
        if (!lame) {
            return "the MP3 encoder could not start";
        }
        lame_set_num_channels(lame.get(), buffer.channels);
        lame_set_in_samplerate(lame.get(), buffer.rate);
        // Stated outright, since LAME may otherwise pick a lower output rate for a low bit rate.
        lame_set_out_samplerate(lame.get(), buffer.rate);
        lame_set_mode(lame.get(), buffer.channels == 1 ? MONO : JOINT_STEREO);
        lame_set_brate(lame.get(), kbps);
        lame_set_VBR(lame.get(), vbr_off);
        lame_set_quality(lame.get(), 2);
        // Must be set before lame_init_params, which reserves the first frame for it.
        lame_set_bWriteVbrTag(lame.get(), 1);
        if (lame_init_params(lame.get()) < 0) {
            return "the MP3 encoder refused " + std::to_string(buffer.rate) + " Hz, " +
                   std::to_string(buffer.channels) + " channel(s) at " + std::to_string(kbps) + " kbit/s";
        }
    }

    // libmp3lame's float input is non-interleaved, in [-1, 1].
    size_t frames = buffer.frames();
    std::vector<float> left(frames);
    std::vector<float> right(buffer.channels == 2 ? frames : 0);
    for (size_t i = 0; i < frames; ++i) {
        left[i] = buffer.samples[i * buffer.channels];
        if (buffer.channels == 2) {
            right[i] = buffer.samples[i * 2 + 1];
        }
    }

    std::vector<unsigned char> mp3;
    std::vector<unsigned char> chunk;
    constexpr size_t kBlock = 8192;
    for (size_t start = 0; start < frames; start += kBlock) {
        int count = static_cast<int>(std::min(kBlock, frames - start));
        // Room for the most one call may return: 8192 samples need 10240 + 7200 = 17440 bytes.
        // Only the first `written` bytes are then kept.
        chunk.resize(static_cast<size_t>(1.25 * count) + 7200);
        int written = lame_encode_buffer_ieee_float(lame.get(), left.data() + start,
                                                    buffer.channels == 2 ? right.data() + start : nullptr,
                                                    count, chunk.data(), static_cast<int>(chunk.size()));
        if (written < 0) {
            return "the MP3 encoder failed (code " + std::to_string(written) + ")";
        }
        mp3.insert(mp3.end(), chunk.begin(), chunk.begin() + written);
    }
    chunk.resize(7200);
    // The encoder holds back samples between calls, so without the flush the end of the sound
    // would be missing.
    int written = lame_encode_flush(lame.get(), chunk.data(), static_cast<int>(chunk.size()));
    if (written < 0) {
        return "the MP3 encoder failed at the end (code " + std::to_string(written) + ")";
    }
    mp3.insert(mp3.end(), chunk.begin(), chunk.begin() + written);

    // The first frame was reserved for the header that says how many samples of encoder delay
    // and padding to drop; it is only known now.
    unsigned char tag[2880];
    size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (tagSize > 0 && tagSize <= mp3.size()) {
        // Overwrites the reserved bytes in place, so nothing after them moves.
        std::memcpy(mp3.data(), tag, tagSize);
    }
    return writeFileAtomically(out, mp3);
}

} // namespace velmora::tools
