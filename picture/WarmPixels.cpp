// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/WarmPixels.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>

#include "core/SystemText.h"
#include "picture/PictureFile.h"
#include "picture/PictureWorkers.h"

namespace {

// A camera's photograph is a few megabytes; larger files (up to
// MaxPictureFileBytes) wait for their load, and all the warming threads
// together keep within the budget of PictureWorkers.
constexpr std::uintmax_t MaxWarmFileBytes = std::uintmax_t{16} << 20;

std::int64_t BytesOf(const DisplayImage& pixels)
{
    return static_cast<std::int64_t>(pixels.image.sizeInBytes()) + static_cast<std::int64_t>(pixels.error.size());
}

} // namespace

bool WarmPixels::Key::operator<(const Key& other) const
{
    const JpegSampling& a = sampling;
    const JpegSampling& b = other.sampling;
    return std::tie(digest, fileBytes, a.eighths, a.gridWidth, a.gridHeight, a.left, a.top, a.width, a.height)
        < std::tie(other.digest, other.fileBytes, b.eighths, b.gridWidth, b.gridHeight, b.left, b.top, b.width,
                   b.height);
}

WarmPixels::WarmPixels(PictureWorkers& workers, std::int64_t capacityBytes, unsigned threads)
    : workers_(workers), capacity_(capacityBytes),
      maxThreads_(threads > 0 ? static_cast<int>(threads) : workers.WarmingThreads())
{
}

WarmPixels::~WarmPixels()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        pauses_.fetch_add(1);
        stop_.store(true);
    }
    workers_.Budget().Wake();
    std::unique_lock lock(mutex_);
    threadsEnded_.wait(lock, [this] { return threads_ == 0; });
}

// Called with mutex_ held.
void WarmPixels::StartThreads()
{
    while (!stopping_ && !paused_ && threads_ < maxThreads_ && static_cast<std::size_t>(threads_) < queue_.size()) {
        ++threads_;
        workers_.StartWarming([this] { Serve(); });
    }
}

void WarmPixels::Warm(std::vector<Request> requests)
{
    const std::lock_guard lock(mutex_);
    queue_.assign(std::make_move_iterator(requests.begin()), std::make_move_iterator(requests.end()));
    ++generation_;
    StartThreads();
}

void WarmPixels::Pause()
{
    {
        const std::lock_guard lock(mutex_);
        paused_ = true;
        pauses_.fetch_add(1);
        stop_.store(true);
    }
    workers_.Budget().Wake();
}

void WarmPixels::Resume()
{
    const std::lock_guard lock(mutex_);
    paused_ = false;
    stop_.store(false);
    StartThreads();
}

bool WarmPixels::Paused() const
{
    const std::lock_guard lock(mutex_);
    return paused_;
}

bool WarmPixels::Idle() const
{
    const std::lock_guard lock(mutex_);
    return queue_.empty() && busy_ == 0;
}

std::int64_t WarmPixels::CachedBytes() const
{
    const std::lock_guard lock(mutex_);
    return bytes_;
}

int WarmPixels::CachedCount() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

