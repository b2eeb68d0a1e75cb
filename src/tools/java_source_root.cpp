#include "tools/java_source_root.h"

#include "platform/document_text.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// How much of a source is read for its package declaration: far more than any header comment before
// it. A declaration beyond it is not seen, and the source counts as one in the unnamed package.
constexpr qint64 kHeadBytes = 1024 * 1024;

bool IdentifierStart(QChar c) {
    switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_Letter:
    case QChar::Symbol_Currency:
    case QChar::Punctuation_Connector:
        return true;
    default:
        return false;
    }
}

bool IdentifierPart(QChar c) {
    return IdentifierStart(c) || c.isDigit() || c.isMark();
}

// Reads the tokens at the start of a source, with blanks and comments between them as Java allows.
class SourceReader {
public:
    explicit SourceReader(QStringView text) : s_(text) {
        if (!s_.isEmpty() && s_.front() == QChar(0xFEFF)) pos_ = 1;
    }

    // Passes blanks and comments; false when a block comment does not end.
    bool skipBlanks() {
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_];
            if (c == u' ' || c == u'\t' || c == u'\f' || c == u'\r' || c == u'\n') {
                ++pos_;
            } else if (c == u'/' && next() == u'/') {
                while (pos_ < s_.size() && s_[pos_] != u'\n' && s_[pos_] != u'\r')
                    ++pos_;
            } else if (c == u'/' && next() == u'*') {
                // "/*/" does not end the comment it opens.
                const qsizetype end = s_.indexOf(u"*/", pos_ + 2);
                if (end < 0) return false;
                pos_ = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // The identifier at the reading position, "" when none starts there.
    QStringView identifier() {
        const qsizetype start = pos_;
        if (pos_ >= s_.size() || !IdentifierStart(s_[pos_])) return {};
        ++pos_;
        while (pos_ < s_.size() && IdentifierPart(s_[pos_]))
            ++pos_;
        return s_.mid(start, pos_ - start);
    }

    // Takes the character when it is the one at the reading position.
    bool take(char16_t c) {
        if (pos_ >= s_.size() || s_[pos_] != c) return false;
        ++pos_;
        return true;
    }

private:
    QChar next() const { return pos_ + 1 < s_.size() ? s_[pos_ + 1] : QChar(); }

    QStringView s_;
    qsizetype pos_ = 0;
};

} // namespace

namespace java_source_root {

QString DeclaredPackage(QStringView source) {
    SourceReader r(source);
    if (!r.skipBlanks() || r.identifier() != u"package") return QString();
    QStringList names;
    for (;;) {
        if (!r.skipBlanks()) return QString();
        const QStringView name = r.identifier();
        if (name.isEmpty()) return QString();
        names << name.toString();
        if (!r.skipBlanks()) return QString();
        if (r.take(u';')) return names.join(u'.');
        if (!r.take(u'.')) return QString();
    }
}

QString SourceRoot(const QString& folder, const QString& package) {
    if (package.isEmpty()) return folder;
    const QStringList names = package.split(u'.');
    QString root = QDir::cleanPath(folder);
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        const qsizetype slash = root.lastIndexOf(u'/');
        if (slash < 0 || QStringView(root).mid(slash + 1) != *name) return folder;
        root = slash == 0 ? QStringLiteral("/") : root.left(slash);
    }
    return root;
}

QString SourceRootOfFile(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    QFile file(path);
    if (!regular_file::OpenForReading(file)) return folder;
    return SourceRoot(folder, DeclaredPackage(DecodeDocument(file.read(kHeadBytes)).text));
}

} // namespace java_source_root
