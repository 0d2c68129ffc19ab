#pragma once

#include <QPdfDocument>
#include <QString>
#include <QWidget>

class QPdfView;

// The program's own window for a user guide, used when the desktop has no
// application that opens PDF files: the pages fitted to the window's width,
// scrolled one after another, closed by Escape or Ctrl+W.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // The single window, created hidden on first use.
    static HelpViewer& Instance();
    static HelpViewer* Existing();

    // Loads the guide at path and shows it titled in the current language;
    // false, with nothing shown, when the file cannot be read as a PDF.
    bool ShowDocument(const QString& path);

    QPdfView* View() const { return view_; }
    QPdfDocument* Document() { return &document_; }

    HelpViewer();

protected:
    // The program changed its language: the title follows, and an open
    // window shows the guide of the new language.
    void changeEvent(QEvent* event) override;

private:
    bool Load(const QString& path);

    QPdfDocument document_;
    QString path_;
    QPdfView* view_;
};
