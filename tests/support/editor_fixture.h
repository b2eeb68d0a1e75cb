#pragma once
// Small helpers the editor tests share: the main window shown once, documents opened through the
// real new-editor steps, every editor window dropped without its close handling, and the colour of a
// character of a text box.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/new_editor_steps.h"
#include "platform/rich_text_box.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

namespace editor_fixture {

inline void ShowMainWindow() {
    mdiMain& main = MainWindow();
    main.show();
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowExposed(&main));
}

// A document in a new editor window (the next free slot), unchanged.
inline frmHTMLChild* OpenDocument(const QString& text, const QString& caption = kUnsavedCaption,
                                  const DocumentFormat& format = NewDocumentFormat()) {
    return new_editor::OpenInNewEditor(new_editor::Document{caption, text, format}, false);
}

// Every editor window gone without asking, and the registry as at program start.
inline void DropAllEditors() {
    for (int slot = 0; slot <= kEditorSlotCount; ++slot) {
        frmHTMLChild* w = EditorWindows(slot);
        if (!w) continue;
        if (w->subWindow())
            delete w->subWindow();
        else
            delete w;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetEditorRegistry();
}

// The colour the character at pos was given, or an invalid colour when none was ever set.
inline QColor ColourAt(RichTextBox* box, int pos) {
    const QBrush b = box->CharFormatAt(pos).foreground();
    return b.style() == Qt::NoBrush ? QColor() : b.color();
}

// One letter per character of a line: '.' never coloured, 'k' black, 'r', 'g', 'b' red, green or blue
// at the given level, 'y' grey at that level, '?' any other colour.
inline QString ColourCodes(RichTextBox* box, int line, int level) {
    const QTextBlock b = box->document()->findBlockByNumber(line);
    QString codes;
    for (int i = 0; i < b.length() - 1; ++i) {
        const QColor c = ColourAt(box, b.position() + i);
        if (!c.isValid())
            codes += u'.';
        else if (c == QColor(0, 0, 0))
            codes += u'k';
        else if (c == QColor(level, 0, 0))
            codes += u'r';
        else if (c == QColor(0, level, 0))
            codes += u'g';
        else if (c == QColor(0, 0, level))
            codes += u'b';
        else if (c == QColor(level, level, level))
            codes += u'y';
        else
            codes += u'?';
    }
    return codes;
}

} // namespace editor_fixture
