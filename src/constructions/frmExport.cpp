#include "constructions/frmExport.h"

#include "constructions/construction_record.h"
#include "constructions/construction_store.h"
#include "constructions/export_rows.h"
#include "constructions/field_limit.h"
#include "platform/cp1252.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "shell/preferences.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <initializer_list>

namespace {

const QString kInformationTitle = QStringLiteral("Export Information");

void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(units::TwipsRect(left, top, width, height));
}

// A label whose text takes more lines in this platform's font than its designed height holds grows
// downwards to hold them all; the result is how much it grew.
int growToWrappedText(QLabel* l) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int growth = std::max(0, l->heightForWidth(l->width()) - l->height());
    l->resize(l->width(), l->height() + growth);
    return growth;
}

} // namespace

frmExport::frmExport() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Export Data Window"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const int growth = buildControls();
    setFixedSize(units::TwipsToPixels(8850), units::TwipsToPixels(3645) + growth);
}

int frmExport::buildControls() {
    Frame1 = new QGroupBox(QStringLiteral("Export Selections"), this);
    placeTwips(Frame1, 120, 90, 3735, 2310);
    Label2 = new QLabel(QStringLiteral("Select which Columns you want to export:"), Frame1);
    placeTwips(Label2, 150, 300, 3450, 255);
    const char* columns[] = {"Header Information Text", "Source Code Data", "Caption Information",
                             "Source Code Description Text"};
    for (int i = 0; i < 4; ++i) {
        chkWhichDataColumns[i] = new QCheckBox(QString::fromLatin1(columns[i]), Frame1);
        chkWhichDataColumns[i]->setChecked(true);
        placeTwips(chkWhichDataColumns[i], 300, 660 + i * 390, 3300, 315);
    }

    Frame3 = new QGroupBox(QStringLiteral("Column Separator"), this);
    placeTwips(Frame3, 3990, 90, 4740, 2310);
    const char* separators[] = {"Comma (\",\") and TAB", "Only TABULATOR", "Next Line", "Use This Character Set"};
    for (int i = 0; i < 4; ++i) {
        optSeparator[i] = new QRadioButton(QString::fromLatin1(separators[i]), Frame3);
        placeTwips(optSeparator[i], 240, 330 + i * 450, 2900, 315);
    }
    optSeparator[1]->setChecked(true);
    txtSeparator = new QLineEdit(Frame3);
    placeTwips(txtSeparator, 3240, 1665, 1320, 315);
    // The separator is written as Windows-1252 text, at most 8 characters of it.
    new constructions::FieldLimit(txtSeparator, 8, kInformationTitle);

    Frame2 = new QGroupBox(QStringLiteral("Export Output Path"), this);
    placeTwips(Frame2, 120, 2445, 8610, 585);
    Label1 = new QLabel(QStringLiteral("Path:"), Frame2);
    placeTwips(Label1, 150, 255, 495, 255);
    lblPath = new QLabel(Frame2);
    lblPath->setTextFormat(Qt::PlainText); // the chosen name exactly, even where it looks like markup
    lblPath->setAutoFillBackground(true);
    QPalette pal = lblPath->palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    lblPath->setPalette(pal);
    placeTwips(lblPath, 660, 225, 6405, 285);
    cmdSelectPath = new QPushButton(QStringLiteral("Select Path"), Frame2);
    cmdSelectPath->setAutoDefault(false);
    placeTwips(cmdSelectPath, 7170, 195, 1320, 330);

    Label3 = new QLabel(QStringLiteral("NOTE: The exported data will be written into a sequently file in which will be "
                                       "each entry a data row. There will be no hirarchy information generated."),
                        this);
    placeTwips(Label3, 120, 3090, 5700, 480);
    cmdOk = new QPushButton(QStringLiteral("Export ..."), this);
    cmdOk->setDefault(true);
    placeTwips(cmdOk, 5940, 3135, 1320, 375);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setAutoDefault(false);
    placeTwips(cmdCancel, 7410, 3135, 1320, 375);

    cdgExportPath.DialogTitle = QStringLiteral("Select Export Path and Filename for Output");
    // The rows are appended: a file that is there already is not replaced, and a new name is welcome.
    cdgExportPath.Flags = cdl::OFNNoOverwritePrompt;

    connect(cmdSelectPath, &QPushButton::clicked, this, [this] { cmdSelectPath_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The fonts here need a second line for "Select which Columns ..." and a third for the note, where
    // the design has one and two: each label grows by what it lacks, and what lies below it moves down
    // by as much, the window's bottom edge included.
    const int columnsGrowth = growToWrappedText(Label2);
    for (QCheckBox* c : chkWhichDataColumns)
        c->move(c->x(), c->y() + columnsGrowth);
    for (QWidget* frame : {Frame1, Frame3})
        frame->resize(frame->width(), frame->height() + columnsGrowth);
    for (QWidget* below : std::initializer_list<QWidget*>{Frame2, Label3, cmdOk, cmdCancel})
        below->move(below->x(), below->y() + columnsGrowth);
    return columnsGrowth + growToWrappedText(Label3);
}

void frmExport::cmdSelectPath_Click() {
    cdgExportPath.ShowSave(this);
    // A cancelled dialog keeps its last file name, so the previous choice shows again. The name is taken
    // exactly: a blank at either end is part of it, and its namesake without one is another file.
    lblPath->setText(cdgExportPath.FileName);
}

void frmExport::cmdCancel_Click() {
    stopped_ = true;
    done(QDialog::Rejected);
}

void frmExport::reject() {
    cmdCancel_Click();
}

bool frmExport::refuseDataFile(const QString& path) {
    if (!constructions::IsProgramDataFile(path)) return false;
    MsgBox(QStringLiteral("The export cannot write into %1: it is one of the program's data files. Please select "
                          "another output file.")
               .arg(path),
           vb::vbOKOnly | vb::vbInformation, kInformationTitle);
    return true;
}

void frmExport::cmdOk_Click() {
    FormBusy busy(this);
    if (TrimBlanks(lblPath->text()).isEmpty()) {
        MsgBox(QStringLiteral("You must select an output path!"), vb::vbOKOnly | vb::vbInformation, kInformationTitle);
        cmdSelectPath->setFocus();
        return;
    }
    auto choice = constructions::ExportSeparator::Tab;
    for (int i = 0; i < 4; ++i)
        if (optSeparator[i]->isChecked()) {
            choice = static_cast<constructions::ExportSeparator>(i);
            break;
        }
    const QByteArray separator = constructions::ExportSeparatorBytes(choice, cp1252::encode(txtSeparator->text()));
    const auto checkedColumns = [this] {
        return constructions::ExportColumns{chkWhichDataColumns[0]->isChecked(), chkWhichDataColumns[1]->isChecked(),
                                            chkWhichDataColumns[2]->isChecked(), chkWhichDataColumns[3]->isChecked()};
    };
    if (!checkedColumns().any()) {
        MsgBox(QStringLiteral("You must select one Column at least!"), vb::vbOKOnly, QStringLiteral("Export Alert"));
        chkWhichDataColumns[0]->setFocus();
        return;
    }
    if (refuseDataFile(lblPath->text())) return;

    stopped_ = false;
    cmdOk->setEnabled(false);
    QString failure;
    bool unloaded = false;
    // A data folder without the file has no self-built constructions: nothing to export, nothing to say.
    // Only a file the builder could have written is read: no FIFO, nothing far larger.
    constructions::VisitRecords(
        constructions::SelfBuiltFilePath(), ConstructionRecord::kLength, nullptr, &failure,
        [&](qint64, const QByteArray& record) {
            vb::DoEvents();
            if (busy.unloaded()) {
                unloaded = true;
                return false;
            }
            if (stopped_) return false; // the window was closed meanwhile
            // The columns and the path are read again for every record, so changes made meanwhile act at once.
            const QByteArray row = constructions::ExportRow(record, checkedColumns(), separator);
            const QString path = lblPath->text();
            if (refuseDataFile(path)) return false;
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Append) || out.write(row) != row.size() || !out.flush()) {
                failure = QStringLiteral("%1: %2").arg(path, out.errorString());
                return false;
            }
            return true;
        });
    if (unloaded) return;
    cmdOk->setEnabled(true);
    if (!failure.isEmpty())
        MsgBox(QStringLiteral("The export stopped before its end.\r\n%1").arg(failure),
               vb::vbOKOnly | vb::vbExclamation, kInformationTitle);
}
