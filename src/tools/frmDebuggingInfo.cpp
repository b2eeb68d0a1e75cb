#include "tools/frmDebuggingInfo.h"

#include "imagebrowser/two_tab_strip.h"
#include "platform/document_text.h"
#include "platform/exact_text.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/plain_text_box.h"
#include "platform/record_file.h"
#include "platform/regular_file.h"
#include "platform/system_colors.h"
#include "platform/units.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "tools/compiler_end_text.h"
#include "tools/compiler_output_parser.h"
#include "tools/message_excerpt.h"
#include "tools/message_window_placement.h"
#include "tools/tools.h"

#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

QPointer<frmDebuggingInfo> g_window;

const QStringList kColumnTitles = {QStringLiteral("No."), QStringLiteral("Line"), QStringLiteral("Compiler Message"),
                                   QStringLiteral("Source Code")};

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    return item;
}

// The compiler's output file, at most its first kOutputLimit bytes: what lies beyond is not seen.
QString ReadOutputFile(const QString& path) {
    if (path.isEmpty()) return QString();
    QFile file(path);
    if (!regular_file::OpenForReading(file)) return QString();
    return DecodeDocument(file.read(frmDebuggingInfo::kOutputLimit)).text;
}

// Cells take the window colour; the area of the grid that no cell covers keeps the viewport's.
class CellBackground : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->fillRect(option.rect, syscolors::Window());
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

frmDebuggingInfo::frmDebuggingInfo() {
    setObjectName(QStringLiteral("frmDebuggingInfo"));
    picDebuggingInfoTab = new PictureBox(this);
    picDebuggingInfoTab->setObjectName(QStringLiteral("picDebuggingInfoTab"));
    picDebuggingInfoTab->setMousePointer(Qt::PointingHandCursor);
    flgDebuggingInfo = new QTableWidget(this);
    flgDebuggingInfo->setObjectName(QStringLiteral("flgDebuggingInfo"));
    flgDebuggingInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flgDebuggingInfo->verticalHeader()->hide();
    flgDebuggingInfo->horizontalHeader()->setMinimumSectionSize(1); // the columns take their share, however narrow
    flgDebuggingInfo->setWordWrap(false);
    flgDebuggingInfo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    flgDebuggingInfo->verticalHeader()->setMinimumSectionSize(1);
    flgDebuggingInfo->setItemDelegate(new CellBackground(flgDebuggingInfo));
    txtDebuggingInfoOutput = new PlainTextBox(this);
    txtDebuggingInfoOutput->setObjectName(QStringLiteral("txtDebuggingInfoOutput"));
    txtDebuggingInfoOutput->setReadOnly(true);
    // Only a vertical scroll bar: long lines wrap at the box's width.
    txtDebuggingInfoOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDebuggingInfoOutput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtDebuggingInfoOutput->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(picDebuggingInfoTab, &PictureBox::mouseDown, this,
            [this](int button, int shift, double x, double y) { picDebuggingInfoTab_MouseDown(button, shift, x, y); });
    // The header cells in the colour of the strip's active "compiler" tab.
    flgDebuggingInfo->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(syscolors::InactiveBorder().name()));
    // Outside the cells, the colour of the strip's background.
    QPalette p = flgDebuggingInfo->palette();
    p.setColor(QPalette::Base, syscolors::ThreeDLight());
    flgDebuggingInfo->setPalette(p);
}

void frmDebuggingInfo::Form_Load() {
    FormatMessageGrid();
    QFont f = flgDebuggingInfo->font();
    const QString name = TrimBlanks(Prefs.EditorFontName);
    if (!name.isEmpty()) f.setFamily(name);
    if (Prefs.EditorFontSize > 0) f.setPointSize(Prefs.EditorFontSize);
    flgDebuggingInfo->setFont(f);
    txtDebuggingInfoOutput->setFont(f);
    // Rows as high as a line of text (the style's default leaves room for two).
    flgDebuggingInfo->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 2);
    flgDebuggingInfo->show();
    txtDebuggingInfoOutput->hide();
    DrawTabStrip(1);
}

int frmDebuggingInfo::WidthTwips() const {
    return int(units::PixelsToTwips(sub_ ? sub_->width() : width()));
}

int frmDebuggingInfo::HeightTwips() const {
    return int(units::PixelsToTwips(sub_ ? sub_->height() : height()));
}

void frmDebuggingInfo::Form_Resize() {
    const int w = units::TwipsToPixels(WidthTwips() - 150);
    const int h = units::TwipsToPixels(HeightTwips() - 700);
    // A size that would come out negative (a window too small, or minimised) is not set: that control
    // keeps its previous width or height.
    const auto place = [](QWidget* c, int top, int width, int height) {
        c->setGeometry(0, top, width >= 0 ? width : c->width(), height >= 0 ? height : c->height());
    };
    place(flgDebuggingInfo, units::TwipsToPixels(300), w, h);
    place(txtDebuggingInfoOutput, units::TwipsToPixels(290), w, h);
    place(picDebuggingInfoTab, 0, w, units::TwipsToPixels(300));
    // The strip was drawn at the size it had then (at load, before the window has its size): drawn again
    // at the new width, so that the "output" tab is whole.
    DrawTabStrip(flgDebuggingInfo->isHidden() ? 2 : 1);
    FormatMessageGrid();
}

void frmDebuggingInfo::Form_Unload() {
    StopCompiler(); // nobody is left to read what it would report
    if (g_window == this) g_window = nullptr;
}

