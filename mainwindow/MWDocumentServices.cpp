// What the engine's open and save commands and fills ask of the window: the
// dialogs, the neighbours, the slider and the beep.
#include "MWControls.h"

#include "appstate/AppShared.h"
#include "appstate/FilePict.h"
#include "app/shell/AskForGenericName.h"
#include "app/shell/DlgAskOverWrite.h"
#include "controls/CSliderH.h"
#include "platform/widgets/SystemBeep.h"

#include <QFileDialog>
#include <QFileInfo>

QString MW::ChoosePictureFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                      FilePict::myPictures().NameFilter());
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QString MW::SelectFolder()
{
    const QString path = QFileDialog::getExistingDirectory(this);
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

void MW::AskForGenericName(GenericNameQuestion& question)
{
    ::AskForGenericName& dialog = ::AskForGenericName::Instance();
    dialog.SetName(question.EFNameChoice);
    dialog.ShowModal();
    question.IsOk = dialog.IsOk;
    question.EFNameChoice = dialog.Name();
}

void MW::DlgAskOverWrite(OverWriteQuestion& question)
{
    ::DlgAskOverWrite& dialog = ::DlgAskOverWrite::Instance();
    dialog.SetQuestion(question.STQuesion);
    dialog.SetStopAsking(question.CBStopAsking);
    dialog.Yes = question.Yes;
    dialog.ShowModal();
    question.Yes = dialog.Yes;
    question.CBStopAsking = dialog.StopAsking();
}

void MW::AddRecent(const QString& absolutePath)
{
    App().Recents.AddRecent(absolutePath);
}

// The mirror dialog keeps this flag; it comes with that dialog.
void MW::SetToleranceSliderValue(int v)
{
    controls_->CSliderH1->SetValue(v);
}

void MW::Beep()
{
    platform::Beep();
}
