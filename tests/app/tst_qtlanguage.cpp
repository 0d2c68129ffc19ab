// Qt's own dialogs and the program's message boxes speak the interface
// language chosen in the program, whatever the system's language is.
#include "localisation/AutoLangModule.h"
#include "localisation/RiravBasic.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "shared/ModalDriver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

QStringList standardCaptions(const QDialogButtonBox& box)
{
    QStringList captions;
    for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Yes,
                       QDialogButtonBox::No})
        captions << box.button(which)->text().remove(u'&');
    return captions;
}

// The captions of a Yes, No and Cancel box of the program, read while it shows.
QStringList messageBoxCaptions()
{
    QStringList captions;
    const auto answer = WhenModalAppears([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            for (QAbstractButton* button : box->buttons())
                captions << button->text();
        modal->close();
    });
    platform::MessageBoxDialog::Run({QStringLiteral("?"), 3, {}});
    captions.sort();
    return captions;
}

} // namespace

class QtLanguageTest : public QObject {
    Q_OBJECT

    QDialogButtonBox earlier_{QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                              | QDialogButtonBox::Yes | QDialogButtonBox::No};

private slots:
    // The rows run in this order: French, German, and back to English.
    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("buttons");  // OK, Cancel, Yes, No
        QTest::addColumn<QStringList>("boxCaptions");
        QTest::addColumn<int>("locale");
        QTest::newRow("French") << 1 << QStringList{"OK", "Annuler", "Oui", "Non"}
                                << QStringList{"Annuler", "Non", "Oui"} << int(QLocale::French);
        QTest::newRow("German") << 2 << QStringList{"OK", "Abbrechen", "Ja", "Nein"}
                                << QStringList{"Abbrechen", "Ja", "Nein"} << int(QLocale::German);
        QTest::newRow("English") << 0 << QStringList{"OK", "Cancel", "Yes", "No"}
                                 << QStringList{"Cancel", "No", "Yes"} << int(QLocale::English);
    }

    void captionsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, boxCaptions);
        QFETCH(int, locale);
        RiravBasic::Langage = language;
        RiravBasic::SetLangage();
        // A dialog made after the change, and one that was already there.
        const QDialogButtonBox fresh(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                     | QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(standardCaptions(fresh), buttons);
        QTRY_COMPARE(standardCaptions(earlier_), buttons);
        QCOMPARE(messageBoxCaptions(), boxCaptions);
        QCOMPARE(int(QLocale().language()), locale);
    }

    // A language outside the three changes none of Qt's texts.
    void unknownLanguageKeepsTheTranslation()
    {
        RiravBasic::Langage = 2;
        RiravBasic::SetLangage();
        RiravBasic::Langage = 7;
        RiravBasic::SetLangage();
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
                 QStringLiteral("Abbrechen"));
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
                 QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(QtLanguageTest)
#include "tst_qtlanguage.moc"
