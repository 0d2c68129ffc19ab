#include "HelpCommand.h"

#include "app/base/InterfacePictures.h"
#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace HelpCommand {

QString HelpDocumentPath()
{
    // The guides live beside the interface pictures, in Resources/.
    return QDir(InterfacePicturesFolder()).filePath(RiravBasic::HelpFileName);
}

void DoHelp()
{
    const QFileInfo document(HelpDocumentPath());
    if (document.isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(document.absoluteFilePath())))
        return;

    platform::MsgBox(RiravBasic::UnableToOpenFile + RiravBasic::HelpFileName + u'.'
                     + RiravBasic::EndOfLine() + RiravBasic::LookFileOnTheWeb);
    // The address is made from the build settings; only a web address is opened.
    const QUrl web(RiravBasic::URLHelpFileName, QUrl::StrictMode);
    if (web.isValid() && (web.scheme() == u"https" || web.scheme() == u"http"))
        QDesktopServices::openUrl(web);
}

} // namespace HelpCommand
