#include "HelpCommand.h"

#include "appstate/InterfacePictures.h"
#include "app/shell/HelpViewer.h"
#include "localisation/RiravBasic.h"
#include "platform/core/DesktopApplications.h"
#include "platform/core/MessageBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace HelpCommand {
namespace {

DocumentOpener& opener()
{
    static DocumentOpener current;
    return current;
}

bool openWithDesktop(const QUrl& document)
{
    if (opener())
        return opener()(document);
    return platform::DesktopHasApplicationFor(QStringLiteral("application/pdf"))
        && QDesktopServices::openUrl(document);
}

void tellAndOpenTheWebCopy()
{
    platform::MsgBox(RiravBasic::UnableToOpenFile + RiravBasic::HelpFileName + u'.'
                     + RiravBasic::EndOfLine() + RiravBasic::LookFileOnTheWeb);
    // The address is made from the build settings; only a web address is opened.
    const QUrl web(RiravBasic::URLHelpFileName, QUrl::StrictMode);
    if (web.isValid() && (web.scheme() == u"https" || web.scheme() == u"http"))
        QDesktopServices::openUrl(web);
}

} // namespace

QString HelpDocumentPath()
{
    return QDir(InterfacePicturesFolder())
        .filePath(QStringLiteral("Documentation Mac/") + RiravBasic::HelpFileName);
}

void SetDocumentOpener(DocumentOpener newOpener)
{
    opener() = std::move(newOpener);
}

void DoHelp()
{
    const QFileInfo document(HelpDocumentPath());
    if (!document.isFile())
        return tellAndOpenTheWebCopy();
    const QString path = document.absoluteFilePath();
    // A fresh desktop often has no application for PDF files: the guide is
    // there all the same, so the program shows it itself.
    if (openWithDesktop(QUrl::fromLocalFile(path)) || HelpViewer::Instance().ShowDocument(path))
        return;
    tellAndOpenTheWebCopy();
}

} // namespace HelpCommand
