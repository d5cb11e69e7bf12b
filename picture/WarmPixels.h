// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "picture/ContentHash.h"
#include "picture/JpegDecoder.h"
#include "picture/PictureDecode.h"
#include "picture/PictureDrawRect.h"

class Picture;
class PictureWorkers;

// Pixels decoded before they are asked for: while the quiz window waits for
// an answer, the photographs that may come next are read and decoded for the
// boxes they would be shown in, on the warming threads of PictureWorkers (of
// the lowest priority: they take only what nothing else wants), into a cache
// bounded in bytes. A later load finds them by the digest of the bytes it read
// and the sampling it needs (Find): a file changed on disk since it was warmed
// has another digest and is decoded afresh. An entry keeps the decoding's
// error with its pixels, so a damaged file fails at its first draw as it
// would cold.
class WarmPixels {
public:
    // A file to warm, and the box it would be shown in.
    struct Request {
        std::string path;
        DisplayBox box;
    };

    // Warms on `workers`' warming threads, at most `threads` of them at once
    // (0: as many as they have). `workers` must outlive it.
    WarmPixels(PictureWorkers& workers, std::int64_t capacityBytes, unsigned threads = 0);
    // Stops, and waits for the decodes under way (they end at their next row).
    ~WarmPixels();
    WarmPixels(const WarmPixels&) = delete;
    WarmPixels& operator=(const WarmPixels&) = delete;

    // What to warm, in order, replacing what was asked before. Requests whose
    // pixels are cached already cost a reading and a digest.
    void Warm(std::vector<Request> requests);
    // Stops at once: a decode under way ends at its next row and is done
    // again on Resume. Paused from the start.
    void Pause();
    void Resume();
    bool Paused() const;

    // Whether an entry of a file of `fileBytes` bytes for `sampling` may be
    // cached: when not, no digest need be computed.
    bool MayHave(std::size_t fileBytes, const JpegSampling& sampling) const;
    // The pixels decoded for `sampling` from bytes of digest `digest`. An
    // entry whose error names another file (the same bytes under another
    // name) is not found.
    std::optional<DisplayImage> Find(const ContentDigest& digest, std::size_t fileBytes, const JpegSampling& sampling,
                                     const std::string& source);
    // The pixels that `picture` decodes to for `sampling`, warm when cached
    // (its digest computed here), else decoded now. `stop` as in Picture::Decode.
    DisplayImage WarmOrDecode(const Picture& picture, const JpegSampling& sampling, QImage reuse,
                              const std::atomic<bool>* stop);

    // For tests and benchmarks.
    std::int64_t CachedBytes() const;
    int CachedCount() const;
    int DecodedCount() const { return decoded_.load(); } ///< decodes finished on the warming threads
    bool Idle() const;                                   ///< nothing left to warm
    // Called on a warming thread before each decode, with the flag that
    // tells it to stop.
    void SetDecodeHook(std::function<void(const std::atomic<bool>& stop)> hook);

private:
    struct Key {
        ContentDigest digest;
        std::size_t fileBytes;
        JpegSampling sampling;
        bool operator<(const Key& other) const;
    };
    struct Entry {
        DisplayImage pixels;
        std::string source;
        std::int64_t bytes;
        std::list<Key>::iterator use; ///< its place in uses_, the least recently used first
    };

    void StartThreads();
    void Serve();
    bool WarmOne(const Request& request);
    bool WarmWithin(const Request& request, std::size_t fileBytes);
    void Insert(const Key& key, DisplayImage pixels, const std::string& source);

    PictureWorkers& workers_;
    const std::int64_t capacity_;
    const int maxThreads_;
    mutable std::mutex mutex_;
    std::condition_variable threadsEnded_;
    int threads_ = 0; ///< warming threads started for this cache and not ended
    std::deque<Request> queue_;
    std::map<Key, Entry> entries_;
    std::list<Key> uses_;
    std::int64_t bytes_ = 0;
    bool paused_ = true;
    int busy_ = 0; ///< threads warming a file now
    bool stopping_ = false;
    int generation_ = 0; ///< counts the calls of Warm
    std::atomic<bool> stop_{true};
    std::atomic<int> decoded_{0};
    std::atomic<int> pauses_{0};
    std::function<void(const std::atomic<bool>&)> hook_;
};
