/*
 * Runs the start-up splash: Form_Load stops the program when the single-instance lock or the
 * installation test fails, and otherwise centres the picture, reports interrupted saves and starts
 * the timer. The first timer tick, or a click on the picture or on lblStart, hands over to the
 * main window. The second tick queues the splash's unload. timTimer->Tag is "1" after the
 * hand-over, and both timTimer_Timer and Vordergrund read it. Each activation brings the window
 * topmost through Vordergrund, which raising_ keeps from running inside itself.
 */
#include "shell/frmStart.h"

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/units.h"
#include "platform/vb_label.h"
#include "platform/vb_math.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/mpublic.h"
#include "shell/pictures.h"
#include "shell/startup_program.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {
// Time from the end of Form_Load to the hand-over tick, unless a click hands over sooner.
constexpr int kFirstInterval = 5000;
// Time from the hand-over to the tick that unloads the splash.
constexpr int kUnloadInterval = 3000;

// A save in place that the program or the machine cut off left the document's old contents in a copy:
// where that copy is, and whose it is, is said once, at the next start.
void TellOfInterruptedSaves() {
    // One paragraph for each kept copy; they all go into a single message box.
    QStringList copies;
    for (const atomic_file::KeptCopy& kept : atomic_file::InterruptedSaves()) {
        // A kept copy without a document name gets the generic wording instead of a quoted name.
        const QString document =
            kept.document.isEmpty() ? QStringLiteral("a document") : QStringLiteral("\"%1\"").arg(kept.document);
        copies << QStringLiteral("glyphweaver was stopped while it saved %1.\nA copy of what the file held before is "
                                 "in \"%2\".")
                      .arg(document, kept.copy);
    }
    // When no save was interrupted, no box is shown at all.
    if (copies.isEmpty()) return;
    MsgBox(copies.join(QStringLiteral("\n\n")), vb::vbOKOnly | vb::vbInformation, QStringLiteral("Starting Message"));
}
} // namespace

// Both click sources lead to the same tick handler. The timer stays disabled in effect until
// Form_Load enables it.
frmStart::frmStart() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("glyphweaver"));
    imgfrmStart = new VbLabel(QString(), this);
    imgfrmStart->move(0, 0);
    lblStart = new VbLabel(QString(), this);
    // A fixed pixel place over the picture, not scaled with the picture.
    lblStart->setGeometry(410, 368, 64, 29);
    lblStart->setCursor(pictures::PointingHandCursor(QPoint(5, 0)));
    timTimer = new VbTimer(this);
    timTimer->setInterval(kFirstInterval);
    timTimer->onTimer = [this] { timTimer_Timer(); };
    connect(imgfrmStart, &VbLabel::clicked, this, &frmStart::imgfrmStart_Click);
    connect(lblStart, &VbLabel::clicked, this, &frmStart::lblStart_Click);
}

frmStart::~frmStart() = default;

// The instance lock is tested before anything is shown, so a second instance ends without its
// splash appearing. The timer is started last.
void frmStart::Form_Load() {
    if (!startup::AcquireInstanceLock()) {
        const QString lockError = startup::InstanceLockError();
        // An empty error text means another instance holds the lock. A non-empty text means the
        // lock itself could not be taken, which is reported as critical.
        if (lockError.isEmpty())
            MsgBox(QStringLiteral("Still there is an Instance of glyphweaver running!"),
                   vb::vbOKOnly | vb::vbInformation, QStringLiteral("Starting Message"));
        else
            MsgBox(QStringLiteral("glyphweaver cannot make sure that it runs only once, so it does not start.\n\n%1")
                       .arg(lockError),
                   vb::vbOKOnly | vb::vbCritical, QStringLiteral("Starting Message"));
        // The early return keeps the rest of the load from running on a program that is ending.
        startup::EndProgram();
        return;
    }

    const QImage picture = pictures::SplashPicture();
    imgfrmStart->setPixmap(QPixmap::fromImage(picture));
    imgfrmStart->resize(picture.size());
    // Keeps the click area above the picture label, which was sized just before.
    lblStart->raise();
    QCoreApplication::processEvents();
    resize(picture.size());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        // Centres on the work area; for example, a 1920x1040 area at (0,0) and a 500x400 picture
        // give move(710, 320).
        move(avail.left() + (avail.width() - width()) / 2, avail.top() + (avail.height() - height()) / 2);
    }

    const QList<InstalledFile>* table = startup::InstallTable();
    // A missing table, or any entry index of 0 or more, counts as a defect; only a negative index
    // passes the test.
    if (!table || startup::FirstFailingInstallEntry(folders::ProgramFolder(), *table) >= 0) {
        MsgBox(QStringLiteral("The application installation of glyphweaver is defect, please run the REPAIR-Function "
                              "in Setup"),
               vb::vbOKOnly | vb::vbCritical, QStringLiteral("Glyphweaver - Critical Message"));
        startup::EndProgram();
        return;
    }

    TellOfInterruptedSaves();

    // The timer runs from the moment the window has loaded, so no tick can hand over during a message.
    timTimer->setEnabled(true);
}