void frmDebuggingInfo::FormatMessageGrid() {
    QTableWidget* g = flgDebuggingInfo;
    g->setColumnCount(4);
    const auto widths = message_window_placement::GridColumns(units::PixelsToTwips(g->width()));
    const int twips[4] = {widths.number, widths.line, widths.message, widths.source};
    for (int c = 0; c < 4; ++c) {
        g->setHorizontalHeaderItem(c, Cell(kColumnTitles[c]));
        g->setColumnWidth(c, units::TwipsToPixels(twips[c]));
    }
}

void frmDebuggingInfo::picDebuggingInfoTab_MouseDown(int, int, double x, double y) {
    const int tab = two_tab_strip::HitTest(x, y, picDebuggingInfoTab->ScaleHeight());
    if (tab == 1) {
        flgDebuggingInfo->show();
        txtDebuggingInfoOutput->hide();
        DrawTabStrip(1);
    } else if (tab == 2) {
        flgDebuggingInfo->hide();
        txtDebuggingInfoOutput->show();
        DrawTabStrip(2);
    }
}

void frmDebuggingInfo::DrawTabStrip(int activeTab) {
    two_tab_strip::Draw(picDebuggingInfoTab, int16_t(activeTab), two_tab_strip::CompilerStyle());
}

QString frmDebuggingInfo::RunningText() {
    return QStringLiteral("The compiler is running...");
}

void frmDebuggingInfo::StopCompiler() {
    run_ = 0; // whatever it still reports goes to no one
    shell_exec::StopWatched(compiler_);
    compiler_ = 0;
}

int frmDebuggingInfo::BeginRun(const QString& path, const QString& compiledPath, const QString& workingFolder) {
    // One compiler at a time: one that never ends would otherwise be joined by one more at each compile.
    StopCompiler();
    run_ = ++lastRun_;
    path_ = compiledPath;
    folder_ = workingFolder;
    flgDebuggingInfo->clearContents();
    flgDebuggingInfo->setRowCount(1);
    txtDebuggingInfoOutput->setPlainText(RunningText());
    exact_text::SetTitle(this, QStringLiteral("Informations for ") + path);
    return run_;
}

void frmDebuggingInfo::WatchCompiler(int run, shell_exec::WatchId compiler) {
    if (run != 0 && run == run_) compiler_ = compiler;
}

void frmDebuggingInfo::CompilerEnded(int run, const shell_exec::Ended& ended) {
    if (run == 0 || run != run_) return;
    run_ = 0;
    compiler_ = 0;
    if (!ended.started) {
        ShowCompilerOutput(QString());
        MsgBox(QStringLiteral("The Java compiler \"%1\" could not be started:\n%2")
                   .arg(TrimBlanks(Prefs.JavacPath), ended.error),
               vb::vbExclamation, QStringLiteral("Compile"));
        return;
    }
    QString output = ReadOutputFile(tools::CompilerOutputPath());
    if (output.trimmed().isEmpty() && (ended.exitCode != 0 || ended.crashed)) {
        // It failed before it could write its messages (a path it cannot read, an output file it cannot
        // write, a crash): what it said instead is its error output, whole in the output tab and a
        // screenful of it in the message.
        output = DecodeDocument(ended.standardError).text;
        if (ended.standardErrorCut)
            output.prepend(QStringLiteral("(The beginning of the compiler's error output is left out.)\n"));
        ShowCompilerOutput(output);
        // A process ended by a signal reports the signal's number as its exit code.
        const compiler_end_text::CompilerEnd end{ended.crashed, ended.exitCode};
        const QString shown =
            output.trimmed().isEmpty()
                ? QString()
                : message_excerpt::Screenful(output.trimmed(), QStringLiteral("in the \"output\" tab of this window"));
        MsgBox(compiler_end_text::Message(end, shown), vb::vbExclamation, QStringLiteral("Compile"));
        return;
    }
    ShowCompilerOutput(output);
    if (output.trimmed().isEmpty())
        txtDebuggingInfoOutput->setPlainText(QStringLiteral("The compiler reported no errors and no warnings."));
}

void frmDebuggingInfo::ShowCompilerOutput(const QString& output) {
    txtDebuggingInfoOutput->setPlainText(TrimBlanks(output));
    const QList<compiler_output::CompilerMessageRecord> messages = compiler_output::Parse(output, path_, folder_);
    QTableWidget* g = flgDebuggingInfo;
    g->clearContents();
    g->setRowCount(int(messages.size()));
    for (int i = 0; i < messages.size(); ++i) {
        const compiler_output::CompilerMessageRecord& m = messages[i];
        g->setItem(i, 0, Cell(QString::number(i + 1)));
        g->setItem(i, 1, Cell(QString::number(m.LineNumber)));
        g->setItem(i, 2, Cell(m.MessageText));
        g->setItem(i, 3, Cell(m.SourceLine));
    }
    FormatMessageGrid();
}

void frmDebuggingInfo::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmDebuggingInfo::closeEvent(QCloseEvent* e) {
    Form_Unload();
    e->accept();
}

frmDebuggingInfo* CompilerMessageWindow() {
    if (g_window) return g_window;
    auto* w = new frmDebuggingInfo();
    g_window = w;
    QMdiSubWindow* sub = MainWindow().mdiArea->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    w->sub_ = sub;
    w->Form_Load();
    return w;
}

frmDebuggingInfo* CompilerMessageWindowIfLoaded() {
    return g_window;
}

namespace tools {

void UnloadCompilerMessageWindow() {
    frmDebuggingInfo* w = g_window;
    if (!w) return;
    if (QMdiSubWindow* sub = w->subWindow())
        sub->close();
    else
        w->close();
}

} // namespace tools
