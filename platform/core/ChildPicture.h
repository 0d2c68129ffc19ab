#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace platform {

// Untrusted files are decoded by programs of our own run apart, the helpers
// (the PDF page drawer, the picture importer's decoder): a file that would
// take too long, that needs too much memory, or that crashes its decoder
// then costs the program no more than its budget, and nothing a helper
// starts or writes outlives it.

// What a helper writes on its standard output: messages, each starting with
// this header. Announce messages (none or more) name the pixels of the work
// the helper is about to start; the one Answer message that ends the output
// is followed, when width and height are not 0, by the picture's rows of
// width pixels of four bytes in that QImage format (RGB32 or ARGB32), top to
// bottom.
enum class ChildMessageKind : quint32 {
    Announce = 0x414E4E4F,
    Answer = 0x414E5357,
};
struct ChildMessage {
    quint32 kind = 0;
    quint32 outcome = 0; // the helper's own code for what it found
    quint32 width = 0;
    quint32 height = 0;
    quint32 format = 0;
    quint32 reduction = 1; // each side of a pixel of the picture in pixels of the file
};

// The CPU time, counted in the helper's own time, that a decode of that many
// pixels is allowed when it costs msPerMegapixel on an idle machine: ample
// headroom over that cost, on top of the budget of a file that announces
// nothing, which also covers starting the helper.
constexpr qint64 kHelperBaseBudgetMs = 1600;
constexpr int kBudgetHeadroom = 4;
qint64 HelperBudgetMs(double msPerMegapixel, qint64 pixels);

// What a helper found in its file: its own code, and the picture or none.
struct ChildAnswer {
    quint32 outcome = 0;
    QImage image;
    quint32 reduction = 1;
};

struct ChildPicture {
    enum class Status {
        Done, // the helper gave an outcome, and a picture or none
        Failed, // it crashed, gave garbage, ran out of its budget or its memory
        NotStarted,
        Cancelled, // the user cancelled the open while it worked
    };
    Status status = Status::Failed;
    quint32 outcome = 0;
    QImage image; // null when no picture came
    quint32 reduction = 1;
};

// One run of a helper on one file.
struct HelperJob {
    QString program; // an executable file given by its absolute path
    // What the helper is and what cannot be read without it: the warning
    // when it cannot be started.
    const char* role = "The helper";
    const char* lost = "";
    QString file;
    qint64 cpuBudgetMs = kHelperBaseBudgetMs;
    // The budget for the work of that many pixels the helper announces; the
    // budget grows to it. Not set: announcements change nothing.
    std::function<qint64(qint64 pixels)> budgetForAnnounced;
};

// Runs the helper and reads its answer, on whatever thread calls it. The
// helper runs in a process group of its own, with a temporary folder of its
// own and a bound on its memory; it is stopped, its group with it, when it
// has spent its budget of CPU time, when it has lived a few times that budget
// on the clock (a helper that sleeps or waits), when the open is cancelled
// (asked every 20 ms), and by the system when the calling thread ends. Its
// folder is removed once it has ended, however it ended. A picture over our
// caps is not read. NotStarted, with one line on standard error naming the
// helper, also when the program is not an executable file given by its
// absolute path.
ChildPicture RunHelper(const HelperJob& job);

// The helper to run: set when not empty, else the one of that name beside
// this program's executable.
QString HelperProgram(const QString& set, const QString& name);

} // namespace platform
