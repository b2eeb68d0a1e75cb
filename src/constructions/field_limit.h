#pragma once
// Text boxes that edit a fixed-width Windows-1252 record field accept no more than the field holds and
// no character that the code page cannot hold: an edit that breaks either is undone and the user is told
// why, so that nothing is cut or replaced when the record is written.
#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace constructions {

// The text as a record field stores it: every line end becomes CR LF.
QString ToStoredText(const QString& boxText);
// A stored text as a text box shows it: CR LF and a lone CR become one line end.
QString ToBoxText(const QString& stored);
// Bytes the text takes in a field: one per character, two per line end.
int FieldBytes(const QString& boxText);
// The characters of the text that Windows-1252 cannot hold, each once, in order of their first use.
QString UnstorableCharacters(const QString& text);

// Watches one text box. Every change is checked; a change that makes the text longer than widthBytes (as
// FieldBytes counts) or brings in an unstorable character is undone, the caret goes back where it was
// and a message box with the given title says what was refused. The box's undo history before the
// refused change stays. The message of a one-line box comes once the event that made the edit is done.
// Text it refuses is refused as a drop while it is still dragged, with no message.
class FieldLimit : public QObject {
public:
    FieldLimit(QLineEdit* box, int widthBytes, const QString& messageTitle);
    FieldLimit(QPlainTextEdit* box, int widthBytes, const QString& messageTitle);

    // Puts a text into the box from code (a record being shown) and takes it as the accepted text; the
    // box's undo history starts anew.
    void load(const QString& text);

    // Why the text cannot be stored in a field of that width; empty when it can.
    static QString Refusal(const QString& boxText, int widthBytes);

private:
    void changed();
    void caretMoved();
    QString text() const;
    void refuseDropsItCannotStore(QWidget* box);
    void takeBack();
    void putCaretBack();

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    int width_;
    QString title_;
    QString accepted_;
    int acceptedCaret_ = 0;
    bool restoring_ = false;
    QString lineRefusal_; // why the one-line box's validator refused its last candidate
};

} // namespace constructions
