/*
 * Builds a new message box for each call, blocks until it is dismissed, and turns the pressed
 * button into the answer by comparing pointers. Whatever matches neither Save nor Don't Save
 * becomes Cancel, so an unclear outcome never discards work.
 */
#include "SaveChangesQuestion.h"

#include "localisation/RiravBasic.h"
#include "platform/widgets/EmptyWindowTitle.h"

#include <QMessageBox>
#include <QPushButton>

SaveChangesAnswer AskToSaveChanges()
{
    QMessageBox box;
    box.setObjectName(QStringLiteral("SaveChangesQuestion"));
    box.setWindowModality(Qt::ApplicationModal);
    // Plain text keeps Qt from reading markup into the localised strings.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QString());
    platform::KeepEmptyTitleEmpty(&box);
    // The box owns the three buttons; the pointers serve only for comparison before it goes out of
    // scope.
    QPushButton* save = box.addButton(RiravBasic::StrSave, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(RiravBasic::StrCancel, QMessageBox::RejectRole);
    QPushButton* dontSave = box.addButton(RiravBasic::StrNoSave, QMessageBox::DestructiveRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.setText(RiravBasic::LastWarningBeforeLiving);
    box.setInformativeText(RiravBasic::StrNoSaveWarning);
    box.exec();

    // Compared in this order: the action, the alternate action, then the rest.
    const QAbstractButton* pressed = box.clickedButton();
    if (pressed == save)
        return SaveChangesAnswer::Save;
    if (pressed == dontSave)
        return SaveChangesAnswer::DontSave;
    return SaveChangesAnswer::Cancel;
}
