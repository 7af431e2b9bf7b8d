/*
 * Hands pictures and sound from the caller to a worker thread that encodes them. Push and
 * PushSound convert their input and queue it under mutex_; Run takes items in order, feeds the
 * VideoWriter and returns used picture memory to the spares. Finish lets the queue run empty
 * before the file is moved into place, while Cancel empties the queue and has the partial file
 * removed. Both join the worker, and after that result_ no longer changes.
 */
#include "engine/video/FrameRecorder.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace Engine {

namespace {

// Clamps before scaling, because louder input would overflow 16 bits. The scale is the same on
// both sides: 1 gives 32767 and -1 gives -32767.
std::vector<std::int16_t> ToSamples(std::span<const float> sound) {
    std::vector<std::int16_t> out(sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i)
        out[i] =
            static_cast<std::int16_t>(std::nearbyint(std::clamp(sound[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace

FrameRecorder::FrameRecorder(std::filesystem::path file, Config config)
    : file_(std::move(file)), config_(config) {
    partial_ = file_;
    partial_ += ".part";
    // The thread starts last, since Run uses partial_ at once. worker_ is also the last member
    // declared, so the mutex, conditions and queue exist before it runs.
    worker_ = std::thread([this] { Run(); });
}

FrameRecorder::~FrameRecorder() {
    Cancel();
}

// With the default six frames at 1920 x 1080 this is 7 * 1920 * 1080 * 4 = 58,060,800 bytes.
std::size_t FrameRecorder::QueueBytes(const Config& config, int width, int height) {
    // The queue and the spares share the bound; one more is with the encoder.
    return (config.queueFrames + 1) * static_cast<std::size_t>(width) * height * 4;
}

bool FrameRecorder::Push(const Bitmap& frame, std::int64_t index, std::span<const float> sound) {
    Item item;
    item.index = index;
    item.sound = ToSamples(sound);
    {
        std::unique_lock lock(mutex_);
        if (config_.waitWhenFull)
            room_.wait(lock, [this] { return pictures_ < config_.queueFrames || closing_; });
        if (closing_) return false;
        if (pictures_ >= config_.queueFrames) {
            ++dropped_;
            // The item goes in without a picture, so its sound keeps its place in the stream.
            queue_.push_back(std::move(item));
            wake_.notify_one();
            return false;
        }
        // The slot is claimed before the lock is released for the copy, so pushes that overlap
        // cannot go over queueFrames together.
        ++pictures_;
        if (!spare_.empty()) {
            item.picture = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    // The copy happens outside the lock, into memory already in use when there is some.
    if (!item.picture) item.picture.emplace();
    item.picture->width = frame.width;
    item.picture->height = frame.height;
    item.picture->pixels.assign(frame.pixels.begin(), frame.pixels.end());
    Enqueue(std::move(item));
    return true;
}

void FrameRecorder::PushSound(std::span<const float> sound) {
    if (sound.empty()) return;
    // An item without a picture does not count towards queueFrames, so sound neither waits nor is
    // dropped for lack of room.
    Item item;
    item.sound = ToSamples(sound);
    Enqueue(std::move(item));
}

void FrameRecorder::Enqueue(Item item) {
    std::lock_guard lock(mutex_);
    if (closing_) {
        if (item.picture) --pictures_;
        return;
    }
    queue_.push_back(std::move(item));
    wake_.notify_one();
}

void FrameRecorder::SetTag(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    tags_[key] = value;
}

void FrameRecorder::SetLength(std::int64_t frames, std::int64_t samples) {
    std::lock_guard lock(mutex_);
    // The worker reads both limits as it takes each item, so items already queued are cut as well.
    // -1 means no limit.
    frameLimit_ = frames;
    sampleLimit_ = samples;
}

std::int64_t FrameRecorder::Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void FrameRecorder::Run() {
    std::string error;
    std::unique_ptr<VideoWriter> writer = VideoWriter::Create(partial_, config_.video, error);
    Result result;
    std::int64_t nextIndex = 0;
    while (true) {
        Item item;
        std::int64_t frameLimit = -1;
        std::int64_t sampleLimit = -1;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return !queue_.empty() || closing_; });
            // After Finish the loop goes on until the queue is empty; after Cancel it stops at the
            // next item.
            if (queue_.empty() || cancelled_) break;
            item = std::move(queue_.front());
            queue_.pop_front();
            if (item.picture) --pictures_;
            frameLimit = frameLimit_;
            sampleLimit = sampleLimit_;
        }
        // This must come before the writer check: if the encoder failed, a Push waiting for room
        // still has to be woken while the queue drains.
        room_.notify_one();
        if (!writer) continue;  // drain; the error is reported at the end
        if (sampleLimit >= 0) {
            // Sound frames are pairs of values, hence the factor 2. With a limit of 48000 and
            // 47900 already encoded, 200 values may still go in and the rest of the item is cut.
            const auto room = static_cast<std::size_t>(
                std::max<std::int64_t>(0, (sampleLimit - result.samples) * 2));
            if (item.sound.size() > room) item.sound.resize(room);
        }
        if (frameLimit >= 0 && item.index >= frameLimit) item.picture.reset();
        if (!item.sound.empty() && !writer->AddAudio(item.sound, error)) {
            writer.reset();
            continue;
        }
        result.samples += static_cast<std::int64_t>(item.sound.size() / 2);
        if (!item.picture) continue;
        // A dropped picture leaves its slot empty, so later ones keep their time.
        if (item.index > nextIndex) writer->SkipFrames(static_cast<int>(item.index - nextIndex));
        // If 3 was expected and picture 5 arrives, two slots are skipped and 6 is expected next.
        // The maximum keeps the count from running backwards on a repeated or late index.
        nextIndex = std::max(nextIndex, item.index) + 1;
        const bool added = writer->AddFrame(*item.picture, error);
        {
            std::lock_guard lock(mutex_);
            // Memory is kept only while spares and queued pictures together stay within
            // queueFrames, which is what QueueBytes relies on.
            if (spare_.size() + pictures_ < config_.queueFrames)
                spare_.push_back(std::move(*item.picture));
        }
        if (!added) {
            writer.reset();
            continue;
        }
        ++result.frames;
    }
    std::map<std::string, std::string> tags;
    bool cancelled = false;
    {
        std::lock_guard lock(mutex_);
        // Tags are read only now, after the last item, so one set at any time during the recording
        // is included.
        tags = tags_;
        cancelled = cancelled_;
        result.dropped = dropped_;
    }
    std::error_code ignored;
    if (writer && !cancelled) {
        for (const auto& [key, value] : tags)
            writer->SetTag(key, value);
        if (writer->Finish(error) && result.frames > 0) {
            // The writer is released before the rename, as some platforms refuse to move a file
            // that is still open.
            writer.reset();
            std::filesystem::rename(partial_, file_, ignored);
            result.ok = !ignored;
            if (ignored) error = ignored.message();
        } else if (result.frames == 0 && error.empty()) {
            error = "no pictures were recorded";
        }
    }
    writer.reset();
    if (!result.ok) std::filesystem::remove(partial_, ignored);
    if (!result.ok && error.empty()) error = cancelled ? "cancelled" : "the encoder failed";
    result.error = error;
    std::lock_guard lock(mutex_);
    result_ = result;
    // Set after the partial file has been moved or removed; Cancel uses it to recognise a
    // recording that is over.
    done_ = true;
}

FrameRecorder::Result FrameRecorder::Finish() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        wake_.notify_one();
    }
    // The join is skipped when the worker has already been joined, so a second Finish returns the
    // same result.
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    return result_;
}

void FrameRecorder::Cancel() {
    {
        std::lock_guard lock(mutex_);
        // After Finish there is nothing left to cancel, so the destructor leaves the completed
        // file alone.
        if (done_ && !worker_.joinable()) return;
        cancelled_ = true;
        closing_ = true;
        queue_.clear();
        pictures_ = 0;
        wake_.notify_one();
        // Wakes each Push that is waiting for room; it sees closing_ and returns false.
        room_.notify_all();
    }
    if (worker_.joinable()) worker_.join();
}

}  // namespace Engine
