/*
 * Shows a PDF guide in one window that is kept and reused. ShowDocument and changeEvent both go
 * through Load, which keeps document_ and path_ in step: path_ names the loaded guide and is empty
 * when loading failed. A language change retitles the window and, if it is open, tries to swap the
 * guide, going back to the old one on failure.
 */
#include "HelpViewer.h"

#include "app/shell/HelpCommand.h"
#include "localisation/RiravBasic.h"
#include "platform/widgets/SingleInstance.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

HelpViewer& HelpViewer::Instance()
{
    return platform::SingleInstance<HelpViewer>::Instance();
}

HelpViewer* HelpViewer::Existing()
{
    return platform::SingleInstance<HelpViewer>::Existing();
}

HelpViewer::HelpViewer()
    : QWidget(nullptr, Qt::Window), view_(new QPdfView(this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    view_->setObjectName(QStringLiteral("HelpView"));
    view_->setDocument(&document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    // close() just hides the window, as it is not set to delete itself on closing, so a later
    // ShowDocument can use it again.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }

    // A page of A4 at a comfortable width, within the screen.
    QSize size(760, 900);
    // With 1280 x 800 available, nine tenths is 1152 x 720, so the window opens at 760 x 720.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

bool HelpViewer::Load(const QString& path)
{
    // The old guide is dropped before the new one is tried, so a caller that wants it back must
    // remember its path.
    document_.close();
    path_.clear();
    // A file that loads but has no pages counts as a failure too.
    if (document_.load(path) != QPdfDocument::Error::None || document_.pageCount() < 1) {
        document_.close();
        return false;
    }
    path_ = path;
    // Starts the new guide at its first page; a zoom of 0 keeps the current zoom.
    view_->pageNavigator()->jump(0, {}, 0);
    return true;
}

bool HelpViewer::ShowDocument(const QString& path)
{
    if (!Load(path))
        return false;
    setWindowTitle(RiravBasic::HelpViewerTitle);
    show();
    // show() does nothing for a window already open behind others, so it is also raised and
    // activated.
    raise();
    activateWindow();
    return true;
}

void HelpViewer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(RiravBasic::HelpViewerTitle);
        // The guide of the new language, when it reads; else the one shown stays.
        const QFileInfo guide(HelpCommand::HelpDocumentPath());
        const QString path = guide.absoluteFilePath();
        // A hidden window keeps its old guide, since ShowDocument loads the right one when it is
        // next called.
        if (isVisible() && path != path_ && guide.isFile()) {
            // A copy is needed: Load takes its path by reference and clears path_ before reading
            // the file.
            const QString shown = path_;
            if (!Load(path) && !shown.isEmpty())
                Load(shown);
        }
    }
    QWidget::changeEvent(event);
}
