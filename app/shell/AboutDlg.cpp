/*
 * Builds the About window and refreshes its texts and layout each time it becomes active. The
 * constructor makes the controls at fixed places, then Init writes the texts and stacks the lower
 * controls; Activated calls Init again, so a changed language or address shows up. The wording of
 * the two contact lines comes from the language routines, which reach the window through Instance.
 * Clicks on the links pass through one helper that checks the address before the desktop opens it.
 */
#include "AboutDlg.h"

#include "appstate/AppShared.h"
#include "appstate/InterfacePictures.h"
#include "app/shell/AppVersion.h"
#include "app/shell/LinkLabel.h"
#include "app/shell/TextSize.h"
#include "localisation/RiravBasic.h"
#include "platform/widgets/SingleInstance.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSysInfo>
#include <QTextEdit>
#include <QUrl>

namespace {

// The parent owns the label. Plain text format keeps markup characters in a translated or system
// text from being interpreted.
QLabel* label(QWidget* parent, const char* name, QRect geometry, int pointSize = 11)
{
    auto* control = new QLabel(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    control->setAlignment(Qt::AlignCenter);
    control->setTextFormat(Qt::PlainText);
    SetDesignTextSize(control, pointSize);
    return control;
}

LinkLabel* link(QWidget* parent, const char* name, QRect geometry)
{
    auto* control = new LinkLabel(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    SetDesignTextSize(control, 11);
    return control;
}

// Addresses come from the build settings; only web and mail links are opened.
void openLink(const QString& address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it, so it is dropped
    // below, as an empty one is.
    const QUrl url(address, QUrl::StrictMode);
    // QUrl gives the scheme in lower case, so the comparisons need no case handling.
    const QString scheme = url.scheme();
    if (url.isValid() && (scheme == u"https" || scheme == u"http" || scheme == u"mailto"))
        QDesktopServices::openUrl(url);
}

} // namespace

AboutDlg& AboutDlg::Instance()
{
    return platform::SingleInstance<AboutDlg>::Instance();
}

AboutDlg::AboutDlg()
    : platform::ActivatingDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("AboutDlg"));
    setModal(true);
    setFixedSize(342, 527);

    pbOk_ = new QPushButton(QStringLiteral("Ok"), this);
    pbOk_->setObjectName(QStringLiteral("PBOk"));
    pbOk_->setGeometry(131, 487, 80, 20);
    pbOk_->setDefault(true);
    SetDesignTextSize(pbOk_, 11);

    stCopyright_ = label(this, "STCopyright", {20, 200, 302, 20});
    stVersion_ = label(this, "STVersion", {20, 178, 302, 20});
    stLocalIP_ = label(this, "STLocalIP", {20, 155, 302, 20});

    imageWell1_ = new QLabel(this);
    imageWell1_->setObjectName(QStringLiteral("ImageWell1"));
    imageWell1_->setGeometry(107, 15, 128, 128);
    // Without a picture the label stays empty and the rest of the window is built as usual.
    if (const platform::PictureRef icon = Icon128())
        imageWell1_->setPixmap(QPixmap::fromImage(icon->image()));

    stUpdate_ = label(this, "STUpdate", {41, 335, 260, 20});
    stURL_ = link(this, "STURL", {41, 357, 260, 20});
    stURL_->setText(QStringLiteral("Pellandrie"));

    efAbout_ = new QTextEdit(this);
    efAbout_->setObjectName(QStringLiteral("EFAbout"));
    efAbout_->setGeometry(20, 234, 302, 89);
    efAbout_->setAcceptRichText(false);
    efAbout_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    efAbout_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette mint = efAbout_->palette();
    mint.setColor(QPalette::Base, QColor(0xCBFCEA));
    // The text colour is fixed together with the background; a light text colour from a dark
    // desktop theme would be hard to read on it.
    mint.setColor(QPalette::Text, Qt::black);
    efAbout_->setPalette(mint);
    SetDesignTextSize(efAbout_, 11);

