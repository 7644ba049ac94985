#include "platform/render/PageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace ds {
namespace {

struct Shared {
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::shared_ptr<DecodeJob>> queue;
    int decoded = 0;    // jobs holding decoded pixels
    bool busy = false;  // the worker is decoding a file now
    bool stop = false;
    std::thread worker;
};
// Never destroyed: textures held by other statics may drop their jobs after main returns.
Shared& S() {
    static auto* s = new Shared();
    return *s;
}

SDL_Surface* DecodeFile(const std::string& path, std::string* error) {
    // IMG_Load decodes into a surface of its own; SDL keeps its error per thread.
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) *error = IMG_GetError();
    return s;
}

}  // namespace

DecodeJob::~DecodeJob() {
    Shared& s = S();
    {
        std::lock_guard lk(s.m);
        if (state_ == State::kDone) {
            --s.decoded;
            s.cv.notify_all();
        }
    }
    if (surface_) SDL_FreeSurface(surface_);
}

bool DecodeJob::Ready() const {
    std::lock_guard lk(S().m);
    return state_ == State::kDone;
}

SDL_Surface* DecodeJob::Wait(std::string* error) {
    Shared& s = S();
    std::unique_lock lk(s.m);
    if (state_ == State::kQueued) {
        // Needed now: decode here rather than wait behind the files queued before it. The
        // queue's reference is not the last one (the caller holds another).
        auto it =
            std::find_if(s.queue.begin(), s.queue.end(),
                         [this](const std::shared_ptr<DecodeJob>& j) { return j.get() == this; });
        if (it != s.queue.end()) s.queue.erase(it);
        state_ = State::kDecoding;
        lk.unlock();
        std::string err;
        SDL_Surface* surf = DecodeFile(path_, &err);
        lk.lock();
        surface_ = surf;
        error_ = std::move(err);
        state_ = State::kDone;
        ++s.decoded;
        s.cv.notify_all();
    }
    s.cv.wait(lk, [this] { return state_ == State::kDone; });
    if (!surface_ && error) *error = error_;
    return surface_;
}

// The worker: takes queued files in order while fewer than kMaxDecoded decoded pages are alive.
// A job whose texture is gone (the queue holds its last reference) is skipped. Job references
// are dropped without the lock held: the last one runs ~DecodeJob, which takes it.
void PageDecoder::Run() {
    Shared& s = S();
    std::unique_lock lk(s.m);
    for (;;) {
        s.cv.wait(lk, [&] {
            return s.stop || (!s.queue.empty() && s.decoded < PageDecoder::kMaxDecoded);
        });
        if (s.stop) {
            // SDL keeps an error message per thread; a thread it did not start must free it.
            SDL_TLSCleanup();
            return;
        }
        std::shared_ptr<DecodeJob> job = std::move(s.queue.front());
        s.queue.pop_front();
        if (job.use_count() > 1 && job->state_ == DecodeJob::State::kQueued) {
            job->state_ = DecodeJob::State::kDecoding;
            s.busy = true;
            lk.unlock();
            std::string err;
            SDL_Surface* surf = DecodeFile(job->path(), &err);
            lk.lock();
            s.busy = false;
            job->surface_ = surf;
            job->error_ = std::move(err);
            job->state_ = DecodeJob::State::kDone;
            ++s.decoded;
            s.cv.notify_all();
        }
        lk.unlock();
        job.reset();
        lk.lock();
    }
}

void PageDecoder::Queue(std::shared_ptr<DecodeJob> job) {
    if (!job) return;
    Shared& s = S();
    std::lock_guard lk(s.m);
    s.queue.push_back(std::move(job));
    if (!s.worker.joinable()) {
        s.stop = false;
        s.worker = std::thread(&PageDecoder::Run);
    }
    s.cv.notify_all();
}

int PageDecoder::Outstanding() {
    Shared& s = S();
    std::lock_guard lk(s.m);
    return static_cast<int>(s.queue.size()) + (s.busy ? 1 : 0);
}

void PageDecoder::Shutdown() {
    Shared& s = S();
    std::deque<std::shared_ptr<DecodeJob>> dropped;
    {
        std::lock_guard lk(s.m);
        dropped.swap(s.queue);
        s.stop = true;
        s.cv.notify_all();
    }
    if (s.worker.joinable()) s.worker.join();
    dropped.clear();  // outside the lock: a last reference runs ~DecodeJob
    std::lock_guard lk(s.m);
    s.stop = false;
}

}  // namespace ds
