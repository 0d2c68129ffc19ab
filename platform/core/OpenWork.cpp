/*
 * Runs the work of an open on one background thread while the caller waits, either in an event
 * loop through the registered waiter or blocked. RunOpenWork queues a Job; the worker performs it,
 * marks it ended under its lock and posts a quit to the job's loop. The caller then reads the
 * outcome. Jobs are shared because a caller may stop waiting before the worker is done. The waiter
 * and the waiting flag have no lock and must stay on the window's thread.
 */
#include "OpenWork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

struct Job {
    std::function<void()> work;
    OpenCancel cancel;
    bool ended = false;         // under the worker's lock
    std::exception_ptr error;   // written before ended
    QEventLoop* loop = nullptr; // the window's thread only
};
using JobRef = std::shared_ptr<Job>;

// The open's thread: one, started on first use, working through its queue.
class Worker {
public:
    ~Worker() { Finish(); }

    void Push(const JobRef& job)
    {
        const std::lock_guard lock(mutex_);
        // Not joinable before the first job or after Finish, so a later Push starts a new thread.
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        queue_.push_back(job);
        ++pending_;
        changed_.notify_all();
    }

    void WaitEnded(const JobRef& job)
    {
        std::unique_lock lock(mutex_);
        // The predicate is tested under the lock, so a job that ended before this call is not
        // waited for.
        changed_.wait(lock, [&] { return job->ended; });
    }

    bool Ended(const JobRef& job)
    {
        const std::lock_guard lock(mutex_);
        return job->ended;
    }

    int Pending()
    {
        const std::lock_guard lock(mutex_);
        return pending_;
    }

    void SetGate(std::function<void()> gate)
    {
        const std::lock_guard lock(mutex_);
        gate_ = std::move(gate);
    }

    // Jobs already queued are performed before the join returns; stopping_ is then cleared so that
    // the worker can be used again.
    void Finish()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        // Joined without the lock, which Run needs to finish its jobs.
        if (thread_.joinable())
            thread_.join();
        const std::lock_guard lock(mutex_);
        stopping_ = false;
    }

private:
    void Run()
    {
        for (;;) {
            JobRef job;
            std::function<void()> gate;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                // An empty queue here means that stopping_ ended the wait.
                if (queue_.empty())
                    return;
                job = std::move(queue_.front());
                queue_.pop_front();
                gate = gate_;
            }
            // Runs without the lock, so that other threads can push jobs and query them meanwhile.
            Perform(*job, gate);
            {
                const std::lock_guard lock(mutex_);
                // Set before the window is told, because RunOpenWork asks Ended as soon as its
                // wait returns.
                job->ended = true;
                --pending_;
                changed_.notify_all();
            }
            TellTheWindow(job);
        }
    }

    static void Perform(Job& job, const std::function<void()>& gate)
    {
        {
            const OpenCancelScope scope(job.cancel);
            try {
                if (gate)
                    gate();
                // A job cancelled in the queue or at the gate ends without doing its work.
                if (!job.cancel.Cancelled())
                    job.work();
            } catch (...) {
                // An exception leaving the thread would terminate the program, so RunOpenWork
                // rethrows it to the caller.
                job.error = std::current_exception();
            }
        }
        // What the work captured goes here: when the window has dropped a
        // cancelled read, its pictures are freed on this thread.
        job.work = nullptr;
    }

    // The wait ends on the window's thread, inside its loop.
    static void TellTheWindow(const JobRef& job)
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [job] {
                // Null for a blocked caller and after the wait, so a late call does not touch a
                // destroyed loop.
                if (job->loop)
                    job->loop->quit();
            }, Qt::QueuedConnection);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<JobRef> queue_;
    int pending_ = 0;
    bool stopping_ = false;
    std::function<void()> gate_;
    std::thread thread_;
};

Worker& worker()
{
    static Worker instance;
    return instance;
}

OpenWaiter* registeredWaiter = nullptr;
bool waiting = false;

} // namespace

void SetOpenWaiter(OpenWaiter* waiter)
{
    registeredWaiter = waiter;
}

bool RunOpenWork(const QString& fileName, std::function<void()> work)
{
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    QEventLoop loop;
    // An open started from inside another one's wait (a timer's work) blocks.
    const bool windowWaits = registeredWaiter && !waiting;
    if (windowWaits)
        job->loop = &loop;
    worker().Push(job);
    if (windowWaits) {
        waiting = true;
        // Resets both on every way out of Wait, exceptions included, before loop is destroyed.
        struct Done { Job& job; ~Done() { waiting = false; job.loop = nullptr; } } done{*job};
        registeredWaiter->Wait(fileName, job->cancel, loop);
    } else {
        worker().WaitEnded(job);
    }
    // The loop may also have ended for the whole program quitting.
    const bool ended = worker().Ended(job);
    // The worker may still hold this job; the flag tells its work to stop, and the shared Job
    // outlives this call.
    if (!ended)
        job->cancel.Cancel();
    // An error from a cancelled job is dropped, and the caller just gets false.
    if (ended && job->error && !job->cancel.Cancelled())
        std::rethrow_exception(job->error);
    return ended && !job->cancel.Cancelled();
}

int OpenWorkPending()
{
    return worker().Pending();
}

void FinishOpenWork()
{
    worker().Finish();
}

void SetOpenWorkGateForTests(std::function<void()> gate)
{
    worker().SetGate(std::move(gate));
}

} // namespace platform