void frmStart::Form_Activate() {
    Vordergrund();
}

// Converts the current geometry to twips and back, makes the window topmost, and then sets that
// geometry again, so the window keeps its place and size.
void frmStart::Vordergrund() {
    // Making the window topmost activates it again; that activation must not come back here.
    if (raising_) return;
    // After the hand-over the splash stays hidden: an activation still queued from a fast click on it
    // must not show it again, topmost, until it unloads.
    if (vb::Val(timTimer->Tag) == 1) return;
    // Set only around the calls that can trigger a new activation.
    raising_ = true;
    const QRect place(units::TwipsToPixels(LeftTwips()), units::TwipsToPixels(TopTwips()),
                      units::TwipsToPixels(WidthTwips()), units::TwipsToPixels(HeightTwips()));
    mPublic::SetTopmost(this, -1);
    setGeometry(place);
    show();
    raising_ = false;
}

// Holds the window at the picture's size. For example, a 600x500 window over a 500x400 picture is
// resized back. While no pixmap is set, the size is empty and nothing is forced.
void frmStart::Form_Resize() {
    const QSize picture = imgfrmStart->size();
    if (!picture.isEmpty() && size() != picture) resize(picture);
}

// Never sets cancel, so every close of the splash is accepted.
void frmStart::Form_QueryUnload(int&, int) {}

void frmStart::imgfrmStart_Click() {
    timTimer_Timer();
}
void frmStart::lblStart_Click() {
    timTimer_Timer();
}

// A Tag other than 1 means the hand-over is still to come. Tag is set before hide() and show(), so
// activations caused by them already find Vordergrund returning early.
void frmStart::timTimer_Timer() {
    if (vb::Val(timTimer->Tag) != 1) {
        // Disabling and enabling again restarts the count, so the unload tick comes the full new
        // interval after the hand-over.
        timTimer->setEnabled(false);
        timTimer->setInterval(kUnloadInterval);
        timTimer->setEnabled(true);
        timTimer->Tag = QStringLiteral("1");
        hide();
        // MainWindow() loads the main window on its first use.
        mdiMain& main = MainWindow();
        main.show();
    } else {
        // The tick runs inside this window's own timer: unload once it has returned.
        QMetaObject::invokeMethod(
            qApp, [] { UnloadStartWindow(); }, Qt::QueuedConnection);
    }
}

// The casts truncate the twips value; Vordergrund converts these values back to pixels.
int frmStart::LeftTwips() const {
    return static_cast<int>(units::PixelsToTwips(geometry().left()));
}
int frmStart::TopTwips() const {
    return static_cast<int>(units::PixelsToTwips(geometry().top()));
}
int frmStart::WidthTwips() const {
    return static_cast<int>(units::PixelsToTwips(width()));
}
int frmStart::HeightTwips() const {
    return static_cast<int>(units::PixelsToTwips(height()));
}

void frmStart::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Only an activation that leaves this window active calls Form_Activate.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmStart::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmStart::closeEvent(QCloseEvent* e) {
    int cancel = 0;
    // Passes 0 for a close from the window system and 1 for one made by the program.
    Form_QueryUnload(cancel, e->spontaneous() ? 0 : 1);
    if (cancel)
        e->ignore();
    else
        e->accept();
}

// Loads the splash on its first use through the form holder.
frmStart& StartWindow() {
    return *Forms<frmStart>::holder().get();
}
bool StartWindowLoaded() {
    return Forms<frmStart>::holder().isLoaded();
}
void UnloadStartWindow() {
    Forms<frmStart>::holder().Unload();
}
