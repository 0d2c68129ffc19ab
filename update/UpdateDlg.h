#pragma once

#include "platform/widgets/SingleInstance.h"

#include <QDialog>

class HtmlViewer;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// A dialog that watches the loading of one web address in a hidden viewer:
// a progress bar follows it, a please-wait label blinks once a second, and at
// the sixteenth tick a question asks whether to go on waiting. Its buttons
// leave the answer in IsOk and hide it. Nothing in the program shows it.
class UpdateDlg : public QDialog, public platform::SingleInstance<UpdateDlg> {
    Q_OBJECT
    friend class platform::SingleInstance<UpdateDlg>;
public:

    bool NoError = false;
    QString ActualVersion;
    bool VersionFound = false;
    QString LastVersion;
    QString WebAdress;
    int result = 0;
    bool IsOk = false;
    bool MsgAlreadyPublished = false;
    bool MsgBAlreadyPublished = false;
    int NumberOfTry = 0;

    HtmlViewer* HTMLViewer1() const { return viewer_; }
    QPushButton* PBNo() const { return pbNo_; }
    QPushButton* PBYes() const { return pbYes_; }
    QPushButton* PBOk() const { return pbOk_; }
    QLabel* STProgramIsUpdate() const { return label_; }
    QProgressBar* ProgBarURL() const { return progress_; }
    QPushButton* PBAbort() const { return pbAbort_; }
    QTimer* TimerUpdate() const { return timer_; }

    void TimerUpdate_Action();
    void HTMLViewer1_DocumentProgressChanged(const QString& url, int percentageComplete);
    void HTMLViewer1_Error(int errorNumber, const QString& errorText);
    void Event_Activate();
    void DoAbort();

    // True when the first version text is lower than the second; badly formed
    // texts give false and, once in the dialog's life, a message saying why.
    bool IsVersionLessThan(const QString& first, const QString& second);
    void CheckVersion() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    UpdateDlg();
    void Event_Open();
    void Close(bool ok);

    HtmlViewer* viewer_;
    QPushButton* pbNo_;
    QPushButton* pbYes_;
    QPushButton* pbOk_;
    QLabel* label_;
    QProgressBar* progress_;
    QPushButton* pbAbort_;
    QTimer* timer_;
    bool activatedByShow_ = false;
};