void WarmPixels::SetDecodeHook(std::function<void(const std::atomic<bool>& stop)> hook)
{
    const std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

bool WarmPixels::MayHave(std::size_t fileBytes, const JpegSampling& sampling) const
{
    const std::lock_guard lock(mutex_);
    for (const auto& [key, entry] : entries_) {
        if (key.fileBytes == fileBytes && key.sampling == sampling)
            return true;
    }
    return false;
}

std::optional<DisplayImage> WarmPixels::Find(const ContentDigest& digest, std::size_t fileBytes,
                                             const JpegSampling& sampling, const std::string& source)
{
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(Key{digest, fileBytes, sampling});
    if (found == entries_.end())
        return std::nullopt;
    Entry& entry = found->second;
    if (!entry.pixels.error.empty() && entry.source != source)
        return std::nullopt;
    uses_.splice(uses_.end(), uses_, entry.use);
    DisplayImage pixels = entry.pixels;
    pixels.warm = true;
    return pixels;
}

DisplayImage WarmPixels::WarmOrDecode(const Picture& picture, const JpegSampling& sampling, QImage reuse,
                                      const std::atomic<bool>* stop)
{
    const std::vector<std::uint8_t>& data = picture.JpegData();
    if (picture.Type() == PictureType::Jpeg && MayHave(data.size(), sampling)) {
        if (auto warm = Find(ContentHash(data.data(), data.size()), data.size(), sampling, picture.Source()))
            return std::move(*warm);
    }
    return picture.Decode(sampling, std::move(reuse), stop);
}

void WarmPixels::Insert(const Key& key, DisplayImage pixels, const std::string& source)
{
    const std::int64_t bytes = BytesOf(pixels);
    const std::lock_guard lock(mutex_);
    if (bytes > capacity_ || entries_.count(key))
        return;
    while (bytes_ + bytes > capacity_ && !uses_.empty()) {
        const auto oldest = entries_.find(uses_.front());
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
        uses_.pop_front();
    }
    uses_.push_back(key);
    entries_.emplace(key, Entry{std::move(pixels), source, bytes, std::prev(uses_.end())});
    bytes_ += bytes;
}

// One warming thread's turn: files are warmed until none is left, or until
// warming is paused or stopped.
void WarmPixels::Serve()
{
    std::unique_lock lock(mutex_);
    while (!stopping_ && !paused_ && !queue_.empty()) {
        Request request = std::move(queue_.front());
        queue_.pop_front();
        const int generation = generation_;
        ++busy_;
        lock.unlock();
        const bool done = WarmOne(request);
        lock.lock();
        --busy_;
        // Stopped half-way: done again on Resume, unless other work was asked for meanwhile.
        if (!done && generation == generation_)
            queue_.push_front(std::move(request));
    }
    if (--threads_ == 0)
        threadsEnded_.notify_all();
}

// False when stopped before the pixels were made.
bool WarmPixels::WarmOne(const Request& request)
{
    // The program's own loader: what it refuses at a load is not warmed.
    try {
        if (PictureTypeForExtension(PictureExtension(request.path)) != PictureType::Jpeg)
            return true;
    } catch (const std::exception&) {
        return true;
    }
    std::error_code error;
    const auto fileBytes = std::filesystem::file_size(PathFromUtf8(request.path), error);
    if (error || fileBytes > MaxWarmFileBytes)
        return true;
    // The file and its pixels, from before it is read until they are cached.
    DecodeBudget& budget = workers_.Budget();
    const std::int64_t held = static_cast<std::int64_t>(fileBytes) + MostWindowBytes(request.box);
    if (held > budget.ForWarming())
        return true; // waits for its load
    if (!budget.TakeWhenFree(held, stop_))
        return false;
    const bool done = WarmWithin(request, static_cast<std::size_t>(fileBytes));
    budget.Give(held);
    return done;
}

// WarmOne with the file's bytes taken from the budget.
bool WarmPixels::WarmWithin(const Request& request, std::size_t fileBytes)
{
    std::shared_ptr<const Picture> picture;
    try {
        picture = LoadPictureFile(request.path);
    } catch (const std::exception&) {
        return true;
    }
    const std::vector<std::uint8_t>& data = picture->JpegData();
    if (data.size() > fileBytes)
        return true; // grown since: more than was taken; waits for its load
    const JpegSampling sampling = picture->Plan(request.box).sampling;
    if (!picture->DecodableAhead(sampling))
        return true;
    const Key key{ContentHash(data.data(), data.size()), data.size(), sampling};
    std::function<void(const std::atomic<bool>&)> hook;
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = entries_.find(key); found != entries_.end()) {
            uses_.splice(uses_.end(), uses_, found->second.use);
            return true;
        }
        hook = hook_;
    }
    const int pauses = pauses_.load();
    if (hook)
        hook(stop_);
    if (stop_.load())
        return false;
    DisplayImage pixels = picture->Decode(sampling, QImage(), &stop_);
    // Paused meanwhile: the pixels may be cut short. A pause counts before it
    // sets the stop flag, so a decode that saw the flag sees the count too;
    // and a decode stopped for any reason gives no pixels and no error.
    if (pauses_.load() != pauses || (pixels.image.isNull() && pixels.error.empty()))
        return false;
    Insert(key, std::move(pixels), picture->Source());
    decoded_.fetch_add(1);
    return true;
}
