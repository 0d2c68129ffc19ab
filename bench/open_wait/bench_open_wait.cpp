// How fast the window answers while an open's work runs on its own thread:
// from Escape pressed on the wait window to the open's end, with the reading
// thread busy on a core (a reader that looks at the cancel flag between its
// steps, as the helpers' runner does), and from a repaint asked of the main
// window to its paint. Both should stay well under the 16 ms of a frame, and
// within a small multiple of it on a machine busy on every core.
#include "platform/core/OpenCancel.h"
#include "platform/core/OpenWork.h"
#include "platform/widgets/OpenWaitWindow.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <benchmark/benchmark.h>

namespace {

// Busy on a core until the open is cancelled or the flag says to stop.
void BusyRead(const std::atomic<bool>& stop)
{
    volatile quint64 sum = 0;
    while (!platform::OpenCancelled() && !stop.load())
        for (int i = 0; i < 10000; ++i)
            sum = sum + quint64(i) * 2654435761u;
}

class PaintCounter : public QWidget {
public:
    QElapsedTimer asked;
    qint64 lastNs = -1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (asked.isValid())
            lastNs = asked.nsecsElapsed();
        asked.invalidate();
    }
};

PaintCounter& MainWindow()
{
    static PaintCounter* window = [] {
        auto* w = new PaintCounter;
        w->resize(400, 300);
        w->show();
        return w;
    }();
    return *window;
}

void BM_EscapeToEndOfWait(benchmark::State& state)
{
    platform::OpenWaitWindow::Install([] { return &MainWindow(); });
    // The wait window at once, so that every round can press Escape on it.
    platform::OpenWaitWindow::SetShowDelayForTests(1);
    for (auto _ : state) {
        QElapsedTimer pressed;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QDialog* wait = platform::OpenWaitWindow::Shown();
            if (!wait || !wait->isVisible() || pressed.isValid())
                return;
            pressed.start();
            QCoreApplication::postEvent(wait, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
        poll.start(0);
        std::atomic<bool> stop{false};
        platform::RunOpenWork(QStringLiteral("photo.png"), [&stop] { BusyRead(stop); });
        state.SetIterationTime(double(pressed.nsecsElapsed()) / 1e9);
    }
    platform::SetOpenWaiter(nullptr);
}
BENCHMARK(BM_EscapeToEndOfWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_RepaintDuringWait(benchmark::State& state)
{
    platform::OpenWaitWindow::Install([] { return &MainWindow(); });
    platform::OpenWaitWindow::SetShowDelayForTests(0);
    PaintCounter& window = MainWindow();
    std::atomic<bool> stop{false};
    QTimer ask;
    qint64 totalNs = 0;
    int paints = 0;
    const int wanted = int(state.max_iterations);
    QObject::connect(&ask, &QTimer::timeout, [&] {
        if (window.lastNs >= 0) {
            totalNs += window.lastNs;
            window.lastNs = -1;
            if (++paints >= wanted) {
                stop = true;
                return;
            }
        }
        if (!window.asked.isValid()) {
            window.asked.start();
            window.update();
        }
    });
    ask.start(2);
    platform::RunOpenWork(QStringLiteral("photo.png"), [&stop] { BusyRead(stop); });
    for (auto _ : state)
        state.SetIterationTime(paints ? double(totalNs) / paints / 1e9 : 0.0);
    platform::SetOpenWaiter(nullptr);
}
BENCHMARK(BM_RepaintDuringWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    platform::FinishOpenWork();
    return 0;
}
