/*
 * Builds a run's WAV from several sessions' mixes. At each session's end Keep has the add-on write
 * that session's mix to a temporary, reads it back and appends its frames to the kept file, which
 * stays open for writing between calls. Write comes last: it closes the kept file, copies it to
 * the output and adds the session in progress. With nothing kept, the add-on writes the output
 * directly.
 */
#include "session_mix.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr sf_count_t BLOCK = 4096;   // frames copied at a time

// Copies up to frames frames (all of them when negative) from one open file to the other; false when a
// write fails.
bool CopyFrames(SNDFILE* from, SNDFILE* to, int channels, sf_count_t frames, sf_count_t* copied) {
    std::vector<float> block(static_cast<size_t>(BLOCK * channels));
    *copied = 0;
    // A negative count copies to the end of the input. A read that returns nothing ends the loop
    // without failing, so callers learn of a short input only from copied.
    while (frames < 0 || *copied < frames) {
        sf_count_t want = frames < 0 ? BLOCK : std::min(BLOCK, frames - *copied);
        sf_count_t got = sf_readf_float(from, block.data(), want);
        if (got <= 0) break;
        if (sf_writef_float(to, block.data(), got) != got) return false;
        *copied += got;
    }
    return true;
}

// The add-on's mix of the session in progress from its 0 to length, in a temporary beside wavPath,
// opened for reading.
SNDFILE* SessionPiece(const SoundLog& log, const std::string& wavPath, double length, SafeFile* piece,
                      SF_INFO* info, std::string* why) {
    // The piece must be open first, as its WriterPath is where the add-on writes. The caller
    // closes the returned handle.
    if (!piece->Open(wavPath, why)) return nullptr;
    if (!log.WriteMix(piece->WriterPath(), length, why)) return nullptr;
    *info = SF_INFO{};
    SNDFILE* f = sf_open(piece->WriterPath().c_str(), SFM_READ, info);
    if (!f) *why = wavPath + ": the session's mix does not read back: " + sf_strerror(nullptr);
    return f;
}

double SessionCueEnd(const SoundLog& log, double start, double length) {
    const double end = log.MixEnd();   // the session's time; 0: nothing sounded
    // Capped at the session's length, since sounds end with it: begun at 100 s and lasting 50 s, a
    // loop that was never cut (infinity) ends at 150 s.
    return end > 0.0 ? start + std::min(end, length) : 0.0;
}

}  // namespace

SessionMixes::~SessionMixes() {
    if (kept_) sf_close(kept_);
}

bool SessionMixes::Keep(const SoundLog& log, const std::string& wavPath, double start, double end,
                        std::string* error) {
    SafeFile piece;
    SF_INFO info;
    // Needs the session's log intact, so Keep has to run before SoundLog::Reset.
    SNDFILE* from = SessionPiece(log, wavPath, std::max(0.0, end - start), &piece, &info, error);
    if (!from) return false;
    // The first session kept gives the file its format.
    if (!kept_) {
        info_ = info;
        info_.frames = 0;
        if (!keptFile_.Open(wavPath, error) ||
            !(kept_ = sf_open(keptFile_.WriterPath().c_str(), SFM_WRITE, &info_))) {
            if (error->empty()) *error = wavPath + ": " + sf_strerror(nullptr);
            sf_close(from);
            return false;
        }
    }
    sf_count_t copied = 0;
    const bool ok = CopyFrames(from, kept_, info_.channels, -1, &copied);
    sf_close(from);
    if (!ok) {
        *error = wavPath + " was not written: " + sf_strerror(kept_);
        return false;
    }
    frames_ += copied;
    ++sessions_;
    cueEnd_ = std::max(cueEnd_, SessionCueEnd(log, start, end - start));
    return true;
}

double SessionMixes::CueEnd(const SoundLog& log, double start) const {
    const double last = log.MixEnd();
    if (std::isinf(last)) return last;
    return std::max(cueEnd_, last > 0.0 ? start + last : 0.0);
}

bool SessionMixes::Write(const SoundLog& log, const std::string& wavPath, double start, double end,
                         const std::string& writerPath, std::string* why) {
    if (!kept_) return log.WriteMix(writerPath, end, why);
    sf_close(kept_);   // its header written: it reads back
    kept_ = nullptr;
    SF_INFO info = info_;
    info.frames = 0;
    SNDFILE* to = sf_open(writerPath.c_str(), SFM_WRITE, &info);
    if (!to) {
        *why = sf_strerror(nullptr);
        return false;
    }
    // Counted from the run's end, not summed per session: at 44100 frames a second, 150 s is
    // 6615000 frames, and if 4410000 were kept, the last session supplies up to 2205000.
    const sf_count_t total = static_cast<sf_count_t>(std::llround(end * info_.samplerate));
    SF_INFO keptInfo{};
    SNDFILE* kept = sf_open(keptFile_.WriterPath().c_str(), SFM_READ, &keptInfo);
    sf_count_t copied = 0, last = 0;
    bool ok = kept && CopyFrames(kept, to, info_.channels, total, &copied);
    if (kept) sf_close(kept);
    if (ok && copied < total && end > start) {
        SafeFile piece;
        SF_INFO pieceInfo;
        SNDFILE* from = SessionPiece(log, wavPath, end - start, &piece, &pieceInfo, why);
        ok = from && CopyFrames(from, to, info_.channels, total - copied, &last);
        if (from) sf_close(from);
        // SessionPiece has already set why.
        if (!from) {
            sf_close(to);
            return false;
        }
    }
    if (!ok && why->empty()) *why = sf_strerror(to);
    // Closing can fail too, but an earlier failure keeps its own message.
    if (sf_close(to) != 0 && ok) {
        *why = "could not be written";
        ok = false;
    }
    keptFile_.Discard();
    return ok;
}
