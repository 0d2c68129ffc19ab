/*
 * Answers the name and overwrite dialogs from scripted fields, after recording what the engine
 * proposed or asked.
 */
#include "support/FakeDocumentServices.h"

void FakeDocumentServices::AskForGenericName(GenericNameQuestion& q)
{
    ++nameDialogs;
    proposedName = q.EFNameChoice;
    if (!keepProposedName)
        q.EFNameChoice = typedName;
    q.IsOk = nameOk;
}

void FakeDocumentServices::DlgAskOverWrite(OverWriteQuestion& q)
{
    questions << q.STQuesion;
    // Read before the answer below replaces the same field.
    stopAskingShown << q.CBStopAsking;
    const OverWriteAnswer a = overwriteAnswers.isEmpty() ? OverWriteAnswer{} : overwriteAnswers.takeFirst();
    q.Yes = a.yes;
    q.CBStopAsking = a.stopAsking;
}
