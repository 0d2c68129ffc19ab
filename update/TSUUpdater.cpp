/*
 * Event handlers that pass their lines through log(), so the debug output and the event-log list
 * receive the same text in the same order.
 */
#include "TSUUpdater.h"

#include "UpdateGlobals.h"
#include "WEventLog.h"

#include <QListWidget>
#include <QtDebug>

void TSUUpdater::log(const QString& text) const
{
    // noquote() stops Qt from putting the text in quotation marks and escaping its special
    // characters.
    qDebug().noquote() << text;
    // This touches a widget, so the events have to arrive on the GUI thread.
    WEventLog::Instance().List()->addItem(text);
}

void TSUUpdater::Event_didFindValidUpdate(const updateframework::AppcastItem& item)
{
    log(QStringLiteral("didFindValidUpdate"));
    log(QStringLiteral("Title: ") + item.title);
    log(QStringLiteral("Version: ") + item.displayVersionString);
    log(QStringLiteral("DSA Signature: ") + item.DSASignature);
}

void TSUUpdater::Event_didFinishLoadingAppcast(const updateframework::Appcast&)
{
    log(QStringLiteral("didFinishLoadingAppcast"));
}

void TSUUpdater::Event_updaterDidNotFindUpdate()
{
    log(QStringLiteral("updaterDidNotFindUpdate"));
}

void TSUUpdater::Event_willInstallUpdate(const updateframework::AppcastItem&)
{
    log(QStringLiteral("willInstallUpdate"));
}

void TSUUpdater::CheckVersion() const
{
    const QString version = QStringLiteral("2.0.0");
    UpdateGlobals::CheckClassVersion(version, version, QStringLiteral("TSUUpdater version: ("));
}
