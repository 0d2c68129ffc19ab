#pragma once

#include <QDialog>

// The mirror dialog. For now only its single instance, hidden, with the
// settings that other parts of the program already set before it is shown:
// its controls and its preview come with the mirror effect itself.
class WMirror : public QDialog {
    Q_OBJECT
public:
    // The single dialog, created hidden on first use.
    static WMirror& Instance();
    // The dialog when it exists, else null; never creates it.
    static WMirror* Existing();

    // A side-panel colour has been chosen for the current picture; cleared for
    // every newly opened picture.
    bool XSubstitutionColorDefined = false;

    // Puts the current language's texts on the dialog's controls.
    void ApplyLanguage();

    WMirror();
};
