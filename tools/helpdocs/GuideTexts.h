#pragma once

#include <QList>
#include <QString>

// One user guide: the file it is written to, its title and its sections.
struct GuideSection {
    QString heading;
    QString body;  // paragraphs separated by blank lines
};

struct Guide {
    QString fileName;
    QString title;
    QString introduction;
    QList<GuideSection> sections;
};

// The English, French and German guides.
QList<Guide> Guides();
