/*
 * Times Qt's leanest open and safe save of a document, as baselines for the program's own. OpenMs
 * reads and decodes the file whole, sets the text into a hidden QPlainTextEdit, then shows it and
 * runs pending events. SafeSaveMs saves through one template twice: block by block, then from one
 * raw copy split at paragraph separators. It checks each file's size and keeps the faster time.
 */
#include "bench_bare.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <malloc.h>

namespace bench_bare {

namespace {

// The save writes its buffered bytes out each time they reach this size (1 MiB), so the buffer
// stays near one piece.
constexpr qsizetype kMB = 1024 * 1024;

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

// eachLine(line) hands every line of the text to line(QStringView), in order; a template, so that no call
// through a function object costs the baseline.
template <class EachLine> double save(const QString& path, EachLine eachLine) {
    QElapsedTimer t;
    t.start();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write");
    QStringEncoder utf8(QStringEncoder::Utf8);
    QByteArray piece;
    bool first = true;
    eachLine([&](QStringView line) {
        // CR LF goes before every line but the first, so the file ends without one: lines "a" and
        // "b" give "a\r\nb".
        if (!first) piece += "\r\n";
        first = false;
        piece += utf8(line);
        if (piece.size() >= kMB) {
            f.write(piece);
            piece.resize(0);
        }
    });
    // The last piece, shorter than kMB and possibly empty, still has to be written before the
    // commit.
    f.write(piece);
    if (!f.commit()) qFatal("cannot write");
    return ms(t);
}

double saveByLines(const QTextDocument* doc, const QString& path) {
    return save(path, [doc](auto&& line) {
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            line(b.text());
    });
}

double saveByRawText(const QTextDocument* doc, const QString& path) {
    return save(path, [doc](auto&& line) {
        const QString raw = doc->toRawText();
        // toRawText marks block breaks with U+2029, so cutting there yields the same lines as
        // walking the blocks.
        for (const QStringView l : QStringView(raw).tokenize(QChar(QChar::ParagraphSeparator)))
            line(l);
    });
}

} // namespace

double OpenMs(const QString& path, const QFont& font, QSize size) {
    QElapsedTimer t;
    t.start();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read");
    QPlainTextEdit e;
    e.setLineWrapMode(QPlainTextEdit::NoWrap);
    e.setFont(font);
    e.resize(size);
    e.setPlainText(QString::fromUtf8(f.readAll()));
    e.show();
    QCoreApplication::processEvents();
    return ms(t);
}

double SafeSaveMs(const QTextDocument* doc, const QString& path, qint64 expectedBytes) {
    const auto checked = [&](double took) {
        if (QFileInfo(path).size() != expectedBytes) qFatal("the baseline wrote another file");
        return took;
    };
    malloc_trim(0); // each save starts from a heap that has given its free memory back
    const double byLines = checked(saveByLines(doc, path));
    malloc_trim(0);
    const double byRawText = checked(saveByRawText(doc, path));
    return std::min(byLines, byRawText);
}

} // namespace bench_bare
