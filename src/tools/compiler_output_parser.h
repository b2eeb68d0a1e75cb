#pragma once
// Reading the Java compiler's output into messages: the output is cut into blocks, one per message,
// each ending with the caret line under the faulty column; a block gives the line number, the message
// and the quoted source line. Works on plain text, without any window.
#include <QList>
#include <QString>
#include <cstdint>

namespace compiler_output {

// A message and its source line are cut at this many characters.
constexpr int kFieldWidth = 200;

struct CompilerMessageRecord {
    int32_t LineNumber = 0; // 0 when the block names no line
    QString MessageText;
    QString SourceLine;
    bool operator==(const CompilerMessageRecord&) const = default;
};

// A line that marks the column of a message: nothing but blanks, tabs and exactly one "^" (a "^" in a
// source line is Java's XOR operator, not a mark).
bool IsCaretLine(const QString& line);

// The output (LF or CR LF line ends) cut into blocks with "\n" line ends: each block runs from the line
// after the previous caret line through its own caret line. Caret lines that follow each other end one
// block at the last of them: the quoted source line may itself hold nothing but a "^" (an operator on
// a line of its own), and the compiler's caret line comes under it. What follows the last caret line
// (detail lines, notes, the summary) forms no block; output without a caret line has none.
QList<QString> SplitAtCaretLines(const QString& output);

// The block's line number. The compiler starts a message line with the path of the compiled document,
// as it was given: when documentPath is given and a line starts with it and a colon, the number is the
// text between that colon and the next one, whatever colons and numbers the path itself holds. Else,
// when documentPath is given, it is the first number enclosed in colons right behind a path ending in
// ".java" (the message of another source the compiler read). Otherwise it is the first number enclosed
// in colons on one of the block's lines whose value is above 0. Converted as a whole; 0 when there is
// none or it is not a plain number.
int32_t ParseLineNumber(const QString& block, const QString& documentPath = QString());
// The rest of the line that holds the line number, after its closing colon and one blank.
QString ParseMessageText(const QString& block, const QString& documentPath = QString());
// The line after the one that holds the line number.
QString ParseSourceLine(const QString& block, const QString& documentPath = QString());

// Replaces every occurrence of find (letter case ignored) from left to right. The text before each hit
// loses its trailing blanks, and the search goes on just behind the replacement's start, so a hit that
// the removed blanks moved back is left for a second call.
QString ReplaceAll(QString text, const QString& find, const QString& replacement);

// The messages of the whole output in block order, cleaned up and cut to kFieldWidth; documentPath is
// the path the compiler was given ("" when not known) and workingFolder the folder it ran in ("" when
// not known). A message of another source file starts with that file's path as seen from the
// document's folder and ": " ("Helper.java: error: ..." beside it, "../util/Text.java: ..." in another
// package), so that its line number does not read as one of the document's. Relative paths in the
// output, and documentPath, are taken from workingFolder; paths are compared as text once "." and ".."
// are resolved, without asking the file system.
QList<CompilerMessageRecord> Parse(const QString& output, const QString& documentPath = QString(),
                                   const QString& workingFolder = QString());

} // namespace compiler_output
