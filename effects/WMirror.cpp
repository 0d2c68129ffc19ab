#include "WMirror.h"

#include "effects/WindowTextApplier.h"

#include <QPointer>

namespace {

QPointer<WMirror>& instance()
{
    static QPointer<WMirror> dialog;
    return dialog;
}

} // namespace

WMirror& WMirror::Instance()
{
    if (!instance())
        instance() = new WMirror;
    return *instance();
}

WMirror* WMirror::Existing()
{
    return instance().data();
}

WMirror::WMirror()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WMirror"));
    setModal(true);
}

void WMirror::ApplyLanguage()
{
    ApplyWindowTexts(*this, RiravMask::EditorWindow::WMirror);
}