    stemailTo_ = label(this, "STemailTo", {20, 376, 302, 20});
    stmailName_ = link(this, "STmailName", {41, 395, 260, 20});
    stSystem_ = label(this, "STSystem", {28, 419, 294, 20}, 12);
    stSystemName_ = label(this, "STSystemName", {20, 440, 302, 20}, 12);

    // The system lines are written once, when the window is made.
    stSystem_->setText(QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion());
    stSystemName_->setText(QSysInfo::prettyProductName());

    // Accepting hides the dialog and ends exec in ShowModal. The object lives on for the next
    // showing.
    connect(pbOk_, &QPushButton::clicked, this, &QDialog::accept);
    stURL_->Pressed = [this] { STURL_MouseDown(); };
    stmailName_->Pressed = [this] { STmailName_MouseDown(); };
    // Comes last, because Init uses all the controls made above.
    Init();
}

void AboutDlg::ShowModal()
{
    exec();
}

// Runs from the constructor and at every activation, so it must give the same result when
// repeated: positions are computed from the site link, which it never moves.
void AboutDlg::Init()
{
    using namespace RiravBasic;
    stCopyright_->setText(STCopyrightText);
    setWindowTitle(AboutDlgTitle + QStringLiteral("Tamblorin") + QStringLiteral("..."));
    stVersion_->setText(STVersionText + AppVersion::LongVersion());
    stLocalIP_->setText(STLocalIPText + u':' + App().IPAdress);
    stUpdate_->setText(STUpdateText);
    efAbout_->setPlainText(AboutStr);
    // The height is set before the window is sized from the button at the end.
    pbOk_->resize(pbOk_->width(), PBHeight);
    stemailTo_->setVisible(true);
    stmailName_->setVisible(true);
    stemailTo_->setEnabled(true);
    stmailName_->setEnabled(true);
    // Everything below the site link hangs from its top, shown or not.
    stemailTo_->move(stemailTo_->x(), stURL_->y() + 20);
    stmailName_->move(stmailName_->x(), stemailTo_->y() + 18);
    // With the link at 357, the mail title goes to 377 and the mail name to 395. Its height of 20
    // plus 5 puts the system title at 420, the system name at 445 and the button at 477.
    stSystem_->move(stSystem_->x(), stmailName_->y() + stmailName_->height() + 5);
    stSystemName_->move(stSystemName_->x(), stSystem_->y() + stSystem_->height() + 5);
    pbOk_->move(pbOk_->x(), stSystemName_->y() + 32);
    // The window ends 20 below the button, so its height follows whatever PBHeight is.
    setFixedSize(width(), pbOk_->y() + pbOk_->height() + 20);
}

void AboutDlg::STURL_MouseDown()
{
    openLink(RiravBasic::ZarvoSiteURL);
}

void AboutDlg::STmailName_MouseDown()
{
    openLink(RiravBasic::ZarvoSiteMail);
}

// The routines capture nothing and fetch the window when they run, so registering them does not
// create it.
void AboutDlg::RegisterLanguageRoutines()
{
    using RiravBasic::ShellWindowRoutine;
    RiravBasic::SetShellWindowRoutine(ShellWindowRoutine::AboutDlgContact, [] {
        Instance().STmailName()->setText(RiravBasic::STmailName);
    });
    RiravBasic::SetShellWindowRoutine(ShellWindowRoutine::AboutDlgEmailTo, [] {
        Instance().STemailTo()->setText(RiravBasic::STemailTo);
    });
}

void AboutDlg::UnregisterLanguageRoutines()
{
    using RiravBasic::ShellWindowRoutine;
    // An empty routine replaces each one, so a later language change no longer reaches for the
    // window.
    RiravBasic::SetShellWindowRoutine(ShellWindowRoutine::AboutDlgContact, nullptr);
    RiravBasic::SetShellWindowRoutine(ShellWindowRoutine::AboutDlgEmailTo, nullptr);
}
