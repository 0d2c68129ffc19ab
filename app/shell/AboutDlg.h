#pragma once

#include "platform/widgets/ActivatingDialog.h"

class LinkLabel;
class QLabel;
class QPushButton;
class QTextEdit;

// The modal About window: the icon, the local address, the version, the
// notice, the About text, the links to the maker's site and mail, and the
// operating system. Its texts follow the current language and address at
// every showing; the language routine writes the contact lines at once and
// the network routine shows or hides the site lines.
class AboutDlg : public platform::ActivatingDialog {
    Q_OBJECT
public:
    // The single window, created hidden on first use.
    static AboutDlg& Instance();

    QPushButton* PBOk() const { return pbOk_; }
    QLabel* STCopyright() const { return stCopyright_; }
    QLabel* STVersion() const { return stVersion_; }
    QLabel* STLocalIP() const { return stLocalIP_; }
    QLabel* ImageWell1() const { return imageWell1_; }
    QLabel* STUpdate() const { return stUpdate_; }
    LinkLabel* STURL() const { return stURL_; }
    QTextEdit* EFAbout() const { return efAbout_; }
    QLabel* STemailTo() const { return stemailTo_; }
    LinkLabel* STmailName() const { return stmailName_; }
    QLabel* STSystem() const { return stSystem_; }
    QLabel* STSystemName() const { return stSystemName_; }

    // Shows the window modally; returns once OK (or the close box) hid it.
    void ShowModal();
    // Fills the texts and places everything below the site link.
    void Init();

    // Lets every application of a language write the contact lines (creating
    // the window on the first one).
    static void RegisterLanguageRoutines();
    static void UnregisterLanguageRoutines();

    AboutDlg();

protected:
    void Activated() override { Init(); }

private:
    void STURL_MouseDown();
    void STmailName_MouseDown();

    QPushButton* pbOk_;
    QLabel* stCopyright_;
    QLabel* stVersion_;
    QLabel* stLocalIP_;
    QLabel* imageWell1_;
    QLabel* stUpdate_;
    LinkLabel* stURL_;
    QTextEdit* efAbout_;
    QLabel* stemailTo_;
    LinkLabel* stmailName_;
    QLabel* stSystem_;
    QLabel* stSystemName_;
};
