#pragma once

#include "engine/DocumentServices.h"

#include <QList>
#include <QString>
#include <QStringList>

// The dialogs and neighbours of the open and save commands, answering from a
// script and recording what the engine asks.
class FakeDocumentServices : public DocumentServices {
public:
    struct OverWriteAnswer {
        bool yes = false;
        bool stopAsking = false;
    };

    QString ChoosePictureFile() override { ++openDialogs; return openAnswer; }
    QString SelectFolder() override { ++folderDialogs; return folderAnswer; }
    void AskForGenericName(GenericNameQuestion& q) override;
    void DlgAskOverWrite(OverWriteQuestion& q) override;
    void AddRecent(const QString& path) override { recents << path; }
    void SetMirrorSubstitutionColorDefined(bool on) override { mirrorColourDefined = on; }
    void SetTitle(const QString& t) override { title = t; }
    void SetToleranceSliderValue(int v) override { sliderValues << v; }
    void Beep() override { ++beeps; }

    // Forgets the answers and the records.
    void reset() { *this = FakeDocumentServices(); }

    // Answers.
    QString openAnswer;
    QString folderAnswer;
    bool nameOk = true;
    QString typedName;                  // replaces the proposed name when nameOk
    bool keepProposedName = true;       // leave the proposed name as it was
    QList<OverWriteAnswer> overwriteAnswers; // one per question; No when they run out

    // Records.
    int openDialogs = 0, folderDialogs = 0, nameDialogs = 0, beeps = 0;
    QString proposedName;
    QStringList questions;              // STQuesion of every overwrite question
    QList<bool> stopAskingShown;        // CBStopAsking as the engine set it
    QStringList recents;
    QString title;
    QList<int> sliderValues;
    bool mirrorColourDefined = true;
};
