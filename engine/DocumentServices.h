#pragma once

#include <QString>

// What the open and save commands and the fills need beyond the canvas: the
// dialogs they show, the neighbours they tell, the window's title, its
// tolerance slider and the system beep. The main window implements it (it
// forwards the dialogs to the application shell and the recent file to the
// recent-files list) and registers it at start-up with
// OpenSaveSharePict::SetDocumentServices(this); tests register a fake.
class DocumentServices {
public:
    virtual ~DocumentServices() = default;

    // The name question of the icon-family save: the caller fills EFNameChoice;
    // the dialog leaves the text as the user typed it and IsOk true only for OK.
    struct GenericNameQuestion {
        QString EFNameChoice;
        bool IsOk = false;
    };
    // The question before an existing file is replaced: the caller sets all
    // three; the dialog sets Yes for its Yes button and leaves the box as ticked.
    struct OverWriteQuestion {
        QString STQuesion;
        bool CBStopAsking = false;
        bool Yes = false;
    };

    // The open-file dialog filtered to the picture file type "Images": the
    // absolute path of the chosen file, empty when cancelled.
    virtual QString ChoosePictureFile() = 0;
    // The folder-selection dialog: the absolute path of the chosen folder,
    // empty when cancelled.
    virtual QString SelectFolder() = 0;
    // AskForGenericName shown modally.
    virtual void AskForGenericName(GenericNameQuestion& question) = 0;
    // DlgAskOverWrite shown modally.
    virtual void DlgAskOverWrite(OverWriteQuestion& question) = 0;

    // Records the file as the newest entry of the recent files.
    virtual void AddRecent(const QString& absolutePath) = 0;
    // The mirror dialog's XSubstitutionColorDefined.
    virtual void SetMirrorSubstitutionColorDefined(bool defined) = 0;
    // The main window's title.
    virtual void SetTitle(const QString& title) = 0;
    // Moves the tolerance slider to v (it redraws itself).
    virtual void SetToleranceSliderValue(int v) = 0;
    // The system beep.
    virtual void Beep() = 0;
};

namespace OpenSaveSharePict {

// The services; raises NilObjectException while none are registered.
DocumentServices& Doc();
void SetDocumentServices(DocumentServices* services);

} // namespace OpenSaveSharePict
