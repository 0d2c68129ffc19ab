#pragma once

#include "platform/widgets/SingleInstance.h"

#include <QDialog>

class QComboBox;
class QPushButton;

// The small modal window of the main window's recent-files button: a pop-up
// of the recent files under a title row, and a button that empties the list
// after a question. It keeps no list of its own: the rows come from
// OpenRecentModule_200, which every choice goes through.
class WRecents : public QDialog, public platform::SingleInstance<WRecents> {
    Q_OBJECT
    friend class platform::SingleInstance<WRecents>;
public:

    // True while a change of the pop-up's selection is the user's choice; false
    // while Init refills it, so that refilling opens nothing.
    bool CanChange = false;

    QPushButton& PBErase() const { return *erase_; }
    QComboBox& PPRecents() const { return *recents_; }

    // The content's position on the screen; setting it moves the window so
    // that the content lands there.
    int Left() const;
    int Top() const;
    void SetLeft(int left);
    void SetTop(int top);
    // The Left that centres the window over the main window.
    int CentredLeft() const;

    // Places the window over the main window and rebuilds caption and rows;
    // runs at every activation, the showing included.
    void Event_Activate();
    // The caption and the rows for the current list and language, the title
    // row selected.
    void Init();

    void PBErase_Action();
    void PPRecents_Change();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WRecents();

    QPushButton* erase_;
    QComboBox* recents_;
};

// The main window's recent-files button: centres the window over the main
// window and shows it modally; returns once it has been hidden or closed.
void ShowRecentsWindow();
